/*
 * Loads the INI file into a map with lower-case keys, copies some of the values into the Settings
 * struct and passes the database part on to the ado layer. loadSettings() has to run first;
 * setting() then answers from the loaded values and falls back to the key table's default. The
 * struct is a snapshot taken at load. A file that fails the checks raises an error before any
 * global is replaced, so the earlier settings stay in force.
 */
#include "core/settings.h"
#include "core/setting_keys.h"
#include "platform/ado/ado.h"
#include "platform/browser/browser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>

namespace core {

namespace {
Settings g_settings;
QHash<QString, QString> g_values;

bool g_demo = false;   // the embedded demo install: the table's demo defaults hold
} // namespace

// The path is joined at compile time, so SUITE_SOURCE_DIR must be a string literal.
QString builtInSchemaDir() { return QStringLiteral(SUITE_SOURCE_DIR "/db"); }

Settings& settings() { return g_settings; }

QString defaultSettingsPath() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir(QDir(base).filePath(QStringLiteral("shopsuite"))).filePath(QStringLiteral("shopsuite.ini"));
}

QString setting(QStringView key) {
    const SettingKey* k = findSettingKey(key);
    if (!k) throw std::logic_error("setting key not in the table: " + key.toString().toStdString());
    const auto it = g_values.constFind(k->key.toLower());
    // A key present with an empty value counts as set and returns empty. Before the first load the
    // map is empty and the non-demo defaults answer.
    return it != g_values.cend() ? *it : k->defaultValue(g_demo);
}

browser::Site settingSite(QStringView key) { return {QStringLiteral("安装设置 ") + key.toString(), setting(key)}; }

// Changes what setting() returns, but not the fields loadSettings() copied into the struct, such
// as pictureDir.
void Settings::setValue(const QString& key, const QString& v) { g_values.insert(key.toLower(), v); }
QString Settings::dbLogin() const { return setting(u"database/login"); }
QString Settings::dbPassword() const { return setting(u"database/password"); }
QString Settings::dbPassword2() const { return setting(u"database/password2"); }

namespace {
bool g_fresh = false;

// Every key of the table with its default for this install.
QList<QPair<QString, QString>> defaults(bool demo) {
    QList<QPair<QString, QString>> out;
    for (const SettingKey& k : settingKeys()) out.append({k.key, k.defaultValue(demo)});
    return out;
}

// The first line that is no INI line (comment, [section] or key=value), 0 when
// none. QSettings reads past such lines and would write them back as escaped keys.
int firstBadLine(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError() || text.contains(QChar(0))) return 1;
    int n = 0;
    for (QStringView raw : QStringView(text).split(QLatin1Char('\n'))) {
        ++n;
        const QStringView line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('['))) {
            // "[a]" passes, an empty "[]" does not.
            if (line.endsWith(QLatin1Char(']')) && line.size() > 2) continue;
            return n;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Catches a missing '=' (-1) and an empty key (0), while "key=" passes. For the three
        // lines "a=1", "[x]" and "foo" the result is 3.
        if (eq <= 0) return n;
    }
    return 0;
}
} // namespace

// Turns false once writeSettingsFile() succeeds, so after a first load with writeNew true it is
// already false.
bool settingsFileIsNew() { return g_fresh; }

void writeSettingsFile() {
    const QString path = g_settings.file;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!QFileInfo::exists(path)) {   // 0600 before any value goes in
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    {
        QSettings ini(path, QSettings::IniFormat);
        // Adds missing keys and leaves the file's own alone; a value in g_values goes before the
        // default.
        for (const auto& [key, v] : defaults(g_demo))
            if (!ini.contains(key)) ini.setValue(key, g_values.value(key.toLower(), v));
        ini.sync();
        if (ini.status() != QSettings::NoError)
            throw SettingsError(QStringLiteral("无法写入设置文件“%1”。").arg(path));
    }
    // QSettings may replace the file when it saves, so the mode is set again after the block has
    // ended and the object is gone.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    g_fresh = false;
}

void loadSettings(const QString& path0, bool writeNew) {
    QString path = path0.isEmpty() ? defaultSettingsPath() : path0;
    const bool fresh = !QFileInfo::exists(path);
    QHash<QString, QString> values;
    bool demo = true;   // a first start is the demo install
    if (!fresh) {
        // A file that cannot be read or parsed is the user's: say which and
        // leave it as it is. Defaults stand in only where no file exists.
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly))
            throw SettingsError(QStringLiteral("无法读取设置文件“%1”：%2").arg(path, probe.errorString()));
        const QByteArray bytes = probe.readAll();
        const bool readError = probe.error() != QFileDevice::NoError;
        probe.close();
        if (readError) throw SettingsError(QStringLiteral("无法读取设置文件“%1”：%2").arg(path, probe.errorString()));
        const int bad = firstBadLine(bytes);
        QSettings ini(path, QSettings::IniFormat);
        if (bad > 0 || ini.status() != QSettings::NoError)
            throw SettingsError(QStringLiteral("设置文件“%1”格式有误（第 %2 行），无法解析。文件未作改动，请改正或移走后再启动。")
                                    .arg(path)
                                    .arg(qMax(bad, 1)));
        for (const QString& k : ini.allKeys()) {
            QVariant v = ini.value(k);
            // QSettings reads an unquoted a=b,c as a list; joining it gives back "b,c".
            values.insert(k.toLower(), v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(',')) : v.toString());
        }
        // The back end decides the install: sqlite, or no such key, means demo. This must be
        // settled before defaults(demo) fills the gaps.
        demo = values.value(QStringLiteral("database/backend"), QStringLiteral("sqlite")).compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0;
        // keys added since the file was written appear in it with their defaults
        bool added = false;
        for (const auto& [key, v] : defaults(demo))
            if (!values.contains(key.toLower())) {
                values.insert(key.toLower(), v);
                ini.setValue(key, v);
                added = true;
            }
        if (added) ini.sync();
    } else {
        for (const auto& [key, v] : defaults(demo)) values.insert(key.toLower(), v);
    }
    // Set before the copies below, because setting() reads g_values and g_demo.
    g_values = values;
    g_demo = demo;
    g_fresh = fresh;
    Settings& s = g_settings;
    s.file = path;
    s.backend = setting(u"database/backend");
    s.dataDir = setting(u"database/data_dir");
    s.schemaDir = setting(u"files/schema_dir");
    s.odbcDriver = setting(u"database/odbc_driver");
    s.localDir = setting(u"files/local_dir");
    s.pictureDir = setting(u"files/picture_dir");
    // Text that is no number becomes 0.
    s.pauseScale = setting(u"run/pause_scale").toDouble();
    s.cloudDatabase = setting(u"database/cloud");
    s.serverDatabase = setting(u"database/server");
    s.exchangeDatabase = setting(u"database/exchange");
    s.localDatabase = setting(u"database/local");
    s.demoShopDatabase = setting(u"database/demo_shop");
    s.sharedStores = setting(u"database/shared_stores").split(QLatin1Char(','), Qt::SkipEmptyParts);
    applyDatabaseSettings();
    if (g_fresh && writeNew) writeSettingsFile();
}

void applyDatabaseSettings() {
    Settings& s = g_settings;
    ado::BackendConfig cfg;
    // Any text but "odbc", in either case, selects the embedded stores.
    cfg.backend = s.backend.compare(QLatin1String("odbc"), Qt::CaseInsensitive) == 0 ? ado::Backend::Odbc : ado::Backend::Sqlite;
    cfg.dataDir = s.dataDir;
    cfg.odbcDriver = s.odbcDriver;
    for (const QString& pair : s.sharedStores) {
        int eq = pair.indexOf(QLatin1Char('='));
        // "A = b" is stored as a pointing to b; a pair with no '=' or with nothing before it is
        // skipped.
        if (eq > 0) cfg.stores.insert(pair.left(eq).trimmed().toLower(), pair.mid(eq + 1).trimmed().toLower());
    }
    ado::configure(cfg);
}

} // namespace core
