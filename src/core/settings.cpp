#include "core/settings.h"
#include "platform/ado/ado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>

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

void loadSettings(const QString& path0) {
    QString path = path0.isEmpty() ? defaultSettingsPath() : path0;
    QDir().mkpath(QFileInfo(path).absolutePath());
    bool fresh = !QFileInfo::exists(path);
    QSettings ini(path, QSettings::IniFormat);
    auto def = [&](const QString& key, const QString& v) {
        if (!ini.contains(key)) ini.setValue(key, v);
    };
    QString config = appDir(QStandardPaths::GenericConfigLocation);
    QString data = appDir(QStandardPaths::GenericDataLocation);
    def(QStringLiteral("database/backend"), QStringLiteral("sqlite"));
    def(QStringLiteral("database/data_dir"), data);
    def(QStringLiteral("database/odbc_driver"), QStringLiteral("FreeTDS"));
    def(QStringLiteral("database/login"), QString());
    def(QStringLiteral("database/password"), QString());
    def(QStringLiteral("database/password2"), QString());
    def(QStringLiteral("database/cloud"), QStringLiteral("cloud_tavorinq_com"));
    def(QStringLiteral("database/server"), QStringLiteral("vnserver_data"));
    def(QStringLiteral("database/exchange"), QStringLiteral("kdw"));
    def(QStringLiteral("database/local"), QStringLiteral("vennaro_corvane_data"));
    def(QStringLiteral("database/demo_shop"), QStringLiteral("wdgj31"));
    // the embedded default keeps the cloud and the server database in one store
    def(QStringLiteral("database/shared_stores"), QStringLiteral("vnserver_data=cloud_tavorinq_com"));
    def(QStringLiteral("files/schema_dir"), QStringLiteral(SUITE_SOURCE_DIR "/db"));
    def(QStringLiteral("files/local_dir"), config);
    def(QStringLiteral("files/picture_dir"), QDir(data).filePath(QStringLiteral("pictures")));
    def(QStringLiteral("run/pause_scale"), QStringLiteral("1"));
    // the embedded default is the demo install: captions and the about box that
    // settings fill show demo values there instead of blank buttons
    if (ini.value(QStringLiteral("database/backend")).toString().compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0) {
        def(QStringLiteral("web/erp_site_domain"), QStringLiteral("erp.example.com"));
        def(QStringLiteral("web/maker_site"), QStringLiteral("www.example.com"));
        def(QStringLiteral("about/version"), QStringLiteral("版本 3.0（演示版）"));
        def(QStringLiteral("about/legal_notice"),
            QStringLiteral("本软件受著作权法保护。未经许可，不得复制或传播本软件的全部或部分。演示数据仅供试用。"));
        def(QStringLiteral("about/credit"), QStringLiteral("Vennaro软件 版权所有"));
        def(QStringLiteral("about/contact"), QStringLiteral("技术支持：http://127.0.0.1/help/"));
    }
    ini.sync();
    if (fresh) QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    g_values.clear();
    for (const QString& k : ini.allKeys()) {
        QVariant v = ini.value(k);
        g_values.insert(k.toLower(), v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(',')) : v.toString());
    }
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
