// The shop account browser: the user's marketplace shop accounts, the browser
// signed in to one of them through the web application's relay page, and the
// picture-upload window.
#pragma once
#include "core/ui/form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace browser { class WebView; }

class webmyie : public ui::FormBase {
    Q_OBJECT
public:
    webmyie();

    QGroupBox* Frame1;
    QLabel *Label1, *Label2;
    QLineEdit *Text1, *Text2;
    QComboBox* Combo1;
    QPushButton *Command1, *Command2, *Command3, *Command4;
    browser::WebView* WebBrowser1;

protected:
    void Form_Load() override;

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void pick(const QString& name);
    void signIn(const QString& name, const QString& password);
    void fillList();
    bool filling_ = false;
};

class webmyie2 : public ui::FormBase {
    Q_OBJECT
public:
    webmyie2();
    browser::WebView* WebBrowser1;

protected:
    void Form_Load() override;
};
