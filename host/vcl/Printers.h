#pragma once
// The class library's printer: the desktop's printers (a PDF printer that writes files, and the
// desktop's own printers where it has them), a canvas on the printed page, documents of pages.
#include <memory>
#include "host/rtl/Classes.h"
#include "host/rtl/Exceptions.h"
#include "host/vcl/Graphics.h"
#include "host/win/WinPrint.h"

RTL_DECLARE_EXCEPTION(EPrinter, Exception);

enum TPrinterState : uint8_t { psNoHandle, psHandleIC, psHandleDC };
enum TPrinterOrientation : uint8_t { poPortrait, poLandscape };
enum TPrinterCapability : uint8_t { pcCopies, pcOrientation, pcCollation };
using TPrinterCapabilities = Set<TPrinterCapability>;

class TPrinter : public TObject {
public:
    TPrinter();
    ~TPrinter() override;

    // Starts a document with its first page; EPrinter while printing or when the printer
    // refuses the job (its output file cannot be written, the printer is gone).
    void BeginDoc();
    // Ends the document: the printer has it, or the file is complete.
    void EndDoc();
    // Ends the page and starts the next one.
    void NewPage();
    // Drops the document: nothing is printed, no file is left behind.
    void Abort();
    // Reads the printer list again.
    void Refresh();

    bool Aborted() const { return FAborted; }
    bool Printing() const { return FPrinting; }
    // The page being printed, from 1.
    int PageNumber() const { return FPageNumber; }
    // The canvas on the page: device pixels of the printable area (PageWidth x PageHeight); its
    // font sizes are points on paper.
    TCanvas* Canvas();
    HDC Handle();
    TPrinterCapabilities Capabilities();
    int Copies() const { return FCopies; }
    void SetCopies(int Value);
    TPrinterOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TPrinterOrientation Value);
    // The paper (a DMPAPER_ code, 0: the printer's own default).
    int PaperSize() const { return FPaperSize; }
    void SetPaperSize(int Value);
    int PageWidth();
    int PageHeight();
    // Printers' names: the PDF printer first. PrinterIndex -1 selects the default printer.
    TStrings* Printers();
    int PrinterIndex();
    void SetPrinterIndex(int Value);
    // The document's title, as the print system and the PDF file show it.
    String Title() const { return FTitle; }
    void SetTitle(const String& Value) { FTitle = Value; }
    // A file the document goes to as PDF instead of the printer; empty: the printer (the PDF
    // printer then makes a new file in its folder and never replaces one).
    String FileName() const { return FFileName; }
    void SetFileName(const String& Value);
    // The file the last document went to (PDF printer or FileName); empty for paper.
    String OutputFile() const { return FOutputFile; }

private:
    void CheckPrinting(bool Value) const;
    void FreeHandle();
    String PrinterName();

    std::unique_ptr<TStringList> FPrinters;
    std::unique_ptr<TCanvas> FCanvas;
    HDC FDC = nullptr;
    int FPrinterIndex = -1;
    int FCopies = 1;
    int FPaperSize = 0;
    int FPageNumber = 0;
    TPrinterOrientation FOrientation = poPortrait;
    bool FPrinting = false;
    bool FAborted = false;
    String FTitle;
    String FFileName;
    String FOutputFile;
    friend class TPrinterCanvas;
};

// The application's printer, made on first use.
TPrinter* Printer();
// Replaces the application's printer; returns the one it had (the caller owns it then).
TPrinter* SetPrinter(TPrinter* NewPrinter);
