// The table of installation settings: every key the code reads is in it and read
// through core::setting, a first start writes every key, an older file gains the
// keys it lacks, and a key outside the table is refused.
#include "core/setting_keys.h"
#include "core/settings.h"
#include "support/source_tree.h"
#include "support/suite_test.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <map>
#include <stdexcept>

namespace {

QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool inTable(const QString& key) { return core::findSettingKey(key) != nullptr; }

// Reads of a settings key that bypass core::setting: Settings::value on
// settings() or on a name bound to it.
QStringList directReads(const QString& text) {
    QStringList found;
    static const QRegularExpression onCall(QStringLiteral(R"re(settings\(\)\s*\.\s*value\s*\()re"));
    for (auto m = onCall.globalMatch(text); m.hasNext();) found << m.next().captured(0);
    static const QRegularExpression bound(QStringLiteral(R"re(Settings\s*&\s*(\w+)\s*=\s*(?:core::)?settings\(\))re"));
    for (auto m = bound.globalMatch(text); m.hasNext();) {
        const QString name = m.next().captured(1);
        const QRegularExpression use(QStringLiteral(R"(\b%1\s*\.\s*value\s*\()").arg(name));
        for (auto u = use.globalMatch(text); u.hasNext();) found << u.next().captured(0);
    }
    return found;
}

// Keys named by a literal where the code reads a setting: core::setting and the
// files' own wrappers over it, and the marketplace pages' setting names.
QStringList literalKeys(const QString& text) {
    QStringList keys;
    static const QRegularExpression read(QStringLiteral(R"re(\bsetting\(\s*(?:u|QStringLiteral\()?"([^"]*)")re"));
    for (auto m = read.globalMatch(text); m.hasNext();) keys << m.next().captured(1);
    static const QRegularExpression page(QStringLiteral(R"re(\bpage\(\s*u"([a-z_]+/\w+)")re"));
    for (auto m = page.globalMatch(text); m.hasNext();) keys << m.next().captured(1);
    static const QRegularExpression market(QStringLiteral(R"re(\bmarket(?:Page|Setting)\(\s*"(\w+)")re"));
    for (auto m = market.globalMatch(text); m.hasNext();) keys << QStringLiteral("market/") + m.next().captured(1);
    return keys;
}

class SettingKeysTest : public SuiteTest {
protected:
    QString file(const QString& name) { return QDir(dataDir()).filePath(name); }
};

TEST_F(SettingKeysTest, the_code_reads_settings_only_through_the_table) {
    const QString root = support::sourceRoot();
    int files = 0, keys = 0;
    QDirIterator it(root + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(root).relativeFilePath(path);
        if (rel.startsWith(QStringLiteral("src/core/settings.")) || rel.startsWith(QStringLiteral("src/core/setting_keys."))) continue;
        const QString text = readAll(path);
        ++files;
        const QStringList reads = directReads(text);
        EXPECT_TRUE(reads.isEmpty()) << rel.toStdString() << " reads a setting past core::setting: " << reads.join(QStringLiteral(" | ")).toStdString();
        for (const QString& key : literalKeys(text)) {
            ++keys;
            EXPECT_TRUE(inTable(key)) << rel.toStdString() << " reads \"" << key.toStdString() << "\", which is not in the table";
        }
    }
    EXPECT_GT(files, 500);   // the walk found the sources
    EXPECT_GT(keys, 60);
}

// Every key has the INI form, one entry (keys compare without regard to case) and
// a line saying what it is.
TEST(setting_keys, each_key_once_in_group_and_name_form_with_what_it_is) {
    static const QRegularExpression form(QStringLiteral(R"re(^[a-z_]+/[A-Za-z0-9_]+$)re"));
    QSet<QString> seen;
    for (const core::SettingKey& k : core::settingKeys()) {
        EXPECT_TRUE(form.match(k.key).hasMatch()) << k.key.toStdString();
        EXPECT_FALSE(seen.contains(k.key.toLower())) << k.key.toStdString();
        seen.insert(k.key.toLower());
        EXPECT_GT(qstrlen(k.about), 5u) << k.key.toStdString();
        EXPECT_EQ(core::findSettingKey(k.key.toUpper()), &k);
    }
}

// A first start lists every key with its default: secrets empty but for the
// built-in new-user password; the demo install's own values where it has them.
TEST_F(SettingKeysTest, a_first_start_writes_every_key_with_its_default) {
    const QString path = file(QStringLiteral("first/shopsuite.ini"));
    core::loadSettings(path);
    ASSERT_TRUE(QFileInfo::exists(path));
    QSettings ini(path, QSettings::IniFormat);
    for (const core::SettingKey& k : core::settingKeys()) {
        EXPECT_TRUE(ini.contains(k.key)) << k.key.toStdString();
        if (k.type == core::SettingType::Secret && k.key != QStringLiteral("admin/default_password")) {
            EXPECT_EQ(ini.value(k.key).toString(), QString()) << k.key.toStdString();
        }
    }
    const std::map<QString, QString> expected = {
        {QStringLiteral("admin/default_password"), QStringLiteral("908172")},
        {QStringLiteral("database/backend"), QStringLiteral("sqlite")},
        {QStringLiteral("shop_console/hosts"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("sync/local_hosts"), QStringLiteral("127.0.0.1,localhost")},
        {QStringLiteral("programs/remote_desktop"), QStringLiteral("/usr/bin/remmina")},
        {QStringLiteral("programs/dialup"), QStringLiteral("nm-connection-editor")},
        {QStringLiteral("shell/product_title"), QStringLiteral("Vennaro软件管理系统")},
        {QStringLiteral("notebooks/diary_attachment_key"), QStringLiteral("tavorinq_com|diary")},
        {QStringLiteral("signin/download_page"), QStringLiteral("http://127.0.0.1/download/")},
        {QStringLiteral("market/allow_plain_http_login"), QStringLiteral("1")},
        {QStringLiteral("market/MarketTradeHost"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("sites/parcel_tracking"), QString()},
    };
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(ini.value(key).toString(), value) << key.toStdString();
        EXPECT_EQ(core::setting(key), value) << key.toStdString();
    }
    // the list of brands keeps its comma in the file
    EXPECT_EQ(core::setting(u"market/brands"), QStringLiteral("自有品牌,合作品牌"));
}

// A file from before keeps its values and gains the keys it lacks; on the
// server back end the demo install's values stay out.
TEST_F(SettingKeysTest, an_older_file_keeps_its_values_and_gains_the_missing_keys) {
    const QString path = file(QStringLiteral("older.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[database]\nbackend=odbc\n[sites]\nparcel_tracking=http://track.example.com/\n[admin]\ndefault_password=135790\n");
    f.close();
    core::loadSettings(path);
    EXPECT_EQ(core::setting(u"sites/parcel_tracking"), QStringLiteral("http://track.example.com/"));
    EXPECT_EQ(core::setting(u"admin/default_password"), QStringLiteral("135790"));
    EXPECT_EQ(core::setting(u"market/allow_plain_http_login"), QStringLiteral("0"));
    EXPECT_EQ(core::setting(u"about/version"), QString());
    QSettings ini(path, QSettings::IniFormat);
    for (const core::SettingKey& k : core::settingKeys()) EXPECT_TRUE(ini.contains(k.key)) << k.key.toStdString();
    EXPECT_EQ(ini.value(QStringLiteral("admin/default_password")).toString(), QStringLiteral("135790"));
    EXPECT_EQ(ini.value(QStringLiteral("programs/remote_desktop")).toString(), QStringLiteral("/usr/bin/remmina"));
}

TEST_F(SettingKeysTest, a_key_outside_the_table_is_refused) {
    for (const char* key : {"market/NoSuchHost", "nosuch", "", "sites/parcel_tracking/x"})
        EXPECT_THROW(core::setting(QString::fromUtf8(key)), std::logic_error) << key;
    EXPECT_NO_THROW(core::setting(u"SITES/Parcel_Tracking"));
}

} // namespace
