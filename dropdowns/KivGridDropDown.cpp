// The grid dropdown: its items and columns, the value taken from the lookup column in item or
// grid mode, the keys and the completion in the edit, the type-ahead and narrowing, and opening
// and closing the popup around the list grid.
#include "dropdowns/KivGridDropDown.h"
#include <algorithm>
#include <cmath>
#include "dropdowns/KivDropDownUtil.h"
#include "dropdowns/KivHeaderFooter.h"
#include "host/rtl/Strings.h"
#include "host/win/Windows.h"

using namespace KivCustomGridDropDown;

namespace {
bool AltDown() { return GetKeyState(VK_MENU) < 0; }
bool IsNavKey(WORD Key) { return Key >= VK_PRIOR && Key <= VK_DOWN; }
}  // namespace

// ---- construction

TCustomKivGridDropDown::TCustomKivGridDropDown(TComponent* AOwner)
    : TKivColumnListDropDown(AOwner) {
    FDesignTime = AOwner && AOwner->ComponentState().Contains(csDesigning) &&
                  !AOwner->ComponentState().Contains(csLoading) && !AOwner->ComponentState().Contains(csReading);
    DropDownColor = clWhite;
    SetDropDownHeight(200);
    SetAutoSelect(true);
    FItems.reset(CreateItems(this));
    FSearchFooter = std::make_unique<TSearchFooter>(FDesignTime);
    FBands = std::make_unique<TBands>();
    FNavigation = std::make_unique<TNavigation>();
    FNavigation->HomeEndKey = heFirstLastRow;
    FMouseActions = std::make_unique<TMouseActions>();
    SetSelectionColorStyle(scOffice2007);
    if (FDesignTime) {
        FColumns->Clear();
        for (int I = 0; I < 3; ++I) FColumns->Add();
    }
    // The base made the popup before this class existed: the list grid goes into it now.
    if (!FComponentState.Contains(csDesigning)) CreateDropDownForm();
}

TCustomKivGridDropDown::~TCustomKivGridDropDown() = default;

TDropDownItems* TCustomKivGridDropDown::CreateItems(TPersistent* AOwner) { return new TDropDownItems(AOwner); }

void TCustomKivGridDropDown::Loaded() {
    TKivColumnListDropDown::Loaded();
    if (FKivColGrid) {
        FKivColGrid->SetDropDown(this);
        FKivColGrid->FillCells();
    }
}

void TCustomKivGridDropDown::SetStyle(TDropDownStyle Value) {
    FStyle = Value;
    SetEditorEnabled(Value == dsDropDown);
}

void TCustomKivGridDropDown::SetGridImages(TCustomImageList* Value) {
    FGridImages = Value;
    if (Value) Value->FreeNotification(this);
    if (FKivColGrid) FKivColGrid->SetGridImages(Value);
}

void TCustomKivGridDropDown::Notification(TComponent* AComponent, TOperation Operation) {
    TKivCustomDropDown::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FGridImages) {
        FGridImages = nullptr;
        if (FKivColGrid) FKivColGrid->SetGridImages(nullptr);
    }
    if (Operation == opRemove && AComponent == FKivColGrid) FKivColGrid = nullptr;
}

// ---- lookup

int TCustomKivGridDropDown::ItemCount() const {
    if (UseItems) return FItems->Count();
    return FKivColGrid ? std::max(0, FKivColGrid->RowCount() - FKivColGrid->FixedRows()) : 0;
}

int TCustomKivGridDropDown::ItemOfRow(int R) {
    TKivColGrid* G = FKivColGrid;
    if (!G || R < 0 || R >= G->RowCount()) return R;
    return int(reinterpret_cast<intptr_t>(G->Objects(0, R)));
}

int TCustomKivGridDropDown::RowOfItem(int I) {
    TKivColGrid* G = FKivColGrid;
    if (!G || I < 0) return FItemIndex;
    for (int R = G->FixedRows(); R < G->RowCount(); ++R)
        if (int(reinterpret_cast<intptr_t>(G->Objects(0, R))) == I) return R;
    return FItemIndex;
}

bool TCustomKivGridDropDown::FindLookupMatch(const String& Text, String& Found, int& Index) {
    Found.clear();
    Index = -1;
    if (FLookupColumn < 0) return false;
    const String Key = LookupKey(Text);
    if (UseItems) return FindItemMatch(Key, Found, Index);
    TKivColGrid* G = FKivColGrid;
    if (!G || FLookupColumn >= G->ColCount()) return false;
    for (int R = G->FixedRows(); R < G->RowCount(); ++R) {
        const String L = G->GridCells(FLookupColumn, R);
        if (StartsWithKey(L, Key)) {
            Found = L;
            Index = R;
            return true;
        }
    }
    return false;
}

// ---- the value

int TCustomKivGridDropDown::IndexOfValue(const String& Text) const {
    if (UseItems) return SnapshotIndexOf(Text);
    const TKivColGrid* G = FKivColGrid;
    if (!G || FLookupColumn < 0 || FLookupColumn >= G->ColCount()) return -1;
    const String Key = AnsiUpperCase(Text);
    for (int R = G->FixedRows(); R < G->RowCount(); ++R)
        if (AnsiUpperCase(G->GridCells(FLookupColumn, R)) == Key) return R - G->FixedRows();
    return -1;
}

String TCustomKivGridDropDown::ValueOfIndex(int Index) const {
    if (UseItems) return LookupText(Index);
    const TKivColGrid* G = FKivColGrid;
    if (!G || FLookupColumn < 0 || Index < 0 || Index >= G->RowCount() - G->FixedRows()) return String();
    return G->GridCells(FLookupColumn, Index + G->FixedRows());
}

void TCustomKivGridDropDown::WriteText(const String& Text) {
    const bool Kept = workmode;
    workmode = false;   // a program write is not typing: no completion
    if (GetText() != Text) SetText(Text);
    workmode = Kept;
    SetSelRange(int(RawText().size()), int(RawText().size()));
}

void TCustomKivGridDropDown::SetItemIndex(int Value) {
    if (UseItems) {
        if (Value >= FItems->Count()) return;
        FItemIndex = Value;
        const String V = Value >= 0 ? LookupText(Value) : String();
        if (GetText() == V) return;   // the same text: the caret and selection stay
        WriteText(V);
        return;
    }
    TKivColGrid* G = FKivColGrid;
    if (!G) {
        FItemIndex = Value;
        return;
    }
    // Data rows are counted from the list grid's first data row, whatever its fixed rows.
    if (Value == FItemIndex || Value >= G->RowCount() - G->FixedRows()) return;
    FItemIndex = Value;
    const String V = Value < 0 || FLookupColumn < 0 ? String() : G->GridCells(FLookupColumn, Value + G->FixedRows());
    if (GetText() != V) WriteText(V);
}

// ---- the edit's keys and completion

void TCustomKivGridDropDown::KeyDown(WORD& Key, TShiftState Shift) {
    TKivColGrid* G = FKivColGrid;
    if (G && G->Options().Contains(goEditing) && G->EditorMode() && Key == VK_RETURN && !Shift.Contains(ssShift)) {
        G->HideInplaceEdit();
        WriteText(FLookupColumn >= 0 ? G->GridCells(FLookupColumn, G->Row()) : String());
        FItemIndex = UseItems ? ItemOfRow(G->Row()) : G->Row() - G->FixedRows();
        Key = 0;
        return;
    }
    if (Key == VK_ESCAPE || IsNavKey(Key)) FLookupEntry.clear();
    TKivColumnListDropDown::KeyDown(Key, Shift);
}

void TCustomKivGridDropDown::KeyUp(WORD& Key, TShiftState Shift) {
    if (!(Key == VK_RETURN && ReturnIsTab)) TCustomMaskEdit::KeyUp(Key, Shift);
    TKivColGrid* G = FKivColGrid;
    if (G && G->Options().Contains(goEditing) && G->EditorMode() && Key == VK_RETURN && !Shift.Contains(ssShift)) {
        if (G->Col() == FLookupColumn) HideDropDown(false);
        else G->HideInplaceEdit();
    }
    ApplyPendingCompletion();
}

void TCustomKivGridDropDown::DispatchMessage(TMessage& Message) {
    if (Message.Msg == WM_SYSKEYDOWN && (WORD(Message.WParam) == VK_DOWN || WORD(Message.WParam) == VK_UP))
        FLookupEntry.clear();   // Alt+Down and Alt+Up: the popup's search starts anew
    if (Message.Msg == WM_KEYDOWN) {
        const WORD Key = WORD(Message.WParam);
        if (Key == VK_ESCAPE || IsNavKey(Key)) FLookupEntry.clear();
        if (Key == VK_RETURN && FKivColGrid) FKivColGrid->FConfirmSelection = true;
        TKivColumnListDropDown::DispatchMessage(Message);
        if (Enabled() && !AltDown() && IsNavKey(Key)) {
            FLookupEntry.clear();
            MoveBy(Key);
        }
        return;
    }
    if (Message.Msg == WM_CHAR) {
        const Char Ch = Char(Message.WParam);
        TKivCustomDropDown::DispatchMessage(Message);
        if (Ch == 13 || Ch == 27) return;   // the popup's keys, not a search
        TypeAhead(Ch, true);
        // The opening makes the row of the item found current: an accepted closing takes it.
        if (AutoShowDropDown && !DroppedDown()) ShowDropDown();
        return;
    }
    if (Message.Msg == WM_SETFOCUS) {
        TKivCustomDropDown::DispatchMessage(Message);
        RemoveNarrowing();
        return;
    }
    TKivCustomDropDown::DispatchMessage(Message);
}

// The wheel: over the open popup it moves the list grid's current row as the arrow keys do (the
// value follows the row), otherwise the value itself.
void TCustomKivGridDropDown::WheelMove(int Delta) {
    TKivColGrid* G = FKivColGrid;
    if (G && DroppedDown()) {
        const int R = std::clamp(G->Row() + Delta, G->FixedRows(), std::max(G->FixedRows(), G->RowCount() - 1));
        if (R != G->Row() && R < G->RowCount()) G->SetRow(R);
        return;
    }
    MoveBy(Delta > 0 ? VK_DOWN : VK_UP);
}

bool TCustomKivGridDropDown::HomeEndSelect() const { return GetKeyState(VK_SHIFT) >= 0 && FStyle == dsDropDownList; }

void TCustomKivGridDropDown::SelectNextItem() { WheelMove(1); }
void TCustomKivGridDropDown::SelectPreviousItem() { WheelMove(-1); }

void TCustomKivGridDropDown::DoEnter() {
    TKivCustomDropDown::DoEnter();
    RemoveNarrowing();
}

// The edit has the focus (again): the rows a narrowing hid show again and the entry starts anew.
void TCustomKivGridDropDown::RemoveNarrowing() {
    if (FKivColGrid && FKivColGrid->FilterLevels() > 0) FKivColGrid->NarrowDown(String(), FLookupColumn);
    FLookupEntry.clear();
}

// ---- type-ahead and narrowing

int TCustomKivGridDropDown::Narrow() {
    TKivColGrid* G = FKivColGrid;
    if (!G) return -1;
    const String S = Trim(FLookupEntry);
    G->SetFixedRowAlways(true);
    G->NarrowDown(S, FLookupColumn);   // an empty text shows every row again
    if (!S.empty() && FStyle == dsDropDown && G->RowCount() > G->FixedRows() && FLookupColumn >= 0) {
        WriteText(G->GridCells(FLookupColumn, G->FixedRows()));
        SetSelRange(int(FLookupEntry.size()), int(RawText().size()));
    }
    return G->FixedRows();
}

int TCustomKivGridDropDown::TypeAhead(Char Ch, bool FromEdit) {
    if (LookupMethod == lmNone) return -1;
    if (Ch == 8) {
        // Backspace takes the last character off the entry. Typed in the popup it also takes the
        // selected characters (or all but the entry) off the edit; the edit has done its own
        // Backspace already, so its text stays as the user left it.
        const String T = GetText();
        const int S = SelStart(), L = SelLength();
        const bool Selection = !FromEdit && L > 0 && S >= 0 && S < int(T.size());
        if (!Selection && !FLookupEntry.empty()) FLookupEntry.pop_back();
        if (LookupMethod == lmNarrowDown) {
            if (Selection && !FLookupEntry.empty()) FLookupEntry.pop_back();
            return Narrow();   // the rows widen again by the character taken away
        }
        if (!FromEdit) WriteText(Selection ? String(T).erase(size_t(S), size_t(L)) : FLookupEntry);
        return -1;
    }
    if (Ch != 9) FLookupEntry += Ch;
    if (LookupMethod == lmNarrowDown) return Narrow();
    const int Fixed = FKivColGrid ? FKivColGrid->FixedRows() : 1;
    auto Take = [&](const String& Found, int Index) {
        FItemIndex = UseItems ? Index : Index - Fixed;
        FSelRow = UseItems ? RowOfItem(Index) : Index;
        WriteText(Found);
    };
    String Found;
    int Index = -1;
    // Blanks alone search for nothing (an empty text would match the first row).
    if (!Trim(FLookupEntry).empty() && FindLookupMatch(Trim(FLookupEntry), Found, Index)) {
        Take(Found, Index);
        if (FStyle == dsDropDown) SetSelRange(int(FLookupEntry.size()), int(RawText().size()));
        return Index;
    }
    if (FStyle == dsDropDown) return -1;
    if (FindLookupMatch(String(1, Ch), Found, Index)) {
        Take(Found, Index);
        FLookupEntry = String(1, Ch);
        return Index;
    }
    FLookupEntry.clear();
    return -1;
}

void TCustomKivGridDropDown::DropDownControlKeyPress(Char& Key) {
    TKivColGrid* G = FKivColGrid;
    const bool Excluded = Key == 13 || Key == 27 || (Key >= 33 && Key <= 36) || Key == 38 || Key == 40;
    if ((Excluded && !AltDown()) || !G || G->Options().Contains(goEditing)) {
        FLookupEntry.clear();
    } else {
        const int R = TypeAhead(Key, false);
        int Row = R;
        if (R >= 0 && UseItems && LookupMethod == lmLookup) Row = RowOfItem(R);
        if (R < 0 || Row >= G->RowCount() || Row < G->FixedRows()) {
            if (LookupMethod != lmNarrowDown) FLookupEntry.clear();
        } else {
            if (G->VisibleRowCount() + G->FixedRows() < G->RowCount()) G->SetTopRow(Row);
            const int SelS = SelStart(), SelL = SelLength();
            G->SetRow(Row);
            G->SetCol(0);
            G->RepaintRow(Row);
            FSelRow = Row;
            SetSelRange(SelS, SelS + SelL);   // the row's own write leaves the completed part selected
        }
    }
    if (OnGridKeyPress) OnGridKeyPress(this, Key);
}

void TCustomKivGridDropDown::DropDownControlKeyDown(WORD& Key, TShiftState Shift) {
    const bool GridKey = Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME || Key == VK_UP ||
                         Key == VK_DOWN;
    if (!(GridKey && !AltDown())) TKivCustomDropDown::DropDownControlKeyDown(Key, Shift);
    if (OnGridKeyDown) OnGridKeyDown(this, Key, Shift);
}

void TCustomKivGridDropDown::DropDownControlKeyUp(WORD& Key, TShiftState Shift) {
    const bool GridKey = Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME || Key == VK_UP ||
                         Key == VK_DOWN;
    if (GridKey && !AltDown()) FLookupEntry.clear();
    else TKivCustomDropDown::DropDownControlKeyUp(Key, Shift);
    if (OnGridKeyUp) OnGridKeyUp(this, Key, Shift);
}

// ---- choosing a row

void TCustomKivGridDropDown::GridSelectCell(int ARow) {
    TKivColGrid* G = FKivColGrid;
    // Rows that move while the popup is prepared or closed (a narrowing taken back) choose nothing.
    if (!G || !FDropDownForm || !FDropDownForm->Visible() || FShowing) return;
    FSelRow = ARow;
    if (G->FMouseWheelSelection) return;
    if (UseItems) {
        SetItemIndex(ItemOfRow(ARow));
    } else {
        if (FLookupColumn >= 0) WriteText(G->GridCells(FLookupColumn, ARow));
        FItemIndex = ARow - G->FixedRows();
    }
}

void TCustomKivGridDropDown::GridSelect() {
    TKivColGrid* G = FKivColGrid;
    if (G && G->FConfirmSelection) {
        if (UseItems) SetItemIndex(ItemOfRow(G->Row()));
        else SetItemIndex(G->Row() - G->FixedRows());
        FSelRow = G->Row();
    }
    if (!GridEditable) DoHideDropDown(false);
    if (OnSelect) OnSelect(this);
}

void TCustomKivGridDropDown::DoHideDropDown(bool Cancelled) {
    TKivColGrid* G = FKivColGrid;
    if (!FDropDownForm || !FDropDownForm->Visible() || !G) {
        TKivCustomDropDown::DoHideDropDown(Cancelled);
        return;
    }
    const bool Kept = workmode;
    workmode = false;   // the text put back or chosen is no typing
    if (Cancelled) {
        // The base puts back the text of the opening (a free text too): the index goes with it.
        FItemIndex = FOldItemIndex;
    } else if (G->FConfirmSelection && FSelRow >= G->FixedRows() && FSelRow < G->RowCount()) {
        if (UseItems) SetItemIndex(ItemOfRow(FSelRow));
        else SetItemIndex(FSelRow - G->FixedRows());
    }
    if (!Cancelled) FOldItemIndex = FItemIndex;
    G->FConfirmSelection = false;
    TKivCustomDropDown::DoHideDropDown(Cancelled);
    // The base put back the text of the opening: the index goes with that text.
    if (Cancelled) MatchIndexToText();
    workmode = Kept;
}

// ---- the popup

IDropDownListGrid* TCustomKivGridDropDown::CreateListGrid() {
    FKivColGrid = new TKivColGrid(this);
    FKivColGrid->SetDropDown(this);
    FKivColGrid->Navigation()->HomeEndKey = heFirstLastRow;
    FKivColGrid->FreeNotification(this);
    return FKivColGrid;
}

void TCustomKivGridDropDown::BeforeDropDown() {
    FDropDownForm->CancelOnDeActivate = false;   // a click outside keeps the row chosen
    FShowing = true;
    TKivColGrid* G = FKivColGrid;
    if (G) {
        G->FillFromDropDown(this);
        G->SetColor(DropDownColor);
        TSortSettings* S = G->SortSettings();
        S->Show = Sorting != gsNone;
        S->IndexShow = Sorting == gsMultiColumn;
        FBalloonInit = false;
        HookGridEvents();
        G->SetSearchFooter(FSearchFooter.get());
        G->MouseActions()->Assign(FMouseActions.get());
        G->Navigation()->Assign(FNavigation.get());
        G->SetBands(FBands.get());
        TGridOptions O = G->Options();
        O.Include(goThumbTracking);
        if (RowSelect) O.Include(goRowSelect);
        else O.Exclude(goRowSelect);
        if (GridEditable) O.Include(goEditing);
        else O.Exclude(goEditing);
        G->SetOptions(O);
        G->SetGridImages(FGridImages);
        G->SetComponentStyle(GetComponentStyle());
    }
    if (UseItems) {
        TKivCustomDropDown::BeforeDropDown();   // a handler may still fill the items here
        if (G) {
            G->SetRowCount(std::max(FItems->Count() + 1, 2));
            G->SetFixedRows(1);
            G->FillCells();
            const int R = RowOfItem(FItemIndex);
            if (R >= G->FixedRows() && R < G->RowCount()) G->SetRow(R);
        }
    } else if (G) {
        String Found;
        int R = -1;
        if (!FindLookupMatch(GetText(), Found, R) || GetText().empty()) R = G->FixedRows();
        if (R < G->RowCount()) G->SetRow(R);
    }
    if (G && G->SortSettings()->Column >= 0 && G->SortSettings()->Show) G->QSort();
    FOldItemIndex = FItemIndex;
    if (!UseItems) TKivCustomDropDown::BeforeDropDown();
}

void TCustomKivGridDropDown::AdjustDropDownHeight(int& H) {
    int Extra = 0;
    if (DropDownHeader()->Visible()) Extra += DropDownHeader()->Height;
    if (DropDownFooter()->Visible()) Extra += DropDownFooter()->Height;
    const int Avail = H - Extra - (HeaderHeight + 2);
    // Without a usable row height the popup keeps the height it was given.
    if (DropDownRowHeight <= 0) return;
    H = (Avail / DropDownRowHeight) * DropDownRowHeight + Extra + HeaderHeight + 6;
}

void TCustomKivGridDropDown::DoShowDropDown() {
    TKivCustomDropDown::DoShowDropDown();
    TKivColGrid* G = FKivColGrid;
    if (G && !UseItems)
        while (FColumns->Count() < G->ColCount()) FColumns->Add();
    if (DroppedDown()) SizeColumnsToDropDown();
    if (G && G->VisibleRowCount() + G->FixedRows() < G->RowCount()) {
        if (G->Row() > G->TopRow() + G->VisibleRowCount() - 1 || G->Row() < G->TopRow()) G->SetTopRow(G->Row());
    }
    // The row an accepted closing takes: the current row, unless a type-ahead already chose one.
    if (G) FSelRow = G->Row();
    if (G && DroppedDown()) {
        G->SetTabStop(true);
        if (G->CanFocus() && !G->Focused()) G->SetFocus();
    }
    FShowing = false;
}

// ---- styles

void TCustomKivGridDropDown::SetComponentStyle(TQarnStyle AStyle) {
    TKivCustomDropDown::SetComponentStyle(AStyle);
    if (FHeaderFont && AStyle < tsOffice2010Blue) ApplyListStyle(AStyle);   // the Office 2010 looks: the base's only
}
