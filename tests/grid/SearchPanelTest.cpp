// The search bar under the grid: its buttons following the edit, find as you type, find next and
// previous with Enter and Ctrl+Enter, highlighting every occurrence, the column it searches,
// closing, and its painting.
#include <gtest/gtest.h>
#include "grid/core/GridSearchPanel.h"
#include "tests/grid/GridInputTest.h"

using namespace GridTests;
using namespace TestSupport;

namespace {
class SearchBar : public GridInput {
protected:
    TSearchPanel* P = nullptr;
    void SetUp() override {
        GridInput::SetUp();
        // Cells "c,r"; a few texts to look for.
        Grid->SetCells(2, 3, u"apple pie");
        Grid->SetCells(4, 7, u"Apple tart");
        Grid->SetCells(1, 12, u"green apple");
        P = Grid->CreateSearchPanel();
        Grid->SearchFooter()->SetVisible(true);
        PumpUntilIdle();
    }
    void Type(const char* Text) {
        P->EditControl()->SetFocus();
        PumpUntilIdle();
        TypeText(Utf8ToString(Text));
    }
    void SetText(const char* Text) { P->EditControl()->SetText(Utf8ToString(Text)); }
    int HighlightedCells() {
        int N = 0;
        for (int r = 0; r < Grid->RowCount(); ++r)
            for (int c = 0; c < Grid->ColCount(); ++c)
                if (Grid->Cells(c, r).find(u"<hi>") != String::npos) ++N;
        return N;
    }
};

TEST_F(SearchBar, ButtonsFollowTheEditText) {
    EXPECT_FALSE(P->ForwardButton()->Enabled());
    Type("ap");
    EXPECT_TRUE(P->ForwardButton()->Enabled());
    EXPECT_TRUE(P->BackwardButton()->Enabled());
    EXPECT_TRUE(P->HiliteButton()->Enabled());
    EXPECT_TRUE(P->ExitButton()->Enabled());
    PressKey(VK_BACK);
    PressKey(VK_BACK);
    EXPECT_TRUE(P->EditControl()->Text().empty());
    EXPECT_FALSE(P->ForwardButton()->Enabled());
    EXPECT_FALSE(P->HiliteButton()->Enabled());
    EXPECT_EQ(P->EditControl()->Color(), clWindow);
}

TEST_F(SearchBar, FindAsYouTypeMovesToTheFirstMatchOrTurnsRed) {
    std::vector<std::tuple<std::string, int, int, TSearchAction>> Actions;
    Grid->OnSearchFooterAction = [&](TObject*, const String& V, int C, int R, TSearchAction A) {
        Actions.emplace_back(StringToUtf8(V), C, R, A);
    };
    Type("apple");
    // Columns first, top to bottom: column 1 row 12 comes before column 2 row 3.
    EXPECT_EQ(Grid->SearchCell.X, 1);
    EXPECT_EQ(Grid->SearchCell.Y, 12);
    EXPECT_EQ(Grid->Row(), 12);
    EXPECT_EQ(P->EditControl()->Color(), clWindow);
    ASSERT_FALSE(Actions.empty());
    EXPECT_EQ(std::get<0>(Actions.back()), "apple");
    EXPECT_EQ(std::get<3>(Actions.back()), saFindFirst);
    Type("z");
    EXPECT_EQ(Grid->SearchCell.X, -1);
    EXPECT_EQ(P->EditControl()->Color(), clRed);
    EXPECT_EQ(std::get<1>(Actions.back()), -1);
}

TEST_F(SearchBar, WithoutAutoSearchEnterStepsThroughTheMatches) {
    Grid->SearchFooter()->AutoSearch = false;
    Grid->FocusCell(1, 1, true);
    Type("apple");
    EXPECT_EQ(Grid->SearchCell.X, -1) << "typing searches nothing";
    EXPECT_EQ(Grid->Row(), 1);
    struct TStep {
        WORD Key;
        unsigned Mods;
        int Col, Row;
    };
    const std::vector<TStep> Steps = {
        // Column by column, top to bottom; Ctrl+Enter goes back.
        {VK_RETURN, 0, 1, 12}, {VK_RETURN, 0, 2, 3}, {VK_RETURN, 0, 4, 7}, {VK_RETURN, Ctrl, 2, 3},
    };
    for (const TStep& S : Steps) {
        PressKey(S.Key, S.Mods);
        EXPECT_EQ(Grid->SearchCell.X, S.Col);
        EXPECT_EQ(Grid->SearchCell.Y, S.Row);
    }
    EXPECT_EQ(StringToUtf8(P->EditControl()->Text()), "apple") << "Enter never adds a line break";
    // A changed text starts again from the first cell.
    SetText("tart");
    PressKey(VK_RETURN);
    EXPECT_EQ(Grid->SearchCell.X, 4);
    EXPECT_EQ(Grid->SearchCell.Y, 7);
    P->EditControl()->Perform(WM_CHAR, 13, 0);
    P->EditControl()->Perform(WM_CHAR, 10, 0);
    EXPECT_EQ(StringToUtf8(P->EditControl()->Text()), "tart");
}

TEST_F(SearchBar, MatchCaseAndTheSearchColumn) {
    struct TCase {
        const char* Name;
        bool MatchCase;
        int Column;
        int FoundCol, FoundRow;
    };
    const std::vector<TCase> Cases = {
        {"any case, every column", false, -1, 1, 12},
        {"match case", true, -1, 4, 7},
        {"one column", false, 2, 2, 3},
        {"a column past the grid is ignored", false, 99, 1, 12},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        P->MatchCase()->SetChecked(C.MatchCase);
        Grid->SearchFooter()->SearchColumn = C.Column;
        SetText("");
        SetText(C.MatchCase ? "Apple" : "apple");
        EXPECT_EQ(Grid->SearchCell.X, C.FoundCol);
        EXPECT_EQ(Grid->SearchCell.Y, C.FoundRow);
    }
}

TEST_F(SearchBar, HighlightFollowsEveryKeystroke) {
    P->HiliteButton()->SetEnabled(true);
    P->HiliteButton()->SetDown(true);
    Type("apple");
    EXPECT_EQ(HighlightedCells(), 3);
    EXPECT_EQ(StringToUtf8(Grid->Cells(2, 3)), "<hi>apple</hi> pie");
    Type("x");   // "applex": found nowhere
    EXPECT_EQ(HighlightedCells(), 0);
    EXPECT_EQ(P->EditControl()->Color(), clRed);
    EXPECT_EQ(StringToUtf8(Grid->Cells(2, 3)), "apple pie") << "the cell is back as it was";
    // The button itself highlights and unhighlights the current text.
    SetText("pie");
    P->HiliteButton()->SetDown(false);
    Grid->SearchFooterHighlight(P);
    EXPECT_EQ(HighlightedCells(), 0);
    P->HiliteButton()->SetDown(true);
    Grid->SearchFooterHighlight(P);
    EXPECT_EQ(HighlightedCells(), 1);
    // Highlighting one column only.
    P->HiliteButton()->SetDown(false);
    Grid->SearchFooterHighlight(P);
    Grid->SearchFooter()->SearchColumn = 4;
    P->HiliteButton()->SetDown(true);
    SetText("");
    SetText("apple");
    EXPECT_EQ(HighlightedCells(), 1);
    EXPECT_NE(Grid->Cells(4, 7).find(u"<hi>"), String::npos);
}

TEST_F(SearchBar, DefaultSearchCanBeTakenOver) {
    std::string Seen;
    Grid->OnSearchEditChange = [&](TObject*, const String& V, bool& Default) {
        Seen = StringToUtf8(V);
        Default = false;
    };
    SetText("apple");
    EXPECT_EQ(Seen, "apple");
    EXPECT_EQ(Grid->SearchCell.X, -1);
}

TEST_F(SearchBar, CloseHidesTheBar) {
    int Closed = 0;
    Grid->OnSearchFooterClose = [&](TObject* S) {
        EXPECT_EQ(S, Grid);
        ++Closed;
    };
    P->ExitButton()->Click();
    EXPECT_EQ(Closed, 1);
    EXPECT_FALSE(Grid->SearchFooter()->Visible);
    EXPECT_EQ(P->Height(), 0);
}

TEST_F(SearchBar, LayoutAndPainting) {
    EXPECT_EQ(P->EditControl()->Left(), 25);
    EXPECT_EQ(P->ForwardButton()->Left(), 140);
    EXPECT_EQ(P->BackwardButton()->Left(), 235);
    EXPECT_EQ(P->HiliteButton()->Left(), 330);
    EXPECT_EQ(P->ExitButton()->Width(), 14);
    EXPECT_EQ(P->HiliteButton()->Style(), tasCheck);
    EXPECT_FALSE(P->ForwardButton()->Glyph()->Empty()) << "the glyphs come from the resources";
    Grid->SetGridLineColor(TColor(0x0000FF));
    Grid->SearchFooter()->SetColor(TColor(0x00FF00));
    Grid->SearchFooter()->SetColorTo(clNone);
    P->Invalidate();
    PumpUntilIdle();
    EXPECT_EQ(ShownPixel(Form, P, 200, 0), 0xFF0000u) << "the top line in the grid line colour (as RGB)";
    EXPECT_EQ(ShownPixel(Form, P, 137, 16), 0x00FF00u) << "the panel's colour between the controls";
}

TEST_F(SearchBar, OnlyAGridOwnsTheBar) {
    TForm F(nullptr);
    EXPECT_THROW(TSearchPanel Panel(&F), EInvalidCast);
}
}  // namespace

namespace {
// Right-to-left: the edit and the four buttons are placed from the right edge, also after the
// bar is resized; the check box stays; turning it off places them back.
TEST_F(SearchBar, RightToLeftMirrorsTheEditAndButtons) {
    struct TPlace {
        TControl* C;
        int Left;
    };
    const std::vector<TPlace> Mirrored = {{P->EditControl(), 25}, {P->ForwardButton(), 140}, {P->BackwardButton(), 235},
                                          {P->ExitButton(), 5}, {P->HiliteButton(), 330}};
    const int Check = P->MatchCase()->Left();
    for (const TPlace& M : Mirrored) EXPECT_EQ(M.C->Left(), M.Left);
    P->SetRightToLeft(true);
    for (int W : {P->Width(), P->Width() - 40}) {
        SCOPED_TRACE(W);
        P->SetWidth(W);
        PumpUntilIdle();
        for (const TPlace& M : Mirrored) EXPECT_EQ(M.C->Left(), P->Width() - M.C->Width() - M.Left);
        EXPECT_EQ(P->MatchCase()->Left(), Check);
    }
    P->SetRightToLeft(false);
    for (const TPlace& M : Mirrored) EXPECT_EQ(M.C->Left(), M.Left);
}
}  // namespace
