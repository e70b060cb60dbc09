// Menu items (their list, check marks and radio groups), shortcuts and their texts, and the
// menus that hold items.
#include "host/vcl/Menus.h"
#include "host/rtl/Strings.h"

// ---- shortcuts

TShortCut ShortCut(WORD Key, TShiftState Shift) {
    if (Key & 0xFF00) return scNone;
    TShortCut S = TShortCut(Key);
    if (Shift.Contains(ssShift)) S |= scShift;
    if (Shift.Contains(ssCtrl)) S |= scCtrl;
    if (Shift.Contains(ssAlt)) S |= scAlt;
    return S;
}

void ShortCutToKey(TShortCut ShortCut, WORD& Key, TShiftState& Shift) {
    Key = WORD(ShortCut & 0xFF);
    Shift = TShiftState();
    if (ShortCut & scShift) Shift.Include(ssShift);
    if (ShortCut & scCtrl) Shift.Include(ssCtrl);
    if (ShortCut & scAlt) Shift.Include(ssAlt);
}

String ShortCutToText(TShortCut ShortCut) {
    const WORD Key = WORD(ShortCut & 0xFF);
    String Name;
    if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9')) {
        Name = String(1, Char(Key));
    } else if (Key >= VK_F1 && Key < VK_F1 + 24) {
        Name = u"F" + IntToStr(Key - VK_F1 + 1);
    } else {
        static const std::pair<WORD, const char16_t*> Names[] = {
            {VK_BACK, u"BkSp"}, {VK_TAB, u"Tab"},    {VK_ESCAPE, u"Esc"},   {VK_RETURN, u"Enter"}, {VK_SPACE, u"Space"},
            {VK_PRIOR, u"PgUp"}, {VK_NEXT, u"PgDn"}, {VK_END, u"End"},      {VK_HOME, u"Home"},    {VK_LEFT, u"Left"},
            {VK_UP, u"Up"},      {VK_RIGHT, u"Right"}, {VK_DOWN, u"Down"},  {VK_INSERT, u"Ins"},   {VK_DELETE, u"Del"}};
        for (const auto& [K, N] : Names)
            if (K == Key) Name = N;
    }
    if (Name.empty()) return String();
    String Result;
    if (ShortCut & scShift) Result += u"Shift+";
    if (ShortCut & scCtrl) Result += u"Ctrl+";
    if (ShortCut & scAlt) Result += u"Alt+";
    return Result + Name;
}

String StripHotkey(const String& Text) {
    String R;
    for (size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] == u'&' && I + 1 < Text.size()) ++I;
        R += Text[I];
    }
    return R;
}

Char GetHotkey(const String& Text) {
    for (size_t I = 0; I + 1 < Text.size(); ++I) {
        if (Text[I] != u'&') continue;
        if (Text[I + 1] == u'&') {
            ++I;
            continue;
        }
        return Text[I + 1];
    }
    return 0;
}

// ---- TMenuItem

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
    if (FParent) FParent->Remove(this);
    while (!FItems.empty()) delete FItems.back();   // each takes itself out of the list
}

TMenuItem* TMenuItem::Items(int Index) const {
    if (Index < 0 || Index >= Count()) throw EMenuError(u"Menu index out of range");
    return FItems[size_t(Index)];
}

int TMenuItem::IndexOf(TMenuItem* Item) const {
    auto It = std::find(FItems.begin(), FItems.end(), Item);
    return It == FItems.end() ? -1 : int(It - FItems.begin());
}

int TMenuItem::MenuIndex() const { return FParent ? FParent->IndexOf(const_cast<TMenuItem*>(this)) : -1; }

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

void TMenuItem::Insert(int Index, TMenuItem* Item) {
    if (!Item) return;
    if (Item->FParent) throw EMenuError(u"Menu inserted twice");
    if (Index < 0 || Index > Count()) throw EMenuError(u"Menu index out of range");
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
    if (Item->FRadioItem && Item->FChecked) Item->TurnSiblingsOff();
}

void TMenuItem::Delete(int Index) {
    TMenuItem* Item = Items(Index);
    FItems.erase(FItems.begin() + Index);
    Item->FParent = nullptr;
}

void TMenuItem::Remove(TMenuItem* Item) {
    const int I = IndexOf(Item);
    if (I < 0) throw EMenuError(u"Sub-menu is not in menu");
    Delete(I);
}

void TMenuItem::Clear() {
    while (!FItems.empty()) delete FItems.back();
}

void TMenuItem::TurnSiblingsOff() {
    if (!FParent) return;
    for (TMenuItem* Item : FParent->FItems)
        if (Item != this && Item->FRadioItem && Item->FGroupIndex == FGroupIndex) Item->FChecked = false;
}

void TMenuItem::SetChecked(bool Value) {
    if (FChecked == Value) return;
    FChecked = Value;
    if (Value && FRadioItem) TurnSiblingsOff();
}

void TMenuItem::SetRadioItem(bool Value) {
    if (FRadioItem == Value) return;
    FRadioItem = Value;
    if (FChecked && FRadioItem) TurnSiblingsOff();
}

void TMenuItem::SetGroupIndex(uint8_t Value) {
    if (FGroupIndex == Value) return;
    FGroupIndex = Value;
    if (FChecked && FRadioItem) TurnSiblingsOff();
}

void TMenuItem::Click() {
    if (FEnabled && OnClick) OnClick(this);
}

// ---- TMenu

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr)) {}

TMenu::~TMenu() = default;

bool TMenu::IsShortCut(WORD Key, TShiftState Shift) {
    const TShortCut Wanted = ShortCut(Key, Shift);
    if (Wanted == scNone) return false;
    std::function<TMenuItem*(TMenuItem*)> Find = [&](TMenuItem* Parent) -> TMenuItem* {
        for (int I = 0; I < Parent->Count(); ++I) {
            TMenuItem* Item = Parent->Items(I);
            if (!Item->Visible() || !Item->Enabled()) continue;
            if (Item->ShortCut() == Wanted) return Item;
            if (TMenuItem* Inner = Find(Item)) return Inner;
        }
        return nullptr;
    };
    TMenuItem* Item = Find(FItems.get());
    if (!Item) return false;
    Item->Click();
    return true;
}

// ---- TPopupMenu (the menu loop is in MenusPopup.cpp)

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

TPopupMenu::~TPopupMenu() {
    if (FPopupComponent) FPopupComponent->RemoveFreeNotification(this);
}

void TPopupMenu::SetPopupComponent(TComponent* Value) {
    if (FPopupComponent == Value) return;
    if (FPopupComponent) FPopupComponent->RemoveFreeNotification(this);
    FPopupComponent = Value;
    if (Value) Value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
    TMenu::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}

void TPopupMenu::DoPopup(TObject* Sender) {
    if (OnPopup) OnPopup(Sender);
}
