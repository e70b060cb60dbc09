// The calculator's keypad: its keys, their colours, the six-column layout, the glossy key faces
// and the mouse tracking that turns a press and release on one key into a click.
#include <algorithm>
#include "drawing/KivGDIP.h"
#include "dropdowns/KivCalculatorDropDown.h"
#include "host/rtl/Exceptions.h"
#include "host/rtl/Format.h"
#include "host/win/Windows.h"

// ---- keys

TButtonItem::TButtonItem() : FImage(std::make_unique<TPicture>()) {}
TButtonItem::~TButtonItem() = default;

void TButtonItem::Assign(const TButtonItem& S) {
    if (&S == this) return;
    Caption = S.Caption;
    CaptionColor = S.CaptionColor;
    Tag = S.Tag;
    ImageIndex = S.ImageIndex;
    FImage->Assign(S.FImage.get());
    Enabled = S.Enabled;
    Name = S.Name;
}

TButtonItem* TButtonItems::Insert(int Index) {
    auto It = FItems.insert(FItems.begin() + std::clamp(Index, 0, Count()), std::make_unique<TButtonItem>());
    return It->get();
}

TButtonItem* TButtonItems::Items(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListError(Format(u"List index out of bounds (%d)", {Index}));
    return FItems[size_t(Index)].get();
}

void TButtonItems::Assign(const TButtonItems& Source) {
    if (&Source == this) return;
    FItems.clear();
    for (const auto& I : Source.FItems) Add()->Assign(*I);
}

TButtonAppearance::TButtonAppearance() : FFont(std::make_unique<TFont>()) {
    FFont->SetSize(10);
    FFont->SetStyle(TFontStyles{fsBold});
}
TButtonAppearance::~TButtonAppearance() = default;

void TButtonAppearance::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TButtonAppearance*>(Source);
    if (!S) {
        TPersistent::Assign(Source);
        return;
    }
    SetColor(S->Color());
    SetColorTo(S->ColorTo());
    SetColorHot(S->ColorHot());
    SetColorHotTo(S->ColorHotTo());
    SetColorDown(S->ColorDown());
    SetColorDownTo(S->ColorDownTo());
    SetBorderColor(S->BorderColor());
    SetBorderColorHot(S->BorderColorHot());
    SetBorderColorDown(S->BorderColorDown());
    SetGlowColorHot(S->GlowColorHot());
    SetGlowColorDown(S->GlowColorDown());
    SetShineColor(S->ShineColor());
    SetTextColor(S->TextColor());
    SetSpecialTextColor(S->SpecialTextColor());
    FFont->Assign(S->Font());
}

// ---- the glossy face

namespace {
Gdiplus::ARGB WithAlpha(uint8_t A, TColor C) { return (ColorToGPColor(C) & 0x00FFFFFF) | (Gdiplus::ARGB(A) << 24); }

void FillGradient(TGPGraphics& G, float X, float Y, float W, float H, Gdiplus::ARGB From, Gdiplus::ARGB To,
                  Gdiplus::LinearGradientMode Mode) {
    if (W <= 0 || H <= 0) return;
    TGPLinearGradientBrush B(GPRectF(X, Y, W, H), From, To, Mode);
    TGPGraphicsPath P;
    P.AddRectangle(GPRectF(X, Y, W, H));
    G.FillPath(&B, &P);
}
}  // namespace

void DrawGlossyButton(TCanvas* Canvas, const TRect& R, TColor BorderColor, TColor InnerLineColor, TColor FaceColor,
                      TColor FaceColorTo, TColor GlowColor, TColor ShineColor) {
    if (!Canvas) return;
    TGPGraphics G(Canvas->Handle());
    G.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const float L = float(R.Left), T = float(R.Top), Rt = float(R.Right), B = float(R.Bottom);
    const float W = float(R.Right - R.Left);
    const float Mid = float(R.Top + (R.Bottom - R.Top) / 2);
    using Gdiplus::LinearGradientModeVertical;
    // Lower half, upper half, the shine over the upper half.
    if (B - Mid - 1 > 0) {
        TGPLinearGradientBrush Lower(GPRectF(L, Mid, W - 1, B - Mid), ColorToGPColor(FaceColor),
                                     ColorToGPColor(FaceColorTo), LinearGradientModeVertical);
        G.FillRectangle(&Lower, GPRectF(L, Mid, W - 1, B - Mid - 1));
    }
    if (Mid - T > 0) {
        TGPSolidBrush Upper(ColorToGPColor(FaceColor));
        G.FillRectangle(&Upper, GPRectF(L, T, W - 1, Mid - T));
        TGPLinearGradientBrush Shine(GPRectF(L, T, W - 1, Mid - T), WithAlpha(160, ShineColor), WithAlpha(90, ShineColor),
                                     LinearGradientModeVertical);
        G.FillRectangle(&Shine, GPRectF(L, T, W - 1, Mid - T));
    }
    TGPPen White(GPMakeRGB(255, 255, 255), 1);
    G.DrawLine(&White, L, T + 1, Rt, T + 1);
    TGPPen Inner(ColorToGPColor(InnerLineColor), 1);
    G.DrawLine(&Inner, L + 1, T + 2, L + 1, B - 2);
    G.DrawLine(&Inner, L + 1, B - 2, Rt - 1, B - 2);
    G.DrawLine(&Inner, Rt - 1, B - 2, Rt - 1, T + 1);
    TGPPen Border(ColorToGPColor(BorderColor), 1);
    G.DrawRectangle(&Border, L, T, W, B - T - 1);
    if (GlowColor == clNone) return;
    TGPPen Glow(WithAlpha(100, GlowColor), 1);
    G.DrawRectangle(&Glow, L, T, W, B - T - 1);
    const Gdiplus::ARGB Near = WithAlpha(130, GlowColor), Far = WithAlpha(0, GlowColor);
    using Gdiplus::LinearGradientModeHorizontal;
    using Gdiplus::LinearGradientModeForwardDiagonal;
    using Gdiplus::LinearGradientModeBackwardDiagonal;
    FillGradient(G, L - 8, T, 8, B - T, Far, Near, LinearGradientModeHorizontal);
    FillGradient(G, Rt - 1, T, 9, B - T, Near, Far, LinearGradientModeHorizontal);
    FillGradient(G, L, T - 8, W, 8, Far, Near, LinearGradientModeVertical);
    FillGradient(G, L, B - 1, W, 8, Near, Far, LinearGradientModeVertical);
    FillGradient(G, L - 6, B - 1, 6, 6, Near, Far, LinearGradientModeBackwardDiagonal);
    FillGradient(G, Rt, B, 5, 5, Near, Far, LinearGradientModeForwardDiagonal);
    FillGradient(G, L - 6, T - 6, 6, 6, Far, Near, LinearGradientModeForwardDiagonal);
    FillGradient(G, Rt, T - 6, 5, 6, Far, Near, LinearGradientModeBackwardDiagonal);
}

// ---- the panel

TCustomButtonPanel::TCustomButtonPanel(TComponent* AOwner)
    : TCustomControl(AOwner),
      FButtons(std::make_unique<TButtonItems>(this)),
      FAppearance(std::make_unique<TButtonAppearance>()) {
    FButtons->OnChange = [this](TObject*) { AppearanceChanged(); };
    FAppearance->OnChange = [this](TObject*) { AppearanceChanged(); };
    SetDoubleBuffered(true);
    SetTabStop(true);
}

TCustomButtonPanel::~TCustomButtonPanel() = default;

void TCustomButtonPanel::AppearanceChanged() {
    if (!Host) Invalidate();   // a hosted keypad is repainted by its calculator
}

void TCustomButtonPanel::Loaded() {
    TCustomControl::Loaded();
    if (!Host) CreateButtons();
}

void TCustomButtonPanel::SetButtonPanelType(TButtonPanelType Value) {
    if (FPanelType == Value) return;
    FPanelType = Value;
    ArrangeButtons();
}

void TCustomButtonPanel::SetImages(TCustomImageList* Value) {
    if (FImages == Value) return;
    FImages = Value;
    if (Value) Value->FreeNotification(this);
    ArrangeButtons();
}

void TCustomButtonPanel::SetEdit(TCustomEdit* Value) {
    FEdit = Value;
    if (Value) Value->FreeNotification(this);
}

void TCustomButtonPanel::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation != opRemove || FComponentState.Contains(csDestroying)) return;
    if (AComponent == FImages) SetImages(nullptr);
    if (AComponent == FEdit) FEdit = nullptr;
}

void TCustomButtonPanel::ClearButtons() { FButtons->Clear(); }

void TCustomButtonPanel::RebuildButtons() {
    ClearButtons();
    CreateButtons();
}

void TCustomButtonPanel::CreateButtons() {
    if (FButtons->Count() == 0 && FPanelType == plCalculator) {
        struct TKey {
            const char16_t* Caption;
            const char16_t* Name;
            int Tag;
            bool Special;
        };
        static const TKey Keys[28] = {
            {u"", u"BTN_ON", 30, false},       {u"Back", u"BTN_BACK", 31, true}, {u"CE", u"BTN_CE", 32, true},
            {u"C", u"BTN_C", 16, true},        {u"MC", u"BTN_MC", 33, true},     {u"MR", u"BTN_MR", 34, true},
            {u"MS", u"BTN_MS", 35, true},      {u"M+", u"BTN_M+", 36, true},     {u"0", u"BTN_0", 0, false},
            {u"1", u"BTN_1", 1, false},        {u"4", u"BTN_4", 4, false},       {u"7", u"BTN_7", 7, false},
            {u"8", u"BTN_8", 8, false},        {u"5", u"BTN_5", 5, false},       {u"2", u"BTN_2", 2, false},
            {u"+/-", u"BTN_+/-", 14, false},   {u".", u"BTN_.", 15, false},      {u"3", u"BTN_3", 3, false},
            {u"6", u"BTN_6", 6, false},        {u"9", u"BTN_9", 9, false},       {u"/", u"BTN_/", 13, true},
            {u"*", u"BTN_*", 12, true},        {u"-", u"BTN_-", 11, true},       {u"+", u"BTN_+", 10, true},
            {u"=", u"BTN_=", 17, true},        {u"1/x", u"BTN_1/x", 38, false},  {u"%", u"BTN_%", 18, false},
            {u"sqrt", u"BTN_sqrt", 37, true},
        };
        for (const TKey& K : Keys) {
            TButtonItem* B = FButtons->Add();
            B->Caption = K.Caption;
            B->Name = K.Name;
            B->Tag = K.Tag;
            if (K.Special) {
                B->CaptionColor = 0x000080;
                B->Special = true;
            }
        }
    }
    ArrangeButtons();
}

void TCustomButtonPanel::GetButtonArea(TRect& R) {
    R = ClientRect();
    R = TRect(R.Left + FOffSetX, R.Top + FOffSetY, R.Right - FOffSetX, R.Bottom - FOffSetY);
}

void TCustomButtonPanel::ArrangeButtons() {
    // A calculator keypad needs its 28 keys; with fewer the rectangles stay as they are.
    if (FButtons->Count() < 28 || FPanelType != plCalculator) return;
    TRect A;
    GetButtonArea(A);
    const int G = 4;
    const int W = (A.Width() - 2 * G) / 6, H = (A.Height() - G) / 5;
    int X = A.Left, Y = A.Top;
    auto Place = [&](int Index, int Width) {
        TButtonItem* B = FButtons->Items(Index);
        B->FLeft = X;
        B->FTop = Y;
        B->FWidth = Width;
        B->FHeight = H;
    };
    Place(0, W);
    Y += H + G;
    // Six columns, alternately filled downward and upward so that each column starts where the
    // previous one ended; keys inside a block share their border lines.
    const int Columns[6][4] = {{4, 5, 6, 7}, {8, 9, 10, 11}, {12, 13, 14, 15}, {16, 17, 18, 19}, {20, 21, 22, 23}, {24, 25, 26, 27}};
    const int Step[6] = {0, W + G, W - 1, W - 1, W + G, W - 1};
    for (int C = 0; C < 6; ++C) {
        X += Step[C];
        const int Dir = (C % 2 == 0) ? 1 : -1;
        for (int K = 0; K < 4; ++K) {
            Place(Columns[C][K], W);
            if (K < 3) Y += Dir * (H - 1);
        }
    }
    const int Rt = X + W;
    const TButtonItem* Key0 = FButtons->Items(0);
    X = Key0->FLeft + Key0->FWidth + G;
    Y = Key0->FTop;
    const int W2 = (Rt - X - 2 * G) / 3;
    Place(1, W2);
    X += W2 + G;
    Place(2, W2);
    X += W2 + G;
    Place(3, Rt - X);
}

void TCustomButtonPanel::Resize() {
    TCustomControl::Resize();
    ArrangeButtons();
}

void TCustomButtonPanel::GetButtonRect(int Index, TRect& R) const {
    if (Index < 0 || Index >= FButtons->Count()) {
        R = TRect(-1, -1, -1, -1);
        return;
    }
    R = FButtons->Items(Index)->GetRect();
}

int TCustomButtonPanel::ButtonAtPos(int X, int Y) const {
    for (int I = 0; I < FButtons->Count(); ++I)
        if (FButtons->Items(I)->GetRect().Contains(TPoint(X, Y))) return I;
    return -1;
}

void TCustomButtonPanel::InvalidateButton(int Index) {
    if (Index < 0 || Index >= FButtons->Count() || !HandleAllocated()) return;
    TRect R = FButtons->Items(Index)->GetRect();
    R = TRect(R.Left - 8, R.Top - 8, R.Right + 8, R.Bottom + 8);   // the glow halo
    InvalidateRect(FHandle, &R, TRUE);
}

void TCustomButtonPanel::ButtonClick(int Index) {
    if (OnButtonClick) OnButtonClick(this, Index);
}

void TCustomButtonPanel::DrawButton(int Index, TCanvas* Canvas) {
    if (Index < 0 || Index >= FButtons->Count() || !Canvas) return;
    TButtonItem* B = FButtons->Items(Index);
    TRect R = B->GetRect();
    if (R.Left < 0 && R.Right < 0) return;
    TButtonAppearance* A = FAppearance.get();
    TColor Border = A->BorderColor(), Face = A->Color(), FaceTo = A->ColorTo(), Glow = clNone;
    if (Index == FButtonDown) {
        Border = A->BorderColorDown();
        Face = A->ColorDown();
        FaceTo = A->ColorDownTo();
        Glow = A->GlowColorDown();
    } else if (Index == FButtonHot) {
        Border = A->BorderColorHot();
        Face = A->ColorHot();
        FaceTo = A->ColorHotTo();
        Glow = A->GlowColorHot();
    }
    DrawGlossyButton(Canvas, R, Border, 0xE7E0C7, Face, FaceTo, Glow, A->ShineColor());

    const bool HasGraphic = B->Image()->Graphic() && !B->Image()->Graphic()->Empty();
    const bool HasListImage = !HasGraphic && FImages && B->ImageIndex >= 0;
    int Iw = 0, Ih = 0;
    if (HasGraphic) {
        Iw = B->Image()->Graphic()->Width();
        Ih = B->Image()->Graphic()->Height();
    } else if (HasListImage) {
        Iw = FImages->Width();
        Ih = FImages->Height();
    }
    const UINT HAlign = (Iw == 0 && Ih == 0) ? DT_CENTER : DT_LEFT;
    TRect CR(R.Left + FButtonOffSetX, R.Top + FButtonOffSetY, R.Right - FButtonOffSetX, R.Bottom - FButtonOffSetY);
    Canvas->Font()->Assign(A->Font());
    Canvas->Font()->SetColor(B->Special ? A->SpecialTextColor() : A->TextColor());
    Canvas->Brush()->SetStyle(bsClear);
    auto Caption = [&](TRect Where, UINT Align) {
        if (B->Caption.empty()) return;
        RECT Rc = Where;
        DrawText(Canvas->Handle(), B->Caption.c_str(), int(B->Caption.size()), &Rc,
                  Align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    };
    auto CaptionSize = [&]() {
        RECT Rc{0, 0, 1000, 500};
        if (!B->Caption.empty())
            DrawText(Canvas->Handle(), B->Caption.c_str(), int(B->Caption.size()), &Rc,
                      DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        else Rc = RECT{0, 0, 0, 0};
        return TSize{Rc.Right - Rc.Left, Rc.Bottom - Rc.Top};
    };
    auto Image = [&](int X, int Y) {
        if (HasGraphic) Canvas->Draw(X, Y, B->Image()->Graphic());
        else if (HasListImage) FImages->Draw(Canvas, X, Y, B->ImageIndex, B->Enabled);
    };
    switch (ButtonLayout) {
        case ilCaptionLeft: {
            CR.Right -= Iw;
            Caption(CR, HAlign);
            Image(CR.Left + CaptionSize().cx + FCaptionGap, CR.Top + (CR.Height() - Ih) / 2);
            break;
        }
        case ilCaptionRight: {
            const int X = CR.Left;
            Image(X, CR.Top + (CR.Height() - Ih) / 2);
            CR.Left = X + Iw + FCaptionGap;
            Caption(CR, HAlign);
            break;
        }
        case ilCaptionTop: {
            if (!B->Caption.empty()) {
                CR.Bottom -= Ih;
                Caption(CR, DT_CENTER);
                Image(CR.Left, CR.Top + CaptionSize().cy + FCaptionGap);
            } else {
                Image(CR.Left, CR.Top + (CR.Height() - Ih) / 2);
            }
            break;
        }
        case ilCaptionBottom: {
            const int Top = B->Caption.empty() ? CR.Top + (CR.Height() - Ih) / 2 : CR.Top;
            Image(CR.Left, Top);
            CR.Top = Top + Ih + FCaptionGap;
            Caption(CR, DT_CENTER);
            break;
        }
    }
}

void TCustomButtonPanel::DrawButtons(TCanvas* Canvas, bool WithHot) {
    for (int I = 0; I < FButtons->Count(); ++I)
        if (WithHot || I != FButtonHot) DrawButton(I, Canvas);
}

void TCustomButtonPanel::GetMaxButtonSize(TPoint& Size) {
    TCanvas* C = Canvas();
    C->Font()->Assign(Font());
    int Iw = 0, Ih = 0, Cw = 0, Ch = 0;
    for (int I = 0; I < FButtons->Count(); ++I) {
        TButtonItem* B = FButtons->Items(I);
        if (B->Image()->Graphic() && !B->Image()->Graphic()->Empty()) {
            Iw = std::max(Iw, B->Image()->Graphic()->Width());
            Ih = std::max(Ih, B->Image()->Graphic()->Height());
        } else if (FImages && B->ImageIndex >= 0) {
            Iw = std::max(Iw, FImages->Width());
            Ih = std::max(Ih, FImages->Height());
        }
        if (!B->Caption.empty()) {
            RECT Rc{0, 0, 1000, 500};
            DrawText(C->Handle(), B->Caption.c_str(), int(B->Caption.size()), &Rc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
            Cw = std::max(Cw, int(Rc.Right - Rc.Left));
            Ch = std::max(Ch, int(Rc.Bottom - Rc.Top));
        }
    }
    if (ButtonLayout == ilCaptionLeft || ButtonLayout == ilCaptionRight) {
        Size.X = 2 * FButtonOffSetX + (Iw > 0 ? Iw : 0) + (Iw > 0 && Cw > 0 ? FCaptionGap : 0) + (Cw > 0 ? Cw : 0);
        Size.Y = std::max(Ih, Ch) + 2 * FButtonOffSetY;
    } else {
        Size.X = std::max(Iw, Cw) + 2 * FButtonOffSetX;
        Size.Y = 2 * FButtonOffSetY + (Ih > 0 ? Ih : 0) + (Ih > 0 && Ch > 0 ? FCaptionGap : 0) + (Ch >= 1 ? Ch : 0);
    }
}

void TCustomButtonPanel::Paint() {
    TCanvas* C = Canvas();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color());
    C->FillRect(ClientRect());
    if (!Host) {
        C->Pen()->SetColor(clBlack);
        C->Brush()->SetStyle(bsClear);
        const TRect R = ClientRect();
        C->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
    }
    DrawButtons(C, false);
    // The hot key last, so that its halo lies over its neighbours.
    if (FButtonHot >= 0) DrawButton(FButtonHot, C);
}

void TCustomButtonPanel::SetButtonHot(int Index) {
    if (Index == FButtonHot) return;
    if (Index >= 0 && Index < FButtons->Count() && !FButtons->Items(Index)->Enabled) return;
    const int Old = FButtonHot;
    FButtonHot = -1;
    InvalidateButton(Old);
    FButtonHot = Index;
    InvalidateButton(Index);
}

void TCustomButtonPanel::SetButtonDown(int Index) {
    if (Index == FButtonDown) return;
    if (Index >= 0 && Index < FButtons->Count() && !FButtons->Items(Index)->Enabled) return;
    const int Old = FButtonDown;
    FButtonDown = -1;
    InvalidateButton(Old);
    FButtonDown = Index;
    InvalidateButton(Index);
}

void TCustomButtonPanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    const int I = ButtonAtPos(X, Y);
    if (I >= 0 && FButtons->Items(I)->Enabled) SetButtonDown(I);
}

void TCustomButtonPanel::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    int I = ButtonAtPos(X, Y);
    if (I >= 0 && !FButtons->Items(I)->Enabled) I = -1;
    SetButtonHot(I);
}

void TCustomButtonPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (FButtonDown < 0) return;
    const int I = ButtonAtPos(X, Y);
    const bool Counts = I == FButtonDown;
    SetButtonDown(-1);
    if (Counts) ButtonClick(I);
}

void TCustomButtonPanel::MouseLeave() {
    TCustomControl::MouseLeave();
    SetButtonHot(-1);
}

void TCustomButtonPanel::DispatchMessage(TMessage& Message) {
    if (Message.Msg == WM_GETDLGCODE) {
        // In the calculator's popup every key, Tab included, is the calculator's.
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (Host ? DLGC_WANTALLKEYS | DLGC_WANTTAB : 0);
        return;
    }
    TCustomControl::DispatchMessage(Message);
}
