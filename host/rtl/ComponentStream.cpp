// The component-stream encoding of single records: writer and bounded reader.
#include "host/rtl/ComponentStream.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
const char16_t* const SInvalidStreamFormat = u"Invalid stream format";
const char16_t* const SReadError = u"Stream read error";
const char16_t* const SInvalidPropertyValue = u"Invalid property value";

void PutLE32(std::vector<uint8_t>& Out, uint32_t V) {
    for (int i = 0; i < 4; ++i) Out.push_back(uint8_t(V >> (8 * i)));
}

std::string Utf8Of(const String& S) { return StringToUtf8(S); }

// Bytes of a short or long string as text: UTF-8 when they are, else the ANSI code page.
String TextOfBytes(const uint8_t* Data, size_t Count) {
    bool Ascii = true;
    for (size_t i = 0; i < Count && Ascii; ++i) Ascii = Data[i] < 0x80;
    if (Ascii) return String(Data, Data + Count);
    if (TEncoding::IsValidUtf8(Data, Count))
        return Utf8ToString(std::string_view(reinterpret_cast<const char*>(Data), Count));
    return TEncoding::ANSI()->GetString(Data, Count);
}

String TextOfBytes(const std::vector<uint8_t>& Bytes) { return TextOfBytes(Bytes.data(), Bytes.size()); }
}  // namespace

bool TStreamValue::IsInteger() const {
    return Type == TStreamValueType::vaInt8 || Type == TStreamValueType::vaInt16 || Type == TStreamValueType::vaInt32;
}

bool TStreamValue::IsString() const {
    return Type == TStreamValueType::vaString || Type == TStreamValueType::vaLString ||
           Type == TStreamValueType::vaWString || Type == TStreamValueType::vaUTF8String;
}

const TStreamProperty* TStreamRecord::Find(const String& Path) const {
    for (const TStreamProperty& P : Properties)
        if (P.Path == Path) return &P;
    return nullptr;
}

// ---- extended floats

void DoubleToExtended(double Value, uint8_t Out[10]) {
    uint64_t Bits;
    std::memcpy(&Bits, &Value, 8);
    const bool Negative = Bits >> 63;
    const int Exp = int((Bits >> 52) & 0x7FF);
    uint64_t Frac = Bits & 0xFFFFFFFFFFFFFull;
    uint64_t Mantissa = 0;
    int ExtExp = 0;
    if (Exp == 0 && Frac == 0) {
        // zero keeps its sign only
    } else if (Exp == 0x7FF) {
        ExtExp = 0x7FFF;
        Mantissa = (1ull << 63) | (Frac << 11);
    } else if (Exp == 0) {
        // A double denormal is a normal extended: shift the fraction up to the integer bit.
        int Shift = 0;
        while (!(Frac & (1ull << 52))) {
            Frac <<= 1;
            ++Shift;
        }
        ExtExp = 1 - 1023 - Shift + 16383;
        Mantissa = Frac << 11;
    } else {
        ExtExp = Exp - 1023 + 16383;
        Mantissa = (1ull << 63) | (Frac << 11);
    }
    for (int i = 0; i < 8; ++i) Out[i] = uint8_t(Mantissa >> (8 * i));
    const uint16_t SignExp = uint16_t((Negative ? 0x8000 : 0) | ExtExp);
    Out[8] = uint8_t(SignExp);
    Out[9] = uint8_t(SignExp >> 8);
}

double ExtendedToDouble(const uint8_t In[10]) {
    uint64_t Mantissa = 0;
    for (int i = 0; i < 8; ++i) Mantissa |= uint64_t(In[i]) << (8 * i);
    const uint16_t SignExp = uint16_t(In[8] | (In[9] << 8));
    const bool Negative = SignExp & 0x8000;
    const int Exp = SignExp & 0x7FFF;
    double R;
    if (Exp == 0x7FFF) {
        R = (Mantissa << 1) ? std::nan("") : INFINITY;
    } else if (Mantissa == 0) {
        R = 0.0;
    } else {
        // ldexp handles overflow to infinity and underflow to zero or denormals.
        R = std::ldexp(double(Mantissa), Exp - 16383 - 63);
    }
    return Negative ? -R : R;
}

// ---- writer

void TComponentStreamWriter::EncodeShortString(std::vector<uint8_t>& Out, const String& Value) {
    // Names and identifiers are plain ASCII as a rule: their bytes are their characters.
    if (Value.size() <= 255 && std::all_of(Value.begin(), Value.end(), [](char16_t C) { return C < 0x80; })) {
        Out.push_back(uint8_t(Value.size()));
        for (char16_t C : Value) Out.push_back(uint8_t(C));
        return;
    }
    std::string U = Utf8Of(Value);
    if (U.size() > 255) U.resize(255);
    Out.push_back(uint8_t(U.size()));
    Out.insert(Out.end(), U.begin(), U.end());
}

void TComponentStreamWriter::EncodeInteger(std::vector<uint8_t>& Out, int32_t Value) {
    if (Value >= -128 && Value <= 127) {
        Out.push_back(uint8_t(TStreamValueType::vaInt8));
        Out.push_back(uint8_t(int8_t(Value)));
    } else if (Value >= -32768 && Value <= 32767) {
        Out.push_back(uint8_t(TStreamValueType::vaInt16));
        const uint16_t V = uint16_t(int16_t(Value));
        Out.push_back(uint8_t(V));
        Out.push_back(uint8_t(V >> 8));
    } else {
        Out.push_back(uint8_t(TStreamValueType::vaInt32));
        PutLE32(Out, uint32_t(Value));
    }
}

void TComponentStreamWriter::EncodeString(std::vector<uint8_t>& Out, const String& Value) {
    const std::string U = Utf8Of(Value);
    const size_t N = Value.size();
    if (U.size() >= 2 * N) {
        Out.push_back(uint8_t(TStreamValueType::vaWString));
        PutLE32(Out, uint32_t(N));
        for (char16_t C : Value) {
            Out.push_back(uint8_t(C));
            Out.push_back(uint8_t(C >> 8));
        }
        return;
    }
    bool HighBytes = false;
    for (unsigned char C : U) HighBytes = HighBytes || C >= 0x80;
    if (HighBytes) {
        Out.push_back(uint8_t(TStreamValueType::vaUTF8String));
        PutLE32(Out, uint32_t(U.size()));
    } else if (U.size() >= 256) {
        Out.push_back(uint8_t(TStreamValueType::vaLString));
        PutLE32(Out, uint32_t(U.size()));
    } else {
        Out.push_back(uint8_t(TStreamValueType::vaString));
        Out.push_back(uint8_t(U.size()));
    }
    Out.insert(Out.end(), U.begin(), U.end());
}

void TComponentStreamWriter::BeginRecord(const String& ClassName, const String& Name) {
    Put({'T', 'P', 'F', '0'});
    BeginChildRecord(ClassName, Name);
}

void TComponentStreamWriter::BeginChildRecord(const String& ClassName, const String& Name) {
    std::vector<uint8_t>& B = Scratch();
    EncodeShortString(B, ClassName);
    EncodeShortString(B, Name);
    Put(B);
}

void TComponentStreamWriter::EndProperties() { Put({0}); }

void TComponentStreamWriter::EndChildren() { Put({0}); }

void TComponentStreamWriter::EndRecord() { Put({0, 0}); }

void TComponentStreamWriter::WriteInteger(const String& Path, int32_t Value) {
    std::vector<uint8_t>& B = Scratch();
    PutPath(B, Path);
    EncodeInteger(B, Value);
    Put(B);
}

void TComponentStreamWriter::WriteBoolean(const String& Path, bool Value) {
    std::vector<uint8_t>& B = Scratch();
    PutPath(B, Path);
    B.push_back(uint8_t(Value ? TStreamValueType::vaTrue : TStreamValueType::vaFalse));
    Put(B);
}

void TComponentStreamWriter::WriteIdent(const String& Path, const String& Ident) {
    std::vector<uint8_t>& B = Scratch();
    PutPath(B, Path);
    B.push_back(uint8_t(TStreamValueType::vaIdent));
    EncodeShortString(B, Ident);
    Put(B);
}

void TComponentStreamWriter::WriteString(const String& Path, const String& Value) {
    std::vector<uint8_t>& B = Scratch();
    PutPath(B, Path);
    EncodeString(B, Value);
    Put(B);
}

void TComponentStreamWriter::WriteFloat(const String& Path, double Value) {
    std::vector<uint8_t>& B = Scratch();
    PutPath(B, Path);
    B.push_back(uint8_t(TStreamValueType::vaExtended));
    uint8_t X[10];
    DoubleToExtended(Value, X);
    B.insert(B.end(), X, X + 10);
    Put(B);
}

void TComponentStreamWriter::WriteSet(const String& Path, const std::vector<String>& Members) {
    std::vector<uint8_t>& B = Scratch();
    PutPath(B, Path);
    B.push_back(uint8_t(TStreamValueType::vaSet));
    for (const String& M : Members) EncodeShortString(B, M);
    B.push_back(0);
    Put(B);
}

void TComponentStreamWriter::WriteBinary(const String& Path, const std::vector<uint8_t>& Data) {
    std::vector<uint8_t>& B = Scratch();
    PutPath(B, Path);
    B.push_back(uint8_t(TStreamValueType::vaBinary));
    PutLE32(B, uint32_t(Data.size()));
    B.insert(B.end(), Data.begin(), Data.end());
    Put(B);
}

void TComponentStreamWriter::WriteStringList(const String& Path, const std::vector<String>& Items) {
    std::vector<uint8_t>& B = Scratch();
    PutPath(B, Path);
    B.push_back(uint8_t(TStreamValueType::vaList));
    for (const String& S : Items) EncodeString(B, S);
    B.push_back(0);
    Put(B);
}

// ---- reader

void TComponentStreamReader::ReadBytes(void* Buffer, uint32_t Count) {
    if (Count == 0) return;
    if (FStream.Read(Buffer, Count) != int64_t(Count)) throw EReadError(SReadError);
}

uint8_t TComponentStreamReader::ReadByte() {
    uint8_t B;
    ReadBytes(&B, 1);
    return B;
}

uint32_t TComponentStreamReader::ReadCount(uint32_t Limit) {
    uint8_t B[4];
    ReadBytes(B, 4);
    const uint32_t N = uint32_t(B[0]) | uint32_t(B[1]) << 8 | uint32_t(B[2]) << 16 | uint32_t(B[3]) << 24;
    if (N > Limit) throw EReadError(SInvalidPropertyValue);
    // A count larger than what is left cannot be satisfied: refuse before allocating for it.
    const int64_t Left = FStream.Size() - FStream.Position();
    if (int64_t(N) > Left) throw EReadError(SReadError);
    return N;
}

String TComponentStreamReader::ReadShortString() {
    const uint8_t N = ReadByte();
    uint8_t Bytes[255];
    ReadBytes(Bytes, N);
    return TextOfBytes(Bytes, N);
}

TStreamValue TComponentStreamReader::ReadValue(bool InList) {
    TStreamValue V;
    V.Type = TStreamValueType(ReadByte());
    switch (V.Type) {
        case TStreamValueType::vaInt8:
            V.Int = int8_t(ReadByte());
            break;
        case TStreamValueType::vaInt16: {
            uint8_t B[2];
            ReadBytes(B, 2);
            V.Int = int16_t(uint16_t(B[0] | B[1] << 8));
            break;
        }
        case TStreamValueType::vaInt32: {
            uint8_t B[4];
            ReadBytes(B, 4);
            V.Int = int32_t(uint32_t(B[0]) | uint32_t(B[1]) << 8 | uint32_t(B[2]) << 16 | uint32_t(B[3]) << 24);
            break;
        }
        case TStreamValueType::vaExtended: {
            uint8_t X[10];
            ReadBytes(X, 10);
            V.Float = ExtendedToDouble(X);
            break;
        }
        case TStreamValueType::vaString:
        case TStreamValueType::vaIdent:
            V.Text = ReadShortString();
            break;
        case TStreamValueType::vaLString:
        case TStreamValueType::vaUTF8String: {
            std::vector<uint8_t> Bytes(ReadCount(FLimits.MaxStringBytes));
            ReadBytes(Bytes.data(), uint32_t(Bytes.size()));
            V.Text = TextOfBytes(Bytes);
            break;
        }
        case TStreamValueType::vaWString: {
            const uint32_t N = ReadCount(FLimits.MaxStringBytes / 2);
            if (int64_t(N) * 2 > FStream.Size() - FStream.Position()) throw EReadError(SReadError);
            std::vector<uint8_t> Bytes(size_t(N) * 2);
            ReadBytes(Bytes.data(), uint32_t(Bytes.size()));
            V.Text.resize(N);
            for (uint32_t i = 0; i < N; ++i) V.Text[i] = char16_t(Bytes[2 * i] | Bytes[2 * i + 1] << 8);
            break;
        }
        case TStreamValueType::vaFalse:
        case TStreamValueType::vaTrue:
            break;
        case TStreamValueType::vaBinary: {
            V.Bytes.resize(ReadCount(FLimits.MaxBinaryBytes));
            ReadBytes(V.Bytes.data(), uint32_t(V.Bytes.size()));
            break;
        }
        case TStreamValueType::vaSet:
            for (;;) {
                String M = ReadShortString();
                if (M.empty()) break;
                if (V.Members.size() >= FLimits.MaxSetMembers) throw EReadError(SInvalidPropertyValue);
                V.Members.push_back(std::move(M));
            }
            break;
        case TStreamValueType::vaList:
            // Lists hold plain values only; a list inside a list is not a form these records use.
            if (InList) throw EReadError(SInvalidPropertyValue);
            for (;;) {
                uint8_t Next;
                ReadBytes(&Next, 1);
                if (Next == 0) break;
                FStream.Seek(-1, soCurrent);
                if (FListItems >= FLimits.MaxListItems) throw EReadError(SInvalidPropertyValue);
                ++FListItems;
                V.Items.push_back(ReadValue(true));
            }
            break;
        default:
            throw EReadError(SInvalidPropertyValue);
    }
    return V;
}

TStreamRecord TComponentStreamReader::ReadRecord() {
    char Sig[4];
    if (FStream.Read(Sig, 4) != 4 || std::memcmp(Sig, "TPF0", 4) != 0) throw EFilerError(SInvalidStreamFormat);
    TStreamRecord R;
    FListItems = 0;
    FComponents = 0;
    ReadBody(R, 0);
    return R;
}

void TComponentStreamReader::ReadBody(TStreamRecord& R, uint32_t Depth) {
    if (++FComponents > FLimits.MaxComponents || Depth > FLimits.MaxDepth) throw EFilerError(SInvalidStreamFormat);
    // A child may start with the filer flags (high nibble F): inherited, inline, and a position
    // among its siblings that follows as an integer. They change nothing here.
    uint8_t First = ReadByte();
    if ((First & 0xF0) == 0xF0) {
        if (First & 0x02) {
            if (!ReadValue(false).IsInteger()) throw EReadError(SInvalidPropertyValue);
        }
        First = ReadByte();
    }
    uint8_t Bytes[255];
    ReadBytes(Bytes, First);
    R.ClassName = TextOfBytes(Bytes, First);
    R.Name = ReadShortString();
    for (;;) {
        String Path = ReadShortString();
        if (Path.empty()) break;
        if (R.Properties.size() >= FLimits.MaxProperties) throw EReadError(SInvalidPropertyValue);
        TStreamProperty P;
        P.Path = std::move(Path);
        P.Value = ReadValue(false);
        R.Properties.push_back(std::move(P));
    }
    for (;;) {
        uint8_t Next;
        ReadBytes(&Next, 1);
        if (Next == 0) break;
        FStream.Seek(-1, soCurrent);
        R.Children.emplace_back();
        ReadBody(R.Children.back(), Depth + 1);
    }
}
