/*
 * Builds the address of the after-sales details page from session values and shows the page in a
 * browser that fills a modal window. The address is made when the window loads, so EditTradeId has
 * to be set before then.
 */
#include "orders/order_window/shxqing.h"
#include "core/page_urls.h"
#include "core/session.h"
#include "core/ui/controls.h"
#include "platform/browser/browser.h"

#include <QUrl>
#include <QVBoxLayout>

namespace order_window {

std::optional<QString> afterSalesDetailsUrl() {
    const core::Session& s = core::session();
    // The values are encoded one by one, so an & or = inside one of them cannot split the query.
    return browser::sitePage(core::accountSetSite(), QStringLiteral("/admin/tuixq.asp?cp=1&userid=") + core::queryValue(s.CurrentUserId) +
                                                         QStringLiteral("&zhangtao=") + core::queryValue(s.CurrentAccountSet) +
                                                         QStringLiteral("&bumen=") + core::queryValue(s.UserDept) + QStringLiteral("&id=") +
                                                         core::queryValue(s.EditTradeId));
}

} // namespace order_window

shxqing::shxqing() {
    setWindowTitle(QStringLiteral("售后详情"));
    WebBrowser1 = ui::make<browser::WebView>(this, "WebBrowser1");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(WebBrowser1);
    resize(1000, 640);
}

void shxqing::Form_Load() {
    // A refused site yields no address; the browser is then not navigated.
    if (const auto address = order_window::afterSalesDetailsUrl()) WebBrowser1->Navigate(*address);
}

UI_REGISTER_MODAL_FORM(shxqing);
