/*
 * Turns the stored TV server title and a folder key into upload page addresses and shows them in
 * the window sc. The title passes from tvBaseAddress through tvSite, and then uploadPageAddress
 * serves the embedded view while uploadBrowserAddress serves the desktop's browser. The folder
 * comes from the session's MediaNodeKey, which other windows set beforehand.
 */
#include "media/upload.h"

#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/ado/ado.h"
#include "platform/browser/browser.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace media {

QString tvBaseAddress() {
    const ado::Rows r =
        core::session().MainConn.Select(QStringLiteral("select top 1 title from Performance where ptype='tvip' order by id"));
    // Stops here so that no address is built from a missing row; an existing row with an empty
    // title passes and is dealt with by the site check.
    if (r.rows.empty()) throw ado::Error(QStringLiteral("没有视频服务器地址（tvip），无法打开上传页面。"));
    return r.rows.front().value(0).toString();
}

browser::Site tvSite(const QString& title) {
    return {QStringLiteral("视频服务器地址（tvip）"), title.trimmed() == QLatin1String("ip") ? QString() : title};
}

std::optional<QString> uploadPageAddress(const browser::Site& tv, const QString& folder) {
    const auto base = browser::siteBase(tv);
    if (!base) return std::nullopt;
    // The base appears twice, as the start of the address and as the last field of pid. Folder
    // "12" on base B ends in "yccloudiis_tv12|B".
    return *base + QStringLiteral("/tv_iis_tavorinq_com/savepth_ptye_pid_flashptype.asp?pid=tv_tavorinq_com|yccloudiis_tv") + folder +
           QLatin1Char('|') + *base;
}
std::optional<QString> uploadBrowserAddress(const browser::Site& tv, const QString& folder) {
    return browser::sitePage(tv, QStringLiteral("/tv_iis_tavorinq_com/savepth_ptye_pid_flashptype.asp?pid=iyie_") + folder);
}

bool openWebAddress(const QString& address) { return browser::openExternal(address.trimmed()); }

sc::sc() {
    setWindowTitle(QStringLiteral("视频上传"));
    WebBrowser1 = ui::make<browser::WebView>(this, "WebBrowser1");
    Command1 = ui::button(this, "Command1", QStringLiteral("iE方式"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(WebBrowser1, 1);
    v->addWidget(Command1, 0, Qt::AlignLeft);
    resize(820, 560);
    ui::on(Command1, &QPushButton::clicked, this, &sc::Command1_Click);
}

void sc::Form_Load() {
    setWindowTitle(QStringLiteral("视频上传 :"));
    WebBrowser1->Navigate(uploadPageAddress(tvSite(tvBaseAddress()), core::session().MediaNodeKey));
}

// The folder is read at the click, so a folder chosen since the load counts.
void sc::Command1_Click() {
    const browser::Site tv = tvSite(tvBaseAddress());
    const auto address = uploadBrowserAddress(tv, core::session().MediaNodeKey);
    // The order matters: the address is dereferenced only after it is known to be present.
    if (!address || !browser::checkExternal(*address, tv)) return;
    openWebAddress(*address);   // a desktop that opens nothing is told by the browser layer
}

UI_REGISTER_FORM(sc);

} // namespace media
