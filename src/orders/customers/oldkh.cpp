/*
 * Opens a web page for returning customers inside a window, with the account set, user and project
 * of the session in its address.
 */
#include "orders/customers/oldkh.h"
#include "core/page_urls.h"
#include "core/session.h"
#include "core/ui/controls.h"

#include <QVBoxLayout>

namespace customers {

QString returningCustomerUrl() {
    const core::Session& s = core::session();
    const auto base = browser::siteBase(core::siteUrlSite());
    // Without a site base the result is an empty string, which callers must test for.
    if (!base) return {};
    return *base + QStringLiteral("/boss/oldkh.asp?ztsoft=1&corvaneuser=") + core::queryValue(s.CurrentAccountSet) + QStringLiteral("&UserId=") +
           core::queryValue(s.CurrentUserId) + QStringLiteral("&xiangmu=") + core::queryValue(s.CurrentProject);
}

} // namespace customers

oldkh::oldkh() {
    setWindowTitle(QStringLiteral("老客户管理"));
    keepMaximized();
    WebBrowser1 = ui::make<browser::WebView>(this, "WebBrowser1");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(WebBrowser1);
    resize(1000, 640);
}

// The address is built from the session at load time; when it is empty, the view is not sent
// anywhere.
void oldkh::Form_Load() {
    const QString address = customers::returningCustomerUrl();
    if (!address.isEmpty()) WebBrowser1->Navigate(address);
}

UI_REGISTER_MODAL_FORM(oldkh);
