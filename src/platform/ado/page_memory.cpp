#include "platform/ado/page_memory.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>
#include <sys/mman.h>
#include <thread>

namespace ado {

namespace {
std::size_t classOf(std::size_t n) { return (n - PageArena::kSmallest + PageArena::kStep - 1) / PageArena::kStep; }
std::size_t classSize(std::size_t c) { return PageArena::kSmallest + c * PageArena::kStep; }
} // namespace

PageArena::PageArena(std::size_t bytes) {
    const std::size_t chunks = bytes / kChunk;
    if (chunks == 0) return;
    // One chunk more than asked, so the range can start on a chunk boundary (huge
    // pages are aligned so). No memory is committed until a slot is touched.
    const std::size_t span = (chunks + 1) * kChunk;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (raw == MAP_FAILED) return;
    char* start = static_cast<char*>(raw);
    char* aligned = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(start) + kChunk - 1) & ~(std::uintptr_t(kChunk) - 1));
    if (aligned > start) munmap(start, std::size_t(aligned - start));
    char* end = aligned + chunks * kChunk;
    if (start + span > end) munmap(end, std::size_t(start + span - end));
    madvise(aligned, chunks * kChunk, MADV_HUGEPAGE);   // a hint: without huge pages the arena still works
    base_ = aligned;
    reserved_ = chunks * kChunk;
    chunkClass_.assign(chunks, -1);
}

PageArena::~PageArena() {
    if (base_) munmap(base_, reserved_);
}

void* PageArena::take(std::size_t n) {
    if (!base_ || !serves(n)) return nullptr;
    const std::size_t c = classOf(n);
    const std::size_t slot = classSize(c);
    std::lock_guard<std::mutex> hold(lock_);
    Class& k = classes_[c];
    void* p = k.free;
    if (p) {
        std::memcpy(&k.free, p, sizeof(void*));
    } else {
        if (!k.next || std::size_t(k.end - k.next) < slot) {
            if (chunksUsed_ == chunkClass_.size()) return nullptr;
            chunkClass_[chunksUsed_] = static_cast<signed char>(c);
            k.next = base_ + chunksUsed_ * kChunk;
            k.end = k.next + kChunk;
            ++chunksUsed_;
        }
        p = k.next;
        k.next += slot;
    }
    ++inUse_;
    return p;
}

void PageArena::give(void* p) {
    const std::size_t c = std::size_t(chunkClass_[std::size_t(static_cast<char*>(p) - base_) / kChunk]);
    std::lock_guard<std::mutex> hold(lock_);
    Class& k = classes_[c];
    std::memcpy(p, &k.free, sizeof(void*));
    k.free = p;
    --inUse_;
}

std::size_t PageArena::size(const void* p) const {
    return classSize(std::size_t(chunkClass_[std::size_t(static_cast<const char*>(p) - base_) / kChunk]));
}

std::size_t PageArena::slotsInUse() const {
    std::lock_guard<std::mutex> hold(lock_);
    return inUse_;
}

PageArena& pageArena() {
    // 4 GiB of address space: far more than the page caches of every open store
    // together (64 MiB each); never destroyed, SQLite may free blocks at exit.
    static PageArena* arena = new PageArena(std::size_t(4) << 30);
    return *arena;
}

namespace {
// Blocks of the ordinary allocator carry their size in front, as SQLite's own
// allocator does; the header keeps them 16-byte aligned.
constexpr std::size_t kHeader = 16;

// Small blocks (a statement's cursors, cells and records: a couple of hundred
// for an order written) go back on free lists by size class for the next
// statement: SQLite as the system ships it is built without lookaside memory,
// and the ordinary allocator's slow path took a fair share of every statement.
// A small block is always allocated at its class's size, so any block on a
// list holds a whole class. The lists are plain data: usable until the very end.
constexpr std::size_t kSmallStep = 32, kSmallMax = 512, kSmallClasses = kSmallMax / kSmallStep, kKeep = 64;
struct SmallList { void* head; std::size_t count; };
SmallList g_small[kSmallClasses];
std::atomic_flag g_smallBusy = ATOMIC_FLAG_INIT;

struct SmallLock {
    SmallLock() { while (g_smallBusy.test_and_set(std::memory_order_acquire)) std::this_thread::yield(); }
    ~SmallLock() { g_smallBusy.clear(std::memory_order_release); }
};

std::size_t& sizeOf(void* p) { return *reinterpret_cast<std::size_t*>(static_cast<char*>(p) - kHeader); }
// The size a block of n bytes is allocated at.
std::size_t stored(std::size_t n) { return n <= kSmallMax ? (n + kSmallStep - 1) / kSmallStep * kSmallStep : n; }

void* plainAlloc(std::size_t n) {
    const std::size_t s = stored(n);
    if (s <= kSmallMax) {
        SmallList& l = g_small[s / kSmallStep - 1];
        SmallLock hold;
        if (void* p = l.head) {
            std::memcpy(&l.head, p, sizeof(void*));
            --l.count;
            return p;
        }
    }
    auto* h = static_cast<char*>(std::malloc(kHeader + s));
    if (!h) return nullptr;
    *reinterpret_cast<std::size_t*>(h) = s;
    return h + kHeader;
}

void plainFree(void* p) {
    const std::size_t s = sizeOf(p);
    if (s <= kSmallMax) {
        SmallList& l = g_small[s / kSmallStep - 1];
        SmallLock hold;
        if (l.count < kKeep) {
            std::memcpy(p, &l.head, sizeof(void*));
            l.head = p;
            ++l.count;
            return;
        }
    }
    std::free(static_cast<char*>(p) - kHeader);
}

void* memAlloc(int n) {
    if (n <= 0) return nullptr;
    if (void* p = pageArena().take(std::size_t(n))) return p;
    return plainAlloc(std::size_t(n));
}

void memFree(void* p) {
    if (!p) return;
    PageArena& a = pageArena();
    if (a.owns(p)) a.give(p);
    else plainFree(p);
}

int memSize(void* p) {
    if (!p) return 0;
    PageArena& a = pageArena();
    return int(a.owns(p) ? a.size(p) : sizeOf(p));
}

void* memRealloc(void* p, int n) {
    if (!p) return memAlloc(n);
    if (n <= 0) { memFree(p); return nullptr; }
    PageArena& a = pageArena();
    // large to large stays with the ordinary allocator
    if (!a.owns(p) && !PageArena::serves(std::size_t(n)) && sizeOf(p) > kSmallMax && std::size_t(n) > kSmallMax) {
        auto* h = static_cast<char*>(std::realloc(static_cast<char*>(p) - kHeader, kHeader + std::size_t(n)));
        if (!h) return nullptr;
        *reinterpret_cast<std::size_t*>(h) = std::size_t(n);
        return h + kHeader;
    }
    void* q = memAlloc(n);
    if (!q) return nullptr;   // the old block stays, as realloc leaves it
    std::memcpy(q, p, std::min(std::size_t(memSize(p)), std::size_t(n)));
    memFree(p);
    return q;
}

int memRoundup(int n) { return (n + 7) & ~7; }
int memInit(void*) { return SQLITE_OK; }
void memShutdown(void*) {}
} // namespace

bool installPageMemory() {
    static const sqlite3_mem_methods methods{memAlloc, memFree, memRealloc, memSize, memRoundup, memInit, memShutdown, nullptr};
    pageArena();
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
}

} // namespace ado
