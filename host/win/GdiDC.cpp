// Device contexts: the table, surface/memory/display DCs, selection and the drawing state.
#include <QGuiApplication>
#include <QScreen>
#include <unordered_map>
#include "host/platform/Platform.h"
#include "host/rtl/Strings.h"
#include "host/win/DesktopSettings.h"
#include "host/win/GdiInternal.h"
#include "host/win/GdiPrinterInternal.h"

namespace Gdi {

namespace {

struct TDCTable {
    std::unordered_map<uintptr_t, std::unique_ptr<TDC>> DCs;
    uintptr_t Next = 0x100;
};

TDCTable& DCTable() {
    static TDCTable T;
    return T;
}

void InitState(TDCState& S) {
    S.PenHandle = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    S.Pen = LookupPen(S.PenHandle);
    S.BrushHandle = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    S.Brush = LookupBrush(S.BrushHandle);
    S.FontHandle = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    S.Font = LookupFont(S.FontHandle);
    S.PaletteHandle = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
}

TSize ScreenSize() {
    Platform::EnsureApplication();
    if (QScreen* S = QGuiApplication::primaryScreen()) {
        const QRect G = S->geometry();
        if (G.width() > 0 && G.height() > 0) return {G.width(), G.height()};
    }
    return {1024, 768};
}

// Coordinates far outside any surface are pinned, so that they stay whole numbers.
int RoundToInt(double V) { return int(std::clamp(std::floor(V + 0.5), -1073741824.0, 1073741824.0)); }

}  // namespace

HDC RegisterDC(std::unique_ptr<TDC> DC) {
    TDCTable& T = DCTable();
    const uintptr_t H = (T.Next++ << 4) | 0xD;
    InitState(DC->S);
    T.DCs.emplace(H, std::move(DC));
    return reinterpret_cast<HDC>(H);
}

TDC* LookupDC(HDC DC) {
    if (!DC) return nullptr;
    TDCTable& T = DCTable();
    auto It = T.DCs.find(reinterpret_cast<uintptr_t>(DC));
    return It == T.DCs.end() ? nullptr : It->second.get();
}

int CompatibleBitCount(const TDC* DC) {
    if (DC && DC->Kind == TDCKind::Memory && DC->S.Bitmap) return DC->S.Bitmap->BitCount;
    return 32;
}

TMatrix TMatrix::Then(const TMatrix& B) const {
    TMatrix R;
    R.M11 = M11 * B.M11 + M12 * B.M21;
    R.M12 = M11 * B.M12 + M12 * B.M22;
    R.M21 = M21 * B.M11 + M22 * B.M21;
    R.M22 = M21 * B.M12 + M22 * B.M22;
    R.Dx = Dx * B.M11 + Dy * B.M21 + B.Dx;
    R.Dy = Dx * B.M12 + Dy * B.M22 + B.Dy;
    return R;
}

bool TMatrix::Invert(TMatrix& Out) const {
    const double D = M11 * M22 - M12 * M21;
    if (std::fabs(D) < 1e-12) return false;
    Out.M11 = M22 / D;
    Out.M12 = -M12 / D;
    Out.M21 = -M21 / D;
    Out.M22 = M11 / D;
    Out.Dx = -(Dx * Out.M11 + Dy * Out.M21);
    Out.Dy = -(Dx * Out.M12 + Dy * Out.M22);
    return true;
}

TRaster TDC::Raster() const {
    TRaster R;
    if (Kind == TDCKind::Surface && Surface && Surface->Width > 0 && Surface->Height > 0 &&
        Surface->Pixels.size() >= size_t(Surface->Width) * size_t(Surface->Height)) {
        R.Top = reinterpret_cast<uint8_t*>(Surface->Pixels.data());
        R.Stride = ptrdiff_t(Surface->Width) * 4;
        R.Width = Surface->Width;
        R.Height = Surface->Height;
        R.BitCount = 32;
        R.Masks[0] = 0xFF0000; R.Masks[1] = 0xFF00; R.Masks[2] = 0xFF;
        R.OpaqueAlpha = true;
    } else if (Kind == TDCKind::Memory && S.Bitmap) {
        R = S.Bitmap->Raster();
    }
    return R;
}

const TRegion& TDC::RasterClip() const {
    static const TRegion Nothing;
    const TRaster R = Raster();
    if (!R.Valid()) return Nothing;
    for (int I = 0; I < 2; ++I) {
        const TClipCache& C0 = ClipCache[I];
        if (C0.Valid && C0.Kind == Kind && C0.Width == R.Width && C0.Height == R.Height && C0.Origin == Origin &&
            C0.Visible == Visible && C0.Clip.has_value() == S.Clip.has_value() && (!S.Clip || *C0.Clip == *S.Clip)) {
            LatestClip = I;
            return C0.Result;
        }
    }
    TRegion Area(TRect(0, 0, R.Width, R.Height));
    if (Kind == TDCKind::Surface) Area = TRegion::Combine(Area, Visible, RGN_AND);
    if (S.Clip) {
        TRegion C = *S.Clip;
        C.Offset(Origin.X, Origin.Y);
        Area = TRegion::Combine(Area, C, RGN_AND);
    }
    LatestClip = 1 - LatestClip;
    ClipCache[LatestClip] = TClipCache{true, Kind, R.Width, R.Height, Origin, Visible, S.Clip, std::move(Area)};
    return ClipCache[LatestClip].Result;
}

TMatrix TDC::Transform() const {
    TMatrix M;
    if (S.GraphicsMode == GM_ADVANCED) {
        M.M11 = S.World.eM11; M.M12 = S.World.eM12; M.M21 = S.World.eM21; M.M22 = S.World.eM22;
        M.Dx = S.World.eDx; M.Dy = S.World.eDy;
    }
    TMatrix Page;
    const double SX = S.MapMode == MM_TEXT ? 1.0 : double(S.ViewportExt.cx) / double(S.WindowExt.cx);
    const double SY = S.MapMode == MM_TEXT ? 1.0 : double(S.ViewportExt.cy) / double(S.WindowExt.cy);
    Page.M11 = SX;
    Page.M22 = SY;
    Page.Dx = -S.WindowOrg.X * SX + S.ViewportOrg.X + Origin.X;
    Page.Dy = -S.WindowOrg.Y * SY + S.ViewportOrg.Y + Origin.Y;
    return M.Then(Page);
}

TPoint TDC::ToRaster(int X, int Y) const { return ToRaster(double(X), double(Y)); }

TPoint TDC::ToRaster(double X, double Y) const {
    const TMatrix M = Transform();
    return {RoundToInt(M.X(X, Y)), RoundToInt(M.Y(X, Y))};
}

double TDC::ScaleX() const {
    const TMatrix M = Transform();
    return std::sqrt(M.M11 * M.M11 + M.M12 * M.M12);
}

double TDC::ScaleY() const {
    const TMatrix M = Transform();
    return std::sqrt(M.M21 * M.M21 + M.M22 * M.M22);
}

bool TDC::Identity() const {
    const TMatrix M = Transform();
    return M.M11 == 1 && M.M22 == 1 && M.M12 == 0 && M.M21 == 0 && M.Dx == Origin.X && M.Dy == Origin.Y;
}

COLORREF TDC::PenColor() const {
    if (!S.Pen) return 0;
    return S.Pen->DCPen ? S.DCPenColor : S.Pen->Color;
}

COLORREF TDC::BrushColor() const {
    if (!S.Brush) return 0;
    return S.Brush->DCBrush ? S.DCBrushColor : S.Brush->Color;
}

}  // namespace Gdi

using namespace Gdi;

// ---- creation ------------------------------------------------------------------------------------

HDC CreateSurfaceDC(TSurface* Surface, TPoint Origin, const std::vector<TRect>& VisibleRects, HWND Window) {
    auto DC = std::make_unique<TDC>();
    DC->Kind = Surface ? TDCKind::Surface : TDCKind::Display;
    DC->Surface = Surface;
    DC->Origin = Origin;
    DC->Visible = TRegion::FromRects(VisibleRects);
    DC->Window = Window;
    return RegisterDC(std::move(DC));
}

void DeleteSurfaceDC(HDC DC) { DeleteDC(DC); }

void SetSurfaceDCVisibleRects(HDC DC, const std::vector<TRect>& VisibleRects) {
    if (TDC* D = LookupDC(DC)) D->Visible = TRegion::FromRects(VisibleRects);
}

HWND SurfaceDCWindow(HDC DC) {
    TDC* D = LookupDC(DC);
    return D ? D->Window : nullptr;
}

HDC CreateCompatibleDC(HDC DC) {
    if (DC && !LookupDC(DC)) return nullptr;
    auto M = std::make_unique<TDC>();
    M->Kind = TDCKind::Memory;
    HDC H = RegisterDC(std::move(M));
    TDC* D = LookupDC(H);
    D->S.BitmapHandle = DefaultBitmap();
    D->S.Bitmap = LookupBitmap(D->S.BitmapHandle);
    return H;
}

HDC CreateDC(LPCWSTR Driver, LPCWSTR Device, LPCWSTR Output, const DEVMODE* InitData) {
    if (HDC Printer = CreatePrinterDC(Driver, Device, Output, InitData)) return Printer;
    if (Driver) {
        const String D = AnsiUpperCase(String(Driver));
        if (D != u"DISPLAY") return nullptr;
    }
    return CreateSurfaceDC(nullptr, TPoint(), {}, nullptr);
}

HDC CreateIC(LPCWSTR Driver, LPCWSTR Device, LPCWSTR Output, const DEVMODE* InitData) {
    return CreateDC(Driver, Device, Output, InitData);
}

BOOL DeleteDC(HDC DC) {
    TDC* D = LookupDC(DC);
    if (!D) return FALSE;
    ForgetPrinterDC(DC);
    if (D->S.Bitmap && D->S.Bitmap->SelectedInto == DC) D->S.Bitmap->SelectedInto = nullptr;
    DCTable().DCs.erase(reinterpret_cast<uintptr_t>(DC));
    return TRUE;
}

BOOL CancelDC(HDC DC) { return LookupDC(DC) ? TRUE : FALSE; }

BOOL ResetDC(HDC DC) { return LookupDC(DC) ? TRUE : FALSE; }

int SaveDC(HDC DC) {
    TDC* D = LookupDC(DC);
    if (!D) return 0;
    D->Saved.push_back(D->S);
    return int(D->Saved.size());
}

BOOL RestoreDC(HDC DC, int SavedDC) {
    TDC* D = LookupDC(DC);
    if (!D || SavedDC == 0) return FALSE;
    const int Count = int(D->Saved.size());
    const int Level = SavedDC > 0 ? SavedDC : Count + 1 + SavedDC;
    if (Level < 1 || Level > Count) return FALSE;
    auto Old = D->S.Bitmap;
    D->S = D->Saved[size_t(Level - 1)];
    D->Saved.resize(size_t(Level - 1));
    if (Old && Old != D->S.Bitmap && Old->SelectedInto == DC) Old->SelectedInto = nullptr;
    if (D->S.Bitmap) D->S.Bitmap->SelectedInto = DC;
    return TRUE;
}

// ---- selection -----------------------------------------------------------------------------------

HGDIOBJ SelectObject(HDC DC, HGDIOBJ Object) {
    TDC* D = LookupDC(DC);
    auto O = Lookup(Object);
    if (!D || !O) return nullptr;
    TDCState& S = D->S;
    switch (O->Kind) {
    case TKind::Pen:
    case TKind::ExtPen: {
        HGDIOBJ Prev = S.PenHandle;
        S.PenHandle = static_cast<HPEN>(Object);
        S.Pen = std::static_pointer_cast<TPenObj>(O);
        return Prev;
    }
    case TKind::Brush: {
        HGDIOBJ Prev = S.BrushHandle;
        S.BrushHandle = static_cast<HBRUSH>(Object);
        S.Brush = std::static_pointer_cast<TBrushObj>(O);
        return Prev;
    }
    case TKind::Font: {
        HGDIOBJ Prev = S.FontHandle;
        S.FontHandle = static_cast<HFONT>(Object);
        S.Font = std::static_pointer_cast<TFontObj>(O);
        return Prev;
    }
    case TKind::Bitmap: {
        if (D->Kind != TDCKind::Memory) return nullptr;
        auto Bm = std::static_pointer_cast<TBitmapObj>(O);
        // A bitmap lives in one DC at a time (the shared default bitmap excepted).
        if (Bm->SelectedInto && Bm->SelectedInto != DC && LookupDC(Bm->SelectedInto) && !Bm->Permanent) return nullptr;
        HGDIOBJ Prev = S.BitmapHandle;
        if (S.Bitmap && S.Bitmap->SelectedInto == DC) S.Bitmap->SelectedInto = nullptr;
        S.BitmapHandle = static_cast<HBITMAP>(Object);
        S.Bitmap = Bm;
        if (!Bm->Permanent) Bm->SelectedInto = DC;
        return Prev;
    }
    case TKind::Region: {
        const int R = SelectClipRgn(DC, static_cast<HRGN>(Object));
        return reinterpret_cast<HGDIOBJ>(intptr_t(R));
    }
    case TKind::Palette: return SelectPalette(DC, static_cast<HPALETTE>(Object), FALSE);
    }
    return nullptr;
}

HGDIOBJ GetCurrentObject(HDC DC, UINT ObjectType) {
    TDC* D = LookupDC(DC);
    if (!D) return nullptr;
    switch (ObjectType) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return D->S.PenHandle;
    case OBJ_BRUSH: return D->S.BrushHandle;
    case OBJ_FONT: return D->S.FontHandle;
    case OBJ_BITMAP: return D->Kind == TDCKind::Memory ? D->S.BitmapHandle : nullptr;
    case OBJ_PAL: return D->S.PaletteHandle;
    default: return nullptr;
    }
}

HPALETTE SelectPalette(HDC DC, HPALETTE Palette, BOOL) {
    TDC* D = LookupDC(DC);
    if (!D || !LookupAs<TPaletteObj>(Palette, TKind::Palette)) return nullptr;
    HPALETTE Prev = D->S.PaletteHandle;
    D->S.PaletteHandle = Palette;
    return Prev;
}

UINT RealizePalette(HDC DC) { return LookupDC(DC) ? 0 : UINT(GDI_ERROR); }

// ---- simple state --------------------------------------------------------------------------------

#define GDI_STATE_PAIR(Type, SetName, GetName, Field, Fail)                  \
    Type SetName(HDC DC, Type Value) {                                      \
        TDC* D = LookupDC(DC);                                              \
        if (!D) return Fail;                                                \
        Type Prev = D->S.Field;                                             \
        D->S.Field = Value;                                                 \
        return Prev;                                                        \
    }                                                                       \
    Type GetName(HDC DC) {                                                  \
        TDC* D = LookupDC(DC);                                              \
        return D ? D->S.Field : Fail;                                       \
    }

GDI_STATE_PAIR(COLORREF, SetTextColor, GetTextColor, TextColor, COLORREF(CLR_INVALID))
GDI_STATE_PAIR(COLORREF, SetBkColor, GetBkColor, BkColor, COLORREF(CLR_INVALID))
GDI_STATE_PAIR(COLORREF, SetDCBrushColor, GetDCBrushColor, DCBrushColor, COLORREF(CLR_INVALID))
GDI_STATE_PAIR(COLORREF, SetDCPenColor, GetDCPenColor, DCPenColor, COLORREF(CLR_INVALID))
GDI_STATE_PAIR(UINT, SetTextAlign, GetTextAlign, TextAlign, GDI_TA_ERROR)
GDI_STATE_PAIR(int, SetTextCharacterExtra, GetTextCharacterExtra, TextExtra, int(0x80000000))
#undef GDI_STATE_PAIR

#define GDI_MODE_PAIR(SetName, GetName, Field, Lo, Hi)                       \
    int SetName(HDC DC, int Value) {                                        \
        TDC* D = LookupDC(DC);                                              \
        if (!D || Value < Lo || Value > Hi) return 0;                       \
        int Prev = D->S.Field;                                              \
        D->S.Field = Value;                                                 \
        return Prev;                                                        \
    }                                                                       \
    int GetName(HDC DC) {                                                   \
        TDC* D = LookupDC(DC);                                              \
        return D ? D->S.Field : 0;                                          \
    }

GDI_MODE_PAIR(SetBkMode, GetBkMode, BkMode, TRANSPARENT, OPAQUE)
GDI_MODE_PAIR(SetROP2, GetROP2, Rop2, R2_BLACK, R2_WHITE)
GDI_MODE_PAIR(SetStretchBltMode, GetStretchBltMode, StretchMode, BLACKONWHITE, HALFTONE)
GDI_MODE_PAIR(SetPolyFillMode, GetPolyFillMode, PolyFillMode, ALTERNATE, WINDING)
GDI_MODE_PAIR(SetArcDirection, GetArcDirection, ArcDirection, AD_COUNTERCLOCKWISE, AD_CLOCKWISE)
#undef GDI_MODE_PAIR

BOOL SetBrushOrgEx(HDC DC, int X, int Y, POINT* Previous) {
    TDC* D = LookupDC(DC);
    if (!D) return FALSE;
    if (Previous) *Previous = D->S.BrushOrg;
    D->S.BrushOrg = {X, Y};
    return TRUE;
}

BOOL GetBrushOrgEx(HDC DC, POINT* Origin) {
    TDC* D = LookupDC(DC);
    if (!D || !Origin) return FALSE;
    *Origin = D->S.BrushOrg;
    return TRUE;
}

COLORREF GetNearestColor(HDC DC, COLORREF Color) {
    TDC* D = LookupDC(DC);
    if (!D) return COLORREF(CLR_INVALID);
    const TRaster R = D->Raster();
    if (!R.Valid()) return Color & 0xFFFFFF;
    return ToColorRef(R.RawToRgb(R.RgbToRaw(ToRgb(Color))));
}

// ---- mapping modes -------------------------------------------------------------------------------

namespace {

// Keeps one unit the same size in both directions: the smaller scale wins.
void FixIsotropic(TDCState& S) {
    if (S.MapMode != MM_ISOTROPIC || S.WindowExt.cx == 0 || S.WindowExt.cy == 0) return;
    const double SX = std::fabs(double(S.ViewportExt.cx) / S.WindowExt.cx);
    const double SY = std::fabs(double(S.ViewportExt.cy) / S.WindowExt.cy);
    if (SX < SY) {
        const int Y = int(std::lround(SX * std::abs(S.WindowExt.cy)));
        S.ViewportExt.cy = (S.ViewportExt.cy < 0 ? -1 : 1) * (S.WindowExt.cy < 0 ? -1 : 1) * Y;
    } else if (SY < SX) {
        const int X = int(std::lround(SY * std::abs(S.WindowExt.cx)));
        S.ViewportExt.cx = (S.ViewportExt.cx < 0 ? -1 : 1) * (S.WindowExt.cx < 0 ? -1 : 1) * X;
    }
}

// Dpi: the device's pixels per inch (96 on screens and bitmaps, the printer's on printer DCs).
void SetMetric(TDCState& S, int UnitsPerInch, int Dpi) {
    S.WindowExt = {UnitsPerInch, UnitsPerInch};
    S.ViewportExt = {Dpi, -Dpi};
}

}  // namespace

int SetMapMode(HDC DC, int Mode) {
    TDC* D = LookupDC(DC);
    if (!D || Mode < MM_TEXT || Mode > MM_ANISOTROPIC) return 0;
    TDCState& S = D->S;
    const int Prev = S.MapMode;
    const int Dpi = PrinterDeviceCaps(DC, LOGPIXELSX).value_or(96);
    auto SetMetric = [&](TDCState& St, int UnitsPerInch) { ::SetMetric(St, UnitsPerInch, Dpi); };
    switch (Mode) {
    case MM_TEXT: S.WindowExt = {1, 1}; S.ViewportExt = {1, 1}; break;
    case MM_LOMETRIC: SetMetric(S, 254); break;
    case MM_HIMETRIC: SetMetric(S, 2540); break;
    case MM_LOENGLISH: SetMetric(S, 100); break;
    case MM_HIENGLISH: SetMetric(S, 1000); break;
    case MM_TWIPS: SetMetric(S, 1440); break;
    case MM_ISOTROPIC: SetMetric(S, 254); break;   // starts as MM_LOMETRIC until the extents are set
    case MM_ANISOTROPIC: break;                     // keeps the extents in force
    }
    S.MapMode = Mode;
    return Prev;
}

int GetMapMode(HDC DC) {
    TDC* D = LookupDC(DC);
    return D ? D->S.MapMode : 0;
}

#define GDI_POINT_GETSET(SetName, GetName, OffsetName, Field)                \
    BOOL SetName(HDC DC, int X, int Y, POINT* Previous) {                   \
        TDC* D = LookupDC(DC);                                              \
        if (!D) return FALSE;                                               \
        if (Previous) *Previous = D->S.Field;                               \
        D->S.Field = {X, Y};                                                \
        return TRUE;                                                        \
    }                                                                       \
    BOOL GetName(HDC DC, POINT* P) {                                        \
        TDC* D = LookupDC(DC);                                              \
        if (!D || !P) return FALSE;                                         \
        *P = D->S.Field;                                                    \
        return TRUE;                                                        \
    }                                                                       \
    BOOL OffsetName(HDC DC, int DX, int DY, POINT* Previous) {              \
        TDC* D = LookupDC(DC);                                              \
        if (!D) return FALSE;                                               \
        if (Previous) *Previous = D->S.Field;                               \
        D->S.Field.X += DX;                                                 \
        D->S.Field.Y += DY;                                                 \
        return TRUE;                                                        \
    }

GDI_POINT_GETSET(SetViewportOrgEx, GetViewportOrgEx, OffsetViewportOrgEx, ViewportOrg)
GDI_POINT_GETSET(SetWindowOrgEx, GetWindowOrgEx, OffsetWindowOrgEx, WindowOrg)
#undef GDI_POINT_GETSET

namespace {

BOOL SetExtent(HDC DC, int X, int Y, SIZE* Previous, bool Viewport) {
    TDC* D = LookupDC(DC);
    if (!D) return FALSE;
    TDCState& S = D->S;
    TSize& E = Viewport ? S.ViewportExt : S.WindowExt;
    if (Previous) *Previous = E;
    if (S.MapMode != MM_ISOTROPIC && S.MapMode != MM_ANISOTROPIC) return TRUE;   // fixed by the mode
    if (X == 0 || Y == 0) return FALSE;
    E = {X, Y};
    FixIsotropic(S);
    return TRUE;
}

BOOL ScaleExtent(HDC DC, int XNum, int XDenom, int YNum, int YDenom, SIZE* Previous, bool Viewport) {
    TDC* D = LookupDC(DC);
    if (!D || XDenom == 0 || YDenom == 0) return FALSE;
    const TSize E = Viewport ? D->S.ViewportExt : D->S.WindowExt;
    return SetExtent(DC, E.cx * XNum / XDenom, E.cy * YNum / YDenom, Previous, Viewport);
}

}  // namespace

BOOL SetViewportExtEx(HDC DC, int X, int Y, SIZE* Previous) { return SetExtent(DC, X, Y, Previous, true); }
BOOL SetWindowExtEx(HDC DC, int X, int Y, SIZE* Previous) { return SetExtent(DC, X, Y, Previous, false); }

BOOL GetViewportExtEx(HDC DC, SIZE* Extent) {
    TDC* D = LookupDC(DC);
    if (!D || !Extent) return FALSE;
    *Extent = D->S.ViewportExt;
    return TRUE;
}

BOOL GetWindowExtEx(HDC DC, SIZE* Extent) {
    TDC* D = LookupDC(DC);
    if (!D || !Extent) return FALSE;
    *Extent = D->S.WindowExt;
    return TRUE;
}

BOOL ScaleViewportExtEx(HDC DC, int XNum, int XDenom, int YNum, int YDenom, SIZE* Previous) {
    return ScaleExtent(DC, XNum, XDenom, YNum, YDenom, Previous, true);
}

BOOL ScaleWindowExtEx(HDC DC, int XNum, int XDenom, int YNum, int YDenom, SIZE* Previous) {
    return ScaleExtent(DC, XNum, XDenom, YNum, YDenom, Previous, false);
}

BOOL LPtoDP(HDC DC, POINT* Points, int Count) {
    TDC* D = LookupDC(DC);
    if (!D || (!Points && Count > 0)) return FALSE;
    for (int I = 0; I < Count; ++I) {
        const TPoint P = D->ToRaster(Points[I].X, Points[I].Y);
        Points[I] = {P.X - D->Origin.X, P.Y - D->Origin.Y};
    }
    return TRUE;
}

BOOL DPtoLP(HDC DC, POINT* Points, int Count) {
    TDC* D = LookupDC(DC);
    if (!D || (!Points && Count > 0)) return FALSE;
    TMatrix Inv;
    if (!D->Transform().Invert(Inv)) return FALSE;
    for (int I = 0; I < Count; ++I) {
        const double X = Points[I].X + D->Origin.X, Y = Points[I].Y + D->Origin.Y;
        Points[I] = {RoundToInt(Inv.X(X, Y)), RoundToInt(Inv.Y(X, Y))};
    }
    return TRUE;
}

int SetGraphicsMode(HDC DC, int Mode) {
    TDC* D = LookupDC(DC);
    if (!D || (Mode != GM_COMPATIBLE && Mode != GM_ADVANCED)) return 0;
    const int Prev = D->S.GraphicsMode;
    if (Mode == GM_COMPATIBLE) D->S.World = XFORM();   // the world transform only exists in advanced mode
    D->S.GraphicsMode = Mode;
    return Prev;
}

int GetGraphicsMode(HDC DC) {
    TDC* D = LookupDC(DC);
    return D ? D->S.GraphicsMode : 0;
}

BOOL SetWorldTransform(HDC DC, const XFORM* Transform) {
    TDC* D = LookupDC(DC);
    if (!D || !Transform || D->S.GraphicsMode != GM_ADVANCED) return FALSE;
    if (Transform->eM11 * Transform->eM22 - Transform->eM12 * Transform->eM21 == 0) return FALSE;
    D->S.World = *Transform;
    return TRUE;
}

BOOL GetWorldTransform(HDC DC, XFORM* Transform) {
    TDC* D = LookupDC(DC);
    if (!D || !Transform) return FALSE;
    *Transform = D->S.World;
    return TRUE;
}

BOOL CombineTransform(XFORM* Result, const XFORM* First, const XFORM* Second) {
    if (!Result || !First || !Second) return FALSE;
    XFORM R;
    R.eM11 = First->eM11 * Second->eM11 + First->eM12 * Second->eM21;
    R.eM12 = First->eM11 * Second->eM12 + First->eM12 * Second->eM22;
    R.eM21 = First->eM21 * Second->eM11 + First->eM22 * Second->eM21;
    R.eM22 = First->eM21 * Second->eM12 + First->eM22 * Second->eM22;
    R.eDx = First->eDx * Second->eM11 + First->eDy * Second->eM21 + Second->eDx;
    R.eDy = First->eDx * Second->eM12 + First->eDy * Second->eM22 + Second->eDy;
    *Result = R;
    return TRUE;
}

BOOL ModifyWorldTransform(HDC DC, const XFORM* Transform, DWORD Mode) {
    TDC* D = LookupDC(DC);
    if (!D || D->S.GraphicsMode != GM_ADVANCED) return FALSE;
    switch (Mode) {
    case MWT_IDENTITY: D->S.World = XFORM(); return TRUE;
    case MWT_LEFTMULTIPLY: return Transform ? CombineTransform(&D->S.World, Transform, &D->S.World) : FALSE;
    case MWT_RIGHTMULTIPLY: return Transform ? CombineTransform(&D->S.World, &D->S.World, Transform) : FALSE;
    default: return FALSE;
    }
}

// ---- device capabilities -------------------------------------------------------------------------

int GetDeviceCaps(HDC DC, int Index) {
    TDC* D = LookupDC(DC);
    if (!D) return 0;
    if (const std::optional<int> Printer = PrinterDeviceCaps(DC, Index)) return *Printer;
    const TSize Screen = ScreenSize();
    const int Bits = D->Kind == TDCKind::Memory && D->S.Bitmap ? D->S.Bitmap->BitCount : 32;
    switch (Index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZSIZE: return int(std::lround(Screen.cx * 25.4 / 96));
    case VERTSIZE: return int(std::lround(Screen.cy * 25.4 / 96));
    case HORZRES:
    case DESKTOPHORZRES: return Screen.cx;
    case VERTRES:
    case DESKTOPVERTRES: return Screen.cy;
    case BITSPIXEL: return Bits;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return Bits <= 8 ? (1 << Bits) : -1;
    case NUMFONTS: return 0;
    case CURVECAPS: return 0xFF;
    case LINECAPS: return 0xFE;
    case POLYGONALCAPS: return 0xFF;
    case TEXTCAPS: return 0x7E08;
    case CLIPCAPS: return 1;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT |
               RC_FLOODFILL | RC_STRETCHDIB;
    case ASPECTX:
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case LOGPIXELSX:
    case LOGPIXELSY: return ScreenLogicalDpi();   // the desktop's logical resolution, 96 unscaled
    case SIZEPALETTE:
    case NUMRESERVED: return 0;
    case COLORRES: return 24;
    case VREFRESH: return 60;
    case BLTALIGNMENT: return 0;
    case SHADEBLENDCAPS: return SB_CONST_ALPHA | SB_PIXEL_ALPHA | SB_PREMULT_ALPHA | SB_GRAD_RECT | SB_GRAD_TRI;
    default: return 0;
    }
}
