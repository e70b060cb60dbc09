// The cell store: rows, reading and writing values and formats.
#include "xlsAdapter/qarnUXlsRowColEntries.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"
#include <algorithm>
#include "xlsAdapter/qarnUXlsCellRecords.h"
#include "xlsAdapter/qarnUXlsColInfo.h"
#include "xlsAdapter/qarnUXlsFormula.h"
#include "xlsAdapter/qarnUXlsSST.h"
#include "xlsAdapter/qarnUXlsBaseRecordsSettings.h"
#include "xlsAdapter/qarnUXlsWorkbookGlobals.h"

void CheckRowAndCol(int Row, int Col) {
    if (Row < 0 || Row > MaxSheetRow) throw Exception(ErrInvalidRow, {Row});
    if (Col < 0 || Col > MaxSheetCol) throw Exception(ErrInvalidColumn, {Col});
}

// ---------------------------------------------------------------------------------------------
// TRowRecordList
// ---------------------------------------------------------------------------------------------
void TRowRecordList::AddRecord(std::unique_ptr<TRowRecord> aRecord) {
    const int Index = aRecord->Row();
    if (HasRow(Index)) throw Exception(ErrDuplicatedRow);
    while (Count() <= Index) TBaseRecordList::Add(nullptr);
    SetItems(Index, std::move(aRecord));
}

void TRowRecordList::CopyRowsFrom(const TRowRecordList& aList) {
    Clear();
    for (int I = 0; I < aList.Count(); ++I) TBaseRecordList::Add(TBaseRecord::CopyTo(aList.FList[I].get()));
}

bool TRowRecordList::HasRow(int Index) const { return Index >= 0 && Index < Count() && FList[Index] != nullptr; }

void TRowRecordList::AddRow(int Index) {
    if (HasRow(Index)) return;
    AddRecord(TRowRecord::CreateStandard(static_cast<Word>(Index)));
}

TRowRecord* TRowRecordList::GetItems(int Index) const {
    if (!HasRow(Index)) throw Exception(ErrMissingRow, {Index});
    return static_cast<TRowRecord*>(FList[Index].get());
}

TRowRecord* TRowRecordList::Row(int Index) const {
    return HasRow(Index) ? static_cast<TRowRecord*>(FList[Index].get()) : nullptr;
}

int TRowRecordList::RowHeight(int aRow) const {
    const TRowRecord* R = Row(aRow);
    return R ? R->Height() : 0;
}

void TRowRecordList::SetRowHeight(int aRow, int Height) {
    AddRow(aRow);
    TRowRecord* R = GetItems(aRow);
    R->SetHeight(static_cast<Word>(Height));
    R->ManualHeight();
}

void TRowRecordList::AutoRowHeight(int aRow, bool Value) {
    TRowRecord* R = Row(aRow);
    if (!R) return;
    if (Value) R->AutoHeight();
    else R->ManualHeight();
}

bool TRowRecordList::IsAutoRowHeight(int aRow) const {
    const TRowRecord* R = Row(aRow);
    return !R || R->IsAutoHeight();
}

int64_t TRowRecordList::TotalRangeSize(const TXlsCellRange& CellRange) const {
    int64_t Size = 0;
    const int Last = std::min(CellRange.Bottom, Count() - 1);
    for (int I = std::max(CellRange.Top, 0); I <= Last; ++I)
        if (FList[I]) Size += FList[I]->TotalSize();
    return Size;
}

// ---------------------------------------------------------------------------------------------
// TCellList
// ---------------------------------------------------------------------------------------------
TCellList::TCellList(TWorkbookGlobals* aGlobals, TRowRecordList* aRowRecordList, TColInfoList* aColInfoList)
    : FGlobals(aGlobals), FRowRecordList(aRowRecordList), FColInfoList(aColInfoList) {}

TCellRecord* TCellList::Cell(int Row, int Col) const {
    TCellRecordList* L = FindRow(Row);
    if (!L) return nullptr;
    // Readers walk a row's columns in order: the search starts where the last one in the row ended.
    int Index;
    const bool Found = L->Find(Col, Index, Row == FReadRow ? FReadIndex : Col);
    FReadRow = Row;
    FReadIndex = Index;
    return Found ? L->Items(Index) : nullptr;
}

int TCellList::DefaultXF(int Row, int Col) const {
    if (const TRowRecord* R = FRowRecordList->Row(Row); R && R->IsFormatted()) return R->XF();
    const int XF = FColInfoList ? FColInfoList->GetColFormat(Col) : -1;
    return XF >= 0 ? XF : DefaultCellXF;
}

void TCellList::GetValueX2(int Row, int Col, TXlsCellValue& V, TRTFRunList& RTFRuns) const {
    CheckRowAndCol(Row, Col);
    RTFRuns.clear();
    V = TXlsCellValue();
    const TCellRecord* R = Cell(Row, Col);
    if (!R) return;
    V.XF = R->XF();
    // The id tells which class a cell may be, so that the common cells need no class test; the
    // classes have no subclasses, so the class reference settles it.
    const TBaseRecordClass Class = R->Id == recid::Formula || R->Id == recid::LabelSST || R->Id == recid::RString
                                       ? R->ClassType()
                                       : nullptr;
    V.IsFormula = Class == &CreateRecord<TFormulaRecord>;
    if (Class == &CreateRecord<TLabelSSTRecord>) {
        TRichString S = static_cast<const TLabelSSTRecord*>(R)->AsRichString();
        V.Value = Variant(std::move(S.Value));
        RTFRuns = std::move(S.RTFRuns);
    } else if (Class == &CreateRecord<TRStringRecord>) {
        TRichString S = static_cast<const TRStringRecord*>(R)->AsRichString();
        V.Value = Variant(std::move(S.Value));
        RTFRuns = std::move(S.RTFRuns);
    } else {
        V.Value = R->GetValue();
    }
}

Variant TCellList::CellValue(int Row, int Col) const {
    CheckRowAndCol(Row, Col);
    const TCellRecord* R = Cell(Row, Col);
    return R ? R->GetValue() : Variant();
}

int TCellList::CellXF(int Row, int Col) const {
    CheckRowAndCol(Row, Col);
    const TCellRecord* R = Cell(Row, Col);
    return R ? R->XF() : -1;
}

TXlsCellValue TCellList::GetValue(int Row, int Col) const {
    TXlsCellValue V;
    TRTFRunList Runs;
    GetValueX2(Row, Col, V, Runs);
    return V;
}

namespace {

// The variant as the store keeps it: custom kinds as numbers, 1904 dates shifted.
Variant NormalisedValue(const Variant& Value, bool Options1904) {
    const TVarType T = Value.VType();
    if (T >= 0x010F && T <= 0x0FFF) return Variant(Value.AsDouble());
    if (T == varDate && Options1904) return Variant(Value.AsDouble() - 1462);
    return Value;
}

bool IsNumberType(TVarType T) { return (T >= varSmallint && T <= varDate) || (T >= varShortInt && T <= varInt64); }
bool IsTextType(TVarType T) { return T == varOleStr || T == 0x48 || T == varString || T == varUString; }

}  // namespace

std::unique_ptr<TCellRecord> TCellList::NewValueRecord(int Row, int Col, Word XF, const Variant& Value,
                                                       const TRTFRunList& RTFRuns) const {
    const TVarType T = Value.VType();
    const Word R = static_cast<Word>(Row);
    const Word C = static_cast<Word>(Col);
    if (IsNumberType(T) || T == varUInt64) {
        const double D = Value.AsDouble();
        std::unique_ptr<TCellRecord> Result;
        uint32_t RK;
        if (TryEncodeRK(D, RK)) Result = TRKRecord::CreateFromData(R, C, XF);
        else Result = TNumberRecord::CreateFromData(R, C, XF);
        Result->SetValue(Variant(D));
        return Result;
    }
    if (IsTextType(T)) {
        const String Text = Value.AsString();
        if (Text.empty()) return TBlankRecord::CreateFromData(R, C, XF);
        auto L = TLabelSSTRecord::CreateFromData(R, C, XF, &FGlobals->SST());
        if (!RTFRuns.empty()) L->SetAsRichString(TRichString{Text, RTFRuns});
        else L->SetAsString(Text);
        return L;
    }
    if (T == varBoolean) {
        auto B = TBoolErrRecord::CreateFromData(R, C, XF);
        B->SetValue(Value);
        return B;
    }
    if (T == varEmpty || T == varNull) return TBlankRecord::CreateFromData(R, C, XF);
    if (T == varError) {
        // An error value of the automation interface: 2000 + the cell error code.
        const int Code = Value.ErrorCode() - 2000;
        String Text;
        if (Code < 0 || Code > 0xFF || !ErrorCodeToText(static_cast<uint8_t>(Code), Text))
            throw Exception(ErrInvalidCellValue, {IntToStr(Value.ErrorCode())});
        auto B = TBoolErrRecord::CreateFromData(R, C, XF);
        B->SetValue(Variant(Text));
        return B;
    }
    // A value the cell records cannot hold is refused: it must not silently delete the cell.
    throw Exception(ErrInvalidCellValue, {VarTypeAsText(T)});
}

void TCellList::SetValueX2(int Row, int Col, const TXlsCellValue& Value, const TRTFRunList& RTFRuns, bool Options1904) {
    CheckRowAndCol(Row, Col);
    TCellRecordList* Cells = FindRow(Row);
    int Index = 0;
    const bool Exists = Cells && Cells->Find(Col, Index);
    TCellRecord* Old = Exists ? Cells->Items(Index) : nullptr;

    const int D = DefaultXF(Row, Col);
    const int E = Old ? Old->XF() : D;
    const int T = Value.XF >= 0 ? Value.XF : E;
    const Variant V = NormalisedValue(Value.Value, Options1904);
    // The new record is complete before anything in the store changes.
    std::unique_ptr<TCellRecord> New = NewValueRecord(Row, Col, static_cast<Word>(T), V, RTFRuns);
    if (New && New->Id == recid::Blank && T == D) New.reset();   // a blank in the default format is no cell

    Replace(Row, Col, std::move(New));
}

void TCellList::Replace(int Row, int Col, std::unique_ptr<TCellRecord> New) {
    TCellRecordList* Cells = FindRow(Row);
    int Index = 0;
    const bool Exists = Cells && Cells->Find(Col, Index);
    FRowRecordList->AddRow(Row);
    TRowRecord* RowRec = FRowRecordList->GetItems(Row);
    if (Exists) {
        Cells->Delete(Index);
        if (!New) {
            if (Cells->Count() > 0) {
                RowRec->SetMinCol(Cells->Items(0)->Column());
                RowRec->SetMaxCol(Cells->Items(Cells->Count() - 1)->Column() + 1);
            } else if (RowRec->IsModified()) {
                RowRec->SetMinCol(0);
                RowRec->SetMaxCol(0);
            } else {
                FRowRecordList->SetItems(Row, nullptr);
            }
        }
    }
    TrimEnd(New ? Row : -1);
    if (!New) return;

    Cells = RowList(Row);
    RowRec = FRowRecordList->GetItems(Row);
    if (Cells->Count() == 0) {
        RowRec->SetMinCol(static_cast<Word>(Col));
        RowRec->SetMaxCol(static_cast<Word>(Col + 1));
    } else {
        if (RowRec->MaxCol() < Col + 1) RowRec->SetMaxCol(static_cast<Word>(Col + 1));
        if (RowRec->MinCol() > Col) RowRec->SetMinCol(static_cast<Word>(Col));
    }
    Cells->Find(Col, Index);
    Cells->Insert(Index, std::move(New));
}

void TCellList::TrimEnd(int AddingAtRow) {
    for (int I = std::max(Count(), FRowRecordList->Count()) - 1; I >= 0 && I > AddingAtRow; --I) {
        const TRowRecord* R = FRowRecordList->Row(I);
        const TCellRecordList* L = FindRow(I);
        if ((R && R->IsModified()) || (L && L->Count() > 0)) break;
        if (I < FRowRecordList->Count()) FRowRecordList->DeleteLast();
        if (I < Count()) Delete(I);
    }
}

void TCellList::SetFormat(int Row, int Col, int XF) {
    CheckRowAndCol(Row, Col);
    if (FRowRecordList->HasRow(Row)) {
        if (TCellRecord* C = Cell(Row, Col)) {
            C->SetXF(static_cast<Word>(XF));
            return;
        }
    }
    TXlsCellValue V;
    V.Value = Null();
    V.XF = XF;
    SetValueX2(Row, Col, V, TRTFRunList(), false);
}

const TBaseRecord* TCellList::ArrayFormula(int Row, int Col) const {
    if (Col < 0 || Col > MaxSheetCol) throw Exception(ErrInvalidColumn, {Col});
    if (Row < 0 || Row >= Count()) throw Exception(ErrInvalidRow, {Row});
    auto* F = dynamic_cast<const TFormulaRecord*>(Cell(Row, Col));
    if (!F) throw Exception(ErrSharedFormulaNotFound);
    if (!F->ArrayRecord()) throw Exception(ErrFormulaAtCellUnsupported, {Row, Col, 1});
    return F->ArrayRecord();
}

const TBaseRecord* TCellList::TableFormula(int Row, int Col) const {
    if (Col < 0 || Col > MaxSheetCol) throw Exception(ErrInvalidColumn, {Col});
    if (Row < 0 || Row >= Count()) throw Exception(ErrInvalidRow, {Row});
    auto* F = dynamic_cast<const TFormulaRecord*>(Cell(Row, Col));
    if (!F) throw Exception(ErrSharedFormulaNotFound);
    if (!F->TableRecord()) throw Exception(ErrFormulaAtCellUnsupported, {Row, Col, 1});
    return F->TableRecord();
}

void TCellList::FixFormulas(TShrFmlaRecordList& ShrFmlas) {
    if (ShrFmlas.Count() == 0) return;
    for (int R = 0; R < Count(); ++R) {
        TCellRecordList* L = FList[R].get();
        if (!L) continue;
        for (int I = 0; I < L->Count(); ++I) {
            auto* F = dynamic_cast<TFormulaRecord*>(L->Items(I));
            uint32_t Key;
            int Index;
            if (!F || !F->IsExp(Key) || !ShrFmlas.Find(Key, Index)) continue;
            const TShrFmlaRecord* Shared = ShrFmlas.Items(Index);
            F->MixShared(Shared->DataSpan());   // a row counts its size when asked
        }
    }
}

int64_t TCellList::FixTotalSize(bool NeedsRecalc) const {
    int64_t Size = 0;
    for (int I = 0; I < Count(); ++I)
        if (const TCellRecordList* L = FList[I].get()) Size += L->FixTotalSize(NeedsRecalc);
    return Size;
}
