#include "host/rtl/HeapMemory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <algorithm>
#include <atomic>
#include <cstdint>

void GiveFreedHeapBack() { malloc_trim(0); }

namespace {

// One large page: a block is aligned to its size, so a piece finds its block's header by its
// address alone.
constexpr std::size_t BlockSize = std::size_t(2) << 20;
constexpr std::size_t Granule = 16;

// While a thread carves from a block the block holds this many more than its pieces, so that the
// carving thread counts its pieces without atomic operations and settles the count once, when it
// leaves the block.
constexpr std::int64_t OpenHold = std::int64_t(1) << 40;

// At the start of every block: the pieces carved from it, plus OpenHold while a thread carves from it.
struct TBlockHeader {
    std::atomic<std::int64_t> Holds;
};
constexpr std::size_t HeaderSize = (sizeof(TBlockHeader) + Granule - 1) / Granule * Granule;

std::atomic<std::size_t> BlocksHeld{0};

TBlockHeader* HeaderOf(void* P) {
    return reinterpret_cast<TBlockHeader*>(reinterpret_cast<std::uintptr_t>(P) & ~(std::uintptr_t(BlockSize) - 1));
}

void* MapBlock() {
    // Twice the size, then the unaligned ends back: an aligned block of the size remains.
    void* Mapped = mmap(nullptr, 2 * BlockSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (Mapped == MAP_FAILED) throw std::bad_alloc();
    const auto Start = reinterpret_cast<std::uintptr_t>(Mapped);
    const std::uintptr_t Aligned = (Start + BlockSize - 1) & ~(std::uintptr_t(BlockSize) - 1);
    if (Aligned > Start) munmap(Mapped, Aligned - Start);
    if (const std::uintptr_t End = Start + 2 * BlockSize; End > Aligned + BlockSize)
        munmap(reinterpret_cast<void*>(Aligned + BlockSize), End - Aligned - BlockSize);
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(Aligned), BlockSize, MADV_HUGEPAGE);   // advice only
#endif
    return reinterpret_cast<void*>(Aligned);
}

// One freed block is kept for the next one needed, so that small tables made and freed one after
// another (a small workbook opened and closed) do not each map and clear a block of their own.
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
        void* NoSpare = nullptr;
        if (!SpareBlock.compare_exchange_strong(NoSpare, Block, std::memory_order_release)) munmap(Block, BlockSize);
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

void* TakeCarvedMemory(std::size_t Size) {
    if (!CarvedInBlocks || Size > LargestCarvedPiece) return ::operator new(Size);
    Size = (std::max<std::size_t>(Size, 1) + Granule - 1) / Granule * Granule;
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

void FreeCarvedMemory(void* P, std::size_t Size) noexcept {
    if (!P) return;
    if (!CarvedInBlocks || Size > LargestCarvedPiece) {
        ::operator delete(P);
        return;
    }
    Release(HeaderOf(P), 1);
}

std::size_t CarvedBytesHeld() { return BlocksHeld.load(std::memory_order_relaxed) * BlockSize; }
