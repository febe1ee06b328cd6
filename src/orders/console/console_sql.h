// The order console's statements and texts apart from any widget: the node
// filters, the period part of the kept statement, the navigation counts, the
// search statements, the decoded list columns and the remark lines of the batch
// operations. The window (shop_dian) only wires these to its controls.
#pragma once
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/ado/ado.h"
#include "platform/ado/bound.h"

namespace console {

// "DATEDIFF(day,RegTime,getdate()) <= " + days: the period condition of a count.
QString periodCondition(int days);
// 90, 180, 366 or -1 for "三个月", "半年", "一年", "全部"; 0 for any other text.
int periodDays(const QString& periodText);

// The list's query as a value: the orders it chooses, apart from the period,
// which is applied each time it is rendered. Typed values stay bound in the
// condition; the texts of a query's statements do not change with them.
struct ListQuery {
    ado::Bound condition;   // the filter; empty text: every order
    QString order = QStringLiteral(" order by RegTime desc");
    bool period = true;     // carries the chosen period (a name or maker search starts without it)
    bool operator==(const ListQuery& o) const {
        return condition.text == o.condition.text && condition.values == o.condition.values && order == o.order && period == o.period;
    }
};

// Brings a kept query from the period it was last brought to (`periodText`) to
// the one chosen now: a query without the period gains it when the period moves
// from "全部" to a number of days.
void applyPeriod(ListQuery& q, const QString& periodText, const QString& comboText);

// A query rendered for a run: " from G_Trade_TradeList[ where …]" with its
// values, and its order. Each day condition of the filter and the period run as
// a range on the column from `today` ("at most n days ago", DATEDIFF's negative
// result included), so the column's index serves them; `ranged` says one does.
struct RenderedQuery {
    ado::Bound from;
    QString order;
    bool ranged = false;
};
RenderedQuery render(const ListQuery& q, int days, const QDate& today);

// A statement or condition as it runs: each "DATEDIFF(day,RegTime|fahuodate,
// getdate()) <= n" or "= n" becomes a range on the column from `today` (same
// rows: a later date is "at most n days ago", as DATEDIFF's negative result is),
// its dates bound among the statement's own values in the order of their marks.
ado::Bound dayRanges(const ado::Bound& statement, const QDate& today);

// The condition of the navigation node at `position` (1-based, in the order the
// nodes were added); nullopt for a position without a filter.
std::optional<QString> nodeCondition(int position);
// The query of a node: its rows under the period, newest first (positions 10
// and 12 by shipping date).
std::optional<ListQuery> nodeQuery(int position);

// The count code at the end of an item's LinkUrl: the last four characters
// without "k", "=" and "&", read as a number; nullopt when they are none.
std::optional<int> countCode(const QString& linkUrl);
// The statement counting code `code` under the period; nullopt for a code
// without a count.
std::optional<QString> countStatement(int code, int days);
// Every count of the tree: those of a day by their own statement over the date
// index, the others in one grouped scan of the order table (code 70 apart):
// code -> count.
QMap<int, qint64> allCounts(ado::Connection& conn, int days);

// ---- the list columns ----
struct OrderRow {
    QVariant TradeStatus, ptype, issd, thh, thhmesssage, TradeType, fahuodate, RegTime, predate;
    QVariant remark, customerremark;
};
QString typeText(const OrderRow& r);         // "订单类型"
QString shippingText(const OrderRow& r);     // "发货情况"
QString shippingTime(const OrderRow& r);     // "发货时间"
QString repeatText(const QVariant& predate); // "重复发货"
QString remarkMark(const OrderRow& r);       // "是否备注"
QString cashbackMark(const OrderRow& r);     // "是否反现"
QString shortDate(const QVariant& v);        // date only; empty without a value
QDateTime toDateTime(const QVariant& v);

// ---- search ----
struct Search {
    QString kind;       // text of searchlb, trimmed
    QString text;       // cleaned text
    QString region;     // text of Text2, trimmed
    bool dateRange = false;
    QDate from, to, today;
    int days = 90;
};
// Removes blanks, "T200P" and CR LF pairs.
QString cleanSearchText(QString typed);
// The date-range condition, empty when off.
ado::Bound dateCondition(const Search& s);
// Outcome of a search kind: a new statement, the kept one again, or a typed
// value that is no number (courier key looked up by the caller).
struct SearchStatement {
    enum Kind { New, Keep, NotANumber } kind = Keep;
    ListQuery query;
};
// `courierKey`: the LogisticID for "按发货快递查询".
SearchStatement searchStatement(const Search& s, int courierKey = -11001);

// ---- batch operations ----
// The 21 operations of Combo2, in order.
const QStringList& operations();
struct OpOrder {
    QString courier;     // courier label
    QString waybill;     // postid, empty when NULL
    QString oldStatus;   // issd, empty when NULL
    QString remark, customerremark;   // item 14
};
// One order's update: the statement (values as ? parameters) and its values.
struct OpUpdate {
    QString sql;
    QVariantList params;
    bool marketReset = false;
};
// `tradeId` is bound last.
OpUpdate operationUpdate(const QString& op, const OpOrder& o, const QString& now);
// The log note and form A's text without the leading line break.
QString operationNote(const QString& op, const OpOrder& o, const QString& now);

} // namespace console
