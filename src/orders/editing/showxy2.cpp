/*
 * Runs one further operation on a single shop order. The order's key comes from the session in
 * Form_Load or from the caller in openOrder; buildList then reads the order's state, combines it
 * with the user's department into the offered operations and resets the inputs. Picking an
 * operation fills the reasons, and the button passes key, operation, reason and note to
 * editing::submit. After a success the order windows are called by name, and in one run mode the
 * list window as well.
 */
#include "orders/editing/showxy2.h"
#include "core/session.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/textlines.h"
#include "orders/editing/further_ops.h"

#include <QGridLayout>

showxy2::showxy2() {
    setWindowTitle(QStringLiteral("其他操作"));
    Combo1 = ui::editableCombo(this, "Combo1");
    Combo2 = ui::editableCombo(this, "Combo2");
    Text1 = ui::make<QPlainTextEdit>(this, "Text1");
    Command1 = ui::button(this, "Command1", QStringLiteral("提交"));
    for (QComboBox* c : {Combo1, Combo2}) {
        c->setEditText(editing::kChoose);
        c->setMinimumWidth(320);
        c->setInsertPolicy(QComboBox::NoInsert);   // a typed text never joins the offered list
    }
    auto* g = new QGridLayout(this);
    g->addWidget(ui::label(this, "Label1", QStringLiteral("操作类型")), 0, 0);
    g->addWidget(Combo1, 0, 1);
    g->addWidget(ui::label(this, "Label2", QStringLiteral("原因")), 1, 0);
    g->addWidget(Combo2, 1, 1);
    g->addWidget(ui::label(this, "Label3", QStringLiteral("备注")), 2, 0, Qt::AlignTop);
    g->addWidget(Text1, 2, 1);
    g->addWidget(Command1, 3, 1, Qt::AlignRight);
    g->setRowStretch(2, 1);
    g->setColumnStretch(1, 1);
    resize(520, 320);
    ui::on(Combo1, &QComboBox::activated, this, &showxy2::Combo1_Click);
    ui::on(Command1, &QPushButton::clicked, this, &showxy2::Command1_Click);
}

void showxy2::Form_Load() {
    // opened by name: the order the order window shows
    key_ = core::session().OrderTradeId;
    buildList();
}

// buildList queries by key_, so the key is replaced first; both steps come before ShowModal so
// that the window appears with the list of this order.
void showxy2::openOrder(const QString& key) {
    key_ = key;
    buildList();
    ShowModal();
}

void showxy2::buildList() {
    const core::Session& s = core::session();
    const ado::Rows r = core::session().ShopConn.Select(QStringLiteral("select TradeStatus, issd, ptype from G_Trade_TradeList where TradeID=?"),
                                                        {key_});
    // An order that is not found gives an empty row. value(n) then yields invalid variants instead
    // of reading past the end, so offeredOperations still gets its three arguments.
    const QVariantList row = r.rows.empty() ? QVariantList{} : r.rows.front();
    offered_ = editing::offeredOperations(s.UserDept, row.value(0), row.value(1), row.value(2));
    Combo1->clear();
    Combo1->addItems(offered_);
    // Filling an empty combo box selects its first entry. Dropping the selection and putting the
    // prompt back makes an untouched box equal kChoose, which Command1_Click tests for.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(editing::kChoose);
    Combo2->clear();
    Combo2->setEditText(editing::kChoose);
    Text1->clear();
}

void showxy2::Combo1_Click() {
    const editing::ReasonList r = editing::reasonsFor(core::session().ShopConn, Combo1->currentText());
    Combo2->clear();
    Combo2->addItems(r.items);
    Combo2->setEditText(r.text);
}

void showxy2::Command1_Click() {
    const QString op = Combo1->currentText();
    if (op == editing::kChoose) {
        msg::info(QStringLiteral("您还没有选择操作类型！"));
        return;
    }
    // a typed text must be one this user was offered for this order
    if (!offered_.contains(op)) {
        msg::info(QStringLiteral("操作类型不在可选列表中，请从列表中选择！"));
        return;
    }
    core::Session& s = core::session();
    const editing::SubmitResult r = editing::submit(s.ShopConn, key_, op, Combo2->currentText(), ui::boxText(Text1));
    // A refusal leaves the window and its inputs as they are, so the user can change the choice
    // and submit again.
    if (!r.ok()) {
        msg::info(r.refusal);
        return;
    }
    for (const QString& w : {QStringLiteral("showxy"), QStringLiteral("showxychren")}) {
        ui::callWindow(w, QStringLiteral("din"));
        ui::callWindow(w, QStringLiteral("addXX"));
    }
    if (s.RunMode == QStringLiteral("主程序")) {
        const QVariant listed = ui::callWindow(QStringLiteral("cg_wg"), QStringLiteral("addXX"), {1});
        // Only a valid answer of 0 brings up the "no data" message; an invalid variant means there
        // is no count to judge.
        if (listed.isValid() && listed.toInt() == 0) msg::info(QStringLiteral("没有信息！！！"));
    }
    msg::info(QStringLiteral("操作成功!"));
}

UI_REGISTER_MODAL_FORM(showxy2);
