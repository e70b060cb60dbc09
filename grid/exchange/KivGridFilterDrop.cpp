// The filter dropdown of a header cell: the button at the right of the header opens a list of
// the column's values; choosing one (or ticking several) filters the grid on them.
#include "grid/exchange/KivGridFilterDrop.h"
#include "grid/core/KivGrid.h"
#include "host/win/WinUser.h"

namespace {
// True when the mouse is outside the control's client area.
bool MouseOutside(TWinControl* C) {
    POINT P{};
    GetCursorPos(&P);
    const TPoint L = C->ScreenToClient(P);
    return !C->ClientRect().Contains(L);
}
}  // namespace

TDropList::TDropList(TComponent* AOwner) : TListBox(AOwner), FGrid(dynamic_cast<TKivStringGrid*>(AOwner)) {}

void TDropList::DispatchMessage(TMessage& Message) {
    const UINT Msg = Message.Msg;
    if (Msg == WM_CANCELMODE && MouseOutside(this)) {
        if (FGrid) FGrid->SetFilterCol(-1);
        SetVisible(false);
        return;
    }
    const bool Choose = Msg == WM_LBUTTONUP || (Msg == WM_KEYDOWN && Message.WParam == VK_RETURN);
    TListBox::DispatchMessage(Message);
    if (Choose) {
        SetVisible(false);
        if (OnSelect) OnSelect(this, ItemIndex());
    }
}

TDropCheckList::TDropCheckList(TComponent* AOwner)
    : TCheckListBox(AOwner), FGrid(dynamic_cast<TKivStringGrid*>(AOwner)) {
    OnClickCheck = [this](TObject*) {
        if (OnSelect) OnSelect(this, -1);
    };
}

void TDropCheckList::DispatchMessage(TMessage& Message) {
    if (Message.Msg == WM_CANCELMODE && MouseOutside(this)) {
        if (FGrid) FGrid->SetFilterCol(-1);
        SetVisible(false);
        return;
    }
    TCheckListBox::DispatchMessage(Message);
}

void TKivStringGrid::SetFilterDropDownRow(int Value) {
    if (Value < 0 || Value >= FixedRows()) return;
    FFilterDropDownRow = Value;
    Invalidate();
}

void TKivStringGrid::SetFilterDropDownAuto(bool Value) {
    FilterDropDownAuto = Value;
    Invalidate();
}

// Entry Index of the list: the friendly name before "=" and the condition after it (the whole
// entry for both without one); the clear entry filters nothing.
void TKivStringGrid::EntryOf(int Index, String& FriendlyName, String& Condition) {
    const String E = FColumnFilter->Strings(Index);
    const size_t P = E.find(u'=');
    FriendlyName = P == String::npos ? E : E.substr(0, P);
    Condition = P == String::npos ? E : E.substr(P + 1);
    if (!FilterDropDownClear.empty() && E == FilterDropDownClear) Condition.clear();
}

void TKivStringGrid::HideFilterDropDown() {
    if (FDropList) FDropList->SetVisible(false);
    if (FDropCheckList) FDropCheckList->SetVisible(false);
    FFilterCol = -1;
}

bool TKivStringGrid::ShowFilterDropDown(int ACol) {
    // ACol is the real column; the list is placed under its button on the display.
    if (ACol < 0 || ACol >= AllColCount() || IsHiddenColumn(ACol) || !GetColumnFilter(ACol)) return false;
    const int DisplCol = RealToDisplCol(ACol);
    TStringList* L = FColumnFilter.get();
    const bool Check = FilterDropDownCheck;
    if (!FDropList) {
        FDropList = new TDropList(this);
        FDropList->SetVisible(false);
        FDropList->SetParent(this);
        FDropList->OnSelect = [this](TObject* S, int I) { FilterSelect(S, I); };
    }
    if (!FDropCheckList) {
        FDropCheckList = new TDropCheckList(this);
        FDropCheckList->SetVisible(false);
        FDropCheckList->SetParent(this);
        FDropCheckList->OnSelect = [this](TObject* S, int I) { FilterCheck(S, I); };
    }
    TCustomListBox* List = Check ? static_cast<TCustomListBox*>(FDropCheckList) : FDropList;
    (Check ? static_cast<TCustomListBox*>(FDropList) : FDropCheckList)->SetVisible(false);
    FFilterCol = ACol;
    List->SetColor(FFilterDropDown->Color);
    List->SetFont(FFilterDropDown->Font());
    if (HandleAllocated()) List->HandleNeeded();   // item heights come from the list's window
    List->Items()->Clear();
    int Widest = 0;
    for (int i = 0; i < L->Count(); ++i) {
        String Name, Condition;
        EntryOf(i, Name, Condition);
        List->Items()->Add(Name);
        if (Check) {
            bool On = false;
            for (int f = 0; f < Filter()->Count() && !On; ++f) {
                const TFilterData* Item = Filter()->Items(f);
                On = Item->Column == ACol && Item->Condition == Condition && !Condition.empty();
            }
            FDropCheckList->SetChecked(i, On);
        }
        Canvas()->Font()->Assign(FFilterDropDown->Font());
        Widest = std::max(Widest, Canvas()->TextWidth(Name));
    }
    const TRect Cell = CellRect(DisplCol, FFilterDropDownRow);
    const int Edges = 2 * GetSystemMetrics(SM_CXEDGE);
    int W = FFilterDropDown->Width, H = FFilterDropDown->Height;
    int Left = Cell.Right - 16;
    if (FFilterDropDown->AutoSize) {
        H = L->Count() * List->ItemHeight() + Edges;
        W = Widest + 8 + Edges;
    }
    if (FFilterDropDown->ColumnWidth) {
        W = ColWidths(DisplCol);
        Left = Cell.Left;
    }
    W = std::min(W, ClientWidth());
    H = std::min(H, ClientHeight());
    Left = std::max(0, std::min(Left, ClientWidth() - W));
    const int Top = std::max(0, std::min(Cell.Top + 16, ClientHeight() - H));
    List->SetBounds(Left, Top, W, H);
    List->SetVisible(true);
    if (List->CanFocus()) List->SetFocus();
    return true;
}

bool TKivStringGrid::FilterDropDownClick(int ACol, int ARow, int X, int Y) {
    const bool Open = (FDropList && FDropList->Visible()) || (FDropCheckList && FDropCheckList->Visible());
    if (ACol >= 0 && ARow == FFilterDropDownRow && ARow < FixedRows()) {
        const TRect R = CellRect(ACol, ARow);
        if (X > R.Right - 16 && X <= R.Right && Y >= R.Top && Y < R.Top + 19) return ShowFilterDropDown(DisplToRealCol(ACol));
    }
    if (Open) HideFilterDropDown();
    return false;
}

void TKivStringGrid::FilterSelect(TObject*, int ItemIndex) {
    if (CanFocus()) SetFocus();
    const int Col = FFilterCol;
    if (Col >= 0 && Col < ColCount() && GetColumnFilter(Col) && ItemIndex >= 0 &&
        ItemIndex < FColumnFilter->Count()) {
        String Name, Condition;
        EntryOf(ItemIndex, Name, Condition);
        if (AutoFilterUpdate) SetFilterActive(false);
        if (OnFilterSelect) OnFilterSelect(this, Col, ItemIndex, Name, Condition);
        if (!Condition.empty()) Filter()->ColumnFilter(Col)->Condition = Condition;
        else Filter()->RemoveColumnFilter(Col);
        if (AutoFilterUpdate) {
            FFixedRowAlways = true;
            SetFilterActive(true);
            if (RowCount() > FixedRows()) FocusCell(Col, FixedRows(), true);
            FilterDone();
        }
    }
    FFilterCol = -1;
}

void TKivStringGrid::FilterCheck(TObject*, int) {
    const int Col = FFilterCol;
    if (Col < 0 || Col >= ColCount() || !FDropCheckList || !GetColumnFilter(Col)) return;
    if (AutoFilterUpdate) SetFilterActive(false);
    Filter()->Clear();
    const int N = std::min(FColumnFilter->Count(), FDropCheckList->Items()->Count());
    for (int i = 0; i < N; ++i) {
        if (!FDropCheckList->Checked(i)) continue;
        String Name, Condition;
        EntryOf(i, Name, Condition);
        if (OnFilterCheck) OnFilterCheck(this, Col, i, Name, Condition, FDropCheckList);
        TFilterData* Item = Filter()->Add();
        Item->Column = int16_t(Col);
        Item->Condition = Condition;
        Item->Operation = Filter()->Count() == 1 ? foNONE : foOR;
    }
    SetFilterActive(true);
    FDropCheckList->Invalidate();
}
