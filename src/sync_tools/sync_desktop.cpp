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
#include <map>
#include <optional>

namespace sync_tools {

namespace {
QString bracket(const QString& name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

// A failed read of the desk file: the database's words and its result code, by
// which a file held by another program or a full disk is told apart.
core::StoreError deskError(const QSqlError& e) {
    return core::StoreError(e.databaseText().isEmpty() ? e.text() : e.databaseText(), e.nativeErrorCode().toInt());
}

// The file itself failed (in use, a full disk, refused writing): its words, as
// for every store, else empty.
QString deskTrouble(const ado::Error& e, const QString& file) { return core::storeTroubleWords(e, file); }

void run(QSqlQuery& q, const QString& sql, const QVariantList& values = {}) {
    if (!q.prepare(sql)) throw deskError(q.lastError());
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) throw deskError(q.lastError());
}

struct Column {
    QString name, type, dflt;
    bool notNull = false;
};

std::vector<Column> columnsOf(QSqlDatabase& db, const QString& table) {
    std::vector<Column> out;
    QSqlQuery q(db);
    run(q, QStringLiteral("select name, type, \"notnull\", dflt_value from pragma_table_info(?)"), {table});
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
        run(q, QStringLiteral("select name from sqlite_master where type = 'table' and name = ? collate nocase"), {t});
        out << (q.next() ? q.value(0).toString() : t);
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

QVariant firstValue(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    run(q, sql);
    return q.next() ? q.value(0) : QVariant();
}

// Why the values of a column cannot be the desk's numbers (desk_id, an integer
// key), with the least of the values at fault: empty when each is null or a
// distinct integer (an integer written as text included).
QString numberingFault(QSqlDatabase& db, const QString& table, const QString& column) {
    const QString c = bracket(column), t = bracket(table);
    const QVariant notNumber = firstValue(
        db, QStringLiteral("select %1 from %2 where %1 is not null and not (typeof(%1) = 'integer' or "
                           "(typeof(%1) = 'text' and %1 = cast(cast(%1 as integer) as text))) order by 1 limit 1")
                .arg(c, t));
    if (notNumber.isValid()) return QStringLiteral("有不是整数的值（如“%1”）").arg(notNumber.toString());
    const QVariant twice =
        firstValue(db, QStringLiteral("select cast(%1 as integer) from %2 where %1 is not null group by 1 having count(*) > 1 order by 1 limit 1").arg(c, t));
    if (twice.isValid()) return QStringLiteral("有重复的值（如 %1）").arg(twice.toString());
    return {};
}

// How one desk table is rebuilt in the desktop layout, or why it stays as it is.
struct Arrangement {
    QString table, serverNumbering;
    QStringList defs, into, from, indexes, triggers;
    QString held;   // the table stays as it is: what the user must change
};

const QString kLayoutTail = QStringLiteral("改正后再运行即转换这个表并复制它的记录");

// Plans the rebuilt table. The desk's own numbering and its copy of the server's
// are the first two columns, in either order: a first column named like the
// server's numbering followed by a column the server lacks is the server's number,
// the second the desk's own. Otherwise the first column is the desk's own,
// whatever its name, and the server's copy is the column of its name further on.
// The own numbering's values move to desk_id. Under a name of the desk's own the
// column goes (its values kept in desk_id); named like a server column (a file
// made from the local tables) it stays, empty until a download brings the
// server's values. A numbering desk_id cannot hold (text, repeated numbers) is
// renumbered where its column stays with its values, else the table is held with
// what to change. A column named desk_id further on (the server has one) is left
// out: that name is the desk's own numbering, and the copies pass the server's
// column of that name by. Without the server's columns the first column is taken
// as one of them.
Arrangement plan(QSqlDatabase& db, const QString& table, const std::optional<QStringList>& server) {
    const std::vector<Column> cols = columnsOf(db, table);
    Arrangement out;
    out.table = table;
    const QString deskNumbering = QString::fromLatin1(kDeskNumbering);
    const QString serverNumbering = server && !server->isEmpty() ? server->front() : cols.front().name;
    out.serverNumbering = serverNumbering;
    const auto isServers = [&](const QString& name) {
        if (!server) return sameName(name, serverNumbering);
        return std::any_of(server->begin(), server->end(), [&](const QString& c) { return sameName(c, name); });
    };
    const bool reversed = server && cols.size() >= 2 && sameName(cols[0].name, serverNumbering) && !isServers(cols[1].name) &&
                          !sameName(cols[1].name, deskNumbering);
    const auto own = cols.begin() + (reversed ? 1 : 0);
    const auto servers = reversed ? cols.begin()
                                  : std::find_if(cols.begin() + 1, cols.end(), [&](const Column& c) { return sameName(c.name, serverNumbering); });
    const bool ownStays = !reversed && (!server || isServers(own->name));
    const QString fault = numberingFault(db, table, own->name);
    if (!fault.isEmpty() && !ownStays) {
        out.held = QStringLiteral("表 %1 在桌面数据库中不能转为同步的排列（第一列 %2，第二列 %3）：桌面自己的编号 %4 中%5；请把 %4 的值改为各不相同的整数，")
                       .arg(table, deskNumbering, serverNumbering, own->name, fault) +
                   kLayoutTail;
        return out;
    }
    const bool renumber = !fault.isEmpty();

    static const QRegularExpression text(QStringLiteral(R"(\bTEXT\b)"), QRegularExpression::CaseInsensitiveOption);
    const auto definition = [](const Column& c) {
        QString def = bracket(c.name) + QLatin1Char(' ') + c.type;
        // text compares as the stores compare it (the schema loader's rule)
        if (text.match(c.type).hasMatch()) def += QStringLiteral(" COLLATE NOCASE");
        if (c.notNull) def += QStringLiteral(" not null");
        if (!c.dflt.isEmpty()) def += QStringLiteral(" default (") + c.dflt + QLatin1Char(')');
        return def;
    };
    const auto take = [&](const Column& c) {
        out.defs << definition(c);
        out.into << bracket(c.name);
        out.from << bracket(c.name);
    };
    out.defs << deskNumbering + QStringLiteral(" integer primary key autoincrement");
    if (!renumber) {
        // an integer written as text becomes that integer
        out.into << deskNumbering;
        out.from << QStringLiteral("case when typeof(%1) = 'text' then cast(%1 as integer) else %1 end").arg(bracket(own->name));
    }
    // the server's numbering second: the desk's values, or empty where it has none
    if (servers != cols.end() && servers != own) {
        take(*servers);
    } else if (ownStays && sameName(own->name, serverNumbering)) {
        if (renumber) take(*own);
        else out.defs << bracket(own->name) + QStringLiteral(" integer");
    } else {
        out.defs << bracket(serverNumbering) + QStringLiteral(" integer");
    }
    if (ownStays && !sameName(own->name, serverNumbering)) {
        if (renumber) take(*own);
        else out.defs << bracket(own->name) + QStringLiteral(" integer");
    }
    const auto leftOut = [&](const QString& name) {
        return (!ownStays && sameName(name, own->name)) || sameName(name, deskNumbering);
    };
    for (auto c = cols.begin(); c != cols.end(); ++c) {
        if (c == own || c == servers || leftOut(c->name)) continue;
        take(*c);
    }

    // the table's indexes, but for those on a column that goes
    QSqlQuery q(db);
    run(q, QStringLiteral("select sql, name from sqlite_master where type = 'index' and tbl_name = ? and sql is not null"), {table});
    while (q.next()) {
        bool onGone = false;
        QSqlQuery on(db);
        run(on, QStringLiteral("select name from pragma_index_info(?)"), {q.value(1)});
        while (on.next()) onGone = onGone || leftOut(on.value(0).toString());
        if (!onGone) out.indexes << q.value(0).toString();
    }
    // the user's triggers, which go with the table dropped, made again on the
    // rebuilt one; one that names a column that goes (its own numbering) would
    // fail at its next firing, so the table waits for the user to change it
    QStringList gone;
    for (const Column& c : cols)
        if (leftOut(c.name)) gone << c.name;
    run(q, QStringLiteral("select sql, name from sqlite_master where type = 'trigger' and tbl_name = ? and sql is not null order by rowid"), {table});
    while (q.next()) {
        const QString sql = q.value(0).toString();
        for (const QString& c : gone) {
            if (!QRegularExpression(QStringLiteral("(?<![\\w$])%1(?![\\w$])").arg(QRegularExpression::escape(c)),
                                    QRegularExpression::CaseInsensitiveOption)
                     .match(sql)
                     .hasMatch())
                continue;
            out.held = QStringLiteral("表 %1 在桌面数据库中不能转为同步的排列（第一列 %2，第二列 %3）：触发器 %4 用到了转换时去掉的列 %5；"
                                      "请删去或改写这个触发器，")
                           .arg(table, deskNumbering, serverNumbering, q.value(1).toString(), c) +
                       kLayoutTail;
            return out;
        }
        out.triggers << sql;
    }
    return out;
}

// Tables of the open desk file that stay in an earlier layout, with what the user
// must change (empty: no reason known yet, as while the server is not connected).
struct Held {
    QString file;
    std::map<QString, QString> tables;   // by lower-case name
    bool pending = false;                // some table still waits for its conversion
};
Held& held() {
    static Held h;
    return h;
}

// Rebuilds the planned tables in one transaction, each with its indexes and
// triggers; a table whose rebuilding fails is rolled back alone and held with the
// database's words (a failure of the file itself ends the transaction).
void arrangeAll(core::StoreFile& a, std::vector<Arrangement>& plans) {
    a.exec(QStringLiteral("begin immediate"));
    try {
        for (Arrangement& p : plans) {
            if (!p.held.isEmpty()) continue;
            a.exec(QStringLiteral("savepoint arrange_table"));
            try {
                const QString fresh = p.table + QStringLiteral("__desk");
                a.exec(QStringLiteral("create table ") + bracket(fresh) + QStringLiteral(" (") + p.defs.join(QStringLiteral(", ")) + QLatin1Char(')'));
                a.exec(QStringLiteral("insert into ") + bracket(fresh) + QStringLiteral(" (") + p.into.join(QStringLiteral(", ")) +
                       QStringLiteral(") select ") + p.from.join(QStringLiteral(", ")) + QStringLiteral(" from ") + bracket(p.table));
                a.exec(QStringLiteral("drop table ") + bracket(p.table));
                a.exec(QStringLiteral("alter table ") + bracket(fresh) + QStringLiteral(" rename to ") + bracket(p.table));
                for (const QString& ix : p.indexes) a.exec(ix);
                for (const QString& tr : p.triggers) a.exec(tr);
                a.exec(QStringLiteral("release arrange_table"));
            } catch (const ado::Error& e) {
                if (!deskTrouble(e, a.db.databaseName()).isEmpty()) throw;   // the file itself (a full disk): every table waits
                a.exec(QStringLiteral("rollback to arrange_table"));
                a.exec(QStringLiteral("release arrange_table"));
                p.held = QStringLiteral("表 %1 在桌面数据库中转为同步的排列（第一列 %2，第二列 %3）时出错，这个表未作改动；"
                                        "请按数据库的提示改正桌面数据库（如删去或改写引用这个表的视图、触发器），")
                             .arg(p.table, QString::fromLatin1(kDeskNumbering), p.serverNumbering) +
                         kLayoutTail + QStringLiteral("。数据库的提示：") + e.text();
            }
        }
        a.exec(QStringLiteral("commit"));
    } catch (...) {
        QSqlQuery(a.db).exec(QStringLiteral("rollback"));
        throw;
    }
}

std::vector<Arrangement> planAll(QSqlDatabase& db, const QStringList& tables, bool withServer) {
    std::vector<Arrangement> plans;
    for (const QString& t : tables) {
        try {
            plans.push_back(plan(db, t, withServer ? serverColumns(t) : std::nullopt));
        } catch (const ado::Error& e) {
            if (!deskTrouble(e, db.databaseName()).isEmpty()) throw;   // the file itself (held elsewhere, a full disk), not this table
            Arrangement p;
            p.table = t;
            p.held = QStringLiteral("表 %1 在桌面数据库中无法读出，不能转为同步的排列；请检查桌面数据库的这个表，").arg(t) + kLayoutTail +
                     QStringLiteral("。数据库的提示：") + e.text();
            plans.push_back(p);
        }
    }
    return plans;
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
        std::vector<Arrangement> plans = planAll(a.db, tablesToArrange(a.db), true);
        arrangeAll(a, plans);
    } catch (...) {
        core::removeWithJournals(part);
        throw;
    }
    core::moveStoreIntoPlace(part, file);
}

// The file as it stands, copied beside it before a conversion: built as
// "<copy>.part" and renamed when complete, then earlier copies and leftover parts
// of the file go, so one copy per file remains (the one before the latest
// conversion). A copy that cannot be made stops the conversion, the file untouched.
QString takeLayoutCopy(core::StoreFile& a, const QString& file) {
    const QString copy = file + QStringLiteral(".before-desk-layout-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    const QString name = QFileInfo(file).fileName();
    const QRegularExpression leftover(QStringLiteral("^%1\\.before-desk-layout-\\d{14}\\.part(-journal|-wal|-shm)?$")
                                          .arg(QRegularExpression::escape(name)));
    const core::CopyResult r = core::copyBeside(a, copy, leftover, name + QStringLiteral(".before-desk-layout-"));
    const QString trouble = r.code ? deskTrouble(core::StoreError(r.why, r.code), copy) : QString();
    if (!r.why.isEmpty())
        throw ado::Error(QStringLiteral("桌面数据库“%1”需要转为同步的排列，但无法先保存副本“%2”，文件未作任何改动；"
                                        "请腾出磁盘空间或检查这个文件夹的权限后再运行。\n%3")
                             .arg(file, copy, trouble.isEmpty() ? r.why : trouble));
    return copy;
}

// A desktop file made before the desktop layout: copied aside, then arranged in
// place; its rows keep every value. Tables that cannot be converted yet stay as
// they are and are tried again at the next command; no copy is taken when nothing
// converts. Without the server's columns an older file waits for them.
void arrangeOlderFile(const QString& file) {
    Held& h = held();
    h = Held{file, {}, false};
    // the program's own connection on the file may be open (a retry): wait for it
    core::StoreFile a(file, QStringLiteral("sync_desktop_arrange"), 5000);
    QStringList tables;
    std::vector<Arrangement> plans;
    try {
        a.requireOpen();
        tables = tablesToArrange(a.db);
        if (tables.isEmpty()) return;
        h.pending = true;
        if (!core::session().ServerConn.IsOpen()) return;
        plans = planAll(a.db, tables, true);
    } catch (const ado::Error& e) {
        // a file held by another program (an exclusive transaction), a full disk:
        // said as for every store
        const QString trouble = deskTrouble(e, file);
        if (!trouble.isEmpty()) throw ado::Error(trouble);
        throw ado::Error(QStringLiteral("桌面数据库“%1”无法打开或读出，未作任何改动；请检查这个文件后再运行。\n%2").arg(file, e.text()));
    }
    if (std::any_of(plans.begin(), plans.end(), [](const Arrangement& p) { return p.held.isEmpty(); })) {
        const QString copy = takeLayoutCopy(a, file);
        try {
            arrangeAll(a, plans);
        } catch (const ado::Error& e) {
            // the transaction itself failed (the file locked by another program, a full disk)
            const QString trouble = deskTrouble(e, file);
            throw ado::Error(QStringLiteral("桌面数据库“%1”转为同步的排列时出错，文件未作任何改动（转换前的副本：“%2”）；"
                                            "请关闭其他使用这个文件的程序或腾出磁盘空间后再运行。\n%3")
                                 .arg(file, copy, trouble.isEmpty() ? e.text() : trouble));
        }
    }
    for (const Arrangement& p : plans)
        if (!p.held.isEmpty()) h.tables[p.table.toLower()] = p.held;
    h.pending = !h.tables.empty();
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
    held() = Held{};
    const QString file = desktopFile();
    if (!QFileInfo::exists(file))
        createDesktopFile(file);
    else
        arrangeOlderFile(file);
    c.Open(QStringLiteral("Driver={SQLite3};Database=") + ado::quoteConnValue(file));
    return c;
}

ado::Connection& syncLogConnForRun() {
    ado::Connection& c = core::session().SyncLogConn;
    // a table left in an earlier layout may have been put right meanwhile
    if (c.IsOpen() && held().pending && held().file == desktopFile()) arrangeOlderFile(held().file);
    return openSyncLogConn();
}

QString heldDeskTable(const QString& table) {
    const auto it = held().tables.find(table.toLower());
    return it == held().tables.end() ? QString() : it->second;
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
        throw ado::Error(text, e.source());
    }
}

} // namespace sync_tools
