// Icons built from bitmaps: an AND mask and a colour (XOR) image, or a 32-bit image with alpha.
#include <cstring>
#include <unordered_map>
#include "host/win/GdiInternal.h"

namespace Gdi {

namespace {

struct TIcon {
    std::shared_ptr<TBitmapObj> Mask;    // 1 bit; twice the height for monochrome icons
    std::shared_ptr<TBitmapObj> Color;   // may be null
    bool IsIcon = true;
    DWORD HotX = 0, HotY = 0;
    int Width() const { return Color ? Color->Width : Mask->Width; }
    int Height() const { return Color ? Color->Height : Mask->Height / 2; }
};

struct TIconTable {
    std::unordered_map<uintptr_t, TIcon> Icons;
    uintptr_t Next = 0x100;
};

TIconTable& Icons() {
    static TIconTable T;
    return T;
}

TIcon* LookupIcon(HICON H) {
    auto& T = Icons().Icons;
    auto It = T.find(reinterpret_cast<uintptr_t>(H));
    return It == T.end() ? nullptr : &It->second;
}

HICON RegisterIcon(TIcon I) {
    TIconTable& T = Icons();
    const uintptr_t H = (T.Next++ << 4) | 0xE;
    T.Icons.emplace(H, std::move(I));
    return reinterpret_cast<HICON>(H);
}

bool HasAlpha(const TBitmapObj& B) {
    if (B.BitCount != 32) return false;
    TRaster R = const_cast<TBitmapObj&>(B).Raster();
    for (int Y = 0; Y < R.Height; ++Y)
        for (int X = 0; X < R.Width; ++X)
            if (R.GetArgb(X, Y) >> 24) return true;
    return false;
}

}  // namespace

}  // namespace Gdi

using namespace Gdi;

HICON CreateIconIndirect(const ICONINFO* Info) {
    if (!Info) return nullptr;
    auto Mask = LookupBitmap(Info->hbmMask);
    auto Color = Info->hbmColor ? LookupBitmap(Info->hbmColor) : nullptr;
    if (!Mask || (Info->hbmColor && !Color)) return nullptr;
    TIcon I;
    I.Mask = Mask->Clone();
    if (Color) I.Color = Color->Clone();
    I.IsIcon = Info->fIcon != FALSE;
    I.HotX = Info->fIcon ? DWORD(I.Width() / 2) : Info->xHotspot;
    I.HotY = Info->fIcon ? DWORD(I.Height() / 2) : Info->yHotspot;
    if (I.Width() <= 0 || I.Height() <= 0) return nullptr;
    return RegisterIcon(std::move(I));
}

BOOL GetIconInfo(HICON Icon, ICONINFO* Info) {
    TIcon* I = LookupIcon(Icon);
    if (!I || !Info) return FALSE;
    Info->fIcon = I->IsIcon ? TRUE : FALSE;
    Info->xHotspot = I->HotX;
    Info->yHotspot = I->HotY;
    Info->hbmMask = static_cast<HBITMAP>(Register(I->Mask->Clone()));
    Info->hbmColor = I->Color ? static_cast<HBITMAP>(Register(I->Color->Clone())) : nullptr;
    return TRUE;
}

HICON CopyIcon(HICON Icon) {
    TIcon* I = LookupIcon(Icon);
    if (!I) return nullptr;
    TIcon C = *I;
    C.Mask = I->Mask->Clone();
    if (I->Color) C.Color = I->Color->Clone();
    return RegisterIcon(std::move(C));
}

BOOL DestroyIcon(HICON Icon) { return Icons().Icons.erase(reinterpret_cast<uintptr_t>(Icon)) ? TRUE : FALSE; }

BOOL DrawIconEx(HDC DC, int X, int Y, HICON Icon, int Width, int Height, UINT, HBRUSH FlickerFreeBrush, UINT Flags) {
    TDC* D = LookupDC(DC);
    TIcon* I = LookupIcon(Icon);
    if (!D || !I) return FALSE;
    if (Width == 0) Width = (Flags & DI_DEFAULTSIZE) ? 32 : I->Width();
    if (Height == 0) Height = (Flags & DI_DEFAULTSIZE) ? 32 : I->Height();
    if (!(Flags & DI_NORMAL)) Flags |= DI_NORMAL;
    if (FlickerFreeBrush) {
        const RECT R(X, Y, X + Width, Y + Height);
        FillRect(DC, &R, FlickerFreeBrush);
    }
    const TRaster R = D->Raster();
    if (!R.Valid()) return TRUE;
    // Stretch by nearest pixel over the destination box.
    const TRect Box = RasterRect(*D, X, Y, X + Width, Y + Height);
    const TRegion Area = D->RasterClip().Intersect(Box);
    const int W = I->Width(), H = I->Height();
    TRaster MR = I->Mask->Raster();
    TRaster CR = I->Color ? I->Color->Raster() : TRaster();
    const bool Alpha = I->Color && (Flags & DI_IMAGE) && HasAlpha(*I->Color);
    for (const TRect& B : Area.Rects())
        for (int PY = B.Top; PY < B.Bottom; ++PY) {
            const int SY = int(int64_t(PY - Box.Top) * H / std::max(1, Box.Height()));
            for (int PX = B.Left; PX < B.Right; ++PX) {
                const int SX = int(int64_t(PX - Box.Left) * W / std::max(1, Box.Width()));
                if (Alpha) {
                    // Straight (not premultiplied) alpha, as icon images store it.
                    const uint32_t S = CR.GetArgb(SX, SY), Dst = R.GetRgb(PX, PY);
                    const uint32_t A = S >> 24;
                    uint32_t Out = 0;
                    for (int C = 0; C < 3; ++C) {
                        const uint32_t SC = (S >> (8 * C)) & 0xFF, DC8 = (Dst >> (8 * C)) & 0xFF;
                        Out |= ((SC * A + DC8 * (255 - A) + 127) / 255) << (8 * C);
                    }
                    R.PutRaw(PX, PY, R.RgbToRaw(Out));
                    continue;
                }
                uint32_t Px = R.GetRgb(PX, PY);
                if (Flags & DI_MASK) {
                    if (!MR.GetRaw(SX, SY)) Px = 0;   // AND with the mask: 0 bits clear
                }
                if (Flags & DI_IMAGE) {
                    const uint32_t Img = CR.Valid() ? CR.GetRgb(SX, SY) : (MR.GetRaw(SX, SY + H) ? 0xFFFFFFu : 0u);
                    Px = (Flags & DI_MASK) ? (Px ^ Img) : Img;
                }
                R.PutRaw(PX, PY, R.RgbToRaw(Px & 0xFFFFFF));
            }
        }
    return TRUE;
}

BOOL DrawIcon(HDC DC, int X, int Y, HICON Icon) { return DrawIconEx(DC, X, Y, Icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE); }
