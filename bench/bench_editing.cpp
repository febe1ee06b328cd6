// Order editing at size: one keystroke in the article number box of the order
// editing window over 50,000 goods (the goods query, the goods box refilled
// with the first block of matches, the first goods' variants loaded), typical
// ("A12", about 1,100 matches) and the widest ("A", every goods), each against
// the bare SQLite statements doing the same reads. Goal: a keystroke under 20 ms.
#include "bench/bench_support.h"
#include "core/session.h"
#include "orders/editing/showxy1.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <limits>
#include <sqlite3.h>

namespace {

constexpr int kGoods = 50000;

void fill() {
    static bool done = false;
    if (done) return;
    done = true;
    QSqlQuery q(core::session().ShopConn.db());
    q.exec(QStringLiteral("begin"));
    bench::addGoodsWithVariants(q, kGoods);
    q.exec(QStringLiteral("commit"));
}

void keystroke(benchmark::State& state, const QString& text) {
    fill();
    core::session().EditTradeId = QStringLiteral("1");
    showxy1& w = ui::form<showxy1>();
    for (auto _ : state) {
        w.Text11->clear();
        w.Text11->setText(text);
    }
}
void BM_EditKeystroke(benchmark::State& state) { keystroke(state, QStringLiteral("A12")); }
BENCHMARK(BM_EditKeystroke)->Unit(benchmark::kMillisecond)->Repetitions(3);
void BM_EditKeystrokeEveryGoods(benchmark::State& state) { keystroke(state, QStringLiteral("A")); }
BENCHMARK(BM_EditKeystrokeEveryGoods)->Unit(benchmark::kMillisecond)->Repetitions(3);

void bareSearch(benchmark::State& state, const char* pattern) {
    fill();
    sqlite3* db = nullptr;
    sqlite3_open_v2(bench::storeFile(QStringLiteral("shop")).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *goods = nullptr, *variantRows = nullptr;
    sqlite3_prepare_v2(db, "select GoodsNO, GoodsID from G_Goods_GoodsList where GoodsNO like ? escape '\\' and GoodsID>? order by GoodsID limit 200", -1, &goods, nullptr);
    sqlite3_prepare_v2(db, "select SpecName, SpecID from G_Goods_GoodsSpec where GoodsID=?", -1, &variantRows, nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(goods, 1, pattern, -1, SQLITE_STATIC);
        sqlite3_bind_int64(goods, 2, std::numeric_limits<qint64>::min());
        qint64 first = 0;
        int n = 0;
        while (sqlite3_step(goods) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(goods, 0));
            if (n++ == 0) first = sqlite3_column_int64(goods, 1);
        }
        sqlite3_reset(goods);
        sqlite3_bind_int64(variantRows, 1, first);
        while (sqlite3_step(variantRows) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(variantRows, 0));
        sqlite3_reset(variantRows);
    }
    sqlite3_finalize(goods);
    sqlite3_finalize(variantRows);
    sqlite3_close(db);
}
void BM_BareKeystroke(benchmark::State& state) { bareSearch(state, "%A12%"); }
BENCHMARK(BM_BareKeystroke)->Unit(benchmark::kMillisecond)->Repetitions(3);
void BM_BareKeystrokeEveryGoods(benchmark::State& state) { bareSearch(state, "%A%"); }
BENCHMARK(BM_BareKeystrokeEveryGoods)->Unit(benchmark::kMillisecond)->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithGoals(argc, argv, bench::Server | bench::Shop, [](bench::Reporter& rep) {
        rep.goalLineWithCpu(34, "edit keystroke (A12)", "BM_EditKeystroke", "BM_BareKeystroke", 20);
        rep.goalLineWithCpu(34, "edit keystroke (every goods)", "BM_EditKeystrokeEveryGoods", "BM_BareKeystrokeEveryGoods", 20);
    });
}
