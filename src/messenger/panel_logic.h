// The panel's rules that need no window: kind tags and conditions of the order
// search, the link cut out of a pasted anchor, and the reminder clock.
#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>

namespace messenger {

// ---- order search ----
inline const QStringList& searchModes() {
    static const QStringList m{
        QStringLiteral("客户单号"), QStringLiteral("旺旺号"),       QStringLiteral("姓名"),
        QStringLiteral("电话或其他"), QStringLiteral("采购订单号"), QStringLiteral("发货快递单号"),
        QStringLiteral("产品货号"), QStringLiteral("厂家"),         QStringLiteral("接单人"),
        QStringLiteral("订单来源"), QStringLiteral("退件记录"),     QStringLiteral("货运单打印批次"),
        QStringLiteral("货运单打印顺序"), QStringLiteral("发货情况"), QStringLiteral("模糊查询")};
    return m;
}

// "[废单]", "[预换:售]", ... : the first rule that holds on the order's kind text.
QString kindTag(const QVariant& ptype);

struct OrderQuery {
    enum Result { Ok, NoSearch, NotNumber } result = Ok;
    QString sql;            // the whole select, Ok only
    QVariantList params;    // bound values of the mode's condition
};
// The select of a search mode for the cleaned text `t` over the shops in
// `shopList` (integers only; an empty or non-integer list finds nothing).
OrderQuery orderQuery(const QString& mode, const QString& t, const QString& shopList);

// ---- link extraction ----
// The link of an anchor pasted whole: the characters from six after the first
// "href=" to three before the first "target". nullopt when the text has no
// "href=", no "target", or the cut would be negative.
std::optional<QString> extractLink(const QString& text);

// ---- clock and reminders ----
// A song's or sound's address: a value containing "http" as it stands, else below `base`.
QString soundAddress(const QString& musicurl, const QString& base);
// The clock time as timed reminders store it: "9:05", "14:30".
QString reminderClockText(const QTime& t);
// The periodic reminder's box text for an interval of `pl` seconds.
QString periodicReminderText(const QString& sj, const QVariant& pl);
// The whole seconds of an interval; 0 for an empty or non-number value.
int wholeSeconds(const QVariant& pl);

} // namespace messenger
