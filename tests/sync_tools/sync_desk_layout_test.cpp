// Desktop files whose synchronised tables number their rows under a name of the
// desk's own, in several column orders and sizes, taken by the upgrade (fifth
// tick) and by "开始同步", each twice: the rows arrive as the server has them, the
// desk's numbers and its copies of the server's stay, and no entry a later run
// could copy is passed. A layout the user must put right holds its entries until
// it is.
#include "sync_support.h"
#include "core/ui/guard.h"
#include "sync_tools/mydata2.h"
#include "sync_tools/sync_log.h"
#include "sync_tools/update1_update.h"

#include <QComboBox>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <random>

using namespace sync_tools;

// named: the unity build puts this file beside the other synchronisation tests
namespace sync_desk_layout_test {

constexpr int kCases = 8;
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
    ServersLater,     // own numbering, the rest with the server's numbering among them
    OwnIsServers,     // a file of the local tables: the own numbering named like the server's
    NoServers         // own numbering and the rest; no copy of the server's numbering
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
    // A desk file in place of the session's, its table rebuilt as `order` says
    // with the numbering column `own`.
    QString deskFile(QTemporaryDir& dir, const QString& name) {
        core::session().SyncLogConn.Close();
        const QString file = dir.filePath(name);
        core::createStore(file, {QStringLiteral("local")}, false);
        core::settings().setValue(QStringLiteral("sync/desktop_file"), file);
        return file;
    }
    void layOut(ado::Connection& desk, const DeskTable& t, const QString& own, Order order) {
        QStringList defs{own + QStringLiteral(" integer primary key autoincrement")};
        QStringList rest;
        for (const ServerColumn& c : serverColumns(t.name)) {
            if (c.name == t.serverNumbering) continue;
            rest << c.name + QLatin1Char(' ') + c.type;
        }
        std::shuffle(rest.begin(), rest.end(), rng);
        const QString servers = t.serverNumbering + QStringLiteral(" integer");
        if (order == Order::OwnThenServers) defs << servers;
        if (order == Order::ServersLater) rest.insert(1 + pick(int(rest.size())), servers);
        defs += rest;
        native(desk, QStringLiteral("drop table ") + t.name);
        native(desk, QStringLiteral("create table %1 (%2)").arg(t.name, defs.join(QStringLiteral(", "))));
        native(desk, QStringLiteral("create index ix_%1_own on %1 (%2)").arg(t.name, own));
        native(desk, QStringLiteral("create index ix_%1_key on %1 (id_key)").arg(t.name));
    }
    static void serverRow(const DeskTable& t, qint64 number, const QString& key, const QString& stamp) {
        core::session().ServerConn.Execute(QStringLiteral("insert into %1 (%2, id_key, userid, pname, title, updatetime) values (?, ?, 'u9', ?, ?, ?)")
                                               .arg(t.name, t.serverNumbering),
                                           {number, key, QString(QStringLiteral("server ") + key), QString(QStringLiteral("t ") + key), stamp});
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
    // Everything a run may write: the desk's rows and cursors, the server's marks.
    QStringList snapshot(ado::Connection& desk) {
        QStringList out;
        const auto dump = [&](ado::Connection& c, const QString& sql) {
            QSqlQuery q(c.db());
            EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
            while (q.next()) {
                QStringList f;
                for (int i = 0; i < q.record().count(); ++i) f << q.value(i).toString();
                out << f.join(QLatin1Char('|'));
            }
        };
        for (const DeskTable& t : kTables) dump(desk, QStringLiteral("select * from %1 order by 1").arg(t.name));
        dump(desk, QStringLiteral("select tree_num, per_page_num from shopsetup where ID = 9"));
        dump(server(), QStringLiteral("select id, upfusername from user_netupdate order by id"));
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
        deskFile(dir, QStringLiteral("desk%1.sqlite").arg(n));
        for (const char* t : {"softworker", "Performance", "log_netupdate", "user_netupdate"})
            native(server(), QStringLiteral("delete from ") + QString::fromLatin1(t));

        struct Planned {
            Order order;
            QString own;
            std::map<QString, DeskRow> before;          // by key
            QStringList logged, offered, serverKeys;    // server log entries, upgrade entries
        };
        std::vector<Planned> plans;
        {
            ado::Connection desk;
            desk.Open(QStringLiteral("Driver={SQLite3};Database=") + core::setting(u"sync/desktop_file"));
            for (const DeskTable& t : kTables) {
                Planned p;
                p.order = Order(pick(4));
                p.own = p.order == Order::OwnIsServers ? t.serverNumbering : names[pick(int(names.size()))];
                layOut(desk, t, p.own, p.order);
                const int serverRows = (n == 1 ? 520 : pick(30));
                for (int i = 0; i < serverRows; ++i) {
                    const QString key = t.name.left(2) + QString::number(i);
                    serverRow(t, 5000 + 3 * i, key, QStringLiteral("2026-03-01 10:00:00"));
                    p.serverKeys << key;
                    if (pick(3) > 0) p.logged << key;
                    if (pick(2) > 0) p.offered << key;
                }
                // the desk holds some of them, older, with its own numbers and stale copies
                // of the server's, and rows of its own
                const bool servers = p.order == Order::OwnThenServers || p.order == Order::ServersLater;
                for (int i = 0, rows = pick(12); i < rows; ++i) {
                    const QString key = i % 2 && !p.serverKeys.isEmpty() ? p.serverKeys[pick(int(p.serverKeys.size()))]
                                                                        : QStringLiteral("own%1").arg(i);
                    if (p.before.count(key)) continue;
                    DeskRow r;
                    r.own = 40 + 17 * i;
                    r.serverNumber = servers ? QVariant(qint64(pick(9))) : QVariant();
                    r.values = {{QStringLiteral("id_key"), key},
                                {QStringLiteral("userid"), QStringLiteral("u1")},
                                {QStringLiteral("pname"), QString(QStringLiteral("desk ") + key)},
                                {QStringLiteral("title"), QVariant()},
                                {QStringLiteral("updatetime"), QStringLiteral("2026-01-01 00:00:00")}};
                    QString cols = p.own + QStringLiteral(", id_key, userid, pname, updatetime");
                    QVariantList params{r.own, key, QStringLiteral("u1"), r.values[QStringLiteral("pname")], r.values[QStringLiteral("updatetime")]};
                    if (servers) {
                        cols += QStringLiteral(", ") + t.serverNumbering;
                        params << r.serverNumber;
                    }
                    native(desk, QStringLiteral("insert into %1 (%2) values (?%3)").arg(t.name, cols, QStringLiteral(", ?").repeated(params.size() - 1)),
                           params);
                    p.before[key] = r;
                }
                plans.push_back(p);
            }
            desk.Close();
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

        // the conversion happens at whichever command opens the file first
        const bool upgradeFirst = n % 2 == 0;
        bool synced = false, upgraded = false;
        const auto check = [&](const char* after) {
            SCOPED_TRACE(after);
            ado::Connection& desk = desktop();
            ASSERT_TRUE(desk.IsOpen());
            for (size_t i = 0; i < plans.size(); ++i) {
                const DeskTable& t = kTables[i];
                const Planned& p = plans[i];
                SCOPED_TRACE(t.name.toStdString() + " own " + p.own.toStdString() + " order " + std::to_string(int(p.order)));
                const QStringList cols = desk.Select(QStringLiteral("select * from %1 where 1 = 0").arg(t.name)).names;
                EXPECT_EQ(cols.mid(0, 2), (QStringList{QStringLiteral("desk_id"), t.serverNumbering}));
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
                    if (had) {
                        EXPECT_EQ(d.own, p.before.at(key).own) << key.toStdString();
                    }
                }
                // the desk's rows keep their numbers; those no entry names keep everything
                for (const auto& [key, b] : p.before) {
                    ASSERT_TRUE(now.count(key)) << key.toStdString();
                    const DeskRow& d = now.at(key);
                    EXPECT_EQ(d.own, b.own) << key.toStdString();
                    if (synced && p.logged.contains(key)) continue;
                    EXPECT_EQ(shown(d.serverNumber), shown(b.serverNumber)) << key.toStdString();
                    for (const QString& v : kValues) EXPECT_EQ(shown(d.values.at(v)), shown(b.values.at(v))) << key.toStdString() << v.toStdString();
                }
                EXPECT_EQ(now.size(), p.before.size() + added);
            }
            if (synced) {
                EXPECT_EQ(scalar(desk, QStringLiteral("select tree_num from shopsetup where ID = 9")),
                          scalar(server(), QStringLiteral("select isnull(max(id), 0) from log_netupdate")));
            }
            if (upgraded) {
                EXPECT_EQ(scalar(server(), QStringLiteral("select count(*) from user_netupdate where upfusername <> '|u1|'")), 0);
            }
        };
        const auto expectClean = [](const QString& m) {
            EXPECT_TRUE(m.startsWith(QStringLiteral("软件升级成功。。。。"))) << m.toStdString();
            for (const char* bad : {"不能复制", "跳过", "留待", "中断"}) EXPECT_FALSE(m.contains(QString::fromUtf8(bad))) << m.toStdString();
        };
        for (int step = 0; step < 2; ++step) {
            if ((step == 0) == upgradeFirst) {
                expectClean(upgrade());
                upgraded = true;
                check("the upgrade");
            } else {
                expectClean(sync());
                synced = true;
                check("开始同步");
            }
        }
        ASSERT_EQ(QDir(dir.path()).entryList({QStringLiteral("desk%1.sqlite.before-desk-layout-*").arg(n)}).size(), 1);
        // each command again: nothing left to copy, nothing written
        const QStringList before = snapshot(desktop());
        EXPECT_EQ(upgrade(), kEmpty);
        EXPECT_EQ(sync(), kEmpty);
        EXPECT_EQ(snapshot(desktop()), before);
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

} // namespace sync_desk_layout_test
