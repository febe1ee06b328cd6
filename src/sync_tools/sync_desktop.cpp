#include "sync_tools/sync_desktop.h"

#include "core/embedded_db.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/settings.h"

#include <QDir>
#include <QFileInfo>

namespace sync_tools {

QString desktopFile() {
    const core::Settings& s = core::settings();
    const QString file = s.value(QStringLiteral("sync/desktop_file")).trimmed();
    return file.isEmpty() ? QDir(s.dataDir).filePath(QStringLiteral("sync_desktop.sqlite")) : file;
}

ado::Connection& openSyncLogConn() {
    ado::Connection& c = core::session().SyncLogConn;
    if (c.IsOpen()) return c;
    const QString file = desktopFile();
    if (!QFileInfo::exists(file)) core::createStore(file, {QStringLiteral("local")}, false);
    c.Open(QStringLiteral("Driver={SQLite3};Database=") + ado::quoteConnValue(file));
    return c;
}

void openLocalConnection(ado::Connection& conn, const QString& address) {
    const core::Settings& cfg = core::settings();
    // the host is the address without its port (",1433") or instance ("\\name")
    QString host = address.trimmed();
    for (const QChar sep : {QLatin1Char(','), QLatin1Char('\\'), QLatin1Char(':')}) {
        const qsizetype at = host.indexOf(sep);
        if (at >= 0) host = host.left(at);
    }
    bool allowed = false;
    for (const QString& a : cfg.value(QStringLiteral("sync/local_hosts")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        allowed = allowed || (!host.isEmpty() && a.trimmed().compare(host.trimmed(), Qt::CaseInsensitive) == 0);
    if (!allowed)
        throw ado::Error(QStringLiteral("本地SQL服务器“%1”不在设置 sync/local_hosts 允许的主机之中，未连接。").arg(address));
    const QString password = cfg.value(QStringLiteral("sync/local_password"));
    try {
        conn.Open(core::buildConnStr(address.trimmed(), cfg.value(QStringLiteral("sync/local_login")), password, cfg.localDatabase));
    } catch (const ado::Error& e) {
        // a driver's text never carries the password on to a message
        QString text = e.text();
        if (!password.isEmpty()) text.replace(password, QStringLiteral("***"));
        throw ado::Error(text);
    }
}

} // namespace sync_tools
