/*
 * Builds a tree of years, months and days under one root, and reads dates back from its keys and
 * from stored values. addDay makes the branches on demand and remembers them by date, so days can
 * come in any order. The static look-ups must be given the builder's own prefix to match its keys.
 */
#include "core/ui/datetree.h"

#include "core/ui/treekeys.h"

#include <QDateTime>
#include <QTreeWidget>
#include <QVariant>

namespace ui {

DateTreeBuilder::DateTreeBuilder(QTreeWidget* tree, const QString& prefix, const QString& rootText)
    : tree_(tree), prefix_(prefix), root_(addNode(tree, nullptr, rootKey(prefix), rootText)) {}

QTreeWidgetItem* DateTreeBuilder::addDay(const QDate& date, const QString& dayKeyName, const QString& marks) {
    // A repeated date returns null and leaves the first node's key and marks as they were.
    if (!date.isValid() || days_.contains(date)) return nullptr;
    QTreeWidgetItem*& year = years_[date.year()];
    if (!year) year = addNode(tree_, root_, yearKey(prefix_, date.year()), QString::number(date.year()) + QStringLiteral("年"));
    // March 2024 gives 202403, so the same month of two years stays apart.
    QTreeWidgetItem*& month = months_[date.year() * 100 + date.month()];
    if (!month)
        month = addNode(tree_, year, monthKey(prefix_, date.year(), date.month()), QString::number(date.month()) + QStringLiteral("月"));
    QTreeWidgetItem* day = addNode(tree_, month, dayKey(prefix_, dayKeyName), QString::number(date.day()) + QStringLiteral("日") + marks);
    days_.insert(date, day);
    return day;
}

QString DateTreeBuilder::dateName(const QDate& d) { return d.toString(QStringLiteral("yyyy-M-d")); }

QDate DateTreeBuilder::dateOfDayKey(const QString& prefix, const QString& key) {
    const QString head = dayKey(prefix, QString());
    if (!key.startsWith(head)) return {};
    // A key with text after the date, such as 2024-3-5x, gives an invalid date.
    return QDate::fromString(key.mid(head.size()), QStringLiteral("yyyy-M-d"));
}

QDate DateTreeBuilder::dateOf(const QVariant& stored) {
    if (stored.typeId() == QMetaType::QDateTime) return stored.toDateTime().date();
    if (stored.typeId() == QMetaType::QDate) return stored.toDate();
    const QString t = stored.toString().trimmed();
    // the date part: up to the first blank or 'T'
    QString day = t.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('T'), 0, 0);
    for (const char* f : {"yyyy-MM-dd", "yyyy-M-d", "yyyy/M/d"}) {
        const QDate d = QDate::fromString(day, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    return {};
}

QString DateTreeBuilder::lowerBound(const QVariant& stored) {
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    if (stored.typeId() == QMetaType::QDateTime) return stored.toDateTime().isValid() ? stored.toDateTime().toString(format) : QString();
    const QDate day = dateOf(stored);
    if (!day.isValid()) return QString();
    const QString t = stored.toString().trimmed();
    // The cut to 19 characters drops a fraction: 2024-03-05 10:20:30.5 keeps 10:20:30. Text with a
    // T is left to the ISO form, and a date without a time, such as 2024/3/5, falls through to
    // midnight.
    for (const QDateTime& dt : {QDateTime::fromString(t.left(19), format), QDateTime::fromString(t, Qt::ISODate)})
        if (dt.isValid()) return dt.toString(format);
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

void DateTreeBuilder::expandMonth(QTreeWidget* tree, const QString& prefix, const QDate& date) {
    if (!date.isValid()) return;
    // A month expanded under a closed year would stay out of sight, so both are opened; a node
    // that is not in the tree is skipped.
    if (QTreeWidgetItem* y = findNode(tree, yearKey(prefix, date.year()))) y->setExpanded(true);
    if (QTreeWidgetItem* m = findNode(tree, monthKey(prefix, date.year(), date.month()))) m->setExpanded(true);
}

} // namespace ui
