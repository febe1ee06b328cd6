// The order window on the order the order lists hand over in OrderTradeId.
#pragma once
#include "orders/order_window/order_window.h"

class showxy : public order_window::OrderWindow {
    Q_OBJECT
public:
    showxy();
};
