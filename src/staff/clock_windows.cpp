/*
 * Records clock-ins, clock-outs and rest requests, and shows them in four grids read from the dk
 * table. The shared base window builds the controls and handles the buttons; each derived window
 * decides in Form_Load whose records are listed, sets owner_ and then calls bindLists. The buttons
 * write for the signed-in user, whereas the grids filter by owner_, so in user_dk2 a new record
 * need not appear in the lists. After a successful write the one affected grid is read again.
 */
#include "staff/clock_windows.h"

#include "core/attendance.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/ado/datagrid.h"
#include "staff/staff_common.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace att = core::attendance;

namespace staff {

namespace {
// With WorkStart 08:30 and WorkEnd 18:00 the caption reads "打卡区： {上班时间：08:30  下班时间：18:00}".
QString hoursCaption() {
    const core::Session& s = core::session();
    return QStringLiteral("打卡区： {上班时间：") + s.WorkStart + QStringLiteral("  下班时间：") + s.WorkEnd + QLatin1Char('}');
}
} // namespace

// The own flag sets the sort order of the lists and whether they jump to the last row. No data is
// bound here, because owner_ is not known until Form_Load.
ClockWindow::ClockWindow(bool own) : own_(own) {
    setWindowTitle(QStringLiteral("员工打卡系统"));
    resize(960, 600);
    Frame2 = ui::make<QGroupBox>(this, "Frame2", QStringLiteral("打卡区"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("休息记录"));
    Command1 = ui::button(Frame2, "Command1", QStringLiteral("上班打卡"));
    Command2 = ui::button(Frame2, "Command2", QStringLiteral("下班打卡"));
    Command3 = ui::button(Frame2, "Command3", QStringLiteral("请假"));
    Command4 = ui::button(Frame2, "Command4", QStringLiteral("申请调休"));
    Command5 = ui::button(Frame2, "Command5", QStringLiteral("休息"));
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    Adodc2 = ui::make<ado::DataControl>(this, "Adodc2");
    Adodc3 = ui::make<ado::DataControl>(this, "Adodc3");
    Adodc4 = ui::make<ado::DataControl>(this, "Adodc4");
    DataGrid1 = ui::make<ado::DataGrid>(Frame2, "DataGrid1");
    DataGrid2 = ui::make<ado::DataGrid>(Frame1, "DataGrid2");
    DataGrid3 = ui::make<ado::DataGrid>(Frame1, "DataGrid3");
    DataGrid4 = ui::make<ado::DataGrid>(Frame1, "DataGrid4");

    auto* buttons = new QHBoxLayout;
    // user_dk finds this row by its object name to put its check box in it; under another name the
    // box would be left out of the layout.
    buttons->setObjectName(QStringLiteral("buttons"));
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* f2 = new QVBoxLayout(Frame2);
    f2->addLayout(buttons);
    f2->addWidget(DataGrid1, 1);
    auto* f1 = new QGridLayout(Frame1);
    // Titles and grids are paired by position: DataGrid2 is ordinary rest, DataGrid3 leave and
    // DataGrid4 time off, matching the sources bound in bindLists.
    const char* titles[] = {"正常休息", "请假", "调休"};
    ado::DataGrid* grids[] = {DataGrid2, DataGrid3, DataGrid4};
    for (int i = 0; i < 3; ++i) {
        f1->addWidget(ui::label(Frame1, QStringLiteral("Label%1").arg(i + 1), QString::fromUtf8(titles[i])), 0, i);
        f1->addWidget(grids[i], 1, i);
    }
    auto* main = new QVBoxLayout(this);
    main->addWidget(Frame2, 3);
    main->addWidget(Frame1, 2);

    ui::on(Command1, &QPushButton::clicked, this, &ClockWindow::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &ClockWindow::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &ClockWindow::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &ClockWindow::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, &ClockWindow::Command5_Click);
}

// Needs owner_ set beforehand, since its value goes into the four queries. The user's own lists
// run oldest first and are moved to the last row, so the newest record is current; a picked
// member's lists run newest first and stay at the top.
void ClockWindow::bindLists() {
    const QString order = own_ ? QStringLiteral(" order by addtime asc") : QStringLiteral(" order by addtime desc");
    // the clock list shows name, time, state; the rest lists time and state
    const ado::Bound clockKinds = sql::values({att::clockKind(att::Clock::In), att::clockKind(att::Clock::Out)});
    bindGrid(Adodc1, DataGrid1,
             QStringLiteral("select pname, addtime, state from dk where delf=0 and UserId=") + sql::value(owner_) +
                 QStringLiteral(" and ptype in (") + clockKinds + QLatin1Char(')') + order,
             {{QStringLiteral("名称"), 4200}, {QStringLiteral("时间"), 2400}, {QStringLiteral("状态"), 1000}});
    const QList<GridColumn> rest{{QStringLiteral("时间"), 2000}, {QStringLiteral("状态"), 1300}};
    // The three rest grids differ only in ptype, so one builder serves them all; rows with delf
    // other than 0 are left out, as in the clock list.
    auto restSource = [&](const QString& kind) -> ado::Bound {
        return QStringLiteral("select addtime, state from dk where delf=0 and UserId=") + sql::value(owner_) +
               QStringLiteral(" and ptype=") + sql::value(kind) + order;
    };
    bindGrid(Adodc2, DataGrid2, restSource(att::kRest), rest);
    bindGrid(Adodc3, DataGrid3, restSource(att::kLeave), rest);
    bindGrid(Adodc4, DataGrid4, restSource(att::kTimeOff), rest);
    if (own_)
        for (ado::DataControl* dc : {Adodc1, Adodc2, Adodc3, Adodc4}) moveToLast(dc);
}

// The number counts from 1 and the arrays from 0, so 3 means Adodc3 with DataGrid3 at index 2. The
// column count must agree with bindLists: three for the clock list, two for the others. The move
// to the last row is repeated so that a record just added to the user's own list is in view.
void ClockWindow::refreshList(int which) {
    ado::DataControl* dcs[] = {Adodc1, Adodc2, Adodc3, Adodc4};
    ado::DataGrid* grids[] = {DataGrid1, DataGrid2, DataGrid3, DataGrid4};
    refreshGrid(dcs[which - 1], grids[which - 1], which == 1 ? 3 : 2);
    if (own_) moveToLast(dcs[which - 1]);
}

void ClockWindow::Command1_Click() {
    core::Session& s = core::session();
    // The check comes before the insert, so a refused clock-in writes nothing and leaves the list
    // as it was.
    if (att::blockedToday(s.ServerConn, s.CurrentUserId, att::Clock::In)) {
        msg::error(QStringLiteral("对不起！您已经[上班]打过卡 ！!"));
        return;
    }
    // A false result is reported as unusable work hours; the success message and the refresh are
    // reached only after the record was added.
    if (!att::addClockRecord(s.ServerConn, s.CurrentUserId, att::Clock::In, s.WorkStart)) {
        msg::info(att::kBadWorkHours);
        return;
    }
    refreshList(1);
    msg::info(QStringLiteral("上班打卡成功!!!"));
}

void ClockWindow::Command2_Click() {
    core::Session& s = core::session();
    // both windows clock out the signed-in user, so both apply his open-task gate
    if (const std::optional<QString> refusal = att::openTaskRefusal(att::TaskGate::ClockOut)) {
        msg::error(*refusal);
        // Besides the refusal, the task window is opened if it has an opener, so the user can deal
        // with the open tasks. This gate runs before the duplicate check, so open tasks are
        // reported first.
        if (auto open = ui::windowOpener(QStringLiteral("workgl"))) open();
        return;
    }
    if (att::blockedToday(s.ServerConn, s.CurrentUserId, att::Clock::Out)) {
        msg::error(QStringLiteral("对不起！您已经[下班]打过卡 ！!"));
        return;
    }
    if (!att::addClockRecord(s.ServerConn, s.CurrentUserId, att::Clock::Out, s.WorkEnd)) {
        msg::info(att::kBadWorkHours);
        return;
    }
    refreshList(1);
    msg::info(QStringLiteral("下班打卡成功!!!"));
}

// The second argument is the list to refresh, numbered as in refreshList: leave is 3, time off 4
// and ordinary rest 2. It has to match the kind, or the new request would not show in its grid.
void ClockWindow::Command3_Click() { askRest(att::kLeave, 3); }
void ClockWindow::Command4_Click() { askRest(att::kTimeOff, 4); }
void ClockWindow::Command5_Click() { askRest(att::kRest, 2); }

// Shared path of the three rest buttons: ask for a day, turn the answer into a date, refuse a
// conflicting day, then store the request and refresh its list. Each refusal returns before
// anything is written.
void ClockWindow::askRest(const QString& kind, int list) {
    core::Session& s = core::session();
    // The same text serves as the format example in the prompt and as the prefilled answer, so
    // accepting the box unchanged asks for today.
    const QString today = QDate::currentDate().toString(QLocale(QLocale::Chinese, QLocale::China).dateFormat(QLocale::ShortFormat));
    // a cancelled box answers an empty text, which is refused like any non-date
    const QString answer = msg::input(QStringLiteral("请输入要休息时间格式如：") + today, QStringLiteral("休息时间"), today).value_or(QString());
    const std::optional<QDate> day = att::restDate(answer);
    if (!day) {
        msg::info(att::badRestDateMessage());
        return;
    }
    // The conflict check is not given the kind, so leave, time off and ordinary rest are all
    // checked by the same call for that user and day.
    if (att::restConflicts(s.ServerConn, s.CurrentUserId, *day)) {
        msg::error(QStringLiteral("对不起！您已经申请过或者与其他时间(打卡一下班, 打卡一下班 )相冲突 ！!"));
        return;
    }
    att::addRestRequest(s.ServerConn, s.CurrentUserId, kind, *day);
    refreshList(list);
    msg::info(QStringLiteral("申请成功!!!"));
}

// ---- user_dk ----------------------------------------------------------------

user_dk::user_dk() : ClockWindow(true) {
    setMdiChild(true);
    Check1 = ui::check(Frame2, "Check1", QStringLiteral("上下班自动打卡"));
    // Position 0 places the check box ahead of the five buttons the base constructor added.
    if (auto* row = Frame2->findChild<QHBoxLayout*>(QStringLiteral("buttons"))) row->insertWidget(0, Check1);
    ui::on(Check1, &QCheckBox::clicked, this, &user_dk::Check1_Click);
}

void user_dk::Form_Load() {
    core::Session& s = core::session();
    if (s.AutoClock == QStringLiteral("打卡")) {
        // setChecked does not emit clicked, the signal the handler is connected to, hence the
        // direct call that follows.
        Check1->setChecked(true);
        Check1_Click();   // as a user's tick does: the switch is stored again
    }
    Frame2->setTitle(hoursCaption());
    writeStatus();
    // Must precede bindLists, which builds its queries from owner_.
    owner_ = s.CurrentUserId;
    bindLists();
}

// Keeps the session and the buser row in step: the session value is set first and then stored as
// UserQuestion. Form_Load ticks the box only for "打卡", so "no" or any other text counts as off.
void user_dk::Check1_Click() {
    core::Session& s = core::session();
    s.AutoClock = Check1->isChecked() ? QStringLiteral("打卡") : QStringLiteral("no");
    s.ServerConn.Execute(QStringLiteral("update buser set UserQuestion=? where usernum=?"), {s.AutoClock, s.UserNum});
}

// ---- user_dk2 ---------------------------------------------------------------

user_dk2::user_dk2() : ClockWindow(false) {}

void user_dk2::Form_Load() {
    // This plain title remains when no member is picked; otherwise it is replaced by one with the
    // member's id in brackets in front.
    Frame2->setTitle(hoursCaption());
    writeStatus();
    // the member of the staff list's selected row, by its record key
    if (const std::optional<Member> m = pickedMember(MemberBy::IdKey)) {
        owner_ = m->userId;
        Frame2->setTitle(QLatin1Char('[') + owner_ + QStringLiteral("] ") + hoursCaption());
    }
    // without a member the lists stay empty; the buttons still serve the signed-in user
    bindLists();
}

UI_REGISTER_FORM(user_dk);
UI_REGISTER_FORM(user_dk2);

} // namespace staff
