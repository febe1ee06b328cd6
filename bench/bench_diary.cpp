// The article notebook list at 100,000 articles of one kind (and 10,000 of the
// others): the window's listing of a 27-row page (its count, page count and the
// rows it shows) and a search of one kind, against the bare SQLite statements
// doing the same work (the count and the page by limit/offset).
// Goal: a page and a search under 50 ms.
// The signed-in program holds the cloud store open (its main connection), so
// the window's connection of each action finds its pages cached; the bare
// statements run on a connection of their own with the same page cache.
#include "core/cloud.h"
#include "bench/bench_support.h"
#include "notebooks/diary/articles.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kArticles = 100000;
constexpr int kOthers = 10000;
std::string g_file;

void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

void fill() {
    sqlite3* db = nullptr;
    check(sqlite3_open(g_file.c_str(), &db), db);
    check(sqlite3_exec(db, "begin", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db, "insert into article_tavorinq_com (ptype, userid, title, title1, pcontent, addtime) values (?,?,?,?,?,?)", -1, &st,
                             nullptr),
          db);
    for (int i = 1; i <= kArticles + kOthers; ++i) {
        const char* kind = i <= kArticles ? "文化总结" : (i % 2 ? "投资经验" : "tavorinq_云存储");
        const std::string title = "文章" + std::to_string(i);
        const std::string body = "内容" + std::to_string(i) + "：今天整理了订单，记下了一些体会。";
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "2026-%02d-%02d %02d:%02d:%02d", 1 + i % 12, 1 + i % 28, i % 24, i % 60, (i / 60) % 60);
        sqlite3_bind_text(st, 1, kind, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, "u1", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, title.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, body.substr(0, 30).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, body.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 6, stamp, -1, SQLITE_TRANSIENT);
        check(sqlite3_step(st), db);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    check(sqlite3_exec(db, "commit; analyze", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

notebooks::whzj& list() {
    auto& w = ui::form<notebooks::whzj>();
    return w;
}

void BM_Page_Window(benchmark::State& state) {
    auto& w = list();
    for (auto _ : state) benchmark::DoNotOptimize(w.addXX());
}
BENCHMARK(BM_Page_Window)->Unit(benchmark::kMillisecond);

void BM_LastPage_Window(benchmark::State& state) {
    auto& w = list();
    w.Command8->click();
    for (auto _ : state) benchmark::DoNotOptimize(w.addXX());
    w.Command5->click();
}
BENCHMARK(BM_LastPage_Window)->Unit(benchmark::kMillisecond);

void BM_Search_Window(benchmark::State& state) {
    auto& w = list();
    w.Combo1->setEditText(QStringLiteral("货号"));
    w.Text1->setText(QStringLiteral("文章4321"));
    for (auto _ : state) w.Command1->click();
}
BENCHMARK(BM_Search_Window)->Unit(benchmark::kMillisecond);

// The bare statements: the count and the page's rows.
void bare(benchmark::State& state, const char* countSql, const char* pageSql, int offset) {
    sqlite3* db = nullptr;
    check(sqlite3_open(g_file.c_str(), &db), db);
    // the page cache the program's connections use
    check(sqlite3_exec(db, "pragma cache_size=-65536", nullptr, nullptr, nullptr), db);
    sqlite3_stmt *c = nullptr, *p = nullptr;
    check(sqlite3_prepare_v2(db, countSql, -1, &c, nullptr), db);
    check(sqlite3_prepare_v2(db, pageSql, -1, &p, nullptr), db);
    for (auto _ : state) {
        check(sqlite3_step(c), db);
        benchmark::DoNotOptimize(sqlite3_column_int(c, 0));
        sqlite3_reset(c);
        sqlite3_bind_int(p, 1, offset);
        int rows = 0;
        while (sqlite3_step(p) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(p, 3));
            ++rows;
        }
        sqlite3_reset(p);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_finalize(c);
    sqlite3_finalize(p);
    sqlite3_close(db);
}

void BM_Page_Bare(benchmark::State& state) {
    bare(state, "select count(*) from article_tavorinq_com where ptype='文化总结' and userid='u1'",
         "select * from article_tavorinq_com where ptype='文化总结' and userid='u1' order by addtime desc limit 27 offset ?", 0);
}
BENCHMARK(BM_Page_Bare)->Unit(benchmark::kMillisecond);

void BM_LastPage_Bare(benchmark::State& state) {
    bare(state, "select count(*) from article_tavorinq_com where ptype='文化总结' and userid='u1'",
         "select * from article_tavorinq_com where ptype='文化总结' and userid='u1' order by addtime desc limit 27 offset ?",
         (kArticles - 1) / 27 * 27);
}
BENCHMARK(BM_LastPage_Bare)->Unit(benchmark::kMillisecond);

void BM_Search_Bare(benchmark::State& state) {
    bare(state, "select count(*) from article_tavorinq_com where title like '%文章4321%' and ptype='文化总结' and userid='u1'",
         "select * from article_tavorinq_com where title like '%文章4321%' and ptype='文化总结' and userid='u1' limit 27 offset ?", 0);
}
BENCHMARK(BM_Search_Bare)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    bench::App app(argc, argv);
    if (!bench::openStores(app.dir, bench::NoConns)) return 1;
    g_file = bench::storeFile(QStringLiteral("cloud"));
    std::fprintf(stderr, "creating %d articles...\n", kArticles + kOthers);
    fill();
    core::session().CurrentUserId = QStringLiteral("u1");
    // the signed-in program holds the cloud store open (its main connection);
    // BENCH_DIARY_COLD=1 measures a store opened anew by every action
    if (qEnvironmentVariableIntValue("BENCH_DIARY_COLD") != 1) core::session().MainConn.Open(core::privateCloudConnStr());

    bench::Reporter rep;
    bench::run(argc, argv, &rep);
    rep.goalLineWithCpu(44, "first page of 100,000 articles", "BM_Page_Window", "BM_Page_Bare", 50);
    rep.goalLineWithCpu(44, "last page of 100,000 articles", "BM_LastPage_Window", "BM_LastPage_Bare", 50);
    rep.goalLineWithCpu(44, "search of one kind", "BM_Search_Window", "BM_Search_Bare", 50);
    return 0;
}
