// The after-sales twin of the order window: the order linked to the order
// window's order (its after-sales child or its parent), handed over in
// AfterSalesTradeId and kept in id_key for the window's whole life.
#pragma once
#include "orders/order_window/order_window.h"

class showxychren : public order_window::OrderWindow {
    Q_OBJECT
public:
    showxychren();
};
