// The multi-column dropdown's list grid (filled from the dropdown's columns and items at each
// opening, every cell drawn by the grid itself) and the dropdown's component styles.
#include <algorithm>
#include "dropdowns/KivDropDownUtil.h"
#include "dropdowns/KivMultiColumnDropDown.h"
#include "host/win/Windows.h"

using namespace KivMultiColumnDropDown;

TKivColGrid::TKivColGrid(TComponent* AOwner) : TDropDownListGrid(AOwner) {
    SetFixedRows(1);
    SetFixedCols(0);
    SetListLook();
    TGridOptions O = Options();
    O.Exclude(goDrawFocusSelected);
    SetOptions(O);
    SetDefaultDrawing(false);
    // The grid draws 1-pixel lines of its own; the host grid draws none.
    SetGridLineWidth(0);
    FGridLineWidth = 1;
}

void TKivColGrid::SetDropDown(TKivMultiColumnDropDown* Dropdown) { FKivDropDown = Dropdown; }

TKivMultiColumnDropDown* TKivColGrid::DropDown() const { return static_cast<TKivMultiColumnDropDown*>(FKivDropDown); }

TKivColGrid::~TKivColGrid() = default;

void TKivColGrid::FillFromDropDown(TKivMultiColumnDropDown* D) {
    if (!D) return;
    FKivDropDown = D;
    TakeLook(D);
    SetColCount(std::max(1, FColumns->Count()));
    SetRowCount(D->Items()->Count() + 1);
    if (RowCount() > 1) {
        SetFixedRows(1);
        SetRow(1);
        SetRowCount(D->Items()->Count() + 1);
    }
    for (int I = 0; I < D->Columns()->Count(); ++I) SetColWidths(I, D->Columns()->Items(I)->Width);
    if (D->DropDownRowHeight > 0) SetDefaultRowHeight(D->DropDownRowHeight);
    SetRowHeights(0, D->HeaderHeight);
    TGridOptions O = Options();
    if (D->ColumnSizing) O.Include(goColSizing);
    else O.Exclude(goColSizing);
    SetOptions(O);
    for (int I = 0; I < FColumns->Count(); ++I) AutoSizeColumn(I);
    UpdateWordWrapHeights();
}

TRect TKivColGrid::CellRectFull(int ACol, int ARow) const {
    TRect R = CellRect(ACol, ARow);
    R.Right = R.Left + ColWidths(ACol);
    R.Bottom = R.Top + RowHeights(ARow);
    return R;
}

void TKivColGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
    TCanvas* C = Canvas();
    TKivMultiColumnDropDown* D = DropDown();
    if (D && D->OnDropDownDrawItem) {
        D->OnDropDownDrawItem(D, ACol, ARow, C, ARect);
        return;
    }
    TRect R = CellRectFull(ACol, ARow);
    int Kind = 3;
    if (ACol == FixedCols()) Kind = 1;
    if (ACol == ColCount() - 1) Kind = Kind == 1 ? 0 : 2;
    String Text = ARow >= 0 ? Cells(ACol, ARow) : String();
    int ImageIndex = -1;
    TColor CellColor = Color();
    TAlignment Align = taLeftJustify;
    bool Wrap = false, Ellipsis = false;
    if (ACol >= FixedCols() && ACol < FColumns->Count()) {
        TDropDownColumn* Column = FColumns->Items(ACol);
        CellColor = Column->Color;
        Align = Column->Alignment;
        Wrap = Column->Wordwrap;
        Ellipsis = Column->Ellipsis;
        C->Font()->Assign(Column->Font());
        if (D && ARow > 0 && ARow - 1 < D->Items()->Count()) {
            TDropDownItem* It = D->Items()->Items(ARow - 1);
            if (Column->ColumnType == ctImage) ImageIndex = It->ImageIndex;
            if (It->HasLine(ACol)) Text = It->Line(ACol);
        }
    } else {
        C->Font()->Assign(FHeaderFont.get());
    }
    if (D && D->OnDropDownGetItemText) D->OnDropDownGetItemText(D, ACol, ARow, Text);
    const bool Fixed = AState.Contains(gdFixed);
    if (Fixed) {
        Text = (D && ACol < FColumns->Count()) ? FColumns->Items(ACol)->Header : String();
        ImageIndex = -1;
        if (HeaderColor == clNone || HeaderColorTo == clNone) {
            C->Brush()->SetColor(HeaderColor == clNone ? Color() : HeaderColor);
            C->FillRect(R);
        } else {
            DrawGradient(C, HeaderColor, HeaderColorTo, 80, R, false);
        }
    } else if (AState.Contains(gdSelected)) {
        if (D) {
            D->DrawSelectionBackground(C, R, CellColor, Kind);
        } else {
            C->Brush()->SetColor(clActiveCaption);
            C->FillRect(R);
        }
    } else {
        C->Brush()->SetColor(CellColor);
        C->Pen()->SetColor(CellColor);
        C->Pen()->SetWidth(1);
        C->Rectangle(R);
    }
    // Lines: the bottom and right edges of the cell.
    int O;
    if (Fixed) {
        C->Pen()->SetColor(FixedLineColor);
        C->Pen()->SetWidth(1);
        O = 1;
    } else {
        if (FGridLineWidth > 0) C->Pen()->SetColor(LineColor);
        C->Pen()->SetWidth(std::max(1, FGridLineWidth));
        O = (FGridLineWidth + 1) / 2;
    }
    const bool Bottom = Fixed ? Options().Contains(goFixedHorzLine) : Options().Contains(goHorzLine);
    const bool Right = Fixed ? Options().Contains(goFixedVertLine) : Options().Contains(goVertLine);
    if ((Fixed || FGridLineWidth > 0) && Bottom) {
        C->MoveTo(R.Left - O + 1, R.Bottom - O);
        C->LineTo(R.Right - O + 1, R.Bottom - O);
    }
    if ((Fixed || FGridLineWidth > 0) && Right) {
        C->MoveTo(R.Right - O, R.Bottom - O);
        C->LineTo(R.Right - O, R.Top - O);
    }
    R = TRect(R.Left + FGridLineWidth, R.Top + FGridLineWidth, R.Right - FGridLineWidth, R.Bottom - FGridLineWidth);
    int TextLeft = R.Left + 2;
    if (D && D->Images && ImageIndex >= 0) {
        TCustomImageList* L = D->Images;
        const int Y = L->Height() < R.Height() ? R.Top + (R.Height() - L->Height()) / 2 : R.Top;
        L->Draw(C, R.Left + 2, Y, ImageIndex, true);
        TextLeft = R.Left + L->Width() + 4;
    }
    if (Text.empty()) return;
    C->Brush()->SetStyle(bsClear);
    if (AState.Contains(gdSelected) && !Fixed) C->Font()->SetColor(D ? D->SelectionTextColor : clHighlightText);
    if (Fixed) C->Font()->Assign(FHeaderFont.get());
    UINT Flags = DT_NOPREFIX | DT_EXPANDTABS | DT_VCENTER;
    Flags |= Wrap ? (DT_WORDBREAK | DT_EDITCONTROL) : DT_SINGLELINE;
    if (Align == taRightJustify) Flags |= DT_RIGHT;
    else if (Align == taCenter) Flags |= DT_CENTER;
    if (Ellipsis) Flags |= DT_END_ELLIPSIS;
    RECT TR{TextLeft, R.Top, R.Right, R.Bottom};
    DrawText(C->Handle(), Text.c_str(), int(Text.size()), &TR, Flags);
    C->Brush()->SetStyle(bsSolid);
}

void TKivColGrid::KeyDown(WORD& Key, TShiftState Shift) {
    TDropDownListGrid::KeyDown(Key, Shift);
    if (Key == VK_RETURN) DoSelect();
}

void TKivColGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TDropDownListGrid::MouseUp(Button, Shift, X, Y);
    const TGridCoord Cell = MouseCoord(X, Y);
    if (Cell.Y >= FixedRows() && Cell.Y < RowCount()) DoSelect();
}

// ---- component styles

void TKivMultiColumnDropDown::SetComponentStyle(TQarnStyle AStyle) {
    TKivCustomDropDown::SetComponentStyle(AStyle);
    if (FHeaderFont) ApplyListStyle(AStyle);
}
