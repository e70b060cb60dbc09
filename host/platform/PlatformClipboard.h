#pragma once
// The desktop's clipboard, as a set of (MIME type, bytes) pairs. Text travels as "text/plain"
// in UTF-8; the windowing layer maps its clipboard formats onto MIME types.
#include <cstdint>
#include <string>
#include <vector>
#include "host/rtl/System.h"

namespace Platform {

struct TClipboardItem {
    String MimeType;
    std::string Bytes;
};

// Replaces everything on the clipboard with Items (an empty list clears it).
void SetClipboardContents(const std::vector<TClipboardItem>& Items);
// The MIME types on offer now, as the desktop lists them.
std::vector<String> ClipboardMimeTypes();
// The bytes of one MIME type; false when the clipboard does not offer it.
bool ClipboardData(const String& MimeType, std::string& Bytes);
// The clipboard's text (any text type the desktop offers); false when there is none.
bool ClipboardText(String& Text);
// A picture: "image/bmp" items of SetClipboardContents are BMP file bytes that the desktop gets as
// a picture (offered in its picture types); the clipboard's picture as BMP file bytes, false when
// it holds none.
bool ClipboardHasImage();
bool ClipboardImage(std::string& BmpBytes);
// Counts the clipboard's changes, by this program or any other.
uint32_t ClipboardSequence();

}  // namespace Platform
