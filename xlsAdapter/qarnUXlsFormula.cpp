// Formula cells with their cached results, and the ARRAY, TABLE and SHRFMLA records.
#include "xlsAdapter/qarnUXlsFormula.h"
#include "xlsAdapter/qarnUXlsRecordCast.h"

#include <algorithm>
#include <cstring>
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnXlsFormulaMessages.h"
#include "xlsAdapter/qarnUXlsSortedSearch.h"

namespace {

constexpr int FormulaFixedSize = 22;    // row, column, XF, result, options, chain, token count
constexpr int ArrayTokens = 14;
constexpr int TableSize = 16;
constexpr int ShrFmlaTokens = 10;
constexpr int StringFirstPiece = 8219;  // data bytes of the STRING record itself
constexpr int StringNextPiece = 8218;   // string bytes of each CONTINUE record after its flag byte
constexpr int MaxRow = 65535;
constexpr int MaxCol = 255;
constexpr Word NoInputRow = 0xFFFF;
constexpr int NoInputCol = 255;

const TRecordClassRegistration Registrations[] = {
    {{recid::Formula}, &CreateRecord<TFormulaRecord>},
    {{recid::Array}, &CreateRecord<TArrayRecord>},
    {{recid::Table}, &CreateRecord<TTableRecord>},
    {{recid::ShrFmla}, &CreateRecord<TShrFmlaRecord>},
    {{recid::Name}, &CreateRecord<TNameRecord>},
};

[[noreturn]] void RaiseInvalid(Word Id) { throw Exception(ErrRecordIdInvalid, {int(Id)}); }

// The token count at CountPos and the tokens it counts fit in the data.
bool FitsTokens(std::span<const uint8_t> D, int CountPos) {
    return D.size() >= size_t(CountPos) + 2 && size_t(CountPos) + 2 + GetWord(D.data(), CountPos) <= D.size();
}

std::vector<uint8_t> ToVector(const TBaseRecord& R) { return std::vector<uint8_t>(R.DataSpan().begin(), R.DataSpan().end()); }

void CopyBack(TBaseRecord& R, const std::vector<uint8_t>& D) { R.WriteBytes(0, D); }

[[noreturn]] void RaiseTooMany(int64_t Value, int64_t Max) { throw Exception(ErrTooManyEntries, {Value, Max}); }

// One bound of a range after Count rows (columns) were inserted at Pos, or deleted at Pos when
// Count is negative: a bound at or after Pos moves, and one in the deleted block closes up on it
// (a first bound on Pos, a last bound on Pos - 1). An insertion past Max fails.
int MovedBound(int Value, int Pos, int Count, int Max, bool IsLast) {
    if (Count == 0 || Value < Pos) return Value;
    const int Moved = std::max(Value + Count, IsLast ? Pos - 1 : Pos);
    if (Moved > Max) RaiseTooMany(Moved, Max);
    return Moved;
}

// Both bounds of a range, the last kept at or after the first.
void MoveBounds(int& First, int& Last, int Pos, int Count, int Max) {
    const int F = MovedBound(First, Pos, Count, Max, false);
    const int L = MovedBound(Last, Pos, Count, Max, true);
    First = F;
    Last = std::max(L, F);
}

void CheckOffset(int Value, int Max) {
    if (Value < 0 || Value > Max) RaiseTooMany(Value, Max);
}

// The fixed copy context: neither sheet is being changed.
TSheetInfo CopyInfo() { return TSheetInfo{}; }

}  // namespace

void RegisterFormulaRecordClasses() { RegisterRecordClasses(Registrations); }

String FormulaErrorText(int Code) {
    for (const TFormulaErrorCode& E : FormulaErrorCodes)
        if (E.Code == Code) return E.Text;
    return String();
}

// ---------------------------------------------------------------------------------------------
// ARRAY
// ---------------------------------------------------------------------------------------------
TArrayRecord::TArrayRecord(Word aId, Word aDataSize, TRecordData aData) : TBaseRecord(aId, aDataSize, std::move(aData)) {
    if (!FitsTokens(DataSpan(), ArrayTokens - 2)) RaiseInvalid(Id);
}

TBaseRecordClass TArrayRecord::ClassType() const { return &CreateRecord<TArrayRecord>; }

void TArrayRecord::ArrangeData(std::vector<uint8_t>& D, int RowPos, int RowCount, int ColPos, int ColCount,
                               const TSheetInfo& SheetInfo) {
    ArrangeTokensInsertRowsAndCols(D.data(), ArrayTokens, ArrayTokens + GetWord(D.data(), ArrayTokens - 2), RowPos,
                                   RowCount, 0, ColPos, ColCount, 0, SheetInfo, true);
    if (SheetInfo.InsSheet < 0 || SheetInfo.FormulaSheet != SheetInfo.InsSheet) return;
    int R1 = GetWord(D.data(), 0), R2 = GetWord(D.data(), 2), C1 = D[4], C2 = D[5];
    MoveBounds(R1, R2, RowPos, RowCount, MaxRow);
    MoveBounds(C1, C2, ColPos, ColCount, MaxCol);
    SetWord(D.data(), 0, R1);
    SetWord(D.data(), 2, R2);
    D[4] = static_cast<uint8_t>(C1);
    D[5] = static_cast<uint8_t>(C2);
}

void TArrayRecord::CopyData(std::vector<uint8_t>& D, int DeltaRow, int DeltaCol) {
    const int R1 = GetWord(D.data(), 0) + DeltaRow, R2 = GetWord(D.data(), 2) + DeltaRow;
    const int C1 = D[4] + DeltaCol, C2 = D[5] + DeltaCol;
    for (int R : {R1, R2}) CheckOffset(R, MaxRow);
    for (int C : {C1, C2}) CheckOffset(C, MaxCol);
    ArrangeTokensInsertRowsAndCols(D.data(), ArrayTokens, ArrayTokens + GetWord(D.data(), ArrayTokens - 2), 0, 0,
                                   DeltaRow, 0, 0, DeltaCol, CopyInfo(), true);
    SetWord(D.data(), 0, R1);
    SetWord(D.data(), 2, R2);
    D[4] = static_cast<uint8_t>(C1);
    D[5] = static_cast<uint8_t>(C2);
}

void TArrayRecord::ArrangeInsertRowsAndCols(int RowPos, int RowCount, int ColPos, int ColCount, const TSheetInfo& SheetInfo) {
    std::vector<uint8_t> D = ToVector(*this);
    ArrangeData(D, RowPos, RowCount, ColPos, ColCount, SheetInfo);
    CopyBack(*this, D);
}

void TArrayRecord::ArrangeCopyRowsAndCols(int DeltaRow, int DeltaCol) {
    std::vector<uint8_t> D = ToVector(*this);
    CopyData(D, DeltaRow, DeltaCol);
    CopyBack(*this, D);
}

// ---------------------------------------------------------------------------------------------
// TABLE
// ---------------------------------------------------------------------------------------------
TTableRecord::TTableRecord(Word aId, Word aDataSize, TRecordData aData) : TBaseRecord(aId, aDataSize, std::move(aData)) {
    if (DataSize() < TableSize) RaiseInvalid(Id);
    WriteWord(6, ReadWord(6) | 0x0003);
}

TBaseRecordClass TTableRecord::ClassType() const { return &CreateRecord<TTableRecord>; }

namespace {

// One input cell (row word at Pos, column word at Pos + 2) after rows and columns were inserted
// or deleted: it moves when at or after the change, and becomes no cell when it lies in deleted
// rows or columns or leaves the sheet.
void ArrangeInputCell(std::vector<uint8_t>& D, int Pos, int RowPos, int RowCount, int ColPos, int ColCount) {
    int Row = GetWord(D.data(), Pos), Col = GetWord(D.data(), Pos + 2);
    if (Row == NoInputRow || Col == NoInputCol) return;
    bool Gone = false;
    if (Row >= RowPos) {
        Gone = RowCount < 0 && Row < RowPos - RowCount;
        Row += RowCount;
    }
    if (Col >= ColPos) {
        Gone = Gone || (ColCount < 0 && Col < ColPos - ColCount);
        Col += ColCount;
    }
    if (Gone || Row < 0 || Row > MaxRow || Col < 0 || Col > MaxCol) Row = Col = 0xFFFF;
    SetWord(D.data(), Pos, Row);
    SetWord(D.data(), Pos + 2, Col);
}

// One input cell copied DeltaRow rows and DeltaCol columns away; off the sheet it is no cell.
void CopyInputCell(std::vector<uint8_t>& D, int Pos, int DeltaRow, int DeltaCol) {
    int Row = GetWord(D.data(), Pos), Col = GetWord(D.data(), Pos + 2);
    if (Row == NoInputRow || Col == NoInputCol) return;
    Row += DeltaRow;
    Col += DeltaCol;
    if (Row < 0 || Row > MaxRow || Col < 0 || Col > MaxCol) Row = Col = 0xFFFF;
    SetWord(D.data(), Pos, Row);
    SetWord(D.data(), Pos + 2, Col);
}

}  // namespace

void TTableRecord::ArrangeData(std::vector<uint8_t>& D, int RowPos, int RowCount, int ColPos, int ColCount) {
    int R1 = GetWord(D.data(), 0), R2 = GetWord(D.data(), 2), C1 = D[4], C2 = D[5];
    if (R1 != NoInputRow && R2 != NoInputRow) MoveBounds(R1, R2, RowPos, RowCount, MaxRow);
    if (C1 != NoInputCol && C2 != NoInputCol) MoveBounds(C1, C2, ColPos, ColCount, MaxCol);
    SetWord(D.data(), 0, R1);
    SetWord(D.data(), 2, R2);
    D[4] = static_cast<uint8_t>(C1);
    D[5] = static_cast<uint8_t>(C2);
    ArrangeInputCell(D, 8, RowPos, RowCount, ColPos, ColCount);
    ArrangeInputCell(D, 12, RowPos, RowCount, ColPos, ColCount);
}

void TTableRecord::CopyData(std::vector<uint8_t>& D, int DeltaRow, int DeltaCol) {
    int R1 = GetWord(D.data(), 0), R2 = GetWord(D.data(), 2), C1 = D[4], C2 = D[5];
    if (R1 != NoInputRow) CheckOffset(R1 += DeltaRow, MaxRow);
    if (R2 != NoInputRow) CheckOffset(R2 += DeltaRow, MaxRow);
    if (C1 != NoInputCol) CheckOffset(C1 += DeltaCol, MaxCol);
    if (C2 != NoInputCol) CheckOffset(C2 += DeltaCol, MaxCol);
    SetWord(D.data(), 0, R1);
    SetWord(D.data(), 2, R2);
    D[4] = static_cast<uint8_t>(C1);
    D[5] = static_cast<uint8_t>(C2);
    CopyInputCell(D, 8, DeltaRow, DeltaCol);
    CopyInputCell(D, 12, DeltaRow, DeltaCol);
}

void TTableRecord::ArrangeInsertRowsAndCols(int RowPos, int RowCount, int ColPos, int ColCount) {
    std::vector<uint8_t> D = ToVector(*this);
    ArrangeData(D, RowPos, RowCount, ColPos, ColCount);
    CopyBack(*this, D);
}

void TTableRecord::ArrangeCopyRowsAndCols(int DeltaRow, int DeltaCol) {
    std::vector<uint8_t> D = ToVector(*this);
    CopyData(D, DeltaRow, DeltaCol);
    CopyBack(*this, D);
}

// ---------------------------------------------------------------------------------------------
// SHRFMLA
// ---------------------------------------------------------------------------------------------
TShrFmlaRecord::TShrFmlaRecord(Word aId, Word aDataSize, TRecordData aData)
    : TBaseRecord(aId, aDataSize, std::move(aData)) {
    if (!FitsTokens(DataSpan(), ShrFmlaTokens - 2)) RaiseInvalid(Id);
}

TBaseRecordClass TShrFmlaRecord::ClassType() const { return &CreateRecord<TShrFmlaRecord>; }

std::unique_ptr<TBaseRecord> TShrFmlaRecord::DoCopyTo() const {
    std::unique_ptr<TBaseRecord> Copy = TBaseRecord::DoCopyTo();
    static_cast<TShrFmlaRecord&>(*Copy).Key = Key;
    return Copy;
}

int TShrFmlaRecordList::Add(std::unique_ptr<TShrFmlaRecord> aRecord) {
    FSorted = false;
    return Inherited::Add(std::move(aRecord));
}

void TShrFmlaRecordList::Sort() {
    std::stable_sort(FList.begin(), FList.end(), [](const std::unique_ptr<TBaseRecord>& A, const std::unique_ptr<TBaseRecord>& B) {
        return static_cast<const TShrFmlaRecord&>(*A).Key < static_cast<const TShrFmlaRecord&>(*B).Key;
    });
    FSorted = true;
}

bool TShrFmlaRecordList::Find(uint32_t aKey, int& Index) {
    if (!FSorted) Sort();
    return FindSortedKey(
        FList, [](const std::unique_ptr<TBaseRecord>& R) { return static_cast<const TShrFmlaRecord&>(*R).Key; }, aKey,
        Index);
}

// ---------------------------------------------------------------------------------------------
// FORMULA: loading, new records, cached results
// ---------------------------------------------------------------------------------------------
TFormulaRecord::TFormulaRecord(Word aId, Word aDataSize, TRecordData aData) : TCellRecord(aId, aDataSize, std::move(aData)) {
    if (DataSize() < FormulaFixedSize || !FitsTokens(DataSpan(), FormulaFixedSize - 2)) RaiseInvalid(Id);
    const uint8_t* D = DataSpan(0, FormulaFixedSize).data();
    if (GetWord(D, 12) != 0xFFFF) {
        double V;
        std::memcpy(&V, D + 6, sizeof V);
        FormulaValue = V;
    } else {
        switch (D[6]) {
            case formularesult::Text: FormulaValue = String(); break;
            case formularesult::Bool: FormulaValue = D[8] == 1; break;
            case formularesult::Error: {
                const String Text = FormulaErrorText(D[8]);
                if (!Text.empty()) FormulaValue = Text;
                break;
            }
            default: break;
        }
    }
    // Calculate on load: the program that opens the file refreshes the cached results.
    WriteWord(14, ReadWord(14) | 0x0002);
}

TFormulaRecord::~TFormulaRecord() = default;

TBaseRecordClass TFormulaRecord::ClassType() const { return &CreateRecord<TFormulaRecord>; }

std::unique_ptr<TFormulaRecord> TFormulaRecord::CreateFromData(Word aId, bool Is1904, const Variant& Value, Word aXF,
                                                               Word aColumn, Word aRow, Word aDataSize) {
    auto R = TCellRecord::CreateFromData<TFormulaRecord>(aId, aDataSize, aRow, aColumn, aXF);
    uint8_t* D = R->MutableDataSpan(0, 14).data();
    std::memset(D + 6, 0, 8);
    R->FormulaValue = Variant();
    const TVarType T = Value.VType();
    if (T == varBoolean) {
        D[6] = formularesult::Bool;
        D[7] = 0;
        D[8] = Value.AsBoolean() ? 1 : 0;
        SetWord(D, 12, 0xFFFF);
        R->FormulaValue = Value.AsBoolean();
    } else if (Value.IsText()) {
        D[6] = formularesult::Text;
        SetWord(D, 12, 0xFFFF);
        R->FormulaValue = Value.AsString();
    } else if (T == varDate || Value.IsNumeric()) {
        double V = T == varDate ? Value.AsDateTime() : Value.AsDouble();
        if (T == varDate && Is1904) V -= 1462;
        std::memcpy(D + 6, &V, sizeof V);
        R->FormulaValue = V;
    }
    return R;
}

void TFormulaRecord::SetFormulaValue(const Variant& Value) {
    if (ReadWord(12) == 0xFFFF && ReadByte(6) == formularesult::Text) FormulaValue = Value;
}

bool TFormulaRecord::HasTextResult() const {
    return ReadWord(12) == 0xFFFF && ReadByte(6) == formularesult::Text && !FormulaValue.IsEmpty();
}

void TFormulaRecord::ResetResult() {
    uint8_t* D = MutableDataSpan(0, 20).data();
    std::memset(D + 6, 0, 8);
    D[6] = formularesult::Error;
    SetWord(D, 12, 0xFFFF);
    SetCardinal(D, 16, 0);
    FormulaValue = Variant();
}

void TFormulaRecord::AttachFollower(std::unique_ptr<TBaseRecord> aFollower) {
    if (!aFollower) return;
    // A follower read while its class was not registered comes as a plain record: retype it.
    auto Retyped = [&](TBaseRecordClass Class) {
        const Word Size = aFollower->DataSize();
        std::unique_ptr<TBaseRecord> R = Class(aFollower->Id, Size, aFollower->ReleaseData());
        R->Continue = std::move(aFollower->Continue);
        return R;
    };
    if (aFollower->Id == recid::Array) {
        if (!dynamic_cast<TArrayRecord*>(aFollower.get())) aFollower = Retyped(&CreateRecord<TArrayRecord>);
        FArrayRecord = TakeRecordAs<TArrayRecord>(aFollower);
    } else if (aFollower->Id == recid::Table) {
        if (!dynamic_cast<TTableRecord*>(aFollower.get())) aFollower = Retyped(&CreateRecord<TTableRecord>);
        FTableRecord = TakeRecordAs<TTableRecord>(aFollower);
    } else {
        throw Exception(ErrExcelRecordsInvalid);
    }
}

// ---------------------------------------------------------------------------------------------
// FORMULA: shared formulas
// ---------------------------------------------------------------------------------------------
bool TFormulaRecord::IsExp(uint32_t& Key) const {
    if (DataSize() != 27 || Cce() != 5 || ReadByte(TokensOffset) != 0x01) return false;
    Key = ReadWord(TokensOffset + 1) | (static_cast<uint32_t>(ReadWord(TokensOffset + 3)) << 16);
    return true;
}

int TFormulaRecord::MixShared(std::span<const uint8_t> Shared) {
    if (Shared.empty() || !FitsTokens(Shared, ShrFmlaTokens - 2)) throw Exception(ErrSharedFormulaNotFound);
    const int NewSize = int(Shared.size()) + 12;
    if (NewSize > 0xFFFF) RaiseTooMany(NewSize, 0xFFFF);
    const std::span<const uint8_t> Head = DataSpan(0, 20);
    std::vector<uint8_t> D(Head.begin(), Head.end());
    D.insert(D.end(), Shared.begin() + 8, Shared.end());
    try {
        ArrangeTokensSharedFormula(D.data(), TokensOffset, TokensOffset + GetWord(D.data(), 20), Row(), Column());
    } catch (const ETokenException& E) {
        RaiseToken(E);
    }
    const int Delta = NewSize - DataSize();
    TRecordData NewData(new uint8_t[NewSize]);
    std::memcpy(NewData.get(), D.data(), D.size());
    AssignData(std::move(NewData), static_cast<Word>(NewSize));
    return Delta;
}

// ---------------------------------------------------------------------------------------------
// FORMULA: rows and columns
// ---------------------------------------------------------------------------------------------
void TFormulaRecord::RaiseToken(const ETokenException& E) const {
    throw Exception(ErrFormulaAtCellUnsupported, {int(Row()) + 1, int(Column()) + 1, E.Token});
}

void TFormulaRecord::Commit(const std::vector<uint8_t>& F, const std::vector<uint8_t>* A, const std::vector<uint8_t>* T) {
    CopyBack(*this, F);
    if (A) CopyBack(*FArrayRecord, *A);
    if (T) CopyBack(*FTableRecord, *T);
}

void TFormulaRecord::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                              const TSheetInfo& SheetInfo) {
    CheckRowColSize();
    const std::vector<uint8_t> OldF = ToVector(*this);
    std::vector<uint8_t> F = OldF, A, T;
    const bool OnSheet = SheetInfo.InsSheet >= 0 && SheetInfo.FormulaSheet == SheetInfo.InsSheet;
    try {
        ArrangeTokensInsertRowsAndCols(F.data(), TokensOffset, TokensOffset + Cce(), aRowPos, aRowCount, 0, aColPos,
                                       aColCount, 0, SheetInfo, true);
        if (FArrayRecord) {
            A = ToVector(*FArrayRecord);
            TArrayRecord::ArrangeData(A, aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
        }
    } catch (const ETokenException& E) {
        RaiseToken(E);
    }
    if (OnSheet && FTableRecord) {
        T = ToVector(*FTableRecord);
        TTableRecord::ArrangeData(T, aRowPos, aRowCount, aColPos, aColCount);
    }
    const std::vector<uint8_t> OldA = FArrayRecord ? ToVector(*FArrayRecord) : std::vector<uint8_t>();
    const std::vector<uint8_t> OldT = FTableRecord ? ToVector(*FTableRecord) : std::vector<uint8_t>();
    Commit(F, FArrayRecord ? &A : nullptr, OnSheet && FTableRecord ? &T : nullptr);
    try {
        TCellRecord::ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
    } catch (...) {
        Commit(OldF, FArrayRecord ? &OldA : nullptr, FTableRecord ? &OldT : nullptr);
        throw;
    }
}

void TFormulaRecord::ArrangeCopyRowsAndCols(int RowOffset, int ColOffset) {
    CheckRowColSize();
    CheckOffset(Row() + RowOffset, MaxRow);
    CheckOffset(Column() + ColOffset, MaxCol);
    std::vector<uint8_t> F = ToVector(*this), A, T;
    try {
        ArrangeTokensInsertRowsAndCols(F.data(), TokensOffset, TokensOffset + Cce(), 0, 0, RowOffset, 0, 0, ColOffset,
                                       CopyInfo(), true);
        if (FArrayRecord) {
            A = ToVector(*FArrayRecord);
            TArrayRecord::CopyData(A, RowOffset, ColOffset);
        }
    } catch (const ETokenException& E) {
        RaiseToken(E);
    }
    if (FTableRecord) {
        T = ToVector(*FTableRecord);
        TTableRecord::CopyData(T, RowOffset, ColOffset);
    }
    Commit(F, FArrayRecord ? &A : nullptr, FTableRecord ? &T : nullptr);
    TCellRecord::ArrangeCopyRowsAndCols(RowOffset, ColOffset);
}

// ---------------------------------------------------------------------------------------------
// FORMULA: saving, sizes, copies
// ---------------------------------------------------------------------------------------------
namespace {

// The pieces of a STRING record of Bytes bytes: how many records, and the bytes they carry
// (the flag byte repeated in each CONTINUE piece included).
void StringPieces(int64_t Bytes, int64_t& Records, int64_t& DataBytes) {
    Records = 1;
    DataBytes = Bytes;
    if (Bytes > StringFirstPiece) {
        const int64_t More = (Bytes - StringFirstPiece + StringNextPiece - 1) / StringNextPiece;
        Records += More;
        DataBytes += More;
    }
}

}  // namespace

std::vector<uint8_t> TFormulaRecord::StringBytes() const {
    const String Text = FormulaValue.AsString();
    const bool Wide = IsWide(Text);
    const size_t Count = std::min<size_t>(Text.size(), 0xFFFF);
    std::vector<uint8_t> Bytes(3 + Count * (Wide ? 2 : 1));
    SetWord(Bytes.data(), 0, static_cast<Word>(Count));
    Bytes[2] = Wide ? 1 : 0;
    for (size_t I = 0; I < Count; ++I) {
        if (Wide) SetWord(Bytes.data(), 3 + 2 * I, Text[I]);
        else Bytes[3 + I] = static_cast<uint8_t>(Text[I]);
    }
    return Bytes;
}

void TFormulaRecord::SaveToStream(TOle2File& Workbook) const {
    TCellRecord::SaveToStream(Workbook);
    if (FArrayRecord) FArrayRecord->SaveToStream(Workbook);
    if (FTableRecord) FTableRecord->SaveToStream(Workbook);
    if (!HasTextResult()) return;
    const std::vector<uint8_t> Bytes = StringBytes();
    const uint8_t Flags = Bytes[2];
    size_t Pos = std::min<size_t>(Bytes.size(), StringFirstPiece);
    Workbook.WriteHeader(recid::String, static_cast<Word>(Pos));
    Workbook.WriteMem(Bytes.data(), static_cast<int64_t>(Pos));
    while (Pos < Bytes.size()) {
        const size_t Piece = std::min<size_t>(Bytes.size() - Pos, StringNextPiece);
        Workbook.WriteHeader(recid::Continue, static_cast<Word>(Piece + 1));
        Workbook.WriteMem(&Flags, 1);
        Workbook.WriteMem(Bytes.data() + Pos, static_cast<int64_t>(Piece));
        Pos += Piece;
    }
}

int64_t TFormulaRecord::TotalSizeNoHeaders() const {
    int64_t Size = TCellRecord::TotalSizeNoHeaders();
    if (FArrayRecord) Size += FArrayRecord->TotalSizeNoHeaders();
    if (FTableRecord) Size += FTableRecord->TotalSizeNoHeaders();
    if (HasTextResult()) {
        int64_t Records = 0, Bytes = 0;
        StringPieces(static_cast<int64_t>(StringBytes().size()), Records, Bytes);
        Size += Bytes;
    }
    return Size;
}

int64_t TFormulaRecord::TotalSize() const {
    int64_t Size = TCellRecord::TotalSize();
    if (FArrayRecord) Size += FArrayRecord->TotalSize();
    if (FTableRecord) Size += FTableRecord->TotalSize();
    if (HasTextResult()) {
        int64_t Records = 0, Bytes = 0;
        StringPieces(static_cast<int64_t>(StringBytes().size()), Records, Bytes);
        Size += Bytes + 4 * Records;
    }
    return Size;
}

int64_t TFormulaRecord::FixTotalSize(bool NeedsRecalc) {
    if (NeedsRecalc) ResetResult();
    return TotalSize();
}

std::unique_ptr<TBaseRecord> TFormulaRecord::DoCopyTo() const {
    auto Copy = std::make_unique<TFormulaRecord>(Id, DataSize(), CopyData());
    Copy->Continue = CopyContinueChain();
    Copy->FArrayRecord = CopyRecordAs(FArrayRecord.get());
    Copy->FTableRecord = CopyRecordAs(FTableRecord.get());
    Copy->ResetResult();
    return Copy;
}
