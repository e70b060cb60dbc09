// The scroll bar of a cell whose text is taller than the cell: painted into the cell's right edge
// with the text shifted up by its position, and a live bar over the hovered cell that scrolls it.
#include "grid/core/KivGrid.h"
#include "host/vcl/ExtCtrlsScrollBar.h"

namespace {
constexpr int CellScrollBarWidth = 17;

// A bar that is never shown: it paints the cells' bars onto the grid's canvas.
class TPaintScrollBar : public TScrollBar {
public:
    using TScrollBar::TScrollBar;
    using TScrollBar::PaintWindow;
};

void SetBar(TScrollBar* Bar, TScrollProp Prop, int Position) {
    Bar->SetParams(0, 0, Prop.Range);
    Bar->SetPageSize(Prop.PageSize);
    Bar->SetPosition(Position);
}
}  // namespace

int TKivStringGrid::DrawCellScrollBar(TCanvas* Canvas, int ACol, int ARow, const TRect& Rect) {
    const TScrollProp Prop = GetScrollProp(ACol, ARow);
    if (Prop.PageSize < 0 || Prop.PageSize >= Prop.Range || Rect.Width() <= CellScrollBarWidth) return 0;
    if (!FPaintScrollBar) {
        FPaintScrollBar = new TPaintScrollBar(this);
        FPaintScrollBar->SetKind(sbVertical);
    }
    FPaintScrollBar->SetBounds(0, 0, CellScrollBarWidth, Rect.Height());
    SetBar(FPaintScrollBar, Prop, GetScrollPosition(ACol, ARow));
    HDC DC = Canvas->Handle();
    POINT Old;
    OffsetViewportOrgEx(DC, Rect.Right - CellScrollBarWidth, Rect.Top, &Old);
    static_cast<TPaintScrollBar*>(FPaintScrollBar)->PaintWindow(DC);
    SetViewportOrgEx(DC, Old.X, Old.Y, nullptr);
    return CellScrollBarWidth;
}

// Over a cell with a scroll bar the live bar stands in its right edge; elsewhere it hides.
void TKivStringGrid::TrackCellScrollBar(int ACol, int ARow) {
    const bool Has = ACol >= 0 && ARow >= 0 && HasScrollBar(ACol, ARow);
    if (!Has) {
        if (FScrollBar && FScrollBar->Visible()) FScrollBar->SetVisible(false);
        return;
    }
    FScrollCol = ACol;
    FScrollRow = ARow;
    const TScrollProp Prop = GetScrollProp(ACol, ARow);
    if (Prop.PageSize >= Prop.Range) return;
    if (!FScrollBar) {
        FScrollBar = new TScrollBar(this);
        FScrollBar->SetKind(sbVertical);
        FScrollBar->SetVisible(false);
        FScrollBar->SetParent(this);
        FScrollBar->OnScroll = [this](TObject*, TScrollCode Code, int& Pos) { CellScrollBarScroll(Code, Pos); };
    }
    const int LW = GridLineWidthEx();
    const TRect R = CellRect(ACol, ARow);
    const int Left = R.Right - CellScrollBarWidth - LW, Top = R.Top + LW;
    if (FScrollBar->Visible() && FScrollBar->Left() == Left && FScrollBar->Top() == Top) return;
    FScrollBar->SetBounds(Left, Top, CellScrollBarWidth, R.Height() - 2 * LW);
    SetBar(FScrollBar, Prop, GetScrollPosition(ACol, ARow));
    FScrollBar->SetVisible(true);
}

// Lines move the text by 10 pixels, pages by 100, both kept inside the bar's range.
void TKivStringGrid::CellScrollBarScroll(TScrollCode Code, int& Pos) {
    const int Now = FScrollBar->Position(), Min = FScrollBar->Min(), Max = FScrollBar->Max();
    switch (Code) {
        case scLineUp: Pos = std::max(Min, Now - 10); break;
        case scLineDown: Pos = std::min(Max, Now + 10); break;
        case scPageUp: Pos = std::max(Min, Now - 100); break;
        case scPageDown: Pos = std::min(Max, Now + 100); break;
        case scTrack: case scPosition: break;
        default: return;
    }
    if (Pos == GetScrollPosition(FScrollCol, FScrollRow)) return;
    SetScrollPosition(FScrollCol, FScrollRow, Pos);
    ScrollCell(FScrollCol, FScrollRow, Pos, Min, Max);
}

void TKivStringGrid::ScrollCell(int ACol, int ARow, int Position, int Min, int Max) {
    if (OnScrollCell) OnScrollCell(this, ACol, ARow, Position, Min, Max);
}

// The live bar follows its cell when the grid scrolls; outside the visible cells it folds away.
void TKivStringGrid::PlaceCellScrollBar() {
    if (!FScrollBar || !FScrollBar->Visible()) return;
    const bool Inside = FScrollRow >= TopRow() && FScrollCol >= LeftCol() && FScrollCol < LeftCol() + VisibleColCount() &&
                        FScrollRow < TopRow() + VisibleRowCount();
    if (!Inside) {
        FScrollBar->SetHeight(0);
        return;
    }
    const TRect R = CellRect(FScrollCol, FScrollRow);
    FScrollBar->SetBounds(R.Right - FScrollBar->Width(), R.Top, FScrollBar->Width(), R.Height());
}
