// Themed drawing: backgrounds through the desktop's style, text, edges and the parent's background.
#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <map>
#include <tuple>
#include <mutex>
#include <vector>
#include "host/win/UxThemeInternal.h"
#include "host/win/WinUser.h"

namespace UxTheme {

bool BlendPixels(HDC DC, const RECT& Rect, const uint32_t* Pixels, int Width, int Height, const RECT* Clip) {
    BITMAPINFO Info{};
    Info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    Info.bmiHeader.biWidth = Width;
    Info.bmiHeader.biHeight = -Height;   // top-down
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 32;
    Info.bmiHeader.biCompression = BI_RGB;
    void* Bits = nullptr;
    HBITMAP Bitmap = CreateDIBSection(DC, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    if (!Bitmap || !Bits) return false;
    std::memcpy(Bits, Pixels, static_cast<size_t>(Width) * static_cast<size_t>(Height) * 4);
    HDC Memory = CreateCompatibleDC(DC);
    HGDIOBJ Old = SelectObject(Memory, Bitmap);
    const int Saved = Clip ? SaveDC(DC) : 0;
    if (Clip) IntersectClipRect(DC, Clip->Left, Clip->Top, Clip->Right, Clip->Bottom);
    BLENDFUNCTION Blend;
    Blend.BlendOp = AC_SRC_OVER;
    Blend.SourceConstantAlpha = 255;
    Blend.AlphaFormat = AC_SRC_ALPHA;
    const BOOL Done = AlphaBlend(DC, Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top, Memory, 0, 0,
                                 Width, Height, Blend);
    if (Clip) RestoreDC(DC, Saved);
    SelectObject(Memory, Old);
    DeleteDC(Memory);
    DeleteObject(Bitmap);
    return Done != FALSE;
}

namespace {

constexpr int64_t MaxPixels = 16 * 1024 * 1024;

// The part drawn at the rectangle's size in device pixels (so that scaled mapping modes draw sharp).
HRESULT DrawPart(const TThemeData& Theme, HDC DC, int Part, int State, const RECT& Rect, const RECT* Clip) {
    Platform::TStyleRequest Request;
    const TPartKind Kind = MapPart(Theme.Class, Part, State, Request);
    if (Kind == TPartKind::Undefined) return E_INVALIDARG;
    if (Kind == TPartKind::Empty) return S_OK;
    POINT Corners[2] = {{Rect.Left, Rect.Top}, {Rect.Right, Rect.Bottom}};
    LPtoDP(DC, Corners, 2);
    const int W = std::abs(Corners[1].X - Corners[0].X), H = std::abs(Corners[1].Y - Corners[0].Y);
    if (W <= 0 || H <= 0 || Rect.Right <= Rect.Left || Rect.Bottom <= Rect.Top) return S_OK;
    if (int64_t(W) * H > MaxPixels) return E_OUTOFMEMORY;
    std::vector<uint32_t> Pixels(static_cast<size_t>(W) * static_cast<size_t>(H), 0);
    if (!Platform::DrawStyleElement(Request, Pixels.data(), W, H)) return E_FAIL;
    return BlendPixels(DC, Rect, Pixels.data(), W, H, Clip) ? S_OK : E_FAIL;
}

// Whether the part leaves pixels unpainted, found by drawing it once (per class, part and state).
bool LeavesPixelsUnpainted(TClass Class, int Part, int State) {
    static std::mutex Lock;
    static std::map<std::tuple<int, int, int>, bool> Known;
    const auto Key = std::make_tuple(int(Class), Part, State);
    {
        std::lock_guard<std::mutex> G(Lock);
        auto It = Known.find(Key);
        if (It != Known.end()) return It->second;
    }
    Platform::TStyleRequest Request;
    bool Transparent = false;
    const TPartKind Kind = MapPart(Class, Part, State, Request);
    if (Kind == TPartKind::Empty) Transparent = true;
    else if (Kind == TPartKind::Drawn) {
        constexpr int W = 48, H = 24;
        std::vector<uint32_t> Pixels(W * H, 0);
        Platform::DrawStyleElement(Request, Pixels.data(), W, H);
        Transparent = std::any_of(Pixels.begin(), Pixels.end(), [](uint32_t P) { return (P >> 24) != 0xFF; });
    }
    std::lock_guard<std::mutex> G(Lock);
    Known[Key] = Transparent;
    return Transparent;
}

}  // namespace
}  // namespace UxTheme

using namespace UxTheme;

HRESULT DrawThemeBackground(HTHEME Theme, HDC DC, int PartId, int StateId, const RECT* Rect, const RECT* Clip) {
    const TThemeData* Data = Find(Theme);
    if (!Data || !DC || !Rect) return E_INVALIDARG;
    return DrawPart(*Data, DC, PartId, StateId, *Rect, Clip);
}

HRESULT DrawThemeBackgroundEx(HTHEME Theme, HDC DC, int PartId, int StateId, const RECT* Rect, const DTBGOPTS* Options) {
    const bool ClipIt = Options && (Options->dwFlags & DTBG_CLIPRECT);
    return DrawThemeBackground(Theme, DC, PartId, StateId, Rect, ClipIt ? &Options->rcClip : nullptr);
}

HRESULT DrawThemeText(HTHEME Theme, HDC DC, int PartId, int StateId, LPCWSTR Text, int CharCount, DWORD TextFlags,
                      DWORD TextFlags2, const RECT* Rect) {
    const TThemeData* Data = Find(Theme);
    if (!Data || !DC || !Text || !Rect) return E_INVALIDARG;
    if (!IsThemePartDefined(Theme, PartId, 0) && !IsThemePartDefined(Theme, PartId, StateId)) return E_INVALIDARG;
    const COLORREF Color = (TextFlags2 & DTT_GRAYED) ? StyleColorRef(Platform::TStyleColor::Text, true)
                                                      : TextColor(Data->Class, PartId, StateId);
    const COLORREF OldColor = SetTextColor(DC, Color);
    const int OldMode = SetBkMode(DC, TRANSPARENT);
    RECT R = *Rect;
    const int Height = DrawText(DC, Text, CharCount, &R, TextFlags);
    SetBkMode(DC, OldMode);
    SetTextColor(DC, OldColor);
    return Height > 0 || CharCount == 0 || (Text[0] == 0 && CharCount < 0) ? S_OK : E_FAIL;
}

HRESULT DrawThemeEdge(HTHEME Theme, HDC DC, int PartId, int StateId, const RECT* DestRect, UINT Edge, UINT Flags,
                      RECT* ContentRect) {
    const TThemeData* Data = Find(Theme);
    if (!Data || !DC || !DestRect) return E_INVALIDARG;
    if (!IsThemePartDefined(Theme, PartId, StateId)) return E_INVALIDARG;
    using Platform::TStyleColor;
    // The classic edge's four lines in the theme's colours.
    const COLORREF Light = StyleColorRef(TStyleColor::Light), Mid = StyleColorRef(TStyleColor::Mid);
    const COLORREF Dark = StyleColorRef(TStyleColor::Dark), Face = StyleColorRef(TStyleColor::Button);
    RECT R = *DestRect;
    auto Line = [DC](COLORREF C, int X0, int Y0, int X1, int Y1) {
        RECT L{X0, Y0, X1, Y1};
        HBRUSH B = CreateSolidBrush(C);
        FillRect(DC, &L, B);
        DeleteObject(B);
    };
    auto Ring = [&](COLORREF TopLeft, COLORREF BottomRight) {
        if (R.Right <= R.Left || R.Bottom <= R.Top) return;
        if (Flags & BF_LEFT) Line(TopLeft, R.Left, R.Top, R.Left + 1, R.Bottom);
        if (Flags & BF_TOP) Line(TopLeft, R.Left, R.Top, R.Right, R.Top + 1);
        if (Flags & BF_RIGHT) Line(BottomRight, R.Right - 1, R.Top, R.Right, R.Bottom);
        if (Flags & BF_BOTTOM) Line(BottomRight, R.Left, R.Bottom - 1, R.Right, R.Bottom);
        if (Flags & BF_LEFT) ++R.Left;
        if (Flags & BF_TOP) ++R.Top;
        if (Flags & BF_RIGHT) --R.Right;
        if (Flags & BF_BOTTOM) --R.Bottom;
    };
    if (Edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER))
        Ring((Edge & BDR_RAISEDOUTER) ? Light : Mid, (Edge & BDR_RAISEDOUTER) ? Dark : Light);
    if (Edge & (BDR_RAISEDINNER | BDR_SUNKENINNER))
        Ring((Edge & BDR_RAISEDINNER) ? Light : Dark, (Edge & BDR_RAISEDINNER) ? Mid : Light);
    if ((Flags & BF_MIDDLE) && R.Right > R.Left && R.Bottom > R.Top) Line(Face, R.Left, R.Top, R.Right, R.Bottom);
    if (ContentRect) *ContentRect = (Flags & BF_ADJUST) ? R : *DestRect;
    return S_OK;
}

HRESULT DrawThemeIcon(HTHEME Theme, HDC DC, int, int, const RECT* Rect, HIMAGELIST ImageList, int) {
    if (!Find(Theme) || !DC || !Rect || !ImageList) return E_INVALIDARG;
    return E_NOTIMPL;   // image lists draw their own images; nothing themed is added to them
}

HRESULT DrawThemeParentBackgroundEx(HWND Window, HDC DC, DWORD Flags, const RECT* Rect) {
    HWND Parent = Window ? GetParent(Window) : nullptr;
    if (!Parent || !DC) return E_FAIL;
    RECT Area;
    if (Rect) Area = *Rect;
    else GetClientRect(Window, &Area);
    POINT Offset{0, 0};
    MapWindowPoints(Window, Parent, &Offset, 1);
    const int Saved = SaveDC(DC);
    IntersectClipRect(DC, Area.Left, Area.Top, Area.Right, Area.Bottom);
    OffsetWindowOrgEx(DC, Offset.X, Offset.Y, nullptr);
    if (Flags & DTPB_USECTLCOLORSTATIC) {
        HBRUSH Brush = reinterpret_cast<HBRUSH>(SendMessage(Parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(DC),
                                                            reinterpret_cast<LPARAM>(Window)));
        RECT Fill = Area;
        Fill.Left += Offset.X; Fill.Right += Offset.X;
        Fill.Top += Offset.Y; Fill.Bottom += Offset.Y;
        if (Brush) FillRect(DC, &Fill, Brush);
    } else {
        SendMessage(Parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), 0);
        if (!(Flags & DTPB_USEERASEBKGND)) SendMessage(Parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(DC), PRF_CLIENT);
    }
    RestoreDC(DC, Saved);
    return S_OK;
}

HRESULT DrawThemeParentBackground(HWND Window, HDC DC, const RECT* Rect) {
    return DrawThemeParentBackgroundEx(Window, DC, 0, Rect);
}

BOOL IsThemePartDefined(HTHEME Theme, int PartId, int StateId) {
    const TThemeData* Data = Find(Theme);
    if (!Data) return FALSE;
    Platform::TStyleRequest R;
    if (StateId == 0) {   // any state of the part
        for (int S = 1; S <= 20; ++S)
            if (MapPart(Data->Class, PartId, S, R) != TPartKind::Undefined) return TRUE;
        return FALSE;
    }
    return MapPart(Data->Class, PartId, StateId, R) != TPartKind::Undefined;
}

BOOL IsThemeBackgroundPartiallyTransparent(HTHEME Theme, int PartId, int StateId) {
    const TThemeData* Data = Find(Theme);
    if (!Data) return FALSE;
    return LeavesPixelsUnpainted(Data->Class, PartId, StateId == 0 ? 1 : StateId);
}
