#include "host/rtl/IniFiles.h"
#include <sys/stat.h>
#include "host/rtl/DateFormat.h"
#include "host/rtl/DateParse.h"
#include "host/rtl/FileUtils.h"
#include "host/rtl/FloatFormat.h"
#include "host/rtl/IniFilesDocument.h"
#include "host/rtl/Strings.h"

namespace {

void FillStrings(TStrings* Strings, const std::vector<String>& Items) {
    Strings->BeginUpdate();
    try {
        Strings->Clear();
        for (const String& S : Items) Strings->Add(S);
    } catch (...) {
        Strings->EndUpdate();
        throw;
    }
    Strings->EndUpdate();
}

// Reads a date, time or float with Convert; Default when the text is empty or not convertible.
template <class T, class F>
T ReadConverted(TCustomIniFile& Ini, const String& Section, const String& Ident, T Default, F Convert) {
    String S = Ini.ReadString(Section, Ident, String());
    if (S.empty()) return Default;
    try {
        return Convert(S);
    } catch (const EConvertError&) {
        return Default;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TCustomIniFile

int TCustomIniFile::ReadInteger(const String& Section, const String& Ident, int Default) {
    String S = ReadString(Section, Ident, String());
    if (S.size() > 2 && S[0] == u'0' && (S[1] == u'x' || S[1] == u'X')) S = u"$" + S.substr(2);
    return StrToIntDef(S, Default);
}

void TCustomIniFile::WriteInteger(const String& Section, const String& Ident, int Value) {
    WriteString(Section, Ident, IntToStr(Value));
}

bool TCustomIniFile::ReadBool(const String& Section, const String& Ident, bool Default) {
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const String& Section, const String& Ident, bool Value) {
    WriteString(Section, Ident, Value ? u"1" : u"0");
}

double TCustomIniFile::ReadFloat(const String& Section, const String& Ident, double Default) {
    return ReadConverted(*this, Section, Ident, Default, [](const String& S) { return StrToFloat(S); });
}

void TCustomIniFile::WriteFloat(const String& Section, const String& Ident, double Value) {
    WriteString(Section, Ident, FloatToStr(Value));
}

TDateTime TCustomIniFile::ReadDate(const String& Section, const String& Ident, TDateTime Default) {
    return ReadConverted(*this, Section, Ident, Default, [](const String& S) { return StrToDate(S); });
}

void TCustomIniFile::WriteDate(const String& Section, const String& Ident, TDateTime Value) {
    WriteString(Section, Ident, DateToStr(Value));
}

TDateTime TCustomIniFile::ReadDateTime(const String& Section, const String& Ident, TDateTime Default) {
    return ReadConverted(*this, Section, Ident, Default, [](const String& S) { return StrToDateTime(S); });
}

void TCustomIniFile::WriteDateTime(const String& Section, const String& Ident, TDateTime Value) {
    WriteString(Section, Ident, DateTimeToStr(Value));
}

TDateTime TCustomIniFile::ReadTime(const String& Section, const String& Ident, TDateTime Default) {
    return ReadConverted(*this, Section, Ident, Default, [](const String& S) { return StrToTime(S); });
}

void TCustomIniFile::WriteTime(const String& Section, const String& Ident, TDateTime Value) {
    WriteString(Section, Ident, TimeToStr(Value));
}

void TCustomIniFile::ReadSectionValues(const String& Section, TStrings* Strings) {
    TStringList Keys;
    ReadSection(Section, &Keys);
    std::vector<String> Lines;
    for (int I = 0; I < Keys.Count(); ++I)
        Lines.push_back(Keys.Strings(I) + u"=" + ReadString(Section, Keys.Strings(I), String()));
    FillStrings(Strings, Lines);
}

bool TCustomIniFile::SectionExists(const String& Section) {
    TStringList Keys;
    ReadSection(Section, &Keys);
    return Keys.Count() > 0;
}

bool TCustomIniFile::ValueExists(const String& Section, const String& Ident) {
    TStringList Keys;
    ReadSection(Section, &Keys);
    return Keys.IndexOf(Trim(Ident)) >= 0;
}

// ---------------------------------------------------------------------------------------------
// TIniFile

TIniFile::TIniFile(const String& FileName) : TCustomIniFile(FileName), FDoc(std::make_unique<TIniDocument>()) {}

TIniFile::~TIniFile() = default;

TIniDocument& TIniFile::Load() {
    struct stat St;
    TStamp Now;
    if (::stat(StringToUtf8(FFileName).c_str(), &St) == 0) {
        Now.MTimeNs = static_cast<int64_t>(St.st_mtim.tv_sec) * 1000000000 + St.st_mtim.tv_nsec;
        Now.Size = St.st_size;
        Now.Inode = St.st_ino;
    }
    if (Now == FStamp && Now.Size >= 0) return *FDoc;
    FStamp = Now;
    try {
        FDoc->Load(Now.Size >= 0 ? ReadFileBytes(FFileName) : std::vector<uint8_t>());
    } catch (const EStreamError&) {
        FDoc->Load({});   // unreadable: reads give their defaults, as for a missing file
        FStamp = TStamp();
    }
    return *FDoc;
}

void TIniFile::Save() {
    try {
        WriteFileAtomically(FFileName, FDoc->Save());
    } catch (const EStreamError&) {
        FStamp = TStamp();   // read the file again next time
        throw EIniFileException(u"Unable to write to %s", {FFileName});
    }
    FStamp = TStamp();
}

String TIniFile::ReadString(const String& Section, const String& Ident, const String& Default) {
    String Value;
    if (!Load().Find(Section, Ident, Value)) return Default;
    // The platform drops one pair of matching quotes around a value.
    if (Value.size() >= 2 && (Value[0] == u'"' || Value[0] == u'\'') && Value.back() == Value[0])
        return Value.substr(1, Value.size() - 2);
    return Value;
}

void TIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
    Load().Write(Section, Ident, Value);
    Save();
}

void TIniFile::ReadSection(const String& Section, TStrings* Strings) { FillStrings(Strings, Load().Keys(Section)); }

void TIniFile::ReadSections(TStrings* Strings) { FillStrings(Strings, Load().Sections()); }

void TIniFile::EraseSection(const String& Section) {
    if (Load().EraseSection(Section)) Save();
}

void TIniFile::DeleteKey(const String& Section, const String& Ident) {
    if (Load().DeleteKey(Section, Ident)) Save();
}

// ---------------------------------------------------------------------------------------------
// TMemIniFile

TMemIniFile::TMemIniFile(const String& FileName, const TEncoding* Encoding)
    : TCustomIniFile(FileName), FDoc(std::make_unique<TIniDocument>()) {
    LoadValues(Encoding);
}

TMemIniFile::~TMemIniFile() = default;

void TMemIniFile::LoadValues(const TEncoding* Encoding) {
    if (!FFileName.empty() && FileExists(FFileName)) FDoc->Load(ReadFileBytes(FFileName), Encoding);
    else {
        FDoc->Clear();
        FDoc->SetEncoding(Encoding);
    }
}

String TMemIniFile::ReadString(const String& Section, const String& Ident, const String& Default) {
    String Value;
    return FDoc->Find(Section, Ident, Value) ? Value : Default;
}

void TMemIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
    FDoc->Write(Section, Ident, Value);
}

void TMemIniFile::ReadSection(const String& Section, TStrings* Strings) { FillStrings(Strings, FDoc->Keys(Section)); }

void TMemIniFile::ReadSections(TStrings* Strings) { FillStrings(Strings, FDoc->Sections()); }

void TMemIniFile::EraseSection(const String& Section) { FDoc->EraseSection(Section); }

void TMemIniFile::DeleteKey(const String& Section, const String& Ident) { FDoc->DeleteKey(Section, Ident); }

void TMemIniFile::UpdateFile() { WriteFileAtomically(FFileName, FDoc->Save()); }

void TMemIniFile::Clear() { FDoc->Clear(); }

void TMemIniFile::GetStrings(TStrings* List) { FillStrings(List, FDoc->Lines()); }

void TMemIniFile::SetStrings(TStrings* List) {
    std::vector<String>& Lines = FDoc->Lines();
    Lines.clear();
    for (int I = 0; I < List->Count(); ++I) Lines.push_back(List->Strings(I));
}

void TMemIniFile::Rename(const String& FileName, bool Reload) {
    FFileName = FileName;
    if (Reload) LoadValues(nullptr);
}

const TEncoding* TMemIniFile::Encoding() const { return FDoc->Encoding(); }

void TMemIniFile::SetEncoding(const TEncoding* Value) { FDoc->SetEncoding(Value); }
