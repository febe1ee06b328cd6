// Order entry at size: one keystroke in the goods-line panel's search box over
// 50,000 goods (the goods query, the goods list refilled, the first goods'
// variants loaded), typical ("A12", about 1,100 matches) and the widest (a blank,
// every goods); and the return waybill entry's check of a submission against
// 100,000 scanned parcels. Each against the bare SQLite statements doing the same
// reads. Goals: a keystroke under 20 ms, the check under 20 ms.
#include "bench/bench_support.h"
#include "core/ui/goodslines.h"
#include "orders/entry/wldh.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kGoods = 50000;
constexpr int kScans = 100000;
// SF99999999999 can match none of the waybills fill() stores, which begin with YT, so the check
// ends without a hit and the bare statement has to test all 100,000 rows.
const QString kCheck = QStringLiteral("A.产品：A001 黑色M 1件\nB.数量：1\nC.退换要求：换L码  快递公司：顺丰 物流单号：SF99999999999");

// Benchmark bodies run several times (repetitions, trial runs to pick an iteration count) and all
// share one shop store, so the static flag keeps the rows from being inserted twice.
void fill() {
    static bool done = false;
    if (done) return;
    done = true;
    QSqlQuery q(core::session().ShopConn.db());
    q.exec(QStringLiteral("begin"));
    bench::addGoodsWithVariants(q, kGoods);
    // The recursive query counts i from 1 to kScans: a row is added only while the last i is below
    // 100000, so the waybills run from YT1000000001 to YT1000100000.
    q.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<%1) "
                          "insert into thh (wldh, datea, userid) select 'YT'||(1000000000+i), '2026-12-01 10:00:00', 'w1' from n")
               .arg(kScans));
    q.exec(QStringLiteral("commit"));
}

// Built on the first call, which must come after main has set up the application and opened the
// stores. It is kept through a pointer that is never deleted, so no widget is destroyed during
// static destruction, when the application object is gone.
ui::GoodsLinePanel& panel() {
    static auto* p = new ui::GoodsLinePanel(nullptr, core::session().ShopConn, false);
    return *p;
}

void keystroke(benchmark::State& state, const QString& text) {
    fill();
    ui::GoodsLinePanel& p = panel();
    for (auto _ : state) {
        // Emptying the box makes the next setText a real change on every pass; otherwise the
        // second pass would set the text already there. Both calls are timed, so whatever the
        // clearing sets off counts too.
        p.Text11->clear();
        p.Text11->setText(text);
    }
}
void BM_PanelKeystroke(benchmark::State& state) { keystroke(state, QStringLiteral("A12")); }
BENCHMARK(BM_PanelKeystroke)->Unit(benchmark::kMillisecond)->Repetitions(3);
void BM_PanelKeystrokeEveryGoods(benchmark::State& state) { keystroke(state, QStringLiteral(" ")); }
BENCHMARK(BM_PanelKeystrokeEveryGoods)->Unit(benchmark::kMillisecond)->Repetitions(3);

// Works on its own read-only connection to the store file, so it sees only what fill() has
// committed. Opening and preparing stay outside the loop; only binding, stepping and reading are
// timed.
void bareSearch(benchmark::State& state, const char* pattern) {
    fill();
    sqlite3* db = nullptr;
    sqlite3_open_v2(bench::storeFile(QStringLiteral("shop")).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *goods = nullptr, *variantRows = nullptr;
    sqlite3_prepare_v2(db, "select GoodsNO, GoodsID from G_Goods_GoodsList where GoodsNO like ? escape '\\'", -1, &goods, nullptr);
    sqlite3_prepare_v2(db, "select SpecName, SpecID from G_Goods_GoodsSpec where GoodsID=?", -1, &variantRows, nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(goods, 1, pattern, -1, SQLITE_STATIC);
        qint64 first = 0;
        int n = 0;
        // Every match is read, and the first row's GoodsID is kept for the variants query. Without
        // a match, first stays 0 and that query looks up GoodsID 0.
        while (sqlite3_step(goods) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(goods, 0));
            if (n++ == 0) first = sqlite3_column_int64(goods, 1);
        }
        // SQLite refuses new bindings on a stepped statement until it is reset, so the next pass
        // depends on this.
        sqlite3_reset(goods);
        sqlite3_bind_int64(variantRows, 1, first);
        while (sqlite3_step(variantRows) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(variantRows, 0));
        sqlite3_reset(variantRows);
    }
    // Statements go before the connection, as sqlite3_close refuses to close while any is still
    // open.
    sqlite3_finalize(goods);
    sqlite3_finalize(variantRows);
    sqlite3_close(db);
}
void BM_BareKeystroke(benchmark::State& state) { bareSearch(state, "%A12%"); }
BENCHMARK(BM_BareKeystroke)->Unit(benchmark::kMillisecond)->Repetitions(3);
void BM_BareKeystrokeEveryGoods(benchmark::State& state) { bareSearch(state, "%%"); }
BENCHMARK(BM_BareKeystrokeEveryGoods)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_WaybillCheck(benchmark::State& state) {
    fill();
    for (auto _ : state) benchmark::DoNotOptimize(orders::holdsScannedWaybill(core::session().ShopConn, kCheck.toUpper()));
}
BENCHMARK(BM_WaybillCheck)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_BareWaybillCheck(benchmark::State& state) {
    fill();
    sqlite3* db = nullptr;
    sqlite3_open_v2(bench::storeFile(QStringLiteral("shop")).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    // The stored number is sought inside the text, not the other way round, so an index on wldh
    // cannot narrow the search. Empty numbers are left out because instr finds an empty string in
    // any text.
    sqlite3_prepare_v2(db, "select wldh from thh where wldh<>'' and instr(?, wldh)>0", -1, &st, nullptr);
    // Bound with SQLITE_STATIC, so this buffer must outlive the loop. The length passed is in
    // UTF-8 bytes, not characters.
    const QByteArray check = kCheck.toUpper().toUtf8();
    for (auto _ : state) {
        sqlite3_bind_text(st, 1, check.constData(), int(check.size()), SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(BM_BareWaybillCheck)->Unit(benchmark::kMillisecond)->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    bench::App app(argc, argv);
    if (!bench::openStores(app.dir, bench::Server | bench::Shop)) return 1;
    bench::Reporter rep;
    bench::run(argc, argv, &rep);
    // These lines pair results by benchmark name, so they come after the run, and renaming a BM_
    // function means changing its name here too.
    rep.goalLineWithCpu(34, "panel keystroke (A12)", "BM_PanelKeystroke", "BM_BareKeystroke", 20);
    rep.goalLineWithCpu(34, "panel keystroke (every goods)", "BM_PanelKeystrokeEveryGoods", "BM_BareKeystrokeEveryGoods", 20);
    rep.goalLineWithCpu(34, "return waybill check (100,000)", "BM_WaybillCheck", "BM_BareWaybillCheck", 20);
    bench::printLoadAverage();
    return 0;
}
