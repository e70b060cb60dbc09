// Themed drawing for the host layer's own controls.
#include "host/win/ThemedParts.h"
#include <algorithm>
#include "host/win/WinUser.h"

bool ThemedControls() { return IsAppThemed() != FALSE; }

bool DrawThemedPart(HWND Window, HDC DC, const char16_t* Class, int Part, int State, const RECT& Rect, const RECT* Clip) {
    HTHEME Theme = OpenThemeData(Window, Class);
    if (!Theme) return false;
    const bool Drawn = DrawThemeBackground(Theme, DC, Part, State, &Rect, Clip) >= 0;
    CloseThemeData(Theme);
    return Drawn;
}

void DrawParentUnderThemedPart(HWND Window, HDC DC, const char16_t* Class, int Part, int State, const RECT& Rect,
                               bool InWindowDC) {
    if (!Window || !GetParent(Window)) return;
    HTHEME Theme = OpenThemeData(Window, Class);
    if (!Theme) return;
    const bool SeeThrough = IsThemeBackgroundPartiallyTransparent(Theme, Part, State) != FALSE;
    CloseThemeData(Theme);
    if (!SeeThrough) return;
    if (!InWindowDC) {
        DrawThemeParentBackground(Window, DC, &Rect);
        return;
    }
    // The parent paints in Window's client coordinates: move the DC's origin to the client's corner.
    POINT Client{0, 0};
    ClientToScreen(Window, &Client);
    RECT Whole;
    GetWindowRect(Window, &Whole);
    const int DX = Client.X - Whole.Left, DY = Client.Y - Whole.Top;
    const int Saved = SaveDC(DC);
    OffsetWindowOrgEx(DC, -DX, -DY, nullptr);
    RECT Area = Rect;
    OffsetRect(Area, -DX, -DY);
    DrawThemeParentBackground(Window, DC, &Area);
    RestoreDC(DC, Saved);
}

bool DrawThemedScrollBar(HWND Window, HDC DC, const TThemedScrollBar& B) {
    HTHEME Theme = OpenThemeData(Window, u"SCROLLBAR");
    if (!Theme) return false;
    using P = TThemedScrollBar;
    auto Look = [&](P::TPart Part, bool Off) {   // 1 normal, 2 hot, 3 pressed, 4 disabled
        return (Off || B.Disabled) ? 4 : B.Pressed == Part ? 3 : B.Hot == Part ? 2 : 1;
    };
    RECT All{std::min(B.LineUp.Left, B.LineDown.Left), std::min(B.LineUp.Top, B.LineDown.Top),
             std::max(B.LineUp.Right, B.LineDown.Right), std::max(B.LineUp.Bottom, B.LineDown.Bottom)};
    FillRect(DC, &All, GetSysColorBrush(COLOR_3DFACE));   // under round corners
    const int UpBase = B.Horizontal ? ABS_LEFTNORMAL : ABS_UPNORMAL;
    const int DownBase = B.Horizontal ? ABS_RIGHTNORMAL : ABS_DOWNNORMAL;
    DrawThemeBackground(Theme, DC, SBP_ARROWBTN, UpBase - 1 + Look(P::LineUpPart, B.UpDisabled), &B.LineUp, nullptr);
    DrawThemeBackground(Theme, DC, SBP_ARROWBTN, DownBase - 1 + Look(P::LineDownPart, B.DownDisabled), &B.LineDown, nullptr);
    const bool Thumb = B.Thumb.Right > B.Thumb.Left && B.Thumb.Bottom > B.Thumb.Top;
    RECT Lower = B.Track, Upper = B.Track;
    if (Thumb) {
        if (B.Horizontal) {
            Lower.Right = B.Thumb.Left;
            Upper.Left = B.Thumb.Right;
        } else {
            Lower.Bottom = B.Thumb.Top;
            Upper.Top = B.Thumb.Bottom;
        }
    } else {
        Upper = RECT{0, 0, 0, 0};
    }
    const bool TrackOff = !Thumb;
    if (Lower.Right > Lower.Left && Lower.Bottom > Lower.Top)
        DrawThemeBackground(Theme, DC, B.Horizontal ? SBP_LOWERTRACKHORZ : SBP_LOWERTRACKVERT,
                            Look(P::PageUpPart, TrackOff), &Lower, nullptr);
    if (Upper.Right > Upper.Left && Upper.Bottom > Upper.Top)
        DrawThemeBackground(Theme, DC, B.Horizontal ? SBP_UPPERTRACKHORZ : SBP_UPPERTRACKVERT,
                            Look(P::PageDownPart, TrackOff), &Upper, nullptr);
    if (Thumb)
        DrawThemeBackground(Theme, DC, B.Horizontal ? SBP_THUMBBTNHORZ : SBP_THUMBBTNVERT, Look(P::ThumbPart, false),
                            &B.Thumb, nullptr);
    CloseThemeData(Theme);
    return true;
}
