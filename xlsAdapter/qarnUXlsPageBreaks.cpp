// Manual page breaks.
#include "xlsAdapter/qarnUXlsPageBreaks.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"

#include <algorithm>
#include <vector>
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsBaseRecordsChecks.h"

QARN_RECORD_CLASS_TYPE(THPageBreakRecord)
QARN_RECORD_CLASS_TYPE(TVPageBreakRecord)

namespace {
const TRecordClassRegistration Registrations[] = {
    {{recid::HPageBreaks}, &CreateRecord<THPageBreakRecord>},
    {{recid::VPageBreaks}, &CreateRecord<TVPageBreakRecord>},
};

constexpr int BreakSize = 6;
constexpr int MaxBreaksInRecord = (MaxRecordDataSize - 2) / BreakSize;

// The three words of break Index of a page-break record.
std::array<Word, 3> BreakWords(const TBaseRecord& R, int Index) {
    const int Pos = 2 + BreakSize * Index;
    if (Index < 0) RaiseInvalidRecord(R.Id);
    R.RequireDataSize(int64_t(Pos) + BreakSize);
    return {R.ReadWord(Pos), R.ReadWord(Pos + 2), R.ReadWord(Pos + 4)};
}

}  // namespace

Word THPageBreakRecord::Count() const { return ReadWord(0); }

THBreakData THPageBreakRecord::BreakData(int Index) const {
    const std::array<Word, 3> W = BreakWords(*this, Index);
    return THBreakData{W[0], W[1], W[2]};
}

Word TVPageBreakRecord::Count() const { return ReadWord(0); }

TVBreakData TVPageBreakRecord::BreakData(int Index) const {
    const std::array<Word, 3> W = BreakWords(*this, Index);
    return TVBreakData{W[0], W[1], W[2]};
}

// ---------------------------------------------------------------------------------------------
// The lists
// ---------------------------------------------------------------------------------------------
template <class TEntry, class TRecord>
int TPageBreakList<TEntry, TRecord>::Add(std::unique_ptr<TEntry> aEntry) {
    FSorted = false;
    return this->DoAdd(std::move(aEntry));
}

template <class TEntry, class TRecord>
void TPageBreakList<TEntry, TRecord>::Insert(int Index, std::unique_ptr<TEntry> aEntry) {
    this->DoInsert(Index, std::move(aEntry));
}

template <class TEntry, class TRecord>
void TPageBreakList<TEntry, TRecord>::Sort() {
    std::stable_sort(this->FList.begin(), this->FList.end(),
                     [](const std::unique_ptr<TEntry>& A, const std::unique_ptr<TEntry>& B) { return A->Key() < B->Key(); });
    FSorted = true;
}

template <class TEntry, class TRecord>
bool TPageBreakList<TEntry, TRecord>::Find(int Key, int& Index) {
    if (!FSorted) Sort();
    auto It = std::partition_point(this->FList.begin(), this->FList.end(),
                                   [Key](const std::unique_ptr<TEntry>& E) { return E->Key() < Key; });
    Index = static_cast<int>(It - this->FList.begin());
    return It != this->FList.end() && (*It)->Key() == Key;
}

template <class TEntry, class TRecord>
bool TPageBreakList<TEntry, TRecord>::HasKey(int Key) {
    int Index;
    return Find(Key, Index);
}

template <class TEntry, class TRecord>
void TPageBreakList<TEntry, TRecord>::AddKey(int Key) {
    if (this->Count() > MaxBreaks) throw Exception(ErrTooManyPageBreaks);
    int Index;
    if (!Find(Key, Index)) Insert(Index, std::make_unique<TEntry>(TEntry::ForKey(static_cast<Word>(Key))));
}

template <class TEntry, class TRecord>
void TPageBreakList<TEntry, TRecord>::DeleteKey(int Key) {
    int Index;
    if (Find(Key, Index)) this->Delete(Index);
}

template <class TEntry, class TRecord>
void TPageBreakList<TEntry, TRecord>::AddRecord(std::unique_ptr<TRecord> Record) {
    const int N = Record->Count();
    for (int I = 0; I < N; ++I) {
        auto Entry = std::make_unique<TEntry>(Record->BreakData(I));
        int Index;
        if (Find(Entry->Key(), Index)) continue;
        // One record holds every break of a kind: more than it can carry could not be saved.
        if (this->Count() >= MaxBreaksInRecord) throw Exception(ErrTooManyPageBreaks);
        Insert(Index, std::move(Entry));
    }
}

template <class TEntry, class TRecord>
void TPageBreakList<TEntry, TRecord>::CopyFrom(const TPageBreakList& List) {
    const int N = List.Count();
    for (int I = 0; I < N; ++I) Add(List.Items(I)->CopyTo());
}

template <class TEntry, class TRecord>
void TPageBreakList<TEntry, TRecord>::InsertKeys(int Dest, int Count, int MaxKey) {
    int First;
    Find(Dest, First);
    // Every key is checked before any moves, so a failure leaves the list as it was.
    for (int I = First; I < this->Count(); ++I) {
        const int64_t NewKey = int64_t(this->Items(I)->Key()) + Count;
        if (NewKey < 0 || NewKey > MaxKey) throw Exception(ErrTooManyEntries, {NewKey, MaxKey});
    }
    for (int I = First; I < this->Count(); ++I) {
        TEntry* E = this->Items(I);
        E->SetKey(static_cast<Word>(E->Key() + Count));
    }
}

template <class TEntry, class TRecord>
void TPageBreakList<TEntry, TRecord>::DeleteKeys(int Dest, int Count) {
    int First;
    Find(Dest, First);
    for (int I = this->Count() - 1; I >= First; --I) {
        TEntry* E = this->Items(I);
        if (E->Key() < int64_t(Dest) + Count) this->Delete(I);
        else E->SetKey(static_cast<Word>(E->Key() - Count));
    }
}

template <class TEntry, class TRecord>
void TPageBreakList<TEntry, TRecord>::SaveKeyRangeToStream(TOle2File& DataStream, int First, int Last) {
    if (this->Count() == 0) return;
    Sort();
    std::vector<const TEntry*> Written;
    for (int I = 0; I < this->Count(); ++I) {
        const TEntry* E = this->Items(I);
        if (E->Key() >= First && E->Key() <= Last) Written.push_back(E);
    }
    if (Written.empty()) return;
    DataStream.WriteHeader(TEntry::RecordId, static_cast<Word>(2 + BreakSize * Written.size()));
    DataStream.Write16(static_cast<Word>(Written.size()));
    for (const TEntry* E : Written)
        for (Word W : E->Words()) DataStream.Write16(W);
}

template <class TEntry, class TRecord>
void TPageBreakList<TEntry, TRecord>::SaveToStream(TOle2File& DataStream) {
    SaveKeyRangeToStream(DataStream, 0, 0xFFFF);
}

template <class TEntry, class TRecord>
int64_t TPageBreakList<TEntry, TRecord>::TotalKeyRangeSize(int First, int Last) const {
    int64_t N = 0;
    for (int I = 0; I < this->Count(); ++I) {
        const int Key = this->Items(I)->Key();
        if (Key >= First && Key <= Last) ++N;
    }
    return N == 0 ? 0 : 6 + BreakSize * N;
}

template <class TEntry, class TRecord>
int64_t TPageBreakList<TEntry, TRecord>::TotalSize() const {
    return TotalKeyRangeSize(0, 0xFFFF);
}

template class TPageBreakList<THPageBreak, THPageBreakRecord>;
template class TPageBreakList<TVPageBreak, TVPageBreakRecord>;
