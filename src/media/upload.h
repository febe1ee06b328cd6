// The video upload page `sc`: the TV server's upload page for the chosen folder
// (MediaNodeKey) in an embedded browser, and the same page in the desktop's browser.
#pragma once
#include "core/ui/form.h"

#include <QString>

class QPushButton;

namespace browser {
class WebView;
}

namespace media {

// The TV server's base address: the first tvip row's title (MainConn); a missing
// row throws.
QString tvBaseAddress();
// The embedded page and the browser command's page for a folder key, as they stand.
QString uploadPageAddress(const QString& base, const QString& folder);
QString uploadBrowserAddress(const QString& base, const QString& folder);
// Opens an http/https address in the desktop's browser; anything else opens nothing
// and is told (browser::openExternal).
bool openWebAddress(const QString& address);

class sc : public ui::FormBase {
    Q_OBJECT
public:
    sc();
    browser::WebView* WebBrowser1;
    QPushButton* Command1;
    void Command1_Click();

protected:
    void Form_Load() override;
};

} // namespace media
