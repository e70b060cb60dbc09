#include "grid/core/BinStreamCellRecord.h"
#include <cstring>
#include "host/rtl/ComponentStream.h"

namespace BinStreamCells {

namespace {
constexpr uint8_t Head[] = {'T', 'P', 'F', '0', 11, 'T', 'G', 'r', 'i', 'd', 'C', 'e', 'l', 'l', 'I', 'O', 0};
constexpr uint8_t ColName[] = {3, 'C', 'o', 'l'};
constexpr uint8_t RowName[] = {3, 'R', 'o', 'w'};
constexpr uint8_t CellName[] = {4, 'C', 'e', 'l', 'l'};
constexpr uint8_t HasPropName[] = {7, 'H', 'a', 's', 'P', 'r', 'o', 'p'};
// What the general reader takes for one string (bytes; UTF-16 units take two).
constexpr uint32_t MaxStringBytes = 16u << 20;

bool IsAscii(std::u16string_view Text) {
    for (char16_t C : Text)
        if (C >= 0x80) return false;
    return true;
}

// Writing into a record's room: each step moves P past what it wrote.
void PutLE32(uint8_t*& P, uint32_t V) {
    for (int Shift = 0; Shift < 32; Shift += 8) *P++ = uint8_t(V >> Shift);
}

// An index of 0 .. 65535 in the general encoder's smallest form.
void PutIndex(uint8_t*& P, int V) {
    if (V <= 127) {
        *P++ = uint8_t(TStreamValueType::vaInt8);
        *P++ = uint8_t(V);
    } else if (V <= 32767) {
        *P++ = uint8_t(TStreamValueType::vaInt16);
        *P++ = uint8_t(V);
        *P++ = uint8_t(V >> 8);
    } else {
        *P++ = uint8_t(TStreamValueType::vaInt32);
        PutLE32(P, uint32_t(V));
    }
}

// The UTF-8 form of well-formed UTF-16; false, with P where it was, for a lone surrogate.
bool PutUtf8(uint8_t*& P, std::u16string_view Text) {
    uint8_t* Q = P;
    for (size_t I = 0; I < Text.size(); ++I) {
        uint32_t Cp = Text[I];
        if (Cp >= 0xD800 && Cp <= 0xDFFF) {
            if (Cp >= 0xDC00 || I + 1 == Text.size() || Text[I + 1] < 0xDC00 || Text[I + 1] > 0xDFFF) return false;
            Cp = 0x10000 + ((Cp - 0xD800) << 10) + (Text[++I] - 0xDC00);
        }
        if (Cp < 0x80) {
            *Q++ = uint8_t(Cp);
        } else if (Cp < 0x800) {
            *Q++ = uint8_t(0xC0 | Cp >> 6);
            *Q++ = uint8_t(0x80 | (Cp & 0x3F));
        } else if (Cp < 0x10000) {
            *Q++ = uint8_t(0xE0 | Cp >> 12);
            *Q++ = uint8_t(0x80 | (Cp >> 6 & 0x3F));
            *Q++ = uint8_t(0x80 | (Cp & 0x3F));
        } else {
            *Q++ = uint8_t(0xF0 | Cp >> 18);
            *Q++ = uint8_t(0x80 | (Cp >> 12 & 0x3F));
            *Q++ = uint8_t(0x80 | (Cp >> 6 & 0x3F));
            *Q++ = uint8_t(0x80 | (Cp & 0x3F));
        }
    }
    P = Q;
    return true;
}

// A text as the general encoder writes it: ASCII as a short or a long string, any other as
// UTF-8 when that is shorter than UTF-16, as UTF-16 otherwise. False, with nothing written, for
// a text with a lone surrogate, which only the general encoder takes.
bool PutText(uint8_t*& P, std::u16string_view Text) {
    if (IsAscii(Text)) {
        if (Text.size() < 256) {
            *P++ = uint8_t(TStreamValueType::vaString);
            *P++ = uint8_t(Text.size());
        } else {
            *P++ = uint8_t(TStreamValueType::vaLString);
            PutLE32(P, uint32_t(Text.size()));
        }
        for (char16_t Ch : Text) *P++ = uint8_t(Ch);
        return true;
    }
    uint8_t* Type = P;
    uint8_t* End = P + 5;   // after the type and the length
    if (!PutUtf8(End, Text)) return false;
    const size_t Utf8Bytes = size_t(End - Type - 5);
    if (Utf8Bytes < 2 * Text.size()) {
        *P++ = uint8_t(TStreamValueType::vaUTF8String);
        PutLE32(P, uint32_t(Utf8Bytes));
        P = End;
        return true;
    }
    *P++ = uint8_t(TStreamValueType::vaWString);
    PutLE32(P, uint32_t(Text.size()));
    for (char16_t Ch : Text) {
        *P++ = uint8_t(Ch);
        *P++ = uint8_t(Ch >> 8);
    }
    return true;
}

// Reading: each step moves At past what it took, or answers false.
struct TCursor {
    const uint8_t* Data;
    size_t Size;
    size_t At;

    bool Take(const uint8_t* Bytes, size_t N) {
        if (Size - At < N || std::memcmp(Data + At, Bytes, N) != 0) return false;
        At += N;
        return true;
    }
    template <size_t N>
    bool Take(const uint8_t (&Bytes)[N]) {
        return Take(Bytes, N);
    }
    bool Byte(uint8_t& B) {
        if (At >= Size) return false;
        B = Data[At++];
        return true;
    }
    bool LE32(uint32_t& V) {
        if (Size - At < 4) return false;
        V = uint32_t(Data[At]) | uint32_t(Data[At + 1]) << 8 | uint32_t(Data[At + 2]) << 16 | uint32_t(Data[At + 3]) << 24;
        At += 4;
        return true;
    }
    bool Integer(int& V) {
        uint8_t Type;
        if (!Byte(Type)) return false;
        if (Type == uint8_t(TStreamValueType::vaInt8)) {
            uint8_t B;
            if (!Byte(B)) return false;
            V = int8_t(B);
            return true;
        }
        if (Type == uint8_t(TStreamValueType::vaInt16)) {
            if (Size - At < 2) return false;
            V = int16_t(uint16_t(Data[At] | Data[At + 1] << 8));
            At += 2;
            return true;
        }
        if (Type == uint8_t(TStreamValueType::vaInt32)) {
            uint32_t U;
            if (!LE32(U)) return false;
            V = int32_t(U);
            return true;
        }
        return false;
    }
};

// The UTF-16 length of well-formed UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF); false for anything else.
bool Utf8Units(const uint8_t* P, size_t N, size_t& Units) {
    Units = 0;
    for (size_t I = 0; I < N;) {
        const uint8_t B = P[I];
        size_t Len;
        uint32_t Cp;
        if (B < 0x80) {
            ++I;
            ++Units;
            continue;
        }
        if (B >= 0xC2 && B <= 0xDF) { Len = 2; Cp = B & 0x1F; }
        else if (B >= 0xE0 && B <= 0xEF) { Len = 3; Cp = B & 0x0F; }
        else if (B >= 0xF0 && B <= 0xF4) { Len = 4; Cp = B & 0x07; }
        else return false;
        if (N - I < Len) return false;
        for (size_t K = 1; K < Len; ++K) {
            if ((P[I + K] & 0xC0) != 0x80) return false;
            Cp = Cp << 6 | (P[I + K] & 0x3F);
        }
        if ((Len == 3 && (Cp < 0x800 || (Cp >= 0xD800 && Cp <= 0xDFFF))) || (Len == 4 && (Cp < 0x10000 || Cp > 0x10FFFF)))
            return false;
        Units += Cp >= 0x10000 ? 2 : 1;
        I += Len;
    }
    return true;
}

// Text of a short, long or UTF-8 string: ASCII or well-formed UTF-8 (other bytes are read in
// the ANSI code page, which the general reader does).
bool ClassifyBytes(TCellRecord& R) {
    bool Ascii = true;
    for (size_t I = 0; I < R.TextBytes && Ascii; ++I) Ascii = R.Text[I] < 0x80;
    if (Ascii) {
        R.Form = TCellRecord::tfAscii;
        R.TextUnits = R.TextBytes;
        return true;
    }
    R.Form = TCellRecord::tfUtf8;
    return Utf8Units(R.Text, R.TextBytes, R.TextUnits);
}

bool ReadText(TCursor& C, TCellRecord& R) {
    uint8_t Type;
    if (!C.Byte(Type)) return false;
    uint32_t N = 0;
    switch (TStreamValueType(Type)) {
        case TStreamValueType::vaString: {
            uint8_t B;
            if (!C.Byte(B)) return false;
            N = B;
            break;
        }
        case TStreamValueType::vaLString:
        case TStreamValueType::vaUTF8String:
            if (!C.LE32(N) || N > MaxStringBytes) return false;
            break;
        case TStreamValueType::vaWString:
            if (!C.LE32(N) || N > MaxStringBytes / 2 || C.Size - C.At < size_t(N) * 2) return false;
            R.Form = TCellRecord::tfUtf16;
            R.Text = C.Data + C.At;
            R.TextBytes = size_t(N) * 2;
            R.TextUnits = N;
            C.At += R.TextBytes;
            return true;
        default:
            return false;
    }
    if (C.Size - C.At < N) return false;
    R.Text = C.Data + C.At;
    R.TextBytes = N;
    C.At += N;
    return ClassifyBytes(R);
}
}  // namespace

size_t CellRecordBound(int Col, int Row, std::u16string_view Text) {
    auto IntegerBytes = [](int V) -> size_t { return V <= 127 ? 2 : V <= 32767 ? 3 : 5; };   // V is 0 .. 65535
    size_t N = sizeof Head + sizeof ColName + IntegerBytes(Col & 0xFFFF) + sizeof RowName +
               IntegerBytes(Row & 0xFFFF) + sizeof HasPropName + 1 + 2;
    if (Text.empty()) return N;
    if (IsAscii(Text)) return N + sizeof CellName + (Text.size() < 256 ? 2 : 5) + Text.size();
    return N + sizeof CellName + 5 + 2 * Text.size();   // UTF-8 is written only when shorter
}

void AppendCellRecord(std::vector<uint8_t>& Out, int Col, int Row, std::u16string_view Text, bool HasProp) {
    // The record is built whole, then appended at once. Its names, indexes and flags take under
    // 64 bytes, and a unit of text at most 3.
    const size_t Room = 64 + 3 * Text.size();
    uint8_t Small[1024];
    std::vector<uint8_t> Large;
    if (Room > sizeof Small) Large.resize(Room);
    uint8_t* const Start = Room > sizeof Small ? Large.data() : Small;
    uint8_t* P = Start;
    auto Put = [&P](const uint8_t* Bytes, size_t N) {
        std::memcpy(P, Bytes, N);
        P += N;
    };
    Put(Head, sizeof Head);
    Put(ColName, sizeof ColName);
    PutIndex(P, Col & 0xFFFF);
    Put(RowName, sizeof RowName);
    PutIndex(P, Row & 0xFFFF);
    if (!Text.empty()) {
        Put(CellName, sizeof CellName);
        if (!PutText(P, Text)) {
            std::vector<uint8_t> Encoded;
            TComponentStreamWriter::EncodeString(Encoded, String(Text));
            Put(Encoded.data(), Encoded.size());
        }
    }
    Put(HasPropName, sizeof HasPropName);
    *P++ = uint8_t(HasProp ? TStreamValueType::vaTrue : TStreamValueType::vaFalse);
    *P++ = 0;   // end of the properties
    *P++ = 0;   // and of the (empty) children
    Out.insert(Out.end(), Start, P);
}

bool ReadCellRecord(const uint8_t* Data, size_t Size, size_t At, TCellRecord& R) {
    TCursor C{Data, Size, At};
    if (!C.Take(Head) || !C.Take(ColName) || !C.Integer(R.Col) || !C.Take(RowName) || !C.Integer(R.Row)) return false;
    R.Col &= 0xFFFF;
    R.Row &= 0xFFFF;
    R.Text = nullptr;
    R.TextBytes = R.TextUnits = 0;
    R.Form = TCellRecord::tfAscii;
    if (C.Take(CellName) && !ReadText(C, R)) return false;
    uint8_t Flag;
    if (!C.Take(HasPropName) || !C.Byte(Flag)) return false;
    if (Flag != uint8_t(TStreamValueType::vaTrue) && Flag != uint8_t(TStreamValueType::vaFalse)) return false;
    R.HasProp = Flag == uint8_t(TStreamValueType::vaTrue);
    static constexpr uint8_t End[] = {0, 0};
    if (!C.Take(End)) return false;
    R.End = C.At;
    return true;
}

void DecodeCellText(const TCellRecord& R, char16_t* To) {
    const uint8_t* P = R.Text;
    switch (R.Form) {
        case TCellRecord::tfAscii:
            for (size_t I = 0; I < R.TextBytes; ++I) To[I] = char16_t(P[I]);
            return;
        case TCellRecord::tfUtf16:
            for (size_t I = 0; I < R.TextUnits; ++I) To[I] = char16_t(P[2 * I] | P[2 * I + 1] << 8);
            return;
        case TCellRecord::tfUtf8:
            for (size_t I = 0; I < R.TextBytes;) {   // well-formed: checked when the record was read
                const uint8_t B = P[I];
                uint32_t Cp;
                size_t Len;
                if (B < 0x80) { Cp = B; Len = 1; }
                else if (B < 0xE0) { Cp = B & 0x1F; Len = 2; }
                else if (B < 0xF0) { Cp = B & 0x0F; Len = 3; }
                else { Cp = B & 0x07; Len = 4; }
                for (size_t K = 1; K < Len; ++K) Cp = Cp << 6 | (P[I + K] & 0x3F);
                I += Len;
                if (Cp >= 0x10000) {
                    *To++ = char16_t(0xD800 + ((Cp - 0x10000) >> 10));
                    *To++ = char16_t(0xDC00 + ((Cp - 0x10000) & 0x3FF));
                } else {
                    *To++ = char16_t(Cp);
                }
            }
            return;
    }
}

}  // namespace BinStreamCells
