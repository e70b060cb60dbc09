#pragma once
// Test helpers for record framing: BIFF8 record bytes, a minimal compound file holding a given
// "Workbook" stream, framing a whole stream into records, and writing records into a new
// compound file and reading the stream back.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>
#include "host/rtl/Streams.h"
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"

namespace xlstest {

// The class of the object a pointer (or smart pointer) holds.
template <class P>
const std::type_info& ClassOf(const P& Pointer) {
    const auto& Object = *Pointer;
    return typeid(Object);
}

// The message of the Exception Fn raises ("" when it raises none).
template <class F>
std::string MessageOf(F&& Fn) {
    try {
        Fn();
    } catch (const Exception& E) {
        return E.what();
    }
    return "";
}

// The engine's message text with its arguments, as UTF-8.
inline std::string Msg(const char16_t* Fmt, std::initializer_list<TVarRec> Args = {}) {
    return StringToUtf8(Format(Fmt, Args));
}

using Bytes = std::vector<uint8_t>;

inline void PutWord(Bytes& B, uint32_t V) {
    B.push_back(static_cast<uint8_t>(V));
    B.push_back(static_cast<uint8_t>(V >> 8));
}
inline void PutCardinal(Bytes& B, uint32_t V) {
    PutWord(B, V & 0xFFFF);
    PutWord(B, V >> 16);
}

// One record frame: header and data.
inline Bytes Frame(Word Id, const Bytes& Data) {
    Bytes B;
    PutWord(B, Id);
    PutWord(B, static_cast<uint32_t>(Data.size()));
    B.insert(B.end(), Data.begin(), Data.end());
    return B;
}
// Count bytes of a repeating pattern, for data whose content does not matter.
inline Bytes Filler(size_t Count, uint8_t Seed = 1) {
    Bytes B(Count);
    for (size_t I = 0; I < Count; ++I) B[I] = static_cast<uint8_t>(Seed + I * 7);
    return B;
}
inline Bytes Concat(std::initializer_list<Bytes> Parts) {
    Bytes B;
    for (const Bytes& P : Parts) B.insert(B.end(), P.begin(), P.end());
    return B;
}

// A compound file (512-byte sectors) whose only stream is "Workbook" with exactly these bytes:
// in the mini stream below 4096 bytes, in ordinary sectors from 4096 on.
inline Bytes BuildCompoundFile(const Bytes& Workbook) {
    constexpr uint32_t End = 0xFFFFFFFE, Free = 0xFFFFFFFF, FatSect = 0xFFFFFFFD;
    const bool Mini = Workbook.size() < 4096;
    const uint32_t Size = static_cast<uint32_t>(Workbook.size());
    const uint32_t DataSectors = Mini ? (((Size + 63) / 64) * 64 + 511) / 512 : (Size + 511) / 512;
    const uint32_t Others = 1 + (Mini ? 1 : 0);   // directory, mini FAT
    uint32_t FatCount = 1;
    while (FatCount * 128 < FatCount + Others + DataSectors) ++FatCount;
    const uint32_t DirSect = FatCount, MiniFatSect = FatCount + 1, DataStart = FatCount + Others;

    std::vector<uint32_t> Fat(FatCount * 128, Free);
    for (uint32_t I = 0; I < FatCount; ++I) Fat[I] = FatSect;
    Fat[DirSect] = End;
    if (Mini) Fat[MiniFatSect] = End;
    for (uint32_t I = 0; I < DataSectors; ++I) Fat[DataStart + I] = I + 1 < DataSectors ? DataStart + I + 1 : End;

    Bytes Out(512, 0);
    const uint8_t Sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(Sig, Sig + 8, Out.begin());
    auto Set16 = [&](size_t Pos, uint32_t V) { Out[Pos] = uint8_t(V); Out[Pos + 1] = uint8_t(V >> 8); };
    auto Set32 = [&](size_t Pos, uint32_t V) { Set16(Pos, V & 0xFFFF); Set16(Pos + 2, V >> 16); };
    Set16(24, 0x3E);
    Set16(26, 3);
    Set16(28, 0xFFFE);
    Set16(30, 9);
    Set16(32, 6);
    Set32(44, FatCount);
    Set32(48, DirSect);
    Set32(56, 4096);
    Set32(60, Mini ? MiniFatSect : End);
    Set32(64, Mini ? 1 : 0);
    Set32(68, End);
    Set32(72, 0);
    for (uint32_t I = 0; I < 109; ++I) Set32(76 + 4 * I, I < FatCount ? I : Free);

    for (uint32_t E : Fat) PutCardinal(Out, E);

    // Directory: the root, "Workbook", two empty entries.
    auto Entry = [&](const char16_t* Name, uint8_t Type, uint32_t Child, uint32_t Start, uint32_t EntrySize) {
        Bytes E(128, 0);
        size_t N = 0;
        for (; Name[N]; ++N) {
            E[2 * N] = uint8_t(Name[N]);
            E[2 * N + 1] = uint8_t(Name[N] >> 8);
        }
        if (N) E[64] = static_cast<uint8_t>(2 * N + 2);
        E[66] = Type;
        E[67] = 1;
        for (size_t P : {68u, 72u}) for (int K = 0; K < 4; ++K) E[P + K] = 0xFF;
        for (int K = 0; K < 4; ++K) E[76 + K] = uint8_t(Child >> (8 * K));
        for (int K = 0; K < 4; ++K) E[116 + K] = uint8_t(Start >> (8 * K));
        for (int K = 0; K < 4; ++K) E[120 + K] = uint8_t(EntrySize >> (8 * K));
        Out.insert(Out.end(), E.begin(), E.end());
    };
    const uint32_t MiniBytes = ((Size + 63) / 64) * 64;
    Entry(u"Root Entry", 5, 1, Mini && Size ? DataStart : End, Mini ? MiniBytes : 0);
    Entry(u"Workbook", 2, Free, Size == 0 ? End : (Mini ? 0 : DataStart), Size);
    Entry(u"", 0, Free, 0, 0);
    Entry(u"", 0, Free, 0, 0);

    if (Mini) {
        const uint32_t MiniSectors = MiniBytes / 64;
        for (uint32_t I = 0; I < 128; ++I) PutCardinal(Out, I < MiniSectors ? (I + 1 < MiniSectors ? I + 1 : End) : Free);
    }
    Bytes Data = Workbook;
    Data.resize(static_cast<size_t>(DataSectors) * 512, 0);
    Out.insert(Out.end(), Data.begin(), Data.end());
    return Out;
}

// A compound file opened over its own memory, with "Workbook" selected.
struct TOpenWorkbook {
    std::unique_ptr<TBytesStream> Stream;
    std::unique_ptr<TOle2File> File;

    explicit TOpenWorkbook(const Bytes& CompoundFile) : Stream(std::make_unique<TBytesStream>(CompoundFile)) {
        File = std::make_unique<TOle2File>(Stream.get());
        File->SelectStream(u"Workbook");
    }
};

inline TOpenWorkbook OpenStream(const Bytes& Workbook) { return TOpenWorkbook(BuildCompoundFile(Workbook)); }

// The bytes a record took in the stream: every piece's header and data (records that keep the
// record after them are framed with ReadRecords instead).
inline int64_t FrameSize(const TBaseRecord& R) {
    int64_t Size = 0;
    for (const TBaseRecord* P = &R; P; P = P->Continue.get()) Size += 4 + P->DataSize();
    return Size;
}

// Reads the first header and then Count records; Header is left at the one after them.
inline std::vector<std::unique_ptr<TBaseRecord>> ReadRecords(TOle2File& File, int Count, TRecordHeader& Header) {
    std::vector<std::unique_ptr<TBaseRecord>> Records;
    uint8_t Head[4];
    File.ReadMem(Head, 4);
    Header = TRecordHeader{GetWord(Head, 0), GetWord(Head, 2)};
    for (int I = 0; I < Count; ++I) Records.push_back(ReadRecordById(File, Header));
    return Records;
}

// Frames the whole selected stream into records (the caller's loop of the workbook reader, run
// to the end of the stream instead of to the last EOF record).
inline std::vector<std::unique_ptr<TBaseRecord>> FrameAll(TOle2File& File) {
    std::vector<std::unique_ptr<TBaseRecord>> Records;
    const int64_t Length = File.Length();
    if (Length < 4) return Records;
    uint8_t Head[4];
    File.ReadMem(Head, 4);
    TRecordHeader Header{GetWord(Head, 0), GetWord(Head, 2)};
    int64_t Consumed = 0;
    for (;;) {
        Records.push_back(ReadRecordById(File, Header));
        Consumed += FrameSize(*Records.back());
        if (Length - Consumed <= 3) break;
    }
    return Records;
}

// Runs Save against a compound file prepared for writing its "Workbook" stream, then returns the
// stream's bytes as a reader of the finished file sees them.
inline Bytes WriteStream(const std::function<void(TOle2File&)>& Save) {
    TBytesStream Source(BuildCompoundFile(Bytes()));
    TBytesStream Out;
    {
        TOle2File Writer(&Source);
        Writer.PrepareForWrite(&Out, u"Workbook", {});
        Save(Writer);
        Writer.Close();
    }
    Out.SetPosition(0);
    TOle2File Reader(&Out);
    Reader.SelectStream(u"Workbook");
    Bytes Result(static_cast<size_t>(Reader.Length()));
    if (!Result.empty()) Reader.ReadMem(Result.data(), static_cast<int64_t>(Result.size()));
    return Result;
}

// The written stream less the zero bytes the compound file pads short streams with.
inline Bytes WithoutPadding(Bytes Written, size_t MeaningfulSize) {
    Written.resize(std::min(Written.size(), MeaningfulSize));
    return Written;
}

}  // namespace xlstest
