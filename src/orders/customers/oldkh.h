// The returning-customer page of the system's web application, shown in a
// window that stays maximised.
#pragma once
#include "core/ui/form.h"
#include "platform/browser/browser.h"

namespace customers {
// The base of SiteUrl (browser::siteBase) + "/boss/oldkh.asp?ztsoft=1&corvaneuser=..
// &UserId=..&xiangmu=..", the values percent-encoded from code page 936 (keys and
// their order kept); empty when the site is refused (told, naming the setting).
QString returningCustomerUrl();
}

class oldkh : public ui::FormBase {
    Q_OBJECT
public:
    oldkh();
    browser::WebView* WebBrowser1;

protected:
    void Form_Load() override;
};
