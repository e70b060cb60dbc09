// The item selector dropdowns' shared part: the hosted selector, its loading at each opening, the
// internal selections, the page keys and the typed search.
#include "dropdowns/KivDetailDropDownSelector.h"
#include <algorithm>
#include "host/win/Windows.h"

TKivSelectorDropDown::TKivSelectorDropDown(TComponent* AOwner)
    : TKivCustomDropDown(AOwner), FItemAppearance(std::make_unique<TItemAppearance>()), FKeyTimer(std::make_unique<TTimer>(nullptr)) {
    FItemAppearance->SetColorStyle(scOffice2007);
    FKeyTimer->SetInterval(500);
    FKeyTimer->SetEnabled(false);
    FKeyTimer->OnTimer = [this](TObject*) {
        FKeyTimer->SetEnabled(false);
        FSearch.clear();
    };
    SetAutoSize(false);
    DropDownEnabled = true;
    // The base made the popup before this class existed: the selector goes into it now.
    if (!FComponentState.Contains(csDesigning)) CreateDropDownForm();
}

TKivSelectorDropDown::~TKivSelectorDropDown() {
    FKeyTimer->SetEnabled(false);
    FKeyTimer->OnTimer = nullptr;
}

void TKivSelectorDropDown::CreateDropDownForm() {
    TKivCustomDropDown::CreateDropDownForm();
    if (!FDropDownForm || !FItemAppearance) return;   // the base's call, before this class is made
    if (!FSelector) {
        FSelector = new TKivCustomItemSelector(this);
        FSelector->SetParent(FDropDownForm);
        FSelector->SetSelectorType(stImage);
        FSelector->SetBounds(0, 0, FSelector->Width(), 150);
        FSelector->SetDoubleBuffered(true);
        FSelector->SetTabStop(true);
    }
    FSelector->SetColor(DropDownColor);
    FSelector->UpdateSelectorPanel();
    FFocusControl = FSelector;
    SetControl(FSelector);
    // The rows follow the popup's width when the user sizes it.
    FDropDownForm->OnSizing = [this](TObject*) {
        if (FSelector) FSelector->UpdateSelectorPanel();
    };
}

void TKivSelectorDropDown::LoadSelector(int Columns) {
    TKivCustomItemSelector* S = FSelector;
    if (!S) return;
    S->OnItemSelect = nullptr;
    S->SetColumns(std::max(1, Columns));
    S->SetImages(Images);
    S->ItemLayout = Layout;
    S->SetColor(DropDownColor);
    S->ItemAppearance()->Assign(FItemAppearance.get());
    S->Items()->Clear();
    FillSelector();
    S->UpdateSelectorPanel();
    S->SetItemIndex(FItemIndex);
    S->OnItemSelect = [this](TObject*) { ListItemSelected(); };
}

void TKivSelectorDropDown::ListItemSelected() {
    SetItemIndex(FSelector->ItemIndex());
    if (!FInternal) TKivCustomDropDown::DoHideDropDown(false);
}

void TKivSelectorDropDown::DoShowDropDown() {
    TKivCustomDropDown::DoShowDropDown();
    if (PopupOpen() && FSelector->CanFocus() && !FSelector->Focused()) FSelector->SetFocus();
}

void TKivSelectorDropDown::DoHideDropDown(bool Cancelled) {
    const bool WasOpen = PopupOpen();
    TKivCustomDropDown::DoHideDropDown(Cancelled);
    // A cancel puts back the item of the opening; the base has put back its text already.
    if (Cancelled && WasOpen) {
        if (FOldIndex >= 0) SetItemIndex(FOldIndex);
        else FItemIndex = FOldIndex;
    }
}

void TKivSelectorDropDown::Internally(const std::function<void()>& Step) {
    const bool Kept = FInternal;
    FInternal = true;
    Step();
    FInternal = Kept;
}

void TKivSelectorDropDown::SelectFirst() {
    if (ItemCount() > 0) SetItemIndex(0);
}
void TKivSelectorDropDown::SelectLast() {
    if (ItemCount() > 0) SetItemIndex(ItemCount() - 1);
}
void TKivSelectorDropDown::SelectNext() {
    if (FItemIndex < 0) SetItemIndex(0);
    else if (FItemIndex + 1 < ItemCount()) SetItemIndex(FItemIndex + 1);
}
void TKivSelectorDropDown::SelectPrevious() {
    if (FItemIndex < 0) SetItemIndex(0);
    else if (FItemIndex - 1 >= 0) SetItemIndex(FItemIndex - 1);
}

void TKivSelectorDropDown::PageKey(bool Down) {
    TKivCustomItemSelector* S = FSelector;
    if (!S) return;
    if (S->Items()->Count() != ItemCount()) LoadSelector(S->Columns());
    const int N = S->GetVisibleItemCount();   // 0 for rows without height: no page to move by
    if (N <= 0) return;
    int I = S->ItemIndex();
    if (Down) I = std::min(I + N, ItemCount() - 1);
    else if ((I -= N) < 1) I = 0;
    if (I >= 0 && I < S->Items()->Count()) Internally([&] { S->SetItemIndex(I); });
}

void TKivSelectorDropDown::ListStep(int Delta) {
    TKivCustomItemSelector* S = FSelector;
    if (!S) return;
    const int I = S->ItemIndex() < 0 ? 0 : S->ItemIndex() + Delta;
    if (I >= 0 && I < S->Items()->Count()) Internally([&] { S->SetItemIndex(I); });
}

void TKivSelectorDropDown::SearchKey(WORD Key) {
    if (!FSelector || Key < 0x20) return;   // control keys are no characters to look for
    FSearch += Char(Key);
    Internally([&] { FSelector->LookupItem(FSearch); });
    if (!FKeyTimer->Enabled()) FKeyTimer->SetEnabled(true);
}

void TKivSelectorDropDown::SetSelectionColorStyle(TSelectionColorStyle Value) {
    TKivCustomDropDown::SetSelectionColorStyle(Value);
    if (FSelector) FSelector->ItemAppearance()->SetColorStyle(Value);
}

void TKivSelectorDropDown::SetComponentStyle(TQarnStyle AStyle) {
    TKivCustomDropDown::SetComponentStyle(AStyle);
    if (FItemAppearance) ApplyItemAppearanceStyle(FItemAppearance.get(), AStyle);
}
