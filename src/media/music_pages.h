// The music library's modal windows: the song categories `musicclassadd`, the
// single-song upload page `music2` (reads the stored address back into the music
// window) and the batch upload page `musicupdate`.
#pragma once
#include "core/ui/form.h"

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace browser {
class WebView;
}

namespace media {

class musicclassadd : public ui::FormBase {
    Q_OBJECT
public:
    musicclassadd();
    QGroupBox* Frame1;
    QLabel* Label1;
    QLineEdit* Text1;
    QComboBox* Combo1;
    QPushButton *Command1, *Command2;
    QListWidget *List1, *List2;
    Q_INVOKABLE void mlist();

protected:
    void Form_Load() override;

private:
    void List1_Click();
    void Command1_Click();
};

class music2 : public ui::FormBase {
    Q_OBJECT
public:
    music2();
    browser::WebView* WebBrowser1;
    QPushButton* Command1;
    QLineEdit* Text1;
    int readDone = 0;
    // The page text: a CR and the inner HTML of every element, in document order.
    static QString getWebHtml(browser::WebView* view);
    void Command1_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    std::optional<QString> readBack();
};

class musicupdate : public ui::FormBase {
    Q_OBJECT
public:
    musicupdate();
    browser::WebView* WebBrowser1;

protected:
    void Form_Load() override;
};

} // namespace media
