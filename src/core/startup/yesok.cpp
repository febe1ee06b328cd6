#include "core/startup/yesok.h"
#include "core/session.h"
#include "core/startup/login1.h"
#include "core/ui/controls.h"

yesok::yesok() {
    setWindowTitle(QStringLiteral("万能模式"));
    WebBrowser1 = ui::make<KeepInsideBrowser>(this, "WebBrowser1");
    resize(1000, 700);
}

QString yesok::EntryAddress(const QString& server, const QString& user, const QString& password) {
    const core::Session& s = core::session();
    QString host = server.trimmed();
    host.remove(QStringLiteral("http://"));
    // the page reads the keys as they are: nothing is percent-encoded
    return QStringLiteral("http://") + host + QStringLiteral("/yesok_default0.asp?ok=1&isweb=0&ver=2&utypen=") + s.WebUserId +
           QStringLiteral("&isnet=") + QString::number(s.IsNetServer) + QStringLiteral("&zhangtao=") + s.CurrentAccountSet +
           QStringLiteral("&xiangmu=") + s.CurrentProject + QStringLiteral("&name=") + user + QStringLiteral("&UserId=") + user +
           QStringLiteral("&utype=") + s.UserTypeTwo + QStringLiteral("&guan=") + s.UserGuan + QStringLiteral("&bumen=") +
           s.UserDept + QStringLiteral("&cp=1&httpsiisurl=") + s.SiteBaseUrl + QStringLiteral("&password=") + password;
}

void yesok::Form_Load() {
    WebBrowser1->setGeometry(0, 0, qMax(0, width() - 7), qMax(0, height() - 33));   // 100 and 500 twips
    if (!ui::formLoaded<login1>()) return;
    login1& w = ui::form<login1>();
    WebBrowser1->setUrl(QUrl(EntryAddress(w.serverip->currentText(), w.username->currentText(), w.userpwd->text()),
                             QUrl::TolerantMode));
}

void yesok::Form_Resize() {
    if (windowState() & Qt::WindowMaximized) WebBrowser1->setGeometry(0, 0, width(), height());
}

UI_REGISTER_FORM(yesok);
