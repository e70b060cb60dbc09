// The filter dropdown of a header cell: the list of a column's values, choosing one entry,
// ticking several, the clear entry, the header button and the list's look.
#include <gtest/gtest.h>
#include "grid/exchange/KivGridFilterDrop.h"
#include "tests/grid/GridInputTest.h"

using namespace GridTests;
using namespace TestSupport;

namespace {
class FilterDrop : public GridInput {
protected:
    void SetUp() override {
        GridInput::SetUp();
        Grid->SetRowCount(7);
        const char* Fruit[] = {"apple", "pear", "apple", "red plum", "pear", "fig"};
        for (int r = 1; r <= 6; ++r) {
            Grid->SetCells(1, r, Utf8ToString(Fruit[r - 1]));
            Grid->SetCells(2, r, Utf8ToString("id" + std::to_string(r)));
        }
        Grid->FilterDropDownAuto = true;
        PumpUntilIdle();
    }
    std::string Shown() {
        std::string S;
        for (int r = 1; r < Grid->RowCount(); ++r) S += Text(2, r) + " ";
        return S;
    }
    std::string Text(int c, int r) { return StringToUtf8(Grid->Cells(c, r)); }
    std::string ListItems(TCustomListBox* L) {
        std::string S;
        for (int i = 0; i < L->Items()->Count(); ++i) S += StringToUtf8(L->Items()->Strings(i)) + "|";
        return S;
    }
    int IndexOf(TCustomListBox* L, const char* Name) { return L->Items()->IndexOf(Utf8ToString(Name)); }
};

TEST_F(FilterDrop, TheListHoldsTheColumnsValuesOnce) {
    ASSERT_TRUE(Grid->ShowFilterDropDown(1));
    TDropList* L = Grid->DropList();
    ASSERT_NE(L, nullptr);
    EXPECT_TRUE(L->Visible());
    EXPECT_EQ(Grid->FilterCol(), 1);
    EXPECT_EQ(ListItems(L), "(All)|apple|fig|pear|red plum|");
    // A value with a blank is entered as its name and its quoted condition.
    EXPECT_EQ(StringToUtf8(Grid->ColumnFilterList()->Strings(4)), "red plum=\"red plum\"");
    // The list stays inside the grid.
    EXPECT_GE(L->Left(), 0);
    EXPECT_LE(L->Left() + L->Width(), Grid->ClientWidth());
    Grid->FilterDropDownAuto = false;
    EXPECT_FALSE(Grid->ShowFilterDropDown(1)) << "no entries, no list";
}

TEST_F(FilterDrop, ChoosingAnEntryFilters) {
    int Done = 0;
    Grid->OnFilterDone = [&](TObject*) { ++Done; };
    struct TCase {
        const char* Entry;
        const char* Shown;
    };
    const std::vector<TCase> Cases = {
        {"pear", "id2 id5 "}, {"red plum", "id4 "}, {"apple", "id1 id3 "}, {"(All)", "id1 id2 id3 id4 id5 id6 "},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Entry);
        ASSERT_TRUE(Grid->ShowFilterDropDown(1));
        const int I = IndexOf(Grid->DropList(), C.Entry);
        ASSERT_GE(I, 0);
        Grid->FilterSelect(Grid->DropList(), I);
        EXPECT_EQ(Shown(), C.Shown);
        EXPECT_EQ(Grid->FilterCol(), -1);
    }
    EXPECT_EQ(Done, 4);
    EXPECT_FALSE(Grid->Filter()->HasFilter(1)) << "the clear entry removes the column's filter";
    // The application may change the condition.
    Grid->OnFilterSelect = [](TObject*, int Col, int, const String& Name, String& Condition) {
        EXPECT_EQ(Col, 1);
        EXPECT_EQ(StringToUtf8(Name), "fig");
        Condition = u"p*";
    };
    Grid->ShowFilterDropDown(1);
    Grid->FilterSelect(Grid->DropList(), IndexOf(Grid->DropList(), "fig"));
    EXPECT_EQ(Shown(), "id2 id5 ");
    // Out-of-range entries and columns only reset the open column.
    Grid->OnFilterSelect = nullptr;
    Grid->ShowFilterDropDown(1);
    Grid->FilterSelect(Grid->DropList(), 99);
    EXPECT_EQ(Grid->FilterCol(), -1);
    EXPECT_EQ(Shown(), "id2 id5 ");
}

TEST_F(FilterDrop, TickingEntriesFiltersOnAnyOfThem) {
    Grid->FilterDropDownCheck = true;
    ASSERT_TRUE(Grid->ShowFilterDropDown(1));
    TDropCheckList* L = Grid->DropCheckList();
    ASSERT_NE(L, nullptr);
    EXPECT_TRUE(L->Visible());
    L->SetChecked(IndexOf(L, "fig"), true);
    L->SetChecked(IndexOf(L, "red plum"), true);
    Grid->FilterCheck(L, -1);
    EXPECT_EQ(Shown(), "id4 id6 ");
    EXPECT_EQ(Grid->Filter()->Count(), 2);
    EXPECT_EQ(Grid->Filter()->Items(0)->Operation, foNONE);
    EXPECT_EQ(Grid->Filter()->Items(1)->Operation, foOR);
    // Opening the list again shows the ticked entries.
    Grid->ShowFilterDropDown(1);
    EXPECT_TRUE(L->Checked(IndexOf(L, "fig")));
    EXPECT_FALSE(L->Checked(IndexOf(L, "apple")));
    // The clear entry passes every row.
    L->SetChecked(IndexOf(L, "(All)"), true);
    Grid->FilterCheck(L, -1);
    EXPECT_EQ(Shown(), "id1 id2 id3 id4 id5 id6 ");
}

TEST_F(FilterDrop, TheHeaderButtonOpensTheList) {
    const TRect R = Grid->CellRect(1, 0);
    TestSupport::Click(Wnd, POINT{R.Right - 6, R.Top + 5});
    ASSERT_NE(Grid->DropList(), nullptr);
    EXPECT_TRUE(Grid->DropList()->Visible());
    EXPECT_EQ(Grid->FilterCol(), 1);
    // A click elsewhere closes it.
    const TRect D = Grid->CellRect(5, 2);
    TestSupport::Click(Wnd, POINT{D.Left + 5, D.Top + 5});
    EXPECT_FALSE(Grid->DropList()->Visible());
    EXPECT_EQ(Grid->FilterCol(), -1);
}

TEST_F(FilterDrop, SettingsOfTheDropDown) {
    Grid->SetFilterDropDownRow(1);   // not a fixed row: refused
    EXPECT_EQ(Grid->FilterDropDownRow(), 0);
    TFilterDropDown* D = Grid->FilterDropDown();
    D->AutoSize = true;
    ASSERT_TRUE(Grid->ShowFilterDropDown(1));
    EXPECT_EQ(Grid->DropList()->Height(), 5 * Grid->DropList()->ItemHeight() + 2 * GetSystemMetrics(SM_CXEDGE));
    D->AutoSize = false;
    D->ColumnWidth = true;
    Grid->ShowFilterDropDown(1);
    EXPECT_EQ(Grid->DropList()->Width(), Grid->ColWidths(1));
    EXPECT_EQ(Grid->DropList()->Left(), Grid->CellRect(1, 0).Left);

    TFilterDropDown Other;
    Other.AutoSize = true;
    Other.Color = clYellow;
    Other.Height = 77;
    Other.Font()->SetSize(15);
    TFilterDropDown Copy;
    Copy.Assign(&Other);
    EXPECT_FALSE(Copy.AutoSize);
    EXPECT_EQ(Copy.Color, clYellow);
    EXPECT_EQ(Copy.Height, 77);
    EXPECT_EQ(Copy.Font()->Size(), 15);
    int Changes = 0;
    Copy.OnChange = [&](TObject*) { ++Changes; };
    TBitmap B;
    B.SetSize(4, 4);
    Copy.SetGlyph(&B);
    Copy.SetGlyphActive(&B);
    EXPECT_GE(Changes, 2);
}
}  // namespace
