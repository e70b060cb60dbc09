// The edit control's view: measuring in its font, the formatting rectangle, where characters
// are, scrolling, the caret, the scroll bars and painting.
#include <algorithm>
#include "host/platform/PlatformStyle.h"
#include "host/win/EditControlInternal.h"
#include "host/win/UxTheme.h"

namespace EditCtl {
namespace {

// One memory DC for all measuring: it measures as the window DCs draw.
HDC MeasureDC() {
    static HDC Dc = CreateCompatibleDC(nullptr);
    return Dc;
}

HGDIOBJ FontOf(const TEdit& E) { return E.Font ? static_cast<HGDIOBJ>(E.Font) : GetStockObject(SYSTEM_FONT); }

class TFontScope {
public:
    TFontScope(HDC Dc, const TEdit& E) : FDc(Dc), FOld(SelectObject(Dc, FontOf(E))) {}
    ~TFontScope() { SelectObject(FDc, FOld); }
    TFontScope(const TFontScope&) = delete;
    TFontScope& operator=(const TFontScope&) = delete;

private:
    HDC FDc;
    HGDIOBJ FOld;
};

std::vector<int> MeasureIn(HDC Dc, const TEdit& E, const Char* S, int N) {
    std::vector<int> X(size_t(N) + 1, 0);
    const int Tab = std::max(1, 8 * E.AveCharWidth);
    std::vector<int> Dx;
    int I = 0;
    while (I < N) {
        if (S[I] == u'\t') {
            X[size_t(I) + 1] = (X[size_t(I)] / Tab + 1) * Tab;
            ++I;
            continue;
        }
        int J = I;
        while (J < N && S[J] != u'\t') ++J;
        Dx.assign(size_t(J - I), 0);
        SIZE Size;
        GetTextExtentExPoint(Dc, S + I, J - I, 0, nullptr, Dx.data(), &Size);
        for (int K = 0; K < J - I; ++K) X[size_t(I + K) + 1] = X[size_t(I)] + Dx[size_t(K)];
        I = J;
    }
    return X;
}

// Where a line starts within the formatting rectangle: its alignment, before scrolling.
int AlignShift(const TEdit& E, int LineWidth) {
    const int Room = FormatRect(E).Width() - LineWidth - 1;   // the caret needs a pixel after the text
    if (Room <= 0) return 0;
    const DWORD Style = E.Style();
    if (Style & ES_RIGHT) return Room;
    if (Style & ES_CENTER) return Room / 2;
    return 0;
}

int LineLeft(const TEdit& E, int LineWidth) { return FormatRect(E).Left - E.XOffset + AlignShift(E, LineWidth); }
int LineTop(const TEdit& E, int Line) { return FormatRect(E).Top + (Line - E.TopLine) * E.LineHeight; }

// The brush and colours the parent chooses (WM_CTLCOLOREDIT, or WM_CTLCOLORSTATIC for read-only
// and disabled edits); the platform's colours when it chooses none.
HBRUSH Colours(const TEdit& E, HDC Dc) {
    const bool Enabled = IsWindowEnabled(E.Wnd) != FALSE;
    const UINT Msg = (E.ReadOnly() || !Enabled) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    HBRUSH B = nullptr;
    HWND Parent = (E.Style() & WS_CHILD) ? GetParent(E.Wnd) : nullptr;
    if (Parent) B = reinterpret_cast<HBRUSH>(SendMessageW(Parent, Msg, reinterpret_cast<WPARAM>(Dc), reinterpret_cast<LPARAM>(E.Wnd)));
    if (!B) B = reinterpret_cast<HBRUSH>(DefWindowProcW(E.Wnd, Msg, reinterpret_cast<WPARAM>(Dc), reinterpret_cast<LPARAM>(E.Wnd)));
    if (!Enabled) SetTextColor(Dc, GetSysColor(COLOR_GRAYTEXT));
    return B;
}

// Draws characters [From, To) of a display line whose characters start at X (line-relative).
void DrawRuns(HDC Dc, const String& S, const TLine& L, const std::vector<int>& X, int Left, int Top) {
    int I = 0;
    while (I < L.Length) {
        if (S[size_t(L.Start + I)] == u'\t') {
            ++I;
            continue;
        }
        int J = I;
        while (J < L.Length && S[size_t(L.Start + J)] != u'\t') ++J;
        TextOut(Dc, Left + X[size_t(I)], Top, S.data() + L.Start + I, J - I);
        I = J;
    }
}
// Whether the window's sunken edge is the desktop style's line-edit frame (see the non-client drawing).
bool StyledFrame(HWND Wnd) {
    if (!(GetWindowLongPtrW(Wnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE)) return false;
    HTHEME Theme = OpenThemeData(Wnd, u"EDIT");
    if (!Theme) return false;
    CloseThemeData(Theme);
    return true;
}

// Where the style's line edit of the window's size puts the line, in client coordinates (the
// style is asked once per window size and line height).
TPoint StyleOrigin(const TEdit& E) {
    RECT Window;
    GetWindowRect(E.Wnd, &Window);
    const int W = Window.Right - Window.Left, H = Window.Bottom - Window.Top;
    TEdit::TStyleOrigin& C = E.StyleOrigin;
    if (C.Width != W || C.Height != H || C.LineHeight != E.LineHeight) {
        C = {W, H, E.LineHeight, TPoint()};
        Platform::LineEditTextOrigin(W, H, E.LineHeight, C.Origin.X, C.Origin.Y);
    }
    POINT Client{0, 0};
    ClientToScreen(E.Wnd, &Client);
    return TPoint(C.Origin.X - (Client.X - Window.Left), C.Origin.Y - (Client.Y - Window.Top));
}
}  // namespace

std::vector<int> TextX(const TEdit& E, const Char* S, int N) {
    String Key(S, size_t(N));
    auto It = E.Measured.find(Key);
    if (It != E.Measured.end()) return It->second;
    TFontScope F(MeasureDC(), E);
    std::vector<int> X = MeasureIn(MeasureDC(), E, S, N);
    if (E.Measured.size() >= 16384) E.Measured.clear();
    E.Measured.emplace(std::move(Key), X);
    return X;
}

void UpdateMetrics(TEdit& E) {
    E.Measured.clear();
    TFontScope F(MeasureDC(), E);
    TEXTMETRIC Tm;
    GetTextMetrics(MeasureDC(), &Tm);
    E.LineHeight = std::max(1, int(Tm.tmHeight));
    E.AveCharWidth = std::max(1, int(Tm.tmAveCharWidth));
}

TRect FormatRect(const TEdit& E) {
    TRect R;
    if (E.RectSet) {
        R = E.UserRect;
    } else {
        RECT C;
        GetClientRect(E.Wnd, &C);
        R = C;
        R.Left += E.LeftMargin;
        R.Right = std::max(R.Left, R.Right - E.RightMargin);
    }
    // Inside the desktop style's frame, a single line of text keeps at least the room the style's
    // own line edits leave before it, and sits as centred from top to bottom as theirs.
    if ((!E.Multi() || R.Height() < 2 * E.LineHeight) && StyledFrame(E.Wnd)) {
        const TPoint Origin = StyleOrigin(E);
        R.Left = std::min(std::max(R.Left, Origin.X), R.Right);
        R.Top = std::min(std::max(R.Top, Origin.Y), R.Bottom);
    }
    return R;
}

int VisibleLines(const TEdit& E) { return std::max(1, FormatRect(E).Height() / E.LineHeight); }

std::vector<int> LineX(const TEdit& E, int Line) {
    const TLine& L = E.Lines[size_t(std::clamp(Line, 0, int(E.Lines.size()) - 1))];
    const String S = Shown(E);
    return TextX(E, S.data() + L.Start, L.Length);
}

TPoint PosOfChar(const TEdit& E, int Index) {
    const int Line = LineOf(E, Index);
    const TLine& L = E.Lines[size_t(Line)];
    const std::vector<int> X = LineX(E, Line);
    const int Offset = std::clamp(Index - L.Start, 0, L.Length);
    return TPoint(LineLeft(E, X.back()) + X[size_t(Offset)], LineTop(E, Line));
}

int CharAtPoint(const TEdit& E, TPoint P, int* LineOut) {
    const TRect R = FormatRect(E);
    int Line = 0;
    if (E.Multi()) {
        const int Dy = P.Y - R.Top;
        Line = E.TopLine + (Dy >= 0 ? Dy / E.LineHeight : -((-Dy + E.LineHeight - 1) / E.LineHeight));
        Line = std::clamp(Line, 0, int(E.Lines.size()) - 1);
    }
    if (LineOut) *LineOut = Line;
    const TLine& L = E.Lines[size_t(Line)];
    const std::vector<int> X = LineX(E, Line);
    const int Rel = P.X - LineLeft(E, X.back());
    int Last = L.Length;
    // A wrapped line ends before its last character: the next line starts there.
    if (L.Break == 0 && Line + 1 < int(E.Lines.size()) && Last > 0) --Last;
    for (int I = 0; I < Last; ++I)
        if (Rel < (X[size_t(I)] + X[size_t(I) + 1] + 1) / 2) return L.Start + I;
    return L.Start + Last;
}

void ClampScroll(TEdit& E) {
    const int Lines = int(E.Lines.size());
    E.TopLine = E.Multi() ? std::clamp(E.TopLine, 0, std::max(0, Lines - VisibleLines(E))) : 0;
    const int MaxX = E.Wraps() ? 0 : std::max(0, E.WidestLine + 1 - FormatRect(E).Width());
    E.XOffset = std::clamp(E.XOffset, 0, MaxX);
}

void ScrollCaretIntoView(TEdit& E) {
    if (E.Multi()) {
        const int Line = LineOf(E, E.Caret);
        const int Visible = VisibleLines(E);
        if (Line < E.TopLine) E.TopLine = Line;
        else if (Line >= E.TopLine + Visible) E.TopLine = Line - Visible + 1;
    }
    const int Width = FormatRect(E).Width();
    const int Line = LineOf(E, E.Caret);
    const std::vector<int> X = LineX(E, Line);
    const int Pos = AlignShift(E, X.back()) + X[size_t(std::clamp(E.Caret - E.Lines[size_t(Line)].Start, 0, int(X.size()) - 1))];
    if (Pos < E.XOffset) E.XOffset = std::max(0, Pos - Width / 4);
    else if (Pos >= E.XOffset + Width) E.XOffset = Pos - Width + 1 + Width / 4;
    ClampScroll(E);
}

void UpdateCaret(TEdit& E) {
    if (!E.Focused) return;
    const TPoint P = PosOfChar(E, E.Caret);
    SetCaretPos(P.X, P.Y);
}

void UpdateScrollBars(TEdit& E) {
    const DWORD Style = E.Style();
    if (Style & WS_VSCROLL) {
        SCROLLINFO Si;
        Si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        Si.nMin = 0;
        Si.nMax = std::max(0, int(E.Lines.size()) - 1);
        Si.nPage = UINT(VisibleLines(E));
        Si.nPos = E.TopLine;
        SetScrollInfo(E.Wnd, SB_VERT, &Si, TRUE);
    }
    if (Style & WS_HSCROLL) {
        SCROLLINFO Si;
        Si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        Si.nMin = 0;
        Si.nMax = std::max(0, E.WidestLine);
        Si.nPage = UINT(std::max(0, FormatRect(E).Width()));
        Si.nPos = E.XOffset;
        SetScrollInfo(E.Wnd, SB_HORZ, &Si, TRUE);
    }
}

void Redraw(TEdit& E) { InvalidateRect(E.Wnd, nullptr, FALSE); }

void EraseBackground(TEdit& E, HDC Dc) {
    HBRUSH B = Colours(E, Dc);
    RECT R;
    GetClientRect(E.Wnd, &R);
    FillRect(Dc, &R, B);
}

void Paint(TEdit& E, HDC Dc) {
    const int Saved = SaveDC(Dc);
    HBRUSH Back = Colours(E, Dc);
    RECT Client;
    GetClientRect(E.Wnd, &Client);
    FillRect(Dc, &Client, Back);
    const TRect R = FormatRect(E);
    IntersectClipRect(Dc, R.Left, R.Top, R.Right, R.Bottom);
    SelectObject(Dc, FontOf(E));
    SetBkMode(Dc, TRANSPARENT);
    SetTextAlign(Dc, TA_LEFT | TA_TOP);
    const String S = Shown(E);
    const bool ShowSel = E.HasSelection() && (E.Focused || (E.Style() & ES_NOHIDESEL)) && IsWindowEnabled(E.Wnd);
    const int Last = std::min(int(E.Lines.size()), E.TopLine + VisibleLines(E) + 1);
    for (int Line = E.Multi() ? E.TopLine : 0; Line < Last; ++Line) {
        const TLine& L = E.Lines[size_t(Line)];
        const std::vector<int> X = TextX(E, S.data() + L.Start, L.Length);
        const int Left = LineLeft(E, X.back());
        const int Top = LineTop(E, Line);
        DrawRuns(Dc, S, L, X, Left, Top);
        if (!ShowSel) continue;
        const int A = std::max(E.SelStart(), L.Start) - L.Start;
        const int B = std::min(E.SelEnd(), L.Start + L.Length) - L.Start;
        if (A >= B) continue;
        // The selected part again, in the highlight colours, clipped to its box.
        const TRect Box(Left + X[size_t(A)], Top, Left + X[size_t(B)], Top + E.LineHeight);
        const int Inner = SaveDC(Dc);
        IntersectClipRect(Dc, Box.Left, Box.Top, Box.Right, Box.Bottom);
        RECT Fill = Box;
        FillRect(Dc, &Fill, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(Dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        DrawRuns(Dc, S, L, X, Left, Top);
        RestoreDC(Dc, Inner);
    }
    RestoreDC(Dc, Saved);
}

int ScrollVert(TEdit& E, WORD Code, int TrackPos) {
    const int Old = E.TopLine;
    const int Page = std::max(1, VisibleLines(E));
    switch (Code) {
        case SB_LINEUP: --E.TopLine; break;
        case SB_LINEDOWN: ++E.TopLine; break;
        case SB_PAGEUP: E.TopLine -= Page; break;
        case SB_PAGEDOWN: E.TopLine += Page; break;
        case SB_THUMBTRACK: case SB_THUMBPOSITION: E.TopLine = TrackPos; break;
        case SB_TOP: E.TopLine = 0; break;
        case SB_BOTTOM: E.TopLine = int(E.Lines.size()); break;
        default: return 0;
    }
    ClampScroll(E);
    if (E.TopLine != Old) {
        UpdateScrollBars(E);
        UpdateCaret(E);
        Redraw(E);
    }
    return E.TopLine - Old;
}

int ScrollHorz(TEdit& E, WORD Code, int TrackPos) {
    const int Old = E.XOffset;
    const int Page = std::max(1, FormatRect(E).Width());
    switch (Code) {
        case SB_LINELEFT: E.XOffset -= E.AveCharWidth; break;
        case SB_LINERIGHT: E.XOffset += E.AveCharWidth; break;
        case SB_PAGELEFT: E.XOffset -= Page; break;
        case SB_PAGERIGHT: E.XOffset += Page; break;
        case SB_THUMBTRACK: case SB_THUMBPOSITION: E.XOffset = TrackPos; break;
        case SB_LEFT: E.XOffset = 0; break;
        case SB_RIGHT: E.XOffset = E.WidestLine; break;
        default: return 0;
    }
    ClampScroll(E);
    if (E.XOffset != Old) {
        UpdateScrollBars(E);
        UpdateCaret(E);
        Redraw(E);
    }
    return E.XOffset - Old;
}

void ScrollBy(TEdit& E, int Lines, int Pixels) {
    E.TopLine += Lines;
    E.XOffset += Pixels;
    ClampScroll(E);
    UpdateScrollBars(E);
    UpdateCaret(E);
    Redraw(E);
}

}  // namespace EditCtl
