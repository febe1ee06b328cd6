#include "core/sql.h"

namespace sql {

QString esc(const QString& v) {
    QString s = v;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return s;
}

QString quote(const QString& v) { return QLatin1Char('\'') + esc(v) + QLatin1Char('\''); }

QString likeEscape(const QString& v) {
    QString s;
    for (QChar c : v) {
        if (c == '\\' || c == '%' || c == '_' || c == '[') s += QLatin1Char('\\');
        s += c;
    }
    return esc(s);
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
