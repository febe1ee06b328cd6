// What a benchmark program of the suite needs around its figures: embedded
// stores in a temporary folder with the session connected, a reporter that
// keeps each benchmark's fastest time so the ratio to the bare statement prints,
// and the goal line those ratios end in.
#pragma once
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
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace bench {

inline const char* verdict(bool met) { return met ? "met" : "missed"; }

// The fastest run of each benchmark, wall and CPU time of that run, in ms.
class Reporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> best, cpu;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            const double unit = r.time_unit == benchmark::kMillisecond ? 1.0
                                : r.time_unit == benchmark::kMicrosecond ? 1e-3
                                : r.time_unit == benchmark::kSecond      ? 1e3
                                                                         : 1e-6;
            const double ms = r.GetAdjustedRealTime() * unit;
            const std::string& name = r.run_name.function_name;
            auto it = best.find(name);
            if (it == best.end() || ms < it->second) {
                best[name] = ms;
                cpu[name] = r.GetAdjustedCPUTime() * unit;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // "what: 12.3 ms vs bare statements 4.5 ms: ratio 2.73x (goal under 300 ms: met)"; nothing when
    // the bare benchmark did not run.
    void goalLine(const QString& what, const char* window, const char* bareWhat, const char* bare, double goalMs) {
        const double w = best[window], b = best[bare];
        if (b > 0)
            std::printf("%s: %.1f ms vs %s %.1f ms: ratio %.2fx (goal under %.0f ms: %s)\n", qUtf8Printable(what), w, bareWhat, b, w / b,
                        goalMs, verdict(w < goalMs));
    }
    // The same with the window's CPU time, in a column of the given width.
    void goalLineWithCpu(int width, const char* what, const char* window, const char* bare, double goalMs) {
        if (!best.count(window) || !best.count(bare) || best[bare] <= 0) return;
        const double w = best[window], b = best[bare];
        std::printf("%-*s %8.2f ms (CPU %.2f ms) vs bare %8.2f ms: ratio %.2fx (goal under %.0f ms: %s)\n", width, what, w, cpu[window], b,
                    w / b, goalMs, verdict(w < goalMs));
    }
};

// The fastest of the figures a program times itself (manual time, several
// figures in one benchmark), by name; 0 for one never kept.
class Fastest {
public:
    void keep(const std::string& name, double t, double cpuTime = 0) {
        auto it = best_.find(name);
        if (it == best_.end() || t < it->second) {
            best_[name] = t;
            cpu_[name] = cpuTime;
        }
    }
    double operator()(const std::string& name) const {
        auto it = best_.find(name);
        return it == best_.end() ? 0.0 : it->second;
    }
    double cpu(const std::string& name) const {
        auto it = cpu_.find(name);
        return it == cpu_.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> best_, cpu_;
};

inline QString connFor(const QString& role) {
    return core::buildConnStr(QStringLiteral("127.0.0.1"), QStringLiteral("sa"), QStringLiteral("x"), core::databaseForRole(role));
}

// The session connections a program opens on its stores.
enum Conns : unsigned { NoConns = 0, Cloud = 1, Server = 2, Shop = 4 };

// Settings and stores (empty, or the demo ones) under dir, messages answered,
// pauses and modal blocking off, the given session connections open. False
// when the settings cannot be written.
inline bool openStores(const QTemporaryDir& dir, unsigned conns = Cloud | Server, bool demo = false) {
    const QString ini = dir.filePath(QStringLiteral("bench.ini"));
    QFile f(ini);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(QStringLiteral("[database]\ndata_dir=%1\n[run]\npause_scale=0\n").arg(dir.filePath(QStringLiteral("data"))).toUtf8());
    f.close();
    core::loadSettings(ini);
    ui::setPauseScale(0);
    ui::setModalBlocking(false);
    msg::setHandler([](const msg::Shown&) { return msg::Answer{}; });
    core::createEmbeddedDatabases(demo);
    auto& s = core::session();
    if (conns & Cloud) s.MainConn.Open(connFor(QStringLiteral("cloud")));
    if (conns & Server) s.ServerConn.Open(connFor(QStringLiteral("server")));
    if (conns & Shop) s.ShopConn.Open(connFor(QStringLiteral("shop")));
    return true;
}

// Runs the benchmarks the command line selects, through rep when given.
inline void run(int& argc, char** argv, benchmark::BenchmarkReporter* rep = nullptr) {
    benchmark::Initialize(&argc, argv);
    if (rep) benchmark::RunSpecifiedBenchmarks(rep);
    else benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

// The windows and the session's connections go while the application still lives.
inline void closeAll() {
    ui::unloadAllForms();
    QApplication::processEvents();
    core::resetSession();
}

// The application a program runs in, offscreen unless QT_QPA_PLATFORM says
// otherwise, and the folder its stores live in; both outlive the session,
// which goes first.
class App {
    struct Offscreen {
        Offscreen() {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    } offscreen_;

public:
    App(int& argc, char** argv) : app(argc, argv) {}
    ~App() { closeAll(); }
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    QApplication app;
    QTemporaryDir dir;
};

// A program that times windows of user u1 over rows it builds: the stores
// opened (cloud and server connected), `prepare` (the rows, the file the bare
// statements open), the benchmarks run through the fastest-run reporter, then
// `report` prints the goal lines. The program's exit code.
inline int runAsU1(int& argc, char** argv, const std::function<void()>& prepare, const std::function<void(Reporter&)>& report) {
    App app(argc, argv);
    if (!openStores(app.dir)) return 1;
    core::session().CurrentUserId = QStringLiteral("u1");
    prepare();
    Reporter rep;
    run(argc, argv, &rep);
    report(rep);
    return 0;
}

// The stores opened (cloud and server connected) for windows that open their own
// connections: the user signed in with the cloud's and the server's connection
// strings, questions answered Yes. False when the settings cannot be written.
inline bool openSignedIn(const QTemporaryDir& dir, const QString& user) {
    if (!openStores(dir)) return false;
    msg::setHandler([](const msg::Shown&) { return msg::Answer{true, std::nullopt}; });
    core::Session& s = core::session();
    s.CurrentUserId = user;
    s.MainConnStr = connFor(QStringLiteral("cloud"));
    s.ServerConnStr = connFor(QStringLiteral("server"));
    return true;
}

// "what: 12.3 ms<measured>, 2.73x the bare statements (4.5 ms); goal under 300 ms: met",
// the bare side named by `bare`, `measured` saying up to where the time runs;
// nothing when the bare figure was not kept.
inline void ratioLine(const QString& what, double ms, const char* bare, double bareMs, double goalMs, const char* measured = "") {
    if (bareMs <= 0) return;
    std::printf("%s: %.1f ms%s, %.2fx %s (%.1f ms); goal under %.0f ms: %s\n", qUtf8Printable(what), ms, measured, ms / bareMs, bare, bareMs,
                goalMs, verdict(ms < goalMs));
}

// The file of the store a role's connection opens, for the bare sqlite3 statements.
// `n` goods "A1".."An" in the shop store, each with one variant of the same key,
// in one transaction: the goods the keystroke benchmarks search.
inline void addGoodsWithVariants(QSqlQuery& q, int n) {
    q.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<%1) "
                          "insert into G_Goods_GoodsList (GoodsID, GoodsNO) select i, 'A'||i from n")
               .arg(n));
    q.exec(QStringLiteral("insert into G_Goods_GoodsSpec (SpecID, GoodsID, SpecName) select GoodsID, GoodsID, '黑色M' from G_Goods_GoodsList"));
}

inline std::string storeFile(const QString& role) { return ado::storeFile(core::databaseForRole(role)).toStdString(); }

// The bare side of a window's statements: every iteration steps each statement
// to its last row on the store file (prepared once, through the sqlite3 C API).
inline void bareStatements(benchmark::State& state, const std::string& file, std::initializer_list<const char*> sqls) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    std::vector<sqlite3_stmt*> st;
    for (const char* s : sqls) {
        sqlite3_stmt* p = nullptr;
        sqlite3_prepare_v2(db, s, -1, &p, nullptr);
        st.push_back(p);
    }
    for (auto _ : state) {
        for (sqlite3_stmt* p : st) {
            while (sqlite3_step(p) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(p, 0));
            sqlite3_reset(p);
        }
    }
    for (sqlite3_stmt* p : st) sqlite3_finalize(p);
    sqlite3_close(db);
}

// The machine's one-minute load, printed with the figures: a loaded machine
// explains a slow run.
inline void printLoadAverage() {
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) < 0) load[0] = -1;
    std::printf("load average at the end: %.2f\n", load[0]);
}

// A program that times windows over rows it fills in its benchmarks: the stores
// opened with the given session connections, the benchmarks run through the
// fastest-run reporter, then `report` prints the goal lines and the machine's
// load follows. The program's exit code.
inline int runWithGoals(int& argc, char** argv, unsigned conns, const std::function<void(Reporter&)>& report) {
    App app(argc, argv);
    if (!openStores(app.dir, conns)) return 1;
    Reporter rep;
    run(argc, argv, &rep);
    report(rep);
    printLoadAverage();
    return 0;
}

} // namespace bench
