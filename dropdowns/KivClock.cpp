// The analog clock: settings objects, geometry, painting (the face kept in a cache, the hands drawn
// over it), mouse and keys, the hand animation and the automatic mode.
#include "dropdowns/KivClock.h"
#include <algorithm>
#include <cmath>
#include <thread>
#include "dropdowns/KivDropDownUtil.h"
#include "host/vcl/Forms.h"
#include "host/vcl/PngImage.h"
#include "host/rtl/DateFormat.h"
#include "host/rtl/Exceptions.h"
#include "host/rtl/FormatSettings.h"
#include "host/rtl/Strings.h"
#include "host/win/Windows.h"

namespace {
constexpr double Pi = 3.14159265358979323846;
// Round half to even, as the clock's geometry rounds.
int RoundEven(double V) { return int(std::nearbyint(V)); }
Gdiplus::ARGB Opaque(TColor C) { return ColorToGPColor(C); }
TGPRectF RectF(double X, double Y, double W, double H) { return GPRectF(float(X), float(Y), float(W), float(H)); }
}  // namespace

// ---- unit routines

Char GetTimeSeparator() { return FormatSettings.TimeSeparator; }

bool IsPointInEllipse(TPoint P, int X1, int Y1, int X2, int Y2) {
    HRGN Rgn = CreateEllipticRgn(X1, Y1, X2, Y2);
    const bool In = PtInRegion(Rgn, P.X, P.Y) != 0;
    DeleteObject(Rgn);
    return In;
}

TGPGraphicsPath* CreateRectPath(const TRect& R) {
    auto* P = new TGPGraphicsPath();
    const float L = float(R.Left), T = float(R.Top), W = float(R.Right), H = float(R.Bottom);
    P->AddLine(L, T, L + W, T);
    P->AddLine(L + W, T, L + W, T + H);
    P->AddLine(L + W, T + H, L, T + H);
    P->CloseFigure();
    return P;
}

TGPGraphicsPath* CreateRoundRectPath(const TRect& R, int Radius) {
    auto* P = new TGPGraphicsPath();
    const float L = float(R.Left), T = float(R.Top), W = float(R.Right), H = float(R.Bottom), D = float(2 * Radius);
    P->AddArc(L, T, D, D, 180, 90);
    P->AddArc(L + W - D, T, D, D, 270, 90);
    P->AddArc(L + W - D, T + H - D, D, D, 0, 90);
    P->AddArc(L, T + H - D, D, D, 90, 90);
    P->CloseFigure();
    return P;
}

void DrawRoundRect(TGPGraphics* Graphics, TGPPen* Pen, int X, int Y, int Width, int Height, int Radius) {
    std::unique_ptr<TGPGraphicsPath> P(CreateRoundRectPath(TRect(X, Y, Width, Height), Radius));
    Graphics->DrawPath(Pen, P.get());
}

void FillRoundRect(TGPGraphics* Graphics, TGPBrush* Brush, int X, int Y, int Width, int Height, int Radius) {
    std::unique_ptr<TGPGraphicsPath> P(CreateRoundRectPath(TRect(X, Y, Width, Height), Radius));
    Graphics->FillPath(Brush, P.get());
}

void DrawGDIPText(TGPGraphics* Graphics, const TRect& R, const String& Text, TFont* Font) {
    if (!Graphics || Text.empty()) return;
    int Style = 0;
    if (Font->Style().Contains(fsBold)) Style |= Gdiplus::FontStyleBold;
    if (Font->Style().Contains(fsItalic)) Style |= Gdiplus::FontStyleItalic;
    if (Font->Style().Contains(fsUnderline)) Style |= Gdiplus::FontStyleUnderline;
    std::unique_ptr<TGPFontFamily> Family(new TGPFontFamily(Font->Name()));
    if (Family->lastResult != Gdiplus::Ok) Family.reset(new TGPFontFamily(u"Arial"));
    TGPFont F(Family.get(), float(Font->Size()), Style, Gdiplus::UnitPoint);
    TGPStringFormat Format;
    Format.SetAlignment(Gdiplus::StringAlignmentCenter);
    Format.SetLineAlignment(Gdiplus::StringAlignmentNear);
    Format.SetHotkeyPrefix(Gdiplus::HotkeyPrefixShow);
    TGPSolidBrush Brush(Opaque(Font->Color()));
    Graphics->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    Graphics->DrawString(Text, int(Text.size()), &F, RectF(R.Left, R.Top, R.Width(), R.Height()), &Format, &Brush);
}

// ---- appearance and settings

TWatchAppearance::TWatchAppearance()
    : FHourFont(std::make_unique<TFont>()), FAMPMFont(std::make_unique<TFont>()), FPicture(std::make_unique<TPicture>()) {
    FPicture->OnChange = [this](TObject*) { Changed(); };
    SetDefaults();
}

TWatchAppearance::~TWatchAppearance() { FPicture->OnChange = nullptr; }

void TWatchAppearance::SetDefaults() {
    SetSize(0);
    SetShape(wsCircle);
    SetBackgroundColor(clWhite);
    SetBackgroundColorTo(clNone);
    SetBackgroundGradient(wgVertical);
    SetBorderColor(clBlack);
    SetBorderWidth(4);
    SetHourColor(clBlack);
    SetHourMarkLength(0);
    SetHourMarkWidth(1);
    SetHourMarkStyle(hmsLine);
    SetMinuteColor(0x808080);
    SetMinuteMarkLength(0);
    SetMinuteMarkWidth(1);
    SetTickMarks(tmAll);
    SetHourPointer(clBlack);
    SetHourPointerShadow(clBtnShadow);
    SetHourPointerSize(4);
    SetMinutePointer(clBlack);
    SetMinutePointerShadow(clBtnShadow);
    SetMinutePointerSize(3);
    SetSecondPointer(0x0000FF);
    SetSecondPointerSize(1);
    SetPointerStyle(psLine);
    SetCenterPointSize(4);
    SetCenterPointColor(clBlack);
    SetCenterPointBorderColor(clNone);
    SetCenterPointOuterBorderColor(clNone);
    SetAMPMFrame(apRect);
    FAMPMColor = clWhite;
    FAMPMBorderColor = clBlack;
    FBorderStyle = wbLine;
    TFont Hour;
    Hour.SetName(u"Tahoma");
    Hour.SetSize(8);
    Hour.SetColor(clBlack);
    SetHourFont(&Hour);
    TFont AmPm;
    AmPm.SetName(u"Tahoma");
    AmPm.SetSize(10);
    AmPm.SetColor(clBlack);
    SetAMPMFont(&AmPm);
}

void TWatchAppearance::SetHourFont(TFont* V) {
    FHourFont->Assign(V);
    Changed();
}
void TWatchAppearance::SetAMPMFont(TFont* V) {
    FAMPMFont->Assign(V);
    Changed();
}
void TWatchAppearance::SetPicture(TPicture* V) {
    FPicture->Assign(V);
    Changed();
}

void TWatchAppearance::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TWatchAppearance*>(Source);
    if (!S) {
        TPersistent::Assign(Source);
        return;
    }
    // Copied silently except for the last three, whose setters report a change.
    auto Kept = OnChange;
    OnChange = nullptr;
    FSize = S->FSize;
    FShape = S->FShape;
    FBackgroundColor = S->FBackgroundColor;
    FBackgroundColorTo = S->FBackgroundColorTo;
    FBackgroundGradient = S->FBackgroundGradient;
    FBorderColor = S->FBorderColor;
    FBorderWidth = S->FBorderWidth;
    FBorderStyle = S->FBorderStyle;
    FHourColor = S->FHourColor;
    FHourMarkLength = S->FHourMarkLength;
    FHourMarkWidth = S->FHourMarkWidth;
    FMinuteColor = S->FMinuteColor;
    FMinuteMarkLength = S->FMinuteMarkLength;
    FMinuteMarkWidth = S->FMinuteMarkWidth;
    FHourPointer = S->FHourPointer;
    FHourPointerShadow = S->FHourPointerShadow;
    FHourPointerSize = S->FHourPointerSize;
    FMinutePointer = S->FMinutePointer;
    FMinutePointerShadow = S->FMinutePointerShadow;
    FMinutePointerSize = S->FMinutePointerSize;
    FSecondPointer = S->FSecondPointer;
    FSecondPointerSize = S->FSecondPointerSize;
    FPointerStyle = S->FPointerStyle;
    FCenterPointSize = S->FCenterPointSize;
    FCenterPointColor = S->FCenterPointColor;
    FCenterPointBorderColor = S->FCenterPointBorderColor;
    FAMPMColor = S->FAMPMColor;
    FAMPMBorderColor = S->FAMPMBorderColor;
    FAMPMFrame = S->FAMPMFrame;
    FHourFont->Assign(S->FHourFont.get());
    FAMPMFont->Assign(S->FAMPMFont.get());
    FPicture->Assign(S->FPicture.get());
    OnChange = Kept;
    SetCenterPointOuterBorderColor(S->FCenterPointOuterBorderColor);
    SetTickMarks(S->FTickMarks);
    SetHourMarkStyle(S->FHourMarkStyle);
}

void TWatchSettings::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TWatchSettings*>(Source);
    if (!S) {
        TPersistent::Assign(Source);
        return;
    }
    FSecond = S->FSecond;
    FTimeOffset = S->FTimeOffset;
    SetAuto(S->FAuto);
}
void TWatchSettings::SetAuto(bool V) {
    if (FAuto == V) return;
    FAuto = V;
    Changed();
}
void TWatchSettings::SetTimeOffset(int V) {
    if (FTimeOffset == V) return;
    FTimeOffset = V;
    Changed();
}
void TWatchSettings::SetSecond(bool V) {
    if (FSecond == V) return;
    FSecond = V;
    Changed();
}

// ---- the clock

TKivWatch::TKivWatch(TComponent* AOwner)
    : TCustomControl(AOwner),
      FAppearance(std::make_unique<TWatchAppearance>()),
      FSettings(std::make_unique<TWatchSettings>()),
      FBKGCache(std::make_unique<TBitmap>()) {
    FAppearance->OnChange = [this](TObject*) { InvalidateWatch(); };
    FSettings->OnChange = [this](TObject*) { SettingsChanged(); };
    FWatchTimer = new TTimer(this);
    FWatchTimer->SetEnabled(false);
    FWatchTimer->SetInterval(100);
    FWatchTimer->OnTimer = [this](TObject*) { UpdateHands(); };
    FAnimationTimer = new TTimer(this);
    FAnimationTimer->SetEnabled(false);
    FAnimationTimer->SetInterval(1);
    FAnimationTimer->OnTimer = [this](TObject*) { AnimationTimerTick(); };
    SetBounds(FLeft, FTop, 180, 180);
    SetParentColor(true);   // around the dial the parent shows
    SetDoubleBuffered(true);
}

TKivWatch::~TKivWatch() {
    FAppearance->OnChange = nullptr;
    FSettings->OnChange = nullptr;
}

String TKivWatch::Version() const {
    const unsigned V = unsigned(GetVersionNr());
    return IntToStr(V >> 24) + u"." + IntToStr((V >> 16) & 0xFF) + u"." + IntToStr((V >> 8) & 0xFF) + u"." +
           IntToStr(V & 0xFF);
}

void TKivWatch::SetShowAMPM(bool V) {
    if (FShowAMPM == V) return;
    FShowAMPM = V;
    InvalidateWatch();
}

void TKivWatch::SetShowNumbers(bool V) {
    if (FShowNumbers == V) return;
    FShowNumbers = V;
    InvalidateWatch();
}

void TKivWatch::InvalidateWatch() {
    FFaceValid = false;
    Invalidate();
}

void TKivWatch::UpdateHands() {
    // The face stays in its cache; the next paint draws only the hands anew.
    Invalidate();
}

void TKivWatch::Resize() {
    TCustomControl::Resize();
    FFaceValid = false;
}

void TKivWatch::SetTime(TDateTime Value) {
    if (Value == FTime) return;
    InternalSetTime(Value);
    UpdateHands();
}

void TKivWatch::InternalSetTime(TDateTime Value) {
    if (Value == FTime) return;
    FTime = Value;
    Word H, M, S, Ms;
    DecodeTime(Value, H, M, S, Ms);
    FInternalSet = true;
    SetAM(H < 12);
    FInternalSet = false;
}

TDateTime TKivWatch::GetDisplayTime() const {
    if (!FSettings->Auto()) return FTime;
    const TDateTime T = Now() + FSettings->TimeOffset() / 1440.0;
    return T - std::floor(T);
}

void TKivWatch::SettingsChanged() {
    FWatchTimer->SetEnabled(FSettings->Auto());
    if (FSettings->Auto()) {
        const TDateTime N = Now();
        FTime = N - std::floor(N);
        Word H, M, S, Ms;
        DecodeTime(FTime, H, M, S, Ms);
        FInternalSet = true;
        SetAM(H < 12);
        FInternalSet = false;
    }
    InvalidateWatch();
}

// ---- geometry

TRect TKivWatch::GetWatchRect() const {
    const TRect C = ClientRect();
    const int H = C.Height(), W = C.Width();
    const int S = FAppearance->Size() > 0 ? std::min({FAppearance->Size(), H, W}) : std::min(H, W) - 20;
    const int L = (W - S) / 2 + C.Left, T = (H - S) / 2 + C.Top;
    return TRect(L, T, L + S, T + S);
}

TPoint TKivWatch::GetCenter() const {
    const TRect R = GetWatchRect();
    return TPoint(R.Left + (R.Right - R.Left) / 2, R.Top + (R.Bottom - R.Top) / 2);
}

double TKivWatch::GetRadius() const {
    const TRect R = GetWatchRect();
    return double((R.Right - R.Left) / 2);
}

TRect TKivWatch::GetAMPMRect() {
    if (!FShowAMPM) return TRect(-1, -1, -1, -1);
    TBitmap B(1, 1);
    B.Canvas()->Font()->Assign(FAppearance->AMPMFont());
    RECT Rc{0, 0, 200, 200};
    DrawText(B.Canvas()->Handle(), u"AM", 2, &Rc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    const int W = Rc.Right - Rc.Left, H = Rc.Bottom - Rc.Top;
    const TPoint C = GetCenter();
    const int Top = C.Y + RoundEven((GetRadius() - H) / 3);
    const int Left = C.X - (W + 8) / 2;
    return TRect(Left, Top, Left + W + 8, Top + H);
}

// ---- input

int TKivWatch::XYToMinute(int X, int Y) const {
    const TPoint C = GetCenter();
    double Dy = std::fabs(double(C.Y - Y)), Dx = std::fabs(double(C.X - X));
    if (Dy == 0) Dy = 1;
    if (Dx == 0) Dx = 1;
    const int M = RoundEven(std::atan(Dy / Dx) * 180 / Pi / 6);
    int R;
    if (X >= C.X && Y >= C.Y) R = M + 15;
    else if (X <= C.X && Y >= C.Y) R = 45 - M;
    else if (X <= C.X && Y <= C.Y) R = M + 45;
    else R = 15 - M;
    return (R < 0 || R > 59) ? 0 : R;
}

int TKivWatch::XYToHour(int X, int Y) const {
    const int K = RoundEven(XYToMinute(X, Y) / 5.0);
    if (K == 0 || K == 12) return FAM ? 0 : 12;
    return FAM ? K : K + 12;
}

void TKivWatch::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (FSettings->Auto() || Button != mbLeft) return;
    const TRect W = GetWatchRect();
    if (!IsPointInEllipse(TPoint(X, Y), W.Left, W.Top, W.Right, W.Bottom)) {
        SetMinute(XYToMinute(X, Y));
        return;
    }
    if (GetAMPMRect().Contains(TPoint(X, Y))) {
        if (Animation) SetAM(!FAM);
        Word H, M, S, Ms;
        DecodeTime(FTime, H, M, S, Ms);
        FInternalCall = true;
        FCurrentHourTo = H < 12 ? H + 12 : H - 12;
        SetHour(FCurrentHourTo);
        FInternalCall = false;
        return;
    }
    SetHour(XYToHour(X, Y));
}

void TKivWatch::HandleKey(WORD Key) {
    if (FSettings->Auto()) return;
    Word H, M, S, Ms;
    DecodeTime(FTime, H, M, S, Ms);
    if (Key == 'A' && H >= 12) SetHour(H - 12);
    if (Key == 'P' && H < 12) SetHour(H + 12);
    auto Now = [&](auto Fn) {
        FInternalCall = true;
        Fn();
        FInternalCall = false;
    };
    switch (Key) {
        case VK_PRIOR:
            if (H < 23) SetHour(H + 1);
            else Now([&] { SetHour(0); });
            break;
        case VK_NEXT:
            if (H > 0) SetHour(H - 1);
            else Now([&] { SetHour(23); });
            break;
        case VK_END: SetMinute(0); break;
        case VK_HOME: Now([&] { SetHour(12); }); break;
        case VK_LEFT:
            if (M > 0) SetMinute(M - 1);
            else SetTime(EncodeTime(H == 0 ? 23 : H - 1, 59, S, Ms));
            break;
        case VK_RIGHT:
            if (M < 59) SetMinute(M + 1);
            else SetMinute(0);
            break;
        default: break;
    }
}

void TKivWatch::SetHour(int Value) {
    // The hour is checked like the minute: an hour past 23 is no time and changes nothing.
    if (Value < 0 || Value > 23) throw Exception(u"Invalid time");
    Word H, M, S, Ms;
    DecodeTime(GetDisplayTime(), H, M, S, Ms);
    if (Value == H) return;
    if (Animation && !FInternalCall && !FComponentState.Contains(csLoading) && !FComponentState.Contains(csDesigning)) {
        FCurrentHourTo = Value;
        FHourAnimating = true;
        FAnimationTimer->SetEnabled(true);
        return;
    }
    ApplyHourNow(Value);
}

void TKivWatch::ApplyHourNow(int Value) {
    Word H, M, S, Ms;
    DecodeTime(GetDisplayTime(), H, M, S, Ms);
    InternalSetTime(EncodeTime(Word(Value), M, S, Ms));
    UpdateHands();
    // A change made at once is reported; the steps of an animation only when the target is reached.
    if (OnChange && (!FAnimationStep || Value == FCurrentHourTo)) OnChange(this);
}

void TKivWatch::SetMinute(int Value) {
    if (Value < 0 || Value >= 60) throw Exception(u"Invalid time");
    Word H, M, S, Ms;
    DecodeTime(GetDisplayTime(), H, M, S, Ms);
    if (Value == M) return;
    if (Animation && !FInternalCall && !FComponentState.Contains(csLoading) && !FComponentState.Contains(csDesigning)) {
        FCurrentMinuteTo = Value;
        FHourAnimating = false;
        FMinuteFrom = M;
        FAnimationTimer->SetEnabled(true);
        return;
    }
    ApplyMinuteNow(Value);
}

void TKivWatch::ApplyMinuteNow(int Value) {
    Word H, M, S, Ms;
    DecodeTime(GetDisplayTime(), H, M, S, Ms);
    if (!Animation) FMinuteFrom = M;
    // Passing 12 o'clock clockwise advances the hour.
    if (Value == 0 && FMinuteFrom > 30) {
        H = H == 23 ? 0 : H + 1;
        FMinuteFrom = 0;
    }
    InternalSetTime(EncodeTime(H, Word(Value), S, Ms));
    UpdateHands();
    if (OnChange && (!FAnimationStep || Value == FCurrentMinuteTo)) OnChange(this);
}

void TKivWatch::AnimationTimerTick() {
    if (!Animation || FComponentState.Contains(csLoading) || FComponentState.Contains(csDesigning)) return;
    const int Factor = std::max(1, AnimationFactor);
    Word H, M, S, Ms;
    DecodeTime(FTime, H, M, S, Ms);
    FInternalCall = true;
    FAnimationStep = true;
    if (FHourAnimating) {
        int V = H;
        if (V == FCurrentHourTo) {
            FAnimationTimer->SetEnabled(false);
            SetHour(FCurrentHourTo);
        } else {
            const int Step = std::max(1, RoundEven(std::abs(FCurrentHourTo - V) / double(Factor)));
            V = V < FCurrentHourTo ? std::min(V + Step, FCurrentHourTo) : std::max(V - Step, FCurrentHourTo);
            SetHour(V);
        }
    } else {
        int V = M;
        if (V == FCurrentMinuteTo) {
            FAnimationTimer->SetEnabled(false);
            SetMinute(FCurrentMinuteTo);
        } else {
            const bool Wrap = FCurrentMinuteTo == 0 && V > 30;
            int Step = RoundEven((Wrap ? 60 - V : std::abs(FCurrentMinuteTo - V)) / double(Factor));
            Step = std::max(1, Step);
            if (V < FCurrentMinuteTo || Wrap) V += Step;
            else V = std::max(V - Step, FCurrentMinuteTo);
            if (V >= 60) V = 0;
            SetMinute(V);
        }
    }
    FInternalCall = false;
    FAnimationStep = false;
}

void TKivWatch::SetAM(bool Value) {
    if (FAM == Value) return;
    FAM = Value;
    if (Animation && FShowAMPM && FAppearance->AMPMColor() != clNone && !FInternalSet) RollAMPM(Value);
    InvalidateWatch();
}

void TKivWatch::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_GETDLGCODE: Message.Result = TabStop() ? DLGC_WANTARROWS | DLGC_WANTALLKEYS : 0; return;
        case WM_ERASEBKGND: Message.Result = 1; return;
        case WM_SETCURSOR:
            if (FComponentState.Contains(csDesigning)) return;
            TCustomControl::DispatchMessage(Message);
            {
                POINT P;
                GetCursorPos(&P);
                const TPoint Cl = ScreenToClient(TPoint(P.X, P.Y));
                ::SetCursor(Screen->Cursors(GetAMPMRect().Contains(Cl) ? crHandPoint : crDefault));
                Message.Result = 1;
            }
            return;
        default: TCustomControl::DispatchMessage(Message); return;
    }
}
