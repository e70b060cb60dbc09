// The typed edit's look: state colours (focus, error, modified, disabled), the flat look with an
// underline or a soft frame, frames in a colour, a sunken border, the grey placeholder text, the
// red error marker and the drop caret, all drawn over the platform edit's own painting.
#include "editors/KivEdit.h"
#include "host/rtl/Strings.h"

void TKivEdit::SetColor(TColor Value) {
    TControl::SetColor(Value);
    FNormalColor = Value;
}

void TKivEdit::ApplyStateColors() {
    if (!Enabled()) return;
    if (FError && FShowError) {
        TControl::SetColor(FErrorColor);
        Font()->SetColor(FErrorFontColor);
    } else if (Focused()) {
        TControl::SetColor(FFocusColor == clNone ? FNormalColor : FFocusColor);
        if (FFocusFontColor != clNone) Font()->SetColor(FFocusFontColor);
    } else {
        TControl::SetColor(FNormalColor);
        Font()->SetColor(FFontColor);
    }
}

void TKivEdit::Init() {
    FNormalColor = Color();
    FFontColor = Font()->Color();
    FOldBorderStyle = BorderStyle();
    if (FFlat) {
        FFlat = false;
        SetFlat(true);
    }
    if (!Enabled()) TControl::SetColor(FDisabledColor);
}

void TKivEdit::SetEnabled(bool Value) {
    if (Value == Enabled()) return;
    TCustomEdit::SetEnabled(Value);
    LabelFollowsEnabled();
    if (FComponentState.Contains(csLoading) || FComponentState.Contains(csDesigning)) return;
    if (Value) {
        TControl::SetColor(FNormalColor);
        if (FError) ApplyStateColors();
    } else {
        if (!FError) FNormalColor = Color();
        TControl::SetColor(FDisabledColor);
    }
    SetWidth(Width() + 1);
    SetWidth(Width() - 1);
}

void TKivEdit::SetFlat(bool Value) {
    if (FComponentState.Contains(csLoading)) {
        FFlat = Value;
        return;
    }
    if (Value == FFlat) return;
    FFlat = Value;
    if (Value) {
        const TColor Before = Color();
        if (FFlatParentColor && FParent) {
            TControl::SetColor(FParent->Brush()->Color());
            FFocusColor = FParent->Brush()->Color();
        } else {
            TControl::SetColor(FNormalColor);
        }
        FNormalColor = FFlatParentColor && FParent ? FParent->Brush()->Color() : Before;
        FOldBorderStyle = BorderStyle();
        SetBorderStyle(bsNone);
    } else {
        TControl::SetColor(FNormalColor);
        SetBorderStyle(FOldBorderStyle);
    }
    if (HandleAllocated()) UpdateTextRect(FFlat);
    Invalidate();
}

void TKivEdit::UpdateTextRect(bool AFlat) {
    if (!HandleAllocated()) return;
    const TRect C = ClientRect();
    const int I = 0;   // Ctl3D is always on here
    TRect R;
    if (AFlat) {
        R = TRect(I + FIndentL + 4, 3, C.Right - FIndentR - I - 4, C.Bottom - 4);
    } else {
        R = TRect(I + FIndentL, 0, C.Right - FIndentR - I, C.Bottom);
    }
    SendMessageW(FHandle, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&R));
}

void TKivEdit::SetFlatLineColor(TColor Value) { FFlatLineColor = Value; Invalidate(); }
void TKivEdit::SetFlatParentColor(bool Value) { FFlatParentColor = Value; Invalidate(); }
void TKivEdit::SetErrorMarkerPos(int Value) { FErrorMarkerPos = Value; Invalidate(); }
void TKivEdit::SetErrorMarkerLen(int Value) { FErrorMarkerLen = Value; Invalidate(); }

#define KIV_STORE_AND_INVALIDATE(Setter, Field, Type)  \
    void TKivEdit::Setter(Type Value) {                \
        if (Field == Value) return;                    \
        Field = Value;                                 \
        Invalidate();                                  \
    }
KIV_STORE_AND_INVALIDATE(SetTransparent, FTransparent, bool)
KIV_STORE_AND_INVALIDATE(SetDisabledColor, FDisabledColor, TColor)
KIV_STORE_AND_INVALIDATE(SetDisabledBorder, FDisabledBorder, bool)
KIV_STORE_AND_INVALIDATE(SetSoftBorder, FSoftBorder, bool)
KIV_STORE_AND_INVALIDATE(SetBorder3D, FBorder3D, bool)
KIV_STORE_AND_INVALIDATE(SetFocusBorder, FFocusBorder, bool)
KIV_STORE_AND_INVALIDATE(SetEmptyTextStyle, FEmptyTextStyle, TFontStyles)
KIV_STORE_AND_INVALIDATE(SetEmptyText, FEmptyText, const String&)
#undef KIV_STORE_AND_INVALIDATE

void TKivEdit::SetBorderColor(TColor Value) {
    if (FBorderColor == Value) return;
    FBorderColor = Value;
    if (HandleAllocated()) SendMessageW(FHandle, WM_NCPAINT, 1, 0);
    Invalidate();
}

bool TKivEdit::Uses3DBorder() const {
    return FBorder3D || (FFocusBorder && (FMouseInControl || Focused()));
}

void TKivEdit::DrawBorder() {
    if (!HandleAllocated() || FComponentState.Contains(csDesigning)) return;
    TColor C = clNone;
    if (!Enabled() && FIsThemed && FDisabledBorder) {
        C = clSilver;
    } else {
        C = FBorderColor;
        if (FBorderColor == clNone || (Focused() && FFocusBorderColor != clNone)) C = Focused() ? FFocusBorderColor : clNone;
    }
    HDC Dc = GetWindowDC(FHandle);
    TRect R(0, 0, Width(), Height());
    if (C != clNone) {
        HBRUSH B = CreateSolidBrush(COLORREF(ColorToRGB(C)));
        FrameRect(Dc, &R, B);
        DeleteObject(B);
    } else if (Enabled() && !(FFocusBorder && FIsThemed)) {
        if (Uses3DBorder()) {
            DrawEdge(Dc, &R, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
            HBRUSH B = CreateSolidBrush(COLORREF(ColorToRGB(clBtnFace)));
            FrameRect(Dc, &R, B);
            DeleteObject(B);
        } else if (FParent) {
            HBRUSH B = CreateSolidBrush(COLORREF(ColorToRGB(FParent->Brush()->Color())));
            FrameRect(Dc, &R, B);
            InflateRect(R, -1, -1);
            FrameRect(Dc, &R, B);
            DeleteObject(B);
        }
    }
    ReleaseDC(FHandle, Dc);
}

void TKivEdit::DrawErrorMarker(HDC DC) {
    const int Len = Length(DisplayText());
    const int ValueEnd = Length(FPrefix) + Length(Text());
    auto PointOf = [&](int Index) {
        if (Index >= ValueEnd || Index >= Len) {
            TPoint P = PosFromChar(ValueEnd);
            P.X += 4;
            return P;
        }
        return PosFromChar(Index);
    };
    const TPoint Start = PointOf(FErrorMarkerPos);
    const TPoint End = PointOf(FErrorMarkerPos + FErrorMarkerLen - 1);
    HPEN Pen = CreatePen(PS_SOLID, 2, COLORREF(ColorToRGB(clRed)));
    HGDIOBJ OldPen = SelectObject(DC, Pen);
    HGDIOBJ OldFont = SelectObject(DC, Font()->Handle());
    SIZE S{};
    GetTextExtentPoint32(DC, u"gh", 2, &S);
    const int H = S.cy - 1;
    int X = Start.X;
    MoveToEx(DC, X, Start.Y + H + 2, nullptr);
    bool Up = false;
    while (X <= End.X) {
        X += 3;
        LineTo(DC, X, End.Y + H + (Up ? 0 : 3));
        Up = !Up;
    }
    X += 3;
    LineTo(DC, X, End.Y + H + (Up ? 0 : 3));
    SelectObject(DC, OldFont);
    SelectObject(DC, OldPen);
    DeleteObject(Pen);
}

void TKivEdit::WMPaint(TMessage& Message) {
    TCustomEdit::DispatchMessage(Message);
    if (!HandleAllocated()) return;
    HDC Dc = GetDC(FHandle);
    const int Saved = SaveDC(Dc);
    const int W = ClientWidth(), H = ClientHeight();
    // 1. The flat underline or soft frame.
    if (FFlat) {
        if (FFocusBorder && Focused()) {
            DrawBorder();
        } else if (FFlatLineColor != clNone) {
            HPEN Pen = CreatePen(PS_SOLID, 1, COLORREF(ColorToRGB(Enabled() ? FFlatLineColor : clGray)));
            HGDIOBJ Old = SelectObject(Dc, Pen);
            RECT R;
            SendMessageW(FHandle, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
            if (FSoftBorder) {
                const int L = R.Left + FIndentL - 4, T = R.Top - 3;
                MoveToEx(Dc, L, H - 1, nullptr);
                LineTo(Dc, W - 1, H - 1);
                LineTo(Dc, W - 1, T);
                LineTo(Dc, L, T);
                LineTo(Dc, L, H - 1);
            } else {
                MoveToEx(Dc, R.Left + FIndentL - 2, H - 1, nullptr);
                LineTo(Dc, W - FIndentR, H - 1);
            }
            SelectObject(Dc, Old);
            DeleteObject(Pen);
        }
    }
    // 2. The drop caret.
    if (FCaretPos.X >= 0) {
        TEXTMETRIC Tm;
        HGDIOBJ Old = SelectObject(Dc, Font()->Handle());
        GetTextMetrics(Dc, &Tm);
        SelectObject(Dc, Old);
        RECT R{FCaretPos.X, FCaretPos.Y, FCaretPos.X + 1, FCaretPos.Y + int(Tm.tmHeight)};
        HBRUSH B = CreateSolidBrush(COLORREF(ColorToRGB(Font()->Color())));
        FillRect(Dc, &R, B);
        DeleteObject(B);
    }
    // 3. The placeholder.
    if (Text().empty() && !FEmptyText.empty() && (FEmptyTextFocused || !Focused())) {
        TFont F;
        F.Assign(Font());
        F.SetStyle(FEmptyTextStyle);
        F.SetColor(clGray);
        HGDIOBJ Old = SelectObject(Dc, F.Handle());
        SetBkColor(Dc, COLORREF(ColorToRGB(Color())));
        SetBkMode(Dc, OPAQUE);
        SetTextColor(Dc, COLORREF(ColorToRGB(clGray)));
        TextOut(Dc, 3, 2, FEmptyText.c_str(), Length(FEmptyText));
        SelectObject(Dc, Old);
    }
    // 4. The error marker.
    if (!Focused() && FErrorMarkerLen > 0) DrawErrorMarker(Dc);
    RestoreDC(Dc, Saved);
    ReleaseDC(FHandle, Dc);
    if (FBorder3D || FFocusBorderColor != clNone || FBorderColor != clNone || (!Enabled() && FDisabledBorder) ||
        (FFocusBorder && FMouseInControl))
        DrawBorder();
}

void TKivEdit::MouseEnter() {
    TCustomEdit::MouseEnter();
    if (FAutoFocus && !FComponentState.Contains(csDesigning)) {
        TCustomForm* Form = GetParentForm(this);
        if ((!Form || Form->Handle() == GetActiveWindow()) && CanFocus()) SetFocus();
    }
    if (!FMouseInControl && Enabled()) {
        FMouseInControl = true;
        if (FFocusBorder) DrawBorder();
    }
}

void TKivEdit::MouseLeave() {
    TCustomEdit::MouseLeave();
    if (FMouseInControl && Enabled()) {
        FMouseInControl = false;
        if (FFocusBorder) Invalidate();
    }
}
