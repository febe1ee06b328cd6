#include "support/suite_test.h"
#include "platform/ado/page_memory.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <string>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <set>
#include <sqlite3.h>
#include <thread>
#include <vector>

namespace {

// Slots are sized by class, never overlap, come back after a free, and a used-up
// range says so (the caller then falls back to malloc).
TEST(PageArena, hands_out_separate_slots_reuses_freed_ones_and_runs_out_cleanly) {
    {
        ado::PageArena classes(8 * ado::PageArena::kChunk);
        EXPECT_EQ(classes.take(100), nullptr);     // not a page-sized block
        EXPECT_EQ(classes.take(6000), nullptr);
        struct Case { std::size_t asked, slot; };
        for (const Case c : {Case{4096, 4096}, Case{4097, 4352}, Case{4400, 4608}, Case{5120, 5120}}) {
            void* p = classes.take(c.asked);
            ASSERT_NE(p, nullptr) << c.asked;
            EXPECT_TRUE(classes.owns(p));
            EXPECT_EQ(classes.size(p), c.slot) << c.asked;
            classes.give(p);
        }
    }
    // Fill one class until a range of two chunks is used up: taken are disjoint and keep their bytes.
    ado::PageArena arena(2 * ado::PageArena::kChunk);
    ASSERT_TRUE(arena.reserved());
    std::vector<char*> taken;
    while (char* p = static_cast<char*>(arena.take(4400))) {
        std::memset(p, int(taken.size() % 251), 4400);
        taken.push_back(p);
        if (taken.size() > 1000) break;
    }
    EXPECT_EQ(taken.size(), 2 * (ado::PageArena::kChunk / 4608));
    EXPECT_EQ(arena.take(4400), nullptr);
    std::set<char*> distinct(taken.begin(), taken.end());
    EXPECT_EQ(distinct.size(), taken.size());
    for (std::size_t i = 0; i < taken.size(); ++i)
        ASSERT_EQ(taken[i][4399], char(i % 251)) << i;
    EXPECT_EQ(arena.slotsInUse(), taken.size());
    char* back = taken.back();
    arena.give(back);
    EXPECT_EQ(arena.take(4400), back);
    for (char* p : taken) arena.give(p);
    EXPECT_EQ(arena.slotsInUse(), 0u);
    int x = 0;
    EXPECT_FALSE(arena.owns(&x));
}

TEST(PageArena, threads_taking_and_giving_never_share_a_slot) {
    ado::PageArena arena(8 * ado::PageArena::kChunk);
    std::atomic<int> clashes{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 200; ++round) {
                std::vector<char*> mine;
                for (int i = 0; i < 20; ++i)
                    if (char* p = static_cast<char*>(arena.take(4200))) {
                        std::memset(p, t + 1, 4200);
                        mine.push_back(p);
                    }
                for (char* p : mine) {
                    if (p[0] != t + 1 || p[4199] != t + 1) ++clashes;
                    arena.give(p);
                }
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(clashes.load(), 0);
    EXPECT_EQ(arena.slotsInUse(), 0u);
}

// SQLite's own allocation calls reach the allocator: a small block freed is the
// next one of its class, sizes cover what was asked, and a block keeps its bytes
// when it grows or shrinks across the small, page and large sizes.
TEST(PageArena, sqlite_blocks_keep_their_bytes_through_every_size) {
    void* a = sqlite3_malloc(100);
    ASSERT_NE(a, nullptr);
    EXPECT_GE(sqlite3_msize(a), 100u);
    sqlite3_free(a);
    void* b = sqlite3_malloc(97);   // the same class of 32 bytes
    EXPECT_EQ(b, a);
    sqlite3_free(b);
    char* p = static_cast<char*>(sqlite3_malloc(40));
    for (int i = 0; i < 40; ++i) p[i] = char(i);
    int had = 40;
    for (int size : {500, 513, 4200, 9000, 300, 4100, 20, 70000, 60}) {
        p = static_cast<char*>(sqlite3_realloc(p, size));
        ASSERT_NE(p, nullptr) << size;
        EXPECT_GE(sqlite3_msize(p), sqlite3_uint64(size));
        for (int i = 0; i < std::min(had, size); ++i) ASSERT_EQ(p[i], char(i)) << size << " at " << i;
        for (int i = had; i < size; ++i) p[i] = char(i);
        had = size;
    }
    sqlite3_free(p);
}

// The program's stores cache their pages in the arena, and a store written and
// read through it keeps its data (the allocator is SQLite's for the whole process).
TEST(PageArena, the_page_cache_of_a_store_lives_in_the_arena) {
    // a system that commits address space strictly may refuse the range: pages then live in the heap
    if (!ado::pageArena().reserved()) GTEST_SKIP() << "no address range for the arena on this system";
    const QByteArray file = QDir(QDir::tempPath()).filePath(QStringLiteral("page_memory_%1.sqlite").arg(QCoreApplication::applicationPid())).toUtf8();
    std::remove(file.constData());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.constData(), &db), SQLITE_OK);
    const std::size_t before = ado::pageArena().slotsInUse();
    ASSERT_EQ(sqlite3_exec(db,
                           "create table t (k integer primary key, v text);"
                           "with recursive n(i) as (select 1 union all select i+1 from n where i<20000) "
                           "insert into t select i, printf('%0200d', i) from n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_GT(ado::pageArena().slotsInUse(), before + 100);   // some 1,000 pages cached
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "select count(*), sum(length(v)), max(v) from t", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 20000);
    EXPECT_EQ(sqlite3_column_int(st, 1), 20000 * 200);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))), std::string(195, '0') + "20000");
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_LE(ado::pageArena().slotsInUse(), before);   // closing gave the pages back
    std::remove(file.constData());
}

} // namespace
