// The video upload page `sc`: the TV server's upload page for the chosen folder
// (MediaNodeKey) in an embedded browser, and the same page in the desktop's browser.
#pragma once
#include "core/ui/form.h"

#include "platform/browser/site.h"

#include <QString>
#include <optional>

class QPushButton;

namespace browser {
class WebView;
}

namespace media {

// The TV server's address: the first tvip row's title (MainConn); a missing row
// throws.
QString tvBaseAddress();
// That address as the setting a refusal names. The title "ip" the video windows
// give a new row is no address yet: it counts as not set.
browser::Site tvSite(const QString& title);
// The embedded upload page and the browser command's page of a folder key (the
// key as it stands), both on the gate's base of the TV server; nullopt, told,
// when that address is empty or refused.
std::optional<QString> uploadPageAddress(const browser::Site& tv, const QString& folder);
std::optional<QString> uploadBrowserAddress(const browser::Site& tv, const QString& folder);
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
