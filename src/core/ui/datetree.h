// Date trees of reports and plans: under a root, year nodes ("2026年"), month
// nodes ("5月") and day nodes ("3日"), numbers without leading zeros. Keys are
// the tree's prefix + "_boot" (root), "_K_" + year, "_K_D_" + year and month
// (the two numbers joined) and, for a day, "_treeid_K_" + what the caller names
// it by (a record key, a date). Rows come in date order; a day gets one node,
// for its first row.
#pragma once
#include <QDate>
#include <QHash>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace ui {

class DateTreeBuilder {
public:
    // Adds the root node (text rootText) at the top of the tree; the tree is not cleared.
    DateTreeBuilder(QTreeWidget* tree, const QString& prefix, const QString& rootText);

    QTreeWidgetItem* root() const { return root_; }
    // The day node of the row's date, with its year and month made as needed;
    // nullptr when the date already has a day node (a later row of that day).
    QTreeWidgetItem* addDay(const QDate& date, const QString& dayKey, const QString& marks = QString());
    bool hasDay(const QDate& date) const { return days_.contains(date); }

    static QString rootKey(const QString& prefix) { return prefix + QStringLiteral("_boot"); }
    static QString yearKey(const QString& prefix, int year) { return prefix + QStringLiteral("_K_") + QString::number(year); }
    static QString monthKey(const QString& prefix, int year, int month) {
        return prefix + QStringLiteral("_K_D_") + QString::number(year) + QString::number(month);
    }
    static QString dayKey(const QString& prefix, const QString& name) { return prefix + QStringLiteral("_treeid_K_") + name; }
    // A date as a day key names it ("2026-5-3"), and back (invalid when the key holds none).
    static QString dateName(const QDate& d);
    static QDate dateOfDayKey(const QString& prefix, const QString& key);
    // A stored date and time ("yyyy-MM-dd HH:mm:ss", "yyyy/M/d ...", a date) as a date.
    static QDate dateOf(const QVariant& stored);
    // A stored date a tree shows rows from (the user's own start of a tree) as
    // "yyyy-MM-dd HH:mm:ss", a bare date from its midnight; empty when it holds none.
    static QString lowerBound(const QVariant& stored);

    // Expands the year and the month node of the date where they exist in the tree.
    static void expandMonth(QTreeWidget* tree, const QString& prefix, const QDate& date);

private:
    QTreeWidget* tree_;
    QString prefix_;
    QTreeWidgetItem* root_;
    QHash<int, QTreeWidgetItem*> years_;
    QHash<int, QTreeWidgetItem*> months_;   // year * 100 + month
    QHash<QDate, QTreeWidgetItem*> days_;
};

} // namespace ui
