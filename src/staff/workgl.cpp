/*
 * Lists tasks from `Performance` and publishes, edits and completes them through the `tasks`
 * functions. The filter buttons hand a condition to showTasks, which binds the grid; each move in
 * the grid then copies the current row into the edit boxes. The writing buttons read those boxes,
 * call `tasks` and refresh the grid. Adding needs a fixed order, New before Add, which `addFlag_`
 * keeps track of.
 */
#include "staff/workgl.h"

#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/datetree.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/ado/datagrid.h"
#include "staff/staff_common.h"
#include "staff/tasks.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace staff {

namespace {
// Captions for the first seven columns of showTasks' query, in its order. The eighth, `id`, has
// none, and reloadFirst relies on it coming right after them.
const QList<GridColumn> kColumns{{QStringLiteral("任务/项目/主题"), 3000}, {QStringLiteral("目标"), 1800},
                                 {QStringLiteral("任务负责人"), 1300},    {QStringLiteral("发布时间"), 1500},
                                 {QStringLiteral("是否完成"), 1000},      {QStringLiteral("任务类型"), 2000},
                                 {QStringLiteral("完成人"), 1100}};
// Serves both as the placeholder in the type box and as the message when no valid type was chosen.
const QString kChooseType = QStringLiteral("请选择任务类型！");
const QStringList kTypes{QStringLiteral("生活任务"), QStringLiteral("工作任务")};
} // namespace

workgl::workgl() {
    setWindowTitle(QStringLiteral("任务管理"));
    resize(1000, 600);
    fgh = ui::make<QGroupBox>(this, "fgh", QStringLiteral("任务内容:"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("任务完成情况"));
    Text1 = ui::lineEdit(fgh, "Text1");
    // Editable, so it can hold text outside the list; Command1_Click checks it against `kTypes`
    // before publishing.
    text3 = ui::editableCombo(fgh, "text3", kTypes);
    text3->setCurrentText(kTypes[0]);
    Text2 = ui::editableCombo(fgh, "Text2");
    sj = ui::dateEdit(fgh, "sj");
    Command3 = ui::button(fgh, "Command3", QStringLiteral("新建"));
    Command1 = ui::button(fgh, "Command1", QStringLiteral("增加"));
    Command2 = ui::button(fgh, "Command2", QStringLiteral("修改"));
    Command10 = ui::button(fgh, "Command10", QStringLiteral("完成此任务"));
    Command4 = ui::button(fgh, "Command4", QStringLiteral("任务的执行计划例表"));
    Command6 = ui::button(Frame1, "Command6", QStringLiteral("未完成"));
    Command11 = ui::button(Frame1, "Command11", QStringLiteral("自己发布的任务"));
    Command7 = ui::button(Frame1, "Command7", QStringLiteral("自己所有的任务"));
    Command5 = ui::button(Frame1, "Command5", QStringLiteral("已完成"));
    zc1 = ui::label(Frame1, "zc1");
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(Frame1, "DataGrid1");

    auto* edit = new QGridLayout(fgh);
    edit->addWidget(ui::label(fgh, "Label1", QStringLiteral("任务名称:")), 0, 0);
    edit->addWidget(Text1, 0, 1, 1, 5);
    edit->addWidget(ui::label(fgh, "Label2", QStringLiteral("任务类型：")), 1, 0);
    edit->addWidget(text3, 1, 1);
    edit->addWidget(ui::label(fgh, "Label3", QStringLiteral("负责人:")), 1, 2);
    edit->addWidget(Text2, 1, 3);
    edit->addWidget(ui::label(fgh, "Label4", QStringLiteral("结束时间:")), 1, 4);
    edit->addWidget(sj, 1, 5);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command3, Command1, Command2, Command10, Command4}) buttons->addWidget(b);
    buttons->addStretch(1);
    edit->addLayout(buttons, 2, 0, 1, 6);
    auto* filters = new QHBoxLayout;
    for (QPushButton* b : {Command6, Command11, Command7, Command5}) filters->addWidget(b);
    filters->addWidget(zc1, 1);
    auto* list = new QVBoxLayout(Frame1);
    list->addLayout(filters);
    list->addWidget(DataGrid1, 1);
    auto* main = new QVBoxLayout(this);
    main->addWidget(fgh);
    main->addWidget(Frame1, 1);

    ui::on(Command3, &QPushButton::clicked, this, &workgl::Command3_Click);
    ui::on(Command1, &QPushButton::clicked, this, &workgl::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &workgl::Command2_Click);
    ui::on(Command10, &QPushButton::clicked, this, &workgl::Command10_Click);
    ui::on(Command4, &QPushButton::clicked, this, &workgl::Command4_Click);
    ui::on(Command6, &QPushButton::clicked, this, &workgl::Command6_Click);
    ui::on(Command11, &QPushButton::clicked, this, &workgl::Command11_Click);
    ui::on(Command7, &QPushButton::clicked, this, &workgl::Command7_Click);
    ui::on(Command5, &QPushButton::clicked, this, &workgl::Command5_Click);
    ui::on(Adodc1, &ado::DataControl::MoveComplete, static_cast<QObject*>(this), [this] { fillEditArea(); });
}

// Starts with the user's own unfinished tasks, the same list as Command6_Click, and then fills the
// assignee box with the users who can be given a task.
void workgl::Form_Load() {
    core::Session& s = core::session();
    Text2->setCurrentText(s.CurrentUserId);
    showTasks(QStringLiteral("State=") + sql::value(QStringLiteral("否")) + QStringLiteral(" and lj=") + sql::value(s.CurrentUserId));
    // Offers system users of the current account set who belong to the current project or have
    // `isboss` above 0.
    const ado::Rows users = s.ServerConn.Select(
        QStringLiteral("select UserId from buser where delf=0 and zhangtao=? and (xiangmu=? or isboss>0) and usertype=? order by addtime asc"),
        {s.CurrentAccountSet, s.CurrentProject, QStringLiteral("系统用户")});
    if (!users.rows.empty()) Text2->setCurrentText(users.rows.front().value(0).toString());
    for (const QVariantList& u : users.rows) Text2->addItem(u.value(0).toString());
    // Filling the list has put the first user into the assignee box. Going to the last row again
    // lets fillEditArea restore that task's own assignee; with no tasks the first user stays.
    moveToLast(Adodc1);
}

// Joins the filter to the base condition; an empty filter leaves the base condition alone. Rows
// run from oldest to newest, with `id` settling equal times, so the last row is the latest task.
void workgl::showTasks(const ado::Bound& condition) {
    condition_ = condition;
    bindGrid(Adodc1, DataGrid1,
             QStringLiteral("select pname, title, lj, enddate, State, pcontent2, userid, id from Performance where ") +
                 tasks::baseCondition() + (condition.isEmpty() ? ado::Bound() : QStringLiteral(" and ") + condition) +
                 QStringLiteral(" order by addtime asc, id asc"),
             kColumns);
    moveToLast(Adodc1);
}

// The caption count, 7, is also the zero-based position of `id`, the key column for the refresh.
void workgl::reloadFirst() { refreshGrid(Adodc1, DataGrid1, static_cast<int>(kColumns.size())); }

// Runs on each MoveComplete of the data control. On an empty list the boxes keep what they held,
// and a task without a valid end date leaves the date box unchanged.
void workgl::fillEditArea() {
    if (Adodc1->eof()) return;
    auto text = [this](const char* c) { return Adodc1->currentText(QString::fromLatin1(c)); };
    Text1->setText(text("pname"));
    Text2->setCurrentText(text("lj"));
    const QDate end = ui::DateTreeBuilder::dateOf(Adodc1->current(QStringLiteral("enddate")));
    if (end.isValid()) sj->setDate(end);
    text3->setCurrentText(text("pcontent2"));
    // A task can be edited only while its state is "否"; a completed one turns the button off.
    Command2->setEnabled(text("State") == QStringLiteral("否"));
    setWindowTitle(QStringLiteral("成功一条线:任务->计划->入账....."));
}

// 0 stands for no current task, and the handlers below stop on it.
int workgl::currentTaskId() { return Adodc1->eof() ? 0 : Adodc1->current(QStringLiteral("id")).toInt(); }
QString workgl::currentTaskName() { return Adodc1->eof() ? QString() : Adodc1->currentText(QStringLiteral("pname")); }

// Prepares a blank task and arms Command1_Click. The placeholder put into the type box is not in
// `kTypes`, so adding is refused until a type is chosen.
void workgl::Command3_Click() {
    Text1->clear();
    Text2->setCurrentText(core::session().CurrentUserId);
    sj->setDate(QDate::currentDate());
    addFlag_ = QStringLiteral("新建");
    text3->setCurrentText(kChooseType);
}

void workgl::Command1_Click() {
    const QString type = text3->currentText().trimmed();
    if (!kTypes.contains(type)) {   // the placeholder or a typed text that is no type
        msg::info(kChooseType);
        return;
    }
    // The flag must still say "新建". Without a click on New, the boxes hold the current task, and
    // adding would publish a copy of it.
    if (addFlag_ != QStringLiteral("新建")) {
        msg::info(QStringLiteral("您未点新建，无法增加！"));
        return;
    }
    tasks::publish({Text1->text(), Text2->currentText().trimmed(), type, sj->date()});
    reloadFirst();
    // The list is in order of adding time, so a new task that passes the filter stands last and
    // becomes the current one.
    moveToLast(Adodc1);
    // Disarms the button: a second click on Add is refused until New is clicked again.
    addFlag_ = QStringLiteral("增加");
    msg::info(QStringLiteral("增加成功!!!"));
}

void workgl::Command2_Click() {
    const int id = currentTaskId();
    if (!id) return;
    // Returns 0 when the task is no longer there, which gives the "no task" message in place of
    // success.
    const int n = tasks::edit(id, {Text1->text(), Text2->currentText().trimmed(), text3->currentText(), sj->date()}, true);
    reloadFirst();
    msg::info(n ? QStringLiteral("成功!!!") : tasks::kNoTask);
}

// Asks the database, not the grid, who the assignee is, so a task reassigned since the list was
// loaded is refused.
void workgl::Command10_Click() {
    const int id = currentTaskId();
    if (!id) return;
    core::Session& s = core::session();
    // only the assignee completes a task
    if (s.ServerConn.Scalar(QStringLiteral("select count(*) from Performance where lj=? and id=?"), {s.CurrentUserId, id}).toInt() == 0) {
        msg::info(QStringLiteral("这是别人的任务,只能完成自己的任务!!!"));
        return;
    }
    // Taken before the refresh, which may move the current row; the label then shows where the
    // completed task stood.
    const int position = Adodc1->AbsolutePosition();
    const int n = tasks::complete(id, s.CurrentUserId, text3->currentText());
    zc1->setText(QString::number(position));
    reloadFirst();
    msg::info(n ? QStringLiteral("成功!!!") : tasks::kNoTask);
}

void workgl::Command4_Click() {
    const int id = currentTaskId();
    if (!id) return;
    // The name is read afresh by id, so the choice of window below does not depend on an outdated
    // grid or on text typed in the box. An invalid value means no such row.
    const QVariant name = core::session().MainConn.Scalar(QStringLiteral("select pname from Performance where id=?"), {id});
    if (!name.isValid()) {
        msg::info(QStringLiteral("没有找到这条任务！"));
        return;
    }
    // The end of the name picks the window: "新品策划书" opens `chs`, "整理仓库" opens `rwjh`.
    const QString window = name.toString().endsWith(QStringLiteral("策划书")) ? QStringLiteral("chs") : QStringLiteral("rwjh");
    if (auto open = ui::windowOpener(window)) open();
}

void workgl::Command6_Click() {
    showTasks(QStringLiteral("State=") + sql::value(QStringLiteral("否")) + QStringLiteral(" and lj=") + sql::value(core::session().CurrentUserId));
}
void workgl::Command5_Click() {
    showTasks(QStringLiteral("State=") + sql::value(QStringLiteral("完成")) + QStringLiteral(" and lj=") + sql::value(core::session().CurrentUserId));
}
// No state in the condition, so finished and unfinished tasks appear together.
void workgl::Command7_Click() { showTasks(QStringLiteral("lj=") + sql::value(core::session().CurrentUserId)); }
// Filters on `shijian`, not on the assignee in `lj`, so tasks handed to other people are included.
void workgl::Command11_Click() { showTasks(QStringLiteral("shijian=") + sql::value(core::session().CurrentUserId)); }

UI_REGISTER_FORM(workgl);

} // namespace staff
