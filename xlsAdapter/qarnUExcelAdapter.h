#pragma once
// The abstract access class of the spreadsheet engine, the adapter component base and the
// template store base.
//
// TExcelFile offers a workbook through virtual operations only ("slots"), in a fixed order of
// families: cells, names, the active sheet, sizes, formats, page setup, merged ranges, options,
// the life cycle, sheets, page breaks, saving, row and column edits, sheet reading, pictures,
// comments, cell data by column offset, text entry, sparse reading, block writing, lists,
// merging, the clipboard, hyperlinks, outlines, panes, automatic sizes and the autofilter.
// Rows, columns, sheets, names and hyperlinks count from 1; pictures and per-row positions
// from 0. TXLSFile (qarnXLSAdapter.h) implements every slot over the engine's workbook model.
#include <cstdint>
#include <functional>
#include "host/rtl/Classes.h"
#include "host/rtl/Streams.h"
#include "host/rtl/SysUtils.h"
#include "host/rtl/Variants.h"
#include "xlsAdapter/qarnUVeskMessages.h"

using TFileName = String;

// Save events: FileFormat is the ordinal of the output being written (0 native workbook,
// 1 comma-separated, 2 semicolon-separated, 3 tab-separated).
using TOnGetFileNameEvent = std::function<void(TObject* Sender, int FileFormat, TFileName& FileName)>;
using TOnGetOutStreamEvent = std::function<void(TObject* Sender, int FileFormat, TStream*& OutStream)>;

class TExcelFile : public TObject {
public:
    // 1. Cell values, formulas and per-row comments and pictures
    virtual Variant GetCellValue(int aRow, int aCol) = 0;
    virtual void SetCellValue(int aRow, int aCol, const Variant& Value) = 0;
    virtual TXlsCellValue GetCellValueX(int aRow, int aCol) = 0;
    virtual void SetCellValueX(int aRow, int aCol, const TXlsCellValue& Value) = 0;
    virtual String GetCellFormula(int aRow, int aCol) = 0;
    virtual void SetCellFormula(int aRow, int aCol, const String& Value) = 0;
    virtual int GetCommentsCount(int Row) = 0;
    virtual String GetCommentText(int Row, int aPos) = 0;
    virtual int GetCommentColumn(int Row, int aPos) = 0;
    virtual String GetPictureName(int Row, int aPos) = 0;
    virtual int GetPicturesCount(int Row) = 0;

    // 2. Named ranges
    virtual int GetExcelNameCount() = 0;
    virtual String GetRangeName(int index) = 0;
    virtual int GetRangeR1(int index) = 0;
    virtual int GetRangeR2(int index) = 0;
    virtual int GetRangeC1(int index) = 0;
    virtual int GetRangeC2(int index) = 0;
    virtual void SetRangeR1(int index, int value) = 0;
    virtual void SetRangeR2(int index, int value) = 0;
    virtual void SetRangeC1(int index, int value) = 0;
    virtual void SetRangeC2(int index, int value) = 0;
    virtual int GetRangeSheet(int index) = 0;

    // 3. Active sheet
    virtual int GetActiveSheet() = 0;
    virtual void SetActiveSheet(int Value) = 0;
    virtual String GetActiveSheetName() = 0;
    virtual void SetActiveSheetName(const String& Value) = 0;
    virtual String GetActiveSheetCodeName() = 0;
    virtual void SetActiveSheetCodeName(const String& Value) = 0;
    virtual TXlsSheetVisible GetActiveSheetVisible() = 0;
    virtual void SetActiveSheetVisible(TXlsSheetVisible Value) = 0;

    // 4. Column widths, row heights, hidden and automatic rows
    virtual int GetColumnWidth(int aCol) = 0;
    virtual int GetColumnWidthHiddenIsZero(int aCol) = 0;
    virtual int GetRowHeight(int aRow) = 0;
    virtual int GetRowHeightHiddenIsZero(int aRow) = 0;
    virtual void SetColumnWidth(int aCol, int Value) = 0;
    virtual void SetRowHeight(int aRow, int Value) = 0;
    virtual bool GetRowHidden(int aRow) = 0;
    virtual bool GetColumnHidden(int aCol) = 0;
    virtual void SetRowHidden(int aRow, bool Value) = 0;
    virtual void SetColumnHidden(int aCol, bool Value) = 0;
    virtual int GetDefaultColWidth() = 0;
    virtual int GetDefaultRowHeight() = 0;
    virtual bool GetAutoRowHeight(int Row) = 0;
    virtual void SetAutoRowHeight(int Row, bool Value) = 0;

    // 5. Formats, palette and fonts
    virtual int GetColumnFormat(int aColumn) = 0;
    virtual int GetRowFormat(int aRow) = 0;
    virtual void SetColumnFormat(int aColumn, int Value) = 0;
    virtual void SetRowFormat(int aRow, int Value) = 0;
    virtual int GetCellFormat(int aRow, int aCol) = 0;
    virtual void SetCellFormat(int aRow, int aCol, int Value) = 0;
    virtual uint32_t GetColorPalette(TColorPaletteRange Index) = 0;
    virtual void SetColorPalette(TColorPaletteRange Index, uint32_t Value) = 0;
    virtual TVeskFont GetFontList(int index) = 0;
    virtual void SetFontList(int index, const TVeskFont& Value) = 0;
    virtual TVeskFormat GetFormatList(int index) = 0;
    virtual void SetFormatList(int index, const TVeskFormat& Value) = 0;

    // 6. Page setup and view of the active sheet
    virtual String GetPageFooter() = 0;
    virtual String GetPageHeader() = 0;
    virtual void SetPageFooter(const String& Value) = 0;
    virtual void SetPageHeader(const String& Value) = 0;
    virtual bool GetShowGridLines() = 0;
    virtual void SetShowGridLines(bool Value) = 0;
    virtual bool GetShowGridHeaders() = 0;
    virtual void SetShowGridHeaders(bool Value) = 0;
    virtual bool GetPrintGridLines() = 0;
    virtual void SetPrintGridLines(bool Value) = 0;
    virtual int GetSheetZoom() = 0;
    virtual void SetSheetZoom(int Value) = 0;
    virtual TXlsMargins GetMargins() = 0;
    virtual void SetMargins(const TXlsMargins& Value) = 0;
    virtual Word GetPrintNumberOfHorizontalPages() = 0;
    virtual Word GetPrintNumberOfVerticalPages() = 0;
    virtual int GetPrintScale() = 0;
    virtual uint8_t GetPrintOptions() = 0;
    virtual bool GetPrintToFit() = 0;
    virtual void SetPrintNumberOfHorizontalPages(Word Value) = 0;
    virtual void SetPrintNumberOfVerticalPages(Word Value) = 0;
    virtual void SetPrintScale(int Value) = 0;
    virtual void SetPrintOptions(uint8_t Value) = 0;
    virtual void SetPrintToFit(bool Value) = 0;
    virtual bool GetPrintHCentered() = 0;
    virtual bool GetPrintVCentered() = 0;
    virtual void SetPrintHCentered(bool Value) = 0;
    virtual void SetPrintVCentered(bool Value) = 0;
    virtual int GetPrintCopies() = 0;
    virtual TPrinterDriverSettings GetPrinterDriverSettings() = 0;
    virtual int GetPrintPaperSize() = 0;
    virtual int GetPrintXResolution() = 0;
    virtual int GetPrintYResolution() = 0;
    virtual void SetPrintCopies(int Value) = 0;
    virtual void SetPrinterDriverSettings(const TPrinterDriverSettings& Value) = 0;
    virtual void SetPrintPaperSize(int Value) = 0;
    virtual void SetPrintXResolution(int Value) = 0;
    virtual void SetPrintYResolution(int Value) = 0;
    virtual bool GetInvalidateFormulas() = 0;
    virtual void SetInvalidateFormulas(bool Value) = 0;
    virtual bool GetIsXltTemplate() = 0;
    virtual void SetIsXltTemplate(bool Value) = 0;

    // 7. Merged ranges, read
    virtual TXlsCellRange GetCellMergedBounds(int aRow, int aCol) = 0;
    virtual TXlsCellRange GetCellMergedList(int index) = 0;

    // 8. Workbook options and outline options
    virtual bool GetOptions1904Dates() = 0;
    virtual bool GetOptionsR1C1() = 0;
    virtual bool GetOptionsSaveExternalLinkValues() = 0;
    virtual void SetOptions1904Dates(bool Value) = 0;
    virtual void SetOptionsR1C1(bool Value) = 0;
    virtual void SetOptionsSaveExternalLinkValues(bool Value) = 0;
    virtual bool GetOptionsPrecisionAsDisplayed() = 0;
    virtual void SetOptionsPrecisionAsDisplayed(bool Value) = 0;
    virtual bool GetOutlineSummaryColsRightOfDetail() = 0;
    virtual bool GetOutlineSummaryRowsBelowDetail() = 0;
    virtual bool GetOutlineAutomaticStyles() = 0;
    virtual void SetOutlineSummaryColsRightOfDetail(bool Value) = 0;
    virtual void SetOutlineSummaryRowsBelowDetail(bool Value) = 0;
    virtual void SetOutlineAutomaticStyles(bool Value) = 0;

    // 9. Life cycle and files
    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    virtual void OpenFile(const TFileName& FileName) = 0;
    virtual void OpenFileAndSearch(const TFileName& FileName) = 0;
    virtual void NewFile(int SheetCount) = 0;
    virtual void LoadFromStream(TStream* Stream) = 0;
    virtual void CloseFile() = 0;

    // 10. Sheets
    virtual void InsertAndCopySheets(int CopyFrom, int InsertBefore, int SheetCount) = 0;
    virtual void ClearSheet() = 0;
    virtual void DeleteSheet(int aSheetCount) = 0;
    virtual int SheetCount() = 0;
    virtual void SelectSheet(int SheetNo) = 0;

    // 11. Marked rows, page breaks and refreshing
    virtual void DeleteMarkedRows(const String& Mark) = 0;
    virtual void MakePageBreaks(const String& Mark) = 0;
    virtual void InsertHPageBreak(int Row) = 0;
    virtual void InsertVPageBreak(int Col) = 0;
    virtual void DeleteHPageBreak(int Row) = 0;
    virtual void DeleteVPageBreak(int Col) = 0;
    virtual bool HasHPageBreak(int Row) = 0;
    virtual bool HasVPageBreak(int Col) = 0;
    virtual void RefreshPivotTables() = 0;
    virtual void RefreshChartRanges(const String& VarStr) = 0;

    // 12. Saving
    virtual void Save(bool AutoClose, const String& FileName, const TOnGetFileNameEvent& OnGetFileName,
                      const TOnGetOutStreamEvent& OnGetOutStream, TStream* DataStream) = 0;

    // 13. Row and column insertion and deletion
    virtual void InsertAndCopyRows(int FirstRow, int LastRow, int DestRow, int aCount, bool OnlyFormulas) = 0;
    virtual void InsertAndCopyCols(int FirstCol, int LastCol, int DestCol, int aCount, bool OnlyFormulas) = 0;
    virtual void DeleteRows(int aRow, int aCount) = 0;
    virtual void DeleteCols(int aCol, int aCount) = 0;

    // 14. Reading a sheet
    virtual void BeginSheet() = 0;
    virtual void EndSheet(int RowOffset) = 0;
    virtual bool CanOptimizeRead() = 0;

    // 15. Adding a name
    virtual void AddRange(TXlsNamedRange& NamedRange) = 0;

    // 16. Pictures
    virtual void AssignPicture(int Row, int aPos, const ByteArray& Pic, TXlsImgTypes PicType) = 0;
    virtual void AssignPicture(int Row, int aPos, const ByteArray& Pic, TXlsImgTypes PicType,
                               const TImageProperties& Props, TVeskAnchorType Anchor) = 0;
    virtual void AssignPictureProperties(int Row, int aPos, const TImageProperties& Props,
                                         TVeskAnchorType Anchor) = 0;
    virtual void GetPicture(int Row, int aPos, TStream* Pic, TXlsImgTypes& PicType, TClientAnchor& Anchor) = 0;
    virtual void DeleteImage(int Index) = 0;
    virtual void ClearImage(int Index) = 0;
    virtual void AddImage(const ByteArray& Data, TXlsImgTypes DataType, const TImageProperties& Properties,
                          TVeskAnchorType Anchor) = 0;

    // 17. Comments
    virtual void AssignComment(int Row, int aPos, const String& Comment) = 0;
    virtual void SetCellComment(int Row, int Col, const String& Value, const TImageProperties& Properties) = 0;
    virtual String GetCellComment(int Row, int Col) = 0;

    // 18. Cell data by column offset and rich text
    virtual int CellCount(int aRow) = 0;
    virtual Variant GetCellData(int aRow, int aColOffset) = 0;
    virtual TXlsCellValue GetCellDataX(int aRow, int aColOffset) = 0;
    virtual void GetCellDataX2(int aRow, int aColOffset, TXlsCellValue& v, TRTFRunList& RTFRuns) = 0;
    virtual void AssignCellData(int aRow, int aColOffset, const Variant& Value) = 0;
    virtual void AssignCellDataX(int aRow, int aColOffset, const TXlsCellValue& Value) = 0;
    virtual void AssignCellDataX2(int aRow, int aColOffset, const TXlsCellValue& Value, const TRTFRunList& RTFRuns) = 0;
    virtual void GetCellValueX2(int aRow, int aCol, TXlsCellValue& v, TRTFRunList& RTFRuns) = 0;
    virtual void AssignCellValueX2(int aRow, int aCol, const TXlsCellValue& Value, const TRTFRunList& RTFRuns) = 0;

    // 19. Text entry
    virtual void SetCellString(int aRow, int aCol, const String& Text, const String& DateFormat,
                               const String& TimeFormat) = 0;
    virtual void SetCellString(int aRow, int aCol, const String& Text, const TVeskFormat& Fm,
                               const String& DateFormat, const String& TimeFormat) = 0;

    // 20. Extent and sparse reading
    virtual int MaxRow() = 0;
    virtual int MaxCol() = 0;
    virtual bool IsEmptyRow(int aRow) = 0;
    virtual void SetCellFormulaX(int aRow, int aCol, const String& Formula, const Variant& Value) = 0;
    virtual int ColByIndex(int Row, int ColIndex) = 0;
    virtual int ColIndexCount(int Row) = 0;
    virtual int ColIndex(int Row, int Col) = 0;
    virtual void SetBounds(int aRangePos) = 0;
    virtual int GetFirstColumn() = 0;

    // 21. Block writing
    virtual void PrepareBlockData(int R1, int C1, int R2, int C2) = 0;
    virtual void AssignBlockData(int Row, int Col, const Variant& v) = 0;
    virtual void PasteBlockData() = 0;

    // 22. Sheet kind, palette use, format and font lists
    virtual bool IsWorksheet(int index) = 0;
    virtual BooleanArray GetUsedPaletteColors() = 0;
    virtual int FontListCount() = 0;
    virtual int FormatListCount() = 0;
    virtual int AddFormat(const TVeskFormat& Fmt) = 0;
    virtual int AddFont(const TVeskFont& Fmt) = 0;

    // 23. Merging
    virtual void MergeCells(int FirstRow, int FirstCol, int LastRow, int LastCol) = 0;
    virtual void UnMergeCells(int FirstRow, int FirstCol, int LastRow, int LastCol) = 0;
    virtual int CellMergedListCount() = 0;

    // 24. Clipboard
    virtual void CopyToClipboard() = 0;
    virtual void CopyToClipboard(const TXlsCellRange& Range) = 0;
    virtual void PasteFromClipboard(int Row, int Col) = 0;

    // 25. Comment preparation
    virtual void ParseComments() = 0;

    // 26. Hyperlinks
    virtual int HyperLinkCount() = 0;
    virtual THyperLink GetHyperLink(int HyperLinkIndex) = 0;
    virtual void SetHyperLink(int HyperLinkIndex, const THyperLink& value) = 0;
    virtual TXlsCellRange GetHyperLinkCellRange(int HyperLinkIndex) = 0;
    virtual void SetHyperLinkCellRange(int HyperLinkIndex, const TXlsCellRange& CellRange) = 0;
    virtual void AddHyperLink(const TXlsCellRange& CellRange, const THyperLink& value) = 0;
    virtual void DeleteHyperLink(int HyperLinkIndex) = 0;

    // 27. Outline levels
    virtual int GetRowOutlineLevel(int aRow) = 0;
    virtual void SetRowOutlineLevel(int FirstRow, int LastRow, int Value) = 0;
    virtual int GetColOutlineLevel(int aCol) = 0;
    virtual void SetColOutlineLevel(int FirstCol, int LastCol, int Level) = 0;

    // 28. Panes
    virtual void FreezePanes(int Row, int Col) = 0;
    virtual void GetFrozenPanes(int& Row, int& Col) = 0;
    virtual void SplitWindow(int xOffset, int yOffset) = 0;
    virtual void GetSplitWindow(int& xOffset, int& yOffset) = 0;

    // 29. Automatic sizes
    virtual void AutofitRow(int row1, int row2, bool AutofitNotAutofittingRows, bool keepHeightAutomatic,
                            Extended adjustment) = 0;
    virtual void AutofitCol(int Col1, int Col2, bool IgnoreStrings, Extended Adjustment) = 0;
    virtual void AutofitRowsOnWorkbook(bool AutofitNotAutofittingRows, bool KeepSizesAutomatic,
                                       Extended Adjustment) = 0;

    // 30. Autofilter
    virtual void SetAutoFilter(int row, int col1, int col2) = 0;
    virtual void RemoveAutoFilter() = 0;
    virtual bool HasAutoFilter() = 0;
    virtual bool HasAutoFilter(int row, int col) = 0;
    virtual TXlsCellRange GetAutoFilterRange() = 0;

    // ---- Properties, each through the slots named after it ----
    Variant CellValue(int aRow, int aCol) { return GetCellValue(aRow, aCol); }
    TXlsCellValue CellValueX(int aRow, int aCol) { return GetCellValueX(aRow, aCol); }
    int CellFormat(int aRow, int aCol) { return GetCellFormat(aRow, aCol); }
    String CellFormula(int aRow, int aCol) { return GetCellFormula(aRow, aCol); }
    TXlsCellRange CellMergedBounds(int aRow, int aCol) { return GetCellMergedBounds(aRow, aCol); }
    int ColumnWidth(int aCol) { return GetColumnWidth(aCol); }
    int ColumnWidthHiddenIsZero(int aCol) { return GetColumnWidthHiddenIsZero(aCol); }
    int RowHeight(int aRow) { return GetRowHeight(aRow); }
    int RowHeightHiddenIsZero(int aRow) { return GetRowHeightHiddenIsZero(aRow); }
    bool ColumnHidden(int aCol) { return GetColumnHidden(aCol); }
    bool RowHidden(int aRow) { return GetRowHidden(aRow); }
    int ColumnFormat(int aColumn) { return GetColumnFormat(aColumn); }
    int RowFormat(int aRow) { return GetRowFormat(aRow); }
    bool AutoRowHeight(int Row) { return GetAutoRowHeight(Row); }
    uint32_t ColorPalette(TColorPaletteRange Index) { return GetColorPalette(Index); }
    TVeskFont FontList(int index) { return GetFontList(index); }
    TVeskFormat FormatList(int index) { return GetFormatList(index); }
    TXlsCellRange CellMergedList(int index) { return GetCellMergedList(index); }
    String RangeName(int index) { return GetRangeName(index); }
    int RangeR1(int index) { return GetRangeR1(index); }
    int RangeR2(int index) { return GetRangeR2(index); }
    int RangeC1(int index) { return GetRangeC1(index); }
    int RangeC2(int index) { return GetRangeC2(index); }
    int RangeSheet(int index) { return GetRangeSheet(index); }
    int PicturesCount(int Row) { return GetPicturesCount(Row); }
    int CommentsCount(int Row) { return GetCommentsCount(Row); }
    String PictureName(int Row, int aPos) { return GetPictureName(Row, aPos); }
    String CommentText(int Row, int aPos) { return GetCommentText(Row, aPos); }
    int CommentColumn(int Row, int aPos) { return GetCommentColumn(Row, aPos); }
    int ActiveSheet() { return GetActiveSheet(); }
    String ActiveSheetName() { return GetActiveSheetName(); }
    String ActiveSheetCodeName() { return GetActiveSheetCodeName(); }
    TXlsSheetVisible ActiveSheetVisible() { return GetActiveSheetVisible(); }
    String PageHeader() { return GetPageHeader(); }
    String PageFooter() { return GetPageFooter(); }
    bool ShowGridLines() { return GetShowGridLines(); }
    bool ShowGridHeaders() { return GetShowGridHeaders(); }
    bool PrintGridLines() { return GetPrintGridLines(); }
    int SheetZoom() { return GetSheetZoom(); }
    TXlsMargins Margins() { return GetMargins(); }
    bool PrintToFit() { return GetPrintToFit(); }
    uint8_t PrintOptions() { return GetPrintOptions(); }
    int PrintScale() { return GetPrintScale(); }
    Word PrintNumberOfHorizontalPages() { return GetPrintNumberOfHorizontalPages(); }
    Word PrintNumberOfVerticalPages() { return GetPrintNumberOfVerticalPages(); }
    bool PrintHCentered() { return GetPrintHCentered(); }
    bool PrintVCentered() { return GetPrintVCentered(); }
    int PrintPaperSize() { return GetPrintPaperSize(); }
    int PrintCopies() { return GetPrintCopies(); }
    int PrintXResolution() { return GetPrintXResolution(); }
    int PrintYResolution() { return GetPrintYResolution(); }
    TPrinterDriverSettings PrinterDriverSettings() { return GetPrinterDriverSettings(); }
    int RangeCount() { return GetExcelNameCount(); }
    int DefaultColWidth() { return GetDefaultColWidth(); }
    int DefaultRowHeight() { return GetDefaultRowHeight(); }
    bool OutlineSummaryRowsBelowDetail() { return GetOutlineSummaryRowsBelowDetail(); }
    bool OutlineSummaryColsRightOfDetail() { return GetOutlineSummaryColsRightOfDetail(); }
    bool OutlineAutomaticStyles() { return GetOutlineAutomaticStyles(); }
    bool Options1904Dates() { return GetOptions1904Dates(); }
    bool OptionsR1C1() { return GetOptionsR1C1(); }
    bool OptionsSaveExternalLinkValues() { return GetOptionsSaveExternalLinkValues(); }
    bool OptionsPrecisionAsDisplayed() { return GetOptionsPrecisionAsDisplayed(); }
    bool InvalidateFormulas() { return GetInvalidateFormulas(); }
    bool IsXltTemplate() { return GetIsXltTemplate(); }
};

// The adapter component: hands out access objects.
class TExcelAdapter : public TComponent {
public:
    explicit TExcelAdapter(TComponent* AOwner) : TComponent(AOwner) {}

    // The folder in which OpenFileAndSearch looks for a file name.
    String BasePathToOpen;

    // A new access object; the caller owns it.
    virtual TExcelFile* GetWorkbook() = 0;
};

// A store of named workbook files that opening reads instead of the file system.
class TXlsBaseTemplateStore : public TComponent {
public:
    explicit TXlsBaseTemplateStore(TComponent* AOwner) : TComponent(AOwner) {}

    virtual ByteArray GetStoredFile(const String& Name) = 0;
    virtual bool IsUpToDate() = 0;
    virtual void Refresh() = 0;

    ByteArray StoredFile(const String& Name) { return GetStoredFile(Name); }

protected:
    void Loaded() override { TComponent::Loaded(); }
};
