// Start-up figures on the embedded demo: from the start procedure to the sign-in
// window shown, and from the click on "登录" to the start window shown, each with
// the fixed pauses at their length (scale 1) and at scale 0 (the work alone).
#include "core/embedded_db.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/startup/frm_start.h"
#include "core/startup/login1.h"
#include "core/startup/startup.h"
#include "core/ui/form.h"
#include "core/ui/msgbox.h"
#include "core/ui/pause.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;

void setUpDemo() {
    g_dir = new QTemporaryDir;
    const QString ini = g_dir->filePath(QStringLiteral("bench.ini"));
    QFile f(ini);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("[database]\ndata_dir=%1\n[files]\nlocal_dir=%2\n")
                .arg(g_dir->filePath(QStringLiteral("data")), g_dir->filePath(QStringLiteral("local")))
                .toUtf8());
    f.close();
    core::loadSettings(ini);
    core::createEmbeddedDatabases(true);
    msg::setHandler([](const msg::Shown&) { return msg::Answer{true, std::nullopt}; });   // every question: Yes
}

template <class Done>
void runUntil(Done done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The start procedure to the sign-in window on screen: loading bar, cache clearing, sign-in window.
void BM_StartToSignInWindow(benchmark::State& state) {
    ui::setPauseScale(double(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        ui::unloadAllForms();
        core::resetSession();
        state.ResumeTiming();
        ui::windowOpener(QStringLiteral("Main"))();
        runUntil([] { return ui::formLoaded<login1>() && ui::form<login1>().isVisible(); });
    }
    state.SetLabel(state.range(0) ? "pauses at their length" : "pause scale 0");
}
BENCHMARK(BM_StartToSignInWindow)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// The click on "登录" as the demo administrator to the start window on screen.
void BM_SignInClickToStartWindow(benchmark::State& state) {
    ui::setPauseScale(double(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        ui::unloadAllForms();
        core::resetSession();
        login1& w = ui::form<login1>();
        w.show();
        w.username->setEditText(QStringLiteral("admin"));
        w.userpwd->setText(QStringLiteral("admin888"));
        w.serverip->setEditText(QStringLiteral("127.0.0.1"));
        w.Combo1->setEditText(QStringLiteral("C/S模式"));
        state.ResumeTiming();
        w.Command1->click();
        runUntil([] { return ui::formLoaded<Frm_Start>() && ui::form<Frm_Start>().isVisible(); });
        state.PauseTiming();
        ui::form<Frm_Start>().Timer1->stop();
        if (core::session().LoginMode != QStringLiteral("C/S模式")) state.SkipWithError("the demo did not sign in");
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) ? "pauses at their length" : "pause scale 0");
}
BENCHMARK(BM_SignInClickToStartWindow)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setUpDemo();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ui::unloadAllForms();
    core::resetSession();
    delete g_dir;
    return 0;
}
