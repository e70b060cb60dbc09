#pragma once
// Sheet substreams. TSheet is the common base with the typed pointers to a sheet's view and
// print records; TWorkSheet routes every record of a worksheet to the part of the engine that
// understands it (cells and rows, column information, page breaks, merged cells and conditional
// formats, hyperlinks, the drawing and the notes) and keeps the rest in file order;
// TVeskUnsupportedSheet keeps a substream of another kind as it was read.
//
// A worksheet keeps, each as read and written back at its place: the records before its cells,
// those between its cells and WINDOW2 (pivot tables, for instance) and those from WINDOW2 on.
// Rows and columns inserted, copied and deleted move everything that holds a position
// (qarnUXlsSheetRows.cpp).
#include <cstdint>
#include <memory>
#include "xlsAdapter/qarnUXlsBaseRecordLists.h"
#include "xlsAdapter/qarnUXlsBaseRecordsSettings.h"
#include "xlsAdapter/qarnUXlsColInfo.h"
#include "xlsAdapter/qarnUXlsHyperLink.h"
#include "xlsAdapter/qarnUXlsRowColEntries.h"
#include "xlsAdapter/qarnUXlsRowColEntriesRanges.h"
#include "xlsAdapter/qarnUXlsSections.h"
#include "xlsAdapter/qarnUXlsEscher.h"
#include "xlsAdapter/qarnUXlsNotes.h"

class TWorkbookGlobals;
class TWindow2Record;
class TPageHeaderRecord;
class TPageFooterRecord;
class TPageHeaderFooterRecord;
class TPrintGridLinesRecord;
class TMarginRecord;
class TSetupRecord;
class TPlsRecord;
class TWsBoolRecord;
class TPrintCenteredRecord;
class TSCLRecord;
class TGutsRecord;
class TPaneRecord;
class TAutoFilterInfoRecord;
class TRefModeRecord;
class TCodeNameRecord;
class THPageBreakList;
class TVPageBreakList;
class TMergedCells;
struct TNameIndexMap;

// The resource type of raw data.
constexpr int RT_RCDATA = 10;
// The bytes of the executable's RT_RCDATA resource Name; EResNotFound when there is none.
ByteArray FindRCDataResource(const String& Name);
// The name of the empty workbook that new files and new sheets start from.
inline constexpr const char16_t EmptyWorkbookResourceName[] = u"VIDEZOZIZUZEZOVADI";

class TWorkSheet;

class TSheet : public TBaseSection {
public:
    explicit TSheet(TWorkbookGlobals* aWorkbookGlobals);
    ~TSheet() override;

    void Clear() override;
    int64_t TotalSize() override;
    int64_t TotalRangeSize(int SheetIndex, const TXlsCellRange& CellRange) override;

    // Points the typed pointer that matches the record's id at it.
    void CacheRecordPointer(TBaseRecord* Record);
    // This sheet as a worksheet, or none: the cheap test of a sheet's kind on every cell read.
    virtual TWorkSheet* AsWorkSheet() { return nullptr; }
    // After records were replaced wholesale: the typed pointers point at this sheet's records.
    virtual void FixCachePointers() {}
    virtual int64_t FixTotalSize(bool NeedsRecalc) { (void)NeedsRecalc; return TotalSize(); }
    virtual void FixRows() {}
    // Rows or columns of another sheet (SheetInfo.InsSheet) were inserted (positive counts) or
    // deleted (negative counts): the references this sheet keeps follow. Nothing here.
    virtual void ArrangeInsertRowsAndCols(int InsRowPos, int InsRowCount, int InsColPos, int InsColCount,
                                          const TSheetInfo& SheetInfo) {
        (void)InsRowPos, (void)InsRowCount, (void)InsColPos, (void)InsColCount, (void)SheetInfo;
    }
    // This sheet was just made by copying another: its references follow the copy. Nothing here.
    virtual void ArrangeCopySheet(const TSheetInfo& SheetInfo) { (void)SheetInfo; }
    // Rows and columns inserted (copies of FirstRow..LastRow and FirstCol..LastCol, aRowCount and
    // aColCount times, at DestRow and DestCol) or deleted on this sheet. Nothing here: only
    // worksheets have cells.
    virtual void InsertAndCopyRowsAndCols(int FirstRow, int LastRow, int DestRow, int aRowCount, int FirstCol,
                                          int LastCol, int DestCol, int aColCount, const TSheetInfo& SheetInfo,
                                          bool OnlyFormulas) {
        (void)FirstRow, (void)LastRow, (void)DestRow, (void)aRowCount, (void)FirstCol, (void)LastCol, (void)DestCol,
            (void)aColCount, (void)SheetInfo, (void)OnlyFormulas;
    }
    virtual void DeleteRowsAndCols(int aRow, int aRowCount, int aCol, int aColCount, const TSheetInfo& SheetInfo) {
        (void)aRow, (void)aRowCount, (void)aCol, (void)aColCount, (void)SheetInfo;
    }
    // Whether ArrangeInsertRowsAndCols (and, on the sheet being changed, the edits above) can
    // follow the change: every formula's tokens can be walked and nothing would be pushed past the
    // last row or column. Fails with the message the edit would fail with; changes nothing.
    virtual void CheckRowsAndCols(int InsRowPos, int InsRowCount, int InsColPos, int InsColCount,
                                  const TSheetInfo& SheetInfo) const {
        (void)InsRowPos, (void)InsRowCount, (void)InsColPos, (void)InsColCount, (void)SheetInfo;
    }

    // A copy of the sheet (none for none).
    static std::unique_ptr<TSheet> CopyTo(const TSheet* aSheet);

    // Whether the sheet's tab is selected (WINDOW2; false without it).
    bool Selected() const;
    void SetSelected(bool Value);
    // The sheet's code name (empty without a CODENAME record); writing replaces the record.
    String CodeName() const;
    void SetCodeName(const String& Value);

    // View and print settings of every sheet kind (qarnUXlsSheetView.cpp): defaults when the
    // record is missing; setters change the record in place and do nothing without it, except
    // the zoom, the margins and the panes, whose records are created at their place on demand.
    bool ShowGridLines() const;
    void SetShowGridLines(bool Value);
    bool ShowGridHeaders() const;
    void SetShowGridHeaders(bool Value);
    bool PrintGridLines() const;
    void SetPrintGridLines(bool Value);
    int SheetZoom() const;
    void SetSheetZoom(int Value);
    bool IsR1C1() const;
    void SetIsR1C1(bool Value);
    String PageHeader() const;
    void SetPageHeader(const String& Value);
    String PageFooter() const;
    void SetPageFooter(const String& Value);
    TXlsMargins Margins() const;
    void SetMargins(const TXlsMargins& Value);
    // Frozen panes at a row and column count (0-based: rows above aRow, columns left of aCol);
    // split windows at offsets in twips.
    void FreezePanes(int aRow, int aCol);
    void SplitWindow(int xOffset, int yOffset);
    void GetFrozenPanes(int& aRow, int& aCol) const;
    void GetSplitWindow(int& xOffset, int& yOffset) const;
    // Replaces a HEADER or FOOTER text, keeping the cached size of the list that holds it.
    virtual void SetPageHeaderFooterText(TPageHeaderFooterRecord* Record, const String& Value);
    // Creates the SCL record where the sheet kind keeps it (nothing here).
    virtual void AddZoomRecord() {}
    // Creates or removes the PANE record (nothing here).
    virtual void SetPaneRecord(bool Present) { (void)Present; }

    TWorkbookGlobals* WorkbookGlobals() const { return FWorkbookGlobals; }
    TDimensionsRec OriginalDimensions;

protected:
    // A new empty sheet of the same class with copies of BOF and EOF and no code name.
    virtual std::unique_ptr<TSheet> DoCopyTo() const = 0;
    // Frees the typed pointers' targets' bookkeeping (not the records: the lists own them).
    void ClearPointers();
    // DIMENSIONS into OriginalDimensions.
    void KeepDimensions(const TBaseRecord& Record);
    // A new margin record inserted into FPrintRecords after the last margin, VCENTER or
    // DEFAULTROWHEIGHT record (appended without one); Field points at it.
    void AddMarginRecord(Word aId, double Value, TMarginRecord*& Field);
    // Writes the code name when there is one.
    void SaveCodeName(TOle2File& DataStream) const;
    int64_t CodeNameSize() const;

    TWorkbookGlobals* FWorkbookGlobals;
    TWindow2Record* FWindow2 = nullptr;
    TPageHeaderRecord* FPageHeader = nullptr;
    TPageFooterRecord* FPageFooter = nullptr;
    TPrintGridLinesRecord* FPrintGridLines = nullptr;
    TMarginRecord* FLeftMargin = nullptr;
    TMarginRecord* FRightMargin = nullptr;
    TMarginRecord* FTopMargin = nullptr;
    TMarginRecord* FBottomMargin = nullptr;
    TSetupRecord* FSetup = nullptr;
    TPlsRecord* FPrinterDriverSettings = nullptr;
    TWsBoolRecord* FWSBool = nullptr;
    TPrintCenteredRecord* FHCenter = nullptr;
    TPrintCenteredRecord* FVCenter = nullptr;
    TSCLRecord* FZoom = nullptr;
    TGutsRecord* FGuts = nullptr;
    TPaneRecord* FPane = nullptr;
    TAutoFilterInfoRecord* FAutoFilterInfo = nullptr;
    TRefModeRecord* FRefMode = nullptr;
    TBaseRecordList* FPrintRecords = nullptr;
    std::unique_ptr<TCodeNameRecord> FCodeName;
};

class TWorkSheet : public TSheet, public IEscherSheetSizes {
public:
    explicit TWorkSheet(TWorkbookGlobals* aWorkbookGlobals);
    ~TWorkSheet() override;
    TWorkSheet* AsWorkSheet() override { return this; }
    // A new sheet holding the worksheet of the empty workbook template.
    static std::unique_ptr<TWorkSheet> CreateFromData(TWorkbookGlobals* aWorkbookGlobals, TSST* SST);

    void Clear() override;
    int64_t TotalSize() override { return FixTotalSize(false); }
    int64_t TotalRangeSize(int SheetIndex, const TXlsCellRange& CellRange) override;
    void LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, std::unique_ptr<TBOFRecord> First,
                        TSST* SST) override;
    void SaveToStream(TOle2File& DataStream) override;
    void SaveRangeToStream(TOle2File& DataStream, int SheetIndex, const TXlsCellRange& CellRange) override;
    void FixCachePointers() override;
    int64_t FixTotalSize(bool NeedsRecalc) override;
    void FixRows() override;
    // A copy of sheet SheetInfo.FormulaSheet made sheet SheetInfo.InsSheet: formulas that refer to
    // the source sheet or to its names refer to this sheet and its own names (SheetInfo.Names).
    void ArrangeCopySheet(const TSheetInfo& SheetInfo) override;
    // Whether ArrangeCopySheet can walk every formula: a token it cannot handle fails here with
    // "Formula at Row %d, column %d is not supported. Token Id: 0x%2x", before anything changes.
    void CheckCopySheet() const;
    // Defined names were removed from the workbook: the formulas' name tokens follow Map.
    void ArrangeNameIndexes(const TNameIndexMap& Map);

    // Rows and columns inserted, copied and deleted on this sheet: cells, ROW records, column
    // information, merged and conditionally formatted ranges, page breaks and hyperlinks follow,
    // and formulas adjust their references. TWorkbook checks the arguments and calls
    // CheckRowsAndCols on every sheet first.
    void InsertAndCopyRowsAndCols(int FirstRow, int LastRow, int DestRow, int aRowCount, int FirstCol, int LastCol,
                                  int DestCol, int aColCount, const TSheetInfo& SheetInfo, bool OnlyFormulas) override;
    void DeleteRowsAndCols(int aRow, int aRowCount, int aCol, int aColCount, const TSheetInfo& SheetInfo) override;
    // Rows or columns of another sheet changed: formulas that refer to it follow.
    void ArrangeInsertRowsAndCols(int InsRowPos, int InsRowCount, int InsColPos, int InsColCount,
                                  const TSheetInfo& SheetInfo) override;
    void CheckRowsAndCols(int InsRowPos, int InsRowCount, int InsColPos, int InsColCount,
                          const TSheetInfo& SheetInfo) const override;

    // Clears the sheet and makes it the template's empty sheet (its code name stays).
    void ClearValues();

    TCells& Cells() { return *FCells; }
    const TCells& Cells() const { return *FCells; }
    int DefRowHeight() const { return FDefRowHeight; }
    int DefColWidth() const { return FDefColWidth; }
    // Column widths, hidden columns, formats and outline levels.
    TColInfoList& Columns() { return FColumns; }
    // Whether the sheet has a drawing (pictures, comment boxes, autofilter buttons, charts).
    bool HasDrawing() const { return FDrawing->HasTree(); }
    bool HasNotes() const;
    // Cell comments by row (qarnUXlsSheetNotes.cpp). A new comment at (Row, Col) gets a comment box
    // made by the drawing's AddNewComment, placed at the cells of Properties (all 0-based), whose
    // text box holds Txt.
    TNoteList& Notes() { return FNotes; }
    const TNoteList& Notes() const { return FNotes; }
    TNoteRecord* AddNewComment(int Row, int Col, const String& Txt, const TImageProperties& Properties);
    int HyperLinkRecordCount() const;
    // The merged-cells and conditional-format entries, in file order.
    const TRangeList& Ranges() const { return FRanges; }
    // The hyperlinks (HLINK records with their screen tips).
    THLinkList& HLinks() { return FHLinks; }
    const THLinkList& HLinks() const { return FHLinks; }

    // The sheet's drawing objects (pictures, comment boxes, autofilter buttons, charts).
    TDrawing& Drawing() { return *FDrawing; }
    const TDrawing& Drawing() const { return *FDrawing; }

    // Column widths and row heights as the drawing measures them (hidden ones 0 when asked).
    int GetColWidth(int Col, bool HiddenIsZero) const override;
    int GetRowHeight(int Row, bool HiddenIsZero) const override;
    // The drawing objects take their places again from their cells after sizes changed.
    void RestoreObjectCoords();

    // Pictures of the sheet (0-based Index and cells; the sheet measures the anchors).
    void AddImage(const ByteArray& Data, TXlsImgTypes DataType, const TImageProperties& Properties,
                  TVeskAnchorType Anchor);
    void ClearImage(int Index);
    void DeleteImage(int Index);
    void AssignDrawing(int Index, const ByteArray& Data, TXlsImgTypes DataType);
    void GetDrawingFromStream(int Index, TStream& Data, TXlsImgTypes& DataType) const;
    int DrawingCount() const;
    int GetDrawingRow(int Index) const;
    String GetDrawingName(int Index) const;
    TClientAnchor GetAnchor(int Index) const;
    void SetAnchor(int Index, const TClientAnchor& Anchor);

    // Manual page breaks (row above which, column left of which the break lies).
    void InsertHPageBreak(int aRow);
    void InsertVPageBreak(int aCol);
    void DeleteHPageBreak(int aRow);
    void DeleteVPageBreak(int aCol);
    bool HasHPageBreak(int aRow);
    bool HasVPageBreak(int aCol);

    // Merged cells
    TXlsCellRange CellMergedBounds(int aRow, int aCol) const;
    int CellMergedListCount() const;
    TXlsCellRange CellMergedList(int Index) const;
    void MergeCells(int aRow1, int aCol1, int aRow2, int aCol2);
    void UnMergeCells(int aRow1, int aCol1, int aRow2, int aCol2);

    // Page setup and outline options (qarnUXlsSheetView.cpp). The five range-tested setters fail
    // with SVeskIndexOutOfRange outside 0..65535, also without a SETUP record.
    int PrintNumberOfHorizontalPages() const;
    void SetPrintNumberOfHorizontalPages(int Value);
    int PrintNumberOfVerticalPages() const;
    void SetPrintNumberOfVerticalPages(int Value);
    int PrintScale() const;
    void SetPrintScale(int Value);
    bool PrintToFit() const;
    void SetPrintToFit(bool Value);
    bool PrintHCentered() const;
    void SetPrintHCentered(bool Value);
    bool PrintVCentered() const;
    void SetPrintVCentered(bool Value);
    int PrintOptions() const;
    void SetPrintOptions(int Value);
    int PrintCopies() const;
    void SetPrintCopies(int Value);
    int PrintPaperSize() const;
    void SetPrintPaperSize(int Value);
    int PrintXResolution() const;
    void SetPrintXResolution(int Value);
    int PrintYResolution() const;
    void SetPrintYResolution(int Value);
    TPrinterDriverSettings PrinterDriverSettings() const;
    void SetPrinterDriverSettings(const TPrinterDriverSettings& Value);
    bool OutlineSummaryRowsBelowDetail() const;
    void SetOutlineSummaryRowsBelowDetail(bool Value);
    bool OutlineSummaryColsRightOfDetail() const;
    void SetOutlineSummaryColsRightOfDetail(bool Value);
    bool OutlineAutomaticStyles() const;
    void SetOutlineAutomaticStyles(bool Value);

    // Outline levels (0-based rows and columns); the gutter record follows when saving.
    void EnsureGuts();
    void SetRowOulineLevel(int aRow, int Value);
    void SetColOulineLevel(int aCol, int Value);

    // The autofilter on row aRow over columns Col1..Col2 of sheet SheetIndex (0-based), with
    // its drop-down buttons and the sheet's built-in filter-database name.
    void SetAutoFilter(int SheetIndex, int aRow, int Col1, int Col2);
    void RemoveAutoFilter();
    bool HasAutoFilter() const;
    bool HasAutoFilter(int Sheet, int aRow, int aCol) const;
    // The filter-database area of sheet Sheet (all -1 without an autofilter).
    TXlsCellRange GetAutoFilterRange(int Sheet) const;

    void SetPageHeaderFooterText(TPageHeaderFooterRecord* Record, const String& Value) override;
    void AddZoomRecord() override;
    void SetPaneRecord(bool Present) override;

protected:
    std::unique_ptr<TSheet> DoCopyTo() const override;

private:
    void DoCreateFromData(TSST* SST);
    // After reading: the notes find their comment boxes, whose texts are read in the workbook's
    // code page.
    void LinkNotes();
    // Before saving: the gutter record takes the highest row and column outline levels when an
    // outline level changed.
    void RecalcGuts();

    TBaseRecordList FMiscRecords1;
    TBaseRecordList FMiscAfterCells;   // raw records after the cell block and before WINDOW2
    TBaseRecordList FMiscRecords2;
    std::unique_ptr<THPageBreakList> FHPageBreaks;
    std::unique_ptr<TVPageBreakList> FVPageBreaks;
    std::unique_ptr<TDrawing> FDrawing;   // drawing objects, their client data and embedded charts
    TNoteList FNotes;                     // cell comments by row (after FDrawing: freed first)
    TColInfoList FColumns;
    std::unique_ptr<TCells> FCells;
    TRangeList FRanges;
    THLinkList FHLinks;
    int FDefRowHeight = 255;
    int FDefColWidth = 10 * 293;
};

// A substream of a kind the engine does not interpret, kept as read.
class TVeskUnsupportedSheet : public TSheet {
public:
    explicit TVeskUnsupportedSheet(TWorkbookGlobals* aWorkbookGlobals);
    ~TVeskUnsupportedSheet() override;

    void Clear() override;
    int64_t TotalSize() override;
    void LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, std::unique_ptr<TBOFRecord> First,
                        TSST* SST) override;
    void SaveToStream(TOle2File& DataStream) override;
    void SaveRangeToStream(TOle2File& DataStream, int SheetIndex, const TXlsCellRange& CellRange) override;
    void FixCachePointers() override;

protected:
    std::unique_ptr<TSheet> DoCopyTo() const override;

private:
    TBaseRecordList FSheetRecords;
};
