// The report review over 20,000 work reports (monthly and daily, three years,
// part of them submitted): cwjswork's date tree and its first page (tree and
// addXX), against the bare statements of the same rows through the sqlite3 C
// API.      goal: under 1 s
#include "bench/bench_support.h"
#include "platform/ado/ado.h"
#include "staff/cwjswork.h"

#include <QDateTime>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kReports = 20000;
// Set by the prepare step in main, since the path is known only once the stores are open; the bare
// benchmark reads it.
std::string g_file;

void buildReports() {
    ado::Connection& c = core::session().ServerConn;
    ado::Transaction t(c);
    const QDateTime start(QDate(2024, 1, 1), QTime(8, 0));
    for (int i = 0; i < kReports; ++i) {
        // Every tenth report is monthly, which gives 2,000 monthly and 18,000 daily ones.
        const bool monthly = i % 10 == 0;
        // 20,000 steps of 4,700 seconds come to about 1,088 days.
        const QDateTime at = start.addSecs(qint64(i) * 4700);   // about three years
        // A row has tflag 1 and Credit 0 when i%6 is 3, as for 3, 9 and 15. That makes 3,333 rows
        // for the filtered count and page, all of them daily because those numbers are odd.
        c.Execute(QStringLiteral("insert into Performance (id_key, userid, ok, addtime, tflag, Credit, pid_key, pics, pcontent) "
                                 "values (?,?,?,?,?,?,'0','plan',' ')"),
                  {QStringLiteral("r%1").arg(i), QStringLiteral("u%1").arg(i % 40), monthly ? 189573 : 189576,
                   at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), i % 3 == 0 ? 1 : 0, i % 6 == 0 ? 1 : 0});
    }
    t.commit();
}

void BM_TreeAndFirstPage(benchmark::State& state) {
    // The window is fetched before the loop, so building it is not part of the time.
    auto& w = ui::form<staff::cwjswork>();
    for (auto _ : state) {
        w.tree();
        benchmark::DoNotOptimize(w.addXX());
    }
}
BENCHMARK(BM_TreeAndFirstPage)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

void BM_BareStatements(benchmark::State& state) {
    // The first two statements read the dates for the tree; the last two count the filtered rows
    // and fetch the first 27 of them.
    bench::bareStatements(state, g_file, {
        "select addtime, tflag, Credit from Performance where delf=0 and ok=189573 and pid_key='0' order by addtime asc",
        "select addtime, tflag, Credit from Performance where delf=0 and ok=189576 order by addtime asc",
        "select count(*) from Performance where delf=0 and (ok=189576 or ok=189573) and tflag=1 and Credit=0",
        "select * from Performance where delf=0 and (ok=189576 or ok=189573) and tflag=1 and Credit=0 order by ok, addtime asc limit 27",
    });
}
BENCHMARK(BM_BareStatements)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    // The first function runs after the stores are open and user u1 is set, and before any
    // benchmark; the second runs when all times are in.
    return bench::runAsU1(
        argc, argv,
        [] {
            // Progress goes to stderr, which keeps it out of the figures on stdout.
            std::fprintf(stderr, "building %d reports...\n", kReports);
            buildReports();
            g_file = bench::storeFile(QStringLiteral("server"));
        },
        [](bench::Reporter& rep) {
            rep.goalLine(QStringLiteral("cwjswork tree + first page over %1 reports").arg(kReports), "BM_TreeAndFirstPage", "bare statements",
                         "BM_BareStatements", 1000);
        });
}
