#pragma once
// The workbook model: the globals and the list of sheets. TWorkbook splits the "Workbook"
// stream into its substreams when loading, writes the globals and the sheets back with the
// sheets' stream positions fixed up in the globals, and carries out the operations that touch
// several sheets at once (inserting and deleting sheets, the selected sheet).
#include <cstdint>
#include <memory>
#include "xlsAdapter/qarnUXlsBaseRecordLists.h"
#include "xlsAdapter/qarnUXlsSheet.h"
#include "xlsAdapter/qarnUXlsWorkbookGlobals.h"

class TSheetList : public TBaseList<TSheet> {
public:
    TSheet* operator[](int Index) const { return Items(Index); }
    int Add(std::unique_ptr<TSheet> aSheet) { return DoAdd(std::move(aSheet)); }
    void Insert(int Index, std::unique_ptr<TSheet> aSheet) { DoInsert(Index, std::move(aSheet)); }
    void SaveToStream(TOle2File& DataStream) const;
};

class TWorkbook {
public:
    TWorkbook();
    ~TWorkbook();
    TWorkbook(const TWorkbook&) = delete;
    TWorkbook& operator=(const TWorkbook&) = delete;

    TWorkbookGlobals& Globals() { return *FGlobals; }
    const TWorkbookGlobals& Globals() const { return *FGlobals; }
    TSheetList& Sheets() { return FSheets; }
    const TSheetList& Sheets() const { return FSheets; }
    // The sheet as a worksheet; EInvalidCast for a sheet of another kind.
    TWorkSheet& WorkSheets(int Index) const;
    bool IsWorksheet(int Index) const;

    bool IsXltTemplate() const { return FGlobals->IsXltTemplate(); }
    void SetIsXltTemplate(bool Value) { FGlobals->SetIsXltTemplate(Value); }
    // The selected sheet (0-based); setting it selects that sheet's tab only.
    int ActiveSheet() const { return FGlobals->ActiveSheet(); }
    void SetActiveSheet(int Value);

    // DataStream has the "Workbook" stream selected.
    void LoadFromStream(TOle2File& DataStream);
    // DataStream is prepared for writing the "Workbook" stream. Nothing is written before every
    // check has passed.
    void SaveToStream(TOle2File& DataStream, bool NeedsRecalc);
    void SaveRangeToStream(TOle2File& DataStream, int SheetIndex, const TXlsCellRange& CellRange, bool NeedsRecalc);

    // Inserts SheetCount sheets before InsertBefore: copies of CopyFrom, or empty worksheets
    // when CopyFrom < 0. A copy gets copies of the source's names; its formulas that refer to
    // the source sheet or to its names refer to the copy and its names. It has no code name and
    // its tab is not selected. A failure changes nothing.
    void InsertSheets(int CopyFrom, int InsertBefore, int SheetCount);
    // Deletes SheetCount sheets from SheetPos; a range beyond the last sheet fails and changes
    // nothing. The names local to the deleted sheets go; formulas on the other sheets that used
    // them read #REF!, and those using the remaining names keep them (cells, names, conditional
    // formats, data validations, chart sheets and the charts embedded in drawings). A formula
    // token the renumbering cannot handle fails before anything changes.
    void DeleteSheets(int SheetPos, int SheetCount);

    // Rows FirstRow..LastRow copied aRowCount times to DestRow, columns FirstCol..LastCol aColCount
    // times to DestCol (a count of 0 inserts nothing in that direction), on sheet SheetNo; formulas
    // and defined names on every sheet follow. Bad arguments fail with "Ivalid arguments to call
    // InsertAndCopyRows", a bad sheet with "Sheet number ..."; any failure changes nothing.
    void InsertAndCopyRowsAndCols(int SheetNo, int FirstRow, int LastRow, int DestRow, int aRowCount, int FirstCol,
                                  int LastCol, int DestCol, int aColCount, bool OnlyFormulas);
    // aRowCount rows from aRow and aColCount columns from aCol deleted on sheet SheetNo; references
    // into them become #REF!, the others follow. Any failure changes nothing.
    void DeleteRowsAndCols(int SheetNo, int aRow, int aRowCount, int aCol, int aColCount);

    void InsertHPageBreak(int SheetNo, int aRow);
    void InsertVPageBreak(int SheetNo, int aCol);

private:
    void CheckSheetNumber(int SheetNo) const;
    // Code names for every sheet of a workbook with macros, stream positions, visibility.
    void PrepareToSave(bool NeedsRecalc);

    std::unique_ptr<TWorkbookGlobals> FGlobals;
    TSheetList FSheets;
};
