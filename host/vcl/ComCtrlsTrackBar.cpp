#include "host/vcl/ComCtrlsTrackBar.h"
#include <algorithm>
#include <cmath>
#include "host/win/Windows.h"

namespace {
constexpr int ThumbWidth = 11, Margin = 8;
}

TTrackBar::TTrackBar(TComponent* AOwner) : TCustomControl(AOwner) {
    SetTabStop(true);
    TCustomControl::SetBounds(0, 0, 150, 45);
    SetParentColor(false);
    SetColor(clBtnFace);
}

void TTrackBar::SetMin(int Value) {
    FMin = Value;
    if (FMax < FMin) FMax = FMin;
    SetPosition(FPosition);
    Invalidate();
}

void TTrackBar::SetMax(int Value) {
    FMax = Value;
    if (FMin > FMax) FMin = FMax;
    SetPosition(FPosition);
    Invalidate();
}

void TTrackBar::SetPosition(int Value) {
    Value = std::clamp(Value, FMin, FMax);
    if (Value == FPosition) return;
    FPosition = Value;
    Invalidate();
    if (OnChange) OnChange(this);
}

void TTrackBar::SetFrequency(int Value) {
    FFrequency = Value;
    Invalidate();
}

TRect TTrackBar::ChannelRect() const { return TRect(Margin, 8, std::max(Margin + 1, Width() - Margin), 12); }

int TTrackBar::XOf(int Position) const {
    const TRect C = ChannelRect();
    if (FMax == FMin) return C.Left;
    return C.Left + int((long long)(Position - FMin) * (C.Width() - 1) / (FMax - FMin));
}

TRect TTrackBar::ThumbRect() const {
    const int X = XOf(FPosition);
    return TRect(X - ThumbWidth / 2, 2, X - ThumbWidth / 2 + ThumbWidth, 20);
}

int TTrackBar::PositionAt(int X) const {
    const TRect C = ChannelRect();
    if (FMax == FMin || C.Width() <= 1) return FMin;
    const double F = double(X - C.Left) / (C.Width() - 1);
    return std::clamp(FMin + int(std::lround(F * (FMax - FMin))), FMin, FMax);
}

void TTrackBar::Paint() {
    TCanvas* C = Canvas();
    C->Brush()->SetColor(Color());
    C->FillRect(ClientRect());
    RECT Ch = ChannelRect();
    DrawEdge(C->Handle(), &Ch, EDGE_SUNKEN, BF_RECT);
    C->Pen()->SetColor(clBlack);
    if (FFrequency > 0)
        for (int P = FMin; P <= FMax; P += FFrequency) {
            C->MoveTo(XOf(P), 24);
            C->LineTo(XOf(P), 28);
        }
    RECT T = ThumbRect();
    C->Brush()->SetColor(Focused() ? clHighlight : clBtnFace);
    C->FillRect(T);
    DrawEdge(C->Handle(), &T, EDGE_RAISED, BF_RECT);
}

void TTrackBar::KeyDown(WORD& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    switch (Key) {
        case VK_LEFT: case VK_UP: SetPosition(FPosition - FLineSize); break;
        case VK_RIGHT: case VK_DOWN: SetPosition(FPosition + FLineSize); break;
        case VK_PRIOR: SetPosition(FPosition - FPageSize); break;
        case VK_NEXT: SetPosition(FPosition + FPageSize); break;
        case VK_HOME: SetPosition(FMin); break;
        case VK_END: SetPosition(FMax); break;
        default: break;
    }
}

void TTrackBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    if (CanFocus()) SetFocus();
    const TRect T = ThumbRect();
    if (X >= T.Left && X < T.Right) FDragging = true;
    else SetPosition(X < T.Left ? FPosition - FPageSize : FPosition + FPageSize);
}

void TTrackBar::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    if (FDragging) SetPosition(PositionAt(X));
}

void TTrackBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    FDragging = false;
}

void TTrackBar::DispatchMessage(TMessage& Message) {
    if (Message.Msg == WM_GETDLGCODE) {
        Message.Result = DLGC_WANTARROWS;
        return;
    }
    TCustomControl::DispatchMessage(Message);
    if (Message.Msg == WM_SETFOCUS || Message.Msg == WM_KILLFOCUS) Invalidate();
}
