#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>
#include "host/rtl/HeapMemory.h"

namespace {

constexpr std::size_t Mib = std::size_t(1) << 20;

struct TPiece {
    std::uint8_t* P;
    std::size_t Size;
};

// Pieces of the sizes given in turn, each filled with its own number's low byte.
std::vector<TPiece> TakePieces(std::size_t Count, const std::vector<std::size_t>& Sizes) {
    std::vector<TPiece> Pieces;
    for (std::size_t i = 0; i < Count; ++i) {
        const std::size_t Size = Sizes[i % Sizes.size()];
        auto* P = static_cast<std::uint8_t*>(TakeCarvedMemory(Size));
        std::memset(P, int(i & 0xFF), Size);
        Pieces.push_back({P, Size});
    }
    return Pieces;
}

void FreePieces(const std::vector<TPiece>& Pieces) {
    for (const TPiece& Piece : Pieces) FreeCarvedMemory(Piece.P, Piece.Size);
}

}  // namespace

TEST(HeapMemoryTest, CarvedPiecesAreAlignedAndKeepTheirOwnBytes) {
    const std::vector<TPiece> Pieces = TakePieces(20000, {1, 24, 42, 336, 8192});
    for (std::size_t i = 0; i < Pieces.size(); ++i) {
        const TPiece& Piece = Pieces[i];
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(Piece.P) % 16, 0u) << i;
        const bool Intact = std::all_of(Piece.P, Piece.P + Piece.Size, [&](std::uint8_t B) { return B == (i & 0xFF); });
        ASSERT_TRUE(Intact) << "piece " << i << " was written over";
    }
    FreePieces(Pieces);
}

TEST(HeapMemoryTest, BlocksGoBackToTheSystemWithTheirLastPiece) {
    const std::size_t Before = CarvedBytesHeld();
    const std::vector<TPiece> Pieces = TakePieces(40000, {48, 336});   // about 7.5 MB
    const std::size_t Holding = CarvedBytesHeld();
    if (CarvedInBlocks) {
        EXPECT_GE(Holding, Before + 6 * Mib);
    }
    // Every other piece freed: each block still holds pieces.
    std::vector<TPiece> Odd, Even;
    for (std::size_t i = 0; i < Pieces.size(); ++i) (i % 2 ? Odd : Even).push_back(Pieces[i]);
    FreePieces(Odd);
    EXPECT_EQ(CarvedBytesHeld(), Holding);
    FreePieces(Even);
    // Only the block still being carved from may stay.
    EXPECT_LE(CarvedBytesHeld(), Before + 2 * Mib);
    if (!CarvedInBlocks) {
        EXPECT_EQ(CarvedBytesHeld(), 0u);
    }
}

TEST(HeapMemoryTest, LargePiecesComeFromTheHeap) {
    const std::size_t Before = CarvedBytesHeld();
    const std::vector<TPiece> Pieces = TakePieces(64, {LargestCarvedPiece + 1, 1 << 20});
    EXPECT_EQ(CarvedBytesHeld(), Before);
    FreePieces(Pieces);
}

TEST(HeapMemoryTest, PiecesFreedOnAnotherThreadGiveTheirBlocksBack) {
    const std::size_t Before = CarvedBytesHeld();
    std::vector<TPiece> Pieces;
    std::thread Carver([&] { Pieces = TakePieces(30000, {336}); });   // about 10 MB
    Carver.join();
    if (CarvedInBlocks) {
        EXPECT_GE(CarvedBytesHeld(), Before + 8 * Mib);
    }
    FreePieces(Pieces);
    // The carving thread has ended: its last block goes too.
    EXPECT_LE(CarvedBytesHeld(), Before);
}

TEST(HeapMemoryTest, ContainersKeepTheirElementsInCarvedMemory) {
    std::vector<int, TCarvedAllocator<int>> Numbers;
    for (int i = 0; i < 3000; ++i) Numbers.push_back(i * 7);   // grows past the largest carved piece
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(Numbers[std::size_t(i)], i * 7);
    std::vector<int, TCarvedAllocator<int>> Moved = std::move(Numbers);
    EXPECT_EQ(Moved.size(), 3000u);
    EXPECT_EQ(Moved.back(), 2999 * 7);
}
