#include "xlsAdapter/qarnUXlsTokenArray.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int MaxRow = 0xFFFF;
constexpr int MaxCol = 0xFF;
constexpr int UnknownSheet = -2;   // a 3-D reference whose sheet cannot be told

struct TTokenWalk {
    int InsRowPos = 0, InsRowCount = 0, CopyRowOffset = 0;
    int InsColPos = 0, InsColCount = 0, CopyColOffset = 0;
    const TSheetInfo* SheetInfo = nullptr;
    const TFormulaNameList* Names = nullptr;
    bool SheetCopy = false;
    int ConvRow = -1, ConvCol = -1;
    bool RelativeOnly = true;
    const TNameIndexMap* NameMap = nullptr;

    void Run(uint8_t* Data, int64_t Start, int64_t End) const;

private:
    mutable std::vector<uint8_t> FTokens;
    mutable int64_t FIdPos = 0;   // where the token being walked starts, for error reports

    int64_t Operand(int64_t Pos) const;
    void CellRef(int64_t Id, int64_t Pos, int Sheet) const;
    void AreaRef(int64_t Id, int64_t Pos, int Sheet) const;
    void Anchor(int64_t Pos) const;
    void Name(int64_t NamePos) const;
    void Renumber(int64_t IdPos, int64_t NamePos, bool ThreeD) const;
    void MarkDeleted(int64_t IdPos) const;
    void Need(int64_t Pos, int64_t Size) const {
        if (Pos + Size > static_cast<int64_t>(FTokens.size())) throw ETokenException(FTokens[static_cast<size_t>(FIdPos)]);
    }
    Word Get(int64_t Pos) const { return GetWord(FTokens.data(), Pos); }
    void Put(int64_t Pos, int Value) const { SetWord(FTokens.data(), Pos, static_cast<uint32_t>(Value)); }
};

int BaseId(int Id) { return (Id & 0x40) ? ((Id & 0x3F) | 0x20) : (Id & 0x3F); }

// Value + Delta for an insertion (Delta >= 0) or a deletion of the Pos..Pos-Delta-1 block; false
// when the value is deleted or leaves 0..Max.
bool BoundedShift(int& Value, int Pos, int Delta, int Max) {
    if (Delta < 0 && Value >= Pos && Value < Pos - Delta) return false;
    const int R = Value + Delta;
    if (R < 0 || R > Max) return false;
    Value = R;
    return true;
}

// Value + Offset of a copy; false when it leaves 0..Max.
bool CopyShift(int& Value, int Offset, int Max) {
    const int R = Value + Offset;
    if (R < 0 || R > Max) return false;
    Value = R;
    return true;
}

void TTokenWalk::MarkDeleted(int64_t IdPos) const {
    const int Id = FTokens[static_cast<size_t>(IdPos)];
    const int Class = Id & 0x60;
    switch (BaseId(Id)) {
        case 0x24: FTokens[static_cast<size_t>(IdPos)] = static_cast<uint8_t>(Class | 0x0A); break;
        case 0x25: FTokens[static_cast<size_t>(IdPos)] = static_cast<uint8_t>(Class | 0x0B); break;
        case 0x3A: FTokens[static_cast<size_t>(IdPos)] = static_cast<uint8_t>(Class | 0x1C); break;
        case 0x3B: FTokens[static_cast<size_t>(IdPos)] = static_cast<uint8_t>(Class | 0x1D); break;
        case 0x2A: case 0x2B: case 0x3C: case 0x3D: break;
        default: throw ETokenException(Id);
    }
}

void TTokenWalk::CellRef(int64_t IdPos, int64_t Pos, int Sheet) const {
    int Row = Get(Pos);
    const Word ColWord = Get(Pos + 2);
    int Col = ColWord & 0xFF;
    const bool RowRel = (ColWord & 0x8000) != 0, ColRel = (ColWord & 0x4000) != 0;
    bool Ok = true;
    if (Sheet == SheetInfo->InsSheet) {
        if (Row >= InsRowPos) Ok = BoundedShift(Row, InsRowPos, InsRowCount, MaxRow);
        if (Ok && Col >= InsColPos) Ok = BoundedShift(Col, InsColPos, InsColCount, MaxCol);
    }
    if (Ok && (RowRel || !RelativeOnly)) Ok = CopyShift(Row, CopyRowOffset, MaxRow);
    if (Ok && (ColRel || !RelativeOnly)) Ok = CopyShift(Col, CopyColOffset, MaxCol);
    if (!Ok) {
        MarkDeleted(IdPos);
        return;
    }
    // Relative parts of a shared formula's reference hold signed offsets from the cell.
    if (ConvRow >= 0 && RowRel) Row = (Row + ConvRow) & MaxRow;
    if (ConvRow >= 0 && ColRel) Col = (Col + ConvCol) & MaxCol;
    Put(Pos, Row);
    Put(Pos + 2, (ColWord & 0xFF00) | Col);
}

// Rows (or columns) First..Last of an area after an insertion or deletion at Pos of Count.
bool ShiftSpan(int& First, int& Last, int Pos, int Count, int Max) {
    if (First == 0 && Last == Max) return true;   // whole columns (rows) stay whole
    if (Count < 0) {
        const int Deleted = -Count;
        if (First >= Pos) {
            if (Last < Pos + Deleted) return false;
            First = std::max(First - Deleted, Pos);
            if (Last != Max) Last -= Deleted;
        } else if (Last != Max && Last >= Pos) {
            Last = std::max(Last - Deleted, Pos - 1);
        }
        return true;
    }
    if (First >= Pos && !BoundedShift(First, Pos, Count, Max)) return false;
    if (Last >= Pos && Last != Max && !BoundedShift(Last, Pos, Count, Max)) return false;
    return true;
}

void TTokenWalk::AreaRef(int64_t IdPos, int64_t Pos, int Sheet) const {
    int Row1 = Get(Pos), Row2 = Get(Pos + 2);
    const Word Col1Word = Get(Pos + 4), Col2Word = Get(Pos + 6);
    int Col1 = Col1Word & 0xFF, Col2 = Col2Word & 0xFF;
    bool Ok = true;
    if (Sheet == SheetInfo->InsSheet) {
        Ok = ShiftSpan(Row1, Row2, InsRowPos, InsRowCount, MaxRow) && ShiftSpan(Col1, Col2, InsColPos, InsColCount, MaxCol);
    }
    const bool AllRows = Row1 == 0 && Row2 == MaxRow, AllCols = Col1 == 0 && Col2 == MaxCol;
    auto Copy = [&](int& Row, int& Col, Word W) {
        if (Ok && !AllRows && ((W & 0x8000) || !RelativeOnly)) Ok = CopyShift(Row, CopyRowOffset, MaxRow);
        if (Ok && !AllCols && ((W & 0x4000) || !RelativeOnly)) Ok = CopyShift(Col, CopyColOffset, MaxCol);
    };
    Copy(Row1, Col1, Col1Word);
    Copy(Row2, Col2, Col2Word);
    if (!Ok) {
        MarkDeleted(IdPos);
        return;
    }
    if (ConvRow >= 0) {
        if (Col1Word & 0x8000) Row1 = (Row1 + ConvRow) & MaxRow;
        if (Col2Word & 0x8000) Row2 = (Row2 + ConvRow) & MaxRow;
        if (Col1Word & 0x4000) Col1 = (Col1 + ConvCol) & MaxCol;
        if (Col2Word & 0x4000) Col2 = (Col2 + ConvCol) & MaxCol;
    }
    Put(Pos, Row1);
    Put(Pos + 2, Row2);
    Put(Pos + 4, (Col1Word & 0xFF00) | Col1);
    Put(Pos + 6, (Col2Word & 0xFF00) | Col2);
}

void TTokenWalk::Name(int64_t NamePos) const {
    if (!Names || !SheetCopy) return;
    const int Index = Get(NamePos) - 1;
    if (Index < 0 || Index >= Names->NameCount()) return;
    const int Owner = Names->NameSheet(Index);
    if (Owner != SheetInfo->FormulaSheet && Owner != -1) return;
    const String Text = Names->NameText(Index);
    for (int I = 0; I < Names->NameCount(); ++I)
        if (Names->NameSheet(I) == SheetInfo->InsSheet && Names->NameText(I) == Text) {
            Put(NamePos, I + 1);
            return;
        }
}

void TTokenWalk::Renumber(int64_t IdPos, int64_t NamePos, bool ThreeD) const {
    if (!NameMap) return;
    if (ThreeD && !(NameMap->IsLocalBook && NameMap->IsLocalBook(Get(IdPos + 1)))) return;
    const int Index = Get(NamePos);
    if (Index < 1 || Index > static_cast<int>(NameMap->NewIndex.size())) return;
    const int NewIndex = NameMap->NewIndex[static_cast<size_t>(Index - 1)];
    if (NewIndex > 0) {
        Put(NamePos, NewIndex);
        return;
    }
    // A name that is gone: a deleted cell reference of the name token's size and class.
    const int Class = FTokens[static_cast<size_t>(IdPos)] & 0x60;
    FTokens[static_cast<size_t>(IdPos)] = static_cast<uint8_t>(Class | (ThreeD ? 0x1C : 0x0A));
    Put(NamePos, 0);
    Put(NamePos + 2, 0);
}

void TTokenWalk::Anchor(int64_t Pos) const {
    if (SheetInfo->FormulaSheet != SheetInfo->InsSheet || ConvRow > 0 || ConvCol > 0 || SheetCopy) return;
    int Row = Get(Pos + 1), Col = Get(Pos + 3);
    bool Ok = true;
    if (Row >= InsRowPos) Ok = BoundedShift(Row, InsRowPos, InsRowCount, MaxRow);
    if (Ok) Ok = CopyShift(Row, CopyRowOffset, MaxRow);
    if (Ok && Col >= InsColPos) Ok = BoundedShift(Col, InsColPos, InsColCount, MaxCol);
    if (Ok) Ok = CopyShift(Col, CopyColOffset, MaxCol);
    if (!Ok) throw ETokenException(FTokens[static_cast<size_t>(Pos)]);   // anchors have no deleted form
    Put(Pos + 1, Row);
    Put(Pos + 3, Col);
}

// An operand token at Pos; returns its size.
int64_t TTokenWalk::Operand(int64_t Pos) const {
    FIdPos = Pos;
    int Id = FTokens[static_cast<size_t>(Pos)];
    int Base = BaseId(Id);
    if (ConvRow >= 0 && (Base == 0x2C || Base == 0x2D)) {
        Id -= 8;
        Base -= 8;
        FTokens[static_cast<size_t>(Pos)] = static_cast<uint8_t>(Id);
    }
    int Sheet = SheetInfo->FormulaSheet;
    int64_t P = Pos + 1;
    const bool ThreeD = Base >= 0x39 && Base <= 0x3D;
    if (ThreeD) {
        Need(Pos, 3);
        const Word ExternSheet = Get(P);
        Sheet = SheetInfo->GetSheet ? SheetInfo->GetSheet(ExternSheet) : UnknownSheet;
        if (SheetCopy && Sheet == SheetInfo->FormulaSheet && SheetInfo->SetSheet && Sheet >= 0)
            Put(P, SheetInfo->SetSheet(static_cast<Word>(SheetInfo->InsSheet)));
        P += 2;
    }
    switch (Base) {
        case 0x20: Need(Pos, 8); return 8;
        case 0x23: Need(Pos, 5); Name(P); Renumber(Pos, P, false); return 5;
        case 0x39:
            Need(Pos, 7);
            if (Sheet >= 0) Name(P);
            Renumber(Pos, P, true);
            return 7;
        case 0x24: case 0x3A: Need(P, 4); CellRef(Pos, P, Sheet); return P + 4 - Pos;
        case 0x25: case 0x3B: Need(P, 8); AreaRef(Pos, P, Sheet); return P + 8 - Pos;
        case 0x2A: case 0x2C: case 0x3C: Need(P, 4); return P + 4 - Pos;
        case 0x2B: case 0x2D: case 0x3D: Need(P, 8); return P + 8 - Pos;
        default: throw ETokenException(Id);
    }
}

void TTokenWalk::Run(uint8_t* Data, int64_t Start, int64_t End) const {
    if (End <= Start) return;
    FTokens.assign(Data + Start, Data + End);
    const int64_t Count = static_cast<int64_t>(FTokens.size());
    int64_t Pos = 0;
    while (Pos < Count) {
        FIdPos = Pos;
        const int Id = FTokens[static_cast<size_t>(Pos)];
        int64_t Size = 0;
        if (Id >= 0x03 && Id <= 0x16) Size = 1;
        else if (Id == 0x17) {
            Need(Pos, 3);
            const int64_t Chars = FTokens[static_cast<size_t>(Pos + 1)];
            Size = 3 + ((FTokens[static_cast<size_t>(Pos + 2)] & 1) ? 2 * Chars : Chars);
        } else if (Id == 0x1C || Id == 0x1D) Size = 2;
        else if (Id == 0x1E || Id == 0x21 || Id == 0x41 || Id == 0x61 || Id == 0x29) Size = 3;
        else if (Id == 0x22 || Id == 0x42 || Id == 0x62) Size = 4;
        else if (Id == 0x1F) Size = 9;
        else if (Id == 0x19) {
            Need(Pos, 4);
            Size = 4;
            if (FTokens[static_cast<size_t>(Pos + 1)] & 0x04) Size += 2 * (static_cast<int64_t>(Get(Pos + 2)) + 1);
        } else if (Id == 0x01 || Id == 0x02) {
            Need(Pos, 5);
            Anchor(Pos);
            Size = 5;
        } else if (Id >= 0x20 && Id < 0x80) {
            const int Base = BaseId(Id);
            const bool Handled = Base == 0x20 || Base == 0x23 || Base == 0x39 || (Base >= 0x24 && Base <= 0x25) ||
                                 (Base >= 0x2A && Base <= 0x2D) || (Base >= 0x3A && Base <= 0x3D);
            if (!Handled) throw ETokenException(Id);
            Size = Operand(Pos);
        } else {
            throw ETokenException(Id);
        }
        Need(Pos, Size);
        Pos += Size;
    }
    std::memcpy(Data + Start, FTokens.data(), FTokens.size());
}

}  // namespace

ETokenException::ETokenException(int aToken)
    : EExcelException(ErrFormulaTokenUnsupported, {aToken}), Token(aToken) {}

void ShiftTokenReferences(uint8_t* Data, int64_t Start, int64_t End, int InsRowPos, int InsRowCount, int CopyRowOffset,
                          int InsColPos, int InsColCount, int CopyColOffset, const TSheetInfo& SheetInfo, bool SheetCopy,
                          int ConvRow, int ConvCol, bool RelativeOnly, const TFormulaNameList* Names) {
    TTokenWalk W;
    W.InsRowPos = InsRowPos;
    W.InsRowCount = InsRowCount;
    W.CopyRowOffset = CopyRowOffset;
    W.InsColPos = InsColPos;
    W.InsColCount = InsColCount;
    W.CopyColOffset = CopyColOffset;
    W.SheetInfo = &SheetInfo;
    W.SheetCopy = SheetCopy;
    W.ConvRow = ConvRow;
    W.ConvCol = ConvCol;
    W.RelativeOnly = RelativeOnly;
    W.Names = Names;
    W.Run(Data, Start, End);
}

void ArrangeTokensInsertRowsAndCols(uint8_t* Data, int64_t Start, int64_t End, int InsRowPos, int InsRowCount,
                                    int CopyRowOffset, int InsColPos, int InsColCount, int CopyColOffset,
                                    const TSheetInfo& SheetInfo, bool RelativeOnly) {
    ShiftTokenReferences(Data, Start, End, InsRowPos, InsRowCount, CopyRowOffset, InsColPos, InsColCount, CopyColOffset,
                         SheetInfo, false, -1, -1, RelativeOnly);
}

void ArrangeTokensCopySheet(uint8_t* Data, int64_t Start, int64_t End, const TSheetInfo& SheetInfo,
                            const TFormulaNameList* Names) {
    ShiftTokenReferences(Data, Start, End, 0, 0, 0, 0, 0, 0, SheetInfo, true, -1, -1, true, Names);
}

void ArrangeTokensSharedFormula(uint8_t* Data, int64_t Start, int64_t End, int Row, int Column) {
    static const TSheetInfo Zeros = [] {
        TSheetInfo S;
        S.InsSheet = 0;
        S.FormulaSheet = 0;
        return S;
    }();
    ShiftTokenReferences(Data, Start, End, 0, 0, 0, 0, 0, 0, Zeros, false, Row, Column, true);
}

void ArrangeTokensNameIndexes(uint8_t* Data, int64_t Start, int64_t End, const TNameIndexMap& Map) {
    static const TSheetInfo NoSheet;
    TTokenWalk W;
    W.SheetInfo = &NoSheet;
    W.NameMap = &Map;
    W.Run(Data, Start, End);
}

bool IsIdentity(const TNameIndexMap& Map) {
    for (size_t I = 0; I < Map.NewIndex.size(); ++I)
        if (Map.NewIndex[I] != static_cast<int>(I) + 1) return false;
    return true;
}

TNameIndexMap Identity(const TNameIndexMap& Map) {
    TNameIndexMap Same = Map;
    for (size_t I = 0; I < Same.NewIndex.size(); ++I) Same.NewIndex[I] = static_cast<int>(I) + 1;
    return Same;
}
