// TSpeedButton: pressing, groups that keep one button down, and drawing the frame, the glyph
// and the caption.
#include "host/vcl/Buttons.h"
#include "host/vcl/GraphicsInternal.h"
#include "host/vcl/StdCtrls.h"
#include "host/win/ThemedParts.h"

namespace {

// The checkered face of a button that is down but not pressed.
TBitmap* DitherPattern() {
    static std::unique_ptr<TBitmap> Pattern;
    if (!Pattern) {
        Pattern = std::make_unique<TBitmap>(8, 8);
        for (int Y = 0; Y < 8; ++Y)
            for (int X = 0; X < 8; ++X) Pattern->Canvas()->SetPixels(X, Y, (X + Y) % 2 ? clBtnHighlight : clBtnFace);
    }
    return Pattern.get();
}

// A glyph with its own transparency: blended over the face, or its shape engraved when disabled.
void DrawAlphaGlyph(HDC DC, TBitmap* Glyph, int W, TPoint At, int Index, bool Embossed) {
    const int H = Glyph->Height();
    TBitmap Image(W, H);
    Image.SetPixelFormat(pf32bit);
    for (int Y = 0; Y < H; ++Y) {
        const auto* From = static_cast<const uint32_t*>(Glyph->ScanLine(Y)) + Index * W;
        auto* To = static_cast<uint32_t*>(Image.ScanLine(Y));
        for (int X = 0; X < W; ++X) To[X] = Glyph->AlphaFormat() == afPremultiplied ? From[X] : GraphicsImpl::Premultiply(From[X]);
    }
    if (!Embossed) {
        BLENDFUNCTION F;
        F.AlphaFormat = AC_SRC_ALPHA;
        AlphaBlend(DC, At.X, At.Y, W, H, Image.Canvas()->Handle(), 0, 0, W, H, F);
        return;
    }
    const COLORREF Light = GetSysColor(COLOR_BTNHIGHLIGHT), Dark = GetSysColor(COLOR_BTNSHADOW);
    for (int Pass = 0; Pass < 2; ++Pass)
        for (int Y = 0; Y < H; ++Y) {
            const auto* Row = static_cast<const uint32_t*>(Image.ScanLine(Y));
            for (int X = 0; X < W; ++X) {
                if ((Row[X] >> 24) < 0x80) continue;
                if (Pass == 0) SetPixel(DC, At.X + X + 1, At.Y + Y + 1, Light);
                else SetPixel(DC, At.X + X, At.Y + Y, Dark);
            }
        }
}

struct TLayoutResult {
    TPoint GlyphPos;
    TRect TextBounds;
};

// Where glyph and caption go inside Client (the class library's rules for Margin and Spacing).
TLayoutResult CalcLayout(const TRect& Client, TSize Glyph, TSize Text, TButtonLayout Layout, int Margin, int Spacing) {
    const TSize ClientSize(Client.Width(), Client.Height());
    TPoint GlyphPos, TextPos;
    const bool Horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;
    if (Horizontal) {
        GlyphPos.Y = (ClientSize.cy - Glyph.cy + 1) / 2;
        TextPos.Y = (ClientSize.cy - Text.cy + 1) / 2;
    } else {
        GlyphPos.X = (ClientSize.cx - Glyph.cx + 1) / 2;
        TextPos.X = (ClientSize.cx - Text.cx + 1) / 2;
    }
    if (Text.cx == 0 || Glyph.cx == 0) Spacing = 0;
    const int Room = Horizontal ? ClientSize.cx : ClientSize.cy;
    const int GlyphLength = Horizontal ? Glyph.cx : Glyph.cy;
    const int TextLength = Horizontal ? Text.cx : Text.cy;
    if (Margin == -1) {
        if (Spacing == -1) {
            Margin = (Room - (GlyphLength + TextLength)) / 3;
            Spacing = Margin;
        } else {
            Margin = (Room - (GlyphLength + Spacing + TextLength) + 1) / 2;
        }
    } else if (Spacing == -1) {
        Spacing = (Room - (Margin + GlyphLength) - TextLength) / 2;
    }
    switch (Layout) {
        case blGlyphLeft:
            GlyphPos.X = Margin;
            TextPos.X = GlyphPos.X + Glyph.cx + Spacing;
            break;
        case blGlyphRight:
            GlyphPos.X = ClientSize.cx - Margin - Glyph.cx;
            TextPos.X = GlyphPos.X - Spacing - Text.cx;
            break;
        case blGlyphTop:
            GlyphPos.Y = Margin;
            TextPos.Y = GlyphPos.Y + Glyph.cy + Spacing;
            break;
        case blGlyphBottom:
            GlyphPos.Y = ClientSize.cy - Margin - Glyph.cy;
            TextPos.Y = GlyphPos.Y - Spacing - Text.cy;
            break;
    }
    TLayoutResult R;
    R.GlyphPos = TPoint(GlyphPos.X + Client.Left, GlyphPos.Y + Client.Top);
    R.TextBounds = Bounds(TextPos.X + Client.Left, TextPos.Y + Client.Top, Text.cx, Text.cy);
    return R;
}
}  // namespace

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>()) {
    FControlStyle = TControlStyle{csCaptureMouse, csDoubleClicks};
    FWidth = 23;
    FHeight = 22;
    FGlyph->OnChange = [this](TObject*) { Invalidate(); };
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::SetAllowAllUp(bool Value) {
    if (FAllowAllUp == Value) return;
    FAllowAllUp = Value;
    UpdateExclusive();
}

void TSpeedButton::SetGroupIndex(int Value) {
    if (FGroupIndex == Value) return;
    FGroupIndex = Value;
    UpdateExclusive();
}

void TSpeedButton::SetDown(bool Value) {
    if (FGroupIndex == 0) Value = false;
    if (Value == FDown) return;
    if (FDown && !FAllowAllUp) return;   // the one down in a group stays down
    FDown = Value;
    if (Value) {
        FState = bsExclusive;
        Invalidate();
        UpdateExclusive();
    } else {
        FState = bsUp;
        Invalidate();
    }
}

void TSpeedButton::SetFlat(bool Value) {
    if (FFlat == Value) return;
    FFlat = Value;
    Invalidate();
}

void TSpeedButton::SetGlyph(TBitmap* Value) {
    if (Value) FGlyph->Assign(Value);
    else FGlyph->SetSize(0, 0);
    // A glyph as wide as a whole number of its height holds that many images.
    if (FGlyph->Height() > 0 && FGlyph->Width() % FGlyph->Height() == 0) {
        const int N = FGlyph->Width() / FGlyph->Height();
        FNumGlyphs = N >= 1 && N <= 4 ? N : 1;
    }
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int Value) {
    Value = std::clamp(Value, 1, 4);
    if (FNumGlyphs == Value) return;
    FNumGlyphs = Value;
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout Value) {
    if (FLayout == Value) return;
    FLayout = Value;
    Invalidate();
}

void TSpeedButton::SetMargin(int Value) {
    if (FMargin == Value || Value < -1) return;
    FMargin = Value;
    Invalidate();
}

void TSpeedButton::SetSpacing(int Value) {
    if (FSpacing == Value) return;
    FSpacing = Value;
    Invalidate();
}

void TSpeedButton::SetTransparent(bool Value) {
    if (FTransparent == Value) return;
    FTransparent = Value;
    if (Value) FControlStyle.Exclude(csOpaque);
    else FControlStyle.Include(csOpaque);
    Invalidate();
}

void TSpeedButton::Click() { TGraphicControl::Click(); }

void TSpeedButton::UpdateExclusive() {
    if (FGroupIndex == 0 || !FParent) return;
    TMessage M;
    M.Msg = CM_BUTTONPRESSED;
    M.WParam = WPARAM(FGroupIndex);
    M.LParam = reinterpret_cast<LPARAM>(this);
    FParent->Broadcast(M);
}

void TSpeedButton::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case CM_BUTTONPRESSED:
            if (int(Message.WParam) == FGroupIndex) {
                auto* Sender = reinterpret_cast<TSpeedButton*>(Message.LParam);
                if (Sender != this) {
                    if (Sender->Down() && FDown) {
                        FDown = false;
                        FState = bsUp;
                        Invalidate();
                    }
                    FAllowAllUp = Sender->AllowAllUp();
                }
            }
            return;
        case CM_DIALOGCHAR:
            if (IsAccel(WORD(Message.WParam), GetText()) && Enabled() && Visible() && FParent && FParent->Showing()) {
                Click();
                Message.Result = 1;
                return;
            }
            break;
        case CM_TEXTCHANGED: Invalidate(); return;
        case CM_ENABLEDCHANGED:
            if (!Enabled()) FDragging = false;
            break;
        default: break;
    }
    TGraphicControl::DispatchMessage(Message);
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Enabled()) return;
    if (!FDown) {
        FState = bsDown;
        Invalidate();
    }
    FDragging = true;
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!FDragging) return;
    TButtonState New = FDown ? bsExclusive : bsUp;
    if (X >= 0 && X < ClientWidth() && Y >= 0 && Y <= ClientHeight()) New = FDown ? bsExclusive : bsDown;
    if (New != FState) {
        FState = New;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (!FDragging) return;
    FDragging = false;
    const bool DoClick = X >= 0 && X < ClientWidth() && Y >= 0 && Y <= ClientHeight();
    if (FGroupIndex == 0) {
        FState = bsUp;
        Invalidate();
    } else if (DoClick) {
        SetDown(!FDown);
        Invalidate();
    } else {
        if (FDown) FState = bsExclusive;
        Invalidate();
    }
    if (DoClick) Click();
}

void TSpeedButton::MouseEnter() {
    TGraphicControl::MouseEnter();
    FMouseInControl = true;
    if ((FFlat || ThemedControls()) && Enabled()) Invalidate();
}

void TSpeedButton::MouseLeave() {
    TGraphicControl::MouseLeave();
    FMouseInControl = false;
    if ((FFlat || ThemedControls()) && Enabled()) Invalidate();
}

// ---- drawing

void TSpeedButton::Paint() {
    if (!Enabled()) {
        FState = bsDisabled;
        FDragging = false;
    } else if (FState == bsDisabled) {
        FState = FDown && FGroupIndex != 0 ? bsExclusive : bsUp;
    }
    TCanvas* C = Canvas();
    HDC DC = C->Handle();
    RECT PaintRect = ClientRect();
    const bool Pressed = FState == bsDown || FState == bsExclusive;
    const bool Hot = FMouseInControl && FState != bsDisabled;
    if (ThemedControls()) {
        // The theme's push button, or its tool-bar button for flat ones (nothing until the mouse comes).
        if (!FFlat || !FTransparent) {
            C->Brush()->SetColor(FFlat ? FColor : clBtnFace);
            C->Brush()->SetStyle(bsSolid);
            C->FillRect(PaintRect);
        }
        const bool Drawn = FFlat ? DrawThemedPart(nullptr, DC, u"TOOLBAR", TP_BUTTON,
                                                  FState == bsDisabled ? TS_DISABLED
                                                  : FState == bsExclusive ? (Hot ? TS_HOTCHECKED : TS_CHECKED)
                                                  : Pressed ? TS_PRESSED : Hot ? TS_HOT : TS_NORMAL, PaintRect)
                                 : DrawThemedPart(nullptr, DC, u"BUTTON", BP_PUSHBUTTON,
                                                  FState == bsDisabled ? PBS_DISABLED : Pressed ? PBS_PRESSED
                                                  : Hot ? PBS_HOT : PBS_NORMAL, PaintRect);
        if (Drawn) {
            InflateRect(PaintRect, FFlat ? -1 : -2, FFlat ? -1 : -2);
            DrawContents(PaintRect, Pressed ? TPoint(1, 1) : TPoint());
            return;
        }
    }
    if (!FFlat) {
        DrawFrameControl(DC, &PaintRect, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (Pressed ? DFCS_PUSHED : 0));
    } else {
        if (Pressed || (FMouseInControl && FState != bsDisabled)) {
            DrawEdge(DC, &PaintRect, Pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | (FTransparent ? 0 : BF_MIDDLE));
        } else if (!FTransparent) {
            C->Brush()->SetColor(FColor);
            C->Brush()->SetStyle(bsSolid);
            C->FillRect(PaintRect);
        }
        InflateRect(PaintRect, -1, -1);
    }
    TPoint Offset;
    if (Pressed) {
        if (FState == bsExclusive && (!FFlat || !FMouseInControl)) {
            C->Brush()->SetBitmap(DitherPattern());
            C->FillRect(PaintRect);
            C->Brush()->SetBitmap(nullptr);
        }
        Offset = TPoint(1, 1);
    }
    DrawContents(PaintRect, Offset);
}

void TSpeedButton::DrawGlyph(HDC DC, TPoint At, int Index, bool Embossed) {
    const int W = FGlyph->Width() / FNumGlyphs;
    const int H = FGlyph->Height();
    if (FGlyph->PixelFormat() == pf32bit && FGlyph->AlphaFormat() != afIgnored) {
        DrawAlphaGlyph(DC, FGlyph.get(), W, At, Index, Embossed);
        return;
    }
    TCanvas* G = FGlyph->Canvas();
    const TColor Transparent = G->Pixels(0, H - 1);
    if (!Embossed) {
        TransparentBlt(DC, At.X, At.Y, W, H, G->Handle(), Index * W, 0, W, H, COLORREF(ColorToRGB(Transparent)));
        return;
    }
    // No image of its own for the disabled state: the first image's shape, engraved.
    const COLORREF Light = GetSysColor(COLOR_BTNHIGHLIGHT), Dark = GetSysColor(COLOR_BTNSHADOW);
    for (int Pass = 0; Pass < 2; ++Pass)
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X) {
                const TColor P = G->Pixels(X, Y);
                if (P == Transparent || ColorToRGB(P) == ColorToRGB(clBtnHighlight)) continue;
                if (Pass == 0) SetPixel(DC, At.X + X + 1, At.Y + Y + 1, Light);
                else SetPixel(DC, At.X + X, At.Y + Y, Dark);
            }
}

void TSpeedButton::DrawContents(const TRect& Client, TPoint Offset) {
    TCanvas* C = Canvas();
    C->Font()->Assign(FFont.get());
    HDC DC = C->Handle();
    const String Caption = GetText();
    TSize TextSize;
    if (!Caption.empty()) {
        RECT R(0, 0, Client.Width(), 0);
        DrawText(DC, Caption.c_str(), -1, &R, DT_CALCRECT | DT_SINGLELINE);
        TextSize = TSize(R.Width(), R.Height());
    }
    const bool HasGlyph = !FGlyph->Empty() && FGlyph->Width() >= FNumGlyphs;
    const TSize GlyphSize = HasGlyph ? TSize(FGlyph->Width() / FNumGlyphs, FGlyph->Height()) : TSize();
    TLayoutResult L = CalcLayout(Client, GlyphSize, TextSize, FLayout, FMargin, FSpacing);
    L.GlyphPos = TPoint(L.GlyphPos.X + Offset.X, L.GlyphPos.Y + Offset.Y);
    OffsetRect(L.TextBounds, Offset.X, Offset.Y);
    if (HasGlyph) {
        int Index = FState;
        if (Index >= FNumGlyphs) Index = bsUp;
        DrawGlyph(DC, L.GlyphPos, Index, FState == bsDisabled && Index == bsUp);
    }
    if (Caption.empty()) return;
    SetBkMode(DC, TRANSPARENT);
    RECT T = L.TextBounds;
    const UINT Flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (FState == bsDisabled) {
        OffsetRect(T, 1, 1);
        SetTextColor(DC, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawText(DC, Caption.c_str(), -1, &T, Flags);
        OffsetRect(T, -1, -1);
        SetTextColor(DC, GetSysColor(COLOR_BTNSHADOW));
    } else {
        SetTextColor(DC, COLORREF(ColorToRGB(FFont->Color())));
    }
    DrawText(DC, Caption.c_str(), -1, &T, Flags);
}
