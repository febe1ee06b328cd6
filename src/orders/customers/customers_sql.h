// The customer list's statements apart from any widget, so they are tested and
// benchmarked alone: list statements as a condition with its bound values, one
// page of them, the marks, and the statistics rebuild.
#pragma once
#include "platform/ado/ado.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

namespace customers {

inline constexpr int kPageSize = 39;
// A result up to this size is put in list order apart from the database.
inline constexpr int kSortedApart = 2000;

// Customers meeting `where` (empty: all) with its values bound, largest
// CustomerID first; `top` > 0 keeps only that many.
struct ListQuery {
    QString where;
    QVariantList params;
    int top = 0;
    bool operator==(const ListQuery&) const = default;
};
// The 100 customers with the largest CustomerID.
ListQuery newest();
// A node key of the mark tree ("bktree_treepid_K_" + value): stat2 for "已搜索",
// stat3 for "已更新", else stat equal to the value.
ListQuery byMark(const QString& nodeKey);

// Registration days: from the start of `from`; unless `from` is `today`, up to
// the start of the day after `to`.
ListQuery byRegistration(const QDate& from, const QDate& to, const QDate& today);
// The search of the list: registration days, a spending figure between two
// exclusive bounds ("profittotal" or "projg"; empty: none) and a shop (nullopt:
// every customer whose shopid is set, the all-shops item).
ListQuery search(const QDate& from, const QDate& to, const QDate& today, const QString& figure, double low, double high,
                 std::optional<int> shop);

// One page of a list: the result's count and the rows of page `page` (1-based,
// clamped), each row the customer's columns plus ShopName.
struct Page {
    int count = 0;
    int page = 0;
    int pages = 0;
    ado::Rows rows;
    ListQuery query;       // the list it is a page of
    QList<qint64> keys;    // its CustomerIDs, largest first
};
// `shown`, the page on screen, lets the page after it, before it or itself be
// reached by key from its keys, where an offset would walk every key above the
// page; a page of another list, or further away, is reached by offset.
Page fetchPage(ado::Connection& conn, const ListQuery& q, int page, const Page* shown = nullptr);

// stat, stat2 and stat3 := mark on the customers of the id list (checked already).
int markIds(ado::Connection& conn, const QString& idList, const QString& mark);
// stat2 := "已搜索" (every search) or stat := "待电话" (the mass mark) on a list's customers.
int markAll(ado::Connection& conn, const ListQuery& q, const QString& column, const QString& mark);

// The statistics of the customers registered in the period (the rule of
// byRegistration; CustomerID 0 never), in one transaction and one statement:
// order count, sum of totals, the shop (the common one, -1 for several, 0 for
// none), the highest single-product amount over every one-line order (total per
// piece) with its article number, and stat3 "已更新". Returns the customers done.
int rebuild(ado::Connection& conn, const QDate& from, const QDate& to, const QDate& today);

} // namespace customers
