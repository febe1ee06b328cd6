/*
 * Books typed order numbers as new rows of xinyu and counts the rows still at worktype '销售开单',
 * both within the account set and project of the session. Form_Load fills the source list ly from
 * xiangmu. Leaving the number box looks the number up and only warns; Command1_Click repeats the
 * lookup and refuses a number already taken before it inserts. Typed and stored numbers are split
 * by the same numbersOf, so both sides compare alike.
 */
#include "store_orders/settlement/xsdj.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/sql.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/ado/ado.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace settlement {

namespace {
const QString kRemark = QStringLiteral("Vennaro备注:");
// the kinds of order heads whose numbers an entry must not repeat
const QString kOrderHeads = QStringLiteral("worktype in ('销售开单','销售开单-已采集','今天要发货的客户','无货发客户','换货的客户','退货的客户')");

// Blank pieces are dropped, so "46456/ 567/" gives 46456 and 567, and a text of slashes alone
// gives an empty list.
QStringList numbersOf(const QString& text) {
    QStringList out;
    for (const QString& n : text.split(QLatin1Char('/'))) {
        const QString t = n.trimmed();
        if (!t.isEmpty()) out << t;
    }
    return out;
}
} // namespace

xsdj::xsdj() {
    setWindowTitle(QStringLiteral("销售开单"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("操作"));
    Text1 = ui::lineEdit(Frame1, "Text1");
    Text1->setMinimumWidth(320);
    ly = ui::editableCombo(Frame1, "ly");
    zippy = ui::lineEdit(Frame1, "zippy", kRemark);
    jja = ui::check(Frame1, "jja", QStringLiteral("是否需要加急发货"));
    isshop = ui::check(Frame1, "isshop", QStringLiteral("所有网店"));
    // Starting ticked makes Command2_Click count over all sources until the user unticks it.
    isshop->setChecked(true);
    Command1 = ui::button(Frame1, "Command1", QStringLiteral("增加"));
    Command2 = ui::button(Frame1, "Command2", QStringLiteral("查询"));

    auto* form = new QFormLayout(Frame1);
    form->addRow(QStringLiteral("订单号:多笔用/隔开 如:46456/56766787686/68678668"), Text1);
    form->addRow(QStringLiteral("订单来源:"), ly);
    form->addRow(QStringLiteral("订单备注:"), zippy);
    auto* checks = new QHBoxLayout;
    checks->addWidget(jja);
    checks->addWidget(isshop);
    checks->addStretch(1);
    form->addRow(QString(), checks);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch(1);
    form->addRow(QString(), buttons);
    auto* root = new QVBoxLayout(this);
    root->addWidget(Frame1);

    // Text1_LostFocus is reached through eventFilter, so without this line the early duplicate
    // warning would not appear.
    Text1->installEventFilter(this);
    ui::on(Command1, &QPushButton::clicked, this, &xsdj::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &xsdj::Command2_Click);
}

bool xsdj::eventFilter(QObject* o, QEvent* e) {
    // the focus leaves the box as its window goes: a closed window checks nothing
    if (o == Text1 && e->type() == QEvent::FocusOut && !ui::inClosedWindow(this)) ui::guarded([this] { Text1_LostFocus(); });
    // The event is passed on even after the check, since the line edit needs its own focus
    // handling.
    return ui::FormBase::eventFilter(o, e);
}

void xsdj::Form_Load() {
    core::Session& s = core::session();
    const ado::Rows r = s.ServerConn.Select(QStringLiteral("select title from xiangmu where ztname=? and xmname=? and f=68 order by id"),
                                            {s.CurrentAccountSet, s.CurrentProject});
    for (const QVariantList& v : r.rows) {
        if (ly->count() == 0) ly->setEditText(v.value(0).toString());
        ly->addItem(v.value(0).toString());
    }
    // With no titles found nothing is selected; the box is editable, so a source can still be
    // typed.
    if (ly->count() > 0) ly->setCurrentIndex(0);
}

QString xsdj::orderText() const {
    QString t = Text1->text().trimmed();
    t.remove(QLatin1Char('\n'));
    return t;
}

// Each number costs one query, and the first hit ends the search. LIKE alone would be too wide:
// for 123 it also finds a stored "91234/55", whose parts are 91234 and 55, so the row is passed
// over, while "123/55" counts. A hit whose taker is empty still returns a value; nullopt alone
// means that the number is free.
std::optional<QString> xsdj::existingTaker(const QString& number) {
    core::Session& s = core::session();
    const QStringList wanted = numbersOf(number);
    for (const QString& n : wanted) {
        // candidates by containment, then the whole numbers compared
        const ado::Rows r = ado::select(s.ServerConn, QStringLiteral("select taobaodanhao, jiedanren from xinyu where taobaodanhao like ") + sql::contains(n) +
                                                          QStringLiteral(" and ischild=0 and delf=0 and ") + kOrderHeads + QStringLiteral(" and zhangtao=") +
                                                          sql::value(s.CurrentAccountSet) + QStringLiteral(" and xiangmu=") + sql::value(s.CurrentProject));
        for (const QVariantList& v : r.rows)
            if (numbersOf(v.value(0).toString()).contains(n)) return v.value(1).toString();
    }
    return std::nullopt;
}

void xsdj::Text1_LostFocus() {
    if (orderText().isEmpty()) return;
    // Tests whether a row was found, not whether the taker has text, so a head without a taker
    // warns too.
    if (auto taker = existingTaker(orderText())) {
        msg::info(QStringLiteral("此单号已经存在或者存在包含单号,接单人为:") + *taker + QStringLiteral("。请检查。。。。"));
        jja->setChecked(false);
    }
}

void xsdj::Command1_Click() {
    const QString number = orderText();
    // Counts the numbers instead of testing the text for emptiness, so a lone "/" is refused as
    // well.
    if (numbersOf(number).isEmpty()) {
        msg::info(QStringLiteral("请输入订单号！"));
        Text1->setFocus();
        return;
    }
    // The lookup on leaving the box does not block anything, so the refusal has to happen here,
    // before the insert.
    if (existingTaker(number)) {
        jja->setChecked(false);
        msg::info(QStringLiteral("对不起！ 存在此单号 ！!"), QString(), msg::Icon::Critical);
        Text1->setFocus();
        return;
    }
    core::Session& s = core::session();
    QString columns = QStringLiteral("jiedanren, taobaodanhao, shopscr, zippy, id_key, zhangtao, xiangmu, worktype");
    QString marks = QStringLiteral("?, ?, ?, ?, ?, ?, ?, '销售开单'");
    // The seven values must stay in the order of the first seven columns. The worktype and the
    // optional dotxt are literals and take no parameter. A text such as "111/222" is stored whole
    // in one row, which is why existingTaker splits stored values.
    QVariantList values{s.CurrentUserId, number, ly->currentText(), zippy->text(), core::NewRecordKey(), s.CurrentAccountSet, s.CurrentProject};
    if (jja->isChecked()) {
        columns += QStringLiteral(", dotxt");
        marks += QStringLiteral(", '加急件'");
    }
    s.ServerConn.Execute(QStringLiteral("insert into xinyu (") + columns + QStringLiteral(") values (") + marks + QStringLiteral(")"), values);
    // The tick is cleared after each booking so that the next order is not marked urgent by
    // accident; the chosen source stays for a run of orders.
    jja->setChecked(false);
    msg::info(QStringLiteral("开单成功!!!"));
    zippy->setText(kRemark);
    Text1->clear();
}

void xsdj::Command2_Click() {
    core::Session& s = core::session();
    QString where = QStringLiteral("ischild=0 and delf=0 and worktype='销售开单' and zhangtao=? and xiangmu=?");
    QVariantList params{s.CurrentAccountSet, s.CurrentProject};
    if (!isshop->isChecked()) {
        where += QStringLiteral(" and shopscr=?");
        // Added together with the third placeholder, because the number of values must match the
        // question marks.
        params << ly->currentText();
    }
    // Counts rows, not numbers: a head holding "111/222" counts once.
    const int n = s.ServerConn.Scalar(QStringLiteral("select count(*) from xinyu where ") + where, params).toInt();
    const QString count = QString::number(n);
    if (isshop->isChecked())
        msg::info(n > 0 ? QString(QStringLiteral("还有  ") + count + QStringLiteral(" 个订单 信息正在采集中......")) : QStringLiteral("所有采集完成!!!"));
    else
        msg::info(n > 0 ? QString(ly->currentText() + QStringLiteral("还有  ") + count + QStringLiteral(" 信息正在采集中......"))
                        : QString(ly->currentText() + QStringLiteral("  采集完成!!!")));
}

} // namespace settlement

using settlement::xsdj;
UI_REGISTER_FORM(xsdj);
