// The cell graphic painter: the size and place of a cell's graphic object and its painting for
// every kind (bitmaps, icons, images, check boxes and radios, pictures, progress kinds, comment
// marks, buttons, shapes, ratings, node glyphs).
#include <cmath>
#include <memory>
#include "drawing/KivStyleIF.h"
#include "drawing/KivUtil.h"
#include "grid/core/KivGrid.h"
#include "grid/render/GridBitmaps.h"
#include "host/vcl/ExtCtrlsPanel.h"   // rperf: Frame3D
#include "host/vcl/ImgList.h"

using namespace KivGridLook;

namespace {
bool IsCheckKind(TCellType T) {
    return T == ctCheckBox || T == ctDataCheckBox || T == ctVirtCheckBox || T == ctRowCheckBox ||
           T == ctRadioButton || T == ctTriStateCheckBox;
}
bool CheckKindShowsText(TCellType T) { return T == ctCheckBox || T == ctRadioButton || T == ctTriStateCheckBox; }
TColor Complement(TColor C) { return TColor(uint32_t(ColorToRGB(C)) ^ 0xFFFFFF); }

}  // namespace

TCellGraphic* TKivStringGrid::GetCellGraphicLayout(int ACol, int ARow, int& Width, int& Height, bool& DrawText,
                                                   TCellHAlign& HAlign, TCellVAlign& VAlign) {
    Width = Height = 0;
    DrawText = true;
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G) return nullptr;
    HAlign = G->CellHAlign;
    VAlign = G->CellVAlign;
    const int Check = FControlLook->CheckSize;
    TCustomImageList* Images = GetGridImages(ACol, ARow);
    switch (G->CellType) {
        case ctBitmap:
            if (auto* B = dynamic_cast<TBitmap*>(G->CellBitmap())) Width = B->Width(), Height = B->Height();
            break;
        case ctIcon:
            if (auto* I = dynamic_cast<TIcon*>(G->CellIcon())) Width = I->Width(), Height = I->Height();
            break;
        case ctImageList:
        case ctDataImage:
            if (Images) Width = Images->Width(), Height = Images->Height();
            DrawText = G->CellType == ctImageList;
            break;
        case ctCheckBox:
        case ctTriStateCheckBox:
            Width = Height = Check;
            break;
        case ctDataCheckBox:
        case ctVirtCheckBox:
        case ctRowCheckBox:
            Width = Height = Check;
            DrawText = false;
            break;
        case ctRadio:
            DrawText = false;
            break;
        case ctImages:
            if (auto* L = dynamic_cast<TIntList*>(G->CellBitmap()); L && Images) {
                Width = G->CellBoolean ? L->Count() * Images->Width() : Images->Width();
                Height = G->CellBoolean ? Images->Height() : L->Count() * Images->Height();
            }
            break;
        case ctPicture:
        case ctFilePicture: {
            const TRect R = CellRect(ACol, ARow);
            TPoint P{0, 0};
            G->GetPictureSize(R.Right - R.Left, R.Bottom - R.Top, true, P);
            Width = P.X;
            Height = P.Y;
            break;
        }
        case ctProgress:
        case ctRangeIndicator:
        case ctXPProgress:
            DrawText = false;
            break;
        case ctButton:
        case ctBitButton:
            Width = G->CellIndex & 0xFFFF;
            Height = (G->CellIndex >> 16) & 0xFFFF;
            break;
        case ctProgressPie:
            Width = Height = 20;
            break;
        case ctRadioButton:
            Width = Height = FControlLook->RadioSize + 4;
            break;
        case ctShape:
            Width = Height = RowHeights(ARow) - 2 * FXYOffset.Y;
            break;
        case ctRating:
            Width = G->CellAngle * 18;
            Height = 16;
            DrawText = false;
            break;
        default:
            break;
    }
    return G;
}

void TKivStringGrid::DrawCellGraphic(TCanvas* C, int ACol, int ARow, TRect& Rect, TCellGraphic* G,
                                     TGridDrawState State, TAlignment HA, TVAlignment VA, int GW, int GH,
                                     int TextWidth) {
    const TCellType Kind = G->CellType;
    const TControlLook& L = *FControlLook;
    const int RCol = RealColIndex(ACol);
    if (Kind == ctNode) return DrawNodeGlyph(C, ARow, Rect, G, State);
    TRect R = Rect;
    if (Kind != ctProgress && Kind != ctRangeIndicator && Kind != ctXPProgress) InflateRect(R, -(FXYOffset.X - 1), -(FXYOffset.Y - 1));
    const int W = R.Right - R.Left, H = R.Bottom - R.Top;
    const int T = TextWidth > 0 ? TextWidth + 2 : 0;
    // Horizontal place.
    int X = R.Left + 1;
    if (IsCheckKind(Kind)) {
        if (HA == taRightJustify) X = std::max(int(R.Left) + 1, R.Right - (CheckKindShowsText(Kind) ? T : 0) - 1 - GW);
        else if (HA == taCenter) {
            if (CheckKindShowsText(Kind) && T > 0) X = R.Left + std::max(0, int(R.Right) - T - int(R.Left)) / 2 - GW;
            else X = R.Left + (W - GW) / 2;
            X = std::max(X, int(R.Left) + 1);
        }
    } else {
        switch (G->CellHAlign) {
            case haRight: X = R.Right - 1 - GW; break;
            case haCenter: X = GW < W ? R.Left + (W - GW) / 2 : R.Left + 1; break;
            case haBeforeText:
                if (HA == taRightJustify) X = std::max(int(R.Left) + 1, R.Right - T - GW);
                else if (HA == taCenter) X = std::max(int(R.Left) + 1, R.Left + (W - T - GW) / 2);
                break;
            case haAfterText:
                if (HA == taLeftJustify) X = R.Left + T;
                else if (HA == taRightJustify) X = R.Right - 1 - GW;
                else X = std::max(int(R.Left) + 1, R.Left + T + (W - T - GW) / 2);
                break;
            case haFull: X = R.Left; break;
            default: break;
        }
    }
    // Vertical place; check kinds follow the cell's own vertical alignment where it differs.
    TCellVAlign V = G->CellVAlign;
    if (IsCheckKind(Kind) && VA != FVAlignment) V = VA == vtaTop ? vaTop : VA == vtaCenter ? vaCenter : vaBottom;
    int Y = R.Top + 1;
    switch (V) {
        case vaBottom: Y = R.Bottom - 1 - GH; break;
        case vaCenter: Y = GH < H ? R.Top + (H - GH) / 2 : R.Top + 1; break;
        case vaUnderText: Y = R.Bottom - GH; break;
        case vaFull: Y = R.Top; break;
        default: break;
    }
    TRect P(X, Y, X + GW, Y + GH);
    if (G->CellHAlign == haFull && !IsCheckKind(Kind)) P.Left = R.Left, P.Right = R.Right;
    if (V == vaFull) P.Top = R.Top, P.Bottom = R.Bottom;

    // The kinds that show the cell's number take an empty cell or text as 0: painting never raises.
    auto Number = [&] {
        double V = 0;
        return ParseFloat(StrippedCells(RCol, ARow), V) ? V : 0.0;
    };
    auto Whole = [&] {
        int V = 0;
        return ParseInt(StrippedCells(RCol, ARow), V) ? V : 0;
    };
    const bool Editable = GetCellEditable(RCol, ARow);
    TCustomImageList* Images = GetGridImages(RCol, ARow);
    switch (Kind) {
        case ctBitmap:
            if (auto* B = dynamic_cast<TBitmap*>(G->CellBitmap())) {
                // Right to left the picture keeps its own orientation at the mirrored place.
                TUnmirrored U(this, C);
                const TRect At = U.Rect(TRect(P.Left, P.Top, P.Left + B->Width(), P.Top + B->Height()));
                const bool Was = B->Transparent();
                B->SetTransparent(G->CellTransparent);
                C->Draw(At.Left, At.Top, B);
                B->SetTransparent(Was);
            }
            break;
        case ctIcon:
            if (auto* I = dynamic_cast<TIcon*>(G->CellIcon())) {
                TUnmirrored U(this, C);
                const TRect At = U.Rect(TRect(P.Left, P.Top, P.Left + I->Width(), P.Top + I->Height()));
                C->Draw(At.Left, At.Top, I);
            }
            break;
        case ctImageList:
            if (Images && G->CellIndex >= 0 && G->CellIndex < Images->Count()) Images->Draw(C, P.Left, P.Top, G->CellIndex);
            break;
        case ctDataImage:
            if (Images) {
                const int Idx = Whole() + G->CellIndex;
                if (Idx >= 0 && Idx < Images->Count()) Images->Draw(C, P.Left, P.Top, Idx);
            }
            break;
        case ctImages:
            if (auto* List = dynamic_cast<TIntList*>(G->CellBitmap()); List && Images) {
                int IX = P.Left, IY = P.Top;
                for (int Idx : List->Items()) {
                    if (Idx >= 0 && Idx < Images->Count()) Images->Draw(C, IX, IY, Idx);
                    if (G->CellBoolean) IX += Images->Width();
                    else IY += Images->Height();
                }
            }
            break;
        case ctCheckBox:
        case ctRowCheckBox:
            DrawCheckGlyph(C, P, G->CellBoolean, Editable, G->CellAngle > 0, L.ControlStyle);
            break;
        case ctDataCheckBox:
        case ctVirtCheckBox:
            DrawCheckGlyph(C, P, Cells(ACol, ARow) == GetCheckTrue(RCol, ARow), Editable, false, L.ControlStyle);
            break;
        case ctTriStateCheckBox:
            DrawCheckGlyph(C, P, false, Editable, G->CellAngle > 0, L.ControlStyle, true, G->CellCheckBoxState);
            break;
        case ctRadioButton: {
            const TRect RP(P.Left + FXYOffset.X, P.Top, P.Left + FXYOffset.X + L.RadioSize, P.Top + L.RadioSize);
            DrawRadioGlyph(C, RP, 1, G->CellBoolean ? 0 : 1, true, !Editable, nullptr, false, ACol, ARow, L.ControlStyle);
            break;
        }
        case ctRadio:
            DrawRadioGlyph(C, Rect, GetRadioStrings(RCol, ARow) ? GetRadioStrings(RCol, ARow)->Count() : 0,
                           G->CellIndex, G->CellBoolean, !Editable, GetRadioStrings(RCol, ARow),
                           State.Contains(gdSelected), ACol, ARow, L.ControlStyle);
            break;
        case ctPicture:
            if (auto* Pic = dynamic_cast<TPicture*>(G->CellBitmap()); Pic && Pic->Graphic()) {
                TUnmirrored U(this, C);
                if ((G->CellAngle & 0xFF) == noStretch) {
                    const TRect At = U.Rect(TRect(P.Left, P.Top, P.Left + Pic->Graphic()->Width(), P.Bottom));
                    C->Draw(At.Left, At.Top, Pic->Graphic());
                } else {
                    C->StretchDraw(U.Rect(P), Pic->Graphic());
                }
            }
            break;
        case ctFilePicture:
            if (auto* F = dynamic_cast<TFilePicture*>(G->CellBitmap())) F->DrawPicture(C, P);
            break;
        case ctProgress: {
            TRect B = Rect;
            InflateRect(B, -2, -2);
            const int Min = G->CellErrFrom, Max = G->CellErrLen;
            const TColor Fill = G->CellBitmapColor(), Back = G->CellIconColor();
            TColor FillText = G->CellBoolean ? TColor(G->CellIndex) : Complement(Fill);
            TColor BackText = G->CellBoolean ? TColor(G->CellAngle) : Complement(Back);
            // An empty range draws an empty bar instead of dividing by it.
            const double Value = Max == Min ? Min : Number();
            DrawProgressBar(C, B, Fill, false, L.ProgressBorderColor, G->CellText, Max == Min ? Min + 1 : Max, Min,
                            L.ProgressMarginY, L.ProgressMarginX, Value, BackText, Back, FillText);
            break;
        }
        case ctProgressPie:
            DrawProgressPie(C, TRect(P.Left, P.Top, P.Left + 20, P.Top + 20), G->CellBitmapColor(), false, G->CellAngle);
            break;
        case ctRangeIndicator: {
            TRect B = Rect;
            InflateRect(B, -L.ProgressMarginX, -L.ProgressMarginY);
            DrawCenterBar(C, B, Whole(), G->CellIconColor(), G->CellBitmapColor(), G->CellBoolean, G->CellIndex);
            break;
        }
        case ctXPProgress: {
            TRect B = Rect;
            InflateRect(B, -L.ProgressMarginX, -L.ProgressMarginY);
            B.Right -= 1;
            B.Bottom -= 1;
            const TGridProgressAppearance& A = *FProgressAppearance;
            TLevelBarStyle S;
            S.Level0Color = A.Level0Color(), S.Level0ColorTo = A.Level0ColorTo();
            S.Level1Color = A.Level1Color(), S.Level1ColorTo = A.Level1ColorTo();
            S.Level2Color = A.Level2Color(), S.Level2ColorTo = A.Level2ColorTo();
            S.Level3Color = A.Level3Color(), S.Level3ColorTo = A.Level3ColorTo();
            S.Level1Perc = A.Level1Perc(), S.Level2Perc = A.Level2Perc();
            S.BorderColor = A.BorderColor(), S.ShowBorder = A.ShowBorder(), S.Stacked = A.Stacked();
            S.ShowPercentage = A.ShowPercentage(), S.CompletionSmooth = A.CompletionSmooth();
            S.ShowGradient = A.ShowGradient(), S.Steps = A.Steps(), S.CompleteFontColor = A.CompleteFontColor();
            S.UnCompleteColor = A.UnCompleteColor() == clNone ? C->Brush()->Color() : A.UnCompleteColor();
            S.Font = Font();
            const int Range = G->CellErrLen - G->CellErrFrom;
            // Equal minimum and maximum: 0 % instead of a division by zero.
            const int Percent = Range == 0 ? 0
                                           : int(std::lround(std::fabs(double(Whole()) - G->CellErrFrom) /
                                                             Range * 100));
            DrawLevelProgressBar(C, B, Percent, S);
            break;
        }
        case ctComment: {
            if (L.CommentColor == clNone) break;
            // The mark's colour is the one stored with the comment; clNone there takes the look's.
            const TColor Mark = TColor(G->CellIndex) == clNone ? L.CommentColor : TColor(G->CellIndex);
            const int CR = R.Right + FXYOffset.X, CT = R.Top - FXYOffset.Y + 1;
            C->Brush()->SetColor(Mark);
            C->Pen()->SetColor(Mark);
            C->Polygon({{CR - 8, CT}, {CR - 3, CT}, {CR - 3, CT + 5}});
            C->Brush()->SetColor(Color());
            break;
        }
        case ctButton:
        case ctBitButton:
        case ctExpand:
            DrawCellButton(C, ACol, ARow, Kind == ctExpand ? Rect : P, G, GW, GH);
            break;
        case ctShape:
            DrawCellShape(C, P.Left, P.Top, P.Bottom - P.Top - 1, P.Right - P.Left - 1, TCellShape(G->CellAngle & 0xFF),
                          TColor(G->CellIndex), G->CellBitmapColor());
            break;
        case ctRating: {
            const double Value = std::nearbyint(Number() * 2) / 2;   // halves to even
            int SX = P.Left;
            for (int n = 1; n <= G->CellAngle; ++n) {
                DrawCellShape(C, SX, P.Top, 16, 16, csStar, n > Value ? G->CellBitmapColor() : TColor(G->CellIndex),
                              G->CellBitmapColor());
                if (n - 1 < Value && Value < n) DrawCellShape(C, SX, P.Top, 16, 16, csHalfStar, TColor(G->CellIndex), G->CellBitmapColor());
                SX += 18;
            }
            break;
        }
        default:
            break;
    }
    (void)T;
}

void TKivStringGrid::DrawCellButton(TCanvas* C, int ACol, int ARow, TRect P, TCellGraphic* G, int GW, int GH) {
    (void)GW, (void)GH;
    const TRect Cell = CellRect(ACol, ARow);
    if (G->CellType == ctExpand) P = TRect(Cell.Right - 14, Cell.Top + 1, Cell.Right - 1, Cell.Top + 14);
    G->CellValue = double(((P.Top - Cell.Top) << 16) | ((P.Left - Cell.Left) & 0xFFFF));
    const bool Enabled = FControlLook->NoDisabledButtonLook || GetCellEditable(RealColIndex(ACol), ARow);
    const int Look = FControlLook->FlatButton ? 2 : 0;
    int State = G->CellBoolean ? 2 : (HoverButtonCell.X == ACol && HoverButtonCell.Y == ARow ? 1 : 0);
    if (!Enabled && G->CellType != ctExpand) State = 3;
    static const TColorTones DefaultTones{};
    DrawPushButton(C, Handle(), P, ButtonTones ? *ButtonTones : DefaultTones, State, Look);
    const int Shift = G->CellBoolean ? 1 : 0;
    if (G->CellType == ctExpand) {
        C->Pen()->SetColor(clBlack);
        C->Pen()->SetWidth(1);
        const int RR = Cell.Right, TT = Cell.Top;
        if (!G->CellVar.AsBoolean()) {
            C->MoveTo(RR - 10, TT + 5), C->LineTo(RR - 7, TT + 8), C->LineTo(RR - 3, TT + 4);
        } else {
            C->MoveTo(RR - 10, TT + 8), C->LineTo(RR - 7, TT + 5), C->LineTo(RR - 3, TT + 9);
        }
        return;
    }
    TRect TR = P;
    OffsetRect(TR, Shift, Shift);
    if (auto* Glyph = dynamic_cast<TBitmap*>(G->CellBitmap()); G->CellType == ctBitButton && Glyph && !Glyph->Empty()) {
        const int GYp = Glyph->Height() < P.Height() ? TR.Top + (P.Height() - Glyph->Height()) / 2 : TR.Top + 3;
        Glyph->SetTransparent(true);
        if (!G->CellText.empty() || Glyph->Width() > P.Width()) {
            C->Draw(TR.Left + 3, GYp, Glyph);
            TR.Left += 3 + Glyph->Width() + 4;
        } else {
            C->Draw(TR.Left + (P.Width() - Glyph->Width()) / 2, GYp, Glyph);
            return;
        }
    }
    if (G->CellText.empty()) return;
    SetBkMode(C->Handle(), TRANSPARENT);
    RECT TRR = TR;
    TRR.Left += 1;
    const bool MultiLine = G->CellText.find(u'\r') != String::npos;
    DrawText(C->Handle(), G->CellText.c_str(), int(G->CellText.size()), &TRR,
             DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX | (MultiLine ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER));
}

void TKivStringGrid::DrawNodeGlyph(TCanvas* C, int ARow, TRect Rect, TCellGraphic* G, TGridDrawState State) {
    TCellNode& N = *FCellNode;
    const int Indent = GetNodeIndent(ARow);
    const bool Collapsed = G->CellBoolean;
    // Tree lines.
    if (N.ShowTree() && ARow >= FixedRows()) {
        C->Pen()->SetColor(N.TreeColor());
        const int LX = Rect.Left + Indent - N.NodeIndent + N.NodeIndent / 2 + 2;
        const int Mid = (Rect.Top + Rect.Bottom) / 2;
        if (ARow + 1 < RowCount() && GetNodeIndent(ARow + 1) > 0 &&
            !(Collapsed && GetNodeIndent(ARow + 1) < Indent)) {
            C->MoveTo(LX, Mid);
            C->LineTo(LX, Rect.Bottom);
        }
        if (ARow > FixedRows() && GetNodeIndent(ARow - 1) >= Indent) {
            C->MoveTo(LX, Rect.Top);
            C->LineTo(LX, Rect.Top + 6);
        }
    }
    TColor Back = C->Brush()->Color();
    if (Back == clNone) Back = FixedCols() > 0 ? FixedColor() : Color();
    if (ShowSelection && State.Contains(gdSelected)) Back = SelectionColor;
    // The glyph, placed by the row's indent (the indent per level is the node settings' own).
    const int L = Rect.Left + Indent - N.NodeIndent / 2 - 4;
    const int H = Rect.Bottom - Rect.Top;
    if (N.NodeType == cnGlyph && !N.ExpandGlyph()->Empty() && !N.ContractGlyph()->Empty()) {
        TBitmap* B = Collapsed ? N.ContractGlyph() : N.ExpandGlyph();
        B->SetTransparent(true);
        C->Draw(L, Rect.Top + (H - B->Height()) / 2, B);
        return;
    }
    if (N.NodeType == cnLeaf || N.NodeType == cnXP) {
        // The looks' own glyphs: a 16 x 16 leaf, or the XP look's 9 x 9 box moved 4 right.
        const bool Leaf = N.NodeType == cnLeaf;
        const String Name = Leaf ? (Collapsed ? u"KSGLEAFCLOSE" : u"KSGLEAFOPEN") : (Collapsed ? u"XPNODEC" : u"XPNODEO");
        if (TBitmap* B = GridBitmapResource(Name)) {
            C->Brush()->SetColor(Back);
            C->Draw(Leaf ? L : L + 4, Rect.Top + (H - (Leaf ? 12 : 10)) / 2, B);
            return;
        }
    }
    const int T = Rect.Top + std::max(0, H - 8) / 2;
    const TRect Box(L + 4, T, L + 12, T + 8);
    // rperf: the 3D look first raises a ground in the node colour round the box. Only the glyph's
    // own box, 2 pixels round it: the rest of the node rectangle holds the cell's text, painted
    // before the glyph.
    if (N.NodeType == cn3D) {
        TRect Ground(std::max(Rect.Left, Box.Left - 2), std::max(Rect.Top, Box.Top - 2),
                     std::min(Rect.Right, Box.Right + 2), std::min(Rect.Bottom, Box.Bottom + 2));
        C->Brush()->SetColor(N.Color);
        C->FillRect(Ground);
        Frame3D(C, Ground, clWhite, TColor(0x808080), 1);
    }
    C->Brush()->SetColor(N.Color);
    C->Pen()->SetColor(N.NodeColor);
    if (N.NodeType == cnFlat || N.NodeType == cnXP || N.NodeType == cnLeaf || N.NodeType == cnGlyph) {
        C->Rectangle(Box.Left, Box.Top, Box.Right + 1, Box.Bottom + 1);
    } else {
        C->FillRect(Box);
        RECT E = Box;
        DrawEdge(C->Handle(), &E, Collapsed ? EDGE_RAISED : EDGE_SUNKEN, BF_RECT | BF_SOFT);
    }
    C->Pen()->SetColor(N.NodeColor);
    C->MoveTo(Box.Left + 2, Box.Top + 4);
    C->LineTo(Box.Left + 7, Box.Top + 4);
    if (Collapsed) {
        C->MoveTo(Box.Left + 4, Box.Top + 2);
        C->LineTo(Box.Left + 4, Box.Top + 7);
    }
    C->Brush()->SetColor(Back);
}
