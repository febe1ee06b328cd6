// The synchronisation over 10,000 softworker rows (pauses at scale 0): the table
// copy down into the local SQL Server store and up into an emptied server table,
// and "开始同步" over 10,000 server log entries into the desktop database; against
// bare batched inserts of the same rows through the sqlite3 C API (500 a
// transaction, one prepared statement).                    goal: within 5x
// Every figure is the fastest of its repetitions, the ratios come from one run,
// and the load average printed at the end tells how busy the machine was.
#include "bench/bench_support.h"
#include "sync_tools/mydata2.h"
#include "sync_tools/sync_desktop.h"
#include "sync_tools/sync_log.h"

#include <QComboBox>
#include <QSqlQuery>
#include <optional>
#include <sqlite3.h>

namespace {

constexpr int kRows = 10000;
constexpr int kRepetitions = 5;
std::string g_scratch;   // folder of the bare statements' files
QStringList g_columns;   // softworker from position 1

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
BENCHMARK(BM_CopyDown)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(kRepetitions);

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
BENCHMARK(BM_CopyUp)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(kRepetitions);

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
BENCHMARK(BM_LogSync)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(kRepetitions);

// The bare statement: the source's rows read beforehand (as text, the way the
// copy binds them) and inserted 500 a transaction through one prepared sqlite3
// statement into the table the copy writes: the target's own DDL, its indexes and
// numbering included, since keeping them is part of the work. The same insert into
// a plain table without them is timed too: earlier rounds measured against it.
struct BareRows {
    std::string columns;                                      // [c1], [c2], ...
    std::vector<std::vector<std::optional<std::string>>> rows;
};
BareRows g_bare;

void loadBareRows() {
    QStringList bracketed;
    for (const QString& c : g_columns) bracketed << QLatin1Char('[') + c + QLatin1Char(']');
    g_bare.columns = bracketed.join(QStringLiteral(", ")).toStdString();
    sqlite3* db = nullptr;
    sqlite3_open_v2(bench::storeFile(QStringLiteral("server")).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, ("select " + g_bare.columns + " from softworker order by pid").c_str(), -1, &st, nullptr);
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto& row = g_bare.rows.emplace_back();
        for (int i = 0; i < n; ++i) {
            if (sqlite3_column_type(st, i) == SQLITE_NULL) row.emplace_back();
            else row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// The target's DDL of softworker (table and indexes) from the local store.
std::vector<std::string> targetDdl() {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    sqlite3_open_v2(bench::storeFile(QStringLiteral("local")).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select sql from sqlite_master where tbl_name = 'softworker' and sql is not null order by type desc", -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

void bareInserts(benchmark::State& state, const std::string& file, const std::vector<std::string>& ddl, const std::string& table) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // the pragmas the suite's connections set
    sqlite3_exec(db, "pragma journal_mode=WAL; pragma synchronous=NORMAL; pragma cache_size=-65536; pragma temp_store=MEMORY;", nullptr,
                 nullptr, nullptr);
    for (const std::string& sql : ddl) sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    std::string marks;
    for (size_t i = 0; i < size_t(g_columns.size()); ++i) marks += i ? ", ?" : "?";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, ("insert into " + table + " (" + g_bare.columns + ") values (" + marks + ")").c_str(), -1, &st, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(db, ("delete from " + table).c_str(), nullptr, nullptr, nullptr);
        state.ResumeTiming();
        for (size_t i = 0; i < g_bare.rows.size(); ++i) {
            if (i % 500 == 0) sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
            const auto& row = g_bare.rows[i];
            for (size_t k = 0; k < row.size(); ++k) {
                if (row[k]) sqlite3_bind_text(st, int(k) + 1, row[k]->c_str(), int(row[k]->size()), SQLITE_STATIC);
                else sqlite3_bind_null(st, int(k) + 1);
            }
            sqlite3_step(st);
            sqlite3_reset(st);
            if (i % 500 == 499 || i + 1 == g_bare.rows.size()) sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void BM_BareBatchedInserts(benchmark::State& state) {
    bareInserts(state, g_scratch + "/bare.sqlite", targetDdl(), "softworker");
}
BENCHMARK(BM_BareBatchedInserts)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(kRepetitions);

void BM_BareInsertsPlainTable(benchmark::State& state) {
    bareInserts(state, g_scratch + "/plain.sqlite", {"create table if not exists t (id integer primary key, " + g_bare.columns + ")"}, "t");
}
BENCHMARK(BM_BareInsertsPlainTable)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(kRepetitions);

} // namespace

int main(int argc, char** argv) {
    bench::App app(argc, argv);
    const QString ini = app.dir.filePath(QStringLiteral("bench.ini"));
    QFile f(ini);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    // the server database in a store of its own, as on another machine
    f.write(QStringLiteral("[database]\ndata_dir=%1\nshared_stores=\n[run]\npause_scale=0\n")
                .arg(app.dir.filePath(QStringLiteral("data")))
                .toUtf8());
    f.close();
    core::loadSettings(ini);
    ui::setPauseScale(0);
    ui::setModalBlocking(false);
    msg::setHandler([](const msg::Shown&) { return msg::Answer{}; });
    core::createEmbeddedDatabases(false);
    auto& s = core::session();
    s.MainConn.Open(bench::connFor(QStringLiteral("cloud")));
    s.ServerConn.Open(bench::connFor(QStringLiteral("server")));
    s.LocalConn.Open(bench::connFor(QStringLiteral("local")));
    s.CurrentUserId = QStringLiteral("u1");
    s.UserRole = QStringLiteral("BOSS");
    fillServer();
    g_scratch = app.dir.path().toStdString();
    g_columns = s.ServerConn.Select(QStringLiteral("select * from softworker where 1 = 0")).names.mid(1);
    loadBareRows();

    bench::Reporter rep;
    bench::run(argc, argv, &rep);
    const double bare = rep.best["BM_BareBatchedInserts"], plain = rep.best["BM_BareInsertsPlainTable"];
    if (bare > 0) {
        for (const char* name : {"BM_CopyDown", "BM_CopyUp", "BM_LogSync"}) {
            const double ms = rep.best[name];
            if (ms <= 0) continue;
            std::printf("%s: %d rows in %.1f ms = %.0f rows/s; bare batched inserts into the same table %.1f ms: ratio %.2fx "
                        "(goal within 5x: %s)",
                        name, kRows, ms, kRows / (ms / 1000.0), bare, ms / bare, bench::verdict(ms / bare <= 5.0));
            if (plain > 0) std::printf("; into a plain table %.1f ms: %.2fx", plain, ms / plain);
            std::printf("\n");
        }
    }
    bench::printLoadAverage();
    return 0;
}
