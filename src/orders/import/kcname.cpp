/*
 * Builds the courier lookup window and answers region queries from the tables kd and kdmoney.
 * Opening it lists the kd rows with ptype 0 and, when the order console started it, runs one
 * lookup for the console's region text. The button and the Enter key both end in Command1_Click,
 * which reads Text2, writes the answer to Text3 and empties Text2 for the next region.
 */
#include "orders/import/kcname.h"
#include "core/session.h"
#include "core/sql.h"
#include "core/sql_bound.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace {
const QString kFromConsole = QStringLiteral("从这里启动");

// The order console's region box, read when the console opened this window.
QString consoleRegionText() {
    // The region is read live from the other window, found by window and control name. A missing
    // control gives an empty text, on which Command1_Click does nothing.
    QWidget* box = ui::windowControl(QStringLiteral("shop_dian"), QStringLiteral("Text3"));
    if (!box) return {};
    // QObject::property returns an invalid variant for a property the widget lacks. A
    // QPlainTextEdit has plainText but no text, so the second name is tried.
    QVariant t = box->property("text");
    if (!t.isValid()) t = box->property("plainText");
    return t.toString();
}
} // namespace

kcname::kcname() {
    setWindowTitle(QStringLiteral("快递分配"));
    Text1 = ui::make<QPlainTextEdit>(this, "Text1");
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("快速查询"));
    Label1 = ui::label(Frame1, "Label1", QStringLiteral("地区："));
    Text2 = ui::lineEdit(Frame1, "Text2");
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("查询"));
    Label2 = ui::label(Frame1, "Label2", QStringLiteral("查询结果："));
    Text3 = ui::lineEdit(Frame1, "Text3");
    Text3->setReadOnly(true);

    auto* g = new QGridLayout(Frame1);
    g->addWidget(Label1, 0, 0);
    g->addWidget(Text2, 0, 1);
    g->addWidget(Command1, 0, 2);
    g->addWidget(Label2, 1, 0);
    g->addWidget(Text3, 1, 1, 1, 2);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Text1, 1);
    v->addWidget(Frame1);
    resize(520, 440);

    ui::on(Command1, &QPushButton::clicked, this, &kcname::Command1_Click);
    // returnPressed carries no key code, so Enter is passed on as 13, the one value Text2_KeyPress
    // acts on.
    ui::on(Text2, &QLineEdit::returnPressed, static_cast<QObject*>(this), [this] { Text2_KeyPress(13); });
}

void kcname::Form_Load() {
    Text3->setText(QStringLiteral("无搜索结果！"));
    ado::Connection& shop = core::session().ShopConn;
    ado::Recordset rs(QStringLiteral("select kdname, LogisticID, kd from kd where ptype=0 order by id"), shop);
    QString list;
    while (!rs.eof()) {
        list += rs.text(QStringLiteral("kdname")) + QLatin1Char('-') + rs.text(QStringLiteral("LogisticID")) + rs.text(QStringLiteral("kd")) +
                QLatin1Char('\n');
        rs.MoveNext();
    }
    Text1->setPlainText(list);
    core::Session& s = core::session();
    if (s.StartedFromList == kFromConsole) {
        Text2->setText(consoleRegionText());
        Command1_Click();
        // The marker lives in the session, not in this window. Left set, it would run the
        // console's lookup again at the next opening.
        s.StartedFromList.clear();
    }
    Text2->clear();
}

void kcname::Text2_KeyPress(int KeyAscii) {
    if (KeyAscii == 13) Command1_Click();
}

void kcname::Command1_Click() {
    const QString typed = Text2->text().trimmed();
    if (typed.isEmpty()) return;
    QString key = typed;
    // Typing 广东省 searches for 广东, so rows written with or without the suffix match. The answer
    // still shows the region as typed.
    key.remove(QStringLiteral("省"));
    ado::Connection& shop = core::session().ShopConn;
    const ado::Bound inKd = QStringLiteral(" from kd where ptype=0 and kd like ") + sql::contains(key);
    if (ado::scalar(shop, QStringLiteral("select count(*)") + inKd + QStringLiteral(" and kdname is not null")).toInt() > 0) {
        QString courier = ado::scalar(shop, QStringLiteral("select top 1 kdname") + inKd + QStringLiteral(" order by id")).toString();
        const ado::Bound inMoney = QStringLiteral(" from kdmoney where kdname like ") + sql::contains(key);
        if (ado::scalar(shop, QStringLiteral("select count(*)") + inMoney + QStringLiteral(" and bestmoeny is not null")).toInt() > 0) {
            QVariant price = ado::scalar(shop, QStringLiteral("select top 1 bestmoeny") + inMoney + QStringLiteral(" order by id"));
            Text3->setText(courier + QStringLiteral("->") + typed + QStringLiteral("-> ") + QString::number(price.toDouble(), 'g', 15) +
                           QStringLiteral("元"));
        } else {
            Text3->setText(courier + QStringLiteral("->") + typed + QStringLiteral("->  ？ 元 （可能未记录金额）"));
        }
    } else {
        Text3->setText(QStringLiteral("查询结果不存在！"));
    }
    Text2->clear();
}

UI_REGISTER_MODAL_FORM(kcname);
