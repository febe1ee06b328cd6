// The program: installation settings, the embedded stores when they are the back
// end, then the start-up road of the session core.
#include "core/embedded_db.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/form.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/ado/ado.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("shopsuite"));
    QCommandLineParser cli;
    cli.addHelpOption();
    QCommandLineOption config(QStringLiteral("config"), QStringLiteral("Installation settings file."), QStringLiteral("PATH"));
    QCommandLineOption initOnly(QStringLiteral("init-only"), QStringLiteral("Create the missing embedded databases with demo rows and stop."));
    cli.addOption(config);
    cli.addOption(initOnly);
    cli.process(app);

    // Connections close before static destruction begins (the session record is a static).
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { core::closeSessionConnections(); });
    // A settings file that cannot be read or parsed is reported and left alone;
    // the settings of a first start are written only once its stores are whole.
    if (!ui::guarded([&] { core::loadSettings(cli.value(config), false); })) return 1;
    const bool firstStart = core::settingsFileIsNew();
    QStringList created;
    bool ok = ui::guarded([&] {
        if (ado::config().backend == ado::Backend::Sqlite) {
            // demo stores only on the first start or when asked for
            if (firstStart || cli.isSet(initOnly)) created = core::createEmbeddedDatabases(true);
            else core::checkEmbeddedDatabases();
        }
        if (firstStart) core::writeSettingsFile();
    });
    if (!ok) return 1;
    if (cli.isSet(initOnly)) {
        for (const QString& f : created) qInfo().noquote() << "created" << f;
        return 0;
    }
    if (auto start = ui::windowOpener(QStringLiteral("Main"))) {
        start();
        return app.exec();
    }
    // Until the start-up windows exist: say which databases are there.
    QStringList lines;
    for (const auto& [store, roles] : core::storeRoles())
        lines << store + QStringLiteral(": ") + roles.join(QStringLiteral(", "));
    QLabel w(QStringLiteral("数据库:\n") + lines.join(QLatin1Char('\n')));
    w.setMargin(24);
    w.show();
    return app.exec();
}
