// Desktop files whose synchronised tables number their rows under a name of the
// desk's own, in several column orders and sizes, with the server's number before
// or after the desk's own and numberings of text or repeated numbers, taken by the
// upgrade (fifth tick) and by "开始同步", each twice: the rows arrive as the server
// has them, the desk's numbers and its copies of the server's stay, and no entry a
// later run could copy is passed. A numbering the desk's numbers cannot take is
// renumbered where its column stays, else its table waits, untouched, with a
// message saying what to change, and converts at the first run after the change.
// One copy of the file as it was is kept, whatever the runs before left.
#include "sync_support.h"
#include "core/ui/guard.h"
#include "sync_tools/mydata2.h"
#include "sync_tools/sync_log.h"
#include "sync_tools/update1_update.h"

#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <random>
#include <set>
#include <sqlite3.h>

using namespace sync_tools;

// named: the unity build puts this file beside the other synchronisation tests
namespace sync_desk_layout_test {

constexpr int kCases = 12;
const QString kEmpty = QStringLiteral("软件升级成功。。。。\n没有复制任何记录。");

// The synchronised tables these files hold differently, with the server's numbering.
struct DeskTable {
    QString name, serverNumbering;
};
const DeskTable kTables[] = {{QStringLiteral("softworker"), QStringLiteral("pid")}, {QStringLiteral("Performance"), QStringLiteral("id")}};
const QStringList kValues{QStringLiteral("id_key"), QStringLiteral("userid"), QStringLiteral("pname"), QStringLiteral("title"),
                          QStringLiteral("updatetime")};

// How a generated desk table is laid out.
enum class Order {
    OwnThenServers,   // own numbering, the server's, the rest
    ServersThenOwn,   // the server's numbering, own numbering, the rest
    ServersLater,     // own numbering, the rest with the server's numbering among them
    OwnIsServers,     // a file of the local tables: the own numbering named like the server's
    NoServers         // own numbering and the rest; no copy of the server's numbering
};
// What the desk's own numbering holds.
enum class Numbering {
    Integers,   // distinct numbers, the table's key
    Text,       // "L40", "L57", …
    Repeated    // numbers more than once (a desk that kept the server's numbers only)
};
// What the conversion must make of a table.
enum class Outcome {
    Kept,         // desk_id holds the desk's numbers
    Renumbered,   // desk_id numbers afresh; the numbering's column keeps its values
    Held          // the table stays as it was, its entries wait
};

struct DeskRow {
    qint64 own = 0;
    QVariant serverNumber;
    std::map<QString, QVariant> values;
};

class SyncDeskLayoutTest : public SyncTest {
protected:
    void TearDown() override {
        core::session().SyncLogConn.Close();
        core::settings().setValue(QStringLiteral("sync/desktop_file"), QString());
        SyncTest::TearDown();
    }
    std::mt19937 rng{6901};
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    static void native(ado::Connection& c, const QString& sql, const QVariantList& params = {}) {
        QSqlQuery q(c.db());
        q.prepare(sql);
        for (const QVariant& p : params) q.addBindValue(p);
        ASSERT_TRUE(q.exec()) << sql.toStdString() << " " << q.lastError().text().toStdString();
    }
    struct ServerColumn {
        QString name, type;
    };
    std::vector<ServerColumn> serverColumns(const QString& table) {
        std::vector<ServerColumn> out;
        QSqlQuery q(server().db());
        q.exec(QStringLiteral("select name, type from pragma_table_info('%1')").arg(table));
        while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toString()});
        return out;
    }
    bool serverHas(const QString& table, const QString& column) {
        for (const ServerColumn& c : serverColumns(table))
            if (c.name.compare(column, Qt::CaseInsensitive) == 0) return true;
        return false;
    }
    // A desk file in place of the session's.
    QString deskFile(QTemporaryDir& dir, const QString& name) {
        core::session().SyncLogConn.Close();
        const QString file = dir.filePath(name);
        core::createStore(file, {QStringLiteral("local")}, false);
        core::settings().setValue(QStringLiteral("sync/desktop_file"), file);
        return file;
    }
    // The table rebuilt as `order` says with the numbering column `own`.
    void layOut(ado::Connection& desk, const DeskTable& t, const QString& own, Order order, Numbering numbering) {
        const QString ownType = numbering == Numbering::Integers ? QStringLiteral(" integer primary key autoincrement")
                                : numbering == Numbering::Text   ? QStringLiteral(" text")
                                                                 : QStringLiteral(" integer");
        QStringList defs{own + ownType};
        QStringList rest;
        for (const ServerColumn& c : serverColumns(t.name)) {
            if (c.name == t.serverNumbering) continue;
            rest << c.name + QLatin1Char(' ') + c.type;
        }
        std::shuffle(rest.begin(), rest.end(), rng);
        const QString servers = t.serverNumbering + QStringLiteral(" integer");
        if (order == Order::OwnThenServers) defs << servers;
        if (order == Order::ServersThenOwn) defs.prepend(servers);
        if (order == Order::ServersLater) rest.insert(1 + pick(int(rest.size())), servers);
        defs += rest;
        native(desk, QStringLiteral("drop table ") + t.name);
        native(desk, QStringLiteral("create table %1 (%2)").arg(t.name, defs.join(QStringLiteral(", "))));
        native(desk, QStringLiteral("create index ix_%1_own on %1 (%2)").arg(t.name, own));
        native(desk, QStringLiteral("create index ix_%1_key on %1 (id_key)").arg(t.name));
    }
    void serverRow(const DeskTable& t, qint64 number, const QString& key, const QString& stamp) {
        // a server column named desk_id, where the server has one, holds numbers of its own
        const bool deskId = serverHas(t.name, QStringLiteral("desk_id"));
        core::session().ServerConn.Execute(QStringLiteral("insert into %1 (%2, id_key, userid, pname, title, updatetime%3) values (?, ?, 'u9', ?, ?, ?%4)")
                                               .arg(t.name, t.serverNumbering, deskId ? QStringLiteral(", desk_id") : QString(),
                                                    deskId ? QStringLiteral(", ?") : QString()),
                                           deskId ? QVariantList{number, key, QString(QStringLiteral("server ") + key), QString(QStringLiteral("t ") + key),
                                                                 stamp, number + 1}
                                                  : QVariantList{number, key, QString(QStringLiteral("server ") + key),
                                                                 QString(QStringLiteral("t ") + key), stamp});
    }
    std::map<QString, DeskRow> read(ado::Connection& c, const DeskTable& t, bool desk) {
        std::map<QString, DeskRow> out;
        QSqlQuery q(c.db());
        EXPECT_TRUE(q.exec(QStringLiteral("select * from ") + t.name)) << q.lastError().text().toStdString();
        while (q.next()) {
            const QSqlRecord r = q.record();
            DeskRow row;
            row.own = desk ? r.value(QStringLiteral("desk_id")).toLongLong() : 0;
            row.serverNumber = r.value(t.serverNumbering);
            for (const QString& v : kValues) row.values[v] = r.value(v);
            out[r.value(QStringLiteral("id_key")).toString()] = row;
        }
        return out;
    }
    QStringList dump(ado::Connection& c, const QString& sql) {
        QStringList out;
        QSqlQuery q(c.db());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) {
            QStringList f;
            for (int i = 0; i < q.record().count(); ++i) f << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            out << f.join(QLatin1Char('|'));
        }
        return out;
    }
    // A table as it stands: its columns and its rows.
    QStringList table(ado::Connection& c, const QString& name) {
        return dump(c, QStringLiteral("select group_concat(name, ',') from pragma_table_info('%1')").arg(name)) +
               dump(c, QStringLiteral("select * from %1 order by rowid").arg(name));
    }
    // Everything a run may write: the desk's rows and cursors, the server's marks.
    QStringList snapshot(ado::Connection& desk) {
        QStringList out;
        for (const DeskTable& t : kTables) out += table(desk, t.name);
        out += dump(desk, QStringLiteral("select tree_num, per_page_num from shopsetup where ID = 9"));
        out += dump(server(), QStringLiteral("select id, upfusername from user_netupdate order by id"));
        return out;
    }

    // The two commands as a user runs them; each returns its end message.
    QString upgrade() {
        auto& w = ui::form<update1_update>();
        for (int i = 0; i < 5; ++i) ui::guarded([&] { w.Timer1_Timer(); });
        const QString m = lastMessage();
        w.close();
        EXPECT_FALSE(ui::formLoaded<update1_update>());
        return m;
    }
    QString sync() {
        auto& w = ui::form<mydata2>();
        w.issql->setCurrentText(QStringLiteral("access"));
        QTest::mouseClick(w.Command4, Qt::LeftButton);
        return lastMessage();
    }
    qint64 scalar(ado::Connection& c, const QString& sql) { return c.Scalar(sql).toLongLong(); }
    // null, or the value as text
    static QString shown(const QVariant& v) { return v.isNull() ? QStringLiteral("<null>") : v.toString(); }
};

TEST_F(SyncDeskLayoutTest, a_desks_own_numbering_is_kept_whatever_its_name_and_every_entry_arrives) {
    const QStringList names{QStringLiteral("localid"), QStringLiteral("lid"), QStringLiteral("Desk_No"), QStringLiteral("rowno")};
    for (int n = 0; n < kCases; ++n) {
        SCOPED_TRACE(n);
        QTemporaryDir dir;
        const QString file = deskFile(dir, QStringLiteral("desk%1.sqlite").arg(n));
        const QString copies = QStringLiteral("desk%1.sqlite.before-desk-layout-*").arg(n);
        for (const char* t : {"softworker", "Performance", "log_netupdate", "user_netupdate"})
            native(server(), QStringLiteral("delete from ") + QString::fromLatin1(t));
        // from half way on the server's softworker has a column named like the desk's numbering
        if (n == kCases / 2) native(server(), QStringLiteral("alter table softworker add column desk_id integer"));

        struct Planned {
            Order order;
            Numbering numbering;
            Outcome outcome;
            QString own;
            std::map<QString, DeskRow> before;          // by key
            QStringList logged, offered, serverKeys;    // server log entries, upgrade entries
            QStringList asItWas;                        // a held table's columns and rows
            QString held;                               // what a held table's message says
            bool synced = false, upgraded = false;      // which commands copied into it
        };
        std::vector<Planned> plans;
        {
            ado::Connection desk;
            desk.Open(QStringLiteral("Driver={SQLite3};Database=") + file);
            bool oneHeld = false;
            for (const DeskTable& t : kTables) {
                Planned p;
                p.order = Order(pick(5));
                p.own = p.order == Order::OwnIsServers ? t.serverNumbering : names[pick(int(names.size()))];
                // at most one table of a file waits, so the message names it alone
                const int kinds = oneHeld && p.order != Order::OwnIsServers ? 1 : 3;
                p.numbering = pick(2) ? Numbering::Integers : Numbering(pick(kinds));
                p.outcome = p.numbering == Numbering::Integers ? Outcome::Kept
                            : p.order == Order::OwnIsServers   ? Outcome::Renumbered
                                                               : Outcome::Held;
                oneHeld = oneHeld || p.outcome == Outcome::Held;
                layOut(desk, t, p.own, p.order, p.numbering);
                const int serverRows = (n == 1 ? 520 : pick(30));
                for (int i = 0; i < serverRows; ++i) {
                    const QString key = t.name.left(2) + QString::number(i);
                    serverRow(t, 5000 + 3 * i, key, QStringLiteral("2026-03-01 10:00:00"));
                    p.serverKeys << key;
                    if (pick(3) > 0) p.logged << key;
                    if (pick(2) > 0) p.offered << key;
                }
                // the desk holds some of them, older, with its own numbers and stale copies
                // of the server's (the same few numbers again and again), and rows of its own
                const bool servers = p.order != Order::OwnIsServers && p.order != Order::NoServers;
                int j = 0;
                for (int i = 0, rows = (p.numbering == Numbering::Integers ? 0 : 3) + pick(12); i < rows; ++i) {
                    const QString key = i % 2 && !p.serverKeys.isEmpty() ? p.serverKeys[pick(int(p.serverKeys.size()))]
                                                                        : QStringLiteral("own%1").arg(i);
                    if (p.before.count(key)) continue;
                    const QVariant own = p.numbering == Numbering::Integers ? QVariant(qint64(40 + 17 * j))
                                         : p.numbering == Numbering::Text   ? QVariant(QStringLiteral("L%1").arg(40 + 17 * j))
                                                                            : QVariant(qint64(40 + 17 * (j / 2)));
                    DeskRow r;
                    r.own = 40 + 17 * j;   // for a held table: the numbers the user gives it
                    ++j;
                    r.serverNumber = servers ? QVariant(qint64(pick(9))) : p.outcome == Outcome::Renumbered ? own : QVariant();
                    r.values = {{QStringLiteral("id_key"), key},
                                {QStringLiteral("userid"), QStringLiteral("u1")},
                                {QStringLiteral("pname"), QString(QStringLiteral("desk ") + key)},
                                {QStringLiteral("title"), QVariant()},
                                {QStringLiteral("updatetime"), QStringLiteral("2026-01-01 00:00:00")}};
                    QString cols = p.own + QStringLiteral(", id_key, userid, pname, updatetime");
                    QVariantList params{own, key, QStringLiteral("u1"), r.values[QStringLiteral("pname")], r.values[QStringLiteral("updatetime")]};
                    if (servers) {
                        cols += QStringLiteral(", ") + t.serverNumbering;
                        params << r.serverNumber;
                    }
                    native(desk, QStringLiteral("insert into %1 (%2) values (?%3)").arg(t.name, cols, QStringLiteral(", ?").repeated(params.size() - 1)),
                           params);
                    p.before[key] = r;
                }
                if (p.outcome == Outcome::Held) {
                    QString least;
                    for (int k = 0; k < j; ++k) {
                        const QString v = QStringLiteral("L%1").arg(40 + 17 * k);
                        if (least.isEmpty() || v < least) least = v;
                    }
                    p.asItWas = table(desk, t.name);
                    p.held = QStringLiteral("表 %1 在桌面数据库中不能转为同步的排列（第一列 desk_id，第二列 %2）：桌面自己的编号 %3 中%4；"
                                            "请把 %3 的值改为各不相同的整数，改正后再运行即转换这个表并复制它的记录")
                                 .arg(t.name, t.serverNumbering, p.own,
                                      // the example: the least of the values that cannot be numbers
                                      p.numbering == Numbering::Text ? QStringLiteral("有不是整数的值（如“%1”）").arg(least) : QStringLiteral("有重复的值（如 40）"));
                }
                plans.push_back(p);
            }
            desk.Close();
        }
        // what earlier runs may have left: a copy and a copy cut short
        if (n % 3 == 1) {
            for (const char* left : {".before-desk-layout-20200101000000", ".before-desk-layout-20200101000000.part"}) {
                QFile f(file + QString::fromLatin1(left));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            }
        }
        // entries of both tables interleaved, as the logs record changes
        std::vector<std::pair<QString, QString>> logged, offered;
        for (size_t i = 0; i < plans.size(); ++i) {
            for (const QString& k : plans[i].logged) logged.emplace_back(kTables[i].name, k);
            for (const QString& k : plans[i].offered) offered.emplace_back(kTables[i].name, k);
        }
        std::shuffle(logged.begin(), logged.end(), rng);
        std::shuffle(offered.begin(), offered.end(), rng);
        for (const auto& [table, key] : logged) logEntry(server(), table, key);
        for (const auto& [table, key] : offered)
            native(server(), QStringLiteral("insert into user_netupdate (tablename, id_key, userid, upfusername) values (?, ?, 'u9', '|')"),
                   {table, key});

        // the held table's entries, as the end message of a command counts them
        const auto held = [&](bool viaUpgrade) {
            for (const Planned& p : plans) {
                const qsizetype count = viaUpgrade ? p.offered.size() : p.logged.size();
                if (p.outcome == Outcome::Held && count > 0)
                    return QStringLiteral("\n跳过：%1 条（%2）\n留待下次运行重做：%1 条").arg(count).arg(p.held);
            }
            return QString();
        };
        const auto check = [&](const char* after) {
            SCOPED_TRACE(after);
            ado::Connection& desk = desktop();
            ASSERT_TRUE(desk.IsOpen());
            for (size_t i = 0; i < plans.size(); ++i) {
                const DeskTable& t = kTables[i];
                const Planned& p = plans[i];
                const bool synced = p.synced, upgraded = p.upgraded;
                SCOPED_TRACE(t.name.toStdString() + " own " + p.own.toStdString() + " order " + std::to_string(int(p.order)) + " numbering " +
                             std::to_string(int(p.numbering)) + " outcome " + std::to_string(int(p.outcome)));
                if (p.outcome == Outcome::Held) {
                    EXPECT_EQ(table(desk, t.name), p.asItWas);
                    continue;
                }
                const QStringList cols = desk.Select(QStringLiteral("select * from %1 where 1 = 0").arg(t.name)).names;
                EXPECT_EQ(cols.mid(0, 2), (QStringList{QStringLiteral("desk_id"), t.serverNumbering}));
                EXPECT_EQ(cols.filter(QRegularExpression(QStringLiteral("^desk_id$"), QRegularExpression::CaseInsensitiveOption)).size(), 1);
                EXPECT_EQ(cols.contains(p.own, Qt::CaseInsensitive), p.own == t.serverNumbering);
                const auto srv = read(server(), t, false);
                const auto now = read(desk, t, true);
                size_t added = 0;
                for (const auto& [key, s] : srv) {
                    const bool had = p.before.count(key) > 0;
                    const bool copied = (synced && p.logged.contains(key)) || (upgraded && !had && p.offered.contains(key));
                    if (!copied) {
                        EXPECT_EQ(now.count(key), size_t(had)) << key.toStdString();
                        continue;
                    }
                    added += !had;
                    ASSERT_TRUE(now.count(key)) << key.toStdString();
                    const DeskRow& d = now.at(key);
                    EXPECT_EQ(shown(d.serverNumber), shown(s.serverNumber)) << key.toStdString();
                    for (const QString& v : kValues) EXPECT_EQ(shown(d.values.at(v)), shown(s.values.at(v))) << key.toStdString() << v.toStdString();
                }
                // the desk's rows keep their numbers (or each has a number of its own);
                // those no entry names keep everything
                std::set<qint64> numbers;
                for (const auto& [key, r] : now) numbers.insert(r.own);
                EXPECT_EQ(numbers.size(), now.size());
                for (const auto& [key, b] : p.before) {
                    ASSERT_TRUE(now.count(key)) << key.toStdString();
                    const DeskRow& d = now.at(key);
                    if (p.outcome == Outcome::Kept) {
                        EXPECT_EQ(d.own, b.own) << key.toStdString();
                    }
                    if (synced && p.logged.contains(key)) continue;
                    EXPECT_EQ(shown(d.serverNumber), shown(b.serverNumber)) << key.toStdString();
                    for (const QString& v : kValues) EXPECT_EQ(shown(d.values.at(v)), shown(b.values.at(v))) << key.toStdString() << v.toStdString();
                }
                EXPECT_EQ(now.size(), p.before.size() + added);
            }
            // the cursor stops before the first entry of a table no sync copied into
            if (std::any_of(plans.begin(), plans.end(), [](const Planned& p) { return p.synced; })) {
                QString waits = QStringLiteral("''");
                for (size_t i = 0; i < plans.size(); ++i)
                    if (!plans[i].synced) waits += QStringLiteral(", '%1'").arg(kTables[i].name);
                const qint64 stop = scalar(server(), QStringLiteral("select isnull(max(id), 0) from log_netupdate where id < "
                                                                    "isnull((select min(id) from log_netupdate where tablename in (%1)), id + 1)")
                                                         .arg(waits));
                EXPECT_EQ(scalar(desk, QStringLiteral("select tree_num from shopsetup where ID = 9")), stop);
            }
            // the upgrade's entries of a table no upgrade copied into wait unmarked
            qsizetype waiting = 0;
            for (const Planned& p : plans) waiting += p.upgraded ? 0 : p.offered.size();
            EXPECT_EQ(scalar(server(), QStringLiteral("select count(*) from user_netupdate where upfusername <> '|u1|'")), waiting);
            EXPECT_EQ(QDir(dir.path()).entryList({copies}).size(), 1) << QDir(dir.path()).entryList({copies}).join(QLatin1Char(' ')).toStdString();
        };
        const auto expectClean = [](const QString& m, const QString& heldLines) {
            EXPECT_TRUE(m.startsWith(QStringLiteral("软件升级成功。。。。"))) << m.toStdString();
            EXPECT_TRUE(m.endsWith(heldLines)) << m.toStdString();
            QString rest = m;
            rest.chop(heldLines.size());
            for (const char* bad : {"不能复制", "跳过", "留待", "中断", "insert", "select", "create"})
                EXPECT_FALSE(rest.contains(QString::fromUtf8(bad), Qt::CaseInsensitive)) << m.toStdString();
        };
        // the conversion happens at whichever command opens the file first
        const auto round = [&](bool upgradeFirst) {
            for (int step = 0; step < 2; ++step) {
                if ((step == 0) == upgradeFirst) {
                    expectClean(upgrade(), held(true));
                    for (Planned& p : plans) p.upgraded = p.upgraded || p.outcome != Outcome::Held;
                    check("the upgrade");
                } else {
                    expectClean(sync(), held(false));
                    for (Planned& p : plans) p.synced = p.synced || p.outcome != Outcome::Held;
                    check("开始同步");
                }
            }
            // each command again: nothing left to copy, nothing written
            const QStringList before = snapshot(desktop());
            EXPECT_EQ(upgrade(), kEmpty + held(true));
            EXPECT_EQ(sync(), kEmpty + held(false));
            EXPECT_EQ(snapshot(desktop()), before);
        };
        round(n % 2 == 0);
        // the user gives the held table numbers of its own; the next command converts it
        for (size_t i = 0; i < plans.size(); ++i) {
            Planned& p = plans[i];
            if (p.outcome != Outcome::Held) continue;
            native(desktop(), QStringLiteral("update %1 set %2 = 40 + 17 * (rowid - 1)").arg(kTables[i].name, p.own));
            p.outcome = Outcome::Kept;
            round(n % 4 < 2);
        }
        if (HasFailure()) break;
    }
}

// A layout the conversion leaves (the desk's numbering already desk_id) and the
// user must put right, and a column the desk lacks: the entries wait with a
// message saying what to fix, the cursor and the marks stay, and once the table
// is mended the next run copies them.
TEST_F(SyncDeskLayoutTest, a_table_the_user_must_mend_holds_its_entries_until_mended) {
    const struct {
        const char* fault;   // empty: the numbering of the desk emptied into the second column
        const char* says;
        const char* mend;
    } faults[] = {
        {"",
         "表 Performance 在桌面数据库中不是同步的排列（第一列 desk_id，第二列 id），现为 desk_id、localid；"
         "请把桌面数据库的这个表改为第一列 desk_id（桌面自己的编号）、第二列 id（服务器的编号），改正后再运行即复制它的记录",
         "alter table Performance drop column localid"},
        {"alter table Performance drop column title", "表 Performance 的字段 title 在目标数据库中不存在",
         "alter table Performance add column title text"},
    };
    for (const auto& f : faults) {
        for (const bool viaUpgrade : {true, false}) {
            SCOPED_TRACE(std::string(f.mend) + (viaUpgrade ? " upgrade" : " sync"));
            QTemporaryDir dir;
            deskFile(dir, QStringLiteral("desk.sqlite"));
            for (const char* t : {"Performance", "log_netupdate", "user_netupdate"}) native(server(), QStringLiteral("delete from ") + QString::fromLatin1(t));
            native(server(), QStringLiteral("delete from sqlite_sequence where name = 'log_netupdate'"));   // entry ids from 1
            ado::Connection& desk = openSyncLogConn();
            if (*f.fault) {
                native(desk, QString::fromLatin1(f.fault));
            } else {
                // desk_id, localid, id, ...: as a conversion that took the desk's
                // numbering for the server's left it
                QString rest;
                {
                    QSqlQuery q(desk.db());
                    q.exec(QStringLiteral("select group_concat('[' || name || '] ' || type, ', ') from pragma_table_info('Performance') where cid > 0"));
                    if (q.next()) rest = q.value(0).toString();
                }
                native(desk, QStringLiteral("create table p2 (desk_id integer primary key autoincrement, localid integer, %1)").arg(rest));
                native(desk, QStringLiteral("drop table Performance"));
                native(desk, QStringLiteral("alter table p2 rename to Performance"));
            }
            // an entry no run can copy comes first and is passed; the others wait
            logEntry(server(), QStringLiteral("nosuch"), QStringLiteral("n1"));
            native(server(), QStringLiteral("insert into user_netupdate (tablename, id_key, userid, upfusername) values ('nosuch', 'n1', 'u9', '|')"));
            for (int i = 0; i < 3; ++i) {
                const QString key = QStringLiteral("pe%1").arg(i);
                serverRow(kTables[1], 70 + i, key, QStringLiteral("2026-03-01 10:00:00"));
                logEntry(server(), QStringLiteral("Performance"), key);
                native(server(), QStringLiteral("insert into user_netupdate (tablename, id_key, userid, upfusername) values ('Performance', ?, 'u9', '|')"),
                       {key});
            }
            // the passed entry once; the held ones at every run until the mend
            const QString passed = QStringLiteral("\n不能复制、已越过：1 条（“nosuch”不是同步的表）");
            const QString held = QStringLiteral("\n跳过：3 条（%1）\n留待下次运行重做：3 条").arg(QString::fromUtf8(f.says));
            for (int run = 0; run < 2; ++run) {
                EXPECT_EQ((viaUpgrade ? upgrade() : sync()).toStdString(),
                          QString(QStringLiteral("软件升级成功。。。。\n没有复制任何记录。") + (run ? QString() : passed) + held).toStdString())
                    << run;
                EXPECT_EQ(scalar(desk, QStringLiteral("select count(*) from Performance")), 0);
                if (viaUpgrade) {
                    EXPECT_EQ(scalar(server(), QStringLiteral("select count(*) from user_netupdate where upfusername = '|u1|'")), 1);
                } else {
                    EXPECT_EQ(scalar(desk, QStringLiteral("select tree_num from shopsetup where ID = 9")), 1);
                }
            }
            native(desk, QString::fromLatin1(f.mend));
            core::session().SyncLogConn.Close();   // the mend made by hand, outside the program
            EXPECT_EQ((viaUpgrade ? upgrade() : sync()).toStdString(), "软件升级成功。。。。");
            EXPECT_EQ(scalar(desktop(), QStringLiteral("select count(*) from Performance where id between 70 and 72 and pname like 'server pe%'")), 3);
            if (viaUpgrade) {
                EXPECT_EQ(scalar(server(), QStringLiteral("select count(*) from user_netupdate where upfusername = '|u1|'")), 4);
            } else {
                EXPECT_EQ(scalar(desktop(), QStringLiteral("select tree_num from shopsetup where ID = 9")), 4);
            }
        }
    }
}

// A rebuild the database refuses (a view on the table, checked when the rebuilt
// table takes its name) leaves that table as it was and says why and what to
// change, in words without a statement; the other tables convert. However often
// it is tried, one copy of the file stays: the file as it was before the latest
// conversion.
TEST_F(SyncDeskLayoutTest, a_table_the_database_will_not_rebuild_waits_and_the_file_keeps_one_copy) {
    QTemporaryDir dir;
    const QString file = deskFile(dir, QStringLiteral("desk.sqlite"));
    for (const char* t : {"softworker", "Performance", "log_netupdate", "user_netupdate"}) native(server(), QStringLiteral("delete from ") + QString::fromLatin1(t));
    {
        ado::Connection desk;
        desk.Open(QStringLiteral("Driver={SQLite3};Database=") + file);
        layOut(desk, kTables[1], QStringLiteral("localid"), Order::ServersThenOwn, Numbering::Integers);
        native(desk, QStringLiteral("create view pv as select id_key, localid from Performance"));
        native(desk, QStringLiteral("insert into Performance (id, localid, id_key, userid, pname, updatetime) values (7, 12, 'pe0', 'u1', 'desk pe0', "
                                    "'2026-01-01 00:00:00')"));
        desk.Close();
    }
    serverRow(kTables[1], 70, QStringLiteral("pe0"), QStringLiteral("2026-03-01 10:00:00"));
    serverRow(kTables[0], 80, QStringLiteral("so0"), QStringLiteral("2026-03-01 10:00:00"));
    logEntry(server(), QStringLiteral("Performance"), QStringLiteral("pe0"));
    logEntry(server(), QStringLiteral("softworker"), QStringLiteral("so0"));
    const QString copies = QStringLiteral("desk.sqlite.before-desk-layout-*");
    const QString waits = QStringLiteral("\n跳过：1 条（表 Performance 在桌面数据库中转为同步的排列（第一列 desk_id，第二列 id）时出错，这个表未作改动；"
                                         "请按数据库的提示改正桌面数据库（如删去或改写引用这个表的视图、触发器），改正后再运行即转换这个表并复制它的记录。"
                                         "数据库的提示：error in view pv: no such table: main.Performance）\n留待下次运行重做：1 条");
    EXPECT_EQ(sync(), QStringLiteral("软件升级成功。。。。") + waits);
    EXPECT_EQ(desktop().Scalar(QStringLiteral("select pid from softworker where id_key = 'so0'")).toInt(), 80);
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(sync(), QStringLiteral("软件升级成功。。。。\n没有复制任何记录。") + waits) << run;
        EXPECT_EQ(QDir(dir.path()).entryList({copies}).size(), 1) << run;
        EXPECT_EQ(desktop().Select(QStringLiteral("select * from Performance where 1 = 0")).names.mid(0, 2),
                  (QStringList{QStringLiteral("id"), QStringLiteral("localid")}));
    }
    native(desktop(), QStringLiteral("drop view pv"));
    EXPECT_EQ(sync(), QStringLiteral("软件升级成功。。。。"));
    EXPECT_EQ(desktop().Select(QStringLiteral("select desk_id, id, pname from Performance")).rows,
              (std::vector<QVariantList>{{12, 70, QStringLiteral("server pe0")}}));
    const QStringList kept = QDir(dir.path()).entryList({copies});
    ASSERT_EQ(kept.size(), 1);
    ado::Connection copy;
    copy.Open(QStringLiteral("Driver={SQLite3};Database=") + dir.filePath(kept.front()));
    EXPECT_EQ(copy.Select(QStringLiteral("select * from Performance where 1 = 0")).names.mid(0, 2),
              (QStringList{QStringLiteral("id"), QStringLiteral("localid")}));
    EXPECT_EQ(copy.Select(QStringLiteral("select * from softworker where 1 = 0")).names.front(), QStringLiteral("desk_id"));
}

// The user's triggers on a desk table are made again on the rebuilt table, in the
// same transaction, and fire on the rows the sync copies afterwards (not on the
// rebuild's own copy); one that names a column the rebuild leaves out (the desk's
// own numbering) holds its table, untouched, with what to change, until changed.
TEST_F(SyncDeskLayoutTest, a_desk_tables_triggers_are_kept_and_one_on_a_column_that_goes_holds_it) {
    QTemporaryDir dir;
    const QString file = deskFile(dir, QStringLiteral("desk.sqlite"));
    for (const char* t : {"softworker", "Performance", "log_netupdate", "user_netupdate"}) native(server(), QStringLiteral("delete from ") + QString::fromLatin1(t));
    const QString seen = QStringLiteral("CREATE TRIGGER perf_seen AFTER INSERT ON Performance BEGIN insert into seen (k) values (new.id_key); END");
    const QString stamp = QStringLiteral("create trigger perf_stamp after update of pname on Performance when new.title is null "
                                         "begin update Performance set title = 'stamped' where rowid = new.rowid; end");
    const QString onOwn = QStringLiteral("create trigger soft_own after insert on softworker begin insert into seen (k) values (new.\"LocalId\"); end");
    const auto triggers = [&](ado::Connection& c) {
        return dump(c, QStringLiteral("select name || ' ' || tbl_name || ': ' || sql from sqlite_master where type = 'trigger' order by name"));
    };
    QStringList made;
    {
        ado::Connection desk;
        desk.Open(QStringLiteral("Driver={SQLite3};Database=") + file);
        layOut(desk, kTables[1], QStringLiteral("localid"), Order::ServersThenOwn, Numbering::Integers);
        layOut(desk, kTables[0], QStringLiteral("localid"), Order::OwnThenServers, Numbering::Integers);
        native(desk, QStringLiteral("create table seen (k text)"));
        for (const QString& t : {seen, stamp, onOwn}) native(desk, t);
        native(desk, QStringLiteral("insert into Performance (id, localid, id_key, userid, pname, updatetime) values (7, 12, 'pe0', 'u1', 'desk pe0', "
                                    "'2026-01-01 00:00:00')"));
        native(desk, QStringLiteral("delete from seen"));
        made = triggers(desk);
        desk.Close();
    }
    serverRow(kTables[1], 70, QStringLiteral("pe1"), QStringLiteral("2026-03-01 10:00:00"));
    serverRow(kTables[0], 80, QStringLiteral("so0"), QStringLiteral("2026-03-01 10:00:00"));
    logEntry(server(), QStringLiteral("Performance"), QStringLiteral("pe1"));
    logEntry(server(), QStringLiteral("softworker"), QStringLiteral("so0"));
    const QString waits = QStringLiteral("\n跳过：1 条（表 softworker 在桌面数据库中不能转为同步的排列（第一列 desk_id，第二列 pid）："
                                         "触发器 soft_own 用到了转换时去掉的列 localid；请删去或改写这个触发器，改正后再运行即转换这个表并复制它的记录）"
                                         "\n留待下次运行重做：1 条");
    EXPECT_EQ(sync(), QStringLiteral("软件升级成功。。。。") + waits);
    ASSERT_EQ(made.size(), 3);
    EXPECT_EQ(triggers(desktop()), made);
    EXPECT_EQ(desktop().Select(QStringLiteral("select * from Performance where 1 = 0")).names.mid(0, 2),
              (QStringList{QStringLiteral("desk_id"), QStringLiteral("id")}));
    EXPECT_EQ(desktop().Select(QStringLiteral("select * from softworker where 1 = 0")).names.front(), QStringLiteral("localid"));
    // the copied row fired the kept trigger; the rebuild's copy of pe0 did not
    EXPECT_EQ(dump(desktop(), QStringLiteral("select k from seen")), QStringList{QStringLiteral("pe1")});
    native(desktop(), QStringLiteral("update Performance set pname = 'typed' where id_key = 'pe0'"));
    EXPECT_EQ(desktop().Scalar(QStringLiteral("select title from Performance where id_key = 'pe0'")).toString(), QStringLiteral("stamped"));

    native(desktop(), QStringLiteral("drop trigger soft_own"));
    EXPECT_EQ(sync(), QStringLiteral("软件升级成功。。。。"));
    EXPECT_EQ(desktop().Select(QStringLiteral("select desk_id, pid, pname from softworker")).rows,
              (std::vector<QVariantList>{{1, 80, QStringLiteral("server so0")}}));
    EXPECT_EQ(triggers(desktop()), made.mid(0, 2));
}

// A desk file another program holds (an exclusive transaction, in either journal
// form) is told as a store in use, in the words used for every store, and stays
// as it was; once it is free the next command converts it.
TEST_F(SyncDeskLayoutTest, a_desk_file_held_by_another_program_is_told_in_use) {
    for (const char* mode : {"delete", "wal"}) {
        SCOPED_TRACE(mode);
        QTemporaryDir dir;
        const QString file = deskFile(dir, QStringLiteral("desk.sqlite"));
        for (const char* t : {"Performance", "log_netupdate", "user_netupdate"}) native(server(), QStringLiteral("delete from ") + QString::fromLatin1(t));
        {
            ado::Connection desk;
            desk.Open(QStringLiteral("Driver={SQLite3};Database=") + file);
            layOut(desk, kTables[1], QStringLiteral("localid"), Order::OwnThenServers, Numbering::Integers);
            desk.Close();
        }
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &other), SQLITE_OK);
        const QByteArray hold = QByteArray("PRAGMA journal_mode=") + mode +
                                (QByteArray(mode) == "wal" ? "; PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT; select count(*) from sqlite_master;"
                                                           : "; BEGIN EXCLUSIVE;");
        ASSERT_EQ(sqlite3_exec(other, hold.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
        const QByteArray before = [&] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        sync();
        EXPECT_EQ(lastMessage(), QStringLiteral("数据库正被其他程序使用，请稍后再试。（文件“%1”）\ndatabase is locked").arg(file));
        EXPECT_FALSE(desktop().IsOpen());
        EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("desk.sqlite.before-desk-layout-*")}).isEmpty());
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), before);
        }
        sqlite3_close(other);
        EXPECT_EQ(sync(), kEmpty);
        EXPECT_EQ(desktop().Select(QStringLiteral("select * from Performance where 1 = 0")).names.mid(0, 2),
                  (QStringList{QStringLiteral("desk_id"), QStringLiteral("id")}));
    }
}

// A copy that cannot be made (its place taken by a folder) stops the command with
// what to do, the file as it was and no new copy beside it (a copy a kill cut short
// goes first); once the place is free the next command converts the file.
TEST_F(SyncDeskLayoutTest, a_copy_that_cannot_be_made_leaves_the_file_as_it_was) {
    QTemporaryDir dir;
    const QString file = deskFile(dir, QStringLiteral("desk.sqlite"));
    {
        ado::Connection desk;
        desk.Open(QStringLiteral("Driver={SQLite3};Database=") + file);
        layOut(desk, kTables[1], QStringLiteral("localid"), Order::OwnThenServers, Numbering::Integers);
        desk.Close();
    }
    // every name the copy may take in the next minute
    QStringList taken;
    const QDateTime now = QDateTime::currentDateTime();
    for (int s = 0; s < 60; ++s) {
        taken << file + QStringLiteral(".before-desk-layout-") + now.addSecs(s).toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".part");
        ASSERT_TRUE(QDir().mkdir(taken.back()));
    }
    // a copy cut short by a kill, with its journal, and the copy of an earlier conversion
    const QString earlier = file + QStringLiteral(".before-desk-layout-20200101000000");
    for (const QString& left : QStringList{earlier + QStringLiteral(".part"), earlier + QStringLiteral(".part-journal"), earlier}) {
        QFile f(left);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    sync();
    const QString m = lastMessage();
    EXPECT_TRUE(m.startsWith(QStringLiteral("桌面数据库“%1”需要转为同步的排列，但无法先保存副本“%1.before-desk-layout-").arg(file))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("”，文件未作任何改动；请腾出磁盘空间或检查这个文件夹的权限后再运行。\n"))) << m.toStdString();
    EXPECT_FALSE(desktop().IsOpen());
    {
        ado::Connection desk;
        desk.Open(QStringLiteral("Driver={SQLite3};Database=") + file);
        EXPECT_EQ(desk.Select(QStringLiteral("select * from Performance where 1 = 0")).names.mid(0, 2),
                  (QStringList{QStringLiteral("localid"), QStringLiteral("id")}));
        EXPECT_EQ(desk.Select(QStringLiteral("select * from softworker where 1 = 0")).names.front(), QStringLiteral("pid"));
        desk.Close();
    }
    // the cut-short copy is gone, room given back; the earlier complete copy stays
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("desk.sqlite.before-desk-layout-*")}, QDir::Files),
              QStringList{QFileInfo(earlier).fileName()});
    for (const QString& t : taken) QDir().rmdir(t);
    EXPECT_EQ(sync(), kEmpty);
    EXPECT_EQ(desktop().Select(QStringLiteral("select * from Performance where 1 = 0")).names.mid(0, 2),
              (QStringList{QStringLiteral("desk_id"), QStringLiteral("id")}));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("desk.sqlite.before-desk-layout-*")}).size(), 1);
}

} // namespace sync_desk_layout_test
