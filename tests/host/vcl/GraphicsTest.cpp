// Colours, fonts, pens, brushes and the canvas.
#include <gtest/gtest.h>
#include "host/platform/Platform.h"
#include "host/vcl/Graphics.h"

namespace {

// The colour of a canvas pixel as 0x00RRGGBB.
uint32_t Rgb(TCanvas* C, int X, int Y) {
    const COLORREF P = COLORREF(C->Pixels(X, Y));
    return (uint32_t(GetRValue(P)) << 16) | (uint32_t(GetGValue(P)) << 8) | GetBValue(P);
}

struct TWhiteBitmap {
    TBitmap B;
    TWhiteBitmap(int W, int H) {
        Platform::EnsureApplication();
        B.SetSize(W, H);
        B.Canvas()->Brush()->SetColor(clWhite);
        B.Canvas()->FillRect(TRect(0, 0, W, H));
    }
    TCanvas* C() { return B.Canvas(); }
    TRect Ink() {
        TRect R(1 << 30, 1 << 30, -1, -1);
        for (int Y = 0; Y < B.Height(); ++Y)
            for (int X = 0; X < B.Width(); ++X)
                if (Rgb(C(), X, Y) != 0xFFFFFF) {
                    R.Left = std::min(R.Left, X); R.Top = std::min(R.Top, Y);
                    R.Right = std::max(R.Right, X + 1); R.Bottom = std::max(R.Bottom, Y + 1);
                }
        return R.Right < 0 ? TRect() : R;
    }
};

}  // namespace

TEST(Graphics, ColoursAndSystemColours) {
    EXPECT_EQ(ColorToRGB(clRed), 0x0000FF);
    EXPECT_EQ(ColorToRGB(clBtnFace), TColor(GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(ColorToRGB(clWindow), TColor(GetSysColor(COLOR_WINDOW)));
    EXPECT_EQ(ColorToRGB(clNone), clNone);
    EXPECT_EQ(clBtnFace, TColor(0xFF00000F));
    EXPECT_EQ(clNone, 0x1FFFFFFF);
    EXPECT_EQ(clDefault, 0x20000000);
    EXPECT_EQ(ColorToString(clBtnFace), u"clBtnFace");
    EXPECT_EQ(ColorToString(0x123456), u"$00123456");
    EXPECT_EQ(StringToColor(u"clSkyBlue"), clSkyBlue);
    EXPECT_EQ(StringToColor(u"$00FF00FF"), clFuchsia);
    EXPECT_EQ(StringToColor(u"255"), clRed);
    EXPECT_THROW(StringToColor(u"clNoSuchColour"), EConvertError);
    int Count = 0;
    GetColorValues([&](const String&) { ++Count; });
    EXPECT_EQ(Count, 52);
}

TEST(Graphics, FontPropertiesAndHandles) {
    TFont F;
    EXPECT_EQ(F.Name(), u"Tahoma");
    EXPECT_EQ(F.Size(), 8);
    EXPECT_EQ(F.Height(), -11);
    int Changes = 0;
    F.OnChange = [&](TObject*) { ++Changes; };
    F.SetSize(12);
    EXPECT_EQ(F.Height(), -16);
    F.SetStyle({fsBold, fsItalic});
    F.SetColor(clRed);
    F.SetName(u"Courier New");
    EXPECT_EQ(Changes, 4);
    F.SetColor(clRed);   // no change, no event
    EXPECT_EQ(Changes, 4);
    LOGFONT L;
    ASSERT_EQ(GetObject(F.Handle(), sizeof(L), &L), int(sizeof(L)));
    EXPECT_EQ(L.lfHeight, -16);
    EXPECT_EQ(L.lfWeight, FW_BOLD);
    EXPECT_EQ(L.lfItalic, 1);
    EXPECT_EQ(String(L.lfFaceName), u"Courier New");
    TFont G;
    G.Assign(&F);
    EXPECT_EQ(G.Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(G.Color(), clRed);
    TFont H;
    LOGFONT Other;
    Other.lfHeight = -20;
    Other.lfWeight = FW_NORMAL;
    Other.lfUnderline = 1;
    for (int I = 0; u"Arial"[I]; ++I) Other.lfFaceName[I] = u"Arial"[I];
    H.SetHandle(CreateFontIndirect(&Other));
    EXPECT_EQ(H.Name(), u"Arial");
    EXPECT_EQ(H.Height(), -20);
    EXPECT_EQ(H.Style(), (TFontStyles{fsUnderline}));
}

TEST(Graphics, BrushColourMakesAClearBrushSolid) {
    TBrush B;
    B.SetStyle(bsClear);
    B.SetColor(clRed);
    EXPECT_EQ(B.Style(), bsSolid);
    LOGBRUSH L;
    GetObject(B.Handle(), sizeof(L), &L);
    EXPECT_EQ(L.lbColor, RGB(255, 0, 0));
    B.SetStyle(bsDiagCross);
    GetObject(B.Handle(), sizeof(L), &L);
    EXPECT_EQ(L.lbStyle, BS_HATCHED);
    EXPECT_EQ(L.lbHatch, uintptr_t(HS_DIAGCROSS));
    TPen P;
    P.SetWidth(3);
    P.SetStyle(psClear);
    LOGPEN LP;
    GetObject(P.Handle(), sizeof(LP), &LP);
    EXPECT_EQ(LP.lopnStyle, UINT(PS_NULL));
}

TEST(Graphics, CanvasDrawsWithItsPenAndBrush) {
    TWhiteBitmap W(30, 30);
    TCanvas* C = W.C();
    C->Pen()->SetColor(clBlack);
    C->Brush()->SetColor(clRed);
    C->Rectangle(2, 3, 12, 10);
    EXPECT_EQ(W.Ink(), TRect(2, 3, 12, 10));
    EXPECT_EQ(Rgb(C, 2, 3), 0x000000u);
    EXPECT_EQ(Rgb(C, 5, 5), 0xFF0000u);
    C->Brush()->SetStyle(bsClear);
    C->Pen()->SetColor(clBlue);
    C->Ellipse(TRect(14, 14, 28, 28));
    EXPECT_EQ(Rgb(C, 21, 21), 0xFFFFFFu);   // a clear brush leaves the inside alone
    EXPECT_EQ(Rgb(C, 21, 14), 0x0000FFu);
    C->MoveTo(0, 29);
    C->LineTo(10, 29);
    EXPECT_EQ(C->PenPos(), TPoint(10, 29));
    EXPECT_EQ(Rgb(C, 9, 29), 0x0000FFu);
    EXPECT_EQ(Rgb(C, 10, 29), 0xFFFFFFu);
    C->SetPixels(20, 2, clLime);
    EXPECT_EQ(C->Pixels(20, 2), TColor(0x00FF00));
}

TEST(Graphics, PenModeXorDrawsAndErases) {
    TWhiteBitmap W(20, 20);
    TCanvas* C = W.C();
    C->Pen()->SetMode(pmXor);
    C->Pen()->SetStyle(psDot);
    C->Pen()->SetColor(clWhite);
    C->MoveTo(5, 0);
    C->LineTo(5, 20);
    EXPECT_EQ(Rgb(C, 5, 0), 0u);
    C->MoveTo(5, 0);
    C->LineTo(5, 20);
    EXPECT_EQ(W.Ink(), TRect());
}

TEST(Graphics, CanvasEventsAndHandleLessCanvas) {
    TWhiteBitmap W(10, 10);
    int Changing = 0, Changed = 0;
    W.C()->OnChanging = [&](TObject*) { ++Changing; };
    W.C()->OnChange = [&](TObject*) { ++Changed; };
    W.C()->FillRect(TRect(0, 0, 5, 5));
    W.C()->TextOut(0, 0, u"x");
    EXPECT_EQ(Changing, 2);
    EXPECT_EQ(Changed, 2);
    TCanvas Plain;
    EXPECT_THROW(Plain.FillRect(TRect(0, 0, 1, 1)), EInvalidOperation);
    HDC DC = CreateCompatibleDC(nullptr);
    Plain.SetHandle(DC);
    EXPECT_EQ(Plain.Handle(), DC);
    Plain.SetHandle(nullptr);
    DeleteDC(DC);
}

TEST(Graphics, TextMeasuringMatchesDrawing) {
    TWhiteBitmap W(200, 60);
    TCanvas* C = W.C();
    C->Font()->SetName(u"Tahoma");
    C->Font()->SetSize(10);
    C->Brush()->SetStyle(bsClear);
    const TSize S = C->TextExtent(u"Measured text");
    EXPECT_EQ(C->TextWidth(u"Measured text"), S.cx);
    EXPECT_EQ(C->TextHeight(u"Measured text"), S.cy);
    C->TextOut(10, 10, u"Measured text");
    const TRect Ink = W.Ink();
    EXPECT_GE(Ink.Left, 10);
    EXPECT_LE(Ink.Right, 10 + S.cx);
    EXPECT_LE(Ink.Bottom, 10 + S.cy);
    EXPECT_EQ(C->PenPos(), TPoint(10 + S.cx, 10));
    // Bold is wider.
    C->Font()->SetStyle({fsBold});
    EXPECT_GT(C->TextWidth(u"Measured text"), S.cx);
}

TEST(Graphics, TextRectClipsFillsAndFormats) {
    TWhiteBitmap W(200, 60);
    TCanvas* C = W.C();
    C->Brush()->SetColor(clYellow);
    C->TextRect(TRect(10, 10, 40, 30), 12, 12, u"A long text that is clipped");
    EXPECT_EQ(W.Ink(), TRect(10, 10, 40, 30));
    TWhiteBitmap F(200, 60);
    F.C()->Brush()->SetStyle(bsClear);
    TRect R(0, 0, 60, 20);
    String Text = u"Ellipsis for a long caption";
    F.C()->TextRect(R, Text, {tfSingleLine, tfEndEllipsis, tfModifyString, tfVerticalCenter});
    EXPECT_EQ(Text.substr(Text.size() - 3), u"...");
    EXPECT_LE(F.C()->TextWidth(Text), 60);
    TRect Calc(0, 0, 50, 0);
    String Words = u"several words wrap here";
    F.C()->TextRect(Calc, Words, {tfWordBreak, tfCalcRect});
    EXPECT_GT(Calc.Height(), F.C()->TextHeight(u"x"));
    EXPECT_EQ(TextFormatFlags({tfCenter, tfSingleLine, tfNoPrefix}), UINT(DT_CENTER | DT_SINGLELINE | DT_NOPREFIX));
}

TEST(Graphics, CopyRectAndBrushCopy) {
    TWhiteBitmap Src(10, 10), Dst(20, 20);
    Src.C()->Brush()->SetColor(clRed);
    Src.C()->FillRect(TRect(0, 0, 5, 10));
    Dst.C()->CopyRect(TRect(0, 0, 20, 20), Src.C(), TRect(0, 0, 10, 10));
    EXPECT_EQ(Rgb(Dst.C(), 9, 5), 0xFF0000u);    // stretched twice as wide
    EXPECT_EQ(Rgb(Dst.C(), 10, 5), 0xFFFFFFu);
    // BrushCopy shows the canvas brush where the bitmap has the given colour.
    TWhiteBitmap Out(10, 10);
    Out.C()->Brush()->SetColor(clBlue);
    Out.C()->BrushCopy(TRect(0, 0, 10, 10), &Src.B, TRect(0, 0, 10, 10), clWhite);
    EXPECT_EQ(Rgb(Out.C(), 2, 2), 0xFF0000u);
    EXPECT_EQ(Rgb(Out.C(), 7, 2), 0x0000FFu);
}
