// What the category ledgers read alike: category names by id, the sums of an
// entry's money lines (exact, as core::Amount), the days an entry has run, and
// the ledger-entry kinds.
#pragma once
#include "core/amount.h"
#include "platform/ado/ado.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace category_ledgers {

inline const QString kTaskKind = QStringLiteral("cloud_tavorinq_com-rw");
inline const QString kPlanKind = QStringLiteral("cloud_tavorinq_com-gh");
inline const QString kIncomeKind = QStringLiteral("work-chongwushop");
inline const QString kLineKind = QStringLiteral("list");
inline const QString kOpen = QStringLiteral("未完成");
inline const QString kInProgress = QStringLiteral("处理中....");

// The Classid a sub-category node key names ("m1234" -> 1234); 0 for none.
int classIdOfKey(const QString& key);
// The ClassName of a category; nullopt when no row has that id.
std::optional<QString> className(ado::Connection& conn, int classId);

// Sums over the rows whose pid is the entry's id (any kind); a sum of no values is 0.
struct LineSums {
    core::Amount income;    // money1
    core::Amount expense;   // money3
};
LineSums lineSums(ado::Connection& conn, int entryId);
core::Amount incomeSum(ado::Connection& conn, int entryId);
// A number column as read: NULL, empty or not a number count 0.
core::Amount amountOf(const QVariant& v);

// Today on the computer's clock; tests fix it.
QDate today();
void setToday(std::function<QDate()> clock);   // empty: the real clock
// Midnights between a stored time and today: 0 on the day it was stored.
int daysSince(const QVariant& addtime);

// The text of a date as the computer's short date form writes it.
QString shortDate(const QDate& d);

} // namespace category_ledgers
