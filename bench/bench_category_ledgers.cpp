// The entry ledgers' lists over 5,000 entries with 20 money lines each:
// cg_wg_jh2's fixed categories (income and expense sums per entry) and gh's
// open entries of the year (income sum and day count per entry), each fill on
// its own private connection, against the bare statements of the same work
// through the sqlite3 C API.      goal: each list under 1 s
#include "category_ledgers/category_data.h"
#include "category_ledgers/entry_ledgers.h"
#include "core/embedded_db.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/form.h"
#include "core/ui/msgbox.h"
#include "core/ui/pause.h"
#include "platform/ado/ado.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>

namespace {

constexpr int kEntries = 5000;
constexpr int kLines = 20;
std::string g_file;

QString connFor(const QString& role) {
    return core::buildConnStr(QStringLiteral("127.0.0.1"), QStringLiteral("sa"), QStringLiteral("x"), core::databaseForRole(role));
}

void buildEntries(const QString& kind, const QString& lj, const QString& state) {
    ado::Connection& c = core::session().MainConn;
    ado::Transaction t(c);
    for (int i = 0; i < kEntries; ++i) {
        c.Execute(QStringLiteral("insert into Performance (ptype, id_key, lj, title8, dj, money, money3, orders, title5) values (?, ?, ?, ?, 100, 1.5, 500, ?, '2026-12-31')"),
                  {kind, QStringLiteral("entry %1").arg(i), lj, state, i});
        const int id = c.Scalar(QStringLiteral("select max(id) from Performance")).toInt();
        for (int l = 0; l < kLines; ++l)
            c.Execute(QStringLiteral("insert into Performance (ptype, pid, title2, money, money1, money3) values ('list', ?, 'x', ?, ?, ?)"),
                      {id, l * 10, l % 2 ? QStringLiteral("12.25") : QStringLiteral("0"), l % 2 ? QStringLiteral("0") : QStringLiteral("3.5")});
    }
    t.commit();
}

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
            sqlite3_step(ss);
            benchmark::DoNotOptimize(sqlite3_column_double(ss, 0));
            sqlite3_reset(ss);
        }
        sqlite3_reset(es);
    }
    sqlite3_finalize(es);
    sqlite3_finalize(ss);
    sqlite3_close(db);
}
void BM_BareIncomeLedger(benchmark::State& state) {
    bare(state, "select id, id_key, lj, dj, title8, pname, addtime, money3, money, title5 from Performance where ptype='work-chongwushop' "
                "and lj in ('【会员卡】','消费系统','投资系统') order by orders, id",
         "select sum(money1), sum(money3) from Performance where pid=?1");
}
BENCHMARK(BM_BareIncomeLedger)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
void BM_BarePlanLedger(benchmark::State& state) {
    bare(state, "select id, id_key, lj, dj, title8, pname, addtime, money3, money, title5 from Performance where ptype='cloud_tavorinq_com-gh' "
                "and strftime('%Y', addtime)=strftime('%Y','now','localtime') and title8<>'ok' order by addtime, id",
         "select sum(money1) from Performance where pid=?1");
}
BENCHMARK(BM_BarePlanLedger)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

class Reporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> best;   // ms
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            const double ms = r.GetAdjustedRealTime();
            auto it = best.find(r.run_name.function_name);
            if (it == best.end() || ms < it->second) best[r.run_name.function_name] = ms;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("bench.ini"));
    QFile f(ini);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write(QStringLiteral("[database]\ndata_dir=%1\n[run]\npause_scale=0\n").arg(dir.filePath(QStringLiteral("data"))).toUtf8());
    f.close();
    core::loadSettings(ini);
    ui::setPauseScale(0);
    ui::setModalBlocking(false);
    msg::setHandler([](const msg::Shown&) { return msg::Answer{}; });
    core::createEmbeddedDatabases(false);
    auto& s = core::session();
    s.MainConn.Open(connFor(QStringLiteral("cloud")));
    s.ServerConn.Open(connFor(QStringLiteral("server")));
    std::fprintf(stderr, "building 2 x %d entries with %d lines each...\n", kEntries, kLines);
    buildEntries(category_ledgers::kIncomeKind, QStringLiteral("消费系统"), QString());
    buildEntries(category_ledgers::kPlanKind, QStringLiteral("年度规划>>储蓄"), category_ledgers::kOpen);
    g_file = ado::storeFile(core::databaseForRole(QStringLiteral("cloud"))).toStdString();

    benchmark::Initialize(&argc, argv);
    Reporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    benchmark::Shutdown();
    struct Pair { const char* what; const char* list; const char* bare; };
    for (const Pair& p : {Pair{"cg_wg_jh2 fixed categories", "BM_IncomeLedgerList", "BM_BareIncomeLedger"},
                          Pair{"gh open entries", "BM_PlanLedgerList", "BM_BarePlanLedger"}}) {
        const double list = rep.best[p.list], bareMs = rep.best[p.bare];
        if (bareMs > 0)
            std::printf("%s, %d entries x %d lines: %.1f ms vs bare %.1f ms: ratio %.2fx (goal under 1000 ms: %s)\n", p.what, kEntries, kLines,
                        list, bareMs, list / bareMs, list < 1000 ? "met" : "missed");
    }
    ui::unloadAllForms();
    QApplication::processEvents();
    core::resetSession();
    return 0;
}
