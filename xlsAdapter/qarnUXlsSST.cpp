// The shared string table: loading, adding, ordering and reference counts.
#include "xlsAdapter/qarnUXlsSST.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include "xlsAdapter/qarnUXlsBaseRecordsChecks.h"
#include "xlsAdapter/qarnUXlsOtherRecords.h"
#include "xlsAdapter/qarnUXlsStrings.h"
#include "xlsAdapter/qarnUXlsSortedSearch.h"

namespace {
constexpr int RefCountOfs = 0;
constexpr int IndexOfs = 10;

// The tables alive, by handle; slot 0 stays empty. Read without a lock, changed under one.
constexpr uint32_t MaxTables = 1u << 16;
std::atomic<TSST*> Tables[MaxTables];
std::mutex TablesLock;
uint32_t NextHandle = 1;

uint32_t TakeHandle(TSST* Table) {
    std::lock_guard<std::mutex> Guard(TablesLock);
    for (uint32_t Tried = 1; Tried < MaxTables; ++Tried) {
        const uint32_t H = NextHandle;
        NextHandle = NextHandle + 1 < MaxTables ? NextHandle + 1 : 1;
        if (!Tables[H].load(std::memory_order_relaxed)) {
            Tables[H].store(Table, std::memory_order_release);
            return H;
        }
    }
    throw Exception(ErrLogicalError);
}
}  // namespace

// The buffer is reserved when the first text arrives (a loaded table reserves what it holds).
TSST::TSST() : FHandle(TakeHandle(this)) {}

TSST::~TSST() {
    std::lock_guard<std::mutex> Guard(TablesLock);
    Tables[FHandle].store(nullptr, std::memory_order_release);
}

TSST* TSST::FromHandle(uint32_t aHandle) {
    return aHandle > 0 && aHandle < MaxTables ? Tables[aHandle].load(std::memory_order_acquire) : nullptr;
}

int64_t TSST::Items(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListError(u"List index out of bounds (%d)", {Index});
    Order();
    return FList[Index];
}

uint8_t* TSST::GetEntry(int64_t aEntry) { return FBuffer.data() + aEntry; }

const uint8_t* TSST::GetEntry(int64_t aEntry) const { return FBuffer.data() + aEntry; }

int64_t TSST::AppendEntry(std::span<const uint8_t> StoredString) {
    const size_t Needed = FBuffer.size() + EntryHeaderSize + StoredString.size();
    // Text cells keep 32-bit entry offsets.
    if (Needed >= UINT32_MAX) throw Exception(ErrInvalidStringRecord);
    if (Needed > FBuffer.capacity()) {
        // The buffer grows in whole steps, so adding texts rarely moves it.
        const size_t Steps = (Needed - FBuffer.capacity() + BufferStep - 1) / BufferStep;
        FBuffer.reserve(FBuffer.capacity() + Steps * BufferStep);
    }
    const int64_t Entry = static_cast<int64_t>(FBuffer.size());
    FBuffer.resize(FBuffer.size() + EntryHeaderSize, 0);
    FBuffer.insert(FBuffer.end(), StoredString.begin(), StoredString.end());
    return Entry;
}

int64_t TSST::StringLength(int64_t aEntry) const {
    const uint8_t* P = GetEntry(aEntry) + EntryHeaderSize;
    const int64_t Chars = GetWord(P, 0);
    const uint8_t Flags = P[2];
    int64_t Result = 3 + Chars * ((Flags & xlsstr::Wide) ? 2 : 1);
    int Pos = 3;
    if (Flags & xlsstr::RichText) {
        Result += 2 + 4 * int64_t(GetWord(P, Pos));
        Pos += 2;
    }
    if (Flags & xlsstr::FarEast) Result += 4 + int64_t(GetCardinal(P, Pos));
    return Result;
}

int TSST::CompareEntries(int64_t A, int64_t B) const {
    const int64_t LenA = StringLength(A), LenB = StringLength(B);
    if (LenA != LenB) return LenA < LenB ? -1 : 1;
    const int C = std::memcmp(GetEntry(A) + EntryHeaderSize, GetEntry(B) + EntryHeaderSize, static_cast<size_t>(LenA));
    return C < 0 ? -1 : (C > 0 ? 1 : 0);
}

namespace {

// The stored size of the string (2-byte count) at Pos of Piece when all of it lies in Piece, else 0.
int64_t WholeStringSize(const TBaseRecord& Piece, int Pos) {
    const std::span<const uint8_t> Data = Piece.DataSpan();
    if (Pos < 0 || int64_t(Pos) + 3 > int64_t(Data.size())) return 0;
    const uint8_t* P = Data.data() + Pos;
    const uint8_t Flags = P[2];
    int64_t Size = 3 + int64_t(GetWord(P, 0)) * ((Flags & xlsstr::Wide) ? 2 : 1);
    int64_t Head = 3;
    if (Flags & xlsstr::RichText) {
        if (Pos + Head + 2 > int64_t(Data.size())) return 0;
        Size += 2 + 4 * int64_t(GetWord(P, int(Head)));
        Head += 2;
    }
    if (Flags & xlsstr::FarEast) {
        if (Pos + Head + 4 > int64_t(Data.size())) return 0;
        Size += 4 + int64_t(GetCardinal(P, int(Head)));
    }
    return Pos + Size <= int64_t(Data.size()) ? Size : 0;
}

}  // namespace

void TSST::Load(const TSSTRecord& aSSTRecord) {
    const TBaseRecord* Piece = &aSSTRecord;
    int Pos = 8;
    // Every string takes at least 3 bytes: room is reserved only for strings the data can hold.
    const int64_t ChainBytes = ChainBytesFrom(Piece, Pos);
    const size_t Strings = static_cast<size_t>(std::min<int64_t>(aSSTRecord.Count, ChainBytes / 3));
    FList.reserve(FList.size() + Strings);
    FBuffer.reserve(FBuffer.size() + static_cast<size_t>(ChainBytes) + Strings * EntryHeaderSize);
    for (uint32_t I = 0; I < aSSTRecord.Count; ++I) {
        // A string that starts on the next piece starts at its first byte.
        if (Pos == Piece->DataSize() && Piece->Continue) {
            Piece = Piece->Continue.get();
            Pos = 0;
        }
        // A string wholly inside one piece is stored as it stands there; one split across
        // pieces is put together first.
        if (const int64_t Size = WholeStringSize(*Piece, Pos); Size > 0) {
            FList.push_back(static_cast<uint32_t>(AppendEntry(Piece->DataSpan(Pos, int(Size)))));
            Pos += int(Size);
        } else {
            const TExcelString S(2, Piece, Pos);
            FList.push_back(static_cast<uint32_t>(AppendEntry(S.Bytes())));
        }
    }
}

bool TSST::Find(int64_t aEntry, int& Index) const {
    Order();
    return FindSorted(FList.begin(), FList.end(), [this, aEntry](int64_t E) { return CompareEntries(E, aEntry); },
                      Index);
}

void TSST::Order() const {
    if (!FOrderPending) return;
    FOrderPending = false;
    std::stable_sort(FList.begin(), FList.end(), [this](int64_t A, int64_t B) { return CompareEntries(A, B) < 0; });
}

int TSST::AddString(const String& s, const TRTFRunList& RTFRuns) {
    if (s.size() > 0xFFFF || RTFRuns.size() > 0xFFFF) throw Exception(ErrInvalidStringRecord);
    const bool Wide = IsWide(s);
    std::vector<uint8_t> Stored;
    Stored.reserve(5 + s.size() * (Wide ? 2 : 1) + 4 * RTFRuns.size());
    auto Put16 = [&Stored](uint32_t V) {
        Stored.push_back(static_cast<uint8_t>(V));
        Stored.push_back(static_cast<uint8_t>(V >> 8));
    };
    Put16(static_cast<uint32_t>(s.size()));
    Stored.push_back(static_cast<uint8_t>((Wide ? xlsstr::Wide : 0) | (RTFRuns.empty() ? 0 : xlsstr::RichText)));
    if (!RTFRuns.empty()) Put16(static_cast<uint32_t>(RTFRuns.size()));
    for (char16_t C : s) {
        if (Wide) Put16(C);
        else Stored.push_back(static_cast<uint8_t>(C));
    }
    for (const TRTFRun& Run : RTFRuns) {
        Put16(Run.FirstChar);
        Put16(Run.FontIndex);
    }

    const size_t OldSize = FBuffer.size();
    const int64_t Entry = AppendEntry(Stored);
    int Index;
    if (Find(Entry, Index)) {
        FBuffer.resize(OldSize);   // the text is there already: the new bytes are dropped
        AddRef(FList[Index]);
    } else {
        FList.insert(FList.begin() + Index, static_cast<uint32_t>(Entry));
        SetCardinal(GetEntry(Entry), RefCountOfs, 1);
    }
    return Index;
}

void TSST::FixRefs() {
    FList.erase(std::remove_if(FList.begin(), FList.end(), [this](int64_t E) { return RefCount(E) == 0; }), FList.end());
}

uint32_t TSST::RefCount(int64_t aEntry) const { return GetCardinal(GetEntry(aEntry), RefCountOfs); }

void TSST::AddRef(int64_t aEntry) {
    // 32 bits: no workbook holds as many cells, so the count cannot wrap.
    IncCardinal(GetEntry(aEntry), RefCountOfs, 1);
}

void TSST::Release(int64_t aEntry) {
    if (RefCount(aEntry) > 0) IncCardinal(GetEntry(aEntry), RefCountOfs, -1);
}

uint32_t TSST::EntryIndex(int64_t aEntry) const { return GetCardinal(GetEntry(aEntry), IndexOfs); }

namespace {

// Where an entry's parts lie: its characters (8 or 16 bits each) from TextPos, then Runs runs of
// 4 bytes, counting from the character count.
struct TEntryLayout {
    int Chars = 0;
    bool Wide = false;
    int Runs = 0;
    int TextPos = 3;
};

TEntryLayout LayoutOf(const uint8_t* P) {
    TEntryLayout L;
    L.Chars = GetWord(P, 0);
    const uint8_t Flags = P[2];
    L.Wide = (Flags & xlsstr::Wide) != 0;
    if (Flags & xlsstr::RichText) {
        L.Runs = GetWord(P, L.TextPos);
        L.TextPos += 2;
    }
    if (Flags & xlsstr::FarEast) L.TextPos += 4;
    return L;
}

String TextOf(const uint8_t* P, const TEntryLayout& L) {
    String Text(size_t(L.Chars), u'\0');
    const uint8_t* Chars = P + L.TextPos;
    if (L.Wide)
        for (int I = 0; I < L.Chars; ++I) Text[size_t(I)] = static_cast<char16_t>(GetWord(Chars, 2 * I));
    else
        for (int I = 0; I < L.Chars; ++I) Text[size_t(I)] = Chars[I];
    return Text;
}

}  // namespace

String TSST::EntryText(int64_t aEntry) const {
    const uint8_t* P = GetEntry(aEntry) + EntryHeaderSize;
    return TextOf(P, LayoutOf(P));
}

TRichString TSST::EntryValue(int64_t aEntry) const {
    const uint8_t* P = GetEntry(aEntry) + EntryHeaderSize;
    const TEntryLayout L = LayoutOf(P);
    TRichString Result;
    Result.Value = TextOf(P, L);
    const int RunsPos = L.TextPos + (L.Wide ? 2 : 1) * L.Chars;
    Result.RTFRuns.resize(size_t(L.Runs));
    for (int I = 0; I < L.Runs; ++I) {
        Result.RTFRuns[size_t(I)].FirstChar = GetWord(P, RunsPos + 4 * I);
        Result.RTFRuns[size_t(I)].FontIndex = GetWord(P, RunsPos + 4 * I + 2);
    }
    return Result;
}
