/*
 * Sets up the order window for the order in OrderTradeId and registers it as a modal form. The
 * setup's key is a function, so OrderTradeId is read again at every load. The related-order button
 * hands the linked order to showxychren through AfterSalesTradeId, which has to be set before that
 * window opens.
 */
#include "orders/order_window/showxy.h"
#include "core/page_urls.h"
#include "core/session.h"
#include "core/ui/form.h"
#include "orders/order_window/showxychren.h"

namespace {
order_window::OrderWindowSetup orderWindowSetup() {
    order_window::OrderWindowSetup s;
    s.name = QStringLiteral("showxy");
    s.caption = QStringLiteral("订单信息");
    s.sourceTag = QStringLiteral("[原订单信息]");
    s.frameTag = QStringLiteral("[原]");
    s.key = [] { return core::session().OrderTradeId; };
    s.clearsAfterSalesKey = true;
    s.goodsOrder = QStringLiteral("l.GoodsID, l.recid");
    s.marketOrder = QStringLiteral("GoodsID");
    s.pictureByVariant = true;
    s.pagePath = QStringLiteral("/ztsystem/Purchase/");
    s.pageSite = [] { return core::accountSetSite(); };
    s.detailsKey = [] { return core::session().OrderTradeId; };
    s.openRelated = [](const QString& linked) {
        core::session().AfterSalesTradeId = linked;
        // the twin loads its order once: one still loaded on another order goes first
        if (ui::formLoaded<showxychren>() && ui::form<showxychren>().id_key->text() != linked) ui::form<showxychren>().Unload();
        if (auto open = ui::windowOpener(QStringLiteral("showxychren"))) open();
    };
    return s;
}
} // namespace

showxy::showxy() : OrderWindow(orderWindowSetup()) {}

namespace order_window {
void openFurtherOrderWindow() {
    auto* w = new showxy;
    // A refresh opens another separate window instead of the shared one. The key it passes goes
    // unused, since the new window reads OrderTradeId itself.
    w->setReopen([](const QString&) { openFurtherOrderWindow(); });
    w->runLoad();
    w->ShowModal();
}
} // namespace order_window

UI_REGISTER_MODAL_FORM(showxy);
