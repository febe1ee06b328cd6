/*
 * Counts orders per courier for a date range and a set of shops and writes the result as text.
 * Opening the window, pressing the button and choosing a shop entry all run query(). It takes the
 * shop ids from the text after the slash in Combo5, builds one condition on RegTime and one on
 * fahuodate, and then counts G_Trade_TradeList once or several times for each courier in kd.
 */
#include "orders/import/kdtj.h"
#include "core/session.h"
#include "core/sql.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

namespace {
// Starts with " and ", so it can only follow an existing condition. Either status text is enough
// for an order to count as shipped.
const QString kShipped = QStringLiteral(" and (issd like '%已包装等快递取件%' or issd like '%发货完成%')");
// The fixed ISO form goes into the statements, while shortDay follows the user's locale and serves
// only the heading.
QString dayText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
QString shortDay(const QDate& d) { return QLocale().toString(d, QLocale::ShortFormat); }
} // namespace

kdtj::kdtj() {
    setWindowTitle(QStringLiteral("快递发货统计"));
    da1 = ui::make<QDateEdit>(this, "da1");
    da1->setCalendarPopup(true);
    da2 = ui::make<QDateEdit>(this, "da2");
    da2->setCalendarPopup(true);
    Label1 = ui::label(this, "Label1", QStringLiteral("-"));
    Combo5 = ui::editableCombo(this, "Combo5");
    Combo5->setEditText(QStringLiteral("所有店铺"));
    Combo5->setMinimumWidth(200);
    Command1 = ui::button(this, "Command1", QStringLiteral("查询"));
    Text1 = ui::make<QPlainTextEdit>(this, "Text1");
    Text1->setReadOnly(true);

    auto* top = new QHBoxLayout;
    top->addWidget(da1);
    top->addWidget(Label1);
    top->addWidget(da2);
    top->addWidget(Combo5, 1);
    top->addWidget(Command1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(Text1, 1);
    resize(720, 480);

    ui::on(Command1, &QPushButton::clicked, this, &kdtj::Command1_Click);
    // QComboBox emits activated only for a choice by the user, so filling the box in Form_Load
    // starts no query; Form_Load calls query() itself once the list is complete.
    ui::on(Combo5, &QComboBox::activated, this, &kdtj::Combo5_Click);
}

void kdtj::Form_Load() {
    const QDate now = QDate::currentDate();
    da1->setDate(now);
    da2->setDate(now);
    const QString shops = core::session().UserShopList;
    Combo5->clear();
    Combo5->addItem(QStringLiteral("全部店铺/") + shops);
    if (auto ids = sql::idList(shops); ids && !ids->isEmpty()) {
        ado::Recordset rs(QStringLiteral("select ShopID, ShopName from G_Cfg_ShopList where ShopID in (") + *ids + QStringLiteral(")"),
                          core::session().ShopConn);
        for (; !rs.eof(); rs.MoveNext())
            Combo5->addItem(rs.text(QStringLiteral("ShopName")) + QStringLiteral("/") + rs.text(QStringLiteral("ShopID")));
    }
    Combo5->setCurrentIndex(0);
    query();
}

void kdtj::Command1_Click() { query(); }
void kdtj::Combo5_Click() { query(); }

void kdtj::query() {
    // The box is editable, so the ids come from the text, not from the item. "全部店铺/3,8" gives
    // "3,8"; a text without a slash gives no ids and ends in the warning.
    const QString entry = Combo5->currentText();
    const int slash = entry.indexOf(QLatin1Char('/'));
    const auto ids = slash < 0 ? std::nullopt : sql::idList(entry.mid(slash + 1));
    // a typed choice reaches the statement only as a list of whole numbers
    if (!ids || ids->isEmpty()) {
        msg::warn(QStringLiteral("请选择店铺：店铺编号必须是以逗号分隔的数字。"));
        return;
    }
    const QDate start = da1->date(), end = da2->date();
    ado::Bound r = QStringLiteral("  and RegTime>= ") + sql::value(dayText(start));
    ado::Bound f = QStringLiteral("  and fahuodate>= ") + sql::value(dayText(start));
    // With a start of today there is no upper bound and the end date plays no part. Otherwise the
    // bound is the day after the end: an end of 3 March gives "< 4 March", so times during 3 March
    // still count.
    if (start != QDate::currentDate()) {
        r += QStringLiteral(" and RegTime< ") + sql::value(dayText(end.addDays(1)));
        f += QStringLiteral(" and fahuodate< ") + sql::value(dayText(end.addDays(1)));
    }
    const QString shops = QStringLiteral("   and  shopid in(") + *ids + QStringLiteral(") ");
    r += shops;
    f += shops;

    ado::Connection& c = core::session().ShopConn;
    // Each condition passed in must be complete in itself, because it directly follows "where".
    // The callers therefore begin with the LogisticID test and append the parts that start with
    // "and".
    auto count = [&c](const ado::Bound& where) {
        return ado::scalar(c, QStringLiteral("select count(*) from G_Trade_TradeList where ") + where).toLongLong();
    };
    QString out = QStringLiteral("\n") + entry + QStringLiteral(" 统计日期：") + shortDay(start) + QStringLiteral(" 至 ") + shortDay(end) +
                  QStringLiteral("\n\n");
    Text1->setPlainText(out);
    ado::Recordset rs(QStringLiteral("select kdname, LogisticID from kd where ptype=0 order by id"), c);
    for (; !rs.eof(); rs.MoveNext()) {
        const QString id = QString::number(rs[QStringLiteral("LogisticID")].toLongLong());
        const QString head = rs.text(QStringLiteral("kdname")) + QStringLiteral("-") + id;
        const ado::Bound courier = QStringLiteral("LogisticID=") + sql::value(rs[QStringLiteral("LogisticID")].toLongLong());
        const qint64 n = count(courier + r);
        // The two shipped counts run only for couriers with orders, which spares idle couriers two
        // of the three statements. The first counts by RegTime, the second by fahuodate.
        if (n > 0)
            out += head + QStringLiteral(" 总订单数为：") + QString::number(n) + QStringLiteral("   实际发出：") +
                   QString::number(count(courier + r + kShipped)) + QStringLiteral("   综合发出：") +
                   QString::number(count(courier + f + kShipped)) + QStringLiteral("\n\n");
        else
            out += head + QStringLiteral(" 总订单数为：0\n\n");
        Text1->setPlainText(out);
    }
    // The totals are counted afresh rather than added up from the lines above. They include
    // couriers outside the ptype 0 list, so they can exceed the sum of the lines.
    const ado::Bound any(QStringLiteral("LogisticID<>0"));
    out += QString(43, QLatin1Char('-')) + QStringLiteral("\n总订单数为：") + QString::number(count(any + r)) +
           QStringLiteral("   实际发出：") + QString::number(count(any + r + kShipped)) + QStringLiteral("   综合发出：") +
           QString::number(count(any + f + kShipped));
    Text1->setPlainText(out);
}

UI_REGISTER_MODAL_FORM(kdtj);
