// Adding to a money column inside one statement (a balance, a stock figure), so
// that two windows adding at once never overwrite each other's sum.
#pragma once
#include "core/amount.h"

#include <QString>
#include <QVariantList>

namespace ado { class Connection; }

namespace core {

// `column` of the rows of `table` that `where` selects (a condition with ? marks,
// bound from `whereValues`) grows by `delta`; NULL counts 0. The sum is rounded
// to four places in the statement: the embedded store adds binary numbers
// (0.1 + 0.2 is 0.30000000000000004 there), SQL Server's money keeps four
// places, so both stores keep the same decimal. `table` and `column` are the
// caller's own names, never typed text. Returns the number of rows changed.
int addToMoneyColumn(ado::Connection& conn, const QString& table, const QString& column, Amount delta, const QString& where,
                     const QVariantList& whereValues);

} // namespace core
