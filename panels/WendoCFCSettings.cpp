// Setting objects, their named collection and the named control states.
#include "panels/WendoCFCSettings.h"
#include <typeinfo>
#include "host/rtl/Exceptions.h"

namespace {
template <class T, class V>
void StoreChange(TWendoObject* O, T& Field, const V& Value) {
    if (Field == Value) return;
    Field = Value;
    O->Change();
}
String BoolText(bool B) { return B ? u"True" : u"False"; }

String ClassNameOf(TPersistent* O) {
    if (dynamic_cast<TFont*>(O)) return u"TFont";
    if (dynamic_cast<TWendoFxCaption*>(O)) return u"TWendoFxCaption";
    if (dynamic_cast<TWendo3DCaption*>(O)) return u"TWendo3DCaption";
    if (dynamic_cast<TWendoFillObject*>(O)) return u"TWendoFillObject";
    if (dynamic_cast<TWendoBitmapEffectObject*>(O)) return u"TWendoBitmapEffectObject";
    if (dynamic_cast<TWendoBevel*>(O)) return u"TWendoBevel";
    if (dynamic_cast<TWendoColorObject*>(O)) return u"TWendoColorObject";
    if (dynamic_cast<TWendoCtlSettings*>(O)) return u"TWendoCtlSettings";
    if (dynamic_cast<TWendoStyleObject*>(O)) return u"TWendoStyleObject";
    return u"TPersistent";
}
}  // namespace

const char16_t* const WendoStateFlagNames[7] = {u"Focused", u"MouseAbove", u"Down", u"Modified",
                                                u"ReadOnly", u"WrongData", u"Disabled"};

const std::vector<TWendoStateEntry>& WendoStateNames() {
    static const std::vector<TWendoStateEntry> Table = {
        {{0, 0, 0, 0, 0, 0, 1}, u"Disabled"}, {{0, 0, 0, 0, 0, 1, 2}, u"Error"},
        {{1, 0, 0, 0, 0, 2, 2}, u"Focused"},  {{2, 0, 0, 0, 1, 2, 2}, u"ReadOnly"},
        {{2, 1, 0, 0, 2, 2, 2}, u"Hot"},      {{2, 2, 1, 0, 2, 2, 2}, u"Pressed"},
        {{2, 2, 2, 1, 2, 2, 2}, u"Modified"}, {{2, 2, 2, 2, 2, 2, 2}, u"Normal"}};
    return Table;
}

void TWendoColorObject::Assign(TPersistent* Source) {
    if (Source == this) return;
    if (auto* S = dynamic_cast<TWendoColorObject*>(Source)) {
        FColor = S->FColor;
        Change();
    } else {
        TWendoObject::Assign(Source);
    }
}
String TWendoColorObject::GetSetStr() const { return ColorToString(FColor); }
void TWendoColorObject::SetColor(TColor Value) { StoreChange(this, FColor, Value); }

void TWendoCtlSettings::Assign(TPersistent* Source) {
    if (Source == this) return;
    if (auto* S = dynamic_cast<TWendoCtlSettings*>(Source)) {
        FTransparent = S->FTransparent;
        FCtlXP = S->FCtlXP;
        Change();
    } else {
        TWendoObject::Assign(Source);
    }
}
String TWendoCtlSettings::GetSetStr() const {
    return u"Transp.: " + BoolText(FTransparent) + u", CtlXP: " + BoolText(FCtlXP);
}
void TWendoCtlSettings::SetTransparent(bool Value) { StoreChange(this, FTransparent, Value); }
void TWendoCtlSettings::SetCtlXP(bool Value) { StoreChange(this, FCtlXP, Value); }

void TWendoStyleObject::Assign(TPersistent* Source) {
    if (Source == this) return;
    if (auto* S = dynamic_cast<TWendoStyleObject*>(Source)) {
        FStyleName = S->FStyleName;
        Change();
    } else {
        TWendoObject::Assign(Source);
    }
}
void TWendoStyleObject::SetStyleName(const String& Value) { StoreChange(this, FStyleName, Value); }

TPersistent* TWendoCFCSettingObjects::CreateCFCObject(TWendoCFCSettingObjectKind Kind) {
    switch (Kind) {
        case cfcFont: return new TFont();
        case cfcFont3D: return new TWendo3DCaption(nullptr);
        case cfcFontFX: return new TWendoFxCaption(nullptr);
        case cfcFillObject: return new TWendoFillObject(nullptr);
        case cfcBevel: return new TWendoBevel(nullptr);
        case cfcColor: return new TWendoColorObject(nullptr);
        case cfcCtlSettings: return new TWendoCtlSettings(nullptr);
        case cfcStyle: return new TWendoStyleObject(nullptr);
        case cfcBitmapEffect: return new TWendoBitmapEffectObject(nullptr);
        default: return nullptr;
    }
}

void TWendoCFCSettingObjects::SetNames(int Index, const String& Value) {
    const int Other = IndexOf(Value);
    FList.at(size_t(Index)).first = Other >= 0 && Other != Index ? UniqueName(Value) : Value;
}

int TWendoCFCSettingObjects::Add(TPersistent* aObject, const String& aName) {
    if (!aObject) return -1;
    FList.emplace_back(aName.empty() ? UniqueName(ClassNameOf(aObject)) : aName, aObject);
    return Count() - 1;
}

int TWendoCFCSettingObjects::Add(TWendoCFCSettingObjectKind aKind) {
    TPersistent* O = CreateCFCObject(aKind);
    return O ? Add(O, String()) : -1;
}

void TWendoCFCSettingObjects::Insert(int Index, TPersistent* aObject, const String& aName) {
    Index = std::clamp(Index, 0, Count());
    FList.insert(FList.begin() + Index, {aName, aObject});
}

int TWendoCFCSettingObjects::Remove(TPersistent* aObject) {
    const int I = IndexOfObject(aObject);
    if (I < 0) return -1;
    delete FList[size_t(I)].second;
    FList.erase(FList.begin() + I);
    return I;
}

void TWendoCFCSettingObjects::Clear() {
    while (!FList.empty()) {
        delete FList.back().second;
        FList.pop_back();
    }
}

int TWendoCFCSettingObjects::IndexOf(const String& aName) const {
    for (int I = 0; I < Count(); ++I)
        if (FList[size_t(I)].first == aName) return I;
    return -1;
}

int TWendoCFCSettingObjects::IndexOfObject(TPersistent* aObject) const {
    for (int I = 0; I < Count(); ++I)
        if (FList[size_t(I)].second == aObject) return I;
    return -1;
}

const String& TWendoCFCSettingObjects::NameOfObject(TPersistent* aObject) const {
    const int I = IndexOfObject(aObject);
    if (I < 0) throw EListError(u"List index out of bounds (%d)", {I});
    return Names(I);
}

String TWendoCFCSettingObjects::UniqueName(const String& BaseName) const {
    for (int N = 0;; ++N) {
        const String Name = BaseName + Utf8ToString(std::to_string(N));
        if (IndexOf(Name) < 0) return Name;
    }
}

TWendoCFCSettingObjectKind WendoSettingKindOf(TPersistent* O) {
    // The most derived classes first: an FX caption is also a 3D caption.
    if (dynamic_cast<TWendoFxCaption*>(O)) return cfcFontFX;
    if (dynamic_cast<TWendo3DCaption*>(O)) return cfcFont3D;
    if (dynamic_cast<TFont*>(O)) return cfcFont;
    if (dynamic_cast<TWendoFillObject*>(O)) return cfcFillObject;
    if (dynamic_cast<TWendoBitmapEffectObject*>(O)) return cfcBitmapEffect;
    if (dynamic_cast<TWendoBevel*>(O)) return cfcBevel;
    if (dynamic_cast<TWendoColorObject*>(O)) return cfcColor;
    if (dynamic_cast<TWendoCtlSettings*>(O)) return cfcCtlSettings;
    if (dynamic_cast<TWendoStyleObject*>(O)) return cfcStyle;
    return cfcUnknown;
}

void TWendoCFCSettingObjects::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TWendoCFCSettingObjects*>(Source);
    if (!S) {
        TComponent::Assign(Source);
        return;
    }
    if (S == this) return;
    Clear();
    for (int I = 0; I < S->Count(); ++I) {
        TPersistent* From = S->Items(I);
        TPersistent* Copy = From ? CreateCFCObject(WendoSettingKindOf(From)) : nullptr;
        if (!Copy) continue;
        Copy->Assign(From);
        Add(Copy, S->Names(I));
    }
}
