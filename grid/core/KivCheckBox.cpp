// The grid check box: state, keyboard and mouse, transparency and painting.
#include "grid/core/KivCheckBox.h"
#include "grid/core/GridOverlays.h"
#include "host/win/UxTheme.h"
#include "host/win/WinKeys.h"

TKivCheckBox::TKivCheckBox(TComponent* AOwner) : TCustomControl(AOwner), FBackground(std::make_unique<TBitmap>()) {
    // The box fires OnClick itself.
    FControlStyle = TControlStyle{csCaptureMouse, csSetCaption, csDoubleClicks};
    FWidth = 98;
    FHeight = 20;
    FTabStop = true;
    FText = ClassName();
    FIsWinXP = IsWinXPOrLater();
}

TKivCheckBox::~TKivCheckBox() = default;

void TKivCheckBox::SetCaption(const String& Value) {
    SetText(Value);
    Invalidate();
}

void TKivCheckBox::SetChecked(bool Value) {
    SetState(Value ? cbChecked : cbUnchecked);
    Invalidate();
}

void TKivCheckBox::SetState(TCheckBoxState Value) {
    if (FState == Value) return;
    FState = Value;
    if (!HandleAllocated()) return;
    // Only the strip with the box changes.
    RECT R = ClientRect();
    if (FAlignment == taLeftJustify) R.Right = std::min(R.Right, 20);
    else if (FAlignment == taRightJustify) R.Left = std::max(0, R.Right - 20);
    InvalidateRect(FHandle, &R, TRUE);
}

void TKivCheckBox::Toggle() {
    if (!ReadOnly) SetChecked(!Checked());
}

void TKivCheckBox::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    Invalidate();
}

void TKivCheckBox::SetButtonVertAlign(TTextLayout Value) {
    if (FButtonVertAlign == Value) return;
    FButtonVertAlign = Value;
    Invalidate();
}

void TKivCheckBox::SetEllipsis(bool Value) {
    if (FEllipsis == Value) return;
    FEllipsis = Value;
    Invalidate();
}

void TKivCheckBox::SetTransparent(bool Value) {
    if (FTransparent != Value) {
        FTransparent = Value;
        FBackgroundValid = false;
    }
    Invalidate();
}

void TKivCheckBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (FTransparent) {
        FBackgroundValid = false;
        Invalidate();
    }
}

void TKivCheckBox::InvalidateCorner(bool Erase) {
    if (!HandleAllocated()) return;
    RECT R{0, 0, 16, 16};
    InvalidateRect(FHandle, &R, Erase ? TRUE : FALSE);
}

// ---- messages, keyboard and mouse

void TKivCheckBox::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_ERASEBKGND:
            if (FTransparent) {
                Message.Result = 1;
                return;
            }
            break;
        case WM_SETFOCUS:
            FFocused = true;
            Invalidate();
            break;
        case WM_KILLFOCUS:
            FFocused = false;
            Invalidate();
            break;
        case CM_ENABLEDCHANGED: Invalidate(); break;
        case CM_TEXTCHANGED: Invalidate(); break;
        case CM_DIALOGCHAR:
            if (IsAccel(WORD(Message.WParam), GetText()) && CanFocus()) {
                Toggle();
                if (FTabStop) SetFocus();
                Message.Result = 1;
                return;
            }
            break;
        default: break;
    }
    TCustomControl::DispatchMessage(Message);
}

void TKivCheckBox::MouseEnter() {
    FHot = true;
    InvalidateCorner(false);
    TCustomControl::MouseEnter();
}

void TKivCheckBox::MouseLeave() {
    FHot = false;
    InvalidateCorner(false);
    TCustomControl::MouseLeave();
}

void TKivCheckBox::KeyDown(WORD& Key, TShiftState Shift) {
    if (Key == VK_RETURN && ReturnIsTab) {
        Key = VK_TAB;
        PostMessageW(Handle(), WM_KEYDOWN, VK_TAB, 0);
    }
    if (Key == VK_SPACE) FDown = true;
    TCustomControl::KeyDown(Key, Shift);
}

void TKivCheckBox::KeyUp(WORD& Key, TShiftState Shift) {
    if (Key == VK_SPACE) {
        FDown = false;
        Toggle();
        Click();
    }
    TCustomControl::KeyUp(Key, Shift);
}

void TKivCheckBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        FMouseDown = true;
        if (!Focused() && CanFocus()) SetFocus();
        FDown = true;
        if (FIsWinXP) InvalidateCorner(false);
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TKivCheckBox::MouseMove(TShiftState Shift, int X, int Y) {
    if (FMouseDown) FDown = X >= 0 && X <= Width() && Y >= 0 && Y <= Height();
    TCustomControl::MouseMove(Shift, X, Y);
}

void TKivCheckBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        FDown = false;
        if (X >= 0 && X <= Width() && Y >= 0 && Y <= Height() && Focused() && FMouseDown) {
            FClicksDisabled = true;
            Toggle();
            FClicksDisabled = false;
            Click();
        }
        FMouseDown = false;
        if (FIsWinXP) InvalidateCorner(true);
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

// ---- painting

void TKivCheckBox::PaintParentBackground(HDC DC) {
    if (!FParent) return;
    const int Saved = SaveDC(DC);
    POINT Old;
    GetViewportOrgEx(DC, &Old);
    SetViewportOrgEx(DC, Old.X - FLeft, Old.Y - FTop, nullptr);
    const TRect PR = FParent->ClientRect();
    IntersectClipRect(DC, PR.Left, PR.Top, PR.Right, PR.Bottom);
    FParent->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), reinterpret_cast<LPARAM>(DC));
    FParent->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
    RestoreDC(DC, Saved);
}

TRect TKivCheckBox::CaptionRect() const {
    TRect R = ClientRect();
    if (FAlignment == taRightJustify) {
        R.Left = 0;
        R.Right -= 9;
    } else {
        R.Left += 9;
    }
    R.Top += 4;
    R.Left += 6;
    return R;
}

void TKivCheckBox::Paint() {
    TCanvas* C = Canvas();
    C->SetFont(Font());
    HDC DC = C->Handle();
    if (FTransparent) {
        if (!TransparentChaching) {
            PaintParentBackground(DC);
        } else {
            if (!FBackgroundValid) {
                FBackground->SetPixelFormat(pf24bit);
                FBackground->SetSize(Width(), Height());
                PaintParentBackground(FBackground->Canvas()->Handle());
                FBackgroundValid = true;
            }
            C->Draw(0, 0, FBackground.get());
        }
    }
    const int CW = ClientWidth(), CH = ClientHeight();
    bool Drawn = false;
    if (IsThemedComCtl6()) {
        RECT Box;
        Box.Left = FAlignment == taRightJustify ? CW - 15 : 0;
        Box.Top = FButtonVertAlign == tlTop ? 4 : FButtonVertAlign == tlCenter ? CH / 2 - 6 : CH - 14;
        Box.Right = Box.Left + 14;
        Box.Bottom = Box.Top + 14;
        const int Base = FState == cbUnchecked ? CBS_UNCHECKEDNORMAL : FState == cbChecked ? CBS_CHECKEDNORMAL : CBS_MIXEDNORMAL;
        const int Step = !Enabled() ? 3 : FDown ? 2 : FHot ? 1 : 0;
        if (HTHEME Th = OpenThemeData(FHandle, u"BUTTON")) {
            DrawThemeBackground(Th, DC, BP_CHECKBOX, Base + Step, &Box, nullptr);
            CloseThemeData(Th);
            Drawn = true;
        }
    }
    if (!Drawn) {
        RECT Box;
        Box.Left = FAlignment == taRightJustify ? CW - 13 : 0;
        Box.Top = FButtonVertAlign == tlTop ? 4 : FButtonVertAlign == tlCenter ? CH / 2 - 6 : CH - 17;
        Box.Right = Box.Left + 13;
        Box.Bottom = Box.Top + 13;
        UINT St = DFCS_BUTTONCHECK;
        if (!Enabled() || FState == cbGrayed) St |= DFCS_INACTIVE;
        if (FState == cbChecked) St |= DFCS_CHECKED;
        DrawFrameControl(DC, &Box, DFC_BUTTON, St);
    }
    const String Cap = GetText();
    RECT R = CaptionRect();
    C->Brush()->SetStyle(bsClear);
    SetBkMode(DC, TRANSPARENT);
    UINT Flags = DT_LEFT | DT_SINGLELINE;
    if (FEllipsis) Flags |= DT_END_ELLIPSIS;
    if (Enabled()) {
        SetTextColor(DC, ColorToRGB(Font()->Color()));
        DrawText(DC, Cap.c_str(), int(Cap.size()), &R, Flags);
    } else {
        RECT Lit = R;
        OffsetRect(Lit, 1, 1);
        SetTextColor(DC, 0xFFFFFF);
        DrawText(DC, Cap.c_str(), int(Cap.size()), &Lit, Flags);
        SetTextColor(DC, 0x808080);
        DrawText(DC, Cap.c_str(), int(Cap.size()), &R, Flags);
    }
    if (FFocused) {
        const TSize S = C->TextExtent(Cap);
        RECT F{R.Left - 2, R.Top, R.Left + S.cx + 1, R.Top + S.cy + 1};
        DrawFocusRect(DC, &F);
    }
}
