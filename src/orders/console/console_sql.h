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

namespace console {

// "DATEDIFF(day,RegTime,getdate()) <= " + days: the period condition.
QString periodCondition(int days);
// 90, 180, 366 or -1 for "三个月", "半年", "一年", "全部"; 0 for any other text.
int periodDays(const QString& periodText);

// Brings a kept statement to the chosen period: `periodText` is the period it was
// last brought to, `comboText`/`days` the period chosen now. Conditions on
// RegTime written in another form belong to the statement's own filter.
QString applyPeriod(QString sql, const QString& periodText, const QString& comboText, int days);

// The statement as it runs: each "DATEDIFF(day,RegTime|fahuodate,getdate()) <= n"
// or "= n" becomes a range on the column from `today` (same rows: a later date
// is "at most n days ago", as DATEDIFF's negative result is), so an index on the
// column serves it. The kept statement keeps its text; only the run differs.
QString withDateRanges(const QString& sql, const QDate& today);
// "select TradeID …" for a list statement "select * from G_Trade_TradeList …",
// the keys in list order; nullopt for any other statement.
std::optional<QString> keyStatement(const QString& listSql);

// The condition of the navigation node at `position` (1-based, in the order the
// nodes were added); nullopt for a position without a filter.
std::optional<QString> nodeCondition(int position);
// The whole statement of a node: its rows under the period, newest first
// (positions 10 and 12 by shipping date).
std::optional<QString> nodeStatement(int position, int days);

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
QString dateCondition(const Search& s);
// Outcome of a search kind: a new statement, the kept one again, or a typed
// value that is no number (courier key looked up by the caller).
struct SearchStatement {
    enum Kind { New, Keep, NotANumber } kind = Keep;
    QString sql;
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
