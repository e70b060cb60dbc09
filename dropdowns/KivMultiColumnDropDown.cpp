// The multi-column dropdown: its columns and items, the value taken from the lookup column, the
// keys and the completion in the edit, the type-ahead in the popup, and opening and closing.
#include "dropdowns/KivMultiColumnDropDown.h"
#include <algorithm>
#include <cmath>
#include "dropdowns/KivDropDownUtil.h"
#include "host/rtl/Strings.h"
#include "host/win/Windows.h"

using namespace KivMultiColumnDropDown;

namespace {
bool AltDown() { return GetKeyState(VK_MENU) < 0; }
}  // namespace

// ---- items

int TDropDownItems::IndexInColumn(int Column, const String& Value) const {
    for (int I = 0; I < Count(); ++I)
        if (Items(I)->HasLine(Column) && Items(I)->Text()->Strings(Column) == Value) return I;
    return -1;
}

// ---- the dropdown

TKivMultiColumnDropDown::TKivMultiColumnDropDown(TComponent* AOwner)
    : TKivColumnListDropDown(AOwner) {
    FItems = std::make_unique<TDropDownItems>(this);
    DropDownColor = clWhite;
    SetDropDownHeight(200);
    SetAutoSelect(true);
    SetSelectionColorStyle(scOffice2007);
    // The base made the popup before this class existed: the list grid goes into it now.
    if (!FComponentState.Contains(csDesigning)) CreateDropDownForm();
}

TKivMultiColumnDropDown::~TKivMultiColumnDropDown() = default;

int TKivMultiColumnDropDown::GetItemIndex(const String& Value) const {
    // Items without the lookup line never match (they do not stop the search).
    return FLookupColumn < 0 ? -1 : Items()->IndexInColumn(FLookupColumn, Value);
}

void TKivMultiColumnDropDown::SetItemIndex(int Value) {
    if (Value >= FItems->Count()) return;
    FItemIndex = Value;
    const String V = Value >= 0 ? LookupText(Value) : String();
    if (GetText() == V) return;   // the same text: the caret and selection stay
    const bool Kept = workmode;
    workmode = false;   // a program write is not typing: no completion
    SetText(V);
    workmode = Kept;
}

bool TKivMultiColumnDropDown::FindLookupMatch(const String& Text, String& Found, int& Index) const {
    Found.clear();
    Index = -1;
    if (!FKivColGrid || FLookupColumn < 0) return false;
    return FindItemMatch(LookupKey(Text), Found, Index);
}

// ---- the edit's keys and completion

void TKivMultiColumnDropDown::DispatchMessage(TMessage& Message) {
    TKivColumnListDropDown::DispatchMessage(Message);
    if (Message.Msg == WM_KEYDOWN && Enabled() && !AltDown()) MoveBy(WORD(Message.WParam));
}

void TKivMultiColumnDropDown::SelectNextItem() {
    TKivCustomDropDown::SelectNextItem();
    MoveBy(VK_DOWN);
}

void TKivMultiColumnDropDown::SelectPreviousItem() {
    TKivCustomDropDown::SelectPreviousItem();
    MoveBy(VK_UP);
}

// ---- the popup

IDropDownListGrid* TKivMultiColumnDropDown::CreateListGrid() {
    FKivColGrid = new TKivColGrid(this);
    FKivColGrid->SetDropDown(this);
    return FKivColGrid;
}

void TKivMultiColumnDropDown::BeforeDropDown() {
    TKivCustomDropDown::BeforeDropDown();
    FDropDownForm->CancelOnDeActivate = false;   // a click outside keeps the row chosen
    FShowing = true;
    if (TKivColGrid* G = FKivColGrid) {
        G->FillFromDropDown(this);
        TGridOptions O = G->Options();
        O.Include(goThumbTracking);
        G->SetOptions(O);
        G->SetColor(DropDownColor);
        G->OnSelectCell = [this](TObject*, int, int ARow, bool&) {
            if (!FKivColGrid->MouseWheelSelection() && !FShowing) SetItemIndex(ARow - 1);
        };
        G->OnSelect = [this](TObject*) {
            if (FKivColGrid->ConfirmSelection()) SetItemIndex(FKivColGrid->Row() - 1);
            DoHideDropDown(false);
            if (OnSelect) OnSelect(this);
        };
        G->OnKeyDown = [this](TObject*, WORD& Key, TShiftState) {
            if (Key == VK_RETURN) DoHideDropDown(false);
            else if (Key == VK_ESCAPE) DoHideDropDown(true);
        };
        if (G->RowCount() > 1) G->SetRow(std::max(FItemIndex + 1, G->FixedRows()));
    }
    FOldItemIndex = FItemIndex;
}

void TKivMultiColumnDropDown::AdjustDropDownHeight(int& H) {
    int Avail = H, Extra = 0;
    if (DropDownHeader()->Visible()) {
        Avail -= DropDownHeader()->Height;
        Extra = DropDownHeader()->Height;
    }
    if (DropDownFooter()->Visible()) {
        Avail -= DropDownFooter()->Height;
        Extra += DropDownFooter()->Height;
    }
    Avail -= HeaderHeight + 2;
    Extra += HeaderHeight + 2;
    // Without a usable row height the popup keeps the height it was given.
    if (DropDownRowHeight <= 0) return;
    H = (Avail / DropDownRowHeight) * DropDownRowHeight + Extra;
}

void TKivMultiColumnDropDown::DoShowDropDown() {
    TKivCustomDropDown::DoShowDropDown();
    SizeColumnsToDropDown();
    if (TKivColGrid* G = FKivColGrid; G && G->RowCount() > 1) {
        G->SetRow(FItemIndex < 0 ? 1 : FItemIndex + 1);
        const TRect R = G->CellRectFull(G->FixedCols(), G->Row());
        if (R.Left <= 0 && R.Top <= 0) G->SetTopRow(std::max(G->FixedRows(), G->Row() - G->VisibleRowCount() + 1));
    }
    FShowing = false;
}

void TKivMultiColumnDropDown::DoHideDropDown(bool Cancelled) {
    if (!FDropDownForm || !FDropDownForm->Visible()) {
        TKivCustomDropDown::DoHideDropDown(Cancelled);
        return;
    }
    const bool Kept = workmode;
    workmode = false;   // the text put back or chosen is no typing
    TKivCustomDropDown::DoHideDropDown(Cancelled);
    if (Cancelled) {
        // The base put back the text of the opening: the index goes with that text.
        FItemIndex = FOldItemIndex;
        MatchIndexToText();
    } else if (FKivColGrid && FKivColGrid->ConfirmSelection()) {
        SetItemIndex(FKivColGrid->Row() - 1);
    }
    if (!Cancelled) FOldItemIndex = FItemIndex;
    workmode = Kept;
}

void TKivMultiColumnDropDown::DropDownControlKeyDown(WORD& Key, TShiftState Shift) {
    const bool GridKey = Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
    if (GridKey && !AltDown()) return;
    TKivCustomDropDown::DropDownControlKeyDown(Key, Shift);
}

void TKivMultiColumnDropDown::DropDownControlKeyUp(WORD& Key, TShiftState Shift) {
    const bool GridKey = Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
    if (GridKey && !AltDown()) return;
    TKivCustomDropDown::DropDownControlKeyUp(Key, Shift);
}

int TKivMultiColumnDropDown::TypeAhead(Char Ch) {
    if (Ch == 8) {
        String T = GetText();
        const int S = SelStart(), L = SelLength();
        if (L > 0 && S >= 0 && S < int(T.size())) {
            T.erase(size_t(S), size_t(L));
        } else {
            if (!FLookupEntry.empty()) FLookupEntry.pop_back();
            T = FLookupEntry;
        }
        SetItemIndexText(T);
        return -1;
    }
    if (Ch != 9) FLookupEntry += Ch;
    String Found;
    int Index = -1;
    if (FindLookupMatch(FLookupEntry, Found, Index)) {
        FItemIndex = Index;
        SetItemIndexText(Found);
        SetSelRange(int(FLookupEntry.size()), int(RawText().size()));
        return Index;
    }
    if (FindLookupMatch(String(1, Ch), Found, Index)) {
        FItemIndex = Index;
        SetItemIndexText(Found);
        FLookupEntry = String(1, Ch);
        SetSelRange(1, int(RawText().size()));
        return Index;
    }
    FLookupEntry.clear();
    return -1;
}

void TKivMultiColumnDropDown::SetItemIndexText(const String& Text) {
    const bool Kept = workmode;
    workmode = false;
    SetText(Text);
    workmode = Kept;
    SetSelRange(int(RawText().size()), int(RawText().size()));
}

void TKivMultiColumnDropDown::DropDownControlKeyPress(Char& Key) {
    if (Key == 13 || Key == 27) {
        if (!AltDown()) FLookupEntry.clear();
        return;
    }
    TKivColGrid* G = FKivColGrid;
    if (!G) return;
    if (G->Options().Contains(goEditing)) {
        FLookupEntry.clear();
        return;
    }
    const int R = TypeAhead(Key);
    if (R < 0) {
        FLookupEntry.clear();
        return;
    }
    const int T = R + G->FixedRows();
    if (T >= G->RowCount()) return;
    if (T > G->TopRow() + G->VisibleRowCount() || T < G->TopRow()) G->SetTopRow(T);
    const int SelS = SelStart(), SelL = SelLength();
    G->SetRow(T);
    G->SetCol(0);
    SetSelRange(SelS, SelS + SelL);   // the row's own write leaves the completed part selected
}

void TKivMultiColumnDropDown::Assign(TPersistent* Source) {
    TKivCustomDropDown::Assign(Source);
    auto* S = dynamic_cast<TKivMultiColumnDropDown*>(Source);
    if (!S) return;
    CaseSensitive = S->CaseSensitive;
    DropDownAutoWidth = S->DropDownAutoWidth;
    DropDownRowHeight = S->DropDownRowHeight;
    LineColor = S->LineColor;
    FixedLineColor = S->FixedLineColor;
    ColumnSizing = S->ColumnSizing;
    ColumnSizeWithDropDown = S->ColumnSizeWithDropDown;
    FColumns->Assign(S->Columns());
    HeaderColor = S->HeaderColor;
    HeaderColorTo = S->HeaderColorTo;
    HeaderHeight = S->HeaderHeight;
    FHeaderFont->Assign(S->HeaderFont());
    FLookupColumn = S->LookupColumn();
    SelectionTextColor = S->SelectionTextColor;
    FItems->Assign(S->Items());
    FItemIndex = S->ItemIndex();
}
