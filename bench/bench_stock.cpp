// Stock at size: the pick list built over 50,000 variants and 200,000 pending
// order lines by the window's "开始生成" (pauses at scale 0), against the bare
// count of pending lines per variant; and the warehouse confirmation of a
// 500-line bill (claim, stock changes, log rows), against the bare statements
// of the same writes. Goals: the pick list under 5 s, the confirmation under 1 s.
#include "bench/bench_support.h"
#include "stock/stock_record.h"
#include "stock/stock_windows.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kVariants = 50000;
constexpr int kPending = 200000;
constexpr int kBillLines = 500;

// Fills the shop store once per process; every benchmark here calls it first, so any of them can
// be run alone or repeated.
void fill() {
    static bool done = false;
    if (done) return;
    done = true;
    QSqlQuery q(core::session().ShopConn.db());
    // The three inserts share one transaction, so the shop file is committed once.
    q.exec(QStringLiteral("begin"));
    q.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<%1) "
                          "insert into G_Goods_GoodsList (GoodsID, GoodsNO) select i, 'A'||i from n")
               .arg(kVariants / 5));
    // Integer division gives each of the 10,000 goods five variants: 1 to 5 belong to goods 1, 6
    // to goods 2, 50,000 to goods 10,000. This holds only while kVariants is a multiple of five.
    q.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<%1) "
                          "insert into G_Goods_GoodsSpec (SpecID, GoodsID, SpecName, kc, jhkc) select i, (i+4)/5, '规格'||i, i % 7, 5 from n")
               .arg(kVariants));
    // 7919 shares no factor with 50,000, so the lines pass through every variant and give each
    // four. Every tenth line has fhflag 1, and these all fall on variants 1, 11, 21 and so on,
    // which leaves 45,000 variants with four lines at fhflag 0.
    q.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<%1) "
                          "insert into G_Trade_GoodsList (TradeID, GoodsID, SpecID, SellCount, fhflag) select i / 3, 1, 1 + (i * 7919) % %2, 1, i % 10 = 0 from n")
               .arg(kPending)
               .arg(kVariants));
    q.exec(QStringLiteral("commit"));
}

void BM_PickList(benchmark::State& state) {
    fill();
    auto& w = ui::form<stock::kcphdan>();
    // The handler is called directly, so the time ends when it returns.
    for (auto _ : state) w.Command3_Click();
}
BENCHMARK(BM_PickList)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_BarePendingCount(benchmark::State& state) {
    fill();
    sqlite3* db = nullptr;
    // Opened read-only, as this side only counts.
    sqlite3_open_v2(bench::storeFile(QStringLiteral("shop")).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select SpecID, count(RecID) from G_Trade_GoodsList where fhflag = 0 group by SpecID", -1, &st, nullptr);
    for (auto _ : state) {
        while (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int64(st, 1));
        // Rewinds the prepared statement, so the next iteration reads from the first group again.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(BM_BarePendingCount)->Unit(benchmark::kMillisecond)->Repetitions(3);

// a fresh unconfirmed bill of 500 lines on the first 500 variants
qint64 newBill() {
    // Ids run 1, 2, 3 over the whole process, so no bill is handed out twice. The bare update
    // addresses TradeID 1 and finds lines only after the first call here.
    static qint64 id = 0;
    ++id;
    ado::Connection& server = core::session().ServerConn;
    ado::Transaction tx(server);
    server.Execute(QStringLiteral("insert into G_Trade_TradeList (TradeID, TradeType, ptype, TradeNO2) values (?, '采购管理', '采购入库开单', 'B')"), {id});
    // Each line has SellCount 10 and nocgcount 1, hence the 9 that the bare statements add to
    // stock and log.
    for (int i = 1; i <= kBillLines; ++i)
        server.Execute(QStringLiteral("insert into G_Trade_GoodsList (TradeID, GoodsID, SpecID, SellCount, nocgcount) values (?, ?, ?, 10, 1)"),
                       {id, (i + 4) / 5, i});
    tx.commit();
    return id;
}

void BM_ConfirmBill(benchmark::State& state) {
    fill();
    for (auto _ : state) {
        state.PauseTiming();
        // Made off the clock, once per iteration, because the timed call needs a bill that is
        // still unconfirmed.
        const qint64 id = newBill();
        state.ResumeTiming();
        const stock::Confirmation c = stock::confirmBill(core::session().ServerConn, core::session().ShopConn, id, stock::Booker::Warehouse,
                                                         QStringLiteral("采购入库开单"), QStringLiteral("B"), QStringLiteral("u1"));
        // Both the outcome and the line count are checked, so a bill booked for fewer than 500
        // lines flags an error.
        if (c.outcome != stock::Outcome::Booked || c.lines != kBillLines) state.SkipWithError("the bill was not booked in full");
    }
}
BENCHMARK(BM_ConfirmBill)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

// the same writes bare: the lines' received quantities, one stock update and one log row per line
void BM_BareConfirmWrites(benchmark::State& state) {
    fill();
    sqlite3 *server = nullptr, *shop = nullptr;
    sqlite3_open(bench::storeFile(QStringLiteral("server")).c_str(), &server);
    sqlite3_open(bench::storeFile(QStringLiteral("shop")).c_str(), &shop);
    // The session keeps its own connections to the same files; a locked store is waited for up to
    // five seconds before a statement gives up.
    sqlite3_busy_timeout(server, 5000);
    sqlite3_busy_timeout(shop, 5000);
    sqlite3_stmt *rk = nullptr, *kc = nullptr, *log = nullptr;
    sqlite3_prepare_v2(server, "update G_Trade_GoodsList set rkcount = SellCount - ifnull(nocgcount, 0) where TradeID=1", -1, &rk, nullptr);
    // ifnull matters here: null plus 9 would stay null in SQL, so an unset stock counts as 0.
    sqlite3_prepare_v2(shop, "update G_Goods_GoodsSpec set kc = ifnull(kc, 0) + 9 where SpecID=?", -1, &kc, nullptr);
    sqlite3_prepare_v2(shop, "insert into kcfh_log (dingdanhao, GoodsID, SpecID, fhsum, shopname, fhtime, fhren) values ('[x]B', 1, ?, 9, 'x', 't', 'u1')",
                       -1, &log, nullptr);
    for (auto _ : state) {
        // The stores are separate files with separate connections, so each needs its own
        // transaction; the server's commits before the shop's begins.
        sqlite3_exec(server, "begin", nullptr, nullptr, nullptr);
        sqlite3_step(rk);
        sqlite3_reset(rk);
        sqlite3_exec(server, "commit", nullptr, nullptr, nullptr);
        sqlite3_exec(shop, "begin", nullptr, nullptr, nullptr);
        for (int i = 1; i <= kBillLines; ++i) {
            sqlite3_bind_int(kc, 1, i);
            sqlite3_step(kc);
            // A statement must be reset before a new value can be bound, or the next
            // sqlite3_bind_int would be refused.
            sqlite3_reset(kc);
            sqlite3_bind_int(log, 1, i);
            sqlite3_step(log);
            sqlite3_reset(log);
        }
        sqlite3_exec(shop, "commit", nullptr, nullptr, nullptr);
    }
    // Statements go before their connections, because sqlite3_close refuses to close while one is
    // still open.
    sqlite3_finalize(rk);
    sqlite3_finalize(kc);
    sqlite3_finalize(log);
    sqlite3_close(server);
    sqlite3_close(shop);
}
BENCHMARK(BM_BareConfirmWrites)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    // Only the server and shop connections are opened: fill writes through the shop's, newBill
    // through the server's, and confirmBill takes both.
    return bench::runWithGoals(argc, argv, bench::Server | bench::Shop, [](bench::Reporter& rep) {
        rep.goalLineWithCpu(40, "pick list (50,000 variants, 200,000 lines)", "BM_PickList", "BM_BarePendingCount", 5000);
        rep.goalLineWithCpu(40, "confirming a 500-line bill", "BM_ConfirmBill", "BM_BareConfirmWrites", 1000);
    });
}
