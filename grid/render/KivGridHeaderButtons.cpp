// Buttons in header cells: the hover and pressed looks of fixed cells, the dropdown button a
// hovered fixed cell shows and the menu it pops up, and the filter button of the filter row that
// opens the column's filter list.
#include "drawing/KivUtil.h"
#include "grid/core/KivGrid.h"
#include "grid/exchange/KivGridFilterDrop.h"
#include "host/vcl/Menus.h"

namespace {
constexpr int ButtonWidth = 16;

bool HasHoverLook(TGridLook Look) {
    return Look == glQarn || Look == glXP || Look == glVista || Look == glWin7 || Look == glOffice2007;
}

// The built-in filter glyph, loaded once; null when the resource is missing.
TBitmap* DefaultFilterGlyph() {
    static std::unique_ptr<TBitmap> Glyph = [] {
        auto B = std::make_unique<TBitmap>();
        try {
            B->LoadFromResourceName(nullptr, u"KSGFILT");
        } catch (const Exception&) {
            B.reset();
        }
        return B;
    }();
    return Glyph.get();
}

bool Shown(TWinControl* C) { return C && C->Visible(); }
}  // namespace

void TKivStringGrid::SetHoverFixedCells(THoverFixedCells Value) {
    if (FHoverFixedCells == Value) return;
    FHoverFixedCells = Value;
    ResetFixedCellHighlight();
}

void TKivStringGrid::SetFixedDropDownMenu(TPopupMenu* Value) {
    if (FFixedDropDownMenu == Value) return;
    if (FFixedDropDownMenu) FFixedDropDownMenu->RemoveFreeNotification(this);
    FFixedDropDownMenu = Value;
    if (Value) Value->FreeNotification(this);
}

void TKivStringGrid::ForgetFixedDropDownMenu(TComponent* AComponent) {
    if (AComponent && AComponent == FFixedDropDownMenu) FFixedDropDownMenu = nullptr;
}

bool TKivStringGrid::HoverAppliesToFixedCell(int ACol, int ARow) const {
    const bool InCols = ACol >= 0 && ACol < FixedCols();
    const bool InRows = ARow >= 0 && ARow < FixedRows();
    switch (FHoverFixedCells) {
        case hfAll: return InCols || InRows;
        case hfFixedRows: return InRows;
        case hfFixedColumns: return InCols;
        default: return false;
    }
}

void TKivStringGrid::ResetFixedCellHighlight() {
    FSizeFixed = FSizeFixedR = FNoMouseLeave = false;
    if (FHoverFixedX < 0 && FHoverFixedY < 0) return;
    const int C = FHoverFixedX, R = FHoverFixedY;
    FHoverFixedX = FHoverFixedY = -1;
    if (C >= 0 && R >= 0 && C < ColCount() && R < RowCount()) RepaintCell(C, R);
}

bool TKivStringGrid::FixedDropDownShown(int ACol, int ARow) {
    return ControlLook()->FixedDropDownButton && HoverAppliesToFixedCell(ACol, ARow) &&
           CanShowFixedDropDown(DisplToRealCol(ACol));
}

// The hovered fixed cell follows the pointer; only fixed cells are repainted for it.
void TKivStringGrid::TrackHoverFixedCell(int ACol, int ARow) {
    if (FHoverFixedCells == hfNone || FNoMouseLeave || ComponentState().Contains(csDesigning)) return;
    if (ACol == FHoverFixedX && ARow == FHoverFixedY) return;
    const int OldC = FHoverFixedX, OldR = FHoverFixedY;
    FHoverFixedX = ACol;
    FHoverFixedY = ARow;
    auto Repaint = [this](int C, int R) {
        if (C < 0 || R < 0 || C >= ColCount() || R >= RowCount()) return;
        if (R <= FixedRows() || C <= FixedCols()) RepaintCell(C, R);
    };
    Repaint(OldC, OldR);
    Repaint(ACol, ARow);
}

void TKivStringGrid::LeaveHoverFixedCell() {
    if (FNoMouseLeave || (FHoverFixedX < 0 && FHoverFixedY < 0)) return;
    const int C = FHoverFixedX, R = FHoverFixedY;
    FHoverFixedX = FHoverFixedY = -1;
    if (C >= 0 && R >= 0 && C < ColCount() && R < RowCount()) RepaintCell(C, R);
}

// A left press on the dropdown button of a hovered fixed cell pops up the fixed dropdown menu
// under the button; true when the press was on the button.
bool TKivStringGrid::FixedDropDownPress(int ACol, int ARow, int X, int Y) {
    (void)Y;
    if (ACol < 0 || ARow < 0 || !ControlLook()->FixedDropDownButton || !HoverAppliesToFixedCell(ACol, ARow))
        return false;
    // rtl: the buttons stand at the end of the cell's left-to-right layout, shown mirrored.
    const TRect R = LayoutCellRect(ACol, ARow);
    X = LayoutX(X);
    const int RightLimit = Options().Contains(goColSizing) ? R.Right - 2 : R.Right;
    if (!(X > R.Right - ButtonWidth && X < RightLimit)) return false;
    if (!CanShowFixedDropDown(DisplToRealCol(ACol))) return false;
    FDropDownDown = true;
    if (!FFixedDropDownMenu && !OnFixedDropDownClick) return true;
    bool Keep = false;
    FNoMouseLeave = true;
    TPopupMenu* Menu = FFixedDropDownMenu;
    if (Menu) Menu->SetTag(ACol);
    if (OnFixedDropDownClick) OnFixedDropDownClick(this, ACol, ARow, Menu, Keep);
    if (Menu) {
        FMouseDownMove = false;
        FHoverFixedX = ACol;
        FHoverFixedY = ARow;
        FFixedDropDownOpen = true;
        RepaintCell(ACol, ARow);
        Update();
        const TPoint P = ClientToScreen(TPoint(LayoutX(R.Right - (UseRightToLeftAlignment() ? 0 : ButtonWidth)), R.Bottom));
        try {
            Menu->Popup(P.X, P.Y);
        } catch (...) {
            FFixedDropDownOpen = FDropDownDown = FNoMouseLeave = false;
            throw;
        }
        FFixedDropDownOpen = false;
        FDropDownDown = false;
        FHoverFixedX = FHoverFixedY = -1;
        RepaintCell(ACol, ARow);
    }
    FNoMouseLeave = Keep;
    return true;
}

// The release on a header cell of the filter row: the filter button opens the column's list, a
// second release on the button of the open column closes it, any other release closes it.
void TKivStringGrid::FilterButtonRelease(int ACol, int ARow, int X, int Y) {
    const bool Open = Shown(DropList()) || Shown(DropCheckList());
    const int RCol = ACol >= 0 ? DisplToRealCol(ACol) : -1;
    if (ACol >= 0 && ARow == FilterDropDownRow() && ARow < FixedRows() && RCol != FilterCol()) {
        const TRect R = LayoutCellRect(ACol, ARow);
        X = LayoutX(X);
        if (X > R.Right - ButtonWidth && X < R.Right - 3 && Y < R.Top + 19 && GetColumnFilter(RCol)) {
            ShowFilterDropDown(RCol);
            return;
        }
    }
    if (Open || FilterCol() >= 0) HideFilterDropDown();
}

// The release right of a header's buttons does not sort.
bool TKivStringGrid::InHeaderButtonZone(int ACol, int ARow, int X) {
    const TRect R = LayoutCellRect(ACol, ARow);
    if (LayoutX(X) <= R.Right - ButtonWidth) return false;
    const int RCol = DisplToRealCol(ACol);
    if (ControlLook()->FixedDropDownButton && HoverAppliesToFixedCell(ACol, ARow) && CanShowFixedDropDown(RCol))
        return true;
    return ARow == FilterDropDownRow() && ARow < FixedRows() && GetColumnFilter(RCol);
}

int TKivStringGrid::DrawHeaderButtons(TCanvas* Canvas, int ACol, int ARow, TRect& Rect, bool Fixed) {
    if (!Fixed) return 0;
    const TColor BrushColor = Canvas->Brush()->Color();
    const TBrushStyle BrushStyle = Canvas->Brush()->Style();
    const TColor PenColor = Canvas->Pen()->Color();
    const bool Designing = ComponentState().Contains(csDesigning);
    const bool Moved = GridState() == gsColMoving && ARow < FixedRows() && ACol == Movecell;
    const bool Hovered = ACol == FHoverFixedX && ARow == FHoverFixedY;
    if (HasHoverLook(FLook) && !Designing && HoverAppliesToFixedCell(ACol, ARow) && (Hovered || Moved)) {
        TRect R = Rect;
        R.Bottom += 1;
        const bool Pressed = (FMouseDownMove || FDropDownDown || FFixedDropDownOpen) && Hovered;
        const bool Button = Hovered && FixedDropDownShown(ACol, ARow);
        auto HoverFill = [&](const TRect& Part) {
            DrawGradientBackground(Canvas, Part, QarnGradientHoverFrom, true, false, QarnGradientHoverBorder, true,
                                   QarnGradientHoverMirrorTo, QarnGradientHoverMirrorFrom, QarnGradientHoverTo);
        };
        auto DownFill = [&](const TRect& Part) {
            DrawGradientBackground(Canvas, Part, QarnGradientDownFrom, true, false, QarnGradientDownBorder, true,
                                   QarnGradientDownMirrorTo, QarnGradientDownMirrorFrom, QarnGradientDownTo);
        };
        TRect Left = R, Right = R;
        Left.Right = Right.Left = R.Right - ButtonWidth;
        if (!Pressed && !Moved) {
            HoverFill(R);
        } else if (Pressed && Button) {
            if (FFixedDropDownOpen) HoverFill(Left), DownFill(Right);
            else DownFill(Left), HoverFill(Right);
        } else {
            DownFill(R);
        }
        if (Button) {
            const TColor Line = Pressed ? QarnGradientDownBorder : QarnGradientHoverBorder;
            if (Line != clNone) {
                Canvas->Pen()->SetColor(Line);
                Canvas->MoveTo(Right.Left, R.Top);
                Canvas->LineTo(Right.Left, R.Bottom);
            }
            const int CX = R.Right - 8, CY = R.Top + 8;
            Canvas->Pen()->SetColor(clBlack);
            Canvas->Brush()->SetStyle(bsSolid);
            Canvas->Brush()->SetColor(clBlack);
            Canvas->Polygon({TPoint(CX - 3, CY - 1), TPoint(CX + 3, CY - 1), TPoint(CX, CY + 2)});
            Rect.Right -= ButtonWidth;
        }
    }
    int TextRoom = 0;
    if (ARow == FilterDropDownRow() && ARow < FixedRows()) {
        const int RCol = DisplToRealCol(ACol);
        if (GetColumnFilter(RCol)) {
            TFilterDropDown* D = FilterDropDown();
            TBitmap* Glyph = FilterActive() && Filter()->HasFilter(RCol) ? D->GlyphActive() : D->Glyph();
            if (Glyph->Empty()) Glyph = DefaultFilterGlyph();
            if (Glyph && !Glyph->Empty()) {
                Glyph->SetTransparent(true);
                Canvas->Draw(Rect.Right - ButtonWidth, Rect.Top, Glyph);
            }
            TextRoom = ButtonWidth;
        }
    }
    Canvas->Brush()->SetColor(BrushColor);
    Canvas->Brush()->SetStyle(BrushStyle);
    Canvas->Pen()->SetColor(PenColor);
    return TextRoom;
}
