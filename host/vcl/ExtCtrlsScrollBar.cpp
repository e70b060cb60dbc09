// TScrollBar: range and position, the platform's scroll requests turned into positions with
// OnScroll and OnChange, the bar's drawing, and the mouse and keys that work it.
#include <cmath>
#include "host/vcl/ExtCtrlsScrollBar.h"
#include "host/win/ThemedParts.h"

namespace {
constexpr UINT_PTR RepeatTimer = 1;
constexpr UINT FirstRepeat = 400;   // then every NextRepeat while the part is held
constexpr UINT NextRepeat = 50;
constexpr int MinThumb = 8;
}  // namespace

TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner) {
    FControlStyle = TControlStyle{csFramed, csDoubleClicks, csOpaque, csCaptureMouse};
    FWidth = 121;
    FHeight = GetSystemMetrics(SM_CYHSCROLL);
    FTabStop = true;
}

TScrollBar::~TScrollBar() = default;

void TScrollBar::SetKind(TScrollBarKind Value) {
    if (FKind == Value) return;
    FKind = Value;
    SetBounds(FLeft, FTop, FHeight, FWidth);
    Invalidate();
}

void TScrollBar::SetPageSize(int Value) {
    if (FPageSize == Value || Value > FMax - FMin + 1 || Value < 0) return;
    FPageSize = Value;
    Invalidate();
}

void TScrollBar::SetParams(int APosition, int AMin, int AMax) {
    if (AMax < AMin || AMax < FPageSize) throw EInvalidOperation(u"Scrollbar property out of range");
    APosition = std::clamp(APosition, AMin, AMax);
    if (FMin != AMin || FMax != AMax) {
        FMin = AMin;
        FMax = AMax;
        Invalidate();
    }
    if (FPosition != APosition) {
        FPosition = APosition;
        Invalidate();
        Change();
    }
}

void TScrollBar::Change() {
    Changed();
    if (OnChange) OnChange(this);
}

void TScrollBar::Scroll(TScrollCode ScrollCode, int& ScrollPos) {
    if (OnScroll) OnScroll(this, ScrollCode, ScrollPos);
}

void TScrollBar::DoScroll(WORD Request, int TrackPos) {
    int NewPos = FPosition;
    TScrollCode Code = scEndScroll;
    switch (Request) {
        case SB_LINEUP: NewPos -= FSmallChange; Code = scLineUp; break;
        case SB_LINEDOWN: NewPos += FSmallChange; Code = scLineDown; break;
        case SB_PAGEUP: NewPos -= FLargeChange; Code = scPageUp; break;
        case SB_PAGEDOWN: NewPos += FLargeChange; Code = scPageDown; break;
        case SB_THUMBPOSITION: NewPos = TrackPos; Code = scPosition; break;
        case SB_THUMBTRACK: NewPos = TrackPos; Code = scTrack; break;
        case SB_TOP: NewPos = FMin; Code = scTop; break;
        case SB_BOTTOM: NewPos = FMax; Code = scBottom; break;
        default: break;
    }
    int ScrollPos = std::clamp(NewPos, FMin, FMax);
    Scroll(Code, ScrollPos);
    SetPosition(ScrollPos);
}

// ---- layout and drawing

TScrollBar::TLayout TScrollBar::Layout() const {
    TLayout L;
    const TRect C = ClientRect();
    const int Thickness = FKind == sbHorizontal ? C.Height() : C.Width();
    L.Length = FKind == sbHorizontal ? C.Width() : C.Height();
    L.Arrow = std::min(Thickness, L.Length / 2);
    const int Track = L.Length - 2 * L.Arrow;
    const int Range = FMax - FMin + 1;
    L.ThumbLength = FPageSize > 0 ? std::max(int(int64_t(Track) * FPageSize / Range), MinThumb) : Thickness;
    L.ThumbLength = std::min(L.ThumbLength, Track);
    // The thumb runs to the last position at which a page still fits.
    const int Last = FMax - std::max(FPageSize - 1, 0);
    const int Span = Last - FMin, Room = Track - L.ThumbLength;
    const int Pos = FPressed == ptThumb ? FTrackPos : FPosition;
    L.ThumbStart = L.Arrow + (Span > 0 ? int(int64_t(std::clamp(Pos, FMin, Last) - FMin) * Room / Span) : 0);
    return L;
}

TScrollBar::TPart TScrollBar::PartAt(int Pos) const {
    const TLayout L = Layout();
    if (Pos < 0 || Pos >= L.Length) return ptNone;
    if (Pos < L.Arrow) return ptLineUp;
    if (Pos >= L.Length - L.Arrow) return ptLineDown;
    if (L.ThumbLength <= 0 || FMax <= FMin) return ptNone;
    if (Pos < L.ThumbStart) return ptPageUp;
    if (Pos >= L.ThumbStart + L.ThumbLength) return ptPageDown;
    return ptThumb;
}

void TScrollBar::PaintWindow(HDC DC) {
    const TLayout L = Layout();
    const TRect C = ClientRect();
    const bool Horz = FKind == sbHorizontal;
    auto Part = [&](int From, int To) {
        return Horz ? RECT(From, 0, To, C.Bottom) : RECT(0, From, C.Right, To);
    };
    const bool Dead = !FEnabled || FMax <= FMin;
    TThemedScrollBar Themed;
    Themed.Horizontal = Horz;
    Themed.LineUp = Part(0, L.Arrow);
    Themed.LineDown = Part(L.Length - L.Arrow, L.Length);
    Themed.Track = Part(L.Arrow, L.Length - L.Arrow);
    Themed.Thumb = !Dead && L.ThumbLength > 0 ? Part(L.ThumbStart, L.ThumbStart + L.ThumbLength) : RECT{0, 0, 0, 0};
    Themed.Disabled = !FEnabled;
    Themed.UpDisabled = Themed.DownDisabled = Dead;
    if (FOverPressed) {
        static constexpr TThemedScrollBar::TPart Held[] = {TThemedScrollBar::None, TThemedScrollBar::LineUpPart,
                                                           TThemedScrollBar::LineDownPart, TThemedScrollBar::PageUpPart,
                                                           TThemedScrollBar::PageDownPart, TThemedScrollBar::ThumbPart};
        Themed.Pressed = Held[int(FPressed)];
    }
    if (DrawThemedScrollBar(FHandle, DC, Themed)) return;
    RECT A = Part(0, L.Arrow);
    DrawFrameControl(DC, &A, DFC_SCROLL, (Horz ? DFCS_SCROLLLEFT : DFCS_SCROLLUP) | (Dead ? DFCS_INACTIVE : 0) |
                                             (FPressed == ptLineUp && FOverPressed ? DFCS_PUSHED : 0));
    RECT B = Part(L.Length - L.Arrow, L.Length);
    DrawFrameControl(DC, &B, DFC_SCROLL, (Horz ? DFCS_SCROLLRIGHT : DFCS_SCROLLDOWN) | (Dead ? DFCS_INACTIVE : 0) |
                                             (FPressed == ptLineDown && FOverPressed ? DFCS_PUSHED : 0));
    RECT Track = Part(L.Arrow, L.Length - L.Arrow);
    FillRect(DC, &Track, GetSysColorBrush(COLOR_SCROLLBAR));
    // The held part of the track shows dark while the pointer is on it.
    if ((FPressed == ptPageUp || FPressed == ptPageDown) && FOverPressed) {
        RECT Held = FPressed == ptPageUp ? Part(L.Arrow, L.ThumbStart) : Part(L.ThumbStart + L.ThumbLength, L.Length - L.Arrow);
        FillRect(DC, &Held, GetSysColorBrush(COLOR_3DDKSHADOW));
    }
    if (!Dead && L.ThumbLength > 0) {
        RECT T = Part(L.ThumbStart, L.ThumbStart + L.ThumbLength);
        FillRect(DC, &T, GetSysColorBrush(COLOR_3DFACE));
        DrawEdge(DC, &T, EDGE_RAISED, BF_RECT);
    }
}

// ---- mouse and keys

void TScrollBar::RequestFor(TPart Part) {
    switch (Part) {
        case ptLineUp: DoScroll(SB_LINEUP); break;
        case ptLineDown: DoScroll(SB_LINEDOWN); break;
        case ptPageUp: DoScroll(SB_PAGEUP); break;
        case ptPageDown: DoScroll(SB_PAGEDOWN); break;
        default: break;
    }
}

void TScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && FEnabled) {
        if (CanFocus() && FTabStop) SetFocus();
        const TPart Part = PartAt(Along(X, Y));
        FPressed = Part;
        FOverPressed = true;
        if (Part == ptThumb) {
            FTrackPos = FPosition;
            FGrab = Along(X, Y) - Layout().ThumbStart;
        } else if (Part != ptNone) {
            RequestFor(Part);
            SetTimer(Handle(), RepeatTimer, FirstRepeat, nullptr);
        }
        Invalidate();
    }
    TWinControl::MouseDown(Button, Shift, X, Y);
}

void TScrollBar::MouseMove(TShiftState Shift, int X, int Y) {
    if (FPressed == ptThumb) {
        TLayout L = Layout();
        const int Track = L.Length - 2 * L.Arrow, Room = Track - L.ThumbLength;
        const int Start = std::clamp(Along(X, Y) - FGrab, L.Arrow, L.Arrow + Room);
        const int Last = FMax - std::max(FPageSize - 1, 0);
        const int NewPos = FMin + (Room > 0 ? int(std::lround(double(Start - L.Arrow) * (Last - FMin) / Room)) : 0);
        if (NewPos != FTrackPos) {
            FTrackPos = NewPos;
            DoScroll(SB_THUMBTRACK, NewPos);
            Invalidate();
        }
    } else if (FPressed != ptNone) {
        const bool Over = ClientRect().Contains(TPoint(X, Y)) && PartAt(Along(X, Y)) == FPressed;
        if (Over != FOverPressed) {
            FOverPressed = Over;
            Invalidate();
        }
    }
    TWinControl::MouseMove(Shift, X, Y);
}

void TScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && FPressed != ptNone) {
        const TPart Was = FPressed;
        KillTimer(FHandle, RepeatTimer);
        if (Was == ptThumb) {
            const int Final = FTrackPos;
            FPressed = ptNone;
            DoScroll(SB_THUMBPOSITION, Final);
        }
        FPressed = ptNone;
        FOverPressed = false;
        DoScroll(SB_ENDSCROLL);
        Invalidate();
    }
    TWinControl::MouseUp(Button, Shift, X, Y);
}

void TScrollBar::KeyDown(WORD& Key, TShiftState Shift) {
    TWinControl::KeyDown(Key, Shift);
    switch (Key) {
        case VK_LEFT: case VK_UP: DoScroll(SB_LINEUP); break;
        case VK_RIGHT: case VK_DOWN: DoScroll(SB_LINEDOWN); break;
        case VK_PRIOR: DoScroll(SB_PAGEUP); break;
        case VK_NEXT: DoScroll(SB_PAGEDOWN); break;
        case VK_HOME: DoScroll(SB_TOP); break;
        case VK_END: DoScroll(SB_BOTTOM); break;
        default: return;
    }
    DoScroll(SB_ENDSCROLL);
}

void TScrollBar::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_GETDLGCODE: Message.Result = DLGC_WANTARROWS; return;
        case WM_ERASEBKGND: Message.Result = 1; return;   // the bar covers its window
        case WM_TIMER:
            if (Message.WParam == RepeatTimer) {
                SetTimer(FHandle, RepeatTimer, NextRepeat, nullptr);
                // The track repeats until the thumb reaches the pointer.
                POINT P;
                GetCursorPos(&P);
                ::ScreenToClient(FHandle, &P);
                FOverPressed = ClientRect().Contains(TPoint(P.X, P.Y)) && PartAt(Along(P.X, P.Y)) == FPressed;
                if (FOverPressed) RequestFor(FPressed);
                return;
            }
            break;
        case WM_CANCELMODE:
            KillTimer(FHandle, RepeatTimer);
            FPressed = ptNone;
            FOverPressed = false;
            Invalidate();
            break;
        case WM_SIZE: case CM_ENABLEDCHANGED:
            TWinControl::DispatchMessage(Message);
            Invalidate();
            return;
        default: break;
    }
    TWinControl::DispatchMessage(Message);
}
