#pragma once
// The library's settings store: named values in sections, kept in an INI file, in the host's
// registry store or in an in-memory INI image, with typed access and optional value enciphering.
#include <memory>
#include "host/rtl/IniFiles.h"
#include "host/rtl/Registry.h"
#include "host/vcl/Graphics.h"
#include "panels/WendoClasses.h"
#include "panels/WendoFileUtils.h"

enum TWendoRegRootKey : uint8_t { rpClassesRoot, rpCurrentUser, rpLocalMachine, rpUsers, rpCurrentConfig, rpDynData };
enum TWendoIniTarget : uint8_t { itIniFile, itRegistry, itAuto, itMemIniFile };
enum TWendoIniCryptMode : uint8_t { icmKey, icmTextKey, icmCustom };

using TWendoIniCryptEvent = std::function<void(TObject* Sender, String& Data)>;

// A registry key treated as an INI file: one subkey per section, one value per key. A
// read-only object never creates keys.
class TWendoRegIniFile : public TCustomIniFile {
public:
    TWendoRegIniFile(HKEY Root, const String& Path, bool ReadOnly);
    ~TWendoRegIniFile() override;
    String ReadString(const String& Section, const String& Ident, const String& Default) override;
    void WriteString(const String& Section, const String& Ident, const String& Value) override;
    int ReadInteger(const String& Section, const String& Ident, int Default) override;
    void WriteInteger(const String& Section, const String& Ident, int Value) override;
    bool ReadBool(const String& Section, const String& Ident, bool Default) override;
    void WriteBool(const String& Section, const String& Ident, bool Value) override;
    void ReadSection(const String& Section, TStrings* Strings) override;
    void ReadSections(TStrings* Strings) override;
    void ReadSectionValues(const String& Section, TStrings* Strings) override;
    void EraseSection(const String& Section) override;
    void DeleteKey(const String& Section, const String& Ident) override;
    bool ValueExists(const String& Section, const String& Ident) override;
    bool HasSection(const String& Section);
    void UpdateFile() override { TRegistry::FlushStore(); }

private:
    bool OpenSection(const String& Section, bool Create);
    String SectionPath(const String& Section) const;
    std::unique_ptr<TRegistry> FReg;
    bool FReadOnly;
};

// The INI image held in memory, written back by UpdateFile.
class TWendoMemIniFile : public TMemIniFile {
public:
    using TMemIniFile::TMemIniFile;
    ~TWendoMemIniFile() override { Clear(); }
    void LoadFromStream(TStream& AValue);
    void Normalize(const String& ARemToken, bool TrimValue);
    void RenameSection(const String& AOldName, const String& ANewName);
};

class TWendoIniCtrl : public TWendoCustomComponent {
public:
    explicit TWendoIniCtrl(TComponent* AOwner);
    ~TWendoIniCtrl() override;

    bool AlphaCounter() const { return FAlphaCounter; }
    void SetAlphaCounter(bool Value);
    bool Common() const { return FCommon; }
    void SetCommon(bool Value) { FCommon = Value; }
    const String& IniFile() const { return FIniFile; }
    void SetIniFile(const String& Value);
    TWendoPathPrefix IniPrefix() const { return FIniPrefix; }
    void SetIniPrefix(TWendoPathPrefix Value) { FIniPrefix = Value; }
    Byte MaxEntries() const { return FMaxEntries; }
    void SetMaxEntries(Byte Value);
    bool NetUser() const { return FNetUser; }
    void SetNetUser(bool Value);
    const String& User() const { return FUser; }
    void SetUser(const String& Value) { FUser = Value; }
    const String& RegPath() const { return FRegPath; }
    void SetRegPath(const String& Value) { FRegPath = Value; }
    TWendoRegRootKey RegRoot() const { return FRegRoot; }
    void SetRegRoot(TWendoRegRootKey Value) { FRegRoot = Value; }
    TWendoIniTarget Target() const { return FTarget; }
    void SetTarget(TWendoIniTarget Value);
    Word EncKey() const { return FEncKey; }
    void SetEncKey(Word Value) { FEncKey = Value; }
    bool Encoded() const { return FEncoded; }
    void SetEncoded(bool Value) { FEncoded = Value; }
    TWendoIniCryptMode CryptMode() const { return FCryptMode; }
    void SetCryptMode(TWendoIniCryptMode Value) { FCryptMode = Value; }
    TWendoIniCryptEvent OnEncodeString;
    TWendoIniCryptEvent OnDecodeString;

    const String& Section() const { return FLastSection; }
    void SetSection(const String& Value) { GetSectionName(Value); }
    TWendoMemIniFile* MemIniFile() const { return FMemIni.get(); }

    String ReadString(const String& Section, const String& Ident, const String& ADefault);
    void WriteString(const String& Section, const String& Ident, const String& Value);
    bool ReadBool(const String& Section, const String& Ident, bool ADefault);
    void WriteBool(const String& Section, const String& Ident, bool Value);
    int ReadInteger(const String& Section, const String& Ident, int ADefault);
    void WriteInteger(const String& Section, const String& Ident, int Value);
    // Floats, dates and times are written in a locale-independent form ("1.5", "2024-03-05",
    // "13:04:05") and read in that form or, for older values, in the current locale's.
    Extended ReadFloat(const String& Section, const String& Ident, Extended ADefault);
    void WriteFloat(const String& Section, const String& Ident, Extended Value);
    TDateTime ReadDate(const String& Section, const String& Ident, TDateTime ADefault);
    void WriteDate(const String& Section, const String& Ident, TDateTime Value);
    TDateTime ReadTime(const String& Section, const String& Ident, TDateTime ADefault);
    void WriteTime(const String& Section, const String& Ident, TDateTime Value);
    TDateTime ReadDateTime(const String& Section, const String& Ident, TDateTime ADefault);
    void WriteDateTime(const String& Section, const String& Ident, TDateTime Value);
    TColor ReadColor(const String& Section, const String& Ident, TColor ADefault);
    void WriteColor(const String& Section, const String& Ident, TColor Value);
    bool ReadFont(const String& Section, const String& Ident, TFont* aValue);
    void WriteFont(const String& Section, const String& Ident, TFont* aValue);
    TPoint ReadPoint(const String& Section, const String& Ident, const TPoint& ADefault);
    void WritePoint(const String& Section, const String& Ident, const TPoint& Value);
    TRect ReadRect(const String& Section, const String& Ident, const TRect& ADefault);
    void WriteRect(const String& Section, const String& Ident, const TRect& Value);
    void ReadStrings(const String& Section, const String& IdentPrefix, TStrings* Strings);
    void WriteStrings(const String& Section, const String& IdentPrefix, TStrings* Strings);
    void ReadStringsExt(const String& Section, const String& IdentPrefix, TStrings* Strings, Byte Entries);
    void WriteStringsExt(const String& Section, const String& IdentPrefix, TStrings* Strings, Byte Entries);
    void ReadColorList(const String& Section, TStrings* Strings);
    void WriteColorList(const String& Section, TStrings* Strings);
    // The simple published properties of aValue (ordinals, sets, floats, strings), one key each
    // under its name, never enciphered. Writing skips values equal to their declared default, a
    // float 0 and an empty string; reading takes each property's current value as the default.
    void ReadObject(const String& Section, TObject* aValue);
    void WriteObject(const String& Section, TObject* aValue);
    void ReadSection(const String& Section, TStrings* Strings);
    void ReadSectionValues(const String& Section, TStrings* Strings);
    void ReadSections(TStrings* Strings);
    void DeleteKey(const String& Section, const String& Ident);
    void EraseSection(const String& Section);
    bool SectionExists(const String& Section);
    bool ValueExists(const String& Section, const String& Ident);
    void Load();
    void Save();
    void Clear();

    String GetIniName();
    String GetRegPath() const;
    String GetSectionName(const String& aValue);

    virtual String GetUserName() const;
    // The value cipher hides values from casual view in a settings file and is no protection:
    // anyone can reverse it. Never keep passwords or other secrets in the store this way.
    virtual String EncodeString(const String& Value);
    virtual String DecodeString(const String& Value);

private:
    TWendoIniTarget EffectiveTarget() const { return FTarget == itAuto ? itRegistry : FTarget; }
    HKEY RootKey() const;
    // The back end of the effective target for one operation (the memory image is borrowed).
    template <class F> auto WithBackEnd(bool ReadOnly, F&& Action);
    String CounterName(int I) const;

    bool FAlphaCounter = false;
    bool FCommon = true;
    String FIniFile;
    TWendoPathPrefix FIniPrefix = ppWindows;
    Byte FMaxEntries = 16;
    bool FNetUser = false;
    String FUser;
    String FRegPath;
    TWendoRegRootKey FRegRoot = rpCurrentUser;
    TWendoIniTarget FTarget = itAuto;
    Word FEncKey = 28461;
    bool FEncoded = false;
    TWendoIniCryptMode FCryptMode = icmKey;
    String FLastSection;
    std::unique_ptr<TWendoMemIniFile> FMemIni;
};

// The locale-independent forms the store writes, and their readers (false for other text).
String WendoInvariantDate(TDateTime Value);
String WendoInvariantTime(TDateTime Value);
bool WendoTryInvariantDateTime(const String& S, TDateTime& Value);
