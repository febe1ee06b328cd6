// Installation settings: an INI file under the XDG config folder (or --config PATH).
// Every host, login, password and path the code needs is read here, never a constant.
#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <stdexcept>

namespace browser {
struct Site;
}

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

    void setValue(const QString& key, const QString& v);   // tests and set-up only
    QString dbLogin() const;
    QString dbPassword() const;
    QString dbPassword2() const;
};

Settings& settings();
// The setting under a key of the table (core/setting_keys.h): the file's value,
// else the table's default. A key not in the table is a programming error:
// std::logic_error naming it.
QString setting(QStringView key);
// The setting as the site of a page built on it ("安装设置 " + key and its value):
// a page refused while it is empty names the key (platform/browser openExternal).
browser::Site settingSite(QStringView key);
// A settings file that exists but cannot be read or parsed (named in the text);
// the file is left as it is.
struct SettingsError : std::runtime_error {
    explicit SettingsError(const QString& text) : std::runtime_error(text.toStdString()) {}
};
// Reads the file and configures the data layer. Without a file the defaults hold,
// and the file is written with them (mode 0600) unless writeNew is false; an
// unreadable or unparsable file throws SettingsError and is not touched.
void loadSettings(const QString& path = QString(), bool writeNew = true);
// No settings file existed at the last load (a first start).
bool settingsFileIsNew();
// Writes the settings file of a first start (mode 0600).
void writeSettingsFile();
QString defaultSettingsPath();
// Applies the data-layer part of the settings (back end, stores).
void applyDatabaseSettings();

} // namespace core
