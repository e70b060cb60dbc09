#pragma once
// The program's heap and the system.
#include <cstddef>
#include <new>

// Hands the heap's free memory back to the system. Blocks freed between others in use stay
// counted against the program until asked for: large readers and writers that free much while
// they work call this now and then.
void GiveFreedHeapBack();

// Memory for the many small pieces of a large table that are made and freed in bulk (a grid's
// rows and texts, a workbook's records). The pieces are carved one after another from blocks
// taken straight from the system, backed by large pages where it has them, so that filling a
// large table does not fault page after page in; a block goes back to the system the moment its
// last piece is freed, with no trimming of the heap (one freed block is kept for the next block
// needed). Pieces larger than LargestCarvedPiece come from the heap. A piece is freed with the
// size it was taken with.
constexpr std::size_t LargestCarvedPiece = 8192;
// Builds with the address sanitizer take every piece from the heap instead, so that the
// sanitizer watches each on its own.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool CarvedInBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool CarvedInBlocks = false;
#else
inline constexpr bool CarvedInBlocks = true;
#endif
#else
inline constexpr bool CarvedInBlocks = true;
#endif
void* TakeCarvedMemory(std::size_t Size);
void FreeCarvedMemory(void* P, std::size_t Size) noexcept;
// The bytes of the blocks of carved memory the program holds now.
std::size_t CarvedBytesHeld();

// Containers of such tables keep their elements in carved memory through this.
template <class T>
struct TCarvedAllocator {
    static_assert(alignof(T) <= 16, "carved pieces are aligned to 16 bytes");
    using value_type = T;
    TCarvedAllocator() = default;
    template <class U>
    TCarvedAllocator(const TCarvedAllocator<U>&) noexcept {}
    T* allocate(std::size_t N) {
        if (N > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(TakeCarvedMemory(N * sizeof(T)));
    }
    void deallocate(T* P, std::size_t N) noexcept { FreeCarvedMemory(P, N * sizeof(T)); }
    friend bool operator==(const TCarvedAllocator&, const TCarvedAllocator&) { return true; }
};
