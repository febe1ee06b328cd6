// The order-flow web shells: one small window per step of the order flow whose
// only content is a browser on the step's server page with the session query.
#pragma once
#include "core/ui/form.h"
#include "platform/browser/browser.h"

#include <QPushButton>

namespace shell {

// What a shell opens; one row per window.
struct ShellPage {
    const char* window;
    const char* caption;
    enum Base { SiteBaseUrl, SiteHost, ServerHost, MarketLogin } base;
    const char* page;
    bool nameIsUserId;   // `username` carries CurrentUserId instead of WebUserName
};
const ShellPage* shellPage(const QString& window);
// The address a shell loads, formed from the current session values.
// nullopt when its site setting is refused (told, naming it).
std::optional<QString> shellAddress(const ShellPage& p);

class WebShell : public ui::FormBase {
    Q_OBJECT
public:
    explicit WebShell(const char* window);
    browser::WebView* WebBrowser1;

protected:
    void Form_Load() override;
    const ShellPage& page_;
};

// One class per window, named as the system names it.
class baohuo : public WebShell { Q_OBJECT public: baohuo() : WebShell("baohuo") {} };
class baohuo2 : public WebShell { Q_OBJECT public: baohuo2() : WebShell("baohuo2") {} };
class dj : public WebShell { Q_OBJECT public: dj() : WebShell("dj") {} };
class fahuo : public WebShell { Q_OBJECT public: fahuo() : WebShell("fahuo") {} };
class ld : public WebShell { Q_OBJECT public: ld() : WebShell("ld") {} };
class peihuo : public WebShell { Q_OBJECT public: peihuo() : WebShell("peihuo") {} };
class thuo : public WebShell { Q_OBJECT public: thuo() : WebShell("thuo") {} };
class zhaodan : public WebShell { Q_OBJECT public: zhaodan() : WebShell("zhaodan") {} };
class otheragj : public WebShell { Q_OBJECT public: otheragj() : WebShell("otheragj") {} };
class dingda : public WebShell { Q_OBJECT public: dingda() : WebShell("dingda") {} };

// The dispatch terminal: the dispatch page plus a returns button, kept maximized.
class fahuo2 : public WebShell {
    Q_OBJECT
public:
    fahuo2();
    QPushButton* Command1;   // "发货操作"
    QPushButton* Command2;   // "退货操作"
    // The returns page with the fixed warehouse query.
    static std::optional<QString> returnsAddress();

private:
    void Command1_Click();
    void Command2_Click();
};

} // namespace shell
