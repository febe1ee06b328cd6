// The main window's opening on the embedded demo databases: building the window
// with its menus and toolbar, running its load sequence and showing it, against
// the bare statements of that load sequence on the same stores.
#include "bench/bench_support.h"
#include "shell/corvane.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>

namespace {

// Both benchmarks call this on entry, and the library may enter a benchmark function several times
// while it settles the iteration count. So connections are opened only when closed and the table
// is created only when absent.
void signInDemo() {
    auto& s = core::session();
    if (!s.MainConn.IsOpen()) s.MainConn.Open(bench::connFor(QStringLiteral("cloud")));
    if (!s.ServerConn.IsOpen()) s.ServerConn.Open(bench::connFor(QStringLiteral("server")));
    // The bare statements read LinkUrl from this table, so it has to exist even if the store came
    // without it.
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
        // Showing a window only queues much of its work. Running the event loop inside the timed
        // part counts the events that are already pending.
        QApplication::processEvents();
        // Teardown happens with the clock stopped. Without it the next pass would get the existing
        // window back and measure no construction.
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
        // This adds a row on each pass, so userip grows with the number of iterations.
        c.Execute(QStringLiteral("insert into userip (userid,id_key,dotype,logtype,ip) values ('admin','1','网络登录成功!!!','登录日志','127.0.0.1')"));
        // The counts go through DoNotOptimize so that the compiler cannot drop a result nobody
        // uses.
        benchmark::DoNotOptimize(c.Scalar(QStringLiteral("select count(*) from user_netupdate where upfusername not like '%|admin|%'")));
        benchmark::DoNotOptimize(c.Scalar(QStringLiteral(
            "select count(*) from Performance where delf=0 and ptype='公司任务发布' and State='否' and lj='admin'")));
    }
}
BENCHMARK(BM_BareLoadStatements)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    bench::App app(argc, argv);
    // The stores are set up without connections here; signInDemo opens the two that the benchmarks
    // need.
    if (!bench::openStores(app.dir, bench::NoConns, true)) return 1;
    bench::run(argc, argv);
    return 0;
}
