// The binary grid stream: exact records, a round trip between two grids with texts,
// properties, merges, nodes and graphics, and damaged or foreign streams refused or tamed.
#include "host/rtl/HeapMemory.h"
#include "host/rtl/Strings.h"
#include "tests/grid/GridTestUtil.h"

using namespace GridTests;

namespace {
using Bytes = std::vector<uint8_t>;
Bytes Str(const char* S) { return Bytes(S, S + strlen(S)); }
Bytes Cat(std::initializer_list<Bytes> Parts) {
    Bytes R;
    for (const Bytes& P : Parts) R.insert(R.end(), P.begin(), P.end());
    return R;
}
Bytes Short(const char* S) { return Cat({{uint8_t(strlen(S))}, Str(S)}); }

class BinStream : public GridTest {
protected:
    Bytes Save(TKivStringGrid& Grid, TGridRect R) {
        TMemoryStream M;
        Grid.SaveRectToBinStream(R, M);
        return M.Bytes();
    }
    void Load(TKivStringGrid& Grid, const Bytes& B, TPoint At = {0, 0}) {
        TBytesStream S(B);
        if (At.X == 0 && At.Y == 0) Grid.LoadFromBinStream(S);
        else Grid.LoadAtPointFromBinStream(At, S);
    }
    // Texts of every cell, for "left as it was" checks.
    std::vector<String> Snapshot(TKivStringGrid& Grid) {
        std::vector<String> S;
        S.push_back(IntToStr(Grid.RowCount()) + u"x" + IntToStr(Grid.ColCount()));
        for (int r = 0; r < Grid.RowCount(); ++r)
            for (int c = 0; c < Grid.ColCount(); ++c) S.push_back(Grid.GridCells(c, r) + IntToStr(Grid.Colors(c, r)));
        return S;
    }
};
}  // namespace

TEST_F(BinStream, TwoPlainCellsGiveThreeRecordsOfExactBytes) {
    G->SetCells(1, 2, u"x");
    const Bytes B = Save(*G, TGridRect{1, 2, 2, 2});
    const Bytes Expected = Cat({
        Str("TPF0"), Short("TGridPropIO"), {0},
        Short("ColCount"), {0x02, 0x02},
        Short("RowCount"), {0x02, 0x01},
        Short("ColWidths"), {0x06}, Short("64,64"),
        Short("RowHeights"), {0x06}, Short("22"),
        Short("FullGrid"), {0x08},
        Short("ID"), {0x02, 0x00},
        {0x00, 0x00},
        Str("TPF0"), Short("TGridCellIO"), {0},
        Short("Col"), {0x02, 0x01}, Short("Row"), {0x02, 0x02},
        Short("Cell"), {0x06, 0x01, 'x'},
        Short("HasProp"), {0x08},
        {0x00, 0x00},
        Str("TPF0"), Short("TGridCellIO"), {0},
        Short("Col"), {0x02, 0x02}, Short("Row"), {0x02, 0x02},
        Short("HasProp"), {0x08},
        {0x00, 0x00},
    });
    EXPECT_EQ(B, Expected);
}

TEST_F(BinStream, PropertiesRecordWritesColoursAsIdentifiersOrNumbers) {
    G->SetColors(1, 1, clNone);
    G->CellProperties(1, 1)->FontColor = 0x2A3B4C;
    G->SetFontStyles(1, 1, TFontStyles{fsBold, fsStrikeOut});
    G->CellProperties(1, 1)->FontName.clear();
    const Bytes B = Save(*G, TGridRect{1, 1, 1, 1});
    auto Has = [&](const Bytes& Needle) { return std::search(B.begin(), B.end(), Needle.begin(), Needle.end()) != B.end(); };
    EXPECT_TRUE(Has(Cat({Short("CellProperties.BrushColor"), {0x07}, Short("clNone")})));
    EXPECT_TRUE(Has(Cat({Short("CellProperties.FontColor"), {0x04, 0x4C, 0x3B, 0x2A, 0x00}})));
    EXPECT_TRUE(Has(Cat({Short("CellProperties.FontStyle"), {0x0B}, Short("fsBold"), Short("fsStrikeOut"), {0x00}})));
    EXPECT_TRUE(Has(Cat({Short("CellProperties.Alignment"), {0x07}, Short("taLeftJustify")})));
    EXPECT_TRUE(Has(Cat({Short("HasGraphic"), {0x08}})));
    EXPECT_FALSE(Has(Str("CellProperties.FontName")));   // empty strings are left out
}

TEST_F(BinStream, AFullGridTravelsToAnotherGrid) {
    G->SetColCount(6);
    G->SetRowCount(8);
    FillCoords();
    G->SetColWidths(2, 90);
    G->SetRowHeights(3, 40);
    G->SetCells(1, 1, u"caf\u00e9 \u4e2d");
    G->SetColors(2, 2, clRed);
    G->SetColorsTo(2, 2, clBlue);
    G->SetAlignments(2, 2, taRightJustify);
    G->SetFontStyles(2, 2, TFontStyles{fsItalic});
    G->MergeCells(3, 1, 2, 2);
    G->AddNode(4, 3);
    G->CreateCellGraphic(1, 5)->SetCheckBox(true, false, true, haBeforeText, vaCenter);
    auto* Bmp = new TBitmap;
    Bmp->SetSize(4, 3);
    TCellGraphic* BG = G->CreateCellGraphic(2, 5);
    BG->SetBitmap(Bmp, true, haLeft, vaTop);
    BG->CellCreated = true;
    TCellGraphic* RG = G->CreateCellGraphic(3, 5);
    auto* Options = new TStringList;
    Options->Add(u"one");
    Options->Add(u"two");
    RG->CellType = ctRadio;
    RG->SetCellBitmap(Options);
    RG->CellCreated = true;
    RG->CellIndex = 1;
    TCellGraphic* PG = G->CreateCellGraphic(4, 6);
    PG->CellType = ctProgress;
    PG->SetCellBitmapColor(clRed);
    PG->CellValue = 2.5;

    const Bytes B = Save(*G, TGridRect{0, 0, 5, 7});
    TTestGrid Other;
    Load(Other, B);
    EXPECT_EQ(Other.RowCount(), 8);
    EXPECT_EQ(Other.ColCount(), 6);
    EXPECT_EQ(Other.ColWidths(2), 90);
    EXPECT_EQ(Other.RowHeights(3), 40);
    EXPECT_EQ(Other.Cells(1, 1), u"caf\u00e9 \u4e2d");
    EXPECT_EQ(Other.Cells(5, 7), u"5,7");
    EXPECT_EQ(Other.Colors(2, 2), clRed);
    EXPECT_EQ(Other.ColorsTo(2, 2), clBlue);
    EXPECT_EQ(Other.Alignments(2, 2), taRightJustify);
    EXPECT_EQ(Other.FontStyles(2, 2), TFontStyles{fsItalic});
    EXPECT_EQ(Other.CellSpan(4, 2), (TPoint{1, 1}));
    EXPECT_EQ(Other.Cells(4, 2), Other.Cells(3, 1));
    EXPECT_EQ(Other.NumNodes(), 1);
    EXPECT_EQ(Other.GetNodeSpan(4), 3);
    EXPECT_EQ(Other.GetCellType(1, 5), ctCheckBox);
    EXPECT_TRUE(Other.GetCellGraphic(1, 5)->CellBoolean);
    auto* LoadedBmp = dynamic_cast<TBitmap*>(Other.GetCellGraphic(2, 5)->CellBitmap());
    ASSERT_NE(LoadedBmp, nullptr);
    EXPECT_EQ(LoadedBmp->Width(), 4);
    auto* LoadedOptions = dynamic_cast<TStringList*>(Other.GetCellGraphic(3, 5)->CellBitmap());
    ASSERT_NE(LoadedOptions, nullptr);
    EXPECT_EQ(LoadedOptions->Strings(1), u"two");
    EXPECT_EQ(Other.GetCellGraphic(3, 5)->CellIndex, 1);
    // A progress bar's colours stay behind; its value comes along.
    EXPECT_EQ(Other.GetCellGraphic(4, 6)->CellBitmapColor(), 0);
    EXPECT_EQ(Other.GetCellGraphic(4, 6)->CellValue, 2.5);
    // Written again, the second grid gives the same bytes.
    EXPECT_EQ(Save(Other, TGridRect{0, 0, 5, 7}), B);
}

TEST_F(BinStream, NotOwnedBitmapsDoNotTravel) {
    TBitmap Bmp;
    Bmp.SetSize(2, 2);
    G->CreateCellGraphic(1, 1)->SetBitmap(&Bmp, false, haLeft, vaTop);
    TTestGrid Other;
    Load(Other, Save(*G, TGridRect{0, 0, 4, 9}));
    EXPECT_EQ(Other.GetCellType(1, 1), ctEmpty);
    G->RemoveCellGraphic(1, 1);
}

TEST_F(BinStream, PartialRectanglesLandAtThePointOrTheirOwnPlace) {
    FillCoords();
    const Bytes Part = Save(*G, TGridRect{3, 5, 4, 6});
    TTestGrid A;
    Load(A, Part, TPoint{1, 1});
    EXPECT_EQ(StringToUtf8(A.Cells(1, 1)), "3,5");
    EXPECT_EQ(StringToUtf8(A.Cells(2, 2)), "4,6");
    TTestGrid B;
    TBytesStream S(Part);
    B.LoadAtPointFromBinStream(TPoint{0, 0}, S);
    EXPECT_EQ(StringToUtf8(B.Cells(0, 0)), "3,5");
    EXPECT_EQ(B.RowCount(), 10);   // never enlarged by a partial rectangle
}

TEST_F(BinStream, EmptyCellTextReadsBackEmptyAndAStrayByteIsIgnored) {
    G->SetCells(1, 1, u"a");
    Bytes B = Save(*G, TGridRect{0, 0, 4, 9});
    B.push_back(0x00);
    TTestGrid Other;
    FillCoords();
    Other.SetCells(2, 1, u"old");
    Load(Other, B);
    EXPECT_EQ(StringToUtf8(Other.Cells(1, 1)), "a");
    EXPECT_EQ(StringToUtf8(Other.Cells(2, 1)), "");
}

TEST_F(BinStream, TruncatedStreamsAreRefusedOrLoadWholeRecords) {
    G->SetColors(1, 1, clRed);
    G->SetCells(2, 2, u"text");
    G->CreateCellGraphic(3, 3)->SetCheckBox(true, false, false, haLeft, vaTop);
    const Bytes B = Save(*G, TGridRect{0, 0, 4, 9});
    TTestGrid Other;
    Other.SetCells(1, 1, u"before");
    Other.SetColors(3, 3, clGreen);
    const auto Before = Snapshot(Other);
    int Refused = 0;
    for (size_t n = 0; n < B.size(); n += 7) {
        SCOPED_TRACE(n);
        TTestGrid T;
        T.SetCells(1, 1, u"before");
        T.SetColors(3, 3, clGreen);
        try {
            Load(T, Bytes(B.begin(), B.begin() + long(n)));
        } catch (const EKivGridError&) {
            ++Refused;
            EXPECT_EQ(Snapshot(T), Before);
        }
    }
    EXPECT_GT(Refused, 0);
}

TEST_F(BinStream, DamagedStreamsAreRefusedWithTheGridsError) {
    const Bytes Good = Save(*G, TGridRect{0, 0, 1, 1});
    Bytes BadSig = Good;
    BadSig[3] = '1';
    Bytes Huge = Cat({Str("TPF0"), Short("TGridPropIO"), {0}, Short("ColCount"), {0x04, 0xFF, 0xFF, 0xFF, 0x7F},
                      Short("RowCount"), {0x04, 0xFF, 0xFF, 0xFF, 0x7F}, Short("FullGrid"), {0x09}, {0, 0}});
    Bytes BadWidths = Cat({Str("TPF0"), Short("TGridPropIO"), {0}, Short("ColCount"), {0x02, 0x02}, Short("RowCount"),
                           {0x02, 0x01}, Short("ColWidths"), {0x06}, Short("64,x"), Short("FullGrid"), {0x09}, {0, 0}});
    Bytes Unknown = Cat({Str("TPF0"), Short("TGridPropIO"), {0}, Short("Evil"), {0x02, 0x01}, {0, 0}});
    struct Case {
        const char* Name;
        Bytes Data;
        const char* Message;
    };
    for (const Case& C : {Case{"signature", BadSig, "Invalid stream format"},
                          Case{"huge counts", Huge, "Invalid property value"},
                          Case{"bad width", BadWidths, "'x' is not a valid integer value"},
                          Case{"unknown property", Unknown, "Property Evil does not exist"}}) {
        SCOPED_TRACE(C.Name);
        TTestGrid T;
        T.SetCells(1, 1, u"kept");
        try {
            Load(T, C.Data);
            ADD_FAILURE() << "accepted";
        } catch (const EKivGridError& E) {
            EXPECT_EQ(StringToUtf8(E.Message()), C.Message);
        }
        EXPECT_EQ(StringToUtf8(T.Cells(1, 1)), "kept");
        EXPECT_EQ(T.RowCount(), 10);
    }
}

TEST_F(BinStream, ForeignStreamsRestoreNoPointersControlsOrFiles) {
    int Deleted = 0;
    auto* Obj = new TCounted(Deleted);
    G->SetObjects(1, 1, Obj);
    auto* FP = new TFilePicture;
    FP->SetUntrustedFilename(u"/etc/passwd");
    TCellGraphic* FG = G->CreateCellGraphic(2, 2);
    FG->SetFilePicture(FP, false, noStretch, 0, haLeft, vaTop);
    FG->CellCreated = true;
    const Bytes B = Save(*G, TGridRect{0, 0, 4, 9});
    TTestGrid Other;
    Load(Other, B);
    EXPECT_EQ(Other.Objects(1, 1), nullptr);
    auto* Loaded = dynamic_cast<TFilePicture*>(Other.GetCellGraphic(2, 2)->CellBitmap());
    ASSERT_NE(Loaded, nullptr);
    EXPECT_EQ(Loaded->Filename(), u"/etc/passwd");
    EXPECT_FALSE(Loaded->Trusted());
    EXPECT_EQ(Loaded->Width(), 0);
    delete Obj;
}

TEST_F(BinStream, IndexesBeyondTheSixteenBitFieldsAreRefusedByTheWriter) {
    G->SetRowCount(70000);
    TMemoryStream M;
    EXPECT_THROW(G->SaveRectToBinStream(TGridRect{0, 65530, 1, 65540}, M), EKivGridError);
    EXPECT_EQ(M.Size(), 0);
}

TEST_F(BinStream, AssignCellsCopiesThroughTheStream) {
    FillCoords();
    G->SetColors(2, 2, clYellow);
    TTestGrid Other;
    Other.AssignCells(G.get());
    EXPECT_EQ(StringToUtf8(Other.Cells(3, 4)), "3,4");
    EXPECT_EQ(Other.Colors(2, 2), clYellow);
}

TEST_F(BinStream, PropertiesAStreamLeavesOutKeepTheTargetsValues) {
    G->SetColors(1, 1, clRed);
    G->CellProperties(1, 1)->FontName.clear();
    const Bytes B = Save(*G, TGridRect{1, 1, 1, 1});
    TTestGrid Other;
    Other.CellProperties(1, 1)->FontName = u"Target Face";
    Load(Other, B, TPoint{1, 1});
    EXPECT_EQ(Other.Colors(1, 1), clRed);
    EXPECT_EQ(Other.FontNames(1, 1), u"Target Face");
}

TEST_F(BinStream, MergeEncodingsOutsideTheGridAreTakenAsNoMerge) {
    G->MergeCells(0, 1, 2, 1);
    Bytes B = Save(*G, TGridRect{0, 0, 4, 9});
    // The base cell's IsBaseCell flag turned off: its "offsets" would point left of the grid.
    const Bytes Flag = Cat({Short("CellProperties.IsBaseCell"), {0x09}});
    auto It = std::search(B.begin(), B.end(), Flag.begin(), Flag.end());
    ASSERT_NE(It, B.end());
    *(It + long(Flag.size()) - 1) = 0x08;
    TTestGrid Other;
    Load(Other, B);
    EXPECT_TRUE(Other.IsBaseCell(0, 1));
    EXPECT_EQ(Other.CellSpan(0, 1), (TPoint{0, 0}));
    Other.CreateCellGraphic(0, 1);   // reaches only cells inside the grid
    EXPECT_EQ(Other.GetCellType(0, 1), ctNone);
}

// A grid large enough that its memory goes back while it is written.
TEST_F(BinStream, MovingToAStreamWritesTheSameBytesAndLeavesOnlyTheTexts) {
    G->SetColCount(5);
    G->SetRowCount(20000);
    FillCoords();
    G->SetCells(1, 1, u"caf\u00e9 " + String(30, u'x'));
    G->SetColors(2, 2, clRed);
    G->MergeCells(3, 4, 2, 2);
    TMemoryStream Saved, Moved;
    G->SaveToBinStream(Saved);
    G->MoveToBinStream(Moved);
    EXPECT_EQ(Moved.Bytes(), Saved.Bytes());
    for (const TPoint P : {TPoint{0, 0}, TPoint{1, 1}, TPoint{2, 2}, TPoint{4, 19999}})
        EXPECT_EQ(G->Cells(P.X, P.Y), u"") << P.X << "," << P.Y;
    EXPECT_EQ(G->RowCount(), 20000);
    EXPECT_EQ(G->Colors(2, 2), clRed);
    EXPECT_TRUE(G->IsMergedCell(4, 5));
    // What was moved comes back whole.
    Moved.Seek(0, soBeginning);
    G->LoadFromBinStream(Moved);
    EXPECT_EQ(G->Cells(1, 1), u"caf\u00e9 " + String(30, u'x'));
    EXPECT_EQ(Text(4, 19999), "4,19999");
}

// The texts leave the grid row by row as they are written: the memory they took goes back to the
// system while the stream grows, and comes back when the stream is read.
TEST_F(BinStream, MovingToAStreamGivesTheTextsMemoryBackAsItGoes) {
    G->SetColCount(10);
    G->SetRowCount(20000);
    const std::size_t Before = CarvedBytesHeld();
    for (int r = 0; r < G->RowCount(); ++r)
        for (int c = 0; c < G->ColCount(); ++c) G->SetCells(c, r, u"product name " + IntToStr(r * 10 + c));
    const std::size_t Filled = CarvedBytesHeld();
    TMemoryStream Moved;
    G->MoveToBinStream(Moved);
    const std::size_t Emptied = CarvedBytesHeld();
    if (CarvedInBlocks) {
        EXPECT_GE(Filled, Before + (std::size_t(8) << 20));   // 200,000 texts of 20 or more units
    }
    EXPECT_LE(Emptied, Before + (std::size_t(2) << 20));   // at most the block still carved from
    Moved.Seek(0, soBeginning);
    G->LoadFromBinStream(Moved);
    EXPECT_EQ(G->Cells(9, 19999), u"product name 199999");
    EXPECT_EQ(G->Cells(0, 0), u"product name 0");
    if (CarvedInBlocks) {
        EXPECT_GE(CarvedBytesHeld() + (std::size_t(2) << 20), Filled);
    }
}

// A memory stream may hold bytes before the grid's, or after the place the grid is written to:
// the records land at the position, the bytes around stay, and the position ends after them.
TEST_F(BinStream, AGridWrittenAfterOrOverOtherBytesHoldsTheSameRecords) {
    G->SetColCount(3);
    G->SetRowCount(300);
    FillCoords();
    G->SetCells(2, 200, u"caf\u00e9 " + String(300, u'y'));
    G->SetColors(1, 150, clRed);   // a properties record between the cell records
    TMemoryStream Fresh;
    G->SaveToBinStream(Fresh);
    const Bytes Plain = Fresh.Bytes();

    TMemoryStream After;
    After.WriteBuffer("prefix", 6);
    G->SaveToBinStream(After);
    EXPECT_EQ(After.Bytes(), Cat({Str("prefix"), Plain}));
    EXPECT_EQ(After.Position(), After.Size());

    TMemoryStream Over;
    const Bytes Old(Plain.size() + 16, 0xEE);
    Over.WriteBuffer(Old.data(), int64_t(Old.size()));
    Over.Seek(6, soBeginning);
    G->SaveToBinStream(Over);
    EXPECT_EQ(Over.Position(), int64_t(6 + Plain.size()));
    EXPECT_EQ(Bytes(Over.Bytes().begin() + 6, Over.Bytes().begin() + 6 + long(Plain.size())), Plain);
    EXPECT_EQ(Bytes(Over.Bytes().begin() + 6 + long(Plain.size()), Over.Bytes().end()), Bytes(10, 0xEE));
}
