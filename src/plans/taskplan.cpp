/*
 * Shows and edits the budget lines of one task, the softworker rows of kind 经费 whose ppid is the
 * task's id. TaskPlan does the work, while rwjh and chs differ in the sort orders, headings and
 * column list they hand to its constructor. Form_Load() asks the workgl window for its current
 * task and keeps the id in task_, which the later queries and inserts rely on. Moving in the grid
 * fills the boxes, and the buttons act on the boxes or on the grid's current row. Command7_Click()
 * passes that row on to rwjh2 through the session's PlanItemPid.
 */
#include "plans/taskplan.h"

#include "core/sql_bound.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/ado/ado.h"
#include "platform/ado/datagrid.h"
#include "plans/plans_common.h"
#include "plans/rwjh2.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace plans {

namespace {
const QString kDocument = QStringLiteral("策划书");
// Serves both the grid and the print, which pass their own columns and order. Both texts are
// pasted into the statement, so they must be constants. The kind written here must stay equal to
// kBudget, under which Command3_Click() stores lines and taskTotal() adds them up; otherwise new
// lines would be missing from the list.
ado::Bound budgetOf(int task, const QString& columns, const QString& order) {
    return QStringLiteral("select ") + columns + QStringLiteral(" from softworker where delf=0 and ppid=") + sql::value(task) +
           QStringLiteral(" and atype='经费' order by ") + order;
}
} // namespace

TaskPlan::TaskPlan(const TaskPlanKind& kind) : kind_(kind) {
    setWindowTitle(QStringLiteral("任务计划"));
    resize(960, 600);
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(this, "DataGrid1");
    cz = ui::make<QGroupBox>(this, "cz", QStringLiteral("任务操作区"));
    QGridLayout* g = budgetBoxes(cz, Text3, Text2, Text1, st1, st2);
    Check1 = ui::check(cz, "Check1", QStringLiteral("是否加入每日提醒"));
    Command6 = ui::button(cz, "Command6", QStringLiteral("新增"));
    Command3 = ui::button(cz, "Command3", QStringLiteral("增加保存"));
    Command4 = ui::button(cz, "Command4", QStringLiteral("修改保存"));
    Command1 = ui::button(cz, "Command1", QStringLiteral("完成此任务"));
    Command5 = ui::button(this, "Command5", QStringLiteral("打印"));
    Command7 = ui::button(this, "Command7", QStringLiteral("实际执行"));
    // budgetBoxes() has filled rows 0 to 2 of this grid, so the window's own controls start at row
    // 3.
    g->addWidget(Check1, 3, 0, 1, 2);
    buttonRow(g, 4, {Command6, Command3, Command4, Command1});
    gridOverFrame(this, DataGrid1, cz, {Command5, Command7});
    ui::on(Command6, &QPushButton::clicked, this, &TaskPlan::Command6_Click);
    ui::on(Command3, &QPushButton::clicked, this, &TaskPlan::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &TaskPlan::Command4_Click);
    ui::on(Command1, &QPushButton::clicked, this, &TaskPlan::Command1_Click);
    ui::on(Command5, &QPushButton::clicked, this, &TaskPlan::Command5_Click);
    ui::on(Command7, &QPushButton::clicked, this, &TaskPlan::Command7_Click);
    ui::on(Adodc1, &ado::DataControl::MoveComplete, static_cast<QObject*>(this), [this] { fillBoxes(); });
}

// The column name goes into the statement as text and must be a constant. There is no delf filter,
// so a deleted task's fields are still read; NULL comes back as an empty string.
QString TaskPlan::taskField(const QString& column) const {
    return core::session().MainConn.Scalar(QStringLiteral("select ") + column + QStringLiteral(" from Performance where id=?"), {task_}).toString();
}

void TaskPlan::Form_Load() {
    // the task current in workgl, loaded unshown when it is not open
    task_ = ui::callWindow(QStringLiteral("workgl"), QStringLiteral("currentTaskId"), {}, ui::CallMode::LoadHidden).toInt();
    bindGrid(Adodc1, DataGrid1, core::session().ServerConnStr, budgetOf(task_, kind_.columnList, kind_.listOrder), kind_.columns);
    // task_ is 0 when the call to workgl gives no usable number. The grid is bound before this
    // test, so it has its headings even without a task, but the entry frame is closed.
    if (!task_) {
        setWindowTitle(QStringLiteral("任务计划"));
        cz->setEnabled(false);
        msg::info(QStringLiteral("没有当前任务，请先在任务管理中选择一个任务！"));
        return;
    }
    setWindowTitle(taskField(QStringLiteral("pname")));
    // Printing and 实际执行 sit outside the frame, so they stay available for a task that is no longer
    // open.
    cz->setEnabled(taskField(QStringLiteral("State")) == kOpen);
}

void TaskPlan::refresh() { refreshGrid(Adodc1, DataGrid1, static_cast<int>(kind_.columns.size())); }

void TaskPlan::fillBoxes() {
    if (!showBudgetLine({Text3, Text2, Text1, st1, st2}, Adodc1, QStringLiteral("moneyuser"), QStringLiteral("okmoney"))) return;
    // 1 ticks the box; NULL and every other number clear it.
    Check1->setChecked(Adodc1->current(QStringLiteral("ok")).toInt() == 1);
}

// Changes the boxes and stores nothing. The dates keep their values and the grid's row stays
// current, so 修改保存 would still update that row.
void TaskPlan::Command6_Click() {
    Text3->clear();
    Text2->setText(QStringLiteral("0"));
    Text1->setText(core::session().CurrentUserId);
    Check1->setChecked(false);
}

void TaskPlan::Command3_Click() {
    // Keeps a line from being stored under ppid 0, where it would belong to no task.
    if (!task_) return;
    addAmountLine(
        {cz, Text3, Text2, Text1}, QStringLiteral("所需的经理额度"),
        [this](const core::Amount& amount) {
            core::Session& s = core::session();
            // pbank2 takes over the task's pcontent2. It is the column rwjh2::lineHasType()
            // counts, so it decides later whether actual expenses can be entered for this line.
            s.MainConn.Execute(QStringLiteral("insert into softworker (pbank2, ok, moneyuser, userid, id_key, pname, starttime, overtime, ppid, "
                                              "okmoney, atype) values (?,?,?,?,?,?,?,?,?,?,?)"),
                               {taskField(QStringLiteral("pcontent2")), Check1->isChecked() ? 1 : 0, s.CurrentUserId, s.CurrentUserId,
                                core::NewRecordKey(), Text3->text().trimmed(), storedDate(st1), storedDate(st2), task_, amount.toSql(), kBudget});
        },
        [this] { return taskTotal(task_, kBudget); }, [this] { refresh(); });
}

// Writes the boxes to the row that is current in the grid, found by its pid. With no current row
// it returns without a message, and an amount that does not parse stops it before anything is
// written.
void TaskPlan::Command4_Click() {
    if (Adodc1->eof()) return;
    const std::optional<core::Amount> amount = typedAmount(Text2->text(), QStringLiteral("所需的经理额度"));
    if (!amount) return;
    // pbank (the done mark) stays: this window has no remark box
    const int n = core::session().ServerConn.Execute(
        QStringLiteral("update softworker set moneyuser=?, pname=?, starttime=?, overtime=?, okmoney=? where pid=?"),
        {Text1->text().trimmed(), Text3->text().trimmed(), storedDate(st1), storedDate(st2), amount->toSql(),
         Adodc1->current(QStringLiteral("pid")).toInt()});
    // Total and grid are renewed even when no row matched, so a line removed elsewhere disappears
    // from the list before the message says so.
    cz->setTitle(totalCaption(taskTotal(task_, kBudget)));
    refresh();
    msg::info(n ? QStringLiteral("修改成功！") : QStringLiteral("这条计划已不存在，没有修改任何数据！"));
}

void TaskPlan::Command1_Click() {
    if (Adodc1->eof()) return;
    // Marks this one line as done; the State of the task is not touched, so the frame stays open
    // for its other lines.
    const int n = core::session().ServerConn.Execute(QStringLiteral("update softworker set pbank=? where pid=?"),
                                                     {QStringLiteral("完成"), Adodc1->current(QStringLiteral("pid")).toInt()});
    cz->setTitle(totalCaption(taskTotal(task_, kBudget)));
    refresh();
    msg::info(n ? QStringLiteral("完成成功！") : QStringLiteral("这条计划已不存在，没有修改任何数据！"));
}

void TaskPlan::Command7_Click() {
    if (Adodc1->eof()) {
        msg::info(QStringLiteral("无任务信息，无法操作!"));
        return;
    }
    // Must be set before open(), since the type check there already reads PlanItemPid.
    core::session().PlanItemPid = Adodc1->current(QStringLiteral("pid")).toInt();
    rwjh2::open();
}

// A name that does not end in 策划书 gets the general budget layout, so "策划书修改" does too. For a name
// such as "春季策划书" the flag chooses between the steps layout and the sales layout. Those two print
// the same columns under other headings: overtime, an end time in the general layout, appears
// under 必须条件 or 销售方法B. Each layout must keep seven headings and seven fields in matching order.
QPair<QStringList, QStringList> TaskPlan::printLayout(const QString& taskName, bool planningDocument) {
    if (!taskName.endsWith(kDocument))
        return {kBudgetPrintHeadings, kBudgetPrintFields};
    if (planningDocument)
        return {{QStringLiteral("步骤"), QStringLiteral("投放佳时间"), QStringLiteral("送东西（推进动力）"), QStringLiteral("必须条件"),
                 QStringLiteral("附加条件"), QStringLiteral("经费"), QStringLiteral("执行人")},
                {QStringLiteral("orders"), QStringLiteral("title"), QStringLiteral("pname"), QStringLiteral("overtime"), QStringLiteral("pbank"),
                 QStringLiteral("okmoney"), QStringLiteral("moneyuser")}};
    return {{QStringLiteral("序号"), QStringLiteral("销售产品"), QStringLiteral("销售方法A"), QStringLiteral("销售方法B"), QStringLiteral("+C"),
             QStringLiteral("经费"), QStringLiteral("执行人")},
            {QStringLiteral("pid"), QStringLiteral("pname"), QStringLiteral("overtime"), QStringLiteral("pbank"), QStringLiteral("tel"),
             QStringLiteral("okmoney"), QStringLiteral("moneyuser")}};
}

void TaskPlan::Command5_Click() {
    if (Adodc1->eof()) {
        msg::info(QStringLiteral("无数据可打！"));
        return;
    }
    core::Session& s = core::session();
    setWindowTitle(QStringLiteral("任务计划：") + taskField(QStringLiteral("pcontent2")));
    ado::Recordset rs;
    // Selects all columns because the layouts name some, such as tel, that the grids do not load.
    // The order is the kind's print order, which may differ from the grid's.
    rs.Open(budgetOf(task_, QStringLiteral("*"), kind_.printOrder), s.MainConn);
    const QString name = taskField(QStringLiteral("pname"));
    const QDate d = now().date();
    // The date comes from now(), so setClock() governs it; 5 March prints as "3月5日", without year
    // or time.
    const QString title = printTitle(name, taskCount(task_, kBudget), taskTotal(task_, kBudget),
                                     QString::number(d.month()) + QStringLiteral("月") + QString::number(d.day()) + QStringLiteral("日"));
    const auto layout = printLayout(name, planningDocumentWindow());
    printRows(rs, title, layout.first, layout.second);
}

// The six headings belong to the first six names in the column list. starttime and pid come after
// them without a heading, but fillBoxes() needs the first and the updates need the second. Ending
// both orders with pid keeps rows with equal values in a fixed sequence.
rwjh::rwjh()
    : TaskPlan({QStringLiteral("pbank asc, addtime asc, pid asc"), QStringLiteral("addtime asc, pid asc"),
                {{QStringLiteral("名称"), 2600}, {QStringLiteral("最后完成截止时间"), 1900}, {QStringLiteral("费用"), 1000},
                 {QStringLiteral("是否加入每日提醒"), 1700}, {QStringLiteral("执行人"), 1100}, {QStringLiteral("是否完成"), 1000}},
                QStringLiteral("pname, overtime, okmoney, ok, moneyuser, pbank, starttime, pid")}) {}

// Five headings cover orders to pbank. The columns from okmoney on have no heading, yet must stay
// in the list because the boxes and the updates read them.
chs::chs()
    : TaskPlan({QStringLiteral("orders asc, pid asc"), QStringLiteral("orders asc, pid asc"),
                {{QStringLiteral("步骤"), 800}, {QStringLiteral("投放佳时间"), 1500}, {QStringLiteral("送东西（推进动力）"), 2400},
                 {QStringLiteral("必须条件"), 1800}, {QStringLiteral("附加条件"), 1800}},
                QStringLiteral("orders, title, pname, overtime, pbank, okmoney, moneyuser, ok, starttime, pid")}) {}

UI_REGISTER_MODAL_FORM(rwjh);
UI_REGISTER_MODAL_FORM(chs);

} // namespace plans
