// The drawing group and the sheet drawing: reading them from the records that carry them (with
// the client data between), writing them back, refusing damaged data, copies, and workbooks with
// drawings read and written through the workbook model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "tests/xlsAdapter/EscherTestSupport.h"
#include "tests/xlsAdapter/XlsWorkbookTestSupport.h"
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUXlsClientData.h"
#include "xlsAdapter/qarnUXlsEscher.h"

using namespace escher_test;
using xlstest::Bytes;
using xlstest::Frame;
using xlstest::MessageOf;
using xlstest::Msg;

namespace {

// The 52-byte OBJ of a comment box with object id Id.
Bytes NoteObj(Word Id) {
    Bytes B = {0x15, 0x00, 0x12, 0x00, 0x19, 0x00, 0x00, 0x00, 0x11, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
               0x0D, 0x00, 0x16, 0x00, 0x00, 0x12, 0x23, 0x8C, 0x6C, 0x50, 0x8B, 0x4D, 0xA8, 0xC5, 0x7B, 0x64,
               0xFF, 0xA8, 0xC5, 0xA3, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    SetWord(B.data(), 6, Id);
    return B;
}

// A TXO of Text (8-bit characters) with its two CONTINUE records.
Bytes TxoFrames(const std::string& Text) {
    Bytes Txo(18, 0);
    SetWord(Txo.data(), 0, 0x0212);
    SetWord(Txo.data(), 10, static_cast<Word>(Text.size()));
    SetWord(Txo.data(), 12, 16);
    Bytes Chars = {0};
    Chars.insert(Chars.end(), Text.begin(), Text.end());
    Bytes Runs(16, 0);
    SetWord(Runs.data(), 8, static_cast<Word>(Text.size()));
    return xlstest::Concat({Frame(0x01B6, Txo), Frame(0x003C, Chars), Frame(0x003C, Runs)});
}

// The tree of one comment box: drawing record, patriarch with its group shape, and a shape with
// an anchor, a client data atom and a client text box atom. Split is where the client data atom
// ends (the OBJ goes there).
struct TCommentTree {
    Bytes Tree;
    size_t Split = 0;
};

TCommentTree CommentTree() {
    const Bytes Dg = Atom(0x0010, escher::Dg, Le32({2, 1025}));
    const Bytes GroupShape = Container(escher::SpContainer, {Atom(0x0001, escher::Spgr, Bytes(16, 0)),
                                                             Atom(0x0002, escher::Sp, Le32({1024, 5}))});
    const Bytes Sp = Atom(0x0CA2, escher::Sp, Le32({1025, 0xA00}));
    const Bytes Anchor = Atom(0x0000, escher::ClientAnchor, AnchorBody(3, 1, 0, 1, 0, 3, 0, 5, 0));
    const Bytes Data = Atom(0x0000, escher::ClientData, {});
    const Bytes TextBox = Atom(0x0000, escher::ClientTextbox, {});
    const Bytes Shape = Container(escher::SpContainer, {Sp, Anchor, Data, TextBox});
    TCommentTree T;
    T.Tree = Container(escher::DgContainer, {Dg, Container(escher::SpgrContainer, {GroupShape, Shape})});
    T.Split = T.Tree.size() - TextBox.size();
    return T;
}

// A drawing group with its records, and a sheet drawing over it read from frames of records.
struct TSheetDrawing {
    TDrawingGroup Group;
    std::unique_ptr<TDrawing> Drawing;

    TSheetDrawing() {
        Group.EnsureDwgGroup();
        // The group knows the drawing the frames hold (drawing 1).
        uint32_t DgId = 0, FirstShapeId = 0;
        Group.RecordCache()->Dgg->GetNewDgIdAndCluster(DgId, FirstShapeId);
        Drawing = std::make_unique<TDrawing>(&Group);
    }
    ~TSheetDrawing() { Drawing.reset(); }

    // Reads the drawing from Frames (the first an MSODRAWING); the header after it is returned.
    TRecordHeader Load(const Bytes& Frames) {
        xlstest::TOpenWorkbook Open = xlstest::OpenStream(Frames);
        TRecordHeader Header;
        auto Records = xlstest::ReadRecords(*Open.File, 1, Header);
        Drawing->LoadFromStream(*Open.File, Header, std::move(Records[0]), nullptr);
        return Header;
    }
    Bytes Save() {
        const int64_t Size = Drawing->TotalSize();
        Bytes Written = xlstest::WriteStream([&](TOle2File& W) { Drawing->SaveToStream(W); });
        return xlstest::WithoutPadding(Written, static_cast<size_t>(Size));
    }
};

Bytes CommentFrames(const std::string& Text) {
    const TCommentTree T = CommentTree();
    return xlstest::Concat({Frame(recid::MsoDrawing, Slice(T.Tree, 0, static_cast<int64_t>(T.Split))),
                            Frame(0x005D, NoteObj(1)),
                            Frame(recid::MsoDrawing, Slice(T.Tree, static_cast<int64_t>(T.Split),
                                                            static_cast<int64_t>(T.Tree.size()))),
                            TxoFrames(Text)});
}

}  // namespace

TEST(DrawingTest, DrawingSplitByObjAndTxoReadsIntoOneTree) {
    TSheetDrawing S;
    const Bytes Frames = CommentFrames("Hi");
    const TRecordHeader After = S.Load(xlstest::Concat({Frames, Frame(0x000A, {})}));
    EXPECT_EQ(After.Id, 0x000A);   // the reader stops at the record after the drawing
    ASSERT_TRUE(S.Drawing->HasTree());
    EXPECT_TRUE(S.Drawing->Root()->Loaded());

    // The OBJ belongs to the client data atom, the TXO to the text box of the same shape.
    TEscherClientDataRecord* Box = S.Drawing->FindObjId(1);
    ASSERT_NE(Box, nullptr);
    EXPECT_NE(dynamic_cast<ZEzObj*>(Box->ClientData()), nullptr);
    auto* Shape = dynamic_cast<TEscherContainerRecord*>(Box->FindRoot());
    ASSERT_NE(Shape, nullptr);
    auto* Text = Shape->FindRec<TEscherClientTextBoxRecord>();
    ASSERT_NE(Text, nullptr);
    auto* Txo = dynamic_cast<TTXO*>(Text->ClientData());
    ASSERT_NE(Txo, nullptr);
    EXPECT_EQ(StringToUtf8(Txo->Value()), "Hi");
    EXPECT_EQ(S.Drawing->FindObjId(2), nullptr);
    EXPECT_EQ(S.Drawing->DrawingCount(), 0);

    // Written back as it was read, and of the size it announced.
    EXPECT_EQ(S.Save(), Frames);
}

TEST(DrawingTest, DamagedDrawingsAreRefused) {
    const TCommentTree T = CommentTree();
    const Bytes FirstPart = Slice(T.Tree, 0, static_cast<int64_t>(T.Split));
    struct TCase {
        const char* Name;
        Bytes Frames;
        std::string Message;
    };
    Bytes Huge = T.Tree;
    SetCardinal(Huge.data(), 8 + 4, 0x00010000);   // the drawing record claims more than its container
    Bytes Negative = T.Tree;
    SetCardinal(Negative.data(), 8 + 4, 0xFFFFFFF0);   // the drawing record's size is negative
    Bytes NotContainer = T.Tree;
    SetWord(NotContainer.data(), 0, 0x0000);
    const TCase Cases[] = {
        {"another record before the tree is complete",
         xlstest::Concat({Frame(recid::MsoDrawing, Slice(T.Tree, 0, 40)), Frame(0x0208, Bytes(16, 0))}),
         Msg(ErrExcelRecordsInvalid)},
        {"client data of the wrong kind", xlstest::Concat({Frame(recid::MsoDrawing, FirstPart), Frame(0x001C, Bytes(12, 0))}),
         Msg(ErrUnsupportedDrawing)},
        {"drawing data where client data is due",
         xlstest::Concat({Frame(recid::MsoDrawing, FirstPart), Frame(recid::MsoDrawing, Bytes(8, 0))}),
         Msg(ErrUnsupportedDrawing)},
        {"a size beyond the data", xlstest::Concat({Frame(recid::MsoDrawing, Huge), Frame(0x000A, {})}),
         Msg(ErrLoadingEscher)},
        {"a negative size", xlstest::Concat({Frame(recid::MsoDrawing, Negative), Frame(0x000A, {})}),
         Msg(ErrLoadingEscher)},
        {"a root that is no container", Frame(recid::MsoDrawing, NotContainer), Msg(ErrLoadingEscher)},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TSheetDrawing S;
        EXPECT_EQ(MessageOf([&] { S.Load(C.Frames); }), C.Message);
    }
    // A drawing that has a tree reads no second one.
    TSheetDrawing S;
    S.Load(CommentFrames("x"));
    EXPECT_EQ(MessageOf([&] { S.Load(CommentFrames("y")); }), Msg(ErrExcelRecordsInvalid));
}

TEST(DrawingTest, DrawingWithoutGroupIsAnAssertion) {
    TDrawing Drawing(nullptr);
    xlstest::TOpenWorkbook Open = xlstest::OpenStream(CommentFrames("x"));
    TRecordHeader Header;
    auto Records = xlstest::ReadRecords(*Open.File, 1, Header);
    EXPECT_THROW(Drawing.LoadFromStream(*Open.File, Header, std::move(Records[0]), nullptr), EAssertionFailed);
}

TEST(DrawingTest, CopyTakesNewIdsAndFreeingGivesClustersBack) {
    TSheetDrawing S;
    S.Load(CommentFrames("Copied"));
    TEscherDggRecord* Dgg = S.Group.RecordCache()->Dgg;
    const uint32_t DrawingsBefore = Dgg->DwgSaved();
    {
        TDrawing Copy(&S.Group);
        Copy.CopyFrom(*S.Drawing, nullptr);
        EXPECT_EQ(Dgg->DwgSaved(), DrawingsBefore + 1);
        ASSERT_NE(Copy.RecordCache().Dg, nullptr);
        EXPECT_NE(Copy.RecordCache().Dg->DrawingId(), S.Drawing->RecordCache().Dg->DrawingId());
        TEscherClientDataRecord* Box = Copy.FindObjId(1);
        ASSERT_NE(Box, nullptr);
        auto* Text = dynamic_cast<TEscherContainerRecord*>(Box->FindRoot())->FindRec<TEscherClientTextBoxRecord>();
        EXPECT_EQ(StringToUtf8(dynamic_cast<TTXO*>(Text->ClientData())->Value()), "Copied");
        EXPECT_EQ(Copy.TotalSize(), S.Drawing->TotalSize());
        Copy.Clear();   // the copy's clusters go back
        EXPECT_EQ(Dgg->DwgSaved(), DrawingsBefore);
        EXPECT_FALSE(Copy.HasTree());
    }
    EXPECT_NO_THROW(S.Drawing.reset());
}

TEST(DrawingTest, DrawingGroupIsCompletedOnlyWhereItLacks) {
    TDrawingGroup Group;
    EXPECT_EQ(Group.TotalSize(), 0);
    Group.EnsureDwgGroup();
    ASSERT_TRUE(Group.HasTree());
    const TEscherRecordList& Children = Group.Root()->ContainedRecords();
    ASSERT_EQ(Children.Count(), 4);
    EXPECT_EQ(Children.Items(0)->Id, escher::Dgg);
    EXPECT_EQ(Children.Items(1)->Id, escher::BStoreContainer);
    EXPECT_EQ(Children.Items(1)->Pre, 0x002F);
    EXPECT_EQ(Children.Items(2)->Id, escher::Opt);
    EXPECT_EQ(Children.Items(3)->Id, escher::SplitMenuColors);
    Group.EnsureDwgGroup();
    EXPECT_EQ(Children.Count(), 4);

    // Read back from what it writes: the same bytes again.
    const int64_t Size = Group.TotalSize();
    const Bytes Written = xlstest::WithoutPadding(xlstest::WriteStream([&](TOle2File& W) { Group.SaveToStream(W); }),
                                                  static_cast<size_t>(Size));
    TDrawingGroup Again;
    xlstest::TOpenWorkbook Open = xlstest::OpenStream(xlstest::Concat({Written, Frame(0x000A, {})}));
    TRecordHeader Header;
    auto Records = xlstest::ReadRecords(*Open.File, 1, Header);
    Again.LoadFromStream(*Open.File, Header, std::move(Records[0]));
    EXPECT_EQ(Again.TotalSize(), Size);
    EXPECT_NE(Again.RecordCache()->BStore, nullptr);
    EXPECT_NE(Again.RecordCache()->Dgg, nullptr);
    // A record of another kind in the middle of the group is refused.
    TDrawingGroup Broken;
    xlstest::TOpenWorkbook Cut =
        xlstest::OpenStream(xlstest::Concat({Frame(recid::MsoDrawingGroup, Slice(Written, 4, 20)), Frame(0x000A, {})}));
    Records = xlstest::ReadRecords(*Cut.File, 1, Header);
    EXPECT_EQ(MessageOf([&] { Broken.LoadFromStream(*Cut.File, Header, std::move(Records[0])); }),
              Msg(ErrExcelRecordsInvalid));
}

// ---------------------------------------------------------------------------------------------
// Workbooks
// ---------------------------------------------------------------------------------------------
namespace {

bool IsDrawingRecord(uint16_t Id) {
    return Id == recid::MsoDrawingGroup || Id == recid::MsoDrawing || Id == 0x005D || Id == 0x01B6 ||
           Id == 0x001C || Id == 0x007F;
}

// The drawing records of every substream, in order, with their data (CONTINUE pieces appended).
std::vector<std::vector<xlsbooktest::TRawRecord>> DrawingRecords(const std::vector<uint8_t>& File) {
    std::vector<std::vector<xlsbooktest::TRawRecord>> Result;
    for (auto& Substream : xlsbooktest::WorkbookRecords(File)) {
        Result.emplace_back();
        for (auto& R : Substream)
            if (IsDrawingRecord(R.Id)) Result.back().push_back(R);
    }
    return Result;
}

}  // namespace

TEST(DrawingTest, WorkbooksWithDrawingsKeepThemRecordForRecord) {
    // LibreOffice's workbooks: pictures and comments, a drawing group over several records,
    // embedded charts, connectors with solver rules.
    const std::filesystem::path Files[] = {FixtureFolder() / "pictures_and_comments.xls",
                                           FixtureFolder() / "large_drawing.xls",
                                           xlsbooktest::DataFolder() / "charts.xls",
                                           xlsbooktest::DataFolder() / "solver_rules.xls"};
    for (const auto& File : Files) {
        SCOPED_TRACE(File.string());
        if (!std::filesystem::exists(File)) continue;
        const std::vector<uint8_t> Original = xlsbooktest::ReadBytes(File);
        auto Xls = xlsbooktest::OpenBytes(Original);
        TWorkbook* Book = Xls->GetTWorkbook();
        ASSERT_TRUE(Book->Globals().DrawingGroup().HasTree());
        EXPECT_TRUE(Book->WorkSheets(0).HasDrawing());
        const std::vector<uint8_t> Saved = xlsbooktest::SaveBytes(*Xls);
        auto Before = DrawingRecords(Original);
        auto After = DrawingRecords(Saved);
        ASSERT_GE(Before.size(), After.size());
        Before.resize(After.size());
        EXPECT_EQ(Before, After);
        // And once more from the engine's own file.
        auto Again = xlsbooktest::OpenBytes(Saved);
        EXPECT_EQ(DrawingRecords(xlsbooktest::SaveBytes(*Again)), After);
    }
}

TEST(DrawingTest, CopiedSheetHasItsOwnDrawing) {
    auto Xls = xlsbooktest::OpenFile(FixtureFolder() / "pictures_and_comments.xls");
    TWorkbook* Book = Xls->GetTWorkbook();
    std::unique_ptr<TSheet> Copy = TSheet::CopyTo(&Book->WorkSheets(1));
    auto* W = dynamic_cast<TWorkSheet*>(Copy.get());
    ASSERT_NE(W, nullptr);
    EXPECT_EQ(W->DrawingCount(), Book->WorkSheets(1).DrawingCount());
    EXPECT_NE(W->Drawing().RecordCache().Dg->DrawingId(), Book->WorkSheets(1).Drawing().RecordCache().Dg->DrawingId());
    EXPECT_EQ(W->TotalSize(), Book->WorkSheets(1).TotalSize());
}

// Every picture of every worksheet: kind, bytes and anchor.
namespace {

struct TSheetPicture {
    int Sheet;
    TXlsImgTypes Kind;
    Bytes Data;
    TClientAnchor Anchor;
    bool operator==(const TSheetPicture& O) const {
        return Sheet == O.Sheet && Kind == O.Kind && Data == O.Data &&
               std::memcmp(&Anchor, &O.Anchor, sizeof Anchor) == 0;
    }
};

std::vector<TSheetPicture> AllPictures(TXLSFile& Xls) {
    std::vector<TSheetPicture> Result;
    for (int S = 1; S <= Xls.SheetCount(); ++S) {
        Xls.SetActiveSheet(S);
        for (int I = 0; I < Xls.GetPicturesCount(-1); ++I) {
            TSheetPicture P{S, xli_Unknown, {}, {}};
            TMemoryStream Out;
            Xls.GetPicture(-1, I, &Out, P.Kind, P.Anchor);
            P.Data = Out.Bytes();
            Result.push_back(P);
        }
    }
    return Result;
}

}  // namespace

TEST(DrawingTest, CorpusWorkbooksKeepTheirPicturesThroughARoundTrip) {
    SKIP_WITHOUT_CORPUS();
    int Workbooks = 0, Pictures = 0;
    const int Opened = xlsbooktest::ForEachCorpusWorkbook([&](const std::filesystem::path&, TXLSFile& Xls) {
        if (!Xls.GetTWorkbook()->Globals().DrawingGroup().HasTree()) return;
        ++Workbooks;
        const std::vector<TSheetPicture> Before = AllPictures(Xls);
        Pictures += static_cast<int>(Before.size());
        auto Again = xlsbooktest::OpenBytes(xlsbooktest::SaveBytes(Xls));
        EXPECT_TRUE(AllPictures(*Again) == Before);
    });
    // Not opened: not workbooks the engine reads (encrypted, another format ...).
    const int NotOpened = static_cast<int>(xlsbooktest::CorpusWorkbooks().size()) - Opened;
    std::printf("%d corpus workbooks with drawings, %d pictures kept through a round trip (%d files not opened)\n",
                Workbooks, Pictures, NotOpened);
    EXPECT_EQ(Workbooks, 17);
}

TEST(DrawingTest, AutoFilterButtonsAndCommentBoxes) {
    TDrawingGroup Group;
    TDrawing Drawing(&Group);
    Drawing.AddAutoFilter(3, 5, 4, nullptr);   // no columns: nothing, not even a drawing
    EXPECT_FALSE(Drawing.HasTree());
    Drawing.AddAutoFilter(0, 0, 2, nullptr);
    ASSERT_TRUE(Group.HasTree());             // the group was completed first
    const TEscherAnchorCache& Anchors = *Drawing.RecordCache().Anchor;
    ASSERT_EQ(Anchors.Count(), 3);
    for (int C = 0; C < 3; ++C) {
        const TClientAnchor A = Anchors.Items(C)->GetAnchor();
        EXPECT_EQ(A.Flag, 1);
        EXPECT_EQ(A.Col1, C);
        EXPECT_EQ(A.Col2, C + 1);
        EXPECT_EQ(A.Row1, 0);
        EXPECT_EQ(A.Row2, 1);
        EXPECT_EQ(A.Dx2, 0);
    }
    // A comment box between them: its own object id, a text box, anchor flag 3.
    TImageProperties Box;
    Box.Col1 = 4;
    Box.Row1 = 1;
    Box.Col2 = 6;
    Box.Row2 = 5;
    TEscherClientDataRecord* Comment = Drawing.AddNewComment(Box, 1200, nullptr);
    ASSERT_NE(Comment, nullptr);
    EXPECT_EQ(Comment->ObjId(), 4);
    EXPECT_EQ(Drawing.FindObjId(4), Comment);
    auto* Shape = dynamic_cast<TEscherSpContainerRecord*>(Comment->FindRoot());
    ASSERT_NE(Shape, nullptr);
    EXPECT_NE(Shape->FindRec<TEscherClientTextBoxRecord>(), nullptr);
    EXPECT_EQ(Shape->ClientAnchor->GetAnchor().Flag, 3);
    EXPECT_EQ(Shape->SP->Instance(), 0x0CA);
    EXPECT_EQ(Drawing.DrawingCount(), 0);   // buttons and boxes are no pictures

    // The buttons go, the box stays; the drawing keeps its patriarch.
    Drawing.RemoveAutoFilter();
    EXPECT_EQ(Anchors.Count(), 1);
    EXPECT_EQ(Drawing.FindObjId(4), Comment);
    Drawing.RemoveShape(Comment);
    EXPECT_EQ(Anchors.Count(), 0);
    EXPECT_NE(Drawing.RecordCache().Patriarch, nullptr);
    EXPECT_EQ(Drawing.FindObjId(4), nullptr);

    // Written and read back: the same bytes.
    const int64_t Size = Drawing.TotalSize();
    const Bytes Written =
        xlstest::WithoutPadding(xlstest::WriteStream([&](TOle2File& W) { Drawing.SaveToStream(W); }), static_cast<size_t>(Size));
    TDrawing Again(&Group);
    xlstest::TOpenWorkbook Open = xlstest::OpenStream(xlstest::Concat({Written, Frame(0x000A, {})}));
    TRecordHeader Header;
    auto Records = xlstest::ReadRecords(*Open.File, 1, Header);
    Again.LoadFromStream(*Open.File, Header, std::move(Records[0]), nullptr);
    EXPECT_EQ(Again.TotalSize(), Size);
}

TEST(DrawingTest, DamagedSizesInARealWorkbookAreRefusedOrRead) {
    // Every 32-bit field of the drawing records, in turn, made negative or huge: the workbook
    // either opens (and saves) or is refused with an engine message; nothing else happens. A
    // damaged sheet drawing is mostly kept as it was read, a damaged drawing group refused.
    const Bytes Stream = ReadWorkbookStream(FixtureFolder() / "pictures_and_comments.xls");
    std::vector<int64_t> Positions = RecordPositions(Stream, recid::MsoDrawing);
    for (int64_t P : RecordPositions(Stream, recid::MsoDrawingGroup)) Positions.push_back(P);
    int Opened = 0, Refused = 0, Kept = 0;
    for (int64_t Record : Positions) {
        const int Size = GetWord(Stream.data(), Record + 2);
        for (int Offset = 4; Offset + 4 <= Size; Offset += 8) {
            for (uint32_t Value : {0xFFFFFFF0u, 0x7FFFFFF0u, 0x00001000u}) {
                Bytes Damaged = Stream;
                SetCardinal(Damaged.data(), Record + 4 + Offset, Value);
                try {
                    auto Xls = xlsbooktest::OpenBytes(xlstest::BuildCompoundFile(Damaged));
                    xlsbooktest::SaveBytes(*Xls);
                    ++Opened;
                    for (int S = 0; S < Xls->GetTWorkbook()->Sheets().Count(); ++S)
                        if (auto* W = dynamic_cast<TWorkSheet*>(Xls->GetTWorkbook()->Sheets().Items(S)))
                            Kept += W->Drawing().IsKeptUnread();
                } catch (const Exception&) {
                    ++Refused;
                }
            }
        }
    }
    EXPECT_GT(Refused + Kept, 50);
    EXPECT_GT(Kept, 0);
    EXPECT_GT(Refused, 0);
    std::printf("damaged drawing sizes: %d refused, %d read (%d sheet drawings kept unread)\n", Refused, Opened, Kept);
}

TEST(DrawingTest, EmbeddedChartsFollowRowsInsertedAndDeletedThroughTheAccessClass) {
    const auto File = xlsbooktest::DataFolder() / "charts.xls";
    if (!std::filesystem::exists(File)) GTEST_SKIP() << "missing " << File;
    auto Xls = xlsbooktest::OpenFile(File);
    // Every kept record, the charts' series formulas among them.
    auto Kept = [](const std::vector<uint8_t>& Book) {
        std::vector<std::vector<xlsbooktest::TRawRecord>> Result;
        for (auto& Substream : xlsbooktest::WorkbookRecords(Book)) {
            Result.emplace_back();
            for (auto& R : Substream)
                if (!xlsbooktest::IsInterpreted(R.Id)) Result.back().push_back(R);
        }
        return Result;
    };
    const auto Before = Kept(xlsbooktest::SaveBytes(*Xls));
    TWorkSheet& Sheet = Xls->GetTWorkbook()->WorkSheets(0);
    ASSERT_TRUE(Sheet.Drawing().HasEmbeddedCharts());
    const TEscherAnchorCache& Anchors = *Sheet.Drawing().RecordCache().Anchor;
    ASSERT_GT(Anchors.Count(), 0);
    const TClientAnchor Chart = Anchors.Items(0)->GetAnchor();
    ASSERT_EQ(Chart.Flag, 3);   // LibreOffice's charts keep their place on the sheet
    // Two blank rows at the top (copies of an empty row far down): the chart's series move down,
    // the chart keeps its place; taken away again, everything is as it was.
    Xls->SetActiveSheet(1);
    Xls->InsertAndCopyRows(1000, 1000, 1, 2, false);
    EXPECT_EQ(Anchors.Items(0)->GetAnchor().Row1, Chart.Row1);
    EXPECT_NE(Kept(xlsbooktest::SaveBytes(*Xls)), Before);
    Xls->DeleteRows(1, 2);
    EXPECT_EQ(Anchors.Items(0)->GetAnchor().Row1, Chart.Row1);
    EXPECT_EQ(Kept(xlsbooktest::SaveBytes(*Xls)), Before);
}
