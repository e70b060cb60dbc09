// Buffered painting: drawing into an off-screen 32-bit buffer that is copied to its target at the end.
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include "host/win/UxThemeInternal.h"

using namespace UxTheme;

namespace {

struct TPaintBuffer {
    HDC Target = nullptr;
    RECT TargetRect;        // logical coordinates of Target
    HDC Memory = nullptr;
    HBITMAP Bitmap = nullptr;
    HGDIOBJ OldBitmap = nullptr;
    uint32_t* Bits = nullptr;
    int Width = 0, Height = 0;
    bool Blend = false;
    BLENDFUNCTION BlendFunction;
};

struct TBuffers {
    std::mutex Lock;
    std::map<uintptr_t, TPaintBuffer> Open;
    uintptr_t Next = 0x5B000;
    int InitCount = 0;
};

TBuffers& Buffers() {
    static TBuffers B;
    return B;
}

TPaintBuffer* FindBuffer(HPAINTBUFFER Handle) {
    TBuffers& B = Buffers();
    std::lock_guard<std::mutex> G(B.Lock);
    auto It = B.Open.find(reinterpret_cast<uintptr_t>(Handle));
    return It == B.Open.end() ? nullptr : &It->second;
}

// The part of the buffer a rectangle (buffer DC logical coordinates; null: all) covers, in pixels.
bool PixelSpan(const TPaintBuffer& P, const RECT* Rect, RECT& Span) {
    Span = RECT{0, 0, P.Width, P.Height};
    if (!Rect) return true;
    RECT R{Rect->Left - P.TargetRect.Left, Rect->Top - P.TargetRect.Top, Rect->Right - P.TargetRect.Left,
           Rect->Bottom - P.TargetRect.Top};
    Span = RECT{std::max(0, R.Left), std::max(0, R.Top), std::min(P.Width, R.Right), std::min(P.Height, R.Bottom)};
    return Span.Right > Span.Left && Span.Bottom > Span.Top;
}

}  // namespace

HRESULT BufferedPaintInit() {
    TBuffers& B = Buffers();
    std::lock_guard<std::mutex> G(B.Lock);
    ++B.InitCount;
    return S_OK;
}

HRESULT BufferedPaintUnInit() {
    TBuffers& B = Buffers();
    std::lock_guard<std::mutex> G(B.Lock);
    if (B.InitCount > 0) --B.InitCount;
    return S_OK;
}

HPAINTBUFFER BeginBufferedPaint(HDC TargetDC, const RECT* Target, BP_BUFFERFORMAT, BP_PAINTPARAMS* Params,
                                HDC* BufferDC) {
    if (BufferDC) *BufferDC = nullptr;
    if (!TargetDC || !Target || Target->Right <= Target->Left || Target->Bottom <= Target->Top) return nullptr;
    TPaintBuffer P;
    P.Target = TargetDC;
    P.TargetRect = *Target;
    P.Width = Target->Right - Target->Left;
    P.Height = Target->Bottom - Target->Top;
    if (int64_t(P.Width) * P.Height > 16 * 1024 * 1024) return nullptr;
    BITMAPINFO Info{};
    Info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    Info.bmiHeader.biWidth = P.Width;
    Info.bmiHeader.biHeight = -P.Height;
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 32;
    void* Bits = nullptr;
    P.Bitmap = CreateDIBSection(TargetDC, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    if (!P.Bitmap || !Bits) return nullptr;
    P.Bits = static_cast<uint32_t*>(Bits);
    P.Memory = CreateCompatibleDC(TargetDC);
    P.OldBitmap = SelectObject(P.Memory, P.Bitmap);
    // The buffer DC draws in the target's logical coordinates and with its font and colours.
    SetWindowOrgEx(P.Memory, Target->Left, Target->Top, nullptr);
    SelectObject(P.Memory, GetCurrentObject(TargetDC, OBJ_FONT));
    SelectObject(P.Memory, GetCurrentObject(TargetDC, OBJ_BRUSH));
    SelectObject(P.Memory, GetCurrentObject(TargetDC, OBJ_PEN));
    SetTextColor(P.Memory, GetTextColor(TargetDC));
    SetBkColor(P.Memory, GetBkColor(TargetDC));
    SetBkMode(P.Memory, GetBkMode(TargetDC));
    const DWORD Flags = Params ? Params->dwFlags : 0;
    // A fresh buffer is cleared to transparent black with BPPF_ERASE (and always, as the memory
    // comes zeroed); the excluded rectangle is not copied back.
    if (Flags & BPPF_ERASE) std::fill(P.Bits, P.Bits + size_t(P.Width) * P.Height, 0u);
    if (Params && Params->pBlendFunction) {
        P.Blend = true;
        P.BlendFunction = *Params->pBlendFunction;
    }
    TBuffers& B = Buffers();
    std::lock_guard<std::mutex> G(B.Lock);
    const uintptr_t Id = ++B.Next;
    B.Open[Id] = P;
    if (BufferDC) *BufferDC = P.Memory;
    return reinterpret_cast<HPAINTBUFFER>(Id);
}

HRESULT EndBufferedPaint(HPAINTBUFFER Handle, BOOL UpdateTarget) {
    TPaintBuffer P;
    {
        TBuffers& B = Buffers();
        std::lock_guard<std::mutex> G(B.Lock);
        auto It = B.Open.find(reinterpret_cast<uintptr_t>(Handle));
        if (It == B.Open.end()) return E_INVALIDARG;
        P = It->second;
        B.Open.erase(It);
    }
    if (UpdateTarget) {
        SetWindowOrgEx(P.Memory, 0, 0, nullptr);
        const RECT& T = P.TargetRect;
        if (P.Blend) AlphaBlend(P.Target, T.Left, T.Top, P.Width, P.Height, P.Memory, 0, 0, P.Width, P.Height, P.BlendFunction);
        else BitBlt(P.Target, T.Left, T.Top, P.Width, P.Height, P.Memory, 0, 0, SRCCOPY);
    }
    SelectObject(P.Memory, GetStockObject(SYSTEM_FONT));
    SelectObject(P.Memory, GetStockObject(WHITE_BRUSH));
    SelectObject(P.Memory, GetStockObject(BLACK_PEN));
    SelectObject(P.Memory, P.OldBitmap);
    DeleteDC(P.Memory);
    DeleteObject(P.Bitmap);
    return S_OK;
}

HDC GetBufferedPaintDC(HPAINTBUFFER Handle) {
    const TPaintBuffer* P = FindBuffer(Handle);
    return P ? P->Memory : nullptr;
}

HDC GetBufferedPaintTargetDC(HPAINTBUFFER Handle) {
    const TPaintBuffer* P = FindBuffer(Handle);
    return P ? P->Target : nullptr;
}

HRESULT GetBufferedPaintTargetRect(HPAINTBUFFER Handle, RECT* Rect) {
    const TPaintBuffer* P = FindBuffer(Handle);
    if (!P || !Rect) return E_INVALIDARG;
    *Rect = P->TargetRect;
    return S_OK;
}

HRESULT GetBufferedPaintBits(HPAINTBUFFER Handle, RGBQUAD** Bits, int* RowPixels) {
    const TPaintBuffer* P = FindBuffer(Handle);
    if (!P || !Bits || !RowPixels) return E_INVALIDARG;
    *Bits = reinterpret_cast<RGBQUAD*>(P->Bits);
    *RowPixels = P->Width;
    return S_OK;
}

HRESULT BufferedPaintClear(HPAINTBUFFER Handle, const RECT* Rect) {
    const TPaintBuffer* P = FindBuffer(Handle);
    if (!P) return E_INVALIDARG;
    RECT S;
    if (!PixelSpan(*P, Rect, S)) return S_OK;
    for (int Y = S.Top; Y < S.Bottom; ++Y) std::fill(P->Bits + size_t(Y) * P->Width + S.Left, P->Bits + size_t(Y) * P->Width + S.Right, 0u);
    return S_OK;
}

HRESULT BufferedPaintSetAlpha(HPAINTBUFFER Handle, const RECT* Rect, BYTE Alpha) {
    const TPaintBuffer* P = FindBuffer(Handle);
    if (!P) return E_INVALIDARG;
    RECT S;
    if (!PixelSpan(*P, Rect, S)) return S_OK;
    for (int Y = S.Top; Y < S.Bottom; ++Y)
        for (int X = S.Left; X < S.Right; ++X) {
            uint32_t& Px = P->Bits[size_t(Y) * P->Width + X];
            Px = (Px & 0x00FFFFFFu) | (uint32_t(Alpha) << 24);
        }
    return S_OK;
}
