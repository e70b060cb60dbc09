#include "xlsAdapter/qarnUXlsRecordMemory.h"

#include <sys/mman.h>
#include <atomic>
#include <cstdint>
#include <new>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Pooled = false;   // the sanitizer watches each record on its own
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Pooled = false;
#else
constexpr bool Pooled = true;
#endif
#else
constexpr bool Pooled = true;
#endif

// The size of a huge page: a block is one page of the processor's address translation instead
// of 512, which is what makes filling hundreds of thousands of records fast.
constexpr std::size_t BlockSize = 2 * 1024 * 1024;
constexpr std::size_t LargestPooled = 512;
constexpr std::size_t Granule = 8;

// While a thread carves from a block the block holds this many more than its records, so that
// the carving thread counts its records without atomic operations and settles the count once, when
// it leaves the block.
constexpr std::int64_t OpenHold = std::int64_t(1) << 40;

// At the start of every block: the records in it, plus OpenHold while a thread carves from it.
struct TBlockHeader {
    std::atomic<std::int64_t> Holds;
};
constexpr std::size_t HeaderSize = (sizeof(TBlockHeader) + Granule - 1) / Granule * Granule;

std::atomic<std::size_t> BlocksHeld{0};

TBlockHeader* HeaderOf(void* P) {
    return reinterpret_cast<TBlockHeader*>(reinterpret_cast<std::uintptr_t>(P) & ~(std::uintptr_t(BlockSize) - 1));
}

// A block aligned on its size, straight from the system (and back to it when freed, so that a
// freed block is never held by the heap), asked to be one huge page.
void* MapBlock() {
    void* Raw = mmap(nullptr, 2 * BlockSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (Raw == MAP_FAILED) throw std::bad_alloc();
    const std::uintptr_t Start = reinterpret_cast<std::uintptr_t>(Raw);
    const std::uintptr_t Block = (Start + BlockSize - 1) & ~(std::uintptr_t(BlockSize) - 1);
    if (Block > Start) munmap(Raw, Block - Start);
    if (const std::uintptr_t Tail = Start + BlockSize - Block; Tail > 0) munmap(reinterpret_cast<void*>(Block + BlockSize), Tail);
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(Block), BlockSize, MADV_HUGEPAGE);   // a hint: refused, the block is small pages
#endif
    return reinterpret_cast<void*>(Block);
}

// One freed block is kept for the next one needed, so that workbooks opened and closed one after
// another do not each map and clear a block of their own; the others go back to the system.
std::atomic<void*> SpareBlock{nullptr};

void* NewBlock() {
    void* Block = SpareBlock.exchange(nullptr, std::memory_order_acquire);
    if (!Block) Block = MapBlock();
    BlocksHeld.fetch_add(1, std::memory_order_relaxed);
    return Block;
}

void Release(TBlockHeader* Block, std::int64_t Count) noexcept {
    if (Block && Block->Holds.fetch_sub(Count, std::memory_order_acq_rel) == Count) {
        Block->~TBlockHeader();
        BlocksHeld.fetch_sub(1, std::memory_order_relaxed);
        void* Expected = nullptr;
        if (!SpareBlock.compare_exchange_strong(Expected, Block, std::memory_order_release)) munmap(Block, BlockSize);
    }
}

// The block this thread carves from; it is left when full and when the thread ends.
struct TOpenBlock {
    TBlockHeader* Block = nullptr;
    std::size_t Used = 0;
    std::int64_t Carved = 0;
    void Leave() noexcept {
        Release(Block, OpenHold - Carved);
        Block = nullptr;
    }
    ~TOpenBlock() { Leave(); }
};

TOpenBlock& OpenBlock() {
    thread_local TOpenBlock Open;
    return Open;
}

}  // namespace

void* AllocateRecordMemory(std::size_t Size) {
    if (!Pooled || Size > LargestPooled) return ::operator new(Size);
    Size = (Size + Granule - 1) / Granule * Granule;
    TOpenBlock& Open = OpenBlock();
    if (!Open.Block || Open.Used + Size > BlockSize) {
        void* Memory = NewBlock();
        Open.Leave();
        Open.Block = new (Memory) TBlockHeader{OpenHold};
        Open.Used = HeaderSize;
        Open.Carved = 0;
    }
    void* P = reinterpret_cast<std::uint8_t*>(Open.Block) + Open.Used;
    Open.Used += Size;
    ++Open.Carved;
    return P;
}

void FreeRecordMemory(void* P, std::size_t Size) noexcept {
    if (!P) return;
    if (!Pooled || Size > LargestPooled) {
        ::operator delete(P);
        return;
    }
    Release(HeaderOf(P), 1);
}

std::size_t RecordMemoryBlocks() noexcept { return BlocksHeld.load(std::memory_order_relaxed); }
