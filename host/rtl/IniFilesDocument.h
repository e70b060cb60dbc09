#pragma once
// The text of an INI file as lines, with the lookups and edits both INI classes share.
// Internal to IniFiles*.cpp.
#include <vector>
#include "host/rtl/Streams.h"
#include "host/rtl/System.h"

class TIniDocument {
public:
    // Text from file bytes; remembers the encoding and the line-break style for writing back.
    void Load(const std::vector<uint8_t>& Bytes, const TEncoding* Encoding = nullptr);
    std::vector<uint8_t> Save() const;
    void Clear() { FLines.clear(); }

    // The value of the first key Ident in the first section named Section.
    bool Find(const String& Section, const String& Ident, String& Value) const;
    // Replaces the value of that key, adds the key at the end of the section, or adds the
    // section at the end of the file. Line breaks in any part become blanks.
    void Write(const String& Section, const String& Ident, const String& Value);
    // Removes the key from every section of that name; true when something was removed.
    bool DeleteKey(const String& Section, const String& Ident);
    // Removes every section of that name with all its lines.
    bool EraseSection(const String& Section);
    std::vector<String> Sections() const;        // unique, in file order
    std::vector<String> Keys(const String& Section) const;   // unique, in file order

    std::vector<String>& Lines() { return FLines; }
    const TEncoding* Encoding() const { return FEncoding; }
    void SetEncoding(const TEncoding* Value) { FEncoding = Value; }

private:
    // The index of the header line of the first section named Section, or -1.
    int SectionStart(const String& Section) const;
    // One past the last line of the section whose header is at Start.
    int SectionEnd(int Start) const;

    std::vector<String> FLines;
    const TEncoding* FEncoding = nullptr;
    String FLineBreak = u"\n";
};

// Line classification, on the trimmed line.
bool IniIsSection(const String& Line, String& Name);
bool IniIsEntry(const String& Line, String& Key, String& Value);
