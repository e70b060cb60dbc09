// The grid's rich edit: sub- and superscript of the selection, the size its content asks for
// (the measuring control keeps it; the in-place editor grows the edited row), and the keys
// that leave it for the grid.
#include "grid/edit/KivGridRichEditor.h"
#include "tests/grid/GridInputTest.h"
#include "host/win/WinKeys.h"

using namespace GridTests;

namespace {
class RichCellEditor : public GridInput {
protected:
    TKivRichEdit* Rich = nullptr;
    std::vector<int> RowSizes;
    int LastRequestHeight = -1;

    // The in-place editor over a cell, focused, as the grid places it for an edit.
    void OpenOver(int c, int r) {
        Rich = Grid->InplaceRichEdit();
        const TRect R = Grid->CellRect(c, r);
        Grid->SetCol(c);
        Grid->SetRow(r);
        Rich->SetBorderStyle(bsNone);
        Rich->SetBounds(R.Left, R.Top, R.Right - R.Left - 1, R.Bottom - R.Top - 1);
        Rich->SetVisible(true);
        Rich->SetEnabled(true);
        Rich->SetFocus();
        Rich->OnResizeRequest = [this](TObject*, TRect& Req) { LastRequestHeight = Req.Bottom - Req.Top; };
        Grid->OnEndRowSize = [this](TObject*, int Row) { RowSizes.push_back(Row); };
        TestSupport::PumpUntilIdle();
    }
};

TEST_F(RichCellEditor, OwnerMustBeAGrid) {
    TForm Other(nullptr);
    EXPECT_THROW(TKivRichEdit E(&Other), EInvalidCast);
    TKivRichEdit* A = Grid->InplaceRichEdit();
    EXPECT_EQ(A, Grid->InplaceRichEdit());   // made once
    EXPECT_EQ(A->Grid(), Grid);
    EXPECT_NE(A, Grid->RichEdit());
}

TEST_F(RichCellEditor, SelectionOffsetsReadBack) {
    OpenOver(1, 1);
    Rich->SetText(u"H2O");
    Rich->SetSelStart(1);
    Rich->SetSelLength(1);
    struct Case {
        void (*Apply)(TKivRichEdit&);
        bool Normal, Sub, Super;
    };
    const Case Cases[] = {{[](TKivRichEdit& E) { E.SelSubscript(); }, false, true, false},
                          {[](TKivRichEdit& E) { E.SelSuperscript(); }, false, false, true},
                          {[](TKivRichEdit& E) { E.SelNormal(); }, true, false, false}};
    for (const Case& C : Cases) {
        C.Apply(*Rich);
        EXPECT_EQ(Rich->IsSelNormal(), C.Normal);
        EXPECT_EQ(Rich->IsSelSubscript(), C.Sub);
        EXPECT_EQ(Rich->IsSelSuperscript(), C.Super);
    }
    // The offset belongs to the selected character only.
    Rich->SelSuperscript();
    Rich->SetSelStart(0);
    Rich->SetSelLength(1);
    EXPECT_TRUE(Rich->IsSelNormal());
    Rich->SetSelStart(1);
    Rich->SetSelLength(1);
    EXPECT_TRUE(Rich->IsSelSuperscript());
}

TEST_F(RichCellEditor, TypingASecondLineGrowsTheRow) {
    Grid->SizeWhileTyping()->Height = true;
    OpenOver(1, 1);
    const int Before = Grid->RowHeights(1);
    TestSupport::TypeText(u"one");
    EXPECT_EQ(Grid->RowHeights(1), Before);   // one line fits
    EXPECT_TRUE(RowSizes.empty());
    TestSupport::PressKey(VK_RETURN);
    TestSupport::TypeText(u"two");
    ASSERT_GT(LastRequestHeight, 0);
    EXPECT_EQ(Grid->RowHeights(1), LastRequestHeight + 10);
    EXPECT_EQ(Rich->Height(), LastRequestHeight + 9);
    ASSERT_EQ(RowSizes.size(), 1u);   // one growth, one event
    EXPECT_EQ(RowSizes[0], 1);
    TestSupport::PressKey(VK_RETURN);
    TestSupport::TypeText(u"three");
    EXPECT_EQ(Grid->RowHeights(1), LastRequestHeight + 10);
    EXPECT_EQ(RowSizes.size(), 2u);
    EXPECT_EQ(StringToUtf8(Rich->Text()), "one\r\ntwo\r\nthree");
}

TEST_F(RichCellEditor, NoGrowthWhileLockedOrWithoutSizeWhileTyping) {
    OpenOver(1, 1);
    const int Before = Grid->RowHeights(1);
    TestSupport::TypeText(u"a");
    TestSupport::PressKey(VK_RETURN);
    TestSupport::TypeText(u"b");
    EXPECT_EQ(Grid->RowHeights(1), Before);   // SizeWhileTyping.Height is off
    Grid->SizeWhileTyping()->Height = true;
    Rich->Lock();
    TestSupport::PressKey(VK_RETURN);
    TestSupport::TypeText(u"c");
    EXPECT_EQ(Grid->RowHeights(1), Before);
    EXPECT_TRUE(RowSizes.empty());
    Rich->Unlock();
    TestSupport::PressKey(VK_RETURN);
    TestSupport::TypeText(u"d");
    EXPECT_GT(Grid->RowHeights(1), Before);
    EXPECT_EQ(RowSizes.size(), 1u);
}

TEST_F(RichCellEditor, GrowthStopsAtTheGridsBottom) {
    Grid->SizeWhileTyping()->Height = true;
    const int Last = Grid->TopRow() + Grid->VisibleRowCount() - 1;
    OpenOver(1, Last);
    const int Top = Grid->CellRect(1, Last).Top;
    for (int i = 0; i < 8; ++i) {
        TestSupport::PressKey(VK_RETURN);
        TestSupport::TypeText(u"x");
    }
    // The row grew while the grown cell still ended inside the grid, then stopped.
    EXPECT_GT(Grid->RowHeights(Last), 24);
    EXPECT_LT(Top + (Grid->RowHeights(Last) - 10) + 5, Grid->Height());
    EXPECT_GE(Top + LastRequestHeight + 5, Grid->Height());
    EXPECT_LT(Grid->RowHeights(Last), LastRequestHeight + 10);
}

TEST_F(RichCellEditor, MeasuringControlKeepsTheRequestedSize) {
    TKivRichEdit* M = Grid->RichEdit();
    EXPECT_FALSE(M->Visible());
    EXPECT_EQ(M->Width(), 0);
    EXPECT_TRUE(GetWindowLongPtrW(M->Handle(), GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    M->SetWidth(150);   // the grid measures at a cell's width
    M->SetText(u"one line");
    SendMessageW(M->Handle(), EM_REQUESTRESIZE, 0, 0);
    const int One = M->ReqHeight();
    EXPECT_GT(One, 0);
    EXPECT_EQ(M->ReqWidth(), M->ClientWidth());
    M->SetText(u"one line\r\nand a second");
    SendMessageW(M->Handle(), EM_REQUESTRESIZE, 0, 0);
    EXPECT_GT(M->ReqHeight(), One);
    // The in-place editor does not keep sizes.
    OpenOver(1, 1);
    TestSupport::TypeText(u"abc");
    SendMessageW(Rich->Handle(), EM_REQUESTRESIZE, 0, 0);
    EXPECT_EQ(Rich->ReqHeight(), 0);
}

TEST_F(RichCellEditor, UpAndDownInASingleLineCellMoveTheGrid) {
    Grid->SetWordWrap(false);
    OpenOver(1, 2);
    TestSupport::PressKey(VK_DOWN);
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_TRUE(Grid->Focused());
    OpenOver(1, 2);
    TestSupport::PressKey(VK_UP);
    EXPECT_EQ(Grid->Row(), 1);
}

TEST_F(RichCellEditor, UpAndDownStayInAMultiLineCell) {
    Grid->SetWordWrap(false);
    struct Case {
        bool Multiline, CellWraps;
    };
    for (const Case C : {Case{true, false}, Case{false, true}}) {
        Grid->Multilinecells = C.Multiline;
        Grid->SetWordWraps(1, 2, C.CellWraps);
        OpenOver(1, 2);
        TestSupport::TypeText(u"a");
        TestSupport::PressKey(VK_RETURN);
        TestSupport::TypeText(u"b");
        TestSupport::PressKey(VK_UP);
        EXPECT_EQ(Grid->Row(), 2);
        EXPECT_TRUE(Rich->Focused());
        Rich->SetText(String());
    }
}

TEST_F(RichCellEditor, TabWithGoTabsMovesToTheNextCell) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goTabs});
    OpenOver(1, 2);
    EXPECT_EQ(SendMessageW(Rich->Handle(), WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB, DLGC_WANTTAB);
    TestSupport::PressKey(VK_TAB);
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 2);
}
}  // namespace
