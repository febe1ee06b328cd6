// The order console over 1,000,000 orders with 1.5 lines each (BENCH_CONSOLE_ORDERS
// for another size), registered over the last year: all tree counts (one grouped
// scan, the day counts by their date indexes) against a bare count(*) of the same rows, the first 27-row page, a 3000-row page
// (shop and courier names read once per page) and the ten-column "模糊查询"
// against the bare scan of the same LIKE tests. Fastest of three runs each.
#include "bench/bench_support.h"
#include "orders/console/console_sql.h"
#include "orders/console/shop_dian.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

namespace {

// Fills the shop store with generated orders, then times the console's tree counts and list pages
// beside plain queries on the same connection. Each timed piece runs through seconds(), and keep()
// files its wall and CPU time under a name in g_best; main looks the results up by those same
// names, so the strings must agree. A missing, non-numeric or non-positive BENCH_CONSOLE_ORDERS
// falls back to 1,000,000.
int orderCount() {
    const int n = qEnvironmentVariableIntValue("BENCH_CONSOLE_ORDERS");
    return n > 0 ? n : 1000000;
}

bench::Fastest g_best;   // seconds, wall and CPU
double g_lastCpu = 0;    // CPU seconds of the last seconds() call
// Reads the CPU time that the last seconds() call left in g_lastCpu, so no other seconds() call
// may come between the measurement and this one. In keep(name, seconds(...)) the argument is
// evaluated first, which gives the right order.
void keep(const char* name, double s) { g_best.keep(name, s, g_lastCpu); }

ado::Connection& shop() { return core::session().ShopConn; }

// Runs everything between a plain begin and commit, with two prepared inserts reused for all rows.
// The data depends only on the order number, apart from dates, which count back from now.
void fill() {
    const int n = orderCount();
    QSqlQuery q(shop().db());
    q.exec(QStringLiteral("begin"));
    q.exec(QStringLiteral("insert into G_Cfg_ShopList (ShopID, ShopName) values (1, '旗舰店'), (2, '分店')"));
    q.exec(QStringLiteral("insert into G_Cfg_LogisticList (LogisticID, Name) values (1001, '东方快递'), (1002, '南方速运')"));
    // These three tables run in parallel: k = i % 7 picks one entry from each, so a table changed
    // in length must change with the others and with the 7.
    static const char* const issd[] = {"未发货", "配货中", "发货完成", "换货中,等待客户退货", "审单完成,等待报货", "已包装等快递取件", "订单已作废"};
    static const char* const ptype[] = {"正常", "换货", "退货", "补发", "正常", "售后预换货清单", "正常"};
    static const char* const thh[] = {"", "", "加急", "", "问题", "好评", ""};
    QSqlQuery o(shop().db()), l(shop().db());
    o.prepare(QStringLiteral("insert into G_Trade_TradeList (TradeID, TradeNO2, TradeNick, TradeStatus, RegTime, fahuodate, ptype, issd, thh, "
                             "remark, customerremark, shopid, LogisticID, PostID, sndto, tel, adr, thhmesssage, Province, City, alltotal) "
                             "values (?, ?, ?, ?, datetime('now','localtime', ?), datetime('now','localtime', ?), ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, '', "
                             "'浙江', '杭州', 88)"));
    l.prepare(QStringLiteral("insert into G_Trade_GoodsList (TradeID, GoodsID, SpecID, SellCount) values (?, ?, ?, 1)"));
    for (int i = 1; i <= n; ++i) {
        const int k = i % 7;
        // Steps 37 minutes back per order and wraps at a year of 525,600 minutes: order 14,205
        // lies 525,585 minutes back, order 14,206 only 22. The product is an int and stays in
        // range up to about 58 million orders.
        const QString ago = QStringLiteral("-%1 minutes").arg((i * 37) % (365 * 24 * 60));
        // Values are bound by position, so these 16 calls must keep the order of the question
        // marks in the insert. ago is bound twice, once for RegTime and once for fahuodate.
        o.addBindValue(i);
        o.addBindValue(QStringLiteral("T%1").arg(i));
        o.addBindValue(QStringLiteral("nick%1").arg(i % 50000));
        // k 0 and 1 give status 2, k 4 gives 5, k 6 gives 0 and the rest 11. The k < 2 orders also
        // get LogisticID 0 and no PostID below.
        o.addBindValue(k == 6 ? 0 : (k < 2 ? 2 : (k == 4 ? 5 : 11)));
        o.addBindValue(ago);
        o.addBindValue(ago);
        o.addBindValue(QString::fromUtf8(ptype[k]));
        o.addBindValue(QString::fromUtf8(issd[k]));
        o.addBindValue(QString::fromUtf8(thh[k]));
        o.addBindValue(i % 11 == 0 ? QStringLiteral("客户留言") : QString());
        o.addBindValue(1 + i % 2);
        o.addBindValue(k < 2 ? 0 : 1001 + i % 2);
        o.addBindValue(k < 2 ? QString() : QStringLiteral("DF%1").arg(i));
        o.addBindValue(QStringLiteral("收件人%1").arg(i % 9000));
        o.addBindValue(QStringLiteral("138%1").arg(i, 8, 10, QLatin1Char('0')));
        o.addBindValue(QStringLiteral("文三路%1号").arg(i % 3000));
        o.exec();
        // Odd orders get one line and even ones two, which makes the average of 1.5. Goods numbers
        // run from 1 to 300, so order 300 gets goods 1 and 2.
        for (int j = 0; j < (i % 2 ? 1 : 2); ++j) {
            l.addBindValue(i);
            l.addBindValue(1 + (i + j) % 300);
            l.addBindValue(1 + (i + j) % 300);
            l.exec();
        }
    }
    q.exec(QStringLiteral("commit"));
    // Gathers index statistics for SQLite's query planner, after the commit so that they cover the
    // full tables.
    q.exec(QStringLiteral("analyze"));
}

// Returns wall seconds and leaves the CPU seconds in g_lastCpu as a side result for keep().
double seconds(const std::function<void()>& f) {
    QElapsedTimer t;
    const std::clock_t c = std::clock();
    t.start();
    f();
    g_lastCpu = double(std::clock() - c) / CLOCKS_PER_SEC;
    return t.nsecsElapsed() / 1e9;
}

void BM_TreeCounts(benchmark::State& state) {
    for (auto _ : state) {
        QMap<int, qint64> c;
        // c is declared outside the lambda, so the result outlives the measurement and its
        // destruction isn't timed.
        const double s = seconds([&] { c = console::allCounts(shop(), -1); });
        benchmark::DoNotOptimize(c);
        keep("counts", s);
        state.SetIterationTime(s);
    }
}
void BM_BareCount(benchmark::State& state) {
    for (auto _ : state) {
        const double s = seconds([] {
            QSqlQuery q(shop().db());
            // The +0 makes the column an expression, which SQLite can't look up in a plain index
            // on TradeStatus. The filled statuses are all 0 or more, so every order is counted.
            q.exec(QStringLiteral("select count(*) from G_Trade_TradeList where TradeStatus+0 >= 0"));
            q.next();
        });
        keep("bare count", s);
        state.SetIterationTime(s);
    }
}

// Only addXX is timed; fetching the form and setting its state come before. The fields are
// assigned after the combo boxes, so they override whatever a box's change handler may have
// written to them. pageno goes back to 1 for each run.
void page(const char* name, int size, const console::ListQuery& query, const QString& period = QStringLiteral("三个月")) {
    shop_dian& w = ui::form<shop_dian>();
    w.Combo1->setEditText(QString::number(size));
    w.Combo3->setCurrentText(period);
    w.perioddays = static_cast<qint16>(console::periodDays(period));
    w.periodtext = period;
    w.pageno = 1;
    w.listsql = query;
    keep(name, seconds([&] { w.addXX(); }));
}
void BM_FirstPage(benchmark::State& state) {
    // The result of nodeQuery is dereferenced unchecked, so the node number must be one that has a
    // query.
    for (auto _ : state) page("first page", 27, *console::nodeQuery(3));
}
void BM_Page3000(benchmark::State& state) {
    for (auto _ : state) page("3000 rows", 3000, *console::nodeQuery(41));
}
// Shared by the window's search and the bare scan, so both test the same conditions.
console::ListQuery fuzzy() {
    console::Search s;
    s.kind = QStringLiteral("模糊查询");
    // Among the 50,000 nicks this text occurs in nick4242 and nick42420 to nick42429, eleven in
    // all, which is 220 of 1,000,000 orders.
    s.text = QStringLiteral("nick4242");
    s.region = QStringLiteral("所有");
    s.days = -1;
    return console::searchStatement(s).query;
}
void BM_Fuzzy(benchmark::State& state) {
    for (auto _ : state) page("fuzzy search", 27, fuzzy(), QStringLiteral("全部"));
}
void BM_BareFuzzy(benchmark::State& state) {
    for (auto _ : state) {
        keep("bare fuzzy scan", seconds([] {
                 // Puts a count in front of the from part that the console itself renders, keeping
                 // its bound values. Rendering and translating happen inside the timed lambda, so
                 // they count too.
                 const ado::Bound count = QStringLiteral("select count(*)") + console::render(fuzzy(), -1, QDate::currentDate()).from;
                 QSqlQuery q(shop().db());
                 q.prepare(shop().translate(count.text));
                 // The values must be bound in the order render() lists them, since the
                 // placeholders are positional.
                 for (const QVariant& v : count.values) q.addBindValue(v);
                 q.exec();
                 q.next();
             }));
    }
}

// Manual time goes with the two benchmarks that call SetIterationTime. The page and fuzzy
// benchmarks use real time, which includes their setup, while main prints the narrower times from
// g_best. One iteration in three repetitions gives three samples per name.
BENCHMARK(BM_TreeCounts)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCount)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPage)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Page3000)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Fuzzy)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareFuzzy)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    bench::App app(argc, argv);
    if (!bench::openStores(app.dir, bench::Shop | bench::Server)) return 1;
    core::Session& s = core::session();
    s.PawnShopServer = QStringLiteral("127.0.0.1");
    s.UserRole = QStringLiteral("BOSS");
    std::printf("filling %d orders...\n", orderCount());
    // The orders must be in place before bench::run, and the session values above are set before
    // any window is created.
    fill();
    bench::run(argc, argv);
    const bench::Fastest& best = g_best;
    bench::printLoadAverage();
    // The > 0 tests prevent a division by zero and keep a zero time from passing as a goal met.
    std::printf("tree counts: %.3f s (CPU %.3f s), bare count(*): %.3f s, ratio %.1fx (goal under 1 s: %s)\n", best("counts"),
                best.cpu("counts"), best("bare count"), best("bare count") > 0 ? best("counts") / best("bare count") : 0.0,
                bench::verdict(best("counts") > 0 && best("counts") < 1));
    std::printf("first 27-row page: %.1f ms (goal under 50 ms); 3000-row page: %.3f s (goal under 1 s)\n", best("first page") * 1000,
                best("3000 rows"));
    std::printf("fuzzy search page: %.3f s, bare fuzzy scan: %.3f s, ratio %.2fx (goal at most 1.5x)\n", best("fuzzy search"),
                best("bare fuzzy scan"), best("bare fuzzy scan") > 0 ? best("fuzzy search") / best("bare fuzzy scan") : 0.0);
    return 0;
}
