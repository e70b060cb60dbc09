// The style manager: styles as INI sections, their names, inheritance and application.
#include "panels/WendoStyleMan.h"
#include "host/rtl/Exceptions.h"
#include "host/rtl/Strings.h"
#include "host/vcl/Controls.h"
#include "host/vcl/Graphics.h"
#include "panels/WendoStyleProps.h"
#include "panels/WendoUtils.h"

namespace {
const String DefaultStyle = u"(Default)";
const String TempStyle = u"...Temp";
const String StyleKindKey = u"_StyleKind:integer";

String Lower(String S) {
    for (char16_t& C : S)
        if (C >= u'A' && C <= u'Z') C = char16_t(C + 32);
    return S;
}
bool StartsWith(const String& S, const String& Prefix) { return S.size() >= Prefix.size() && S.compare(0, Prefix.size(), Prefix) == 0; }
bool EndsWith(const String& S, const String& Suffix) {
    return S.size() >= Suffix.size() && S.compare(S.size() - Suffix.size(), Suffix.size(), Suffix) == 0;
}
bool Contains(const String& S, const String& Part) { return !Part.empty() && S.find(Part) != String::npos; }

String HexOf(const std::vector<uint8_t>& Bytes) {
    static const char16_t Digits[] = u"0123456789ABCDEF";
    String S;
    for (uint8_t B : Bytes) {
        S += Digits[B >> 4];
        S += Digits[B & 15];
    }
    return S;
}
// The bytes of a hexadecimal text; decoding stops at the first pair that is not hexadecimal.
std::vector<uint8_t> BytesOf(const String& Hex) {
    auto Val = [](char16_t C) -> int {
        if (C >= u'0' && C <= u'9') return C - u'0';
        if (C >= u'A' && C <= u'F') return C - u'A' + 10;
        if (C >= u'a' && C <= u'f') return C - u'a' + 10;
        return -1;
    };
    std::vector<uint8_t> Out;
    for (size_t I = 0; I + 1 < Hex.size(); I += 2) {
        const int H = Val(Hex[I]), L = Val(Hex[I + 1]);
        if (H < 0 || L < 0) break;
        Out.push_back(uint8_t(H * 16 + L));
    }
    return Out;
}

// Splits "Key=Value" at the first "=".
void SplitLine(const String& Line, String& Key, String& Value) {
    const size_t Eq = Line.find(u'=');
    Key = Eq == String::npos ? Line : Line.substr(0, Eq);
    Value = Eq == String::npos ? String() : Line.substr(Eq + 1);
}
}  // namespace

TWendoStyleManager::TWendoStyleManager(TComponent* AOwner)
    : TWendoBaseController(AOwner),
      FStyleNames(std::make_unique<TStringList>()),
      FStyles(std::make_unique<TWendoIniCtrl>(nullptr)),
      FUsesList(std::make_unique<TStringList>()),
      FValues(std::make_unique<TStringList>()) {
    FStyleNames->SetSorted(true);
    FStyles->SetIniPrefix(ppProgram);
    FStyles->SetTarget(itMemIniFile);
    // The styles live in memory only; nothing is taken from a file of the same name.
    Ini()->Clear();
}

TWendoStyleManager::~TWendoStyleManager() {
    if (FStyles && Ini()) Ini()->Clear();
}

void TWendoStyleManager::EndUpdate() {
    if (FUpdateCount > 0 && --FUpdateCount == 0) StyleChange();
}

void TWendoStyleManager::Clear() { Ini()->Clear(); }

void TWendoStyleManager::StyleChange() {
    if (ComponentState().Contains(csLoading)) return;
    Change();   // the controller: OnChange and every linked client, unless its own bracket is open
    RebuildStyleNames();
}

void TWendoStyleManager::RebuildStyleNames() {
    TStringList All;
    Ini()->ReadSections(&All);
    FStyleNames->Clear();
    for (int I = 0; I < All.Count(); ++I)
        if (!IsStateStyle(All.Strings(I))) FStyleNames->Add(All.Strings(I));
}

void TWendoStyleManager::GetStyleNames(TStrings* SL) {
    if (!SL) return;
    SL->Clear();
    Ini()->ReadSections(SL);
}

void TWendoStyleManager::GetProperties(const String& AStyleName, TStrings* APropNames) {
    if (!APropNames) return;
    APropNames->Clear();
    Ini()->ReadSection(AStyleName, APropNames);
}

bool TWendoStyleManager::IsStateStyle(const String& AStyleName) {
    const String L = Lower(AStyleName);
    for (const char16_t* S : {u".focused", u".hot", u".pressed", u".modified", u".readonly", u".wrongdata", u".disabled"})
        if (Contains(L, S)) return true;
    return false;
}

bool TWendoStyleManager::IsValidStyleName(const String& AStyleName) {
    return !AStyleName.empty() && AStyleName != u"." && AStyleName.find(u'|') == String::npos;
}

// ---- values

void TWendoStyleManager::WritePropValue(const String& AStyleName, const String& APropName, const String& ATypeName,
                                        int AValue) {
    const String K = Key(APropName, ATypeName);
    if (SameText(ATypeName, u"TColor")) Ini()->WriteString(AStyleName, K, ColorToString(TColor(AValue)));
    else Ini()->WriteString(AStyleName, K, IntToStr(AValue));
    StyleChange();
}

void TWendoStyleManager::WritePropValue(const String& AStyleName, const String& APropName, const String& ATypeName,
                                        double AValue) {
    const String K = Key(APropName, ATypeName);
    if (SameText(ATypeName, u"TDateTime")) FStyles->WriteDateTime(AStyleName, K, AValue);
    else FStyles->WriteFloat(AStyleName, K, AValue);
    StyleChange();
}

void TWendoStyleManager::WritePropValue(const String& AStyleName, const String& APropName, const String& ATypeName,
                                        const String& AValue) {
    Ini()->WriteString(AStyleName, Key(APropName, ATypeName), AValue);
    StyleChange();
}

void TWendoStyleManager::WritePropValue(const String& AStyleName, const String& APropName, const String& ATypeName,
                                        TStream* AValue) {
    std::vector<uint8_t> Bytes;
    if (AValue) {
        AValue->SetPosition(0);
        Bytes.resize(size_t(AValue->Size()));
        if (!Bytes.empty()) AValue->ReadBuffer(Bytes.data(), int64_t(Bytes.size()));
    }
    Ini()->WriteString(AStyleName, Key(APropName, ATypeName), HexOf(Bytes));
    StyleChange();
}

void TWendoStyleManager::ReadPropValue(const String& AStyleName, const String& APropName, const String& ATypeName,
                                       int& AValue) {
    const String Text = Ini()->ReadString(AStyleName, Key(APropName, ATypeName), String());
    AValue = 0;
    if (!SameText(ATypeName, u"TColor")) {
        AValue = StrToIntDef(Text, 0);
        return;
    }
    TColor C = clBlack;
    int N = 0;
    if (TryStrToInt(Text, N)) AValue = N;
    else if (IdentToColor(Text, C)) AValue = int(C);
}

void TWendoStyleManager::ReadPropValue(const String& AStyleName, const String& APropName, const String& ATypeName,
                                       double& AValue) {
    const String K = Key(APropName, ATypeName);
    AValue = SameText(ATypeName, u"TDateTime") ? double(FStyles->ReadDateTime(AStyleName, K, 0))
                                               : double(FStyles->ReadFloat(AStyleName, K, 0));
}

void TWendoStyleManager::ReadPropValue(const String& AStyleName, const String& APropName, const String& ATypeName,
                                       String& AValue) {
    AValue = Ini()->ReadString(AStyleName, Key(APropName, ATypeName), String());
}

void TWendoStyleManager::ReadPropValue(const String& AStyleName, const String& APropName, const String& ATypeName,
                                       TMemoryStream& AValue) {
    const std::vector<uint8_t> Bytes = BytesOf(Ini()->ReadString(AStyleName, Key(APropName, ATypeName), String()));
    AValue.SetSize(0);
    if (!Bytes.empty()) AValue.WriteBuffer(Bytes.data(), int64_t(Bytes.size()));
    AValue.SetPosition(0);
}

bool TWendoStyleManager::PropValueExists(const String& AStyleName, const String& APropName, const String& ATypeName) {
    return Ini()->ValueExists(AStyleName, Key(APropName, ATypeName));
}

void TWendoStyleManager::EraseProperty(const String& AStyleName, const String& APropName, const String& ATypeName) {
    Ini()->DeleteKey(AStyleName, Key(APropName, ATypeName));
}

// ---- erasing and renaming

std::vector<String> TWendoStyleManager::FamilyOf(const String& AName) {
    std::vector<String> Family;
    if (AName.empty()) return Family;
    TStringList All;
    Ini()->ReadSections(&All);
    for (int I = 0; I < All.Count(); ++I) {
        const String S = All.Strings(I);
        if (S == DefaultStyle || !StartsWith(S, AName)) continue;
        // The style itself, or one derived from it: its name goes on with a separator.
        if (S.size() == AName.size() || S[AName.size()] == u'|' || S[AName.size()] == u'.') Family.push_back(S);
    }
    return Family;
}

void TWendoStyleManager::EraseStyle(const String& AStyleName) {
    for (const String& S : FamilyOf(AStyleName)) Ini()->EraseSection(S);
}

void TWendoStyleManager::RenameStyle(const String& AOldName, const String& ANewName) {
    if (ANewName.empty()) return;
    for (const String& S : FamilyOf(AOldName)) Ini()->RenameSection(S, ANewName + S.substr(AOldName.size()));
}

// ---- applying

void TWendoStyleManager::ApplyLine(TObject* Target, const String& AKey, const String& AValue) {
    const size_t Colon = AKey.find(u':');
    const String Path = Colon == String::npos ? AKey : AKey.substr(0, Colon);
    const String TypeName = Colon == String::npos ? AKey : AKey.substr(Colon + 1);
    TObject* Current = Target;
    size_t Start = 0;
    for (size_t Dot = Path.find(u'.'); Dot != String::npos; Dot = Path.find(u'.', Start)) {
        const TWendoStyleProp* P = WendoFindPublishedProp(Current, Path.substr(Start, Dot - Start));
        if (!P || P->Kind != TWendoPropKind::pkClass) return;
        TObject* Next = P->Object(Current);
        if (!Next || dynamic_cast<TComponent*>(Next)) return;
        Current = Next;
        Start = Dot + 1;
    }
    const TWendoStyleProp* P = WendoFindPublishedProp(Current, Path.substr(Start));
    if (!P || (!TypeName.empty() && !SameText(TypeName, P->TypeName))) return;
    // Only what a style may set: the properties of looks.
    if (!P->Look) return;
    if (P->Kind != TWendoPropKind::pkClass) {
        WendoApplyPropText(Current, *P, AValue);
        return;
    }
    TObject* Object = P->Object(Current);
    auto* Picture = dynamic_cast<TGraphic*>(Object);
    if (!Picture || !(dynamic_cast<TBitmap*>(Object) || dynamic_cast<TIcon*>(Object))) return;
    const std::vector<uint8_t> Bytes = BytesOf(AValue);
    TMemoryStream S;
    if (!Bytes.empty()) S.WriteBuffer(Bytes.data(), int64_t(Bytes.size()));
    S.SetPosition(0);
    try {
        Picture->LoadFromStream(S);
    } catch (const Exception&) {
        // Damaged picture data leaves the picture as it was.
    }
}

void TWendoStyleManager::ApplySection(TComponent* AComponent, const String& ASection) {
    auto* Painting = dynamic_cast<TWendoObject*>(static_cast<TObject*>(AComponent));
    if (Painting) Painting->BeginUpdate();
    FValues->Clear();
    Ini()->ReadSectionValues(ASection, FValues.get());
    for (int I = 0; I < FValues->Count(); ++I) {
        String K, V;
        SplitLine(FValues->Strings(I), K, V);
        if (SameText(K, StyleKindKey)) continue;
        ApplyLine(AComponent, K, V);
    }
    if (Painting) Painting->EndUpdate(true);
    if (auto* C = dynamic_cast<TControl*>(AComponent)) C->Invalidate();
}

String TWendoStyleManager::ResolveStyleName(TComponent* AComponent, const String& Q) {
    const std::vector<String> Chain = WendoClassChain(AComponent);
    const String Own = Chain.empty() ? String() : Chain.front();
    int At = -1;
    if (FStyleNames->Find(Q, At) && !Q.empty()) {
        String Remembered;
        for (int I = At; I < FStyleNames->Count() && StartsWith(FStyleNames->Strings(I), Q); ++I) {
            const String N = FStyleNames->Strings(I);
            if (N.size() <= Q.size() + 1) continue;
            const String Rest = N.substr(Q.size() + 1);
            if (Rest.find(u'.') != String::npos) continue;
            if (Contains(Rest, Own)) return N;
            for (size_t C = 1; C < Chain.size(); ++C)
                if (Contains(Rest, Chain[C])) Remembered = N;
        }
        return Remembered.empty() ? Q : Remembered;
    }
    const int Dots = WendoCountChar(Q, u'.');
    for (const String& ClassName : Chain) {
        int Found = -1;
        for (int I = FStyleNames->Count() - 1; I >= 0 && Found < 0; --I) {
            const String N = FStyleNames->Strings(I);
            const size_t Cut = std::max<size_t>(1, N.size() > ClassName.size() ? N.size() - ClassName.size() : 0);
            if (N.size() >= Cut && N.substr(Cut) == ClassName && N.find(u'|') == String::npos) Found = I;
        }
        if (Found < 0) continue;
        const String Base = FStyleNames->Strings(Found);
        if (Q.empty()) return Base;
        for (int I = Found; I < FStyleNames->Count() && StartsWith(FStyleNames->Strings(I), Base); ++I) {
            const String N = FStyleNames->Strings(I);
            if (EndsWith(N, Q) && WendoCountChar(N, u'.') == Dots) return N;
        }
    }
    return Q;
}

void TWendoStyleManager::CollectInto(const String& AStyleName, const String& ATarget) {
    const String Parent = AStyleName.find(u'|') == String::npos ? DefaultStyle : WendoCutAtLastChar(AStyleName, u'|');
    if (Parent != AStyleName && FUsesList->IndexOf(Parent) < 0) {
        FUsesList->Add(Parent);
        CollectInto(Parent, ATarget);
    }
    TStringList Lines;
    Ini()->ReadSectionValues(AStyleName, &Lines);
    for (int I = 0; I < Lines.Count(); ++I) {
        String K, V;
        SplitLine(Lines.Strings(I), K, V);
        Ini()->WriteString(ATarget, K, V);
    }
}

void TWendoStyleManager::ApplyStyle(TComponent* AComponent, const String& AStyleNameQualifier, bool ACascadeStyles,
                                    const String& AStateStyleName) {
    if (!AComponent) return;
    if (!ACascadeStyles) {
        ApplySection(AComponent, AStyleNameQualifier);
        return;
    }
    Ini()->EraseSection(TempStyle);
    String Name = ResolveStyleName(AComponent, AStyleNameQualifier);
    FUsesList->Clear();
    if (!AStateStyleName.empty()) Name += u"|" + AStateStyleName;
    CollectInto(Name, TempStyle);
    try {
        ApplySection(AComponent, TempStyle);
    } catch (...) {
        Ini()->EraseSection(TempStyle);
        throw;
    }
    Ini()->EraseSection(TempStyle);
}

// ---- streams and files

void TWendoStyleManager::SaveToStream(TStream& Stream) {
    TStringList Sections, Lines, Out;
    Ini()->ReadSections(&Sections);
    for (int I = 0; I < Sections.Count(); ++I) {
        Out.Add(u"[" + Sections.Strings(I) + u"]");
        Lines.Clear();
        Ini()->ReadSectionValues(Sections.Strings(I), &Lines);
        for (int L = 0; L < Lines.Count(); ++L) Out.Add(Lines.Strings(L));
        Out.Add(String());
    }
    Out.SaveToStream(Stream);
}

void TWendoStyleManager::LoadFromStream(TStream& Stream) {
    TStringList Lines;
    Lines.LoadFromStream(Stream);
    Ini()->SetStrings(&Lines);
    StyleChange();
}

void TWendoStyleManager::SaveToFile(const String& FileName) {
    TFileStream S(FileName, fmCreate | fmShareDenyWrite);
    SaveToStream(S);
}

void TWendoStyleManager::LoadFromFile(const String& FileName) {
    TFileStream S(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(S);
}

bool TWendoStyleManager::HasStyleData() {
    TStringList Lines;
    Ini()->GetStrings(&Lines);
    return Lines.Count() > 0;
}

void TWendoStyleManager::ReadStyleData(TStream& Stream) {
    BeginUpdate();
    LoadFromStream(Stream);
    EndUpdate();
}

void TWendoStyleManager::AssignTo(TPersistent* Dest) {
    auto* D = dynamic_cast<TWendoStyleManager*>(Dest);
    if (!D) {
        TWendoBaseController::AssignTo(Dest);
        return;
    }
    D->BeginUpdate();
    TMemoryStream S;
    SaveToStream(S);
    S.SetPosition(0);
    D->LoadFromStream(S);
    D->EndUpdate();
}

void TWendoStyleManager::Loaded() {
    TWendoBaseController::Loaded();
    StyleChange();
}
