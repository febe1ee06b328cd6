/*
 * Holds the table of installation settings and answers two questions about it: which entry belongs
 * to a key, and what that entry's default is on this install. build() lists the rows,
 * settingKeys() keeps the one copy, and findSettingKey() indexes that copy by lower-case key and
 * hands out pointers into it. No value from the INI file lives here; settings.cpp walks the rows
 * to fill in defaults and looks a key up before it reads the value. Folder defaults are stored as
 * functions, so they are worked out when a default is asked for, not when the table is built.
 */
#include "core/setting_keys.h"

#include <QDir>
#include <QHash>
#include <QStandardPaths>

namespace core {

// The checkout's db/ folder (settings.cpp alone knows the checkout's path).
QString builtInSchemaDir();

namespace {
// Joins the program's folder name to a standard location and creates nothing on disk. Qt gives an
// empty string when it cannot determine a location, and then .local/share in the home folder
// stands in, for configuration as well as data. A base of /home/u/.config gives
// /home/u/.config/shopsuite.
QString appDir(QStandardPaths::StandardLocation loc) {
    QString base = QStandardPaths::writableLocation(loc);
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir(base).filePath(QStringLiteral("shopsuite"));
}
// The table stores this function and the three below as plain pointers, so each must keep
// returning a QString and taking no arguments.
QString dataFolder() { return appDir(QStandardPaths::GenericDataLocation); }
// defaultSettingsPath() in settings.cpp takes the same steps with the same folder name, so by
// default the local files lie beside shopsuite.ini. A change to one has to be made in the other to
// keep them together.
QString configFolder() { return appDir(QStandardPaths::GenericConfigLocation); }
// Built on the default data folder, not on the database/data_dir setting: moving the stores in the
// INI file leaves this default where it was.
QString pictureFolder() { return QDir(dataFolder()).filePath(QStringLiteral("pictures")); }
// No shopsuite folder is added and there is no fallback, so the default is the user's own
// documents folder, or empty where Qt finds none.
QString documentsFolder() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

using T = SettingType;
// Marks a row with no separate demo default. It differs from a demo text that is empty: an
// optional holding "" counts as set, and defaultValue(true) would return that empty text.
const std::optional<QString> none;
// Some literals in the table are Chinese, so they are read as UTF-8; a Latin-1 conversion would
// turn each such character into several wrong ones.
QString s(const char* text) { return QString::fromUtf8(text); }

// The fields of a row go by position: key, type, normal default, demo default, description, and a
// function for a computed default. A row that stops after the description gets nullptr for the
// function from SettingKey's own initializer. A field put in the middle of SettingKey would shift
// the rows, so a new one belongs at the end, with an initializer.
QList<SettingKey> build() {
    return {
        // data access
        {s("database/backend"), T::Text, s("sqlite"), none, "the back end: sqlite (embedded stores) or odbc"},
        {s("database/data_dir"), T::Path, {}, none, "folder of the embedded stores", dataFolder},
        {s("database/odbc_driver"), T::Text, s("FreeTDS"), none, "the ODBC driver that stands for SQL Server"},
        {s("database/login"), T::Text, {}, none, "login of the cloud, server and exchange databases"},
        {s("database/password"), T::Secret, {}, none, "password of that login"},
        {s("database/password2"), T::Secret, {}, none, "password of that login on the server's public address"},
        {s("database/cloud"), T::Text, s("cloud_tavorinq_com"), none, "name of the cloud database"},
        {s("database/cloud_host"), T::Address, s("127.0.0.1"), none, "server of the windows' own cloud connection"},
        {s("database/server"), T::Text, s("vnserver_data"), none, "name of the server database"},
        {s("database/exchange"), T::Text, s("kdw"), none, "name of the exchange database"},
        {s("database/local"), T::Text, s("vennaro_corvane_data"), none, "name of the local database"},
        {s("database/demo_shop"), T::Text, s("wdgj31"), none, "name of the demo account set's shop database"},
        {s("database/shared_stores"), T::List, s("vnserver_data=cloud_tavorinq_com"), none,
         "database=store pairs kept in one embedded store"},
        // the order console's own shop connection
        {s("shop_console/database"), T::Text, s("wdgj31"), none, "the order console's shop database"},
        {s("shop_console/login"), T::Text, {}, none, "the order console's login"},
        {s("shop_console/password"), T::Secret, {}, none, "the order console's password"},
        {s("shop_console/hosts"), T::List, s("127.0.0.1"), none, "servers the order console may reach"},
        // files and folders
        {s("files/schema_dir"), T::Path, {}, none, "folder of the schema and demo rows", builtInSchemaDir},
        {s("files/local_dir"), T::Path, {}, none, "folder of the local files", configFolder},
        {s("files/picture_dir"), T::Path, {}, none, "folder of downloaded goods pictures", pictureFolder},
        {s("files/exports_dir"), T::Path, {}, none, "folder the pay slips are exported to", documentsFolder},
        {s("run/pause_scale"), T::Number, s("1"), none, "scale of the program's pauses (0: none)"},
        // synchronisation
        {s("sync/desktop_file"), T::Path, {}, none, "the desktop database file (empty: sync_desktop.sqlite in the data folder)"},
        {s("sync/local_login"), T::Text, {}, none, "login of the local SQL Server database"},
        {s("sync/local_password"), T::Secret, {}, none, "password of that login"},
        {s("sync/local_hosts"), T::List, s("127.0.0.1,localhost"), none, "servers the local database may be reached at"},
        // records
        {s("records/bank_owner"), T::Text, s("qz"), none, "owner whose bank records the record list shows"},
        {s("records/bank_account_set"), T::Text, s("morrigen"), none, "account set whose bank records the record list shows"},
        // administration and sign-in
        {s("admin/default_password"), T::Secret, s("908172"), none, "password a new or reset user gets"},
        {s("signin/first_run"), T::Flag, {}, none, "1: verify the user against the server database before signing in"},
        {s("signin/default_server"), T::Address, s("127.0.0.1"), none, "server the sign-in window offers"},
        {s("signin/download_page"), T::Address, s("http://127.0.0.1/download/"), none, "page of program downloads"},
        // main window and programs
        {s("shell/product_title"), T::Text, s("Vennaro软件管理系统"), none, "the main window's title"},
        {s("shell/help_access_code"), T::Secret, {}, none, "access code of the help videos (empty: shut)"},
        {s("programs/remote_desktop"), T::Path, s("/usr/bin/remmina"), none, "the remote desktop program"},
        {s("programs/dialup"), T::Text, s("nm-connection-editor"), none, "the dial-up program and its arguments"},
        // sites and pages
        {s("sites/site1"), T::Address, {}, none, "the company's first site"},
        {s("sites/site2"), T::Address, {}, none, "the company's second site"},
        {s("sites/company_ftp"), T::Address, {}, none, "the company's FTP site"},
        {s("sites/parcel_tracking"), T::Address, {}, none, "the parcel tracking page"},
        {s("web/erp_site_domain"), T::Address, {}, s("erp.example.com"), "domain of the ERP site"},
        {s("web/erp_site_folder"), T::Text, {}, none, "folder of the ERP site's pages"},
        {s("web/maker_site"), T::Address, {}, s("www.example.com"), "the maker's site (a launch panel's caption)"},
        {s("web/maker_home_page"), T::Address, {}, none, "the maker's home page"},
        {s("web/info_gather_site"), T::Address, {}, s("http://www.example.com"), "the information-gathering site"},
        {s("web/owner_user_id"), T::Text, {}, none, "web user who sees the owner's launch button"},
        {s("web/form1_start_host"), T::Address, {}, none, "address of the launch panel's start page"},
        {s("web/search_engine"), T::Address, {}, none, "the search engine's page"},
        {s("web/market_login_host"), T::Address, {}, none, "host of the marketplace's sign-in pages"},
        {s("web/favourites_home_page"), T::Address, {}, none, "home page of the favourites browser"},
        {s("web/company_ftp_server"), T::Address, {}, none, "the company's FTP server"},
        {s("web/wg_check_page"), T::Text, {}, none, "page of the purchase check"},
        {s("web/wg_firm"), T::Text, {}, none, "firm of the purchase check"},
        {s("web/wg_group"), T::Text, {}, none, "group of the purchase check"},
        {s("web/webmail_page"), T::Address, {}, none, "the web mail page"},
        // media
        {s("media/music_search_site"), T::Address, {}, s("http://127.0.0.1"), "the music search site"},
        {s("media/site_name"), T::Text, {}, s("127.0.0.1"), "name of the media site"},
        {s("media/console_title"), T::Text, {}, s("演示电视"), "title of the media consoles"},
        {s("media/av_entry_key"), T::Text, {}, none, "key of the video entry (empty: av_ and the site name)"},
        // messenger panel
        {s("messenger/boss_page"), T::Address, {}, s("index.asp"), "the manager's page"},
        {s("messenger/clock_in_page"), T::Address, {}, s("http://127.0.0.1/admin/pic/pic/dk.asp"), "the clock-in page"},
        {s("messenger/company_home"), T::Address, {}, s("http://127.0.0.1/Default.html"), "the company's home page"},
        {s("messenger/company_page2"), T::Address, {}, s("http://127.0.0.1/webserver/viruradu_host/main/Default.html"),
         "the company's second page"},
        // notebooks, products, store orders
        {s("notebooks/diary_attachment_key"), T::Text, s("tavorinq_com|diary"), none, "key the diary's attachments are filed under"},
        {s("notebooks/note_site_host"), T::Address, s("127.0.0.1"), none, "host of the note site"},
        {s("products/product_site"), T::Address, s("http://127.0.0.1"), none, "the product catalogue's site"},
        {s("store_orders/picture_base"), T::Address, {}, none, "base address of the store goods' pictures"},
        {s("store_orders/firm_name"), T::Text, {}, none, "firm of the store order list page"},
        {s("store_orders/group_name"), T::Text, {}, none, "group of the store order list page"},
        // marketplace
        {s("market/allow_plain_http_login"), T::Flag, s("0"), s("1"), "1: the marketplace sign-in may run over plain http"},
        {s("market/brands"), T::List, s("自有品牌,合作品牌"), none, "brands the harvest offers"},
        {s("market/shop_password_key"), T::Secret, {}, none, "key of the stored shop passwords (made at first use)"},
        {s("market/MarketTradeHost"), T::Address, {}, s("127.0.0.1"), "host of the marketplace's trade pages"},
        {s("market/MarketPictureHosts"), T::List, {}, s("127.0.0.1"), "hosts the marketplace's pictures come from"},
        {s("market/MarketplaceHomeUrl"), T::Address, {}, none, "the marketplace's home page"},
        {s("market/ShopProductPageUrl"), T::Address, {}, none, "a shop's product page"},
        {s("market/ShopHomeUrl"), T::Address, {}, none, "the shop's home page"},
        {s("market/MarketSellerHost"), T::Address, {}, none, "host of the seller pages"},
        {s("market/SellerHomeNumber"), T::Text, {}, none, "number of the seller home page"},
        {s("market/MarketBoughtToken"), T::Text, {}, none, "token of the bought-items page"},
        {s("market/MarketItemPrefix"), T::Address, {}, none, "address prefix of marketplace items"},
        {s("market/MallItemPrefix"), T::Address, {}, none, "address prefix of mall items"},
        {s("market/DescHostPrefix"), T::Address, {}, none, "address prefix of item descriptions"},
        {s("market/MallTradeHost"), T::Address, {}, none, "host of the mall's order pages"},
        {s("market/MarketAccountHost"), T::Address, {}, none, "host of the account pages"},
        {s("market/MarketLoginHost"), T::Address, {}, none, "host of the sign-in pages"},
        {s("market/MarketLogisticsHost"), T::Address, {}, none, "host of the shipping pages"},
        {s("market/MarketUploadHost"), T::Address, {}, none, "host of the upload pages"},
        {s("market/DetailSpm"), T::Text, {}, none, "spm value of the order detail page"},
        {s("market/LogoutSpm"), T::Text, {}, none, "spm value of the sign-out page"},
        {s("market/MarketLogoutToken"), T::Text, {}, none, "token of the sign-out page"},
        {s("market/trend_host"), T::Address, {}, none, "host of the trend index"},
        {s("market/data_cube_host"), T::Address, {}, none, "host of the data cube"},
        {s("market/data_cube_fragment"), T::Text, {}, none, "page fragment of the data cube"},
        {s("market/search_host"), T::Address, {}, none, "host of the marketplace search"},
        {s("market/mall_search_host"), T::Address, {}, none, "host of the mall search"},
        // the about box
        {s("about/version"), T::Text, {}, s("版本 3.0（演示版）"), "the version line"},
        {s("about/legal_notice"), T::Text, {},
         s("本软件受著作权法保护。未经许可，不得复制或传播本软件的全部或部分。演示数据仅供试用。"), "the legal notice"},
        {s("about/credit"), T::Text, {}, s("Vennaro软件 版权所有"), "the credit line"},
        {s("about/contact"), T::Text, {}, s("技术支持：http://127.0.0.1/help/"), "the contact line"},
    };
}
} // namespace

// Tries three sources in order: the demo text, the function, the fixed text.
// market/allow_plain_http_login has "0" and a demo "1", so it yields "1" with demoInstall true and
// "0" with false. files/local_dir has no demo text, so both calls reach configFolder().
QString SettingKey::defaultValue(bool demoInstall) const {
    if (demoInstall && demo) return *demo;
    // The function runs anew at each call; what keeps its result is loadSettings(), which stores
    // it in g_values.
    return computed ? computed() : fallback;
}

const QList<SettingKey>& settingKeys() {
    // Built at the first call and not changed afterwards. findSettingKey() keeps addresses of
    // these elements, so the list must stay const: an append could move them and leave those
    // pointers dangling.
    static const QList<SettingKey> table = build();
    return table;
}

const SettingKey* findSettingKey(QStringView key) {
    // Filled once, at the first lookup. The lambda calls settingKeys(), so the table is complete
    // before the index is and outlives it when statics are destroyed.
    static const QHash<QString, const SettingKey*> index = [] {
        QHash<QString, const SettingKey*> h;
        // The loop variable has to be a reference: &k must be the address of the row in the table,
        // not of a copy that ends with the loop pass. Inserting an equal key replaces the entry,
        // so of two rows alike but for case the later would win.
        for (const SettingKey& k : settingKeys()) h.insert(k.key.toLower(), &k);
        return h;
    }();
    // The key asked for is lowered like the stored ones, so "Market/MarketTradeHost" and
    // "market/markettradehost" find the same row. setting() turns the nullptr of an unknown key
    // into an exception.
    return index.value(key.toString().toLower(), nullptr);
}

} // namespace core
