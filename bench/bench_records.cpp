// The record lists over 50,000 Performance rows of mixed kinds: a page of the
// rent list chuzu (kind test with a LIKE) and of cwlishu (the 100 newest lines of
// open life accounts), against the bare statements of the same rows through the
// sqlite3 C API.      goal: under 1 s
#include "bench/bench_support.h"
#include "platform/ado/ado.h"
#include "records/record_lists.h"

#include <QDateTime>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Builds one Performance table and times two list forms on it, then the matching SQL through
// bench::bareStatements on the same file. One iteration on either side covers both lists together,
// so the figures compare as sums. The first lambda in main fills the table and sets g_file, which
// BM_BareStatements reads, so it has to run before the benchmarks.
constexpr int kRows = 50000;
std::string g_file;

void buildRows() {
    ado::Connection& c = core::session().ServerConn;
    ado::Transaction t(c);
    const QDateTime start(QDate(2024, 1, 1), QTime(8, 0));
    const QStringList kinds{QStringLiteral("work-chongwushop-szjh"), QStringLiteral("list"), QStringLiteral("个人主页记帐"),
                            QStringLiteral("work-chongwushop-gztz"), QStringLiteral("其他")};
    // The accounts go in first so that a new table numbers them 1 to 200, the range the pid values
    // below point into. Every fourth one is titled 已完结.
    for (int i = 0; i < 200; ++i)
        c.Execute(QStringLiteral("insert into Performance (ptype, title) values ('人生账户', ?)"), {i % 4 == 0 ? QStringLiteral("已完结") : QString()});
    // The five kinds take turns, 10,000 rows each, and the 'list' rows (i % 5 == 1) hang on an
    // account: row 16 gets pid 17, the account made at i = 16, which is finished. Times lie ten
    // minutes apart in a format whose text order is time order, as order by addtime needs.
    for (int i = 0; i < kRows; ++i)
        c.Execute(QStringLiteral("insert into Performance (ptype, pid, title, addtime) values (?,?,?,?)"),
                  {kinds[i % kinds.size()], i % 5 == 1 ? 1 + i % 200 : 0, QStringLiteral("t%1").arg(i),
                   start.addSecs(qint64(i) * 600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    t.commit();
}

void BM_ListPages(benchmark::State& state) {
    auto& a = ui::form<record_lists::chuzu>();
    auto& b = ui::form<record_lists::cwlishu>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.addXX());
        benchmark::DoNotOptimize(b.addXX());
    }
}
BENCHMARK(BM_ListPages)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

void BM_BareStatements(benchmark::State& state) {
    bench::bareStatements(state, g_file, {
        "select count(*) from Performance where ptype='work-chongwushop-szjh' or ptype like '%收租记录%'",
        "select * from Performance where ptype='work-chongwushop-szjh' or ptype like '%收租记录%' order by id limit 27",
        "select * from Performance where pid in (select id from Performance where ptype='人生账户' and title is not null and "
        "title<>'已完结') or ptype='个人主页记帐' order by addtime desc, id desc limit 100",
    });
}
BENCHMARK(BM_BareStatements)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    return bench::runAsU1(
        argc, argv,
        [] {
            std::fprintf(stderr, "building %d rows...\n", kRows);
            buildRows();
            g_file = bench::storeFile(QStringLiteral("server"));
        },
        [](bench::Reporter& rep) {
            rep.goalLine(QStringLiteral("chuzu + cwlishu pages over %1 rows").arg(kRows), "BM_ListPages", "bare statements", "BM_BareStatements",
                         1000);
        });
}
