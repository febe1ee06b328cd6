// The clock-in windows: clock buttons, rest requests, the switch, and the
// member window's lists.
#include "core/attendance.h"
#include "platform/ado/datagrid.h"
#include "staff/clock_windows.h"
#include "staff/staff_common.h"
#include "staff_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QPushButton>

using staff::user_dk;
using staff::user_dk2;

namespace {

// Adds nothing to StaffTest but a suite name. The tests act as the signed-in user u1 and use u2 as
// the other member.
class ClockTest : public StaffTest {};

// The steps build on each other: a clock-in, a repeated one, a clock-out held back by a task, and
// one with unusable working hours.
TEST_F(ClockTest, clock_in_once_a_day_and_clock_out_behind_the_task_gate) {
    // Replaces the task window with a fake whose opening is noted in `opened`, so the refused
    // clock-out can be checked without the real window.
    fake("workgl");
    auto& w = ui::form<user_dk>();
    EXPECT_EQ(w.Frame2->title(), QStringLiteral("打卡区： {上班时间：0:00:00  下班时间：0:00:00}"));
    w.Command1->click();
    w.Command1->click();
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("上班打卡成功!!!"), QStringLiteral("对不起！您已经[上班]打过卡 ！!")}));
    EXPECT_EQ(shown.back().kind, msg::Kind::Critical);
    // Two clicks leave one row. Working hours start at 0:00:00 here, so the clock-in is stored as
    // late (迟到).
    EXPECT_EQ(count("server", "select count(*) from dk where ptype='打卡一上班' and UserId='u1' and state='迟到'"), 1);
    EXPECT_EQ(w.Adodc1->count(), 1);
    EXPECT_EQ(w.Adodc1->AbsolutePosition(), 1);

    // an open task of this account set refuses the clock-out and shows the task window;
    // one of another account set does not
    addTask(QStringLiteral("u1"), QStringLiteral("A"));
    w.Command2->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("对不起！您今天一件任务都没有完成,请完成任务再,再完成再打卡！!"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("workgl")});
    EXPECT_EQ(count("server", "select count(*) from dk where ptype='打卡一下班'"), 0);
    // Moving the task to account set B is enough to lift the gate; the task itself stays open.
    exec("server", "update Performance set zhangtao='B'");
    w.Command2->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("下班打卡成功!!!"));
    EXPECT_EQ(w.Adodc1->count(), 2);
    EXPECT_EQ(w.Adodc1->AbsolutePosition(), 2);   // the latest row is current

    // a working end that is no time stores nothing
    exec("server", "delete from dk");
    core::session().WorkEnd = QStringLiteral("下班");
    w.Command2->click();
    EXPECT_EQ(lastMessage(), core::attendance::kBadWorkHours);
    EXPECT_EQ(count("server", "select count(*) from dk"), 0);
}

// The cases run in order on one window and one table, so a later case meets the rows that earlier
// ones stored.
TEST_F(ClockTest, rest_requests_refuse_bad_dates_and_conflicts) {
    auto& w = ui::form<user_dk>();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/M/d"));
    struct Case {
        QPushButton* button;
        std::optional<QString> answer;   // nullopt: the box is cancelled
        QString want;                    // last message ("" for none)
        // Running total of dk rows after the case, not the number added by it.
        int rows;
    } cases[] = {
        {w.Command3, std::nullopt, core::attendance::badRestDateMessage(), 0},   // a cancel answers nothing: refused
        {w.Command3, QStringLiteral(""), core::attendance::badRestDateMessage(), 0},
        {w.Command3, QStringLiteral("下周一"), core::attendance::badRestDateMessage(), 0},
        {w.Command3, today, QStringLiteral("申请成功!!!"), 1},
        {w.Command4, today, QStringLiteral("对不起！您已经申请过或者与其他时间(打卡一下班, 打卡一下班 )相冲突 ！!"), 1},
        {w.Command5, QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("申请成功!!!"), 2},
    };
    // The second request for today clashes with the first and adds nothing, while the one for
    // tomorrow is accepted. Both yyyy/M/d and yyyy-MM-dd are understood as dates.
    for (const Case& c : cases) {
        shown.clear();
        // The answer is queued before the click, because the handler asks for it while the click
        // is still being processed.
        if (c.answer) answerInput(*c.answer);
        else answerInputCancel();
        c.button->click();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front().title, QStringLiteral("休息时间"));
        // The input box is itself recorded as the first entry, so a message has been given only
        // when there are at least two.
        EXPECT_EQ(shown.size() > 1 ? shown.back().text : QString(), c.want) << c.answer.value_or(QStringLiteral("(cancel)"));
        EXPECT_EQ(count("server", "select count(*) from dk"), c.rows);
    }
    EXPECT_EQ(w.Adodc3->count(), 1);   // the leave list shows the request, current, pending
    EXPECT_EQ(w.Adodc3->currentText(QStringLiteral("state")), QStringLiteral("审批中"));
    EXPECT_EQ(w.Adodc2->count(), 1);
    // The refused Command4 request left no row, so its list stays empty, while Command3 and
    // Command5 each put one row into theirs.
    EXPECT_EQ(w.Adodc4->count(), 0);
    // the rest request of today blocks both clock buttons
    w.Command1->click();
    // Neither clock button has stored anything in this test; the rest row for today alone makes
    // both days' ends count as taken.
    EXPECT_EQ(lastMessage(), QStringLiteral("对不起！您已经[上班]打过卡 ！!"));
    w.Command2->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("对不起！您已经[下班]打过卡 ！!"));
}

TEST_F(ClockTest, own_lists_highlight_the_newest_row_their_control_stands_on) {
    // Six rows split by ptype: three clockings, two rest days, one leave, and nothing for the
    // fourth list.
    exec("server", "insert into dk (UserId, ptype, pname, state, addtime) values "
                   "('u1','打卡一上班','上班','准时','2026-03-01 08:00:00'), ('u1','打卡一下班','下班','准时','2026-03-01 18:00:00'), "
                   "('u1','打卡一上班','上班','迟到','2026-03-02 09:00:00'), ('u1','正常休息','休','审批中','2026-03-03'), "
                   "('u1','正常休息','休','批准','2026-03-04'), ('u1','请假','假','批准','2026-03-05')");
    auto& w = ui::form<user_dk>();
    // The row count doubles as the expected position, because these lists run from oldest to
    // newest and stand on the last row.
    const struct {
        ado::DataControl* dc;
        ado::DataGrid* grid;
        int rows;
    } lists[] = {{w.Adodc1, w.DataGrid1, 3}, {w.Adodc2, w.DataGrid2, 2}, {w.Adodc3, w.DataGrid3, 1}, {w.Adodc4, w.DataGrid4, 0}};
    for (const auto& l : lists) {
        ASSERT_EQ(l.dc->count(), l.rows) << l.dc->objectName().toStdString();
        // The data control counts from 1 and the grid from 0: three rows give position 3 and grid
        // row 2. An empty list gives 0 and -1 with no row selected.
        EXPECT_EQ(l.dc->AbsolutePosition(), l.rows);
        EXPECT_EQ(l.grid->currentRow(), l.rows - 1) << l.grid->objectName().toStdString();
        EXPECT_EQ(l.grid->selectionModel()->selectedRows().size(), l.rows > 0 ? 1 : 0);
    }
    EXPECT_EQ(w.DataGrid1->cellText(1), QStringLiteral("2026-03-02 09:00:00"));
    EXPECT_EQ(w.DataGrid2->cellText(0), QStringLiteral("2026-03-04"));
}

TEST_F(ClockTest, switch_is_stored_for_the_users_number) {
    core::Session& s = core::session();
    // The switch is stored by usernum, so the session must carry the number of u1's row or the
    // update would miss it.
    s.UserNum = value("server", "select usernum from buser where UserId='u1'").toInt();
    // Set before the window opens, because the check box takes its first state from it.
    s.AutoClock = QStringLiteral("打卡");
    auto& w = ui::form<user_dk>();
    EXPECT_TRUE(w.Check1->isChecked());
    EXPECT_EQ(value("server", "select UserQuestion from buser where UserId='u1'").toString(), QStringLiteral("打卡"));
    w.Check1->click();
    EXPECT_EQ(s.AutoClock, QStringLiteral("no"));
    EXPECT_EQ(value("server", "select UserQuestion from buser where UserId='u1'").toString(), QStringLiteral("no"));
    // The other user's answer is still NULL, which shows that the update was limited to one user.
    EXPECT_TRUE(value("server", "select UserQuestion from buser where UserId='u2'").isNull());
}

// The lists belong to the picked member u2, while the clock buttons write for the signed-in u1.
// The window is opened three times, as the member is looked up at load.
TEST_F(ClockTest, member_window_lists_the_picked_member_and_clocks_the_user) {
    fake("workgl");
    // without the staff list, or with no row selected: said, nothing listed
    ui::form<user_dk2>();
    EXPECT_EQ(lastMessage(), staff::kNoMember);
    ui::unloadAllForms();
    exec("server", "insert into dk (UserId, ptype, pname, state, addtime) values "
                   "('u2','打卡一上班','a','准时','2026-12-01 08:00:00'), ('u2','打卡一下班','b','准时','2026-12-01 18:00:00')");
    pick(QStringLiteral("u2"));
    // a member deleted since the list was filled
    exec("server", "update buser set delf=1 where UserId='u2'");
    shown.clear();
    ui::form<user_dk2>();
    EXPECT_EQ(lastMessage(), staff::kMemberGone);
    ui::unloadAllForms();
    exec("server", "update buser set delf=0 where UserId='u2'");
    // All forms were unloaded, so the member has to be picked again before the window is reopened.
    pick(QStringLiteral("u2"));
    shown.clear();
    auto& w = ui::form<user_dk2>();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(w.Frame2->title().startsWith(QStringLiteral("[u2] 打卡区")));
    ASSERT_EQ(w.Adodc1->count(), 2);
    // The order is the reverse of the user's own window: the first and current row is the evening
    // clock-out, the later of the two.
    EXPECT_EQ(w.Adodc1->currentText(QStringLiteral("pname")), QStringLiteral("b"));   // newest first
    // the buttons act for the signed-in user, behind his own task gate
    w.Command1->click();
    EXPECT_EQ(count("server", "select count(*) from dk where UserId='u1'"), 1);
    // Still 2, because the new row belongs to u1 and the list shows u2.
    EXPECT_EQ(w.Adodc1->count(), 2);
    // The task belongs to u1, so the gate that closes is that of the person clicking, not of the
    // member on display.
    addTask(QStringLiteral("u1"), QStringLiteral("A"));
    w.Command2->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("对不起！您今天一件任务都没有完成,请完成任务再,再完成再打卡！!"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("workgl")});
    EXPECT_EQ(count("server", "select count(*) from dk where UserId='u1' and ptype='打卡一下班'"), 0);
}

} // namespace
