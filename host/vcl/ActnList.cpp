#include "host/vcl/ActnList.h"
#include <algorithm>

// ---- TBasicAction

TBasicAction::TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}

TBasicAction::~TBasicAction() {
    // The links outlive the action: they only forget it (their clients hear of the deletion
    // through free notification).
    for (TBasicActionLink* L : FLinks) L->FAction = nullptr;
    FLinks.clear();
}

bool TBasicAction::Execute() {
    if (!OnExecute) return false;
    OnExecute(this);
    return true;
}

void TBasicAction::RegisterChanges(TBasicActionLink* Link) {
    if (std::find(FLinks.begin(), FLinks.end(), Link) == FLinks.end()) FLinks.push_back(Link);
}

void TBasicAction::UnRegisterChanges(TBasicActionLink* Link) {
    FLinks.erase(std::remove(FLinks.begin(), FLinks.end(), Link), FLinks.end());
}

// ---- TCustomAction

namespace {
// Offers a value to every link of the action that is a property link. A copy of the list: a
// client may drop its action while applying the value.
template <typename F>
void OfferToLinks(const std::vector<TBasicActionLink*>& Links, F Apply) {
    const std::vector<TBasicActionLink*> Copy = Links;
    for (TBasicActionLink* L : Copy)
        if (auto* A = dynamic_cast<TActionLink*>(L)) Apply(A);
}
}  // namespace

void TCustomAction::SetCaption(const String& Value) {
    if (Value == FCaption) return;
    OfferToLinks(FLinks, [&](TActionLink* L) { L->SetCaption(Value); });
    FCaption = Value;
}

void TCustomAction::SetChecked(bool Value) {
    if (Value == FChecked) return;
    OfferToLinks(FLinks, [&](TActionLink* L) { L->SetChecked(Value); });
    FChecked = Value;
}

void TCustomAction::SetGroupIndex(int Value) {
    if (Value == FGroupIndex) return;
    OfferToLinks(FLinks, [&](TActionLink* L) { L->SetGroupIndex(Value); });
    FGroupIndex = Value;
}

void TCustomAction::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    OfferToLinks(FLinks, [&](TActionLink* L) { L->SetEnabled(Value); });
    FEnabled = Value;
}

void TCustomAction::SetHint(const String& Value) {
    if (Value == FHint) return;
    OfferToLinks(FLinks, [&](TActionLink* L) { L->SetHint(Value); });
    FHint = Value;
}

// ---- links

TBasicActionLink::~TBasicActionLink() {
    if (FAction) FAction->UnRegisterChanges(this);
}

void TBasicActionLink::SetAction(TBasicAction* Value) {
    if (Value == FAction) return;
    if (FAction) FAction->UnRegisterChanges(this);
    FAction = Value;
    if (FAction) FAction->RegisterChanges(this);
}

bool TBasicActionLink::Execute(TComponent* Target) {
    (void)Target;
    return FAction && FAction->Execute();
}

bool TControlActionLink::IsCaptionLinked() const {
    return TActionLink::IsCaptionLinked() && FClient->Caption() == CustomAction()->Caption();
}

bool TControlActionLink::IsEnabledLinked() const {
    return TActionLink::IsEnabledLinked() && FClient->Enabled() == CustomAction()->Enabled();
}

bool TControlActionLink::IsHintLinked() const {
    return TActionLink::IsHintLinked() && FClient->Hint() == CustomAction()->Hint();
}

void TControlActionLink::SetCaption(const String& Value) {
    if (IsCaptionLinked()) FClient->SetCaption(Value);
}

void TControlActionLink::SetEnabled(bool Value) {
    if (IsEnabledLinked()) FClient->SetEnabled(Value);
}

void TControlActionLink::SetHint(const String& Value) {
    if (IsHintLinked()) FClient->SetHint(Value);
}
