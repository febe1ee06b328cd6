// The program: installation settings, the embedded stores when they are the back
// end, then the start-up road of the session core.
#include "core/embedded_db.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/startup/login1.h"
#include "core/ui/form.h"
#include "core/ui/guard.h"
#include "core/ui/language.h"
#include "core/ui/msgbox.h"
#include "platform/ado/ado.h"
#include "platform/browser/browser.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLabel>
#include <QTimer>
#include <cstdio>

namespace {

void say(const QString& line) {
    std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

// The smoke run (scripts/run --smoke): signs in as the demo administrator through
// the real sign-in window, waits for the main window and ends 0. Any error or
// refusal box, or the time limit, ends it with another code. The idle form stays
// up once the main window shows (and, asked to, with one web window open), so the
// footprint benchmark can measure the program at rest.
class Smoke : public QObject {
public:
    enum class Mode { Run, Idle, IdleWithWeb };
    explicit Smoke(Mode mode) : mode_(mode) {
        msg::setHandler([this](const msg::Shown& s) { return answer(s); });
        connect(&poll_, &QTimer::timeout, this, [this] { step(); });
        poll_.start(100);
        QTimer::singleShot(180000, this, [this] { fail(QStringLiteral("time limit: the main window did not show")); });
    }

private:
    msg::Answer answer(const msg::Shown& s) {
        std::fprintf(stderr, "message: %s\n", s.text.toLocal8Bit().constData());
        // a connection failure of the sign-in is a plain message with the word in it
        const bool failed = s.kind == msg::Kind::Critical || s.kind == msg::Kind::Warning ||
                            s.text.contains(QStringLiteral("出错")) || s.text.contains(QStringLiteral("失败"));
        if (failed) fail(QStringLiteral("error message: ") + s.text);
        return msg::Answer{true, std::nullopt};   // questions: Yes; input boxes: cancelled
    }

    void fail(const QString& why) {
        if (done_) return;
        done_ = true;
        std::fprintf(stderr, "smoke: %s\n", why.toLocal8Bit().constData());
        QCoreApplication::exit(2);
    }

    static ui::FormBase* shown(const char* className) {
        for (ui::FormBase* f : ui::loadedForms())
            if (qstrcmp(f->metaObject()->className(), className) == 0 && f->isVisible()) return f;
        return nullptr;
    }

    void step() {
        if (done_) return;
        if (!signedIn_ && ui::formLoaded<login1>() && ui::form<login1>().isVisible()) {
            signedIn_ = true;
            login1& w = ui::form<login1>();
            w.username->setEditText(QStringLiteral("admin"));
            w.userpwd->setText(QStringLiteral("admin888"));
            w.serverip->setEditText(QStringLiteral("127.0.0.1"));
            w.Combo1->setEditText(QStringLiteral("C/S模式"));
            w.Check3->setChecked(true);
            say(QStringLiteral("smoke: signing in"));
            w.Command1->click();
            return;
        }
        if (!shown("corvane")) return;
        poll_.stop();
        // a moment for the main window's own start to show its messages
        QTimer::singleShot(1500, this, [this] { settled(); });
    }

    void settled() {
        if (done_) return;
        if (mode_ == Mode::Run) {
            done_ = true;
            say(QStringLiteral("smoke: main window shown"));
            QCoreApplication::exit(0);
            return;
        }
        if (mode_ == Mode::IdleWithWeb) {
            auto* w = new browser::PopupWindow();
            w->view->setHtml(QStringLiteral("<html><body><p>网页窗口</p></body></html>"));
            w->show();
            w->view->waitLoaded(30000);
        }
        say(QStringLiteral("ready"));
    }

    Mode mode_;
    QTimer poll_;
    bool signedIn_ = false;
    bool done_ = false;
};

} // namespace

int main(int argc, char** argv) {
    browser::prepareEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("shopsuite"));
    ui::useChinese();
    QCommandLineParser cli;
    cli.addHelpOption();
    QCommandLineOption config(QStringLiteral("config"), QStringLiteral("Installation settings file."), QStringLiteral("PATH"));
    QCommandLineOption initOnly(QStringLiteral("init-only"), QStringLiteral("Create the missing embedded databases with demo rows and stop."));
    QCommandLineOption smoke(QStringLiteral("smoke"), QStringLiteral("Sign in as the demo administrator, wait for the main window, end (0: it showed)."));
    QCommandLineOption smokeIdle(QStringLiteral("smoke-idle"), QStringLiteral("As --smoke, then print \"ready\" and stay idle."));
    QCommandLineOption smokeWeb(QStringLiteral("smoke-web"), QStringLiteral("As --smoke-idle, with one web window open."));
    cli.addOptions({config, initOnly, smoke, smokeIdle, smokeWeb});
    cli.process(app);

    // a smoke run observes every message box from the start
    std::unique_ptr<Smoke> smokeRun;
    if (cli.isSet(smokeWeb)) smokeRun = std::make_unique<Smoke>(Smoke::Mode::IdleWithWeb);
    else if (cli.isSet(smokeIdle)) smokeRun = std::make_unique<Smoke>(Smoke::Mode::Idle);
    else if (cli.isSet(smoke)) smokeRun = std::make_unique<Smoke>(Smoke::Mode::Run);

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
            // before sign-in: stores private, checked, brought to this program's schema
            core::prepareEmbeddedDatabases();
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
        const int code = app.exec();
        // windows go while the application still exists (the connections closed
        // at aboutToQuit)
        ui::unloadAllForms();
        return code;
    }
    if (smokeRun) return 2;   // no start-up windows: nothing to sign in through
    // Until the start-up windows exist: say which databases are there.
    QStringList lines;
    for (const auto& [store, roles] : core::storeRoles())
        lines << store + QStringLiteral(": ") + roles.join(QStringLiteral(", "));
    QLabel w(QStringLiteral("数据库:\n") + lines.join(QLatin1Char('\n')));
    w.setMargin(24);
    w.show();
    return app.exec();
}
