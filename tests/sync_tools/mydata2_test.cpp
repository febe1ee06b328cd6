// The synchronisation window: its pause, the preparation of a run, and the table
// copy by owner and time window, with the cloud, server, local and desktop stores
// apart.
#include "sync_support.h"
#include "sync_tools/mydata2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace sync_tools;

namespace {

// Adds the window under test to the shared synchronisation fixture. Rows are set up straight in
// the stores, the window's buttons are clicked, and the stores are read back, so the tests check
// the data that arrived and not just the texts shown.
class Mydata2Test : public SyncTest {
protected:
    // Rows that the window reads while loading must be inserted before the first call.
    // setCurrentText does not emit textActivated, so choosing the mode here runs no handler of
    // that signal; a test that wants it emits the signal itself.
    mydata2& window(const char* mode = "MSSQL") {
        auto& w = ui::form<mydata2>();
        w.issql->setCurrentText(QString::fromUtf8(mode));
        return w;
    }
    static void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
};

// The limits are exclusive: 2001 rows give 500 ms but 2000 give 100, and likewise at 1000, 500 and
// 300. A number as the speed is used as it stands whatever the count, with blanks around it
// ignored. Text that is neither, such as "快", falls back to the automatic steps.
TEST(Mydata2Pause, length_by_speed_and_rows_to_do) {
    const struct {
        const char* speed;
        double count, ms;
    } cases[] = {{"自动", 2001, 500}, {"自动", 2000, 100}, {"自动", 1001, 100}, {"自动", 1000, 50}, {"自动", 501, 50},
                 {"自动", 500, 10},   {"自动", 301, 10},   {"1000", 1, 1000},   {" 0.5 ", 9999, 0.5}, {"0.00001", 5, 0.00001},
                 {"快", 2001, 500}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(mydata2::pauseLength(QString::fromUtf8(c.speed), c.count), c.ms) << c.speed << " " << c.count;
    EXPECT_LT(mydata2::pauseLength(QStringLiteral("自动"), 300), 1.0);   // below one clock step
}

// The u1 row is later but is a login, so it must be passed over; the u9 row is an update by
// somebody else and must still be found. Both go in before window(), because the label is filled
// on loading.
TEST_F(Mydata2Test, load_shows_the_newest_update_of_any_user) {
    exec(QStringLiteral("server"), QStringLiteral("insert into userip (userid, logtype, updatetime) values ('u9', '数据更新', '2026-01-02 03:04:05')"));
    exec(QStringLiteral("server"), QStringLiteral("insert into userip (userid, logtype, updatetime) values ('u1', '登录', '2026-05-01 00:00:00')"));
    auto& w = window();
    EXPECT_EQ(w.Label4->text(), QStringLiteral("上次更新时间:2026-01-02 03:04:05"));
    EXPECT_EQ(w.r1->text(), QStringLiteral("系统准备中....\r\n"));
    EXPECT_EQ(w.s2->text(), QStringLiteral("-1"));
}

TEST_F(Mydata2Test, starting_without_the_log_option_runs_no_log_task) {
    auto& w = window();
    // A date far from today, so that any change starting() made to the field would show.
    w.tt1->setDate(QDate(2020, 1, 1));
    w.starting(22);
    // The total handed in includes the two log tasks. Without the log option they are taken off:
    // 22 - 2 = 20, and no task counts as done yet.
    EXPECT_EQ(w.s2->text(), QStringLiteral("20"));
    EXPECT_EQ(w.p2->text(), QStringLiteral("0"));
    EXPECT_TRUE(w.r1->text().isEmpty());
    EXPECT_EQ(w.tt1->date(), QDate(2020, 1, 1));
    EXPECT_EQ(count(QStringLiteral("cloud"), QStringLiteral("select count(*) from userip")), 0);
}

TEST_F(Mydata2Test, starting_with_the_log_option_copies_userip_and_logs_the_run) {
    // Dated three days back, well outside the 2020 window set below. The row arriving in the local
    // database therefore shows that the log copy does not use the dates the user chose.
    exec(QStringLiteral("server"), QStringLiteral("insert into userip (id_key, userid, logtype, updatetime) values ('ip1', 'u1', '登录', '") +
                                       QDate::currentDate().addDays(-3).toString(Qt::ISODate) + QStringLiteral(" 08:00:00')"));
    auto& w = window();
    w.rzflag->setChecked(true);
    w.tt1->setDate(QDate(2020, 1, 1));
    w.tt2->setDate(QDate(2020, 2, 1));
    w.starting(3);
    // With the option on, the total stays as given and the two log tasks are already counted as
    // done when starting() returns.
    EXPECT_EQ(w.s2->text(), QStringLiteral("3"));
    EXPECT_EQ(w.p2->text(), QStringLiteral("2"));   // the two log tasks
    // The date condition is off again and both date fields hold the user's values, so the log copy
    // leaves no window of its own behind for the tables that follow.
    EXPECT_FALSE(w.tjtj->isChecked());
    EXPECT_EQ(w.tt1->date(), QDate(2020, 1, 1));
    EXPECT_EQ(w.tt2->date(), QDate(2020, 2, 1));
    EXPECT_EQ(rows(local(), QStringLiteral("select count(*) from userip where id_key = 'ip1'")), 1);
    // The run itself is recorded once, in the cloud database, under the acting user.
    EXPECT_EQ(count(QStringLiteral("cloud"), QStringLiteral("select count(*) from userip where userid = 'u1' and dotype = '数据更新' and logtype = '数据更新'")), 1);
}

TEST_F(Mydata2Test, the_time_window_takes_whole_days) {
    // Taken from the clock, because a window that starts today follows a different rule from one
    // in the past.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString tomorrow = QDate::currentDate().addDays(1).toString(Qt::ISODate);
    const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    // Rows a to d sit one second either side of the window from 1 to 16 March: the first second of
    // the first day and the last second of the last day belong to it, their neighbours do not.
    // Rows h and i both belong to u2, but i is addressed to a role and so must come along.
    row(server(), QStringLiteral("a"), QStringLiteral("before"), QStringLiteral("2010-02-28 23:59:59"));
    row(server(), QStringLiteral("b"), QStringLiteral("first"), QStringLiteral("2010-03-01 00:00:00"));
    row(server(), QStringLiteral("c"), QStringLiteral("last"), QStringLiteral("2010-03-16 23:59:59"));
    row(server(), QStringLiteral("d"), QStringLiteral("after"), QStringLiteral("2010-03-17 00:00:00"));
    row(server(), QStringLiteral("e"), QStringLiteral("yesterday"), QString(yesterday + QStringLiteral(" 23:59:59")));
    row(server(), QStringLiteral("f"), QStringLiteral("today"), QString(today + QStringLiteral(" 00:00:00")));
    row(server(), QStringLiteral("g"), QStringLiteral("tomorrow"), QString(tomorrow + QStringLiteral(" 10:00:00")));
    row(server(), QStringLiteral("h"), QStringLiteral("other user"), QStringLiteral("2010-03-05 00:00:00"), QStringLiteral("u2"));
    row(server(), QStringLiteral("i"), QStringLiteral("to my role"), QStringLiteral("2010-03-05 00:00:00"), QStringLiteral("u2"),
        QStringLiteral("店员"));
    auto& w = window();
    w.dosj->setCurrentText(QStringLiteral("softworker"));
    // Without this option the two dates would not limit the copy.
    w.tjtj->setChecked(true);
    w.tt1->setDate(QDate(2010, 3, 1));
    w.tt2->setDate(QDate(2010, 3, 16));
    click(w.Command5);
    // Just b, c and i. The rows a and d miss the window by a second, e to g are years later, and h
    // belongs to another user without naming a role.
    EXPECT_EQ(rows(local(), QStringLiteral("select count(*) from softworker")), 3);
    for (const char* k : {"b", "c", "i"}) EXPECT_TRUE(pname(local(), QString::fromLatin1(k)).isValid()) << k;
    // a window starting today ignores its last day
    w.tt1->setDate(QDate::currentDate());
    // An end before the start would select nothing if it were applied. Row g, dated tomorrow,
    // still has to arrive, so the window is open towards the future.
    w.tt2->setDate(QDate(2010, 1, 1));
    click(w.Command5);
    // The three rows of the first copy stay and f and g join them. Row e, one second before today,
    // remains outside.
    EXPECT_EQ(rows(local(), QStringLiteral("select count(*) from softworker")), 5);
    for (const char* k : {"f", "g"}) EXPECT_TRUE(pname(local(), QString::fromLatin1(k)).isValid()) << k;
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QStringLiteral("\n"));
}

TEST_F(Mydata2Test, an_existing_row_is_overwritten_only_by_a_later_one) {
    // A row is overwritten just when both times are known and the source's is later. An equal
    // time, or a missing one on either side, keeps the local row.
    const struct {
        const char* key;
        const char* source;   // updatetime on the server
        const char* target;   // updatetime in the local database
        const char* kept;     // pname the local row shows afterwards
    } cases[] = {{"later", "2026-03-02 10:00:00", "2026-03-01 10:00:00", "server"},
                 {"newer", "2026-03-01 10:00:00", "2026-03-02 10:00:00", "local"},
                 {"equal", "2026-03-01 10:00:00", "2026-03-01 10:00:00", "local"},
                 {"snull", nullptr, "2026-03-01 10:00:00", "local"},
                 {"tnull", "2026-03-01 10:00:00", nullptr, "local"}};
    for (const auto& c : cases) {
        // The blanks around the name are deliberate: the copied value is expected as "server", so
        // text is trimmed on its way.
        row(server(), QString::fromLatin1(c.key), QStringLiteral("  server  "), c.source ? QVariant(QString::fromLatin1(c.source)) : QVariant());
        row(local(), QString::fromLatin1(c.key), QStringLiteral("local"), c.target ? QVariant(QString::fromLatin1(c.target)) : QVariant());
    }
    row(server(), QStringLiteral("new"), QStringLiteral(" added "), QStringLiteral("2026-03-01 10:00:00"));
    // the local database keeps its own numbering at position 0
    QSqlQuery(local().db()).exec(QStringLiteral("insert into softworker (pid, id_key) values (900, 'filler')"));
    auto& w = window();
    w.dosj->setCurrentText(QStringLiteral("softworker"));
    click(w.Command5);
    for (const auto& c : cases) EXPECT_EQ(pname(local(), QString::fromLatin1(c.key)).toString(), QString::fromLatin1(c.kept)) << c.key;
    EXPECT_EQ(pname(local(), QStringLiteral("new")).toString(), QStringLiteral("added"));
    // The filler row took 900, so a number above it can only have been given by the local
    // database. The server's own low number would show that the column had been copied.
    EXPECT_GT(rows(local(), QStringLiteral("select pid from softworker where id_key = 'new'")), 900);
    // Counts "newer" alone. The rows kept because of an equal or missing time are not reported as
    // newer in the target.
    EXPECT_TRUE(w.r1->text().contains(QStringLiteral("目标中较新而保留的记录 1 条"))) << w.r1->text();
    // uploading sends the newer local row back
    click(w.Command6);
    // The same rule applied the other way round: the local change of 2 March is later than the
    // server's of 1 March.
    EXPECT_EQ(pname(server(), QStringLiteral("newer")).toString(), QStringLiteral("local"));
}

TEST_F(Mydata2Test, a_full_run_skips_tables_that_cannot_be_copied_and_counts_its_tasks) {
    // a table both hold without userqx
    for (auto* c : {&server(), &local()})
        QSqlQuery(c->db()).exec(QStringLiteral("create table news (id integer primary key, id_key text, userid text, updatetime text)"));
    row(server(), QStringLiteral("k1"), QStringLiteral("one"), QStringLiteral("2026-01-01 00:00:00"));
    auto& w = window();
    // Runs the whole list of tables instead of the single one chosen in dosj.
    click(w.Command2);
    // A table that cannot be copied must not stop the run with a message box; its reason goes into
    // the r1 text, checked below.
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QStringLiteral("\n"));
    EXPECT_EQ(pname(local(), QStringLiteral("k1")).toString(), QStringLiteral("one"));
    // The skipped tables count as finished tasks too. Otherwise the run would end below 20 and the
    // bars would not reach 100.
    EXPECT_EQ(w.r2->text(), QStringLiteral("第20任务完成!!!\r\n"));
    EXPECT_TRUE(w.r1->text().contains(QStringLiteral("第20任务完成!!!\r\n"))) << w.r1->text();
    EXPECT_TRUE(w.r1->text().contains(QStringLiteral("表 news 缺少字段 userqx"))) << w.r1->text();
    EXPECT_TRUE(w.r1->text().contains(QStringLiteral("表 SmallClass 在源数据库中不存在"))) << w.r1->text();
    for (auto* b : {w.ProgressBar1, w.ProgressBar2, w.ProgressBar3}) EXPECT_EQ(b->value(), 100);
}

TEST_F(Mydata2Test, desktop_mode_copies_through_the_desktop_file) {
    // One row on each side, with different keys, so each direction of the copy can be recognised
    // by the key that arrives.
    row(server(), QStringLiteral("k1"), QStringLiteral("one"), QStringLiteral("2026-01-01 00:00:00"));
    row(desktop(), QStringLiteral("k2"), QStringLiteral("two"), QStringLiteral("2026-01-01 00:00:00"));
    auto& w = window("access");
    w.rzflag->setChecked(true);
    click(w.Command2);
    EXPECT_EQ(pname(desktop(), QStringLiteral("k1")).toString(), QStringLiteral("one"));
    // The desktop mode has a shorter list of tasks than the 20 of the full run in MSSQL mode.
    EXPECT_EQ(w.r2->text(), QStringLiteral("第11任务完成!!!\r\n"));
    click(w.Command1);
    EXPECT_EQ(pname(server(), QStringLiteral("k2")).toString(), QStringLiteral("two"));
    // In this mode the desktop file takes the place of the local database, which must stay
    // untouched.
    EXPECT_FALSE(pname(local(), QStringLiteral("k1")).isValid());
}

TEST_F(Mydata2Test, a_failed_batch_leaves_no_half_batch_and_the_next_run_completes) {
    manyRows(server(), 1200, false);
    // Stops the insert of one row in the middle of the third batch. It goes through execNative
    // because a trigger with raise(abort) is SQLite's dialect and must not enter the statement log
    // that is checked as T-SQL.
    execNative(QStringLiteral("local"), QStringLiteral("create trigger stop3 before insert on softworker when new.pname = 'r1100' "
                                                        "begin select raise(abort, 'stopped'); end"));
    auto& w = window();
    w.dosj->setCurrentText(QStringLiteral("softworker"));
    click(w.Command5);
    // An ASSERT, since the checks below read the text of this message.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("第 3 批出错"))) << lastMessage();
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("已完成 2 批"))) << lastMessage();
    // Batches hold 500 rows, so two finished ones make 1000. Any row of the third batch written
    // before the failure must have been rolled back with it.
    EXPECT_EQ(rows(local(), QStringLiteral("select count(*) from softworker")), 1000);
    execNative(QStringLiteral("local"), QStringLiteral("drop trigger stop3"));
    click(w.Command5);
    // Running again needs no cleaning up: the 1000 rows already there are recognised by id_key, so
    // the total and the number of distinct keys are both 1200.
    EXPECT_EQ(rows(local(), QStringLiteral("select count(*) from softworker")), 1200);
    EXPECT_EQ(rows(local(), QStringLiteral("select count(distinct id_key) from softworker")), 1200);
}

TEST_F(Mydata2Test, the_desktop_keeps_the_servers_numbering_and_never_sends_it_back) {
    // The numbers are written explicitly and far apart, so they cannot be mistaken for ones the
    // desktop would hand out itself.
    execNative(QStringLiteral("server"),
               QStringLiteral("insert into softworker (pid, id_key, userid, pname, updatetime) values "
                              "(117, 'a', 'u1', 'one', '2026-01-02 00:00:00'), (7298, 'b', 'u1', 'two', '2026-01-02 00:00:00')"));
    // the desktop holds b from before, with a stale number and an older change
    QSqlQuery(desktop().db()).exec(QStringLiteral("insert into softworker (desk_id, pid, id_key, userid, pname, updatetime) "
                                                  "values (5, 1, 'b', 'u1', 'old', '2026-01-01 00:00:00')"));
    auto& w = window("access");
    w.dosj->setCurrentText(QStringLiteral("softworker"));
    click(w.Command5);
    // The column name is put into the text because SQL cannot bind an identifier; the key is bound
    // as a parameter.
    const auto desk = [&](const char* key, const char* column) {
        return desktop().Scalar(QStringLiteral("select %1 from softworker where id_key = ?").arg(QString::fromLatin1(column)),
                                {QString::fromLatin1(key)});
    };
    // On the desktop pid is an ordinary column holding the server's number, while desk_id is the
    // table's own. A download refreshes pid even where it was stale: b goes from 1 to 7298.
    EXPECT_EQ(desk("a", "pid").toInt(), 117);
    EXPECT_EQ(desk("b", "pid").toInt(), 7298);
    EXPECT_EQ(desk("b", "pname").toString(), QStringLiteral("two"));
    EXPECT_EQ(desk("b", "desk_id").toInt(), 5);   // the desktop's own numbering stays
    // The new row gets the next number of the desktop itself, after the 5 already in use.
    EXPECT_EQ(desk("a", "desk_id").toInt(), 6);

    // changed on the desktop, its copy of the server's number stale or another row's
    desktop().Execute(QStringLiteral("update softworker set pid = 1, pname = 'one here', updatetime = '2026-01-03 00:00:00' where id_key = 'a'"));
    // Carries 7298, which belongs to b on the server. If the upload sent or matched by pid, c
    // would collide with b or overwrite it.
    desktop().Execute(QStringLiteral("insert into softworker (pid, id_key, userid, pname, updatetime) values (7298, 'c', 'u1', 'new', '2026-01-03 00:00:00')"));
    click(w.Command6);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QStringLiteral("\n"));
    const auto srv = [&](const char* key, const char* column) {
        return server().Scalar(QStringLiteral("select %1 from softworker where id_key = ?").arg(QString::fromLatin1(column)),
                               {QString::fromLatin1(key)});
    };
    // The row was found by id_key: its name has changed while the number 117 stands, although the
    // desktop held 1.
    EXPECT_EQ(srv("a", "pid").toInt(), 117);
    EXPECT_EQ(srv("a", "pname").toString(), QStringLiteral("one here"));
    EXPECT_EQ(srv("b", "pid").toInt(), 7298);
    EXPECT_GT(srv("c", "pid").toInt(), 7298);   // numbered by the server
    EXPECT_EQ(srv("c", "pname").toString(), QStringLiteral("new"));
}

TEST_F(Mydata2Test, no_member_writes_the_targets_numbering) {
    // a desktop table not in the desktop layout, and the desktop's own log
    QSqlQuery(desktop().db()).exec(QStringLiteral("drop table usermusic"));
    // Its first column is a plain id with no desk_id in front, so nothing tells the desktop's own
    // numbering from the server's. Both directions must refuse such a table, as they do the log
    // table, which keeps this form on purpose.
    QSqlQuery(desktop().db()).exec(QStringLiteral("create table usermusic (id integer primary key autoincrement, id_key text, "
                                                  "userid text, userqx text, updatetime text)"));
    auto& w = window("access");
    for (const char* table : {"usermusic", "log_netupdate"}) {
        for (auto* b : {w.Command5, w.Command6}) {
            w.dosj->setCurrentText(QString::fromLatin1(table));
            click(b);
            EXPECT_TRUE(w.r1->text().contains(QStringLiteral("在桌面数据库中不是同步的排列"))) << table << w.r1->text();
        }
    }
    // a plan that would write the target's position-0 column is refused whatever the member
    QSqlQuery(server().db()).exec(QStringLiteral("create table SmallClass (nid integer primary key, id_key text, userid text, userqx text, "
                                                 "updatetime text, lid integer)"));
    QSqlQuery(local().db()).exec(QStringLiteral("create table SmallClass (lid integer primary key, id_key text, userid text, userqx text, "
                                                "updatetime text, nid integer)"));
    // The names are crossed: lid is an ordinary column on the server but the key of the local
    // table, and nid the reverse. Copying columns by matching name would write server values into
    // the local key. The plan is asked for directly, so no row is copied here.
    const TablePlan p = planTable(server(), local(), QStringLiteral("SmallClass"), Member::DownSql);
    EXPECT_EQ(p.problem, QStringLiteral("表 SmallClass 的字段 lid 是目标数据库自己的编号，不能写入；请给目标数据库这个表的第一列"
                                        "（它自己的编号）另取一个源数据库没有的名字，改正后再运行即复制它的记录"));
    EXPECT_FALSE(p.lasting);   // the user can rename it: entries of the table wait for that
}

TEST_F(Mydata2Test, a_desktop_file_of_the_earlier_layout_is_arranged_after_a_copy) {
    // Closed first, so that openSyncLogConn below opens the file named in the settings instead of
    // going on with the fixture's desktop store.
    core::session().SyncLogConn.Close();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("old_desk.sqlite"));
    // Built from the local schema, which stands for the earlier layout: pid comes first and is the
    // file's own numbering.
    core::createStore(file, {QStringLiteral("local")}, false);
    {
        ado::Connection old;
        old.Open(QStringLiteral("Driver={SQLite3};Database=") + file);
        QSqlQuery(old.db()).exec(QStringLiteral("insert into softworker (pid, id_key, userid, pname, updatetime) values "
                                                "(40, 'k1', 'u1', 'kept', '2026-01-01 00:00:00')"));
        // The connection is closed before the file is opened again, as its layout is about to be
        // rebuilt.
        old.Close();
    }
    core::settings().setValue(QStringLiteral("sync/desktop_file"), file);
    // Opening is what rearranges the file; no further call is needed before the new columns can be
    // read.
    ado::Connection& desk = openSyncLogConn();
    // The condition matches no row; the query is run for its column names.
    EXPECT_EQ(desk.Select(QStringLiteral("select * from softworker where 1 = 0")).names.mid(0, 3),
              (QStringList{QStringLiteral("desk_id"), QStringLiteral("pid"), QStringLiteral("id_key")}));
    // The old number 40 was the desktop's own, so it moves to desk_id. pid is left null until a
    // download supplies the server's number, and the other columns are kept.
    EXPECT_EQ(desk.Scalar(QStringLiteral("select desk_id from softworker where id_key = 'k1'")).toInt(), 40);
    EXPECT_TRUE(desk.Scalar(QStringLiteral("select pid from softworker where id_key = 'k1'")).isNull());
    EXPECT_EQ(desk.Scalar(QStringLiteral("select pname from softworker where id_key = 'k1'")).toString(), QStringLiteral("kept"));
    // the log keeps its own form; a copy of the file as it was lies beside it
    EXPECT_EQ(desk.Select(QStringLiteral("select * from log_netupdate where 1 = 0")).names.first(), QStringLiteral("id"));
    // Exactly one copy, made before the change.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("old_desk.sqlite.before-desk-layout-*")}).size(), 1);
    // a download now brings the server's numbers
    row(server(), QStringLiteral("k1"), QStringLiteral("server"), QStringLiteral("2026-02-01 00:00:00"));
    auto& w = window("access");
    w.dosj->setCurrentText(QStringLiteral("softworker"));
    click(w.Command5);
    // The server's row is the later one, so it overwrites the kept row and fills the empty pid.
    EXPECT_EQ(desk.Scalar(QStringLiteral("select pid from softworker where id_key = 'k1'")),
              server().Scalar(QStringLiteral("select pid from softworker where id_key = 'k1'")));
    // The file must be released before the temporary directory is removed, and the setting
    // cleared, because it would otherwise point later tests at a file that is gone.
    core::session().SyncLogConn.Close();
    core::settings().setValue(QStringLiteral("sync/desktop_file"), QString());
}

TEST_F(Mydata2Test, choosing_the_local_server) {
    // With the local connection closed, choosing MSSQL has to ask for a server.
    core::session().LocalConn.Close();
    auto& w = window("access");
    w.issql->setCurrentText(QStringLiteral("MSSQL"));
    // The answer must be queued before the signal is emitted, since the input box is answered
    // while the handler runs.
    answerInput(QStringLiteral("192.0.2.7"));   // not a host the settings allow
    emit w.issql->textActivated(QStringLiteral("MSSQL"));
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("sync/local_hosts"))) << lastMessage();
    EXPECT_FALSE(local().IsOpen());
    // A refused host changes nothing: the connection stays closed and the table list is still the
    // 10 entries of the desktop mode.
    EXPECT_EQ(w.dosj->count(), 10);
    answerInput(QStringLiteral("127.0.0.1"));
    emit w.issql->textActivated(QStringLiteral("MSSQL"));
    EXPECT_EQ(lastMessage(), QStringLiteral("设置成功！！！"));
    // The list grows to the 18 entries of the MSSQL mode once the connection has succeeded.
    EXPECT_EQ(w.dosj->count(), 18);
    // No answer is queued this time: with the connection already open, the handler reports it
    // without asking for a host.
    emit w.issql->textActivated(QStringLiteral("MSSQL"));
    EXPECT_EQ(lastMessage(), QStringLiteral("联接成功！！！"));
    w.issql->setCurrentText(QStringLiteral("access"));
    emit w.issql->textActivated(QStringLiteral("access"));
    EXPECT_EQ(w.dosj->itemText(1), QStringLiteral("Class"));
    // Going back to the desktop mode changes the table list but leaves the local connection open.
    EXPECT_TRUE(local().IsOpen());
}

} // namespace
