#pragma once
// The cell store of a worksheet: the ROW records indexed by row number and, per row, the cell
// records sorted by column. The store answers reads and writes of values and formats, keeps the
// ROW records in step with the cells they hold (first and last column, rows that are no longer
// needed) and writes the sheet's cell block: DIMENSIONS, then the rows in blocks of 32, each
// block's ROW records ahead of its cells.
//
// Rows count from 0 to 65535 and columns from 0 to 255.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include "xlsAdapter/qarnUVeskMessages.h"
#include "xlsAdapter/qarnUXlsBaseRecordLists.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"

class TOle2File;
class TRowRecord;
class TWorkbookGlobals;
class TMultipleValueRecord;
class TShrFmlaRecordList;
class TColInfoList;
class TFormulaReferences;
class TExcelFile;
struct TAutofitSheet;

constexpr int MaxSheetRow = 65535;
constexpr int MaxSheetCol = 255;
// The file format's default cell format.
constexpr int DefaultCellXF = 15;

// Element i: the records of row i, in a list of class TList, created on demand.
//
// Rows and columns inserted, copied and deleted: the records of the sheet being changed
// (SheetInfo.InsSheet = SheetInfo.FormulaSheet) move with their rows and columns, and every
// record is told the change, so that formulas follow it on every sheet. The callers check first
// that nothing would leave the sheet: a record moved past row 65535 or column 255 fails with "Too
// many entries for this kind of record (%d out of a maximum of %d)" and the records moved before
// stay moved.
template <class TList>
class TBaseRowColList : public TBaseList<TList> {
public:
    using TItem = std::remove_pointer_t<decltype(std::declval<const TList&>().Items(0))>;

    // The list of row aRow, appending empty lists up to it (and making the row's, for a released row).
    TList* RowList(int aRow) {
        while (this->Count() <= aRow) this->FList.push_back(std::make_unique<TList>());
        if (!this->FList[aRow]) this->FList[aRow] = std::make_unique<TList>();
        return this->FList[aRow].get();
    }
    // The list of row aRow, or none beyond the end.
    TList* FindRow(int aRow) const { return aRow >= 0 && aRow < this->Count() ? this->FList[aRow].get() : nullptr; }
    // The records of row aRow go, together with the row's list and the room it took; the row
    // holds no list afterwards, as a row never written (nothing is made in its place, so that
    // the memory of released rows can go back whole).
    void ReleaseRow(int aRow) {
        if (aRow >= 0 && aRow < this->Count() && this->FList[aRow]) this->DoSetItems(aRow, nullptr);
    }
    void Append(std::unique_ptr<TList> aList) { this->DoAdd(std::move(aList)); }

    // Every record follows InsRowCount rows inserted at InsRowPos (deleted with a negative count)
    // and the same for columns.
    virtual void ArrangeInsertRowsAndCols(int InsRowPos, int InsRowCount, int InsColPos, int InsColCount,
                                          const TSheetInfo& SheetInfo);
    // aCount copies of rows FirstRow..LastRow inserted at DestRow, one after another; with
    // OnlyFormulas the copies hold only the FORMULA records of the source.
    void InsertAndCopyRows(int FirstRow, int LastRow, int DestRow, int aCount, const TSheetInfo& SheetInfo,
                           bool OnlyFormulas);
    // The same for columns FirstCol..LastCol at DestCol.
    virtual void InsertAndCopyCols(int FirstCol, int LastCol, int DestCol, int aCount, const TSheetInfo& SheetInfo,
                                   bool OnlyFormulas);
    // Rows aRow..aRow+aCount-1 removed; the rows below move up.
    void DeleteRows(int aRow, int aCount, const TSheetInfo& SheetInfo);
    // Columns aCol..aCol+aCount-1 removed; the columns right of them move left.
    void DeleteCols(int aCol, int aCount, const TSheetInfo& SheetInfo);
    // Removes the empty row lists at the end.
    void TrimEmptyEnd() {
        while (this->Count() > 0 && (!this->FList.back() || this->FList.back()->Count() == 0)) this->FList.pop_back();
    }

protected:
    static std::unique_ptr<TItem> CopyOf(const TItem* R) {
        return std::unique_ptr<TItem>(static_cast<TItem*>(TBaseRecord::CopyTo(R).release()));
    }
    static bool IsCopied(const TItem* R, bool OnlyFormulas) { return R && (!OnlyFormulas || R->Id == FormulaRecordId); }
    static constexpr Word FormulaRecordId = recid::Formula;
};

template <class TList>
void TBaseRowColList<TList>::ArrangeInsertRowsAndCols(int InsRowPos, int InsRowCount, int InsColPos, int InsColCount,
                                                      const TSheetInfo& SheetInfo) {
    for (auto& L : this->FList)
        if (L) L->ArrangeInsertRowsAndCols(InsRowPos, InsRowCount, InsColPos, InsColCount, SheetInfo);
}

template <class TList>
void TBaseRowColList<TList>::InsertAndCopyRows(int FirstRow, int LastRow, int DestRow, int aCount,
                                               const TSheetInfo& SheetInfo, bool OnlyFormulas) {
    const int N = LastRow - FirstRow + 1;
    if (N <= 0 || aCount <= 0) return;
    ArrangeInsertRowsAndCols(DestRow, aCount * N, 0, 0, SheetInfo);
    int Index = DestRow;
    int K = 0;   // rows inserted ahead of the source so far
    for (int Copy = 0; Copy < aCount; ++Copy)
        for (int R = FirstRow; R <= LastRow; ++R) {
            auto NewList = std::make_unique<TList>();
            if (const TList* Source = FindRow(R + K)) {
                for (int I = 0; I < Source->Count(); ++I)
                    if (IsCopied(Source->Items(I), OnlyFormulas)) NewList->Add(CopyOf(Source->Items(I)));
                if (NewList->Count() > 0) NewList->ArrangeCopyRowsAndCols(Index - NewList->Items(0)->Row(), 0);
            }
            while (this->Count() < Index) this->FList.push_back(std::make_unique<TList>());
            this->DoInsert(Index, std::move(NewList));
            ++Index;
            if (FirstRow >= DestRow) ++K;
        }
}

template <class TList>
void TBaseRowColList<TList>::InsertAndCopyCols(int FirstCol, int LastCol, int DestCol, int aCount,
                                               const TSheetInfo& SheetInfo, bool OnlyFormulas) {
    const int N = LastCol - FirstCol + 1;
    if (N <= 0 || aCount <= 0) return;
    ArrangeInsertRowsAndCols(0, 0, DestCol, aCount * N, SheetInfo);
    const int Shift = FirstCol < DestCol ? 0 : aCount * N;   // the insertion moved the source
    int Dest = DestCol;
    for (int Copy = 0; Copy < aCount; ++Copy)
        for (int C = FirstCol; C <= LastCol; ++C, ++Dest)
            for (auto& L : this->FList) {
                int Index = 0;
                if (!L || !L->Find(C + Shift, Index)) continue;
                const TItem* Source = L->Items(Index);
                if (!IsCopied(Source, OnlyFormulas)) continue;
                std::unique_ptr<TItem> New = CopyOf(Source);
                New->ArrangeCopyRowsAndCols(0, Dest - Source->Column());
                L->Find(Dest, Index);
                L->Insert(Index, std::move(New));
            }
}

template <class TList>
void TBaseRowColList<TList>::DeleteRows(int aRow, int aCount, const TSheetInfo& SheetInfo) {
    if (aCount <= 0) return;
    for (int I = std::min(aRow + aCount, this->Count()) - 1; I >= aRow; --I) this->Delete(I);
    ArrangeInsertRowsAndCols(aRow, -aCount, 0, 0, SheetInfo);
}

template <class TList>
void TBaseRowColList<TList>::DeleteCols(int aCol, int aCount, const TSheetInfo& SheetInfo) {
    if (aCount <= 0) return;
    for (auto& L : this->FList) {
        if (!L) continue;
        for (int C = aCol; C < aCol + aCount; ++C) {
            int Index = 0;
            if (L->Find(C, Index)) L->Delete(Index);
        }
    }
    ArrangeInsertRowsAndCols(0, 0, aCol, -aCount, SheetInfo);
}

// The ROW records of a sheet: element i is the ROW record of row i, or empty.
class TRowRecordList : public TBaseRecordList {
public:
    // Stores a ROW record read from the file at its row; a row that has one already fails with
    // "Duplicated ROW record".
    void AddRecord(std::unique_ptr<TRowRecord> aRecord);
    bool HasRow(int Index) const;
    // A standard ROW record for a row that has none.
    void AddRow(int Index);
    // The ROW record; "Missing ROW Record for row %d" when the row has none.
    TRowRecord* GetItems(int Index) const;
    // The ROW record or none.
    TRowRecord* Row(int Index) const;

    // The height in twips, 0 without a ROW record.
    int RowHeight(int aRow) const;
    // Makes the ROW record, sets the height and marks it as set by hand.
    void SetRowHeight(int aRow, int Height);
    // On an existing ROW record: true clears the hand-set mark, false sets it.
    void AutoRowHeight(int aRow, bool Value);
    bool IsAutoRowHeight(int aRow) const;

    // Copies of the ROW records of aList, each at its row.
    void CopyRowsFrom(const TRowRecordList& aList);
    // Removes the element at the end of the list.
    void DeleteLast() { Delete(Count() - 1); }
    // The ROW records of rows Top..Bottom.
    int64_t TotalRangeSize(const TXlsCellRange& CellRange) const;

    // aCount copies of the ROW records of rows FirstRow..LastRow inserted at DestRow (an empty
    // element for a source row without one); the ROW records from DestRow on move down.
    void InsertAndCopyRows(int FirstRow, int LastRow, int DestRow, int aCount, const TSheetInfo& SheetInfo);
    // The elements of rows aRow..aRow+aRowCount-1 removed; the ROW records below move up.
    void DeleteRows(int aRow, int aRowCount, const TSheetInfo& SheetInfo);
    // Removes the empty elements at the end.
    void TrimEmptyEnd();
};

// The cells of a sheet by row.
class TCellList : public TBaseRowColList<TCellRecordList> {
public:
    // aColInfoList: the sheet's column information, for the format of columns; it moves and is
    // copied with inserted columns.
    TCellList(TWorkbookGlobals* aGlobals, TRowRecordList* aRowRecordList, TColInfoList* aColInfoList);

    // The column information moves with inserted columns on the sheet being changed.
    void ArrangeInsertRowsAndCols(int InsRowPos, int InsRowCount, int InsColPos, int InsColCount,
                                  const TSheetInfo& SheetInfo) override;
    // The copies also get the column information of the source columns.
    void InsertAndCopyCols(int FirstCol, int LastCol, int DestCol, int aCount, const TSheetInfo& SheetInfo,
                           bool OnlyFormulas) override;

    // The cell's value, format and kind, and the runs of a rich text. A position without a cell
    // gives an unassigned value with XF -1.
    void GetValueX2(int Row, int Col, TXlsCellValue& V, TRTFRunList& RTFRuns) const;
    TXlsCellValue GetValue(int Row, int Col) const;
    // The value alone, and the XF index alone (-1 without a cell), for readers that need one.
    Variant CellValue(int Row, int Col) const;
    int CellXF(int Row, int Col) const;
    // Writes a value: the record kind follows the value's type; an empty value (or empty text)
    // leaves a BLANK cell only when its format differs from the position's default. An error
    // value (varError 2000 + the cell error code: 2007 is #DIV/0!) becomes an error cell; a
    // value no cell can hold fails with "Invalid cell value" and changes nothing.
    void SetValueX2(int Row, int Col, const TXlsCellValue& Value, const TRTFRunList& RTFRuns, bool Options1904);
    // Writes a cell's format, keeping its value.
    void SetFormat(int Row, int Col, int XF);
    // The format a position without a cell shows: the row's, else the column's, else 15.
    int DefaultXF(int Row, int Col) const;
    // The cell record or none.
    TCellRecord* Cell(int Row, int Col) const;

    // The formula of a FORMULA cell as text ("=SUM(A1:B2)"); empty for any other cell. Sheet is
    // the 0-based index of the sheet the store belongs to, for references to it and its names.
    String GetFormula(int Row, int Col, int Sheet) const;
    // Makes the cell a formula cell with the cached result Value, keeping the cell's format; an
    // empty Formula deletes the cell. A formula the parser refuses raises its message and leaves
    // the cell as it was.
    void AssignFormulaX(int Row, int Col, const String& Formula, const Variant& Value, bool Options1904, int Sheet);
    // The context formulas of sheet Sheet (the store's) are parsed and rendered in.
    std::unique_ptr<TFormulaReferences> FormulaContext(int Sheet) const;

    // The data of the ARRAY or TABLE record of the formula at (Row, Col).
    const TBaseRecord* ArrayFormula(int Row, int Col) const;
    const TBaseRecord* TableFormula(int Row, int Col) const;

    // After loading: every formula that uses a shared formula of the list takes its tokens.
    void FixFormulas(TShrFmlaRecordList& ShrFmlas);

    // Automatic sizes (qarnUXlsRowColEntriesAutofit.cpp), measured with the installed text
    // measurer by the rules of qarnUXlsAutofit.h; without a measurer they fail and change nothing.
    // Heights of rows Row1..Row2 that have an automatic ROW record (any ROW record when Forced),
    // set by hand afterwards unless KeepAutofit; hidden rows keep theirs.
    void RecalcRowHeights(TExcelFile& Workbook, int Row1, int Row2, bool Forced, bool KeepAutofit,
                          Extended Adjustment, const TAutofitSheet& Sheet);
    // Widths of columns Col1..Col2 given to Workbook.SetColumnWidth (the store's sheet must be the
    // workbook's active sheet); text cells do not count with IgnoreStrings; hidden columns keep theirs.
    void RecalcColWidths(TExcelFile& Workbook, int Col1, int Col2, bool IgnoreStrings, Extended Adjustment,
                         const TAutofitSheet& Sheet);
    // The bytes the rows' cells write, MUL records joined.
    int64_t FixTotalSize(bool NeedsRecalc) const;

    TWorkbookGlobals* Globals() const { return FGlobals; }

private:
    // Removes trailing rows that hold neither cells nor a modified ROW record; with
    // AddingAtRow >= 0 the rows up to it stay.
    void TrimEnd(int AddingAtRow);
    // Puts New (or nothing) in place of the cell at (Row, Col), keeping the ROW record and the end
    // of the sheet in step.
    void Replace(int Row, int Col, std::unique_ptr<TCellRecord> New);
    std::unique_ptr<TCellRecord> NewValueRecord(int Row, int Col, Word XF, const Variant& Value,
                                                const TRTFRunList& RTFRuns) const;

    TWorkbookGlobals* FGlobals;
    TRowRecordList* FRowRecordList;
    TColInfoList* FColInfoList;
    // Where the last read of a cell ended: the row and the position in it.
    mutable int FReadRow = -1;
    mutable int FReadIndex = 0;
};

// Checks 0 <= Row <= 65535 and 0 <= Col <= 255: "Invalid Row (%d)", "Invalid Column (%d)".
void CheckRowAndCol(int Row, int Col);

class TCells {
public:
    TCells(TWorkbookGlobals* aGlobals, TColInfoList* aColInfoList);
    ~TCells();
    TCells(const TCells&) = delete;
    TCells& operator=(const TCells&) = delete;

    TRowRecordList& RowList() { return FRowList; }
    const TRowRecordList& RowList() const { return FRowList; }
    TCellList& CellList() { return *FCellList; }
    const TCellList& CellList() const { return *FCellList; }

    void Clear();
    // Copies of every ROW record and every cell record of aList.
    void CopyFrom(const TCells& aList);

    // Loading
    void AddRow(std::unique_ptr<TRowRecord> aRecord);
    void AddCell(std::unique_ptr<TCellRecord> aRecord, int aRow);
    // One BLANK or RK cell per column of a MULBLANK or MULRK record.
    void AddMultipleCells(TMultipleValueRecord& aRecord);
    // After loading: each row keeps one cell per column (the last one read), and every row with
    // cells gets a ROW record whose first and last columns are those of its cells.
    void FixRows();

    // Saving
    void SaveToStream(TOle2File& DataStream);
    void SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange);
    int64_t TotalSize() { return FixTotalSize(false); }
    int64_t FixTotalSize(bool NeedsRecalc);
    int64_t TotalRangeSize(const TXlsCellRange& CellRange);
    // The rows and columns that hold ROW records (Left is always 0).
    TXlsCellRange UsedRange() const;

    // Row and column edits of the sheet (SheetInfo.InsSheet), or of another sheet whose changes
    // the formulas here follow (ArrangeInsertRowsAndCols). ROW records move with their rows; after
    // a column edit every ROW record's first and last column are those of its cells again.
    void InsertAndCopyRows(int FirstRow, int LastRow, int DestRow, int aCount, const TSheetInfo& SheetInfo,
                           bool OnlyFormulas);
    void InsertAndCopyCols(int FirstCol, int LastCol, int DestCol, int aCount, const TSheetInfo& SheetInfo,
                           bool OnlyFormulas);
    void DeleteRows(int aRow, int aCount, const TSheetInfo& SheetInfo);
    void DeleteCols(int aCol, int aCount, const TSheetInfo& SheetInfo);
    void ArrangeInsertRowsAndCols(int InsRowPos, int InsRowCount, int InsColPos, int InsColCount,
                                  const TSheetInfo& SheetInfo);
    // The last row that holds a cell or a ROW record (-1 for none), and the last column that holds
    // a cell (-1 for none).
    int LastUsedRow() const;
    int LastUsedCol() const;

private:
    // First and last column of every ROW record from its row's cells (0 and 0 without cells).
    void FixMinMaxCols();
    // No empty elements after the last row in use.
    void TrimEmptyEnd();

    TRowRecordList FRowList;
    std::unique_ptr<TCellList> FCellList;
};
