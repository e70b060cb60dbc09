// The runtime's clipboard provider over this layer's clipboard.
#include "host/win/WinClipboardProvider.h"
#include <cstring>
#include "host/win/WinClipboard.h"

namespace {

// The clipboard open for the length of one call.
class TOpenClipboard {
public:
    TOpenClipboard() {
        if (!OpenClipboard(nullptr)) throw EWinClipboardError(ErrClipboardBusy);
    }
    ~TOpenClipboard() { CloseClipboard(); }
    TOpenClipboard(const TOpenClipboard&) = delete;
    TOpenClipboard& operator=(const TOpenClipboard&) = delete;
};

// Hands Bytes to the clipboard as Format; the clipboard owns the block once it took it.
void Put(UINT Format, const void* Bytes, size_t Size) {
    HGLOBAL Mem = GlobalAlloc(GMEM_MOVEABLE, Size);
    if (Size) std::memcpy(GlobalLock(Mem), Bytes, Size);
    GlobalUnlock(Mem);
    if (!SetClipboardData(Format, Mem)) {
        GlobalFree(Mem);
        throw EWinClipboardError(ErrClipboardBusy);
    }
}

TWinClipboardProvider& TheProvider() {
    static TWinClipboardProvider Provider;
    return Provider;
}

}  // namespace

unsigned TWinClipboardProvider::RegisterFormat(const String& Name) { return RegisterClipboardFormatW(Name.c_str()); }

bool TWinClipboardProvider::HasFormat(unsigned Format) { return IsClipboardFormatAvailable(Format) != FALSE; }

bool TWinClipboardProvider::HasText() { return IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE; }

std::vector<uint8_t> TWinClipboardProvider::GetBytes(unsigned Format) {
    TOpenClipboard Open;
    HANDLE Mem = GetClipboardData(Format);
    if (!Mem) return {};
    const auto* P = static_cast<const uint8_t*>(GlobalLock(Mem));
    std::vector<uint8_t> Bytes(P, P + GlobalSize(Mem));
    GlobalUnlock(Mem);
    return Bytes;
}

String TWinClipboardProvider::GetText() {
    TOpenClipboard Open;
    HANDLE Mem = GetClipboardData(CF_UNICODETEXT);
    if (!Mem) return String();
    const auto* P = static_cast<const char16_t*>(GlobalLock(Mem));
    const size_t Chars = GlobalSize(Mem) / sizeof(char16_t);
    size_t N = 0;
    while (N < Chars && P[N]) ++N;
    String Text(P, N);
    GlobalUnlock(Mem);
    return Text;
}

void TWinClipboardProvider::Clear() {
    TOpenClipboard Open;
    EmptyClipboard();
}

void TWinClipboardProvider::SetBytes(unsigned Format, const std::vector<uint8_t>& Bytes) {
    TOpenClipboard Open;
    Put(Format, Bytes.data(), Bytes.size());
}

void TWinClipboardProvider::SetText(const String& Text) {
    TOpenClipboard Open;
    Put(CF_UNICODETEXT, Text.c_str(), (Text.size() + 1) * sizeof(char16_t));
}

void InstallWinClipboardProvider() { SetClipboardProvider(&TheProvider()); }

void UninstallWinClipboardProvider() {
    if (ClipboardProvider() == &TheProvider()) SetClipboardProvider(nullptr);
}
