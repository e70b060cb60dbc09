#include <algorithm>
#include "host/rtl/Classes.h"
#include "host/rtl/Filer.h"
#include "host/rtl/Strings.h"

namespace {

bool IsValidIdent(const String& S) {
    auto Alpha = [](Char C) { return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z') || C == u'_'; };
    if (S.empty() || !Alpha(S[0])) return false;
    for (Char C : S)
        if (!Alpha(C) && !(C >= u'0' && C <= u'9')) return false;
    return true;
}

[[noreturn]] void ListIndexError(int Index) { throw EListError(u"List index out of bounds (%d)", {Index}); }

}  // namespace

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    Destroying();
    // Tell every component linked to this one, the last first; each answer may shrink the list.
    for (int I = static_cast<int>(FFreeNotifies.size()) - 1; I >= 0; --I) {
        if (I >= static_cast<int>(FFreeNotifies.size())) {
            I = static_cast<int>(FFreeNotifies.size());
            continue;
        }
        TComponent* Other = FFreeNotifies[static_cast<size_t>(I)];
        Other->Notification(this, opRemove);
    }
    // Drop the links still left (a descendant may have overridden Notification without passing
    // it on), so that no component keeps a pointer to this one.
    while (!FFreeNotifies.empty()) {
        TComponent* Other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        Other->RemoveNotification(this);
    }
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int Index) const {
    if (Index < 0 || Index >= ComponentCount()) ListIndexError(Index);
    return FComponents[static_cast<size_t>(Index)];
}

int TComponent::ComponentIndex() const {
    if (!FOwner) return -1;
    auto& L = FOwner->FComponents;
    auto It = std::find(L.begin(), L.end(), this);
    return It == L.end() ? -1 : static_cast<int>(It - L.begin());
}

void TComponent::SetComponentIndex(int Value) {
    if (!FOwner) return;
    int Cur = ComponentIndex();
    if (Cur < 0) return;
    int Last = FOwner->ComponentCount() - 1;
    Value = std::clamp(Value, 0, Last);
    if (Value == Cur) return;
    auto& L = FOwner->FComponents;
    L.erase(L.begin() + Cur);
    L.insert(L.begin() + Value, this);
}

void TComponent::SetName(const String& NewName) {
    if (FName == NewName) return;
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError(u"'%s' is not a valid component name", {NewName});
    if (FOwner) FOwner->ValidateRename(this, FName, NewName);
    else ValidateRename(nullptr, FName, NewName);
    FName = NewName;
}

void TComponent::ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName) {
    if (AComponent && !SameText(CurName, NewName) && AComponent->FOwner == this && FindComponent(NewName))
        throw EComponentError(u"A component named %s already exists", {NewName});
}

void TComponent::SetSubComponent(bool IsSubComponent) {
    if (IsSubComponent) FComponentStyle.Include(csSubComponent);
    else FComponentStyle.Exclude(csSubComponent);
}

TComponent* TComponent::FindComponent(const String& AName) const {
    if (AName.empty()) return nullptr;
    for (TComponent* C : FComponents)
        if (SameText(C->FName, AName)) return C;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
    if (AComponent->FOwner == this) return;
    if (!AComponent->FName.empty() && FindComponent(AComponent->FName))
        throw EComponentError(u"A component named %s already exists", {AComponent->FName});
    // A component has one owner: one that has another leaves it first.
    if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
    Insert(AComponent);
    if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    if (AComponent->FOwner != this) return;
    Notification(AComponent, opRemove);
    Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent) {
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
}

void TComponent::Remove(TComponent* AComponent) {
    auto It = std::find(FComponents.begin(), FComponents.end(), AComponent);
    if (It != FComponents.end()) FComponents.erase(It);
    AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* Instance = FComponents.back();
        // Components linked to others announce their removal; the rest simply leave the list.
        if (Instance->FComponentState.Contains(csFreeNotification)) RemoveComponent(Instance);
        else Remove(Instance);
        delete Instance;
    }
}

void TComponent::Destroying() {
    if (FComponentState.Contains(csDestroying)) return;
    FComponentState.Include(csDestroying);
    for (TComponent* C : FComponents) C->Destroying();
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (!AComponent || AComponent == this) return;
    if (!FOwner || AComponent->FOwner != FOwner) {
        if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
            FFreeNotifies.push_back(AComponent);
            AComponent->FreeNotification(this);
        }
    }
    FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    if (!AComponent) return;
    RemoveNotification(AComponent);
    AComponent->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* AComponent) {
    auto It = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent);
    if (It == FFreeNotifies.end()) return;
    FFreeNotifies.erase(It);
    if (FFreeNotifies.empty()) FComponentState.Exclude(csFreeNotification);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove && AComponent) RemoveFreeNotification(AComponent);
    // Pass the news on to the owned components, the last first; the list may change meanwhile.
    int I = ComponentCount() - 1;
    while (I >= 0) {
        FComponents[static_cast<size_t>(I)]->Notification(AComponent, Operation);
        --I;
        if (I >= ComponentCount()) I = ComponentCount() - 1;
    }
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::DefineProperties(TFiler* Filer) {
    TPersistent::DefineProperties(Filer);
    // The halves are 16-bit signed values, as a designer places components left of or above 0.
    const auto Half = [this](int Shift) { return int32_t(int16_t(uint32_t(FDesignInfo) >> Shift)); };
    const auto SetHalf = [this](int Shift, int32_t Value) {
        const uint32_t Mask = 0xFFFFu << Shift;
        FDesignInfo = int32_t((uint32_t(FDesignInfo) & ~Mask) | ((uint32_t(Value) & 0xFFFFu) << Shift));
    };
    Filer->DefineProperty(
        u"Left", [&](TReader& R) { SetHalf(0, R.ReadInteger()); }, [&](TWriter& W) { W.WriteInteger(Half(0)); },
        Half(0) != 0);
    Filer->DefineProperty(
        u"Top", [&](TReader& R) { SetHalf(16, R.ReadInteger()); }, [&](TWriter& W) { W.WriteInteger(Half(16)); },
        Half(16) != 0);
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
    if (Value) FComponentState.Include(csDesigning);
    else FComponentState.Exclude(csDesigning);
    if (SetChildren)
        for (TComponent* C : FComponents) C->SetDesigning(Value, true);
}
