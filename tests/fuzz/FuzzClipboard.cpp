// Clipboard formats from other programs: the grid's own cell format and rich text pasted into a
// grid, "HTML Format" (header, offsets, UTF-16 or UTF-8) and device-independent bitmaps (size,
// conversion to and from BMP files, a bitmap made of them). The first byte chooses the format, the
// rest is the clipboard block. A refused paste must leave the grid as it was; nothing may crash or
// run away.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include "host/win/ClipboardFormats.h"
#include "host/win/WinClipboard.h"
#include "tests/fuzz/FuzzGrid.h"
#include "tests/support/HostTest.h"

namespace {

void Put(const char16_t* Format, const std::string& Bytes) {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    HGLOBAL H = GlobalAlloc(GMEM_MOVEABLE, Bytes.size());
    if (!Bytes.empty()) std::memcpy(GlobalLock(H), Bytes.data(), Bytes.size());
    GlobalUnlock(H);
    SetClipboardData(RegisterClipboardFormatW(Format), H);
    CloseClipboard();
}

void PasteIntoGrid(const char16_t* Format, const std::string& Bytes) {
    TKivStringGrid* G = FuzzGrid::FreshGrid(4, 6);
    G->Navigation()->AllowFmtClipboard = true;
    G->Navigation()->AllowRTFClipboard = true;
    G->SetSelection(TGridRect{1, 1, 1, 1});
    const String Before = FuzzGrid::Fingerprint(G);
    Put(Format, Bytes);
    try {
        G->PasteSelectionFromClipboard();
    } catch (const EKivGridError&) {
        if (FuzzGrid::Fingerprint(G) != Before) std::abort();
    }
}

void Html(const std::string& Bytes) {
    ClipFormats::THtmlOffsets Offsets;
    ClipFormats::ParseHtmlHeader(Bytes, Offsets);
    (void)ClipFormats::HtmlOfClipboardHtml(Bytes);
    // HTML from the desktop, as it is offered to the program: wrapped with a header.
    (void)ClipFormats::HtmlOfClipboardHtml(ClipFormats::WrapHtml(ClipFormats::Utf8Html(Bytes)));
}

void Dib(const std::string& Bytes) {
    (void)ClipFormats::DibSize(Bytes);
    const std::string Bmp = ClipFormats::BmpOfDib(Bytes);
    std::string Dib;
    if (!Bmp.empty() && !ClipFormats::DibOfBmp(Bmp, Dib)) std::abort();   // our own BMP reads back
    if (HBITMAP B = ClipFormats::BitmapOfDib(Bytes)) {
        (void)ClipFormats::DibOfBitmap(B);
        DeleteObject(B);
    }
    ClipFormats::DibOfBmp(Bytes, Dib);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TestSupport::EnsureHostApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 1) return 0;
    const std::string Bytes(reinterpret_cast<const char*>(Data + 1), Size - 1);
    try {
        switch (Data[0] % 4) {
            case 0: PasteIntoGrid(u"TKivStringGrid Cells", Bytes); break;
            case 1: PasteIntoGrid(u"Rich Text Format", Bytes); break;
            case 2: Html(Bytes); break;
            default: Dib(Bytes); break;
        }
    } catch (const Exception&) {
    }
    return 0;
}
