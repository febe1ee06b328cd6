/*
 * Lists the rest requests in `dk` in one grid and writes the reviewer's verdict on the current
 * row. The kind buttons and Form_Load each build a condition, and showKinds turns it into the
 * grid's query, newest first. Opening the form narrows the list to pending requests, while a kind
 * button shows that kind in whatever state. The two verdict buttons meet in setState, which
 * updates by `id_key` and then refreshes the grid.
 */
#include "staff/user_kq.h"

#include "core/attendance.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/ado/datagrid.h"
#include "staff/staff_common.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace att = core::attendance;

namespace staff {

namespace {
// Captions for the first four columns of showKinds' query, in the same order; the fifth, `id_key`,
// has no caption.
const QList<GridColumn> kColumns{{QStringLiteral("用户"), 1500}, {QStringLiteral("名称"), 3600},
                                 {QStringLiteral("时间"), 2200}, {QStringLiteral("状态"), 1500}};
// Zero-based place of `id_key` in that query: userid 0, pname 1, addtime 2, state 3, id_key 4. It
// moves if the select list changes.
constexpr int kKeyColumn = 4;
} // namespace

user_kq::user_kq() {
    setWindowTitle(QStringLiteral("考勤统计"));
    setMdiChild(true);
    resize(900, 560);
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("操作区"));
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("正常休息"));
    Command2 = ui::button(Frame1, "Command2", QStringLiteral("申请请假"));
    Command3 = ui::button(Frame1, "Command3", QStringLiteral("申请调休"));
    Command4 = ui::button(Frame1, "Command4", QStringLiteral("审核通过"));
    Command5 = ui::button(Frame1, "Command5", QStringLiteral("审核不通过"));
    Adodc1Caption = ui::label(Frame1, "Adodc1Caption");
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(this, "DataGrid1");
    auto* row = new QHBoxLayout(Frame1);
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5}) row->addWidget(b);
    row->addWidget(Adodc1Caption, 1);
    auto* main = new QVBoxLayout(this);
    main->addWidget(Frame1);
    main->addWidget(DataGrid1, 1);
    ui::on(Command1, &QPushButton::clicked, this, &user_kq::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &user_kq::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &user_kq::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &user_kq::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, &user_kq::Command5_Click);
    // the caption names the user of the row being left
    ui::on(Adodc1, &ado::DataControl::MoveComplete, this, [this] {
        // Going from a row of user A to one of user B shows A and remembers B for the next move. A
        // null name, as after a new query, leaves the caption as it was.
        if (!leftUser_.isNull()) Adodc1Caption->setText(leftUser_);
        leftUser_ = Adodc1->eof() ? QString() : Adodc1->currentText(QStringLiteral("userid"));
    });
}

void user_kq::Form_Load() {
    writeStatus();
    showKinds(QStringLiteral("ptype in (") + sql::values({att::kRest, att::kLeave, att::kTimeOff}) + QStringLiteral(") and state=") +
              sql::value(att::kPending));
}

void user_kq::showKinds(const ado::Bound& condition) {
    // Forgets the old list's user first, so the first move in the new rows does not put that name
    // in the caption.
    leftUser_ = QString();
    bindGrid(Adodc1, DataGrid1,
             QStringLiteral("select userid, pname, addtime, state, id_key from dk where delf=0 and ") + condition +
                 QStringLiteral(" order by addtime desc"),
             kColumns);
}

void user_kq::Command1_Click() { showKinds(QStringLiteral("ptype=") + sql::value(att::kRest)); }
void user_kq::Command2_Click() { showKinds(QStringLiteral("ptype=") + sql::value(att::kLeave)); }
void user_kq::Command3_Click() { showKinds(QStringLiteral("ptype=") + sql::value(att::kTimeOff)); }
void user_kq::Command4_Click() { setState(att::kApproved); }
void user_kq::Command5_Click() { setState(att::kRefused); }

void user_kq::setState(const QString& state) {
    // With no current row there is no key to update.
    if (Adodc1->eof()) return;
    const QString key = Adodc1->currentText(QStringLiteral("id_key"));
    const int changed = att::setRestState(core::session().ServerConn, key, state);
    // Refreshed even when nothing was changed, so a request that has vanished also leaves the
    // grid.
    refreshGrid(Adodc1, DataGrid1, kKeyColumn);
    if (changed == 0) {
        msg::info(QStringLiteral("这条申请已不存在，没有修改任何数据！"));
        return;
    }
    msg::info(QStringLiteral("操作成功"));
}

UI_REGISTER_FORM(user_kq);

} // namespace staff
