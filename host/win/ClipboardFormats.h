#pragma once
// How the clipboard's standard formats travel on the desktop: the "HTML Format" header with the
// byte offsets of the UTF-8 it carries, device-independent bitmaps as BMP files. Everything that
// comes from other programs is bounded and checked here before the clipboard hands it out.
#include <cstddef>
#include <string>
#include "host/win/WinGdi.h"

namespace ClipFormats {

// The largest block taken from another program (larger offers count as absent).
constexpr size_t MaxForeignBytes = size_t(64) << 20;

struct THtmlOffsets {
    long StartHtml = -1;   // -1: no context given
    long EndHtml = -1;
    long StartFragment = 0;
    long EndFragment = 0;
};

// "HTML Format" bytes for an HTML text in UTF-8: the header, then the document with the
// fragment marked. A text that is a whole document keeps its own body as the fragment.
std::string WrapHtml(const std::string& Html);
// Reads and checks the header: the offsets lie inside the bytes, in order; false otherwise.
bool ParseHtmlHeader(const std::string& Bytes, THtmlOffsets& Offsets);
// The HTML document (StartHTML to EndHTML, or the fragment without context) of "HTML Format"
// bytes whose header is valid; empty otherwise.
std::string HtmlOfClipboardHtml(const std::string& Bytes);
// HTML from another program as UTF-8: UTF-16 with a byte-order mark is converted, a zero ends it.
std::string Utf8Html(const std::string& Bytes);

// A packed DIB (header, colours, pixels) of BMP file bytes, and back; false / empty when the
// header is damaged or the pixels do not fit the bytes given.
bool DibOfBmp(const std::string& Bmp, std::string& Dib);
std::string BmpOfDib(const std::string& Dib);
// The bytes a packed DIB header says it needs (header, colour table, masks, pixels); 0 when the
// header is not one of a bitmap.
size_t DibSize(const std::string& Dib);
// A bitmap of a packed DIB, and a 32-bit packed DIB of a bitmap.
HBITMAP BitmapOfDib(const std::string& Dib);
std::string DibOfBitmap(HBITMAP Bitmap);

}  // namespace ClipFormats
