// Every window the menus can open opens on the demo install without an
// unexpected error (DECISIONS: no crash on an empty or fresh database).
#include "core/embedded_db.h"
#include "core/settings.h"
#include "core/startup/startup.h"
#include "core/ui/form.h"
#include "support/suite_test.h"

#include <QApplication>

namespace {

class EveryWindowTest : public SuiteTest {};

TEST_F(EveryWindowTest, opens_on_the_demo_install_without_an_error) {
    core::settings().dataDir = dataDir() + QStringLiteral("/demo");
    core::applyDatabaseSettings();
    core::createEmbeddedDatabases(true);
    core::startup::setPlatform({[] { return QStringLiteral("AA:BB:CC:DD:EE:03"); }, [] { return QStringLiteral("127.0.0.1"); },
                                [](const QString& n) { return n; }, [](const QUrl&) { return true; }, {}});
    const QStringList names = ui::registeredWindows();
    ASSERT_GT(names.size(), 30);
    for (const QString& name : names) {
        if (name == QLatin1String("Main")) continue;   // the start-up road itself, tested with the sign-in
        SCOPED_TRACE(name.toStdString());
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
        shown.clear();
        ui::windowOpener(name)();
        QApplication::processEvents();
        for (const msg::Shown& m : shown)
            EXPECT_NE(m.kind, msg::Kind::Critical) << m.text.toStdString();
        // automation finds each window by its system name, as it finds controls
        bool named = false;
        for (QWidget* top : QApplication::topLevelWidgets())
            named = named || top->objectName() == name || top->findChild<ui::FormBase*>(name) != nullptr;
        EXPECT_TRUE(named) << "no window named " << name.toStdString();
        ui::unloadAllForms();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !w->inherits("QMenu")) w->close();
        QApplication::processEvents();
    }
    core::startup::setPlatform({});
}

} // namespace
