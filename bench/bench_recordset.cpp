// Recordset costs against the bare sqlite3 C API doing the same work:
//  - open a Recordset over a 1,000,000-row table and read page 500 (27 rows)
//    vs. "select ... limit 27 offset 13473";            goal: within 2x
//  - 10,000 AddNew/Update in one transaction vs. one prepared insert stepped
//    10,000 times in one transaction;                   goal: within 3x
//  - the T-SQL translation of a typical statement (a new text each time, and
//    one run again), beside a bare prepared select by key, and Connection::Scalar
//    of the same select with its key bound
#include "platform/ado/ado.h"
#include "platform/ado/tsql.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <map>
#include <sqlite3.h>

namespace {

// Writes a SQLite file straight through the C API, then runs ado::Connection and Recordset against
// bare sqlite3 calls on that same file. main creates the store, points the ado layer at its
// directory and opens g_conn before any benchmark starts; the bare versions open g_file
// themselves. Each benchmark is repeated five times, fastest reduces the repetitions to a "min"
// figure, and RatioReporter keeps it by function name. main then divides the pairs and prints them
// against their goals.
constexpr int kRows = 1000000;
constexpr int kPageSize = 27;
constexpr int kPage = 500;
constexpr int kInserts = 10000;

QTemporaryDir* g_dir = nullptr;
std::string g_file;
ado::Connection* g_conn = nullptr;

void check(int rc, sqlite3* db) {
    // One test serves all calls: open, exec and prepare answer OK, while step answers ROW or DONE.
    // Anything else ends the program, so no figure comes from a failed statement.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

void createStore() {
    sqlite3* db = nullptr;
    check(sqlite3_open(g_file.c_str(), &db), db);
    // WAL mode is stored in the database file, so connections opened later use it too.
    check(sqlite3_exec(db,
                       "pragma journal_mode=wal;"
                       "create table item (id integer primary key autoincrement, name text collate nocase,"
                       " qty integer default 0, price float default 0, addtime text);"
                       "create table ins (id integer primary key autoincrement, name text collate nocase,"
                       " qty integer default 0, price float default 0, addtime text);",
                       nullptr, nullptr, nullptr),
          db);
    // One transaction for the million rows; without it SQLite would commit after each insert.
    check(sqlite3_exec(db, "begin", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db, "insert into item (name, qty, price, addtime) values (?,?,?,?)", -1, &st, nullptr), db);
    for (int i = 1; i <= kRows; ++i) {
        std::string name = "商品" + std::to_string(i);
        // SQLITE_TRANSIENT makes SQLite copy the text, since name dies at the end of the loop body
        // while the binding lasts until the next bind. The literal time below outlives the
        // statement and can stay SQLITE_STATIC.
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, i % 1000);
        sqlite3_bind_double(st, 3, i * 0.01);
        sqlite3_bind_text(st, 4, "2026-12-16 10:00:00", -1, SQLITE_STATIC);
        check(sqlite3_step(st), db);
        sqlite3_reset(st);
    }
    // Must come before sqlite3_close, which refuses to close a connection that still has
    // statements.
    sqlite3_finalize(st);
    check(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

void emptyIns() {
    // The ids do not start again at 1, since autoincrement goes on from the highest id used.
    g_conn->Execute(QStringLiteral("delete from ins"));
}

// ---- paging ----
void BM_Page500_Recordset(benchmark::State& state) {
    for (auto _ : state) {
        ado::Recordset rs;
        // Set before the page is chosen, because the page size decides where page 500 starts: with
        // 27 rows a page it covers ids 13474 to 13500.
        rs.PageSize = kPageSize;
        rs.Open(QStringLiteral("select * from item"), *g_conn);
        rs.setAbsolutePage(kPage);
        qint64 sum = 0;
        for (int i = 0; i < kPageSize && !rs.eof(); ++i) {
            sum += rs[0].toLongLong();
            benchmark::DoNotOptimize(rs[QStringLiteral("name")].toString());
            sum += rs[2].toInt();
            benchmark::DoNotOptimize(rs[3].toDouble());
            benchmark::DoNotOptimize(rs[4].toString());
            rs.MoveNext();
        }
        // Ids start at 1, so the sum is zero only if no row was read; such a run is reported as an
        // error and not as a very fast one.
        if (sum == 0) state.SkipWithError("no rows");
    }
}

void BM_Page500_Bare(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(g_file.c_str(), &db), db);
    // Skips the 499 pages before: 499 × 27 = 13473 rows.
    const std::string sql = "select * from item limit " + std::to_string(kPageSize) + " offset " +
                            std::to_string((kPage - 1) * kPageSize);
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        // Prepared anew in each iteration, as the Recordset side opens its query each time. The
        // text columns are also turned into QString, so both sides pay for that conversion.
        check(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), db);
        qint64 sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            sum += sqlite3_column_int64(st, 0);
            benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
            sum += sqlite3_column_int(st, 2);
            benchmark::DoNotOptimize(sqlite3_column_double(st, 3));
            benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 4))));
        }
        sqlite3_finalize(st);
        if (sum == 0) state.SkipWithError("no rows");
    }
    sqlite3_close(db);
}

// ---- inserts ----
void BM_Insert10k_Recordset(benchmark::State& state) {
    for (auto _ : state) {
        // Emptying the table is left out of the time, and every iteration starts with no rows in
        // ins.
        state.PauseTiming();
        emptyIns();
        state.ResumeTiming();
        ado::Transaction t(*g_conn);
        // No row has id 0, so the Recordset opens empty and serves just for adding rows.
        ado::Recordset rs(QStringLiteral("select * from ins where id=0"), *g_conn);
        for (int i = 1; i <= kInserts; ++i) {
            rs.AddNew();
            rs[QStringLiteral("name")] = QStringLiteral("商品%1").arg(i);
            rs[QStringLiteral("qty")] = i % 1000;
            rs[QStringLiteral("price")] = i * 0.01;
            rs[QStringLiteral("addtime")] = QStringLiteral("2026-12-16 10:00:00");
            rs.Update();
        }
        t.commit();
    }
}

void BM_Insert10k_Bare(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(g_file.c_str(), &db), db);
    // g_conn has the same file open, so a lock is waited for up to 10 seconds; otherwise a busy
    // answer would go to check and end the program.
    sqlite3_busy_timeout(db, 10000);
    // This setting belongs to the connection and is not kept in the file, so it has to be given
    // here.
    check(sqlite3_exec(db, "pragma synchronous=normal", nullptr, nullptr, nullptr), db);   // as the embedded stores run
    for (auto _ : state) {
        state.PauseTiming();
        check(sqlite3_exec(db, "delete from ins", nullptr, nullptr, nullptr), db);
        state.ResumeTiming();
        check(sqlite3_exec(db, "begin", nullptr, nullptr, nullptr), db);
        sqlite3_stmt* st = nullptr;
        check(sqlite3_prepare_v2(db, "insert into ins (name, qty, price, addtime) values (?,?,?,?)", -1, &st, nullptr), db);
        for (int i = 1; i <= kInserts; ++i) {
            // Goes through QString like the Recordset version, so the cost of building the name is
            // on both sides.
            QByteArray name = QStringLiteral("商品%1").arg(i).toUtf8();
            sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 2, i % 1000);
            sqlite3_bind_double(st, 3, i * 0.01);
            sqlite3_bind_text(st, 4, "2026-12-16 10:00:00", -1, SQLITE_STATIC);
            check(sqlite3_step(st), db);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        check(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), db);
    }
    sqlite3_close(db);
}

// ---- statement translation ----
// A typical statement of the import: top, isnull, a bracketed name, a literal.
QString typicalStatement(int i) {
    return QStringLiteral("select top 1 isnull(SpecCode,0) from G_Cfg_SpecList where SpecType=2 and [SpecName]='颜色%1' order by id").arg(i);
}

void BM_Translate_New(benchmark::State& state) {
    int i = 0;
    // The counter changes the literal each time, so successive statements differ in text. Building
    // that text is part of the measured time.
    for (auto _ : state) benchmark::DoNotOptimize(ado::tsql::translateOne(typicalStatement(++i)));
}

void BM_Translate_Repeated(benchmark::State& state) {
    // Built once outside the loop, so only the call with an already seen text is timed.
    const QString sql = typicalStatement(7);
    for (auto _ : state) benchmark::DoNotOptimize(ado::tsql::translateOne(sql));
}

void BM_Select_Scalar(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        // Walks the keys 1 to 1,000,000 and then starts again at 1, so every lookup finds a row.
        i = i % kRows + 1;
        benchmark::DoNotOptimize(g_conn->Scalar(QStringLiteral("select top 1 name from item where id=?"), {i}));
    }
}

void BM_Select_Bare(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(g_file.c_str(), &db), db);
    sqlite3_stmt* st = nullptr;
    // Prepared once for the whole run, whereas Connection::Scalar is handed the SQL text on each
    // call; the printed ratio includes that difference.
    check(sqlite3_prepare_v2(db, "select name from item where id=? limit 1", -1, &st, nullptr), db);
    int i = 0;
    for (auto _ : state) {
        i = i % kRows + 1;
        sqlite3_bind_int(st, 1, i);
        if (sqlite3_step(st) == SQLITE_ROW)
            benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
        // A stepped statement must be reset before the next bind, which would otherwise fail.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// The test for an empty list is needed because min_element would return end, which must not be
// read.
double fastest(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

// Repeated, and the ratio taken of the fastest runs: other work on the machine
// only ever slows a run down.
BENCHMARK(BM_Page500_Recordset)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true)->ComputeStatistics("min", fastest);
BENCHMARK(BM_Page500_Bare)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true)->ComputeStatistics("min", fastest);
BENCHMARK(BM_Insert10k_Recordset)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true)->ComputeStatistics("min", fastest);
BENCHMARK(BM_Insert10k_Bare)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true)->ComputeStatistics("min", fastest);
BENCHMARK(BM_Translate_New)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true)->ComputeStatistics("min", fastest);
BENCHMARK(BM_Translate_Repeated)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true)->ComputeStatistics("min", fastest);
BENCHMARK(BM_Select_Scalar)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true)->ComputeStatistics("min", fastest);
BENCHMARK(BM_Select_Bare)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true)->ComputeStatistics("min", fastest);

// Keeps each benchmark's fastest time per iteration so the ratios can be printed.
class RatioReporter : public benchmark::ConsoleReporter {
    static double unitScale(benchmark::TimeUnit u) {   // to microseconds
        switch (u) {
        case benchmark::kNanosecond: return 1e-3;
        case benchmark::kMicrosecond: return 1;
        case benchmark::kMillisecond: return 1e3;
        default: return 1e6;
        }
    }
public:
    std::map<std::string, double> perIteration;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Takes the "min" aggregate and skips single runs and the other statistics. The key is the
        // bare function name, without the repetition suffix, so main can look it up by the name in
        // the code. A figure of 12 ms is stored as 12,000 us; it is CPU time, not elapsed time.
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "min")
                perIteration[r.run_name.function_name] = r.GetAdjustedCPUTime() * unitScale(r.time_unit);
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    g_file = QDir(dir.path()).filePath(QStringLiteral("big.sqlite")).toStdString();
    std::fprintf(stderr, "creating %d rows...\n", kRows);
    createStore();

    ado::BackendConfig cfg;
    cfg.backend = ado::Backend::Sqlite;
    cfg.dataDir = dir.path();
    // The directory has to be known before Open, where database=big stands for the big.sqlite that
    // createStore wrote there.
    ado::configure(cfg);
    ado::Connection conn;
    conn.Open(QStringLiteral("Driver={sql server};server=local;uid=sa;pwd=x;database=big"));
    g_conn = &conn;

    RatioReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    auto ratio = [&](const char* what, const char* a, const char* b, double goal) {
        auto ia = rep.perIteration.find(a), ib = rep.perIteration.find(b);
        // A pair is passed over when a command-line filter left one side out, or when the bare
        // time is not above zero. Otherwise 300 us against 200 us prints 1.50x, which meets a goal
        // of 2.
        if (ia == rep.perIteration.end() || ib == rep.perIteration.end() || ib->second <= 0) return;
        double r = ia->second / ib->second;
        std::printf("%-40s %10.1f us vs bare %10.1f us: ratio %.2fx (goal within %.0fx: %s)\n", what, ia->second,
                    ib->second, r, goal, r <= goal ? "goal met" : "goal not met");
    };
    auto us = [&](const char* name) {
        auto it = rep.perIteration.find(name);
        return it == rep.perIteration.end() ? 0.0 : it->second;
    };
    ratio("page 500 of 1,000,000 rows", "BM_Page500_Recordset", "BM_Page500_Bare", 2);
    ratio("10,000 AddNew/Update in a transaction", "BM_Insert10k_Recordset", "BM_Insert10k_Bare", 3);
    // Guards the division below. The other figures print as 0 if their benchmarks did not run.
    if (us("BM_Select_Bare") > 0)
        std::printf("translating a typical statement: %.2f us new, %.3f us run again (kept); a bare prepared select by key: "
                    "%.2f us; Connection::Scalar of it, key bound: %.2f us (%.2fx the bare select)\n",
                    us("BM_Translate_New"), us("BM_Translate_Repeated"), us("BM_Select_Bare"), us("BM_Select_Scalar"),
                    us("BM_Select_Scalar") / us("BM_Select_Bare"));
    conn.Close();
    benchmark::Shutdown();
    return 0;
}
