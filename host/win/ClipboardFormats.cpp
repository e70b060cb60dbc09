// The clipboard's HTML header and bitmaps as they travel on the desktop.
#include "host/win/ClipboardFormats.h"
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include "host/rtl/Strings.h"
#include "host/win/Windows.h"

namespace ClipFormats {
namespace {

const char StartMarker[] = "<!--StartFragment-->";
const char EndMarker[] = "<!--EndFragment-->";

// Finds Needle without regard to ASCII case, from Pos.
size_t FindNoCase(const std::string& Hay, const std::string& Needle, size_t Pos = 0) {
    auto It = std::search(Hay.begin() + long(std::min(Pos, Hay.size())), Hay.end(), Needle.begin(), Needle.end(),
                          [](char A, char B) { return std::tolower(uint8_t(A)) == std::tolower(uint8_t(B)); });
    return It == Hay.end() ? std::string::npos : size_t(It - Hay.begin());
}

std::string Header(long StartHtml, long EndHtml, long StartFragment, long EndFragment) {
    char B[200];
    std::snprintf(B, sizeof B, "Version:0.9\r\nStartHTML:%010ld\r\nEndHTML:%010ld\r\nStartFragment:%010ld\r\nEndFragment:%010ld\r\n",
                  StartHtml, EndHtml, StartFragment, EndFragment);
    return B;
}

bool ReadNumber(const std::string& Bytes, const char* Key, size_t HeaderEnd, long& Value) {
    const size_t At = Bytes.find(Key);
    if (At == std::string::npos || At >= HeaderEnd) return false;
    size_t P = At + std::strlen(Key);
    bool Negative = false;
    if (P < Bytes.size() && Bytes[P] == '-') {
        Negative = true;
        ++P;
    }
    long V = 0;
    size_t Digits = 0;
    while (P < Bytes.size() && std::isdigit(uint8_t(Bytes[P])) && Digits < 12) {
        V = V * 10 + (Bytes[P] - '0');
        ++P;
        ++Digits;
    }
    if (Digits == 0) return false;
    Value = Negative ? -V : V;
    return true;
}

uint32_t Read32(const std::string& B, size_t At) {
    uint32_t V;
    std::memcpy(&V, B.data() + At, 4);
    return V;
}
}  // namespace

std::string WrapHtml(const std::string& Html) {
    std::string Document;
    size_t FragmentStart, FragmentEnd;
    const size_t Marked = Html.find(StartMarker);
    const size_t MarkedEnd = Html.find(EndMarker);
    const size_t Body = FindNoCase(Html, "<body");
    const size_t BodyOpenEnd = Body == std::string::npos ? std::string::npos : Html.find('>', Body);
    const size_t BodyClose = FindNoCase(Html, "</body");
    if (Marked != std::string::npos && MarkedEnd != std::string::npos && Marked < MarkedEnd) {
        Document = Html;
        FragmentStart = Marked + std::strlen(StartMarker);
        FragmentEnd = MarkedEnd;
    } else if (BodyOpenEnd != std::string::npos && BodyClose != std::string::npos && BodyOpenEnd < BodyClose) {
        Document = Html.substr(0, BodyOpenEnd + 1) + StartMarker + Html.substr(BodyOpenEnd + 1, BodyClose - BodyOpenEnd - 1) +
                   EndMarker + Html.substr(BodyClose);
        FragmentStart = BodyOpenEnd + 1 + std::strlen(StartMarker);
        FragmentEnd = BodyClose + std::strlen(StartMarker);
    } else {
        const std::string Before = std::string("<html><body>\r\n") + StartMarker;
        Document = Before + Html + EndMarker + "\r\n</body>\r\n</html>";
        FragmentStart = Before.size();
        FragmentEnd = Before.size() + Html.size();
    }
    const long HeaderSize = long(Header(0, 0, 0, 0).size());
    return Header(HeaderSize, HeaderSize + long(Document.size()), HeaderSize + long(FragmentStart),
                  HeaderSize + long(FragmentEnd)) +
           Document;
}

bool ParseHtmlHeader(const std::string& Bytes, THtmlOffsets& O) {
    if (Bytes.compare(0, 8, "Version:") != 0) return false;
    const size_t HeaderEnd = std::min(Bytes.find('<'), Bytes.size());
    if (!ReadNumber(Bytes, "StartFragment:", HeaderEnd, O.StartFragment) ||
        !ReadNumber(Bytes, "EndFragment:", HeaderEnd, O.EndFragment))
        return false;
    O.StartHtml = O.EndHtml = -1;
    ReadNumber(Bytes, "StartHTML:", HeaderEnd, O.StartHtml);
    ReadNumber(Bytes, "EndHTML:", HeaderEnd, O.EndHtml);
    const long Size = long(Bytes.size());
    const bool Fragment = O.StartFragment >= long(HeaderEnd) && O.StartFragment <= O.EndFragment && O.EndFragment <= Size;
    const bool NoContext = O.StartHtml == -1 && O.EndHtml == -1;
    const bool Context = O.StartHtml >= long(HeaderEnd) && O.StartHtml <= O.StartFragment && O.EndFragment <= O.EndHtml &&
                         O.EndHtml <= Size;
    return Fragment && (NoContext || Context);
}

std::string HtmlOfClipboardHtml(const std::string& Bytes) {
    THtmlOffsets O;
    if (!ParseHtmlHeader(Bytes, O)) return std::string();
    if (O.StartHtml >= 0) return Bytes.substr(size_t(O.StartHtml), size_t(O.EndHtml - O.StartHtml));
    return Bytes.substr(size_t(O.StartFragment), size_t(O.EndFragment - O.StartFragment));
}

std::string Utf8Html(const std::string& Bytes) {
    if (Bytes.size() >= 2 && uint8_t(Bytes[0]) == 0xFF && uint8_t(Bytes[1]) == 0xFE) {
        String S((Bytes.size() - 2) / 2, u'\0');
        std::memcpy(S.data(), Bytes.data() + 2, S.size() * 2);
        const size_t End = S.find(u'\0');
        return StringToUtf8(End == String::npos ? S : S.substr(0, End));
    }
    size_t Skip = Bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    const size_t End = Bytes.find('\0', Skip);
    return Bytes.substr(Skip, End == std::string::npos ? std::string::npos : End - Skip);
}

size_t DibSize(const std::string& Dib) {
    if (Dib.size() < sizeof(BITMAPINFOHEADER)) return 0;
    BITMAPINFOHEADER H;
    std::memcpy(&H, Dib.data(), sizeof H);
    if (H.biSize < sizeof(BITMAPINFOHEADER) || H.biSize > 124 || H.biWidth <= 0 || H.biHeight == 0 || H.biPlanes != 1)
        return 0;
    const uint64_t Width = uint64_t(H.biWidth), Height = uint64_t(H.biHeight < 0 ? -int64_t(H.biHeight) : H.biHeight);
    if (Width > 65535 || Height > 65535) return 0;
    const WORD Bits = H.biBitCount;
    if (Bits != 1 && Bits != 4 && Bits != 8 && Bits != 16 && Bits != 24 && Bits != 32) return 0;
    if (H.biCompression != BI_RGB && H.biCompression != BI_BITFIELDS) return 0;
    uint64_t Colours = H.biClrUsed ? H.biClrUsed : (Bits <= 8 ? (uint64_t(1) << Bits) : 0);
    if (Colours > 256) return 0;
    const uint64_t Masks = H.biCompression == BI_BITFIELDS && H.biSize == sizeof(BITMAPINFOHEADER) ? 12 : 0;
    const uint64_t Stride = ((Width * Bits + 31) / 32) * 4;
    return size_t(H.biSize + Masks + Colours * 4 + Stride * Height);
}

bool DibOfBmp(const std::string& Bmp, std::string& Dib) {
    if (Bmp.size() < 14 + sizeof(BITMAPINFOHEADER) || Bmp[0] != 'B' || Bmp[1] != 'M') return false;
    const uint32_t Off = Read32(Bmp, 10);
    Dib = Bmp.substr(14);
    const size_t Need = DibSize(Dib);
    if (Need == 0 || Need > Dib.size() || Off < 14 + Read32(Bmp, 14) || Off > Bmp.size()) return false;
    // The pixels start where the file says: move them behind the header and colours.
    const size_t PixelsInDib = Off - 14;
    BITMAPINFOHEADER H;
    std::memcpy(&H, Dib.data(), sizeof H);
    const size_t Stride = ((size_t(H.biWidth) * H.biBitCount + 31) / 32) * 4;
    const size_t PixelBytes = Stride * size_t(H.biHeight < 0 ? -H.biHeight : H.biHeight);
    const size_t HeaderBytes = Need - PixelBytes;
    if (PixelsInDib + PixelBytes > Dib.size() || PixelsInDib < HeaderBytes) return false;
    Dib = Dib.substr(0, HeaderBytes) + Dib.substr(PixelsInDib, PixelBytes);
    return true;
}

std::string BmpOfDib(const std::string& Dib) {
    const size_t Need = DibSize(Dib);
    if (Need == 0 || Need > Dib.size()) return std::string();
    BITMAPINFOHEADER H;
    std::memcpy(&H, Dib.data(), sizeof H);
    const size_t Stride = ((size_t(H.biWidth) * H.biBitCount + 31) / 32) * 4;
    const size_t PixelBytes = Stride * size_t(H.biHeight < 0 ? -H.biHeight : H.biHeight);
    BITMAPFILEHEADER F;
    F.bfSize = DWORD(14 + Need);
    F.bfOffBits = DWORD(14 + Need - PixelBytes);
    std::string Bmp(reinterpret_cast<const char*>(&F), 14);
    return Bmp + Dib.substr(0, Need);
}

HBITMAP BitmapOfDib(const std::string& Dib) {
    const size_t Need = DibSize(Dib);
    if (Need == 0 || Need > Dib.size()) return nullptr;
    BITMAPINFOHEADER H;
    std::memcpy(&H, Dib.data(), sizeof H);
    const size_t Stride = ((size_t(H.biWidth) * H.biBitCount + 31) / 32) * 4;
    const size_t PixelBytes = Stride * size_t(H.biHeight < 0 ? -H.biHeight : H.biHeight);
    std::string Info = Dib.substr(0, Need - PixelBytes);
    Info.resize(std::max(Info.size(), sizeof(BITMAPINFO) + 256 * sizeof(RGBQUAD)), '\0');
    const auto* Bi = reinterpret_cast<const BITMAPINFO*>(Info.data());
    HDC Screen = GetDC(nullptr);
    HBITMAP B = CreateDIBitmap(Screen, &Bi->bmiHeader, CBM_INIT, Dib.data() + (Need - PixelBytes), Bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, Screen);
    return B;
}

std::string DibOfBitmap(HBITMAP Bitmap) {
    BITMAP Bm;
    if (!Bitmap || !GetObject(Bitmap, sizeof Bm, &Bm) || Bm.bmWidth <= 0 || Bm.bmHeight <= 0) return std::string();
    BITMAPINFO Bi{};
    Bi.bmiHeader.biWidth = Bm.bmWidth;
    Bi.bmiHeader.biHeight = Bm.bmHeight;
    Bi.bmiHeader.biPlanes = 1;
    Bi.bmiHeader.biBitCount = 32;
    Bi.bmiHeader.biCompression = BI_RGB;
    std::string Pixels(size_t(Bm.bmWidth) * size_t(Bm.bmHeight) * 4, '\0');
    HDC Screen = GetDC(nullptr);
    const int Lines = GetDIBits(Screen, Bitmap, 0, UINT(Bm.bmHeight), Pixels.data(), &Bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, Screen);
    if (Lines <= 0) return std::string();
    Bi.bmiHeader.biSizeImage = DWORD(Pixels.size());
    return std::string(reinterpret_cast<const char*>(&Bi.bmiHeader), sizeof(BITMAPINFOHEADER)) + Pixels;
}

}  // namespace ClipFormats
