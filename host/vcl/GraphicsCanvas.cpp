// The canvas: a device context with a font, a pen and a brush selected on demand.
#include "host/vcl/Graphics.h"

UINT TextFormatFlags(TTextFormat Format) {
    static const UINT Flags[] = {
        DT_BOTTOM, DT_CALCRECT, DT_CENTER, DT_EDITCONTROL, DT_END_ELLIPSIS, DT_PATH_ELLIPSIS, DT_EXPANDTABS,
        DT_EXTERNALLEADING, DT_LEFT, DT_MODIFYSTRING, DT_NOCLIP, DT_NOPREFIX, DT_RIGHT, DT_RTLREADING, DT_SINGLELINE,
        DT_TOP, DT_VCENTER, DT_WORDBREAK, DT_HIDEPREFIX, DT_NOFULLWIDTHCHARBREAK, DT_PREFIXONLY, DT_TABSTOP,
        DT_WORD_ELLIPSIS, 0};
    UINT R = 0;
    for (int I = tfBottom; I <= tfComposited; ++I)
        if (Format.Contains(TTextFormats(I))) R |= Flags[I];
    return R;
}

TCanvas::TCanvas() : FFont(std::make_unique<TFont>()), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()) {
    FFont->OnChange = [this](TObject* Sender) { FontChanged(Sender); };
    FPen->OnChange = [this](TObject* Sender) { PenChanged(Sender); };
    FBrush->OnChange = [this](TObject* Sender) { BrushChanged(Sender); };
}

TCanvas::~TCanvas() {
    // The objects die with the canvas: nothing of theirs may stay selected in a DC that lives on.
    DeselectHandles();
}

HDC TCanvas::Handle() {
    RequiredState({csHandleValid, csFontValid, csPenValid, csBrushValid});
    return FHandle;
}

void TCanvas::SetHandle(HDC Value) {
    if (FHandle == Value) return;
    if (FHandle) DeselectHandles();
    FHandle = Value;
    FState = Value ? TCanvasState{csHandleValid} : TCanvasState{};
}

void TCanvas::CreateHandle() {}

void TCanvas::RequiredState(TCanvasState ReqState) {
    const TCanvasState Needed = ReqState - FState;
    if (Needed.Empty()) return;
    if (Needed.Contains(csHandleValid)) {
        CreateHandle();
        if (!FHandle) throw EInvalidOperation(u"Canvas does not allow drawing");
        FState.Include(csHandleValid);
    }
    if (Needed.Contains(csFontValid)) CreateFont();
    if (Needed.Contains(csPenValid)) CreatePen();
    if (Needed.Contains(csBrushValid)) CreateBrush();
}

void TCanvas::CreateFont() {
    SelectObject(FHandle, FFont->Handle());
    SetTextColor(FHandle, COLORREF(ColorToRGB(FFont->Color())));
    FState.Include(csFontValid);
}

void TCanvas::CreatePen() {
    static const int Modes[] = {R2_BLACK,       R2_WHITE,      R2_NOP,         R2_NOT,       R2_COPYPEN,  R2_NOTCOPYPEN,
                                R2_MERGEPENNOT, R2_MASKPENNOT, R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN, R2_NOTMERGEPEN,
                                R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,      R2_NOTXORPEN};
    SelectObject(FHandle, FPen->Handle());
    SetROP2(FHandle, Modes[FPen->Mode()]);
    FState.Include(csPenValid);
}

void TCanvas::CreateBrush() {
    UnrealizeObject(FBrush->Handle());
    SelectObject(FHandle, FBrush->Handle());
    if (FBrush->Style() == bsSolid) {
        SetBkColor(FHandle, COLORREF(ColorToRGB(FBrush->Color())));
        SetBkMode(FHandle, OPAQUE);
    } else {
        SetBkColor(FHandle, ~COLORREF(ColorToRGB(FBrush->Color())) & 0xFFFFFF);
        SetBkMode(FHandle, TRANSPARENT);
    }
    FState.Include(csBrushValid);
}

void TCanvas::DeselectHandles() {
    if (!FHandle) return;
    if (FState.Contains(csPenValid)) SelectObject(FHandle, GetStockObject(BLACK_PEN));
    if (FState.Contains(csBrushValid)) SelectObject(FHandle, GetStockObject(HOLLOW_BRUSH));
    if (FState.Contains(csFontValid)) SelectObject(FHandle, GetStockObject(SYSTEM_FONT));
    FState.Exclude(csPenValid).Exclude(csBrushValid).Exclude(csFontValid);
}

void TCanvas::FontChanged(TObject*) {
    if (FState.Contains(csFontValid)) {
        FState.Exclude(csFontValid);
        SelectObject(FHandle, GetStockObject(SYSTEM_FONT));
    }
}

void TCanvas::PenChanged(TObject*) {
    if (FState.Contains(csPenValid)) {
        FState.Exclude(csPenValid);
        SelectObject(FHandle, GetStockObject(BLACK_PEN));
    }
}

void TCanvas::BrushChanged(TObject*) {
    if (FState.Contains(csBrushValid)) {
        FState.Exclude(csBrushValid);
        SelectObject(FHandle, GetStockObject(HOLLOW_BRUSH));
    }
}

void TCanvas::Changed() {
    if (OnChange) OnChange(this);
}

void TCanvas::Changing() {
    if (OnChanging) OnChanging(this);
}

void TCanvas::Refresh() { DeselectHandles(); }

TPoint TCanvas::PenPos() {
    RequiredState({csHandleValid});
    POINT P;
    GetCurrentPositionEx(FHandle, &P);
    return P;
}

TRect TCanvas::ClipRect() {
    RequiredState({csHandleValid});
    RECT R;
    GetClipBox(FHandle, &R);
    return R;
}

TColor TCanvas::Pixels(int X, int Y) {
    RequiredState({csHandleValid});
    return TColor(GetPixel(FHandle, X, Y));
}

void TCanvas::SetPixels(int X, int Y, TColor Value) {
    Changing();
    RequiredState({csHandleValid, csPenValid});
    SetPixel(FHandle, X, Y, COLORREF(ColorToRGB(Value)));
    Changed();
}

// Drawing calls: announce, make the needed objects current, draw, announce.
#define CANVAS_DRAW(States, Call) \
    do {                          \
        Changing();               \
        RequiredState(States);    \
        Call;                     \
        Changed();                \
    } while (0)

void TCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
    CANVAS_DRAW((TCanvasState{csHandleValid, csPenValid}), ::Arc(FHandle, X1, Y1, X2, Y2, X3, Y3, X4, Y4));
}

void TCanvas::Chord(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
    CANVAS_DRAW((TCanvasState{csHandleValid, csPenValid, csBrushValid}), ::Chord(FHandle, X1, Y1, X2, Y2, X3, Y3, X4, Y4));
}

void TCanvas::Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
    CANVAS_DRAW((TCanvasState{csHandleValid, csPenValid, csBrushValid}), ::Pie(FHandle, X1, Y1, X2, Y2, X3, Y3, X4, Y4));
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    CANVAS_DRAW((TCanvasState{csHandleValid, csPenValid, csBrushValid}), ::Ellipse(FHandle, X1, Y1, X2, Y2));
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    CANVAS_DRAW((TCanvasState{csHandleValid, csPenValid, csBrushValid}), ::Rectangle(FHandle, X1, Y1, X2, Y2));
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
    CANVAS_DRAW((TCanvasState{csHandleValid, csPenValid, csBrushValid}), ::RoundRect(FHandle, X1, Y1, X2, Y2, X3, Y3));
}

void TCanvas::MoveTo(int X, int Y) {
    RequiredState({csHandleValid});
    MoveToEx(FHandle, X, Y, nullptr);
}

void TCanvas::LineTo(int X, int Y) {
    CANVAS_DRAW((TCanvasState{csHandleValid, csPenValid, csBrushValid}), ::LineTo(FHandle, X, Y));
}

void TCanvas::Polygon(const std::vector<TPoint>& Points) {
    CANVAS_DRAW((TCanvasState{csHandleValid, csPenValid, csBrushValid}), ::Polygon(FHandle, Points.data(), int(Points.size())));
}

void TCanvas::Polyline(const std::vector<TPoint>& Points) {
    CANVAS_DRAW((TCanvasState{csHandleValid, csPenValid, csBrushValid}), ::Polyline(FHandle, Points.data(), int(Points.size())));
}

void TCanvas::PolyBezier(const std::vector<TPoint>& Points) {
    CANVAS_DRAW((TCanvasState{csHandleValid, csPenValid, csBrushValid}), ::PolyBezier(FHandle, Points.data(), DWORD(Points.size())));
}

void TCanvas::FillRect(const TRect& Rect) {
    CANVAS_DRAW((TCanvasState{csHandleValid, csBrushValid}), ::FillRect(FHandle, &Rect, FBrush->Handle()));
}

void TCanvas::FrameRect(const TRect& Rect) {
    CANVAS_DRAW((TCanvasState{csHandleValid, csBrushValid}), ::FrameRect(FHandle, &Rect, FBrush->Handle()));
}

void TCanvas::DrawFocusRect(const TRect& Rect) {
    CANVAS_DRAW((TCanvasState{csHandleValid, csBrushValid}), ::DrawFocusRect(FHandle, &Rect));
}

void TCanvas::FloodFill(int X, int Y, TColor Color, TFillStyle FillStyle) {
    CANVAS_DRAW((TCanvasState{csHandleValid, csBrushValid}),
                ExtFloodFill(FHandle, X, Y, COLORREF(ColorToRGB(Color)), FillStyle == fsSurface ? FLOODFILLSURFACE : FLOODFILLBORDER));
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic) {
    if (!Graphic || Graphic->Empty()) return;
    CANVAS_DRAW((TCanvasState{csHandleValid}), Graphic->Draw(this, TRect(X, Y, X + Graphic->Width(), Y + Graphic->Height())));
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic, uint8_t Opacity) {
    if (!Graphic || Graphic->Empty()) return;
    CANVAS_DRAW((TCanvasState{csHandleValid}),
                Graphic->DrawTransparent(this, TRect(X, Y, X + Graphic->Width(), Y + Graphic->Height()), Opacity));
}

void TCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
    if (!Graphic || Graphic->Empty()) return;
    CANVAS_DRAW((TCanvasState{csHandleValid}), Graphic->Draw(this, Rect));
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
    if (!Canvas) return;
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    Canvas->RequiredState({csHandleValid, csBrushValid});
    StretchBlt(FHandle, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Canvas->FHandle, Source.Left, Source.Top,
               Source.Width(), Source.Height(), DWORD(FCopyMode));
    Changed();
}

void TCanvas::BrushCopy(const TRect& Dest, TBitmap* Bitmap, const TRect& Source, TColor Color) {
    if (!Bitmap || Bitmap->Empty()) return;
    Changing();
    RequiredState({csHandleValid, csBrushValid});
    // The brush shows where the bitmap has the colour: fill, then copy the other pixels over it.
    ::FillRect(FHandle, &Dest, FBrush->Handle());
    TCanvas* Src = Bitmap->Canvas();
    TransparentBlt(FHandle, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Src->Handle(), Source.Left, Source.Top,
                   Source.Width(), Source.Height(), UINT(ColorToRGB(Color)));
    Changed();
}

void TCanvas::TextOut(int X, int Y, const String& Text) {
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    ExtTextOut(FHandle, X, Y, UINT(FTextFlags), nullptr, Text.c_str(), UINT(Text.size()), nullptr);
    SIZE S;
    GetTextExtentPoint32(FHandle, Text.c_str(), int(Text.size()), &S);
    MoveToEx(FHandle, X + S.cx, Y, nullptr);
    Changed();
}

void TCanvas::TextRect(const TRect& Rect, int X, int Y, const String& Text) {
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    UINT Options = ETO_CLIPPED | UINT(FTextFlags);
    if (FBrush->Style() != bsClear) Options |= ETO_OPAQUE;
    ExtTextOut(FHandle, X, Y, Options, &Rect, Text.c_str(), UINT(Text.size()), nullptr);
    Changed();
}

void TCanvas::TextRect(TRect& Rect, String& Text, TTextFormat Format) {
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    const UINT Flags = TextFormatFlags(Format) | UINT(FTextFlags & ~(ETO_CLIPPED | ETO_OPAQUE));
    std::vector<char16_t> Buffer(Text.begin(), Text.end());
    Buffer.resize(Text.size() + 5, 0);   // room for the ellipsis of DT_MODIFYSTRING
    DrawTextEx(FHandle, Buffer.data(), int(Text.size()), &Rect, Flags, nullptr);
    if (Format.Contains(tfModifyString)) Text = String(Buffer.data());
    Changed();
}

TSize TCanvas::TextExtent(const String& Text) {
    RequiredState({csHandleValid, csFontValid});
    SIZE S;
    GetTextExtentPoint32(FHandle, Text.c_str(), int(Text.size()), &S);
    return S;
}
