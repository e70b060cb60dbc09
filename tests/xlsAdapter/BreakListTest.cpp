// Writing drawing trees over BIFF records: breaks every 8224 bytes into CONTINUE records, Escher
// headers split across a break, client data written between drawing records, and the sizes the
// first walk reports.
#include <gtest/gtest.h>

#include "tests/xlsAdapter/EscherTestSupport.h"
#include "xlsAdapter/qarnUBreakList.h"

using namespace escher_test;
using xlstest::Bytes;
using xlstest::Concat;
using xlstest::Filler;
using xlstest::Frame;

namespace {

struct TFrame {
    Word Id;
    Bytes Data;
};

// The BIFF frames of a written stream.
std::vector<TFrame> Frames(const Bytes& Stream) {
    std::vector<TFrame> Result;
    size_t Pos = 0;
    while (Pos + 4 <= Stream.size()) {
        const Word Id = GetWord(Stream.data(), static_cast<int64_t>(Pos));
        const Word Size = GetWord(Stream.data(), static_cast<int64_t>(Pos) + 2);
        Result.push_back({Id, Slice(Stream, static_cast<int64_t>(Pos + 4), static_cast<int64_t>(Pos + 4 + Size))});
        Pos += 4 + Size;
    }
    return Result;
}

// The drawing bytes of the frames, joined again.
Bytes Joined(const std::vector<TFrame>& F) {
    Bytes B;
    for (const TFrame& X : F) B.insert(B.end(), X.Data.begin(), X.Data.end());
    return B;
}

// A loaded tree of an unknown atom whose body makes the whole tree TreeSize bytes.
struct TOneAtomTree {
    TEscherDwgGroupCache Group;
    TLoadedTree Tree;
    Bytes Data;
    explicit TOneAtomTree(size_t TreeSize, Word RootId = escher::DgContainer) {
        Data = Container(RootId, {Atom(0, 0xF123, Filler(TreeSize - 16))});
        LoadFromBytes(Tree, Group, Data, {4000, 4000, 4000, 4000, 4000});
    }
};

}  // namespace

TEST(BreakList, PositionsIdsAndSizes) {
    TBreakList List(100);
    List.Add(0x00EC, 0);
    List.Add(0x003C, 8224);
    List.Add(0x00EC, 50);
    List.Add(0, 8);
    EXPECT_EQ(List.AcumSize(), 100);
    EXPECT_EQ(List.CurrentId(), 0x00EC);
    EXPECT_EQ(List.CurrentSize(), 8224);
    List.IncCurrent();
    EXPECT_EQ(List.AcumSize(), 100 + 8224 + 4);
    EXPECT_EQ(List.CurrentId(), 0x003C);
    EXPECT_EQ(List.CurrentSize(), 50);
    List.AddToZeroPos(30);   // client data written before the next break
    List.IncCurrent();
    EXPECT_EQ(List.AcumSize(), 130 + 8224 + 50 + 8);
    List.IncCurrent();
    EXPECT_EQ(List.CurrentId(), 0);
    // Reading past the list is a logical error.
    EXPECT_THROW(List.CurrentSize(), Exception);
    List.IncCurrent();
    EXPECT_THROW(List.AcumSize(), Exception);
    EXPECT_THROW(List.CurrentId(), Exception);
    try {
        List.CurrentId();
    } catch (const Exception& E) {
        EXPECT_STREQ(E.what(), "Vesk: Logical Error");
    }
}

TEST(BreakList, TreesSplitAt8224BytesAndReassemble) {
    struct TCase {
        size_t TreeSize;
        std::vector<size_t> RecordSizes;   // data sizes of the BIFF records written
    };
    const TCase Cases[] = {
        {100, {100}},
        {8224, {8224}},
        {8225, {8224, 1}},
        {8224 * 2, {8224, 8224}},
        {8224 * 3 + 17, {8224, 8224, 8224, 17}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.TreeSize);
        TOneAtomTree T(C.TreeSize);
        ASSERT_TRUE(T.Tree.Root->Loaded());
        const Bytes Written = SaveTree(*T.Tree.Root, recid::MsoDrawing);
        EXPECT_EQ(EscherTreeTotalSize(*T.Tree.Root, recid::MsoDrawing), static_cast<int64_t>(Written.size()));
        const std::vector<TFrame> F = Frames(Written);
        ASSERT_EQ(F.size(), C.RecordSizes.size());
        for (size_t I = 0; I < F.size(); ++I) {
            EXPECT_EQ(F[I].Id, I == 0 ? recid::MsoDrawing : recid::Continue);
            EXPECT_EQ(F[I].Data.size(), C.RecordSizes[I]);
        }
        EXPECT_EQ(Joined(F), T.Data);
        // Read back from the written records, the tree writes the same bytes again.
        xlstest::TOpenWorkbook Open = xlstest::OpenStream(Concat({Written, Frame(0x000A, {})}));
        TRecordHeader Header;
        SeekRecord(*Open.File, 0, Header);
        TLoadedTree Again;
        LoadTree(*Open.File, Header, recid::MsoDrawing, T.Group, Again);
        EXPECT_EQ(SaveTree(*Again.Root, recid::MsoDrawing), Written);
    }
}

TEST(BreakList, DrawingGroupsContinueInContinueRecords) {
    TOneAtomTree T(20000, escher::DggContainer);
    const std::vector<TFrame> F = Frames(SaveTree(*T.Tree.Root, recid::MsoDrawingGroup));
    ASSERT_EQ(F.size(), 3u);
    EXPECT_EQ(F[0].Id, recid::MsoDrawingGroup);
    EXPECT_EQ(F[1].Id, recid::Continue);
    EXPECT_EQ(F[2].Id, recid::Continue);
    EXPECT_EQ(F[2].Data.size(), 20000u - 2 * 8224);
}

TEST(BreakList, AnEscherHeaderSplitsAcrossTheBreak) {
    // The second atom's header starts 3 bytes before the limit: 3 bytes, a CONTINUE header, 5 bytes.
    const Bytes Tree = Container(escher::DgContainer, {Atom(0, 0xF123, Filler(8224 - 3 - 16)), Atom(0, 0xF124, Filler(40))});
    TEscherDwgGroupCache Group;
    TLoadedTree Loaded;
    LoadFromBytes(Loaded, Group, Tree, {8000});
    const Bytes Written = SaveTree(*Loaded.Root, recid::MsoDrawing);
    const Bytes SecondHeader = Slice(Tree, 8224 - 3, 8224 + 5);
    EXPECT_EQ(Slice(Written, 4 + 8224 - 3, 4 + 8224), Slice(SecondHeader, 0, 3));
    EXPECT_EQ(GetWord(Written.data(), 4 + 8224), recid::Continue);
    EXPECT_EQ(GetWord(Written.data(), 4 + 8224 + 2), 45);
    EXPECT_EQ(Slice(Written, 8 + 8224, 8 + 8224 + 5), Slice(SecondHeader, 3, 8));
}

TEST(BreakList, ClientDataGoesBetweenDrawingRecords) {
    TRawClientDataRegistration Registration;
    // OBJ and TXO records as the client data of a shape, then another shape.
    const Bytes Obj = Concat({Le16({0x15, 0x12, 0x19, 7, 0x4011}), Bytes(12, 0), Le16({0, 0})});
    const Bytes Txo = Concat({Le16({0x212}), Bytes(8, 0), Le16({3, 16}), Bytes(4, 0)});
    const Bytes Text = {0, 'a', 'b', 'c'};
    const Bytes Runs = Concat({Bytes(8, 0), Le16({3}), Bytes(6, 0)});
    // A comment box: its client data atom and then its text box, then another shape.
    const Bytes Box = Container(escher::SpContainer, {Atom(0x0CA2, escher::Sp, Le32({1025, 0xA00})),
                                                      Atom(0, escher::ClientData, {}), Atom(0, escher::ClientTextbox, {})});
    const Bytes Full = Container(escher::DgContainer, {Box, Shape(1026)});
    const size_t AfterData = 8 + Box.size() - 8, AfterBox = 8 + Box.size();
    const Bytes D1 = Slice(Full, 0, AfterData), Drawing2 = Slice(Full, AfterData, AfterBox),
                Drawing3 = Slice(Full, AfterBox, Full.size());
    const Bytes Stream = Concat({Frame(recid::MsoDrawing, D1), Frame(0x005D, Obj), Frame(recid::MsoDrawing, Drawing2),
                                 Frame(0x01B6, Txo), Frame(recid::Continue, Text), Frame(recid::Continue, Runs),
                                 Frame(recid::MsoDrawing, Drawing3), Frame(0x000A, {})});
    xlstest::TOpenWorkbook Open = xlstest::OpenStream(Stream);
    TRecordHeader Header;
    SeekRecord(*Open.File, 0, Header);
    TEscherDwgGroupCache Group;
    TLoadedTree Tree;
    LoadTree(*Open.File, Header, recid::MsoDrawing, Group, Tree);
    ASSERT_TRUE(Tree.Root->Loaded());
    EXPECT_EQ(Header.Id, 0x000A);
    ASSERT_EQ(Tree.Cache.Obj->Count(), 2);
    EXPECT_EQ(Tree.Cache.Obj->Items(0)->ObjId(), 7);
    EXPECT_EQ(Tree.Cache.MaxObjId, 7);
    const Bytes Written = SaveTree(*Tree.Root, recid::MsoDrawing);
    EXPECT_EQ(Written, Slice(Stream, 0, Stream.size() - 4));
    const std::vector<TFrame> F = Frames(Written);
    const Word Ids[] = {recid::MsoDrawing, 0x005D, recid::MsoDrawing, 0x01B6, recid::Continue, recid::Continue, recid::MsoDrawing};
    ASSERT_EQ(F.size(), 7u);
    for (size_t I = 0; I < 7; ++I) EXPECT_EQ(F[I].Id, Ids[I]);
    EXPECT_EQ(F[2].Data.size(), 8u);
}

TEST(BreakList, ARecordSavedBeforeItIsCompleteIsRefused) {
    Bytes Tree = Container(escher::DgContainer, {Atom(0, 0xF123, Filler(40))});
    TEscherDwgGroupCache Group;
    TLoadedTree Loaded;
    LoadFromBytes(Loaded, Group, Slice(Tree, 0, 30));
    ASSERT_FALSE(Loaded.Root->Loaded());
    try {
        SaveTree(*Loaded.Root, recid::MsoDrawing);
        FAIL() << "an incomplete tree was written";
    } catch (const Exception& E) {
        EXPECT_STREQ(E.what(), "Escher record is not fully loaded");
    }
}

TEST(BreakList, ABreakListThatDoesNotMatchTheTreeIsALogicalError) {
    TOneAtomTree T(9000);
    // Breaks of a smaller tree: the bytes written run past the last break.
    TBreakList Wrong(0);
    int NextPos = 0, NextDwg = recid::MsoDrawing;
    int64_t RealSize = 0;
    TOneAtomTree Small(100);
    Small.Tree.Root->SplitRecords(NextPos, RealSize, NextDwg, &Wrong);
    Wrong.Add(0, NextPos);
    try {
        xlstest::WriteStream([&](TOle2File& W) { T.Tree.Root->SaveToStream(W, Wrong); });
        FAIL() << "a mismatched break list was accepted";
    } catch (const Exception& E) {
        EXPECT_STREQ(E.what(), "Vesk: Logical Error");
    }
}
