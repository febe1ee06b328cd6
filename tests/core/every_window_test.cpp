// Every window the menus can open opens on the demo install without an
// unexpected error (DECISIONS: no crash on an empty or fresh database). This is
// the error check only: a window that opens blank or clipped passes here, what a
// user sees is asserted by the window layout test.
#include "core/ui/form.h"
#include "support/demo_install.h"

#include <QApplication>

namespace {

class EveryWindowTest : public DemoInstallTest {};

TEST_F(EveryWindowTest, opens_on_the_demo_install_without_an_error) {
    useDemoInstall();
    const QStringList names = ui::registeredWindows();
    ASSERT_GT(names.size(), 30);
    for (const QString& name : names) {
        if (name == QLatin1String("Main")) continue;   // the start-up road itself, tested with the sign-in
        SCOPED_TRACE(name.toStdString());
        signInDemoBoss();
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
}

} // namespace
