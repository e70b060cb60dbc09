// The typed edit's text and lookup history kept in an INI file or the registry store. A password
// edit keeps nothing: its text would be stored in the clear.
#include "editors/KivEditPersist.h"
#include "editors/KivEdit.h"
#include "editors/KivRegIniFile.h"
#include "host/rtl/FileUtils.h"
#include "host/rtl/IniFiles.h"
#include "host/rtl/Strings.h"

namespace {
std::unique_ptr<TCustomIniFile> OpenStore(TPersistence* P, const String& EditName) {
    if (P->Location == plRegistry) return std::make_unique<TKivRegIniFile>(P->Key);
    if (P->Key.empty()) P->Key = ChangeFileExt(ParamStr(0), u".INI");
    if (P->Section.empty()) P->Section = EditName;
    return std::make_unique<TIniFile>(P->Key);
}
}  // namespace

void TKivEdit::LoadPersist() {
    if (!FPersistence || !FPersistence->Enable || FEditType == etPassword) return;
    auto Store = OpenStore(FPersistence.get(), Name());
    const String& Sec = FPersistence->Section;
    if (FLookup->Enabled && FLookup->History) {
        // Entries are read in pairs, empty ones too, so each display text keeps its value.
        const int Count = Store->ReadInteger(Sec, u"LOOKUPCOUNT", 0);
        for (int N = 1; N <= Count; ++N) {
            const String Value = Store->ReadString(Sec, u"LOOKUPVAL" + IntToStr(N), String());
            const String Display = Store->ReadString(Sec, u"LOOKUPDISPL" + IntToStr(N), String());
            if (Value.empty() && Display.empty()) continue;
            FLookup->ValueList->Add(Value);
            FLookup->DisplayList->Add(Display);
        }
    }
    const String Stored = Store->ReadString(Sec, Name(), u"@");
    if (Stored != u"@") SetDisplayText(Stored);
}

void TKivEdit::SavePersist() {
    if (!FPersistence || !FPersistence->Enable || FEditType == etPassword) return;
    auto Store = OpenStore(FPersistence.get(), Name());
    const String& Sec = FPersistence->Section;
    Store->WriteString(Sec, Name(), DisplayText());
    if (FLookup->Enabled && FLookup->History) {
        const int Count = FLookup->DisplayList->Count();
        Store->WriteInteger(Sec, u"LOOKUPCOUNT", Count);
        for (int N = 1; N <= Count; ++N) {
            Store->WriteString(Sec, u"LOOKUPDISPL" + IntToStr(N), FLookup->DisplayList->Strings(N - 1));
            if (N <= FLookup->ValueList->Count())
                Store->WriteString(Sec, u"LOOKUPVAL" + IntToStr(N), FLookup->ValueList->Strings(N - 1));
        }
    }
    Store->UpdateFile();
}
