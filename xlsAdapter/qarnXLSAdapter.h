#pragma once
// The native implementation of the access class: TXLSFile works on the engine's workbook model,
// and TXLSAdapter is the component that hands TXLSFile objects out.
//
// Life cycle: create, Connect (an empty model), OpenFile / OpenFileAndSearch / LoadFromStream /
// NewFile, reads and writes on the active sheet, Save, CloseFile, Disconnect, free. Every
// operation that needs a worksheet asks first whether the active sheet is one; getters then give
// a neutral value and setters do nothing on other sheets.
//
// The slots are spread over units named after what they reach: life cycle and sheets
// (qarnXLSAdapter.cpp), cells (qarnXLSAdapterCells.cpp), formats and sizes
// (qarnXLSAdapterFormats.cpp), rows, columns and hyperlinks (qarnXLSAdapterRows.cpp), comments
// (qarnXLSAdapterComments.cpp), pictures (qarnXLSAdapterPictures.cpp), page setup, view, panes
// and outline (qarnXLSAdapterPageSetup.cpp), the autofilter (qarnXLSAdapterAutoFilter.cpp), names
// (qarnXLSAdapterNames.cpp), automatic sizes (qarnXLSAdapterAutofit.cpp) and the clipboard
// (qarnXLSAdapterClipboard.cpp).
#include <cstdint>
#include <memory>
#include "xlsAdapter/qarnUExcelAdapter.h"
#include "xlsAdapter/qarnUVeskRowComments.h"

class TWorkbook;
class TWorkSheet;
class TXLSAdapter;

inline constexpr const char16_t ErrNotConnected[] = u"There is no workbook: call Connect first";
inline constexpr const char16_t ErrNoSuchSheet[] = u"Sheet number \"%d\" invalid. Must be between %d and %d";
// The compound file's stream that holds the workbook.
inline constexpr const char16_t WorkbookStreamName[] = u"Workbook";
// The clipboard operations need the provider the desktop installs (host/rtl/ClipboardProvider.h).
inline constexpr const char16_t ErrNoClipboard[] =
    u"There is no clipboard: the application has not installed a clipboard provider";

enum TExcelSaveFormatNative : uint8_t { snXLS, snCSVComma, snCSVSemiColon, snTabDelimited };
using TSetOfExcelSaveFormatNative = Set<TExcelSaveFormatNative>;

class TXLSAdapter : public TExcelAdapter {
public:
    explicit TXLSAdapter(TComponent* AOwner);

    TExcelFile* GetWorkbook() override;

    TXlsBaseTemplateStore* TemplateStore() const { return FTemplateStore; }
    void SetTemplateStore(TXlsBaseTemplateStore* Value);
    TSetOfExcelSaveFormatNative SaveFormat() const { return FSaveFormat; }
    void SetSaveFormat(TSetOfExcelSaveFormatNative Value) { FSaveFormat = Value; }
    bool AllowOverwritingFiles() const { return FAllowOverwritingFiles; }
    void SetAllowOverwritingFiles(bool Value) { FAllowOverwritingFiles = Value; }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TXlsBaseTemplateStore* FTemplateStore = nullptr;
    TSetOfExcelSaveFormatNative FSaveFormat{snXLS};
    bool FAllowOverwritingFiles = false;
};

class TXLSFile : public TExcelFile {
public:
    explicit TXLSFile(TXLSAdapter* aAdapter);
    TXLSFile(TXLSAdapter* aAdapter, bool aAllowOverwritingFiles);
    ~TXLSFile() override;

    // The workbook model itself (none before Connect).
    TWorkbook* GetTWorkbook() const { return FWorkbook.get(); }
    // The active sheet's pictures by row (1-based), as BeginSheet last indexed them.
    const TRowComments& RowPictures() const { return *FRowPictures; }
    void OpenFileAndOrSearch(const TFileName& FileName, bool Search);
    // Frees row aRow (from 1) of the active sheet, its cells and its ROW record, for a reader
    // that is done with it: a large sheet's memory goes back while it is read. The row reads as
    // one never written afterwards (empty cells, the default height, no format or outline).
    void ReleaseRow(int aRow);

    bool AllowOverwritingFiles = false;
    bool IsFileModified = false;

    // 1. Cells
    Variant GetCellValue(int aRow, int aCol) override;
    void SetCellValue(int aRow, int aCol, const Variant& Value) override;
    TXlsCellValue GetCellValueX(int aRow, int aCol) override;
    void SetCellValueX(int aRow, int aCol, const TXlsCellValue& Value) override;
    String GetCellFormula(int aRow, int aCol) override;
    void SetCellFormula(int aRow, int aCol, const String& Value) override;
    int GetCommentsCount(int Row) override;
    String GetCommentText(int Row, int aPos) override;
    int GetCommentColumn(int Row, int aPos) override;
    String GetPictureName(int Row, int aPos) override;
    int GetPicturesCount(int Row) override;
    // 2. Names
    int GetExcelNameCount() override;
    String GetRangeName(int index) override;
    int GetRangeR1(int index) override;
    int GetRangeR2(int index) override;
    int GetRangeC1(int index) override;
    int GetRangeC2(int index) override;
    void SetRangeR1(int index, int value) override;
    void SetRangeR2(int index, int value) override;
    void SetRangeC1(int index, int value) override;
    void SetRangeC2(int index, int value) override;
    int GetRangeSheet(int index) override;
    // 3. Active sheet
    int GetActiveSheet() override { return FActiveSheet; }
    void SetActiveSheet(int Value) override { FActiveSheet = Value; }
    String GetActiveSheetName() override;
    void SetActiveSheetName(const String& Value) override;
    String GetActiveSheetCodeName() override;
    void SetActiveSheetCodeName(const String& Value) override;
    TXlsSheetVisible GetActiveSheetVisible() override;
    void SetActiveSheetVisible(TXlsSheetVisible Value) override;
    // 4. Sizes
    int GetColumnWidth(int aCol) override;
    int GetColumnWidthHiddenIsZero(int aCol) override;
    int GetRowHeight(int aRow) override;
    int GetRowHeightHiddenIsZero(int aRow) override;
    void SetColumnWidth(int aCol, int Value) override;
    void SetRowHeight(int aRow, int Value) override;
    bool GetRowHidden(int aRow) override;
    bool GetColumnHidden(int aCol) override;
    void SetRowHidden(int aRow, bool Value) override;
    void SetColumnHidden(int aCol, bool Value) override;
    int GetDefaultColWidth() override;
    int GetDefaultRowHeight() override;
    bool GetAutoRowHeight(int Row) override;
    void SetAutoRowHeight(int Row, bool Value) override;
    // 5. Formats
    int GetColumnFormat(int aColumn) override;
    int GetRowFormat(int aRow) override;
    void SetColumnFormat(int aColumn, int Value) override;
    void SetRowFormat(int aRow, int Value) override;
    int GetCellFormat(int aRow, int aCol) override;
    void SetCellFormat(int aRow, int aCol, int Value) override;
    uint32_t GetColorPalette(TColorPaletteRange Index) override;
    void SetColorPalette(TColorPaletteRange Index, uint32_t Value) override;
    TVeskFont GetFontList(int index) override;
    void SetFontList(int index, const TVeskFont& Value) override;
    TVeskFormat GetFormatList(int index) override;
    void SetFormatList(int index, const TVeskFormat& Value) override;
    // 6. Page setup
    String GetPageFooter() override;
    String GetPageHeader() override;
    void SetPageFooter(const String& Value) override;
    void SetPageHeader(const String& Value) override;
    bool GetShowGridLines() override;
    void SetShowGridLines(bool Value) override;
    bool GetShowGridHeaders() override;
    void SetShowGridHeaders(bool Value) override;
    bool GetPrintGridLines() override;
    void SetPrintGridLines(bool Value) override;
    int GetSheetZoom() override;
    void SetSheetZoom(int Value) override;
    TXlsMargins GetMargins() override;
    void SetMargins(const TXlsMargins& Value) override;
    Word GetPrintNumberOfHorizontalPages() override;
    Word GetPrintNumberOfVerticalPages() override;
    int GetPrintScale() override;
    uint8_t GetPrintOptions() override;
    bool GetPrintToFit() override;
    void SetPrintNumberOfHorizontalPages(Word Value) override;
    void SetPrintNumberOfVerticalPages(Word Value) override;
    void SetPrintScale(int Value) override;
    void SetPrintOptions(uint8_t Value) override;
    void SetPrintToFit(bool Value) override;
    bool GetPrintHCentered() override;
    bool GetPrintVCentered() override;
    void SetPrintHCentered(bool Value) override;
    void SetPrintVCentered(bool Value) override;
    int GetPrintCopies() override;
    TPrinterDriverSettings GetPrinterDriverSettings() override;
    int GetPrintPaperSize() override;
    int GetPrintXResolution() override;
    int GetPrintYResolution() override;
    void SetPrintCopies(int Value) override;
    void SetPrinterDriverSettings(const TPrinterDriverSettings& Value) override;
    void SetPrintPaperSize(int Value) override;
    void SetPrintXResolution(int Value) override;
    void SetPrintYResolution(int Value) override;
    bool GetInvalidateFormulas() override { return IsFileModified; }
    void SetInvalidateFormulas(bool Value) override { IsFileModified = Value; }
    bool GetIsXltTemplate() override;
    void SetIsXltTemplate(bool Value) override;
    // 7. Merged ranges
    TXlsCellRange GetCellMergedBounds(int aRow, int aCol) override;
    TXlsCellRange GetCellMergedList(int index) override;
    // 8. Options
    bool GetOptions1904Dates() override;
    bool GetOptionsR1C1() override;
    bool GetOptionsSaveExternalLinkValues() override;
    void SetOptions1904Dates(bool Value) override;
    void SetOptionsR1C1(bool Value) override;
    void SetOptionsSaveExternalLinkValues(bool Value) override;
    bool GetOptionsPrecisionAsDisplayed() override;
    void SetOptionsPrecisionAsDisplayed(bool Value) override;
    bool GetOutlineSummaryColsRightOfDetail() override;
    bool GetOutlineSummaryRowsBelowDetail() override;
    bool GetOutlineAutomaticStyles() override;
    void SetOutlineSummaryColsRightOfDetail(bool Value) override;
    void SetOutlineSummaryRowsBelowDetail(bool Value) override;
    void SetOutlineAutomaticStyles(bool Value) override;
    // 9. Life cycle
    void Connect() override;
    void Disconnect() override;
    void OpenFile(const TFileName& FileName) override { OpenFileAndOrSearch(FileName, false); }
    void OpenFileAndSearch(const TFileName& FileName) override { OpenFileAndOrSearch(FileName, true); }
    void NewFile(int SheetCount) override;
    void LoadFromStream(TStream* Stream) override;
    void CloseFile() override {}
    // 10. Sheets
    void InsertAndCopySheets(int CopyFrom, int InsertBefore, int SheetCount) override;
    void ClearSheet() override;
    void DeleteSheet(int aSheetCount) override;
    int SheetCount() override;
    void SelectSheet(int SheetNo) override;
    // 11. Marked rows and page breaks
    void DeleteMarkedRows(const String& Mark) override;
    void MakePageBreaks(const String& Mark) override;
    void InsertHPageBreak(int Row) override;
    void InsertVPageBreak(int Col) override;
    void DeleteHPageBreak(int Row) override;
    void DeleteVPageBreak(int Col) override;
    bool HasHPageBreak(int Row) override;
    bool HasVPageBreak(int Col) override;
    void RefreshPivotTables() override {}
    void RefreshChartRanges(const String& VarStr) override { (void)VarStr; }
    // 12. Saving
    void Save(bool AutoClose, const String& FileName, const TOnGetFileNameEvent& OnGetFileName,
              const TOnGetOutStreamEvent& OnGetOutStream, TStream* DataStream) override;
    // 13. Row and column edits
    void InsertAndCopyRows(int FirstRow, int LastRow, int DestRow, int aCount, bool OnlyFormulas) override;
    void InsertAndCopyCols(int FirstCol, int LastCol, int DestCol, int aCount, bool OnlyFormulas) override;
    void DeleteRows(int aRow, int aCount) override;
    void DeleteCols(int aCol, int aCount) override;
    // 14. Reading a sheet
    void BeginSheet() override;
    void EndSheet(int RowOffset) override { (void)RowOffset; }
    bool CanOptimizeRead() override { return true; }
    // 15. Names
    void AddRange(TXlsNamedRange& NamedRange) override;
    // 16. Pictures
    void AssignPicture(int Row, int aPos, const ByteArray& Pic, TXlsImgTypes PicType) override;
    void AssignPicture(int Row, int aPos, const ByteArray& Pic, TXlsImgTypes PicType, const TImageProperties& Props,
                       TVeskAnchorType Anchor) override;
    void AssignPictureProperties(int Row, int aPos, const TImageProperties& Props, TVeskAnchorType Anchor) override;
    void GetPicture(int Row, int aPos, TStream* Pic, TXlsImgTypes& PicType, TClientAnchor& Anchor) override;
    void DeleteImage(int Index) override;
    void ClearImage(int Index) override;
    void AddImage(const ByteArray& Data, TXlsImgTypes DataType, const TImageProperties& Properties,
                  TVeskAnchorType Anchor) override;
    // 17. Comments
    void AssignComment(int Row, int aPos, const String& Comment) override;
    void SetCellComment(int Row, int Col, const String& Value, const TImageProperties& Properties) override;
    String GetCellComment(int Row, int Col) override;
    // 18. Cell data by offset
    int CellCount(int aRow) override;
    Variant GetCellData(int aRow, int aColOffset) override;
    TXlsCellValue GetCellDataX(int aRow, int aColOffset) override;
    void GetCellDataX2(int aRow, int aColOffset, TXlsCellValue& v, TRTFRunList& RTFRuns) override;
    void AssignCellData(int aRow, int aColOffset, const Variant& Value) override;
    void AssignCellDataX(int aRow, int aColOffset, const TXlsCellValue& Value) override;
    void AssignCellDataX2(int aRow, int aColOffset, const TXlsCellValue& Value, const TRTFRunList& RTFRuns) override;
    void GetCellValueX2(int aRow, int aCol, TXlsCellValue& v, TRTFRunList& RTFRuns) override;
    void AssignCellValueX2(int aRow, int aCol, const TXlsCellValue& Value, const TRTFRunList& RTFRuns) override;
    // 19. Text entry
    void SetCellString(int aRow, int aCol, const String& Text, const String& DateFormat,
                       const String& TimeFormat) override;
    void SetCellString(int aRow, int aCol, const String& Text, const TVeskFormat& Fm, const String& DateFormat,
                       const String& TimeFormat) override;
    // 20. Extent
    int MaxRow() override;
    int MaxCol() override;
    bool IsEmptyRow(int aRow) override;
    void SetCellFormulaX(int aRow, int aCol, const String& Formula, const Variant& Value) override;
    int ColByIndex(int Row, int ColIndex) override;
    int ColIndexCount(int Row) override;
    int ColIndex(int Row, int Col) override;
    void SetBounds(int aRangePos) override;
    int GetFirstColumn() override { return FirstColumn + 1; }
    // 21. Blocks
    void PrepareBlockData(int R1, int C1, int R2, int C2) override;
    void AssignBlockData(int Row, int Col, const Variant& v) override { AssignCellData(Row, Col, v); }
    void PasteBlockData() override {}
    // 22. Lists
    bool IsWorksheet(int index) override;
    BooleanArray GetUsedPaletteColors() override;
    int FontListCount() override;
    int FormatListCount() override;
    int AddFormat(const TVeskFormat& Fmt) override;
    int AddFont(const TVeskFont& Fmt) override;
    // 23. Merging
    void MergeCells(int FirstRow, int FirstCol, int LastRow, int LastCol) override;
    void UnMergeCells(int FirstRow, int FirstCol, int LastRow, int LastCol) override;
    int CellMergedListCount() override;
    // 24. Clipboard
    void CopyToClipboard() override;
    void CopyToClipboard(const TXlsCellRange& Range) override;
    void PasteFromClipboard(int Row, int Col) override;
    // The cells of Range (1-based) of the active sheet as tab-separated text (shown values, rows
    // ended by CR LF) into textString and as a "Biff8" workbook (a compound file holding the globals
    // and the range of the sheet) written to xlsStream; either may be null. Not a worksheet: the
    // text is emptied and nothing is written.
    void CopyToClipboardFormat(const TXlsCellRange& Range, String* textString, TStream* xlsStream);
    // Pastes the first sheet of a "Biff8" workbook at (Row, Col) of the active worksheet: values,
    // formats (through the target's fonts and number formats) and rich-text runs; the block's
    // first cell lands at (Row, Col). A block that does not load fails with the loading messages.
    void PasteFromXlsClipboardFormat(int Row, int Col, TStream* Stream);
    // Pastes tab-separated text at (Row, Col) of the active worksheet, each field entered as typed
    // text (numbers and dates recognised); an empty field empties its cell.
    void PasteFromTextClipboardFormat(int Row, int Col, const String& Data);
    // 25.
    void ParseComments() override {}
    // 26. Hyperlinks
    int HyperLinkCount() override;
    THyperLink GetHyperLink(int HyperLinkIndex) override;
    void SetHyperLink(int HyperLinkIndex, const THyperLink& value) override;
    TXlsCellRange GetHyperLinkCellRange(int HyperLinkIndex) override;
    void SetHyperLinkCellRange(int HyperLinkIndex, const TXlsCellRange& CellRange) override;
    void AddHyperLink(const TXlsCellRange& CellRange, const THyperLink& value) override;
    void DeleteHyperLink(int HyperLinkIndex) override;
    // 27. Outlines
    int GetRowOutlineLevel(int aRow) override;
    void SetRowOutlineLevel(int FirstRow, int LastRow, int Value) override;
    int GetColOutlineLevel(int aCol) override;
    void SetColOutlineLevel(int FirstCol, int LastCol, int Level) override;
    // 28. Panes
    void FreezePanes(int Row, int Col) override;
    void GetFrozenPanes(int& Row, int& Col) override;
    void SplitWindow(int xOffset, int yOffset) override;
    void GetSplitWindow(int& xOffset, int& yOffset) override;
    // 29. Automatic sizes
    void AutofitRow(int row1, int row2, bool AutofitNotAutofittingRows, bool keepHeightAutomatic,
                    Extended adjustment) override;
    void AutofitCol(int Col1, int Col2, bool IgnoreStrings, Extended Adjustment) override;
    void AutofitRowsOnWorkbook(bool AutofitNotAutofittingRows, bool KeepSizesAutomatic, Extended Adjustment) override;
    // 30. Autofilter
    void SetAutoFilter(int row, int col1, int col2) override;
    void RemoveAutoFilter() override;
    bool HasAutoFilter() override;
    bool HasAutoFilter(int row, int col) override;
    TXlsCellRange GetAutoFilterRange() override;

private:
    TWorkbook& Book() const;
    // The active worksheet, or none when the active sheet is of another kind.
    TWorkSheet* ActiveWorkSheet() const;
    // The active sheet number checked against the sheet list (0-based).
    int ActiveIndex() const;
    // The drawing number of picture aPos of Row (through RowPictures), or aPos for Row <= 0.
    int PictureNumber(int Row, int aPos) const;
    // "The index "%d" of the property "ImageIndex" is not in the range 0-%d" outside the pictures.
    void CheckImageIndex(const TWorkSheet& W, int Index) const;
    // Writes one delimited-text output of the active sheet.
    void SaveAsText(TStream& OutStream, char16_t Separator);
    // The cells of Range (1-based) as shown, fields joined by Separator and quoted when they hold
    // the separator, a quote or a line break; every row ended by CR LF.
    String RangeAsText(const TXlsCellRange& Range, char16_t Separator);
    // Loads the workbook of Stream; FileName is the name refusals give the file.
    void LoadNamedStream(TStream* Stream, const String& FileName);
    void SaveAsXls(TStream& OutStream);
    void WriteFormat(int Format, const String& FileName, const TOnGetFileNameEvent& OnGetFileName,
                     const TOnGetOutStreamEvent& OnGetOutStream, TStream* DataStream);
    void EnterText(int aRow, int aCol, const String& Text, const TVeskFormat* Fm, const String& DateFormat,
                   const String& TimeFormat);
    void WriteWithFormat(int aRow, int aCol, const Variant& Value, const TVeskFormat* Fm);

    TXLSAdapter* FAdapter;
    int FActiveSheet = 0;
    std::unique_ptr<TWorkbook> FWorkbook;
    ByteArray FOtherStreams;
    String FWorkbookStreamName = WorkbookStreamName;   // as the loaded file names it
    int FirstColumn = 0;
    std::unique_ptr<TRowComments> FRowPictures = std::make_unique<TRowComments>();
    int LastColumn = 0;
};

// The cell anchor (1-based cells, offsets in 1/1024 of a column and 1/255 of a row) of a box of
// Width x Height pixels whose top-left corner lies XOffset pixels right of column Col's left edge
// and YOffset pixels below row Row's top, measured on Workbook's active sheet (a column is 7
// pixels per character, a row 15 twips per pixel; hidden columns are 0 wide). Without a workbook:
// "There is no open file".
void CalcImageAnchor(TExcelFile* Workbook, int Row, int Col, int YOffset, int XOffset, Extended Height,
                     Extended Width, TImageProperties& Props);
// The size in pixels of a picture from its anchor as GetPicture gives it (1-based cells).
void CalcImageSize(TExcelFile* Workbook, const TClientAnchor& Anchor, int& Width, int& Height);
