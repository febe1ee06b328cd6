// The program: installation settings, the embedded stores when they are the back
// end, then the start-up road of the session core.
#include "core/embedded_db.h"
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
    QCommandLineOption initOnly(QStringLiteral("init-only"), QStringLiteral("Create the embedded databases and stop."));
    cli.addOption(config);
    cli.addOption(initOnly);
    cli.process(app);

    core::loadSettings(cli.value(config));
    QStringList created;
    if (ado::config().backend == ado::Backend::Sqlite) {
        bool ok = ui::guarded([&] { created = core::createEmbeddedDatabases(true); });
        if (!ok) return 1;
    }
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
