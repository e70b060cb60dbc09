// The floating footer's panel: the grid paints its footer into it.
#include "grid/core/GridFooterPanel.h"
#include "grid/core/KivGrid.h"

TGridFooterPanel::TGridFooterPanel(TComponent* AOwner, TKivStringGrid* AGrid) : TCustomControl(AOwner), FGrid(AGrid) {
    SetAlign(alBottom);
    SetHeight(0);
}

void TGridFooterPanel::Paint() {
    if (FGrid) FGrid->PaintFloatingFooter(Canvas(), ClientRect());
}

// ---- the grid's side

TGridFooterPanel* TKivStringGrid::CreateFooterPanel() {
    if (!FFooterPanel) {
        FFooterPanel = new TGridFooterPanel(this, this);
        FFooterPanel->SetParent(this);
    }
    UpdateFooterPanel();
    return FFooterPanel;
}

void TKivStringGrid::UpdateFooterPanel() {
    if (!FFooterPanel) return;
    const bool Shown = FFloatingFooter->Visible;
    FFooterPanel->SetVisible(Shown);
    FFooterPanel->SetHeight(Shown ? std::max(DefaultRowHeight() - 1, 0) : 0);
    FFooterPanel->Invalidate();
}

void TKivStringGrid::PaintFloatingFooter(TCanvas* Canvas, const TRect& Client) {
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clBtnFace);
    Canvas->FillRect(Client);
    if (FFloatingFooter->FooterStyle != fsFixedLastRow || RowCount() < 1) return;
    // The last row is painted as the grid would paint it, column by column under the grid's own.
    struct TShowLastRow {
        bool& Flag;
        bool Was;
        ~TShowLastRow() { Flag = Was; }
    } Restore{FHideLastRow, FHideLastRow};
    FHideLastRow = false;
    const int r = RowCount() - 1;
    // Cells are painted below the height of the fixed rows of a scratch bitmap (where the grid
    // paints a scrolled row unclipped), then the strip goes to the panel.
    int FixedHeight = 0;
    for (int i = 0; i < FixedRows(); ++i) FixedHeight += RowHeights(i);
    TBitmap Scratch(std::max(Client.Right, 1), FixedHeight + std::max(Client.Bottom, 1));
    TCanvas* S = Scratch.Canvas();
    S->Brush()->SetColor(clBtnFace);
    S->FillRect(TRect(0, 0, Scratch.Width(), Scratch.Height()));
    int X = 0;
    auto PaintAt = [&](int c) {
        const TRect R(X, FixedHeight, X + ColWidths(c), FixedHeight + Client.Bottom);
        const bool Fixed = IsFixed(c, r);
        const TGridDrawState State = Fixed ? TGridDrawState{gdFixed} : TGridDrawState{};
        PaintCellExt(S, c, r, R, State);
        DrawCellBody(S, c, r, CellBodyRect(R, Fixed), State);
        X += ColWidths(c) + GridLineWidth();
    };
    for (int c = 0; c < FixedCols() && c < ColCount(); ++c) PaintAt(c);
    for (int c = std::max(LeftCol(), FixedCols()); c < ColCount() && X < Client.Right; ++c) PaintAt(c);
    BitBlt(Canvas->Handle(), 0, 0, Client.Right, Client.Bottom, S->Handle(), 0, FixedHeight, SRCCOPY);
}
