#include "core/settings.h"
#include "platform/ado/ado.h"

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

QString appDir(QStandardPaths::StandardLocation loc) {
    QString base = QStandardPaths::writableLocation(loc);
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir(base).filePath(QStringLiteral("shopsuite"));
}
} // namespace

Settings& settings() { return g_settings; }

QString defaultSettingsPath() {
    return QDir(appDir(QStandardPaths::GenericConfigLocation)).filePath(QStringLiteral("shopsuite.ini"));
}

QString Settings::value(const QString& key, const QString& def) const { return g_values.value(key.toLower(), def); }
void Settings::setValue(const QString& key, const QString& v) { g_values.insert(key.toLower(), v); }

namespace {
bool g_fresh = false;
QList<QPair<QString, QString>> g_defaults;

QList<QPair<QString, QString>> defaults() {
    QString config = appDir(QStandardPaths::GenericConfigLocation);
    QString data = appDir(QStandardPaths::GenericDataLocation);
    return {
        {QStringLiteral("database/backend"), QStringLiteral("sqlite")},
        {QStringLiteral("database/data_dir"), data},
        {QStringLiteral("database/odbc_driver"), QStringLiteral("FreeTDS")},
        {QStringLiteral("database/login"), QString()},
        {QStringLiteral("database/password"), QString()},
        {QStringLiteral("database/password2"), QString()},
        {QStringLiteral("database/cloud"), QStringLiteral("cloud_tavorinq_com")},
        // the private cloud connection's server (windows with a connection of their own)
        {QStringLiteral("database/cloud_host"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("database/server"), QStringLiteral("vnserver_data")},
        {QStringLiteral("database/exchange"), QStringLiteral("kdw")},
        {QStringLiteral("database/local"), QStringLiteral("vennaro_corvane_data")},
        {QStringLiteral("database/demo_shop"), QStringLiteral("wdgj31")},
        // the order console's own shop connection (server: the session's PawnShopServer,
        // reached only when shop_console/hosts lists it)
        {QStringLiteral("shop_console/database"), QStringLiteral("wdgj31")},
        {QStringLiteral("shop_console/login"), QString()},
        {QStringLiteral("shop_console/password"), QString()},
        {QStringLiteral("shop_console/hosts"), QStringLiteral("127.0.0.1")},
        // the embedded default keeps the cloud and the server database in one store
        {QStringLiteral("database/shared_stores"), QStringLiteral("vnserver_data=cloud_tavorinq_com")},
        {QStringLiteral("files/schema_dir"), QStringLiteral(SUITE_SOURCE_DIR "/db")},
        {QStringLiteral("files/local_dir"), config},
        {QStringLiteral("files/picture_dir"), QDir(data).filePath(QStringLiteral("pictures"))},
        {QStringLiteral("run/pause_scale"), QStringLiteral("1")},
        // the synchronisation: the desktop database file (empty: sync_desktop.sqlite in
        // the data folder), and the local SQL Server database's own login, reached only
        // at the hosts listed
        {QStringLiteral("sync/desktop_file"), QString()},
        {QStringLiteral("sync/local_login"), QString()},
        {QStringLiteral("sync/local_password"), QString()},
        {QStringLiteral("sync/local_hosts"), QStringLiteral("127.0.0.1,localhost")},
        {QStringLiteral("records/bank_owner"), QStringLiteral("qz")},
        {QStringLiteral("records/bank_account_set"), QStringLiteral("morrigen")},
    };
}

// The embedded default is the demo install: captions and the about box that
// settings fill show demo values there instead of blank buttons.
QList<QPair<QString, QString>> demoDefaults() {
    return {
        {QStringLiteral("web/erp_site_domain"), QStringLiteral("erp.example.com")},
        {QStringLiteral("web/maker_site"), QStringLiteral("www.example.com")},
        {QStringLiteral("web/info_gather_site"), QStringLiteral("http://www.example.com")},
        {QStringLiteral("media/music_search_site"), QStringLiteral("http://127.0.0.1")},
        {QStringLiteral("media/site_name"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("media/console_title"), QStringLiteral("演示电视")},
        // the messenger panel's company pages
        {QStringLiteral("messenger/boss_page"), QStringLiteral("index.asp")},
        {QStringLiteral("messenger/clock_in_page"), QStringLiteral("http://127.0.0.1/admin/pic/pic/dk.asp")},
        {QStringLiteral("messenger/company_home"), QStringLiteral("http://127.0.0.1/Default.html")},
        {QStringLiteral("messenger/company_page2"), QStringLiteral("http://127.0.0.1/webserver/viruradu_host/main/Default.html")},
        // the marketplace harvest against the demo site on this machine (plain http)
        {QStringLiteral("market/allow_plain_http_login"), QStringLiteral("1")},
        {QStringLiteral("market/MarketTradeHost"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("market/MarketPictureHosts"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("about/version"), QStringLiteral("版本 3.0（演示版）")},
        {QStringLiteral("about/legal_notice"),
         QStringLiteral("本软件受著作权法保护。未经许可，不得复制或传播本软件的全部或部分。演示数据仅供试用。")},
        {QStringLiteral("about/credit"), QStringLiteral("Vennaro软件 版权所有")},
        {QStringLiteral("about/contact"), QStringLiteral("技术支持：http://127.0.0.1/help/")},
    };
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
            if (line.endsWith(QLatin1Char(']')) && line.size() > 2) continue;
            return n;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) return n;
    }
    return 0;
}
} // namespace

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
        for (const auto& [key, v] : g_defaults)
            if (!ini.contains(key)) ini.setValue(key, g_values.value(key.toLower(), v));
        ini.sync();
        if (ini.status() != QSettings::NoError)
            throw SettingsError(QStringLiteral("无法写入设置文件“%1”。").arg(path));
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    g_fresh = false;
}

void loadSettings(const QString& path0, bool writeNew) {
    QString path = path0.isEmpty() ? defaultSettingsPath() : path0;
    auto defs = defaults();
    const bool fresh = !QFileInfo::exists(path);
    QHash<QString, QString> values;
    if (fresh) {
        defs += demoDefaults();
        for (const auto& [key, v] : defs) values.insert(key.toLower(), v);
    } else {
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
            values.insert(k.toLower(), v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(',')) : v.toString());
        }
        if (values.value(QStringLiteral("database/backend"), QStringLiteral("sqlite")).compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0)
            defs += demoDefaults();
        // keys added since the file was written appear in it with their defaults
        bool added = false;
        for (const auto& [key, v] : defs)
            if (!values.contains(key.toLower())) {
                values.insert(key.toLower(), v);
                ini.setValue(key, v);
                added = true;
            }
        if (added) ini.sync();
    }
    g_values = values;
    g_defaults = defs;
    g_fresh = fresh;
    Settings& s = g_settings;
    s.file = path;
    s.backend = s.value(QStringLiteral("database/backend"));
    s.dataDir = s.value(QStringLiteral("database/data_dir"));
    s.schemaDir = s.value(QStringLiteral("files/schema_dir"));
    s.odbcDriver = s.value(QStringLiteral("database/odbc_driver"));
    s.localDir = s.value(QStringLiteral("files/local_dir"));
    s.pictureDir = s.value(QStringLiteral("files/picture_dir"));
    s.pauseScale = s.value(QStringLiteral("run/pause_scale"), QStringLiteral("1")).toDouble();
    s.cloudDatabase = s.value(QStringLiteral("database/cloud"));
    s.serverDatabase = s.value(QStringLiteral("database/server"));
    s.exchangeDatabase = s.value(QStringLiteral("database/exchange"));
    s.localDatabase = s.value(QStringLiteral("database/local"));
    s.demoShopDatabase = s.value(QStringLiteral("database/demo_shop"));
    s.sharedStores = s.value(QStringLiteral("database/shared_stores")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    applyDatabaseSettings();
    if (g_fresh && writeNew) writeSettingsFile();
}

void applyDatabaseSettings() {
    Settings& s = g_settings;
    ado::BackendConfig cfg;
    cfg.backend = s.backend.compare(QLatin1String("odbc"), Qt::CaseInsensitive) == 0 ? ado::Backend::Odbc : ado::Backend::Sqlite;
    cfg.dataDir = s.dataDir;
    cfg.odbcDriver = s.odbcDriver;
    for (const QString& pair : s.sharedStores) {
        int eq = pair.indexOf(QLatin1Char('='));
        if (eq > 0) cfg.stores.insert(pair.left(eq).trimmed().toLower(), pair.mid(eq + 1).trimmed().toLower());
    }
    ado::configure(cfg);
}

} // namespace core
