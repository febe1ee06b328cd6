// The messenger panel's mailbox poll: one empty tick against 1,000,000 delivered
// rows (goal under 2 ms, with its ratio to the bare indexed select), and the
// first tick that delivers 1,000 waiting rows of five senders into their dialogs.
#include "bench/bench_support.h"
#include "messenger/chat.h"
#include "messenger/mybrivelle.h"
#include "platform/ado/ado.h"

#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Spread over 200 receivers, this makes 5,000 delivered rows for each, u7 included.
constexpr int kDelivered = 1000000;
constexpr int kWaiting = 1000;
// Path of the server store, set in main before buildMailbox and the bare select open it.
std::string g_file;

void exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Delivered rows spread over 200 receivers, through the bare API (the fill is
// not what is measured).
void buildMailbox() {
    sqlite3* db = nullptr;
    sqlite3_open(g_file.c_str(), &db);
    // A single transaction for the fill; a million separate commits would take far longer.
    exec(db, "begin");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "insert into brivelle_online (senduser, accptuser, message, delf) values (?, ?, ?, 1)", -1, &st, nullptr);
    for (int i = 0; i < kDelivered; ++i) {
        // 50 divides 200, so a receiver hears from one sender only: u7 and u57 both get their rows
        // from s7.
        const std::string from = "s" + std::to_string(i % 50), to = "u" + std::to_string(i % 200);
        // SQLite must copy these two strings, as they end with each pass of the loop. The message
        // is a literal that lives as long as the program, so it can be bound without a copy.
        sqlite3_bind_text(st, 1, from.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, to.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, "一条已经送达的消息", -1, SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    exec(db, "commit");
    // Run after the fill, so that the query planner has statistics of the full table when it
    // chooses an index.
    exec(db, "analyze");
    sqlite3_close(db);
}

// Stops both timers each time the panel is handed out, so a tick happens only where a benchmark
// calls it and no stray one falls into the measured time.
messenger::mybrivelle& panel() {
    auto& p = ui::form<messenger::mybrivelle>();
    p.Timer1->stop();
    p.Timer2->stop();
    return p;
}

void BM_EmptyPoll(benchmark::State& state) {
    core::session().CurrentUserId = QStringLiteral("u7");   // every row of u7 delivered
    // The panel is fetched after the user id is set and before the loop, so building it is not
    // timed.
    auto& p = panel();
    for (auto _ : state) p.Timer1_Timer();
}
BENCHMARK(BM_EmptyPoll)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);

void BM_BareIndexedSelect(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open(g_file.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select id, senduser, message, addtime from brivelle_online where accptuser=? and delf=0", -1, &st,
                       nullptr);
    for (auto _ : state) {
        // The same receiver as in BM_EmptyPoll. None of its rows has delf = 0, so the first step
        // already reports the end and what is timed is the search alone.
        sqlite3_bind_text(st, 1, "u7", -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int(st, 0));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(BM_BareIndexedSelect)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);

void BM_FirstTickDelivering1000(benchmark::State& state) {
    core::session().CurrentUserId = QStringLiteral("reader");
    ado::Connection& c = core::session().ServerConn;
    for (auto _ : state) {
        state.PauseTiming();
        // Dialogs of an earlier pass are removed and their slots cleared, so the tick has to open
        // its dialogs afresh. Slots are numbered from 1, and deleting a null pointer does nothing.
        for (int i = 1; i <= messenger::kSlots; ++i) delete messenger::loadedDialog(i);
        messenger::slotTable().clear();
        // Removes the rows of the previous pass, so exactly 1,000 are there for the tick to find.
        c.Execute(QStringLiteral("delete from brivelle_online where accptuser='reader'"));
        {
            // The block ends the transaction object before the tick runs. The inserts leave delf
            // to its column default, unlike the fill, which writes 1.
            ado::Transaction t(c);
            // Senders w0 to w4 take turns, which gives 200 messages to each of five dialogs.
            for (int i = 0; i < kWaiting; ++i)
                c.Execute(QStringLiteral("insert into brivelle_online (senduser, accptuser, message) values (?, 'reader', ?)"),
                          {QStringLiteral("w%1").arg(i % 5), QStringLiteral("等待中的消息 %1").arg(i)});
            t.commit();
        }
        // Fetched while the clock is stopped, so only the tick itself is measured.
        auto& p = panel();
        state.ResumeTiming();
        p.Timer1_Timer();
    }
}
BENCHMARK(BM_FirstTickDelivering1000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(2);

} // namespace

int main(int argc, char** argv) {
    bench::App app(argc, argv);
    if (!bench::openStores(app.dir, bench::Cloud | bench::Server | bench::Shop)) return 1;
    auto& s = core::session();
    s.MainConnStr = bench::connFor(QStringLiteral("cloud"));
    s.ServerConnStr = s.ServerConnStr2 = bench::connFor(QStringLiteral("server"));
    s.ShopConnStr = bench::connFor(QStringLiteral("shop"));
    s.ServerConn2.Open(s.ServerConnStr);
    // The bare API works on the file behind the server connection string, so the rows it writes
    // are the ones the panel polls.
    g_file = bench::storeFile(QStringLiteral("server"));
    std::fprintf(stderr, "building %d delivered mailbox rows...\n", kDelivered);
    buildMailbox();

    bench::Reporter rep;
    bench::run(argc, argv, &rep);
    rep.goalLine(QStringLiteral("empty mailbox poll over %1 delivered rows").arg(kDelivered), "BM_EmptyPoll", "the bare indexed select",
                 "BM_BareIndexedSelect", 2);
    std::printf("empty poll %.4f ms, bare indexed select %.4f ms\n", rep.best["BM_EmptyPoll"], rep.best["BM_BareIndexedSelect"]);
    // Looked up with count first, because a filter may have left this benchmark out and there
    // would be no time to print.
    if (rep.best.count("BM_FirstTickDelivering1000"))
        std::printf("first tick delivering %d waiting rows into 5 dialogs: %.1f ms\n", kWaiting, rep.best["BM_FirstTickDelivering1000"]);
    // The last pass leaves its dialogs open; they are deleted while the application still exists.
    for (int i = 1; i <= messenger::kSlots; ++i) delete messenger::loadedDialog(i);
    bench::printLoadAverage();
    return 0;
}
