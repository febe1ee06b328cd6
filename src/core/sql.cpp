#include "core/sql.h"
#include "core/sql_bound.h"

namespace sql {

namespace {
void requireSearchText(const QString& v) {
    if (v.size() > kMaxSearchText)
        throw ado::Error(QStringLiteral("查找的文字太长（%1 个字），最多 %2 个字，请缩短后再查。").arg(v.size()).arg(kMaxSearchText));
}
// The pattern body with \ % _ [ escaped by '\'.
QString likeBody(const QString& v) {
    QString s;
    s.reserve(v.size());
    for (QChar c : v) {
        if (c == '\\' || c == '%' || c == '_' || c == '[') s += QLatin1Char('\\');
        s += c;
    }
    return s;
}
} // namespace

ado::Bound value(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) ado::requireStorableText(*static_cast<const QString*>(v.constData()));
    return ado::Bound(QStringLiteral("?"), {v});
}

ado::Bound values(const QVariantList& vs) {
    ado::Bound out;
    for (const QVariant& v : vs) {
        if (!out.values.isEmpty()) out += QStringLiteral(",");
        out += value(v);
    }
    return out;
}

ado::Bound contains(const QString& v) {
    requireSearchText(v);
    ado::requireStorableText(v);
    const QString body = likeBody(v);
    // Without a character to escape the clause is left out: the same test on
    // either back end, and SQLite then skips reading the escape on every row.
    const QString mark = body.size() == v.size() ? QStringLiteral("?") : QStringLiteral("? escape '\\'");
    return ado::Bound(mark, {QString(QLatin1Char('%') + body + QLatin1Char('%'))});
}

QString esc(const QString& v) {
    ado::requireStorableText(v);
    QString s = v;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return s;
}

QString quote(const QString& v) { return QLatin1Char('\'') + esc(v) + QLatin1Char('\''); }

QString likeEscape(const QString& v) {
    requireSearchText(v);
    return esc(likeBody(v));
}

QString likeContains(const QString& v) {
    // Without a character to escape the clause is left out: the same test on
    // either back end, and SQLite then skips reading the escape on every row.
    const QString s = likeEscape(v);
    if (!s.contains(QLatin1Char('\\'))) return QStringLiteral("'%") + s + QStringLiteral("%'");
    return QStringLiteral("'%") + s + QStringLiteral("%' escape '\\'");
}

std::optional<QString> idList(const QStringList& ids) {
    QStringList out;
    for (const QString& raw : ids) {
        QString t = raw.trimmed();
        if (t.isEmpty()) continue;
        bool ok = false;
        qlonglong n = t.toLongLong(&ok);
        if (!ok) return std::nullopt;
        out << QString::number(n);
    }
    return out.join(QLatin1Char(','));
}

std::optional<QString> idList(const QString& commaList) { return idList(commaList.split(QLatin1Char(','))); }

} // namespace sql
