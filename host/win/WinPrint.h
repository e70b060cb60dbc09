#pragma once
// Printing: printer device contexts (CreateDC with the "WINSPOOL" driver or a printer's name),
// print jobs (StartDoc, StartPage, EndPage, EndDoc, AbortDoc), the printer list and the printers'
// capabilities. Printers are the desktop's: a PDF printer ("PDF") that writes files, and the
// desktop's own printers where it has a print system.
//
// A printer DC draws at 300 pixels per inch; (0,0) is the printable area's top-left corner, as
// GetDeviceCaps(PHYSICALOFFSETX/Y) tells. Text stays text in the printed document.
#include "host/win/WinGdi.h"

// ---- printer settings (the fields the host layer honours are marked)
constexpr int CCHDEVICENAME = 32;
constexpr int CCHFORMNAME = 32;
struct DEVMODE {
    WCHAR dmDeviceName[CCHDEVICENAME] = {};
    WORD dmSpecVersion = 0x0401;
    WORD dmDriverVersion = 0;
    WORD dmSize = sizeof(DEVMODE);
    WORD dmDriverExtra = 0;
    DWORD dmFields = 0;           // DM_ bits: which of the fields below are set
    short dmOrientation = 1;      // honoured: DMORIENT_PORTRAIT, DMORIENT_LANDSCAPE
    short dmPaperSize = 0;        // honoured: DMPAPER_ code, or 0 with dmPaperLength/dmPaperWidth
    short dmPaperLength = 0;      // honoured: tenths of a millimetre
    short dmPaperWidth = 0;       // honoured
    short dmScale = 100;
    short dmCopies = 1;           // honoured
    short dmDefaultSource = 0;
    short dmPrintQuality = 300;   // reported
    short dmColor = 2;
    short dmDuplex = 1;
    short dmYResolution = 300;    // reported
    short dmTTOption = 0;
    short dmCollate = 0;
    WCHAR dmFormName[CCHFORMNAME] = {};
    WORD dmLogPixels = 0;
    DWORD dmBitsPerPel = 0;
    DWORD dmPelsWidth = 0;
    DWORD dmPelsHeight = 0;
    DWORD dmNup = 0;
    DWORD dmDisplayFrequency = 0;
};
using DEVMODEW = DEVMODE;
using PDEVMODE = DEVMODE*;

constexpr DWORD DM_ORIENTATION = 0x1;
constexpr DWORD DM_PAPERSIZE = 0x2;
constexpr DWORD DM_PAPERLENGTH = 0x4;
constexpr DWORD DM_PAPERWIDTH = 0x8;
constexpr DWORD DM_COPIES = 0x100;
constexpr DWORD DM_PRINTQUALITY = 0x400;
constexpr DWORD DM_YRESOLUTION = 0x2000;
constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;
constexpr short DMPAPER_LETTER = 1;
constexpr short DMPAPER_LEGAL = 5;
constexpr short DMPAPER_A3 = 8;
constexpr short DMPAPER_A4 = 9;
constexpr short DMPAPER_A5 = 11;

// ---- print jobs
struct DOCINFO {
    int cbSize = sizeof(DOCINFO);
    LPCWSTR lpszDocName = nullptr;   // the document's title
    LPCWSTR lpszOutput = nullptr;    // a file to print to (PDF); null: the printer
    LPCWSTR lpszDatatype = nullptr;
    DWORD fwType = 0;
};
using DOCINFOW = DOCINFO;
constexpr int SP_ERROR = -1;
constexpr int SP_APPABORT = -2;
constexpr int SP_USERABORT = -3;
constexpr int SP_OUTOFDISK = -4;

// The job's id (> 0), or SP_ERROR (the printer is gone, the file cannot be written, a job runs).
int StartDoc(HDC DC, const DOCINFO* Info);
// Clears the page to white. > 0, or SP_ERROR outside a job.
int StartPage(HDC DC);
// Hands the page to the job. > 0, or SP_ERROR (no page started, the output failed).
int EndPage(HDC DC);
// Completes the document (an open page is ended first). > 0, or SP_ERROR.
int EndDoc(HDC DC);
// Drops the document: nothing is printed, no file is left. > 0, or SP_ERROR outside a job.
int AbortDoc(HDC DC);
// The file the current or last job of a printer DC wrote (PDF printer or an output file); empty
// for other DCs.
String PrinterDCOutputFile(HDC DC);
// Whether DC is a printer DC.
bool IsPrinterDC(HDC DC);

// ---- printers
constexpr DWORD PRINTER_ENUM_DEFAULT = 0x1;
constexpr DWORD PRINTER_ENUM_LOCAL = 0x2;
constexpr DWORD PRINTER_ENUM_CONNECTIONS = 0x4;
constexpr DWORD PRINTER_ATTRIBUTE_DEFAULT = 0x4;
constexpr DWORD PRINTER_ATTRIBUTE_LOCAL = 0x40;
struct PRINTER_INFO_4 {
    LPWSTR pPrinterName;
    LPWSTR pServerName;   // always null: every printer is the desktop's own
    DWORD Attributes;
};
using PRINTER_INFO_4W = PRINTER_INFO_4;
// Level 4 only. The records come first in Buffer, their names after them. With a buffer too small
// (or null) Needed receives the size and the call fails.
BOOL EnumPrinters(DWORD Flags, LPWSTR Name, DWORD Level, BYTE* Buffer, DWORD BufSize, DWORD* Needed, DWORD* Returned);
// The default printer's name; with a buffer too small *Size receives the characters needed
// (with the terminating zero) and the call fails.
BOOL GetDefaultPrinter(LPWSTR Buffer, DWORD* Size);

// DeviceCapabilities: the number of entries (Output null: only counted), or -1.
constexpr WORD DC_PAPERS = 2;        // WORD DMPAPER_ codes
constexpr WORD DC_PAPERSIZE = 3;     // POINT: width, height in tenths of a millimetre
constexpr WORD DC_ORIENTATION = 17;  // the angle landscape turns the page: 90 or 270
constexpr WORD DC_COPIES = 18;       // the largest number of copies
constexpr WORD DC_PAPERNAMES = 16;   // 64 WCHARs a name
constexpr WORD DC_ENUMRESOLUTIONS = 13;   // two LONGs: x and y dots per inch
int DeviceCapabilities(LPCWSTR Device, LPCWSTR Port, WORD Capability, LPWSTR Output, const DEVMODE* DevMode);
