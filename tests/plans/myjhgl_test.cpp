// Plan management: the task tree, the three line kinds with exact totals, refused
// amounts, the plan and summary texts kept per task, print and the hand-over.
#include "platform/ado/datagrid.h"
#include "plans/myjhgl.h"
#include "plans_fixture.h"
#include "support/list_helpers.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using plans::myjhgl;

namespace {

// Adds finding and choosing tree nodes to the shared fixture, whose SetUp has already stored the
// open work task task_. Nodes are looked up by the key in Qt::UserRole, because captions such as
// 5月 repeat under each year.
class PlanManagementTest : public PlansTest {
protected:
    // Walks the whole tree, collapsed branches included. The nullptr for an absent key is a result
    // in its own right: tests use it to show that a task is not listed.
    QTreeWidgetItem* node(myjhgl& w, const QString& key) {
        for (QTreeWidgetItemIterator it(w.TreeView1); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
        return nullptr;
    }
    // Setting the current item in code is no mouse click, so the handler is called by hand.
    // ASSERT_NE returns from this helper only: with an unknown key the failure is recorded, but
    // the calling test runs on with the former node.
    void choose(myjhgl& w, const QString& key) {
        QTreeWidgetItem* n = node(w, key);
        ASSERT_NE(n, nullptr) << key.toStdString();
        w.TreeView1->setCurrentItem(n);
        w.TreeView1_Click();
    }
    // For work tasks only: id 7 gives worktreepid_K_7. Life tasks have the prefix lifetreepid_K_,
    // which the tests write out.
    QString taskKey(int id) { return QStringLiteral("worktreepid_K_") + QString::number(id); }
};

TEST_F(PlanManagementTest, tree_lists_open_tasks_by_type_year_and_month) {
    const int older = addTask(QStringLiteral("乙"), QStringLiteral("工作任务"), QStringLiteral("2025-05-03 10:00:00"));
    const int life = addTask(QStringLiteral("丙"), QStringLiteral("生活任务"), QStringLiteral("2026-05-20 10:00:00"));
    // Neither this finished task nor the next one, whose type belongs to no branch, may appear.
    // Both are dated May 2026, so either would raise the month's child count above the expected 1.
    addTask(QStringLiteral("完成的"), QStringLiteral("工作任务"), QStringLiteral("2026-05-03 11:00:00"), QStringLiteral("完成"));
    addTask(QStringLiteral("别的类型"), QStringLiteral("等待完成"), QStringLiteral("2026-05-03 11:00:00"));
    auto& w = ui::form<myjhgl>();
    ASSERT_EQ(w.TreeView1->topLevelItemCount(), 2);
    QTreeWidgetItem* work = w.TreeView1->topLevelItem(0);
    EXPECT_EQ(work->text(0), QStringLiteral("工作计划管理"));
    ASSERT_EQ(work->childCount(), 2);   // 2025年 and 2026年, each with its own 5月
    EXPECT_EQ(work->child(0)->text(0), QStringLiteral("2025年"));
    EXPECT_EQ(work->child(1)->child(0)->text(0), QStringLiteral("5月"));
    EXPECT_EQ(work->child(1)->child(0)->childCount(), 1);
    EXPECT_NE(node(w, taskKey(older)), nullptr);
    EXPECT_NE(node(w, QStringLiteral("lifetreepid_K_") + QString::number(life)), nullptr);

    // the plan display date hides older tasks
    exec("server", "update buser set jhdate='2026-01-01 00:00:00' where UserId='u1'");
    // With the display date 2026-01-01 the rebuilt tree loses the task of 2025-05-03 and keeps the
    // fixture's task of 2026-05-03.
    w.tree();
    EXPECT_EQ(node(w, taskKey(older)), nullptr);
    EXPECT_NE(node(w, taskKey(task_)), nullptr);
}

TEST_F(PlanManagementTest, lines_totals_refusals_and_edit) {
    auto& w = ui::form<myjhgl>();
    choose(w, taskKey(task_));
    // Tab 1 shows the budget lines, tab 2 the achievement and tab 3 the profit. The caption of cz
    // sums only the kind on the open tab, so the index must be set before the caption is read.
    w.SSTab1->setCurrentIndex(1);
    EXPECT_EQ(w.cz->title(), QStringLiteral("数据显示:费用总计为元"));   // no lines: no sum
    EXPECT_EQ(w.Text1->text(), QStringLiteral("u1"));

    // bad amounts: said, nothing stored
    for (const char* bad : {"", "abc", "12元"}) {
        // The name is filled in on each round, which leaves the amount as the only reason for a
        // refusal.
        w.Text3->setText(QStringLiteral("场地"));
        w.Text2->setText(QString::fromUtf8(bad));
        w.Command3->click();
        EXPECT_EQ(lastMessage(), QStringLiteral("所需的经理额度必须是数字！")) << bad;
    }
    EXPECT_EQ(count("server", "select count(*) from softworker where atype='经费'"), 0);

    w.Text3->setText(QStringLiteral("场地"));
    w.Text2->setText(QStringLiteral("1000.10"));
    // The box starts with u1 but takes any name. What is typed goes to moneyuser, while userid
    // keeps the signed-in user, as the two queries below show.
    w.Text1->setText(QStringLiteral("外人"));
    w.Text10->setText(QStringLiteral("先付"));
    w.Command3->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("操作成功!!!"));
    w.Text3->setText(QStringLiteral("物料"));
    w.Text2->setText(QStringLiteral("499.9"));
    w.Command3->click();
    EXPECT_EQ(w.cz->title(), QStringLiteral("数据显示:费用总计为1500元"));   // exact: 1000.10 + 499.9
    // The line copies the type of the chosen task into pbank2. The expense window depends on it
    // and refuses a line without a type.
    EXPECT_EQ(value("server", "select pbank2 from softworker where pname='场地'").toString(), QStringLiteral("工作任务"));
    EXPECT_EQ(value("server", "select moneyuser from softworker where pname='场地'").toString(), QStringLiteral("外人"));
    EXPECT_EQ(value("server", "select userid from softworker where pname='场地'").toString(), QStringLiteral("u1"));
    ASSERT_EQ(w.Adodc1->count(), 2);

    // the first line fills the boxes; an unchanged edit keeps it
    w.Adodc1->setAbsolutePosition(1);
    EXPECT_EQ(w.Text3->text(), QStringLiteral("场地"));
    EXPECT_EQ(w.Text10->text(), QStringLiteral("先付"));
    w.Text2->setText(QStringLiteral("x"));
    w.Command4->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("所需的经理额度必须是数字！"));
    w.Adodc1->setAbsolutePosition(1);
    w.Text2->setText(QStringLiteral("1000.2"));
    w.Command4->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("修改成功！"));
    // 1000.2 + 499.9 = 1500.1. The caption is compared as text, so a binary rounding tail or a
    // padded zero would fail here.
    EXPECT_EQ(w.cz->title(), QStringLiteral("数据显示:费用总计为1500.1元"));

    // achievement and profit: totals of their own kind
    w.SSTab1->setCurrentIndex(3);
    w.Text8->setText(QStringLiteral("回款"));
    w.Text9->setText(QStringLiteral("300"));
    w.Command2->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("ok"));
    // Only the new 300 counts; the 1500.1 of the budget lines stays out of this tab's sum.
    EXPECT_EQ(w.cz->title(), QStringLiteral("数据显示:费用总计为300元"));
    w.SSTab1->setCurrentIndex(2);
    // No achievement is stored yet, so the place between 为 and 元 stays empty instead of showing 0.
    EXPECT_EQ(w.cz->title(), QStringLiteral("数据显示:费用总计为元"));
    w.Text7->setText(QStringLiteral("一百"));
    w.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("业绩必须是数字！"));
    EXPECT_EQ(count("server", "select count(*) from softworker where atype='业绩'"), 0);

    // a month node: the tab buttons act on no task
    choose(w, QStringLiteral("workK_D_202605"));
    // The amount 5 is valid, so the refusal that follows can only come from the missing task.
    w.Text7->setText(QStringLiteral("5"));
    w.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("您没有选择任务！"));
    w.Command7->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("无任务信息，无法操作!"));
    w.Command5->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("无数据可打！"));
}

TEST_F(PlanManagementTest, texts_are_kept_per_task_and_shown_again) {
    const int other = addTask(QStringLiteral("乙"), QStringLiteral("生活任务"), QStringLiteral("2026-06-03 10:00:00"));
    auto& w = ui::form<myjhgl>();
    choose(w, taskKey(task_));
    EXPECT_EQ(w.Text5->toPlainText(), QStringLiteral("工作任务"));   // no summary yet: the type
    w.Text4->setPlainText(QStringLiteral("计划一"));
    w.Text5->setPlainText(QStringLiteral("总结一"));
    // Toolbar buttons go by number: 6 saves both texts, 2 asks for the name of a new plan entry,
    // and 4 only answers that plans cannot be deleted.
    w.Toolbar1_ButtonClick(6);
    EXPECT_EQ(lastMessage(), QStringLiteral("保存成功！！！"));
    w.Text4->setPlainText(QStringLiteral("计划二"));
    w.Toolbar1_ButtonClick(6);   // updates the task's row, adds none
    EXPECT_EQ(count("server", "select count(*) from softworker where atype='计划总结'"), 1);

    choose(w, QStringLiteral("lifetreepid_K_") + QString::number(other));
    // The box must be emptied on a change of task, or the next save would store 计划二 under the
    // wrong one.
    EXPECT_EQ(w.Text4->toPlainText(), QString());
    EXPECT_EQ(w.Text5->toPlainText(), QStringLiteral("生活任务"));
    choose(w, taskKey(task_));
    EXPECT_EQ(w.Text4->toPlainText(), QStringLiteral("计划二"));
    EXPECT_EQ(w.Text5->toPlainText(), QStringLiteral("总结一"));
    w.SSTab1->setCurrentIndex(1);
    EXPECT_EQ(w.cz->title(), QStringLiteral("数据显示:费用总计为元"));   // the texts' row is no line

    // A year node stands for no task, so there is no row to keep the texts in and the save is
    // refused.
    choose(w, QStringLiteral("workK_2026"));
    w.Toolbar1_ButtonClick(6);
    EXPECT_EQ(lastMessage(), QStringLiteral("您没有选择对像。无法保存"));
    w.Toolbar1_ButtonClick(4);
    EXPECT_EQ(lastMessage(), QStringLiteral("计划是无法删除的!"));

    // a plan entry from the life branch
    choose(w, QStringLiteral("lifeboot"));
    // The answer is queued before the button call, because the input box is asked for while the
    // handler runs.
    answerInput(QStringLiteral("年度计划"));
    w.Toolbar1_ButtonClick(2);
    EXPECT_EQ(lastMessage(), QStringLiteral("ok!!!!"));
    EXPECT_EQ(value("server", "select atype from softworker where pname='年度计划'").toString(), QStringLiteral("计划任务"));
    // An entry added on the branch's own node has no parent entry and is stored with pid_key 0.
    EXPECT_EQ(value("server", "select pid_key from softworker where pname='年度计划'").toString(), QStringLiteral("0"));
}

// Shown and focused, the tree has no chosen node: button 2 asks for none and
// says so; the plan texts are stored with the line ends typed.
TEST_F(PlanManagementTest, a_shown_tree_has_no_chosen_node_until_one_is_clicked) {
    auto& w = ui::form<myjhgl>();
    w.show();
    w.activateWindow();
    // Qt gives a focused view a current item even when nobody has clicked one, so the window
    // cannot take the current item alone as a choice. The window is shown and activated first so
    // that the focus can arrive.
    w.TreeView1->setFocus(Qt::TabFocusReason);
    // An answer is waiting although no question should come: if the window did ask, this name
    // would be stored and the count below would find it.
    answerInput(QStringLiteral("不该问"));
    w.Toolbar1_ButtonClick(2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("您没有选择节点!!!"));
    EXPECT_EQ(count("server", "select count(*) from softworker where pname='不该问'"), 0);

    // A node inside a collapsed branch has no place on the screen, so the tree must be expanded
    // before the mouse click can hit it.
    w.TreeView1->expandAll();
    mouse::click(w.TreeView1, node(w, taskKey(task_)));
    // QPlainTextEdit turns line ends into its own paragraph breaks and returns plain line feeds,
    // so the carriage return has to be put back when the text is saved.
    w.Text4->setPlainText(QStringLiteral("一\r\n二"));
    w.Toolbar1_ButtonClick(6);
    EXPECT_EQ(lastMessage(), QStringLiteral("保存成功！！！"));
    EXPECT_EQ(value("server", "select pcontent from softworker where atype='计划总结'").toString(), QStringLiteral("一\r\n二"));
}

TEST_F(PlanManagementTest, print_title_and_hand_over) {
    // The three lines are dated 4, 5 and 6 May, so the second one stands at position 2 whether the
    // list runs forwards or backwards.
    addBudget(task_, QStringLiteral("一"), QStringLiteral("500"));
    const int second = addBudget(task_, QStringLiteral("二"), QStringLiteral("500"), QStringLiteral("工作任务"), QStringLiteral("2026-05-05 10:00:00"));
    addBudget(task_, QStringLiteral("三"), QStringLiteral("500"), QStringLiteral("工作任务"), QStringLiteral("2026-05-06 10:00:00"));
    auto& w = ui::form<myjhgl>();
    choose(w, taskKey(task_));
    // taskTotal adds 3 x 500 and yields 1500 without decimals. printTitle only places the texts it
    // is given and does not format the time.
    EXPECT_EQ(plans::printTitle(QStringLiteral("甲"), 3, plans::taskTotal(task_, plans::kBudget), QStringLiteral("2026/12/15 9:05:00")),
              QStringLiteral("甲    事项：3件   经费：1500元  打印时间：2026/12/15 9:05:00"));
    w.Command5->click();
    // Only the no-data refusal is ruled out; a run that shows no message at all passes too.
    EXPECT_TRUE(shown.empty() || lastMessage() != QStringLiteral("无数据可打！"));

    QStringList opened;
    // This opener just notes the name, so the expense window is not built and the handed-over
    // value can be read afterwards.
    ui::registerWindow(QStringLiteral("rwjh2"), [&opened] { opened << QStringLiteral("rwjh2"); });
    w.Adodc1->setAbsolutePosition(2);
    w.Command7->click();
    EXPECT_EQ(opened, QStringList{QStringLiteral("rwjh2")});
    // The hand-over is the pid of the current line, left in the session for the expense window to
    // pick up when it opens.
    EXPECT_EQ(static_cast<int>(core::session().PlanItemPid), second);
}

} // namespace

namespace {

TEST(PlanPrintTitle, title_texts) {
    struct Case {
        QString name;
        int count;
        QString total;
        QString when;
        QString title;
    };
    // The last case has an empty total, which leaves nothing before 元, just as the window captions
    // do.
    const Case cases[] = {
        {QStringLiteral("甲"), 3, QStringLiteral("1500"), QStringLiteral("12月15日"), QStringLiteral("甲    事项：3件   经费：1500元  打印时间：12月15日")},
        {QStringLiteral("场地"), 2, QStringLiteral("150.5"), QStringLiteral("2026/12/15 9:05:00"),
         QStringLiteral("场地    事项：2件   经费：150.5元  打印时间：2026/12/15 9:05:00")},
        {QStringLiteral("空"), 0, QString(), QStringLiteral("12月15日"), QStringLiteral("空    事项：0件   经费：元  打印时间：12月15日")},
    };
    for (const Case& c : cases) EXPECT_EQ(plans::printTitle(c.name, c.count, c.total, c.when), c.title) << c.name.toStdString();
    // An SQL sum over no rows is null, and sumText makes it an empty text. Decimals padded by the
    // database, such as 1000.5000, lose their closing zeros.
    EXPECT_EQ(plans::sumText(QVariant()), QString());
    EXPECT_EQ(plans::sumText(QStringLiteral("1000.5000")), QStringLiteral("1000.5"));
}

} // namespace
