// The grid dropdown's list grid: the grid component filled from the dropdown's columns and items
// at each opening, with the keys and clicks that choose a row.
#include <algorithm>
#include "dropdowns/KivGridDropDown.h"
#include "host/win/Windows.h"

using namespace KivCustomGridDropDown;

TKivColGrid::TKivColGrid(TComponent* AOwner)
    : TKivStringGrid(AOwner),
      FColumns(std::make_unique<TDropDownColumns>(this)),
      FHeaderFont(std::make_unique<TFont>()) {
    SetFixedRowAlways(true);
    SetFixedRows(1);
    SetFixedCols(0);
    TGridOptions O = Options();
    O.Include(goHorzLine);
    O.Include(goRowSelect);
    O.Exclude(goRangeSelect);
    SetOptions(O);
    SetBorderStyle(bsNone);
    SetTabStop(true);
}

TKivColGrid::~TKivColGrid() = default;

void TKivColGrid::SetGridLineWidth(int Value) {
    FGridLineWidth = Value;
    TKivStringGrid::SetGridLineWidth(0);
    Invalidate();
}

void TKivColGrid::Notification(TComponent* AComponent, TOperation Operation) {
    TKivStringGrid::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == Images) Images = nullptr;
}

void TKivColGrid::DoSelect() {
    if (OnSelect) OnSelect(this);
}

int TKivColGrid::GetTotalWidth() {
    int W = 0;   // the list grid has no border of its own
    for (int I = 0; I < ColCount(); ++I) W += ColWidths(I);
    if (VisibleRowCount() + FixedRows() != RowCount()) W += GetSystemMetrics(SM_CXVSCROLL);
    return W;
}

void TKivColGrid::FillFromDropDown(TCustomKivGridDropDown* D) {
    if (!D) return;
    FKivDropDown = D;
    FColumns->Assign(D->Columns());
    if (ColCount() < FColumns->Count()) SetColCount(FColumns->Count());
    if (D->UseItems) SetRowCount(std::max(2, D->Items()->Count() + 1));
    for (int I = 0; I < FColumns->Count(); ++I) SetColWidths(I, FColumns->Items(I)->Width);
    LineColor = D->LineColor;
    FixedLineColor = D->FixedLineColor;
    HeaderColor = D->HeaderColor;
    HeaderColorTo = D->HeaderColorTo;
    HeaderHeight = D->HeaderHeight;
    FHeaderFont->Assign(D->HeaderFont());
    SetHoverRow(D->HoverRow);
    FHoverRowColor = D->HoverRowColor;
    FHoverRowColorTo = D->HoverRowColorTo;
    Images = D->Images;
    if (D->DropDownRowHeight > 0) SetDefaultRowHeight(D->DropDownRowHeight);
    if (D->HeaderHeight > 0) SetRowHeights(0, D->HeaderHeight);
    TGridOptions O = Options();
    auto Follow = [&O](TGridOption Option, bool On) {
        if (On) O.Include(Option);
        else O.Exclude(Option);
    };
    Follow(goColSizing, D->ColumnSizing);
    Follow(goColMoving, D->ColumnMoving);
    Follow(goRowSizing, D->RowSizing);
    Follow(goRowMoving, D->RowMoving);
    SetOptions(O);
    if (D->AutoSizeColumns) {
        if (D->UseItems) {
            for (int I = 0; I < FColumns->Count(); ++I) AutoSizeItemColumn(I);
        } else {
            AutoSizeColumns(true, 4);
        }
    }
    UpdateWordWrapHeights();
}

void TKivColGrid::FillCells() {
    TCustomKivGridDropDown* D = FKivDropDown;
    if (!D) return;
    const int Cols = std::max(1, FColumns->Count());
    if (ColCount() != Cols) SetColCount(Cols);
    for (int I = 0; I < FColumns->Count(); ++I) {
        SetGridCells(I, 0, FColumns->Items(I)->Header);
        SetObjects(I, 0, reinterpret_cast<TObject*>(intptr_t(-1)));
    }
    TDropDownItems* Items = D->Items();
    if (Items->Count() == 0) return;
    SetRowCount(FixedRows() + Items->Count());
    for (int R = 0; R < Items->Count(); ++R) {
        TDropDownItem* It = Items->Items(R);
        for (int C = 0; C < ColCount(); ++C) SetGridCells(C, R + 1, It->Line(C));
        // The item index travels with its row through sorting, moving and filtering.
        SetObjects(0, R + 1, reinterpret_cast<TObject*>(intptr_t(R)));
    }
    Invalidate();
}

// An AutoSize column as wide as its widest item text (and image).
void TKivColGrid::AutoSizeItemColumn(int ACol) {
    if (ACol < 0 || ACol >= FColumns->Count() || !FColumns->Items(ACol)->AutoSize) return;
    auto* Form = dynamic_cast<TDropDownForm*>(Parent());
    if (!Form || !FKivDropDown) return;
    TDropDownColumn* Column = FColumns->Items(ACol);
    TControlCanvas Measure(Form);
    TCanvas* C = &Measure;
    C->Font()->Assign(Column->Font());
    int Widest = 0;
    TDropDownItems* Items = FKivDropDown->Items();
    for (int I = 0; I < Items->Count(); ++I) {
        TDropDownItem* It = Items->Items(I);
        int ImagePart = 0;
        if (Column->ColumnType == ctImage && It->HasLine(ACol) && It->ImageIndex >= 0 && Images)
            ImagePart = Images->Width() + 4;
        const String Text = It->Line(ACol);
        int TextPart = 0;
        if (!Text.empty()) {
            RECT Box{0, 0, 1000, 500};
            DrawText(C->Handle(), Text.c_str(), int(Text.size()), &Box, DT_CALCRECT | DT_SINGLELINE);
            TextPart = Box.Right - Box.Left + 6;
        }
        Widest = std::max(Widest, ImagePart + TextPart);
    }
    Column->Width = Widest;
    SetColWidths(ACol, Widest);
}

// Rows high enough for the word-wrapped columns of their items (at least 24 pixels). Grid mode
// has no items to measure: its rows keep the heights the application gave them.
void TKivColGrid::UpdateWordWrapHeights() {
    bool Any = false;
    for (int I = 0; I < FColumns->Count(); ++I) Any = Any || FColumns->Items(I)->Wordwrap;
    auto* Form = dynamic_cast<TDropDownForm*>(Parent());
    if (!Any || !Form || !FKivDropDown || !FKivDropDown->UseItems) return;
    TControlCanvas Measure(Form);
    TCanvas* C = &Measure;
    TDropDownItems* Items = FKivDropDown->Items();
    for (int R = FixedRows(); R < RowCount(); ++R) {
        const int Item = R - FixedRows();
        if (Item >= Items->Count()) break;
        TDropDownItem* It = Items->Items(Item);
        int H = 24;
        for (int Col = 0; Col < FColumns->Count(); ++Col) {
            TDropDownColumn* Column = FColumns->Items(Col);
            if (!Column->Wordwrap) continue;
            int H1 = 0;
            if (Column->ColumnType == ctImage && It->HasLine(Col) && It->ImageIndex >= 0 && Images)
                H1 = Images->Height() + 6;
            const String Text = It->Line(Col);
            if (!Text.empty()) {
                C->Font()->Assign(Column->Font());
                RECT Box{0, 0, ColWidths(Col), 500};
                DrawText(C->Handle(), Text.c_str(), int(Text.size()), &Box, DT_CALCRECT | DT_WORDBREAK);
                H1 = std::max(H1, int(Box.Bottom - Box.Top) + 6);
            }
            H = std::max(H, H1);
        }
        SetRowHeights(R, H);
    }
}

// ---- keys and clicks

void TKivColGrid::KeyDown(WORD& Key, TShiftState Shift) {
    FConfirmSelection = true;
    if ((Key == VK_UP || Key == VK_DOWN) && (Shift.Contains(ssAlt) || GetKeyState(VK_MENU) < 0)) {
        // Alt+Up and Alt+Down close the popup through the dropdown's own keys.
        if (FKivDropDown && FKivDropDown->HandleAllocated()) SendMessageW(FKivDropDown->Handle(), WM_KEYDOWN, Key, 0);
        return;
    }
    TKivStringGrid::KeyDown(Key, Shift);
}

void TKivColGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    FConfirmSelection = true;
    TKivStringGrid::MouseDown(Button, Shift, X, Y);
}

void TKivColGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TKivStringGrid::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    const TGridCoord Cell = MouseCoord(X, Y);
    if (Cell.X < 0 || Cell.Y < FixedRows() || Cell.Y >= RowCount()) return;
    if (HasCheckBox(Cell.X, Cell.Y)) return;   // a check box click is not a choice
    DoSelect();
}

bool TKivColGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    FMouseWheelSelection = true;
    FConfirmSelection = false;
    const bool R = TKivStringGrid::DoMouseWheelDown(Shift, MousePos);
    FMouseWheelSelection = false;
    return R;
}

bool TKivColGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    FMouseWheelSelection = true;
    FConfirmSelection = false;
    const bool R = TKivStringGrid::DoMouseWheelUp(Shift, MousePos);
    FMouseWheelSelection = false;
    return R;
}

void TKivColGrid::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_KEYDOWN:
            if (Message.WParam == VK_TAB) return;
            if (Message.WParam == VK_RETURN && !EditorMode()) {
                // Enter chooses the row and the grid does not move on with it; the dropdown's key
                // routing still hears it (it closes the popup as accepted).
                FConfirmSelection = true;
                WORD Key = VK_RETURN;
                if (OnKeyDown) OnKeyDown(this, Key, KeyDataToShiftState(Message.LParam));
                DoSelect();
                Message.Result = 0;
                return;
            }
            break;
        case WM_CHAR:
            if (Message.WParam == VK_RETURN) {
                Message.Result = 0;
                return;
            }
            break;
        case WM_GETDLGCODE: Message.Result = DLGC_WANTARROWS | DLGC_WANTTAB; return;
        default: break;
    }
    TKivStringGrid::DispatchMessage(Message);
}

void TKivColGrid::WndProc(TMessage& Message) {
    if (Message.Msg == WM_MOUSEWHEEL && FKivDropDown) {
        // The popup's wheel belongs to the dropdown: one row per notch, the value follows.
        FKivDropDown->WheelMove(GET_WHEEL_DELTA_WPARAM(Message.WParam) < 0 ? 1 : -1);
        Message.Result = 1;
        return;
    }
    TKivStringGrid::WndProc(Message);
}
