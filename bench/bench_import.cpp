// The order import over 10,000 pending exchange rows of three lines each, the
// window's timer replaced by a loop (no pauses, no window events, no picture
// downloads), against bare inserts of the same order, line and customer rows
// with the same one transaction per order: sqlite3 statements prepared once,
// on a store opened as the program opens it (same journal mode and pragmas).
// Prints rows a second and the ratio (fastest of five rounds, run in turn).
#include "bench/bench_support.h"
#include "tests/orders/import/exchange_fixture.h"
#include "core/embedded_db.h"
#include "core/rows.h"
#include "core/settings.h"
#include "core/ui/pause.h"
#include "orders/import/exchange_import.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>
#include <sqlite3.h>

namespace {

// An unset, non-numeric, zero or negative BENCH_IMPORT_ROWS gives 10000; "500" gives 500. main
// calls this again for its rates, so the variable must not change during the run.
int rowCount() {
    const int n = qEnvironmentVariableIntValue("BENCH_IMPORT_ROWS");
    return n > 0 ? n : 10000;
}

// A complete install in a temporary folder, made anew for each run so that none meets rows left by
// an earlier one. dir is declared first and so destroyed last: the connections close before their
// folder is removed.
struct Stores {
    QTemporaryDir dir;
    ado::Connection shop, exchange;
    Stores() {
        const QString ini = dir.filePath(QStringLiteral("bench.ini"));
        QFile f(ini);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("[database]\ndata_dir=%1\n[files]\nlocal_dir=%2\npicture_dir=%3\n[run]\npause_scale=0\n")
                    .arg(dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("local")), dir.filePath(QStringLiteral("pictures")))
                    .toUtf8());
        // Closing flushes the buffered text to disk; loadSettings reads the file by name right
        // after. The settings must be loaded before the databases are created, and those must
        // exist before the connections open.
        f.close();
        core::loadSettings(ini);
        ui::setPauseScale(0);
        core::createEmbeddedDatabases(false);
        auto conn = [](const QString& role) {
            return core::buildConnStr(QStringLiteral("127.0.0.1"), QStringLiteral("sa"), QStringLiteral("x"), core::databaseForRole(role));
        };
        shop.Open(conn(QStringLiteral("shop")));
        exchange.Open(conn(QStringLiteral("exchange")));
        exchange_fixture::createShopTables(shop);
        // The name equals the shop written in each pending row by fillExchange, and the number 1
        // is the shopid that bareOnce writes.
        shop.Execute(QStringLiteral("insert into G_Cfg_ShopList (ShopID, ShopName) values (1, '旗舰店')"));
        shop.Execute(QStringLiteral("insert into kd (id, ptype, nr) values (40, 1, '')"));
    }

    // n pending rows, three lines each; goods codes repeat over 300 goods.
    void fillExchange(int n) {
        // One transaction for the whole fill: 10,000 rows mean 40,000 inserts, which would
        // otherwise each commit alone.
        ado::Transaction tx(exchange);
        const QDateTime t0(QDate(2026, 12, 1), QTime(8, 0));
        // Row 1 gets the time 08:00:01, order number T1 and nick1. Nicks repeat after 4,000 rows,
        // so 10,000 rows hold 4,000 different ones, and every 50th row carries the green flag, 200
        // in all.
        for (int i = 1; i <= n; ++i) {
            exchange.Execute(QStringLiteral("insert into shou (id, dr, [订单修改时间], [店铺ID], [物流订单号], [昵称], [姓名], [手机], [电话], "
                                            "[省], [城市], [区], [地址], [收货地址], [备注], [总金额], [旗标]) "
                                            "values (?, 0, ?, '旗舰店', ?, ?, ?, '13800000000', '', '浙江省', '杭州市', '西湖区', ?, ?, ?, 128, ?)"),
                             {i, t0.addSecs(i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QStringLiteral("T%1").arg(i),
                              QStringLiteral("nick%1").arg(i % 4000), QStringLiteral("收件人%1").arg(i), QStringLiteral("文三路%1号").arg(i),
                              QStringLiteral("浙江省杭州市西湖区文三路%1号").arg(i), QStringLiteral("请尽快发货"),
                              i % 50 == 0 ? QStringLiteral("绿旗") : QString()});
            for (int k = 0; k < 3; ++k) {
                // Row 1 takes goods 3, 4 and 5; row 100 takes 0, 1 and 2, after which the cycle
                // starts again. 10,000 rows thus use each of the 300 goods 100 times. bareOnce
                // uses the same formula.
                const int g = (i * 3 + k) % 300;
                exchange.Execute(QStringLiteral("insert into Item (conno, [货品ID], [货号], [规格], [货品名称], [颜色], [尺码], [数量], [图片]) "
                                                "values (?, ?, ?, '', ?, ?, ?, ?, '')"),
                                 {i, QStringLiteral("G%1").arg(g), k == 2 ? QStringLiteral("K%1").arg(g) : QString(),
                                  QStringLiteral("货品%1").arg(g), QStringLiteral("颜色%1").arg((i + k) % 6),
                                  QStringLiteral("尺码%1").arg(k % 4), 1 + k});
            }
        }
        tx.commit();
    }
};

// Fastest times so far, in seconds; 0 means no round has finished, which both the benchmark and
// main test for.
double g_importSeconds = 0, g_bareSeconds = 0;

// IMPORT_BENCH_STEPS=1: the statements that took longest in sum over the import
// (a statement's time runs until the next one starts).
std::map<QString, std::pair<qint64, int>> g_statementTimes;
QElapsedTimer g_sinceLast;
QString g_lastStatement;

// The recorder is called with each statement's text and charges the time since the previous call
// to the previous statement. If A arrives at 0 ms and B at 3 ms, A gets 3 ms and one count. The
// first call has nothing to charge, and the last statement's time is not added.
void traceStatements() {
    g_statementTimes.clear();
    g_lastStatement.clear();
    g_sinceLast.start();
    ado::setStatementRecorder([](const QString& sql) {
        if (!g_lastStatement.isEmpty()) {
            // Statements that share their first 70 characters are summed in one entry: nanoseconds
            // first, number of runs second.
            auto& e = g_statementTimes[g_lastStatement.left(70)];
            e.first += g_sinceLast.nsecsElapsed();
            e.second++;
        }
        g_lastStatement = sql;
        g_sinceLast.restart();
    });
}

void printStatementTimes() {
    // An empty recorder ends the tracing before the sums are read.
    ado::setStatementRecorder({});
    // The map is ordered by text, so the sums are copied into a vector to be sorted by time,
    // longest first.
    std::vector<std::pair<qint64, QString>> byTime;
    for (const auto& [text, e] : g_statementTimes) byTime.push_back({e.first, text});
    std::sort(byTime.begin(), byTime.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [ns, text] : byTime)
        std::printf("  %7.1f ms %6d x  %s\n", ns / 1e6, g_statementTimes[text].second, qPrintable(text));
}

// One import of n pending rows; the seconds of the import alone.
double importOnce(int n) {
    // Building and filling the stores happens before the timer starts, so neither counts in the
    // result.
    auto s = std::make_unique<Stores>();
    s->fillExchange(n);
    exchange::ImportTick tick(s->exchange, s->shop);
    tick.downloadPictures = false;
    const bool trace = qEnvironmentVariableIsSet("IMPORT_BENCH_STEPS");
    if (trace) traceStatements();
    QElapsedTimer t;
    t.start();
    int imported = 0;
    while (tick.run() != exchange::Outcome::NothingPending) ++imported;
    const double seconds = t.nsecsElapsed() / 1e9;
    if (trace) printStatementTimes();
    // imported counts the ticks before NothingPending, one expected for each pending row. A
    // different count ends the process, so no rate is ever printed for a partial import.
    if (imported != n) qFatal("not every row was imported (%d of %d)", imported, n);
    return seconds;
}

// The same order, line and customer rows written straight, one transaction
// each; the seconds of the inserts alone.
double bareOnce(int n) {
    auto s = std::make_unique<Stores>();
    // The driver's handle is a QVariant holding the sqlite3 pointer, hence the cast to a pointer
    // to a pointer. The connection in s still owns the database: it must not be closed here, and s
    // must outlive every use of db.
    sqlite3* db = *static_cast<sqlite3* const*>(s->shop.db().driver()->handle().constData());
    auto prepare = [db](const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) qFatal("%s", sqlite3_errmsg(db));
        return st;
    };
    sqlite3_stmt* begin = prepare("begin immediate");
    sqlite3_stmt* commit = prepare("commit");
    // Only eight values vary: TradeID, the two order numbers, nick, recipient, address, CustomerID
    // and RegTime, bound as 1 to 8 in that order. Total, phone and region repeat the constants of
    // fillExchange.
    sqlite3_stmt* order = prepare(
        "insert into G_Trade_TradeList (TradeID, TradeNO, TradeNO2, TradeNick, shopid, alltotal, tel, sndto, "
        "Province, City, Town, adr, TradeStatus, chargetype, accountid, WareHouseID, TradeType, PostID, "
        "PrintExpress, ptype, issd, CustomerID, RegTime, ispeihuo, customerremark) values "
        "(?, ?, ?, ?, 1, 128, '13800000000 ', ?, '浙江省', '杭州市', '西湖区', ?, 2, '担保交易', 1013, 1002, "
        "'零售业务', '', 0, '正常', '未发货', ?, ?, 0, '请尽快发货')");
    sqlite3_stmt* line = prepare("insert into G_Trade_GoodsList (TradeID, SellCount, GoodsID, SpecID) values (?, ?, ?, ?)");
    sqlite3_stmt* customer = prepare(
        "insert into G_Customer_CustomerList (CustomerID, tel, CustomerName, NickName, Province, City, "
        "Town, adr) values (?, '13800000000 ', ?, ?, '浙江省', '杭州市', '西湖区', ?)");
    // An insert, begin or commit finishes in one step with SQLITE_DONE; anything else ends the
    // run. The reset makes the statement ready for the next row but keeps its old bindings, so
    // every varying parameter has to be bound again.
    auto step = [db](sqlite3_stmt* st) {
        if (sqlite3_step(st) != SQLITE_DONE) qFatal("%s", sqlite3_errmsg(db));
        sqlite3_reset(st);
    };
    auto text = [](sqlite3_stmt* st, int i, const QString& v) {
        const QByteArray b = v.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because b is gone when the lambda returns.
        sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    };
    QElapsedTimer t;
    t.start();
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Each pass is one transaction of five inserts: the order, three lines and the customer.
    // 10,000 rows therefore cost 10,000 commits, the part that depends most on the disk.
    for (int i = 1; i <= n; ++i) {
        step(begin);
        sqlite3_bind_int(order, 1, i);
        text(order, 2, QStringLiteral(" %1").arg(i));
        text(order, 3, QStringLiteral("T%1").arg(i));
        text(order, 4, QStringLiteral("nick%1").arg(i % 4000));
        text(order, 5, QStringLiteral("收件人%1").arg(i));
        text(order, 6, QStringLiteral("文三路%1号").arg(i));
        // The same number as the CustomerID of the customer row inserted below, which ties the
        // order to it.
        sqlite3_bind_int(order, 7, i);
        text(order, 8, now);
        step(order);
        for (int k = 0; k < 3; ++k) {
            sqlite3_bind_int(line, 1, i);
            sqlite3_bind_int(line, 2, 1 + k);
            // Goods numbers as in fillExchange, moved up by one to run from 1 to 300: row 1 sells
            // 4, 5 and 6.
            sqlite3_bind_int(line, 3, (i * 3 + k) % 300 + 1);
            sqlite3_bind_int(line, 4, k + 1);
            step(line);
        }
        sqlite3_bind_int(customer, 1, i);
        text(customer, 2, QStringLiteral("收件人%1").arg(i));
        text(customer, 3, QStringLiteral("nick%1").arg(i % 4000));
        text(customer, 4, QStringLiteral("浙江省杭州市西湖区文三路%1号").arg(i));
        step(customer);
        step(commit);
    }
    const double seconds = t.nsecsElapsed() / 1e9;
    // Finalized while s is still alive, since open statements would keep its connection from
    // closing.
    for (sqlite3_stmt* st : {begin, commit, order, line, customer}) sqlite3_finalize(st);
    return seconds;
}

// Rounds of one import and one bare run each, in turn, so both meet the same
// state of the machine (a commit's wait for the disk moves with it); the
// fastest of each is kept: other work on the machine only slows a run.
void BM_ImportAgainstBare(benchmark::State& state) {
    const int n = rowCount();
    for (auto _ : state) {
        const double import = importOnce(n);
        const double bare = bareOnce(n);
        // The first round is taken as it is, because a minimum with the initial 0 would stay 0.
        // Times of 4.0 and then 3.6 seconds leave 3.6.
        g_importSeconds = g_importSeconds > 0 ? std::min(g_importSeconds, import) : import;
        g_bareSeconds = g_bareSeconds > 0 ? std::min(g_bareSeconds, bare) : bare;
        // Reports only the two measured parts, leaving out the building of the stores. It takes
        // effect through UseManualTime in the registration.
        state.SetIterationTime(import + bare);
    }
    state.counters["import_rows_per_second"] = benchmark::Counter(n / g_importSeconds);
    state.counters["bare_rows_per_second"] = benchmark::Counter(n / g_bareSeconds);
}

BENCHMARK(BM_ImportAgainstBare)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::printLoadAverage();
    // Both stay 0 if a command-line filter leaves the benchmark out; the check then avoids
    // dividing by zero.
    if (g_importSeconds > 0 && g_bareSeconds > 0) {
        // 3.0 s against 2.0 s gives 1.50x, which still meets the goal, as the limit itself is
        // included.
        const double ratio = g_importSeconds / g_bareSeconds;
        std::printf("import: %.0f rows/s (%.3f s), bare inserts: %.0f rows/s (%.3f s), import/bare time ratio: %.2fx "
                    "(goal within 1.5x: %s)\n",
                    rowCount() / g_importSeconds, g_importSeconds, rowCount() / g_bareSeconds, g_bareSeconds, ratio,
                    ratio <= 1.5 ? "goal met" : "goal not met");
    }
    return 0;
}
