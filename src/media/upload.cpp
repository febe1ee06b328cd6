#include "media/upload.h"

#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "platform/ado/ado.h"
#include "platform/browser/browser.h"

#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace media {

QString tvBaseAddress() {
    const ado::Rows r =
        core::session().MainConn.Select(QStringLiteral("select top 1 title from Performance where ptype='tvip' order by id"));
    if (r.rows.empty()) throw ado::Error(QStringLiteral("没有视频服务器地址（tvip），无法打开上传页面。"));
    return r.rows.front().value(0).toString();
}

QString uploadPageAddress(const QString& base, const QString& folder) {
    return base + QStringLiteral("/tv_iis_tavorinq_com/savepth_ptye_pid_flashptype.asp?pid=tv_tavorinq_com|yccloudiis_tv") + folder +
           QLatin1Char('|') + base;
}
QString uploadBrowserAddress(const QString& base, const QString& folder) {
    return base + QStringLiteral("/tv_iis_tavorinq_com/savepth_ptye_pid_flashptype.asp?pid=iyie_") + folder;
}

bool openWebAddress(const QString& address) {
    const QUrl url(address.trimmed());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) return false;
    return browser::openExternal(address.trimmed());
}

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
    WebBrowser1->Navigate(uploadPageAddress(tvBaseAddress(), core::session().MediaNodeKey));
}

// The folder is read at the click, so a folder chosen since the load counts.
void sc::Command1_Click() { openWebAddress(uploadBrowserAddress(tvBaseAddress(), core::session().MediaNodeKey)); }

UI_REGISTER_FORM(sc);

} // namespace media
