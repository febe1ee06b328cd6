// Company tasks: publishing, completing and the staff member's task window.
#include "platform/ado/datagrid.h"
#include "staff/renwu.h"
#include "staff/staff_common.h"
#include "staff/tasks.h"
#include "staff/workgl.h"
#include "staff_fixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTest>

using staff::renwu;
using staff::workgl;

namespace {

class TasksTest : public StaffTest {};

// Completing a task on the day it falls due is the one case that earns the first prefix: a day
// early counts as late just as a day after does. A time part behind the date is ignored, and a
// null end date counts as late. The current day is passed in, so these cases do not depend on the
// clock.
TEST(tasks, only_the_end_date_itself_is_on_time) {
    const QDate today(2026, 12, 17);
    EXPECT_EQ(staff::tasks::onTimePrefix(QStringLiteral("2026-12-17"), today), QStringLiteral("按时完成:"));
    EXPECT_EQ(staff::tasks::onTimePrefix(QStringLiteral("2026-12-17 00:00:00"), today), QStringLiteral("按时完成:"));
    EXPECT_EQ(staff::tasks::onTimePrefix(QStringLiteral("2026-12-18"), today), QStringLiteral("没按时完成:"));
    EXPECT_EQ(staff::tasks::onTimePrefix(QStringLiteral("2026-12-16"), today), QStringLiteral("没按时完成:"));
    EXPECT_EQ(staff::tasks::onTimePrefix(QVariant(), today), QStringLiteral("没按时完成:"));
}

// Command3 starts a new task and Command1 publishes it. A refusal for the type leaves the new task
// started, while a successful publish ends it, so the next publish needs Command3 again.
TEST_F(TasksTest, publish_needs_new_and_a_type_and_publishes_once) {
    auto& w = ui::form<workgl>();
    EXPECT_EQ(w.Adodc1->count(), 0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("任务管理"));
    EXPECT_EQ(w.Text2->currentText(), QStringLiteral("u1"));   // first of the assignee list
    EXPECT_EQ(w.Text2->count(), 2);
    w.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("您未点新建，无法增加！"));
    w.Command3->click();
    // The prompt is placed in the type box itself. It is no valid type, so publishing without a
    // choice is refused with the same text.
    EXPECT_EQ(w.text3->currentText(), QStringLiteral("请选择任务类型！"));
    w.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("请选择任务类型！"));
    w.text3->setCurrentText(QStringLiteral("随便"));   // typed text that is no type
    w.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("请选择任务类型！"));
    // None of the three refusals wrote a row. Command3 is not clicked again below, so the publish
    // that succeeds still runs on the click made above.
    EXPECT_EQ(count("server", "select count(*) from Performance"), 0);
    w.Text1->setText(QStringLiteral("盘点"));
    w.text3->setCurrentText(QStringLiteral("工作任务"));
    // The end date must be today, because the completion further down expects the on-time prefix.
    w.sj->setDate(QDate::currentDate());
    w.Command1->click();
    // The second click follows a successful publish, so it is refused like the very first one and
    // no second row appears.
    w.Command1->click();
    EXPECT_EQ(messages().mid(messages().size() - 2), (QStringList{QStringLiteral("增加成功!!!"), QStringLiteral("您未点新建，无法增加！")}));
    // Joining the columns also proves that none of them is null, as a null would make the whole
    // string null. Here shijian holds the publisher and lj the assignee, both u1.
    EXPECT_EQ(value("server", "select pname || '|' || State || '|' || shijian || '|' || lj || '|' || zhangtao || '|' || xiangmu || '|' || "
                              "month2 || '|' || pcontent2 || '|' || ptype from Performance")
                  .toString(),
              QStringLiteral("盘点|否|u1|u1|A|P|等待完成|工作任务|公司任务发布"));
    EXPECT_FALSE(value("server", "select id_key from Performance").toString().isEmpty());
    ASSERT_EQ(w.Adodc1->count(), 1);
    EXPECT_EQ(w.currentTaskName(), QStringLiteral("盘点"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("成功一条线:任务->计划->入账....."));
    EXPECT_TRUE(w.Command2->isEnabled());

    // completed on its end date by its assignee
    w.Command10->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("成功!!!"));
    // Completing writes the prefix in front of the task type already in pcontent2: "按时完成:" and
    // "工作任务" become one text.
    EXPECT_EQ(value("server", "select State || '|' || userid || '|' || pcontent2 from Performance").toString(),
              QStringLiteral("完成|u1|按时完成:工作任务"));
    EXPECT_EQ(w.zc1->text(), QStringLiteral("1"));
    EXPECT_EQ(w.Adodc1->count(), 0);   // out of the open list
}

// The grid's current row, its highlight, the edit area and the record that Command10 completes
// have to be the same task. If they drifted apart, the user would close a task other than the one
// shown, so both tasks are read back after each completion.
TEST_F(TasksTest, completing_without_a_click_completes_the_highlighted_task) {
    // two open tasks at sign-in: the window stands on the newest; a click on the
    // other one moves the edit area and the completion with it
    exec("server", "insert into Performance (id_key, ptype, State, lj, zhangtao, xiangmu, pname, enddate, pcontent2, addtime) values "
                   "('t1','公司任务发布','否','u1','A','P','核对本周退货单','2026-12-20','工作任务','2026-03-01 09:00:00'), "
                   "('t2','公司任务发布','否','u1','A','P','处理退货 o''brien 单','2026-12-20','生活任务','2026-03-02 09:00:00')");
    // The second name holds an apostrophe, which is doubled in the insert above but single here.
    // The helper q doubles it again for the where clauses below.
    const QString checking = QStringLiteral("核对本周退货单"), returns = QStringLiteral("处理退货 o'brien 单");
    // Row 0 is t1, the older task, and the window starts on t2 in row 1. Without a click "处理退货
    // o'brien 单" is completed; a click on row 0 completes "核对本周退货单" instead.
    struct Case {
        int clickedRow;   // -1: no click
        QString completed, open;
    } cases[] = {{-1, returns, checking}, {0, checking, returns}};
    for (const Case& c : cases) {
        // Both tasks are open again and without a completer before the window loads, so the second
        // round does not depend on what the first one completed.
        exec("server", "update Performance set State='否', userid=null");
        auto& w = ui::form<workgl>();
        // The grid needs a size and a processed show before visualRect can give a point that a
        // mouse click will hit.
        w.resize(1000, 600);
        w.show();
        QApplication::processEvents();
        ASSERT_EQ(w.Adodc1->count(), 2);
        if (c.clickedRow >= 0) {
            const QModelIndex at = w.Adodc1->index(c.clickedRow, 0);
            // The click goes to the viewport because visualRect answers in viewport coordinates. A
            // real click moves the record by the same path as the user's, which setting the
            // position in code would bypass.
            QTest::mouseClick(w.DataGrid1->viewport(), Qt::LeftButton, {}, w.DataGrid1->visualRect(at).center());
        }
        const int row = w.DataGrid1->currentRow();
        ASSERT_GE(row, 0);
        const QModelIndexList highlighted = w.DataGrid1->selectionModel()->selectedRows();
        // This stops the test unless exactly one row is highlighted, since the next line reads the
        // first entry of the list.
        ASSERT_EQ(highlighted.size(), 1);
        EXPECT_EQ(highlighted.front().row(), row);
        EXPECT_EQ(w.Adodc1->data(w.Adodc1->index(row, 0), Qt::DisplayRole).toString(), c.completed);
        EXPECT_EQ(w.Text1->text(), c.completed);
        EXPECT_EQ(w.currentTaskName(), c.completed);

        w.Command10->click();
        EXPECT_EQ(lastMessage(), QStringLiteral("成功!!!"));
        // The open task has a null userid, and isnull turns it into an empty text. Without that
        // the joined value would be null instead of "否|".
        EXPECT_EQ(value("server", QStringLiteral("select State || '|' || isnull(userid,'') from Performance where pname=") + q(c.completed)).toString(),
                  QStringLiteral("完成|u1"));
        EXPECT_EQ(value("server", QStringLiteral("select State || '|' || isnull(userid,'') from Performance where pname=") + q(c.open)).toString(),
                  QStringLiteral("否|"));
        // the open list now holds the other task, highlighted where the control stands
        ASSERT_EQ(w.Adodc1->count(), 1);
        EXPECT_EQ(w.DataGrid1->currentRow(), 0);
        EXPECT_EQ(w.currentTaskName(), c.open);
        ui::unloadAllForms();
    }
}

TEST_F(TasksTest, only_the_assignee_completes_and_plans_open_by_name) {
    // Both plan windows are replaced by recorders, so each click on Command4 only adds a name to
    // opened, in the order of the clicks.
    fake("rwjh");
    fake("chs");
    addTask(QStringLiteral("u2"), QStringLiteral("A"));
    auto& w = ui::form<workgl>();
    w.Command11->click();   // tasks the user published: none
    EXPECT_EQ(w.Adodc1->count(), 0);
    // The task was added without a publisher, so the list of published tasks was empty. With
    // shijian set to u1 it appears, although its assignee is still u2 and u1 may therefore not
    // complete it.
    exec("server", "update Performance set shijian='u1'");
    w.Command11->click();
    ASSERT_EQ(w.Adodc1->count(), 1);
    w.Command10->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("这是别人的任务,只能完成自己的任务!!!"));
    EXPECT_EQ(value("server", "select State from Performance").toString(), QStringLiteral("否"));
    w.Command4->click();
    exec("server", "update Performance set pname='年度策划书'");
    // The list is not read again after the rename, yet the other window opens. The click therefore
    // goes by the name stored now, not by the one loaded with the list.
    w.Command4->click();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("rwjh"), QStringLiteral("chs")}));
}

TEST_F(TasksTest, member_tasks_need_a_picked_member) {
    addTask(QStringLiteral("u2"), QStringLiteral("A"));
    addTask(QStringLiteral("u2"), QStringLiteral("A"), QStringLiteral("t2"));
    // Two tasks are given to u2 and one of them is completed by u2. The two lists below must
    // differ for this reason: one row in the first, two in the second.
    exec("server", "update Performance set userid='u2', State='完成' where id_key='t2'");
    auto& w = ui::form<renwu>();
    EXPECT_EQ(lastMessage(), staff::kNoMember);
    EXPECT_EQ(w.Adodc1->count(), 0);
    // The member is looked up while the window loads, so it is closed before a row is picked and
    // then loaded anew.
    ui::unloadAllForms();
    pick(QStringLiteral("u2"));
    auto& r = ui::form<renwu>();
    EXPECT_TRUE(r.fgh->isVisibleTo(&r));
    EXPECT_EQ(r.Adodc1->count(), 1);   // tasks the member completed
    r.Command7->click();               // tasks given to the member
    ASSERT_EQ(r.Adodc1->count(), 2);
    EXPECT_TRUE(r.Command10->isEnabled());
    r.Text3->setText(QStringLiteral("代办"));
    r.Command10->click();   // the outer button: in the member's name
    // The signed-in user is u1, but the completion is stored under the picked member u2. The text
    // typed in Text3 follows the prefix.
    EXPECT_EQ(value("server", "select userid || '|' || State || '|' || pcontent2 from Performance where id_key='t1'").toString(),
              QStringLiteral("u2|完成|没按时完成:代办"));
    EXPECT_EQ(lastMessage(), QStringLiteral("成功!!!"));
    // publishing needs no new and no type; twice publishes twice
    r.Text1->setText(QStringLiteral("巡店"));
    r.Text2->setText(QStringLiteral("u2"));
    r.Command1->click();
    r.Command1->click();
    // This window puts the waiting text into pcontent2, whereas workgl puts it into month2 and
    // keeps the type in pcontent2.
    EXPECT_EQ(count("server", "select count(*) from Performance where pcontent2='等待完成' and shijian='u1' and xiangmu='P'"), 2);
    // Both clicks inserted a row, but just one has the typed name and assignee. The first publish
    // changes what the text boxes hold, so the second one does not repeat them.
    EXPECT_EQ(count("server", "select count(*) from Performance where pname='巡店' and lj='u2'"), 1);
}

// Without a member picked (no row chosen, or the member deleted since), 增加 stops
// at the refusal: one message, no task written, no list read without its source.
TEST_F(TasksTest, publishing_without_a_picked_member_is_refused_alone) {
    struct Case {
        const char* member;   // the row chosen in the staff list; "" none
        bool deleted;
        QString refusal;
    };
    const Case cases[] = {
        {"", false, staff::kNoMember},
        {"u2", true, staff::kMemberGone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // The member deleted in one round is restored first, as the staff list must still offer
        // the row that pick selects.
        exec("server", "update buser set delf=0");
        pick(QString::fromUtf8(c.member));
        // The deletion comes after the row was chosen. The selection in the list is still there,
        // so the refusal has to come from looking the member up in the database.
        if (c.deleted) exec("server", "update buser set delf=1 where UserId='u2'");
        auto& w = ui::form<renwu>();
        EXPECT_EQ(messages(), QStringList{c.refusal});   // the load's own
        shown.clear();
        w.Text1->setText(QStringLiteral("巡店"));
        w.Text2->setText(QStringLiteral("u2"));
        w.Command1->click();
        // Comparing the whole list of messages shows that publishing stopped at the refusal. A
        // second message would mean it had gone on to write or to read the list.
        EXPECT_EQ(messages(), QStringList{c.refusal});
        EXPECT_EQ(count("server", "select count(*) from Performance"), 0);
        // nothing to change or complete: silent
        shown.clear();
        for (QPushButton* b : {w.Command2, w.Command4, w.Command10}) b->click();
        // Silence passes here, and so does the same refusal; a different message fails.
        for (const QString& m : messages()) EXPECT_EQ(m, c.refusal);
        ui::unloadAllForms();
        shown.clear();
    }

    // a member picked after the load: the task is published and the member's list shown
    exec("server", "update buser set delf=0");
    // An empty id matches no row, so this only clears the selection. The window then loads without
    // a member, and the later pick must take effect without reopening it.
    pick(QString());
    auto& w = ui::form<renwu>();
    pick(QStringLiteral("u2"));
    shown.clear();
    w.Text1->setText(QStringLiteral("巡店"));
    w.Text2->setText(QStringLiteral("u2"));
    w.Command1->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("增加成功!!!")});
    EXPECT_EQ(count("server", "select count(*) from Performance where pname='巡店' and lj='u2' and shijian='u1' and State='否'"), 1);
    EXPECT_EQ(w.Adodc1->count(), 0);   // tasks the member completed: none yet
    w.Command7->click();                // tasks given to the member
    EXPECT_EQ(w.Adodc1->count(), 1);
}

} // namespace
