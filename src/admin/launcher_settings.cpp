/*
 * Moves the launcher line between its file, a LauncherSettings value and the session. Reading
 * returns the fields without storing them; applyLauncherSettings has to copy them into the
 * session. Writing goes to a temporary file first and then renames it over the real one.
 */
#include "admin/launcher_settings.h"
#include "core/session.h"
#include "core/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace desk {

namespace {
[[noreturn]] void fail(const QString& text) { throw std::runtime_error(text.toStdString()); }

void writeAll(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) fail(f.errorString() + QStringLiteral(": ") + path);
    QByteArray bytes = QStringEncoder("GBK").encode(text);
    // A short count throws, which stops WriteLauncherSettings before the rename.
    if (f.write(bytes) != bytes.size()) fail(f.errorString() + QStringLiteral(": ") + path);
    f.close();
}
} // namespace

QString launcherFile() { return QDir(core::settings().localDir).filePath(QStringLiteral("cwd.txt")); }
QString launcherTempFile() { return QDir(core::settings().localDir).filePath(QStringLiteral("servertemp.txt")); }

// No file gives Missing, text without a "|" gives NoSettings, and all else gives Fields. A file
// that exists but cannot be opened throws.
LauncherSettings ReadLauncherSettings() {
    LauncherSettings r;
    QFile f(launcherFile());
    if (!f.exists()) return r;
    if (!f.open(QIODevice::ReadOnly)) fail(f.errorString() + QStringLiteral(": ") + launcherFile());
    QString text = QStringDecoder("GBK").decode(f.readAll());
    // lines are joined with nothing between them; empty lines drop out
    QString joined;
    // "a|b" followed by a line "c|d" reads as "a|bc|d", three fields.
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        joined += line;
    }
    if (!joined.contains(QLatin1Char('|'))) {
        r.state = LauncherSettings::NoSettings;
        return r;
    }
    r.state = LauncherSettings::Fields;
    r.fields = joined.split(QLatin1Char('|'));
    while (r.fields.size() < 6) r.fields << QString();
    return r;
}

// Padding keeps TypedServer at index 6: the values a and b give "a|b|||||server". A "|" inside a
// value would shift the fields after it when read.
void WriteLauncherSettings(const QStringList& six) {
    QStringList fields = six.mid(0, 6);
    while (fields.size() < 6) fields << QString();
    fields << core::session().TypedServer;
    writeAll(launcherTempFile(), fields.join(QLatin1Char('|')) + QStringLiteral("\r\n"));
    // one rename replaces the old file, so no moment leaves the computer without one
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(launcherTempFile().toStdString()),
                            std::filesystem::path(launcherFile().toStdString()), ec);
    if (ec) fail(QString::fromLocal8Bit(ec.message().c_str()) + QStringLiteral(": ") + launcherFile());
}

// Has no "|", so ReadLauncherSettings reports NoSettings.
void CreateLauncherPlaceholder() { writeAll(launcherFile(), QStringLiteral("\"\"\r\n")); }

// Returns a reference so callers can assign; any number outside 0 to 4 lands on LauncherSetting6.
QString& launcherValue(int field) {
    core::Session& s = core::session();
    switch (field) {
    case 0: return s.LauncherSetting1;
    case 1: return s.LauncherSetting2;
    case 2: return s.LauncherSetting3;
    case 3: return s.LauncherSetting4;
    case 4: return s.LauncherSetting5;
    default: return s.LauncherSetting6;
    }
}

void applyLauncherSettings(const QStringList& fields) {
    // value(i) gives empty text past the end, so an empty list clears all six.
    for (int i = 0; i < 6; ++i) launcherValue(i) = fields.value(i);
}

} // namespace desk
