// The sorted column's header: its colours and the sort indicator (a direction mark, the
// application's glyphs, or the position numbers of an index sort); and the merged cells a header
// click splits before it sorts and merges again afterwards.
#include <algorithm>
#include "drawing/KsgHTMLE.h"
#include "grid/core/KivGrid.h"

namespace {
// A vertical gradient from one colour to another over the rectangle, line by line.
void FillGradient(TCanvas* C, TColor From, TColor To, const TRect& R) {
    const int H = R.Bottom - R.Top;
    if (H <= 0 || R.Right <= R.Left) return;
    if (To == clNone) To = From;
    const uint32_t F = uint32_t(ColorToRGB(From)), T = uint32_t(ColorToRGB(To));
    for (int i = 0; i < H; ++i) {
        auto Mix = [&](int Shift) {
            const int A = int((F >> Shift) & 0xFF), B = int((T >> Shift) & 0xFF);
            return uint32_t(A + (B - A) * i / std::max(H - 1, 1)) << Shift;
        };
        C->Brush()->SetColor(TColor(Mix(0) | Mix(8) | Mix(16)));
        C->FillRect(TRect(R.Left, R.Top + i, R.Right, R.Top + i + 1));
    }
}

void DrawTransparent(TCanvas* C, int X, int Y, TBitmap* Glyph) {
    Glyph->SetTransparent(true);
    C->Draw(X, Y, Glyph);
}
}  // namespace

bool TKivStringGrid::IsSortedHeader(int ACol, int ARow) {
    const TSortSettings* S = FSortSettings.get();
    if (FixedRows() == 0 || !IsSortIndicatorCell(ACol, ARow)) return false;
    if (ACol < FixedCols() && !S->FixedCols) return false;
    const int RCol = DisplToRealCol(ACol);
    return S->IndexShow ? FSortIndexes->FindIndex(RCol) >= 0 : S->Column == RCol;
}

void TKivStringGrid::PaintSortHeader(TCanvas* Canvas, int ACol, int ARow, const TRect& Rect) {
    if (!IsSortedHeader(ACol, ARow)) return;
    const TSortSettings* S = FSortSettings.get();
    const TColor OldBrush = Canvas->Brush()->Color();
    const TBrushStyle OldStyle = Canvas->Brush()->Style();
    if (S->HeaderColor != clNone) {
        TRect Top = Rect;
        if (S->HeaderMirrorColor != clNone) Top.Bottom = Rect.Top + (Rect.Bottom - Rect.Top) / 2;
        FillGradient(Canvas, S->HeaderColor, S->HeaderColorTo, Top);
        if (S->HeaderMirrorColor != clNone)
            FillGradient(Canvas, S->HeaderMirrorColor, S->HeaderMirrorColorTo, TRect(Rect.Left, Top.Bottom, Rect.Right, Rect.Bottom));
    }
    Canvas->Brush()->SetStyle(bsSolid);
    // The indicator sits after the text (before it for right-aligned text, at the left when centred).
    const int TextW = Canvas->TextWidth(StripMarkup(Cells(ACol, ARow)));
    const int w = std::max(0, std::min(Rect.Right - Rect.Left - 16, TextW));
    const int Align = GetCellAlignment(ACol, ARow) & 0xFF;
    const int X = Align == taRightJustify ? Rect.Right - w - 10 : Align == taCenter ? Rect.Left + 8 : Rect.Left + w + 10;
    DrawSortIndicator(Canvas, ACol, X, (Rect.Top + Rect.Bottom) / 2);
    Canvas->Brush()->SetColor(OldBrush);
    Canvas->Brush()->SetStyle(OldStyle);
}

void TKivStringGrid::DrawSortIndicator(TCanvas* Canvas, int ACol, int X, int Y) {
    const TSortSettings* S = FSortSettings.get();
    // rtl: drawn unmirrored, at the mirrored place left of where it would stand.
    TUnmirrored Unmirrored(this, Canvas);
    if (Unmirrored.Active()) {
        const bool Glyphs = S->IndexShow ? !S->IndexUpGlyph()->Empty() && !S->IndexDownGlyph()->Empty()
                                         : !S->UpGlyph()->Empty() && !S->DownGlyph()->Empty();
        const int GlyphWidth = !Glyphs ? 0 : S->IndexShow ? S->IndexUpGlyph()->Width() : S->UpGlyph()->Width();
        X = ClientWidth() - X - 4 - (GlyphWidth + 7);
    }
    if (S->IndexShow) {
        const int Idx = FSortIndexes->FindIndex(DisplToRealCol(ACol));
        if (Idx < 0) return;
        const bool Desc = !FSortIndexes->GetSortDirections(Idx);
        const bool Glyphs = !S->IndexUpGlyph()->Empty() && !S->IndexDownGlyph()->Empty();
        Canvas->Brush()->SetColor(S->IndexColor);
        Canvas->Pen()->SetColor(clBlack);
        if (Glyphs) DrawTransparent(Canvas, X - 7, Y - 7, Desc ? S->IndexUpGlyph() : S->IndexDownGlyph());
        else if (Desc) Canvas->Polygon({TPoint(X - 7, Y - 5), TPoint(X + 7, Y - 5), TPoint(X, Y + 8)});
        else Canvas->Polygon({TPoint(X - 6, Y + 8), TPoint(X + 6, Y + 8), TPoint(X, Y - 4)});
        TFont Old;
        Old.Assign(Canvas->Font());
        Canvas->Font()->SetColor(clBlack);
        Canvas->Font()->SetSize(6);
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->TextOut(X - 2, Desc ? Y - 4 : Y - 2, IntToStr(Idx + 1));
        Canvas->Font()->Assign(&Old);
        return;
    }
    const bool Desc = S->Direction == sdDescending;
    if (!S->UpGlyph()->Empty() && !S->DownGlyph()->Empty()) {
        DrawTransparent(Canvas, X - 4, Y - 4, Desc ? S->DownGlyph() : S->UpGlyph());
        return;
    }
    if (Desc) {
        Canvas->Pen()->SetColor(clWhite);
        Canvas->MoveTo(X + 4, Y - 4);
        Canvas->LineTo(X, Y + 4);
        Canvas->Pen()->SetColor(TColor(0x808080));
        Canvas->LineTo(X - 4, Y - 4);
        Canvas->LineTo(X + 4, Y - 4);
    } else {
        Canvas->Pen()->SetColor(clWhite);
        Canvas->MoveTo(X - 4, Y + 4);
        Canvas->LineTo(X + 4, Y + 4);
        Canvas->LineTo(X, Y - 4);
        Canvas->Pen()->SetColor(TColor(0x808080));
        Canvas->LineTo(X - 4, Y + 4);
    }
    Canvas->Pen()->SetColor(clBlack);
}

// Before a header click sorts, every merged column is split; afterwards equal neighbours are
// merged again in the columns of the merged-columns list.
void TKivStringGrid::SortColumnMerge(bool After) {
    if (!FSortSettings->AutoColumnMerge) return;
    if (!After) {
        for (int c = 0; c < TotalColCount(); ++c) SplitColumnCells(c);
        return;
    }
    for (int i = 0; i < FMergedColumns->Count(); ++i) MergeColumnCells(FMergedColumns->GetInteger(i), i == 0);
}
