// One routing pass (pauses at scale 0) over 10,000 and 100,000 new orders with
// realistic rules: 50 region rows, 1,000 nicks in each nick rule. Prints both
// times and their ratio (the pass should grow linearly with the orders), and
// for the fastest pass of each size the statements that took longest, so the
// slowest step shows.
// Goal: 100,000 orders under 3 s, growth at most 10.5 for ten times the orders.
#include "bench/bench_support.h"
#include "core/embedded_db.h"
#include "core/settings.h"
#include "core/ui/pause.h"
#include "orders/import/routing_job.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <algorithm>
#include <map>
#include <vector>

namespace {

// Measures routing::runPass on stores it fills itself with rules, goods and random orders.
// routingRounds calls passOnce for both sizes in each round; passOnce creates a store, fills it
// through populate, times the pass and deletes the file. During the pass a statement recorder set
// by traceSteps splits the time among the SQL statements, and statementTimes removes the recorder
// and formats the result. The fastest pass of each size ends up in g_seconds and g_breakdown,
// which main prints after the benchmarks.
const QStringList kProvinces = {"北京", "天津", "河北", "山西", "内蒙古", "辽宁", "吉林", "黑龙江", "上海", "江苏", "浙江",
                                "安徽", "福建", "江西", "山东", "河南", "湖北", "湖南", "广东", "广西", "海南", "重庆",
                                "四川", "贵州", "云南", "西藏", "陕西", "甘肃", "青海", "宁夏", "新疆"};
const QStringList kRemarks = {"加急", "请发EMS", "不要平邮", "送礼物", "更改面单", "快递07", "到付", "挂号", "不要了", "周末送货",
                              "请用快递12", "ems", "发快递03不要快递03到付"};

std::map<int, double> g_seconds;       // the fastest pass of each size
std::map<int, QString> g_breakdown;    // its statements, slowest first

void exec(QSqlQuery& q, const QString& s) {
    // Stops the program with the failing SQL, so that no pass is timed on a half-filled store.
    if (!q.exec(s)) qFatal("%s", qPrintable(s));
}

// Rules, couriers, goods and n orders in a fresh shop store.
void populate(ado::Connection& c, int n) {
    // The fixed seed makes every store of one size identical. No draw depends on n, so the 10,000
    // orders of the small store are also the first 10,000 of the large one. An added or removed
    // draw changes the data of everything after it.
    QRandomGenerator rnd(20261216);
    QSqlQuery q(c.db());
    exec(q, "begin");
    // All these rules start with isdo '否'; the updates below switch on those under test, leaving
    // 17, 20, 21 and 26 off.
    for (int id : {7, 8, 9, 11, 12, 16, 17, 18, 19, 20, 21, 24, 26, 31, 32, 33, 35, 36, 37, 38, 40})
        exec(q, QStringLiteral("insert into kd (id, ptype, isdo, kd, shopid, n, nr) values (%1, 1, '否', '|', '1,2,3,4,5', 0, '')").arg(id));
    QStringList nicks31, nicks40;
    for (int i = 0; i < 1000; ++i) {
        // Neither remainder wraps within 1,000 steps (999 × 47 = 46953, 999 × 13 = 12987), so each
        // list holds 1,000 different nicks. Orders draw from buyer0 to buyer49999, so about 2 in
        // 100 meet each list.
        nicks31 << QStringLiteral("buyer%1").arg(i * 47 % 50000);
        nicks40 << QStringLiteral("buyer%1").arg(25000 + i * 13 % 25000);
    }
    const char* rules[] = {
        "update kd set isdo='是', kd='送礼|加急', n=5 where id=7", "update kd set isdo='是' where id=8",
        "update kd set isdo='是', shopid='1,2,3' where id=9",  "update kd set isdo='是', kd='挂号|邮局' where id=11",
        "update kd set isdo='是' where id in (12,16,33,35)",   "update kd set isdo='是', kd='TEST-1|TEST-2' where id=18",
        "update kd set isdo='是', kd='YF-1|YF-2' where id=19", "update kd set isdo='是', kd='不要了|取消订单|退款' where id=24",
        "update kd set isdo='是', nr='到付' where id=32",      "update kd set isdo='是', kd='0.01' where id=36",
        "update kd set isdo='是', kd='99999' where id=37",     "update kd set isdo='是', kd='0.1' where id=38",
    };
    for (const char* r : rules) exec(q, QString::fromUtf8(r));
    exec(q, QStringLiteral("update kd set isdo='是', kd='x', nr='%1' where id=31").arg(nicks31.join('|')));
    exec(q, QStringLiteral("update kd set isdo='是', kd='x', nr='%1' where id=40").arg(nicks40.join('|')));
    exec(q, "insert into G_Cfg_LogisticList (LogisticID, Name, bAutoSendType) values (1015, '邮政EMS', 0)");
    exec(q, "insert into G_Cfg_LogisticList (LogisticID, Name, bAutoSendType) values (1030, '自动发货', 1)");
    // Region rows get ids 101 to 150, clear of the fixed rule ids above, and couriers 1101 to 1150
    // named 快递01 to 快递50.
    for (int r = 1; r <= 50; ++r) {
        const int lid = 1100 + r;
        exec(q, QStringLiteral("insert into G_Cfg_LogisticList (LogisticID, Name) values (%1, '快递%2')").arg(lid).arg(r, 2, 10, QChar('0')));
        QStringList kd, okkd1;
        // Steps of 11 through 31 provinces give three different ones: r = 1 takes entries 7, 18
        // and 29, that is 黑龙江, 广东 and 宁夏.
        for (int k = 0; k < 3; ++k) kd << kProvinces[(r * 7 + k * 11) % kProvinces.size()];
        for (int k = 0; k < 3; ++k) okkd1 << kProvinces[(r * 5 + k) % kProvinces.size()] + QStringLiteral("-城%1").arg((r + k) % 20);
        const bool bulk = r % 10 == 0;
        // The arg calls fill the lowest marker left, so their order must follow %1 to %12. For r =
        // 10 the row gets id 110, 快递10, courier 1110, ismax 1, isems 0, isly 0 and nr
        // 浙江-城1||浙江-城2. Row 49 alone is tied to shop 5, and row 50 alone has an ems list. The
        // index r % 31 relies on kProvinces having 31 entries.
        exec(q, QStringLiteral("insert into kd (id, ptype, isdo, kdname, LogisticID, kd, okkd1, okkd2, shopid, ismax, isems, isly, nr, ems) "
                               "values (%1, 0, '是', '快递%2', %3, '%4', '%5', '%6', '%7', %8, %9, %10, '%11', '%12')")
                    .arg(100 + r).arg(r, 2, 10, QChar('0')).arg(lid).arg(kd.join('|'), okkd1.join('|'),
                         kProvinces[r % kProvinces.size()] + QStringLiteral("-区%1").arg(r % 9), r == 49 ? "5" : "0")
                    .arg(bulk ? 1 : 0).arg(r % 4 == 0 ? 1 : 0).arg(r % 5 == 0 ? 0 : 1)
                    .arg(bulk ? kProvinces[r % 31] + QStringLiteral("-城1||") + kProvinces[r % 31] + QStringLiteral("-城2") : QStringLiteral("大批量内容"),
                         r == 50 ? QStringLiteral("新疆-喀什|西藏-阿里") : QString()));
    }
    // The quotes belong to the value and not to the statement, so every hundredth product can get
    // a real null as its GoodsNO while the others get text such as 'G37'.
    for (int g = 1; g <= 2000; ++g)
        exec(q, QStringLiteral("insert into G_Goods_GoodsList (GoodsID, GoodsNO, GoodsName) values (%1, %2, 'g%1')")
                    .arg(g).arg(g % 100 == 0 ? QStringLiteral("null") : QStringLiteral("'G%1'").arg(g)));
    // Carries the number YF-1 that rule 19 lists; about one order line in 500 below uses this
    // product.
    exec(q, "insert into G_Goods_GoodsList (GoodsID, GoodsNO, GoodsName) values (2001, 'YF-1', 'yf')");

    QSqlQuery o(c.db());
    // Placeholders are filled by position, so the addBindValue calls below must keep the order of
    // these columns. After exec the binding starts again at the first one.
    o.prepare("insert into G_Trade_TradeList (TradeID, TradeNick, TradeStatus, RegTime, ptype, issd, remark, customerremark, shopid, "
              "LogisticID, PostID, Province, City, Town, adr, alltotal) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    QSqlQuery l(c.db());
    l.prepare("insert into G_Trade_GoodsList (TradeID, GoodsID, SpecID, SellCount) values (?,?,?,1)");
    for (int i = 1; i <= n; ++i) {
        const int kind = rnd.bounded(100);
        // About 90 orders in 100 are new (2), 5 have status 5 and 5 have status 11.
        const int status = kind < 90 ? 2 : kind < 95 ? 5 : 11;
        // One order in twenty goes to 海外, a province that no region row names.
        const QString prov = rnd.bounded(20) == 0 ? QStringLiteral("海外") : kProvinces[rnd.bounded(kProvinces.size())];
        const int rem = rnd.bounded(100);
        o.addBindValue(i);
        o.addBindValue(QStringLiteral("buyer%1").arg(rnd.bounded(50000)));
        o.addBindValue(status);
        // Padded to two digits so that the text sorts by time. Order 100 falls on day 17 at 04:40:
        // 1 + 100 % 28, 100 % 24 and 100 % 60.
        o.addBindValue(QStringLiteral("2026-12-%1 %2:%3:00").arg(1 + i % 28, 2, 10, QChar('0')).arg(i % 24, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0')));
        o.addBindValue(QStringLiteral("正常"));
        o.addBindValue(QStringLiteral("未发货"));
        // One draw decides both remarks, so an order has at most one of them: below 20 the first,
        // from 90 up the second. A draw of 19 gives entry 6, 到付; 90 gives entry 2, 不要平邮.
        o.addBindValue(rem < 20 ? kRemarks[rem % kRemarks.size()] : QString(""));
        o.addBindValue(rem >= 90 ? kRemarks[(rem + 3) % kRemarks.size()] : QString(""));
        o.addBindValue(1 + rnd.bounded(5));
        // A new order has courier 0 and no parcel number; the others get one of the couriers 1101
        // to 1150 made above.
        o.addBindValue(status == 2 ? 0 : 1101 + rnd.bounded(50));
        o.addBindValue(status == 2 ? QString("") : QStringLiteral("YD%1").arg(i));
        o.addBindValue(prov);
        o.addBindValue(QStringLiteral("城%1").arg(rnd.bounded(20)));
        o.addBindValue(QString(QStringLiteral("区%1").arg(rnd.bounded(9)) + (rnd.bounded(10) == 0 ? QStringLiteral("镇") : QString())));
        o.addBindValue(QStringLiteral("人民路%1号").arg(i % 500));
        o.addBindValue(double(rnd.bounded(30000)) / 100.0);
        if (!o.exec()) qFatal("order insert");
        const int lines = 1 + rnd.bounded(3);
        for (int k = 0; k < lines; ++k) {
            const int g = rnd.bounded(500) == 0 ? 2001 : 1 + rnd.bounded(2000);
            l.addBindValue(i);
            l.addBindValue(g);
            l.addBindValue(g);
            if (!l.exec()) qFatal("line insert");
        }
    }
    exec(q, "commit");
}

QString g_dataDir;

// The statements that took longest in sum (a statement's time runs until the
// next one starts, so the code between two statements counts to the first).
// ROUTING_BENCH_STEPS=1 adds each log line with its time.
std::map<QString, std::pair<qint64, int>> g_statementTimes;
QElapsedTimer g_sinceLast;
QString g_lastStatement;

// Call it right before the pass and statementTimes right after, since both work on the same global
// map. The log function keeps a reference to t, so the timer has to live as long as the pass may
// write log lines.
void traceSteps(routing::Pass& p, const QElapsedTimer& t, bool logLines) {
    if (logLines)
        p.log = [&t](const QString& line) { std::printf("%8.3f s  %s\n", t.nsecsElapsed() / 1e9, qPrintable(line)); };
    g_statementTimes.clear();
    g_lastStatement.clear();
    g_sinceLast.start();
    // Called with each statement's text; it charges the time since the previous call to the
    // previous statement. If A starts at 0 ms, B at 5 and A again at 8, and the pass ends at 10, A
    // gets 5 + 2 = 7 ms in two runs and B gets 3 ms. Texts are grouped by their first 60
    // characters, so statements that differ only later are summed together.
    ado::setStatementRecorder([](const QString& sql) {
        if (!g_lastStatement.isEmpty()) {
            auto& e = g_statementTimes[g_lastStatement.left(60)];
            e.first += g_sinceLast.nsecsElapsed();
            e.second++;
        }
        g_lastStatement = sql;
        g_sinceLast.restart();
    });
}

QString statementTimes(int orders, qint64 passNs) {
    if (!g_lastStatement.isEmpty()) {   // the last statement runs to the end of the pass
        auto& e = g_statementTimes[g_lastStatement.left(60)];
        e.first += g_sinceLast.nsecsElapsed();
        e.second++;
    }
    // Removed here so that the counting queries passOnce runs afterwards are not recorded.
    ado::setStatementRecorder({});
    std::vector<std::pair<qint64, QString>> byTime;
    qint64 counted = 0;
    int statements = 0;
    for (const auto& [text, e] : g_statementTimes) {
        byTime.push_back({e.first, text});
        counted += e.first;
        statements += e.second;
    }
    std::sort(byTime.begin(), byTime.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QString out = QString::asprintf("pass over %d orders: %.3f s, %d statements; the slowest (ms, runs, %% of the pass, text):\n",
                                    orders, passNs / 1e9, statements);
    // Shows the twelve slowest groups. Line breaks in the SQL become spaces to keep each on one
    // line, and qMax avoids a division by zero.
    for (size_t i = 0; i < byTime.size() && i < 12; ++i) {
        const auto& e = g_statementTimes[byTime[i].second];
        out += QString::asprintf("  %7.1f ms %5d x %5.1f %%  ", e.first / 1e6, e.second, 100.0 * e.first / qMax<qint64>(1, passNs)) +
               QString(byTime[i].second).replace(QLatin1Char('\n'), QLatin1Char(' ')) + QLatin1Char('\n');
    }
    // What no statement was charged with: the time from the timer's start to the first recorded
    // statement, including the building of the Pass.
    out += QString::asprintf("  %7.1f ms before the first statement\n", (passNs - counted) / 1e6);
    return out;
}

// One pass over n orders on a fresh store; keeps the fastest pass of each size
// with its breakdown.
struct PassCounts { int fresh = 0, leftNew = 0, routed = 0; double seconds = 0; };
PassCounts passOnce(int n) {
    const QString name = QStringLiteral("bench%1").arg(n);
    const QString file = QDir(g_dataDir).filePath(name + QStringLiteral(".sqlite"));
    // Each size uses the same file name in every round, so a leftover file has to go before the
    // store is created. The name without its ending is also the database name in Open below.
    QFile::remove(file);
    core::createStore(file, {QStringLiteral("shop")}, false);
    ado::Connection shop;
    shop.Open(QStringLiteral("Driver={sql server};server=x;database=") + name);
    populate(shop, n);
    if (qEnvironmentVariableIsSet("ROUTING_BENCH_STEPS")) {
        QSqlQuery pq(shop.db());
        pq.exec(QStringLiteral("PRAGMA page_count"));
        pq.next();
        std::printf("store: %lld pages of 4 KiB\n", pq.value(0).toLongLong());
    }
    PassCounts counts;
    counts.fresh = shop.Scalar(QStringLiteral("select count(*) from G_Trade_TradeList where TradeStatus=2")).toInt();
    QElapsedTimer t;
    t.start();
    routing::Pass p(shop);
    p.userId = QStringLiteral("bench");
    // The log lines appear when the variable is set at all, even to 0.
    traceSteps(p, t, qEnvironmentVariableIsSet("ROUTING_BENCH_STEPS"));   // where the time goes
    // A pass that returns false ends the program, so its time cannot enter g_seconds.
    if (!routing::runPass(p)) qFatal("master switch off");
    // Read before statementTimes, so that sorting and formatting the breakdown does not count as
    // part of the pass.
    const qint64 ns = t.nsecsElapsed();
    const QString breakdown = statementTimes(n, ns);
    counts.seconds = ns / 1e9;
    // The count test comes first because reading a missing size would create a 0, which no pass
    // could beat. Time and breakdown are replaced together and so belong to the same pass.
    if (!g_seconds.count(n) || ns / 1e9 < g_seconds[n]) {
        g_seconds[n] = ns / 1e9;
        g_breakdown[n] = breakdown;
    }
    counts.leftNew = shop.Scalar(QStringLiteral("select count(*) from G_Trade_TradeList where TradeStatus=2")).toInt();
    // Counts all orders at status 5 after the pass; populate already gives that status to about 5
    // in 100.
    counts.routed = shop.Scalar(QStringLiteral("select count(*) from G_Trade_TradeList where TradeStatus=5")).toInt();
    shop.Close();
    QFile::remove(file);
    return counts;
}

// Rounds of one pass of each size, in turn, so both sizes meet the same state of
// the machine; the fastest pass of each size is kept: other work on the machine
// only slows a pass down.
void routingRounds(benchmark::State& state) {
    PassCounts small, large;
    for (auto _ : state) {
        small = passOnce(10000);
        large = passOnce(100000);
        state.SetIterationTime(small.seconds + large.seconds);   // the passes, not the stores' filling
    }
    // The counters come from the last round; the fixed seed gives each round the same orders.
    state.counters["new_10k"] = small.fresh;
    state.counters["routed_10k"] = small.routed;
    state.counters["new_100k"] = large.fresh;
    state.counters["left_new_100k"] = large.leftNew;
    state.counters["routed_100k"] = large.routed;
}

} // namespace

// UseManualTime makes the library use the time set in routingRounds. Five iterations mean five
// passes of each size.
BENCHMARK(routingRounds)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_dataDir = dir.filePath(QStringLiteral("data"));
    // passOnce puts its stores in this directory, and the settings file below names it as
    // data_dir, so that Open finds them by database name.
    QDir().mkpath(g_dataDir);
    const QString ini = dir.filePath(QStringLiteral("bench.ini"));
    QFile f(ini);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write(QStringLiteral("[database]\ndata_dir=%1\n[run]\npause_scale=0\n").arg(g_dataDir).toUtf8());
    // Closed before loading, so that the text has reached the file when loadSettings reads it.
    f.close();
    core::loadSettings(ini);
    ui::setPauseScale(0);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [n, text] : g_breakdown) std::printf("%s", qPrintable(text));
    bench::printLoadAverage();
    // Both sizes are needed for the growth, and both conditions must hold. With 0.25 s and 2.5 s
    // the growth is 10 and the goal is met; with 0.2 s and 2.5 s it is 12.5 and the goal is
    // missed, although the large pass stays under 3 s.
    if (g_seconds.count(10000) && g_seconds.count(100000)) {
        const double growth = g_seconds[100000] / g_seconds[10000];
        std::printf("routing pass: 10,000 orders %.3f s, 100,000 orders %.3f s, growth %.2f (goal: 100,000 under 3 s, growth at most "
                    "10.5: %s)\n",
                    g_seconds[10000], g_seconds[100000], growth,
                    g_seconds[100000] < 3.0 && growth <= 10.5 ? "goal met" : "goal not met");
    }
    return 0;
}
