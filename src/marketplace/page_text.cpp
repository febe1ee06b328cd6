/*
 * Each function here works on a text copy and keeps no state beyond constant patterns, so callers
 * may chain them in whatever order a page calls for. Missing input yields an empty text or a
 * default, not an error.
 */
#include "marketplace/page_text.h"

#include <QRegularExpression>

namespace market {

QString nohtml(const QString& text) {
    static const QRegularExpression tag(QStringLiteral("(<.[^<]*>)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression closing(QStringLiteral("(</[^<]*>)"), QRegularExpression::CaseInsensitiveOption);
    QString s = text;
    s.replace(tag, QStringLiteral(" "));
    s.replace(closing, QStringLiteral(" "));
    return s;
}

QString TrimBlank(const QString& text) {
    static const QString twice = QStringLiteral("\r\n\r\n");
    QString s = text;
    while (s.contains(twice)) s.replace(twice, QStringLiteral("\r\n"));
    return s;
}

QString betwenn(const QString& text, const QString& start, const QString& end) {
    const QString none = QStringLiteral("");   // a field the page lacks is an empty text, stored as ''
    if (start.isEmpty()) return none;
    qsizetype s = text.indexOf(start);
    if (s < 0) return none;
    // Stepping past the marker lets both markers be the same: in "x" with its quotes, s becomes 1,
    // e is 2, and x is returned.
    s += start.size();
    qsizetype e = end.isEmpty() ? -1 : text.indexOf(end, s);
    if (e < 0) return none;
    return text.mid(s, e - s);
}

QString cleaned(QString text) {
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\t'));
    return text;
}

QStringList attributeValues(const QString& variantText) {
    static const QRegularExpression sep(QStringLiteral("[\\s;；,，/、]+"));
    QStringList values;
    for (const QString& part : variantText.split(sep, Qt::SkipEmptyParts)) {
        // Without a colon both searches give -1, so mid(0) keeps the whole part; for 尺码：XL the
        // colon is at 2 and mid(3) gives XL.
        qsizetype colon = std::max(part.lastIndexOf(QLatin1Char(':')), part.lastIndexOf(QChar(0xFF1A)));
        QString v = part.mid(colon + 1).trimmed();
        if (!v.isEmpty()) values << v;
    }
    return values;
}

QString pictureExtension(const QString& pictureAddress) {
    // Four characters cover both lengths: a.jpg gives .jpg and then jpg, a.jpeg gives jpeg. An
    // address ending in ?x=1 falls back to jpg.
    QString ext = pictureAddress.right(4).remove(QLatin1Char('.')).toLower();
    static const QStringList known{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("gif")};
    return known.contains(ext) ? ext : QStringLiteral("jpg");
}

} // namespace market
