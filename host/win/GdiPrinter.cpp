// Printer device contexts and print jobs. A printer DC draws on a white page of the printable
// area's size at the job's resolution, as any DC on a surface does; the text drawn on it is kept
// apart and goes to the document as text. EndPage hands the page (the part of the image that is
// not blank, and the text) to the platform's print job.
#include <cstring>
#include <map>
#include "host/rtl/Strings.h"
#include "host/win/GdiInternal.h"
#include "host/win/GdiPrinterInternal.h"
#include "host/win/WinPrint.h"

namespace Gdi {
namespace {

struct TPrinterDC {
    Platform::TPrintSetup Setup;
    Platform::TPageGeometry Geometry;
    TSurface Page;
    std::vector<Platform::TPrintText> Texts;
    std::unique_ptr<Platform::TPrintJob> Job;
    bool InPage = false;
    String LastFile;
};

std::map<HDC, std::unique_ptr<TPrinterDC>>& Printers() {
    static std::map<HDC, std::unique_ptr<TPrinterDC>> M;
    return M;
}

TPrinterDC* Find(HDC DC) {
    auto It = Printers().find(DC);
    return It == Printers().end() || !LookupDC(DC) ? nullptr : It->second.get();
}

void ApplyDevMode(Platform::TPrintSetup& S, const DEVMODE* M) {
    if (!M) return;
    if (M->dmFields & DM_ORIENTATION) S.Landscape = M->dmOrientation == DMORIENT_LANDSCAPE;
    if (M->dmFields & DM_PAPERSIZE) S.PaperId = M->dmPaperSize;
    if ((M->dmFields & DM_PAPERLENGTH) && (M->dmFields & DM_PAPERWIDTH) && M->dmPaperLength > 0 && M->dmPaperWidth > 0) {
        if (!(M->dmFields & DM_PAPERSIZE)) S.PaperId = 0;
        S.PaperWidth = M->dmPaperWidth;
        S.PaperHeight = M->dmPaperLength;
    }
    if (M->dmFields & DM_COPIES) S.Copies = M->dmCopies > 0 ? M->dmCopies : 1;
}

// The box of the page's pixels that are not white (empty when the page is blank).
TRect InkBox(const TSurface& P) {
    int L = P.Width, T = P.Height, R = 0, B = 0;
    for (int Y = 0; Y < P.Height; ++Y) {
        const uint32_t* Row = P.Row(Y);
        int X0 = 0;
        while (X0 < P.Width && (Row[X0] & 0xFFFFFF) == 0xFFFFFF) ++X0;
        if (X0 == P.Width) continue;
        int X1 = P.Width;
        while (X1 > X0 && (Row[X1 - 1] & 0xFFFFFF) == 0xFFFFFF) --X1;
        L = std::min(L, X0);
        R = std::max(R, X1);
        T = std::min(T, Y);
        B = Y + 1;
    }
    return R > L && B > T ? TRect(L, T, R, B) : TRect();
}

int NextJobId() {
    static int Id = 0;
    return ++Id;
}

}  // namespace

HDC CreatePrinterDC(LPCWSTR Driver, LPCWSTR Device, LPCWSTR Output, const DEVMODE* InitData) {
    if (!Device || !*Device) return nullptr;
    if (Driver && !SameText(String(Driver), u"WINSPOOL")) return nullptr;
    const String Name(Device);
    if (SameText(Name, u"DISPLAY") || !Platform::PrinterExists(Name)) return nullptr;
    auto P = std::make_unique<TPrinterDC>();
    P->Setup.Printer = Name;
    if (Output && *Output) P->Setup.OutputFile = Output;
    ApplyDevMode(P->Setup, InitData);
    if (!Platform::PageGeometry(P->Setup, P->Geometry)) return nullptr;
    // The page is allocated when a page starts; until then the DC measures and draws nowhere.
    HDC DC = CreateSurfaceDC(&P->Page, TPoint(), {TRect(0, 0, P->Geometry.PrintableWidth, P->Geometry.PrintableHeight)}, nullptr);
    if (!DC) return nullptr;
    Printers()[DC] = std::move(P);
    return DC;
}

std::optional<int> PrinterDeviceCaps(HDC DC, int Index) {
    TPrinterDC* P = Find(DC);
    if (!P) return std::nullopt;
    const Platform::TPageGeometry& G = P->Geometry;
    switch (Index) {
    case TECHNOLOGY: return DT_RASPRINTER;
    case HORZRES: return G.PrintableWidth;
    case VERTRES: return G.PrintableHeight;
    case HORZSIZE: return int(std::lround(G.PrintableWidth * 25.4 / G.Dpi));
    case VERTSIZE: return int(std::lround(G.PrintableHeight * 25.4 / G.Dpi));
    case LOGPIXELSX:
    case LOGPIXELSY: return G.Dpi;
    case PHYSICALWIDTH: return G.PhysicalWidth;
    case PHYSICALHEIGHT: return G.PhysicalHeight;
    case PHYSICALOFFSETX: return G.OffsetX;
    case PHYSICALOFFSETY: return G.OffsetY;
    case SCALINGFACTORX:
    case SCALINGFACTORY: return 0;
    case DESKTOPHORZRES: return G.PrintableWidth;
    case DESKTOPVERTRES: return G.PrintableHeight;
    case ASPECTX:
    case ASPECTY: return G.Dpi;
    case ASPECTXY: return int(std::lround(G.Dpi * std::sqrt(2.0)));
    case VREFRESH: return 0;
    default: return std::nullopt;   // the rest as any 32-bit raster device
    }
}

bool RecordsPrinterText(HDC DC) {
    TPrinterDC* P = Find(DC);
    return P && P->InPage;
}

void RecordPrinterText(HDC DC, Platform::TPrintText&& Text) {
    if (TPrinterDC* P = Find(DC); P && P->InPage) P->Texts.push_back(std::move(Text));
}

void ForgetPrinterDC(HDC DC) {
    auto It = Printers().find(DC);
    if (It == Printers().end()) return;
    if (It->second->Job) It->second->Job->Abort();
    Printers().erase(It);
}

}  // namespace Gdi

using namespace Gdi;

int StartDoc(HDC DC, const DOCINFO* Info) {
    TPrinterDC* P = Find(DC);
    if (!P || P->Job) return SP_ERROR;
    Platform::TPrintSetup S = P->Setup;
    if (Info && Info->lpszDocName) S.Title = Info->lpszDocName;
    if (Info && Info->lpszOutput && *Info->lpszOutput && !SameText(String(Info->lpszOutput), u"FILE:"))
        S.OutputFile = Info->lpszOutput;
    String Error;
    P->Job = Platform::StartPrintJob(S, Error);
    if (!P->Job) return SP_ERROR;
    P->LastFile = P->Job->FileName();
    return NextJobId();
}

int StartPage(HDC DC) {
    TPrinterDC* P = Find(DC);
    if (!P || !P->Job) return SP_ERROR;
    if (!P->Job->NewPage()) return SP_ERROR;
    P->Page.Resize(P->Geometry.PrintableWidth, P->Geometry.PrintableHeight, 0xFFFFFFFF);
    P->Texts.clear();
    P->InPage = true;
    return 1;
}

int EndPage(HDC DC) {
    TPrinterDC* P = Find(DC);
    if (!P || !P->Job || !P->InPage) return SP_ERROR;
    P->InPage = false;
    P->Job->DrawPage(P->Page.Pixels.data(), P->Page.Width, InkBox(P->Page), P->Texts);
    P->Texts.clear();
    P->Page.Resize(0, 0);
    return 1;
}

int EndDoc(HDC DC) {
    TPrinterDC* P = Find(DC);
    if (!P || !P->Job) return SP_ERROR;
    if (P->InPage) EndPage(DC);
    const bool Ok = P->Job->Finish();
    P->Job.reset();
    return Ok ? 1 : SP_ERROR;
}

int AbortDoc(HDC DC) {
    TPrinterDC* P = Find(DC);
    if (!P || !P->Job) return SP_ERROR;
    P->Job->Abort();
    P->Job.reset();
    P->InPage = false;
    P->Texts.clear();
    P->Page.Resize(0, 0);
    P->LastFile.clear();
    return 1;
}

String PrinterDCOutputFile(HDC DC) {
    TPrinterDC* P = Find(DC);
    return P ? P->LastFile : String();
}

bool IsPrinterDC(HDC DC) { return Find(DC) != nullptr; }

BOOL EnumPrinters(DWORD, LPWSTR, DWORD Level, BYTE* Buffer, DWORD BufSize, DWORD* Needed, DWORD* Returned) {
    if (Level != 4) return FALSE;
    const std::vector<Platform::TPrinterDesc> List = Platform::PrinterList();
    size_t Size = List.size() * sizeof(PRINTER_INFO_4);
    for (const auto& P : List) Size += (P.Name.size() + 1) * sizeof(WCHAR);
    if (Needed) *Needed = DWORD(Size);
    if (Returned) *Returned = 0;
    if (!Buffer || BufSize < Size) return FALSE;
    auto* Records = reinterpret_cast<PRINTER_INFO_4*>(Buffer);
    auto* Names = reinterpret_cast<WCHAR*>(Buffer + List.size() * sizeof(PRINTER_INFO_4));
    for (size_t I = 0; I < List.size(); ++I) {
        std::memcpy(Names, List[I].Name.c_str(), (List[I].Name.size() + 1) * sizeof(WCHAR));
        Records[I].pPrinterName = Names;
        Records[I].pServerName = nullptr;
        Records[I].Attributes = PRINTER_ATTRIBUTE_LOCAL | (List[I].Default ? PRINTER_ATTRIBUTE_DEFAULT : 0);
        Names += List[I].Name.size() + 1;
    }
    if (Returned) *Returned = DWORD(List.size());
    return TRUE;
}

BOOL GetDefaultPrinter(LPWSTR Buffer, DWORD* Size) {
    if (!Size) return FALSE;
    const String Name = Platform::DefaultPrinterName();
    const DWORD Want = DWORD(Name.size() + 1);
    if (!Buffer || *Size < Want) { *Size = Want; return FALSE; }
    std::memcpy(Buffer, Name.c_str(), Want * sizeof(WCHAR));
    *Size = Want;
    return TRUE;
}

int DeviceCapabilities(LPCWSTR Device, LPCWSTR, WORD Capability, LPWSTR Output, const DEVMODE*) {
    if (!Device || !Platform::PrinterExists(String(Device))) return -1;
    const std::vector<Platform::TPaperDesc> Papers = Platform::PaperSizes(String(Device));
    const int N = int(Papers.size());
    switch (Capability) {
    case DC_PAPERS:
        if (Output) for (int I = 0; I < N; ++I) reinterpret_cast<WORD*>(Output)[I] = WORD(Papers[size_t(I)].Id);
        return N;
    case DC_PAPERSIZE:
        if (Output)
            for (int I = 0; I < N; ++I) reinterpret_cast<POINT*>(Output)[I] = POINT{Papers[size_t(I)].Width, Papers[size_t(I)].Height};
        return N;
    case DC_PAPERNAMES:
        if (Output)
            for (int I = 0; I < N; ++I) {
                WCHAR* Slot = Output + size_t(I) * 64;
                std::memset(Slot, 0, 64 * sizeof(WCHAR));
                const String& Name = Papers[size_t(I)].Name;
                std::memcpy(Slot, Name.data(), std::min<size_t>(Name.size(), 63) * sizeof(WCHAR));
            }
        return N;
    case DC_ORIENTATION: return 90;
    case DC_COPIES: return 999;
    case DC_ENUMRESOLUTIONS:
        if (Output) { reinterpret_cast<LONG*>(Output)[0] = 300; reinterpret_cast<LONG*>(Output)[1] = 300; }
        return 1;
    default: return -1;
    }
}
