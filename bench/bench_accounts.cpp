// The money-account window over 200 accounts in 20 groups and 50,000 movements:
// cwjs_2's load (tree, root totals, first page of the list, transfer sources)
// against the bare statements of the same work through the sqlite3 C API.
// goal: under 300 ms
#include "bench/bench_support.h"
#include "accounts/cwjs_2.h"
#include "platform/ado/ado.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

// Fills the cloud store through the session's main connection, then times two routes over the same
// rows: the window loaded and unloaded, and hand-written SQL on a second sqlite3 handle. main
// fixes the order: stores opened, session identity set, rows built, g_file set, benchmarks run,
// goal line printed. The SQL repeats the identity 'A' and 'card1' as literals, as do the built
// rows, so these must change together with the session values.
constexpr int kGroups = 20;
constexpr int kAccounts = 200;
constexpr int kMovements = 50000;
std::string g_file;

// One transaction covers all 50,220 inserts, so SQLite doesn't commit row by row. An account
// refers to its group by title, not by id_key: account 27 gets title8 组7, and each group ends up
// with ten accounts.
void buildAccounts() {
    ado::Connection& c = core::session().MainConn;
    ado::Transaction t(c);
    for (int g = 0; g < kGroups; ++g)
        c.Execute(QStringLiteral("insert into Performance (ptype, id_key, title, title6, zhangtao) values ('存储设置大类', ?, ?, 'card1', 'A')"),
                  {QStringLiteral("g%1").arg(g), QStringLiteral("组%1").arg(g)});
    for (int a = 0; a < kAccounts; ++a)
        c.Execute(QStringLiteral("insert into Performance (ptype, id_key, title, title6, title8, zhangtao) values ('存储设置小类', ?, ?, 'card1', ?, 'A')"),
                  {QStringLiteral("a%1").arg(a), QStringLiteral("账户%1").arg(a), QStringLiteral("组%1").arg(a % kGroups)});
    for (int i = 0; i < kMovements; ++i) {
        const int a = i % kAccounts;
        // 200 is a multiple of 5, so i % 5 equals a % 5 and an account has one kind for all its
        // 250 movements: 账户7 gets only kind 2, Credit 22.
        const int kind = i % 5;   // deposits, costs, losses, advance in and out
        // For i = 1203 the row goes to 账户3 in 组3 with money 303.3 and kind 3, hence Credit 23 and
        // title8 存入预支款. Days stop at 28, so the date is valid in every month. strdate ends in i
        // padded to 8 digits, which makes text order equal insertion order.
        c.Execute(QStringLiteral("insert into Performance (ptype, bigclass, smallclass, money, title, Credit, title8, pname, zhangtao, userid, addtime, strdate) "
                                 "values ('公司财务结算', ?, ?, ?, ?, ?, ?, 'm', 'A', 'u1', ?, ?)"),
                  {QStringLiteral("组%1").arg(a % kGroups), QStringLiteral("账户%1").arg(a), QStringLiteral("%1.%2").arg(i % 900).arg(i % 100),
                   kind == 0 ? QStringLiteral("存入款") : QString(), kind == 1 ? 21 : kind == 2 ? 22 : kind == 3 ? 23 : 0,
                   kind == 3 ? QStringLiteral("存入预支款") : kind == 4 ? QStringLiteral("预支款") : QStringLiteral("x/y"),
                   QStringLiteral("2026-%1-%2 10:00:00").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                   QStringLiteral("2026-01-01 %1").arg(i, 8, 10, QLatin1Char('0'))});
    }
    t.commit();
}

// Fetching the form and unloading it both lie inside the loop, so both count in the time. Nothing
// may use w once unloadAllForms has run.
void BM_Cwjs2Load(benchmark::State& state) {
    for (auto _ : state) {
        auto& w = ui::form<accounts::cwjs_2>();
        benchmark::DoNotOptimize(w.rowCount());
        ui::unloadAllForms();
    }
}
BENCHMARK(BM_Cwjs2Load)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

// The groups query drives one accounts query per group; sums, count and page then run once per
// iteration. The handle and the accounts statement are set up outside the loop, while all()
// prepares its statement on each call, so that preparation is timed.
void BM_BareStatements(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open(g_file.c_str(), &db);
    // The parentheses are needed because this is joined with "and", which binds tighter than "or"
    // in SQL.
    const char* own = "(zhangtao='A' or title10='card1')";
    const std::string groupsSql =
        "select id_key, title, bz from Performance where ptype='存储设置大类' and title6<>'无数据' and (zhangtao='A' or title6='card1' or title in "
        "('使用预支款','虚拟账户','信用卡')) order by addtime desc, id desc";
    const std::string accountsSql =
        "select id_key, title, bz from Performance where ptype='存储设置小类' and title8=?1 and title6<>'无数据' and (zhangtao='A' or title6='card1' "
        "or title in ('预支款','虚拟账户')) order by addtime desc, id desc";
    // Sums, count and page share this clause, so all three cover the same movements.
    const std::string where = std::string(" from Performance where ptype='公司财务结算' and ") + own +
                              " and bigclass in (select title from Performance where ptype='存储设置大类' and " + own + ")";
    // ifnull lets movements with a NULL title reach the Credit sums: NULL<>'存入款' yields NULL,
    // which would send them to the else 0 branch.
    const std::string sumsSql = "select sum(case when title='存入款' then money else 0 end), sum(case when title8='存入预支款' then money else 0 end),"
                                " sum(case when ifnull(title,'')<>'存入款' and Credit=21 then money else 0 end),"
                                " sum(case when title8='预支款' then money else 0 end),"
                                " sum(case when ifnull(title,'')<>'存入款' and Credit=22 then money else 0 end)" + where;
    const std::string countSql = "select count(*)" + where;
    const std::string pageSql = "select *" + where + " order by strdate desc, id desc limit 18";
    auto all = [db](const std::string& sql, const std::function<void(sqlite3_stmt*)>& each = {}) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            if (each) each(st);
        sqlite3_finalize(st);
    };
    sqlite3_stmt* acc = nullptr;
    sqlite3_prepare_v2(db, accountsSql.c_str(), -1, &acc, nullptr);
    for (auto _ : state) {
        all(groupsSql, [acc](sqlite3_stmt* g) {
            // Column 1 is the group's title, the value accounts hold in title8. SQLITE_TRANSIENT
            // makes sqlite3 copy it, since the column's pointer lasts only until the groups
            // statement steps again.
            sqlite3_bind_text(acc, 1, reinterpret_cast<const char*>(sqlite3_column_text(g, 1)), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(acc) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(acc, 1));
            // A statement that has been stepped must be reset before sqlite3 accepts the next
            // group's bind.
            sqlite3_reset(acc);
        });
        all(sumsSql);
        all(countSql);
        all(pageSql, [](sqlite3_stmt* r) { benchmark::DoNotOptimize(sqlite3_column_text(r, 0)); });
    }
    // The statement goes first: sqlite3_close refuses to close a handle that still has open
    // statements.
    sqlite3_finalize(acc);
    sqlite3_close(db);
}
BENCHMARK(BM_BareStatements)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    bench::App app(argc, argv);
    if (!bench::openStores(app.dir)) return 1;
    auto& s = core::session();
    s.CurrentUserId = QStringLiteral("u1");
    s.CurrentAccountSet = QStringLiteral("A");
    s.UserIdCard = QStringLiteral("card1");
    std::fprintf(stderr, "building %d accounts, %d movements...\n", kAccounts, kMovements);
    buildAccounts();
    // Has to be set before bench::run, because BM_BareStatements opens this path.
    g_file = bench::storeFile(QStringLiteral("cloud"));

    bench::Reporter rep;
    bench::run(argc, argv, &rep);
    rep.goalLine(QStringLiteral("cwjs_2 load over %1 accounts, %2 movements").arg(kAccounts).arg(kMovements), "BM_Cwjs2Load", "bare statements",
                 "BM_BareStatements", 300);
    return 0;
}
