// The BIFF8 Unicode string: reading it from records across CONTINUE pieces, building it from a
// text, and writing its stored form.
#include "xlsAdapter/qarnUXlsStrings.h"

#include <algorithm>
#include <cstring>
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsBaseRecordsChecks.h"

namespace {

void CheckStrLenLength(int aStrLenLength) {
    if (aStrLenLength != 1 && aStrLenLength != 2) throw Exception(ErrStrLenLength);
}

}  // namespace

TExcelString::TExcelString(int aStrLenLength, const TBaseRecord*& aRecord, int& Ofs) {
    CheckStrLenLength(aStrLenLength);
    StrLenLength = static_cast<uint8_t>(aStrLenLength);
    uint8_t Head[4] = {};
    ReadRecordData(aRecord, Ofs, StrLenLength, Head);
    StrLen = StrLenLength == 1 ? Head[0] : GetWord(Head, 0);
    ReadRecordData(aRecord, Ofs, 1, &OptionFlags);
    if (HasRichText()) {
        ReadRecordData(aRecord, Ofs, 2, Head);
        NumberRichTextFormats = GetWord(Head, 0);
    }
    if (HasFarInfo()) {
        ReadRecordData(aRecord, Ofs, 4, Head);
        FarEastDataSize = GetCardinal(Head, 0);
    }
    // Nothing is allocated for more bytes than the chain still holds.
    const int64_t Needed = int64_t(StrLen) + 4 * int64_t(NumberRichTextFormats) + int64_t(FarEastDataSize);
    if (!ChainHoldsBytes(aRecord, Ofs, Needed)) throw Exception(ErrReadingRecord);

    AnsiString Short;
    String Wide;
    uint8_t ResultFlags = OptionFlags & xlsstr::Wide;
    uint8_t PieceFlags = OptionFlags;
    int CharsRead = 0;
    ReadRecordChars(aRecord, Ofs, Short, Wide, ResultFlags, PieceFlags, CharsRead, StrLen);
    if (ResultFlags & xlsstr::Wide) {
        WideData = std::move(Wide);
        OptionFlags |= xlsstr::Wide;
    } else {
        ShortData = std::move(Short);
    }

    RichTextFormats.resize(4 * size_t(NumberRichTextFormats));
    ReadRecordData(aRecord, Ofs, static_cast<int>(RichTextFormats.size()), RichTextFormats.data());
    FarEastData.resize(FarEastDataSize);
    ReadRecordData(aRecord, Ofs, static_cast<int>(FarEastData.size()), FarEastData.data());
}

TExcelString::TExcelString(int aStrLenLength, const String& s, bool ForceWide) {
    CheckStrLenLength(aStrLenLength);
    const size_t MaxChars = aStrLenLength == 1 ? 0xFF : 0xFFFF;
    if (s.size() > MaxChars) throw Exception(ErrInvalidStringRecord);
    StrLenLength = static_cast<uint8_t>(aStrLenLength);
    StrLen = static_cast<Word>(s.size());
    if (ForceWide || IsWide(s)) {
        OptionFlags = xlsstr::Wide;
        WideData = s;
    } else {
        ShortData = UnicodeToByteString(s);
    }
}

String TExcelString::Value() const {
    return (OptionFlags & xlsstr::Wide) ? WideData : ByteStringToUnicode(ShortData);
}

int64_t TExcelString::TotalSize() const {
    int64_t Result = StrLenLength + 1 + int64_t(StrLen) * GetCharSize();
    if (HasRichText()) Result += 2 + 4 * int64_t(NumberRichTextFormats);
    if (HasFarInfo()) Result += 4 + int64_t(FarEastDataSize);
    return Result;
}

std::vector<uint8_t> TExcelString::Bytes(bool IncludeLen) const {
    CheckStrLenLength(StrLenLength);
    std::vector<uint8_t> B;
    B.reserve(static_cast<size_t>(TotalSize()));
    auto Put16 = [&B](uint32_t V) {
        B.push_back(static_cast<uint8_t>(V));
        B.push_back(static_cast<uint8_t>(V >> 8));
    };
    if (IncludeLen) {
        if (StrLenLength == 1) B.push_back(static_cast<uint8_t>(StrLen));
        else Put16(StrLen);
    }
    B.push_back(OptionFlags);
    if (HasRichText()) Put16(NumberRichTextFormats);
    if (HasFarInfo()) {
        Put16(FarEastDataSize & 0xFFFF);
        Put16(FarEastDataSize >> 16);
    }
    if (OptionFlags & xlsstr::Wide) {
        for (size_t I = 0; I < StrLen; ++I) Put16(I < WideData.size() ? WideData[I] : 0);
    } else {
        for (size_t I = 0; I < StrLen; ++I) B.push_back(I < ShortData.size() ? static_cast<uint8_t>(ShortData[I]) : 0);
    }
    if (HasRichText()) {
        std::vector<uint8_t> Runs = RichTextFormats;
        Runs.resize(4 * size_t(NumberRichTextFormats), 0);
        B.insert(B.end(), Runs.begin(), Runs.end());
    }
    if (HasFarInfo()) {
        std::vector<uint8_t> FarEast = FarEastData;
        FarEast.resize(FarEastDataSize, 0);
        B.insert(B.end(), FarEast.begin(), FarEast.end());
    }
    return B;
}

void TExcelString::SaveToStream(TOle2File& DataStream, bool IncludeLen) const {
    const std::vector<uint8_t> B = Bytes(IncludeLen);
    if (!B.empty()) DataStream.WriteMem(B.data(), static_cast<int64_t>(B.size()));
}

void TExcelString::CopyToPtr(uint8_t* Ptr, int64_t aPos, bool IncludeLen) const {
    const std::vector<uint8_t> B = Bytes(IncludeLen);
    if (!B.empty()) std::memcpy(Ptr + aPos, B.data(), B.size());
}

int TExcelString::Compare(const TExcelString& Str2) const {
    if (StrLenLength != Str2.StrLenLength) return StrLenLength < Str2.StrLenLength ? -1 : 1;
    if (OptionFlags != Str2.OptionFlags) return OptionFlags < Str2.OptionFlags ? -1 : 1;
    if (OptionFlags & xlsstr::Wide) {
        const int C = WideData.compare(Str2.WideData);
        return C < 0 ? -1 : (C > 0 ? 1 : 0);
    }
    if (ShortData.size() != Str2.ShortData.size()) return ShortData.size() < Str2.ShortData.size() ? -1 : 1;
    const int C = std::memcmp(ShortData.data(), Str2.ShortData.data(), ShortData.size());
    return C < 0 ? -1 : (C > 0 ? 1 : 0);
}
