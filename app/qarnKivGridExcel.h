#pragma once
// TKivGridExcelIO: the non-visual component that moves data between spreadsheet files and the
// grid. The import direction opens a workbook through the spreadsheet engine's access class and
// writes every sheet (or one chosen sheet) into a grid or into the sheets of a grid workbook:
// counts, sizes scaled by zoom, cell values rendered through their number formats (or typed),
// merged ranges, pictures, print orientation and, on request, fonts, colours, alignment,
// rotation, read-only state, formula texts, comments and row outlines.
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include "host/rtl/Classes.h"
#include "host/rtl/Streams.h"
#include "host/vcl/Graphics.h"
#include "xlsAdapter/qarnUExcelAdapter.h"

class TKivStringGrid;
class TKivGridWorkbook;

namespace KivGridExcel {
// The engine's format records of one sheet's import, each read once: a sheet has few formats
// and many cells.
class TFormatCache {
public:
    const TVeskFormat& Get(TExcelFile& Reader, int XF);

private:
    std::vector<std::optional<TVeskFormat>> FFormats;
    TVeskFormat FOther;
};
}  // namespace KivGridExcel
class TCellGraphic;
class TCellProperties;

enum TOverwriteMode : uint8_t { omNever, omAlways, omWarn };

// How an export prepares a sheet of an existing file that has the sheet's name.
enum TInsertInSheet : uint8_t {
    InsertInSheet_Clear, InsertInSheet_OverwriteCells, InsertInSheet_InsertRows, InsertInSheet_InsertCols,
    InsertInSheet_InsertRowsExceptFirstAndSecond, InsertInSheet_InsertColsExceptFirstAndSecond
};

using TVeskGetCellFormulaEvent = std::function<void(TKivStringGrid* Sender, int GridCol, int GridRow,
                                                    const WideString& Value, WideString& Formula)>;
using TVeskFormatCellGenericEvent = std::function<void(TKivStringGrid* Sender, int GridCol, int GridRow, int XlsCol,
                                                       int XlsRow, const WideString& Value, TVeskFormat& Format)>;
using TExportColumnFormatEvent = std::function<void(TObject* Sender, int GridCol, int GridRow, int XlsCol, int XlsRow,
                                                    const WideString& Value, bool& ExportCellAsString)>;
using TVeskFormatCellEvent =
    std::function<void(TKivStringGrid* Sender, int GridCol, int GridRow, int XlsCol, int XlsRow,
                       const WideString& Value, WideString& DateFormat, WideString& TimeFormat)>;
using TGetCommentBoxSizeEvent =
    std::function<void(TObject* Sender, const WideString& Comment, int& Height, int& Width)>;

using TKSGIOProgressEvent = std::function<void(TObject* Sender, int SheetNum, int SheetTot, int RowNum, int RowTot)>;

class TKSGIOOptions : public TPersistent {
public:
    bool ImportCellProperties = false;
    bool ImportCellSizes = true;
    bool ImportCellFormats = true;
    bool ImportClearCells = true;
    bool ImportFormulas = true;
    bool ImportImages = true;
    bool ImportPrintOptions = true;
    bool ImportActiveSheet = false;
    bool ExportCellSizes = true;
    bool ExportCellFormats = true;
    bool ExportFormulas = true;
    bool ExportCellProperties = true;
    bool ExportWordWrapped = false;
    bool ExportHTMLTags = true;
    bool ExportImages = true;
    bool ExportRawRTF = false;
    bool ExportHiddenColumns = false;
    bool FExportHiddenRows = false;
    bool ExportShowInExcel = false;
    String ExportOverwriteMessage = u"File %s already exists\rOk to overwrite ?";
    TOverwriteMode ExportOverwrite = omNever;
    bool ExportHardBorders = false;
    bool UseExcelStandardColorPalette = true;
    bool ExportShowGridLines = true;
    bool ImportLockedCellsAsReadonly = false;
    bool ExportReadonlyCellsAsLocked = false;
    bool ExportPrintOptions = true;
    bool ExportSummaryRowsBelowDetail = false;
    bool ExportCellMargins = false;

    // Takes over the import switches of another options object; anything else is ignored.
    void Assign(TPersistent* Source) override;
};

class TKivGridExcelIO : public TComponent {
public:
    explicit TKivGridExcelIO(TComponent* AOwner);
    ~TKivGridExcelIO() override;

    TKivStringGrid* KivStringGrid() const { return FKivStringGrid; }
    void SetKivStringGrid(TKivStringGrid* Value);
    TKivGridWorkbook* KivGridWorkbook() const { return FKivGridWorkbook; }
    void SetKivGridWorkbook(TKivGridWorkbook* Value);
    bool AutoResizeGrid() const { return FAutoResizeGrid; }
    void SetAutoResizeGrid(bool Value) { FAutoResizeGrid = Value; }
    TKSGIOOptions* Options() const { return FOptions.get(); }
    void SetOptions(TKSGIOOptions* Value);
    bool UseUnicode() const { return FUseUnicode; }
    void SetUseUnicode(bool Value) { FUseUnicode = Value; }
    int GridStartRow() const { return FGridStartRow; }
    void SetGridStartRow(int Value) { FGridStartRow = Value < 0 ? 1 : Value; }
    int GridStartCol() const { return FGridStartCol; }
    void SetGridStartCol(int Value) { FGridStartCol = Value < 0 ? 1 : Value; }
    int XlsStartRow() const { return FXlsStartRow; }
    void SetXlsStartRow(int Value) { FXlsStartRow = Value <= 0 ? 1 : Value; }
    int XlsStartCol() const { return FXlsStartCol; }
    void SetXlsStartCol(int Value) { FXlsStartCol = Value <= 0 ? 1 : Value; }
    bool ZoomSaved() const { return FZoomSaved; }
    void SetZoomSaved(bool Value) { FZoomSaved = Value; }
    int Zoom() const { return FZoom; }
    void SetZoom(int Value);
    String DateFormat() const { return FDateFormat; }
    void SetDateFormat(const String& Value) { FDateFormat = Value; }
    String TimeFormat() const { return FTimeFormat; }
    void SetTimeFormat(const String& Value) { FTimeFormat = Value; }
    String Version() const;
    void SetVersion(const String&) {}

    // Whole file: every sheet into the workbook (or the first sheet into a lone grid).
    void XLSImport(const String& FileName);
    void XLSImport(const String& FileName, int SheetNumber);
    void XLSImport(const String& FileName, const String& SheetName);
    void LoadSheetNames(const String& FileName);
    int SheetNamesCount() const { return int(FSheetNames.size()); }
    String GetSheetNames(int Index) const;

    // Writes the grid, or every sheet of the bound workbook, into an .xls file; False when the
    // user declined to overwrite an existing file. The file on disk is replaced only once the new
    // one has been written completely.
    bool XLSExport(const String& FileName, const String& SheetName = String(), int SheetPos = -1,
                   int SelectSheet = 1, TInsertInSheet InsertInSheet = InsertInSheet_Clear);

    TKSGIOProgressEvent OnProgress;
    TVeskGetCellFormulaEvent OnGetCellFormula;
    TVeskFormatCellGenericEvent OnCellFormat;
    TExportColumnFormatEvent OnExportColumnFormat;
    TVeskFormatCellEvent OnDateTimeFormat;
    TGetCommentBoxSizeEvent OnGetCommentBoxSize;

    // Limits that keep a crafted file from exhausting memory.
    static constexpr int MaxPictureSide = 8192;
    static constexpr int64_t MaxPicturePixels = 32LL * 1024 * 1024;
    static constexpr int64_t MaxExpandedMetafile = 64LL * 1024 * 1024;
    // Every merged cell keeps a properties record in the grid and in a stored sheet, so one sheet
    // takes at most this many merged cells (merged ranges and pictures' cells together); a range
    // or picture that would go past it stays unmerged. A damaged file could otherwise merge a
    // whole sheet of 16 million cells.
    static constexpr int64_t MaxMergedCellsPerSheet = 1 << 17;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TKivStringGrid* CurrentGrid();
    void DoXLSImport(const String& FileName, int SheetNumber, const String& SheetName);
    std::unique_ptr<TExcelFile> ObtainReader();
    void OpenSource(TExcelFile& Reader, const String& FileName);
    void ImportSheetToGrid(TExcelFile& Reader);
    void ImportCell(TExcelFile& Reader, TKivStringGrid& Grid, KivGridExcel::TFormatCache& Formats, int r, int c,
                    double z);
    void ImportPictures(TExcelFile& Reader, TKivStringGrid& Grid, double z);
    // Merges the area while the sheet's share of merged cells allows it.
    void MergeImportedArea(TKivStringGrid& Grid, int gc, int gr, int SpanX, int SpanY);
    // Levels: the outline level of each sheet row from FirstRow on.
    void ImportOutline(const std::vector<int>& Levels, TKivStringGrid& Grid, int FirstRow);
    // The export (qarnKivGridExcelExport*.cpp).
    struct TExportState;
    void PrepareTargetSheet(TExcelFile& Reader, const String& SheetName, int SheetPos, TInsertInSheet InsertInSheet);
    void ExportGridToSheet(TExcelFile* Reader);
    void ExportCell(TExcelFile& Reader, TKivStringGrid& Grid, TExportState& St, int q, int rc, int dr, int r, int c);
    void ExportCellBorders(TExcelFile& Reader, TKivStringGrid& Grid, TExportState& St, int ACol, int ARow, int XlsCol,
                           int Span, TVeskFormat& Fmt);
    void ExportCellPicture(TExcelFile& Reader, TKivStringGrid& Grid, TGraphic& Graphic, const TCellGraphic& CG,
                           int GridRow, int GridCol, int XlsCol, int XlsRow);
    String PrepareExportText(TKivStringGrid& Grid, const String& Text) const;

    TKivStringGrid* FKivStringGrid = nullptr;
    TKivGridWorkbook* FKivGridWorkbook = nullptr;
    bool FAutoResizeGrid = true;
    bool FUseUnicode = false;
    std::vector<String> FSheetNames;
    int FGridStartCol = 1;
    int FGridStartRow = 1;
    int FXlsStartRow = 1;
    int FXlsStartCol = 1;
    bool FZoomSaved = true;
    int FZoom = 100;
    int FWorkSheet = 0;
    int FWorkSheetNum = 0;
    int64_t FMergedCellsLeft = MaxMergedCellsPerSheet;   // of the sheet being imported
    String FDateFormat;
    String FTimeFormat;
    std::unique_ptr<TKSGIOOptions> FOptions;
};

// Helpers of the import, public for their tests.
namespace KivGridExcel {
// Closes and frees a reader whatever happens to the transfer; its own failures are not the user's.
struct TReaderGuard {
    std::unique_ptr<TExcelFile>& Reader;
    ~TReaderGuard();
};
// The palette entry (1..55) nearest to an RGB colour. With Used flags (one per entry, index 0
// unused) an entry not yet used may be set to the exact colour and marked used.
int NearestPaletteIndex(TExcelFile& Reader, uint32_t RGB, std::vector<bool>* Used);
// The plain text of a Rich Text Format text: groups of destinations dropped, \par and \line as
// line feeds, \tab as a tab, \'hh and \uN as their characters.
String RtfToPlainText(const String& Rtf);
// The export's text rules: CR LF pairs and lone CRs as line feeds.
String CRLFToLF(const String& Text);
// "<br>" in any letter case as CR LF.
String BreakTagsToCRLF(const String& Text);
// An angle in degrees as the file's rotation (0..90 up, 91..180 down); -1 when it has none.
int RotationOfAngle(int Angle);
// The effective format of a cell: its own XF, else its row's (when above 0), else its column's,
// else XF 15.
int EffectiveXF(TExcelFile& Reader, int Row, int Col);
// The background colour a format fills its cell with: white without a fill, else the palette
// colour of the fill's foreground index (1..56), else white.
TColor CellBackgroundColor(TExcelFile& Reader, const TVeskFormat& Fmt);
// Every line feed gets a carriage return in front of it.
String LFToCRLF(const String& Text);
// A stored metafile picture (34-byte blip header, then deflated or stored data) as a metafile
// file: a WMF gets its 22-byte placeable header. Raises "Wmf file is invalid" on damaged data,
// and refuses data that would expand beyond Limit bytes.
void ExpandMetafile(TStream& Data, TXlsImgTypes Type, TStream& Out, int64_t Limit);
// Decodes picture data of an engine picture type into a graphic; nullptr for a type it does not
// handle ("Not handled" is raised by the caller).
std::unique_ptr<TGraphic> LoadPictureData(TStream& Data, TXlsImgTypes Type);
// Reads a delimited text file into the reader as a one-sheet workbook, cells from A1.
void ImportDelimitedText(TExcelFile& Reader, const String& FileName, Char Delimiter);
}  // namespace KivGridExcel
