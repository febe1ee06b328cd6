// The TV console's "all videos" list (no row limit) at 50,000 `article` rows,
// from the click to the first row shown, against the bare statement that reads
// the same first screen. Goal: under 300 ms.
#include "bench/bench_support.h"
#include "core/session.h"
#include "core/ui/form.h"
#include "core/ui/msgbox.h"
#include "media/music.h"
#include "media/tvconsole.h"
#include "platform/ado/datagrid.h"
#include "platform/media/poller.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

constexpr int kVideos = 50000;
// Fastest time in milliseconds under each name. Reading a name that was not measured yields 0,
// because operator[] creates the entry.
std::map<std::string, double> g_ms;

// With i % 4 choosing the extension, rows 0, 4, 8 and so on are mp3, so 37,500 of the 50,000 rows
// match the mp4 filter. Times lie one minute apart, so UpdateTime has no ties and row 49999, an
// mp4, heads the descending list.
void populate() {
    QSqlDatabase db = core::session().MainConn.db();
    QSqlQuery q(db);
    // One transaction around all the inserts; otherwise each row would be committed on its own and
    // filling the table would take far longer.
    q.exec(QStringLiteral("begin"));
    QSqlQuery a(db);
    a.prepare(QStringLiteral("insert into article (classid, title, DefaultPic, server_ip, authorname, UpdateTime) values (?, ?, ?, ?, '1M', ?)"));
    for (int i = 0; i < kVideos; ++i) {
        a.addBindValue(i % 19 + 1);
        a.addBindValue(QStringLiteral("视频%1").arg(i));
        a.addBindValue(QStringLiteral("v/%1.%2").arg(i).arg(i % 4 ? QStringLiteral("mp4") : QStringLiteral("mp3")));
        a.addBindValue(i % 2 ? QStringLiteral("http://tv1") : QStringLiteral("http://tv2"));
        a.addBindValue(QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addSecs(i * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        if (!a.exec()) qFatal("article: %s", qPrintable(a.lastError().text()));
    }
    q.exec(QStringLiteral("insert into Performance (ptype, title) values ('tvip', 'http://tv1')"));
    q.exec(QStringLiteral("commit"));
}

// Keeps the minimum for the closing ratio and hands the same reading to the benchmark, which
// expects seconds: 250 ms is passed on as 0.25. A stored 0 means that nothing has been kept yet.
void keep(benchmark::State& state, const char* name, double ms) {
    auto& best = g_ms[name];
    if (best == 0 || ms < best) best = ms;
    state.SetIterationTime(ms / 1000.0);
}

void allVideos(benchmark::State& state) {
    ui::form<media::music>();   // the console names its caption; loaded before the clock runs
    media::zktv& w = ui::form<media::zktv>();
    // A stopped timer cannot add its own work to a timed click.
    w.Timer1->stop();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        w.Command5_Click();
        // Fetching the first cell belongs to the measured time, so the click is not counted as
        // finished before its first row can be read.
        const QVariant first = w.Adodc1->data(w.Adodc1->index(0, 0), Qt::DisplayRole);
        keep(state, "all", t.nsecsElapsed() / 1e6);
        benchmark::DoNotOptimize(first);
        state.counters["rows"] = w.Adodc1->rowCount();
    }
    // Closes both forms, so that neither stays loaded while the next benchmark runs.
    ui::unloadAllForms();
}

void allVideosBare(benchmark::State& state) {
    QSqlDatabase db = core::session().MainConn.db();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QSqlQuery c(db);
        // The leading % keeps an ordinary index from narrowing the search, so the count has to
        // test the rows one by one.
        c.exec(QStringLiteral("select count(*) from article where (DefaultPic like '%mp4%' or DefaultPic like '%mov%')"));
        c.next();
        QSqlQuery q(db);
        q.exec(QStringLiteral("select articleid, title, DefaultPic, server_ip, UpdateTime, authorname from article where "
                              "(DefaultPic like '%mp4%' or DefaultPic like '%mov%') order by UpdateTime desc, articleid desc limit 50"));
        // The count and the title lengths flow into n, so the fetched values are really used.
        int n = c.value(0).toInt();
        while (q.next()) n += q.value(1).toString().size();
        benchmark::DoNotOptimize(n);
        keep(state, "all bare", t.nsecsElapsed() / 1e6);
    }
}

} // namespace

// Manual time makes the report use the values given to SetIterationTime instead of the loop's own
// clock.
BENCHMARK(allVideos)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(allVideosBare)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    bench::App app(argc, argv);
    if (!bench::openSignedIn(app.dir, QStringLiteral("bench"))) return 1;
    core::Session& s = core::session();
    s.ServerConnStr2 = s.ServerConnStr;
    populate();
    // Must come before the ratio line, since the benchmarks fill g_ms as they run.
    bench::run(argc, argv);
    bench::ratioLine(QStringLiteral("TV console all videos, %1 article rows").arg(kVideos), g_ms["all"], "the bare statements",
                     g_ms["all bare"], 300, " to the first row");
    return 0;
}
