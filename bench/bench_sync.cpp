// The synchronisation over 10,000 softworker rows (pauses at scale 0): the table
// copy down into the local SQL Server store and up into an emptied server table,
// and "开始同步" over 10,000 server log entries into the desktop database; against
// bare batched inserts of the same rows through the sqlite3 C API (500 a
// transaction, one prepared statement).                    goal: within 5x
#include "core/embedded_db.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/form.h"
#include "core/ui/msgbox.h"
#include "core/ui/pause.h"
#include "platform/ado/ado.h"
#include "sync_tools/mydata2.h"
#include "sync_tools/sync_desktop.h"
#include "sync_tools/sync_log.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>

namespace {

constexpr int kRows = 10000;
std::string g_scratch;
QStringList g_columns;   // softworker from position 1

QString connFor(const QString& role) {
    return core::buildConnStr(QStringLiteral("127.0.0.1"), QStringLiteral("sa"), QStringLiteral("x"), core::databaseForRole(role));
}

void native(ado::Connection& c, const QString& sql) { QSqlQuery(c.db()).exec(sql); }

void fillServer() {
    ado::Connection& c = core::session().ServerConn;
    native(c, QStringLiteral("with recursive k(i) as (select 1 union all select i + 1 from k where i < %1) "
                             "insert into softworker (id_key, userid, atype, pname, pcontent, tel, adder, zip, title, updatetime) "
                             "select 'key' || i, 'u1', '名片簿', ' name ' || i, 'some content of row ' || i, '1380000' || i, "
                             "'address ' || i, 'zip', 'title', '2026-01-01 10:00:00' from k")
                  .arg(kRows));
    native(c, QStringLiteral("insert into log_netupdate (tablename, id_key, upf) select 'softworker', id_key, 0 from softworker order by pid"));
}

void BM_CopyDown(benchmark::State& state) {
    auto& w = ui::form<sync_tools::mydata2>();
    w.issql->setCurrentText(QStringLiteral("MSSQL"));
    for (auto _ : state) {
        state.PauseTiming();
        native(core::session().LocalConn, QStringLiteral("delete from softworker"));
        state.ResumeTiming();
        w.copyTask(sync_tools::mydata2::Member::DownSql, QStringLiteral("softworker"), QStringLiteral("u1"));
    }
}
BENCHMARK(BM_CopyDown)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);

void BM_CopyUp(benchmark::State& state) {
    auto& w = ui::form<sync_tools::mydata2>();
    w.issql->setCurrentText(QStringLiteral("MSSQL"));
    for (auto _ : state) {
        state.PauseTiming();
        native(core::session().ServerConn, QStringLiteral("delete from softworker"));
        state.ResumeTiming();
        w.copyTask(sync_tools::mydata2::Member::UpSql, QStringLiteral("softworker"), QStringLiteral("u1"));
    }
}
BENCHMARK(BM_CopyUp)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);

void BM_LogSync(benchmark::State& state) {
    ado::Connection& desktop = sync_tools::openSyncLogConn();
    for (auto _ : state) {
        state.PauseTiming();
        native(desktop, QStringLiteral("delete from softworker"));
        native(desktop, QStringLiteral("delete from shopsetup"));
        state.ResumeTiming();
        const auto c = sync_tools::runLogSync(core::session().ServerConn, desktop, {});
        benchmark::DoNotOptimize(c.added);
    }
}
BENCHMARK(BM_LogSync)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);

// The same rows with every column the copy writes (softworker's columns from
// position 1), the ten filled ones bound as text and the others as null.
void BM_BareBatchedInserts(benchmark::State& state) {
    const QStringList filled{QStringLiteral("id_key"), QStringLiteral("userid"), QStringLiteral("atype"), QStringLiteral("pname"),
                             QStringLiteral("pcontent"), QStringLiteral("tel"), QStringLiteral("adder"), QStringLiteral("zip"),
                             QStringLiteral("title"), QStringLiteral("updatetime")};
    sqlite3* db = nullptr;
    sqlite3_open(g_scratch.c_str(), &db);
    sqlite3_exec(db, "pragma journal_mode=WAL; pragma synchronous=NORMAL;", nullptr, nullptr, nullptr);
    const std::string cols = g_columns.join(QStringLiteral(", ")).toStdString();
    sqlite3_exec(db, ("create table if not exists t (id integer primary key, " + cols + ")").c_str(), nullptr, nullptr, nullptr);
    QStringList q;
    for (int i = 0; i < g_columns.size(); ++i) q << QStringLiteral("?");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, ("insert into t (" + cols + ") values (" + q.join(QStringLiteral(", ")).toStdString() + ")").c_str(), -1, &st,
                       nullptr);
    std::vector<int> at;
    for (const QString& f : filled) at.push_back(int(g_columns.indexOf(f)) + 1);
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(db, "delete from t", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        for (int i = 0; i < kRows; ++i) {
            if (i % 500 == 0) sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
            const std::string n = std::to_string(i);
            const std::string v[] = {"key" + n, "u1", "名片簿", "name " + n, "some content of row " + n, "1380000" + n,
                                     "address " + n, "zip", "title", "2026-01-01 10:00:00"};
            sqlite3_clear_bindings(st);
            for (int k = 0; k < 10; ++k) sqlite3_bind_text(st, at[size_t(k)], v[k].c_str(), int(v[k].size()), SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
            if (i % 500 == 499 || i == kRows - 1) sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(BM_BareBatchedInserts)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);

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
    // the server database in a store of its own, as on another machine
    f.write(QStringLiteral("[database]\ndata_dir=%1\nshared_stores=\n[run]\npause_scale=0\n").arg(dir.filePath(QStringLiteral("data"))).toUtf8());
    f.close();
    core::loadSettings(ini);
    ui::setPauseScale(0);
    ui::setModalBlocking(false);
    msg::setHandler([](const msg::Shown&) { return msg::Answer{}; });
    core::createEmbeddedDatabases(false);
    auto& s = core::session();
    s.MainConn.Open(connFor(QStringLiteral("cloud")));
    s.ServerConn.Open(connFor(QStringLiteral("server")));
    s.LocalConn.Open(connFor(QStringLiteral("local")));
    s.CurrentUserId = QStringLiteral("u1");
    s.UserRole = QStringLiteral("BOSS");
    fillServer();
    g_scratch = dir.filePath(QStringLiteral("bare.sqlite")).toStdString();
    g_columns = s.ServerConn.Select(QStringLiteral("select * from softworker where 1 = 0")).names.mid(1);

    benchmark::Initialize(&argc, argv);
    Reporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    benchmark::Shutdown();
    const double bare = rep.best["BM_BareBatchedInserts"];
    if (bare > 0) {
        for (const char* name : {"BM_CopyDown", "BM_CopyUp", "BM_LogSync"}) {
            const double ms = rep.best[name];
            std::printf("%s: %d rows in %.1f ms = %.0f rows/s; bare batched inserts %.1f ms: ratio %.2fx (goal within 5x: %s)\n", name,
                        kRows, ms, kRows / (ms / 1000.0), bare, ms / bare, ms / bare <= 5.0 ? "met" : "missed");
        }
    }
    ui::unloadAllForms();
    QApplication::processEvents();
    core::resetSession();
    return 0;
}
