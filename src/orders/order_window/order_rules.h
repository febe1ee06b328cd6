// The order window's rules that need no widget: the operation and reason
// lists, the texts of the order view, the scanned-return check and the text
// forms the after-sales entries are written in.
#pragma once
#include "core/amount.h"
#include "platform/ado/ado.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <type_traits>

namespace order_window {

// Statement values from texts built by concatenation, numbers and variants.
template <class T>
QVariant toValue(T&& v) {
    if constexpr (std::is_constructible_v<QVariant, T>) return QVariant(std::forward<T>(v));
    else return QVariant(QString(std::forward<T>(v)));
}
template <class... T>
QVariantList vals(T&&... v) { return {toValue(std::forward<T>(v))...}; }

// A window's own extra rule of the operation list, run between the rules for
// unshipped orders and the finance return rule (empty: none).
using ExtraOperations = std::function<void(QStringList& items, const QString& issd, const QString& ptype, const QString& dept)>;

// The operations offered for an order in this state to a user of this department.
QStringList operationList(const QString& issd, const QString& ptype, const QString& dept, const ExtraOperations& extra = {});

// The operation typed by hand that records a failed exchange or return; offered
// only to users whose list holds one of the two failure operations.
inline const QString kFailureEntry = QStringLiteral("22");
bool mayRecordFailure(const QStringList& operations);

// What clicking an operation puts into the reason box: its text and its items.
struct Reasons {
    QString text;
    QStringList items;
};
Reasons reasonsFor(const QString& operation);

// Parts of the order view.
QString kindMark(const QString& ptype, const QString& issd);
QString shortProblemMark(const QString& thh);
QString cleanStatus(QString issd);
QString kindLine(const QString& ptype);

// Numbers as the system writes them into captions: one blank before a value
// that is not negative.
QString signedNumberText(double v);
QString signedNumberText(const core::Amount& v);
// The general date-and-time text (2026/3/7 9:05:00; a midnight value as the date alone).
QString generalDateTime(const QDateTime& t);
QString generalDateTime(const QVariant& stored);
QString nowText();

// ASCII letters upper-cased, every other character as it is.
QString asciiUpper(const QString& s);
// Typed text placed inside a stored HTML fragment.
QString htmlText(const QString& s);

// "12,15" -> true for 12 and 15 (entries compared whole).
bool listsLine(const QString& lineIds, const QString& recid);

// The warehouse's scan of a return parcel whose waybill number the note holds
// (both compared in ASCII capitals; an empty or missing number matches nothing).
struct Scan {
    QString datea, userid;
};
std::optional<Scan> scannedReturn(ado::Connection& shop, const QString& note);

} // namespace order_window
