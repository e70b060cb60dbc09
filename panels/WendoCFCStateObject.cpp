// State objects of the shared looks and their collection.
#include "panels/WendoCFCStateObject.h"
#include "host/vcl/Graphics.h"

namespace {
// Whether O is of the class a kind stands for, or of a descendant.
bool IsOfKind(TPersistent* O, TWendoCFCSettingObjectKind Kind) {
    switch (Kind) {
        case cfcFont: return dynamic_cast<TFont*>(O) != nullptr;
        case cfcFont3D: return dynamic_cast<TWendo3DCaption*>(O) != nullptr;
        case cfcFontFX: return dynamic_cast<TWendoFxCaption*>(O) != nullptr;
        case cfcFillObject: return dynamic_cast<TWendoFillObject*>(O) != nullptr;
        case cfcBitmapEffect: return dynamic_cast<TWendoBitmapEffectObject*>(O) != nullptr;
        case cfcBevel: return dynamic_cast<TWendoBevel*>(O) != nullptr;
        case cfcColor: return dynamic_cast<TWendoColorObject*>(O) != nullptr;
        case cfcCtlSettings: return dynamic_cast<TWendoCtlSettings*>(O) != nullptr;
        case cfcStyle: return dynamic_cast<TWendoStyleObject*>(O) != nullptr;
        default: return false;
    }
}
}  // namespace

TWendoStateList WendoNamedStateList(const TWendoStateList& L) {
    for (const TWendoStateEntry& E : WendoStateNames())
        if (E.Kind == L) return E.Kind;
    return WendoStateNames().back().Kind;
}

TWendoCFCStateObject::TWendoCFCStateObject(TCollection* Collection)
    : TCollectionItem(Collection), FSettings(std::make_unique<TStringList>()) {}

TWendoCFCStateObject::~TWendoCFCStateObject() = default;

TWendoCFCSettingObjects* TWendoCFCStateObject::Objects() const {
    auto* C = dynamic_cast<TWendoCFCStateObjects*>(Collection());
    return C ? C->SettingsObjects() : nullptr;
}

void TWendoCFCStateObject::Assign(TPersistent* Source) {
    if (auto* S = dynamic_cast<TWendoCFCStateObject*>(Source)) {
        if (S == this) return;
        SetSettings(S->FSettings.get());
        FKind = S->FKind;
        Synchronize();
    } else {
        TCollectionItem::Assign(Source);
    }
}

void TWendoCFCStateObject::SetSettings(TStrings* Value) {
    FSettings->Clear();
    if (!Value) return;
    for (int I = 0; I < Value->Count(); ++I) FSettings->AddObject(Value->Strings(I), Value->Objects(I));
}

int TWendoCFCStateObject::IndexOfSetting(TWendoCFCSettingObjectKind aValue) const {
    if (aValue == cfcUnknown) return -1;
    for (int I = 0; I < FSettings->Count(); ++I)
        if (IsOfKind(dynamic_cast<TPersistent*>(FSettings->Objects(I)), aValue)) return I;
    return -1;
}

bool TWendoCFCStateObject::Add(TPersistent* aSettingObject, bool replace) {
    try {
        TWendoCFCSettingObjects* O = Objects();
        const int At = O && aSettingObject ? O->IndexOfObject(aSettingObject) : -1;
        if (At < 0) return false;
        const String Name = O->Names(At);
        int Same = -1;
        for (int I = 0; I < FSettings->Count() && Same < 0; ++I)
            if (TObject* E = FSettings->Objects(I); E && E->ClassName() == aSettingObject->ClassName()) Same = I;
        if (Same < 0) return FSettings->AddObject(Name, aSettingObject) >= 0;
        if (!replace) return false;
        FSettings->SetStrings(Same, Name);
        FSettings->SetObjects(Same, aSettingObject);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TWendoCFCStateObject::Synchronize() {
    TWendoCFCSettingObjects* O = Objects();
    for (int I = FSettings->Count() - 1; I >= 0; --I) {
        const int At = O ? O->IndexOf(FSettings->Strings(I)) : -1;
        if (At < 0) FSettings->Delete(I);
        else FSettings->SetObjects(I, O->Items(At));
    }
}

void TWendoCFCStateObject::SynchronizeName() {
    TWendoCFCSettingObjects* O = Objects();
    for (int I = FSettings->Count() - 1; I >= 0; --I) {
        if (O && O->IndexOf(FSettings->Strings(I)) >= 0) continue;
        const int At = O ? O->IndexOfObject(dynamic_cast<TPersistent*>(FSettings->Objects(I))) : -1;
        if (At < 0) FSettings->Delete(I);
        else FSettings->SetStrings(I, O->Names(At));
    }
}

bool TWendoCFCStateObject::Paint(TControl*) const { return FLinkIndex != -1; }

std::vector<int> TWendoCFCStateObject::KindValues() const { return std::vector<int>(FKind.begin(), FKind.end()); }

void TWendoCFCStateObject::ReadKind(const std::vector<int>& Values) {
    TWendoStateList L{};
    for (size_t I = 0; I < L.size() && I < Values.size(); ++I) L[I] = Byte(Values[I]);
    FKind = WendoNamedStateList(L);
}

TWendoCFCStateObjects::TWendoCFCStateObjects(TPersistent* AOwner)
    : TOwnedCollection(AOwner, ClassOf<TWendoCFCStateObject>()) {}

int TWendoCFCStateObjects::ItemByKind(const TWendoStateList& Index) const {
    for (int I = 0; I < Count(); ++I)
        if (Items(I)->getKind() == Index) return I;
    return -1;
}

void TWendoCFCStateObjects::Synchronize() {
    for (int I = 0; I < Count(); ++I) Items(I)->Synchronize();
}

void TWendoCFCStateObjects::SynchronizeNames() {
    for (int I = 0; I < Count(); ++I) Items(I)->SynchronizeName();
}
