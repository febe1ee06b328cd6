// The tree notebooks: a rebuild of a notes tree of 1,000 folders of 10 entries,
// and one 18-row page of the item register over 100,000 item rows, each against
// the bare SQLite statements that read the same rows.
// Goals: the rebuild under 300 ms, the page under 50 ms.
#include "bench/bench_support.h"
#include "core/ui/pagedlist.h"
#include "notebooks/trees/cwgl.h"
#include "notebooks/trees/notetree.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QString kKind = QStringLiteral("网络存储-工作信息");
// kNode lies far outside the 5000 to 5996 range that the other items use as parent, so its rows
// are never mixed with theirs.
constexpr int kFolders = 1000, kEntries = 10, kItems = 100000, kNode = 999999;
bench::Fastest g_ms;   // ms

void exec(QSqlQuery& q, const QString& s) {
    if (!q.exec(s)) qFatal("%s", qPrintable(s));
}

// Fills two stores, each in its own transaction: the notes tree goes through MainConn, the item
// register through ServerConn.
void populate() {
    core::Session& s = core::session();
    QSqlQuery q(s.MainConn.db());
    exec(q, QStringLiteral("begin"));
    QSqlQuery f(s.MainConn.db());
    f.prepare(QStringLiteral("insert into Performance (ptype, userid, title, addtime) values (?, 'bench', ?, ?)"));
    QSqlQuery e(s.MainConn.db());
    // Entries carry no ptype and hang on their folder by pid alone, so the folder query, which
    // filters by ptype, does not pick them up.
    e.prepare(QStringLiteral("insert into Performance (userid, title, pid, addtime) values ('bench', ?, ?, ?)"));
    for (int i = 1; i <= kFolders; ++i) {
        // Folder 13 gets 2026-02-14. Days stop at 28 so that they exist in any month, and the zero
        // padding makes text order equal date order. Entries share their folder's time, which
        // leaves their order to the id.
        const QString t = QStringLiteral("2026-%1-%2 08:00:00").arg(1 + i % 12, 2, 10, QChar('0')).arg(1 + i % 28, 2, 10, QChar('0'));
        f.addBindValue(kKind);
        f.addBindValue(QStringLiteral("目录%1").arg(i));
        f.addBindValue(t);
        if (!f.exec()) qFatal("folder: %s", qPrintable(f.lastError().text()));
        // Read before the entries are inserted, as they need it as their pid.
        const int folder = f.lastInsertId().toInt();
        for (int k = 0; k < kEntries; ++k) {
            e.addBindValue(QStringLiteral("条目%1-%2").arg(i).arg(k));
            e.addBindValue(folder);
            e.addBindValue(t);
            if (!e.exec()) qFatal("entry");
        }
    }
    exec(q, QStringLiteral("commit"));
    QSqlQuery sq(s.ServerConn.db());
    exec(sq, QStringLiteral("begin"));
    QSqlQuery it(s.ServerConn.db());
    it.prepare(QStringLiteral("insert into Performance (ptype, pname, money, title, title8, pid, Credit) values ('物品存放', ?, 3, ?, '文具', ?, 0)"));
    for (int i = 0; i < kItems; ++i) {
        it.addBindValue(QStringLiteral("物品%1").arg(i));
        it.addBindValue(i % 2 ? QStringLiteral("出库") : QStringLiteral("入库"));
        // Multiples of 4 are even, so the rows under kNode all have the title 入库: 25,000 rows, or
        // 1,389 pages of 18.
        it.addBindValue(i % 4 == 0 ? kNode : 5000 + i % 997);   // a quarter of the rows, in stock, under one node
        if (!it.exec()) qFatal("item");
    }
    exec(sq, QStringLiteral("commit"));
}

// Stores the fastest time under its name and passes the same time on in seconds, which
// UseManualTime requires in each pass.
void keep(benchmark::State& state, const char* name, double ms) {
    g_ms.keep(name, ms);
    state.SetIterationTime(ms / 1000.0);
}

void treeRebuild(benchmark::State& state) {
    QTreeWidget widget;
    // Widget and tree object are made once; the loop times only the rebuild, and from the second
    // pass on that includes replacing the nodes already there.
    notebooks::NoteTree tree(&widget, {kKind, QStringLiteral("信息管理中心"), notebooks::Style::Plain, false});
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        tree.rebuild();
        keep(state, "rebuild", t.nsecsElapsed() / 1e6);
    }
    // Counts the direct children of one node below the root, not the entries beneath them.
    state.counters["nodes"] = widget.topLevelItem(0)->child(0)->childCount();
}

// The same rows through the bare statements: kind row, folders, entries of each folder.
void treeBare(benchmark::State& state) {
    QSqlDatabase db = core::session().MainConn.db();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QSqlQuery k(db);
        k.prepare(QStringLiteral("select id, ptype from Performance where (ptype=? or ptype=?) and userid=? order by id limit 1"));
        k.addBindValue(kKind);
        k.addBindValue(notebooks::kGenericKind);
        k.addBindValue(QStringLiteral("bench"));
        k.exec();
        k.next();
        QSqlQuery f(db);
        f.prepare(QStringLiteral("select id, title from Performance where (ptype=? or ptype=?) and userid=? order by addtime, id"));
        // The kind comes from the row just found rather than from kKind, so k has to stay on that
        // row until this is bound.
        f.addBindValue(k.value(1));
        f.addBindValue(notebooks::kGenericKind);
        f.addBindValue(QStringLiteral("bench"));
        f.exec();
        QSqlQuery e(db);
        // Prepared once and run again for each folder, which brings a pass to 1,002 statements:
        // the kind row, the folder list and 1,000 entry lists.
        e.prepare(QStringLiteral("select id, title, tflag from Performance where pid=? order by addtime, id"));
        int n = 0;
        while (f.next()) {
            e.addBindValue(f.value(0));
            e.exec();
            while (e.next()) n += e.value(1).toString().size() > 0;
        }
        benchmark::DoNotOptimize(n);
        keep(state, "rebuild bare", t.nsecsElapsed() / 1e6);
    }
}

// Shared by both page benchmarks, so they select the same rows.
const QString kStockQuery = QStringLiteral("select * from Performance where title='入库' and pid=") + QString::number(kNode);

void itemPage(benchmark::State& state) {
    QTreeWidget widget;
    ui::PagedList list(&widget);
    // Has to match the 18 written into the bare version's limit, offset and page count.
    list.pager.PageSize = 18;
    int page = 1;
    for (auto _ : state) {
        list.pager.pageno = page;
        QElapsedTimer t;
        t.start();
        notebooks::fillItemPage(list, ado::Bound(kStockQuery), false);
        keep(state, "page", t.nsecsElapsed() / 1e6);
        // pageCount is read after the fill, when it reflects the query. From page 1 the next ones
        // are 8, 57 and 400, and the remainder plus 1 never passes the last page.
        page = page * 7 % list.pager.pageCount + 1;   // pages all over the list
    }
    state.counters["rows"] = list.pager.recordCount;
}

void itemPageBare(benchmark::State& state) {
    QSqlDatabase db = core::session().ServerConn.db();
    int page = 1;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QSqlQuery c(db);
        c.exec(QStringLiteral("select count(*) from Performance where title='入库' and pid=") + QString::number(kNode));
        c.next();
        // Rounds up: (25,000 + 17) / 18 gives 1,389, so the short last page is counted too.
        const int pages = (c.value(0).toInt() + 17) / 18;
        QSqlQuery q(db);
        q.exec(kStockQuery + QStringLiteral(" limit 18 offset ") + QString::number((page - 1) * 18));
        // Summing the name lengths makes the loop read a value from each row.
        int n = 0;
        while (q.next()) n += q.value(QStringLiteral("pname")).toString().size();
        benchmark::DoNotOptimize(n);
        keep(state, "page bare", t.nsecsElapsed() / 1e6);
        page = page * 7 % pages + 1;
    }
}

} // namespace

// Both members of a pair run the same number of passes, so the best times are drawn from equally
// many tries.
BENCHMARK(treeRebuild)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(treeBare)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(itemPage)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(itemPageBare)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    bench::App app(argc, argv);
    if (!bench::openStores(app.dir)) return 1;
    core::Session& s = core::session();
    // Must equal the userid that populate writes, because the folder queries filter by it.
    s.CurrentUserId = QStringLiteral("bench");
    populate();

    bench::run(argc, argv);
    // Guards the two divisions below when a filter has left out a bare run.
    if (g_ms("rebuild bare") > 0 && g_ms("page bare") > 0) {
        std::printf("tree rebuild, %d folders of %d entries: %.1f ms, %.2fx the bare statements (%.1f ms); goal under 300 ms: %s\n",
                    kFolders, kEntries, g_ms("rebuild"), g_ms("rebuild") / g_ms("rebuild bare"), g_ms("rebuild bare"),
                    bench::verdict(g_ms("rebuild") < 300));
        std::printf("item page of 18 rows at %d item rows: %.2f ms, %.2fx the bare statements (%.2f ms); goal under 50 ms: %s\n",
                    kItems, g_ms("page"), g_ms("page") / g_ms("page bare"), g_ms("page bare"), bench::verdict(g_ms("page") < 50));
    }
    return 0;
}
