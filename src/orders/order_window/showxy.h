// The order window on the order the order lists hand over in OrderTradeId.
#pragma once
#include "orders/order_window/order_window.h"

class showxy : public order_window::OrderWindow {
    Q_OBJECT
public:
    showxy();
};

namespace order_window {
// A further order window on OrderTradeId, apart from the shared one (which
// stays what calls by name reach); shown modally, gone when closed.
void openFurtherOrderWindow();
}
