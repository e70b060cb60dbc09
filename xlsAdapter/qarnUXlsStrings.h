#pragma once
// The BIFF8 Unicode string that FONT, FORMAT, BOUNDSHEET, LABEL, RSTRING, SST, name and formula
// records embed:
//
//   character count   1 or 2 bytes (StrLenLength, chosen by the record)
//   option flags      1 byte: 0x01 16-bit characters, 0x04 far-east data, 0x08 rich-text runs
//   run count         u16, with 0x08
//   far-east size     u32, with 0x04
//   characters        1 or 2 bytes each
//   runs              4 bytes each (first character u16, font index u16)
//   far-east data     far-east size bytes
//
// Read from a record, the characters may continue in the record's CONTINUE pieces, each of which
// then starts with a flag byte giving the width of the characters it carries.
#include <cstdint>
#include <vector>
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"

class TOle2File;

// Option flag bits of a BIFF8 string.
namespace xlsstr {
constexpr uint8_t Wide = 0x01;
constexpr uint8_t FarEast = 0x04;
constexpr uint8_t RichText = 0x08;
}  // namespace xlsstr

class TExcelString {
public:
    uint8_t StrLenLength = 2;      // bytes of the character count: 1 or 2
    Word StrLen = 0;               // characters
    uint8_t OptionFlags = 0;
    String WideData;               // the text when 16-bit
    AnsiString ShortData;          // the text when 8-bit
    Word NumberRichTextFormats = 0;
    std::vector<uint8_t> RichTextFormats;   // 4 bytes per run, as stored
    uint32_t FarEastDataSize = 0;
    std::vector<uint8_t> FarEastData;       // as stored

    // Reads a string at data offset Ofs of aRecord, following its CONTINUE chain; aRecord and Ofs
    // are left after the string. A string that runs past the chain fails with "Error reading record".
    TExcelString(int aStrLenLength, const TBaseRecord*& aRecord, int& Ofs);
    // A string from a text: 16-bit when ForceWide or when a character is above 255, else 8-bit;
    // no runs, no far-east data. A text too long for the count fails with "Invalid String record".
    TExcelString(int aStrLenLength, const String& s, bool ForceWide);

    String Value() const;
    String GetValue() const { return Value(); }
    int GetCharSize() const { return (OptionFlags & xlsstr::Wide) ? 2 : 1; }
    bool HasRichText() const { return (OptionFlags & xlsstr::RichText) != 0; }
    bool HasFarInfo() const { return (OptionFlags & xlsstr::FarEast) != 0; }

    // The stored length in bytes (count included).
    int64_t TotalSize() const;
    // Writes the stored form; without IncludeLen the character count is left out.
    void SaveToStream(TOle2File& DataStream, bool IncludeLen = true) const;
    // The stored form into Ptr from aPos (which must have room for it).
    void CopyToPtr(uint8_t* Ptr, int64_t aPos, bool IncludeLen = true) const;
    // The stored form as bytes.
    std::vector<uint8_t> Bytes(bool IncludeLen = true) const;

    // Orders by StrLenLength, then option flags, then the characters (8-bit texts by length,
    // then byte by byte; 16-bit texts by code units). Negative, 0 or positive.
    int Compare(const TExcelString& Str2) const;
};
