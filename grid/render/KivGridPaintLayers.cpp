// Optional layers of a cell's paint: the row indicator, the list-view header, the always-visible
// editor buttons, the grid's background picture or gradient in the cell, the selection frame
// with its resize handle, the error underline; and the coloured frame round the window. Each
// layer is skipped at once when its setting is off.
#include "drawing/KivUtil.h"
#include "grid/core/KivGrid.h"
#include "host/win/UxTheme.h"

int TKivStringGrid::DrawRowIndicator(TCanvas* Canvas, int ACol, int ARow, const TRect& Rect) {
    TBitmap* B = FRowIndicator.get();
    if (ACol != 0 || ARow != Row() || FixedCols() == 0 || B->Empty()) return 0;
    if (FFixedRowAlways && RowCount() <= FixedRows()) return 0;
    const int Y = FVAlignment == vtaCenter   ? Rect.Top + (Rect.Height() - B->Height()) / 2
                  : FVAlignment == vtaBottom ? Rect.Bottom - B->Height()
                                             : Rect.Top;
    const bool WasTransparent = B->Transparent();
    B->SetTransparent(true);
    Canvas->Draw(Rect.Left + 2, Y, B);
    B->SetTransparent(WasTransparent);
    return B->Width() + 2;
}

// The list-view look draws its fixed cells as the theme's header items: hot under the pointer,
// pressed while the button is down on it.
void TKivStringGrid::DrawListViewHeader(TCanvas* Canvas, int ACol, int ARow, TRect Rect) {
    POINT P{0, 0};
    GetCursorPos(&P);
    const TPoint C = ScreenToClient(P);
    int HC = -1, HR = -1;
    MouseToCell(C.X, C.Y, HC, HR);
    const bool Hot = HC == ACol && HR == ARow && ClientRect().Contains(C);
    const bool Pressed = Hot && GetKeyState(VK_LBUTTON) < 0;
    HTHEME Theme = IsWinXP() ? OpenThemeData(Handle(), u"header") : nullptr;
    if (Theme) {
        if (Hot) ++Rect.Bottom;
        RECT Box = Rect;
        DrawThemeBackground(Theme, Canvas->Handle(), Hot ? HP_HEADERITEM : HP_HEADERITEMRIGHT,
                            Pressed ? HIS_PRESSED : Hot ? HIS_HOT : HIS_NORMAL, &Box, nullptr);
        CloseThemeData(Theme);
    } else {
        Canvas->Brush()->SetColor(clBtnFace);
        Canvas->Pen()->SetColor(clWhite);
        Canvas->Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    }
    Canvas->Pen()->SetColor(clWhite);
    Canvas->MoveTo(Rect.Left, Rect.Top);
    Canvas->LineTo(Rect.Right, Rect.Top);
}

// The list-view look repaints the header cell the pointer enters and the one it leaves.
void TKivStringGrid::TrackHotFixedCell(int ACol, int ARow) {
    if (FLook != glListView || (FHotFixedCell.X == ACol && FHotFixedCell.Y == ARow)) return;
    auto RepaintFixed = [this](TPoint C) {
        if (C.X >= 0 && C.Y >= 0 && C.X < ColCount() && C.Y < RowCount() && (C.X < FixedCols() || C.Y < FixedRows()))
            RepaintCell(C.X, C.Y);
    };
    RepaintFixed(FHotFixedCell);
    FHotFixedCell = TPoint(ACol, ARow);
    RepaintFixed(FHotFixedCell);
}

int TKivStringGrid::DrawEditorButtons(TCanvas* Canvas, int ACol, int ARow, const TRect& Rect) {
    const TControlLook* L = FControlLook.get();
    if (!L->DropDownAlwaysVisible && !L->SpinButtonsAlwaysVisible) return 0;
    const int RCol = RealColIndex(ACol);
    const bool Combo = L->DropDownAlwaysVisible && HasComboBox(RCol, ARow);
    const bool Spin = !Combo && L->SpinButtonsAlwaysVisible && HasSpinEdit(RCol, ARow);
    if (!Combo && !Spin) return 0;
    int Look = L->FlatButton ? 2 : IsWinXP() ? 0 : 1;
    if (FFlat && FColorTones.Background.BrushColor != clNone) Look = 3;
    const int State = GetCellEditable(RCol, ARow) ? 0 : 3;
    const TRect Button(Rect.Right - 16, Rect.Top, Rect.Right, Rect.Bottom);
    if (Combo) DrawComboButton(Canvas, Handle(), Button, FColorTones, State, Look);
    else DrawSpinButton(Canvas, Handle(), Button, FColorTones, State, Look);
    return 16;
}

namespace {
bool AdmitsCell(TBackgroundCells Cells, bool Fixed) {
    return Cells == bcAll || (Cells == bcFixed) == Fixed;
}

// The bitmap repeated from Origin (which may lie left of and above R), clipped to R.
void TileInto(TCanvas* Canvas, TBitmap* B, TPoint Origin, const TRect& R) {
    const int W = B->Width(), H = B->Height();
    for (int y = Origin.Y; y < R.Bottom; y += H)
        for (int x = Origin.X; x < R.Right; x += W) {
            const TRect Tile(std::max(x, int(R.Left)), std::max(y, int(R.Top)), std::min(x + W, int(R.Right)),
                             std::min(y + H, int(R.Bottom)));
            if (Tile.Right <= Tile.Left || Tile.Bottom <= Tile.Top) continue;
            Canvas->CopyRect(Tile, B->Canvas(),
                             TRect(Tile.Left - x, Tile.Top - y, Tile.Right - x, Tile.Bottom - y));
        }
}
}  // namespace

void TKivStringGrid::DrawCellBackground(TCanvas* Canvas, int ACol, int ARow, const TRect& R, TGridDrawState State,
                                        bool Fixed) {
    const TBackGround* BG = FBackGround.get();
    TBitmap* B = BG->Bitmap();
    const bool Gradient = BG->Display == bdGradientHorz || BG->Display == bdGradientVert;
    if ((B->Empty() && !Gradient) || !AdmitsCell(BG->Cells, Fixed)) return;
    const TCellProperties* P = PropertiesAt(ACol, ARow);
    const bool OwnColour = P && P->BrushColor() != clNone;
    const int LW = GridLineWidthEx();
    if (!B->Empty()) {
        if (OwnColour || (ShowSelection && State.Contains(gdSelected))) return;
        const TRect Area(R.Left - (LW - 1), R.Top - (LW - 1), R.Right, R.Bottom);
        if (BG->Display != bdTile) {
            TileInto(Canvas, B, TPoint(BG->Left, BG->Top),
                     TRect(std::max(Area.Left, BG->Left), std::max(Area.Top, BG->Top),
                           std::min(int(Area.Right), BG->Left + B->Width()),
                           std::min(int(Area.Bottom), BG->Top + B->Height())));
            return;
        }
        // The picture runs on across the cells: the offset into it is the size of the cells
        // before this one.
        const int First = BG->Cells == bcNormal ? FixedCols() : 0, FirstRow = BG->Cells == bcNormal ? FixedRows() : 0;
        int DX = 0, DY = 0;
        for (int c = First; c < ACol; ++c) DX += ColWidths(c);
        for (int r = FirstRow; r < ARow; ++r) DY += RowHeights(r);
        TileInto(Canvas, B, TPoint(Area.Left - 1 - DX % B->Width(), Area.Top - 1 - DY % B->Height()), Area);
        return;
    }
    if (BG->ColorTo == clNone) return;
    const TCellGraphic* G = P ? GraphicObjectOf(P) : nullptr;
    const TCellType Kind = G ? G->CellType : ctNone;
    const bool ControlKind =
        Kind == ctCheckBox || Kind == ctDataCheckBox || Kind == ctRadio || Kind == ctButton || Kind == ctRadioButton;
    if (OwnColour && !ControlKind) return;
    const bool ShownSelected = State.Contains(gdSelected) && !State.Contains(gdFocused);
    const bool FocusedSelected = State.Contains(gdFocused) && Options().Contains(goDrawFocusSelected);
    if (ShowSelection && (ShownSelected || FocusedSelected)) return;
    const TRect Area(R.Left - 1, R.Top - LW, R.Right, R.Bottom + LW - 1);
    DrawCellBackgroundGradient(Canvas, Area);
}

// The gradient spans the whole control; the cell shows its own stretch of it.
void TKivStringGrid::DrawCellBackgroundGradient(TCanvas* Canvas, const TRect& R) {
    const TBackGround* BG = FBackGround.get();
    const bool Horizontal = BG->Display == bdGradientHorz;
    const int Extent = Horizontal ? Width() : Height();
    const int Start = Horizontal ? R.Left : R.Top, Finish = Horizontal ? R.Right : R.Bottom;
    const TColor From = BlendColorAt(BG->Color, BG->ColorTo, 0, std::clamp(Start, 0, Extent), Extent);
    const TColor To = BlendColorAt(BG->Color, BG->ColorTo, 0, std::clamp(Finish, 0, Extent), Extent);
    GradientFillRect(Canvas, From, To, Horizontal, R, 128);
    Canvas->Brush()->SetColor(To);
    Canvas->Pen()->SetColor(To);
}

void TKivStringGrid::DrawSelectionFrame(TCanvas* Canvas, int ACol, int ARow, const TRect& R) {
    const TGridRect S = Selection();
    // A merged cell paints its whole area at once: a side of the selection that ends anywhere
    // inside that area is drawn along the area's edge.
    const TGridRect A = IsMergedCell(ACol, ARow) ? FullCell(ACol, ARow) : TGridRect{ACol, ARow, ACol, ARow};
    if (A.Right < S.Left || A.Left > S.Right || A.Bottom < S.Top || A.Top > S.Bottom) return;
    auto Within = [](int Edge, int From, int To) { return From <= Edge && Edge <= To; };
    const bool LeftSide = Within(S.Left, A.Left, A.Right), RightSide = Within(S.Right, A.Left, A.Right);
    const bool TopSide = Within(S.Top, A.Top, A.Bottom), BottomSide = Within(S.Bottom, A.Top, A.Bottom);
    const int L = GridLineWidthEx();
    TPen* Pen = Canvas->Pen();
    const TColor OldColor = Pen->Color();
    Pen->SetColor(SelectionRectangleColor);
    Pen->SetWidth(2);
    auto Line = [Canvas](int X1, int Y1, int X2, int Y2) {
        Canvas->MoveTo(X1, Y1);
        Canvas->LineTo(X2, Y2);
    };
    const int Right = RightSide ? R.Right - 1 : R.Right;
    if (LeftSide) Line(R.Left - L + 1, R.Bottom, R.Left - L + 1, R.Top - L);
    if (RightSide) Line(R.Right - 1, R.Bottom, R.Right - 1, R.Top - L);
    if (TopSide) Line(R.Left - L, R.Top - L + 1, Right, R.Top - L + 1);
    if (BottomSide) Line(R.Left - L, R.Bottom, Right, R.Bottom);
    Pen->SetWidth(1);
    Pen->SetColor(OldColor);
    if (SelectionResizer() && RightSide && BottomSide) {
        const TRect Cell = CellRect(ACol, ARow);
        const TColor OldBrush = Canvas->Brush()->Color();
        Canvas->Brush()->SetColor(SelectionRectangleColor);
        Canvas->FillRect(TRect(R.Right - 4, R.Bottom - 4, Cell.Right, Cell.Bottom));
        Canvas->Brush()->SetColor(OldBrush);
    }
}

// A red zigzag under the characters the cell's error marker covers.
void TKivStringGrid::DrawErrorMarker(TCanvas* Canvas, int ACol, int ARow, const TCellGraphic* Graphic, TRect R) {
    if (Graphic->CellErrLen <= 0 || (Graphic->CellType != ctEmpty && Graphic->CellType != ctValue)) return;
    const String Text = GetFormattedCell(ACol, ARow);
    if (CellTextKind(Text, EnableHTML) != 0) return;
    R.Left += FXYOffset.X;
    R.Top += FXYOffset.Y;
    if (!XYOffsetTopLeftOnly) R.Right -= FXYOffset.X;
    DrawErrorUnderline(this, Canvas, Text, Graphic->CellErrLen, Graphic->CellErrFrom, Canvas->TextHeight(u"hg"), R);
}

void TKivStringGrid::PaintBorder() {
    const bool FramedLook = FLook == glSoft || (FLook >= glQarn && FLook <= glOffice2007);
    if (!FramedLook || BorderStyle() == bsNone || FBorderColor == clNone || FFlat || !HandleAllocated()) return;
    HDC DC = GetWindowDC(Handle());
    if (!DC) return;
    RECT W;
    GetWindowRect(Handle(), &W);
    const int Width = W.Right - W.Left, Height = W.Bottom - W.Top;
    HGDIOBJ OldBrush = SelectObject(DC, GetStockObject(NULL_BRUSH));
    auto Frame = [DC, Width, Height](TColor Color, int Inset) {
        HPEN Pen = CreatePen(PS_SOLID, 1, COLORREF(ColorToRGB(Color)));
        HGDIOBJ Old = SelectObject(DC, Pen);
        Rectangle(DC, Inset, Inset, Width - Inset, Height - Inset);
        SelectObject(DC, Old);
        DeleteObject(Pen);
    };
    if (FitCellsInGrid) {
        // The cells fill the window up to the frame; the ring outside it takes the parent's colour.
        Frame(FBorderColor, 1);
        if (Parent()) Frame(Parent()->Brush()->Color(), 0);
    } else {
        Frame(FBorderColor, 0);
    }
    SelectObject(DC, OldBrush);
    ReleaseDC(Handle(), DC);
}
