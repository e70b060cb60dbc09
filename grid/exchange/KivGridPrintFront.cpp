// Printing and previewing: the cells to print, the printer job or the preview canvas, a counting
// pass and a drawing pass of the page engine, the page range the application may choose, and the
// canvas left in the mapping mode it had.
#include <climits>
#include <cmath>
#include "grid/exchange/KivGridPrint.h"
#include "host/vcl/Printers.h"

namespace {
// The canvas's mapping mode and viewport origin, given back when the scope ends.
class TMapModeScope {
public:
    explicit TMapModeScope(TCanvas* C) : FDC(C->Handle()) {
        FMode = GetMapMode(FDC);
        GetViewportOrgEx(FDC, &FOrg);
    }
    ~TMapModeScope() {
        SetMapMode(FDC, FMode);
        SetViewportOrgEx(FDC, FOrg.X, FOrg.Y, nullptr);
    }

private:
    HDC FDC;
    int FMode = MM_TEXT;
    POINT FOrg{0, 0};
};

TGridRect SelectionRect(TKivStringGrid& G) { return G.Selection(); }
}  // namespace

void TKivStringGrid::Print() { PrintToPrinter(TGridRect{0, 0, ColCount() - 1, RowCount() - 1}, false); }
void TKivStringGrid::PrintRect(TGridRect Gridrect) { PrintToPrinter(Gridrect, false); }
void TKivStringGrid::PrintSelection() { PrintToPrinter(SelectionRect(*this), false); }
void TKivStringGrid::PrintSelectedRows() { PrintToPrinter(TGridRect{0, 0, ColCount() - 1, RowCount() - 1}, true); }
void TKivStringGrid::PrintSelectedCols() { PrintToPrinter(TGridRect{0, 0, ColCount() - 1, RowCount() - 1}, true); }

void TKivStringGrid::PrintPreview(TCanvas* Canvas, TRect Displayrect) {
    PrintToCanvas(Canvas, Displayrect, false, TGridRect{0, 0, ColCount() - 1, RowCount() - 1});
}
void TKivStringGrid::PrintPreviewRect(TCanvas* Canvas, TRect Displayrect, TGridRect Gridrect) {
    PrintToCanvas(Canvas, Displayrect, false, Gridrect);
}
void TKivStringGrid::PrintPreviewSelection(TCanvas* Canvas, TRect Displayrect) {
    PrintToCanvas(Canvas, Displayrect, false, SelectionRect(*this));
}
void TKivStringGrid::PrintPreviewSelectedRows(TCanvas* Canvas, TRect Displayrect) {
    PrintToCanvas(Canvas, Displayrect, true, TGridRect{0, 0, ColCount() - 1, RowCount() - 1});
}
void TKivStringGrid::PrintPreviewSelectedCols(TCanvas* Canvas, TRect Displayrect) {
    PrintToCanvas(Canvas, Displayrect, true, TGridRect{0, 0, ColCount() - 1, RowCount() - 1});
}
void TKivStringGrid::PrintDraw(TCanvas* Canvas, TRect DrawRect) {
    PrintDrawRect(Canvas, DrawRect, TGridRect{0, 0, ColCount() - 1, RowCount() - 1});
}

void TKivStringGrid::PrintDrawRect(TCanvas* Canvas, TRect DrawRect, TGridRect Gridrect) {
    FPrintRect = Gridrect;
    PrevRect = DrawRect;
    FPrintPageFrom = FPrintPageTo = FPrintPageNum = 1;
    TMapModeScope Scope(Canvas);
    SetMapMode(Canvas->Handle(), MM_LOMETRIC);
    TGridPrintEngine(*this, Canvas, gpPrint, false, 1, nullptr).Run();
}

void TKivStringGrid::PrintToPrinter(TGridRect Gridrect, bool SelectedOnly) {
    ExportNotification(esExportStart, -1);
    FPrintRect = Gridrect;
    TPrinter* P = ::Printer();
    if (!PrintSettings()->UseDefaultOrientation) P->SetOrientation(PrintSettings()->Orientation);
    HDC DC = P->Handle();
    const int Px = GetDeviceCaps(DC, LOGPIXELSX), Py = GetDeviceCaps(DC, LOGPIXELSY);
    PrevRect = TRect(0, 0, int(std::nearbyint(254.0 / Px * P->PageWidth())), int(std::nearbyint(254.0 / Py * P->PageHeight())));
    P->SetTitle(PrintSettings()->JobName);
    P->BeginDoc();
    int Count = 0;
    try {
        TMapModeScope Scope(P->Canvas());
        if (!FastPrint) {
            SetMapMode(P->Canvas()->Handle(), MM_LOMETRIC);
            Count = TGridPrintEngine(*this, P->Canvas(), gpPrinterCount, SelectedOnly, -1, P).Run();
        } else {
            Count = INT_MAX;
        }
    } catch (...) {
        P->Abort();
        ExportNotification(esExportFail, -1);
        throw;
    }
    FPrintPageFrom = 1;
    FPrintPageTo = Count;
    FPrintPageNum = Count;
    if (OnPrintStart) {
        P->Abort();
        OnPrintStart(this, Count, FPrintPageFrom, FPrintPageTo);
        if (FPrintPageFrom <= 0 || FPrintPageTo <= 0 || FPrintPageTo < FPrintPageFrom) return;
        P->BeginDoc();
    }
    FPrintPageNum = FPrintPageTo;
    try {
        TMapModeScope Scope(P->Canvas());
        SetMapMode(P->Canvas()->Handle(), MM_LOMETRIC);
        // Without a counting pass there is no total to show beside the page numbers.
        TGridPrintEngine(*this, P->Canvas(), gpPrint, SelectedOnly, FastPrint ? -1 : Count, P).Run();
    } catch (...) {
        // A failed print leaves no half document behind and says so.
        if (P->Printing()) P->Abort();
        ExportNotification(esExportFail, -1);
        throw;
    }
    P->EndDoc();
    ExportNotification(esExportDone, -1);
}

void TKivStringGrid::PrintToCanvas(TCanvas* Canvas, TRect Displayrect, bool SelectedOnly, TGridRect Gridrect) {
    ExportNotification(esExportStart, -1);
    FPrintRect = Gridrect;
    try {
        TMapModeScope Scope(Canvas);
        HDC DC = Canvas->Handle();
        // The page's top-left corner is the display rectangle's.
        SetViewportOrgEx(DC, Displayrect.Left, Displayrect.Top, nullptr);
        SetMapMode(DC, MM_LOMETRIC);
        const TRect Page(0, 0, Displayrect.Right - Displayrect.Left, Displayrect.Bottom - Displayrect.Top);
        PrevRect = Page;
        int Count = 1;
        if (!FastPrint) {
            Count = TGridPrintEngine(*this, Canvas, gpPreviewCount, SelectedOnly, -1, nullptr).Run();
            FPrintPageNum = Count;
        }
        int From = 1, To = Count;
        IsPrintPreview = true;
        if (OnPrintStart) OnPrintStart(this, Count, From, To);
        if (From > 0 && To > 0 && To >= From) {
            PrevRect = Page;
            TGridPrintEngine(*this, Canvas, gpPreview, SelectedOnly, FastPrint ? -1 : Count, nullptr).Run();
        }
    } catch (...) {
        ExportNotification(esExportDone, -1);
        IsPrintPreview = false;
        throw;
    }
    ExportNotification(esExportDone, -1);
    IsPrintPreview = false;
}
