// The main window's opening on the embedded demo databases: building the window
// with its menus and toolbar, running its load sequence and showing it, against
// the bare statements of that load sequence on the same stores.
#include "core/embedded_db.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/form.h"
#include "core/ui/msgbox.h"
#include "core/ui/pause.h"
#include "shell/corvane.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void signInDemo() {
    auto& s = core::session();
    auto conn = [](const QString& role) {
        return core::buildConnStr(QStringLiteral("127.0.0.1"), QStringLiteral("sa"), QStringLiteral("x"), core::databaseForRole(role));
    };
    if (!s.MainConn.IsOpen()) s.MainConn.Open(conn(QStringLiteral("cloud")));
    if (!s.ServerConn.IsOpen()) s.ServerConn.Open(conn(QStringLiteral("server")));
    s.MainConn.Execute(QStringLiteral("create table if not exists Class (Classid integer, LinkUrl text)"));
    s.CurrentUserId = QStringLiteral("admin");
    s.CurrentAccountSet = QStringLiteral("演示账套");
    s.UserRole = QStringLiteral("BOSS");
    s.NetLoggedIn = 1;
    s.DataNetwork = QStringLiteral("内部局域网");
    s.ServerPublicIp = QStringLiteral("127.0.0.1");
}

void BM_MainWindowShown(benchmark::State& state) {
    signInDemo();
    for (auto _ : state) {
        auto& w = ui::form<corvane>();
        w.show();
        QApplication::processEvents();
        state.PauseTiming();
        ui::unloadAllForms();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindowShown)->Unit(benchmark::kMillisecond);

void BM_BareLoadStatements(benchmark::State& state) {
    signInDemo();
    auto& c = core::session().MainConn;
    for (auto _ : state) {
        for (int id : {1386, 1385, 1383}) benchmark::DoNotOptimize(c.Scalar(QStringLiteral("select LinkUrl from Class where Classid=%1").arg(id)));
        c.Execute(QStringLiteral("insert into userip (userid,id_key,dotype,logtype,ip) values ('admin','1','网络登录成功!!!','登录日志','127.0.0.1')"));
        benchmark::DoNotOptimize(c.Scalar(QStringLiteral("select count(*) from user_netupdate where upfusername not like '%|admin|%'")));
        benchmark::DoNotOptimize(c.Scalar(QStringLiteral(
            "select count(*) from Performance where delf=0 and ptype='公司任务发布' and State='否' and lj='admin'")));
    }
}
BENCHMARK(BM_BareLoadStatements)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("bench.ini"));
    QFile f(ini);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write(QStringLiteral("[database]\ndata_dir=%1\n[run]\npause_scale=0\n").arg(dir.filePath(QStringLiteral("data"))).toUtf8());
    f.close();
    core::loadSettings(ini);
    ui::setPauseScale(0);
    ui::setModalBlocking(false);
    msg::setHandler([](const msg::Shown&) { return msg::Answer{}; });
    core::createEmbeddedDatabases(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The windows and the session's connections go while the application still lives.
    ui::unloadAllForms();
    QApplication::processEvents();
    core::resetSession();
    return 0;
}
