// The session record: one set of named values for the running program. The
// sign-in fills it, windows read it, and openers hand values to the windows they
// open through it. Every member starts empty or 0.
#pragma once
#include "platform/ado/ado.h"

#include <QString>

namespace core {

struct Session {
    // identity of the signed-in user
    QString CurrentUserId, WebUserId, CurrentUserName, WebUserName, UserIdCard;
    int UserNum = 0;
    QString UserStatus, UserTypeTwo, UserGuan, UserDept, CurrentAccountSet, CurrentProject;
    QString UserShopList, UserGj, UserFav, ImNumberLabel;

    // rights, modes and switches
    int NetLoggedIn = 0;
    int IsBoss = 0;
    QString UserRole, UserBsMode, UserWebMode, AutoClock, LoginMode, DataNetwork;
    QString RunMode, ChatOnline, ReloginMark, UpgradePending;

    // servers and addresses
    QString TypedServer, ServerPublicIp;
    int IsNetServer = 0;
    QString DataServer, AccountSetServer, SiteBaseUrl, ServerHost, SiteHost, MainServerIp;
    QString CloudServer, MediaServer, MediaServerNote, PawnShopServer, UploadServer, WebServer2;
    QString LauncherServerIp, LauncherServerIp2;

    // site settings
    int SiteIisPort = 0;
    QString SiteKeywords, SiteUrl, SiteDescription, AdmAddress, AdmPost, SiteRemai;
    QString WorkStart, WorkEnd, SiteSkin, NewsTitle, SavedNewsTitle;

    // connection strings and the account set's database
    QString MainConnStr, ServerConnStr, ServerConnStr2, ExchangeConnStr, ShopConnStr;
    QString ShopDbServer, ShopDbUser, ShopDbPassword;

    // hand-over values between windows (ids are 32-bit: a key above 32767 must not wrap)
    QString OrderTradeId, EditTradeId, SelectedRecordId, RecordEditMode;
    int PickedRecordId = 0;
    QString PickedUserNum, StartedFromList, BrowserUrl, MarketOrderMode;
    QString BrowserText;   // the text a browser window opened by name shows above its page
    QString MarketShopName;   // the shop of the order last shown in the marketplace shipping window

    // values shared by the windows of one subsystem
    double PlanItemPid = 0;
    int PickedFormulaId = 0;
    QString FormulaEditMode, AfterSalesTradeId;
    int PickedLineRecId = 0;   // stock-bill line picked for the not-arrived editor
    int SelectedSpecId = 0;    // variant whose stock movement log is shown
    QString LedgerRecordId, LedgerCreditKind, AttachmentSiteKey, AttachmentParentKey;
    QString MediaNameFilter, TvAddress, MediaNodeKey;
    QString AvMediaServer;
    QString LauncherSetting1, LauncherSetting2, LauncherSetting3, LauncherSetting4, LauncherSetting5, LauncherSetting6;
    int ReminderCount = 0;
    int ClockSecond = 0;
    QString TempFlag;

    // run state of the session core
    int ConnOpenCount = 0;
    QString RememberedLogins, RememberedServers;

    // the shared connections
    ado::Connection MainConn, ServerConn, ServerConn2, ShopConn, ExchangeConn, ExchangeConn2, LocalConn, SyncLogConn;
};

Session& session();
// Which order windows are open, read from the window registry (never stored, so
// no window can leave them stale): "1" while shop_dian, cg_wg or cg_js is loaded,
// else "0"; "show1" while showxy, showxy2 or server is loaded, else "noshow1".
QString orderListOpen();
QString orderWindowState();
// A fresh record: every member empty, every connection closed (tests, re-login).
void resetSession();
// Closes every shared connection; the program does it when it quits, before
// static destruction begins.
void closeSessionConnections();

} // namespace core
