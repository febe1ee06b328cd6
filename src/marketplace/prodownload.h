// Product download from a marketplace listing: every item block of a pasted
// listing page becomes a product of bproduc, read from its item page.
#pragma once
#include "core/ui/form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace browser { class WebView; }

class prodownload : public ui::FormBase {
    Q_OBJECT
public:
    prodownload();

    QLineEdit *Text1, *Text5, *Text6, *Text7, *p, *g, *J_StrPrice1, *J_StrPrice2, *hh1;
    QPlainTextEdit* Text2;
    QCheckBox *myu, *mylm;
    QComboBox *Combo1, *midclass, *Combo3;
    QPushButton *Command1, *Command2, *Command3, *Command4;
    browser::WebView* WebBrowser1;

    // A description page's HTML as stored: the script's quoting cut off, <script>
    // elements and on... attributes removed, the rest unchanged.
    static QString storedDescription(const QString& descPage);

protected:
    void Form_Load() override;

private:
    void Command1_Click();
    void importItem(const QString& item);
    void fillBox(QComboBox* box, const QString& parentId, bool top);
    std::optional<QString> fetch(const QString& address);
    void open(const QString& address);
    bool running_ = false;
};
