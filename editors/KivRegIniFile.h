#pragma once
// Sections and named values kept in the registry store: the key path is the "file", each section
// a key below it (under the current user's root).
#include <memory>
#include "host/rtl/IniFiles.h"
#include "host/rtl/Registry.h"

class TKivRegIniFile : public TCustomIniFile {
public:
    explicit TKivRegIniFile(const String& KeyPath);
    ~TKivRegIniFile() override;
    String ReadString(const String& Section, const String& Ident, const String& Default) override;
    void WriteString(const String& Section, const String& Ident, const String& Value) override;
    void ReadSection(const String& Section, TStrings* Strings) override;
    void ReadSections(TStrings* Strings) override;
    void EraseSection(const String& Section) override;
    void DeleteKey(const String& Section, const String& Ident) override;
    void UpdateFile() override;

private:
    // Opens the section's key (created when Create); false when it is not there.
    bool Open(const String& Section, bool Create);
    String Path(const String& Section) const;
    std::unique_ptr<TRegistry> FReg;
};
