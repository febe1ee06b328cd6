// The browser windows: fifteen window classes of one design (a window whose
// working area is one embedded browser). What differs between them is a row of
// the table in browser_windows.cpp; the few extra controls are built by the
// class itself.
#pragma once
#include "core/ui/form.h"
#include "platform/browser/browser.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace shell {

struct BrowserTraits {
    const char* window;
    const char* caption;
    bool child;            // a child window of the main window, else top-level
    bool newInstance;      // a new window for every opening, else the shared one
    bool startMaximized;
    bool keepMaximized;    // a restored window is maximized again at once
    bool silent;           // no dialogs of the page's scripts
    browser::WebView::NewWindow newWindow;
};
const BrowserTraits* browserTraits(const QString& window);

class BrowserWindow : public ui::FormBase {
    Q_OBJECT
public:
    explicit BrowserWindow(const char* window);
    browser::WebView* WebBrowser1;
    void ShowInStartState();     // maximized or normal as the window starts

protected:
    QVBoxLayout* layout_;
    const BrowserTraits& traits_;
};

// ---- new window for every opening ----
class oaie : public BrowserWindow {
    Q_OBJECT
public:
    oaie();
    QToolBar* Toolbar1;
    QLabel* Image1;
    void Toolbar1_ButtonClick(int index);
};
class toolie : public BrowserWindow {
    Q_OBJECT
public:
    toolie();
    QLineEdit* Text1;
};
class webshow : public BrowserWindow {
    Q_OBJECT
public:
    webshow();
};

// Openers of the new-instance windows: each call makes another window.
// oaie: a child of the main window showing `address`.
oaie* openOaie(const QString& address);
// toolie: shown (modal or not) after its address is given; `text` goes into Text1.
toolie* openToolie(const QString& address, bool modal, const QString& text = QString());

// ---- shared windows ----
class websitegl : public BrowserWindow {
    Q_OBJECT
public:
    websitegl();
    QGroupBox* Frame1;
    QPushButton *Command1, *Command2, *Command3, *Command4;
    // The site of the edition (the outer site on the net server, else the own site),
    // from the site gate: nullopt when its setting is refused (told, naming it).
    std::optional<QString> siteBase() const;
    // "后台管理": the administration page at the root of the site's host.
    static QString adminAddress(const QString& siteBase);
    webshow* lastShow = nullptr;   // the webshow "总后台" opened last
protected:
    void Form_Load() override;
private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
};
class weboa : public BrowserWindow { Q_OBJECT public: weboa(); protected: void Form_Load() override; };
class weboaie : public BrowserWindow {
    Q_OBJECT
public:
    weboaie();
protected:
    void Form_Load() override;
    void closeEvent(QCloseEvent* e) override;
};
class oa2 : public BrowserWindow { Q_OBJECT public: oa2(); protected: void Form_Load() override; };
class vnie : public BrowserWindow { Q_OBJECT public: vnie(); protected: void Form_Load() override; };
class ftp : public BrowserWindow { Q_OBJECT public: ftp(); protected: void Form_Load() override; };
class wg : public BrowserWindow {
    Q_OBJECT
public:
    wg();
    QToolBar* Toolbar1;
protected:
    void Form_Load() override;
};
class noie : public BrowserWindow { Q_OBJECT public: noie(); };
// noie shows the address its opener gives, modally.
void openNoie(const QString& address);
class fromie2 : public BrowserWindow { Q_OBJECT public: fromie2(); protected: void Form_Load() override; };
class ztgl : public BrowserWindow { Q_OBJECT public: ztgl(); protected: void Form_Load() override; };
class messages : public BrowserWindow {
    Q_OBJECT
public:
    messages();
    QPushButton* Command1;   // "平台一"
protected:
    void Form_Load() override;
private:
    void Command1_Click();
};
class htmldo : public BrowserWindow {
    Q_OBJECT
public:
    htmldo();
    QGroupBox* Frame1;       // "信息查看区"
    QGroupBox* Frame2;       // "操作区"
    browser::WebView* WebBrowser2;
    QPushButton* Image1;     // lower bar: left pane
    QPushButton* Image2;     // upper bar: right pane
    int leftHidden = 0, rightHidden = 0;
protected:
    void Form_Load() override;
private:
    void Image1_Click();
    void Image2_Click();
};

} // namespace shell
