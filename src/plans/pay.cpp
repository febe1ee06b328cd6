/*
 * Lists pay and expense entries from Performance, filters them and adds new ones. The same window
 * serves two uses, chosen by member_: entries for a staff member picked in usergl, or the
 * signed-in user's own. Each filter button goes through showList, which stores its condition and
 * parameters, binds the grid and puts the sum in the window title. Adding, deleting and settling
 * write to the database and then call reload, which keeps the present filter. Form_Load must fill
 * Text1 first, because the per-user filters take the user id from it.
 */
#include "plans/pay.h"

#include "core/session.h"
#include "core/sql.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/textlines.h"
#include "platform/ado/ado.h"
#include "platform/ado/datagrid.h"
#include "plans/plans_common.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace plans {

namespace {
// Seven headed columns for a statement that selects eight fields. The eighth, id, has no heading
// here, but Delete_Click and Settle_Click read it from the current row.
const QList<Column> kColumns{{QStringLiteral("发放时间"), 1900}, {QStringLiteral("登录名"), 1200}, {QStringLiteral("姓名"), 1200},
                             {QStringLiteral("金额"), 1100},     {QStringLiteral("备注"), 2600}, {QStringLiteral("类别"), 1200},
                             {QStringLiteral("状态"), 1100}};
// These texts are stored in lj as they stand, and the filter buttons compare with the same
// literals. Rewording one here without its button, or without the stored rows, would make that
// filter miss entries.
const QStringList kCategories{QStringLiteral("工资"),     QStringLiteral("办公"),         QStringLiteral("个人"),
                              QStringLiteral("项目"),     QStringLiteral("其他"),         QStringLiteral("公司存款"),
                              QStringLiteral("公司实物支出"), QStringLiteral("公司虚拟支出")};
const QString kChoose = QStringLiteral("请选择");
const QString kTitle = QStringLiteral("员工财务查询结果：");
// A piece of a where clause with one question mark. Whoever adds to it must add the parameters in
// the same order.
const QString kUser = QStringLiteral("UserId=?");
} // namespace

// Builds both forms of the window. With member set there are also the state box and the delete and
// settle buttons; without it Command10 and Command9 are null, so code that uses them has to test
// them first.
PayWindow::PayWindow(bool member) : member_(member) {
    setWindowTitle(QStringLiteral("员工财务查询"));
    resize(1000, 600);
    fr = ui::make<QGroupBox>(this, "fr", QString());
    Text1 = ui::lineEdit(fr, "Text1");
    Text1->setEnabled(false);
    gz = ui::lineEdit(fr, "gz", QStringLiteral("0"));
    lj = ui::editableCombo(fr, "lj", kCategories);
    lj->setCurrentText(kChoose);
    sm = ui::make<QPlainTextEdit>(fr, "sm");
    sm->setPlainText(QStringLiteral("备注\n"));
    sm->setMaximumHeight(60);
    State = ui::editableCombo(fr, "State", {QStringLiteral("应发"), QStringLiteral("欠款")});
    State->setCurrentText(QStringLiteral("应发"));
    State->setVisible(member);
    Command1 = ui::button(fr, "Command1", member ? QStringLiteral("ok") : QStringLiteral("增加"));
    auto* g = new QGridLayout(fr);
    g->addWidget(Text1, 0, 0);
    g->addWidget(ui::label(fr, "Label1", QStringLiteral("金额")), 0, 1);
    g->addWidget(gz, 0, 2);
    g->addWidget(lj, 0, 3);
    if (member) g->addWidget(State, 0, 4);
    g->addWidget(Command1, 0, 5);
    g->addWidget(sm, 1, 0, 1, 6);

    Command2 = ui::button(this, "Command2", QStringLiteral("工资"));
    Command3 = ui::button(this, "Command3", QStringLiteral("办公"));
    Command4 = ui::button(this, "Command4", QStringLiteral("项目"));
    Command5 = ui::button(this, "Command5", QStringLiteral("个人"));
    Command6 = ui::button(this, "Command6", QStringLiteral("其他"));
    Command7 = ui::button(this, "Command7", QStringLiteral("还原"));
    Command8 = ui::button(this, "Command8", QStringLiteral("所有欠款"));
    // The object names of these three depend on the form: Command11 is the deposit button with
    // member set and the virtual expense button without. Code should therefore use the pointers
    // and not look the buttons up by name.
    Deposit = ui::button(this, member ? "Command11" : "Command9", QStringLiteral("公司存款"));
    Virtual = ui::button(this, member ? "Command13" : "Command11", QStringLiteral("虚拟支出"));
    InKind = ui::button(this, member ? "Command12" : "shuzcm", QStringLiteral("实物支出"));
    Command10 = member ? ui::button(this, "Command10", QStringLiteral("删除")) : nullptr;
    Command9 = member ? ui::button(this, "Command9", QStringLiteral("欠款已清")) : nullptr;
    Adodc1 = ui::make<ado::DataControl>(this, "Adodc1");
    DataGrid1 = ui::make<ado::DataGrid>(this, "DataGrid1");
    auto* filters = new QHBoxLayout;
    for (QPushButton* b : {Command2, Command3, Command4, Command5, Command6, Command7, Command8, Deposit, Virtual, InKind, Command10, Command9})
        if (b) filters->addWidget(b);
    filters->addStretch(1);
    auto* main = new QVBoxLayout(this);
    main->addWidget(fr);
    main->addLayout(filters);
    main->addWidget(DataGrid1, 1);

    ui::on(Command1, &QPushButton::clicked, this, &PayWindow::Command1_Click);
    // Text1 is read when the button is clicked, not when it is connected, because the user id is
    // filled in only later by Form_Load. The category is copied into the handler, as the parameter
    // is gone by then.
    auto own = [this](QPushButton* b, const QString& category) {
        ui::on(b, &QPushButton::clicked, this, [this, category] {
            showList(kUser + QStringLiteral(" and lj=?"), {Text1->text(), category});
        });
    };
    own(Command2, QStringLiteral("工资"));
    own(Command3, QStringLiteral("办公"));
    own(Command4, QStringLiteral("项目"));
    own(Command5, QStringLiteral("个人"));
    own(Command6, QStringLiteral("其他"));
    ui::on(Command7, &QPushButton::clicked, this, [this] { showList(kUser, {Text1->text()}); });
    ui::on(Command8, &QPushButton::clicked, this, [this] { showList(kUser + QStringLiteral(" and State=?"), {Text1->text(), QStringLiteral("欠款")}); });
    // These filters carry no UserId condition, so they list the company entries of all users,
    // unlike the filters made by own.
    auto company = [this](QPushButton* b, const QString& category) {
        ui::on(b, &QPushButton::clicked, this, [this, category] { showList(QStringLiteral("lj=?"), {category}); });
    };
    company(Deposit, QStringLiteral("公司存款"));
    company(Virtual, QStringLiteral("公司虚拟支出"));
    company(InKind, QStringLiteral("公司实物支出"));
    if (Command10) ui::on(Command10, &QPushButton::clicked, this, &PayWindow::Delete_Click);
    if (Command9) ui::on(Command9, &QPushButton::clicked, this, &PayWindow::Settle_Click);
}

// Settles whose entries are shown. With member_ set it is the row selected in usergl, accepted
// only if buser still has that user with delf=0; otherwise it is the signed-in user, and the entry
// frame appears only for the BOSS role with NetLoggedIn equal to 1.
void PayWindow::Form_Load() {
    core::Session& s = core::session();
    if (member_) {
        // the staff member of usergl's selected row, checked against a live user
        auto* list = qobject_cast<QTreeWidget*>(ui::windowControl(QStringLiteral("usergl"), QStringLiteral("ListView1")));
        QTreeWidgetItem* row = list ? list->currentItem() : nullptr;
        const QString id = row ? row->text(0).trimmed() : QString();
        const QVariant live = id.isEmpty() ? QVariant()
                                           : s.ServerConn.Scalar(QStringLiteral("select UserId from buser where delf=0 and UserId=?"), {id});
        if (!live.isValid() || live.isNull()) {
            fr->setEnabled(false);
            // Disables the filter buttons as well, since without a user in Text1 they would have
            // nobody to list. The return skips showList, so condition_ is not set in this case.
            for (QPushButton* b : findChildren<QPushButton*>()) b->setEnabled(false);
            msg::info(QStringLiteral("请先在“员工工作综合管理”的员工列表中选择一个员工！"));
            return;
        }
        Text1->setText(live.toString());
        memberName_ = row->text(1);
    } else {
        fr->setVisible(s.UserRole == QStringLiteral("BOSS") && s.NetLoggedIn == 1);
        Text1->setText(s.CurrentUserId);
    }
    showList(kUser, {Text1->text()});
}

// Keeps the condition and its parameters so that showSum can apply the same filter later, also
// after a reload. The condition becomes part of the SQL text, so it must be fixed text with values
// passed only through params.
void PayWindow::showList(const QString& condition, const QVariantList& params) {
    condition_ = condition;
    params_ = params;
    bindGrid(Adodc1, DataGrid1, core::session().ServerConnStr2,
             QStringLiteral("select addtime, userid, pcontent2, money, pname, lj, State, id from Performance where delf=0 and ptype='员工工资发放' and ") +
                 ado::Bound(condition, params) + QStringLiteral(" order by addtime desc, id desc"),
             kColumns);
    showSum();
}

// Adds up the amounts of all entries under the current filter. kPay goes in front because its
// question mark comes before the condition: with the 工资 filter the values are kPay, the user id
// and 工资. With no matching rows SQL returns null for the sum, and sumText is handed that.
void PayWindow::showSum() {
    const QVariant sum = core::session().ServerConn.Scalar(
        QStringLiteral("select sum(money) from Performance where delf=0 and ptype=? and ") + condition_, QVariantList{kPay} + params_);
    setWindowTitle(kTitle + sumText(sum));
}

void PayWindow::reload() {
    refreshGrid(Adodc1, DataGrid1, static_cast<int>(kColumns.size()));
    showSum();
}

// Stops before writing if no category is chosen or the amount is not accepted. The category box is
// editable, so text other than the prompt is stored as the category.
void PayWindow::Command1_Click() {
    if (lj->currentText() == kChoose) {
        msg::info(QStringLiteral("请选择类别"));
        return;
    }
    const std::optional<core::Amount> amount = typedAmount(gz->text(), QStringLiteral("金额"));
    if (!amount) return;
    core::Session& s = core::session();
    // With member_ set the entry carries the staff member's name and the chosen state. Otherwise
    // it carries the signed-in user's name, and State is left to the table, as that box is not
    // shown.
    if (member_)
        s.ServerConn.Execute(QStringLiteral("insert into Performance (money, userid, pcontent2, lj, pname, ptype, State) values (?,?,?,?,?,?,?)"),
                             {amount->toSql(), Text1->text(), memberName_, lj->currentText(), ui::boxText(sm), kPay, State->currentText()});
    else
        s.ServerConn.Execute(QStringLiteral("insert into Performance (money, userid, pcontent2, lj, pname, ptype) values (?,?,?,?,?,?)"),
                             {amount->toSql(), Text1->text(), s.CurrentUserName, lj->currentText(), ui::boxText(sm), kPay});
    reload();
    lj->setCurrentText(kChoose);
    if (member_) gz->setText(QStringLiteral("0"));
    msg::info(QStringLiteral("成功!!!"));
}

// Removes the row itself and does not just set delf. The ptype condition limits this to pay
// entries, because Performance also holds other kinds of record, such as plan tasks.
void PayWindow::Delete_Click() {
    if (Adodc1->eof()) return;
    if (!msg::yesNo(QStringLiteral("确定删除？"))) return;
    core::session().ServerConn.Execute(QStringLiteral("delete from Performance where id=? and ptype=?"),
                                       {Adodc1->current(QStringLiteral("id")).toInt(), kPay});
    reload();
}

void PayWindow::Settle_Click() {
    if (Adodc1->eof()) return;
    // The position is noted before the reload and then limited to the new count. If the last of 5
    // debts is settled under the debt filter, 4 rows remain and min(5, 4) selects row 4. With an
    // empty list no position is set.
    const int at = Adodc1->AbsolutePosition();
    core::session().ServerConn.Execute(QStringLiteral("update Performance set State=? where id=? and ptype=?"),
                                       {QStringLiteral("欠款已清"), Adodc1->current(QStringLiteral("id")).toInt(), kPay});
    reload();
    if (Adodc1->count() > 0) Adodc1->setAbsolutePosition(std::min(at, Adodc1->count()));
}

UI_REGISTER_MODAL_FORM(yggz2);
UI_REGISTER_MODAL_FORM(yggz1);

} // namespace plans
