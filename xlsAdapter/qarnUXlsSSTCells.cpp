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
    if (SST && pSSTEntry >= 0) SST->Release(pSSTEntry);
}

std::unique_ptr<TLabelSSTRecord> TLabelSSTRecord::CreateFromData(Word aRow, Word aCol, Word aXF, TSST* aSST) {
    std::unique_ptr<TLabelSSTRecord> Result = TCellRecord::CreateFromData<TLabelSSTRecord>(recid::LabelSST, LabelSSTSize, aRow, aCol, aXF);
    Result->SST = aSST;
    return Result;
}

void TLabelSSTRecord::AttachToSST(TSST* aSST) {
    const uint32_t Index = GetCardinal(Data.get(), 6);
    if (!aSST || Index >= static_cast<uint32_t>(aSST->Count())) throw Exception(ErrExcelRecordsInvalid);
    const int64_t Entry = aSST->Items(static_cast<int>(Index));
    aSST->AddRef(Entry);
    if (SST && pSSTEntry >= 0) SST->Release(pSSTEntry);
    SST = aSST;
    pSSTEntry = Entry;
}

void TLabelSSTRecord::Assign(const String& Text, const TRTFRunList& Runs) {
    if (!SST) throw Exception(ErrLogicalError);
    const int Position = SST->AddString(Text, Runs);
    const int64_t Old = pSSTEntry;
    pSSTEntry = SST->Items(Position);
    if (Old >= 0) SST->Release(Old);
}

String TLabelSSTRecord::AsString() const { return AsRichString().Value; }

void TLabelSSTRecord::SetAsString(const String& Value) { Assign(Value, TRTFRunList()); }

TRichString TLabelSSTRecord::AsRichString() const {
    if (!SST || pSSTEntry < 0) return TRichString();
    return SST->EntryValue(pSSTEntry);
}

void TLabelSSTRecord::SetAsRichString(const TRichString& Value) { Assign(Value.Value, Value.RTFRuns); }

Variant TLabelSSTRecord::GetValue() const { return Variant(AsString()); }

void TLabelSSTRecord::SetValue(const Variant& Value) { SetAsString(VarToStr(Value)); }

void TLabelSSTRecord::SaveToStream(TOle2File& Workbook) const {
    if (SST && pSSTEntry >= 0) SetCardinal(Data.get(), 6, SST->EntryIndex(pSSTEntry));
    TCellRecord::SaveToStream(Workbook);
}

std::unique_ptr<TBaseRecord> TLabelSSTRecord::DoCopyTo() const {
    std::unique_ptr<TBaseRecord> Result = TCellRecord::DoCopyTo();
    auto& Copy = static_cast<TLabelSSTRecord&>(*Result);
    if (SST && pSSTEntry >= 0) {
        SST->AddRef(pSSTEntry);
        Copy.SST = SST;
        Copy.pSSTEntry = pSSTEntry;
    } else {
        Copy.SST = SST;
    }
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
