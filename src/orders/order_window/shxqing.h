// The server's after-sales details page of the order in EditTradeId, in a
// browser window that navigates once, when it loads.
#pragma once
#include "core/ui/form.h"
#include "platform/browser/browser.h"

namespace order_window {
// The account set's site (browser::siteBase) + "/admin/tuixq.asp?cp=1&userid=..&zhangtao=..
// &bumen=..&id=" EditTradeId, the values percent-encoded from code page 936; nullopt
// (the refusal told, naming the setting) when the site is refused.
std::optional<QString> afterSalesDetailsUrl();
}

class shxqing : public ui::FormBase {
    Q_OBJECT
public:
    shxqing();
    browser::WebView* WebBrowser1;

protected:
    void Form_Load() override;
};
