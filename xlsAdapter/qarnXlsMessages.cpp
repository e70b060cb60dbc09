#include "xlsAdapter/qarnXlsMessages.h"

namespace {

[[noreturn]] void RaiseTooMany(int64_t N, int64_t Max) { throw Exception(ErrTooManyEntries, {N, Max}); }

[[noreturn]] void RaiseReadingRecord() { throw Exception(ErrReadingRecord); }

// The parts of a BIFF8 string header, checked against the buffer.
struct TStrLayout {
    int64_t CharCount = 0;
    bool Wide = false;
    int64_t HeaderSize = 0;   // count, flags, run count, far-east size
    int64_t RunCount = 0;
    int64_t FarEastSize = 0;
    int64_t TotalSize() const { return HeaderSize + CharCount * (Wide ? 2 : 1) + RunCount * 4 + FarEastSize; }
};

TStrLayout ReadStrLayout(bool Length16, const uint8_t* Data, int64_t Pos, Word ExtStrLen, bool UseExtStrLen,
                         int64_t DataSize) {
    TStrLayout L;
    if (Pos < 0 || Pos > DataSize) RaiseReadingRecord();
    int64_t P = Pos;
    auto Need = [&](int64_t Count) {
        if (DataSize - P < Count) RaiseReadingRecord();
    };
    if (UseExtStrLen) {
        L.CharCount = ExtStrLen;
    } else if (Length16) {
        Need(2);
        L.CharCount = GetWord(Data, P);
        P += 2;
    } else {
        Need(1);
        L.CharCount = Data[P];
        P += 1;
    }
    Need(1);
    const uint8_t Flags = Data[P];
    P += 1;
    L.Wide = (Flags & 0x01) != 0;
    if (Flags & 0x08) {
        Need(2);
        L.RunCount = GetWord(Data, P);
        P += 2;
    }
    if (Flags & 0x04) {
        Need(4);
        L.FarEastSize = GetCardinal(Data, P);
        P += 4;
    }
    L.HeaderSize = P - Pos;
    if (L.TotalSize() > DataSize - Pos) RaiseReadingRecord();
    return L;
}

}  // namespace

void IncWord(uint8_t* Data, int64_t Pos, int64_t Delta, int64_t Max) {
    const int64_t N = static_cast<int64_t>(GetWord(Data, Pos)) + Delta;
    if (N < 0 || N > Max) RaiseTooMany(N, Max);
    SetWord(Data, Pos, static_cast<uint32_t>(N));
}

void IncByte(uint8_t* Data, int64_t Pos, int64_t Delta, int64_t Max) {
    const int64_t N = static_cast<int64_t>(Data[Pos]) + Delta;
    if (N < 0 || N > Max) RaiseTooMany(N, Max);
    Data[Pos] = static_cast<uint8_t>(N);
}

void IncMax(Word& W, int64_t Delta, int64_t Max) {
    const int64_t N = static_cast<int64_t>(W) + Delta;
    if (N > Max || N < 0) RaiseTooMany(N, Max);
    W = static_cast<Word>(N);
}

void IncWordClamped(Word& W, int64_t Delta, int64_t Max, int64_t Min) {
    int64_t N = static_cast<int64_t>(W) + Delta;
    if (N > Max) N = Max;
    if (N < Min) N = Min;
    W = static_cast<Word>(N);
}

int64_t GetStrLen(bool Length16, const uint8_t* Data, int64_t Pos, Word ExtStrLen, bool UseExtStrLen,
                  int64_t DataSize) {
    return ReadStrLayout(Length16, Data, Pos, ExtStrLen, UseExtStrLen, DataSize).TotalSize();
}

void ReadUnicodeString(bool Length16, const uint8_t* Data, int64_t Pos, int64_t& StrLen, String& Text,
                       Word ExtStrLen, bool UseExtStrLen, int64_t DataSize) {
    const TStrLayout L = ReadStrLayout(Length16, Data, Pos, ExtStrLen, UseExtStrLen, DataSize);
    const uint8_t* Chars = Data + Pos + L.HeaderSize;
    String Result(static_cast<size_t>(L.CharCount), u'\0');
    for (int64_t I = 0; I < L.CharCount; ++I)
        Result[static_cast<size_t>(I)] = L.Wide ? static_cast<Char>(GetWord(Chars, 2 * I)) : static_cast<Char>(Chars[I]);
    Text = std::move(Result);
    StrLen = L.TotalSize();
}

bool IsWide(const String& Text) {
    for (Char C : Text)
        if (C > 255) return true;
    return false;
}

AnsiString UnicodeToByteString(const String& Text) {
    AnsiString Result(Text.size(), '\0');
    for (size_t I = 0; I < Text.size(); ++I) Result[I] = static_cast<char>(static_cast<uint8_t>(Text[I] & 0xFF));
    return Result;
}

void WideToByteArray(const String& Text, uint8_t* Dest, int64_t Pos) {
    for (size_t I = 0; I < Text.size(); ++I)
        Dest[Pos + static_cast<int64_t>(I)] = Text[I] > 255 ? uint8_t{0x3F} : static_cast<uint8_t>(Text[I]);
}

String ByteStringToUnicode(const AnsiString& Bytes) {
    String Result(Bytes.size(), u'\0');
    for (size_t I = 0; I < Bytes.size(); ++I) Result[I] = static_cast<Char>(static_cast<uint8_t>(Bytes[I]));
    return Result;
}
