#include "orders/order_window/showxy.h"
#include "core/session.h"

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
    s.pictureByVariant = true;
    s.pagePath = QStringLiteral("/ztsystem/Purchase/");
    s.pageHost = [] { return core::session().SiteHost; };
    return s;
}
} // namespace

showxy::showxy() : OrderWindow(orderWindowSetup()) {}

UI_REGISTER_MODAL_FORM(showxy);
