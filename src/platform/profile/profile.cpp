/*
 * Reads and writes single keys of an INI file by loading all its lines on every call; nothing is
 * cached between calls. Both readString and writeString scan the lines with sectionOf and keyOf
 * and compare names through same. A write changes or adds lines in the list and then saves the
 * whole list again.
 */
#include "platform/profile/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

namespace profile {

namespace {
QStringList readLines(const QString& file, bool* exists) {
    QFile f(file);
    *exists = f.open(QIODevice::ReadOnly);
    if (!*exists) return {};
    QString text = QStringDecoder("GBK").decode(f.readAll());
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    // Text ending in a line break splits into one empty piece too many; dropping it keeps repeated
    // writes from adding blank lines at the end.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// "[name]" -> name; empty when the line is no section head
bool sectionOf(const QString& line, QString* name) {
    QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')) ) return false;
    int end = t.indexOf(QLatin1Char(']'));
    if (end < 0) return false;
    *name = t.mid(1, end - 1).trimmed();
    return true;
}

// Splits at the first equals sign and strips one matching pair of quotes, so path = "a=b" gives
// path and a=b. Blank lines, lines starting with a semicolon and lines without an equals sign are
// no keys.
bool keyOf(const QString& line, QString* key, QString* value) {
    QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';'))) return false;
    int eq = t.indexOf(QLatin1Char('='));
    if (eq < 0) return false;
    *key = t.left(eq).trimmed();
    QString v = t.mid(eq + 1).trimmed();
    if (v.size() >= 2 && ((v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"'))) ||
                          (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))))
        v = v.mid(1, v.size() - 2);
    *value = v;
    return true;
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
} // namespace

QString readString(const QString& file, const QString& section, const QString& key, const QString& def) {
    bool exists = false;
    const QStringList lines = readLines(file, &exists);
    bool inSection = false;
    for (const QString& line : lines) {
        QString name, k, v;
        if (sectionOf(line, &name)) {
            inSection = same(name, section.trimmed());
            continue;
        }
        // The first match wins; a later section of the same name is searched too.
        if (inSection && keyOf(line, &k, &v) && same(k, key.trimmed())) return v;
    }
    return def;
}

bool writeString(const QString& file, const QString& section, const QString& key, const QString& value) {
    bool exists = false;
    QStringList lines = readLines(file, &exists);
    const QString entry = key.trimmed() + QLatin1Char('=') + value;
    int sectionAt = -1, lastInSection = -1, keyAt = -1;
    for (int i = 0; i < lines.size(); ++i) {
        QString name, k, v;
        if (sectionOf(lines[i], &name)) {
            if (sectionAt >= 0) break;   // the section ended
            if (same(name, section.trimmed())) sectionAt = lastInSection = i;
            continue;
        }
        if (sectionAt < 0) continue;
        if (keyOf(lines[i], &k, &v)) {
            // Only key lines move this mark, so a new key goes right below the last one, ahead of
            // blank lines or comments that close the section. In a section without keys it goes
            // right below the head.
            lastInSection = i;
            if (same(k, key.trimmed())) { keyAt = i; break; }
        }
    }
    if (keyAt >= 0) lines[keyAt] = entry;
    else if (sectionAt >= 0) lines.insert(lastInSection + 1, entry);
    else {
        lines << QLatin1Char('[') + section.trimmed() + QLatin1Char(']') << entry;
    }

    QDir().mkpath(QFileInfo(file).absolutePath());
    // QSaveFile writes to a temporary file and replaces the old one on commit, so a failed write
    // leaves the old contents.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(QStringEncoder("GBK").encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return out.commit();
}

} // namespace profile
