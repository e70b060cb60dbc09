// The grid button: properties, groups, the mouse, the colour presets and painting.
#include "grid/core/KivGridButton.h"
#include <cmath>
#include "grid/core/GridOverlays.h"
#include "host/vcl/Forms.h"
#include "host/vcl/StdCtrls.h"
#include "host/win/UxTheme.h"

namespace {
struct TPreset {
    TColor Color, ColorTo, Hot, HotTo, Down, DownTo, Checked, CheckedTo, BorderDown, BorderHot;
};
const TPreset Presets[7] = {
    {TColor(0xEDF1F1), TColor(0xDFEBEB), TColor(0xFAFCFC), TColor(0xE5ECED), TColor(0xE0E6E7), TColor(0xD8E0E1),
     TColor(0xFFFFFF), clNone, TColor(0xAF987A), TColor(0xC3CECE)},
    {clBtnFace, clNone, TColor(0xEED2C1), clNone, TColor(0xE2B598), clNone, TColor(0xE8E6E1), clNone, TColor(0xC56A31),
     TColor(0xC56A31)},
    {TColor(0xFDEADA), TColor(0xE4AE88), TColor(0xCCF4FF), TColor(0x91D0FF), TColor(0x4E91FE), TColor(0x8ED3FF),
     TColor(0x8ED3FF), TColor(0x55ADFF), TColor(0x000000), TColor(0x000000)},
    {TColor(0xCFF0EA), TColor(0x8CC0B1), TColor(0xCCF4FF), TColor(0x91D0FF), TColor(0x4E91FE), TColor(0x8ED3FF),
     TColor(0x8ED3FF), TColor(0x55ADFF), TColor(0x000000), TColor(0x000000)},
    {TColor(0xECE2E1), TColor(0xB39698), TColor(0xCCF4FF), TColor(0x91D0FF), TColor(0x4E91FE), TColor(0x8ED3FF),
     TColor(0x8ED3FF), TColor(0x55ADFF), TColor(0x000000), TColor(0x000000)},
    {clBtnFace, clNone, clBtnFace, clNone, TColor(0xD8D3D2), clNone, TColor(0xCAC7C7), clNone, clNone, clNone},
    {TColor(0xCAFFFF), TColor(0xA6FFFF), TColor(0xA8F0FD), TColor(0x7CE9FC), TColor(0x4DE0FB), TColor(0x7AE9FC),
     TColor(0xB5E6F2), TColor(0x9CDDED), TColor(0x808080), TColor(0x808080)},
};

struct TLayout {
    TPoint Glyph;
    TRect Text;
};

// Where glyph and caption go inside Client.
TLayout CalcLayout(const TRect& Client, TSize G, TSize T, TButtonLayout Layout, int Margin, int Spacing) {
    TPoint GP, TP;
    const bool Horz = Layout == blGlyphLeft || Layout == blGlyphRight;
    const int CX = Client.Width(), CY = Client.Height();
    if (Horz) {
        GP.Y = (CY - G.cy + 1) / 2;
        TP.Y = (CY - T.cy + 1) / 2;
    } else {
        GP.X = (CX - G.cx + 1) / 2;
        TP.X = (CX - T.cx + 1) / 2;
    }
    if (T.cx == 0 || G.cx == 0) Spacing = 0;
    const int Room = Horz ? CX : CY, GL = Horz ? G.cx : G.cy, TL = Horz ? T.cx : T.cy;
    if (Margin == -1 && Spacing == -1) {
        Margin = (Room - GL - TL) / 3;
        Spacing = Margin;
    } else if (Margin == -1) {
        Margin = (Room - (GL + Spacing + TL) + 1) / 2;
    } else if (Spacing == -1) {
        Spacing = ((Room - (Margin + GL)) - TL) / 2;
    }
    switch (Layout) {
        case blGlyphLeft: GP.X = Margin; TP.X = GP.X + G.cx + Spacing; break;
        case blGlyphRight: GP.X = CX - Margin - G.cx; TP.X = GP.X - Spacing - T.cx; break;
        case blGlyphTop: GP.Y = Margin; TP.Y = GP.Y + G.cy + Spacing; break;
        case blGlyphBottom: GP.Y = CY - Margin - G.cy; TP.Y = GP.Y - Spacing - T.cy; break;
    }
    return {TPoint(GP.X + Client.Left, GP.Y + Client.Top), Bounds(TP.X + Client.Left, TP.Y + Client.Top, T.cx, T.cy)};
}

void Outline(TCanvas* C, const TRect& R, TColor Fill, TColor Border) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Fill);
    C->Pen()->SetColor(Border == clNone ? Fill : Border);
    C->Rectangle(R);
}

void RoundBorder(TCanvas* C, TRect R, TColor Border) {
    InflateRect(R, 1, 1);
    C->Brush()->SetStyle(bsClear);
    C->Pen()->SetColor(Border);
    C->RoundRect(R.Left, R.Top, R.Right, R.Bottom, 8, 8);
}
}  // namespace

void DrawButtonGradient(TCanvas* Canvas, TColor From, TColor To, TColor Border, const TRect& R) {
    const uint32_t F = uint32_t(ColorToRGB(From)), T = uint32_t(ColorToRGB(To));
    const int H = R.Height();
    auto Chan = [](uint32_t V, int Shift) { return int((V >> Shift) & 0xFF); };
    Canvas->Brush()->SetStyle(bsSolid);
    for (int i = 0; i < 16; ++i) {
        int C[3];
        for (int k = 0; k < 3; ++k)
            C[k] = Chan(F, 8 * k) + int(std::lround(i * (Chan(T, 8 * k) - Chan(F, 8 * k)) / 16.0));
        Canvas->Brush()->SetColor(TColor(C[0] | (C[1] << 8) | (C[2] << 16)));
        const int Top = R.Top + int(std::lround(i * H / 16.0));
        Canvas->FillRect(TRect(R.Left, Top, R.Right, Top + int(std::lround(H / 16.0)) + 1));
    }
    if (Border != clNone) {
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->Pen()->SetColor(Border);
        Canvas->Rectangle(R);
    }
}

TKivGridButton::TKivGridButton(TComponent* AOwner)
    : TGraphicControl(AOwner),
      FGlyph(std::make_unique<TBitmap>()),
      FGlyphHot(std::make_unique<TBitmap>()),
      FGlyphDown(std::make_unique<TBitmap>()),
      FGlyphDisabled(std::make_unique<TBitmap>()),
      FShade(std::make_unique<TBitmap>()) {
    FControlStyle = TControlStyle{csCaptureMouse, csDoubleClicks};
    FWidth = 23;
    FHeight = 22;
    SetColor(clBtnFace);
    FGlyph->OnChange = [this](TObject*) { Invalidate(); };
    FIsComCtl6 = IsThemedComCtl6();
}

TKivGridButton::~TKivGridButton() = default;

void TKivGridButton::Loaded() {
    TGraphicControl::Loaded();
    if (FShaded) BuildShade();
    if (FAutoThemeAdapt) ThemeAdapt();
}

void TKivGridButton::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FDropDownMenu) FDropDownMenu = nullptr;
}

// ---- properties

void TKivGridButton::SetGlyph(TBitmap* Value) {
    FGlyph->Assign(Value);
    if (FGlyphDisabled->Empty() && !FGlyph->Empty()) {
        // The disabled look: each pixel a light grey of its brightness.
        FGlyphDisabled->Assign(FGlyph.get());
        TCanvas* C = FGlyphDisabled->Canvas();
        for (int y = 0; y < FGlyphDisabled->Height(); ++y)
            for (int x = 0; x < FGlyphDisabled->Width(); ++x) {
                const uint32_t P = uint32_t(C->Pixels(x, y));
                const int g = 96 + ((int(P & 0xFF) + int((P >> 8) & 0xFF) + int((P >> 16) & 0xFF)) / 3) / 2;
                C->SetPixels(x, y, TColor(g | (g << 8) | (g << 16)));
            }
    }
    Invalidate();
}

void TKivGridButton::SetShowCaption(bool Value) {
    if (FShowCaption == Value) return;
    FShowCaption = Value;
    Invalidate();
}

void TKivGridButton::SetLayout(TButtonLayout Value) {
    if (FLayout == Value) return;
    FLayout = Value;
    Invalidate();
}

void TKivGridButton::SetMargin(int Value) {
    if (FMargin == Value || Value < -1) return;
    FMargin = Value;
    Invalidate();
}

void TKivGridButton::SetSpacing(int Value) {
    if (FSpacing == Value) return;
    FSpacing = Value;
    Invalidate();
}

void TKivGridButton::SetFlat(bool Value) {
    if (FFlat == Value) return;
    FFlat = Value;
    Invalidate();
}

void TKivGridButton::SetShaded(bool Value) {
    FShaded = Value;
    if (Value && !ComponentState().Contains(csLoading)) BuildShade();
}

void TKivGridButton::SetRounded(bool Value) {
    FRounded = Value;
    Invalidate();
}

void TKivGridButton::SetColorTo(TColor Value) {
    FColorTo = Value;
    Invalidate();
}

void TKivGridButton::SetColorChecked(TColor Value) {
    FColorChecked = Value;
    Invalidate();
}

void TKivGridButton::SetColorCheckedTo(TColor Value) {
    FColorCheckedTo = Value;
    Invalidate();
}

void TKivGridButton::SetBorderColor(TColor Value) {
    FBorderColor = Value;
    Invalidate();
}

void TKivGridButton::SetStyle(TKivGridButtonStyle Value) {
    FStyle = Value;
    Invalidate();
}

void TKivGridButton::SetDropDownButton(bool Value) {
    FDropDownButton = Value;
    Invalidate();
}

void TKivGridButton::SetDropDownMenu(TPopupMenu* Value) {
    FDropDownMenu = Value;
    if (Value) Value->FreeNotification(this);
}

void TKivGridButton::SetAutoThemeAdapt(bool Value) {
    FAutoThemeAdapt = Value;
    if (Value) ThemeAdapt();
}

void TKivGridButton::SetGroupIndex(int Value) {
    if (FGroupIndex == Value) return;
    FGroupIndex = Value;
    UpdateExclusive();
}

void TKivGridButton::SetAllowAllUp(bool Value) {
    if (FAllowAllUp == Value) return;
    FAllowAllUp = Value;
    UpdateExclusive();
}

void TKivGridButton::SetDown(bool Value) {
    if (FGroupIndex == 0 && FStyle == tasButton) Value = false;
    if (FStyle == tasCheck) {
        FDown = Value;
        Invalidate();
        return;
    }
    if (Value == FDown) return;
    if (FDown && !FAllowAllUp) return;   // the last one down in a group stays down
    FDown = Value;
    if (Value) {
        if (FState == bsUp) Invalidate();
        FState = bsExclusive;
    } else {
        FState = bsUp;
        Invalidate();
    }
    if (Value) UpdateExclusive();
}

void TKivGridButton::UpdateExclusive() {
    if (FGroupIndex == 0 || !FParent) return;
    TMessage M;
    M.Msg = CM_BUTTONPRESSED;
    M.WParam = WPARAM(FGroupIndex);
    M.LParam = reinterpret_cast<LPARAM>(this);
    FParent->Broadcast(M);
}

void TKivGridButton::SetLook(int Value) {
    if (Value < 0 || Value > 6) return;
    const TPreset& P = Presets[Value];
    SetColor(P.Color);
    FColorTo = P.ColorTo;
    ColorHot = P.Hot;
    ColorHotTo = P.HotTo;
    ColorDown = P.Down;
    ColorDownTo = P.DownTo;
    FColorChecked = P.Checked;
    FColorCheckedTo = P.CheckedTo;
    BorderDownColor = P.BorderDown;
    BorderHotColor = P.BorderHot;
    FBorderColor = clNone;
    FFlat = true;
    FRounded = Value == 0;
    FLook = Value;
    Invalidate();
}

void TKivGridButton::ThemeAdapt() {
    int Look = 1;
    if (IsWinXPOrLater() && IsThemeActive()) switch (GetThemeScheme()) {
            case 1: Look = 2; break;
            case 2: Look = 3; break;
            case 3: Look = 4; break;
            default: break;
        }
    SetLook(Look);
}

void TKivGridButton::BuildShade() {
    if (FGlyph->Empty()) {
        FShade->SetSize(0, 0);
        return;
    }
    FShade->Assign(FGlyph.get());
    const TColor Key = TColor(FGlyph->TransparentColor() & 0xFFFFFF);
    TCanvas* C = FShade->Canvas();
    for (int y = 0; y < FShade->Height(); ++y)
        for (int x = 0; x < FShade->Width(); ++x)
            if ((C->Pixels(x, y) & 0xFFFFFF) != Key) C->SetPixels(x, y, TColor(0x808080));
    FShade->SetTransparentColor(Key);
}

// ---- messages and the mouse

void TKivGridButton::Click() { TGraphicControl::Click(); }

std::unique_ptr<TControlActionLink> TKivGridButton::CreateActionLink() {
    return std::make_unique<TKivGridButtonActionLink>(this);
}

bool TKivGridButtonActionLink::IsCaptionLinked() const {
    return TControlActionLink::IsCaptionLinked() && FClient->Caption() == CustomAction()->Caption();
}

bool TKivGridButtonActionLink::IsCheckedLinked() const {
    return TControlActionLink::IsCheckedLinked() && FClient->GroupIndex() != 0 && FClient->AllowAllUp() &&
           FClient->Down() == CustomAction()->Checked();
}

bool TKivGridButtonActionLink::IsGroupIndexLinked() const {
    TCustomAction* A = CustomAction();
    return A && FClient->GroupIndex() == A->GroupIndex();
}

void TKivGridButtonActionLink::SetCaption(const String& Value) {
    if (IsCaptionLinked()) FClient->SetCaption(Value);
}

void TKivGridButtonActionLink::SetChecked(bool Value) {
    if (IsCheckedLinked()) FClient->SetDown(Value);
}

void TKivGridButtonActionLink::SetGroupIndex(int Value) {
    if (IsGroupIndexLinked()) FClient->SetGroupIndex(Value);
}

void TKivGridButton::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case CM_BUTTONPRESSED:
            if (int(Message.WParam) == FGroupIndex) {
                auto* Sender = reinterpret_cast<TKivGridButton*>(Message.LParam);
                if (Sender && Sender != this) {
                    if (Sender->Down() && FDown) {
                        FDown = false;
                        FState = bsUp;
                        if (auto* A = dynamic_cast<TCustomAction*>(Action())) A->SetChecked(false);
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
        case CM_FONTCHANGED:
        case CM_TEXTCHANGED:
        case CM_SYSCOLORCHANGE: Invalidate(); break;
        case CM_ENABLEDCHANGED:
            TGraphicControl::DispatchMessage(Message);
            UpdateTracking();
            Invalidate();
            return;
        case WM_THEMECHANGED:
        case 0xB035:   // the class library's system-font notice
            if (FAutoThemeAdapt) ThemeAdapt();
            break;
        default: break;
    }
    TGraphicControl::DispatchMessage(Message);
}

void TKivGridButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Enabled()) return;
    if (Shift.Contains(ssDouble) && FDown && OnDblClick) OnDblClick(this);
    if (FDropDownButton && X > ClientWidth() - 12) {
        FState = bsUp;
        if (OnDropDown) OnDropDown(this);
        if (FDropDownMenu) {
            const TPoint P = ClientToScreen(TPoint(0, Height()));
            FDropDownMenu->Popup(P.X, P.Y);
        }
        return;
    }
    if (!FDown) {
        FState = bsDown;
        Invalidate();
    }
    if (FStyle == tasCheck) {
        FState = bsDown;
        Repaint();
    }
    FDragging = true;
}

void TKivGridButton::MouseMove(TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseMove(Shift, X, Y);
    if (FDragging) {
        TButtonState New = FDown ? bsExclusive : bsUp;
        if (Inside(X, Y)) New = FDown ? bsExclusive : bsDown;
        if (FStyle == tasCheck && FDown) New = bsDown;
        if (New != FState) {
            FState = New;
            Invalidate();
        }
    } else if (!FMouseInControl) {
        UpdateTracking();
    }
}

void TKivGridButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (!FDragging) return;
    FDragging = false;
    const bool In = Inside(X, Y);
    if (FGroupIndex == 0) {
        FState = bsUp;
        if (FStyle == tasCheck && In) {
            SetDown(!FDown);
            FState = bsUp;
        }
        if (In) Invalidate();
    } else if (In) {
        SetDown(!FDown);
        if (FDown) Invalidate();
    } else {
        if (FDown) FState = bsExclusive;
        Invalidate();
    }
    if (In) Click();
    UpdateTracking();
}

void TKivGridButton::MouseEnter() {
    if (!FMouseInControl && Enabled() && GetCapture() == nullptr) {
        FMouseInControl = true;
        Invalidate();
    }
    TGraphicControl::MouseEnter();
}

void TKivGridButton::MouseLeave() {
    if (FMouseInControl && Enabled() && !FDragging) {
        FMouseInControl = false;
        Invalidate();
    }
    TGraphicControl::MouseLeave();
}

void TKivGridButton::UpdateTracking() {
    if (!FFlat || !Enabled() || !FParent) return;
    POINT P;
    GetCursorPos(&P);
    const TPoint C = FParent->ScreenToClient(P);
    const bool Over = FParent->ControlAtPos(C, false) == this;
    if (Over != FMouseInControl) Perform(Over ? CM_MOUSEENTER : CM_MOUSELEAVE);
}

// ---- painting

void TKivGridButton::PaintFlatFace(TRect& R, bool Hot) {
    TCanvas* C = Canvas();
    if (BorderDownColor == clNone || FRounded) InflateRect(R, -1, -1);
    const bool CheckDown = FStyle == tasCheck && FDown;
    if (!Hot) {
        if (CheckDown) {
            if (FColorCheckedTo != clNone) DrawButtonGradient(C, FColorChecked, FColorCheckedTo, BorderDownColor, R);
            else Outline(C, R, FColorChecked, BorderDownColor);
        } else {
            if (FColorTo == clNone) {
                C->Brush()->SetStyle(bsSolid);
                C->Brush()->SetColor(Color());
                C->FillRect(R);
            } else {
                DrawButtonGradient(C, Color(), FColorTo, FRounded ? clNone : FDown ? BorderDownColor : FBorderColor, R);
            }
            if (FBorderColor != clNone) {
                if (FRounded) RoundBorder(C, R, FBorderColor);
                else {
                    C->Brush()->SetStyle(bsClear);
                    C->Pen()->SetColor(FBorderColor);
                    C->Rectangle(R);
                }
            }
        }
    } else {
        TColor From = ColorHot, To = ColorHotTo, Border = BorderHotColor;
        if (CheckDown && !FDragging) {
            From = FColorChecked;
            To = FColorCheckedTo;
            Border = BorderDownColor;
        } else if (FState == bsDown) {
            From = ColorDown;
            To = ColorDownTo;
            Border = BorderDownColor;
        }
        const TColor Edge = FRounded ? clNone : Border;
        if (To == clNone) Outline(C, R, From, Edge);
        else DrawButtonGradient(C, From, To, Edge, R);
        if (FRounded && Border != clNone) RoundBorder(C, R, Border);
        if (FDropDownButton && Border != clNone) {
            C->Pen()->SetColor(Border);
            C->MoveTo(R.Right - 12, R.Top);
            C->LineTo(R.Right - 12, R.Bottom);
        }
    }
    InflateRect(R, -1, -1);
}

void TKivGridButton::Paint() {
    if (!Enabled()) {
        FState = bsDisabled;
        FDragging = false;
    } else if (FState == bsDisabled) {
        FState = FDown && FGroupIndex != 0 ? bsExclusive : bsUp;
    }
    if (FStyle == tasCheck && FDown) FState = bsDown;
    TCanvas* C = Canvas();
    TRect R = ClientRect();
    const bool Hot = FMouseInControl && Enabled() && !IsDesigning();
    const bool Pressed = FState == bsDown || FState == bsExclusive;
    if (FFlat) {
        PaintFlatFace(R, Hot);
    } else {
        RECT WR = R;
        bool Themed = false;
        if (IsWinXPOrLater() && AutoXPStyle && FIsComCtl6 && IsThemeActive()) {
            if (HTHEME Th = OpenThemeData(nullptr, u"BUTTON")) {
                const int St = FState == bsDisabled ? PBS_DISABLED : Pressed ? PBS_PRESSED : Hot ? PBS_HOT : PBS_NORMAL;
                DrawThemeBackground(Th, C->Handle(), BP_PUSHBUTTON, St, &WR, nullptr);
                CloseThemeData(Th);
                Themed = true;
            }
        }
        if (!Themed) {
            DrawFrameControl(C->Handle(), &WR, DFC_BUTTON, DFCS_BUTTONPUSH | (Pressed ? DFCS_PUSHED : 0));
            InflateRect(R, -2, -2);
        }
    }
    TPoint Offset;
    if (Pressed) {
        if (FState == bsExclusive && (!FFlat || !Hot)) {
            TRect G = R;
            InflateRect(G, 1, 1);
            const TColor Border = FDown ? BorderDownColor : FBorderColor;
            if (FColorCheckedTo != clNone) DrawButtonGradient(C, FColorChecked, FColorCheckedTo, Border, G);
            else Outline(C, G, FColorChecked, Border);
        }
        if (!FFlat && !IsDesigning()) Offset = TPoint(1, 1);
    } else if (FFlat && Hot && FShaded && !IsDesigning()) {
        Offset = TPoint(-1, -1);
    }
    if (FDropDownButton) {
        const int Mid = (R.Top + R.Bottom) / 2;
        POINT Tri[3] = {{R.Right - 8, Mid - 1}, {R.Right - 4, Mid - 1}, {R.Right - 6, Mid + 1}};
        C->Pen()->SetColor(Font()->Color());
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Font()->Color());
        Polygon(C->Handle(), Tri, 3);
        R.Right -= 12;
    }
    DrawGlyphAndCaption(R, Offset, Hot);
}

void TKivGridButton::DrawGlyphAndCaption(const TRect& R, TPoint Offset, bool Hot) {
    TCanvas* C = Canvas();
    const bool Pressed = FState == bsDown || FState == bsExclusive;
    TBitmap* G = FGlyph.get();
    if (Hot && !FGlyphHot->Empty()) G = FGlyphHot.get();
    else if (Pressed && !FGlyphDown->Empty()) G = FGlyphDown.get();
    else if (FState == bsDisabled && !FGlyphDisabled->Empty()) G = FGlyphDisabled.get();
    const String Cap = FShowCaption ? GetText() : String();
    C->SetFont(Font());
    TSize TS;
    if (!Cap.empty()) {
        RECT TR{0, 0, R.Width(), 0};
        DrawText(C->Handle(), Cap.c_str(), int(Cap.size()), &TR, DT_CALCRECT | DT_SINGLELINE);
        TS = TSize(TR.Right - TR.Left, TR.Bottom - TR.Top);
    }
    const TSize GS = G->Empty() ? TSize() : TSize(G->Width(), G->Height());
    TLayout L = CalcLayout(R, GS, TS, FLayout, FMargin, FSpacing);
    if (Cap.empty()) L.Glyph = TPoint(0, 0);
    L.Glyph.X += Offset.X;
    L.Glyph.Y += Offset.Y;
    if (!G->Empty()) {
        if (Hot && FShaded && Enabled() && FState != bsDown && !FShade->Empty()) {
            FShade->SetTransparent(true);
            const TPoint S = Cap.empty() ? L.Glyph : TPoint(L.Glyph.X + 2, L.Glyph.Y + 2);
            C->Draw(S.X, S.Y, FShade.get());
        }
        G->SetTransparent(true);
        C->Draw(L.Glyph.X, L.Glyph.Y, G);
    }
    if (Cap.empty()) return;
    TRect T = L.Text;
    OffsetRect(T, Offset.X, Offset.Y);
    if (FFlat && Hot && FShaded && Enabled() && FState != bsDown && !IsDesigning()) OffsetRect(T, 1, 1);
    C->Brush()->SetStyle(bsClear);
    const UINT Flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    RECT TR = T;
    if (FState == bsDisabled) {
        RECT Lit = TR;
        OffsetRect(Lit, 1, 1);
        SetTextColor(C->Handle(), ColorToRGB(clBtnHighlight));
        DrawText(C->Handle(), Cap.c_str(), int(Cap.size()), &Lit, Flags);
        SetTextColor(C->Handle(), ColorToRGB(clBtnShadow));
        DrawText(C->Handle(), Cap.c_str(), int(Cap.size()), &TR, Flags);
    } else {
        SetTextColor(C->Handle(), ColorToRGB(Font()->Color()));
        DrawText(C->Handle(), Cap.c_str(), int(Cap.size()), &TR, Flags);
    }
}
