#pragma once
// The desktop's drag and drop, as lists of (MIME type, bytes) pairs like the clipboard's. The
// windowing layer starts drags through RunDesktopDrag and receives the drags that cross its
// windows through one drop handler.
#include <functional>
#include <string>
#include <vector>
#include "host/platform/PlatformClipboard.h"

namespace Platform {

// Drop actions, as bits (the same values as the windowing layer's drop effects).
constexpr unsigned DropCopy = 1, DropMove = 2, DropLink = 4;

// Runs the desktop's drag of Items, started by the mouse button held now, until it ends; returns
// the action the target took (0 when the drag was cancelled or nobody took it). Modifiers of the
// user choose among Allowed as the desktop does (Ctrl: copy, otherwise move when allowed).
// Picture, when given, follows the pointer during the drag: 0xAARRGGBB pixels, rows from the top,
// and the pointer's place relative to its top-left corner (it may lie outside the picture).
struct TDragPicture {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;
    int HotX = 0, HotY = 0;
};
unsigned RunDesktopDrag(const std::vector<TClipboardItem>& Items, unsigned Allowed, const TDragPicture* Picture = nullptr);

enum class TDropEventKind : uint8_t { Enter, Move, Leave, Drop };
struct TDropEvent {
    TDropEventKind Kind = TDropEventKind::Enter;
    int ScreenX = 0, ScreenY = 0;     // the pointer in desktop pixels
    unsigned Modifiers = 0;           // Mod* bits of Platform.h
    unsigned Buttons = 0;             // 1 left, 2 right, 4 middle
    unsigned Allowed = 0;             // Drop* bits the source allows
    std::vector<String> MimeTypes;    // what the source offers
    // Reads one type's bytes while the event is handled; false when it is not offered.
    std::function<bool(const String& MimeType, std::string& Bytes)> Read;
};
// The answer to an event: the Drop* action taken (one bit), or 0 to refuse.
using TDropHandler = std::function<unsigned(const TDropEvent&)>;
void SetDropHandler(TDropHandler Handler);

}  // namespace Platform
