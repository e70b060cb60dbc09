// Writing the shared string table: the SST record split into CONTINUE records of at most 8224
// data bytes, and the EXTSST index.
//
// Characters of a string that does not fit its record continue in the next CONTINUE record,
// which starts with a flag byte giving the width of the characters it carries. A 16-bit string
// is written 8-bit in every chunk whose leading characters are 255 or below and at least as many
// as would fit 16-bit. Run and far-east bytes continue without flag bytes, in whole multiples of
// 4 bytes.
#include <algorithm>
#include <cstring>
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"
#include "xlsAdapter/qarnUXlsSST.h"
#include "xlsAdapter/qarnUXlsStrings.h"

namespace {

constexpr int RecordBufferSize = 4 + MaxRecordDataSize;
// A string never starts in the last bytes of a record.
constexpr int MinRoomForString = 32;

constexpr int StreamPosOfs = 4;
constexpr int RecordOfsOfs = 8;
constexpr int IndexOfs = 10;

// One record being filled, written out (or only counted, without a stream) when full.
class TRecordBuffer {
public:
    explicit TRecordBuffer(TOle2File* aStream) : Stream(aStream), RecordStart(aStream ? aStream->Position() : 0) {
        Begin(0x00FC);
    }

    int Free() const { return RecordBufferSize - Filled; }

    void Begin(Word Id) {
        SetWord(Buf, 0, Id);
        SetWord(Buf, 2, 0);
        Buf[4] = Buf[5] = 0;
        Filled = 4;
    }
    // Writes the record out and begins a CONTINUE record.
    void Flush() {
        SetWord(Buf, 2, static_cast<uint32_t>(Filled - 4));
        if (Stream) Stream->WriteMem(Buf, Filled);
        Written += Filled;
        RecordStart += Filled;
        Begin(recid::Continue);
    }
    void Put8(uint8_t V) { Buf[Filled++] = V; }
    void Put16(uint32_t V) {
        SetWord(Buf, Filled, V);
        Filled += 2;
    }
    void Put32(uint32_t V) {
        SetCardinal(Buf, Filled, V);
        Filled += 4;
    }
    void PutBytes(const uint8_t* Src, int Count) {
        std::memcpy(Buf + Filled, Src, Count);
        Filled += Count;
    }
    // Bytes without flag bytes, in pieces of whole multiples of 4 bytes that fit the free room.
    void PutPieces(const uint8_t* Src, int64_t Size) {
        while (Size > 0) {
            const int Room = (Free() / 4) * 4;
            if (Room == 0) {
                Flush();
                continue;
            }
            const int Count = static_cast<int>(std::min<int64_t>(Size, Room));
            PutBytes(Src, Count);
            Src += Count;
            Size -= Count;
        }
    }

    TOle2File* Stream;
    int64_t RecordStart;    // stream position of the record being filled
    int64_t Written = 0;
    uint8_t Buf[RecordBufferSize];
    int Filled = 0;
};

// The characters of one string, chunk by chunk.
void PutCharacters(TRecordBuffer& R, const uint8_t* Chars, int CharCount, bool WideString, int FlagPos,
                   uint8_t StringFlags) {
    if (CharCount == 0) return;   // the string keeps its own flags
    int Done = 0;
    bool First = true;
    for (;;) {
        const int Room = R.Free();
        const int Remaining = CharCount - Done;
        int Count;
        bool WideChunk = false;
        if (!WideString) {
            Count = std::min(Room, Remaining);
        } else {
            const int Fit8 = std::min(Room, Remaining);
            int Narrow = 0;
            while (Narrow < Fit8 && Chars[2 * (Done + Narrow) + 1] == 0) ++Narrow;
            const int Fit16 = std::min(Room / 2, Remaining);
            WideChunk = Narrow < Fit16;
            Count = WideChunk ? Fit16 : Narrow;
        }
        R.Buf[FlagPos] = First ? static_cast<uint8_t>((StringFlags & ~xlsstr::Wide) | (WideChunk ? xlsstr::Wide : 0))
                               : static_cast<uint8_t>(WideChunk ? 1 : 0);
        if (!WideString) {
            R.PutBytes(Chars + Done, Count);
        } else if (WideChunk) {
            R.PutBytes(Chars + 2 * Done, 2 * Count);
        } else {
            for (int I = 0; I < Count; ++I) R.Put8(Chars[2 * (Done + I)]);
        }
        Done += Count;
        if (Done >= CharCount) return;
        R.Flush();
        FlagPos = R.Filled;
        R.Put8(0);
        First = false;
    }
}

}  // namespace

int64_t TSST::WriteTable(TOle2File* DataStream, bool Remember) {
    Order();
    uint64_t TotalRefs = 0;
    for (size_t I = 0; I < FList.size(); ++I) {
        const uint32_t Refs = RefCount(FList[I]);
        if (Refs == 0) throw EAssertionFailed(u"Refs should be >0");
        if (Remember) SetCardinal(GetEntry(FList[I]), IndexOfs, static_cast<uint32_t>(I));
        TotalRefs += Refs;
    }

    auto R = std::make_unique<TRecordBuffer>(DataStream);
    R->Put32(static_cast<uint32_t>(std::min<uint64_t>(TotalRefs, 0xFFFFFFFFu)));
    R->Put32(static_cast<uint32_t>(FList.size()));

    for (int64_t Entry : FList) {
        if (R->Free() < MinRoomForString) R->Flush();
        if (Remember) {
            SetCardinal(GetEntry(Entry), StreamPosOfs, static_cast<uint32_t>(R->RecordStart + R->Filled));
            SetWord(GetEntry(Entry), RecordOfsOfs, static_cast<uint32_t>(R->Filled));
        }
        const uint8_t* P = GetEntry(Entry) + EntryHeaderSize;
        const int CharCount = GetWord(P, 0);
        const uint8_t Flags = P[2];
        int Pos = 3;
        R->Put16(static_cast<uint32_t>(CharCount));
        const int FlagPos = R->Filled;
        R->Put8(Flags);
        int Runs = 0;
        uint32_t FarEastSize = 0;
        if (Flags & xlsstr::RichText) {
            Runs = GetWord(P, Pos);
            R->Put16(static_cast<uint32_t>(Runs));
            Pos += 2;
        }
        if (Flags & xlsstr::FarEast) {
            FarEastSize = GetCardinal(P, Pos);
            R->Put32(FarEastSize);
            Pos += 4;
        }
        const bool Wide = (Flags & xlsstr::Wide) != 0;
        PutCharacters(*R, P + Pos, CharCount, Wide, FlagPos, Flags);
        Pos += CharCount * (Wide ? 2 : 1);
        R->PutPieces(P + Pos, 4 * int64_t(Runs));
        Pos += 4 * Runs;
        R->PutPieces(P + Pos, FarEastSize);
    }
    R->Flush();
    return R->Written;
}

void TSST::SaveToStream(TOle2File& DataStream) {
    WriteTable(&DataStream, true);
    WriteExtSST(DataStream);
}

namespace {

int StringsPerBucket(int Count) { return std::max(8, Count / 128 + 1); }

int Buckets(int Count) { return Count == 0 ? 0 : (Count - 1) / StringsPerBucket(Count) + 1; }

}  // namespace

void TSST::WriteExtSST(TOle2File& DataStream) const {
    Order();
    const int PerBucket = StringsPerBucket(Count());
    const int N = Buckets(Count());
    DataStream.WriteHeader(recid::ExtSST, static_cast<Word>(2 + 8 * N));
    DataStream.Write16(static_cast<Word>(PerBucket));
    for (int I = 0; I < N; ++I) {
        const uint8_t* E = GetEntry(FList[static_cast<size_t>(I) * PerBucket]);
        DataStream.Write32(GetCardinal(E, StreamPosOfs));
        DataStream.Write16(GetWord(E, RecordOfsOfs));
        DataStream.Write16(0);
    }
}

int64_t TSST::TotalSize() const {
    // Measuring runs the writer without a stream and without remembering anything.
    return const_cast<TSST*>(this)->WriteTable(nullptr, false) + 6 + 8 * int64_t(Buckets(Count()));
}
