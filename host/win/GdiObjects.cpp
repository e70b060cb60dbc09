// The GDI object table, stock objects, pens, brushes, fonts, palettes and GetObject.
#include <cstring>
#include <unordered_map>
#include "host/win/GdiInternal.h"
#include "host/win/WinUser.h"

namespace Gdi {

namespace {

struct TTable {
    std::unordered_map<uintptr_t, std::shared_ptr<TObject>> Objects;
    uintptr_t Next = 0x100;
};

TTable& Table() {
    static TTable T;
    return T;
}

// Handles carry their kind in the low bits so that a glance at one in a debugger tells what it is.
uintptr_t KindTag(TKind K) { return uintptr_t(K) + 1; }

}  // namespace

HGDIOBJ Register(std::shared_ptr<TObject> Object) {
    if (!Object) return nullptr;
    TTable& T = Table();
    const uintptr_t H = (T.Next++ << 4) | KindTag(Object->Kind);
    T.Objects.emplace(H, std::move(Object));
    return reinterpret_cast<HGDIOBJ>(H);
}

std::shared_ptr<TObject> Lookup(HGDIOBJ Handle) {
    if (!Handle) return nullptr;
    TTable& T = Table();
    auto It = T.Objects.find(reinterpret_cast<uintptr_t>(Handle));
    return It == T.Objects.end() ? nullptr : It->second;
}

COLORREF SysColor(int Index) { return COLORREF(GetSysColor(Index)); }

const std::vector<RGBQUAD>& DefaultColors(int BitCount) {
    auto Q = [](int R, int G, int B) { RGBQUAD C; C.rgbRed = BYTE(R); C.rgbGreen = BYTE(G); C.rgbBlue = BYTE(B); return C; };
    static const std::vector<RGBQUAD> Mono = {Q(0, 0, 0), Q(255, 255, 255)};
    static const std::vector<RGBQUAD> Vga = {
        Q(0, 0, 0),       Q(128, 0, 0),   Q(0, 128, 0),   Q(128, 128, 0), Q(0, 0, 128),   Q(128, 0, 128),
        Q(0, 128, 128),   Q(192, 192, 192), Q(128, 128, 128), Q(255, 0, 0), Q(0, 255, 0), Q(255, 255, 0),
        Q(0, 0, 255),     Q(255, 0, 255), Q(0, 255, 255), Q(255, 255, 255)};
    static const std::vector<RGBQUAD> Halftone = [&] {
        std::vector<RGBQUAD> P = {Q(0, 0, 0), Q(128, 0, 0), Q(0, 128, 0), Q(128, 128, 0), Q(0, 0, 128),
                                  Q(128, 0, 128), Q(0, 128, 128), Q(192, 192, 192), Q(192, 220, 192), Q(166, 202, 240)};
        for (int R = 0; R < 6; ++R)
            for (int G = 0; G < 6; ++G)
                for (int B = 0; B < 6; ++B) P.push_back(Q(R * 51, G * 51, B * 51));
        for (int I = 1; I <= 20; ++I) P.push_back(Q(I * 12, I * 12, I * 12));
        const std::vector<RGBQUAD> Last = {Q(255, 251, 240), Q(160, 160, 164), Q(128, 128, 128), Q(255, 0, 0),
                                           Q(0, 255, 0),     Q(255, 255, 0),   Q(0, 0, 255),     Q(255, 0, 255),
                                           Q(0, 255, 255),   Q(255, 255, 255)};
        P.insert(P.end(), Last.begin(), Last.end());
        return P;
    }();
    static const std::vector<RGBQUAD> None;
    switch (BitCount) {
    case 1: return Mono;
    case 4: return Vga;
    case 8: return Halftone;
    default: return None;
    }
}

namespace {

std::shared_ptr<TPenObj> MakePen(int Style, int Width, COLORREF Color) {
    auto P = std::make_shared<TPenObj>();
    int S = Style & PS_STYLE_MASK;
    if (S > PS_INSIDEFRAME) S = PS_SOLID;
    // Styled lines are one pixel wide; wider pens draw solid, as on Windows.
    if (Width > 1 && S >= PS_DASH && S <= PS_DASHDOTDOT) S = PS_SOLID;
    P->Style = S;
    P->Width = Width < 0 ? 0 : Width;
    P->Color = Color;
    P->Brush.lbColor = Color;
    return P;
}

std::shared_ptr<TFontObj> MakeFont(const char16_t* Face, LONG Height, LONG Weight, BYTE Pitch = VARIABLE_PITCH) {
    auto F = std::make_shared<TFontObj>();
    F->Log.lfHeight = Height;
    F->Log.lfWeight = Weight;
    F->Log.lfCharSet = DEFAULT_CHARSET;
    F->Log.lfPitchAndFamily = Pitch;
    for (int I = 0; I < LF_FACESIZE - 1 && Face[I]; ++I) F->Log.lfFaceName[I] = Face[I];
    return F;
}

HGDIOBJ MakeStock(int Index) {
    std::shared_ptr<TObject> O;
    auto Solid = [](COLORREF C) { auto B = std::make_shared<TBrushObj>(); B->Color = C; return B; };
    switch (Index) {
    case WHITE_BRUSH: O = Solid(RGB(255, 255, 255)); break;
    case LTGRAY_BRUSH: O = Solid(RGB(192, 192, 192)); break;
    case GRAY_BRUSH: O = Solid(RGB(128, 128, 128)); break;
    case DKGRAY_BRUSH: O = Solid(RGB(64, 64, 64)); break;
    case BLACK_BRUSH: O = Solid(RGB(0, 0, 0)); break;
    case NULL_BRUSH: { auto B = Solid(0); B->Style = BS_NULL; O = B; break; }
    case DC_BRUSH: { auto B = Solid(RGB(255, 255, 255)); B->DCBrush = true; O = B; break; }
    case WHITE_PEN: O = MakePen(PS_SOLID, 0, RGB(255, 255, 255)); break;
    case BLACK_PEN: O = MakePen(PS_SOLID, 0, RGB(0, 0, 0)); break;
    case NULL_PEN: O = MakePen(PS_NULL, 0, 0); break;
    case DC_PEN: { auto P = MakePen(PS_SOLID, 0, 0); P->DCPen = true; O = P; break; }
    case OEM_FIXED_FONT: O = MakeFont(u"Terminal", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN); break;
    case ANSI_FIXED_FONT: O = MakeFont(u"Courier", 13, FW_NORMAL, FIXED_PITCH | FF_MODERN); break;
    case ANSI_VAR_FONT: O = MakeFont(u"MS Sans Serif", 13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS); break;
    case SYSTEM_FONT: O = MakeFont(u"System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS); break;
    case DEVICE_DEFAULT_FONT: O = MakeFont(u"System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS); break;
    case SYSTEM_FIXED_FONT: O = MakeFont(u"Fixedsys", 15, FW_NORMAL, FIXED_PITCH | FF_MODERN); break;
    case DEFAULT_GUI_FONT: O = MakeFont(u"MS Shell Dlg", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS); break;
    case DEFAULT_PALETTE: {
        auto P = std::make_shared<TPaletteObj>();
        const auto& Colors = DefaultColors(8);
        for (int I : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255}) {
            PALETTEENTRY E;
            E.peRed = Colors[I].rgbRed; E.peGreen = Colors[I].rgbGreen; E.peBlue = Colors[I].rgbBlue;
            P->Entries.push_back(E);
        }
        O = P;
        break;
    }
    default: return nullptr;
    }
    O->Permanent = true;
    return Register(O);
}

}  // namespace

HBITMAP DefaultBitmap() {
    static HBITMAP B = [] {
        auto Bm = TBitmapObj::Make(1, 1, 1, true);
        Bm->Permanent = true;
        return static_cast<HBITMAP>(Register(Bm));
    }();
    return B;
}

std::shared_ptr<TBrushObj> ResolveBrush(HBRUSH Brush) {
    const uintptr_t V = reinterpret_cast<uintptr_t>(Brush);
    if (V >= 1 && V <= 31) {   // COLOR_x + 1
        static std::shared_ptr<TBrushObj> Sys[32];
        auto& B = Sys[V];
        if (!B) B = std::make_shared<TBrushObj>();
        B->Color = SysColor(int(V) - 1);
        return B;
    }
    return LookupBrush(Brush);
}

}  // namespace Gdi

using namespace Gdi;

HGDIOBJ GetStockObject(int Index) {
    static HGDIOBJ Stock[20] = {};
    if (Index < 0 || Index >= 20) return nullptr;
    if (!Stock[Index]) Stock[Index] = MakeStock(Index);
    return Stock[Index];
}

void SetGdiObjectPermanent(HGDIOBJ Object) {
    if (auto O = Lookup(Object)) O->Permanent = true;
}

BOOL DeleteObject(HGDIOBJ Object) {
    auto O = Lookup(Object);
    if (!O) return FALSE;
    if (O->Permanent) return TRUE;
    // A DC that still has the object selected keeps it alive until it lets go of it.
    Table().Objects.erase(reinterpret_cast<uintptr_t>(Object));
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ Object) {
    if (LookupDC(static_cast<HDC>(Object))) {
        return LookupDC(static_cast<HDC>(Object))->Kind == TDCKind::Memory ? OBJ_MEMDC : OBJ_DC;
    }
    auto O = Lookup(Object);
    if (!O) return 0;
    switch (O->Kind) {
    case TKind::Pen: return OBJ_PEN;
    case TKind::ExtPen: return OBJ_EXTPEN;
    case TKind::Brush: return OBJ_BRUSH;
    case TKind::Font: return OBJ_FONT;
    case TKind::Bitmap: return OBJ_BITMAP;
    case TKind::Region: return OBJ_REGION;
    case TKind::Palette: return OBJ_PAL;
    }
    return 0;
}

namespace {

template <typename T> int CopyOut(const T& Value, int Size, void* Buffer) {
    if (!Buffer) return int(sizeof(T));
    if (Size <= 0) return 0;
    const int N = std::min<int>(Size, sizeof(T));
    std::memcpy(Buffer, &Value, size_t(N));
    return N;
}

}  // namespace

int GetObject(HGDIOBJ Object, int Size, void* Buffer) {
    auto O = Lookup(Object);
    if (!O) return 0;
    switch (O->Kind) {
    case TKind::Pen: {
        auto& P = static_cast<TPenObj&>(*O);
        LOGPEN L;
        L.lopnStyle = UINT(P.Style);
        L.lopnWidth = POINT(P.Width, 0);
        L.lopnColor = P.Color;
        return CopyOut(L, Size, Buffer);
    }
    case TKind::ExtPen: {
        auto& P = static_cast<TPenObj&>(*O);
        const int Need = int(sizeof(EXTLOGPEN) + (P.UserStyle.size() > 1 ? (P.UserStyle.size() - 1) * sizeof(DWORD) : 0));
        if (!Buffer) return Need;
        if (Size < Need) return 0;
        auto* L = static_cast<EXTLOGPEN*>(Buffer);
        *L = EXTLOGPEN();
        L->elpPenStyle = DWORD(P.Style);
        L->elpWidth = DWORD(P.Width);
        L->elpBrushStyle = P.Brush.lbStyle;
        L->elpColor = P.Color;
        L->elpHatch = P.Brush.lbHatch;
        L->elpNumEntries = DWORD(P.UserStyle.size());
        for (size_t I = 0; I < P.UserStyle.size(); ++I) L->elpStyleEntry[I] = P.UserStyle[I];
        return Need;
    }
    case TKind::Brush: {
        auto& B = static_cast<TBrushObj&>(*O);
        LOGBRUSH L;
        L.lbStyle = B.Style;
        L.lbColor = B.Color;
        L.lbHatch = B.Style == BS_HATCHED ? uintptr_t(B.Hatch) : reinterpret_cast<uintptr_t>(B.PatternHandle);
        return CopyOut(L, Size, Buffer);
    }
    case TKind::Font: return CopyOut(static_cast<TFontObj&>(*O).Log, Size, Buffer);
    case TKind::Bitmap: {
        auto& B = static_cast<TBitmapObj&>(*O);
        BITMAP Bm;
        Bm.bmType = 0;
        Bm.bmWidth = B.Width;
        Bm.bmHeight = B.Height;
        Bm.bmPlanes = 1;
        Bm.bmBitsPixel = WORD(B.BitCount);
        // Device bitmaps report rows padded to 2 bytes, as Windows does.
        Bm.bmWidthBytes = B.DIBSection ? B.Stride : ((B.Width * B.BitCount + 15) / 16) * 2;
        Bm.bmBits = B.DIBSection ? B.Bits.data() : nullptr;
        if (B.DIBSection && Buffer && Size >= int(sizeof(DIBSECTION))) {
            DIBSECTION D;
            D.dsBm = Bm;
            D.dsBmih.biWidth = B.Width;
            D.dsBmih.biHeight = B.TopDown ? -B.Height : B.Height;
            D.dsBmih.biBitCount = WORD(B.BitCount);
            D.dsBmih.biCompression = B.Compression;
            D.dsBmih.biSizeImage = DWORD(B.Stride) * DWORD(B.Height);
            D.dsBmih.biClrUsed = B.BitCount <= 8 ? DWORD(B.Colors.size()) : 0;
            for (int I = 0; I < 3; ++I) D.dsBitfields[I] = B.Masks[I];
            return CopyOut(D, Size, Buffer);
        }
        return CopyOut(Bm, Size, Buffer);
    }
    case TKind::Palette: {
        const WORD N = WORD(static_cast<TPaletteObj&>(*O).Entries.size());
        return CopyOut(N, Size, Buffer);
    }
    case TKind::Region: return 0;
    }
    return 0;
}

BOOL UnrealizeObject(HGDIOBJ Object) { return Lookup(Object) ? TRUE : FALSE; }

// ---- pens ----------------------------------------------------------------------------------------

HPEN CreatePen(int Style, int Width, COLORREF Color) {
    return static_cast<HPEN>(Register(MakePen(Style, Width, Color)));
}

HPEN CreatePenIndirect(const LOGPEN* Pen) {
    if (!Pen) return nullptr;
    return CreatePen(int(Pen->lopnStyle), Pen->lopnWidth.X, Pen->lopnColor);
}

HPEN ExtCreatePen(DWORD Style, DWORD Width, const LOGBRUSH* Brush, DWORD StyleCount, const DWORD* StyleEntries) {
    if (!Brush) return nullptr;
    auto P = std::make_shared<TPenObj>();
    P->Kind = TKind::ExtPen;
    P->Extended = true;
    P->Style = int(Style);
    const bool Geometric = (Style & PS_TYPE_MASK) == PS_GEOMETRIC;
    if (!Geometric && Width != 1) return nullptr;   // cosmetic pens are one unit wide
    if ((Style & PS_STYLE_MASK) == PS_USERSTYLE) {
        if (StyleCount == 0 || StyleCount > 16 || !StyleEntries) return nullptr;
        P->UserStyle.assign(StyleEntries, StyleEntries + StyleCount);
    }
    P->Width = int(Width);
    P->Brush = *Brush;
    P->Color = Brush->lbStyle == BS_NULL ? 0 : Brush->lbColor;
    if (Brush->lbStyle == BS_NULL) P->Style = (P->Style & ~PS_STYLE_MASK) | PS_NULL;
    return static_cast<HPEN>(Register(P));
}

// ---- brushes -------------------------------------------------------------------------------------

HBRUSH CreateSolidBrush(COLORREF Color) {
    auto B = std::make_shared<TBrushObj>();
    B->Color = Color;
    return static_cast<HBRUSH>(Register(B));
}

HBRUSH CreateHatchBrush(int Hatch, COLORREF Color) {
    if (Hatch < HS_HORIZONTAL || Hatch > HS_DIAGCROSS) return nullptr;
    auto B = std::make_shared<TBrushObj>();
    B->Style = BS_HATCHED;
    B->Hatch = Hatch;
    B->Color = Color;
    return static_cast<HBRUSH>(Register(B));
}

HBRUSH CreatePatternBrush(HBITMAP Bitmap) {
    auto Bm = LookupBitmap(Bitmap);
    if (!Bm || Bm->Width <= 0 || Bm->Height <= 0) return nullptr;
    auto B = std::make_shared<TBrushObj>();
    B->Style = BS_PATTERN;
    B->Pattern = Bm->Clone();
    B->PatternHandle = Bitmap;
    return static_cast<HBRUSH>(Register(B));
}

HBRUSH CreateDIBPatternBrushPt(const void* PackedDIB, UINT Usage) {
    if (!PackedDIB) return nullptr;
    const auto* Info = static_cast<const BITMAPINFO*>(PackedDIB);
    const auto& H = Info->bmiHeader;
    if (H.biSize < sizeof(BITMAPINFOHEADER)) return nullptr;
    size_t Colors = H.biBitCount <= 8 ? (H.biClrUsed ? H.biClrUsed : (1u << H.biBitCount)) : 0;
    if (H.biCompression == BI_BITFIELDS) Colors = 3;
    const size_t Entry = Usage == DIB_PAL_COLORS ? sizeof(WORD) : sizeof(RGBQUAD);
    const auto* Bits = static_cast<const uint8_t*>(PackedDIB) + H.biSize + Colors * Entry;
    HBITMAP Bm = CreateDIBitmap(nullptr, &H, CBM_INIT, Bits, Info, Usage);
    if (!Bm) return nullptr;
    HBRUSH B = CreatePatternBrush(Bm);
    DeleteObject(Bm);
    if (auto Obj = LookupBrush(B)) {
        Obj->Style = BS_DIBPATTERNPT;
        Obj->PatternHandle = nullptr;
    }
    return B;
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* Brush) {
    if (!Brush) return nullptr;
    switch (Brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(Brush->lbColor);
    case BS_NULL: return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case BS_HATCHED: return CreateHatchBrush(int(Brush->lbHatch), Brush->lbColor);
    case BS_PATTERN:
    case BS_PATTERN8X8: return CreatePatternBrush(reinterpret_cast<HBITMAP>(Brush->lbHatch));
    case BS_DIBPATTERNPT:
    case BS_DIBPATTERN8X8:
        return CreateDIBPatternBrushPt(reinterpret_cast<const void*>(Brush->lbHatch), UINT(Brush->lbColor));
    default: return nullptr;
    }
}

// ---- fonts ---------------------------------------------------------------------------------------

HFONT CreateFontIndirect(const LOGFONT* Font) {
    if (!Font) return nullptr;
    auto F = std::make_shared<TFontObj>();
    F->Log = *Font;
    F->Log.lfFaceName[LF_FACESIZE - 1] = 0;
    return static_cast<HFONT>(Register(F));
}

HFONT CreateFont(int Height, int Width, int Escapement, int Orientation, int Weight, DWORD Italic, DWORD Underline,
                 DWORD StrikeOut, DWORD CharSet, DWORD OutPrecision, DWORD ClipPrecision, DWORD Quality,
                 DWORD PitchAndFamily, LPCWSTR FaceName) {
    LOGFONT L;
    L.lfHeight = Height;
    L.lfWidth = Width;
    L.lfEscapement = Escapement;
    L.lfOrientation = Orientation;
    L.lfWeight = Weight;
    L.lfItalic = BYTE(Italic != 0);
    L.lfUnderline = BYTE(Underline != 0);
    L.lfStrikeOut = BYTE(StrikeOut != 0);
    L.lfCharSet = BYTE(CharSet);
    L.lfOutPrecision = BYTE(OutPrecision);
    L.lfClipPrecision = BYTE(ClipPrecision);
    L.lfQuality = BYTE(Quality);
    L.lfPitchAndFamily = BYTE(PitchAndFamily);
    for (int I = 0; FaceName && I < LF_FACESIZE - 1 && FaceName[I]; ++I) L.lfFaceName[I] = FaceName[I];
    return CreateFontIndirect(&L);
}

// ---- palettes ------------------------------------------------------------------------------------

HPALETTE CreatePalette(const LOGPALETTE* Palette) {
    if (!Palette || Palette->palNumEntries == 0) return nullptr;
    auto P = std::make_shared<TPaletteObj>();
    P->Entries.assign(Palette->palPalEntry, Palette->palPalEntry + Palette->palNumEntries);
    return static_cast<HPALETTE>(Register(P));
}

HPALETTE CreateHalftonePalette(HDC) {
    auto P = std::make_shared<TPaletteObj>();
    for (const RGBQUAD& C : DefaultColors(8)) {
        PALETTEENTRY E;
        E.peRed = C.rgbRed; E.peGreen = C.rgbGreen; E.peBlue = C.rgbBlue;
        P->Entries.push_back(E);
    }
    return static_cast<HPALETTE>(Register(P));
}

UINT GetPaletteEntries(HPALETTE Palette, UINT Start, UINT Count, PALETTEENTRY* Entries) {
    auto P = LookupAs<TPaletteObj>(Palette, TKind::Palette);
    if (!P) return 0;
    if (!Entries) return UINT(P->Entries.size());
    UINT N = 0;
    for (UINT I = Start; I < P->Entries.size() && N < Count; ++I) Entries[N++] = P->Entries[I];
    return N;
}

UINT SetPaletteEntries(HPALETTE Palette, UINT Start, UINT Count, const PALETTEENTRY* Entries) {
    auto P = LookupAs<TPaletteObj>(Palette, TKind::Palette);
    if (!P || !Entries) return 0;
    UINT N = 0;
    for (UINT I = Start; I < P->Entries.size() && N < Count; ++I) P->Entries[I] = Entries[N++];
    return N;
}

UINT GetNearestPaletteIndex(HPALETTE Palette, COLORREF Color) {
    auto P = LookupAs<TPaletteObj>(Palette, TKind::Palette);
    if (!P || P->Entries.empty()) return UINT(CLR_INVALID);
    UINT Best = 0;
    int BestD = 1 << 30;
    for (UINT I = 0; I < P->Entries.size(); ++I) {
        const auto& E = P->Entries[I];
        const int DR = E.peRed - GetRValue(Color), DG = E.peGreen - GetGValue(Color), DB = E.peBlue - GetBValue(Color);
        const int D = DR * DR + DG * DG + DB * DB;
        if (D < BestD) { BestD = D; Best = I; }
    }
    return Best;
}

UINT GetSystemPaletteEntries(HDC, UINT, UINT, PALETTEENTRY*) { return 0; }   // true-colour screen: no palette
