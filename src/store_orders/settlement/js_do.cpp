/*
 * Moves one store order through its settlement states by updating js_wd, and stores the amounts
 * together with the step to 已到款. Form_Load takes the key from the open settlement desk, mydo reads
 * the row and enables the button for the next state, and a forward click runs step and then done.
 * done reads the row again and refreshes the desk, so the buttons follow what is stored and not
 * what was clicked. The way back is mydo2, which writes only if the state it read is still in the
 * row.
 */
#include "store_orders/settlement/js_do.h"
#include "core/amount.h"
#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/ado/ado.h"
#include "store_orders/settlement/cg_js.h"
#include "store_orders/settlement/settlement_rules.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QVBoxLayout>

namespace settlement {

namespace {
// Binds the key, the account set and the project in this order, after any values of the set
// clause. Because of delf=0, an order marked deleted while the window is open counts as missing.
const QString kLiveRow = QStringLiteral(" where id_key=? and delf=0 and zhangtao=? and xiangmu=?");

// Tells the user which box is wrong and returns nullopt for text that is not a number, so
// Command2_Click can stop before anything is written.
std::optional<core::Amount> amountIn(QLineEdit* box, const QString& caption) {
    auto a = core::Amount::parse(box->text());
    if (!a) msg::info(QStringLiteral("“%1”必须填写数字！").arg(caption));
    return a;
}
} // namespace

js_do::js_do() {
    setWindowTitle(QStringLiteral("结算操作"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("操作流程"));
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("未到款"));
    Command2 = ui::button(Frame1, "Command2", QStringLiteral("已到款"));
    Command3 = ui::button(Frame1, "Command3", QStringLiteral("结算中"));
    Command4 = ui::button(Frame1, "Command4", QStringLiteral("已结清"));
    Command5 = ui::button(Frame1, "Command5", QStringLiteral("返回上一流程"));
    Frame2 = ui::make<QGroupBox>(Frame1, "Frame2", QStringLiteral("已到款操作"));
    // These are starting texts only; mydo replaces all four with the stored amounts as soon as it
    // finds the row.
    Text1 = ui::lineEdit(Frame2, "Text1", QStringLiteral("0"));
    Text2 = ui::lineEdit(Frame2, "Text2", QStringLiteral("0"));
    Text3 = ui::lineEdit(Frame2, "Text3", QStringLiteral("0.48"));
    Text4 = ui::lineEdit(Frame2, "Text4", QStringLiteral("0"));
    auto* amounts = new QFormLayout(Frame2);
    amounts->addRow(QStringLiteral("实到款："), Text1);
    amounts->addRow(QStringLiteral("进价："), Text2);
    amounts->addRow(QStringLiteral("分成比例："), Text3);
    amounts->addRow(QStringLiteral("已结清："), Text4);

    auto* steps = new QGridLayout(Frame1);
    steps->addWidget(Command1, 0, 0);
    steps->addWidget(Frame2, 0, 1, 4, 1);
    steps->addWidget(Command2, 1, 0);
    steps->addWidget(Command3, 2, 0);
    steps->addWidget(Command4, 3, 0);
    steps->addWidget(Command5, 4, 0, 1, 2);
    auto* root = new QVBoxLayout(this);
    root->addWidget(Frame1);

    ui::on(Command2, &QPushButton::clicked, this, &js_do::Command2_Click);
    ui::on(Command3, &QPushButton::clicked, this, &js_do::Command3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &js_do::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, &js_do::Command5_Click);
}

// The key is taken once, from the desk's selected row, and only if the desk is open and its tjs
// shows a number above 0. mydo runs in either case and disables the steps when no row is found.
void js_do::Form_Load() {
    if (ui::formLoaded<cg_js>()) {
        cg_js& desk = ui::form<cg_js>();
        if (desk.tjs->text().toInt() > 0) key_ = desk.selectedKey();
    }
    mydo();
    // Text4 shows the share that Command2_Click calculates, so it is not for typing. Disabling the
    // box itself holds even when mydo enables Frame2 around it.
    Text4->setEnabled(false);
}

// Returns the column's raw text, not the result of stateOf, because mydo2 compares it with the
// column again in its update.
std::optional<QString> js_do::storedState() {
    core::Session& s = core::session();
    const ado::Rows r = s.ServerConn.Select(QStringLiteral("select js_wd from xinyu") + kLiveRow, {key_, s.CurrentAccountSet, s.CurrentProject});
    if (r.rows.empty()) return std::nullopt;
    return r.rows.front().value(0).toString();
}

void js_do::mydo() {
    core::Session& s = core::session();
    const ado::Rows r = s.ServerConn.Select(QStringLiteral("select js_wd, js_sd, js_jj, js_fc, js_js1 from xinyu") + kLiveRow,
                                            {key_, s.CurrentAccountSet, s.CurrentProject});
    if (r.rows.empty()) {
        // nothing to settle: no step can change a row
        for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5}) b->setEnabled(false);
        Frame2->setEnabled(false);
        return;
    }
    const QVariantList& v = r.rows.front();
    const QString state = stateOf(v.value(0).toString());
    struct Row {
        const QString& state;
        bool paid, settling, settled, amounts;
    };
    // One entry per state, read as paid, settling, settled, amounts. A row at 已到款 matches the
    // second entry: only Command3 is enabled and the amounts are locked. Command1 is off in each
    // state and has no click handler; it only names the starting point.
    for (const Row& row : {Row{kUnpaid, true, false, false, true}, Row{kPaid, false, true, false, false},
                           Row{kSettling, false, false, true, false}, Row{kSettled, false, false, false, false}}) {
        if (row.state != state) continue;
        Command1->setEnabled(false);
        Command2->setEnabled(row.paid);
        Command3->setEnabled(row.settling);
        Command4->setEnabled(row.settled);
        Frame2->setEnabled(row.amounts);
    }
    // Stays on even in the first state, where mydo2 answers that there is nothing to go back to.
    Command5->setEnabled(true);
    // An amount that fromDb cannot deliver is shown as a default Amount.
    auto show = [](const QVariant& x) { return core::Amount::fromDb(x).value_or(core::Amount()).toPlain(); };
    Text1->setText(show(v.value(1)));
    Text2->setText(show(v.value(2)));
    Text3->setText(show(v.value(3)));
    Text4->setText(show(v.value(4)));
}

// The values must follow the question marks: the state, the extra amounts, then the three of
// kLiveRow. For Command2_Click that makes 1 + 4 + 3 = 8 values for 8 marks.
bool js_do::step(const QString& state, const QString& amounts, const QVariantList& values) {
    core::Session& s = core::session();
    QVariantList params{state};
    params << values << key_ << s.CurrentAccountSet << s.CurrentProject;
    return s.ServerConn.Execute(QStringLiteral("update xinyu set js_wd=?") + amounts + kLiveRow, params) > 0;
}

void js_do::refreshDesk() {
    if (!ui::formLoaded<cg_js>()) return;
    cg_js& desk = ui::form<cg_js>();
    desk.addXX();
    desk.tree2();
}

// Reloads even when nothing changed, because the row may be gone, and mydo then disables the
// steps. The message comes last, so the window and the desk are already up to date while it is
// open.
void js_do::done(bool changed) {
    mydo();
    refreshDesk();
    if (changed) msg::info(QStringLiteral(" 操作成功！！！"));
    else msg::info(QStringLiteral("订单不存在或已删除，没有任何修改。"));
}

// All three boxes must parse before the row is touched. The share is calculated here, not read
// from Text4, and goes into js_js1 in the same update as the state and its three inputs, so they
// are stored together or not at all.
void js_do::Command2_Click() {
    const auto received = amountIn(Text1, QStringLiteral("实到款"));
    if (!received) return;
    const auto price = amountIn(Text2, QStringLiteral("进价"));
    if (!price) return;
    const auto ratio = amountIn(Text3, QStringLiteral("分成比例"));
    if (!ratio) return;
    const core::Amount share = shareAmount(*received, *price, *ratio);
    const bool changed = step(kPaid, QStringLiteral(", js_sd=?, js_jj=?, js_fc=?, js_js1=?"),
                              {received->toSql(), price->toSql(), ratio->toSql(), share.toSql()});
    Frame2->setEnabled(false);
    done(changed);
}

// Passes the state alone, so the amounts stored by Command2_Click remain; the same holds for
// Command4_Click.
void js_do::Command3_Click() { done(step(kSettling)); }

void js_do::Command4_Click() { done(step(kSettled)); }

// Works from the state read now, not from the one shown when the window was last loaded. A row at
// 结算中 goes back to 已到款.
void js_do::mydo2() {
    const std::optional<QString> stored = storedState();
    if (!stored) {
        done(false);
        return;
    }
    const std::optional<QString> back = stepBack(stateOf(*stored));
    if (!back) {
        // the first state (or none of the four) has nothing before it
        mydo();
        refreshDesk();
        msg::info(QStringLiteral("已是第一个流程，没有任何修改。"));
        return;
    }
    // only the state changes; the amounts stay in the row
    core::Session& s = core::session();
    // The extra js_wd condition uses the text read above. If someone else moved the order in
    // between, no row matches, changed is false and done reports that nothing was modified.
    const bool changed = s.ServerConn.Execute(QStringLiteral("update xinyu set js_wd=?") + kLiveRow + QStringLiteral(" and js_wd=?"),
                                              {*back, key_, s.CurrentAccountSet, s.CurrentProject, *stored}) > 0;
    done(changed);
}

} // namespace settlement

using settlement::js_do;
UI_REGISTER_MODAL_FORM(js_do);
