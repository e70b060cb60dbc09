// Typed cell access: integers, floats, real coordinates, property arrays, headers and zoom;
// undo and redo of cell changes.
#include "grid/core/UndoRedo.h"
#include "host/rtl/FormatSettings.h"
#include "tests/grid/GridTestUtil.h"

using namespace GridTests;

namespace {
class TypedAccess : public GridTest {};
class UndoRedo : public GridTest {
protected:
    TKivGridUndoRedo* U = nullptr;
    void SetUp() override {
        GridTest::SetUp();
        U = new TKivGridUndoRedo(nullptr);
        G->SetUndoRedo(U);
    }
    void TearDown() override {
        delete U;
        GridTest::TearDown();
    }
    // A user edit: the cell changes and the change is registered.
    void Edit(int c, int r, const char16_t* Text) {
        const String Old = G->Cells(c, r);
        G->SetCells(c, r, Text);
        U->RegisterChange(c, r, Old, Text);
    }
};
}  // namespace

TEST_F(TypedAccess, IntegerReadsTable) {
    struct Case {
        const char16_t* Text;
        bool Ok;
        int Value;
    };
    const Case Cases[] = {
        {u"<b>12</b>", true, 12}, {u"   ", true, 0}, {u"-", true, 0}, {u" -7 ", true, -7},
        {u"12a", false, 0},       {u"1.5", false, 0}, {u"$1F", false, 0},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(StringToUtf8(C.Text));
        G->SetCells(1, 1, C.Text);
        if (C.Ok) {
            EXPECT_EQ(G->Ints(1, 1), C.Value);
        } else {
            try {
                G->Ints(1, 1);
                ADD_FAILURE() << "no error";
            } catch (const EKivGridError& E) {
                EXPECT_EQ(E.Message(), u"Cell does not contain integer value");
            }
        }
    }
}

TEST_F(TypedAccess, FloatsReadDisplayedNumbersAndWriteWithTheFormat) {
    TFormatSettings Saved = FormatSettings;
    FormatSettings.ThousandSeparator = u'.';
    FormatSettings.DecimalSeparator = u',';
    G->SetCells(1, 1, u"(1.234,50)");
    EXPECT_DOUBLE_EQ(G->Floats(1, 1), -1234.5);
    FormatSettings = Saved;
    G->SetFloats(1, 2, 3.14159);
    EXPECT_EQ(Text(1, 2), "3.14");
    G->SetCells(1, 3, u"abc");
    EXPECT_THROW(G->Floats(1, 3), EKivGridError);
    G->SetInts(2, 2, -42);
    EXPECT_EQ(Text(2, 2), "-42");
}

TEST_F(TypedAccess, PropertyArraysAnswerFixedValuesWithoutProperties) {
    EXPECT_EQ(G->Colors(1, 1), clNone);
    EXPECT_EQ(G->FontStyles(1, 1), TFontStyles{});
    EXPECT_EQ(G->Alignments(1, 1), taLeftJustify);
    EXPECT_FALSE(G->ReadOnly(1, 1));
    EXPECT_FALSE(G->HasCellProperties(1, 1));
    G->SetColors(1, 1, clRed);
    G->SetFontStyles(1, 1, TFontStyles{fsBold});
    G->SetAlignments(1, 1, taCenter);
    EXPECT_EQ(G->Colors(1, 1), clRed);
    EXPECT_EQ(G->FontStyles(1, 1), TFontStyles{fsBold});
    EXPECT_EQ(G->Alignments(1, 1), taCenter);
    EXPECT_EQ(G->Fonts(1, 1)->Style(), TFontStyles{fsBold});
}

TEST_F(TypedAccess, RowColorNoneKeepsGraphicCells) {
    G->SetColors(2, 1, clRed);
    G->CreateCellGraphic(3, 1)->SetCheckBox(true, false, true, haLeft, vaTop);
    G->SetColors(3, 1, clBlue);
    G->SetRowColor(1, clNone);
    EXPECT_FALSE(G->HasCellProperties(2, 1));
    EXPECT_EQ(G->GetCellType(3, 1), ctCheckBox);
    EXPECT_EQ(G->Colors(3, 1), clNone);
}

TEST_F(TypedAccess, ZoomStaysWithinItsRangeAndKeepsTinyColumns) {
    G->SetColWidths(2, 2);
    G->Zoom(-2);
    EXPECT_EQ(G->ColWidths(1), 62);
    EXPECT_EQ(G->ColWidths(2), 2);
    for (int i = 0; i < 4; ++i) G->Zoom(3);
    EXPECT_EQ(G->ZoomFactor(), 10);
    G->Zoom(1);
    EXPECT_EQ(G->ZoomFactor(), 10);
}

TEST_F(TypedAccess, PrintColumnsOutsideTheLayoutRaise) {
    EXPECT_EQ(G->PrintColWidth(511), 0);
    try {
        G->PrintColWidth(512);
        ADD_FAILURE();
    } catch (const EKivGridError& E) {
        EXPECT_EQ(E.Message(), u"Columns is not in valid range");
    }
}

TEST_F(TypedAccess, CurrentCellReadsTheBaseCellsRawText) {
    G->MergeCells(1, 1, 2, 2);
    G->SetCells(1, 1, u"base");
    G->OnGetDisplText = [](TObject*, int, int, String& V) { V = u"shown"; };
    G->SetCol(2);
    G->SetRow(2);
    EXPECT_EQ(G->CurrentCell(), u"base");
}

TEST_F(TypedAccess, ColumnHeadersShowInRowZero) {
    TStringList L;
    L.Add(u"A");
    L.Add(u"two\\nlines");
    G->SetColumnHeaders(&L);
    EXPECT_EQ(Text(0, 0), "A");
    EXPECT_EQ(G->Cells(1, 0), u"two\rlines");
}

TEST_F(UndoRedo, TwoEditsUndoneAndRedoneInOrder) {
    Edit(1, 1, u"A");
    Edit(2, 2, u"B");
    U->Undo();
    U->Undo();
    EXPECT_EQ(Text(1, 1), "");
    EXPECT_EQ(Text(2, 2), "");
    EXPECT_EQ(U->Level(), 0);
    EXPECT_TRUE(U->CanRedo());
    U->Redo();
    EXPECT_EQ(Text(1, 1), "A");
    EXPECT_EQ(Text(2, 2), "");
}

TEST_F(UndoRedo, MaxLevelKeepsTheLatest) {
    U->SetMaxLevel(2);
    Edit(1, 1, u"a");
    Edit(1, 2, u"b");
    Edit(1, 3, u"c");
    ASSERT_EQ(U->Count(), 2);
    EXPECT_EQ(U->Items(0).Row, 2);
}

TEST_F(UndoRedo, SequencesUndoAndRedoWhole) {
    U->StartSequence();
    Edit(1, 1, u"A");
    Edit(1, 2, u"B");
    U->StopSequence();
    std::vector<int> Rows;
    U->OnUndo = [&](TObject*, TBaseGrid*, int, int R, const String& Orig, const String& New) {
        Rows.push_back(R);
        EXPECT_EQ(New, u"");
        EXPECT_FALSE(Orig.empty());
    };
    U->Undo();
    EXPECT_EQ(Rows, (std::vector<int>{2, 1}));
    EXPECT_EQ(U->Level(), 0);
    U->Redo();
    EXPECT_EQ(Text(1, 1), "A");
    EXPECT_EQ(Text(1, 2), "B");
    EXPECT_EQ(U->Level(), 4);
}

TEST_F(UndoRedo, NewChangeAfterUndoGoesAfterTheUndoneOnes) {
    Edit(1, 1, u"A");
    U->Undo();
    Edit(1, 2, u"B");
    EXPECT_EQ(U->Count(), 2);
    EXPECT_EQ(U->Level(), 2);
}

TEST_F(UndoRedo, UnbalancedSequencesStayInBoundsAndTouchNoCell) {
    U->SetMaxLevel(3);
    U->StartSequence();
    Edit(1, 1, u"A");
    Edit(1, 2, u"B");
    U->StopSequence();   // the start marker dropped out
    U->Undo();
    EXPECT_EQ(U->Level(), 0);
    EXPECT_EQ(Text(1, 1), "");   // the whole remaining sequence, and no marker applied
    EXPECT_EQ(Text(1, 2), "");
    EXPECT_EQ(Text(0, 0), "");
    U->Undo();
    EXPECT_EQ(U->Level(), 0);
    U->Reset();
    U->StopSequence();
    U->Undo();   // a lone marker
    EXPECT_GE(U->Level(), 0);
}
