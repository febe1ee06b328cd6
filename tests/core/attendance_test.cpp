// The attendance rules and the open-task rule that every clock window, the start
// window and the main window's gates share.
#include "core/attendance.h"
#include "core/session.h"
#include "core/ui/datetree.h"
#include "core/ui/treekeys.h"
#include "support/suite_test.h"

#include <QDateTime>
#include <QTreeWidget>
#include <vector>

namespace att = core::attendance;

namespace {

// The boundary second counts as on time for both clocks: arriving at 8:30:00 for 8:30:00 is on
// time and 8:30:01 is late, while leaving at 23:58:00 is on time and 23:57:59 is early. The
// working hour may lack its seconds, as "8:30" does. An hour that is empty, a word or out of range
// like 25:00:00 gives no judgement.
TEST(attendance, punctuality_to_the_second) {
    struct Case {
        att::Clock clock;
        const char* hour;
        const char* now;
        const char* want;   // "" for no judgement
    } cases[] = {
        {att::Clock::In, "8:30:00", "8:30:00", "准时"},   {att::Clock::In, "8:30:00", "8:30:01", "迟到"},
        {att::Clock::In, "8:30:00", "7:00:00", "准时"},   {att::Clock::In, "8:30", "9:29:00", "迟到"},
        {att::Clock::Out, "23:58:00", "23:58:00", "准时"}, {att::Clock::Out, "23:58:00", "23:57:59", "早退"},
        {att::Clock::Out, "23:58:00", "8:00:00", "早退"},  {att::Clock::Out, "18:00:00", "18:30:00", "准时"},
        {att::Clock::In, "", "8:00:00", ""},               {att::Clock::Out, "下班", "20:00:00", ""},
        {att::Clock::Out, "25:00:00", "20:00:00", ""},
    };
    for (const Case& c : cases) {
        // The current time is parsed here, with a single H so that "7:00:00" needs no leading
        // zero. The working hour goes in as raw text, because reading or rejecting it is part of
        // what judge is tested for.
        const auto got = att::judge(c.clock, QTime::fromString(QString::fromLatin1(c.now), QStringLiteral("H:mm:ss")), QString::fromUtf8(c.hour));
        EXPECT_EQ(got.value_or(QString()), QString::fromUtf8(c.want)) << c.hour << " " << c.now;
    }
}

// Either separator, missing leading zeros and surrounding blanks are accepted, but the text must
// name a real calendar day: 2026/2/30 has the right shape and is still refused instead of rolling
// over into March. A bare "18" is not completed with the current month.
TEST(attendance, typed_rest_dates) {
    EXPECT_EQ(att::restDate(QStringLiteral("2026/12/18")), QDate(2026, 12, 18));
    EXPECT_EQ(att::restDate(QStringLiteral(" 2026-1-5 ")), QDate(2026, 1, 5));
    for (const char* bad : {"", "  ", "明天", "2026-13-01", "2026/2/30", "18"})
        EXPECT_FALSE(att::restDate(QString::fromUtf8(bad))) << bad;
}

// Each test starts as user u1 in account set A. openTaskRefusal takes neither as a parameter, so
// the set stored here is what the A and B rows of the gate table are measured against.
class AttendanceTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::Session& s = core::session();
        s.CurrentUserId = QStringLiteral("u1");
        s.CurrentAccountSet = QStringLiteral("A");
    }
    // The values are spliced into the statement text, so an argument must not contain a single
    // quote. addtime is stored as given, which leaves the caller to choose between a bare date and
    // a date with a time.
    void row(const char* ptype, const QString& addtime, const char* state = "审批中", const char* user = "u1") {
        exec("server", QStringLiteral("insert into dk (UserId, ptype, state, addtime) values ('%1','%2','%3','%4')")
                           .arg(QString::fromUtf8(user), QString::fromUtf8(ptype), QString::fromUtf8(state), addtime));
    }
    // blockedToday has no date parameter, so stored rows must be placed relative to the real
    // current day; fixed dates would match on one day only.
    static QString day(int offset) { return QDate::currentDate().addDays(offset).toString(QStringLiteral("yyyy-MM-dd")); }
};

// Once-a-day and conflict tests over one table of stored rows.
TEST_F(AttendanceTest, once_a_day_and_conflict_tests) {
    ado::Connection& c = core::session().ServerConn;
    struct Case {
        const char* ptype;
        int offset;          // days from today of the stored row
        const char* state;
        const char* user;
        bool blocksIn, blocksOut;
        int restDay;         // a rest request for today + restDay...
        bool conflicts;      // ...conflicts
    } cases[] = {
        {"请假", 0, "审核不通过！", "u1", true, true, 0, true},     // a refused leave today still blocks both
        {"打卡一下班", 0, "准时", "u1", false, true, 0, true},      // clock-out today: clock-in still possible
        {"打卡一上班", 0, "准时", "u1", true, false, 0, false},     // clock-ins never conflict
        {"打卡一下班", 0, "准时", "u1", false, true, 1, false},     // the day after the latest clock-out is free
        {"调休", 3, "审批中", "u1", false, false, 3, true},         // on or after: the same date...
        {"调休", 3, "审批中", "u1", false, false, 1, true},         // ...or an earlier one
        {"调休", 3, "审批中", "u1", false, false, 4, false},        // the day after is free
        {"正常休息", -1, "审核通过！", "u1", false, false, 0, false},
        {"请假", 0, "审批中", "u2", false, false, 0, false},        // another user's rows
    };
    for (const Case& k : cases) {
        // Each case needs the table to itself: the leave row of the first case would otherwise go
        // on blocking both clocks in the cases after it.
        exec("server", "delete from dk");
        // Clock rows carry a time of day while leave and rest rows stay bare dates. restConflicts
        // therefore has to read "today 08:00:00" as today: with that clock-out stored, a rest for
        // today conflicts and one for tomorrow does not.
        row(k.ptype, day(k.offset) + (k.offset == 0 && QString::fromUtf8(k.ptype).startsWith(QStringLiteral("打卡")) ? QStringLiteral(" 08:00:00") : QString()),
            k.state, k.user);
        EXPECT_EQ(att::blockedToday(c, QStringLiteral("u1"), att::Clock::In), k.blocksIn) << k.ptype << k.offset;
        EXPECT_EQ(att::blockedToday(c, QStringLiteral("u1"), att::Clock::Out), k.blocksOut) << k.ptype << k.offset;
        EXPECT_EQ(att::restConflicts(c, QStringLiteral("u1"), QDate::currentDate().addDays(k.restDay)), k.conflicts)
            << k.ptype << k.offset << " rest " << k.restDay;
    }
}

TEST_F(AttendanceTest, rows_carry_kind_judgement_and_description) {
    ado::Connection& c = core::session().ServerConn;
    // The moment is passed in, so neither weekday nor lateness depends on when the test runs: 14
    // December 2026 is a Monday, and 9:12:30 lies after the 8:30:00 working hour.
    const QDateTime monday(QDate(2026, 12, 14), QTime(9, 12, 30));
    EXPECT_EQ(att::addClockRecord(c, QStringLiteral("u1"), att::Clock::In, QStringLiteral("8:30:00"), monday),
              QStringLiteral("星期一  上班 打卡 迟到  时间： 9:12:30"));
    EXPECT_EQ(value("server", "select ptype || '|' || state from dk").toString(), QStringLiteral("打卡一上班|迟到"));
    EXPECT_FALSE(value("server", "select id_key from dk").toString().isEmpty());
    // a working hour that is no time stores nothing
    EXPECT_FALSE(att::addClockRecord(c, QStringLiteral("u1"), att::Clock::Out, QString(), monday));
    EXPECT_EQ(count("server", "select count(*) from dk"), 1);
    // a leave typed for a Friday, asked on a Monday
    att::addRestRequest(c, QStringLiteral("u1"), att::kLeave, QDate(2026, 12, 18), monday);
    // Two dates meet in this text: the weekday comes from the day requested, 18 December, and the
    // time from the moment of asking. Taking both from the asking moment would give Monday.
    EXPECT_EQ(value("server", "select pname from dk where ptype='请假'").toString(), QStringLiteral("星期五 请假 9:12:30"));
    EXPECT_EQ(value("server", "select state from dk where ptype='请假'").toString(), QStringLiteral("审批中"));
    // The request is still waiting for approval here, and it already occupies its date.
    EXPECT_TRUE(att::restConflicts(c, QStringLiteral("u1"), QDate(2026, 12, 18)));
    // A key that matches no row reports 0, so a caller can tell that nothing was changed.
    EXPECT_EQ(att::setRestState(c, QStringLiteral("no-such-key"), att::kApproved), 0);
}

// The open-task rule at its five gates: the account set of the task, the
// networked sign-in and the network of the business database decide.
TEST_F(AttendanceTest, open_task_gates) {
    core::Session& s = core::session();
    const QString clockOut = QStringLiteral("对不起！您今天一件任务都没有完成,请完成任务再,再完成再打卡！!");
    const QString exit2 = QStringLiteral("对不起！您今天一件任务都没有完成,请完成任务再,再才可以退出系统！!");
    const QString relogin = QStringLiteral("对不起！您今天一件任务都没有完成,请完成任务再,再才可以重新系统！!");
    const QString start = QStringLiteral("对不起！您有任务都没有完成,请完成任务！!");
    // An empty text means the gate lets the user pass. Read down the columns: clock-out and the
    // first exit gate refuse when the task belongs to the session's set A, whatever the network;
    // the second exit gate needs only the networked sign-in; sign-in again needs both; the start
    // gate needs the networked sign-in and the internal network, but ignores the set.
    struct Case {
        const char* taskSet;
        int net;
        const char* network;
        QString clockOut, exit1, exit2, relogin, start;
    } cases[] = {
        {"A", 1, "内部局域网", clockOut, clockOut, exit2, relogin, start},
        {"A", 0, "内部局域网", clockOut, clockOut, QString(), QString(), QString()},
        {"A", 1, "广域网", clockOut, clockOut, exit2, relogin, QString()},
        {"B", 1, "内部局域网", QString(), QString(), exit2, QString(), start},
        {"B", 0, "内部局域网", QString(), QString(), QString(), QString(), QString()},
        {"B", 1, "广域网", QString(), QString(), exit2, QString(), QString()},
    };
    for (const Case& c : cases) {
        // Without this, a set A task from an earlier case would still refuse clock-out in the set
        // B cases, and t1 would be inserted twice.
        exec("server", "delete from Performance");
        exec("server", QStringLiteral("insert into Performance (id_key, ptype, State, lj, zhangtao) values ('t1','公司任务发布','否','u1','%1')")
                           .arg(QString::fromLatin1(c.taskSet)));
        // neither a done task, another's task nor a row without record key counts
        exec("server", "insert into Performance (id_key, ptype, State, lj, zhangtao) values ('t2','公司任务发布','完成','u1','A'), "
                       "('t3','公司任务发布','否','u2','A'), (null,'公司任务发布','否','u1','A')");
        // The gates read these two from the session, so they must be set before openTaskRefusal is
        // called.
        s.NetLoggedIn = c.net;
        s.DataNetwork = QString::fromUtf8(c.network);
        const std::pair<att::TaskGate, QString> gates[] = {{att::TaskGate::ClockOut, c.clockOut}, {att::TaskGate::ExitFirst, c.exit1},
                                                           {att::TaskGate::ExitSecond, c.exit2},  {att::TaskGate::Relogin, c.relogin},
                                                           {att::TaskGate::Start, c.start}};
        for (const auto& [gate, want] : gates)
            EXPECT_EQ(att::openTaskRefusal(gate).value_or(QString()), want)
                << c.taskSet << " net " << c.net << " " << c.network << " gate " << int(gate);
    }
    exec("server", "delete from Performance");
    // The last case left NetLoggedIn at 1, and this gate refused under it, so only the emptied
    // table can explain that it now passes.
    EXPECT_FALSE(att::openTaskRefusal(att::TaskGate::ExitSecond));
}

TEST(date_tree, years_months_and_days_without_leading_zeros) {
    QTreeWidget tree;
    ui::DateTreeBuilder b(&tree, QStringLiteral("ybtree"), QStringLiteral("上报目录"));
    // addDay returns the new node, or null when the day already has one; the third argument is
    // appended to the day's caption, giving "3日[审]" below.
    EXPECT_NE(b.addDay(QDate(2015, 5, 3), QStringLiteral("k1"), QStringLiteral("[审]")), nullptr);
    EXPECT_EQ(b.addDay(QDate(2015, 5, 3), QStringLiteral("k2")), nullptr);   // one node a day, the first row's
    b.addDay(QDate(2016, 5, 12), QStringLiteral("k3"));
    b.addDay(QDate(2016, 11, 1), QStringLiteral("k4"));
    ASSERT_EQ(b.root()->childCount(), 2);
    EXPECT_EQ(ui::nodeKey(b.root()), QStringLiteral("ybtree_boot"));
    QTreeWidgetItem* y15 = b.root()->child(0);
    EXPECT_EQ(y15->text(0), QStringLiteral("2015年"));
    EXPECT_EQ(ui::nodeKey(y15), QStringLiteral("ybtree_K_2015"));
    EXPECT_EQ(y15->child(0)->text(0), QStringLiteral("5月"));
    // The month key is the year and the unpadded month run together, 2015 and 5 giving 20155. The
    // year in it keeps May 2015 apart from May 2016.
    EXPECT_EQ(ui::nodeKey(y15->child(0)), QStringLiteral("ybtree_K_D_20155"));
    EXPECT_EQ(y15->child(0)->childCount(), 1);
    EXPECT_EQ(y15->child(0)->child(0)->text(0), QStringLiteral("3日[审]"));
    // A day's key carries the record key passed to addDay, not its date, so clicking a node can
    // lead back to the record.
    EXPECT_EQ(ui::nodeKey(y15->child(0)->child(0)), QStringLiteral("ybtree_treeid_K_k1"));
    QTreeWidgetItem* y16 = b.root()->child(1);
    EXPECT_EQ(y16->childCount(), 2);   // May of another year is a month of its own
    EXPECT_EQ(y16->child(0)->text(0), QStringLiteral("5月"));
    // In this tree the part after "treeid_K_" is itself a date, which dateOfDayKey reads back
    // without needing leading zeros. A year node's key lacks that part and yields an invalid date,
    // so callers must check isValid.
    EXPECT_EQ(ui::DateTreeBuilder::dateOfDayKey(QStringLiteral("ydtree"), QStringLiteral("ydtree_treeid_K_2026-1-30")), QDate(2026, 1, 30));
    EXPECT_FALSE(ui::DateTreeBuilder::dateOfDayKey(QStringLiteral("ydtree"), QStringLiteral("ydtree_K_2026")).isValid());
    EXPECT_EQ(ui::DateTreeBuilder::dateOf(QStringLiteral("2026-02-03 08:00:00")), QDate(2026, 2, 3));
}

// The user's own start of a tree (the plan tree's jhdate, the report tree's
// rjdate) as the tree's statement compares it; a stored value naming no date is no bound.
TEST(datetree, lower_bound_of_a_stored_start) {
    // Whatever form the stored value has, the bound comes out in one fixed-width format: 2026/2/3
    // is padded and gets midnight, and a fraction of a second is dropped. An empty result stands
    // for no bound, also for a date that cannot exist such as 2026-13-40.
    const std::vector<std::pair<QVariant, const char*>> cases = {
        {QDateTime(QDate(2026, 2, 3), QTime(8, 5, 9)), "2026-02-03 08:05:09"},
        {QStringLiteral("2026-02-03 08:05:09"), "2026-02-03 08:05:09"},
        {QStringLiteral(" 2026-02-03 08:05:09.000 "), "2026-02-03 08:05:09"},
        {QStringLiteral("2026-02-03T08:05:09"), "2026-02-03 08:05:09"},
        {QStringLiteral("2026-02-03"), "2026-02-03 00:00:00"},
        {QStringLiteral("2026/2/3"), "2026-02-03 00:00:00"},
        {QDate(2026, 2, 3), "2026-02-03 00:00:00"},
        {QStringLiteral(""), ""},
        {QVariant(), ""},
        {QStringLiteral("无数据"), ""},
        {QStringLiteral("2026-13-40"), ""},
    };
    for (const auto& [stored, bound] : cases)
        EXPECT_EQ(ui::DateTreeBuilder::lowerBound(stored), QString::fromUtf8(bound)) << stored.toString().toStdString();
}

} // namespace
