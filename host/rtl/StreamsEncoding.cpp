#include <cstring>
#include "host/rtl/Streams.h"

namespace {

// Windows-1252 for 0x80..0x9F; the undefined bytes map to the C1 controls of the same value.
const char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

uint8_t ToCp1252(char16_t C) {
    if (C < 0x80 || (C >= 0xA0 && C <= 0xFF)) return static_cast<uint8_t>(C);
    for (int I = 0; I < 32; ++I)
        if (Cp1252High[I] == C) return static_cast<uint8_t>(0x80 + I);
    return '?';
}

const uint8_t BomUtf8[] = {0xEF, 0xBB, 0xBF};
const uint8_t BomUtf16LE[] = {0xFF, 0xFE};
const uint8_t BomUtf16BE[] = {0xFE, 0xFF};

bool StartsWith(const uint8_t* Data, size_t Count, const uint8_t* Mark, size_t MarkLen) {
    return Count >= MarkLen && std::memcmp(Data, Mark, MarkLen) == 0;
}

}  // namespace

const TEncoding* TEncoding::UTF8() { static const TEncoding E(ekUTF8); return &E; }
const TEncoding* TEncoding::Default() { static const TEncoding E(ekUTF8NoBOM); return &E; }
const TEncoding* TEncoding::Unicode() { static const TEncoding E(ekUnicode); return &E; }
const TEncoding* TEncoding::BigEndianUnicode() { static const TEncoding E(ekBigEndianUnicode); return &E; }
const TEncoding* TEncoding::ANSI() { static const TEncoding E(ekANSI); return &E; }
const TEncoding* TEncoding::ASCII() { static const TEncoding E(ekASCII); return &E; }

String TEncoding::EncodingName() const {
    switch (FKind) {
    case ekUTF8:
    case ekUTF8NoBOM: return u"UTF-8";
    case ekUnicode: return u"UTF-16LE";
    case ekBigEndianUnicode: return u"UTF-16BE";
    case ekANSI: return u"Windows-1252";
    case ekASCII: return u"US-ASCII";
    }
    return String();
}

std::vector<uint8_t> TEncoding::GetPreamble() const {
    switch (FKind) {
    case ekUTF8: return {std::begin(BomUtf8), std::end(BomUtf8)};
    case ekUnicode: return {std::begin(BomUtf16LE), std::end(BomUtf16LE)};
    case ekBigEndianUnicode: return {std::begin(BomUtf16BE), std::end(BomUtf16BE)};
    default: return {};
    }
}

std::vector<uint8_t> TEncoding::GetBytes(const String& S) const {
    std::vector<uint8_t> R;
    switch (FKind) {
    case ekUTF8:
    case ekUTF8NoBOM: {
        std::string U8 = StringToUtf8(S);
        R.assign(U8.begin(), U8.end());
        break;
    }
    case ekUnicode:
    case ekBigEndianUnicode:
        R.reserve(S.size() * 2);
        for (char16_t C : S) {
            uint8_t Lo = static_cast<uint8_t>(C & 0xFF), Hi = static_cast<uint8_t>(C >> 8);
            if (FKind == ekUnicode) { R.push_back(Lo); R.push_back(Hi); }
            else { R.push_back(Hi); R.push_back(Lo); }
        }
        break;
    case ekANSI:
        R.reserve(S.size());
        for (char16_t C : S) R.push_back(ToCp1252(C));
        break;
    case ekASCII:
        R.reserve(S.size());
        for (char16_t C : S) R.push_back(C < 0x80 ? static_cast<uint8_t>(C) : '?');
        break;
    }
    return R;
}

String TEncoding::GetString(const uint8_t* Data, size_t Count) const {
    String R;
    switch (FKind) {
    case ekUTF8:
    case ekUTF8NoBOM: return Utf8ToString(std::string_view(reinterpret_cast<const char*>(Data), Count));
    case ekUnicode:
    case ekBigEndianUnicode:
        R.reserve(Count / 2);
        for (size_t I = 0; I + 1 < Count; I += 2)   // an odd last byte is no character
            R.push_back(FKind == ekUnicode ? static_cast<char16_t>(Data[I] | (Data[I + 1] << 8))
                                           : static_cast<char16_t>((Data[I] << 8) | Data[I + 1]));
        return R;
    case ekANSI:
        R.reserve(Count);
        for (size_t I = 0; I < Count; ++I)
            R.push_back(Data[I] >= 0x80 && Data[I] < 0xA0 ? Cp1252High[Data[I] - 0x80] : static_cast<char16_t>(Data[I]));
        return R;
    case ekASCII:
        R.reserve(Count);
        for (size_t I = 0; I < Count; ++I) R.push_back(Data[I] < 0x80 ? static_cast<char16_t>(Data[I]) : u'?');
        return R;
    }
    return R;
}

size_t TEncoding::GetBufferEncoding(const uint8_t* Data, size_t Count, const TEncoding*& AEncoding,
                                    const TEncoding* ADefault) {
    if (AEncoding) {
        std::vector<uint8_t> Mark = AEncoding->GetPreamble();
        return !Mark.empty() && StartsWith(Data, Count, Mark.data(), Mark.size()) ? Mark.size() : 0;
    }
    if (StartsWith(Data, Count, BomUtf8, 3)) { AEncoding = UTF8(); return 3; }
    if (StartsWith(Data, Count, BomUtf16LE, 2)) { AEncoding = Unicode(); return 2; }
    if (StartsWith(Data, Count, BomUtf16BE, 2)) { AEncoding = BigEndianUnicode(); return 2; }
    AEncoding = ADefault;
    return 0;
}

bool TEncoding::IsValidUtf8(const uint8_t* Data, size_t Count) {
    size_t I = 0;
    while (I < Count) {
        uint8_t B = Data[I];
        if (B < 0x80) { ++I; continue; }
        size_t N;
        uint32_t Cp;
        if ((B & 0xE0) == 0xC0) { N = 1; Cp = B & 0x1F; }
        else if ((B & 0xF0) == 0xE0) { N = 2; Cp = B & 0x0F; }
        else if ((B & 0xF8) == 0xF0) { N = 3; Cp = B & 0x07; }
        else return false;
        if (I + N >= Count) return false;   // truncated sequence
        for (size_t K = 1; K <= N; ++K) {
            if ((Data[I + K] & 0xC0) != 0x80) return false;
            Cp = (Cp << 6) | (Data[I + K] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((N == 1 && Cp < 0x80) || (N == 2 && Cp < 0x800) || (N == 3 && Cp < 0x10000) || Cp > 0x10FFFF ||
            (Cp >= 0xD800 && Cp <= 0xDFFF))
            return false;
        I += N + 1;
    }
    return true;
}

String DecodeTextBytes(const uint8_t* Data, size_t Count, const TEncoding*& Encoding) {
    size_t Skip = TEncoding::GetBufferEncoding(Data, Count, Encoding, nullptr);
    if (!Encoding && !TEncoding::IsValidUtf8(Data, Count)) Encoding = TEncoding::ANSI();
    const TEncoding* Decoder = Encoding ? Encoding : TEncoding::Default();
    return Decoder->GetString(Data + Skip, Count - Skip);
}

std::vector<uint8_t> EncodeTextBytes(const String& Text, const TEncoding* Encoding, bool WithBOM) {
    const TEncoding* E = Encoding ? Encoding : TEncoding::Default();
    std::vector<uint8_t> Bytes = WithBOM ? E->GetPreamble() : std::vector<uint8_t>();
    std::vector<uint8_t> Body = E->GetBytes(Text);
    Bytes.insert(Bytes.end(), Body.begin(), Body.end());
    return Bytes;
}
