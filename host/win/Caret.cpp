// The caret: one per program, drawn by inverting its pixels in the back buffer and blinking at
// the caret blink rate.
#include "host/win/DesktopSettings.h"
#include "host/win/WinInternal.h"

namespace WinHost {
namespace {
struct TCaret {
    HWND Wnd = nullptr;
    int Width = 0;
    int Height = 0;
    TPoint Pos;
    int HideCount = 1;
    bool Drawn = false;          // inverted in the back buffer right now
    DWORD NextBlink = 0;
    int Suspended = 0;           // drawing in progress on the caret's top-level window
    bool RedrawAfter = false;
    // The desktop's rate; a desktop whose caret does not blink gets an hour between blinks.
    UINT BlinkTime = DesktopCaretBlinkTime() > 0 ? UINT(DesktopCaretBlinkTime()) : 3600000u;
};

TCaret& C() {
    static TCaret S;
    return S;
}

// Inverts the caret's pixels where its window is visible (drawing and erasing are the same).
void Invert() {
    TCaret& S = C();
    TWindow* W = Find(S.Wnd);
    if (!W) return;
    TWindow* Top = TopLevelOf(W);
    if (!Top || !Top->Top) return;
    const TPoint O = ClientSurfaceOrigin(W);
    const TRect Box = Bounds(O.X + S.Pos.X, O.Y + S.Pos.Y, S.Width, S.Height);
    TRectList Vis = VisibleSurfaceRects(W, false, (W->Style & WS_CLIPCHILDREN) != 0, (W->Style & WS_CLIPSIBLINGS) != 0);
    Vis.Intersect(Box);
    TSurface& Sf = Top->Top->Surface;
    for (const TRect& R : Vis.Rects())
        for (int Y = R.Top; Y < R.Bottom; ++Y) {
            uint32_t* Row = Sf.Row(Y);
            for (int X = R.Left; X < R.Right; ++X) Row[X] ^= 0x00FFFFFF;
        }
    S.Drawn = !S.Drawn;
    PresentSurface(Top, Vis.Bounds());
}

void Erase() {
    if (C().Drawn) Invert();
}

bool Showing() {
    const TCaret& S = C();
    return S.Wnd && S.HideCount == 0 && Find(S.Wnd);
}

HWND CaretTop() {
    TWindow* W = Find(C().Wnd);
    TWindow* T = W ? TopLevelOf(W) : nullptr;
    return T ? T->Handle : nullptr;
}
}  // namespace

void CaretBeforeDraw(TWindow* Top) {
    TCaret& S = C();
    if (!Top || CaretTop() != Top->Handle) return;
    if (S.Suspended++ == 0) {
        S.RedrawAfter = S.Drawn;
        Erase();
    }
}

void CaretAfterDraw(TWindow* Top) {
    TCaret& S = C();
    if (!Top || CaretTop() != Top->Handle || S.Suspended == 0) return;
    if (--S.Suspended == 0 && S.RedrawAfter && Showing() && !S.Drawn) Invert();
}

void CaretTick() {
    TCaret& S = C();
    if (!Showing() || S.Suspended) return;
    if (int32_t(Now() - S.NextBlink) < 0) return;
    Invert();
    S.NextBlink = Now() + S.BlinkTime;
}

int CaretNextDeadline() {
    const TCaret& S = C();
    if (!Showing()) return -1;
    const int32_t Left = int32_t(S.NextBlink - Now());
    return Left < 0 ? 0 : int(Left);
}

void CaretWindowGone(HWND Wnd) {
    TCaret& S = C();
    if (S.Wnd != Wnd) return;
    S = TCaret{nullptr, 0, 0, TPoint(), 1, false, 0, 0, false, S.BlinkTime};
}

}  // namespace WinHost

using namespace WinHost;

BOOL CreateCaret(HWND Wnd, HBITMAP, int Width, int Height) {
    if (!Require(Wnd)) return FALSE;
    DestroyCaret();
    TCaret& S = C();
    S.Wnd = Wnd;
    S.Width = Width > 0 ? Width : GetSystemMetrics(SM_CXBORDER);
    S.Height = Height > 0 ? Height : GetSystemMetrics(SM_CYBORDER);
    S.Pos = TPoint();
    S.HideCount = 1;
    S.Drawn = false;
    S.Suspended = 0;
    return TRUE;
}

BOOL DestroyCaret() {
    TCaret& S = C();
    if (!S.Wnd) return FALSE;
    if (!S.Suspended) Erase();
    CaretWindowGone(S.Wnd);
    return TRUE;
}

BOOL ShowCaret(HWND Wnd) {
    TCaret& S = C();
    if (!S.Wnd || (Wnd && Wnd != S.Wnd)) return FALSE;
    if (S.HideCount > 0 && --S.HideCount == 0) {
        if (S.Suspended) S.RedrawAfter = true;
        else if (!S.Drawn) Invert();
        S.NextBlink = Now() + S.BlinkTime;
    }
    return TRUE;
}

BOOL HideCaret(HWND Wnd) {
    TCaret& S = C();
    if (!S.Wnd || (Wnd && Wnd != S.Wnd)) return FALSE;
    if (S.HideCount++ == 0) {
        if (S.Suspended) S.RedrawAfter = false;
        else Erase();
    }
    return TRUE;
}

BOOL SetCaretPos(int X, int Y) {
    TCaret& S = C();
    if (!S.Wnd) return FALSE;
    if (S.Pos == TPoint(X, Y)) return TRUE;
    if (!S.Suspended) Erase();
    S.Pos = TPoint(X, Y);
    if (Showing() && !S.Suspended) {
        Invert();   // a moved caret shows at once, then blinks on
        S.NextBlink = Now() + S.BlinkTime;
    }
    return TRUE;
}

BOOL GetCaretPos(POINT* Point) {
    if (!Point) return FALSE;
    *Point = C().Pos;
    return TRUE;
}

UINT GetCaretBlinkTime() { return C().BlinkTime; }

BOOL SetCaretBlinkTime(UINT Milliseconds) {
    TCaret& S = C();
    S.BlinkTime = Milliseconds ? Milliseconds : 530;
    if (int32_t(S.NextBlink - (Now() + S.BlinkTime)) > 0) S.NextBlink = Now() + S.BlinkTime;
    return TRUE;
}
