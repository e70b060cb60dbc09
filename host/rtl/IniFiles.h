#pragma once
// INI files: "[Section]" lines followed by "Key=Value" lines, ';' starting a comment line.
// Section and key names are compared without regard to letter case; names and values are read
// without the blanks around them. Writing keeps every other line of the file as it was
// (comments, blank lines, order). Files are read as UTF-8 or, with a byte-order mark, UTF-16,
// and written back in the encoding and line-break style they had (new files: UTF-8, LF).
#include <memory>
#include <vector>
#include "host/rtl/ClassesBase.h"
#include "host/rtl/DateTime.h"
#include "host/rtl/StringList.h"

class TIniDocument;

class TCustomIniFile : public TObject {
public:
    explicit TCustomIniFile(const String& FileName) : FFileName(FileName) {}
    const String& FileName() const { return FFileName; }

    virtual String ReadString(const String& Section, const String& Ident, const String& Default) = 0;
    virtual void WriteString(const String& Section, const String& Ident, const String& Value) = 0;
    // Decimal or hexadecimal ("$1F", "0x1F"); Default for anything else.
    virtual int ReadInteger(const String& Section, const String& Ident, int Default);
    virtual void WriteInteger(const String& Section, const String& Ident, int Value);
    // An integer, not 0 meaning true; written as "1" or "0".
    virtual bool ReadBool(const String& Section, const String& Ident, bool Default);
    virtual void WriteBool(const String& Section, const String& Ident, bool Value);
    // In the current locale's format; Default for text that is no number.
    virtual double ReadFloat(const String& Section, const String& Ident, double Default);
    virtual void WriteFloat(const String& Section, const String& Ident, double Value);
    // In the current locale's short date, long time, or both; Default for unreadable text.
    virtual TDateTime ReadDate(const String& Section, const String& Ident, TDateTime Default);
    virtual void WriteDate(const String& Section, const String& Ident, TDateTime Value);
    virtual TDateTime ReadDateTime(const String& Section, const String& Ident, TDateTime Default);
    virtual void WriteDateTime(const String& Section, const String& Ident, TDateTime Value);
    virtual TDateTime ReadTime(const String& Section, const String& Ident, TDateTime Default);
    virtual void WriteTime(const String& Section, const String& Ident, TDateTime Value);

    // The key names of a section, in file order (Strings is cleared first).
    virtual void ReadSection(const String& Section, TStrings* Strings) = 0;
    // The section names, in file order.
    virtual void ReadSections(TStrings* Strings) = 0;
    // "Key=Value" for every key of a section.
    virtual void ReadSectionValues(const String& Section, TStrings* Strings);
    virtual void EraseSection(const String& Section) = 0;
    virtual void DeleteKey(const String& Section, const String& Ident) = 0;
    // True when the section has at least one key.
    bool SectionExists(const String& Section);
    virtual bool ValueExists(const String& Section, const String& Ident);
    virtual void UpdateFile() = 0;

protected:
    String FFileName;
};

// Reads the file at every call and writes every change through to it at once (atomically).
// A value in matching single or double quotes is read without them, as the platform does.
// A write that fails raises EIniFileException "Unable to write to %s".
class TIniFile : public TCustomIniFile {
public:
    explicit TIniFile(const String& FileName);
    ~TIniFile() override;

    String ReadString(const String& Section, const String& Ident, const String& Default) override;
    void WriteString(const String& Section, const String& Ident, const String& Value) override;
    void ReadSection(const String& Section, TStrings* Strings) override;
    void ReadSections(TStrings* Strings) override;
    void EraseSection(const String& Section) override;
    void DeleteKey(const String& Section, const String& Ident) override;
    void UpdateFile() override {}   // nothing is ever pending

private:
    TIniDocument& Load();
    void Save();
    std::unique_ptr<TIniDocument> FDoc;
    struct TStamp {
        int64_t MTimeNs = -1, Size = -1;
        uint64_t Inode = 0;
        bool operator==(const TStamp&) const = default;
    } FStamp;
};

// The file's contents held in memory: loaded at creation, written by UpdateFile only.
class TMemIniFile : public TCustomIniFile {
public:
    explicit TMemIniFile(const String& FileName, const TEncoding* Encoding = nullptr);
    ~TMemIniFile() override;

    String ReadString(const String& Section, const String& Ident, const String& Default) override;
    void WriteString(const String& Section, const String& Ident, const String& Value) override;
    void ReadSection(const String& Section, TStrings* Strings) override;
    void ReadSections(TStrings* Strings) override;
    void EraseSection(const String& Section) override;
    void DeleteKey(const String& Section, const String& Ident) override;
    // Writes the contents to FileName (EFCreateError when it cannot).
    void UpdateFile() override;

    void Clear();
    // The contents as lines, and new contents from lines.
    void GetStrings(TStrings* List);
    void SetStrings(TStrings* List);
    // Takes another file name; with Reload the contents are read from it.
    void Rename(const String& FileName, bool Reload);
    const TEncoding* Encoding() const;
    void SetEncoding(const TEncoding* Value);

private:
    void LoadValues(const TEncoding* Encoding);
    std::unique_ptr<TIniDocument> FDoc;
};
