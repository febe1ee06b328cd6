// Shared helpers of the session core: record keys, password digests, text
// cleaners, the picture loader and number parsing for typed input.
#pragma once
#include "core/amount.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace core {

// Clock and random source of NewRecordKey; tests replace them.
struct KeySource {
    std::function<QDateTime()> now;
    std::function<double()> random;   // uniform in [0, 1)
};
void setKeySource(KeySource src);     // an empty member restores the default
QString NewRecordKey();
// Number-to-text as the system writes numbers: no leading zero below 1 (".5"),
// trailing zeros dropped, at most `digits` significant digits.
QString basicNumberText(double v, int digits = 7);
// The same form for an amount, exact: "12.5", ".5", "-.25".
QString basicNumberText(const Amount& a);

QByteArray AnsiBytes(const QString& text);   // code page 936
QString WordToHex(quint32 word);
QString Md5Hex(const QString& text);

QString RemoveCrLf(QString& text);
QString StripLineBreaks(const QString& text);
QVariant NullToEmpty(const QVariant& v);
double Trunc2(double x);

// A picture from an http(s) address or a file path; a null image when nothing loads.
QImage LoadPictureFromUrl(const QString& address, int timeoutMs = 15000);

// A typed number: nullopt after telling the user which box holds no number.
std::optional<double> parseNumber(const QString& text, const QString& caption);
std::optional<int> parseWholeNumber(const QString& text, const QString& caption);

// "yyyy-MM-dd HH:mm:ss", the form of every change stamp.
QString nowStamp();

} // namespace core
