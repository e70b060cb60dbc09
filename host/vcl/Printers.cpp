// The class library's printer over the printing calls of the platform layer (WinPrint.h).
#include "host/vcl/Printers.h"
#include <vector>

// The canvas of a printer: its device context is the printer's, made on first use, and its
// font sizes are points at the printer's resolution.
class TPrinterCanvas : public TCanvas {
public:
    explicit TPrinterCanvas(TPrinter* APrinter) : FPrinter(APrinter) {}

    // Font sizes keep meaning points on the new device.
    void UpdateResolution(HDC DC) {
        const int Size = Font()->Size();
        Font()->SetPixelsPerInch(GetDeviceCaps(DC, LOGPIXELSY));
        Font()->SetSize(Size);
    }

protected:
    void CreateHandle() override {
        HDC DC = FPrinter->Handle();
        UpdateResolution(DC);
        SetHandle(DC);
    }

private:
    TPrinter* FPrinter;
};

namespace {
// The application's printer lives until the process ends: at exit the device contexts and fonts it
// holds may already be gone with the tables that keep them.
TPrinter*& ThePrinter() {
    static TPrinter* P = nullptr;
    return P;
}
}  // namespace

TPrinter* Printer() {
    if (!ThePrinter()) ThePrinter() = new TPrinter;
    return ThePrinter();
}

TPrinter* SetPrinter(TPrinter* NewPrinter) {
    TPrinter* Old = ThePrinter();
    ThePrinter() = NewPrinter;
    return Old;
}

TPrinter::TPrinter() : FPrinters(std::make_unique<TStringList>()) {}

TPrinter::~TPrinter() {
    if (FPrinting) Abort();
    FCanvas.reset();
    FreeHandle();
}

void TPrinter::CheckPrinting(bool Value) const {
    if (FPrinting != Value) throw EPrinter(Value ? u"Printer is not currently printing" : u"Printing in progress");
}

void TPrinter::FreeHandle() {
    if (FCanvas) FCanvas->SetHandle(nullptr);
    if (FDC) DeleteDC(FDC);
    FDC = nullptr;
}

String TPrinter::PrinterName() {
    TStrings* L = Printers();
    const int I = PrinterIndex();
    return I >= 0 && I < L->Count() ? L->Strings(I) : String();
}

HDC TPrinter::Handle() {
    if (!FDC) {
        const String Name = PrinterName();
        if (Name.empty()) throw EPrinter(u"There is no default printer currently selected");
        DEVMODE Mode;
        Mode.dmFields = DM_ORIENTATION | DM_COPIES;
        Mode.dmOrientation = FOrientation == poLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        Mode.dmCopies = short(FCopies);
        if (FPaperSize) {
            Mode.dmFields |= DM_PAPERSIZE;
            Mode.dmPaperSize = short(FPaperSize);
        }
        FDC = CreateDC(u"WINSPOOL", Name.c_str(), FFileName.empty() ? nullptr : FFileName.c_str(), &Mode);
        if (!FDC) throw EPrinter(u"Printer selected is not valid");
        if (FCanvas) {
            static_cast<TPrinterCanvas*>(FCanvas.get())->UpdateResolution(FDC);
            FCanvas->SetHandle(FDC);
        }
    }
    return FDC;
}

TCanvas* TPrinter::Canvas() {
    if (!FCanvas) FCanvas = std::make_unique<TPrinterCanvas>(this);
    return FCanvas.get();
}

void TPrinter::BeginDoc() {
    CheckPrinting(false);
    HDC DC = Handle();
    FAborted = false;
    FPageNumber = 1;
    DOCINFO Info;
    Info.lpszDocName = FTitle.c_str();
    Info.lpszOutput = FFileName.empty() ? nullptr : FFileName.c_str();
    if (StartDoc(DC, &Info) <= 0) throw EPrinter(u"The document could not be started on " + PrinterName());
    FPrinting = true;
    FOutputFile = PrinterDCOutputFile(DC);
    StartPage(DC);
    // A fresh page starts with the canvas's objects selected again.
    Canvas()->Refresh();
}

void TPrinter::EndDoc() {
    CheckPrinting(true);
    EndPage(FDC);
    const bool Ok = ::EndDoc(FDC) > 0;
    FPrinting = false;
    FAborted = false;
    FPageNumber = 0;
    if (!Ok) {
        FOutputFile.clear();
        throw EPrinter(u"The document could not be completed on " + PrinterName());
    }
}

void TPrinter::NewPage() {
    CheckPrinting(true);
    EndPage(FDC);
    StartPage(FDC);
    ++FPageNumber;
    Canvas()->Refresh();
}

void TPrinter::Abort() {
    CheckPrinting(true);
    AbortDoc(FDC);
    FAborted = true;
    FPrinting = false;
    FPageNumber = 0;
    FOutputFile.clear();
}

void TPrinter::Refresh() {
    CheckPrinting(false);
    const String Old = FPrinterIndex >= 0 ? PrinterName() : String();
    FPrinters->Clear();
    FreeHandle();
    Printers();
    FPrinterIndex = Old.empty() ? -1 : FPrinters->IndexOf(Old);
}

TStrings* TPrinter::Printers() {
    if (FPrinters->Count() == 0) {
        DWORD Needed = 0, Count = 0;
        EnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &Needed, &Count);
        std::vector<BYTE> Buffer(Needed);
        if (Needed && EnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 4, Buffer.data(), Needed, &Needed, &Count)) {
            const auto* Info = reinterpret_cast<const PRINTER_INFO_4*>(Buffer.data());
            for (DWORD I = 0; I < Count; ++I) FPrinters->Add(String(Info[I].pPrinterName));
        }
    }
    return FPrinters.get();
}

int TPrinter::PrinterIndex() {
    if (FPrinterIndex >= 0) return FPrinterIndex;
    WCHAR Name[512];
    DWORD Size = 512;
    if (!GetDefaultPrinter(Name, &Size)) return Printers()->Count() > 0 ? 0 : -1;
    const int I = Printers()->IndexOf(String(Name));
    return I >= 0 ? I : (Printers()->Count() > 0 ? 0 : -1);
}

void TPrinter::SetPrinterIndex(int Value) {
    CheckPrinting(false);
    if (Value < -1 || Value >= Printers()->Count()) throw EPrinter(u"Printer index out of range");
    FPrinterIndex = Value;
    FreeHandle();
}

void TPrinter::SetCopies(int Value) {
    CheckPrinting(false);
    FCopies = Value < 1 ? 1 : Value;
    FreeHandle();
}

void TPrinter::SetOrientation(TPrinterOrientation Value) {
    CheckPrinting(false);
    if (Value == FOrientation) return;
    FOrientation = Value;
    FreeHandle();
}

void TPrinter::SetPaperSize(int Value) {
    CheckPrinting(false);
    FPaperSize = Value;
    FreeHandle();
}

void TPrinter::SetFileName(const String& Value) {
    CheckPrinting(false);
    FFileName = Value;
    FreeHandle();
}

int TPrinter::PageWidth() { return GetDeviceCaps(Handle(), HORZRES); }

int TPrinter::PageHeight() { return GetDeviceCaps(Handle(), VERTRES); }

TPrinterCapabilities TPrinter::Capabilities() {
    TPrinterCapabilities C;
    const String Name = PrinterName();
    if (DeviceCapabilities(Name.c_str(), nullptr, DC_COPIES, nullptr, nullptr) > 1) C.Include(pcCopies);
    if (DeviceCapabilities(Name.c_str(), nullptr, DC_ORIENTATION, nullptr, nullptr) > 0) C.Include(pcOrientation);
    return C;
}
