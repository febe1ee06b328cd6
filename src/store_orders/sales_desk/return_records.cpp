/*
 * Two windows for returned parcels built on one shared form: one stores a return as a row of
 * xinyu, the other shows such a row and looks for the order it belongs to. They are linked through
 * the session's OrderTradeId, which the first sets after saving and the second reads when it loads
 * and whenever it is shown. Reads and writes carry the session's account set and project, so a
 * record is found only under the pair it was saved with.
 */
#include "store_orders/sales_desk/return_records.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/textlines.h"
#include "platform/ado/ado.h"

#include <QClipboard>
#include <QFormLayout>
#include <QGuiApplication>
#include <QVBoxLayout>

namespace sales_desk {

namespace {
// Serves both as the prompt in the two combo boxes and as the mark for "nothing chosen" that
// saving tests for, so both uses must keep the same text. It is not an item of either list.
const QString kChoose = QStringLiteral("请选择");
}

// Builds the controls both windows share. The button is left unconnected here, because each
// derived constructor ties it to its own Command1_Click.
ReturnRecordForm::ReturnRecordForm(const QString& caption, const QString& command) {
    setWindowTitle(caption);
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("退件操作"));
    Combo1 = ui::editableCombo(Frame1, "Combo1",
                               {QStringLiteral("申通快递"), QStringLiteral("圆通快递"), QStringLiteral("韵达快递"), QStringLiteral("顺丰快递"),
                                QStringLiteral("中通快递"), QStringLiteral("EMS"), QStringLiteral("宅急送")});
    Combo1->setEditText(kChoose);
    Text1 = ui::lineEdit(Frame1, "Text1");
    Text2 = ui::make<QPlainTextEdit>(Frame1, "Text2");
    Text3 = ui::lineEdit(Frame1, "Text3");
    Text4 = ui::lineEdit(Frame1, "Text4");
    Text5 = ui::make<QPlainTextEdit>(Frame1, "Text5");
    Combo2 = ui::editableCombo(Frame1, "Combo2", {QStringLiteral("代发"), QStringLiteral("现发")});
    Combo2->setEditText(kChoose);
    for (QPlainTextEdit* t : {Text2, Text5}) {
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        t->setFixedHeight(70);
    }
    Command1 = ui::button(Frame1, "Command1", command);

    auto* form = new QFormLayout(Frame1);
    form->addRow(QStringLiteral("快递选择:"), Combo1);
    form->addRow(QStringLiteral("快递单号"), Text1);
    form->addRow(QStringLiteral("发件人信息:"), Text2);
    form->addRow(QStringLiteral("旺旺号"), Text3);
    form->addRow(QStringLiteral("订单号"), Text4);
    form->addRow(QStringLiteral("纸条留言："), Text5);
    form->addRow(QStringLiteral("退件类型："), Combo2);
    form->addRow(QString(), Command1);
    auto* root = new QVBoxLayout(this);
    root->addWidget(Frame1);
    resize(460, 440);
}

// trimmed() clears only the ends, so line breaks inside a pasted number are removed separately.
// Saving and searching both use this, which keeps the stored and the sought number in the same
// form.
QString ReturnRecordForm::orderNumber() const {
    QString n = Text4->text().trimmed();
    n.remove(QLatin1Char('\n'));
    return n;
}

tuijianjilu::tuijianjilu() : ReturnRecordForm(QStringLiteral("退件记录"), QStringLiteral("确认")) {
    ui::on(Command1, &QPushButton::clicked, this, &tuijianjilu::Command1_Click);
}

void tuijianjilu::Command1_Click() {
    // Only the untouched prompt is refused. The boxes are editable, so a courier or type outside
    // the lists is accepted as typed.
    if (Combo2->currentText() == kChoose || Combo1->currentText() == kChoose) {
        msg::info(QStringLiteral("您没有选择快递或者记录类型！！！"));
        return;
    }
    core::Session& s = core::session();
    // Made before the insert because the same key is needed again afterwards for OrderTradeId.
    const QString key = core::NewRecordKey();
    // The column names say little about their content: pname takes the 旺旺号, txt1 the courier
    // number, txt2 the sender, txt5 the note and cgtype the return type. The eleven values must
    // follow the order of the marks; showRecord reads the same columns back.
    s.ServerConn.Execute(QStringLiteral("insert into xinyu (userid, pname, kdname, txt1, taobaodanhao, txt2, txt5, atype, cgtype, id_key, "
                                        "zhangtao, xiangmu, worktype) values (?, ?, ?, ?, ?, ?, ?, '门店客户', ?, ?, ?, ?, '退件记录')"),
                         {s.CurrentUserId, Text3->text(), Combo1->currentText(), Text1->text(), orderNumber(), ui::boxText(Text2),
                          ui::boxText(Text5), Combo2->currentText(), key, s.CurrentAccountSet, s.CurrentProject});
    // "退件信息" shows the record saved last
    s.OrderTradeId = key;
    msg::info(QStringLiteral("记录成功!!!"));
    // Putting the prompts back also means another click on the button stops at the check above
    // until new choices are made.
    Combo1->setEditText(kChoose);
    Combo2->setEditText(kChoose);
    for (QLineEdit* t : {Text1, Text3, Text4}) t->clear();
    for (QPlainTextEdit* t : {Text2, Text5}) t->clear();
    ui::callWindow(QStringLiteral("cg_wg"), QStringLiteral("tree2"));
}

tuijianjulushow::tuijianjulushow() : ReturnRecordForm(QStringLiteral("退件信息"), QStringLiteral("订单查找")) {
    ui::on(Command1, &QPushButton::clicked, this, &tuijianjulushow::Command1_Click);
}

void tuijianjulushow::Form_Load() {
    showRecord();
}

// The compare avoids a second query when Form_Load has just shown this key, and leaves the boxes
// as they are when the same record is shown again.
void tuijianjulushow::showEvent(QShowEvent* e) {
    ReturnRecordForm::showEvent(e);
    // opened again on another record: show that one
    if (property("shownKey").toString() != core::session().OrderTradeId) ui::guarded([this] { showRecord(); });
}

void tuijianjulushow::showRecord() {
    core::Session& s = core::session();
    // Noted before the query, so a key without a matching row also counts as shown and is not
    // looked up again at the next show.
    setProperty("shownKey", s.OrderTradeId);
    // Emptying comes before the query so that, when no row is found, the early return leaves a
    // blank form and not the previous record.
    Combo1->setEditText(kChoose);
    Combo2->setEditText(kChoose);
    for (QLineEdit* t : {Text1, Text3, Text4}) t->clear();
    for (QPlainTextEdit* t : {Text2, Text5}) t->clear();
    const ado::Rows r = s.ServerConn.Select(QStringLiteral("select kdname, pname, txt1, txt2, taobaodanhao, txt5, cgtype from xinyu where delf=0 and "
                                                           "id_key=? and zhangtao=? and xiangmu=?"),
                                            {s.OrderTradeId, s.CurrentAccountSet, s.CurrentProject});
    if (r.rows.empty()) return;
    // Read by position in the select list, which differs from the order of the boxes: 1 is pname
    // for Text3, 2 is txt1 for Text1. A change to the list has to be followed here.
    const QVariantList& v = r.rows.front();
    Combo1->setEditText(v.value(0).toString());
    Text3->setText(v.value(1).toString());
    Text1->setText(v.value(2).toString());
    Text2->setPlainText(v.value(3).toString());
    Text4->setText(v.value(4).toString());
    Text5->setPlainText(v.value(5).toString());
    Combo2->setEditText(v.value(6).toString());
}

void tuijianjulushow::Command1_Click() {
    // the record itself carries the number: only order heads count
    if (Text4->text().isEmpty()) {
        msg::info(QStringLiteral("您没有单号"));
        return;
    }
    core::Session& s = core::session();
    // The number is matched as a part, so 123 also finds an order numbered 91234. isnull is needed
    // because a NULL worktype would make "not in" unknown and drop ordinary orders from the count.
    // The pattern's value is joined in ahead of the account set and project, as its mark comes
    // first.
    const int found = ado::scalar(s.ServerConn, QStringLiteral("select count(*) from xinyu where taobaodanhao like ") + sql::contains(orderNumber()) +
                                                    ado::Bound(QStringLiteral(" and ischild=0 and delf=0 and isnull(worktype,'') not in ('退件记录','发货清单','问题清单') "
                                                                              "and zhangtao=? and xiangmu=?"),
                                                               {s.CurrentAccountSet, s.CurrentProject}))
                          .toInt();
    if (found == 0) {
        msg::info(QStringLiteral("对不起！不存在此单号 ！!"), QString(), msg::Icon::Critical);
        return;
    }
    // What is copied is the courier number of the return, not the order number that was searched
    // for.
    QGuiApplication::clipboard()->setText(Text1->text());
    msg::info(QStringLiteral("信息搜索到．快递单号已经复制，您可以直接粘贴 ！!"), QString(), msg::Icon::Critical);
}

} // namespace sales_desk

using sales_desk::tuijianjilu;
using sales_desk::tuijianjulushow;
// The macro is given the bare class names, which the using declarations above make visible outside
// the namespace.
UI_REGISTER_FORM(tuijianjilu);
UI_REGISTER_FORM(tuijianjulushow);
