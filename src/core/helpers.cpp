/*
 * Turns numbers, text and times into the exact forms that record keys, digests and change stamps
 * are made of, and also loads pictures and reads typed numbers. NewRecordKey takes its clock and
 * random values from g_keys and its last two parts from basicNumberText. Md5Hex hashes the GBK
 * bytes that AnsiBytes gives and spells them through WordToHex, so a change in either helper
 * changes the digests. g_keys is shared by the whole process without a lock, so setKeySource
 * belongs before other threads make keys.
 */
#include "core/helpers.h"
#include "core/ui/msgbox.h"
#include "platform/net/http.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QUrl>
#include <cmath>

namespace core {

namespace {
KeySource g_keys;
}

void setKeySource(KeySource src) { g_keys = std::move(src); }

QString basicNumberText(double v, int digits) {
    if (v == 0) return QStringLiteral("0");
    QString s = QString::number(v, 'g', digits);
    // 'g' turns to exponent form for very small or large values; 0.00001234 comes as 1.234e-05, is
    // written again in fixed form and ends as ".00001234".
    if (s.contains(QLatin1Char('e'))) s = QString::number(v, 'f', digits + 10);
    // Zeros are dropped only behind a point, so 100 keeps its own.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0."))) s.remove(1, 1);
    return s;
}

QString basicNumberText(const Amount& a) {
    QString s = a.toPlain();
    if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0."))) s.remove(1, 1);
    return s;
}

// The parts are joined without padding, and points and signs go last. 2024-03-05 14:07:09, a
// Tuesday (3), with random values 0.5 and 0.25 gives 4.5 and 12.25, so the key is
// 20243531479451225.
QString NewRecordKey() {
    QDateTime now = g_keys.now ? g_keys.now() : QDateTime::currentDateTime();
    auto rnd = [] { return g_keys.random ? g_keys.random() : QRandomGenerator::global()->generateDouble(); };
    QDate d = now.date();
    QTime t = now.time();
    int weekday = d.dayOfWeek() % 7 + 1;   // 1 Sunday .. 7 Saturday
    // Single precision, and two draws in this order: a replaced random source must supply the
    // value for product first.
    float r = float(rnd());
    float product = float(t.second()) * r;
    float s = float(rnd());
    float second = float(t.second()) * s + 10.0f;
    QString key = QString::number(d.year()) + QString::number(d.month()) + QString::number(d.day()) +
                  QString::number(weekday) + QString::number(t.hour()) + QString::number(t.minute()) +
                  QString::number(t.second()) + basicNumberText(product, 7) + basicNumberText(second, 7);
    key.remove(QLatin1Char('.'));
    key.remove(QLatin1Char('-'));
    return key;
}

QByteArray AnsiBytes(const QString& text) {
    QStringEncoder enc("GBK", QStringEncoder::Flag::Default);
    QByteArray out;
    // characters outside the code page become '?', as the system's conversion does
    for (QChar c : text) {
        QByteArray b = enc.encode(QString(c));
        if (enc.hasError() || b.isEmpty()) {
            out += '?';
            // Clears the error, so that the next character is judged by itself.
            enc.resetState();
        } else {
            out += b;
        }
    }
    return out;
}

// Lowest byte first: 0x12345678 becomes "78563412".
QString WordToHex(quint32 word) {
    QString s;
    for (int i = 0; i < 4; ++i) s += QStringLiteral("%1").arg((word >> (8 * i)) & 0xff, 2, 16, QLatin1Char('0')).toUpper();
    return s;
}

QString Md5Hex(const QString& text) {
    QByteArray bytes = AnsiBytes(text);
    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
    const auto* digest = reinterpret_cast<const unsigned char*>(hash.constData());
    QString out;
    for (int w = 0; w < 4; ++w) {
        // The word is built low byte first and WordToHex writes it low byte first, so the digest
        // keeps its byte order, in capitals.
        quint32 word = quint32(digest[4 * w]) | quint32(digest[4 * w + 1]) << 8 | quint32(digest[4 * w + 2]) << 16 |
                       quint32(digest[4 * w + 3]) << 24;
        out += WordToHex(word);
    }
    return out;
}

// Changes the caller's string as well as returning it, and takes lone CR or LF too;
// StripLineBreaks removes only the CR LF pair.
QString RemoveCrLf(QString& text) {
    text.remove(QChar(13));
    text.remove(QChar(10));
    return text;
}

QString StripLineBreaks(const QString& text) { return text.split(QStringLiteral("\r\n")).join(QString()); }

QVariant NullToEmpty(const QVariant& v) { return v.isNull() ? QVariant(QString()) : v; }

// Rounds downwards: 1.239 gives 1.23, -1.231 gives -1.24.
double Trunc2(double x) { return std::floor(100.0 * x) / 100.0; }

QImage LoadPictureFromUrl(const QString& address, int timeoutMs) {
    QString a = address.trimmed();
    if (a.isEmpty()) return {};
    QUrl url(a);
    QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        auto r = net::get(url, timeoutMs);
        if (!r.ok) return {};
        QImage img;
        img.loadFromData(r.body);
        return img;
    }
    // A drive letter also parses as a scheme, so whatever is not http, https or file is tried as a
    // plain path.
    QString path = scheme == QLatin1String("file") ? url.toLocalFile() : a;
    QImage img(path);
    return img;
}

std::optional<double> parseNumber(const QString& text, const QString& caption) {
    bool ok = false;
    double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) {
        msg::info(QStringLiteral("“%1”必须填写数字！").arg(caption));
        return std::nullopt;
    }
    return v;
}

std::optional<int> parseWholeNumber(const QString& text, const QString& caption) {
    bool ok = false;
    int v = text.trimmed().toInt(&ok);
    if (!ok) {
        msg::info(QStringLiteral("“%1”必须填写整数！").arg(caption));
        return std::nullopt;
    }
    return v;
}

// The text changes once a second: the local time is read (with a look at the
// zone file) only when the second has moved on, not for every row stamped.
QString nowStamp() {
    // Each thread has its own pair, so no lock is needed; -1 makes the first call fill the text.
    thread_local qint64 second = -1;
    thread_local QString text;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (now != second) {
        text = QDateTime::fromSecsSinceEpoch(now).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        second = now;
    }
    return text;
}

} // namespace core
