// The synchronisation over generated stores: a server, a desktop and a local SQL
// Server database with rows keyed in several spellings (trailing blanks, case),
// rows of other users, change logs naming present, gone and unknown rows, and one
// planted fault (a column the targets lack, or a trigger that fails half-way).
// Every copy runs ("开始同步", "开始更新", "手动下载", "手动上传"), the fault is
// mended and every copy runs again. Then every row the copies carry is alike on
// both sides, no store's numbering was written by another, the cursors stand where
// the logs say, and a further round writes nothing.
#include "sync_support.h"
#include "sync_tools/mydata2.h"
#include "sync_tools/sync_log.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <limits>
#include <map>
#include <optional>
#include <random>

using namespace sync_tools;

namespace {

constexpr int kCases = 10;
const QString kRole = QStringLiteral("店员");   // the session's role (SyncTest)

// The columns the copies carry that the generated rows fill.
const QStringList kCompared{QStringLiteral("userid"), QStringLiteral("userqx"), QStringLiteral("pname"), QStringLiteral("updatetime"),
                            QStringLiteral("note")};

struct Row {
    QVariant number;   // the store's own numbering (pid; desk_id on the desktop)
    QVariant serverNumber;   // desktop only: its copy of the server's pid
    QString key;
    std::map<QString, QVariant> values;
};
using Table = std::map<QString, Row>;   // by folded key

class SyncPropertyTest : public SyncTest {
protected:
    std::mt19937 rng{20260};
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool chance(int percent) { return pick(100) < percent; }

    // A spelling of a key as another store or a log may hold it.
    QString spell(const QString& key) {
        switch (pick(5)) {
        case 0: return key + QStringLiteral(" ");
        case 1: return key + QStringLiteral("   ");
        case 2: return key.toLower();
        case 3: return key.toLower() + QStringLiteral(" ");
        default: return key;
        }
    }
    static QString stampOf(int day) { return QStringLiteral("2026-01-%1 10:00:00").arg(day, 2, 10, QLatin1Char('0')); }

    static void native(ado::Connection& c, const QString& sql, const QVariantList& params = {}) {
        QSqlQuery q(c.db());
        q.prepare(sql);
        for (const QVariant& p : params) q.addBindValue(p);
        ASSERT_TRUE(q.exec()) << sql.toStdString() << " " << q.lastError().text().toStdString();
    }
    static bool hasNote(ado::Connection& c) {
        QSqlQuery q(c.db());
        return q.exec(QStringLiteral("select 1 from pragma_table_info('softworker') where name = 'note'")) && q.next();
    }
    static void insertRow(ado::Connection& c, const QString& numbering, const QVariant& number, const QString& key, const QString& user,
                          const QString& role, const QString& pname, const QString& stamp, const QVariant& note) {
        QString cols = QStringLiteral("id_key, userid, userqx, pname, updatetime");
        QVariantList params{key, user, role, pname, stamp};
        if (number.isValid()) {
            cols += QStringLiteral(", ") + numbering;
            params << number;
        }
        if (hasNote(c)) {
            cols += QStringLiteral(", note");
            params << note;
        }
        native(c, QStringLiteral("insert into softworker (%1) values (%2)").arg(cols, QStringLiteral("?, ").repeated(params.size() - 1) + QLatin1Char('?')),
               params);
    }

    static Table read(ado::Connection& c, bool desk) {
        Table t;
        QSqlQuery q(c.db());
        EXPECT_TRUE(q.exec(QStringLiteral("select * from softworker order by 1")));
        while (q.next()) {
            Row r;
            const QSqlRecord rec = q.record();
            r.number = rec.value(desk ? QStringLiteral("desk_id") : QStringLiteral("pid"));
            if (desk) r.serverNumber = rec.value(QStringLiteral("pid"));
            r.key = rec.value(QStringLiteral("id_key")).toString();
            for (const QString& col : kCompared) r.values[col] = rec.indexOf(col) >= 0 ? rec.value(col) : QVariant();
            const QString f = foldedKey(r.key);
            EXPECT_FALSE(t.count(f)) << "key held twice: " << r.key.toStdString();
            t[f] = r;
        }
        return t;
    }
    // Everything the copies may write, for the round that must write nothing.
    QStringList snapshot() {
        QStringList out;
        for (auto* c : {&server(), &desktop(), &local()}) {
            for (const char* sql : {"select * from softworker order by 1", "select * from log_netupdate order by id",
                                    "select * from shopsetup where ID = 9"}) {
                QSqlQuery q(c->db());
                if (!q.exec(QString::fromLatin1(sql))) continue;   // the local store's log is not used
                while (q.next()) {
                    QStringList fields;
                    for (int i = 0; i < q.record().count(); ++i) fields << q.value(i).toString();
                    out << fields.join(QLatin1Char('|'));
                }
            }
        }
        return out;
    }
    // A value as the copy carries it; an empty text and null read alike (how the
    // data layer binds an empty text is not this test's matter).
    static QString travelled(const QVariant& v) { return travelling(v).toString(); }
    static void expectAlike(const Row& from, const Row& to, const char* what) {
        for (const QString& col : kCompared)
            EXPECT_EQ(travelled(from.values.at(col)), travelled(to.values.at(col)))
                << what << " " << from.key.toStdString() << " " << col.toStdString();
    }

    void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // One round: every copy through the window, as a user runs them.
    void round(mydata2& w) {
        w.issql->setCurrentText(QStringLiteral("access"));
        click(w.Command4);
        w.issql->setCurrentText(QStringLiteral("MSSQL"));
        click(w.Command3);
        w.issql->setCurrentText(QStringLiteral("access"));
        w.dosj->setCurrentText(QStringLiteral("softworker"));
        click(w.Command5);
        w.dosj->setCurrentText(QStringLiteral("softworker"));
        click(w.Command6);
    }
};

TEST_F(SyncPropertyTest, every_copy_loses_nothing_writes_no_numbering_and_copies_nothing_twice) {
    native(server(), QStringLiteral("alter table softworker add column note text"));
    auto& w = ui::form<mydata2>();
    for (int n = 0; n < kCases; ++n) {
        SCOPED_TRACE(n);
        for (auto* c : {&server(), &desktop(), &local()}) {
            native(*c, QStringLiteral("delete from softworker"));
            native(*c, QStringLiteral("drop trigger if exists planted_insert"));
            native(*c, QStringLiteral("drop trigger if exists planted_update"));
        }
        for (auto* c : {&server(), &desktop()}) native(*c, QStringLiteral("delete from log_netupdate"));
        for (auto* c : {&desktop(), &local()}) native(*c, QStringLiteral("delete from shopsetup"));
        const bool columnFault = n % 2 == 0;
        for (auto* c : {&desktop(), &local()}) {
            if (columnFault && hasNote(*c)) native(*c, QStringLiteral("alter table softworker drop column note"));
            if (!columnFault && !hasNote(*c)) native(*c, QStringLiteral("alter table softworker add column note text"));
        }

        // rows: each key has one owner; the desktop and the local store hold some
        // of the server's rows with older changes, and rows of their own
        const int keys = 8 + pick(16);
        QStringList logged, serverKeys;
        for (int i = 0; i < keys; ++i) {
            const QString key = QStringLiteral("P%1").arg(i);
            const int who = pick(5);
            const QString user = who < 3 ? QStringLiteral("u1") : QStringLiteral("u2");
            const QString role = who == 3 ? kRole : QString();
            const int day = 10 + pick(15);
            const QVariant note = chance(70) ? QVariant(QStringLiteral(" note %1 ").arg(i)) : QVariant();
            if (chance(75)) {
                insertRow(server(), QStringLiteral("pid"), 1000 + 7 * i, spell(key), user, role,
                          QStringLiteral(" ").repeated(pick(2)) + QStringLiteral("n%1").arg(i) + QStringLiteral(" ").repeated(pick(3)),
                          stampOf(day), note);
                serverKeys << key;
                if (chance(70)) logged << key;
                // the desktop's copy of the server's number may be stale, or another row's
                if (chance(45))
                    insertRow(desktop(), QStringLiteral("pid"), 1000 + 7 * pick(keys), spell(key), user, role, QStringLiteral("desk old"),
                              stampOf(day - 1 - pick(5)), QVariant());
                if (chance(35))
                    insertRow(local(), QStringLiteral("pid"), QVariant(), spell(key), user, role, QStringLiteral("local old"),
                              stampOf(day - 1 - pick(5)), QVariant());
            } else if (chance(50)) {
                insertRow(desktop(), QStringLiteral("pid"), 1000 + 7 * pick(keys), spell(key), user, role,
                          QStringLiteral("desk %1").arg(i), stampOf(day), note);
            }
        }
        // the logs: present rows in any spelling, gone rows, unknown tables, no key
        QStringList entries;
        for (const QString& k : logged) entries << k;
        for (int i = 0, gone = pick(3); i < gone; ++i) entries << QStringLiteral("G%1").arg(i);
        std::shuffle(entries.begin(), entries.end(), rng);
        for (const QString& k : entries)
            logEntry(server(), chance(30) ? QStringLiteral("SoftWorker ") : QStringLiteral("softworker"), spell(k));
        if (chance(50)) logEntry(server(), QStringLiteral("nosuch"), QStringLiteral("N1"));
        if (chance(50)) logEntry(server(), QStringLiteral("softworker"), QStringLiteral("  "));
        for (int i = 0, m = pick(4); i < m; ++i)
            logEntry(desktop(), QStringLiteral("softworker"), spell(chance(70) && !serverKeys.isEmpty() ? serverKeys[pick(int(serverKeys.size()))]
                                                                                                         : QStringLiteral("G9")));
        if (chance(50)) logEntry(desktop(), QStringLiteral("nosuch"), QStringLiteral("N2"));

        if (!columnFault && !logged.isEmpty()) {
            // fails on a row half-way through the server's log
            const QString boom = QStringLiteral("n") + logged[pick(int(logged.size()))].mid(1);
            for (auto* c : {&desktop(), &local()}) {
                native(*c, QStringLiteral("create trigger planted_insert before insert on softworker when new.pname = '%1' "
                                          "begin select raise(abort, 'planted'); end").arg(boom));
                native(*c, QStringLiteral("create trigger planted_update before update on softworker when new.pname = '%1' "
                                          "begin select raise(abort, 'planted'); end").arg(boom));
            }
        }
        const Table serverBefore = read(server(), false), deskBefore = read(desktop(), true), localBefore = read(local(), false);
        qint64 maxServerNumber = 0;
        for (const auto& [k, r] : serverBefore) maxServerNumber = std::max(maxServerNumber, r.number.toLongLong());

        round(w);
        // mended: the targets take the column, the trigger goes
        for (auto* c : {&desktop(), &local()}) {
            if (!hasNote(*c)) native(*c, QStringLiteral("alter table softworker add column note text"));
            native(*c, QStringLiteral("drop trigger if exists planted_insert"));
            native(*c, QStringLiteral("drop trigger if exists planted_update"));
        }
        const qsizetype shown = messages().size();
        round(w);
        for (const QString& m : messages().mid(shown)) {
            EXPECT_FALSE(m.contains(QStringLiteral("中断"))) << m.toStdString();
            EXPECT_FALSE(m.contains(QStringLiteral("跳过"))) << m.toStdString();
        }
        EXPECT_FALSE(w.r1->text().contains(QStringLiteral("跳过"))) << w.r1->text().toStdString();

        const Table srv = read(server(), false), desk = read(desktop(), true), loc = read(local(), false);
        // no store's numbering was written by another
        for (const auto& [k, r] : serverBefore) {
            ASSERT_TRUE(srv.count(k)) << k.toStdString();
            EXPECT_EQ(srv.at(k).number, r.number) << k.toStdString();
        }
        for (const auto& [k, r] : srv)
            if (!serverBefore.count(k)) {
                EXPECT_GT(r.number.toLongLong(), maxServerNumber) << k.toStdString();
            }
        for (const auto& [k, r] : deskBefore) EXPECT_EQ(desk.at(k).number, r.number) << k.toStdString();
        for (const auto& [k, r] : localBefore) EXPECT_EQ(loc.at(k).number, r.number) << k.toStdString();
        // every row the copies carry is alike on both sides, and the desktop holds
        // the server's number of every row that came down
        const auto mine = [](const Row& r) {
            return r.values.at(QStringLiteral("userid")).toString() == QLatin1String("u1") || r.values.at(QStringLiteral("userqx")).toString() == kRole;
        };
        for (const auto& [k, r] : srv)
            if (serverBefore.count(k) && (mine(r) || logged.contains(r.key.trimmed(), Qt::CaseInsensitive))) {
                EXPECT_EQ(desk.at(k).serverNumber, r.number) << k.toStdString();
            }
        for (const QString& key : logged) {
            const QString f = foldedKey(key);
            ASSERT_TRUE(desk.count(f) && loc.count(f)) << key.toStdString();
            expectAlike(srv.at(f), desk.at(f), "sync");
            expectAlike(srv.at(f), loc.at(f), "update");
        }
        for (const auto& [k, r] : srv)
            if (mine(r)) {
                ASSERT_TRUE(desk.count(k)) << k.toStdString();
                expectAlike(r, desk.at(k), "download");
            }
        for (const auto& [k, r] : desk)
            if (mine(r)) {
                ASSERT_TRUE(srv.count(k)) << k.toStdString();
                expectAlike(r, srv.at(k), "upload");
            }

        // the cursors: the sync passes every entry; the update stops before the
        // first entry whose row is gone; the local log is done
        const auto scalar = [](ado::Connection& c, const char* sql) { return c.Scalar(QString::fromLatin1(sql)).toLongLong(); };
        EXPECT_EQ(scalar(desktop(), "select tree_num from shopsetup where ID = 9"), scalar(server(), "select isnull(max(id), 0) from log_netupdate"));
        // (an entry done by an earlier round is not read again, so the local cursor
        // may stay below it)
        EXPECT_EQ(scalar(desktop(), "select count(*) from log_netupdate where upf = 0"), 0);
        EXPECT_LE(scalar(desktop(), "select per_page_num from shopsetup where ID = 9"),
                  scalar(desktop(), "select isnull(max(id), 0) from log_netupdate"));
        const qint64 firstGone = scalar(server(), "select isnull(min(id), 0) from log_netupdate where id_key like 'g%'");
        EXPECT_EQ(scalar(local(), "select tree_num from shopsetup where ID = 9"),
                  server()
                      .Scalar(QStringLiteral("select isnull(max(id), 0) from log_netupdate where id < ?"),
                              {firstGone ? firstGone : std::numeric_limits<qint64>::max()})
                      .toLongLong());
        EXPECT_EQ(scalar(server(), "select count(*) from log_netupdate where upf = 0 and tablename <> 'nosuch' and rtrim(id_key) <> '' "
                                   "and id_key not like 'g%'"),
                  0);

        // nothing is copied twice: a further round writes nothing
        const QStringList before = snapshot();
        round(w);
        EXPECT_EQ(snapshot(), before);
        if (HasFailure()) break;
    }
}

} // namespace
