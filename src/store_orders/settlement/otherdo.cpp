/*
 * Sets and clears the special-handling marks of one order, records its two resend waybills and
 * carries out its refund, payment and closing steps. The simple mark buttons are driven by the
 * plainMarkButtons table, the others have their own handlers, and all of them change the row
 * through write, which stores a follow-up note with the update. After a successful write, mydo
 * usually sets the buttons from the stored row again, and the sales list and order window are
 * refreshed. key_ selects the order and comes from the session's OrderTradeId; stored_ holds the
 * waybill texts last read or written.
 */
#include "store_orders/settlement/otherdo.h"
#include "core/helpers.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/textlines.h"
#include "platform/ado/ado.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace settlement {

namespace {
// Stands in both carrier lists until one is picked. recordWaybill and ship compare with this exact
// text to see that no carrier was chosen.
const QString kChoose = QStringLiteral("请选择快递");
const QString kNoRight = QStringLiteral("您没有操作权限！！！");
const QString kDone = QStringLiteral("操作成功！！！");
// Binds the key, the account set and the project in this order; write appends them after the
// values of its set clause.
const QString kLiveRow = QStringLiteral(" where id_key=? and delf=0 and zhangtao=? and xiangmu=?");
// The starting texts of the refund boxes also serve as the sign that nothing was filled in: the
// refund handlers refuse while a box still holds exactly its own text.
const QString kReasonDesign = QStringLiteral("退款原因：");
const QString kDetailDesign = QStringLiteral("退款明细：");
const QString kProofDesign = QStringLiteral("退款证明");
const QString kListDesign = QStringLiteral("成功交易清单");

// the two waybill rows: mark, waybill column, buttons, notes and messages
struct WaybillRow {
    // The column that ship sets to the cleared text. mydo reads the same column to decide whether
    // the row's buttons are visible.
    const char* mark;
    const char* cleared;
    const char* column;
    // The notes go into the order's follow-up record with the waybill text appended; the messages
    // are what the user sees.
    const char* recordNote;
    const char* recordMessage;
    const char* shipNote;
    const char* shipMessage;
};
// Index 0 is the 补发 row with kd1, Text1, p21 and bfkd; index 1 is the 重发 row with kd2, Text2, q3
// and cfkd. stored_ and the arrays in mydo use the same index, so the order must not change.
const WaybillRow kRows[2] = {
    {"p21", "非补发的客户", "bfkd", "补发货快递单号 录入成功,但未发货，等待发货中。。。。。。：:", "补发货快递单号 录入成功,但未发货，等待发货中。。。。。。",
     "补发货 成功：货物已经发出,等待客户签收中。。。。。", "补发货 成功：货物已经发出,等待客户签收中。。。。。！！！"},
    {"q3", "取消重发的客户", "cfkd", "重发货快递单号 录入成功：但未发货，等待发货中。。。。。。。", "重发货快递单号 录入成功：但未发货，等待发货中。。。。。。",
     "重发货成功成功：货物已经发出,等待客户签收中。。。。。", "重发货成功成功：货物已经发出,等待客户签收中。。。。！！！"},
};
} // namespace

// Keeps the button under its name, which is how the constructor connects it and mydo switches it.
// The names must agree with those in plainMarkButtons.
QPushButton* otherdo::makeButton(QWidget* parent, const char* name, const char* caption) {
    QPushButton* b = ui::button(parent, QString::fromUtf8(name), QString::fromUtf8(caption));
    buttons_.insert(QString::fromUtf8(name), b);
    return b;
}

otherdo::otherdo() {
    setWindowTitle(QStringLiteral("其他操作"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("其他操作"));
    auto* grid = new QGridLayout(Frame1);
    grid->setVerticalSpacing(3);
    int row = 0;
    // Puts a slash after the first widget only, so a plain row reads 是 / 取消, and a waybill row has
    // its carrier list, box and buttons after the slash. Each call moves row on by one.
    auto addRow = [&](const char* caption, QList<QWidget*> rest) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), Frame1), row, 0);
        auto* line = new QHBoxLayout;
        for (int i = 0; i < rest.size(); ++i) {
            line->addWidget(rest[i]);
            if (i == 0) line->addWidget(new QLabel(QStringLiteral("/"), Frame1));
        }
        line->addStretch(1);
        grid->addLayout(line, row, 1);
        ++row;
    };
    const QStringList carriers{QStringLiteral("申通快递"), QStringLiteral("圆通快递"), QStringLiteral("顺丰快递"), QStringLiteral("EMS"),
                               QStringLiteral("中通快递"), QStringLiteral("韵达快递"), QStringLiteral("天天快递"), QStringLiteral("其他快递"),
                               QStringLiteral("CCES")};
    kd1 = ui::editableCombo(Frame1, "kd1", carriers);
    kd1->setEditText(kChoose);
    kd2 = ui::editableCombo(Frame1, "kd2", carriers);
    kd2->setEditText(kChoose);
    Text1 = ui::lineEdit(Frame1, "Text1");
    Text2 = ui::lineEdit(Frame1, "Text2");
    for (QLineEdit* t : {Text1, Text2}) t->setMinimumWidth(170);
    for (QComboBox* c : {kd1, kd2}) c->setMinimumWidth(110);

    QPushButton* report = makeButton(Frame1, "Command23", "上报给库存发货");
    report->setStyleSheet(QStringLiteral("background-color: rgb(255, 165, 0);"));
    addRow("发货问题件：", {makeButton(Frame1, "Command1", "是"), makeButton(Frame1, "Command2", "取消")});
    grid->addWidget(report, 0, 2);
    addRow("跟单客户：", {makeButton(Frame1, "Command13", "是"), makeButton(Frame1, "Command14", "取消")});
    addRow("加急件：", {makeButton(Frame1, "Command26", "是"), makeButton(Frame1, "Command27", "取消")});
    addRow("疑难件：", {makeButton(Frame1, "Command21", "是"), makeButton(Frame1, "Command22", "取消")});
    addRow("补发的客户：", {makeButton(Frame1, "Command5", "是"), kd1, Text1, makeButton(Frame1, "Command19", "录"), makeButton(Frame1, "Command6", "发货")});
    addRow("重发的客户：", {makeButton(Frame1, "Command17", "是"), kd2, Text2, makeButton(Frame1, "Command20", "录"), makeButton(Frame1, "Command18", "发货")});
    addRow("VIP客户：", {makeButton(Frame1, "Command3", "是"), makeButton(Frame1, "Command4", "取消")});
    addRow("电话客户：", {makeButton(Frame1, "Command15", "是"), makeButton(Frame1, "Command16", "否")});
    // Taken before addRow moves on. This is row 8, and the supplier refund block below is placed
    // in column 2 from there with a span of three, beside rows 8, 9 and 10: return, exchange and
    // rights claim.
    const int returnRow = row;
    addRow("特殊处理的退货：", {makeButton(Frame1, "Command7", "是"), makeButton(Frame1, "Command8", "取消")});
    {
        // the supplier refund on the right half of the return row
        Text5 = ui::make<QPlainTextEdit>(Frame1, "Text5");
        Text5->setPlainText(kProofDesign);
        Text5->setFixedHeight(48);
        Text5->setMinimumWidth(200);   // the proof text reads beside the firm's button
        auto* firm = new QHBoxLayout;
        firm->addWidget(new QLabel(QStringLiteral("退款的厂家："), Frame1));
        firm->addWidget(makeButton(Frame1, "Command31", "是"));
        firm->addWidget(new QLabel(QStringLiteral("/"), Frame1));
        auto* proof = new QVBoxLayout;
        proof->addWidget(Text5);
        proof->addWidget(makeButton(Frame1, "Command32", "取消"));
        firm->addLayout(proof);
        grid->addLayout(firm, returnRow, 2, 3, 1);
    }
    addRow("特殊处理的换货：", {makeButton(Frame1, "Command9", "是"), makeButton(Frame1, "Command10", "取消")});
    addRow("维权的客户：", {makeButton(Frame1, "Command11", "是"), makeButton(Frame1, "Command12", "取消")});

    Text3 = ui::make<QPlainTextEdit>(Frame1, "Text3");
    Text3->setPlainText(kReasonDesign);
    Text4 = ui::make<QPlainTextEdit>(Frame1, "Text4");
    Text4->setPlainText(kDetailDesign);
    pish = ui::make<QPlainTextEdit>(Frame1, "pish");
    pish->setPlainText(kListDesign + QLatin1Char('\n'));
    for (QPlainTextEdit* t : {Text3, Text4, pish}) {
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        t->setFixedHeight(52);
        t->setMinimumWidth(150);
    }
    {
        grid->addWidget(new QLabel(QStringLiteral("退款的客户："), Frame1), row, 0);
        auto* refund = new QHBoxLayout;
        refund->addWidget(Text3);
        refund->addWidget(makeButton(Frame1, "Command24", "确认退款"));
        refund->addWidget(Text4);
        refund->addWidget(makeButton(Frame1, "Command25", "退款完成"));
        grid->addLayout(refund, row, 1, 1, 2);
        ++row;
    }
    Frame2 = ui::make<QGroupBox>(Frame1, "Frame2", QStringLiteral("付款及审核"));
    {
        auto* pay = new QHBoxLayout(Frame2);
        pay->addWidget(makeButton(Frame2, "Command28", "付款"));
        pay->addWidget(makeButton(Frame2, "Command29", "单笔利润审核"));
        auto* closing = new QHBoxLayout;
        closing->addWidget(pish);
        closing->addWidget(makeButton(Frame1, "Command30", "交易成功且已评"));
        closing->addWidget(Frame2);
        closing->addStretch(1);
        grid->addLayout(closing, row, 0, 1, 3);
    }
    grid->setColumnStretch(1, 1);
    // the waybill buttons show only on a marked row: their room stays, so the
    // window does not widen and squeeze the refund boxes when a mark is set
    for (const char* name : {"Command19", "Command6", "Command20", "Command18"}) {
        QSizePolicy keep = button(QString::fromUtf8(name))->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        button(QString::fromUtf8(name))->setSizePolicy(keep);
    }
    auto* root = new QVBoxLayout(this);
    root->addWidget(Frame1);

    // Each handler keeps a pointer to its table entry, not a copy, so the table behind
    // plainMarkButtons has to outlive the window. Each name in it needs a button made above.
    for (const MarkButton& def : plainMarkButtons()) {
        const MarkButton* d = &def;
        ui::on(button(QString::fromUtf8(def.name)), &QPushButton::clicked, this, [this, d] { plainMark(*d); });
    }
    ui::on(button("Command19"), &QPushButton::clicked, this, [this] { recordWaybill(0); });
    ui::on(button("Command20"), &QPushButton::clicked, this, [this] { recordWaybill(1); });
    ui::on(button("Command6"), &QPushButton::clicked, this, [this] { ship(0); });
    ui::on(button("Command18"), &QPushButton::clicked, this, [this] { ship(1); });
    ui::on(button("Command23"), &QPushButton::clicked, this, &otherdo::Command23_Click);
    ui::on(button("Command24"), &QPushButton::clicked, this, &otherdo::Command24_Click);
    ui::on(button("Command25"), &QPushButton::clicked, this, &otherdo::Command25_Click);
    ui::on(button("Command28"), &QPushButton::clicked, this, &otherdo::Command28_Click);
    ui::on(button("Command29"), &QPushButton::clicked, this, &otherdo::Command29_Click);
    ui::on(button("Command30"), &QPushButton::clicked, this, &otherdo::Command30_Click);
    ui::on(button("Command32"), &QPushButton::clicked, this, &otherdo::Command32_Click);
}

// Read from the session at each call, so a check uses the user and role that hold at the moment of
// the click.
Who otherdo::who() const {
    core::Session& s = core::session();
    return {s.CurrentUserId, s.UserRole};
}

// Shows the refusal itself, so a caller only has to return.
bool otherdo::allowed(Right r) {
    if (hasRight(r, who())) return true;
    msg::info(kNoRight);
    return false;
}

// Runs at the first load and again from showEvent when another order is current. key_ must be set
// first, because mydo and the select below look the row up by it.
void otherdo::Form_Load() {
    key_ = core::session().OrderTradeId;
    // Without the manager right the whole frame is off. mydo still enables Command28 and Command29
    // by the row's values, but a button in a disabled frame stays disabled.
    Frame2->setEnabled(managerRight(who()));
    mydo();
    core::Session& s = core::session();
    // the order's number stands in the list box, as the order window shows it
    const ado::Rows r = s.ServerConn.Select(QStringLiteral("select taobaodanhao from xinyu") + kLiveRow, {key_, s.CurrentAccountSet, s.CurrentProject});
    if (!r.rows.empty()) pish->setPlainText(r.rows.front().value(0).toString());
}

// Reloads only if the session's order differs from key_. Shown again on the same order, the window
// keeps the texts already typed.
void otherdo::showEvent(QShowEvent* e) {
    ui::FormBase::showEvent(e);
    // opened again on another order: that one
    if (isLoaded() && key_ != core::session().OrderTradeId) ui::guarded([this] { Form_Load(); });
}

// Sets the buttons from a single read of the row. Values are looked up by column name, so the
// order of the select list does not matter. If the row is missing, buttons and boxes stay as they
// were.
void otherdo::mydo() {
    core::Session& s = core::session();
    const ado::Rows r = s.ServerConn.Select(QStringLiteral("select p12, more, gm, more1, p13, p21, p31, p23, p32, q1, q2, q3, zf, pday, fkuser, "
                                                           "biao, dotxt, bfkd, cfkd from xinyu") + kLiveRow,
                                            {key_, s.CurrentAccountSet, s.CurrentProject});
    if (r.rows.empty()) return;
    const QVariantList& v = r.rows.front();
    auto text = [&](const char* name) { return v.value(r.column(QString::fromUtf8(name))).toString(); };
    auto number = [&](const char* name) { return v.value(r.column(QString::fromUtf8(name))).toInt(); };
    // Enables exactly one of two opposite buttons. With p12 at 问题单, Command1 is off and Command2
    // on; another text or null counts as not set and gives the reverse.
    auto pair = [&](const char* set, const char* clear, bool isSet) {
        button(QString::fromUtf8(set))->setEnabled(!isSet);
        button(QString::fromUtf8(clear))->setEnabled(isSet);
    };
    pair("Command1", "Command2", text("p12") == QStringLiteral("问题单"));
    // These three follow the numbers that the handlers write: Command28 stores more=2, Command30
    // gm=-1, Command29 more1=1, and each button goes off once its own value is stored. Null reads
    // as 0, which leaves all three on.
    button("Command28")->setEnabled(number("more") != 2);
    button("Command30")->setEnabled(number("gm") != -1);
    button("Command29")->setEnabled(number("more1") != 1);
    pair("Command3", "Command4", text("p13") == QStringLiteral("VIP客户"));
    // This mark has no cancel button; shipping the parcel clears it. The record and ship buttons
    // are therefore visible only while the mark is set, and the 重发 row below works the same way.
    const bool resend = text("p21") == QStringLiteral("补发的客户");
    button("Command5")->setEnabled(!resend);
    button("Command6")->setVisible(resend);
    button("Command19")->setVisible(resend);
    pair("Command7", "Command8", text("p31") == QStringLiteral("退货的客户"));
    pair("Command9", "Command10", text("p23") == QStringLiteral("换货的客户"));
    pair("Command11", "Command12", text("p32") == QStringLiteral("维权的客户"));
    pair("Command13", "Command14", text("q1") == QStringLiteral("跟单的客户"));
    pair("Command15", "Command16", text("q2") == QStringLiteral("电话客户"));
    const bool reship = text("q3") == QStringLiteral("重发的客户");
    button("Command17")->setEnabled(!reship);
    button("Command18")->setVisible(reship);
    button("Command18")->setEnabled(reship);
    button("Command20")->setVisible(reship);
    pair("Command21", "Command22", text("zf") == QStringLiteral("疑难件"));
    // Off once the order is reported, and also when pday is 6, whatever fkuser says. ship writes
    // another text into fkuser, which makes reporting possible again unless pday is 6.
    button("Command23")->setEnabled(!(number("pday") == 6 || text("fkuser") == QStringLiteral("上报仓库发货")));
    // Both refund pairs share the column biao, so at most one of them counts as set, and writing
    // one refund state replaces the other.
    pair("Command24", "Command25", text("biao") == QStringLiteral("退款的客户"));
    pair("Command31", "Command32", text("biao") == QStringLiteral("退款的厂家"));
    pair("Command26", "Command27", text("dotxt") == QStringLiteral("加急件"));
    QLineEdit* boxes[2] = {Text1, Text2};
    QComboBox* lists[2] = {kd1, kd2};
    const char* columns[2] = {"bfkd", "cfkd"};
    // The column holds carrier and number in one text, and the box shows all of it, for example
    // 申通快递:123. When carrierOf finds no carrier, the list keeps the entry it has.
    for (int i = 0; i < 2; ++i) {
        stored_[i] = text(columns[i]);
        boxes[i]->setText(stored_[i]);
        const QString carrier = carrierOf(stored_[i]);
        if (!carrier.isEmpty()) lists[i]->setEditText(carrier);
    }
}

// The set clause carries question marks only for the given values; the three of kLiveRow are added
// after them. The note is written only when a row changed and before the commit, so a failure
// there leaves the update uncommitted. False means that the user has already been told, and
// callers just return.
bool otherdo::write(const QString& set, const QVariantList& values, const QString& note) {
    core::Session& s = core::session();
    QVariantList params = values;
    params << key_ << s.CurrentAccountSet << s.CurrentProject;
    bool changed = false;
    {
        // The inner block ends the transaction before the message box below opens, so it is not
        // held while the user reads.
        ado::Transaction t(s.ServerConn);
        changed = s.ServerConn.Execute(QStringLiteral("update xinyu set ") + set + kLiveRow, params) > 0;
        if (changed) {
            core::AddFollowUpNote(note, key_);
            t.commit();
        }
    }
    if (!changed) msg::info(QStringLiteral("订单不存在或已删除，没有任何修改。"));
    return changed;
}

void otherdo::refreshOrderWindow() { ui::callWindow(QStringLiteral("showxy"), QStringLiteral("din")); }

// Called only after write has succeeded. Everything is refreshed before the message, which waits
// for the user.
void otherdo::afterWrite() {
    mydo();
    // the sales list and the order window, where they are open
    ui::callWindow(QStringLiteral("cg_wg"), QStringLiteral("addXX"), {1});
    ui::callWindow(QStringLiteral("cg_wg"), QStringLiteral("tree2"));
    refreshOrderWindow();
    msg::info(kDone);
}

// One handler for all table-driven buttons: sets decides between the mark's two values. The column
// name comes from the table and is joined into the SQL, since a column cannot be a bound
// parameter; the value is bound.
void otherdo::plainMark(const MarkButton& def) {
    if (!allowed(def.right)) return;
    const QString value = QString::fromUtf8(def.sets ? def.mark.setValue : def.mark.clearValue);
    if (!write(QString::fromUtf8(def.mark.column) + QStringLiteral("=?"), {value}, QString::fromUtf8(def.note))) return;
    afterWrite();
}

// Stores the waybill and leaves the mark as it is, so the order still waits for shipping and its
// ship button stays visible. Only the order window is refreshed, because neither the marks nor the
// buttons change.
void otherdo::recordWaybill(int row) {
    const WaybillRow& w = kRows[row];
    QComboBox* list = row == 0 ? kd1 : kd2;
    QLineEdit* box = row == 0 ? Text1 : Text2;
    if (!allowed(Right::Waybill)) return;
    if (list->currentText() == kChoose) {
        msg::info(QStringLiteral("请选择快递!!!"));
        return;
    }
    // Carrier, colon and number are stored as one text: 圆通快递 with the number 123 becomes 圆通快递:123.
    // After a load the box holds such a full text, not a bare number, which is why it goes through
    // waybillOf with the stored text and the chosen carrier.
    const QString value = list->currentText() + QLatin1Char(':') + waybillOf(box->text(), stored_[row], list->currentText());
    if (!write(QString::fromUtf8(w.column) + QStringLiteral("=?"), {value}, QString::fromUtf8(w.recordNote) + value)) return;
    // mydo does not run here, so the copy must be updated by hand; the next waybillOf call needs
    // the text that is now in the row.
    stored_[row] = value;
    refreshOrderWindow();
    msg::info(QString::fromUtf8(w.recordMessage));
}

// Does not require recordWaybill first: the same update clears the mark, resets fkuser and stores
// the carrier and number now in the row's boxes.
void otherdo::ship(int row) {
    const WaybillRow& w = kRows[row];
    QComboBox* list = row == 0 ? kd1 : kd2;
    QLineEdit* box = row == 0 ? Text1 : Text2;
    if (!allowed(Right::Dispatch)) return;
    // a shipment names its carrier
    if (list->currentText() == kChoose) {
        msg::info(QStringLiteral("请选择快递!!!"));
        return;
    }
    const QString value = list->currentText() + QLatin1Char(':') + waybillOf(box->text(), stored_[row], list->currentText());
    // The mark's question mark comes before the waybill's, so the cleared text is passed first.
    // For row 0 this sets p21 to 非补发的客户 and bfkd to the waybill text.
    if (!write(QString::fromUtf8(w.mark) + QStringLiteral("=?, fkuser='非上报仓库发货', ") + QString::fromUtf8(w.column) + QStringLiteral("=?"),
               {QString::fromUtf8(w.cleared), value}, QString::fromUtf8(w.shipNote) + value))
        return;
    // With the mark cleared, mydo hides this row's record and ship buttons. The refresh is that of
    // afterWrite, but the closing message is the row's own.
    mydo();
    ui::callWindow(QStringLiteral("cg_wg"), QStringLiteral("addXX"), {1});
    ui::callWindow(QStringLiteral("cg_wg"), QStringLiteral("tree2"));
    refreshOrderWindow();
    msg::info(QString::fromUtf8(w.shipMessage));
}

void otherdo::Command23_Click() {
    if (!allowed(Right::AfterSales)) return;
    if (!msg::yesNo(QStringLiteral("您要进行上报 ，确认吗?"), QStringLiteral("确认"))) return;
    core::Session& s = core::session();
    // The decision rests on three columns that mydo does not load, so they are read at the moment
    // of the click.
    const ado::Rows r = s.ServerConn.Select(QStringLiteral("select worktype, thdh, txt2 from xinyu") + kLiveRow,
                                            {key_, s.CurrentAccountSet, s.CurrentProject});
    if (r.rows.empty()) {
        msg::info(QStringLiteral("订单不存在或已删除，没有任何修改。"));
        return;
    }
    const QVariantList& v = r.rows.front();
    // An empty answer means that the order may be reported; otherwise the answer is the text to
    // show.
    const QString refusal = reportRefusal(v.value(0).toString(), v.value(1).toString(), v.value(2).isNull() ? QString() : v.value(2).toString());
    if (!refusal.isEmpty()) {
        msg::info(refusal);
        return;
    }
    // Stores the very text that mydo looks for in fkuser, so the report button goes off on the
    // reload.
    if (!write(QStringLiteral("fkuser=?"), {QStringLiteral("上报仓库发货")}, QStringLiteral("  上报仓库 操作成功。。。 ！！！"))) return;
    afterWrite();
}

// The reason goes into the follow-up note only; the row itself gets just the mark in biao.
void otherdo::Command24_Click() {
    if (Text3->toPlainText() == kReasonDesign) {
        msg::info(QStringLiteral("请注明退款的原因!!!"));
        return;
    }
    if (!write(QStringLiteral("biao=?"), {QStringLiteral("退款的客户")},
               QStringLiteral("  特殊售后：需要退款的客户 ！！！\r\n 退款原因：") + ui::boxText(Text3)))
        return;
    afterWrite();
}

// Completing a refund writes a text of its own into biao and does not empty it. As that text is
// not 退款的客户, mydo enables Command24 again and turns Command25 off.
void otherdo::Command25_Click() {
    if (!allowed(Right::Finance)) return;
    if (Text4->toPlainText() == kDetailDesign) {
        msg::info(QStringLiteral("请注明退款的明细!!!"));
        return;
    }
    if (!write(QStringLiteral("biao=?"), {QStringLiteral("取消退款的客户")},
               QStringLiteral("  财务管理：退款操作完成  ！！！\r\n 退款明细：") + ui::boxText(Text4)))
        return;
    afterWrite();
}

// The value is a constant in the set clause, so no values are passed and write binds only the
// three of kLiveRow.
void otherdo::Command28_Click() {
    if (!allowed(Right::Finance)) return;
    if (!write(QStringLiteral("more=2"), {}, QStringLiteral("  订单付款成功 ！！！"))) return;
    afterWrite();
}

void otherdo::Command29_Click() {
    if (!write(QStringLiteral("more1=1"), {}, QStringLiteral("  订单利润审核成功 ！！！"))) return;
    afterWrite();
}

void otherdo::Command30_Click() {
    if (pish->toPlainText() == kListDesign) {
        msg::info(QStringLiteral("您没有填写清单！！！"));
        return;
    }
    if (!allowed(Right::Closing)) return;
    if (!write(QStringLiteral("gm=-1, more1=-1"), {}, QStringLiteral("  交易成功 ！！！"))) return;
    afterWrite();
}

// Ends the supplier refund. Finance rights are checked first, then the proof text, which must
// differ from the starting text of the box.
void otherdo::Command32_Click() {
    if (!allowed(Right::Finance)) return;
    if (Text5->toPlainText() == kProofDesign) {
        msg::info(QStringLiteral("退款证明！！！"));
        return;
    }
    // The proof is kept in the follow-up note under a line with the current time; the row records
    // only that the refund state ended.
    const QString note = QStringLiteral("  特殊售后：取消退款的厂家 取消成功 ！！！\r\n----------------结算证明清单: ") + core::nowStamp() +
                         QStringLiteral("----------------\r\n\r\n") + ui::boxText(Text5);
    if (!write(QStringLiteral("biao=?"), {QStringLiteral("取消退款的厂家")}, note)) return;
    afterWrite();
}

} // namespace settlement

using settlement::otherdo;
UI_REGISTER_MODAL_FORM(otherdo);
