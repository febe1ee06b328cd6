/*
 * Small reading helpers shared by the category ledgers: category lookups, sums from Performance,
 * and day counts against a clock that setToday can replace.
 */
#include "category_ledgers/category_data.h"

#include <QDateTime>
#include <QLocale>

namespace category_ledgers {

namespace {
// A static inside the function is built on first use, so it is ready whenever setToday or today()
// is called.
std::function<QDate()>& clock() {
    static std::function<QDate()> c;
    return c;
}
} // namespace

// "m1234" gives 1234; a root key such as "n0 1" is no number and gives 0.
int classIdOfKey(const QString& key) {
    bool ok = false;
    const int id = QString(key).remove(QLatin1Char('m')).trimmed().toInt(&ok);
    return ok ? id : 0;
}

std::optional<QString> className(ado::Connection& conn, int classId) {
    const ado::Rows rows = conn.Select(QStringLiteral("select ClassName from Class where Classid=?"), {classId});
    if (rows.rows.empty()) return std::nullopt;
    return rows.rows.front().value(0).toString();
}

core::Amount amountOf(const QVariant& v) { return core::Amount::fromDb(v).value_or(core::Amount()); }

LineSums lineSums(ado::Connection& conn, int entryId) {
    // A sum without group by returns one row even when no line matches; its NULLs become 0 in
    // amountOf.
    const ado::Rows rows = conn.Select(QStringLiteral("select sum(money1), sum(money3) from Performance where pid=?"), {entryId});
    LineSums s;
    if (!rows.rows.empty()) {
        s.income = amountOf(rows.rows.front().value(0));
        s.expense = amountOf(rows.rows.front().value(1));
    }
    return s;
}

core::Amount incomeSum(ado::Connection& conn, int entryId) {
    return amountOf(conn.Scalar(QStringLiteral("select sum(money1) from Performance where pid=?"), {entryId}));
}

QDate today() { return clock() ? clock()() : QDate::currentDate(); }

void setToday(std::function<QDate()> c) { clock() = std::move(c); }

// Counts calendar days, not 24-hour spans: stored at 23:50 yesterday gives 1 just after midnight.
// A later date gives a negative number, an unreadable one 0.
int daysSince(const QVariant& addtime) {
    QDateTime t = addtime.toDateTime();
    if (!t.isValid()) t = QDateTime::fromString(addtime.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid()) t = QDateTime(QDate::fromString(addtime.toString().left(10), QStringLiteral("yyyy-MM-dd")), QTime());
    if (!t.isValid()) return 0;
    return static_cast<int>(t.date().daysTo(today()));
}

QString shortDate(const QDate& d) { return QLocale().toString(d, QLocale::ShortFormat); }

} // namespace category_ledgers
