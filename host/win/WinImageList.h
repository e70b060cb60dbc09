#pragma once
// Image lists: equal-sized images (with an optional mask) kept by the platform and drawn by
// index, normally, transparently, blended with a colour, as their mask, or with an overlay.
#include "host/win/WinGdi.h"

struct _IMAGELIST;
using HIMAGELIST = _IMAGELIST*;

// ImageList_Create flags
constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLORDDB = 0x00FE;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;

// drawing styles
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
constexpr UINT ILD_BLEND25 = 0x0002;
constexpr UINT ILD_FOCUS = ILD_BLEND25;
constexpr UINT ILD_BLEND50 = 0x0004;
constexpr UINT ILD_SELECTED = ILD_BLEND50;
constexpr UINT ILD_BLEND = ILD_BLEND50;
constexpr UINT ILD_MASK = 0x0010;
constexpr UINT ILD_IMAGE = 0x0020;
constexpr UINT ILD_OVERLAYMASK = 0x0F00;
constexpr UINT INDEXTOOVERLAYMASK(UINT Index) { return Index << 8; }


HIMAGELIST ImageList_Create(int Cx, int Cy, UINT Flags, int Initial, int Grow);
BOOL ImageList_Destroy(HIMAGELIST List);
int ImageList_GetImageCount(HIMAGELIST List);
// Grows (with empty images) or shrinks the list.
BOOL ImageList_SetImageCount(HIMAGELIST List, UINT Count);
BOOL ImageList_GetIconSize(HIMAGELIST List, int* Cx, int* Cy);
// A new size empties the list.
BOOL ImageList_SetIconSize(HIMAGELIST List, int Cx, int Cy);
// Adds the images of Image (as many as fit its width side by side); Mask (monochrome: 1 =
// transparent) may be null. The index of the first new image, -1 on failure.
int ImageList_Add(HIMAGELIST List, HBITMAP Image, HBITMAP Mask);
// The mask from a colour: pixels of MaskColor become transparent (and black in the image).
int ImageList_AddMasked(HIMAGELIST List, HBITMAP Image, COLORREF MaskColor);
BOOL ImageList_Replace(HIMAGELIST List, int Index, HBITMAP Image, HBITMAP Mask);
// Index -1 removes every image.
BOOL ImageList_Remove(HIMAGELIST List, int Index);
inline BOOL ImageList_RemoveAll(HIMAGELIST List) { return ImageList_Remove(List, -1); }
// The background colour normal drawing fills masked pixels with (CLR_NONE: transparent).
COLORREF ImageList_SetBkColor(HIMAGELIST List, COLORREF Color);
COLORREF ImageList_GetBkColor(HIMAGELIST List);
// Image Index becomes overlay Overlay (1..15) for INDEXTOOVERLAYMASK.
BOOL ImageList_SetOverlayImage(HIMAGELIST List, int Index, int Overlay);
BOOL ImageList_Draw(HIMAGELIST List, int Index, HDC DC, int X, int Y, UINT Style);
// Bk: background for masked pixels (CLR_DEFAULT: the list's; CLR_NONE: transparent); Fg: the
// blend colour (CLR_DEFAULT: the highlight colour). Dx, Dy: the part drawn (0: whole image).
BOOL ImageList_DrawEx(HIMAGELIST List, int Index, HDC DC, int X, int Y, int Dx, int Dy, COLORREF Bk, COLORREF Fg,
                      UINT Style);
HIMAGELIST ImageList_Duplicate(HIMAGELIST List);
// Copies image Index (32-bit pixels, transparent pixels black) and its mask into new bitmaps.
struct IMAGEINFO {
    HBITMAP hbmImage;
    HBITMAP hbmMask;
    int Unused1;
    int Unused2;
    RECT rcImage;
};
BOOL ImageList_GetImageInfo(HIMAGELIST List, int Index, IMAGEINFO* Info);
