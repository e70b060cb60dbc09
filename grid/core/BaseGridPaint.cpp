// The base grid's paint pass (each merged area once per pass), cell rendering, and the
// keyboard, wheel and selection handling that keeps the current cell on base cells.
#include <memory>
#include <vector>
#include "drawing/KivUtil.h"
#include "grid/core/BaseGrid.h"

void TBaseGrid::Paint() {
    TObjStringGrid::Paint();
    ++FPaintID;
}

void TBaseGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
    RenderCell(Canvas(), ACol, ARow, ARect, AState, true);
}

void TBaseGrid::PaintCell(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
    RenderCell(ACanvas, ACol, ARow, ARect, AState, true);
}

void TBaseGrid::PaintCellExt(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
    RenderCell(ACanvas, ACol, ARow, ARect, AState, false);
}

namespace {
struct TGlossySet {
    TColor From, To, Border, Corner, InnerTop, InnerBottom, MirrorFrom, MirrorTo;
};

TGlossySet GlossyColors(TGridSelectionStyle Style, bool Focused) {
    if (!Focused) return {0xF8F8F8, 0xE5E5E5, 0xD9D9D9, 0xEFEFEF, 0xFBFAFA, 0xF0F0F0, clNone, clNone};
    switch (Style) {
        case ssVista:
            return {0xFDF8F1, 0xFCEFD5, 0xFDDE99, 0xFCEDCB, 0xFDFBF6, 0xFDF5E7, clNone, clNone};
        case ssWin7:
            return {0xFCEBDC, 0xFCDBC1, 0xCEA27D, 0xE0C5AE, 0xFDF4EB, 0xFDEADB, clNone, clNone};
        default:
            return {0xD7FFFD, 0x58D4FC, 0x8DD7D3, 0xC3D9DF, 0xF4FEFF, 0xCAF8FF, 0xB3F1FC, 0x58D4FC};
    }
}
}  // namespace

namespace {
// Fixed cells of one size share their gradient: it is drawn once into a bitmap and copied from
// there, which costs a fraction of drawing its stripes again for every cell on every paint.
class TGradientCache {
public:
    void Fill(TCanvas* Canvas, TColor From, TColor To, bool Horizontal, const TRect& R, int Steps) {
        const TPen* P = Canvas->Pen();
        const int W = R.Right - R.Left, H = R.Bottom - R.Top;
        if (From == clNone || To == clNone || W <= 0 || H <= 0 || W * H > MaxPixels || P->Width() > 1 ||
            P->Style() != psSolid || P->Mode() != pmCopy) {
            GradientFillRect(Canvas, From, To, Horizontal, R, Steps);
            return;
        }
        const TKey Key{ColorToRGB(From), ColorToRGB(To), Horizontal, W, H, Steps};
        TBitmap* B = nullptr;
        for (auto& [K, Bmp] : FItems)
            if (K == Key) B = Bmp.get();
        if (!B) {
            if (FItems.size() >= MaxItems) FItems.erase(FItems.begin());
            auto Made = std::make_unique<TBitmap>();
            Made->SetSize(W, H);
            GradientFillRect(Made->Canvas(), From, To, Horizontal, TRect(0, 0, W, H), Steps);
            B = Made.get();
            FItems.emplace_back(Key, std::move(Made));
        }
        Canvas->Draw(R.Left, R.Top, B);
        // The canvas ends as the stripes leave it: brush and pen in the last colour.
        Canvas->Brush()->SetColor(To);
        Canvas->Pen()->SetColor(To);
    }

private:
    struct TKey {
        TColor From, To;
        bool Horizontal;
        int W, H, Steps;
        bool operator==(const TKey&) const = default;
    };
    static constexpr size_t MaxItems = 24;
    static constexpr int MaxPixels = 512 * 64;
    std::vector<std::pair<TKey, std::unique_ptr<TBitmap>>> FItems;
};

TGradientCache& GradientCache() {
    static auto* Cache = new TGradientCache;   // kept to the end: bitmaps outlive no host shutdown
    return *Cache;
}
}  // namespace

TRect TBaseGrid::CellBodyRect(const TRect& ARect, bool Fixed) const {
    TRect Body = ARect;
    if (Fixed) {
        Body.Right -= 1;
        Body.Bottom -= 2;
    } else {
        Body.Left += FGridLineWidth2;
        Body.Top += FGridLineWidth2;
        Body.Right -= FGridLineWidth2;
        Body.Bottom -= FGridLineWidth2;
    }
    return Body;
}

void TBaseGrid::RenderCell(TCanvas* Canvas, int ACol, int ARow, TRect ARect, TGridDrawState AState,
                           bool GridMode) {
    // 1. The last row belongs to the floating footer's own panel.
    if (FHideLastRow && ARow == RowCount() - 1) {
        Canvas->Brush()->SetColor(Color());
        Canvas->Pen()->SetColor(Color());
        Canvas->Rectangle(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
        return;
    }
    // 2. A non-base cell paints its area through the base, once per pass.
    if (TCellProperties* P = PropertiesAt(ACol, ARow); P && !P->IsBaseCell && P->CellSpanX != -1) {
        const TGridCoord B = P->GetBaseCell(ACol, ARow);
        TCellProperties* BP = PropertiesAt(B.X, B.Y);
        if (!BP || BP->PaintID == FPaintID) return;
        BP->PaintID = FPaintID;
        PaintCell(Canvas, B.X, B.Y, ARect, AState);
        return;
    }
    // 3. Fixed state and the whole area's rectangle.
    if (GridMode) {
        if (IsFixed(ACol, ARow)) {
            AState.Include(gdFixed);
            AState.Exclude(gdSelected);
        }
        // rtl: the host paints right to left on a mirrored canvas with the cell's own
        // left-to-right rectangle, which a single cell keeps (its CellRect is the mirrored one).
        if (!(GridOrientationMirrored() && Canvas == TBaseGrid::Canvas() && !IsMergedCell(ACol, ARow) &&
              IsBaseCell(ACol, ARow)))
            ARect = CellRect(ACol, ARow);
    }
    const bool Fixed = AState.Contains(gdFixed);
    // 4. Scrolled cells never paint over the fixed area.
    int FixedWidth = 0, FixedHeight = 0;
    for (int i = 0; i < FixedCols(); ++i) FixedWidth += ColWidths(i);
    for (int i = 0; i < FixedRows(); ++i) FixedHeight += RowHeights(i);
    const bool Clip = (ACol >= FixedCols() && FixedCols() > 0 && ARect.Left < FixedWidth) ||
                      (ARow >= FixedRows() && FixedRows() > 0 && ARect.Top < FixedHeight);
    HRGN ClipRgn = nullptr;
    if (Clip) {
        ClipRgn = CreateRectRgn(FixedWidth, FixedHeight, ClientWidth(), ClientHeight());
        // rtl: regions are in device units, where the fixed columns stand at the right.
        if (GridOrientationMirrored() && Canvas == TBaseGrid::Canvas()) {
            DeleteObject(ClipRgn);
            ClipRgn = CreateRectRgn(0, FixedHeight, ClientWidth() - FixedWidth, ClientHeight());
        }
        SelectClipRgn(Canvas->Handle(), ClipRgn);
    }
    // 5. Visual properties of the cell.
    Canvas->Pen()->SetWidth(1);
    Canvas->Font()->Assign(Font());
    TColor ColorTo = clNone, MirrorColor = clNone, MirrorColorTo = clNone;
    TAlignment HA = taLeftJustify;
    TVAlignment VA = vtaTop;
    bool WW = FWordWrap;
    TCellGradientDirection GD = GradientVertical;
    GetVisualProperties(ACol, ARow, AState, false, true, true, Canvas->Brush(), ColorTo, MirrorColor, MirrorColorTo,
                        Canvas->Font(), HA, VA, WW, GD);
    Canvas->Pen()->SetColor(Canvas->Brush()->Color());
    // 6. Hover row.
    if (ARow == FHoverRowIdx && FHoverRow && !(AState.Contains(gdSelected) && !FHoverRowCells.Contains(hcSelected)) &&
        !(AState.Contains(gdFixed) && !FHoverRowCells.Contains(hcFixed))) {
        Canvas->Brush()->SetColor(FHoverRowColor);
        ColorTo = FHoverRowColorTo;
        MirrorColor = MirrorColorTo = clNone;
        GD = GradientVertical;
    }
    // 7. Active row.
    if ((FActiveRowShow && ARow == Row() && (ACol != Col() || !FShowSel) && ACol >= FixedCols()) ||
        (!GridMode && AState.Contains(gdSelected))) {
        Canvas->Brush()->SetColor(FActiveRowColor);
        ColorTo = FActiveRowColorTo;
        MirrorColor = FActiveRowMirrorColor;
        MirrorColorTo = FActiveRowMirrorColorTo;
    }
    Canvas->Pen()->SetColor(Canvas->Brush()->Color());
    // 8. Background.
    if (AState.Contains(gdSelected) && FSelectionStyle != ssDefault && FShowSel) {
        TRect R = ARect;
        if (!Options().Contains(goHorzLine)) ++R.Bottom;
        if (!Options().Contains(goVertLine)) ++R.Right;
        TGridRect S = Selection();
        int EndType = 0;
        if (ACol == S.Left && S.Left < S.Right) EndType = 1;
        else if (ACol == S.Right && S.Right > S.Left) EndType = 2;
        else if (S.Left < ACol && ACol < S.Right) EndType = 3;
        const TGlossySet G = GlossyColors(FSelectionStyle, Focused() || Options().Contains(goDrawFocusSelected));
        DrawGlossyFrame(Canvas, G.From, G.To, EndType, R, Color(), G.Corner, G.Border, G.InnerBottom, G.InnerTop,
                        G.MirrorTo, G.MirrorFrom);
    } else if (!(IsStyled() && (AState.Contains(gdFixed) || AState.Contains(gdSelected)))) {
        // On the grid's own canvas a gradient comes from the cache; other canvases (printing,
        // previews) get the stripes themselves.
        if (MirrorColorTo == clNone && Canvas == TBaseGrid::Canvas() && ColorTo != clNone)
            GradientCache().Fill(Canvas, Canvas->Brush()->Color(), ColorTo, GD == GradientHorizontal, ARect, 64);
        else if (MirrorColorTo == clNone)
            GradientFillRect(Canvas, Canvas->Brush()->Color(), ColorTo, GD == GradientHorizontal, ARect, 64);
        else
            DrawGradientBackground(Canvas, ARect, Canvas->Brush()->Color(), true, false, clNone, true, MirrorColorTo,
                                   MirrorColor, ColorTo);
    }
    // 9. Grid lines of the grid's own width and colours.
    int h;
    if (Fixed) {
        Canvas->Pen()->SetColor(FGridFixedLineColor);
        Canvas->Pen()->SetWidth(1);
        h = 1;
    } else {
        if (FGridLineWidth2 > 0) Canvas->Pen()->SetColor(FGridLineColor);
        Canvas->Pen()->SetWidth(FGridLineWidth2);
        h = (FGridLineWidth2 + 1) / 2;
    }
    if (FGridLineWidth2 > 0 || Fixed) {
        const TGridOptions O = Options();
        // rtl: on the mirrored canvas a line lands one pixel left of the cell's mirror image
        // (points map to ClientWidth - x): one pixel further right puts it on it.
        const int M = GridOrientationMirrored() && Canvas == TBaseGrid::Canvas() ? 1 : 0;
        if (!(ACol == 0 && HasNodes()) &&
            ((O.Contains(goHorzLine) && !Fixed) || (O.Contains(goFixedHorzLine) && Fixed))) {
            Canvas->MoveTo(ARect.Left - h + 1 + M, ARect.Bottom - h);
            Canvas->LineTo(ARect.Right - h + 1 + M, ARect.Bottom - h);
        }
        if ((O.Contains(goVertLine) && !Fixed) || (O.Contains(goFixedVertLine) && Fixed)) {
            Canvas->MoveTo(ARect.Right - h + M, ARect.Bottom - h);
            Canvas->LineTo(ARect.Right - h + M, ARect.Top - h);
        }
    }
    // 10. Body.
    if (GridMode) DrawCellBody(Canvas, ACol, ARow, CellBodyRect(ARect, Fixed), AState);
    // 11. Back to a plain canvas.
    if (ClipRgn) {
        SelectClipRgn(Canvas->Handle(), nullptr);
        DeleteObject(ClipRgn);
    }
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Pen()->SetStyle(psSolid);
}

void TBaseGrid::DrawCellBody(TCanvas* Canvas, int ACol, int ARow, TRect Rect, TGridDrawState State) {
    (void)State;
    String S = Cells(ACol, ARow);
    Canvas->Brush()->SetStyle(bsClear);
    DrawText(Canvas->Handle(), S.c_str(), int(S.size()), &Rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
}

// ---- navigation over merged areas

void TBaseGrid::GotoBaseCell() {
    const TGridCoord B = FindBaseCell(Col(), Row());
    if (B.X != Col() || B.Y != Row()) MoveColRow(B.X, B.Y, true, true);
}

void TBaseGrid::KeyDown(WORD& Key, TShiftState Shift) {
    if (const TCellProperties* P = PropertiesAt(Col(), Row())) {
        (void)P;
        const TGridCoord B = FindBaseCell(Col(), Row());
        const TCellProperties* BP = PropertiesAt(B.X, B.Y);
        const int SpanX = BP ? BP->CellSpanX : -1, SpanY = BP ? BP->CellSpanY : -1;
        switch (Key) {
            case VK_NEXT:
                if (FHideLastRow && RowCount() > 1 && VisibleRowCount() + TopRow() - FixedRows() == RowCount() - 1)
                    SetRow(RowCount() - 2);
                break;
            case VK_LEFT:
                if (Col() > B.X && Col() > FixedCols() && B.X > 0) SetCol(B.X - std::max(0, SpanX));
                break;
            case VK_UP:
                if (Row() > B.Y && Row() > FixedRows() && B.Y > 0) SetRow(B.Y - 1);
                break;
            case VK_RIGHT: {
                const int E = B.X + std::max(0, SpanX);
                if (E >= Col() && Col() < ColCount() - 1 && B.X < ColCount() - 1 && E < ColCount()) SetCol(E);
                break;
            }
            case VK_DOWN: {
                const int E = B.Y + std::max(0, SpanY);
                if (E >= Row() && Row() < RowCount() - 1 && B.Y < RowCount() - 1 && E < RowCount()) SetRow(E);
                break;
            }
            default:
                break;
        }
    }
    TObjStringGrid::KeyDown(Key, Shift);
    GotoBaseCell();
}

bool TBaseGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    const bool R = TObjStringGrid::DoMouseWheelDown(Shift, MousePos);
    if (FHideLastRow && Row() != RowCount() - 1 && VisibleRowCount() < Row() - TopRow()) SetTopRow(TopRow() + 1);
    GotoBaseCell();
    return R;
}

bool TBaseGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    const bool R = TObjStringGrid::DoMouseWheelUp(Shift, MousePos);
    GotoBaseCell();
    return R;
}

bool TBaseGrid::SelectCell(int ACol, int ARow) {
    RepaintCell(Col(), Row());
    const bool R = TObjStringGrid::SelectCell(ACol, ARow);
    RepaintCell(ACol, ARow);
    return R;
}

void TBaseGrid::TopLeftChanged() {
    TObjStringGrid::TopLeftChanged();
    RepaintFixedMerges();
}

void TBaseGrid::RepaintFixedMerges() {
    for (int r = TopRow(); r <= TopRow() + VisibleRowCount() && r < RowCount(); ++r)
        for (int c = 0; c < FixedCols(); ++c)
            if (IsMergedCell(c, r) || !IsBaseCell(c, r)) RepaintCell(c, r);
    for (int c = LeftCol(); c <= LeftCol() + VisibleColCount() && c < ColCount(); ++c)
        for (int r = 0; r < FixedRows(); ++r)
            if (IsMergedCell(c, r) || !IsBaseCell(c, r)) RepaintCell(c, r);
}
