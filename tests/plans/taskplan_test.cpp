// Task plan and its planning-document twin: the task from workgl, list orders,
// the done mark kept by edits, refused amounts and the print layouts.
#include "platform/ado/datagrid.h"
#include "plans/taskplan.h"
#include "plans_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using plans::chs;
using plans::rwjh;
using plans::TaskPlan;

namespace {

// Adds nothing to PlansTest. It groups these tests and gives them the store helpers and task_, the
// task their budget lines belong to.
class TaskPlanTest : public PlansTest {};

TEST_F(TaskPlanTest, rwjh_lists_not_done_first_and_keeps_the_done_mark) {
    const int a = addBudget(task_, QStringLiteral("一"), QStringLiteral("100"));
    addBudget(task_, QStringLiteral("二"), QStringLiteral("200"), QStringLiteral("工作任务"), QStringLiteral("2026-05-05 10:00:00"));
    // The mark is written straight to the store before the form opens, so the form meets a line
    // that is already done. With 一 done, 二 must lead although it was added second.
    exec("server", QStringLiteral("update softworker set pbank='完成' where pid=%1").arg(a));
    auto& w = ui::form<rwjh>();   // loads workgl unshown: its current task is 甲
    EXPECT_EQ(w.taskId(), task_);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("甲"));
    ASSERT_EQ(w.Adodc1->count(), 2);
    EXPECT_EQ(w.Adodc1->currentText(QStringLiteral("pname")), QStringLiteral("二"));   // not done first
    EXPECT_TRUE(w.cz->isEnabled());

    // editing the done line keeps "完成"; a bad amount is refused
    w.Adodc1->setAbsolutePosition(2);
    EXPECT_EQ(w.Text3->text(), QStringLiteral("一"));
    // The middle character is the capital letter O, not a zero: the text looks like 100 but is no
    // number.
    w.Text2->setText(QStringLiteral("1O0"));
    w.Command4->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("所需的经理额度必须是数字！"));
    // Row 2 is selected again so that the second try edits 一 whatever row the refusal left
    // current. The amount has to be typed after the move, because a move fills the boxes from the
    // row.
    w.Adodc1->setAbsolutePosition(2);
    w.Text2->setText(QStringLiteral("150.25"));
    w.Command4->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("修改成功！"));
    EXPECT_EQ(value("server", QStringLiteral("select pbank from softworker where pid=%1").arg(a)).toString(), QStringLiteral("完成"));
    // 150.25 for 一 plus 200 for 二. The total counts done lines too, and the refused entry left no
    // trace in it.
    EXPECT_EQ(w.cz->title(), QStringLiteral("数据显示:费用总计为350.25元"));

    // add: the signed-in user is the executor, the check box is stored
    w.Command6->click();
    w.Text3->setText(QStringLiteral("三"));
    // A name typed here must not win: the row is stored with u1 as moneyuser.
    w.Text1->setText(QStringLiteral("别人"));
    w.Check1->setChecked(true);
    w.Text2->setText(QStringLiteral("10"));
    w.Command3->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("操作成功!!!"));
    EXPECT_EQ(value("server", "select moneyuser from softworker where pname='三'").toString(), QStringLiteral("u1"));
    EXPECT_EQ(value("server", "select ok from softworker where pname='三'").toInt(), 1);

    // complete: the line moves behind the open ones
    w.Adodc1->setAbsolutePosition(1);
    // The name is read, not assumed, because 二 and 三 are both open and either may lead. Completing
    // one leaves the other open to take row 1.
    const QString first = w.Adodc1->currentText(QStringLiteral("pname"));
    w.Command1->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("完成成功！"));
    w.Adodc1->setAbsolutePosition(1);
    EXPECT_NE(w.Adodc1->currentText(QStringLiteral("pname")), first);
}

TEST_F(TaskPlanTest, chs_orders_by_step_and_print_layouts) {
    ui::unloadAllForms();
    exec("server", QStringLiteral("update Performance set pname='春季策划书' where id=%1").arg(task_));
    const int a = addBudget(task_, QStringLiteral("后"), QStringLiteral("1"));
    const int b = addBudget(task_, QStringLiteral("先"), QStringLiteral("2"), QStringLiteral("工作任务"), QStringLiteral("2026-05-05 10:00:00"));
    // 后 was inserted first but is step 2, and 先 is step 1, so a list in insertion order would fail
    // the check on the first row.
    exec("server", QStringLiteral("update softworker set orders=2, pbank='完成' where pid=%1").arg(a));
    exec("server", QStringLiteral("update softworker set orders=1 where pid=%1").arg(b));
    auto& w = ui::form<chs>();
    ASSERT_EQ(w.Adodc1->count(), 2);
    EXPECT_EQ(w.Adodc1->currentText(QStringLiteral("pname")), QStringLiteral("先"));
    EXPECT_EQ(w.Adodc1->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("步骤"));

    struct Case {
        QString name;
        bool document;
        QString second;
    };
    // The document flag matters only for the name holding 策划书: its second column is 销售产品 without
    // the flag and 投放佳时间 with it. The plain name 甲 gives 任务名称 both times.
    for (const Case& c : {Case{QStringLiteral("甲"), false, QStringLiteral("任务名称")}, Case{QStringLiteral("甲"), true, QStringLiteral("任务名称")},
                          Case{QStringLiteral("春季策划书"), false, QStringLiteral("销售产品")},
                          Case{QStringLiteral("春季策划书"), true, QStringLiteral("投放佳时间")}})
        EXPECT_EQ(TaskPlan::printLayout(c.name, c.document).first.value(1), c.second) << c.name.toStdString() << c.document;
    w.Command5->click();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("任务计划：工作任务"));
}

TEST_F(TaskPlanTest, finished_or_missing_task) {
    // There is no where clause, so every task is closed and none is left for the form to take as
    // current.
    exec("server", "update Performance set State='完成'");
    {
        auto& w = ui::form<rwjh>();
        EXPECT_EQ(w.taskId(), 0);   // workgl lists open tasks only
        EXPECT_FALSE(w.cz->isEnabled());
        EXPECT_EQ(w.Text2->text(), QStringLiteral("0"));
        // With no task the buttons still answer a click, each with its own message: Command7 names
        // the missing task, Command5 the missing data.
        w.Command7->click();
        EXPECT_EQ(lastMessage(), QStringLiteral("无任务信息，无法操作!"));
        w.Command5->click();
        EXPECT_EQ(lastMessage(), QStringLiteral("无数据可打！"));
    }
}

} // namespace
