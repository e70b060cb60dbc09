// Sheets: view settings (grid lines, headings, zoom, reference style, panes), page setup
// (header and footer, margins, SETUP, centring, printer driver data), outline options and
// outline levels with their gutter record.
//
// Each setting lives in one record of the sheet substream, reached through the sheet's typed
// pointers. Reading a missing record gives the setting's default; writing one does nothing,
// except for the records created on demand here: SCL (zoom), the four margins, PANE, PLS and
// GUTS, each inserted at its place in the file order.
#include <algorithm>
#include "xlsAdapter/qarnUXlsBaseRecordsChecks.h"
#include "xlsAdapter/qarnUXlsBaseRecordsSettings.h"
#include "xlsAdapter/qarnUXlsOtherRecords.h"
#include "xlsAdapter/qarnUXlsSheet.h"

namespace {

namespace id {
constexpr Word LeftMargin = 0x0026;
constexpr Word RightMargin = 0x0027;
constexpr Word TopMargin = 0x0028;
constexpr Word BottomMargin = 0x0029;
constexpr Word Pane = 0x0041;
constexpr Word Pls = 0x004D;
constexpr Word Guts = 0x0080;
constexpr Word VCenter = 0x0084;
constexpr Word Scl = 0x00A0;
constexpr Word DefRowHeight = 0x0225;
constexpr Word Window2 = 0x023E;
}  // namespace id

// Margins without their record: 1.9 cm left and right, 2.5 cm top and bottom.
constexpr double DefaultSideMargin = 1.9 / 2.54;
constexpr double DefaultTopMargin = 2.5 / 2.54;

constexpr int MaxWord = 65535;

int IndexOf(const TBaseRecordList& List, const TBaseRecord* Record) {
    if (!Record) return -1;
    for (int I = 0; I < List.Count(); ++I)
        if (List.Items(I) == Record) return I;
    return -1;
}

int FirstIndexOfId(const TBaseRecordList& List, Word aId) {
    for (int I = 0; I < List.Count(); ++I)
        if (List.Items(I) && List.Items(I)->Id == aId) return I;
    return -1;
}

std::vector<uint8_t> Zeros(size_t Count) { return std::vector<uint8_t>(Count, 0); }

// The five print fields that hold a 16-bit value refuse anything else, before anything changes.
void CheckPrintRange(int Value, const char16_t* Name) {
    if (Value < 0 || Value > MaxWord) throw Exception(SVeskIndexOutOfRange, {Value, String(Name), 0, MaxWord});
}

Word PaneWord(int Value) { return static_cast<Word>(std::clamp(Value, 0, MaxWord)); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// TSheet: window settings
// ---------------------------------------------------------------------------------------------
bool TSheet::ShowGridLines() const { return !FWindow2 || FWindow2->ShowGridLines(); }

void TSheet::SetShowGridLines(bool Value) {
    if (FWindow2) FWindow2->SetShowGridLines(Value);
}

bool TSheet::ShowGridHeaders() const { return !FWindow2 || FWindow2->ShowGridHeaders(); }

void TSheet::SetShowGridHeaders(bool Value) {
    if (FWindow2) FWindow2->SetShowGridHeaders(Value);
}

bool TSheet::PrintGridLines() const { return !FPrintGridLines || FPrintGridLines->Value(); }

void TSheet::SetPrintGridLines(bool Value) {
    if (FPrintGridLines) FPrintGridLines->SetValue(Value);
}

int TSheet::SheetZoom() const { return FZoom ? FZoom->Zoom() : 100; }

void TSheet::SetSheetZoom(int Value) {
    if (!FZoom) AddZoomRecord();
    if (FZoom) FZoom->SetZoom(Value);
}

bool TSheet::IsR1C1() const { return FRefMode && FRefMode->IsR1C1(); }

void TSheet::SetIsR1C1(bool Value) {
    if (FRefMode) FRefMode->SetIsR1C1(Value);
}

// ---------------------------------------------------------------------------------------------
// TSheet: header, footer and margins
// ---------------------------------------------------------------------------------------------
String TSheet::PageHeader() const { return FPageHeader ? FPageHeader->Text() : String(); }

void TSheet::SetPageHeader(const String& Value) {
    if (FPageHeader) SetPageHeaderFooterText(FPageHeader, Value);
}

String TSheet::PageFooter() const { return FPageFooter ? FPageFooter->Text() : String(); }

void TSheet::SetPageFooter(const String& Value) {
    if (FPageFooter) SetPageHeaderFooterText(FPageFooter, Value);
}

void TSheet::SetPageHeaderFooterText(TPageHeaderFooterRecord* Record, const String& Value) {
    if (!Record) return;
    const int64_t Before = Record->TotalSize();
    Record->SetText(Value);
    if (FPrintRecords) FPrintRecords->AdaptSize(static_cast<int>(Record->TotalSize() - Before));
}

TXlsMargins TSheet::Margins() const {
    TXlsMargins Result;
    Result.Left = FLeftMargin ? FLeftMargin->Value() : DefaultSideMargin;
    Result.Right = FRightMargin ? FRightMargin->Value() : DefaultSideMargin;
    Result.Top = FTopMargin ? FTopMargin->Value() : DefaultTopMargin;
    Result.Bottom = FBottomMargin ? FBottomMargin->Value() : DefaultTopMargin;
    if (FSetup) {
        Result.Header = FSetup->HeaderMargin();
        Result.Footer = FSetup->FooterMargin();
    }
    return Result;
}

void TSheet::AddMarginRecord(Word aId, double Value, TMarginRecord*& Field) {
    if (!FPrintRecords) return;
    auto Record = NewRecordFromBytes<TMarginRecord>(aId, Zeros(8));
    Record->SetValue(Value);
    TMarginRecord* Added = Record.get();
    int After = -1;
    for (int I = FPrintRecords->Count() - 1; I >= 0 && After < 0; --I) {
        const TBaseRecord* R = FPrintRecords->Items(I);
        if (!R) continue;
        if ((R->Id >= id::LeftMargin && R->Id <= id::BottomMargin) || R->Id == id::VCenter || R->Id == id::DefRowHeight)
            After = I;
    }
    if (After >= 0) FPrintRecords->Insert(After + 1, std::move(Record));
    else FPrintRecords->Add(std::move(Record));
    Field = Added;
}

void TSheet::SetMargins(const TXlsMargins& Value) {
    const struct {
        Word Id;
        Extended Margin;
        TMarginRecord*& Field;
    } Sides[] = {{id::LeftMargin, Value.Left, FLeftMargin},
                 {id::RightMargin, Value.Right, FRightMargin},
                 {id::TopMargin, Value.Top, FTopMargin},
                 {id::BottomMargin, Value.Bottom, FBottomMargin}};
    for (const auto& Side : Sides) {
        const double Margin = static_cast<double>(Side.Margin);
        if (Side.Field) Side.Field->SetValue(Margin);
        else AddMarginRecord(Side.Id, Margin, Side.Field);
    }
    if (FSetup) {
        FSetup->SetHeaderMargin(static_cast<double>(Value.Header));
        FSetup->SetFooterMargin(static_cast<double>(Value.Footer));
    }
}

// ---------------------------------------------------------------------------------------------
// TSheet: frozen panes and split windows
// ---------------------------------------------------------------------------------------------
void TSheet::FreezePanes(int aRow, int aCol) {
    // A negative count freezes nothing on that side (a 16-bit field would read it as 65535).
    aRow = std::max(aRow, 0);
    aCol = std::max(aCol, 0);
    const bool Frozen = aRow > 0 || aCol > 0;
    SetPaneRecord(Frozen);
    // The window says frozen only when the pane that holds the split is there (a chart sheet,
    // or a sheet without room for the pane, keeps its window as it was).
    if (FWindow2 && (FPane || !Frozen)) {
        FWindow2->SetIsFrozen(Frozen);
        FWindow2->SetIsFrozenButNoSplit(Frozen);
    }
    if (!FPane) return;
    FPane->SetRowSplit(PaneWord(aRow));
    const int TopRow = aRow > 0 ? aRow : 1;
    if (FPane->FirstVisibleRow() < TopRow) FPane->SetFirstVisibleRow(PaneWord(TopRow));
    FPane->SetColSplit(PaneWord(aCol));
    const int LeftCol = aCol > 0 ? aCol : 1;
    if (FPane->FirstVisibleCol() < LeftCol) FPane->SetFirstVisibleCol(PaneWord(LeftCol));
    FPane->EnsureSelectedVisible();
}

void TSheet::SplitWindow(int xOffset, int yOffset) {
    xOffset = std::max(xOffset, 0);
    yOffset = std::max(yOffset, 0);
    const bool Split = xOffset > 0 || yOffset > 0;
    if (FWindow2) {
        FWindow2->SetIsFrozen(false);
        FWindow2->SetIsFrozenButNoSplit(false);
    }
    SetPaneRecord(Split);
    if (!FPane) return;
    FPane->SetRowSplit(PaneWord(yOffset));
    FPane->SetColSplit(PaneWord(xOffset));
    if (FPane->FirstVisibleRow() == 0) FPane->SetFirstVisibleRow(1);
    if (FPane->FirstVisibleCol() == 0) FPane->SetFirstVisibleCol(1);
    FPane->EnsureSelectedVisible();
}

void TSheet::GetFrozenPanes(int& aRow, int& aCol) const {
    aRow = aCol = 0;
    if (!FPane || (FWindow2 && !FWindow2->IsFrozen())) return;
    aRow = FPane->RowSplit();
    aCol = FPane->ColSplit();
}

void TSheet::GetSplitWindow(int& xOffset, int& yOffset) const {
    xOffset = yOffset = 0;
    if (!FPane || !FWindow2 || FWindow2->IsFrozen()) return;
    xOffset = FPane->ColSplit();
    yOffset = FPane->RowSplit();
}

// ---------------------------------------------------------------------------------------------
// TWorkSheet: records created on demand
// ---------------------------------------------------------------------------------------------
void TWorkSheet::SetPageHeaderFooterText(TPageHeaderFooterRecord* Record, const String& Value) {
    if (!Record) return;
    // The record's size changes in whichever raw list holds it.
    TBaseRecordList* Lists[] = {&FMiscRecords1, &FMiscAfterCells, &FMiscRecords2};
    TBaseRecordList* Holder = nullptr;
    for (TBaseRecordList* L : Lists)
        if (IndexOf(*L, Record) >= 0) Holder = L;
    const int64_t Before = Record->TotalSize();
    Record->SetText(Value);
    if (Holder) Holder->AdaptSize(static_cast<int>(Record->TotalSize() - Before));
}

void TWorkSheet::AddZoomRecord() {
    if (FZoom || FMiscRecords2.Count() < 2) return;
    std::unique_ptr<TSCLRecord> Scl = TSCLRecord::CreateFromData(100);
    FZoom = Scl.get();
    FMiscRecords2.Insert(std::max(FirstIndexOfId(FMiscRecords2, id::Window2), 0) + 1, std::move(Scl));
}

void TWorkSheet::SetPaneRecord(bool Present) {
    if (Present) {
        if (FPane || FMiscRecords2.Count() < 2) return;
        // Directly after WINDOW2, and after the zoom when that follows it.
        int Pos = std::max(FirstIndexOfId(FMiscRecords2, id::Window2), 0) + 1;
        if (Pos < FMiscRecords2.Count() && FMiscRecords2.Items(Pos) && FMiscRecords2.Items(Pos)->Id == id::Scl) ++Pos;
        auto Pane = NewRecordFromBytes<TPaneRecord>(id::Pane, Zeros(10));
        FPane = Pane.get();
        FMiscRecords2.Insert(Pos, std::move(Pane));
        return;
    }
    if (!FPane) return;
    TBaseRecordList* Lists[] = {&FMiscRecords2, &FMiscRecords1, &FMiscAfterCells};
    for (TBaseRecordList* L : Lists) {
        const int I = IndexOf(*L, FPane);
        if (I >= 0) {
            L->Delete(I);
            break;
        }
    }
    FPane = nullptr;
}

// ---------------------------------------------------------------------------------------------
// TWorkSheet: page setup
// ---------------------------------------------------------------------------------------------
int TWorkSheet::PrintNumberOfHorizontalPages() const { return FSetup ? FSetup->FitWidth() : 1; }

void TWorkSheet::SetPrintNumberOfHorizontalPages(int Value) {
    if (FSetup) FSetup->SetFitWidth(static_cast<Word>(Value));
}

int TWorkSheet::PrintNumberOfVerticalPages() const { return FSetup ? FSetup->FitHeight() : 1; }

void TWorkSheet::SetPrintNumberOfVerticalPages(int Value) {
    if (FSetup) FSetup->SetFitHeight(static_cast<Word>(Value));
}

int TWorkSheet::PrintScale() const { return FSetup ? FSetup->Scale() : 100; }

void TWorkSheet::SetPrintScale(int Value) {
    CheckPrintRange(Value, u"PrintScale");
    if (FSetup) FSetup->SetScale(static_cast<Word>(Value));
}

bool TWorkSheet::PrintToFit() const { return FWSBool && FWSBool->FitToPage(); }

void TWorkSheet::SetPrintToFit(bool Value) {
    if (FWSBool) FWSBool->SetFitToPage(Value);
}

bool TWorkSheet::PrintHCentered() const { return FHCenter && FHCenter->Centered(); }

void TWorkSheet::SetPrintHCentered(bool Value) {
    if (FHCenter) FHCenter->SetCentered(Value);
}

bool TWorkSheet::PrintVCentered() const { return FVCenter && FVCenter->Centered(); }

void TWorkSheet::SetPrintVCentered(bool Value) {
    if (FVCenter) FVCenter->SetCentered(Value);
}

int TWorkSheet::PrintOptions() const { return FSetup ? FSetup->PrintOptions() : 0; }

void TWorkSheet::SetPrintOptions(int Value) {
    if (FSetup) FSetup->SetPrintOptions(static_cast<Word>(Value));
}

int TWorkSheet::PrintCopies() const { return FSetup ? FSetup->PrintCopies() : 1; }

void TWorkSheet::SetPrintCopies(int Value) {
    CheckPrintRange(Value, u"PrintCopies");
    if (FSetup) FSetup->SetPrintCopies(static_cast<Word>(Value));
}

int TWorkSheet::PrintPaperSize() const { return FSetup ? FSetup->PrintPaperSize() : 1; }

void TWorkSheet::SetPrintPaperSize(int Value) {
    CheckPrintRange(Value, u"PrintPaperSize");
    if (FSetup) FSetup->SetPrintPaperSize(static_cast<Word>(Value));
}

int TWorkSheet::PrintXResolution() const { return FSetup ? FSetup->PrintXResolution() : 600; }

void TWorkSheet::SetPrintXResolution(int Value) {
    CheckPrintRange(Value, u"PrintXResolution");
    if (FSetup) FSetup->SetPrintXResolution(static_cast<Word>(Value));
}

int TWorkSheet::PrintYResolution() const { return FSetup ? FSetup->PrintYResolution() : 600; }

void TWorkSheet::SetPrintYResolution(int Value) {
    CheckPrintRange(Value, u"PrintYResolution");
    if (FSetup) FSetup->SetPrintYResolution(static_cast<Word>(Value));
}

TPrinterDriverSettings TWorkSheet::PrinterDriverSettings() const {
    return FPrinterDriverSettings ? FPrinterDriverSettings->PrinterData() : TPrinterDriverSettings();
}

void TWorkSheet::SetPrinterDriverSettings(const TPrinterDriverSettings& Value) {
    // Built first, so that a refused value leaves the old settings in place.
    std::unique_ptr<TPlsRecord> Pls;
    if (!Value.Data.empty()) Pls = TPlsRecord::CreateFromData(Value);
    for (int I = FMiscRecords1.Count() - 1; I >= 0; --I)
        if (FMiscRecords1.Items(I) && FMiscRecords1.Items(I)->Id == id::Pls) FMiscRecords1.Delete(I);
    FPrinterDriverSettings = nullptr;
    if (!Pls) return;
    FPrinterDriverSettings = Pls.get();
    const int SetupAt = IndexOf(FMiscRecords1, FSetup);
    if (SetupAt >= 0) FMiscRecords1.Insert(SetupAt, std::move(Pls));
    else FMiscRecords1.Add(std::move(Pls));
    SetPrintOptions(PrintOptions() & ~TSetupRecord::NoPrinterData);
}

// ---------------------------------------------------------------------------------------------
// TWorkSheet: outline options, levels and gutters
// ---------------------------------------------------------------------------------------------
bool TWorkSheet::OutlineSummaryRowsBelowDetail() const { return !FWSBool || FWSBool->OutlineSummaryRowsBelowDetail(); }

void TWorkSheet::SetOutlineSummaryRowsBelowDetail(bool Value) {
    if (FWSBool) FWSBool->SetOutlineSummaryRowsBelowDetail(Value);
}

bool TWorkSheet::OutlineSummaryColsRightOfDetail() const {
    return !FWSBool || FWSBool->OutlineSummaryColsRightOfDetail();
}

void TWorkSheet::SetOutlineSummaryColsRightOfDetail(bool Value) {
    if (FWSBool) FWSBool->SetOutlineSummaryColsRightOfDetail(Value);
}

bool TWorkSheet::OutlineAutomaticStyles() const { return FWSBool && FWSBool->OutlineAutomaticStyles(); }

void TWorkSheet::SetOutlineAutomaticStyles(bool Value) {
    if (FWSBool) FWSBool->SetOutlineAutomaticStyles(Value);
}

void TWorkSheet::EnsureGuts() {
    if (FGuts) return;
    auto Guts = NewRecordFromBytes<TGutsRecord>(id::Guts, Zeros(8));
    Guts->RecalcNeeded = false;
    FGuts = Guts.get();
    const int Before = FirstIndexOfId(FMiscRecords1, id::DefRowHeight);
    if (Before >= 0) FMiscRecords1.Insert(Before, std::move(Guts));
    else FMiscRecords1.Add(std::move(Guts));
}

void TWorkSheet::SetRowOulineLevel(int aRow, int Value) {
    CheckRowAndCol(aRow, 0);
    EnsureGuts();
    FGuts->RecalcNeeded = true;
    TRowRecordList& Rows = FCells->RowList();
    if (!Rows.HasRow(aRow)) Rows.AddRow(aRow);
    Rows.GetItems(aRow)->SetRowOutlineLevel(Value);
}

void TWorkSheet::SetColOulineLevel(int aCol, int Value) {
    CheckRowAndCol(0, aCol);
    EnsureGuts();
    FGuts->RecalcNeeded = true;
    FColumns.SetColOulineLevel(aCol, Value, FDefColWidth);
}

void TWorkSheet::RecalcGuts() {
    if (!FGuts || !FGuts->RecalcNeeded) return;
    const TRowRecordList& Rows = FCells->RowList();
    int RowLevel = 0;
    for (int I = 0; I < Rows.Count(); ++I)
        if (const TRowRecord* R = Rows.Row(I)) RowLevel = std::max(RowLevel, R->RowOutlineLevel());
    FGuts->SetRowLevel(RowLevel);
    FColumns.CalcGuts(*FGuts);
    FGuts->RecalcNeeded = false;
}
