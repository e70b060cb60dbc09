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
    : TKivCustomDropDown(AOwner),
      FColumns(std::make_unique<TDropDownColumns>(this)),
      FItems(std::make_unique<TDropDownItems>(this)),
      FHeaderFont(std::make_unique<TFont>()),
      FLookupItems(std::make_unique<TStringList>()) {
    DropDownColor = clWhite;
    SetDropDownHeight(200);
    SetAutoSelect(true);
    SetSelectionColorStyle(scOffice2007);
    // The base made the popup before this class existed: the list grid goes into it now.
    if (!FComponentState.Contains(csDesigning)) CreateDropDownForm();
}

TKivMultiColumnDropDown::~TKivMultiColumnDropDown() = default;

void TKivMultiColumnDropDown::Loaded() {
    TKivCustomDropDown::Loaded();
    RebuildLookup();
}

void TKivMultiColumnDropDown::EndUpdate() { RebuildLookup(); }

void TKivMultiColumnDropDown::RebuildLookup() {
    if (FLookupColumn < 0 || FItems->Count() == 0) return;
    FLookupItems->Clear();
    FLookupKeys.clear();
    FLookupKeys.reserve(size_t(FItems->Count()));
    for (int I = 0; I < FItems->Count(); ++I) {
        const String L = FItems->Items(I)->Line(FLookupColumn);
        FLookupItems->Add(L);
        FLookupKeys.push_back(AnsiUpperCase(L));
    }
}

String TKivMultiColumnDropDown::LookupText(int Index) const {
    if (Index < 0 || Index >= FItems->Count() || FLookupColumn < 0) return String();
    return FItems->Items(Index)->Line(FLookupColumn);
}

int TKivMultiColumnDropDown::SnapshotIndexOf(const String& Text) const {
    const String Key = AnsiUpperCase(Text);
    for (size_t I = 0; I < FLookupKeys.size(); ++I)
        if (FLookupKeys[I] == Key) return int(I);
    return -1;
}

int TKivMultiColumnDropDown::GetItemIndex(const String& Value) const {
    // Items without the lookup line never match (they do not stop the search).
    return FLookupColumn < 0 ? -1 : FItems->IndexInColumn(FLookupColumn, Value);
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
    const String Key = CaseSensitive ? Text : AnsiUpperCase(Text);
    for (int I = 0; I < FItems->Count(); ++I) {
        TDropDownItem* It = FItems->Items(I);
        if (!It->HasLine(FLookupColumn)) continue;   // an item without the line is no match, not an error
        const String& L = It->Text()->Strings(FLookupColumn);
        if (L.size() < Key.size()) continue;
        const String Head = L.substr(0, Key.size());
        if ((CaseSensitive ? Head : AnsiUpperCase(Head)) == Key) {
            Found = L;
            Index = I;
            return true;
        }
    }
    return false;
}

void TKivMultiColumnDropDown::SetSelRange(int Start, int End) {
    if (HandleAllocated()) SendMessageW(FHandle, EM_SETSEL, WPARAM(Start), LPARAM(End));
}

// ---- the edit's keys and completion

void TKivMultiColumnDropDown::KeyDown(WORD& Key, TShiftState Shift) {
    if (FLookupColumn < 0 || FItems->Count() == 0) {
        TKivCustomDropDown::KeyDown(Key, Shift);
        return;
    }
    if (Key == VK_BACK || Key == VK_ESCAPE || Key == VK_DELETE) {
        workmode = false;
    } else if (Key == VK_RETURN) {
        const int I = SnapshotIndexOf(GetText());
        if (I >= 0) {
            SetItemIndex(I);
            Change();
        }
        if (ReturnIsTab) {
            if (HandleAllocated()) PostMessageW(FHandle, WM_KEYDOWN, VK_TAB, 0);
            Key = 0;
        }
    } else {
        workmode = true;
    }
    TKivCustomDropDown::KeyDown(Key, Shift);
    if (Key == VK_ESCAPE) {
        // A text that names an item selects it; free text stays as typed (only the index goes).
        const int I = SnapshotIndexOf(GetText());
        if (I >= 0) SetItemIndex(I);
        else FItemIndex = -1;
    }
}

void TKivMultiColumnDropDown::KeyPress(Char& Key) {
    if (Key == 13 && ReturnIsTab) {
        Key = 0;
        return;
    }
    TKivCustomDropDown::KeyPress(Key);
}

void TKivMultiColumnDropDown::KeyUp(WORD& Key, TShiftState Shift) {
    if (!(Key == VK_RETURN && ReturnIsTab)) TCustomMaskEdit::KeyUp(Key, Shift);
    if (FItemChange) {
        SetItemIndex(FItemIdx);
        SetSelRange(FItemSel, int(RawText().size()));
        FItemChange = false;
    }
}

void TKivMultiColumnDropDown::Change() {
    FItemChange = false;
    TKivCustomDropDown::Change();
    if (FComponentState.Contains(csDesigning) || !workmode) return;
    const String Text = GetText();
    SetModifiedState(!Text.empty());
    const int S = HandleAllocated() ? std::clamp(SelStart() - int(Prefix().size()), 0, int(Text.size())) : 0;
    const String Typed = Text.substr(0, size_t(S));
    const String Key = CaseKey(Typed, MatchCase);
    if (FLookupItems->Count() == 0) return;
    int Found = -1;
    if (!Key.empty()) {
        for (int I = 0; I < FLookupItems->Count(); ++I) {
            const String& L = MatchCase ? FLookupItems->Strings(I) : FLookupKeys[size_t(I)];
            if (L.size() >= Key.size() && L.compare(0, Key.size(), Key) == 0) {
                Found = I;
                break;
            }
        }
    }
    workmode = false;   // the writes below report changes of their own: no completion of those
    if (Found >= 0) {
        const String L = FLookupItems->Strings(Found);
        const String NewText = Text.substr(0, Key.size()) + L.substr(Key.size(), 255);
        FItemIndex = Found;
        FItemIdx = Found;
        FItemSel = int(Key.size());
        SetText(NewText);
        FItemChange = true;
        SetSelRange(int(NewText.size()), int(Key.size()));
    } else if (!Typed.empty()) {
        if (Typed != Text) SetText(Typed);
        SetSelRange(int(Typed.size()), int(Typed.size()));
    }
    workmode = true;
}

void TKivMultiColumnDropDown::MoveBy(WORD Key) {
    const int N = FItems->Count();
    if (N == 0) return;
    const int I = FItemIndex;
    switch (Key) {
        case VK_PRIOR: SetItemIndex(I < 0 ? 0 : std::max(0, I - 10)); break;
        case VK_NEXT: SetItemIndex(I < 0 ? 0 : std::min(N - 1, I + 10)); break;
        case VK_END:
            if (!FEditorEnabled) SetItemIndex(N - 1);
            break;
        case VK_HOME:
            if (!FEditorEnabled) SetItemIndex(0);
            break;
        case VK_UP:
            if (I < 0) SetItemIndex(0);
            else if (I > 0) SetItemIndex(I - 1);
            break;
        case VK_DOWN:
            if (I < 0) SetItemIndex(0);
            else if (I < N - 1) SetItemIndex(I + 1);
            break;
        default: break;
    }
}

void TKivMultiColumnDropDown::DispatchMessage(TMessage& Message) {
    TKivCustomDropDown::DispatchMessage(Message);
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

void TKivMultiColumnDropDown::CreateDropDownForm() {
    TKivCustomDropDown::CreateDropDownForm();
    if (!FDropDownForm || !FHeaderFont) return;   // the base's call, before this class is made
    if (!FKivColGrid) {
        FKivColGrid = new TKivColGrid(this);
        FKivColGrid->SetParent(FDropDownForm);
        FKivColGrid->SetDropDown(this);
        FKivColGrid->SetBounds(0, 0, FKivColGrid->Width(), 180);
        FKivColGrid->SetDoubleBuffered(true);
    }
    FKivColGrid->SetColor(DropDownColor);
    FFocusControl = FKivColGrid;
    FDropDownForm->OnSizing = [this](TObject*) { DropDownFormSizing(); };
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

void TKivMultiColumnDropDown::AdaptDropDownSize() {
    TKivCustomDropDown::AdaptDropDownSize();
    if (!DropDownAutoWidth || !FDropDownForm || !FKivColGrid) return;
    const int W = FKivColGrid->GetTotalWidth();
    FKivColGrid->SetAlign(alNone);
    FKivColGrid->SetWidth(W);
    FDropDownForm->SetWidth(W + 2 * DropDownBorderWidth);
    FKivColGrid->SetAlign(alClient);
}

void TKivMultiColumnDropDown::PlaceDropDownControl() {
    SetControl(FKivColGrid);
    TKivCustomDropDown::PlaceDropDownControl();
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

void TKivMultiColumnDropDown::DropDownFormSizing() { SizeColumnsToDropDown(); }

void TKivMultiColumnDropDown::SizeColumnsToDropDown() {
    TKivColGrid* G = FKivColGrid;
    if (!ColumnSizeWithDropDown || !G || !FDropDownForm) return;
    G->SetScrollBars(ssVertical);
    if (FColumns->Count() == 0) return;
    int Total = 1;
    for (int I = 0; I < FColumns->Count(); ++I) Total += FColumns->Items(I)->Width;
    int Avail = FDropDownForm->Width();
    if (G->VisibleRowCount() < G->RowCount() - G->FixedRows()) Avail -= GetSystemMetrics(SM_CXVSCROLL);
    const double F = double(Avail) / Total;
    double Err = 0;
    for (int I = 0; I < G->ColCount() && I < FColumns->Count(); ++I) {
        const double X = FColumns->Items(I)->Width * F;
        const double R = std::nearbyint(X);   // halves to even
        Err += X - R;
        if (Err > 1.0) {
            G->SetColWidths(I, int(R) + 1);
            Err -= 1.0;
        } else {
            G->SetColWidths(I, int(R));
        }
    }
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
        // The base put back the text of the opening: the index of the opening goes with it
        // (also a free text typed with no item chosen stays what it was).
        FItemIndex = FOldItemIndex;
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
