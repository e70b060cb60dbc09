// Cursors: the standard shapes, cursors made from bit planes or pixels, the current cursor and
// the pointer position.
#include <map>
#include "host/rtl/Strings.h"
#include "host/win/HostWindows.h"
#include "host/win/WinInternal.h"

namespace WinHost {
namespace {
struct TCursors {
    std::map<uintptr_t, Platform::TCursorImage> Objects;
    std::map<uintptr_t, bool> Standard;   // shared: DestroyCursor leaves them
    uintptr_t Next = 0x7000;
    HCURSOR Current = nullptr;
    int ShowCount = 0;
};

TCursors& Cur() {
    static TCursors S;
    return S;
}

bool StandardShape(uintptr_t Id, Platform::TCursorShape& Shape) {
    using S = Platform::TCursorShape;
    switch (Id) {
        case 32512: Shape = S::Arrow; return true;
        case 32513: Shape = S::IBeam; return true;
        case 32514: Shape = S::Wait; return true;
        case 32515: Shape = S::Cross; return true;
        case 32516: Shape = S::UpArrow; return true;
        case 32642: Shape = S::SizeNWSE; return true;
        case 32643: Shape = S::SizeNESW; return true;
        case 32644: Shape = S::SizeWE; return true;
        case 32645: Shape = S::SizeNS; return true;
        case 32646: Shape = S::SizeAll; return true;
        case 32648: Shape = S::No; return true;
        case 32649: Shape = S::Hand; return true;
        case 32650: Shape = S::AppStarting; return true;
        case 32651: Shape = S::Help; return true;
        default: return false;
    }
}

HCURSOR AddCursor(Platform::TCursorImage Image) {
    TCursors& S = Cur();
    const uintptr_t H = S.Next++;
    S.Objects[H] = std::move(Image);
    return reinterpret_cast<HCURSOR>(H);
}
}  // namespace

void ApplyCursorToDesktop() {
    TCursors& S = Cur();
    TWindow* Top = nullptr;
    if (TWindow* Cap = Find(GetCapture())) Top = TopLevelOf(Cap);
    if (!Top) Top = PointerTopLevel();
    if (!Top || !Top->Top || !Top->Top->Native) return;
    Platform::TCursorImage Image;
    auto It = S.Objects.find(reinterpret_cast<uintptr_t>(S.Current));
    if (S.ShowCount < 0 || It == S.Objects.end()) Image.Shape = Platform::TCursorShape::Blank;
    else Image = It->second;
    Top->Top->Native->SetCursor(Image);
}

}  // namespace WinHost

using namespace WinHost;

HCURSOR LoadCursorW(HINSTANCE Instance, LPCWSTR Name) {
    if (!Name) return nullptr;
    if (Instance) {
        // The program's own cursors, loaded once per name.
        static std::map<String, HCURSOR> Loaded;
        const String Key = IS_INTRESOURCE(Name) ? u"#" + IntToStr(int64_t(reinterpret_cast<uintptr_t>(Name))) : UpperCase(String(Name));
        auto It = Loaded.find(Key);
        if (It != Loaded.end()) return It->second;
        HCURSOR C = LoadCursorResource(Name);
        if (C) {
            Loaded[Key] = C;
            Cur().Standard[reinterpret_cast<uintptr_t>(C)] = true;   // shared: DestroyCursor leaves it
        }
        return C;
    }
    if (!IS_INTRESOURCE(Name)) return nullptr;
    const uintptr_t Id = reinterpret_cast<uintptr_t>(Name);
    Platform::TCursorShape Shape;
    if (!StandardShape(Id, Shape)) return nullptr;
    TCursors& S = Cur();
    const uintptr_t H = 0x100000 + Id;   // the same handle for every load, as shared cursors have
    if (!S.Objects.count(H)) {
        Platform::TCursorImage Image;
        Image.Shape = Shape;
        S.Objects[H] = Image;
        S.Standard[H] = true;
    }
    return reinterpret_cast<HCURSOR>(H);
}

HCURSOR CreateCursor(HINSTANCE, int HotX, int HotY, int Width, int Height, const void* AndPlane, const void* XorPlane) {
    if (Width <= 0 || Height <= 0 || !AndPlane || !XorPlane) return nullptr;
    // Monochrome planes, rows padded to 16 bits: AND 1/XOR 0 transparent, AND 0 paints XOR's
    // colour (0 black, 1 white), AND 1/XOR 1 inverts the screen (shown black here).
    const int Stride = ((Width + 15) / 16) * 2;
    const auto* A = static_cast<const uint8_t*>(AndPlane);
    const auto* X = static_cast<const uint8_t*>(XorPlane);
    Platform::TCursorImage Image;
    Image.Shape = Platform::TCursorShape::Custom;
    Image.Width = Width;
    Image.Height = Height;
    Image.HotX = HotX;
    Image.HotY = HotY;
    Image.Pixels.resize(size_t(Width) * size_t(Height));
    for (int Y = 0; Y < Height; ++Y)
        for (int Col = 0; Col < Width; ++Col) {
            const bool Ab = (A[Y * Stride + Col / 8] >> (7 - Col % 8)) & 1;
            const bool Xb = (X[Y * Stride + Col / 8] >> (7 - Col % 8)) & 1;
            uint32_t P = 0;
            if (!Ab) P = Xb ? 0xFFFFFFFF : 0xFF000000;
            else if (Xb) P = 0xFF000000;
            Image.Pixels[size_t(Y) * size_t(Width) + size_t(Col)] = P;
        }
    return AddCursor(std::move(Image));
}

HCURSOR CreateCursorFromPixels(const uint32_t* Pixels, int Width, int Height, int HotX, int HotY) {
    if (!Pixels || Width <= 0 || Height <= 0) return nullptr;
    Platform::TCursorImage Image;
    Image.Shape = Platform::TCursorShape::Custom;
    Image.Width = Width;
    Image.Height = Height;
    Image.HotX = HotX;
    Image.HotY = HotY;
    Image.Pixels.assign(Pixels, Pixels + size_t(Width) * size_t(Height));
    return AddCursor(std::move(Image));
}

BOOL DestroyCursor(HCURSOR Cursor) {
    TCursors& S = Cur();
    const uintptr_t H = reinterpret_cast<uintptr_t>(Cursor);
    if (S.Standard.count(H)) return TRUE;
    if (!S.Objects.erase(H)) return FALSE;
    if (S.Current == Cursor) S.Current = nullptr;
    return TRUE;
}

HCURSOR SetCursor(HCURSOR Cursor) {
    TCursors& S = Cur();
    const HCURSOR Old = S.Current;
    S.Current = Cursor;
    if (Old != Cursor) ApplyCursorToDesktop();
    return Old;
}

HCURSOR GetCursor() { return Cur().Current; }

BOOL GetCursorPos(POINT* Point) {
    if (!Point) return FALSE;
    *Point = CursorPosition();
    return TRUE;
}

BOOL SetCursorPos(int X, int Y) {
    SetCursorPosition(TPoint(X, Y));
    Platform::SetPointerPos(X, Y);
    return TRUE;
}

bool WinHost::CursorImage(HCURSOR Cursor, Platform::TCursorImage& Image) {
    auto It = Cur().Objects.find(reinterpret_cast<uintptr_t>(Cursor));
    if (It == Cur().Objects.end()) return false;
    Image = It->second;
    return true;
}

int ShowCursor(BOOL Show) {
    TCursors& S = Cur();
    S.ShowCount += Show ? 1 : -1;
    ApplyCursorToDesktop();
    return S.ShowCount;
}
