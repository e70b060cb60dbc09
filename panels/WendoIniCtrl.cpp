#include "panels/WendoIniCtrl.h"
#include "panels/WendoStyleProps.h"

#include <cmath>
#include "host/rtl/SysUtils.h"
#include "panels/WendoApplication.h"
#include "panels/WendoUtils.h"

// ---------------------------------------------------------------------------------------------
// Locale-independent forms

namespace {
String Two(int V) { return (V < 10 ? u"0" : u"") + IntToStr(V); }

bool Digits(const String& S, size_t At, size_t N, int& Value) {
    if (At + N > S.size()) return false;
    Value = 0;
    for (size_t I = At; I < At + N; ++I) {
        if (S[I] < u'0' || S[I] > u'9') return false;
        Value = Value * 10 + (S[I] - u'0');
    }
    return true;
}

bool TryIsoTime(const String& S, size_t At, TDateTime& Value) {
    int H, M, Sec;
    if (S.size() != At + 8 || S[At + 2] != u':' || S[At + 5] != u':') return false;
    if (!Digits(S, At, 2, H) || !Digits(S, At + 3, 2, M) || !Digits(S, At + 6, 2, Sec)) return false;
    return TryEncodeTime(Word(H), Word(M), Word(Sec), 0, Value);
}
}  // namespace

String WendoInvariantDate(TDateTime Value) {
    Word Y, M, D;
    DecodeDate(Value, Y, M, D);
    String YS = IntToStr(Y);
    while (YS.size() < 4) YS = u"0" + YS;
    return YS + u"-" + Two(M) + u"-" + Two(D);
}

String WendoInvariantTime(TDateTime Value) {
    Word H, M, S, Ms;
    DecodeTime(Value, H, M, S, Ms);
    return Two(H) + u":" + Two(M) + u":" + Two(S);
}

bool WendoTryInvariantDateTime(const String& S, TDateTime& Value) {
    if (S.size() == 8) return TryIsoTime(S, 0, Value);
    int Y, M, D;
    if (S.size() < 10 || S[4] != u'-' || S[7] != u'-' || !Digits(S, 0, 4, Y) || !Digits(S, 5, 2, M) ||
        !Digits(S, 8, 2, D))
        return false;
    TDateTime Date;
    if (!TryEncodeDate(Word(Y), Word(M), Word(D), Date)) return false;
    if (S.size() == 10) {
        Value = Date;
        return true;
    }
    TDateTime Time;
    if (S[10] != u' ' || !TryIsoTime(S, 11, Time)) return false;
    Value = Date + Time;
    return true;
}

// ---------------------------------------------------------------------------------------------
// TWendoRegIniFile

TWendoRegIniFile::TWendoRegIniFile(HKEY Root, const String& Path, bool ReadOnly)
    : TCustomIniFile(Path), FReg(std::make_unique<TRegistry>(ReadOnly ? KEY_READ : KEY_ALL_ACCESS)),
      FReadOnly(ReadOnly) {
    FReg->SetRootKey(Root);
    FReg->SetLazyWrite(true);
}

TWendoRegIniFile::~TWendoRegIniFile() { FReg->CloseKey(); }

String TWendoRegIniFile::SectionPath(const String& Section) const {
    String P = u"\\" + FFileName;
    if (!Section.empty()) P = WendoIncludeBackslash(P) + Section;
    return WendoExcludeBackslash(P);
}

bool TWendoRegIniFile::OpenSection(const String& Section, bool Create) {
    FReg->CloseKey();
    if (FReadOnly || !Create) return FReg->OpenKeyReadOnly(SectionPath(Section));
    return FReg->OpenKey(SectionPath(Section), true);
}

String TWendoRegIniFile::ReadString(const String& Section, const String& Ident, const String& Default) {
    if (!OpenSection(Section, false) || !FReg->ValueExists(Ident)) return Default;
    switch (FReg->GetDataType(Ident)) {
        case rdString:
        case rdExpandString: return FReg->ReadString(Ident);
        case rdInteger: return IntToStr(FReg->ReadInteger(Ident));
        default: return Default;
    }
}

void TWendoRegIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
    if (!OpenSection(Section, true)) throw ERegistryException(u"Failed to create key " + SectionPath(Section));
    FReg->WriteString(Ident, Value);
}

int TWendoRegIniFile::ReadInteger(const String& Section, const String& Ident, int Default) {
    if (!OpenSection(Section, false) || !FReg->ValueExists(Ident)) return Default;
    if (FReg->GetDataType(Ident) == rdInteger) return FReg->ReadInteger(Ident);
    return StrToIntDef(FReg->ReadString(Ident), Default);
}

void TWendoRegIniFile::WriteInteger(const String& Section, const String& Ident, int Value) {
    if (!OpenSection(Section, true)) throw ERegistryException(u"Failed to create key " + SectionPath(Section));
    FReg->WriteInteger(Ident, Value);
}

bool TWendoRegIniFile::ReadBool(const String& Section, const String& Ident, bool Default) {
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TWendoRegIniFile::WriteBool(const String& Section, const String& Ident, bool Value) {
    WriteInteger(Section, Ident, Value ? 1 : 0);
}

void TWendoRegIniFile::ReadSection(const String& Section, TStrings* Strings) {
    Strings->Clear();
    if (OpenSection(Section, false)) FReg->GetValueNames(Strings);
}

void TWendoRegIniFile::ReadSections(TStrings* Strings) {
    Strings->Clear();
    if (OpenSection(String(), false)) FReg->GetKeyNames(Strings);
}

void TWendoRegIniFile::ReadSectionValues(const String& Section, TStrings* Strings) {
    TStringList Names;
    ReadSection(Section, &Names);
    Strings->Clear();
    for (int I = 0; I < Names.Count(); ++I)
        Strings->Add(Names.Strings(I) + u"=" + ReadString(Section, Names.Strings(I), String()));
}

void TWendoRegIniFile::EraseSection(const String& Section) {
    FReg->CloseKey();
    if (!FReadOnly) FReg->DeleteKey(SectionPath(Section));
}

void TWendoRegIniFile::DeleteKey(const String& Section, const String& Ident) {
    if (!FReadOnly && OpenSection(Section, true)) FReg->DeleteValue(Ident);
}

bool TWendoRegIniFile::ValueExists(const String& Section, const String& Ident) {
    return OpenSection(Section, false) && FReg->ValueExists(Ident);
}

bool TWendoRegIniFile::HasSection(const String& Section) {
    FReg->CloseKey();
    return FReg->KeyExists(SectionPath(Section));
}

// ---------------------------------------------------------------------------------------------
// TWendoMemIniFile

void TWendoMemIniFile::LoadFromStream(TStream& AValue) {
    TStringList Lines;
    Lines.LoadFromStream(AValue);
    SetStrings(&Lines);
}

void TWendoMemIniFile::Normalize(const String& ARemToken, bool TrimValue) {
    TStringList Lines;
    GetStrings(&Lines);
    for (int I = 0; I < Lines.Count(); ++I) {
        String L = Lines.Strings(I);
        const size_t Eq = L.find(u'=');
        if (Eq == String::npos) {
            const size_t T = ARemToken.empty() ? String::npos : L.find(ARemToken);
            if (T != String::npos) L = Trim(L.substr(0, T));
        } else {
            String Value = L.substr(Eq + 1);
            const size_t T = ARemToken.empty() ? String::npos : Value.find(ARemToken);
            if (T != String::npos) Value = Value.substr(0, T);
            if (TrimValue) Value = Trim(Value);
            L = Trim(L.substr(0, Eq)) + u"=" + Value;
        }
        Lines.SetStrings(I, L);
    }
    SetStrings(&Lines);
}

void TWendoMemIniFile::RenameSection(const String& AOldName, const String& ANewName) {
    TStringList Lines;
    GetStrings(&Lines);
    for (int I = 0; I < Lines.Count(); ++I) {
        if (SameText(Lines.Strings(I), u"[" + AOldName + u"]")) {
            Lines.SetStrings(I, u"[" + ANewName + u"]");
            SetStrings(&Lines);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// TWendoIniCtrl

TWendoIniCtrl::TWendoIniCtrl(TComponent* AOwner) : TWendoCustomComponent(AOwner) {}

TWendoIniCtrl::~TWendoIniCtrl() = default;

void TWendoIniCtrl::SetAlphaCounter(bool Value) {
    if (Value == FAlphaCounter) return;
    FAlphaCounter = Value;
    if (FMaxEntries > 26) FMaxEntries = 26;
}

void TWendoIniCtrl::SetMaxEntries(Byte Value) {
    if (!FAlphaCounter || Value <= 26) FMaxEntries = Value;
}

void TWendoIniCtrl::SetNetUser(bool Value) {
    FNetUser = Value;
    if (Value) FUser = GetUserName();
}

void TWendoIniCtrl::SetIniFile(const String& Value) {
    FIniFile = Value;
    if (!FIniFile.empty() && ExtractFileExt(FIniFile).empty()) FIniFile += u".INI";
    if (FMemIni) FMemIni->Rename(FIniFile, false);
}

void TWendoIniCtrl::SetTarget(TWendoIniTarget Value) {
    FTarget = Value;
    if (Value == itMemIniFile) {
        if (!FMemIni) FMemIni = std::make_unique<TWendoMemIniFile>(GetIniName());
    } else {
        FMemIni.reset();
    }
}

String TWendoIniCtrl::GetUserName() const { return WendoUserName(); }

String TWendoIniCtrl::GetIniName() {
    if (FIniFile.empty()) FIniFile = ChangeFileExt(ParamStr(0), u".INI");
    if (FIniPrefix == ppFixed) return FIniFile;
    return WendoPathPrefixFolder(FIniPrefix, true) + ExtractFileName(FIniFile);
}

String TWendoIniCtrl::GetRegPath() const {
    if (WendoIsBlank(FRegPath)) return WendoDefaultRegPath();
    return WendoIncludeBackslash(FRegPath);
}

String TWendoIniCtrl::GetSectionName(const String& aValue) {
    if (WendoIsBlank(aValue)) return FLastSection.empty() ? String(u"Common") : FLastSection;
    String Name;
    if (EffectiveTarget() == itRegistry) {
        Name = aValue == u"#ROOT" ? String() : aValue;
    } else if (FCommon) {
        Name = aValue;
    } else {
        Name = (FNetUser ? GetUserName() : FUser) + u"." + aValue;
    }
    FLastSection = Name;
    return Name;
}

HKEY TWendoIniCtrl::RootKey() const {
    static const HKEY Roots[] = {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE,
                                 HKEY_USERS, HKEY_CURRENT_CONFIG, HKEY_DYN_DATA};
    return Roots[FRegRoot];
}

template <class F>
auto TWendoIniCtrl::WithBackEnd(bool ReadOnly, F&& Action) {
    switch (EffectiveTarget()) {
        case itIniFile: {
            TIniFile Ini(GetIniName());
            return Action(static_cast<TCustomIniFile&>(Ini));
        }
        case itMemIniFile: {
            if (!FMemIni) FMemIni = std::make_unique<TWendoMemIniFile>(GetIniName());
            return Action(static_cast<TCustomIniFile&>(*FMemIni));
        }
        default: {
            TWendoRegIniFile Reg(RootKey(), GetRegPath(), ReadOnly);
            return Action(static_cast<TCustomIniFile&>(Reg));
        }
    }
}

String TWendoIniCtrl::EncodeString(const String& Value) {
    switch (FCryptMode) {
        case icmKey: return WendoKeyEncodeString(Value, FEncKey);
        case icmTextKey: return WendoTextEncodeString(WendoKeyEncodeString(Value, FEncKey));
        case icmCustom: {
            String Data = Value;
            if (OnEncodeString) OnEncodeString(this, Data);
            return Data;
        }
    }
    return Value;
}

String TWendoIniCtrl::DecodeString(const String& Value) {
    switch (FCryptMode) {
        case icmKey: return WendoKeyDecodeString(Value, FEncKey);
        case icmTextKey: return WendoKeyDecodeString(WendoTextDecodeString(Value), FEncKey);
        case icmCustom: {
            String Data = Value;
            if (OnDecodeString) OnDecodeString(this, Data);
            return Data;
        }
    }
    return Value;
}

String TWendoIniCtrl::ReadString(const String& Section, const String& Ident, const String& ADefault) {
    const String Sec = GetSectionName(Section);
    const String Default = FEncoded ? EncodeString(ADefault) : ADefault;
    const String V = WithBackEnd(true, [&](TCustomIniFile& B) { return B.ReadString(Sec, Ident, Default); });
    return FEncoded ? DecodeString(V) : V;
}

void TWendoIniCtrl::WriteString(const String& Section, const String& Ident, const String& Value) {
    const String Sec = GetSectionName(Section);
    const String V = FEncoded ? EncodeString(Value) : Value;
    WithBackEnd(false, [&](TCustomIniFile& B) { B.WriteString(Sec, Ident, V); return 0; });
}

bool TWendoIniCtrl::ReadBool(const String& Section, const String& Ident, bool ADefault) {
    const String Sec = GetSectionName(Section);
    return WithBackEnd(true, [&](TCustomIniFile& B) { return B.ReadBool(Sec, Ident, ADefault); });
}

void TWendoIniCtrl::WriteBool(const String& Section, const String& Ident, bool Value) {
    const String Sec = GetSectionName(Section);
    WithBackEnd(false, [&](TCustomIniFile& B) { B.WriteBool(Sec, Ident, Value); return 0; });
}

int TWendoIniCtrl::ReadInteger(const String& Section, const String& Ident, int ADefault) {
    const String Sec = GetSectionName(Section);
    return WithBackEnd(true, [&](TCustomIniFile& B) { return B.ReadInteger(Sec, Ident, ADefault); });
}

void TWendoIniCtrl::WriteInteger(const String& Section, const String& Ident, int Value) {
    const String Sec = GetSectionName(Section);
    WithBackEnd(false, [&](TCustomIniFile& B) { B.WriteInteger(Sec, Ident, Value); return 0; });
}

void TWendoIniCtrl::WriteObject(const String& Section, TObject* aValue) {
    const std::vector<const TWendoStyleProp*> Props = WendoPublishedSimpleProps(aValue);
    if (Props.empty()) return;
    const String Sec = GetSectionName(Section);
    const TFormatSettings Invariant = TFormatSettings::EnglishUS();
    WithBackEnd(false, [&](TCustomIniFile& B) {
        for (const TWendoStyleProp* P : Props) {
            if (!P->SetText || !P->GetText) continue;
            const String V = P->GetText(aValue);
            switch (P->Kind) {
                case TWendoPropKind::pkOrdinal:
                case TWendoPropKind::pkSet: {
                    const int N = StrToIntDef(V, 0);
                    if (!P->Default || N != *P->Default) B.WriteInteger(Sec, P->Name, N);
                    break;
                }
                case TWendoPropKind::pkFloat: {
                    const double F = StrToFloatDef(V, 0, Invariant);
                    if (F != 0) B.WriteString(Sec, P->Name, FloatToStr(F, Invariant));
                    break;
                }
                case TWendoPropKind::pkString:
                    if (!V.empty()) B.WriteString(Sec, P->Name, V);
                    break;
                case TWendoPropKind::pkClass: break;
            }
        }
        return 0;
    });
}

void TWendoIniCtrl::ReadObject(const String& Section, TObject* aValue) {
    const std::vector<const TWendoStyleProp*> Props = WendoPublishedSimpleProps(aValue);
    if (Props.empty()) return;
    const String Sec = GetSectionName(Section);
    const TFormatSettings Invariant = TFormatSettings::EnglishUS();
    WithBackEnd(true, [&](TCustomIniFile& B) {
        for (const TWendoStyleProp* P : Props) {
            if (!P->SetText || !P->GetText) continue;
            const String Current = P->GetText(aValue);
            switch (P->Kind) {
                case TWendoPropKind::pkOrdinal:
                case TWendoPropKind::pkSet:
                    P->SetText(aValue, IntToStr(B.ReadInteger(Sec, P->Name, StrToIntDef(Current, 0))));
                    break;
                case TWendoPropKind::pkFloat: {
                    const String Text = B.ReadString(Sec, P->Name, Current);
                    double F = 0;
                    if (TryStrToFloat(Text, F, Invariant) || TryStrToFloat(Text, F)) P->SetText(aValue, FloatToStr(F));
                    break;
                }
                case TWendoPropKind::pkString: P->SetText(aValue, B.ReadString(Sec, P->Name, Current)); break;
                case TWendoPropKind::pkClass: break;
            }
        }
        return 0;
    });
}

Extended TWendoIniCtrl::ReadFloat(const String& Section, const String& Ident, Extended ADefault) {
    const TFormatSettings Invariant = TFormatSettings::EnglishUS();
    const String S = ReadString(Section, Ident, FloatToStr(ADefault, Invariant));
    double V;
    if (TryStrToFloat(S, V, Invariant)) return V;
    return StrToFloat(S);   // a value written in the locale's form, or the conversion error
}

void TWendoIniCtrl::WriteFloat(const String& Section, const String& Ident, Extended Value) {
    WriteString(Section, Ident, FloatToStr(Value, TFormatSettings::EnglishUS()));
}

namespace {
// A date written in the locale's short form: when the text lacks the locale's date separator,
// ".", "-" and "/" stand for it.
String AdaptDateSeparators(String S) {
    const Char Sep = FormatSettings.DateSeparator;
    if (S.find(Sep) != String::npos) return S;
    for (Char& C : S)
        if (C == u'.' || C == u'-' || C == u'/') C = Sep;
    return S;
}
}  // namespace

TDateTime TWendoIniCtrl::ReadDate(const String& Section, const String& Ident, TDateTime ADefault) {
    const String S = ReadString(Section, Ident, WendoInvariantDate(ADefault));
    TDateTime V;
    if (WendoTryInvariantDateTime(S, V)) return std::floor(V);
    return StrToDate(AdaptDateSeparators(S));
}

void TWendoIniCtrl::WriteDate(const String& Section, const String& Ident, TDateTime Value) {
    WriteString(Section, Ident, WendoInvariantDate(Value));
}

TDateTime TWendoIniCtrl::ReadTime(const String& Section, const String& Ident, TDateTime ADefault) {
    const String S = ReadString(Section, Ident, WendoInvariantTime(ADefault));
    TDateTime V;
    if (WendoTryInvariantDateTime(S, V)) return V;
    return StrToTime(S);
}

void TWendoIniCtrl::WriteTime(const String& Section, const String& Ident, TDateTime Value) {
    WriteString(Section, Ident, WendoInvariantTime(Value));
}

TDateTime TWendoIniCtrl::ReadDateTime(const String& Section, const String& Ident, TDateTime ADefault) {
    const String S = ReadString(Section, Ident, WendoInvariantDate(ADefault) + u" " + WendoInvariantTime(ADefault));
    TDateTime V;
    if (WendoTryInvariantDateTime(S, V)) return V;
    return StrToDateTime(AdaptDateSeparators(S));
}

void TWendoIniCtrl::WriteDateTime(const String& Section, const String& Ident, TDateTime Value) {
    WriteString(Section, Ident, WendoInvariantDate(Value) + u" " + WendoInvariantTime(Value));
}

TColor TWendoIniCtrl::ReadColor(const String& Section, const String& Ident, TColor ADefault) {
    return StringToColor(ReadString(Section, Ident, ColorToString(ADefault)));
}

void TWendoIniCtrl::WriteColor(const String& Section, const String& Ident, TColor Value) {
    WriteString(Section, Ident, ColorToString(Value));
}

bool TWendoIniCtrl::ReadFont(const String& Section, const String& Ident, TFont* aValue) {
    const String S = ReadString(Section, Ident, String());
    if (S.empty()) return false;
    WendoStrToFont(S, aValue);
    return true;
}

void TWendoIniCtrl::WriteFont(const String& Section, const String& Ident, TFont* aValue) {
    WriteString(Section, Ident, WendoFontToStr(aValue));
}

TPoint TWendoIniCtrl::ReadPoint(const String& Section, const String& Ident, const TPoint& ADefault) {
    return WendoStrToPoint(ReadString(Section, Ident, WendoPointToStr(ADefault)));
}

void TWendoIniCtrl::WritePoint(const String& Section, const String& Ident, const TPoint& Value) {
    WriteString(Section, Ident, WendoPointToStr(Value));
}

TRect TWendoIniCtrl::ReadRect(const String& Section, const String& Ident, const TRect& ADefault) {
    return WendoStrToRect(ReadString(Section, Ident, WendoRectToStr(ADefault)));
}

void TWendoIniCtrl::WriteRect(const String& Section, const String& Ident, const TRect& Value) {
    WriteString(Section, Ident, WendoRectToStr(Value));
}

String TWendoIniCtrl::CounterName(int I) const { return FAlphaCounter ? String(1, Char(65 + I)) : IntToStr(I); }

void TWendoIniCtrl::ReadStrings(const String& Section, const String& IdentPrefix, TStrings* Strings) {
    ReadStringsExt(Section, IdentPrefix, Strings, FMaxEntries);
}

void TWendoIniCtrl::WriteStrings(const String& Section, const String& IdentPrefix, TStrings* Strings) {
    WriteStringsExt(Section, IdentPrefix, Strings, FMaxEntries);
}

void TWendoIniCtrl::ReadStringsExt(const String& Section, const String& IdentPrefix, TStrings* Strings, Byte Entries) {
    Strings->Clear();
    const String Sec = GetSectionName(Section);
    for (int I = 0; I < Entries; ++I) {
        const String V = ReadString(Sec, IdentPrefix + CounterName(I), String());
        if (V.empty()) break;
        Strings->Add(V);
    }
}

void TWendoIniCtrl::WriteStringsExt(const String& Section, const String& IdentPrefix, TStrings* Strings, Byte Entries) {
    const String Sec = GetSectionName(Section);
    WithBackEnd(false, [&](TCustomIniFile& B) { B.EraseSection(Sec); return 0; });
    const int Last = std::min(Strings->Count() - 1, int(Entries) - 1);
    for (int I = 0; I <= Last; ++I) WriteString(Sec, IdentPrefix + CounterName(I), Strings->Strings(I));
}

void TWendoIniCtrl::ReadColorList(const String& Section, TStrings* Strings) {
    Strings->Clear();
    WithBackEnd(true, [&](TCustomIniFile& B) { B.ReadSectionValues(Section, Strings); return 0; });
}

void TWendoIniCtrl::WriteColorList(const String& Section, TStrings* Strings) {
    WithBackEnd(false, [&](TCustomIniFile& B) {
        for (int I = 0; I < Strings->Count(); ++I) {
            const String L = Strings->Strings(I);
            const size_t Eq = L.find(u'=');
            if (Eq == String::npos) continue;
            const String Name = L.substr(0, Eq);
            B.WriteString(Section, Name, Strings->Values(Name));
        }
        return 0;
    });
}

void TWendoIniCtrl::ReadSection(const String& Section, TStrings* Strings) {
    const String Sec = GetSectionName(Section);
    WithBackEnd(true, [&](TCustomIniFile& B) { B.ReadSection(Sec, Strings); return 0; });
}

void TWendoIniCtrl::ReadSectionValues(const String& Section, TStrings* Strings) {
    const String Sec = GetSectionName(Section);
    WithBackEnd(true, [&](TCustomIniFile& B) { B.ReadSectionValues(Sec, Strings); return 0; });
}

void TWendoIniCtrl::ReadSections(TStrings* Strings) {
    WithBackEnd(true, [&](TCustomIniFile& B) { B.ReadSections(Strings); return 0; });
}

void TWendoIniCtrl::DeleteKey(const String& Section, const String& Ident) {
    const String Sec = GetSectionName(Section);
    WithBackEnd(false, [&](TCustomIniFile& B) { B.DeleteKey(Sec, Ident); return 0; });
}

void TWendoIniCtrl::EraseSection(const String& Section) {
    const String Sec = GetSectionName(Section);
    WithBackEnd(false, [&](TCustomIniFile& B) { B.EraseSection(Sec); return 0; });
}

bool TWendoIniCtrl::SectionExists(const String& Section) {
    if (EffectiveTarget() == itMemIniFile && !FMemIni) return false;
    if (EffectiveTarget() == itRegistry) {
        // a query never creates the key
        TWendoRegIniFile Reg(RootKey(), GetRegPath(), true);
        return Reg.HasSection(Section);
    }
    return WithBackEnd(true, [&](TCustomIniFile& B) { return B.SectionExists(Section); });
}

bool TWendoIniCtrl::ValueExists(const String& Section, const String& Ident) {
    if (EffectiveTarget() == itMemIniFile && !FMemIni) return false;
    const String Sec = GetSectionName(Section);
    return WithBackEnd(true, [&](TCustomIniFile& B) { return B.ValueExists(Sec, Ident); });
}

void TWendoIniCtrl::Load() {
    if (EffectiveTarget() != itMemIniFile) return;
    FMemIni = std::make_unique<TWendoMemIniFile>(GetIniName());
}

void TWendoIniCtrl::Save() {
    if (EffectiveTarget() == itMemIniFile && FMemIni) FMemIni->UpdateFile();
}

void TWendoIniCtrl::Clear() {
    if (FMemIni) FMemIni->Clear();
}
