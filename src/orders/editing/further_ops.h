// The further operations on one shop order: the lists offered per department,
// the one table that maps each offered text to its handler, and the submit that
// changes the order in place or makes a replacement order from it. Everything
// here is without widgets; showxy2 is its window.
#pragma once
#include "platform/ado/ado.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace editing {

// The clock of the stored times and time texts; tests fix it (empty: the real one).
void setClock(std::function<QDateTime()> now);
QDateTime now();
QString timeText();                          // the general date-and-time text of now()
QString nowValue();                          // now() as a stored date-time value
QString shortDate(const QVariant& stored);   // the short date form of a stored date

// The system's own pre-order marker texts (the kinds and status texts it writes
// for unpublished orders) without their "预"; every other text stays as it is,
// so a customer's own words keep the character.
QString withoutPreMarkers(QString text);

inline const QString kChoose = QStringLiteral("请选择");
inline const QString kReturnedResend = QStringLiteral("生成新单：原件已退回需重发");
inline const QString kConvert = QStringLiteral("改成售后换货单");

// The lists of the window's operation box.
const QStringList& ownerOperations();        // "老板": 46 entries
const QStringList& afterSalesUnshipped();    // "售后", block A
const QStringList& afterSalesShipped();      // "售后", block B
// What a user of this department may run on an order in this state (NULL
// columns fail every test they take part in; departments compare exactly).
QStringList offeredOperations(const QString& dept, const QVariant& status, const QVariant& issd, const QVariant& ptype);

// How the submit carries out an operation: the row of the in-place changes and,
// for the eight generating operations, the replacement order they make.
enum class InPlace {
    PreOrder = 1, ForcePrint, BackToPrint, Rewaybill, CancelUrgent, ExchangeDone, Convert, UnshippedNormal,
    UnprintedNew, NoGoods, ApiReset, Shipped, WrongShipped, FakeShipped, Ended, Normal, Cancel, WarehouseChange,
    Exchange, Reship, ProblemMark, VoidForNew, Kind
};
struct Handler {
    InPlace row;
    QString kindText;    // generating operations: the new order's kind text (after the date)
    QString voidText;    // the five that void the source order
    bool copyLines = false;
    bool exchangeMark = false;
    bool shippedRefusal = false;
};
// The handler of an offered text; nullptr for a text no list offers.
const Handler* handlerOf(const QString& operation);
// Every text the executor handles, in table order.
QStringList handledOperations();
bool generatesOrder(const QString& operation);

// The reason box for an operation: its items (couriers as Name/LogisticID for
// the resend) and the text shown.
struct ReasonList {
    QStringList items;
    QString text;
};
ReasonList reasonsFor(ado::Connection& shop, const QString& operation);

// One press of "提交" on the order `tradeId`, as one transaction.
struct SubmitResult {
    QString refusal;       // the message when nothing was written
    qint64 newTradeId = 0; // the replacement order, 0 when none
    bool ok() const { return refusal.isEmpty(); }
};
SubmitResult submit(ado::Connection& shop, const QString& tradeId, const QString& operation, const QString& reason, const QString& note);

} // namespace editing
