#include "orders/order_window/showxychren.h"
#include "core/page_urls.h"
#include "core/session.h"
#include "core/ui/form.h"
#include "orders/order_window/showxy.h"

namespace {
// Finance may close an exchange under way; the status and kind texts each hold
// a blank before "换货" (a repeated exchange's kind "二次换货/ 换货" does).
void financeExchangeRule(QStringList& items, const QString& issd, const QString& ptype, const QString& dept) {
    if (dept == QStringLiteral("财务") && issd.contains(QStringLiteral(" 换货中")) && ptype.contains(QStringLiteral(" 换货")))
        items << QStringLiteral("退货已收到(有纸条)") << QStringLiteral("退货已收到(无纸条)") << QStringLiteral("换货失败");
}

order_window::OrderWindowSetup afterSalesSetup() {
    order_window::OrderWindowSetup s;
    s.name = QStringLiteral("showxychren");
    s.caption = QStringLiteral("售后订单");
    s.sourceTag = QStringLiteral("[售后单信息]");
    s.frameTag = QStringLiteral("[售]");
    s.key = [] { return core::session().AfterSalesTradeId; };
    s.clearsAfterSalesKey = false;
    s.goodsOrder = QStringLiteral("l.recid desc");
    s.marketOrder = QStringLiteral("RecID desc");
    s.pictureByVariant = false;
    s.pagePath = QStringLiteral("/admin/Purchase/");
    s.pageSite = [] { return core::serverSite(); };
    s.extraOperations = financeExchangeRule;
    s.postCode = false;
    s.batchInOperationLine = false;
    s.logHeader = false;
    s.returnWaybillButton = false;
    s.afterSalesTab = false;
    s.shippingRefreshesAll = true;
    s.childMessage = false;
    s.preOrderCopies = false;
    s.detailedScanRefusals = false;
    // the order window's order, in a further window: the parent or child of the order shown here
    s.openRelated = [](const QString&) { order_window::openFurtherOrderWindow(); };
    return s;
}
} // namespace

showxychren::showxychren() : OrderWindow(afterSalesSetup()) {
    // the refresh shows the same order again, whatever the hand-over value holds by then
    setReopen([](const QString& key) {
        core::session().AfterSalesTradeId = key;
        if (auto open = ui::windowOpener(QStringLiteral("showxychren"))) open();
    });
}

UI_REGISTER_MODAL_FORM(showxychren);
