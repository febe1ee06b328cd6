// The order window's scanned-return check at 100,000 scanned parcels: a note
// that names no parcel, one that names the last parcel and a long note, against
// the bare SQLite scan of the table's numbers.
#include "bench/bench_support.h"
#include "orders/order_window/order_rules.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Fills thh with kScans rows, then times order_window::scannedReturn on three notes and one plain
// SQLite query over the same rows. main opens the shop store and calls fill before the benchmarks
// run, because they all read core::session().ShopConn and expect the rows to be there. Each
// benchmark passes its work to timed, which stores the readings in g_best under a short name. main
// asks g_best for those same names, so the strings have to agree on both sides.
constexpr int kScans = 100000;
bench::Fastest g_best;   // ms

// Row i gets the number 'SF' || (1000000000 + i), so the numbers run from SF1000000001 to
// SF1000100000. analyze follows the commit so that the planner's statistics describe the full
// table.
void fill() {
    QSqlQuery q(core::session().ShopConn.db());
    q.exec(QStringLiteral("begin"));
    q.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<%1) "
                          "insert into thh (wldh, dh, datea, userid, isok) select 'SF' || (1000000000 + i), 'SF' || (1000000000 + i), "
                          "datetime('now','localtime', '-' || (i % 300) || ' days'), 'w' || (i % 9), 'ok' from n")
               .arg(kScans));
    q.exec(QStringLiteral("commit"));
    q.exec(QStringLiteral("analyze"));
}

template <class F>
void timed(benchmark::State& state, const char* name, F&& f) {
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        f();
        const double ms = t.nsecsElapsed() / 1e6;
        // The library wants seconds here and uses them because the benchmarks are registered with
        // UseManualTime; g_best gets the same reading in milliseconds.
        state.SetIterationTime(ms / 1000);
        g_best.keep(name, ms);
    }
}

void BM_CheckNoMatch(benchmark::State& state) {
    timed(state, "no match", [] {
        benchmark::DoNotOptimize(order_window::scannedReturn(core::session().ShopConn, QStringLiteral("退回 yt9000000001 顺丰")));
    });
}
void BM_CheckLastMatch(benchmark::State& state) {
    // The number of row i = kScans, SF1000100000, written in lower case. The note is built before
    // timed, so its cost stays out of the figure.
    const QString last = QStringLiteral("退回 sf%1 顺丰").arg(1000000000 + kScans);
    timed(state, "last match", [&] { benchmark::DoNotOptimize(order_window::scannedReturn(core::session().ShopConn, last)); });
}
// 8 × 10 characters plus 15 for the ending gives 95, the length main prints.
QString longNote() { return QStringLiteral("客户说包裹已经寄回，").repeated(8) + QStringLiteral("单号 yt9000000001"); }
void BM_CheckLongNote(benchmark::State& state) {
    const QString note = longNote();
    timed(state, "long note", [&] { benchmark::DoNotOptimize(order_window::scannedReturn(core::session().ShopConn, note)); });
}
void BM_Bare(benchmark::State& state) {
    QSqlQuery q(core::session().ShopConn.db());
    timed(state, "bare", [&] {
        // No stored number occurs in this note, so limit 1 cannot end the scan early.
        q.exec(QStringLiteral("select id from thh where instr('退回 YT9000000001 顺丰', wldh)>0 order by id limit 1"));
        benchmark::DoNotOptimize(q.next());
    });
}
BENCHMARK(BM_CheckNoMatch)->Iterations(20)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckLastMatch)->Iterations(20)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckLongNote)->Iterations(20)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare)->Iterations(20)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    bench::App app(argc, argv);
    if (!bench::openStores(app.dir, bench::Shop)) return 1;
    std::printf("filling %d scanned parcels...\n", kScans);
    fill();
    bench::run(argc, argv);
    // The long note is left out of the worst case and judged on its own line below.
    const double worst = std::max(g_best("no match"), g_best("last match"));
    std::printf("scanned-return check at %d parcels: no match %.2f ms, last parcel %.2f ms, bare scan %.2f ms, ratio %.2fx "
                "(goal under 20 ms: %s)\n",
                kScans, g_best("no match"), g_best("last match"), g_best("bare"), g_best("bare") > 0 ? worst / g_best("bare") : 0.0,
                bench::verdict(worst < 20));
    std::printf("a note of %d characters: %.2f ms (ratio %.2fx to the bare scan; goal under 20 ms: %s)\n", int(longNote().size()),
                g_best("long note"), g_best("bare") > 0 ? g_best("long note") / g_best("bare") : 0.0, bench::verdict(g_best("long note") < 20));
    bench::printLoadAverage();
    return 0;
}
