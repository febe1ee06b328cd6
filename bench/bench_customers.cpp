// The customer windows at scale: the statistics rebuild for a year of 200,000
// orders and 20,000 customers against the bare aggregate over the orders, a
// product lookup search at 50,000 goods, and a 39-row customer page at 200,000
// customers (the newest and a search over all of them, first and a middle page).
#include "bench/bench_support.h"
#include "orders/customers/customers_sql.h"
#include "orders/customers/kehugl.h"
#include "orders/records/cpcx.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr int kCustomers = 200000;   // 20,000 of them registered in the last year
constexpr int kYearCustomers = 20000;
constexpr int kOrders = 200000;
constexpr int kGoods = 50000;

bench::Fastest g_best;   // seconds

void fill() {
    QSqlQuery q(core::session().ShopConn.db());
    q.exec(QStringLiteral("begin"));
    q.exec(QStringLiteral("insert into G_Cfg_ShopList (ShopID, ShopName) values (1, '一店'), (2, '二店')"));
    // customers 1..20,000 registered over the last year, the rest two to five years ago
    q.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<%1) "
                          "insert into G_Customer_CustomerList (CustomerID, NickName, CustomerName, tel, Province, regtime, shopid, profittotal) "
                          "select i, 'n' || i, '客户' || i, '139' || i, '浙江', "
                          "case when i<=%2 then datetime('now','localtime', '-' || (i % 360) || ' days') "
                          "else datetime('now','localtime', '-' || (730 + i % 1000) || ' days') end, i % 3, i % 1000 from n")
               .arg(kCustomers)
               .arg(kYearCustomers));
    q.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<%1) "
                          "insert into G_Trade_TradeList (TradeID, TradeNO2, TradeNick, shopid, alltotal, RegTime) "
                          "select i, 'T' || i, 'n' || (i % %2 + 1), 1 + (i % 7 = 0), 10 + i % 500, datetime('now','localtime', '-' || (i % 360) || ' days') "
                          "from n")
               .arg(kOrders)
               .arg(kYearCustomers));
    // one line on even orders, two on odd ones
    q.exec(QStringLiteral("insert into G_Trade_GoodsList (TradeID, GoodsID, SellCount) select TradeID, TradeID % %1 + 1, 1 + TradeID % 3 "
                          "from G_Trade_TradeList")
               .arg(kGoods));
    q.exec(QStringLiteral("insert into G_Trade_GoodsList (TradeID, GoodsID, SellCount) select TradeID, 1, 1 from G_Trade_TradeList "
                          "where TradeID % 2 = 1"));
    q.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<%1) "
                          "insert into G_Goods_GoodsList (GoodsID, GoodsNO, GoodsName) select i, 'G' || i, '商品' || i from n")
               .arg(kGoods));
    q.exec(QStringLiteral("commit"));
    q.exec(QStringLiteral("analyze"));
}

template <class F>
void timed(benchmark::State& state, const char* name, F&& f) {
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        f();
        const double s = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        g_best.keep(name, s);
    }
}

void BM_Rebuild(benchmark::State& state) {
    const QDate today = QDate::currentDate();
    timed(state, "rebuild", [&] {
        benchmark::DoNotOptimize(customers::rebuild(core::session().ShopConn, today.addDays(-365), today, today));
    });
}
void BM_BareAggregate(benchmark::State& state) {
    timed(state, "bare aggregate", [] {
        benchmark::DoNotOptimize(core::session().ShopConn.Select(
            QStringLiteral("select TradeNick, count(*), sum(alltotal), min(shopid), max(shopid) from G_Trade_TradeList group by TradeNick")));
    });
}
void BM_LookupSearch(benchmark::State& state) {
    cpcx& w = ui::form<cpcx>();
    int n = 0;
    timed(state, "lookup", [&] {
        // a number found once, then one found nowhere: the whole table read
        w.Text1->setText(++n % 2 ? QStringLiteral("G49999") : QStringLiteral("nothing"));
        w.Command1_Click();
    });
}
void BM_PageNewest(benchmark::State& state) {
    kehugl& w = ui::form<kehugl>();
    timed(state, "page newest", [&] {
        w.listsql = customers::newest();
        w.pager.pageno = 2;
        benchmark::DoNotOptimize(w.addXX());
    });
}
customers::ListQuery searchAll() {
    const QDate today = QDate::currentDate();
    return customers::search(today.addDays(-3000), today, today, QString(), 0, 0, std::nullopt);
}
void BM_PageSearchAll(benchmark::State& state) {
    kehugl& w = ui::form<kehugl>();
    const int page = static_cast<int>(state.range(0));
    timed(state, page == 1 ? "page search first" : "page search jump", [&] {
        w.shown = {};   // a jump from afar: by offset
        w.listsql = searchAll();
        w.pager.pageno = page;
        benchmark::DoNotOptimize(w.addXX());
    });
}
// A middle page as the window reaches it: "下一页" from the page before (which
// "上一页" brings back, untimed, for the next round).
void BM_PageSearchMiddle(benchmark::State& state) {
    kehugl& w = ui::form<kehugl>();
    w.listsql = searchAll();
    w.pager.pageno = static_cast<int>(state.range(0)) - 1;
    w.addXX();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        w.Command7->click();
        const double s = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        g_best.keep("page search middle", s);
        w.Command6->click();
    }
}

BENCHMARK(BM_Rebuild)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareAggregate)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupSearch)->Iterations(20)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageNewest)->Iterations(20)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageSearchAll)->Arg(1)->Arg(2564)->Iterations(5)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageSearchMiddle)->Arg(2564)->Iterations(5)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    bench::App app(argc, argv);
    if (!bench::openStores(app.dir, bench::Shop | bench::Server)) return 1;
    core::Session& s = core::session();
    s.ShopConnStr = bench::connFor(QStringLiteral("shop"));
    s.ServerConnStr = bench::connFor(QStringLiteral("server"));
    s.UserShopList = QStringLiteral("1,2");
    std::printf("filling %d customers, %d orders, %d goods...\n", kCustomers, kOrders, kGoods);
    fill();
    bench::run(argc, argv);
    const bench::Fastest& best = g_best;
    using bench::verdict;
    std::printf("rebuild of a year (%d customers, %d orders): %.3f s, bare aggregate %.3f s, ratio %.1fx (goal under 10 s: %s)\n",
                kYearCustomers, kOrders, best("rebuild"), best("bare aggregate"),
                best("bare aggregate") > 0 ? best("rebuild") / best("bare aggregate") : 0.0, verdict(best("rebuild") < 10));
    std::printf("product lookup search at %d goods: %.1f ms (goal under 20 ms: %s)\n", kGoods, best("lookup") * 1000,
                verdict(best("lookup") < 0.020));
    const double page = std::max({best("page newest"), best("page search first"), best("page search middle")});
    std::printf("39-row customer page at %d customers: newest %.1f ms, search of all, first page %.1f ms, middle page %.1f ms "
                "(goal under 50 ms: %s)\n",
                kCustomers, best("page newest") * 1000, best("page search first") * 1000, best("page search middle") * 1000,
                verdict(page < 0.050));
    std::printf("(the middle page reached by \"下一页\"; a jump straight to it, which no button makes, %.1f ms)\n",
                best("page search jump") * 1000);
    return 0;
}
