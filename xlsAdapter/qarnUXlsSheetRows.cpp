// Worksheets: rows and columns inserted, copied and deleted, with everything that holds a position
// following: cells and ROW records, column information, merged and conditionally formatted
// ranges, page breaks, hyperlinks, and the references of formulas on every sheet.
//
// An edit either happens whole or not at all: CheckRowsAndCols finds, before anything changes,
// what would make an edit fail half-way (a token the formula walker cannot handle, something
// pushed past the last row or column).
#include <algorithm>
#include <vector>
#include "xlsAdapter/qarnUXlsCondFmt.h"
#include "xlsAdapter/qarnUXlsFormula.h"
#include "xlsAdapter/qarnUXlsPageBreaks.h"
#include "xlsAdapter/qarnUXlsSheet.h"
#include "xlsAdapter/qarnUXlsTokenArray.h"

namespace {

constexpr int ArrayTokenCountOffset = 12;
constexpr int ArrayTokensOffset = 14;

bool OnChangedSheet(const TSheetInfo& SheetInfo) {
    return SheetInfo.InsSheet >= 0 && SheetInfo.InsSheet == SheetInfo.FormulaSheet;
}

// Fails with "Too many entries ..." when Last (the last row or column in use at or after Pos)
// would be pushed past Max by Count inserted rows or columns.
void CheckPushed(int Last, int Pos, int Count, int Max) {
    if (Count <= 0 || Last < Pos) return;
    const int64_t Moved = int64_t(Last) + Count;
    if (Moved > Max) throw Exception(ErrTooManyEntries, {Moved, int64_t(Max)});
}

// A walk of a copy of the tokens Data[Start..End), to see whether it would succeed.
void TryShift(const uint8_t* Data, int64_t Start, int64_t End, int RowPos, int RowCount, int ColPos, int ColCount,
              const TSheetInfo& SheetInfo) {
    std::vector<uint8_t> Copy(Data, Data + End);
    ArrangeTokensInsertRowsAndCols(Copy.data(), Start, End, RowPos, RowCount, 0, ColPos, ColCount, 0, SheetInfo, true);
}

}  // namespace

void TWorkSheet::CheckRowsAndCols(int InsRowPos, int InsRowCount, int InsColPos, int InsColCount,
                                  const TSheetInfo& SheetInfo) const {
    // Every formula (with its ARRAY record) can follow the change; those in deleted rows and
    // columns go with them.
    const bool Here = OnChangedSheet(SheetInfo);
    // The series of embedded charts, which refer to any sheet.
    FDrawing->CheckRowsAndCols(InsRowPos, InsRowCount, InsColPos, InsColCount, SheetInfo);
    auto Deleted = [](int Value, int Pos, int Count) { return Count < 0 && Value >= Pos && Value < Pos - Count; };
    const TCellList& List = FCells->CellList();
    int LastRangeRow = -1, LastRangeCol = -1;   // of the arrays and data tables, which move too
    for (int R = 0; R < List.Count(); ++R) {
        const TCellRecordList* Row = List.Items(R);
        if (!Row || (Here && Deleted(R, InsRowPos, InsRowCount))) continue;
        for (int C = 0; C < Row->Count(); ++C) {
            auto* F = dynamic_cast<const TFormulaRecord*>(Row->Items(C));
            if (!F || (Here && Deleted(F->Column(), InsColPos, InsColCount))) continue;
            try {
                const int FormulaEnd = TFormulaRecord::TokensOffset + F->Cce();
                TryShift(F->DataSpan(0, FormulaEnd).data(), TFormulaRecord::TokensOffset, FormulaEnd, InsRowPos, InsRowCount,
                         InsColPos, InsColCount, SheetInfo);
                if (const TArrayRecord* A = F->ArrayRecord(); A && A->DataSize() >= ArrayTokensOffset) {
                    const int ArrayEnd = ArrayTokensOffset + A->ReadWord(ArrayTokenCountOffset);
                    TryShift(A->DataSpan(0, ArrayEnd).data(), ArrayTokensOffset, ArrayEnd, InsRowPos, InsRowCount, InsColPos,
                             InsColCount, SheetInfo);
                }
            } catch (const ETokenException& E) {
                throw Exception(ErrFormulaAtCellUnsupported, {F->Row() + 1, F->Column() + 1, E.Token});
            }
            if (const TArrayRecord* A = F->ArrayRecord()) {
                LastRangeRow = std::max(LastRangeRow, A->LastRow());
                LastRangeCol = std::max(LastRangeCol, A->LastCol());
            }
            if (const TTableRecord* T = F->TableRecord()) {
                if (T->LastRow() != 0xFFFF) LastRangeRow = std::max(LastRangeRow, T->LastRow());
                if (T->LastCol() != 0xFF) LastRangeCol = std::max(LastRangeCol, T->LastCol());
            }
        }
    }
    if (!Here) return;

    // The rules of conditional formats (they refer to their own sheet only).
    for (int I = 0; I < FRanges.Count(); ++I)
        if (auto* CF = dynamic_cast<const TCondFmt*>(FRanges.Items(I)))
            for (int J = 0; J < CF->CFs().Count(); ++J)
                CF->CFs().Items(J)->ArrangedData(InsRowPos, InsRowCount, InsColPos, InsColCount, SheetInfo);

    // Nothing in use is pushed past the last row or column. (Column information pushed off the
    // sheet is dropped, as is what lies in deleted rows and columns.)
    if (InsRowCount > 0) {
        int Last = std::max({FCells->LastUsedRow(), FNotes.LastRow(), LastRangeRow});
        for (int I = 0; I < FHLinks.Count(); ++I) Last = std::max(Last, FHLinks.Items(I)->LastRow());
        for (int I = 0; I < FHPageBreaks->Count(); ++I) Last = std::max<int>(Last, FHPageBreaks->Items(I)->BreakData.Row);
        CheckPushed(Last, InsRowPos, InsRowCount, MaxSheetRow);
    }
    if (InsColCount > 0) {
        int Last = std::max({FCells->LastUsedCol(), FNotes.LastCol(), LastRangeCol});
        for (int I = 0; I < FHLinks.Count(); ++I) Last = std::max(Last, FHLinks.Items(I)->LastCol());
        for (int I = 0; I < FVPageBreaks->Count(); ++I) Last = std::max<int>(Last, FVPageBreaks->Items(I)->BreakData.Col);
        CheckPushed(Last, InsColPos, InsColCount, MaxSheetCol);
    }
}

void TWorkSheet::InsertAndCopyRowsAndCols(int FirstRow, int LastRow, int DestRow, int aRowCount, int FirstCol,
                                          int LastCol, int DestCol, int aColCount, const TSheetInfo& SheetInfo,
                                          bool OnlyFormulas) {
    if (aRowCount > 0) {
        const int Inserted = aRowCount * (LastRow - FirstRow + 1);
        FCells->InsertAndCopyRows(FirstRow, LastRow, DestRow, aRowCount, SheetInfo, OnlyFormulas);
        FRanges.InsertAndCopyRowsOrCols(FirstRow, LastRow, DestRow, aRowCount, SheetInfo, false);
        FHPageBreaks->InsertRows(DestRow, Inserted);
        // The copies of links keep their columns: the source block spans every column.
        FHLinks.InsertAndCopyRange(TXlsCellRange{0, FirstRow, MaxSheetCol, LastRow}, DestRow, 0, aRowCount, 0, SheetInfo);
    }
    if (aColCount > 0) {
        const int Inserted = aColCount * (LastCol - FirstCol + 1);
        FCells->InsertAndCopyCols(FirstCol, LastCol, DestCol, aColCount, SheetInfo, OnlyFormulas);
        FRanges.InsertAndCopyRowsOrCols(FirstCol, LastCol, DestCol, aColCount, SheetInfo, true);
        FVPageBreaks->InsertCols(DestCol, Inserted);
        FHLinks.InsertAndCopyRange(TXlsCellRange{FirstCol, 0, LastCol, MaxSheetRow}, 0, DestCol, 0, aColCount, SheetInfo);
    }
    // The notes after the drawing: their boxes have then taken their places, and the copies of
    // boxes the drawing makes (it copies what moves with the cells) give way to the notes' own.
    const Word LastObjId = FDrawing->RecordCache().MaxObjId;
    FDrawing->InsertAndCopyRowsAndCols(FirstRow, LastRow, DestRow, aRowCount, FirstCol, LastCol, DestCol, aColCount,
                                       SheetInfo, this);
    if (aRowCount > 0) FNotes.InsertAndCopyRows(FirstRow, LastRow, DestRow, aRowCount, SheetInfo);
    if (aColCount > 0) FNotes.InsertAndCopyCols(FirstCol, LastCol, DestCol, aColCount, SheetInfo);
    FNotes.RemoveUnlinkedBoxes(&FDrawing->RecordCache(), LastObjId);
}

void TWorkSheet::DeleteRowsAndCols(int aRow, int aRowCount, int aCol, int aColCount, const TSheetInfo& SheetInfo) {
    if (aRowCount > 0) {
        FCells->DeleteRows(aRow, aRowCount, SheetInfo);
        FDrawing->DeleteRows(aRow, aRowCount, SheetInfo, this);
        FNotes.DeleteRows(aRow, aRowCount, SheetInfo);
        FRanges.DeleteRowsOrCols(aRow, aRowCount, SheetInfo, false);
        FHPageBreaks->DeleteRows(aRow, aRowCount);
        FHLinks.DeleteRange(TXlsCellRange{0, aRow, MaxSheetCol, aRow + aRowCount - 1}, 1, 0, SheetInfo);
    }
    if (aColCount > 0) {
        FCells->DeleteCols(aCol, aColCount, SheetInfo);
        FNotes.DeleteCols(aCol, aColCount, SheetInfo);
        // Widths and formats of the deleted columns go; those right of them move left.
        FColumns.DeleteCols(aCol, aColCount, SheetInfo);
        FDrawing->DeleteCols(aCol, aColCount, SheetInfo, this);
        FRanges.DeleteRowsOrCols(aCol, aColCount, SheetInfo, true);
        FVPageBreaks->DeleteCols(aCol, aColCount);
        FHLinks.DeleteRange(TXlsCellRange{aCol, 0, aCol + aColCount - 1, MaxSheetRow}, 0, 1, SheetInfo);
    }
}

void TWorkSheet::ArrangeInsertRowsAndCols(int InsRowPos, int InsRowCount, int InsColPos, int InsColCount,
                                          const TSheetInfo& SheetInfo) {
    FCells->ArrangeInsertRowsAndCols(InsRowPos, InsRowCount, InsColPos, InsColCount, SheetInfo);
    FDrawing->ArrangeInsertRowsAndCols(InsRowPos, InsRowCount, InsColPos, InsColCount, SheetInfo, this);
}
