// The company ledger over ten years (10 year nodes, 120 month nodes, 480
// category nodes, 100,000 entries): cg_wg_cw's tree with its month figures
// (tree2 with Check1) and the year list (strs), against the bare sum statements
// of the same figures through the sqlite3 C API.      goal: under 1 s
#include "bench/bench_support.h"
#include "ledger/cg_wg_cw.h"
#include "platform/ado/ado.h"

#include <QCheckBox>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

// The category count follows from these: 10 years x 12 months x 4 codes is 480 nodes, so 100,000
// entries leave 208 or 209 under each node.
constexpr int kYears = 10;
constexpr int kEntries = 100000;
// Row ids that buildLedger records and BM_BareSums binds. If the ledger is not built before the
// benchmarks run, both lists are empty and the bare loop does nothing.
std::vector<int> g_months, g_years;
std::string g_file;

// The new id is read back as the table's highest one, which holds only while no other writer adds
// rows between the two statements. The title is bound twice because pname gets the same text.
int insertNode(ado::Connection& c, int credit, int pid, const QString& title) {
    c.Execute(QStringLiteral("insert into Performance (ptype, Credit, pid, title, pname, zhangtao) values ('公司财务结算', ?, ?, ?, ?, 'A')"),
              {credit, pid, title, title});
    return c.Scalar(QStringLiteral("select max(id) from Performance")).toInt();
}

void buildLedger() {
    auto& s = core::session();
    ado::Connection& c = s.MainConn;
    // One transaction spans the whole fill, which spares a commit per insert. BM_BareSums reads
    // through a second connection, so the rows must be committed before it runs.
    ado::Transaction t(c);
    c.Execute(QStringLiteral("insert into Performance (ptype, title, zhangtao) values ('公司财务结算根目录', '2026', 'A')"));
    const int root = c.Scalar(QStringLiteral("select max(id) from Performance")).toInt();
    std::vector<int> nodes;
    for (int y = 0; y < kYears; ++y) {
        const int year = insertNode(c, 1, root, QStringLiteral("year %1").arg(y));
        g_years.push_back(year);
        for (int m = 0; m < 12; ++m) {
            const int month = insertNode(c, 2, year, QStringLiteral("month %1").arg(m));
            g_months.push_back(month);
            // The codes go into nodes in the order 20 to 23, so an index modulo 4 gives the code
            // minus 20. The entry loop depends on this order.
            for (int code = 20; code <= 23; ++code) nodes.push_back(insertNode(c, code, month, QStringLiteral("node")));
        }
    }
    for (int i = 0; i < kEntries; ++i) {
        const int n = nodes[i % nodes.size()];
        // 480 is divisible by 4, so the code worked out here is the one its parent node carries.
        // For i = 481 the parent is nodes[1] and the code is 21. The sums filter node and entry by
        // the same code and would miss rows if the two drifted apart.
        const int code = 20 + (i % 4);
        // The amount is built as text with two padded decimals: i = 1207 gives "207.07". Every
        // seventh entry is marked 预支款, and among the code 21 entries those are the ones where i
        // modulo 28 is 21.
        c.Execute(QStringLiteral("insert into Performance (ptype, Credit, pid, pname, money, title8, zhangtao) values ('公司财务结算', ?, ?, 'e', ?, ?, 'A')"),
                  {code, n, QStringLiteral("%1.%2").arg(i % 500).arg(i % 100, 2, 10, QLatin1Char('0')),
                   i % 7 == 0 ? QStringLiteral("预支款") : QStringLiteral("银行卡/工商银行")});
    }
    t.commit();
}

void BM_Tree2AndStrs(benchmark::State& state) {
    // The form is fetched and Check1 set before the loop, so neither is part of the measured time.
    auto& w = ui::form<ledger::cg_wg_cw>();
    w.Check1->setChecked(true);
    for (auto _ : state) {
        w.tree2();
        w.strs();
    }
}
BENCHMARK(BM_Tree2AndStrs)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

void BM_BareSums(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open(g_file.c_str(), &db);
    // ?1 appears twice but is one parameter, so a single bind filters both the category node and
    // its entries. The inner select finds the node under the month, the outer one sums the rows
    // below it.
    const char* monthSql =
        "select sum(money) from Performance where ptype='公司财务结算' and Credit=?1 and pid in "
        "(select id from Performance where ptype='公司财务结算' and Credit=?1 and pid=?2)";
    // One level deeper than the month query: year to month rows (Credit 2), to category nodes, to
    // entries.
    const char* yearSql =
        "select sum(money) from Performance where ptype='公司财务结算' and Credit=?1 and pid in "
        "(select id from Performance where ptype='公司财务结算' and Credit=?1 and pid in "
        "(select id from Performance where ptype='公司财务结算' and Credit=2 and pid=?2))";
    // ?2 is used without ?1. SQLite counts parameters by the highest number, so slot 1 can still
    // be bound and the shared run helper works here too; its value has no effect.
    const char* yearSpentSql =
        "select sum(money) from Performance where ptype='公司财务结算' and Credit=21 and title8='预支款' and pid in "
        "(select id from Performance where ptype='公司财务结算' and Credit=21 and pid in "
        "(select id from Performance where ptype='公司财务结算' and Credit=2 and pid=?2))";
    sqlite3_stmt *ms = nullptr, *ys = nullptr, *ysp = nullptr;
    sqlite3_prepare_v2(db, monthSql, -1, &ms, nullptr);
    sqlite3_prepare_v2(db, yearSql, -1, &ys, nullptr);
    sqlite3_prepare_v2(db, yearSpentSql, -1, &ysp, nullptr);
    // A sum without grouping yields exactly one row, so one step is enough, and a null sum over no
    // entries reads as 0.0. The reset has to come before the next bind, which SQLite refuses on a
    // statement still in progress.
    auto run = [](sqlite3_stmt* st, int code, int id) {
        sqlite3_bind_int(st, 1, code);
        sqlite3_bind_int(st, 2, id);
        sqlite3_step(st);
        benchmark::DoNotOptimize(sqlite3_column_double(st, 0));
        sqlite3_reset(st);
    };
    for (auto _ : state) {
        // One pass runs 120 x 4 = 480 month sums and 10 x 5 = 50 year sums.
        for (int m : g_months)
            for (int code = 20; code <= 23; ++code) run(ms, code, m);
        for (int y : g_years) {
            for (int code = 20; code <= 23; ++code) run(ys, code, y);
            run(ysp, 21, y);
        }
    }
    // Statements are finalized first because sqlite3_close refuses to close a connection that
    // still has any.
    sqlite3_finalize(ms);
    sqlite3_finalize(ys);
    sqlite3_finalize(ysp);
    sqlite3_close(db);
}
BENCHMARK(BM_BareSums)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    bench::App app(argc, argv);
    if (!bench::openStores(app.dir)) return 1;
    auto& s = core::session();
    s.CurrentUserId = QStringLiteral("u1");
    // Must equal the zhangtao value that buildLedger writes into its rows.
    s.CurrentAccountSet = QStringLiteral("A");
    std::fprintf(stderr, "building %d entries...\n", kEntries);
    buildLedger();
    // Set before the benchmarks run, since BM_BareSums opens the store by this path.
    g_file = bench::storeFile(QStringLiteral("cloud"));

    bench::Reporter rep;
    bench::run(argc, argv, &rep);
    // The last argument is the goal in milliseconds, the unit both benchmarks report in.
    rep.goalLine(QStringLiteral("tree2 with Check1 + strs over %1 months, %2 entries").arg(g_months.size()).arg(kEntries), "BM_Tree2AndStrs",
                 "bare sums", "BM_BareSums", 1000);
    return 0;
}
