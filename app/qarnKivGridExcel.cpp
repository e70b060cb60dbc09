#include "app/qarnKivGridExcel.h"
#include <cmath>
#include "app/KivGridWorkbook.h"
#include "grid/core/KivGrid.h"
#include "host/rtl/HeapMemory.h"
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnUVeskNumberFormat.h"
#include "xlsAdapter/qarnXLSAdapter.h"

namespace {
const char16_t NoGridMessage[] = u"There is no KivStringGrid assigned to this component";
const char16_t InvalidSheetName[] = u"Invalid sheet name: \"%s\"";
const char16_t IndexOutOfRange[] = u"The index \"%d\" of the property \"%s\" is not in the range %d-%d";

struct TUpdateGuard {
    TKivStringGrid& Grid;
    explicit TUpdateGuard(TKivStringGrid& G) : Grid(G) {
        Grid.BeginUpdate();
        Grid.BeginGridUpdate();
    }
    ~TUpdateGuard() {
        Grid.EndGridUpdate();
        Grid.EndUpdate();
    }
};
}  // namespace

// ---------------------------------------------------------------------------------------------
// Options

void TKSGIOOptions::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TKSGIOOptions*>(Source);
    if (!S) return;
    ImportCellProperties = S->ImportCellProperties;
    ImportCellFormats = S->ImportCellFormats;
    ImportCellSizes = S->ImportCellSizes;
    ImportImages = S->ImportImages;
    ImportClearCells = S->ImportClearCells;
    ImportPrintOptions = S->ImportPrintOptions;
    ImportActiveSheet = S->ImportActiveSheet;
}

// ---------------------------------------------------------------------------------------------
// The component

TKivGridExcelIO::TKivGridExcelIO(TComponent* AOwner)
    : TComponent(AOwner), FOptions(std::make_unique<TKSGIOOptions>()) {}

TKivGridExcelIO::~TKivGridExcelIO() = default;

void TKivGridExcelIO::SetKivStringGrid(TKivStringGrid* Value) {
    FKivStringGrid = Value;
    if (Value) {
        FKivGridWorkbook = nullptr;
        Value->FreeNotification(this);
    }
}

void TKivGridExcelIO::SetKivGridWorkbook(TKivGridWorkbook* Value) {
    FKivGridWorkbook = Value;
    if (Value) {
        FKivStringGrid = nullptr;
        Value->FreeNotification(this);
    }
}

void TKivGridExcelIO::SetOptions(TKSGIOOptions* Value) { FOptions->Assign(Value); }

void TKivGridExcelIO::SetZoom(int Value) { FZoom = std::clamp(Value, 10, 400); }

String TKivGridExcelIO::Version() const { return u"3.4.1"; }

String TKivGridExcelIO::GetSheetNames(int Index) const {
    if (Index < 0 || Index >= SheetNamesCount()) throw EListError(u"List index out of bounds (%d)", {Index});
    return FSheetNames[size_t(Index)];
}

void TKivGridExcelIO::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FKivStringGrid) FKivStringGrid = nullptr;
    if (AComponent == FKivGridWorkbook) FKivGridWorkbook = nullptr;
}

TKivStringGrid* TKivGridExcelIO::CurrentGrid() {
    return FKivGridWorkbook ? FKivGridWorkbook->Grid() : FKivStringGrid;
}

std::unique_ptr<TExcelFile> TKivGridExcelIO::ObtainReader() { return std::make_unique<TXLSFile>(nullptr); }

void TKivGridExcelIO::OpenSource(TExcelFile& Reader, const String& FileName) {
    const String Ext = UpperCase(ExtractFileExt(FileName));
    if (Ext == u".CSV")
        KivGridExcel::ImportDelimitedText(Reader, FileName, FormatSettings.ListSeparator);
    else if (Ext == u".TXT")
        KivGridExcel::ImportDelimitedText(Reader, FileName, u'\t');
    else
        Reader.OpenFile(FileName);
}

// ---------------------------------------------------------------------------------------------
// Import entry points

void TKivGridExcelIO::XLSImport(const String& FileName) {
    DoXLSImport(FileName, -1, String());
    if (FKivGridWorkbook && !FOptions->ImportActiveSheet) FKivGridWorkbook->SetActiveSheet(0);
}

void TKivGridExcelIO::XLSImport(const String& FileName, int SheetNumber) { DoXLSImport(FileName, SheetNumber, String()); }

void TKivGridExcelIO::XLSImport(const String& FileName, const String& SheetName) {
    if (SheetName.empty()) throw Exception(InvalidSheetName, {SheetName});
    DoXLSImport(FileName, 0, SheetName);
}

void TKivGridExcelIO::DoXLSImport(const String& FileName, int SheetNumber, const String& SheetName) {
    const bool WholeWorkbook = FKivGridWorkbook && SheetNumber < 0 && SheetName.empty();
    TKivStringGrid* Grid = CurrentGrid();
    if (!Grid) throw Exception(NoGridMessage);
    std::unique_ptr<TExcelFile> Reader = ObtainReader();
    KivGridExcel::TReaderGuard Guard{Reader};
    Reader->Connect();
    OpenSource(*Reader, FileName);
    if (WholeWorkbook) {
        FKivGridWorkbook->SetActiveSheet(0);
        if (FOptions->ImportClearCells) {
            // Every sheet goes, so none needs to be shown in the grid on its way out: without
            // their streams, removing them leaves the grid empty instead of filling it once more.
            TGridSheetCollection* Sheets = FKivGridWorkbook->Sheets();
            for (int i = 0; i < Sheets->Count(); ++i) Sheets->GetItem(i)->Data()->Clear();
            Sheets->Clear();
        }
    }
    const int ActiveBefore = Reader->GetActiveSheet();
    const int Count = Reader->SheetCount();
    FSheetNames.assign(size_t(std::max(Count, 0)), String());
    FWorkSheetNum = Count;
    int Requested = SheetNumber;
    bool NameFound = false;
    for (int i = 1; i <= Count; ++i) {
        FWorkSheet = i;
        Reader->SetActiveSheet(i);
        FSheetNames[size_t(i - 1)] = Reader->GetActiveSheetName();
        if (!SheetName.empty() && !NameFound &&
            UpperCaseUnicode(SheetName) == UpperCaseUnicode(FSheetNames[size_t(i - 1)])) {
            Requested = i;
            NameFound = true;
        }
        if (WholeWorkbook) {
            FKivGridWorkbook->Sheets()->Add();
            FKivGridWorkbook->SetActiveSheet(i - 1);
            FKivGridWorkbook->Sheets()->GetItem(i - 1)->SetName(FSheetNames[size_t(i - 1)]);
            Reader->ParseComments();
            ImportSheetToGrid(*Reader);
            FKivGridWorkbook->Grid()->SetVAlignment(vtaBottom);
        }
    }
    if (!WholeWorkbook) {
        FWorkSheetNum = 1;
        FWorkSheet = 1;
        if (!SheetName.empty() && !NameFound) throw Exception(InvalidSheetName, {SheetName});
        if (Requested < 1) Requested = 1;
        if (Requested > Count) throw Exception(IndexOutOfRange, {Requested, String(u"ActiveSheet"), 1, Count});
        Reader->SetActiveSheet(Requested);
        Reader->SelectSheet(Requested);
        Reader->ParseComments();
        ImportSheetToGrid(*Reader);
        CurrentGrid()->SetVAlignment(vtaBottom);
    }
    if (WholeWorkbook && FOptions->ImportActiveSheet) FKivGridWorkbook->SetActiveSheet(ActiveBefore - 1);
}

void TKivGridExcelIO::LoadSheetNames(const String& FileName) {
    std::unique_ptr<TExcelFile> Reader = ObtainReader();
    KivGridExcel::TReaderGuard Guard{Reader};
    Reader->Connect();
    OpenSource(*Reader, FileName);
    const int Count = Reader->SheetCount();
    FSheetNames.assign(size_t(std::max(Count, 0)), String());
    FWorkSheetNum = Count;
    for (int i = 1; i <= Count; ++i) {
        FWorkSheet = i;
        Reader->SetActiveSheet(i);
        FSheetNames[size_t(i - 1)] = Reader->GetActiveSheetName();
    }
}

// ---------------------------------------------------------------------------------------------
// One sheet into the current grid

namespace {
// Halves to even, as the runtime's Round does.
int RoundEven(double V) { return int(std::nearbyint(V)); }
constexpr double ColUnitsPerPixel = 256.0 / 7.0;
constexpr double RowUnitsPerPixel = 15.0;
}  // namespace

void TKivGridExcelIO::ImportSheetToGrid(TExcelFile& Reader) {
    TKivStringGrid* GridPtr = CurrentGrid();
    if (!GridPtr) throw EAssertionFailed(u"KivStringGrid can't be nil");
    TKivStringGrid& Grid = *GridPtr;
    const double z = (FZoomSaved ? Reader.GetSheetZoom() : FZoom) / 100.0;
    FMergedCellsLeft = MaxMergedCellsPerSheet;
    TUpdateGuard Update(Grid);
    if (FOptions->ImportClearCells) Grid.Clear();
    if (FOptions->ImportPrintOptions) {
        const uint8_t P = Reader.GetPrintOptions();
        if (!(P & 4)) Grid.PrintSettings()->Orientation = (P & 2) ? poPortrait : poLandscape;
    }
    const int MaxRow = Reader.MaxRow();
    const int MaxCol = Reader.MaxCol();
    if (FAutoResizeGrid) {
        int ExtraRows = 0;
        if (Grid.FloatingFooter()->Visible)
            ExtraRows = 1;
        else if (Grid.FixedFooters() > 0)
            ExtraRows = Grid.FixedFooters();
        const int ExtraCols = Grid.FixedRightCols() > 0 ? Grid.FixedRightCols() : 0;
        const int NeededRows = MaxRow - FXlsStartRow + 1 + FGridStartRow;
        if (NeededRows > Grid.FixedRows()) Grid.SetRowCount(NeededRows + ExtraRows);
        const int NeededCols = MaxCol - FXlsStartCol + 1 + FGridStartCol;
        if (NeededCols > Grid.FixedCols()) Grid.SetColCount(NeededCols + ExtraCols);
    }
    const TPoint XY = Grid.XYOffset();
    if (FOptions->ImportCellSizes) {
        Grid.SetDefaultRowHeight(RoundEven(Reader.GetDefaultRowHeight() / RowUnitsPerPixel * z) + XY.Y);
        Grid.SetDefaultColWidth(RoundEven(Reader.GetDefaultColWidth() / ColUnitsPerPixel * z) + XY.X);
    }
    if (FOptions->ImportImages) ImportPictures(Reader, Grid, z);
    const int LastRow = std::min(MaxRow, Grid.RowCount() + FXlsStartRow - FGridStartRow - 1);
    const int LastCol = std::min(MaxCol, Grid.ColCount() + FXlsStartCol - FGridStartCol - 1);
    for (int r = FXlsStartRow; r <= LastRow; ++r) {
        const int gr = FGridStartRow + r - FXlsStartRow;
        if (FOptions->ImportCellSizes)
            Grid.SetRowHeights(gr, RoundEven(Reader.GetRowHeight(r) / RowUnitsPerPixel * z) + XY.Y);
        const int RowXF = Reader.GetRowFormat(r);
        if (RowXF >= 0 && FOptions->ImportCellProperties) {
            const TVeskFormat Fmt = Reader.GetFormatList(RowXF);
            Grid.SetRowColor(gr, KivGridExcel::CellBackgroundColor(Reader, Fmt));
            if (Fmt.Font.ColorIndex >= 1 && Fmt.Font.ColorIndex <= 56)
                Grid.SetRowFontColor(gr, TColor(Reader.GetColorPalette(Fmt.Font.ColorIndex)));
        }
    }
    if (FOptions->ImportCellSizes)
        for (int c = FXlsStartCol; c <= LastCol; ++c)
            Grid.SetColWidths(FGridStartCol + c - FXlsStartCol,
                              RoundEven(Reader.GetColumnWidth(c) / ColUnitsPerPixel * z) + XY.X);
    KivGridExcel::TFormatCache Formats;
    // The reader is this import's own: each row is freed once it is in the grid, so that a
    // large sheet is not held twice while it is read. The outline is taken first.
    auto* Owned = dynamic_cast<TXLSFile*>(&Reader);
    std::vector<int> OutlineLevels;
    if (FOptions->ImportCellProperties)
        for (int r = FXlsStartRow; r <= LastRow; ++r) OutlineLevels.push_back(Reader.GetRowOutlineLevel(r));
    for (int r = FXlsStartRow; r <= LastRow; ++r) {
        const int gr = FGridStartRow + r - FXlsStartRow;
        for (int c = FXlsStartCol; c <= LastCol; ++c) ImportCell(Reader, Grid, Formats, r, c, z);
        if (FOptions->ImportCellProperties) {
            const int n = Reader.GetCommentsCount(r);
            for (int i = 0; i < n; ++i)
                Grid.AddComment(FGridStartCol + Reader.GetCommentColumn(r, i) - FXlsStartCol, gr,
                                Reader.GetCommentText(r, i));
        }
        if (Owned) Owned->ReleaseRow(r);
        if (OnProgress) OnProgress(this, FWorkSheet, FWorkSheetNum, r - FXlsStartRow, LastRow - FXlsStartRow);
    }
    if (FOptions->ImportCellProperties) ImportOutline(OutlineLevels, Grid, FXlsStartRow);
}

void TKivGridExcelIO::MergeImportedArea(TKivStringGrid& Grid, int gc, int gr, int SpanX, int SpanY) {
    // What the grid keeps: the part of the area inside it.
    const int64_t Cols = std::max(0, std::min(gc + SpanX, Grid.ColCount()) - std::max(gc, 0));
    const int64_t Rows = std::max(0, std::min(gr + SpanY, Grid.RowCount()) - std::max(gr, 0));
    const int64_t Cells = Cols * Rows;
    if (Cells > FMergedCellsLeft) return;
    FMergedCellsLeft -= Cells;
    Grid.MergeCells(gc, gr, SpanX, SpanY);
}

const TVeskFormat& KivGridExcel::TFormatCache::Get(TExcelFile& Reader, int XF) {
    constexpr int MaxCached = 4096;   // the file format's own limit of formats; others are read each time
    if (XF < 0 || XF >= MaxCached) return FOther = Reader.GetFormatList(XF);
    if (size_t(XF) >= FFormats.size()) FFormats.resize(size_t(XF) + 1);
    std::optional<TVeskFormat>& Known = FFormats[size_t(XF)];
    if (!Known) Known = Reader.GetFormatList(XF);
    return *Known;
}

void TKivGridExcelIO::ImportCell(TExcelFile& Reader, TKivStringGrid& Grid, KivGridExcel::TFormatCache& Formats, int r,
                                 int c, double z) {
    const int gr = FGridStartRow + r - FXlsStartRow;
    const int gc = FGridStartCol + c - FXlsStartCol;
    const TVeskFormat& Fmt = Formats.Get(Reader, KivGridExcel::EffectiveXF(Reader, r, c));
    const TXlsCellRange M = Reader.GetCellMergedBounds(r, c);
    if (M.Left != c || M.Top != r) return;   // inside a merged range, not its top-left cell
    if (M.Right > M.Left || M.Bottom > M.Top) MergeImportedArea(Grid, gc, gr, M.Right - M.Left + 1, M.Bottom - M.Top + 1);
    if (FOptions->ImportLockedCellsAsReadonly) Grid.SetReadOnly(gc, gr, Fmt.Locked);
    const bool Props = FOptions->ImportCellProperties;
    if (Props) {
        const int ci = Fmt.Font.ColorIndex;
        Grid.SetFontColors(gc, gr, ci >= 1 && ci <= 56 ? TColor(Reader.GetColorPalette(ci)) : TColor(0));
        Grid.SetFontSizes(gc, gr, int(Fmt.Font.Size20 / 20.0 * z));
        Grid.SetFontNames(gc, gr, Fmt.Font.Name);
        TFontStyles Style = Grid.FontStyles(gc, gr);
        if (Fmt.Font.Style.Contains(flsBold)) Style.Include(fsBold);
        if (Fmt.Font.Style.Contains(flsItalic)) Style.Include(fsItalic);
        if (Fmt.Font.Style.Contains(flsStrikeOut)) Style.Include(fsStrikeOut);
        if (Fmt.Font.Underline != fu_None) Style.Include(fsUnderline);
        Grid.SetFontStyles(gc, gr, Style);
        Grid.SetColors(gc, gr, KivGridExcel::CellBackgroundColor(Reader, Fmt));
        const int Rot = Fmt.Rotation;
        if (Rot >= 1 && Rot <= 90)
            Grid.SetRotated(gc, gr, Rot);
        else if (Rot >= 91 && Rot <= 180)
            Grid.SetRotated(gc, gr, 90 - Rot);
    }
    Variant Value = Reader.GetCellValue(r, c);
    if (Props) {
        TAlignment Align;
        switch (Fmt.HAlignment) {
            case fha_left: Align = taLeftJustify; break;
            case fha_center: Align = taCenter; break;
            case fha_right: Align = taRightJustify; break;
            default:
                if (Value.VType() == varBoolean)
                    Align = taCenter;
                else if (Value.IsText())
                    Align = taLeftJustify;
                else
                    Align = taRightJustify;
        }
        if (FOptions->ImportFormulas) {
            const String F = Reader.GetCellFormula(r, c);
            if (!F.empty() && F[0] == u'=') Value = Variant(F);
        }
        Grid.SetAlignments(gc, gr, Align);
    }
    int32_t Color = Grid.FontColors(gc, gr);
    const String Text = FormatCellValue(Value, Fmt.Format, Reader.GetOptions1904Dates(), Color);
    if (Props) Grid.SetFontColors(gc, gr, TColor(Color));
    auto WriteText = [&] {
        if (FUseUnicode)
            Grid.SetWideCells(gc, gr, KivGridExcel::LFToCRLF(Text));
        else
            Grid.SetCellEx(gc, gr, Text.find_first_of(u"\r\n") == String::npos ? Text : AdjustLineBreaks(Text));
    };
    if (FOptions->ImportCellFormats) {
        WriteText();
        return;
    }
    const TVarType T = Value.VType();
    if (T == varSmallint || T == varInteger || T == varByte) {
        Grid.SetInts(gc, gr, Value.AsInteger());
    } else if (T == varSingle || T == varDouble || T == varCurrency || T == varInt64) {
        bool HasDate = false, HasTime = false;
        if (!IsDateTimeFormat(Fmt.Format, HasDate, HasTime)) {
            Grid.SetFloats(gc, gr, Value.AsDouble());
        } else if (HasDate && HasTime) {
            WriteText();
        } else {
            const double Offset = Reader.GetOptions1904Dates() ? 1462 : 0;
            if (HasDate)
                Grid.SetDates(gc, gr, Value.AsDouble() + Offset);
            else
                Grid.SetTimes(gc, gr, Value.AsDouble() + Offset);
        }
    } else if (T == varDate) {
        Grid.SetDates(gc, gr, Value.AsDateTime());
    } else {
        WriteText();
    }
}

void TKivGridExcelIO::ImportOutline(const std::vector<int>& Levels, TKivStringGrid& Grid, int FirstRow) {
    const int LastRow = FirstRow + int(Levels.size()) - 1;
    auto LevelOf = [&](int r) { return Levels[size_t(r - FirstRow)]; };
    for (int Level = 1; Level <= 7; ++Level) {
        int r = FirstRow;
        while (r <= LastRow) {
            if (LevelOf(r) != Level) {
                ++r;
                continue;
            }
            int Run = 1;
            while (r + Run <= LastRow && LevelOf(r + Run) >= Level) ++Run;
            if (r - 1 >= 0 && r - 1 < Grid.RowCount()) Grid.AddNode(r - 1, Run + 1);
            r += Run;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Helpers

KivGridExcel::TReaderGuard::~TReaderGuard() {
    if (!Reader) return;
    try {
        Reader->CloseFile();
    } catch (...) {
    }
    try {
        Reader->Disconnect();
    } catch (...) {
    }
    Reader.reset();
    // Besides its records, which give their blocks back by themselves, a large workbook leaves
    // many small blocks free on the heap at once (its strings and lists): they go back to the
    // system now instead of being counted against the program while its grid is stored.
    GiveFreedHeapBack();
}

int KivGridExcel::EffectiveXF(TExcelFile& Reader, int Row, int Col) {
    int XF = Reader.GetCellFormat(Row, Col);
    if (XF >= 0) return XF;
    XF = Reader.GetRowFormat(Row);
    if (XF > 0) return XF;
    XF = Reader.GetColumnFormat(Col);
    return XF >= 0 ? XF : 15;
}

TColor KivGridExcel::CellBackgroundColor(TExcelFile& Reader, const TVeskFormat& Fmt) {
    if (Fmt.FillPattern.Pattern == 1) return TColor(0xFFFFFF);
    const int i = Fmt.FillPattern.FgColorIndex;
    if (i >= 1 && i <= 56) return TColor(Reader.GetColorPalette(i));
    return TColor(0xFFFFFF);
}

String KivGridExcel::LFToCRLF(const String& Text) {
    String R;
    R.reserve(Text.size());
    for (Char Ch : Text) {
        if (Ch == u'\n') R += u'\r';
        R += Ch;
    }
    return R;
}
