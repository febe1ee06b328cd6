// The money-account window over 200 accounts in 20 groups and 50,000 movements:
// cwjs_2's load (tree, root totals, first page of the list, transfer sources)
// against the bare statements of the same work through the sqlite3 C API.
// goal: under 300 ms
#include "accounts/cwjs_2.h"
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
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kGroups = 20;
constexpr int kAccounts = 200;
constexpr int kMovements = 50000;
std::string g_file;

QString connFor(const QString& role) {
    return core::buildConnStr(QStringLiteral("127.0.0.1"), QStringLiteral("sa"), QStringLiteral("x"), core::databaseForRole(role));
}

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
        const int kind = i % 5;   // deposits, costs, losses, advance in and out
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

void BM_Cwjs2Load(benchmark::State& state) {
    for (auto _ : state) {
        auto& w = ui::form<accounts::cwjs_2>();
        benchmark::DoNotOptimize(w.rowCount());
        ui::unloadAllForms();
    }
}
BENCHMARK(BM_Cwjs2Load)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

void BM_BareStatements(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open(g_file.c_str(), &db);
    const char* own = "(zhangtao='A' or title10='card1')";
    const std::string groupsSql =
        "select id_key, title, bz from Performance where ptype='存储设置大类' and title6<>'无数据' and (zhangtao='A' or title6='card1' or title in "
        "('使用预支款','虚拟账户','信用卡')) order by addtime desc, id desc";
    const std::string accountsSql =
        "select id_key, title, bz from Performance where ptype='存储设置小类' and title8=?1 and title6<>'无数据' and (zhangtao='A' or title6='card1' "
        "or title in ('预支款','虚拟账户')) order by addtime desc, id desc";
    const std::string where = std::string(" from Performance where ptype='公司财务结算' and ") + own +
                              " and bigclass in (select title from Performance where ptype='存储设置大类' and " + own + ")";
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
            sqlite3_bind_text(acc, 1, reinterpret_cast<const char*>(sqlite3_column_text(g, 1)), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(acc) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(acc, 1));
            sqlite3_reset(acc);
        });
        all(sumsSql);
        all(countSql);
        all(pageSql, [](sqlite3_stmt* r) { benchmark::DoNotOptimize(sqlite3_column_text(r, 0)); });
    }
    sqlite3_finalize(acc);
    sqlite3_close(db);
}
BENCHMARK(BM_BareStatements)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

// Keeps each benchmark's fastest time per iteration so the ratio can be printed.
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
    s.CurrentUserId = QStringLiteral("u1");
    s.CurrentAccountSet = QStringLiteral("A");
    s.UserIdCard = QStringLiteral("card1");
    std::fprintf(stderr, "building %d accounts, %d movements...\n", kAccounts, kMovements);
    buildAccounts();
    g_file = ado::storeFile(core::databaseForRole(QStringLiteral("cloud"))).toStdString();

    benchmark::Initialize(&argc, argv);
    Reporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    benchmark::Shutdown();
    const double load = rep.best["BM_Cwjs2Load"], bare = rep.best["BM_BareStatements"];
    if (bare > 0)
        std::printf("cwjs_2 load over %d accounts, %d movements: %.1f ms vs bare statements %.1f ms: ratio %.2fx (goal under 300 ms: %s)\n",
                    kAccounts, kMovements, load, bare, load / bare, load < 300 ? "met" : "missed");
    ui::unloadAllForms();
    QApplication::processEvents();
    core::resetSession();
    return 0;
}
