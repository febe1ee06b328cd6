// The log-driven update and sync, and the upgrade copy: cursors of each local
// database, marks, exclusions, and batches that fail as a whole.
#include "sync_support.h"
#include "sync_tools/mydata2.h"
#include "sync_tools/sync_log.h"
#include "sync_tools/update1_update.h"
#include "core/ui/guard.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace sync_tools;

namespace {

// The tests here drive runLogUpdate and runLogSync directly and check the counts returned, the
// rows that arrived, the upf marks in log_netupdate and the stored cursors.
class SyncLogTest : public SyncTest {
protected:
    // Reads a log position from the shopsetup row with ID 9. The column name is pasted into the
    // text because SQL cannot bind a column as a parameter. The tests read tree_num for the
    // position in the server's log and per_page_num for the position in the target's own log.
    static qint64 cursor(ado::Connection& c, const char* column) {
        return c.Scalar(QStringLiteral("select %1 from shopsetup where ID = 9").arg(QString::fromLatin1(column))).toLongLong();
    }
};

// Each button works in one mode only: Command3 refuses while issql says access, Command4 while it
// says MSSQL. The expected list also fixes the order of the two refusals.
TEST_F(SyncLogTest, the_buttons_refuse_the_other_mode) {
    auto& w = ui::form<mydata2>();
    w.issql->setCurrentText(QStringLiteral("access"));
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    w.issql->setCurrentText(QStringLiteral("MSSQL"));
    QTest::mouseClick(w.Command4, Qt::LeftButton);
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("请先设置本地服务器 MSSQL"), QStringLiteral("请先设置本地 access")}));
}

// The entries get ids 1 to 4 in the order logged: k1, gone, nothing, k3. The cursor can only stand
// before the first entry that is still owed, so a row copied from beyond it will be met again on
// the next run.
TEST_F(SyncLogTest, update_uses_the_local_cursor_so_two_local_databases_both_receive_a_row) {
    row(server(), QStringLiteral("k1"), QStringLiteral(" one "), QStringLiteral("2026-01-01 00:00:00"));
    row(server(), QStringLiteral("k3"), QStringLiteral("three"), QStringLiteral("2026-01-01 00:00:00"));
    logEntry(server(), QStringLiteral("softworker"), QStringLiteral("k1"));
    logEntry(server(), QStringLiteral("softworker"), QStringLiteral("gone"));   // its row is missing
    logEntry(server(), QStringLiteral("userquanxian "), QStringLiteral("nothing"));   // excluded only by the sync
    logEntry(server(), QStringLiteral("softworker"), QStringLiteral("k3"));
    const CopyCounts first = runLogUpdate(server(), local(), {});
    EXPECT_EQ(first.added, 2);
    // Counts both "gone" and "nothing": the update does look up the userquanxian entry, and
    // neither key has a row on the server.
    EXPECT_EQ(first.missingSource, 2);
    EXPECT_EQ(pname(local(), QStringLiteral("k1")).toString(), QStringLiteral("one"));
    EXPECT_EQ(cursor(local(), "tree_num"), 1);   // stops before the entry whose row is gone
    // k1 and k3 are marked although the cursor stopped at 1, so a mark records that one entry was
    // copied, while the cursor records that everything up to it is settled.
    EXPECT_EQ(rows(server(), QStringLiteral("select count(*) from log_netupdate where upf = 1")), 2);

    // a second local database, whose cursor is its own, gets the marked rows too
    QTemporaryDir other;
    core::createStore(other.filePath(QStringLiteral("second.sqlite")), {QStringLiteral("local")}, false);
    // Declared after the temporary directory, so it is destroyed before the directory deletes its
    // files.
    ado::Connection second;
    second.Open(QStringLiteral("Driver={SQLite3};Database=") + other.filePath(QStringLiteral("second.sqlite")));
    // Entries 1 and 4 already carry upf = 1 here. The new database still receives them because the
    // update picks entries by id above the target's cursor and not by their mark.
    runLogUpdate(server(), second, {});
    EXPECT_EQ(pname(second, QStringLiteral("k3")).toString(), QStringLiteral("three"));

    // the row appears on the server: the held entries are met again, nothing twice
    row(server(), QStringLiteral("gone"), QStringLiteral("back"), QStringLiteral("2026-01-01 00:00:00"));
    // Starting above cursor 1, this run reads entries 2, 3 and 4: "gone" is added, "nothing" still
    // has no row, and k3 is found unchanged. The cursor therefore moves to 2 and stops before
    // entry 3.
    const CopyCounts again = runLogUpdate(server(), local(), {});
    EXPECT_EQ(again.added, 1);
    EXPECT_EQ(again.unchanged, 1);
    EXPECT_EQ(cursor(local(), "tree_num"), 2);   // now held before "nothing"
    EXPECT_EQ(rows(local(), QStringLiteral("select count(*) from softworker")), 3);
}

TEST_F(SyncLogTest, sync_passes_read_above_their_cursors_and_skip_excluded_tables) {
    QSqlQuery q(server().db());
    // Sets SQLite's autoincrement counter so that the next server entry gets id 500, while the
    // target's own log starts at 1. With the two ranges this far apart, a pass that used the other
    // log's cursor would miss its entries.
    q.exec(QStringLiteral("insert into sqlite_sequence (name, seq) values ('log_netupdate', 499)"));
    row(server(), QStringLiteral("k1"), QStringLiteral("one"), QStringLiteral("2026-01-01 00:00:00"));
    logEntry(server(), QStringLiteral("softworker"), QStringLiteral("k1"));   // id 500
    server().Execute(QStringLiteral("insert into userquanxian (id_key, userid, userqx, updatetime, username) values ('q1', 'u1', '', '2026-01-01', 'x')"));
    logEntry(desktop(), QStringLiteral("userquanxian "), QStringLiteral("q1"));
    logEntry(desktop(), QStringLiteral("softworker"), QStringLiteral("missing"));
    const CopyCounts c = runLogSync(server(), desktop(), {});
    EXPECT_EQ(c.added, 1);
    EXPECT_EQ(cursor(desktop(), "tree_num"), 500);
    EXPECT_EQ(rows(desktop(), QStringLiteral("select count(*) from userquanxian")), 0);
    // the local entry whose row is gone is marked all the same; the excluded one is left
    EXPECT_EQ(rows(desktop(), QStringLiteral("select upf from log_netupdate where id_key = 'missing'")), 1);
    EXPECT_EQ(rows(desktop(), QStringLiteral("select upf from log_netupdate where id_key = 'q1'")), 0);
    // The local cursor passes both entries, the excluded one (id 1) and the one without a row (id
    // 2), although only the second was marked.
    EXPECT_EQ(cursor(desktop(), "per_page_num"), 2);

    // a later change to k1: entry 500 is not read again, entry 501 is
    server().Execute(QStringLiteral("update softworker set pname = 'two', updatetime = '2026-02-01 00:00:00' where id_key = 'k1'"));
    // The row is newer on the server but nothing was logged for it, so the sync has no entry to
    // lead it there and the old name stays.
    runLogSync(server(), desktop(), {});
    EXPECT_EQ(pname(desktop(), QStringLiteral("k1")).toString(), QStringLiteral("one"));
    logEntry(server(), QStringLiteral("softworker"), QStringLiteral("k1"));
    runLogSync(server(), desktop(), {});
    EXPECT_EQ(pname(desktop(), QStringLiteral("k1")).toString(), QStringLiteral("two"));
    EXPECT_EQ(cursor(desktop(), "tree_num"), 501);
    // the update excludes nothing
    logEntry(server(), QStringLiteral("userquanxian "), QStringLiteral("q1"));
    // The local database has its own cursor, still at the start, so this run reads entries 500 to
    // 502 and takes the userquanxian row that the sync had skipped.
    runLogUpdate(server(), local(), {});
    EXPECT_EQ(rows(local(), QStringLiteral("select count(*) from userquanxian where id_key = 'q1'")), 1);
}

TEST_F(SyncLogTest, a_failed_batch_keeps_its_cursor_and_the_next_sync_completes_once) {
    manyRows(server(), 1200, true);
    // The trigger rejects one row in the middle of the third batch. Batches hold 500 entries, so
    // entries 1 to 1000 are committed in two batches and the failure falls among 1001 to 1200.
    QSqlQuery(desktop().db()).exec(QStringLiteral("create trigger stop3 before insert on softworker when new.pname = 'r1100' "
                                                   "begin select raise(abort, 'stopped'); end"));
    try {
        runLogSync(server(), desktop(), {});
        ADD_FAILURE() << "the sync went through";
    } catch (const ado::Error& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("已完成 2 批"))) << e.text();
    }
    // Exactly 1000 rows means that the rows of the third batch written before r1100 were rolled
    // back with it. The cursor agrees with the rows, so the next run starts at entry 1001.
    EXPECT_EQ(rows(desktop(), QStringLiteral("select count(*) from softworker")), 1000);
    EXPECT_EQ(cursor(desktop(), "tree_num"), 1000);
    QSqlQuery(desktop().db()).exec(QStringLiteral("drop trigger stop3"));
    auto& w = ui::form<mydata2>();
    w.issql->setCurrentText(QStringLiteral("access"));
    // The resumed run goes through the form's button, which works on the same desktop database:
    // 1000 rows are there and the last 200 are added, none twice.
    QTest::mouseClick(w.Command4, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("软件升级成功。。。。"));
    EXPECT_EQ(rows(desktop(), QStringLiteral("select count(*) from softworker")), 1200);
    EXPECT_EQ(rows(desktop(), QStringLiteral("select count(distinct id_key) from softworker")), 1200);
    EXPECT_EQ(cursor(desktop(), "tree_num"), 1200);
}

TEST_F(SyncLogTest, keys_compare_as_sql_server_compares_them_on_the_embedded_store) {
    // Case and trailing blanks do not count, but a leading blank, a tab or any further character
    // does. "K7 !" is no match because its blank is not trailing, and an empty key finds nothing.
    const struct {
        const char* stored;
        const char* sought;
        bool found;
    } cases[] = {{"K7 ", "K7", true},   {"K7", "K7 ", true},  {"k7", "K7", true},    {"K7   ", "k7 ", true},
                 {" K7", "K7", false},  {"K7x", "K7", false}, {"K7\t", "K7", false}, {"K7 !", "K7", false},
                 {"K", "K7", false},    {"K7", "", false}};
    for (const auto& c : cases) {
        QSqlQuery(server().db()).exec(QStringLiteral("delete from softworker"));
        row(server(), QString::fromLatin1(c.stored), QStringLiteral("x"), QStringLiteral("2026-01-01 00:00:00"));
        // "!" is the character right after the blank, so this key sorts just behind every
        // blank-padded spelling of K7. A lookup that reads a range of keys one step too far would
        // report it.
        row(server(), QStringLiteral("K7!"), QStringLiteral("neighbour"), QStringLiteral("2026-01-01 00:00:00"));
        QStringList seen;
        // The 1 is the position of id_key in the select list. The callback receives the key in
        // folded form, lower case without trailing blanks, so each match is expected as "k7=x"
        // whichever spelling was stored or sought.
        rowsByKeys(server(), QStringLiteral("select pname, id_key from softworker"), 1, {QString::fromLatin1(c.sought)},
                   [&](const QString& folded, const QVariantList& r) { seen << folded + QLatin1Char('=') + r.value(0).toString(); });
        EXPECT_EQ(seen, c.found ? QStringList{QStringLiteral("k7=x")} : QStringList{}) << c.stored << "|" << c.sought;
    }
}

TEST_F(SyncLogTest, a_key_logged_or_stored_with_trailing_blanks_is_copied_once_and_passed) {
    row(server(), QStringLiteral("K7 "), QStringLiteral("seven"), QStringLiteral("2026-01-01 00:00:00"));
    row(server(), QStringLiteral("K8  "), QStringLiteral("eight"), QStringLiteral("2026-01-01 00:00:00"));
    logEntry(server(), QStringLiteral("softworker"), QStringLiteral("K7 "));
    logEntry(server(), QStringLiteral("softworker"), QStringLiteral("k8"));
    const CopyCounts first = runLogUpdate(server(), local(), {});
    EXPECT_EQ(first.added, 2);
    EXPECT_EQ(first.missingSource, 0);
    EXPECT_EQ(cursor(local(), "tree_num"), 2);
    EXPECT_EQ(rows(server(), QStringLiteral("select count(*) from log_netupdate where upf = 1")), 2);
    EXPECT_EQ(endMessage(first), QStringLiteral("软件升级成功。。。。"));
    // the row changes again and is logged in another spelling: overwritten, not added
    server().Execute(QStringLiteral("update softworker set pname = 'seven again', updatetime = '2026-02-01 00:00:00' where pname = 'seven'"));
    // This is entry 3, spelled "k7", while the server row is stored as "K7 ". The copy must find
    // the row under either spelling in both databases; a literal comparison would add a third
    // local row.
    logEntry(server(), QStringLiteral("softworker"), QStringLiteral("k7"));
    const CopyCounts second = runLogUpdate(server(), local(), {});
    EXPECT_EQ(second.overwritten, 1);
    EXPECT_EQ(second.added, 0);
    EXPECT_EQ(cursor(local(), "tree_num"), 3);
    EXPECT_EQ(rows(local(), QStringLiteral("select count(*) from softworker")), 2);
    EXPECT_EQ(pname(local(), QStringLiteral("K7")).toString(), QStringLiteral("seven again"));
    // the sync finds them alike
    const CopyCounts sync = runLogSync(server(), desktop(), {});
    // The desktop database starts from the beginning and reads all three entries. K7 and K8 are
    // added, and entry 3 leads to the K7 row again, which is already up to date and counts as
    // unchanged.
    EXPECT_EQ(sync.added, 2);
    EXPECT_EQ(sync.unchanged, 1);
    EXPECT_EQ(cursor(desktop(), "tree_num"), 3);
}

TEST_F(SyncLogTest, entries_of_a_table_the_target_cannot_take_yet_hold_the_cursor_until_it_can) {
    // Only the server gets the column, so softworker rows cannot be written in full to either
    // target until the same column is added there.
    execNative(QStringLiteral("server"), QStringLiteral("alter table softworker add column note text"));
    row(server(), QStringLiteral("k1"), QStringLiteral("one"), QStringLiteral("2026-01-01 00:00:00"));
    row(server(), QStringLiteral("k2"), QStringLiteral("two"), QStringLiteral("2026-01-01 00:00:00"));
    logEntry(server(), QStringLiteral("nosuch"), QStringLiteral("n1"));      // no run can copy it: passed
    logEntry(server(), QStringLiteral("softworker"), QStringLiteral("k1"));  // held
    logEntry(server(), QStringLiteral("softworker"), QStringLiteral(" "));   // no key: passed
    logEntry(server(), QStringLiteral("softworker"), QStringLiteral("k2"));  // held
    // Sync and update must treat held entries alike, so both run the same steps, each on its own
    // target with its own cursor. The desk flag printed with a failure tells which of them it was.
    for (auto* target : {&desktop(), &local()}) {
        const bool desk = target == &desktop();
        const CopyCounts c = desk ? runLogSync(server(), *target, {}) : runLogUpdate(server(), *target, {});
        // The message accounts for all four entries: one without a key, one passed because its
        // table is not synchronised, and two skipped for the missing column note, which are also
        // the two left for the next run.
        EXPECT_EQ(endMessage(c), QStringLiteral("软件升级成功。。。。\n没有复制任何记录。\n没有 id_key、未复制：1 条"
                                                "\n不能复制、已越过：1 条（“nosuch”不是同步的表）"
                                                "\n跳过：2 条（表 softworker 的字段 note 在目标数据库中不存在）"
                                                "\n留待下次运行重做：2 条"))
            << desk;
        // Entry 1 can never be copied and is passed. Entry 2 is held and stops the cursor there,
        // even though entry 3 behind it needs no further work.
        EXPECT_EQ(cursor(*target, "tree_num"), 1) << desk;
        const CopyCounts again = desk ? runLogSync(server(), *target, {}) : runLogUpdate(server(), *target, {});
        // Running again without a change to the target must neither lose the held entries nor move
        // the cursor past them.
        EXPECT_EQ(again.held, 2) << desk;
        EXPECT_EQ(cursor(*target, "tree_num"), 1) << desk;
        QSqlQuery(target->db()).exec(QStringLiteral("alter table softworker add column note text"));
        const CopyCounts mended = desk ? runLogSync(server(), *target, {}) : runLogUpdate(server(), *target, {});
        EXPECT_EQ(mended.added, 2) << desk;
        EXPECT_EQ(mended.held, 0) << desk;
        // Once the column exists, entries 2 and 4 are copied and nothing is owed any more, so the
        // cursor jumps from 1 to the last entry.
        EXPECT_EQ(cursor(*target, "tree_num"), 4) << desk;
        EXPECT_EQ(pname(*target, QStringLiteral("k2")).toString(), QStringLiteral("two")) << desk;
    }
}

TEST_F(SyncLogTest, a_held_local_entry_stays_pending_and_the_local_cursor_before_it) {
    execNative(QStringLiteral("server"), QStringLiteral("alter table softworker add column note text"));
    row(server(), QStringLiteral("k1"), QStringLiteral("one"), QStringLiteral("2026-01-01 00:00:00"));
    // All entries go into the target's own log and the server's log stays empty, so whatever is
    // copied here comes through the local pass, which still takes the rows from the server.
    logEntry(desktop(), QStringLiteral("nosuch"), QStringLiteral("n1"));
    logEntry(desktop(), QStringLiteral("softworker"), QStringLiteral("k1"));
    logEntry(desktop(), QStringLiteral("softworker"), QStringLiteral("gone"));
    runLogSync(server(), desktop(), {});
    EXPECT_EQ(cursor(desktop(), "per_page_num"), 1);
    // The one mark belongs to "nosuch". The entry "gone" stays unmarked as well: while softworker
    // cannot be taken, its entries remain pending whether or not their rows exist.
    EXPECT_EQ(rows(desktop(), QStringLiteral("select count(*) from log_netupdate where upf = 1")), 1);
    QSqlQuery(desktop().db()).exec(QStringLiteral("alter table softworker add column note text"));
    runLogSync(server(), desktop(), {});
    EXPECT_EQ(cursor(desktop(), "per_page_num"), 3);
    EXPECT_EQ(rows(desktop(), QStringLiteral("select count(*) from log_netupdate where upf = 1")), 3);
    EXPECT_EQ(pname(desktop(), QStringLiteral("k1")).toString(), QStringLiteral("one"));
}

// Runs as user u2 against four upgrade entries, one for each outcome. k1 is missing locally and
// gets added; "own" was entered by u2 and is left alone; "held" exists locally and is kept
// although the server's row is newer; "nowhere" has no server row and stays unmarked.
class UpgradeTest : public SyncLogTest {
protected:
    void SetUp() override {
        SyncLogTest::SetUp();
        core::session().CurrentUserId = QStringLiteral("u2");
        entry(QStringLiteral("k1"), QStringLiteral("u1"), QStringLiteral("|u1|"));
        entry(QStringLiteral("own"), QStringLiteral("u2"), QStringLiteral("|"));
        entry(QStringLiteral("held"), QStringLiteral("u1"), QStringLiteral("|"));
        entry(QStringLiteral("nowhere"), QStringLiteral("u1"), QStringLiteral("|"));
        row(server(), QStringLiteral("k1"), QStringLiteral(" new "), QStringLiteral("2026-01-01 00:00:00"));
        row(server(), QStringLiteral("own"), QStringLiteral("mine"), QStringLiteral("2026-01-01 00:00:00"));
        row(server(), QStringLiteral("held"), QStringLiteral("server"), QStringLiteral("2026-05-01 00:00:00"));
        row(desktop(), QStringLiteral("held"), QStringLiteral("local"), QStringLiteral("2026-01-01 00:00:00"));
    }
    // The marks are the ids of the users who have taken the entry, each closed by a bar: "|" means
    // nobody yet, "|u1|" means u1 has.
    void entry(const QString& key, const QString& from, const QString& marks) {
        server().Execute(QStringLiteral("insert into user_netupdate (tablename, id_key, userid, upfusername) values ('softworker', ?, ?, ?)"),
                         {key, from, marks});
    }
    QString marks(const char* key) {
        return server().Scalar(QStringLiteral("select upfusername from user_netupdate where id_key = ?"), {QString::fromLatin1(key)}).toString();
    }
    // Calls the timer handler directly, so a test decides how many ticks have passed without
    // waiting for real time.
    static void ticks(update1_update& w, int n) {
        for (int i = 0; i < n; ++i) ui::guarded([&] { w.Timer1_Timer(); });
    }
};

TEST_F(UpgradeTest, adds_missing_rows_marks_them_and_holds_the_window_until_done) {
    auto& w = ui::form<update1_update>();
    w.close();
    EXPECT_EQ(lastMessage(), QStringLiteral("升级时不能关闭..."));
    EXPECT_TRUE(ui::formLoaded<update1_update>());
    // The first four ticks copy nothing; the fifth runs the whole upgrade.
    ticks(w, 4);
    EXPECT_FALSE(pname(desktop(), QStringLiteral("k1")).isValid());
    ticks(w, 1);
    EXPECT_EQ(w.Label1->text(), QStringLiteral("1"));
    EXPECT_EQ(pname(desktop(), QStringLiteral("k1")).toString(), QStringLiteral("new"));
    EXPECT_EQ(pname(desktop(), QStringLiteral("held")).toString(), QStringLiteral("local"));
    EXPECT_FALSE(pname(desktop(), QStringLiteral("own")).isValid());
    EXPECT_EQ(marks("k1"), QStringLiteral("|u1|u2|"));
    // An entry whose row is already present counts as taken by this user, so it is marked although
    // nothing was written.
    EXPECT_EQ(marks("held"), QStringLiteral("|u2|"));
    EXPECT_EQ(marks("own"), QStringLiteral("|"));
    EXPECT_EQ(marks("nowhere"), QStringLiteral("|"));
    EXPECT_EQ(core::session().UpgradePending, QStringLiteral("1"));
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("软件升级成功。。。。"))) << lastMessage();
    // a second run adds nothing and marks nothing twice
    runUpgrade(server(), desktop(), QStringLiteral("u2"), {});
    EXPECT_EQ(marks("k1"), QStringLiteral("|u1|u2|"));
    w.close();
    EXPECT_FALSE(ui::formLoaded<update1_update>());
}

// Each id would break a careless query: a quote ends a literal, % and _ are LIKE wildcards, ? is a
// bind placeholder and %1 a QString::arg one. As a pattern, "|u%|" would match "|u1|" and make
// that user look served. The marks of k1 grow with each user, from "|u1|" to "|u1|o'k|" and so on.
TEST_F(UpgradeTest, a_user_id_holding_quotes_wildcards_or_marks_takes_each_entry_once) {
    QString expected = QStringLiteral("|u1|");
    for (const char* user : {"o'k", "u%", "u_", "?", "%1"}) {
        SCOPED_TRACE(user);
        const QString id = QString::fromUtf8(user);
        expected += id + QLatin1Char('|');
        runUpgrade(server(), desktop(), id, {});
        EXPECT_EQ(marks("k1"), expected);
        runUpgrade(server(), desktop(), id, {});
        EXPECT_EQ(marks("k1"), expected);
    }
}

TEST_F(UpgradeTest, a_failed_run_shows_its_error_once_and_lets_the_window_close) {
    QSqlQuery(desktop().db()).exec(QStringLiteral("create trigger stop before insert on softworker begin select raise(abort, 'stopped'); end"));
    auto& w = ui::form<update1_update>();
    // Three ticks more than the upgrade needs to start, so that a handler which retried or
    // reported the failure again would leave more than one message.
    ticks(w, 8);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("stopped"))) << lastMessage();
    // The row was not written, so the entry must stay unmarked for u2; otherwise a later run would
    // pass it over.
    EXPECT_EQ(marks("k1"), QStringLiteral("|u1|"));
    EXPECT_TRUE(core::session().UpgradePending.isEmpty());
    w.close();
    EXPECT_FALSE(ui::formLoaded<update1_update>());
}

} // namespace
