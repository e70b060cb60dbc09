#include "xlsAdapter/qarnUXlsRecordMemory.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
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

constexpr std::size_t BlockSize = 256 * 1024;
constexpr std::size_t LargestPooled = 512;
constexpr std::size_t Granule = 8;

// At the start of every block: the records in it, plus one while a thread still carves from it.
struct TBlockHeader {
    std::atomic<std::int64_t> Holds;
};
constexpr std::size_t HeaderSize = (sizeof(TBlockHeader) + Granule - 1) / Granule * Granule;

std::atomic<std::size_t> BlocksHeld{0};

TBlockHeader* HeaderOf(void* P) {
    return reinterpret_cast<TBlockHeader*>(reinterpret_cast<std::uintptr_t>(P) & ~(std::uintptr_t(BlockSize) - 1));
}

void Release(TBlockHeader* Block) noexcept {
    if (Block && Block->Holds.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        Block->~TBlockHeader();
        std::free(Block);
        BlocksHeld.fetch_sub(1, std::memory_order_relaxed);
    }
}

// The block this thread carves from; its hold is let go when the thread ends.
struct TOpenBlock {
    TBlockHeader* Block = nullptr;
    std::size_t Used = 0;
    ~TOpenBlock() { Release(Block); }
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
        void* Memory = std::aligned_alloc(BlockSize, BlockSize);
        if (!Memory) throw std::bad_alloc();
        BlocksHeld.fetch_add(1, std::memory_order_relaxed);
        TBlockHeader* Previous = Open.Block;
        Open.Block = new (Memory) TBlockHeader{1};
        Open.Used = HeaderSize;
        Release(Previous);
    }
    void* P = reinterpret_cast<std::uint8_t*>(Open.Block) + Open.Used;
    Open.Used += Size;
    Open.Block->Holds.fetch_add(1, std::memory_order_relaxed);
    return P;
}

void FreeRecordMemory(void* P, std::size_t Size) noexcept {
    if (!P) return;
    if (!Pooled || Size > LargestPooled) {
        ::operator delete(P);
        return;
    }
    Release(HeaderOf(P));
}

std::size_t RecordMemoryBlocks() noexcept { return BlocksHeld.load(std::memory_order_relaxed); }
