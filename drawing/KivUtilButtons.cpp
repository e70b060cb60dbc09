// Cell button painters (combo, push and spin buttons in four looks), transparent bitmaps and the
// error underline.
#include "drawing/KivStyleIF.h"
#include "drawing/KivUtil.h"
#include "drawing/KivXPVS.h"
#include "host/win/WinEdit.h"

namespace {

constexpr UINT kDFC_SCROLL = 3, kDFC_BUTTON = 4;
constexpr UINT kDFCS_SCROLLUP = 0, kDFCS_SCROLLDOWN = 1, kDFCS_SCROLLCOMBOBOX = 5, kDFCS_BUTTONPUSH = 0x10,
               kDFCS_INACTIVE = 0x100, kDFCS_PUSHED = 0x200, kDFCS_HOT = 0x1000, kDFCS_FLAT = 0x4000;

void Themed(TCanvas* Canvas, HWND Window, const char16_t* Class, int Part, int State, const TRect& R) {
    if (!KivXPVS::OpenThemeData) return;
    HTHEME Theme = KivXPVS::OpenThemeData(Window, Class);
    if (!Theme) return;
    RECT Box = R;
    KivXPVS::DrawThemeBackground(Theme, Canvas->Handle(), Part, State, &Box, nullptr);
    KivXPVS::CloseThemeData(Theme);
}

void Frame(TCanvas* Canvas, const TRect& R, UINT Type, UINT State) {
    RECT Box = R;
    DrawFrameControl(Canvas->Handle(), &Box, Type, State);
}

const TColorTone& ToneOf(const TColorTones& Tones, int State) {
    switch (State) {
        case 1: return Tones.Hover;
        case 2: return Tones.Selected;
        case 3: return Tones.Disabled;
        default: return Tones.Background;
    }
}

void Fill(TCanvas* Canvas, TColor Brush, TColor Pen) {
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Brush);
    Canvas->Pen()->SetColor(Pen);
}

}  // namespace

void DrawComboButton(TCanvas* Canvas, HWND Window, const TRect& Rect, const TColorTones& Tones, int ButtonState, int Look) {
    if (!Canvas) return;
    TRect R(Rect.Right - 17, Rect.Top + 1, Rect.Right, Rect.Bottom - 1);
    OffsetRect(R, -2, 0);
    const bool Disabled = ButtonState == 3;
    switch (Look) {
        case 0: Themed(Canvas, Window, u"combobox", 1, Disabled ? 4 : 1, R); break;
        case 1:
        case 2:
            Frame(Canvas, R, kDFC_SCROLL,
                  kDFCS_SCROLLCOMBOBOX | (Disabled ? kDFCS_INACTIVE : 0) | (Look == 2 ? kDFCS_FLAT : 0));
            break;
        case 3: {
            R.Left += 3;
            const TColor Brush = ToneOf(Tones, ButtonState).BrushColor;
            Fill(Canvas, Brush, Brush);
            Canvas->Rectangle(R);
            Canvas->Pen()->SetColor(Tones.Background.BorderColor);
            Canvas->MoveTo(R.Left + 1, R.Top);
            Canvas->LineTo(R.Left + 1, R.Bottom);
            Fill(Canvas, Tones.Background.TextColor, Tones.Background.TextColor);
            Canvas->Polygon({TPoint(R.Left + 5, R.Top + 8), TPoint(R.Left + 11, R.Top + 8), TPoint(R.Left + 8, R.Top + 11)});
            break;
        }
        default: break;
    }
}

void DrawPushButton(TCanvas* Canvas, HWND Window, const TRect& Rect, const TColorTones& Tones, int ButtonState, int Look) {
    if (!Canvas) return;
    switch (Look) {
        case 0: Themed(Canvas, Window, u"button", 1, std::clamp(ButtonState, 0, 3) + 1, Rect); break;
        case 1:
        case 2: {
            UINT State = kDFCS_BUTTONPUSH;
            if (ButtonState == 1) State |= kDFCS_HOT;
            if (ButtonState == 2) State |= kDFCS_PUSHED;
            if (ButtonState == 3) State |= kDFCS_INACTIVE;
            if (Look == 2) State |= kDFCS_FLAT;
            Frame(Canvas, Rect, kDFC_BUTTON, State);
            break;
        }
        case 3:
            if (ButtonState >= 0 && ButtonState <= 3) {
                const TColorTone& T = ToneOf(Tones, ButtonState);
                Fill(Canvas, T.BrushColor, T.BorderColor);
            }
            Canvas->Rectangle(Rect);
            break;
        default: break;
    }
}

void DrawSpinButton(TCanvas* Canvas, HWND Window, const TRect& Rect, const TColorTones& Tones, int ButtonState, int Look) {
    if (!Canvas) return;
    TRect R(Rect.Right - 15, Rect.Top, Rect.Right, Rect.Bottom);
    OffsetRect(R, -1, -1);
    const int Mid = R.Top + R.Height() / 2;
    const bool Disabled = ButtonState == 3;
    switch (Look) {
        case 0:
            Themed(Canvas, Window, u"spin", 1, Disabled ? 4 : 1, TRect(R.Left, R.Top, R.Right, Mid));
            Themed(Canvas, Window, u"spin", 2, Disabled ? 4 : 1, TRect(R.Left, Mid, R.Right, R.Bottom));
            break;
        case 1:
        case 2: {
            const UINT Extra = (Disabled ? kDFCS_INACTIVE : 0) | (Look == 2 ? kDFCS_FLAT : 0);
            Frame(Canvas, TRect(R.Left, R.Top, R.Right, Mid), kDFC_SCROLL, kDFCS_SCROLLUP | Extra);
            Frame(Canvas, TRect(R.Left, Mid + 1, R.Right, R.Bottom), kDFC_SCROLL, kDFCS_SCROLLDOWN | Extra);
            break;
        }
        case 3: {
            const TColor Brush = ToneOf(Tones, ButtonState).BrushColor;
            Fill(Canvas, Brush, Brush);
            Canvas->Rectangle(R.Left, R.Top, R.Right, Mid);
            Canvas->Rectangle(R.Left, Mid + 1, R.Right, R.Bottom);
            Fill(Canvas, clBlack, clBlack);
            Canvas->Polygon({TPoint(R.Left + 5, R.Top + 5), TPoint(R.Left + 9, R.Top + 5), TPoint(R.Left + 7, R.Top + 3)});
            Canvas->Polygon({TPoint(R.Left + 5, Mid + 2), TPoint(R.Left + 9, Mid + 2), TPoint(R.Left + 7, Mid + 4)});
            break;
        }
        default: break;
    }
}

void DrawTransparentBitmap(TCanvas* Canvas, TBitmap* Bitmap, TColor Color, const TRect& Rect) {
    if (!Canvas || !Bitmap || Bitmap->Empty()) return;
    TBitmap Temp(Bitmap->Width(), Bitmap->Height());
    Temp.SetPixelFormat(pf24bit);
    Temp.Canvas()->Brush()->SetColor(Color);
    const TColor Transparent = Bitmap->Canvas()->Pixels(0, 0);
    const TRect All(0, 0, Bitmap->Width(), Bitmap->Height());
    Temp.Canvas()->BrushCopy(All, Bitmap, All, Transparent);
    Canvas->Draw(Rect.Left, Rect.Top, &Temp);
}

void DrawTransparentResBitmap(TCanvas* Canvas, TColor Color, const TRect& Rect, const String& ResourceName) {
    TBitmap Bitmap;
    try {
        Bitmap.LoadFromResourceName(nullptr, ResourceName);
    } catch (const Exception&) {
        return;   // no such bitmap: nothing to draw
    }
    DrawTransparentBitmap(Canvas, &Bitmap, Color, Rect);
}

void DrawErrorUnderline(TWinControl* Owner, TCanvas* Canvas, const String& Text, int ErrorLength, int ErrorStart,
                        int OffsetY, const TRect& Rect) {
    if (!Owner || !Canvas || Text.empty()) return;
    EnsureEditClass();
    HWND Edit = CreateWindowExW(0, u"EDIT", Text.c_str(), WS_CHILD | ES_AUTOHSCROLL, Rect.Left, Rect.Top, Rect.Width(),
                                Rect.Height(), Owner->Handle(), nullptr, nullptr, nullptr);
    if (!Edit) return;
    SendMessageW(Edit, WM_SETFONT, reinterpret_cast<WPARAM>(Canvas->Font()->Handle()), 0);
    auto PosOf = [&](int Index) {
        const LRESULT R = SendMessageW(Edit, EM_POSFROMCHAR, static_cast<WPARAM>(Index), 0);
        return TPoint(static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(R))), static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(R))));
    };
    const int Len = Length(Text);
    TPoint Start, End;
    if (ErrorStart >= 0 && ErrorStart < Len) {
        Start = PosOf(ErrorStart);
    } else {
        Start = PosOf(Len - 1);
        Start.X += 4;
    }
    const int Last = ErrorStart + ErrorLength;
    if (Last > 0 && Last - 1 < Len && Last <= Len) {
        End = PosOf(Last - 1);
    } else {
        End = PosOf(Len - 1);
        End.X += 4;
        End.Y = Start.Y;
    }
    DestroyWindow(Edit);
    TPen* Pen = Canvas->Pen();
    const TColor OldColor = Pen->Color();
    const int OldWidth = Pen->Width();
    Pen->SetColor(static_cast<TColor>(RGB(255, 0, 0)));
    Pen->SetWidth(2);
    Canvas->MoveTo(Rect.Left + Start.X, Rect.Top + Start.Y + OffsetY + 3);
    int H = 3, X = Start.X;
    while (X <= End.X) {
        H = H == 0 ? 3 : 0;
        Canvas->LineTo(Rect.Left + X + 3, Rect.Top + End.Y + OffsetY + H);
        X += 3;
    }
    H = H == 0 ? 3 : 0;
    Canvas->LineTo(Rect.Left + X + 3, Rect.Top + End.Y + OffsetY + H);
    Pen->SetColor(OldColor);
    Pen->SetWidth(OldWidth);
}
