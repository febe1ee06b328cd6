// The entry ledgers' lists over 5,000 entries with 20 money lines each:
// cg_wg_jh2's fixed categories (income and expense sums per entry) and gh's
// open entries of the year (income sum and day count per entry), each fill on
// its own private connection, against the bare statements of the same work
// through the sqlite3 C API.      goal: each list under 1 s
#include "bench/bench_support.h"
#include "category_ledgers/category_data.h"
#include "category_ledgers/entry_ledgers.h"
#include "platform/ado/ado.h"

#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Builds two sets of entries in the Performance table, then times each ledger window's addXX2
// against a loop of two prepared statements that reads the entries and sums their lines. Entries
// and lines share the table, a line pointing to its entry by pid. Both window benchmarks compare
// the rows shown with kEntries, so a wrong fill is reported as an error. main builds both sets
// before it sets g_file and runs the benchmarks.
constexpr int kEntries = 5000;
constexpr int kLines = 20;
std::string g_file;

// Writes 5,000 entries and 100,000 lines per call in one transaction; kind, lj and state land in
// ptype, lj and title8, the columns the ledgers' queries filter on. addtime isn't set here, yet
// the plan query compares its year with the current one, so an entry with a NULL addtime would
// drop out of that list.
void buildEntries(const QString& kind, const QString& lj, const QString& state) {
    ado::Connection& c = core::session().MainConn;
    ado::Transaction t(c);
    for (int i = 0; i < kEntries; ++i) {
        c.Execute(QStringLiteral("insert into Performance (ptype, id_key, lj, title8, dj, money, money3, orders, title5) values (?, ?, ?, ?, 100, 1.5, 500, ?, '2026-12-31')"),
                  {kind, QStringLiteral("entry %1").arg(i), lj, state, i});
        // The entry just inserted has the highest id, and its lines need that id as pid. It must
        // be read before the inner loop, as the lines go into the same table and raise the
        // maximum.
        const int id = c.Scalar(QStringLiteral("select max(id) from Performance")).toInt();
        // Odd lines carry 12.25 in money1 and even ones 3.5 in money3, so the 20 lines of an entry
        // sum to 122.5 and 35.
        for (int l = 0; l < kLines; ++l)
            c.Execute(QStringLiteral("insert into Performance (ptype, pid, title2, money, money1, money3) values ('list', ?, 'x', ?, ?, ?)"),
                      {id, l * 10, l % 2 ? QStringLiteral("12.25") : QStringLiteral("0"), l % 2 ? QStringLiteral("0") : QStringLiteral("3.5")});
    }
    t.commit();
}

// The form is fetched before the loop, so its creation isn't timed, only the fills. The count is
// checked after the last fill, which also catches rows piling up from one fill to the next.
void BM_IncomeLedgerList(benchmark::State& state) {
    auto& w = ui::form<category_ledgers::cg_wg_jh2>();
    for (auto _ : state) benchmark::DoNotOptimize(w.addXX2());
    if (w.ListView1->topLevelItemCount() != kEntries) state.SkipWithError("wrong row count");
}
BENCHMARK(BM_IncomeLedgerList)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

void BM_PlanLedgerList(benchmark::State& state) {
    auto& w = ui::form<category_ledgers::gh>();
    for (auto _ : state) benchmark::DoNotOptimize(w.addXX2());
    if (w.ListView1->topLevelItemCount() != kEntries) state.SkipWithError("wrong row count");
}
BENCHMARK(BM_PlanLedgerList)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

// The same reads bare: the entries, then the sums of each entry's lines.
void bare(benchmark::State& state, const char* entriesSql, const char* sumSql) {
    sqlite3* db = nullptr;
    sqlite3_open(g_file.c_str(), &db);
    sqlite3_stmt *es = nullptr, *ss = nullptr;
    sqlite3_prepare_v2(db, entriesSql, -1, &es, nullptr);
    sqlite3_prepare_v2(db, sumSql, -1, &ss, nullptr);
    for (auto _ : state) {
        while (sqlite3_step(es) == SQLITE_ROW) {
            sqlite3_bind_int(ss, 1, sqlite3_column_int(es, 0));
            // One step is enough: an aggregate without group by returns exactly one row, even for
            // an entry with no lines, where the sum is NULL and reads as 0.0.
            sqlite3_step(ss);
            benchmark::DoNotOptimize(sqlite3_column_double(ss, 0));
            sqlite3_reset(ss);
        }
        // Rewinds the entries statement so that the next iteration reads the list from its start
        // again.
        sqlite3_reset(es);
    }
    sqlite3_finalize(es);
    sqlite3_finalize(ss);
    sqlite3_close(db);
}
// The ptype literal has to equal kIncomeKind, under which main builds the entries, or the query
// finds none of them. Of the three lj values, main uses 消费系统.
void BM_BareIncomeLedger(benchmark::State& state) {
    bare(state, "select id, id_key, lj, dj, title8, pname, addtime, money3, money, title5 from Performance where ptype='work-chongwushop' "
                "and lj in ('【会员卡】','消费系统','投资系统') order by orders, id",
         "select sum(money1), sum(money3) from Performance where pid=?1");
}
BENCHMARK(BM_BareIncomeLedger)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
void BM_BarePlanLedger(benchmark::State& state) {
    // title8<>'ok' also leaves out entries whose title8 is NULL, so main has to give the plan
    // entries a state.
    bare(state, "select id, id_key, lj, dj, title8, pname, addtime, money3, money, title5 from Performance where ptype='cloud_tavorinq_com-gh' "
                "and strftime('%Y', addtime)=strftime('%Y','now','localtime') and title8<>'ok' order by addtime, id",
         "select sum(money1) from Performance where pid=?1");
}
BENCHMARK(BM_BarePlanLedger)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    bench::App app(argc, argv);
    if (!bench::openStores(app.dir)) return 1;
    std::fprintf(stderr, "building 2 x %d entries with %d lines each...\n", kEntries, kLines);
    buildEntries(category_ledgers::kIncomeKind, QStringLiteral("消费系统"), QString());
    buildEntries(category_ledgers::kPlanKind, QStringLiteral("年度规划>>储蓄"), category_ledgers::kOpen);
    g_file = bench::storeFile(QStringLiteral("cloud"));

    bench::Reporter rep;
    bench::run(argc, argv, &rep);
    // 1000 is the goal in milliseconds for each list. The quoted names repeat the benchmark
    // functions' names, so a rename has to be carried over here.
    rep.goalLine(QStringLiteral("cg_wg_jh2 fixed categories, %1 entries x %2 lines").arg(kEntries).arg(kLines), "BM_IncomeLedgerList", "bare",
                 "BM_BareIncomeLedger", 1000);
    rep.goalLine(QStringLiteral("gh open entries, %1 entries x %2 lines").arg(kEntries).arg(kLines), "BM_PlanLedgerList", "bare",
                 "BM_BarePlanLedger", 1000);
    return 0;
}
