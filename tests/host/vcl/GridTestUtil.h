#pragma once
// A string grid that records the hooks the grid calls, for the grid's tests.
#include <set>
#include <string>
#include <vector>
#include "host/vcl/Grids.h"
#include "tests/host/vcl/VclTestUtil.h"

namespace VclTests {

inline std::string Cell(int C, int R) { return std::to_string(C) + "," + std::to_string(R); }

class TRecordingGrid : public TStringGrid {
public:
    explicit TRecordingGrid(TComponent* AOwner) : TStringGrid(AOwner) {
        OnClick = [this](TObject*) { Log.push_back("Click"); };
    }
    std::vector<std::string> Log;
    std::set<std::pair<int, int>> Veto;   // SelectCell answers false for these cells
    int DrawCount = 0;
    std::vector<std::pair<int, int>> Drawn;
    bool KeepDrawn = false;

    using TCustomGrid::CalcSizingState;
    using TCustomGrid::DeleteColumn;
    using TCustomGrid::DeleteRow;
    using TCustomGrid::FocusCell;
    using TCustomGrid::InvalidateCell;
    using TCustomGrid::InvalidateGrid;
    using TCustomGrid::MoveColRow;
    using TCustomGrid::MoveColumn;
    using TCustomGrid::MoveRow;
    using TCustomGrid::ShowEditor;
    using TCustomGrid::HideEditor;
    using TCustomGrid::UpdateScrollRange;

protected:
    bool SelectCell(int ACol, int ARow) override {
        const bool Allowed = !Veto.count({ACol, ARow});
        Log.push_back("SelectCell " + Cell(ACol, ARow) + (Allowed ? "" : " refused"));
        return Allowed && TStringGrid::SelectCell(ACol, ARow);
    }
    void TopLeftChanged() override {
        Log.push_back("TopLeftChanged " + Cell(LeftCol(), TopRow()));
        TStringGrid::TopLeftChanged();
    }
    void ColumnMoved(int From, int To) override {
        Log.push_back("ColumnMoved " + Cell(From, To));
        TStringGrid::ColumnMoved(From, To);
    }
    void RowMoved(int From, int To) override {
        Log.push_back("RowMoved " + Cell(From, To));
        TStringGrid::RowMoved(From, To);
    }
    void ColWidthsChanged() override {
        Log.push_back("ColWidthsChanged");
        TStringGrid::ColWidthsChanged();
    }
    void RowHeightsChanged() override {
        Log.push_back("RowHeightsChanged");
        TStringGrid::RowHeightsChanged();
    }
    void SizeChanged(int OldColCount, int OldRowCount) override {
        Log.push_back("SizeChanged " + Cell(OldColCount, OldRowCount));
        TStringGrid::SizeChanged(OldColCount, OldRowCount);
    }
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override {
        ++DrawCount;
        if (KeepDrawn) Drawn.emplace_back(ACol, ARow);
        TStringGrid::DrawCell(ACol, ARow, ARect, AState);
    }
    String GetEditText(int ACol, int ARow) override {
        Log.push_back("GetEditText " + Cell(ACol, ARow));
        return TStringGrid::GetEditText(ACol, ARow);
    }
    void SetEditText(int ACol, int ARow, const String& Value) override {
        Log.push_back("SetEditText " + Cell(ACol, ARow) + " " + StringToUtf8(Value));
        TStringGrid::SetEditText(ACol, ARow, Value);
    }
    String GetEditMask(int ACol, int ARow) override {
        Log.push_back("GetEditMask " + Cell(ACol, ARow));
        return TStringGrid::GetEditMask(ACol, ARow);
    }
    int GetEditLimit() override {
        Log.push_back("GetEditLimit");
        return TStringGrid::GetEditLimit();
    }
    TInplaceEdit* CreateEditor() override {
        Log.push_back("CreateEditor");
        return TStringGrid::CreateEditor();
    }
    void DrawSizingLine(const TGridDrawInfo& DrawInfo) override {
        Log.push_back("DrawSizingLine");
        TStringGrid::DrawSizingLine(DrawInfo);
    }
};

// A recording grid owned by Form, not yet parented: no border, no scroll bars, at (10, 10) in the
// given size, Cols x Rows cells of 40 x 20.
inline TRecordingGrid* MakeRecordingGrid(TForm* Form, int Width, int Height, int Cols = 5, int Rows = 5) {
    auto* G = new TRecordingGrid(Form);
    G->SetBorderStyle(bsNone);
    G->SetScrollBars(ssNone);
    G->SetBounds(10, 10, Width, Height);
    G->SetColCount(Cols);
    G->SetRowCount(Rows);
    G->SetDefaultColWidth(40);
    G->SetDefaultRowHeight(20);
    return G;
}

// A fixture with a recording grid G on a form.
class GridTest : public VclTest {
protected:
    TForm* Form = nullptr;
    TRecordingGrid* G = nullptr;

    // Puts G on Form, shows the form, focuses G and clears its log.
    void ShowFocused() {
        G->SetParent(Form);
        Form->Show();
        G->SetFocus();
        TestSupport::PumpUntilIdle();
        G->Log.clear();
    }
    // The middle of a cell on screen.
    POINT At(int C, int R) {
        const TRect Rc = G->CellRect(C, R);
        return POINT{(Rc.Left + Rc.Right) / 2, (Rc.Top + Rc.Bottom) / 2};
    }
};

}  // namespace VclTests
