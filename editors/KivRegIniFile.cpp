// The registry store read and written as sections of named values.
#include "editors/KivRegIniFile.h"
#include "host/rtl/StringList.h"

TKivRegIniFile::TKivRegIniFile(const String& KeyPath) : TCustomIniFile(KeyPath), FReg(std::make_unique<TRegistry>()) {
    FReg->SetRootKey(HKEY_CURRENT_USER);
}

TKivRegIniFile::~TKivRegIniFile() { FReg->CloseKey(); }

String TKivRegIniFile::Path(const String& Section) const {
    String P = u"\\" + FFileName;
    if (!Section.empty()) P += u"\\" + Section;
    return P;
}

bool TKivRegIniFile::Open(const String& Section, bool Create) {
    FReg->CloseKey();
    return FReg->OpenKey(Path(Section), Create);
}

String TKivRegIniFile::ReadString(const String& Section, const String& Ident, const String& Default) {
    if (!Open(Section, false) || !FReg->ValueExists(Ident)) return Default;
    return FReg->ReadString(Ident);
}

void TKivRegIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
    if (!Open(Section, true)) throw ERegistryException(u"Failed to create key " + Path(Section));
    FReg->WriteString(Ident, Value);
}

void TKivRegIniFile::ReadSection(const String& Section, TStrings* Strings) {
    Strings->Clear();
    if (Open(Section, false)) FReg->GetValueNames(Strings);
}

void TKivRegIniFile::ReadSections(TStrings* Strings) {
    Strings->Clear();
    if (Open(String(), false)) FReg->GetKeyNames(Strings);
}

void TKivRegIniFile::EraseSection(const String& Section) {
    FReg->CloseKey();
    FReg->DeleteKey(Path(Section));
}

void TKivRegIniFile::DeleteKey(const String& Section, const String& Ident) {
    if (Open(Section, false)) FReg->DeleteValue(Ident);
}

void TKivRegIniFile::UpdateFile() { FReg->CloseKey(); }
