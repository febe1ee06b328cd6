/*
 * Lists tasks through a set of filter buttons and lets the current row be changed or completed. A
 * filter button supplies one SQL condition, showTasks joins it to the fixed conditions and binds
 * the grid, and the data control's MoveComplete signal copies the current record into the edit
 * boxes. Changing and completing act on that record's id, then reload the list and report by the
 * number of rows changed. Member filters, adding and completing for a member first ask for the
 * member picked in the staff list and stop without one.
 */
#include "staff/renwu.h"

#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/datetree.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/ado/datagrid.h"
#include "staff/staff_common.h"
#include "staff/tasks.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace staff {

namespace {
// The eight titles line up in order with the first eight columns that showTasks selects. The
// ninth, id, has no title and is there for currentId, so a new visible column belongs before it
// and needs a title here.
const QList<GridColumn> kColumns{{QStringLiteral("发布时间"), 1900}, {QStringLiteral("任务名称"), 2600},
                                 {QStringLiteral("任务负责人"), 1300}, {QStringLiteral("结束时间"), 1400},
                                 {QStringLiteral("是否完成"), 1000},  {QStringLiteral("完成时间"), 1300},
                                 {QStringLiteral("备注"), 2000},      {QStringLiteral("完成人"), 1000}};
} // namespace

renwu::renwu() {
    setWindowTitle(QStringLiteral("任务管理"));
    resize(1100, 620);
    fgh = ui::make<QGroupBox>(this, "fgh", QStringLiteral("操作区"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("任务完成情况"));
    Text1 = ui::lineEdit(fgh, "Text1");
    Text2 = ui::lineEdit(fgh, "Text2");
    Text3 = ui::lineEdit(fgh, "Text3");
    sj = ui::dateEdit(fgh, "sj");
    Command3 = ui::button(fgh, "Command3", QStringLiteral("新建"));
    Command1 = ui::button(fgh, "Command1", QStringLiteral("增加"));
    Command2 = ui::button(fgh, "Command2", QStringLiteral("修改"));
    Command4 = ui::button(fgh, "Command4", QStringLiteral("完成任务"));
    Command11 = ui::button(this, "Command11", QStringLiteral("自己发布的任务"));
    Command10 = ui::button(this, "Command10", QStringLiteral("完成任务"));
    Command9 = ui::button(this, "Command9", QStringLiteral("还原"));
    Command8 = ui::button(this, "Command8", QStringLiteral("自己完成"));
    Command7 = ui::button(this, "Command7", QStringLiteral("自己的任务"));
    Command5 = ui::button(this, "Command5", QStringLiteral("已完成"));
    Command6 = ui::button(Frame1, "Command6", QStringLiteral("未完成"));
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(Frame1, "DataGrid1");

    auto* edit = new QGridLayout(fgh);
    edit->addWidget(ui::label(fgh, "Label1", QStringLiteral("任务名称:")), 0, 0);
    edit->addWidget(Text1, 0, 1, 1, 3);
    edit->addWidget(ui::label(fgh, "Label2", QStringLiteral("负责人:")), 1, 0);
    edit->addWidget(Text2, 1, 1);
    edit->addWidget(ui::label(fgh, "Label3", QStringLiteral("结束时间:")), 1, 2);
    edit->addWidget(sj, 1, 3);
    edit->addWidget(ui::label(fgh, "Label4", QStringLiteral("完成备注:")), 2, 0);
    edit->addWidget(Text3, 2, 1, 1, 3);
    auto* eb = new QHBoxLayout;
    for (QPushButton* b : {Command3, Command1, Command2, Command4}) eb->addWidget(b);
    eb->addStretch(1);
    edit->addLayout(eb, 3, 0, 1, 4);
    auto* filters = new QHBoxLayout;
    for (QPushButton* b : {Command11, Command10, Command9, Command8, Command7, Command5}) filters->addWidget(b);
    filters->addStretch(1);
    auto* list = new QVBoxLayout(Frame1);
    list->addWidget(Command6, 0, Qt::AlignLeft);
    list->addWidget(DataGrid1, 1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(filters);
    main->addWidget(fgh);
    main->addWidget(Frame1, 1);

    ui::on(Command11, &QPushButton::clicked, this, &renwu::Command11_Click);
    ui::on(Command10, &QPushButton::clicked, this, &renwu::Command10_Click);
    ui::on(Command9, &QPushButton::clicked, this, &renwu::Command9_Click);
    ui::on(Command8, &QPushButton::clicked, this, &renwu::Command8_Click);
    ui::on(Command7, &QPushButton::clicked, this, &renwu::Command7_Click);
    ui::on(Command5, &QPushButton::clicked, this, &renwu::Command5_Click);
    ui::on(Command6, &QPushButton::clicked, this, &renwu::Command6_Click);
    ui::on(Command3, &QPushButton::clicked, this, &renwu::Command3_Click);
    ui::on(Command1, &QPushButton::clicked, this, &renwu::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &renwu::Command2_Click);
    ui::on(Command4, &QPushButton::clicked, this, &renwu::Command4_Click);
    // The edit boxes follow the record position, so what Command2 saves starts from the values of
    // the row it will write to.
    ui::on(Adodc1, &ado::DataControl::MoveComplete, static_cast<QObject*>(this), [this] { fillEditArea(); });
}

void renwu::Form_Load() {
    const core::Session& s = core::session();
    // Hiding the group hides its boxes and its four buttons together; both the role and the login
    // flag must match for it to show.
    fgh->setVisible(s.UserRole == QStringLiteral("BOSS") && s.NetLoggedIn == 1);
    // With no member picked this binds nothing, and RecordSource stays empty until a filter or
    // Command1 sets it.
    showMemberTasks(ado::Bound(QStringLiteral("userid=")));
}

// Builds the list query from the task conditions, the current project and the caller's fragment.
// An empty fragment must also drop its " and ", or the SQL would end in a dangling operator. The
// id as second sort key keeps tasks with the same addtime in a fixed order.
void renwu::showTasks(const ado::Bound& condition) {
    const core::Session& s = core::session();
    bindGrid(Adodc1, DataGrid1,
             QStringLiteral("select addtime, pname, lj, enddate, State, month2, pcontent2, userid, id from Performance where ") +
                 tasks::baseCondition() + QStringLiteral(" and xiangmu=") + sql::value(s.CurrentProject) +
                 (condition.isEmpty() ? ado::Bound() : QStringLiteral(" and ") + condition) + QStringLiteral(" order by addtime asc, id asc"),
             kColumns);
}

// The fragment must end with a column and "=", because the member's user id is appended directly:
// "lj=" becomes lj equal to that id.
void renwu::showMemberTasks(const ado::Bound& conditionBeforeMember) {
    const std::optional<Member> m = pickedMember();
    if (!m) return;
    showTasks(conditionBeforeMember + sql::value(m->userId));
}

void renwu::reload() { refreshGrid(Adodc1, DataGrid1, static_cast<int>(kColumns.size())); }

// Returns 0 when there is no current record, which the callers take as nothing to act on.
int renwu::currentId() { return Adodc1->eof() ? 0 : Adodc1->current(QStringLiteral("id")).toInt(); }

void renwu::fillEditArea() {
    if (Adodc1->eof()) return;
    auto text = [this](const char* c) { return Adodc1->currentText(QString::fromLatin1(c)); };
    Text1->setText(text("pname"));
    Text2->setText(text("lj"));
    const QDate end = ui::DateTreeBuilder::dateOf(Adodc1->current(QStringLiteral("enddate")));
    if (end.isValid()) sj->setDate(end);
    Text3->setText(text("pcontent2"));
    // 否 is the state tasks::publish writes and 完成 the one tasks::complete writes, so both
    // completing buttons are enabled only for a task that is still open.
    const bool open = text("State") == QStringLiteral("否");
    Command4->setEnabled(open);
    Command10->setEnabled(open);
}

// userid holds who completed a task: publishing leaves it out and tasks::complete fills it in.
void renwu::Command8_Click() { showMemberTasks(ado::Bound(QStringLiteral("userid="))); }
// The state test comes first because the fragment has to end in "userid=" for the member's id to
// follow.
void renwu::Command5_Click() { showMemberTasks(QStringLiteral("State=") + sql::value(QStringLiteral("完成")) + QStringLiteral(" and userid=")); }
// lj is the assignee, not the completer, so a task given to the member but still open can appear
// here and not under Command8.
void renwu::Command7_Click() { showMemberTasks(ado::Bound(QStringLiteral("lj="))); }
void renwu::Command6_Click() { showTasks(QStringLiteral("State=") + sql::value(QStringLiteral("否"))); }
void renwu::Command9_Click() { showTasks(ado::Bound()); }
// shijian holds the publisher's user id, as tasks::publish stores it there, not a time.
void renwu::Command11_Click() { showTasks(QStringLiteral("shijian=") + sql::value(core::session().CurrentUserId)); }

// Prepares the boxes for a new task; nothing is stored until Command1 publishes it.
void renwu::Command3_Click() {
    Text1->clear();
    Text2->clear();
    sj->setDate(QDate::currentDate());
}

void renwu::Command1_Click() {
    // the window lists one member's tasks: without a picked member its refusal is
    // all that happens
    const std::optional<Member> m = pickedMember();
    if (!m) return;
    // The third value is the task type, which lands in pcontent2, the 备注 column, and stays there
    // until completion replaces it with the remark.
    tasks::publish({Text1->text(), Text2->text().trimmed(), QStringLiteral("等待完成"), sj->date()});
    // a list never shown (the member was picked after the load) starts as the load's
    if (Adodc1->RecordSource.isEmpty()) showTasks(QStringLiteral("userid=") + sql::value(m->userId));
    else reload();
    msg::info(QStringLiteral("增加成功!!!"));
}

void renwu::Command2_Click() {
    const int id = currentId();
    if (!id) return;
    // The empty type goes with false, so edit leaves pcontent2 alone; that column may already hold
    // a completion remark, which must survive a change of name or date.
    const int n = tasks::edit(id, {Text1->text(), Text2->text().trimmed(), QString(), sj->date()}, false);
    reload();
    // Zero rows means no task with this id exists any more, for example when it was removed after
    // the list was loaded.
    msg::info(n ? QStringLiteral("成功!!!") : tasks::kNoTask);
}

// Shared by both completing buttons, which differ only in whose user id is recorded. Text3 is read
// before the reload, since a record move during the reload would refill the box from the row.
void renwu::completeAs(const QString& completer) {
    const int id = currentId();
    if (!id) return;
    const int n = tasks::complete(id, completer, Text3->text());
    reload();
    msg::info(n ? QStringLiteral("成功!!!") : tasks::kNoTask);
}

void renwu::Command4_Click() { completeAs(core::session().CurrentUserId); }

void renwu::Command10_Click() {
    // Checked before the member so that an empty list does nothing at all, instead of asking the
    // user to pick a member first.
    if (!currentId()) return;
    if (const std::optional<Member> m = pickedMember()) completeAs(m->userId);
}

UI_REGISTER_MODAL_FORM(renwu);

} // namespace staff
