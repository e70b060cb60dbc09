// Sort settings: the text form of the current sort (saving and loading, which sorts the grid),
// the sort row's limits, header colours, glyphs, Remove and Assign.
#include <gtest/gtest.h>
#include "tests/grid/GridTestUtil.h"

using namespace GridTests;

namespace {
class SortSettingsTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        Fill();
    }
    void Fill() {
        // Column 0 numbers, column 2 two groups of letters, so that an index sort shows its tie-break.
        const char* C0[] = {"3", "1", "4", "1", "5"};
        const char* C2[] = {"b", "a", "b", "a", "a"};
        G->SetColCount(4);
        G->SetRowCount(6);
        for (int r = 1; r <= 5; ++r) {
            G->SetCells(0, r, Utf8ToString(C0[r - 1]));
            G->SetCells(2, r, Utf8ToString(C2[r - 1]));
            G->SetCells(3, r, Utf8ToString("id" + std::to_string(r)));
        }
    }
    std::string Ids() {
        std::string S;
        for (int r = 1; r < G->RowCount(); ++r) S += Text(3, r) + " ";
        return S;
    }
};

TEST_F(SortSettingsTest, LoadingTheTextFormSorts) {
    struct TCase {
        const char* Text;
        const char* Ids;   // row order afterwards
        TSortDirection Direction;
        bool IndexShow;
    };
    const std::vector<TCase> Cases = {
        {"d0", "id5 id3 id1 id4 id2 ", sdDescending, false},   // ties go on to the next columns
        {"u0", "id2 id4 id1 id3 id5 ", sdAscending, false},
        {"x0", "id5 id3 id1 id4 id2 ", sdDescending, false},   // no "u": descending
        {"ua", "id1 id2 id3 id4 id5 ", sdAscending, false},    // no number: nothing sorted
        {"u-1", "id1 id2 id3 id4 id5 ", sdAscending, false},   // what a fresh grid saves
        {"i;u2;d0", "id5 id2 id4 id3 id1 ", sdAscending, true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Text);
        G = std::make_unique<TTestGrid>();
        Fill();
        G->SortSettings()->LoadFromString(Utf8ToString(C.Text));
        EXPECT_TRUE(G->SortSettings()->Show);
        EXPECT_EQ(G->SortSettings()->IndexShow, C.IndexShow);
        EXPECT_EQ(G->SortSettings()->Direction, C.Direction);
        EXPECT_EQ(Ids(), C.Ids);
    }
}

TEST_F(SortSettingsTest, DamagedTextFormsAreRefused) {
    for (const char* Bad : {"u", "d", "i;u9", "i;u2;d40"}) {
        SCOPED_TRACE(Bad);
        G = std::make_unique<TTestGrid>();
        Fill();
        try {
            G->SortSettings()->LoadFromString(Utf8ToString(Bad));
            ADD_FAILURE() << "no exception";
        } catch (const Exception& E) {
            EXPECT_EQ(StringToUtf8(E.Message()), "Invalid sort settings specifier");
        }
        EXPECT_EQ(Ids(), "id1 id2 id3 id4 id5 ");
        EXPECT_EQ(G->SortIndexes()->Count(), 0);
    }
    G->SortSettings()->LoadFromString(u"");   // nothing at all
    EXPECT_EQ(Ids(), "id1 id2 id3 id4 id5 ");
}

TEST_F(SortSettingsTest, SavingTheTextForm) {
    EXPECT_EQ(StringToUtf8(G->SortSettings()->SaveToString()), "u-1");
    G->Sort(2, sdDescending);
    EXPECT_EQ(StringToUtf8(G->SortSettings()->SaveToString()), "d2");
    G->SortSettings()->IndexShow = true;
    G->SortIndexes()->AddIndex(2, true);
    G->SortIndexes()->AddIndex(0, false);
    const String Saved = G->SortSettings()->SaveToString();
    EXPECT_EQ(StringToUtf8(Saved), "i;u2;d0");
    G = std::make_unique<TTestGrid>();
    Fill();
    G->SortSettings()->LoadFromString(Saved);
    EXPECT_EQ(StringToUtf8(G->SortSettings()->SaveToString()), "i;u2;d0");
}

TEST_F(SortSettingsTest, SortRowStaysAmongTheFixedRows) {
    TSortSettings* S = G->SortSettings();
    EXPECT_THROW(S->SetRow(2), Exception);
    EXPECT_THROW(S->SetRow(1), Exception) << "row 1 is the first data row";
    S->SetRow(0);
    EXPECT_EQ(S->Row, 0);
    G->SetFixedRows(2);
    S->SetRow(1);
    EXPECT_EQ(S->Row, 1);
    try {
        S->SetRow(-1);
        ADD_FAILURE();
    } catch (const Exception& E) {
        EXPECT_EQ(StringToUtf8(E.Message()), "Sort row should be smaller than number of fixed rows");
    }
}

TEST_F(SortSettingsTest, AssignRemoveAndHeaderLook) {
    TSortSettings A(nullptr);
    A.IgnoreCase = true;
    A.SortOnVirtualCells = false;
    A.Column = 2;
    A.IndexColor = clRed;
    A.FixedCols = true;
    A.AutoColumnMerge = true;
    A.SetHeaderColor(clBlue);
    A.SetHeaderMirrorColorTo(clLime);
    A.UpGlyph()->SetSize(5, 4);
    TSortSettings* S = G->SortSettings();
    S->Assign(&A);
    EXPECT_FALSE(S->IgnoreCase);
    EXPECT_TRUE(S->SortOnVirtualCells);
    EXPECT_EQ(S->Column, 2);
    EXPECT_EQ(S->IndexColor, clRed);
    EXPECT_TRUE(S->FixedCols);
    EXPECT_TRUE(S->AutoColumnMerge);
    EXPECT_EQ(S->HeaderColor, clBlue);
    EXPECT_EQ(S->HeaderMirrorColorTo, clLime);
    EXPECT_EQ(S->UpGlyph()->Width(), 5);
    TFilter Other(nullptr);
    S->Assign(&Other);   // another class: nothing happens
    EXPECT_EQ(S->Column, 2);
    G->SortIndexes()->AddIndex(1, true);
    S->Remove();
    EXPECT_EQ(S->Column, -1);
    EXPECT_EQ(G->SortIndexes()->Count(), 0);
    S->SetShow(true);
    EXPECT_TRUE(S->Show);
}
}  // namespace
