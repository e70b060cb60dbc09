// The face controller: control states, the look of each state, and the linked style manager.
#include "panels/WendoFaceController.h"
#include "panels/WendoCFCStream.h"
#include <algorithm>
#include "host/win/Windows.h"

namespace {
template <class I>
I* Ask(TControl* C) {
    return C ? dynamic_cast<I*>(C) : nullptr;
}
Byte Flag(bool Set) { return Set ? 1 : 2; }
}  // namespace

TWendoFaceController::TWendoFaceController(TComponent* aComponent)
    : TWendoCustomComponent(aComponent),
      FStyleMgrLink(std::make_unique<TWendoChangeLink>()),
      FSettingObjects(new TWendoCFCSettingObjects(this)),
      FDefinedStates(std::make_unique<TWendoCFCStateObjects>(this)) {
    FDefinedStates->SetSettingsObjects(FSettingObjects);
    FStyleMgrLink->OnChange = [this](TObject* Sender) { StyleManagerChanged(Sender); };
}

TWendoFaceController::~TWendoFaceController() {
    FDestroying = true;
    // The controls let go of this controller; they must not reach it afterwards.
    const std::vector<TControl*> Controls = FControls;
    for (TControl* C : Controls)
        if (auto* F = Ask<IWendoFaceController>(C)) F->FCSetController(nullptr);
    FControls.clear();
    SetStyleManager(nullptr);
    FDefinedStates.reset();
    FStyleMgrLink.reset();
}

void TWendoFaceController::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TWendoFaceController*>(Source);
    if (!S) {
        TWendoCustomComponent::Assign(Source);
        return;
    }
    if (S == this) return;
    FSettingObjects->Assign(S->FSettingObjects);
    FDefinedStates->SetSettingsObjects(FSettingObjects);
    FDefinedStates->Assign(S->FDefinedStates.get());
    FDefinedStates->Synchronize();
}

int TWendoFaceController::AddSettingObject(TPersistent* aSettingObject) { return FSettingObjects->Add(aSettingObject, String()); }

int TWendoFaceController::AddSettingObject(TWendoCFCSettingObjectKind aKind) { return FSettingObjects->Add(aKind); }

void TWendoFaceController::RemoveSettingObject(TPersistent* aSettingObject) {
    FSettingObjects->Remove(aSettingObject);
    FDefinedStates->Synchronize();
}

void TWendoFaceController::FillControlList() {
    TComponent* O = Owner();
    if (!O) return;
    for (int I = 0; I < O->ComponentCount(); ++I) {
        auto* C = dynamic_cast<TControl*>(O->Components(I));
        auto* F = Ask<IWendoFaceController>(C);
        if (!F) continue;
        bool Can = true;
        if (OnSetFaceController) OnSetFaceController(this, C, Can);
        if (Can) F->FCSetController(this);
    }
}

void TWendoFaceController::RegisterControl(TControl* aControl) {
    if (!aControl || std::find(FControls.begin(), FControls.end(), aControl) != FControls.end()) return;
    FControls.push_back(aControl);
    // A control freed without unregistering leaves the list all the same.
    aControl->FreeNotification(this);
}

void TWendoFaceController::UnregisterControl(TControl* aControl) {
    if (FDestroying) return;
    const auto It = std::find(FControls.begin(), FControls.end(), aControl);
    if (It == FControls.end()) return;
    FControls.erase(It);
    if (!aControl->ComponentState().Contains(csDestroying)) aControl->RemoveFreeNotification(this);
}

void TWendoFaceController::UpdateControls() {
    for (TControl* C : FControls)
        if (C) C->Invalidate();
}

TWendoStateList TWendoFaceController::StateListOf(TControl* aControl) {
    auto* F = Ask<IWendoFaceController>(aControl);
    auto* Down = Ask<IWendoFaceControllerDown>(aControl);
    auto* Data = Ask<IWendoFaceControllerData>(aControl);
    const TWendoStateList Mapped = {Flag(F && F->FCFocused()),    Flag(F && F->FCMouseAbove()),
                                    Flag(Down && Down->FCDown()), Flag(Data && Data->FCModified()),
                                    Flag(Data && Data->FCReadOnly()), Flag(Data && Data->FCWrongData()),
                                    Flag(F && !F->FCEnabled())};
    for (const TWendoStateEntry& E : WendoStateNames()) {
        bool Match = true;
        for (size_t I = 0; I < Mapped.size() && Match; ++I) Match = E.Kind[I] == 0 || E.Kind[I] == Mapped[I];
        if (Match) return E.Kind;
    }
    return WendoStateNames().back().Kind;
}

TWendoCFCStateObject* TWendoFaceController::findState(TControl* aControl) const {
    const int I = FDefinedStates->ItemByKind(StateListOf(aControl));
    return I < 0 ? nullptr : FDefinedStates->Items(I);
}

bool TWendoFaceController::Paint(TControl* aControl) const {
    TWendoCFCStateObject* S = findState(aControl);
    return S && S->Paint(aControl);
}

template <class T>
T* TWendoFaceController::FirstOf(TControl* aControl) const {
    TWendoCFCStateObject* S = findState(aControl);
    if (!S) return nullptr;
    for (int I = 0; I < S->Settings()->Count(); ++I)
        if (auto* O = dynamic_cast<T*>(S->Settings()->Objects(I))) return O;
    return nullptr;
}

TFont* TWendoFaceController::GetFont(TControl* aControl) const { return FirstOf<TFont>(aControl); }
TWendo3DCaption* TWendoFaceController::GetFont3D(TControl* aControl) const { return FirstOf<TWendo3DCaption>(aControl); }
TWendoFillObject* TWendoFaceController::GetFillObject(TControl* aControl) const { return FirstOf<TWendoFillObject>(aControl); }
TWendoBitmapEffectObject* TWendoFaceController::GetBackFX(TControl* aControl) const {
    return FirstOf<TWendoBitmapEffectObject>(aControl);
}
TWendoBevel* TWendoFaceController::GetBevel(TControl* aControl) const { return FirstOf<TWendoBevel>(aControl); }

bool TWendoFaceController::GetTransparent(TControl* aControl) const {
    if (auto* S = FirstOf<TWendoCtlSettings>(aControl)) return S->Transparent();
    auto* F = Ask<IWendoFaceController>(aControl);
    return F && F->FCTransparent();
}

bool TWendoFaceController::GetBorderCtlXP(TControl* aControl) const {
    if (auto* S = FirstOf<TWendoCtlSettings>(aControl)) return S->CtlXP();
    auto* F = Ask<IWendoFaceController>(aControl);
    return F && F->FCCtlXP();
}

bool TWendoFaceController::GetBackCtlXP(TControl* aControl) const {
    auto* F = Ask<IWendoFaceController>(aControl);
    return F && F->FCCtlXP();
}

TColor TWendoFaceController::GetBackColor(TControl* aControl) const {
    if (auto* C = FirstOf<TWendoColorObject>(aControl)) return C->Color();
    auto* F = Ask<IWendoFaceController>(aControl);
    return F ? F->FCColor() : clBackground;
}

bool TWendoFaceController::GetBorderCtl3D(TControl* aControl) const {
    auto* F = Ask<IWendoFaceController>(aControl);
    return F && F->FCCtl3D();
}

bool TWendoFaceController::Busy(TControl* C) {
    return !C || C->ComponentState().Contains(csLoading) || C->ComponentState().Contains(csReading);
}

void TWendoFaceController::ApplyPlainStyle(TControl* aControl) {
    FStyleManager->ApplyStyle(aControl, FStyleName, true, String());
}

void TWendoFaceController::StateChanged(TControl* aControl) {
    if (!FStyleManager || FUpdatingStyle || !aControl) return;
    const TWendoStateList L = StateListOf(aControl);
    if (L == WendoStateNames().back().Kind) {
        ApplyPlainStyle(aControl);
        return;
    }
    const int I = FDefinedStates->ItemByKind(L);
    if (I < 0) {
        ApplyPlainStyle(aControl);
        return;
    }
    TWendoCFCStateObject* S = FDefinedStates->Items(I);
    const int At = S->IndexOfSetting(cfcStyle);
    if (At < 0) return;   // the state names no style: the control keeps its look
    auto* Style = dynamic_cast<TWendoStyleObject*>(S->Settings()->Objects(At));
    if (Style) FStyleManager->ApplyStyle(aControl, FStyleName, true, Style->StyleName());
}

void TWendoFaceController::UpdateStyle() {
    if (FControls.empty()) return;
    FUpdatingStyle = true;
    try {
        if (FStyleManager)
            for (TControl* C : std::vector<TControl*>(FControls))
                if (!Busy(C)) ApplyPlainStyle(C);
    } catch (...) {
        FUpdatingStyle = false;
        throw;
    }
    FUpdatingStyle = false;
}

void TWendoFaceController::StyleManagerChanged(TObject*) {
    if (!FStyleManager || FControls.empty()) return;
    for (TControl* C : std::vector<TControl*>(FControls)) {
        if (Busy(C)) continue;
        auto* W = dynamic_cast<TWinControl*>(C);
        const bool Handle = W && W->HandleAllocated();
        if (Handle) SendMessageW(W->Handle(), WM_SETREDRAW, 0, 0);
        ApplyPlainStyle(C);
        if (Handle) {
            SendMessageW(W->Handle(), WM_SETREDRAW, 1, 0);
            W->Invalidate();
        }
    }
}

void TWendoFaceController::SetStyleManager(TWendoStyleManager* Value) {
    if (Value == FStyleManager) return;
    if (FStyleManager) {
        if (!FStyleManager->ComponentState().Contains(csDestroying)) FStyleManager->RemoveFreeNotification(this);
        FStyleManager->UnRegisterChanges(FStyleMgrLink.get());
    }
    FStyleManager = Value;
    if (FStyleManager) {
        FStyleManager->FreeNotification(this);
        FStyleManager->RegisterChanges(FStyleMgrLink.get());
        UpdateStyle();
    }
}

void TWendoFaceController::SetStyleName(const String& Value) {
    if (Value == FStyleName) return;
    FStyleName = Value;
    UpdateStyle();
}

void TWendoFaceController::Notification(TComponent* AComponent, TOperation Operation) {
    TWendoCustomComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FStyleManager) {
        // A manager part-way through its destructor is no longer a manager: its links go with it.
        if (!AComponent->ComponentState().Contains(csDestroying)) FStyleManager->UnRegisterChanges(FStyleMgrLink.get());
        FStyleManager = nullptr;
    }
    // By address: a control being freed is no longer a control by its type at this point.
    const auto It = std::find_if(FControls.begin(), FControls.end(),
                                 [AComponent](TControl* C) { return static_cast<TComponent*>(C) == AComponent; });
    if (It != FControls.end()) FControls.erase(It);
}

void TWendoFaceController::SaveToStream(TStream& Stream) {
    FSettingObjects->SaveToStream(Stream);
    WendoWriteStates(FDefinedStates.get(), Stream);
}

void TWendoFaceController::LoadFromStream(TStream& Stream) {
    // Both parts are read into scratch collections first, so that a damaged file changes nothing.
    TWendoCFCSettingObjects Objects(nullptr);
    Objects.LoadFromStream(Stream);
    TWendoCFCStateObjects States(nullptr);
    WendoReadStates(&States, Stream);
    while (Objects.Count() > 0) {
        TPersistent* O = Objects.Items(0);
        const String Name = Objects.Names(0);
        Objects.Extract(0);
        FSettingObjects->Add(O, Name);
    }
    if (States.Count() > 0) FDefinedStates->Assign(&States);
    FDefinedStates->Synchronize();
}

void TWendoFaceController::SaveToFile(const String& aFilename) {
    TMemoryStream M;
    SaveToStream(M);
    TFileStream F(aFilename, fmCreate | fmShareDenyWrite);
    F.WriteBuffer(M.Memory(), M.Size());
}

void TWendoFaceController::LoadFromFile(const String& aFilename) {
    TFileStream F(aFilename, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(F);
}

void TWendoFaceController::WriteSettingsData(TStream& Stream) { FSettingObjects->SaveToStream(Stream); }

void TWendoFaceController::ReadSettingsData(TStream& Stream) { FSettingObjects->LoadFromStream(Stream); }

void TWendoFaceController::Loaded() {
    TWendoCustomComponent::Loaded();
    FDefinedStates->Synchronize();
}
