// Which navigation nodes of the order console list one order, and whether the
// counts beside those nodes count it: an order stands in exactly the nodes its
// state names, whatever operation (and whichever window) wrote that state.
#pragma once
#include "orders/console/console_sql.h"
#include "platform/ado/ado.h"

#include <QList>
#include <gtest/gtest.h>

namespace console_test {

// The nodes that list the order, by position; the nodes that test a day (the
// order's or its shipping day) are left out.
inline QList<int> nodesListing(ado::Connection& shop, int tradeId) {
    static const QList<int> byDay{3, 10, 12, 38, 39, 40, 41, 48};
    QList<int> out;
    for (int p = 1; p <= 100; ++p) {
        if (byDay.contains(p)) continue;
        const std::optional<QString> c = console::nodeCondition(p);
        if (!c) continue;
        if (shop.Scalar(QStringLiteral("select count(*) from G_Trade_TradeList where TradeID=? and (") + *c + QLatin1Char(')'), {tradeId}).toInt() > 0)
            out << p;
    }
    return out;
}

// With the order alone in the table: each count beside a node counts it exactly
// when the node lists it (count code, node position).
inline void expectCountsFollowNodes(ado::Connection& shop, const QList<int>& listed) {
    static const std::pair<int, int> pairs[] = {{20, 4},  {21, 5},   {23, 7},   {24, 8},   {25, 9},  {27, 11}, {30, 13},
                                                {301, 14}, {202, 15}, {29, 29}, {203, 56}, {47, 59}, {48, 60}};
    const QMap<int, qint64> counts = console::allCounts(shop, -1);
    for (const auto& [code, position] : pairs)
        EXPECT_EQ(counts.value(code), listed.contains(position) ? 1 : 0) << "count " << code << " beside node " << position;
}

} // namespace console_test
