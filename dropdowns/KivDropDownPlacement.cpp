#include "dropdowns/KivDropDownPlacement.h"
#include "host/win/Windows.h"

TRect WorkAreaNear(const TRect& ScreenRect) {
    MONITORINFO Info{};
    Info.cbSize = sizeof(Info);
    if (GetMonitorInfoW(MonitorFromRect(&ScreenRect, MONITOR_DEFAULTTONEAREST), &Info)) return Info.rcWork;
    RECT Work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &Work, 0);
    return Work;
}

TPoint DropDownPosition(const TRect& Edit, int Width, int Height, TDropPosition Position, const TRect& Work) {
    const int Below = Edit.Bottom - 1, Above = Edit.Top - Height;
    int Y = Below;
    if (Position == dpUp) {
        Y = Above;
    } else if (Position == dpAuto) {
        if (Below + Height <= Work.Bottom) Y = Below;
        else if (Above >= Work.Top) Y = Above;
        else Y = (Work.Bottom - Below >= Edit.Top - Work.Top) ? Below : Above;
    }
    int X = Edit.Left;
    if (X + Width > Work.Right) X = Work.Right - Width;
    if (X < Work.Left) X = Work.Left;
    return TPoint(X, Y);
}
