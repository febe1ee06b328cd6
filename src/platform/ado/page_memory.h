// SQLite's memory, with the page cache's pages carved from 2 MiB chunks that the
// kernel may back with huge pages. A pass over a large store reads tens of MB of
// cached pages again and again; spread over 4 KiB pages of the ordinary heap each
// page costs the processor an address lookup of its own, so such a pass grew
// faster than the store. Other blocks go to the ordinary allocator, small ones
// through free lists kept for reuse.
#pragma once
#include <cstddef>
#include <mutex>
#include <vector>

namespace ado {

// Fixed-size slots for blocks of one page and a little more (a cached page with
// its header), in classes of 256 bytes, carved from chunks of one address range
// reserved up front. Taken only as touched; freed slots are kept for reuse.
class PageArena {
public:
    static constexpr std::size_t kChunk = std::size_t(2) << 20;
    static constexpr std::size_t kSmallest = 4096;   // the smallest block served
    static constexpr std::size_t kStep = 256;
    static constexpr int kClasses = 5;               // up to 4096 + 4 * 256 bytes

    // Reserves `bytes` of address space (whole chunks); none when that fails.
    explicit PageArena(std::size_t bytes);
    ~PageArena();
    PageArena(const PageArena&) = delete;
    PageArena& operator=(const PageArena&) = delete;

    static bool serves(std::size_t n) { return n >= kSmallest && n <= kSmallest + (kClasses - 1) * kStep; }
    // A slot for n bytes (n served), or nullptr when the range is used up.
    void* take(std::size_t n);
    bool owns(const void* p) const { return base_ && p >= base_ && p < base_ + reserved_; }
    bool reserved() const { return base_ != nullptr; }   // false: the system refused the range
    void give(void* p);                        // p owned
    std::size_t size(const void* p) const;     // p owned: the slot's size
    std::size_t slotsInUse() const;

private:
    char* base_ = nullptr;
    std::size_t reserved_ = 0, chunksUsed_ = 0, inUse_ = 0;
    std::vector<signed char> chunkClass_;      // class of each chunk handed out
    struct Class { void* free = nullptr; char* next = nullptr; char* end = nullptr; };
    Class classes_[kClasses];
    mutable std::mutex lock_;
};

// Hands SQLite the allocator above; blocks it does not serve go to malloc with a
// size header, small ones (up to 512 bytes) through free lists kept for reuse.
// Must run before the library starts; true when it was taken.
bool installPageMemory();
// The arena SQLite allocates from (slots in use: a check that pages land there).
PageArena& pageArena();

} // namespace ado
