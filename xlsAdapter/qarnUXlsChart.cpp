// Chart substreams: the chart records, the record list with its AI cache, and TVeskChart.
#include "xlsAdapter/qarnUXlsChart.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"
#include "xlsAdapter/qarnUXlsRecordCast.h"
#include <algorithm>
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsBaseRecordsSettings.h"
#include "xlsAdapter/qarnUXlsFormula.h"
#include "xlsAdapter/qarnUXlsOtherRecords.h"
#include "xlsAdapter/qarnUXlsSST.h"
#include "xlsAdapter/qarnUXlsTokenArray.h"

namespace {

constexpr int AIFixedSize = 8;   // flags, source kind, number format and formula size

}  // namespace

void RegisterChartRecordClasses() {
    static const TRecordClassRegistration Registrations[] = {
        {{recid::ChartBegin}, &CreateRecord<TBeginRecord>},
        {{recid::ChartEnd}, &CreateRecord<TEndRecord>},
        {{recid::ChartAI}, &CreateRecord<TChartAIRecord>},
    };
    RegisterRecordClasses(Registrations);
}

// ---------------------------------------------------------------------------------------------
// TChartAIRecord
// ---------------------------------------------------------------------------------------------
TChartAIRecord::TChartAIRecord(Word aId, Word aDataSize, TRecordData aData)
    : TChartRecord(aId, aDataSize, std::move(aData)), Flags(0), FLen(0) {
    // The formula must lie inside the data this record really holds.
    if (DataSize() < AIFixedSize) throw Exception(ErrRecordIdInvalid, {int(Id)});
    Flags = ReadWord(0);
    FLen = ReadWord(6);
    if (AIFixedSize + int(FLen) > int(DataSize())) throw Exception(ErrRecordIdInvalid, {int(Id)});
}

uint8_t* TChartAIRecord::FormulaBytes() { return MutableDataSpan(0, AIFixedSize + FLen).data(); }

template <class TWalk>
void TChartAIRecord::Arrange(uint8_t* Buffer, TWalk Walk) const {
    if (FLen == 0) return;
    try {
        Walk(Buffer, int64_t(AIFixedSize), int64_t(AIFixedSize) + FLen);   // writes only when it finishes
    } catch (const ETokenException& E) {
        throw Exception(ErrChartFormulaToken, {E.Token});
    }
}

void TChartAIRecord::ArrangeCopyRowsAndCols(int RowOffset, int ColOffset) {
    Arrange(FormulaBytes(), [&](uint8_t* D, int64_t Start, int64_t End) {
        TSheetInfo Info;   // InsSheet and FormulaSheet -1, no callbacks, no names
        ArrangeTokensInsertRowsAndCols(D, Start, End, 0, 0, RowOffset, 0, 0, ColOffset, Info, true);
    });
}

void TChartAIRecord::InsertWalk(uint8_t* Buffer, int aRowPos, int aRowCount, int aColPos, int aColCount,
                                const TSheetInfo& SheetInfo) const {
    Arrange(Buffer, [&](uint8_t* D, int64_t Start, int64_t End) {
        ArrangeTokensInsertRowsAndCols(D, Start, End, aRowPos, aRowCount, 0, aColPos, aColCount, 0, SheetInfo, true);
    });
}

void TChartAIRecord::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                              const TSheetInfo& SheetInfo) {
    InsertWalk(FormulaBytes(), aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
}

void TChartAIRecord::CheckInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                            const TSheetInfo& SheetInfo) const {
    std::vector<uint8_t> Copy(DataSpan().begin(), DataSpan().end());
    InsertWalk(Copy.data(), aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
}

void TChartAIRecord::ArrangeCopySheet(const TSheetInfo& SheetInfo) {
    Arrange(FormulaBytes(), [&](uint8_t* D, int64_t Start, int64_t End) {
        ArrangeTokensCopySheet(D, Start, End, SheetInfo, SheetInfo.Names);
    });
}

void TChartAIRecord::ArrangeNameIndexes(const TNameIndexMap& Map) {
    Arrange(FormulaBytes(), [&](uint8_t* D, int64_t Start, int64_t End) { ArrangeTokensNameIndexes(D, Start, End, Map); });
}

// ---------------------------------------------------------------------------------------------
// TChartAIRecordCache
// ---------------------------------------------------------------------------------------------
TChartAIRecord* TChartAIRecordCache::Items(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListError(u"List index out of bounds (%d)", {Index});
    return FItems[static_cast<size_t>(Index)];
}

void TChartAIRecordCache::Remove(const TChartAIRecord* aRecord) {
    const auto It = std::find(FItems.rbegin(), FItems.rend(), aRecord);
    if (It != FItems.rend()) FItems.erase(std::next(It).base());
}

void TChartAIRecordCache::ArrangeCopyRowsAndCols(int RowOffset, int ColOffset) {
    for (TChartAIRecord* R : FItems) R->ArrangeCopyRowsAndCols(RowOffset, ColOffset);
}

void TChartAIRecordCache::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                                   const TSheetInfo& SheetInfo) {
    for (TChartAIRecord* R : FItems) R->ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
}

void TChartAIRecordCache::ArrangeCopySheet(const TSheetInfo& SheetInfo) {
    for (TChartAIRecord* R : FItems) R->ArrangeCopySheet(SheetInfo);
}

void TChartAIRecordCache::ArrangeNameIndexes(const TNameIndexMap& Map) {
    for (TChartAIRecord* R : FItems) R->ArrangeNameIndexes(Map);
}

void TChartAIRecordCache::CheckInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                                 const TSheetInfo& SheetInfo) const {
    for (const TChartAIRecord* R : FItems) R->CheckInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
}

// ---------------------------------------------------------------------------------------------
// TChartRecordList
// ---------------------------------------------------------------------------------------------
TChartRecordList::TChartRecordList() : FAICache(std::make_unique<TChartAIRecordCache>()) {}

TChartRecordList::~TChartRecordList() {
    FAICache.reset();   // the cache goes first: freeing the records then leaves it alone
    Clear();
}

void TChartRecordList::Notify(TBaseRecord* Item, TListNotification Action) {
    TBaseRecordList::Notify(Item, Action);
    if (!FAICache) return;
    auto* AI = dynamic_cast<TChartAIRecord*>(Item);
    if (!AI) return;
    if (Action == lnAdded) FAICache->Add(AI);
    else FAICache->Remove(AI);
}

// ---------------------------------------------------------------------------------------------
// TVeskChart
// ---------------------------------------------------------------------------------------------
TVeskChart::TVeskChart(TWorkbookGlobals* aWorkbookGlobals) : TSheet(aWorkbookGlobals) {
    FPrintRecords = &FChartRecords;
}

std::unique_ptr<TVeskChart> TVeskChart::LoadEmbedded(TOle2File& DataStream, TRecordHeader& RecordHeader,
                                                     TWorkbookGlobals* aWorkbookGlobals, TSST* SST) {
    if (RecordHeader.Id != recid::Bof) throw Exception(ErrExcelRecordsInvalid);
    std::unique_ptr<TBOFRecord> First = TakeBOFRecord(ReadRecordById(DataStream, RecordHeader));
    if (First->BOFType() != xlsbof::Chart) throw Exception(ErrExcelRecordsInvalid);
    auto Chart = std::make_unique<TVeskChart>(aWorkbookGlobals);
    Chart->LoadFromStream(DataStream, RecordHeader, std::move(First), SST);
    return Chart;
}

TVeskChart::~TVeskChart() {
    ClearPointers();
    FChartRecords.Clear();
}

void TVeskChart::Clear() {
    TSheet::Clear();
    FChartRecords.Clear();
    RemainingData.reset();
    FCodeNamePos = -1;
}

int64_t TVeskChart::TotalSize() { return TSheet::TotalSize() + FChartRecords.TotalSize(); }

int64_t TVeskChart::TotalRangeSize(int SheetIndex, const TXlsCellRange& CellRange) {
    (void)SheetIndex;
    (void)CellRange;
    return TotalSize();
}

void TVeskChart::LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, std::unique_ptr<TBOFRecord> First,
                                TSST* SST) {
    Clear();
    try {
        LoadRecords(DataStream, RecordHeader, SST);
    } catch (...) {
        Clear();   // no half-read chart, and no typed pointer to a freed record
        throw;
    }
    FBOF = std::move(First);
}

void TVeskChart::LoadRecords(TOle2File& DataStream, TRecordHeader& RecordHeader, TSST* SST) {
    int Depth = 0;   // BEGIN blocks open; counted, not recursed into, however deep a file nests them
    for (;;) {
        const Word RecordId = RecordHeader.Id;
        std::unique_ptr<TBaseRecord> R = ReadRecordById(DataStream, RecordHeader);
        if (RecordId == recid::Bof) throw Exception(ErrExcelRecordsInvalid);
        // A chart ends with its EOF at the outermost level, and each block with its END inside
        // one: an EOF inside a block (also the end of the stream) or an END outside any block
        // marks a damaged substream.
        if ((RecordId == recid::Eof && Depth > 0) || (RecordId == recid::ChartEnd && Depth == 0))
            throw Exception(ErrExcelRecordsInvalid);

        if (dynamic_cast<TIgnoreRecord*>(R.get())) continue;
        if (auto* L = dynamic_cast<TLabelSSTRecord*>(R.get())) {
            L->AttachToSST(SST);
        } else if (RecordId == recid::Dimensions) {
            KeepDimensions(*R);   // and kept in place: the chart's cached series data needs it
        } else if (RecordId == recid::Eof) {
            RemainingData.reset(R->Continue.release());   // the embedding drawing writes it
            FEOF = dynamic_cast<TEOFRecord*>(R.get()) ? TakeRecordAs<TEOFRecord>(R) : nullptr;
            if (!FEOF) throw Exception(ErrExcelRecordsInvalid);
            return;
        } else if (RecordId == recid::CodeName && dynamic_cast<TCodeNameRecord*>(R.get())) {
            FCodeName = TakeRecordAs<TCodeNameRecord>(R);
            FCodeNamePos = Depth == 0 ? FChartRecords.Count() : -1;
            continue;
        }
        if (RecordId == recid::ChartEnd) --Depth;
        TBaseRecord* Added = R.get();
        FChartRecords.Add(std::move(R));
        if (Depth == 0) CacheRecordPointer(Added);   // the typed pointers see top-level records only
        if (RecordId == recid::ChartBegin) ++Depth;
    }
}

void TVeskChart::SaveToStream(TOle2File& DataStream) {
    CheckLoaded();
    FBOF->SaveToStream(DataStream);
    // The code name goes back where it was read (before the records that follow it in a chart
    // sheet), a new one before the EOF.
    const int Count = FChartRecords.Count();
    const int CodeNameAt = FCodeNamePos < 0 ? Count : std::min(FCodeNamePos, Count);
    for (int I = 0; I < Count; ++I) {
        if (I == CodeNameAt) SaveCodeName(DataStream);
        if (TBaseRecord* R = FChartRecords.Items(I)) R->SaveToStream(DataStream);
    }
    if (CodeNameAt == Count) SaveCodeName(DataStream);
    FEOF->SaveToStream(DataStream);
}

void TVeskChart::SaveRangeToStream(TOle2File& DataStream, int SheetIndex, const TXlsCellRange& CellRange) {
    (void)SheetIndex;
    (void)CellRange;
    SaveToStream(DataStream);
}

void TVeskChart::FixCachePointers() {
    // As when reading: the typed pointers see the records outside every BEGIN/END block only.
    ClearPointers();
    int Depth = 0;
    for (int I = 0; I < FChartRecords.Count(); ++I) {
        TBaseRecord* R = FChartRecords.Items(I);
        if (!R) continue;
        if (R->Id == recid::ChartEnd && Depth > 0) --Depth;
        if (Depth == 0) CacheRecordPointer(R);
        if (R->Id == recid::ChartBegin) ++Depth;
    }
}

void TVeskChart::ArrangeInsertRowsAndCols(int InsRowPos, int InsRowCount, int InsColPos, int InsColCount,
                                          const TSheetInfo& SheetInfo) {
    FChartRecords.ArrangeInsertRowsAndCols(InsRowPos, InsRowCount, InsColPos, InsColCount, SheetInfo);
}

void TVeskChart::ArrangeCopySheet(const TSheetInfo& SheetInfo) { FChartRecords.ArrangeCopySheet(SheetInfo); }

void TVeskChart::CheckRowsAndCols(int InsRowPos, int InsRowCount, int InsColPos, int InsColCount,
                                  const TSheetInfo& SheetInfo) const {
    FChartRecords.AICache().CheckInsertRowsAndCols(InsRowPos, InsRowCount, InsColPos, InsColCount, SheetInfo);
}

void TVeskChart::ArrangeCopyRowsAndCols(int RowOffset, int ColOffset) {
    FChartRecords.ArrangeCopyRowsAndCols(RowOffset, ColOffset);
}

void TVeskChart::ArrangeNameIndexes(const TNameIndexMap& Map) { FChartRecords.AICache().ArrangeNameIndexes(Map); }

void TVeskChart::AddZoomRecord() {
    if (FZoom) return;
    std::unique_ptr<TSCLRecord> Scl = TSCLRecord::CreateFromData(100);
    TSCLRecord* Added = Scl.get();
    FChartRecords.Add(std::move(Scl));
    FZoom = Added;
}

std::unique_ptr<TSheet> TVeskChart::DoCopyTo() const {
    auto Copy = std::make_unique<TVeskChart>(FWorkbookGlobals);
    Copy->FBOF = CopyRecordAs(FBOF.get());
    Copy->FEOF = CopyRecordAs(FEOF.get());
    Copy->FChartRecords.CopyFrom(&FChartRecords);
    Copy->OriginalDimensions = OriginalDimensions;
    Copy->FixCachePointers();
    return Copy;
}
