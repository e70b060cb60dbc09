#pragma once
// The cell store of a worksheet: the ROW records indexed by row number and, per row, the cell
// records sorted by column. The store answers reads and writes of values and formats, keeps the
// ROW records in step with the cells they hold (first and last column, rows that are no longer
// needed) and writes the sheet's cell block: DIMENSIONS, then the rows in blocks of 32, each
// block's ROW records ahead of its cells.
//
// Rows count from 0 to 65535 and columns from 0 to 255.
#include <cstdint>
#include <memory>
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
template <class TList>
class TBaseRowColList : public TBaseList<TList> {
public:
    // The list of row aRow, appending empty lists up to it.
    TList* RowList(int aRow) {
        while (this->Count() <= aRow) this->FList.push_back(std::make_unique<TList>());
        return this->FList[aRow].get();
    }
    // The list of row aRow, or none beyond the end.
    TList* FindRow(int aRow) const { return aRow >= 0 && aRow < this->Count() ? this->FList[aRow].get() : nullptr; }
    void Append(std::unique_ptr<TList> aList) { this->DoAdd(std::move(aList)); }
};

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
};

// The cells of a sheet by row.
class TCellList : public TBaseRowColList<TCellRecordList> {
public:
    // aColInfoList: the sheet's column information, for the format of columns.
    TCellList(TWorkbookGlobals* aGlobals, TRowRecordList* aRowRecordList, const TColInfoList* aColInfoList);

    // The cell's value, format and kind, and the runs of a rich text. A position without a cell
    // gives an unassigned value with XF -1.
    void GetValueX2(int Row, int Col, TXlsCellValue& V, TRTFRunList& RTFRuns) const;
    TXlsCellValue GetValue(int Row, int Col) const;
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
    const TColInfoList* FColInfoList;
};

// Checks 0 <= Row <= 65535 and 0 <= Col <= 255: "Invalid Row (%d)", "Invalid Column (%d)".
void CheckRowAndCol(int Row, int Col);

class TCells {
public:
    TCells(TWorkbookGlobals* aGlobals, const TColInfoList* aColInfoList);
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

private:
    TRowRecordList FRowList;
    std::unique_ptr<TCellList> FCellList;
};
