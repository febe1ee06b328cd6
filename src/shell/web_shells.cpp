/*
 * Turns a table of order-flow steps into browser windows, each opening one server page with the
 * current session in its query. A window's name picks its row of the table; the row gives the
 * caption, the kind of site and the page, from which the address is built when the form loads. The
 * dispatch terminal adds two buttons that send the same browser either back to its own page or to
 * a returns page with a query built here.
 */
#include "shell/web_shells.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "shell/page_urls.h"
#include "platform/browser/address.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace shell {

namespace {
// Each row's first field must equal the name its class passes to WebShell, since that text is the
// lookup key. fahuo and fahuo2 open the same page and differ in caption and class.
const ShellPage kShells[] = {
    {"baohuo", "报货", ShellPage::SiteBaseUrl, "/baohuo.asp", true},
    {"baohuo2", "统计", ShellPage::SiteBaseUrl, "/baohuo1.asp", true},
    {"dj", "配货登记", ShellPage::SiteBaseUrl, "/dj.asp", true},
    {"fahuo", "发货系统", ShellPage::SiteBaseUrl, "/fahuo.asp", true},
    {"fahuo2", "发货终端", ShellPage::SiteBaseUrl, "/fahuo.asp", true},
    {"ld", "录单系统", ShellPage::SiteBaseUrl, "/ld.asp", false},
    {"peihuo", "配货", ShellPage::SiteBaseUrl, "/peihuo.asp", false},
    {"thuo", "退货查询系统", ShellPage::SiteBaseUrl, "/thh.asp", true},
    {"zhaodan", "找单", ShellPage::SiteHost, "/zhaodan.asp", false},
    {"otheragj", "其他工具", ShellPage::ServerHost, "/yhq.asp", false},
    {"dingda", "Form2", ShellPage::MarketLogin, "/member/login.jhtml", false},
};
} // namespace

const ShellPage* shellPage(const QString& window) {
    for (const ShellPage& p : kShells)
        if (window == QLatin1String(p.window)) return &p;
    return nullptr;
}

// SiteBaseUrl and SiteHost lead to the same account-set site; ServerHost and MarketLogin are the
// bases treated apart. For example, zhaodan gives the account-set base plus /zhaodan.asp with
// WebUserName as the user name, while dj passes CurrentUserId.
std::optional<QString> shellAddress(const ShellPage& p) {
    const QString page = QString::fromUtf8(p.page);
    if (p.base == ShellPage::MarketLogin) {
        // the marketplace's login page: fixed, no session query, https unless the setting says http
        const browser::Site site = core::settingSite(u"web/market_login_host");
        auto base = browser::siteBase(site);
        if (!base) return std::nullopt;
        return (browser::beginsWithWebScheme(site.value) ? *base : browser::onHttps(*base)) + page;
    }
    // the account set's site, whether as its address or as the host taken from it, or the main server
    const auto base = browser::siteBase(p.base == ShellPage::ServerHost ? core::serverSite() : core::accountSetSite());
    if (!base) return std::nullopt;
    return OrderFlowPageUrl(*base, page, p.nameIsUserId ? NameSource::CurrentUserId : NameSource::WebUserName);
}

// The lookup result is dereferenced at once, so the name must have a row in kShells. The reference
// stays valid because the table has static storage.
WebShell::WebShell(const char* window) : page_(*shellPage(QString::fromUtf8(window))) {
    setObjectName(QString::fromUtf8(window));
    setWindowTitle(QString::fromUtf8(page_.caption));
    WebBrowser1 = ui::make<browser::WebView>(this, "WebBrowser1");
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(WebBrowser1);
    resize(1000, 700);
}

void WebShell::Form_Load() { WebBrowser1->Navigate(shellAddress(page_)); }

fahuo2::fahuo2() : WebShell("fahuo2") {
    Command1 = ui::button(this, "Command1", QStringLiteral("发货操作"));
    Command2 = ui::button(this, "Command2", QStringLiteral("退货操作"));
    auto* bar = new QHBoxLayout;
    bar->addWidget(Command1);
    bar->addWidget(Command2);
    bar->addStretch(1);
    // The cast relies on the base constructor having installed a QVBoxLayout. Index 0 puts the
    // buttons above the browser.
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, bar);
    ui::on(Command1, &QPushButton::clicked, this, &fahuo2::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &fahuo2::Command2_Click);
    keepMaximized();
}

// Opens the same page as thuo but with a shorter query: isnet, xiangmu, username, UserId and utype
// are left out, and utypen and bumen are fixed texts, not session values.
std::optional<QString> fahuo2::returnsAddress() {
    const core::Session& s = core::session();
    const auto base = browser::siteBase(core::accountSetSite());
    if (!base) return std::nullopt;
    return *base + QStringLiteral("/thh.asp?utypen=") + queryValue(QStringLiteral("仓库"))
         + QStringLiteral("&zhangtao=") + queryValue(s.CurrentAccountSet)
         + QStringLiteral("&guan=") + queryValue(s.UserGuan)
         + QStringLiteral("&bumen=") + queryValue(QStringLiteral("发货")) + QStringLiteral("&cp=1");
}

// The address is formed anew at each click, so a changed session value takes effect without
// reopening the window.
void fahuo2::Command1_Click() { WebBrowser1->Navigate(shellAddress(page_)); }
void fahuo2::Command2_Click() { WebBrowser1->Navigate(returnsAddress()); }

} // namespace shell

using namespace shell;
UI_REGISTER_FORM(baohuo);
UI_REGISTER_FORM(baohuo2);
UI_REGISTER_FORM(dj);
UI_REGISTER_FORM(fahuo);
UI_REGISTER_FORM(fahuo2);
UI_REGISTER_FORM(ld);
UI_REGISTER_FORM(peihuo);
UI_REGISTER_FORM(thuo);
UI_REGISTER_FORM(zhaodan);
UI_REGISTER_FORM(otheragj);
UI_REGISTER_FORM(dingda);
