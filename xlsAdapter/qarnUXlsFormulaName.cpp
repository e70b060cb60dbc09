// Defined names: NAME records and the workbook's list of them.
#include <algorithm>
#include <cstring>
#include "xlsAdapter/qarnUXlsEncodeFormula.h"
#include "xlsAdapter/qarnUXlsRecordCast.h"
#include "xlsAdapter/qarnUXlsFormula.h"

namespace {

constexpr int NameHeaderSize = 14;     // options .. the four text lengths
constexpr int MaxNameSheetIndex = 65001;

// Class-free ids of the first tokens a name's range is read from.
constexpr int Ref3d = 0x3A;
constexpr int Area3d = 0x3B;

}  // namespace

TNameRecord::TNameRecord(Word aId, Word aDataSize, TRecordData aData) : TBaseRecord(aId, aDataSize, std::move(aData)) {
    if (DataSize() < NameHeaderSize + 1 || TokenStart() + Cce() > DataSize()) throw Exception(ErrRecordIdInvalid, {int(Id)});
}

TBaseRecordClass TNameRecord::ClassType() const { return &CreateRecord<TNameRecord>; }

int TNameRecord::TokenStart() const {
    const int Chars = ReadByte(3);
    return NameHeaderSize + 1 + Chars * ((ReadByte(NameHeaderSize) & 1) ? 2 : 1);
}

String TNameRecord::Name() const {
    const int Chars = ReadByte(3);
    const bool Wide = ReadByte(NameHeaderSize) & 1;
    String Text(static_cast<size_t>(Chars), u'\0');
    for (int I = 0; I < Chars; ++I)
        Text[static_cast<size_t>(I)] = Wide ? ReadWord(NameHeaderSize + 1 + 2 * I) : ReadByte(NameHeaderSize + 1 + I);
    return Text;
}

// ---------------------------------------------------------------------------------------------
// New names
// ---------------------------------------------------------------------------------------------
std::unique_ptr<TNameRecord> TNameRecord::CreateFromData(const TXlsNamedRange& Range, TFormulaReferences* CellList,
                                                         const String& SheetName) {
    const String& Name = Range.Name;
    if (Name.empty() || Name.size() > 255) throw Exception(SVeskInvalidNamedRange, {Name});
    std::vector<uint8_t> Tokens, Extra;
    if (!Trim(Range.RangeFormula).empty()) {
        TParseString Parser(Range.RangeFormula, CellList, true, SheetName, fmRef);
        Parser.Parse();
        Tokens = Parser.ParsedData();
        Extra = Parser.ParsedArrayData();
    }
    const bool Wide = IsWide(Name);
    const size_t NameBytes = 1 + Name.size() * (Wide ? 2 : 1);
    const size_t Size = NameHeaderSize + NameBytes + Tokens.size() + Extra.size();
    if (Size > static_cast<size_t>(MaxRecordDataSize)) throw Exception(ErrFormulaTooLong, {Range.RangeFormula});
    TRecordData D(new uint8_t[Size]());
    uint8_t* P = D.get();
    SetWord(P, 0, static_cast<uint32_t>(Range.OptionFlags));
    P[3] = static_cast<uint8_t>(Name.size());
    SetWord(P, 4, static_cast<uint32_t>(Tokens.size()));
    if (Range.NameSheetIndex >= 0) {
        SetWord(P, 6, static_cast<uint32_t>(Range.NameSheetIndex + 1));
        SetWord(P, 8, static_cast<uint32_t>(Range.NameSheetIndex + 1));
    }
    P[NameHeaderSize] = Wide ? 1 : 0;
    for (size_t I = 0; I < Name.size(); ++I) {
        if (Wide) SetWord(P, NameHeaderSize + 1 + 2 * static_cast<int64_t>(I), Name[I]);
        else P[NameHeaderSize + 1 + I] = static_cast<uint8_t>(Name[I]);
    }
    size_t Pos = NameHeaderSize + NameBytes;
    if (!Tokens.empty()) std::memcpy(P + Pos, Tokens.data(), Tokens.size());
    Pos += Tokens.size();
    if (!Extra.empty()) std::memcpy(P + Pos, Extra.data(), Extra.size());
    return std::make_unique<TNameRecord>(recid::Name, static_cast<Word>(Size), std::move(D));
}

// ---------------------------------------------------------------------------------------------
// The range of a name
// ---------------------------------------------------------------------------------------------
int TNameRecord::FirstToken() const {
    const int T = TokenStart();
    const int Cce = this->Cce();
    if (Cce == 0) return 0;
    const int Id = ReadByte(T);
    const int Base = (Id & 0x40) ? ((Id & 0x3F) | 0x20) : (Id & 0x3F);
    if (Base == Area3d && Cce >= 11) return Area3d;
    if (Base == Ref3d && Cce >= 7) return Ref3d;
    return 0;
}

int TNameRecord::Corner(int AreaOffset, int CellOffset, bool Column) const {
    const int Token = FirstToken();
    if (Token == 0) return -1;
    const int Pos = TokenStart() + (Token == Area3d ? AreaOffset : CellOffset);
    return Column ? ReadByte(Pos) : ReadWord(Pos);
}

int TNameRecord::GetR1() const { return Corner(3, 3, false); }
int TNameRecord::GetR2() const { return Corner(5, 3, false); }
int TNameRecord::GetC1() const { return Corner(7, 5, true); }
int TNameRecord::GetC2() const { return Corner(9, 5, true); }

int TNameRecord::RefersToSheet(const TGetSheet& GetSheet) const {
    if (FirstToken() == 0 || !GetSheet) return -1;
    return GetSheet(ReadWord(TokenStart() + 1));
}

int TNameRecord::WidenCellToArea() {
    const int T = TokenStart();
    const int OldSize = DataSize();
    const int NewSize = OldSize + 4;
    if (NewSize > MaxRecordDataSize) throw Exception(ErrTooManyEntries, {NewSize, MaxRecordDataSize});
    TRecordData D(new uint8_t[NewSize]);
    uint8_t* P = D.get();
    std::memcpy(P, DataSpan(0, T + 5).data(), static_cast<size_t>(T + 5));             // header, name, id, sheet, row
    SetWord(P, T + 5, ReadWord(T + 3));                        // last row = row
    SetWord(P, T + 7, ReadWord(T + 5));                        // both columns = column
    SetWord(P, T + 9, ReadWord(T + 5));
    std::memcpy(P + T + 11, DataSpan(T + 7, OldSize - T - 7).data(), static_cast<size_t>(OldSize - T - 7));
    P[T] = static_cast<uint8_t>(P[T] + 1);
    SetWord(P, 4, static_cast<uint32_t>(Cce() + 4));
    AssignData(std::move(D), static_cast<Word>(NewSize));
    return 4;
}

int TNameRecord::SetCorner(int AreaOffset, bool Column, int Value) {
    if (Cce() == 0) return 0;
    int Grown = 0;
    if (FirstToken() == Ref3d) Grown = WidenCellToArea();
    if (FirstToken() != Area3d) return Grown;
    const int Pos = TokenStart() + AreaOffset;
    WriteWord(Pos, static_cast<uint32_t>(Column ? (Value & 0xFF) : Value));
    return Grown;
}

int TNameRecord::SetR1(int Value) { return SetCorner(3, false, Value); }
int TNameRecord::SetR2(int Value) { return SetCorner(5, false, Value); }
int TNameRecord::SetC1(int Value) { return SetCorner(7, true, Value); }
int TNameRecord::SetC2(int Value) { return SetCorner(9, true, Value); }

// ---------------------------------------------------------------------------------------------
// Sheets, rows and columns
// ---------------------------------------------------------------------------------------------
void TNameRecord::RaiseToken(const ETokenException& E) const {
    throw Exception(ErrWorksheetNameToken, {Name(), E.Token});
}

void TNameRecord::ArrangeInsertSheets(int FirstSheet, int SheetCount) {
    if (RangeSheet() < 0 || RangeSheet() < FirstSheet) return;
    IncWord(MutableDataSpan(8, 2).data(), 0, SheetCount, MaxNameSheetIndex);
}

void TNameRecord::ArrangeInsertRowsAndCols(int RowPos, int RowCount, int ColPos, int ColCount, const TSheetInfo& SheetInfo) {
    const int T = TokenStart();
    try {
        ArrangeTokensInsertRowsAndCols(MutableDataSpan(0, T + Cce()).data(), T, T + Cce(), RowPos, RowCount, 0, ColPos,
                                       ColCount, 0, SheetInfo, true);
    } catch (const ETokenException& E) {
        RaiseToken(E);
    }
}

TNameRecord* TNameRecord::ArrangeCopySheet(const TSheetInfo& SheetInfo) {
    const int T = TokenStart();
    try {
        ArrangeTokensCopySheet(MutableDataSpan(0, T + Cce()).data(), T, T + Cce(), SheetInfo, SheetInfo.Names);
    } catch (const ETokenException& E) {
        RaiseToken(E);
    }
    WriteWord(8, static_cast<uint32_t>(SheetInfo.InsSheet + 1));
    return this;
}

// ---------------------------------------------------------------------------------------------
// TNameRecordList
// ---------------------------------------------------------------------------------------------
void TNameRecordList::ArrangeInsertRowsAndCols(int InsRow, int aRowCount, int InsCol, int aColCount,
                                               const TSheetInfo& SheetInfo) {
    for (int I = 0; I < Count(); ++I)
        if (TNameRecord* N = Items(I)) N->ArrangeInsertRowsAndCols(InsRow, aRowCount, InsCol, aColCount, SheetInfo);
}

void TNameRecordList::DeleteSheets(int SheetIndex, int SheetCount) {
    for (int I = Count() - 1; I >= 0; --I) {
        TNameRecord* N = Items(I);
        if (!N) continue;
        const int Sheet = N->RangeSheet();
        if (Sheet >= SheetIndex && Sheet < SheetIndex + SheetCount) Delete(I);
        else N->ArrangeInsertSheets(SheetIndex, -SheetCount);
    }
}

void TNameRecordList::InsertSheets(int CopyFrom, int BeforeSheet, int SheetCount, const TSheetInfo& SheetInfo) {
    const int Present = Count();
    // 1. The copied sheet's names (local ones, and global ones that refer to it): one copy per new
    //    sheet, local to it, appended so that the positions formulas use stay.
    if (CopyFrom >= 0) {
        try {
            for (int I = 0; I < Present; ++I) {
                TNameRecord* N = Items(I);
                if (!N) continue;
                const bool Local = N->RangeSheet() == CopyFrom;
                const bool GlobalOnSheet =
                    N->RangeSheet() < 0 && N->RefersToSheet(SheetInfo.GetSheet) == SheetInfo.FormulaSheet;
                if (!Local && !GlobalOnSheet) continue;
                for (int K = 0; K < SheetCount; ++K) {
                    TSheetInfo Info = SheetInfo;
                    Info.InsSheet = BeforeSheet + K;
                    Info.Names = nullptr;
                    std::unique_ptr<TBaseRecord> Copy = N->DoCopyTo();
                    static_cast<TNameRecord*>(Copy.get())->ArrangeCopySheet(Info);
                    Add(TakeRecordAs<TNameRecord>(Copy));
                }
            }
        } catch (...) {
            while (Count() > Present) Delete(Count() - 1);
            throw;
        }
    }
    // 2. Every name present before follows the insertion.
    for (int I = 0; I < Present; ++I)
        if (TNameRecord* N = Items(I)) N->ArrangeInsertSheets(BeforeSheet, SheetCount);
    // 3. Names the copies use that belong to the source are the new sheet's own copies.
    if (SheetInfo.Names) {
        for (int I = Present; I < Count(); ++I) {
            TSheetInfo Info = SheetInfo;
            Info.InsSheet = Items(I)->RangeSheet();
            Info.Names = this;
            Items(I)->ArrangeCopySheet(Info);
        }
    }
}
