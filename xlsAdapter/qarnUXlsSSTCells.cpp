// Text cells: LABELSST cells bound to the shared string table, and the read-only LABEL and
// RSTRING cells.
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"
#include "xlsAdapter/qarnUXlsBaseRecordsChecks.h"
#include "xlsAdapter/qarnUXlsSST.h"
#include "xlsAdapter/qarnUXlsStrings.h"

QARN_RECORD_CLASS_TYPE(TLabelSSTRecord)
QARN_RECORD_CLASS_TYPE(TLabelRecord)
QARN_RECORD_CLASS_TYPE(TRStringRecord)

namespace {
const TRecordClassRegistration Registrations[] = {
    {{recid::LabelSST}, &CreateRecord<TLabelSSTRecord>},
    {{recid::Label}, &CreateRecord<TLabelRecord>},
    {{recid::RString}, &CreateRecord<TRStringRecord>},
};

constexpr int LabelSSTSize = 10;
}  // namespace

// ---------------------------------------------------------------------------------------------
// LABELSST
// ---------------------------------------------------------------------------------------------
TLabelSSTRecord::TLabelSSTRecord(Word aId, Word aDataSize, TRecordData aData)
    : TCellRecord(aId, aDataSize, std::move(aData)) {
    RequireDataSize(LabelSSTSize);
}

TLabelSSTRecord::~TLabelSSTRecord() {
    if (TSST* Table = SST(); Table && FEntry != NoEntry) Table->Release(FEntry);
}

std::unique_ptr<TLabelSSTRecord> TLabelSSTRecord::CreateFromData(Word aRow, Word aCol, Word aXF, TSST* aSST) {
    std::unique_ptr<TLabelSSTRecord> Result = TCellRecord::CreateFromData<TLabelSSTRecord>(recid::LabelSST, LabelSSTSize, aRow, aCol, aXF);
    Result->FTable = aSST ? aSST->Handle() : 0;
    return Result;
}

void TLabelSSTRecord::AttachToSST(TSST* aSST) {
    const uint32_t Index = ReadCardinal(6);
    if (!aSST || Index >= static_cast<uint32_t>(aSST->Count())) throw Exception(ErrExcelRecordsInvalid);
    const int64_t Entry = aSST->Items(static_cast<int>(Index));
    aSST->AddRef(Entry);
    if (TSST* Table = SST(); Table && FEntry != NoEntry) Table->Release(FEntry);
    FTable = aSST->Handle();
    SetEntry(Entry);
}

void TLabelSSTRecord::Assign(const String& Text, const TRTFRunList& Runs) {
    TSST* Table = SST();
    if (!Table) throw Exception(ErrLogicalError);
    const int Position = Table->AddString(Text, Runs);
    const int64_t Old = pSSTEntry();
    SetEntry(Table->Items(Position));
    if (Old >= 0) Table->Release(Old);
}

String TLabelSSTRecord::AsString() const {
    const TSST* Table = SST();
    if (!Table || FEntry == NoEntry) return String();
    return Table->EntryText(FEntry);
}

void TLabelSSTRecord::SetAsString(const String& Value) { Assign(Value, TRTFRunList()); }

TRichString TLabelSSTRecord::AsRichString() const {
    const TSST* Table = SST();
    if (!Table || FEntry == NoEntry) return TRichString();
    return Table->EntryValue(FEntry);
}

void TLabelSSTRecord::SetAsRichString(const TRichString& Value) { Assign(Value.Value, Value.RTFRuns); }

Variant TLabelSSTRecord::GetValue() const { return Variant(AsString()); }

void TLabelSSTRecord::SetValue(const Variant& Value) { SetAsString(VarToStr(Value)); }

void TLabelSSTRecord::SaveToStream(TOle2File& Workbook) const {
    // The record keeps the index it was written with.
    if (const TSST* Table = SST(); Table && FEntry != NoEntry)
        const_cast<TLabelSSTRecord&>(*this).WriteCardinal(6, Table->EntryIndex(FEntry));
    TCellRecord::SaveToStream(Workbook);
}

std::unique_ptr<TBaseRecord> TLabelSSTRecord::DoCopyTo() const {
    std::unique_ptr<TBaseRecord> Result = TCellRecord::DoCopyTo();
    auto& Copy = static_cast<TLabelSSTRecord&>(*Result);
    if (TSST* Table = SST(); Table && FEntry != NoEntry) {
        Table->AddRef(FEntry);
        Copy.FEntry = FEntry;
    }
    Copy.FTable = FTable;
    return Result;
}

// ---------------------------------------------------------------------------------------------
// LABEL and RSTRING
// ---------------------------------------------------------------------------------------------
Variant TLabelRecord::GetValue() const {
    const TBaseRecord* Piece = this;
    int Pos = 6;
    return Variant(TExcelString(2, Piece, Pos).Value());
}

Variant TRStringRecord::GetValue() const { return Variant(AsRichString().Value); }

TRichString TRStringRecord::AsRichString() const {
    const TBaseRecord* Piece = this;
    int Pos = 6;
    TRichString Result;
    Result.Value = TExcelString(2, Piece, Pos).Value();
    uint8_t Head[2];
    ReadRecordData(Piece, Pos, 2, Head);
    const int Runs = GetWord(Head, 0);
    if (!ChainHoldsBytes(Piece, Pos, 4 * int64_t(Runs))) throw Exception(ErrReadingRecord);
    Result.RTFRuns.resize(Runs);
    for (TRTFRun& Run : Result.RTFRuns) {
        uint8_t B[4];
        ReadRecordData(Piece, Pos, 4, B);
        Run.FirstChar = GetWord(B, 0);
        Run.FontIndex = GetWord(B, 2);
    }
    return Result;
}
