// Installation settings: an INI file under the XDG config folder (or --config PATH).
// Every host, login, password and path the code needs is read here, never a constant.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

namespace core {

struct Settings {
    QString file;               // the INI file read
    QString backend;            // "sqlite" (embedded default) or "odbc"
    QString dataDir;            // folder of the embedded stores
    QString schemaDir;          // db/ folder with schema/ and demo/
    QString odbcDriver;         // ODBC driver name that stands for "{sql server}"
    QString localDir;           // local files the system kept on drive C
    QString pictureDir;         // downloaded goods pictures
    double pauseScale = 1.0;    // 1 in use, 0 in tests
    // database names of the fixed databases, and which share one store
    QString cloudDatabase, serverDatabase, exchangeDatabase, localDatabase, demoShopDatabase;
    QStringList sharedStores;   // "name=store" pairs

    // Any other key ("group/key"), with its default.
    QString value(const QString& key, const QString& def = QString()) const;
    void setValue(const QString& key, const QString& v);   // tests and set-up only
    QString dbLogin() const { return value(QStringLiteral("database/login")); }
    QString dbPassword() const { return value(QStringLiteral("database/password")); }
    QString dbPassword2() const { return value(QStringLiteral("database/password2")); }
};

Settings& settings();
// Reads the file (created with defaults when missing) and configures the data layer.
void loadSettings(const QString& path = QString());
QString defaultSettingsPath();
// Applies the data-layer part of the settings (back end, stores).
void applyDatabaseSettings();

} // namespace core
