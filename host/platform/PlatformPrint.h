#pragma once
// Printing through the desktop: the printers it offers (always a PDF printer that writes files,
// plus the desktop's own printers where it has a print system), their paper sizes, and print
// jobs whose pages are an image of the page and the text runs drawn on it. No toolkit types here.
#include <memory>
#include <vector>
#include "host/platform/Platform.h"
#include "host/rtl/Types.h"

namespace Platform {

// The name of the printer that writes PDF files; it is always there.
String PdfPrinterName();

struct TPrinterDesc {
    String Name;
    bool Pdf = false;        // the PDF printer
    bool Default = false;    // the desktop's default printer
};
// The PDF printer first, then the desktop's printers (none where the desktop has no print system).
std::vector<TPrinterDesc> PrinterList();
// The desktop's default printer; the PDF printer when the desktop names none.
String DefaultPrinterName();
bool PrinterExists(const String& Name);

struct TPaperDesc {
    int Id = 0;              // the DMPAPER_ code (0 for sizes that have none)
    String Name;             // "A4", "Letter" ...
    int Width = 0;           // portrait, in tenths of a millimetre
    int Height = 0;
};
// The paper sizes a printer takes (unknown printers: none).
std::vector<TPaperDesc> PaperSizes(const String& Printer);
// The paper a printer uses unless told otherwise.
TPaperDesc DefaultPaper(const String& Printer);

struct TPrintSetup {
    String Printer;          // empty: the default printer
    String OutputFile;       // a file the caller named: the document is written there as PDF
    String Title;            // the document's title (also the job's name)
    int PaperId = 0;         // DMPAPER_ code; 0: the printer's default paper
    int PaperWidth = 0;      // custom paper, tenths of a millimetre (used when PaperId is 0 and both are set)
    int PaperHeight = 0;
    bool Landscape = false;
    int Copies = 1;
};

// The page as the device context sees it, in device pixels at Dpi.
struct TPageGeometry {
    int Dpi = 300;
    int PhysicalWidth = 0, PhysicalHeight = 0;   // the whole sheet
    int OffsetX = 0, OffsetY = 0;                // the printable area's top-left on the sheet
    int PrintableWidth = 0, PrintableHeight = 0;
};
// The geometry a job with this setup gets (false for an unknown printer).
bool PageGeometry(const TPrintSetup& Setup, TPageGeometry& Out);

// A run of text on a page, placed character by character (device pixels of the printable area).
struct TPrintText {
    String Text;                      // UTF-16 units
    std::vector<double> X;            // pen position of each unit along the baseline, from the origin
    double OriginX = 0, OriginY = 0;  // the baseline origin
    double Angle = 0;                 // degrees, counter-clockwise
    String Face;
    int PixelSize = 12;               // the font's em size in device pixels
    int Weight = 400;
    bool Italic = false, Underline = false, StrikeOut = false;
    uint32_t Rgb = 0;                 // 0x00RRGGBB
    std::vector<TRect> Clip;          // where the text may show (device pixels); empty: the whole page
};

class TPrintJob {
public:
    virtual ~TPrintJob() = default;
    // Starts a new page; false when the output failed.
    virtual bool NewPage() = 0;
    // Draws the page image: Pixels (0xAARRGGBB, Stride pixels per row) of the printable area's
    // part Box, then the texts over it.
    virtual void DrawPage(const uint32_t* Pixels, int Stride, const TRect& Box, const std::vector<TPrintText>& Texts) = 0;
    // Ends the document: the file is complete, or the job is with the printer. False on failure.
    virtual bool Finish() = 0;
    // Drops the document: nothing is printed and no file is left behind.
    virtual void Abort() = 0;
    // The file written (PDF printer), once the job started.
    virtual String FileName() const = 0;
};
// Starts a job; null with Error set when it cannot be started. The PDF printer without an output
// file writes a new file in the user's documents folder, named after the title, never replacing a
// file that exists; a named output file is replaced only when the document is complete.
std::unique_ptr<TPrintJob> StartPrintJob(const TPrintSetup& Setup, String& Error);

// Where the PDF printer puts files nobody named (the documents folder unless set; tests set it).
void SetPdfFolder(const String& Folder);
String PdfFolder();

}  // namespace Platform
