// The purchase search aid: buys for the order the order window shows. It logs its
// browser into the purchase account of the order window's purchase row and hands
// the purchase number, supplier and price back to that row on "完成".
#pragma once
#include "core/ui/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace browser { class WebView; }

class seachtaobao : public ui::FormBase {
    Q_OBJECT
public:
    seachtaobao();

    QPlainTextEdit *Text1, *Text2, *Text3;
    QLineEdit *Text4, *Text6;
    QComboBox* Text5;
    QLabel *lr, *Label2;
    QPushButton *Command1, *Command2, *Command3;
    browser::WebView* WebBrowser1;

    // The order's margin (js_js2 of its live row); empty without one. Writes the
    // amount summary and warns on a loss.
    Q_INVOKABLE QString mulr();

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    void Command1_Click();
    void Command2_Click();
};
