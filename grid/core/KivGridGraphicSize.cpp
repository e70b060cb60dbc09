// How much room a cell's graphic takes on the screen and on the printer, and the display hooks
// beside them: links in cell texts, the sort indicator cell, header repaints.
#include <cmath>
#include "grid/core/KivGrid.h"
#include "drawing/KivUtil.h"

namespace {
// Text is measured on the grid's canvas; a grid without a window yet measures on a bitmap.
TCanvas* MeasureCanvas(TKivStringGrid* Grid) {
    if (Grid->HandleAllocated() || Grid->Parent()) return Grid->Canvas();
    static TBitmap Scratch(1, 1);
    Scratch.Canvas()->SetFont(Grid->Font());
    return Scratch.Canvas();
}
bool Beside(const TCellGraphic* G) { return G->CellHAlign == haBeforeText || G->CellHAlign == haAfterText; }
bool Over(const TCellGraphic* G) { return G->CellVAlign == vaUnderText || G->CellVAlign == vaAboveText; }
}  // namespace

TPoint TKivStringGrid::CalcCellGraphicSize(int ACol, int ARow, int ExtraY) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G) return TPoint(0, 0);
    const String T = GetCellEx(ACol, ARow);
    const bool HasText = !T.empty();
    int w = 0, h = 0;
    bool FixedWidth = false;
    TCustomImageList* Images = GetGridImages(ACol, ARow);
    TCanvas* Cv = MeasureCanvas(this);
    switch (G->CellType) {
        case ctIcon:
            if (auto* I = dynamic_cast<TIcon*>(G->CellIcon())) {
                w = Beside(G) || !HasText ? I->Width() : 0;
                h = I->Height();
            }
            break;
        case ctBitmap:
            if (auto* B = dynamic_cast<TBitmap*>(G->CellBitmap())) {
                w = Beside(G) || !HasText ? B->Width() : 0;
                h = Over(G) || !HasText ? B->Height() : 0;
            }
            break;
        case ctImageList:
        case ctDataImage:
            if (Images) {
                w = Beside(G) || !HasText ? Images->Width() : 0;
                h = Over(G) || !HasText ? Images->Height() : 0;
            }
            break;
        case ctPicture:
        case ctFilePicture: {
            TPoint CS = CellSize(ACol, ARow);
            const int cw = CS.X - 1 - TotalXOffset();
            const int ch = CS.Y - 1 - TotalYOffset() - ExtraY;
            TPoint P(0, 0);
            G->GetPictureSize(cw, ch, HasText, P);
            w = P.X;
            h = P.Y;
            break;
        }
        case ctButton:
        case ctBitButton:
            w = G->CellIndex & 0xFFFF;
            h = (G->CellIndex >> 16) & 0xFFFF;
            if (HasText) {
                if (G->CellHAlign == haCenter) w = 0;
                if (G->CellHAlign == haFull) w = Cv->TextWidth(G->CellText) + 4;
                if (!Over(G)) h = 0;
                if (Over(G)) w = 0;
            } else if (G->CellHAlign == haFull) {
                Cv->SetFont(Font());
                w = Cv->TextWidth(G->CellText) + 4;
                FixedWidth = !G->CellText.empty();
            }
            break;
        case ctInterface:
            if (auto* I = dynamic_cast<IKivGridCell*>(G->CellBitmap())) {
                w = I->GetWidth();
                h = I->GetHeight();
                if (w == 0 || h == 0) {
                    const TPoint CS = CellSize(ACol, ARow);
                    w = CS.X;
                    h = CS.Y;
                }
            }
            break;
        case ctProgressPie: w = h = 20; break;
        case ctRadioButton: w = h = FControlLook->RadioSize; break;
        case ctCheckBox:
        case ctDataCheckBox:
        case ctVirtCheckBox:
        case ctRowCheckBox:
        case ctTriStateCheckBox: w = h = FControlLook->CheckSize; break;
        case ctRadio:
            if (auto* L = dynamic_cast<TStrings*>(G->CellBitmap())) {
                const int th = Cv->TextHeight(u"gh");
                if (!G->CellBoolean) {
                    w = 12;
                    for (int i = 0; i < L->Count(); ++i) w = std::max(w, Cv->TextWidth(L->Strings(i)) + 12);
                    h = std::max(16, th) * L->Count();
                } else {
                    for (int i = 0; i < L->Count(); ++i) w += Cv->TextWidth(L->Strings(i)) + 12;
                    h = th;
                }
            }
            break;
        case ctRating:
            w = G->CellAngle * 18;
            h = 16;
            FixedWidth = true;
            break;
        case ctImages:
            if (auto* L = dynamic_cast<TIntList*>(G->CellBitmap()); L && Images) {
                if (G->CellBoolean) {
                    w = L->Count() * Images->Width();
                    h = Images->Height();
                } else {
                    w = Images->Width();
                    h = L->Count() * Images->Height();
                }
            }
            break;
        default: break;
    }
    if (G->CellVAlign == vaFull || (G->CellHAlign == haFull && !FixedWidth)) {
        const TRect R = CellRect(DisplColIndex(ACol), ARow);
        if (G->CellVAlign == vaFull) h = R.Height();
        if (G->CellHAlign == haFull) w = R.Width();
    }
    return TPoint(w, h);
}

TPoint TKivStringGrid::CalcPrintGraphicSize(int ACol, int ARow, int W, int H, double Factor) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G) return TPoint(0, 0);
    const bool HasText = !GetCellEx(ACol, ARow).empty();
    TCustomImageList* Images = GetGridImages(ACol, ARow);
    switch (G->CellType) {
        case ctIcon:
            if (auto* I = dynamic_cast<TIcon*>(G->CellIcon())) return TPoint(I->Width(), I->Height());
            return TPoint(0, 0);
        case ctBitmap:
            if (auto* B = dynamic_cast<TBitmap*>(G->CellBitmap())) return TPoint(B->Width(), B->Height());
            return TPoint(0, 0);
        case ctPicture:
        case ctFilePicture: {
            TPoint P(0, 0);
            G->GetPictureSize(W, H, HasText, P);
            if (Factor == 0) return P;   // a factor of 0 would divide by zero
            return TPoint(int(std::nearbyint(P.X / Factor)), int(std::nearbyint(P.Y / Factor)));
        }
        case ctButton:
        case ctBitButton: return TPoint(G->CellIndex & 0xFFFF, (G->CellIndex >> 16) & 0xFFFF);
        case ctInterface:
            if (auto* I = dynamic_cast<IKivGridCell*>(G->CellBitmap())) {
                const TRect R = CellRect(DisplColIndex(ACol), ARow);
                const int w = I->GetWidth(), h = I->GetHeight();
                return TPoint(w == 0 ? R.Width() : w, h == 0 ? R.Height() : h);
            }
            return TPoint(0, 0);
        case ctDataImage: return Images ? TPoint(Images->Width(), Images->Height()) : TPoint(0, 0);
        case ctImageList:
            return Images ? TPoint(Beside(G) || !HasText ? Images->Width() : 0, Images->Height()) : TPoint(0, 0);
        case ctRadioButton: return TPoint(FControlLook->RadioSize, FControlLook->RadioSize);
        case ctCheckBox:
        case ctDataCheckBox:
        case ctVirtCheckBox:
        case ctRowCheckBox:
        case ctTriStateCheckBox: return TPoint(FControlLook->CheckSize, FControlLook->CheckSize);
        case ctProgressPie:
        case ctNode: return TPoint(20, 20);
        case ctRadio:
        case ctImages: {
            // As on the screen, without the full-size step.
            const TCellVAlign V = G->CellVAlign;
            const TCellHAlign Hz = G->CellHAlign;
            G->CellVAlign = vaTop;
            G->CellHAlign = haLeft;
            const TPoint P = CalcCellGraphicSize(ACol, ARow, 0);
            G->CellVAlign = V;
            G->CellHAlign = Hz;
            return P;
        }
        case ctProgress:
        case ctXPProgress: return TPoint(ColWidths(DisplColIndex(ACol)), RowHeights(ARow));
        case ctShape: {
            const int h = RowHeights(ARow) - 2 * FXYOffset.Y;
            return TPoint(h, h);
        }
        default: return TPoint(0, 0);
    }
}

void TKivStringGrid::LinkURLInText(String& Value) {
    if (!URLShowInText) return;
    static const char16_t* const Prefixes[] = {u"HTTP://", u"WWW.", u"MAILTO:", u"HTTPS://",
                                               u"NNTP://", u"FILE://", u"FTP://"};
    const String Upper = UpperCase(Value);
    for (const char16_t* P : Prefixes)
        if (Pos(String(P), Upper) > 0) {
            String Linked;
            if (AutoLinkURL(Value, String(P), Linked)) Value = Linked;
            return;
        }
}

bool TKivStringGrid::IsSortIndicatorCell(int ACol, int ARow) {
    int r = ARow;
    if (IsMergedCell(ACol, ARow)) r += CellSpan(ACol, ARow).Y;
    return r == FSortSettings->Row && FSortSettings->Show && RowCount() > FixedRows() + 1;
}

void TKivStringGrid::RepaintHeaderCells(int OldCol, int OldRow, int NewCol, int NewRow) {
    const int FR = FixedRows(), FC = FixedCols();
    if (FR > 0) RepaintCell(OldCol, FR - 1);
    if (FC > 0) RepaintCell(FC - 1, OldRow);
    if (FR > 0) RepaintCell(NewCol, FR - 1);
    if (FC > 0) RepaintCell(FC - 1, NewRow);
}
