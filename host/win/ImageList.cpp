// Image lists: each image is kept as 32-bit pixels with a mask (true: transparent); drawing
// composes over what the device context shows.
#include "host/win/WinImageList.h"
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <vector>
#include "host/win/Windows.h"

struct _IMAGELIST {
    int Cx = 16;
    int Cy = 16;
    UINT Flags = 0;
    COLORREF Bk = CLR_NONE;
    struct TImage {
        std::vector<uint32_t> Pixels;   // 0xAARRGGBB, alpha as given (32-bit images), top-down
        std::vector<uint8_t> Mask;      // 1: transparent
        bool HasAlpha = false;
    };
    std::vector<TImage> Images;
    int Overlays[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    bool Masked() const { return (Flags & ILC_MASK) != 0; }
};

namespace {
std::set<HIMAGELIST>& Lists() {
    static std::set<HIMAGELIST> L;
    return L;
}

bool Valid(HIMAGELIST L) { return L && Lists().count(L); }

// The pixels of a bitmap, top-down 0xAARRGGBB; false for a stale handle.
bool ReadBitmap(HBITMAP B, int& W, int& H, std::vector<uint32_t>& Pixels) {
    BITMAP Bm;
    if (!B || !GetObject(B, sizeof Bm, &Bm) || Bm.bmWidth <= 0 || Bm.bmHeight <= 0) return false;
    W = Bm.bmWidth;
    H = Bm.bmHeight;
    BITMAPINFO Bi{};
    Bi.bmiHeader.biWidth = W;
    Bi.bmiHeader.biHeight = -H;
    Bi.bmiHeader.biPlanes = 1;
    Bi.bmiHeader.biBitCount = 32;
    Pixels.assign(size_t(W) * size_t(H), 0);
    HDC Dc = CreateCompatibleDC(nullptr);
    const int Lines = GetDIBits(Dc, B, 0, UINT(H), Pixels.data(), &Bi, DIB_RGB_COLORS);
    DeleteDC(Dc);
    return Lines > 0;
}

COLORREF ToColorRef(uint32_t P) { return RGB((P >> 16) & 0xFF, (P >> 8) & 0xFF, P & 0xFF); }
uint32_t FromColorRef(COLORREF C) { return 0xFF000000u | (uint32_t(GetRValue(C)) << 16) | (uint32_t(GetGValue(C)) << 8) | GetBValue(C); }

// Cuts the images out of a strip; Mask (pixels, may be empty) marks transparent ones white.
std::vector<_IMAGELIST::TImage> Cut(const _IMAGELIST& L, int W, int H, const std::vector<uint32_t>& Pixels,
                                    const std::vector<uint32_t>* Mask, const COLORREF* MaskColor) {
    std::vector<_IMAGELIST::TImage> Out;
    const int N = std::max(1, W / std::max(1, L.Cx));
    bool AnyAlpha = false;
    if (L.Flags & ILC_COLOR32)
        for (uint32_t P : Pixels) AnyAlpha = AnyAlpha || (P >> 24) != 0;
    for (int I = 0; I < N; ++I) {
        _IMAGELIST::TImage Img;
        Img.Pixels.assign(size_t(L.Cx) * size_t(L.Cy), 0xFF000000u);
        Img.Mask.assign(Img.Pixels.size(), 0);
        Img.HasAlpha = AnyAlpha;
        for (int Y = 0; Y < std::min(L.Cy, H); ++Y)
            for (int X = 0; X < L.Cx && I * L.Cx + X < W; ++X) {
                const size_t From = size_t(Y) * size_t(W) + size_t(I * L.Cx + X), To = size_t(Y) * size_t(L.Cx) + size_t(X);
                uint32_t P = Pixels[From];
                if (!AnyAlpha) P |= 0xFF000000u;
                bool Clear = false;
                if (Mask && From < Mask->size()) Clear = ((*Mask)[From] & 0xFFFFFF) != 0;
                if (MaskColor && ToColorRef(P) == (*MaskColor & 0xFFFFFF)) Clear = true;
                if (AnyAlpha && (P >> 24) == 0) Clear = true;
                if (Clear && L.Masked()) {
                    Img.Mask[To] = 1;
                    if (MaskColor) P = AnyAlpha ? 0 : 0xFF000000u;   // the image keeps black where the mask is
                }
                Img.Pixels[To] = P;
            }
        Out.push_back(std::move(Img));
    }
    return Out;
}

uint32_t Blend(uint32_t Under, uint32_t Over, unsigned Alpha) {   // Over straight colour, Alpha 0..255
    auto Ch = [&](int Shift) {
        const unsigned A = (Under >> Shift) & 0xFF, B = (Over >> Shift) & 0xFF;
        return ((B * Alpha + A * (255 - Alpha) + 127) / 255) << Shift;
    };
    return 0xFF000000u | Ch(16) | Ch(8) | Ch(0);
}

// Composes image Index over the Dx x Dy pixels in Back (top-down 0xAARRGGBB).
void Compose(const _IMAGELIST& L, int Index, std::vector<uint32_t>& Back, int Dx, int Dy, COLORREF Bk, COLORREF Fg, UINT Style) {
    const auto& Img = L.Images[size_t(Index)];
    const bool UseMask = L.Masked() && (Style & ILD_TRANSPARENT || Bk == CLR_NONE);
    const unsigned BlendBy = (Style & ILD_BLEND50) ? 128 : (Style & ILD_BLEND25) ? 64 : 0;
    const uint32_t BlendColour = FromColorRef(Fg == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : Fg);
    for (int Y = 0; Y < Dy; ++Y)
        for (int X = 0; X < Dx; ++X) {
            const size_t S = size_t(Y) * size_t(L.Cx) + size_t(X);
            uint32_t& D = Back[size_t(Y) * size_t(Dx) + size_t(X)];
            const bool Clear = L.Masked() && Img.Mask[S];
            if (Style & ILD_MASK) {
                D = Clear ? 0xFFFFFFFFu : 0xFF000000u;
                continue;
            }
            if (Clear) {
                if (!UseMask) D = FromColorRef(Bk);
                continue;
            }
            const uint32_t P = Img.Pixels[S];
            uint32_t Out;
            if (Img.HasAlpha) {
                const unsigned A = P >> 24;
                Out = Blend(D, P, A);
            } else {
                Out = P | 0xFF000000u;
            }
            if (BlendBy) Out = Blend(Out, BlendColour, BlendBy);
            D = Out;
        }
}

// Reads the Dx x Dy pixels at (X, Y) of a DC into Back, composes, writes them back.
bool DrawOn(HDC DC, int X, int Y, int Dx, int Dy, const std::function<void(std::vector<uint32_t>&)>& Draw) {
    BITMAPINFO Bi{};
    Bi.bmiHeader.biWidth = Dx;
    Bi.bmiHeader.biHeight = -Dy;
    Bi.bmiHeader.biPlanes = 1;
    Bi.bmiHeader.biBitCount = 32;
    void* Bits = nullptr;
    HBITMAP Tmp = CreateDIBSection(DC, &Bi, DIB_RGB_COLORS, &Bits, nullptr, 0);
    if (!Tmp) return false;
    HDC Mem = CreateCompatibleDC(DC);
    HGDIOBJ Old = SelectObject(Mem, Tmp);
    BitBlt(Mem, 0, 0, Dx, Dy, DC, X, Y, SRCCOPY);
    std::vector<uint32_t> Back(static_cast<uint32_t*>(Bits), static_cast<uint32_t*>(Bits) + size_t(Dx) * size_t(Dy));
    Draw(Back);
    std::memcpy(Bits, Back.data(), Back.size() * 4);
    BitBlt(DC, X, Y, Dx, Dy, Mem, 0, 0, SRCCOPY);
    SelectObject(Mem, Old);
    DeleteDC(Mem);
    DeleteObject(Tmp);
    return true;
}
}  // namespace

HIMAGELIST ImageList_Create(int Cx, int Cy, UINT Flags, int Initial, int) {
    if (Cx <= 0 || Cy <= 0 || Cx > 4096 || Cy > 4096) return nullptr;
    auto* L = new _IMAGELIST;
    L->Cx = Cx;
    L->Cy = Cy;
    L->Flags = Flags;
    L->Images.reserve(size_t(std::clamp(Initial, 0, 1024)));
    Lists().insert(L);
    return L;
}

BOOL ImageList_Destroy(HIMAGELIST L) {
    if (!Valid(L)) return FALSE;
    Lists().erase(L);
    delete L;
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST L) { return Valid(L) ? int(L->Images.size()) : 0; }

BOOL ImageList_SetImageCount(HIMAGELIST L, UINT Count) {
    if (!Valid(L)) return FALSE;
    _IMAGELIST::TImage Empty;
    Empty.Pixels.assign(size_t(L->Cx) * size_t(L->Cy), 0xFF000000u);
    Empty.Mask.assign(Empty.Pixels.size(), 0);
    L->Images.resize(Count, Empty);
    return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST L, int* Cx, int* Cy) {
    if (!Valid(L) || !Cx || !Cy) return FALSE;
    *Cx = L->Cx;
    *Cy = L->Cy;
    return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST L, int Cx, int Cy) {
    if (!Valid(L) || Cx <= 0 || Cy <= 0) return FALSE;
    L->Cx = Cx;
    L->Cy = Cy;
    L->Images.clear();
    return TRUE;
}

int ImageList_Add(HIMAGELIST L, HBITMAP Image, HBITMAP Mask) {
    int W, H, MW, MH;
    std::vector<uint32_t> Pixels, MaskPixels;
    if (!Valid(L) || !ReadBitmap(Image, W, H, Pixels)) return -1;
    const bool HasMask = Mask && ReadBitmap(Mask, MW, MH, MaskPixels) && MW == W && MH == H;
    const int First = int(L->Images.size());
    for (auto& I : Cut(*L, W, H, Pixels, HasMask ? &MaskPixels : nullptr, nullptr)) L->Images.push_back(std::move(I));
    return First;
}

int ImageList_AddMasked(HIMAGELIST L, HBITMAP Image, COLORREF MaskColor) {
    int W, H;
    std::vector<uint32_t> Pixels;
    if (!Valid(L) || !ReadBitmap(Image, W, H, Pixels)) return -1;
    const int First = int(L->Images.size());
    const COLORREF Key = MaskColor & 0xFFFFFF;
    for (auto& I : Cut(*L, W, H, Pixels, nullptr, &Key)) L->Images.push_back(std::move(I));
    return First;
}

BOOL ImageList_Replace(HIMAGELIST L, int Index, HBITMAP Image, HBITMAP Mask) {
    int W, H, MW, MH;
    std::vector<uint32_t> Pixels, MaskPixels;
    if (!Valid(L) || Index < 0 || Index >= int(L->Images.size()) || !ReadBitmap(Image, W, H, Pixels)) return FALSE;
    const bool HasMask = Mask && ReadBitmap(Mask, MW, MH, MaskPixels) && MW == W && MH == H;
    auto Cut1 = Cut(*L, W, H, Pixels, HasMask ? &MaskPixels : nullptr, nullptr);
    L->Images[size_t(Index)] = std::move(Cut1.front());
    return TRUE;
}

BOOL ImageList_Remove(HIMAGELIST L, int Index) {
    if (!Valid(L)) return FALSE;
    if (Index == -1) {
        L->Images.clear();
        return TRUE;
    }
    if (Index < 0 || Index >= int(L->Images.size())) return FALSE;
    L->Images.erase(L->Images.begin() + Index);
    return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST L, COLORREF Color) {
    if (!Valid(L)) return CLR_NONE;
    const COLORREF Old = L->Bk;
    L->Bk = Color;
    return Old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST L) { return Valid(L) ? L->Bk : CLR_NONE; }

BOOL ImageList_SetOverlayImage(HIMAGELIST L, int Index, int Overlay) {
    if (!Valid(L) || Overlay < 1 || Overlay > 15 || Index < 0 || Index >= int(L->Images.size())) return FALSE;
    L->Overlays[Overlay] = Index;
    return TRUE;
}

BOOL ImageList_DrawEx(HIMAGELIST L, int Index, HDC DC, int X, int Y, int Dx, int Dy, COLORREF Bk, COLORREF Fg, UINT Style) {
    if (!Valid(L) || !DC || Index < 0 || Index >= int(L->Images.size())) return FALSE;
    Dx = Dx <= 0 ? L->Cx : std::min(Dx, L->Cx);
    Dy = Dy <= 0 ? L->Cy : std::min(Dy, L->Cy);
    if (Bk == CLR_DEFAULT) Bk = L->Bk;
    const int Overlay = int((Style & ILD_OVERLAYMASK) >> 8);
    return DrawOn(DC, X, Y, Dx, Dy, [&](std::vector<uint32_t>& Back) {
               Compose(*L, Index, Back, Dx, Dy, Bk, Fg, Style & ~ILD_OVERLAYMASK);
               if (Overlay > 0 && L->Overlays[Overlay] >= 0 && L->Overlays[Overlay] < int(L->Images.size()) && !(Style & ILD_MASK))
                   Compose(*L, L->Overlays[Overlay], Back, Dx, Dy, CLR_NONE, Fg, ILD_TRANSPARENT);
           })
               ? TRUE
               : FALSE;
}

BOOL ImageList_Draw(HIMAGELIST L, int Index, HDC DC, int X, int Y, UINT Style) {
    return ImageList_DrawEx(L, Index, DC, X, Y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, Style);
}

HIMAGELIST ImageList_Duplicate(HIMAGELIST L) {
    if (!Valid(L)) return nullptr;
    auto* Copy = new _IMAGELIST(*L);
    Lists().insert(Copy);
    return Copy;
}

BOOL ImageList_GetImageInfo(HIMAGELIST L, int Index, IMAGEINFO* Info) {
    if (!Valid(L) || !Info || Index < 0 || Index >= int(L->Images.size())) return FALSE;
    const auto& Img = L->Images[size_t(Index)];
    BITMAPINFO Bi{};
    Bi.bmiHeader.biWidth = L->Cx;
    Bi.bmiHeader.biHeight = -L->Cy;
    Bi.bmiHeader.biPlanes = 1;
    Bi.bmiHeader.biBitCount = 32;
    void* Bits = nullptr;
    Info->hbmImage = CreateDIBSection(nullptr, &Bi, DIB_RGB_COLORS, &Bits, nullptr, 0);
    if (!Info->hbmImage) return FALSE;
    std::memcpy(Bits, Img.Pixels.data(), Img.Pixels.size() * 4);
    Info->hbmMask = nullptr;
    if (L->Masked()) {
        Info->hbmMask = CreateDIBSection(nullptr, &Bi, DIB_RGB_COLORS, &Bits, nullptr, 0);
        auto* M = static_cast<uint32_t*>(Bits);
        for (size_t I = 0; I < Img.Mask.size(); ++I) M[I] = Img.Mask[I] ? 0xFFFFFFFFu : 0xFF000000u;
    }
    Info->Unused1 = Info->Unused2 = 0;
    Info->rcImage = RECT{0, 0, L->Cx, L->Cy};
    return TRUE;
}
