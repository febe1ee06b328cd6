#include "sync_tools/sync_desktop.h"

#include "core/embedded_db.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/store_file.h"
#include "core/settings.h"
#include "sync_tools/sync_engine.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

namespace sync_tools {

namespace {
QString bracket(const QString& name) { return QLatin1Char('[') + name + QLatin1Char(']'); }


struct Column {
    QString name, type, dflt;
    bool notNull = false;
};

std::vector<Column> columnsOf(QSqlDatabase& db, const QString& table) {
    std::vector<Column> out;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select name, type, \"notnull\", dflt_value from pragma_table_info(?)"));
    q.addBindValue(table);
    if (!q.exec()) throw ado::Error(q.lastError().text());
    while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(3).toString(), q.value(2).toInt() != 0});
    return out;
}

// The synchronised tables of the desktop database, in its layout: its own
// numbering first, then the server table's columns, the server's numbering (kept
// as a plain number) first among them. The desktop's log keeps its own form: its
// id orders its entries.
bool arrangedTable(const QString& table) { return table.compare(QLatin1String("log_netupdate"), Qt::CaseInsensitive) != 0; }

// Tables of the desktop file not yet in that layout.
QStringList tablesToArrange(QSqlDatabase& db) {
    QStringList out;
    QStringList names = serverTables();
    names << QStringLiteral("userip");
    for (const QString& t : names) {
        if (!arrangedTable(t)) continue;
        const std::vector<Column> cols = columnsOf(db, t);
        if (cols.empty() || cols.front().name.compare(QLatin1String(kDeskNumbering), Qt::CaseInsensitive) == 0) continue;
        // the table's own spelling, which the rebuilt table keeps
        QSqlQuery q(db);
        q.prepare(QStringLiteral("select name from sqlite_master where type = 'table' and name = ? collate nocase"));
        q.addBindValue(t);
        out << (q.exec() && q.next() ? q.value(0).toString() : t);
    }
    return out;
}

// The server's columns of a table, as the copies plan against them; nullopt when
// the server is not connected or lacks the table.
std::optional<QStringList> serverColumns(const QString& table) {
    ado::Connection& server = core::session().ServerConn;
    if (!server.IsOpen()) return std::nullopt;
    return tableColumns(server, table);
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Rebuilds a table in the desktop layout. The desk's own numbering is the table's
// first column, whatever its name: its values move to desk_id. Named like a server
// column (a file made from the local databases' tables, where the own numbering is
// named like the server's), that column stays, empty until a download brings the
// server's values; under a name of the desk's own it goes, its values kept in
// desk_id. The server's numbering comes second, with the values the desk holds.
// Without the server's columns the first column is taken as one of them.
void arrange(core::StoreFile& a, const QString& table, const std::optional<QStringList>& server) {
    const std::vector<Column> cols = columnsOf(a.db, table);
    const Column& own = cols.front();
    const QString serverNumbering = server && !server->isEmpty() ? server->front() : own.name;
    bool ownIsServers = !server;
    for (const QString& c : server.value_or(QStringList()))
        ownIsServers = ownIsServers || sameName(c, own.name);

    static const QRegularExpression text(QStringLiteral(R"(\bTEXT\b)"), QRegularExpression::CaseInsensitiveOption);
    const auto definition = [](const Column& c) {
        QString def = bracket(c.name) + QLatin1Char(' ') + c.type;
        // text compares as the stores compare it (the schema loader's rule)
        if (text.match(c.type).hasMatch()) def += QStringLiteral(" COLLATE NOCASE");
        if (c.notNull) def += QStringLiteral(" not null");
        if (!c.dflt.isEmpty()) def += QStringLiteral(" default (") + c.dflt + QLatin1Char(')');
        return def;
    };
    QStringList defs{QString::fromLatin1(kDeskNumbering) + QStringLiteral(" integer primary key autoincrement")};
    QStringList into{QString::fromLatin1(kDeskNumbering)}, from{bracket(own.name)};
    // the server's numbering: the desk's values, or empty where the desk has none
    const auto servers = std::find_if(cols.begin() + 1, cols.end(), [&](const Column& c) { return sameName(c.name, serverNumbering); });
    if (servers != cols.end()) {
        defs << definition(*servers);
        into << bracket(servers->name);
        from << bracket(servers->name);
    } else {
        defs << bracket(sameName(own.name, serverNumbering) ? own.name : serverNumbering) + QStringLiteral(" integer");
    }
    if (ownIsServers && !sameName(own.name, serverNumbering)) defs << bracket(own.name) + QStringLiteral(" integer");
    for (auto c = cols.begin() + 1; c != cols.end(); ++c) {
        if (c == servers) continue;
        defs << definition(*c);
        into << bracket(c->name);
        from << bracket(c->name);
    }

    // the table's indexes, but for those on a column that goes
    QStringList indexes;
    {
        QSqlQuery q(a.db);
        q.prepare(QStringLiteral("select sql, name from sqlite_master where type = 'index' and tbl_name = ? and sql is not null"));
        q.addBindValue(table);
        if (!q.exec()) throw ado::Error(q.lastError().text());
        while (q.next()) {
            bool onGone = false;
            QSqlQuery on(a.db);
            on.prepare(QStringLiteral("select name from pragma_index_info(?)"));
            on.addBindValue(q.value(1));
            if (!on.exec()) throw ado::Error(on.lastError().text());
            while (on.next()) onGone = onGone || (!ownIsServers && sameName(on.value(0).toString(), own.name));
            if (!onGone) indexes << q.value(0).toString();
        }
    }
    const QString fresh = table + QStringLiteral("__desk");
    a.exec(QStringLiteral("create table ") + bracket(fresh) + QStringLiteral(" (") + defs.join(QStringLiteral(", ")) + QLatin1Char(')'));
    a.exec(QStringLiteral("insert into ") + bracket(fresh) + QStringLiteral(" (") + into.join(QStringLiteral(", ")) + QStringLiteral(") select ") +
           from.join(QStringLiteral(", ")) + QStringLiteral(" from ") + bracket(table));
    a.exec(QStringLiteral("drop table ") + bracket(table));
    a.exec(QStringLiteral("alter table ") + bracket(fresh) + QStringLiteral(" rename to ") + bracket(table));
    for (const QString& ix : indexes) a.exec(ix);
}

// Arranges every table that needs it, in one transaction.
void arrangeAll(core::StoreFile& a, const QStringList& tables) {
    a.exec(QStringLiteral("begin immediate"));
    try {
        for (const QString& t : tables) arrange(a, t, serverColumns(t));
        a.exec(QStringLiteral("commit"));
    } catch (...) {
        QSqlQuery(a.db).exec(QStringLiteral("rollback"));
        throw;
    }
}

// A new desktop file: the local databases' tables in the desktop layout, built
// beside its place and moved there when complete.
void createDesktopFile(const QString& file) {
    const QString part = file + QStringLiteral(".desk");
    core::removeWithJournals(part);
    core::createStore(part, {QStringLiteral("local")}, false);
    try {
        core::StoreFile a(part, QStringLiteral("sync_desktop_arrange"));
        a.requireOpen();
        arrangeAll(a, tablesToArrange(a.db));
    } catch (...) {
        core::removeWithJournals(part);
        throw;
    }
    core::moveStoreIntoPlace(part, file);
}

// A desktop file made before the desktop layout: copied aside, then arranged in
// place; its rows keep every value.
void arrangeOlderFile(const QString& file) {
    core::StoreFile a(file, QStringLiteral("sync_desktop_arrange"));
    a.requireOpen();
    const QStringList tables = tablesToArrange(a.db);
    if (tables.isEmpty()) return;
    const QString copy = file + QStringLiteral(".before-desk-layout-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    a.copyInto(copy);
    arrangeAll(a, tables);
}
} // namespace

QString desktopFile() {
    const core::Settings& s = core::settings();
    const QString file = core::setting(u"sync/desktop_file").trimmed();
    return file.isEmpty() ? QDir(s.dataDir).filePath(QStringLiteral("sync_desktop.sqlite")) : file;
}

ado::Connection& openSyncLogConn() {
    ado::Connection& c = core::session().SyncLogConn;
    if (c.IsOpen()) return c;
    const QString file = desktopFile();
    if (!QFileInfo::exists(file))
        createDesktopFile(file);
    else
        arrangeOlderFile(file);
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
    for (const QString& a : core::setting(u"sync/local_hosts").split(QLatin1Char(','), Qt::SkipEmptyParts))
        allowed = allowed || (!host.isEmpty() && a.trimmed().compare(host.trimmed(), Qt::CaseInsensitive) == 0);
    if (!allowed)
        throw ado::Error(QStringLiteral("本地SQL服务器“%1”不在设置 sync/local_hosts 允许的主机之中，未连接。").arg(address));
    const QString password = core::setting(u"sync/local_password");
    try {
        conn.Open(core::buildConnStr(address.trimmed(), core::setting(u"sync/local_login"), password, cfg.localDatabase));
    } catch (const ado::Error& e) {
        // a driver's text never carries the password on to a message
        QString text = e.text();
        if (!password.isEmpty()) text.replace(password, QStringLiteral("***"));
        throw ado::Error(text);
    }
}

} // namespace sync_tools
