// The flat date-time picker's painting: the Metro drop button and the border colours.
#include "editors/KsgDateTimePicker.h"
#include "drawing/KivXPVS.h"
#include "host/win/ThemedParts.h"

TKsgDateTimePicker::TKsgDateTimePicker(TComponent* AOwner) : TDateTimePicker(AOwner) {
    FButtonWidth = GetSystemMetrics(SM_CXVSCROLL) + 2;
}

void TKsgDateTimePicker::SetMetroStyle(bool Value) {
    if (Value == FMetroStyle) return;
    FMetroStyle = Value;
    Invalidate();
}

void TKsgDateTimePicker::SetBorderColor(TColor Value) {
    if (Value == FBorderColor) return;
    FBorderColor = Value;
    Invalidate();
    if (HandleAllocated()) SendMessageW(Handle(), WM_NCPAINT, 0, 0);
}

void TKsgDateTimePicker::SetBorderStyle(TBorderStyle Value) {
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    Invalidate();
}

bool TKsgDateTimePicker::Metro() const { return FMetroStyle && !FComponentState.Contains(csDesigning); }

bool TKsgDateTimePicker::ThemeActiveNow() const {
    if (!KivXPVS::ThemeAPILoaded) KivXPVS::BindThemeAPI();
    return KivXPVS::IsThemeActive && KivXPVS::IsThemeActive() && ThemedControls();
}

void TKsgDateTimePicker::MouseMove(TShiftState Shift, int X, int Y) {
    TDateTimePicker::MouseMove(Shift, X, Y);
    const bool Hover = X > Width() - FButtonWidth && X < Width();
    if (Hover != FButtonHover) {
        FButtonHover = Hover;
        Invalidate();
    }
}

void TKsgDateTimePicker::MouseEnter() {
    TDateTimePicker::MouseEnter();
    if (!FMouseInControl && Enabled()) {
        FMouseInControl = true;
        DrawFlatBorder();
    }
    Invalidate();
}

void TKsgDateTimePicker::MouseLeave() {
    TDateTimePicker::MouseLeave();
    if (FMouseInControl && Enabled()) {
        FMouseInControl = false;
        DrawFlatBorder();
    }
    FButtonHover = false;
    Invalidate();
}

void TKsgDateTimePicker::DrawFlatBorder() {
    if (!HandleAllocated() || !Metro() || (Enabled() && FBorderColor == clNone)) return;
    HDC DC = GetWindowDC(Handle());
    RECT W;
    GetWindowRect(Handle(), &W);
    RECT R{0, 0, W.Right - W.Left, W.Bottom - W.Top};
    auto Frame = [&](TColor C) {
        HBRUSH Br = CreateSolidBrush(ColorToRGB(C));
        FrameRect(DC, &R, Br);
        DeleteObject(Br);
    };
    const TColor ParentBrush = FParent ? FParent->Brush()->Color() : clBtnFace;
    if (!Enabled() && ThemedControls()) Frame(TColor(0xB99D7F));
    else if (FBorderColor != clNone) Frame(FBorderColor);
    else {
        Frame(ParentBrush);
        InflateRect(R, -1, -1);
        R.Right -= FButtonWidth;
        Frame(ParentBrush);
        InflateRect(R, -1, -1);
        Frame(Color());
    }
    ReleaseDC(Handle(), DC);
}

void TKsgDateTimePicker::DrawMetroButton(HDC DC) {
    RECT W;
    GetWindowRect(Handle(), &W);
    TRect D(0, 0, W.Right - W.Left, W.Bottom - W.Top);
    D.Left += ClientWidth() - FButtonWidth + 2;
    InflateRect(D, -1, -1);
    const bool Down = GetAsyncKeyState(VK_LBUTTON) < 0 || GetAsyncKeyState(VK_RBUTTON) < 0;
    if (ButtonColor != clNone) {
        TColor Fill = ButtonColor;
        if (FButtonHover) Fill = Down && ButtonColorDown != clNone ? ButtonColorDown : ButtonColorHot != clNone ? ButtonColorHot : ButtonColor;
        RECT F = D;
        F.Left += 2;
        HBRUSH Br = CreateSolidBrush(ColorToRGB(Fill));
        FillRect(DC, &F, Br);
        DeleteObject(Br);
        if (ButtonBorderColor != clNone) {
            HPEN Pen = CreatePen(PS_SOLID, 1, ColorToRGB(ButtonBorderColor));
            HGDIOBJ Old = SelectObject(DC, Pen);
            MoveToEx(DC, D.Left, D.Top, nullptr);
            LineTo(DC, D.Left, D.Bottom);
            SelectObject(DC, Old);
            DeleteObject(Pen);
        }
        const TColor Arrow = Down && ButtonTextColorDown != clNone ? ButtonTextColorDown
                                                                     : ButtonTextColor != clNone ? ButtonTextColor : clBlack;
        HBRUSH Ab = CreateSolidBrush(ColorToRGB(Arrow));
        HPEN Ap = CreatePen(PS_SOLID, 1, ColorToRGB(Arrow));
        HGDIOBJ OldB = SelectObject(DC, Ab), OldP = SelectObject(DC, Ap);
        POINT Tri[3] = {{D.Left + 5, D.Top + 7}, {D.Left + 11, D.Top + 7}, {D.Left + 8, D.Top + 10}};
        Polygon(DC, Tri, 3);
        SelectObject(DC, OldB);
        SelectObject(DC, OldP);
        DeleteObject(Ab);
        DeleteObject(Ap);
    } else if (ThemeActiveNow() && KivXPVS::OpenThemeData) {
        if (HTHEME Theme = KivXPVS::OpenThemeData(Handle(), u"combobox")) {
            const bool Dropped = DroppedDown();
            const int State = !Enabled() ? 4 : Down && Dropped ? 3 : FButtonHover && !Down && !Dropped ? 2 : 1;
            KivXPVS::DrawThemeBackground(Theme, DC, 1, State, &D, nullptr);
            KivXPVS::CloseThemeData(Theme);
        }
    } else {
        DrawFrameControl(DC, &D, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (Enabled() ? DFCS_FLAT : DFCS_INACTIVE));
    }
    ExcludeClipRect(DC, ClientWidth() - FButtonWidth - 4, 0, ClientWidth() + 2, ClientHeight());
}

void TKsgDateTimePicker::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_PAINT: {
            TDateTimePicker::DispatchMessage(Message);
            if (!Metro()) return;
            HDC DC = GetWindowDC(Handle());
            if (Kind() != dtkTime) {
                RECT Cover{ClientWidth() - FButtonWidth - 2, 1, ClientWidth(), Height()};
                FillRect(DC, &Cover, Brush()->Handle());
                DrawMetroButton(DC);
            }
            ReleaseDC(Handle(), DC);
            DrawFlatBorder();
            return;
        }
        case WM_NCPAINT:
            TDateTimePicker::DispatchMessage(Message);
            if (!Enabled() && ThemeActiveNow()) DrawFlatBorder();
            if (FBorderColor != clNone) DrawFlatBorder();
            Message.Result = 0;
            return;
        case CM_ENTER: case CM_EXIT:
            TDateTimePicker::DispatchMessage(Message);
            if (FComponentState.Contains(csDesigning)) return;
            FHasFocus = Message.Msg == CM_ENTER;
            DrawFlatBorder();
            return;
        default: break;
    }
    TDateTimePicker::DispatchMessage(Message);
}
