// The customer windows at scale: the statistics rebuild for a year of 200,000
// orders and 20,000 customers against the bare aggregate over the orders, a
// product lookup search at 50,000 goods, and a 39-row customer page at 200,000
// customers (the newest and a search over all of them, first and a middle page),
// each page against its own statements run bare (its count, its keys, its rows
// by key): the machine's speed moves by the hour, the ratio holds.
#include "bench/bench_support.h"
#include "orders/customers/customers_sql.h"
#include "orders/customers/kehugl.h"
#include "orders/records/cpcx.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <vector>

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

// The statements a page runs, straight on the store through the sqlite3 C API:
// its count, its keys (bound as the page binds them), then its rows by the keys
// found, the key list's text made anew each time as the page makes it.
struct PageStatements {
    std::string where;                 // "" or " where ..."
    std::vector<std::string> params;   // the where's values, as text
    std::string keys;                  // the key walk after the where ("... order by ... limit N")
    std::string keyTest;               // "" or " and CustomerID<?" (a page reached from the one before)
    long long below = 0;               // the key bound to keyTest
};

void barePage(benchmark::State& state, const char* name, const PageStatements& page) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(bench::storeFile(QStringLiteral("shop")).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // the page cache the program's own handle keeps, so both read from memory
    sqlite3_exec(db, "pragma cache_size=-65536", nullptr, nullptr, nullptr);
    const std::string where = page.where;
    const std::string keyWhere = where.empty() ? (page.keyTest.empty() ? std::string() : " where " + page.keyTest.substr(5)) : where + page.keyTest;
    sqlite3_stmt *count = nullptr, *keys = nullptr;
    sqlite3_prepare_v2(db, ("select count(*) from G_Customer_CustomerList" + where).c_str(), -1, &count, nullptr);
    sqlite3_prepare_v2(db, ("select CustomerID from G_Customer_CustomerList" + keyWhere + page.keys).c_str(), -1, &keys, nullptr);
    auto bind = [&](sqlite3_stmt* st, bool withKey) {
        int i = 1;
        for (const std::string& v : page.params) sqlite3_bind_text(st, i++, v.c_str(), int(v.size()), SQLITE_STATIC);
        if (withKey && !page.keyTest.empty()) sqlite3_bind_int64(st, i, page.below);
    };
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        bind(count, false);
        while (sqlite3_step(count) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int(count, 0));
        sqlite3_reset(count);
        bind(keys, true);
        std::string ids;
        while (sqlite3_step(keys) == SQLITE_ROW) ids += std::to_string(sqlite3_column_int64(keys, 0)) + ",";
        sqlite3_reset(keys);
        sqlite3_stmt* rows = nullptr;
        sqlite3_prepare_v2(db,
                           ("select c.*, s.ShopName from G_Customer_CustomerList c left join G_Cfg_ShopList s on s.ShopID=c.shopid "
                            "where c.CustomerID in (" + ids + "0) order by c.CustomerID desc").c_str(),
                           -1, &rows, nullptr);
        while (sqlite3_step(rows) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(rows, 1));
        sqlite3_finalize(rows);
        const double s = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        g_best.keep(name, s);
    }
    sqlite3_finalize(count);
    sqlite3_finalize(keys);
    sqlite3_close(db);
}
// The search of all customers: every shop, registered from 3000 days ago to today.
PageStatements searchAllStatements(std::string keys) {
    const QDate today = QDate::currentDate();
    return {" where shopid<>-2 and regtime>=? and regtime<?",
            {today.addDays(-3000).toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString(),
             today.addDays(1).toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString()},
            std::move(keys), {}, 0};
}
constexpr int kMiddle = 2564;
// page 2 of the newest 100: the keys up to the page's end, largest first
void BM_BarePageNewest(benchmark::State& state) {
    barePage(state, "bare page newest", {{}, {}, " order by CustomerID desc limit " + std::to_string(2 * customers::kPageSize), {}, 0});
}
void BM_BarePageSearchFirst(benchmark::State& state) {
    barePage(state, "bare page search first", searchAllStatements(" order by CustomerID desc limit " + std::to_string(customers::kPageSize)));
}
// the middle page from the one before: the keys below that page's last
void BM_BarePageSearchMiddle(benchmark::State& state) {
    PageStatements page = searchAllStatements(" order by CustomerID desc limit " + std::to_string(customers::kPageSize));
    page.keyTest = " and CustomerID<?";
    // the page before ends at list position (kMiddle-1)*kPageSize; the keys run 200,000 down to 1
    page.below = kCustomers - ((kMiddle - 1) * customers::kPageSize - 1);
    barePage(state, "bare page search middle", page);
}

BENCHMARK(BM_Rebuild)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareAggregate)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupSearch)->Iterations(20)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageNewest)->Iterations(20)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageSearchAll)->Arg(1)->Arg(kMiddle)->Iterations(5)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageSearchMiddle)->Arg(kMiddle)->Iterations(5)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePageNewest)->Iterations(20)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePageSearchFirst)->Iterations(5)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePageSearchMiddle)->Iterations(5)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    std::printf("39-row customer page at %d customers: newest %.1f ms, search of all, first page %.1f ms, middle page %.1f ms\n",
                kCustomers, best("page newest") * 1000, best("page search first") * 1000, best("page search middle") * 1000);
    // judged against the page's own statements run bare, as the machine runs them now
    for (const char* page : {"page newest", "page search first", "page search middle"}) {
        const double w = best(page), b = best(std::string("bare ") + page);
        if (b > 0)
            std::printf("  %-20s %6.1f ms vs its bare statements %6.1f ms: ratio %.2fx (goal at most 2x: %s)\n", page, w * 1000, b * 1000,
                        w / b, verdict(w <= 2 * b));
    }
    std::printf("(the middle page reached by \"下一页\"; a jump straight to it, which no button makes, %.1f ms)\n",
                best("page search jump") * 1000);
    return 0;
}
