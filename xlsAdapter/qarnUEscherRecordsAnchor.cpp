// Client anchors: a shape's corners in cells, how they follow inserted and deleted rows and
// columns, and their absolute positions on the sheet.
#include <algorithm>
#include "host/rtl/RtlMath.h"
#include "xlsAdapter/qarnUEscherRecords.h"

namespace {

constexpr int MaxCol = 255;
constexpr int MaxRow = 65535;
constexpr int AnchorSize = 18;

// The width of a column the sheet has (0 to 255); a column beyond the sheet has none.
int ColWidth(const IEscherSheetSizes& Sheet, int Col) {
    return Col >= 0 && Col <= MaxCol ? Sheet.GetColWidth(Col, true) : 0;
}

int RowHeight(const IEscherSheetSizes& Sheet, int Row) {
    return Row >= 0 && Row <= MaxRow ? Sheet.GetRowHeight(Row, true) : 0;
}

int32_t ToInt32(int64_t Value) {
    return static_cast<int32_t>(std::clamp<int64_t>(Value, INT32_MIN, INT32_MAX));
}

// Value + Count, at least Lower and at most Upper.
int ClampedAdd(int Value, int Count, int Lower, int Upper) {
    Lower = std::max(Lower, 0);
    return static_cast<int>(std::clamp<int64_t>(int64_t(Value) + Count, Lower, std::max(Lower, Upper)));
}

// Walks the cells of one axis from 0 while the cell is at most Last and the sum of the sizes so
// far is not beyond Pos; gives the last cell entered and the offset in it in 1/Scale of its size.
template <class TSizeOf>
void PosToCell(int64_t Pos, int Last, int Scale, TSizeOf SizeOf, int& Cell, int& Offset) {
    if (Pos < 0) {
        Cell = 0;
        Offset = 0;
        return;
    }
    int64_t Sum = 0, Start = 0;
    int Size = 0;
    Cell = -1;
    for (int C = 0; C <= Last && Sum <= Pos; ++C) {
        Start = Sum;
        Size = SizeOf(C);
        Sum += Size;
        Cell = C;
    }
    // A hidden column or a row of no height has no inside: its offset is 0.
    if (Size <= 0) {
        Offset = 0;
        return;
    }
    const int64_t Value = Round(static_cast<long double>(Pos - Start) / Size * Scale);
    Offset = static_cast<int>(std::clamp<int64_t>(Value, 0, Scale));
}

}  // namespace

int64_t ColToX(const IEscherSheetSizes& Sheet, int Col, int Dx) {
    int64_t X = 0;
    for (int C = 0; C < std::min(Col, MaxCol + 1); ++C) X += ColWidth(Sheet, C);
    return X + Round(static_cast<long double>(int64_t(Dx) * ColWidth(Sheet, Col)) / 1024);
}

int64_t RowToY(const IEscherSheetSizes& Sheet, int Row, int Dy) {
    int64_t Y = 0;
    for (int R = 0; R < std::min(Row, MaxRow + 1); ++R) Y += RowHeight(Sheet, R);
    return Y + Round(static_cast<long double>(int64_t(Dy) * RowHeight(Sheet, Row)) / 255);
}

void XToCol(const IEscherSheetSizes& Sheet, int64_t X, int& Col, int& Dx) {
    PosToCell(X, MaxCol, 1024, [&](int C) { return ColWidth(Sheet, C); }, Col, Dx);
}

void YToRow(const IEscherSheetSizes& Sheet, int64_t Y, int& Row, int& Dy) {
    PosToCell(Y, MaxRow, 255, [&](int R) { return RowHeight(Sheet, R); }, Row, Dy);
}

// ---------------------------------------------------------------------------------------------
// TEscherClientAnchorRecord
// ---------------------------------------------------------------------------------------------
TEscherClientAnchorRecord::TEscherClientAnchorRecord(const TEscherRecordHeader& aEscherHeader,
                                                     TEscherDwgGroupCache* aDwgGroupCache, TEscherDwgCache* aDwgCache,
                                                     TEscherContainerRecord* aParent)
    : TEscherDataRecord(aEscherHeader, aDwgGroupCache, aDwgCache, aParent) {
    CheckMinSize(aEscherHeader, AnchorSize);
    if (DwgCache && DwgCache->Anchor) DwgCache->Anchor->Add(this);
    if (auto* Sp = dynamic_cast<TEscherSpContainerRecord*>(aParent)) Sp->ClientAnchor = this;
}

TEscherClientAnchorRecord::~TEscherClientAnchorRecord() {
    if (DwgCache && !DwgCache->Destroying && DwgCache->Anchor) DwgCache->Anchor->Remove(this);
    if (auto* Sp = dynamic_cast<TEscherSpContainerRecord*>(FParent); Sp && Sp->ClientAnchor == this)
        Sp->ClientAnchor = nullptr;
}

std::unique_ptr<TEscherClientAnchorRecord> TEscherClientAnchorRecord::CreateFromData(
    const TClientAnchor& aAnchor, const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
    TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent, const IEscherSheetSizes* sSheet) {
    auto Result = std::make_unique<TEscherClientAnchorRecord>(aEscherHeader, aDwgGroupCache, aDwgCache, aParent);
    Result->ClearData();
    Result->WriteAnchor(aAnchor);
    Result->AfterCreate();
    Result->SaveObjectCoords(sSheet);
    return Result;
}

TClientAnchor TEscherClientAnchorRecord::GetAnchor() const {
    TClientAnchor A;
    A.Flag = DataWord(0);
    A.Col1 = DataWord(2);
    A.Dx1 = DataWord(4);
    A.Row1 = DataWord(6);
    A.Dy1 = DataWord(8);
    A.Col2 = DataWord(10);
    A.Dx2 = DataWord(12);
    A.Row2 = DataWord(14);
    A.Dy2 = DataWord(16);
    return A;
}

void TEscherClientAnchorRecord::WriteAnchor(const TClientAnchor& aAnchor) {
    const Word Values[9] = {aAnchor.Flag, aAnchor.Col1, aAnchor.Dx1, aAnchor.Row1, aAnchor.Dy1,
                            aAnchor.Col2, aAnchor.Dx2,  aAnchor.Row2, aAnchor.Dy2};
    for (int I = 0; I < 9; ++I) SetDataWord(2 * I, Values[I]);
}

void TEscherClientAnchorRecord::SetAnchor(const TClientAnchor& aAnchor, const IEscherSheetSizes* sSheet) {
    WriteAnchor(aAnchor);
    SaveObjectCoords(sSheet);
}

bool TEscherClientAnchorRecord::AllowCopy(int FirstRow, int LastRow, int FirstCol, int LastCol) const {
    const TClientAnchor A = GetAnchor();
    const int Flag = A.Flag & 3;
    return (Flag == 0 || Flag == 2) && A.Row1 >= FirstRow && A.Row2 <= LastRow && A.Col1 >= FirstCol &&
           A.Col2 <= LastCol;
}

bool TEscherClientAnchorRecord::AllowDelete(int FirstRow, int LastRow, int FirstCol, int LastCol) const {
    const TClientAnchor A = GetAnchor();
    return (A.Flag & 3) == 0 && A.Row1 >= FirstRow && A.Row2 <= LastRow && A.Col1 >= FirstCol && A.Col2 <= LastCol;
}

void TEscherClientAnchorRecord::SaveObjectCoords(const IEscherSheetSizes* sSheet) {
    const TClientAnchor A = GetAnchor();
    if (!sSheet || (A.Flag & 3) == 0) return;
    SaveRect.x1 = ToInt32(ColToX(*sSheet, A.Col1, A.Dx1));
    SaveRect.x2 = ToInt32(ColToX(*sSheet, A.Col2, A.Dx2));
    SaveRect.y1 = ToInt32(RowToY(*sSheet, A.Row1, A.Dy1));
    SaveRect.y2 = ToInt32(RowToY(*sSheet, A.Row2, A.Dy2));
}

void TEscherClientAnchorRecord::RestoreObjectCoords(const IEscherSheetSizes* dSheet) {
    if (!dSheet) return;
    TClientAnchor A = GetAnchor();
    int Col1 = A.Col1, Dx1 = A.Dx1, Row1 = A.Row1, Dy1 = A.Dy1, Col2 = 0, Dx2 = 0, Row2 = 0, Dy2 = 0;
    switch (A.Flag & 3) {
        case 1:
        case 2:   // keeps its size
            XToCol(*dSheet, ColToX(*dSheet, Col1, Dx1) + int64_t(SaveRect.x2) - SaveRect.x1, Col2, Dx2);
            YToRow(*dSheet, RowToY(*dSheet, Row1, Dy1) + int64_t(SaveRect.y2) - SaveRect.y1, Row2, Dy2);
            break;
        case 3:   // keeps its place
            XToCol(*dSheet, SaveRect.x1, Col1, Dx1);
            XToCol(*dSheet, SaveRect.x2, Col2, Dx2);
            YToRow(*dSheet, SaveRect.y1, Row1, Dy1);
            YToRow(*dSheet, SaveRect.y2, Row2, Dy2);
            break;
        default:
            return;
    }
    A.Col1 = static_cast<Word>(Col1);
    A.Dx1 = static_cast<Word>(Dx1);
    A.Row1 = static_cast<Word>(Row1);
    A.Dy1 = static_cast<Word>(Dy1);
    A.Col2 = static_cast<Word>(Col2);
    A.Dx2 = static_cast<Word>(Dx2);
    A.Row2 = static_cast<Word>(Row2);
    A.Dy2 = static_cast<Word>(Dy2);
    WriteAnchor(A);
}

void TEscherClientAnchorRecord::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                                         const TSheetInfo& SheetInfo, bool Forced,
                                                         const IEscherSheetSizes* dSheet) {
    if (SheetInfo.FormulaSheet != SheetInfo.InsSheet) return;
    TClientAnchor A = GetAnchor();
    const int Flag = Forced ? 2 : (A.Flag & 3);
    if (Flag == 0) {
        // Each corner at or after the change moves; a corner whose cell went goes to the start
        // of what follows.
        auto Move = [](Word& Cell, Word& Offset, int Pos, int Count, int Upper) {
            if (Cell < Pos) return;
            if (int64_t(Cell) + Count < Pos) Offset = 0;
            Cell = static_cast<Word>(ClampedAdd(Cell, Count, Pos, Upper));
        };
        Move(A.Row1, A.Dy1, aRowPos, aRowCount, MaxRow);
        Move(A.Row2, A.Dy2, aRowPos, aRowCount, MaxRow);
        Move(A.Col1, A.Dx1, aColPos, aColCount, MaxCol);
        Move(A.Col2, A.Dx2, aColPos, aColCount, MaxCol);
        WriteAnchor(A);
        return;
    }
    if (Flag == 1 || Flag == 2) {
        // The first corner moves, the second keeps its distance to it.
        auto Move = [](Word& First, Word& Second, int Pos, int Count, int Upper) {
            if (First < Pos) return;
            const int NewFirst = ClampedAdd(First, Count, Pos, Upper);
            Second = static_cast<Word>(ClampedAdd(Second, NewFirst - First, NewFirst, Upper));
            First = static_cast<Word>(NewFirst);
        };
        Move(A.Row1, A.Row2, aRowPos, aRowCount, MaxRow);
        Move(A.Col1, A.Col2, aColPos, aColCount, MaxCol);
        WriteAnchor(A);
    }
    RestoreObjectCoords(dSheet);
}

std::unique_ptr<TEscherRecord> TEscherClientAnchorRecord::DoCopyTo(TEscherDwgCache* NewDwgCache, int RowOfs,
                                                                   int ColOfs, const IEscherSheetSizes* dSheet) const {
    std::unique_ptr<TEscherRecord> Result = TEscherDataRecord::DoCopyTo(NewDwgCache, RowOfs, ColOfs, dSheet);
    auto& Copy = static_cast<TEscherClientAnchorRecord&>(*Result);
    Copy.SaveRect = SaveRect;
    if (auto* Sp = dynamic_cast<TEscherSpContainerRecord*>(Copy.FParent)) Sp->ClientAnchor = &Copy;
    TClientAnchor A = Copy.GetAnchor();
    A.Row1 = static_cast<Word>(A.Row1 + RowOfs);
    A.Row2 = static_cast<Word>(A.Row2 + RowOfs);
    A.Col1 = static_cast<Word>(A.Col1 + ColOfs);
    A.Col2 = static_cast<Word>(A.Col2 + ColOfs);
    Copy.WriteAnchor(A);
    return Result;
}

// ---------------------------------------------------------------------------------------------
// Shapes by anchor
// ---------------------------------------------------------------------------------------------
int TEscherSpContainerRecord::Row() const { return ClientAnchor ? ClientAnchor->Row() : 0; }

int TEscherSpContainerRecord::Col() const { return ClientAnchor ? ClientAnchor->Col() : 0; }
