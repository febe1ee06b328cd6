// The demo install signed in as its administrator, networked and on the local
// network: the state in which the whole-program walks (every window opens,
// every window fits, every window has an opener) look at the windows.
#pragma once
#include "core/embedded_db.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/startup/startup.h"
#include "support/suite_test.h"

class DemoInstallTest : public SuiteTest {
protected:
    // Fresh demo stores in their own folder (a walk that must not see what an
    // earlier window changed takes a new folder per window).
    void useDemoInstall(const QString& folder = QStringLiteral("demo")) {
        core::settings().dataDir = dataDir() + QLatin1Char('/') + folder;
        core::applyDatabaseSettings();
        core::createEmbeddedDatabases(true);
        core::startup::setPlatform({[] { return QStringLiteral("AA:BB:CC:DD:EE:03"); }, [] { return QStringLiteral("127.0.0.1"); },
                                    [](const QString& n) { return n; }, [](const QUrl&) { return true; }, {}});
    }
    // A fresh session record as the demo administrator's sign-in leaves it.
    void signInDemoBoss() {
        core::resetSession();
        connectSession();
        core::Session& s = core::session();
        s.CurrentUserId = s.WebUserId = QStringLiteral("admin");
        s.CurrentAccountSet = QStringLiteral("演示账套");
        s.CurrentProject = QStringLiteral("演示项目");
        s.UserRole = QStringLiteral("BOSS");
        s.IsBoss = 1;
        s.NetLoggedIn = 1;
        s.UserShopList = QStringLiteral("1,2,0");
        s.DataNetwork = QStringLiteral("内部局域网");
        s.ServerHost = s.ServerPublicIp = QStringLiteral("127.0.0.1");
        s.PawnShopServer = QStringLiteral("127.0.0.1");   // the main window's load reads it from Class 1386
        s.UserDept = QStringLiteral("老板");               // bumen of the demo administrator
        // the sites the sign-in reads from the demo account set and settings row 8
        s.SiteBaseUrl = QStringLiteral("http://127.0.0.1:80");
        s.SiteHost = QStringLiteral("127.0.0.1:80");
        s.SiteUrl = s.SiteRemai = s.SiteKeywords = QStringLiteral("http://127.0.0.1/");
    }
    void TearDown() override {
        core::startup::setPlatform({});
        SuiteTest::TearDown();
    }
};
