// The rich edit control's view and input: lines laid out character by character in each
// character's own font (wrapped at blanks where the style wraps), painted with their formats,
// sub- and superscript and baseline offsets placed above or below the line's baseline; the
// caret, the selection by keys and mouse, and the size requests the content makes.
#include <cmath>
#include "host/win/RichEditInternal.h"

namespace RichEditCtl {
namespace {

using RichText::TFormat;

constexpr int LeftInset = 1;

// A format's em size in pixels (96 pixels per inch: a twip is 1/15 pixel).
int EmPixels(const TFormat& F) { return std::max(1, int(std::lround(F.Height / 15.0))); }

struct TMeasureDC {
    HDC DC = CreateCompatibleDC(nullptr);
    ~TMeasureDC() { DeleteDC(DC); }
};

struct TCharMetrics { int Ascent, Descent; };

TCharMetrics MetricsOf(TRich& E, HDC DC, const TFormat& F) {
    SelectObject(DC, FontFor(E, F));
    TEXTMETRIC Tm;
    GetTextMetrics(DC, &Tm);
    const int Raise = RaisePixels(F);
    return {Tm.tmAscent + Raise, Tm.tmDescent - Raise};
}

bool Selected(const TRich& E, int I) { return I >= E.SelStart() && I < E.SelEnd() && (E.Focused || !E.HideSelection || (E.Style() & ES_NOHIDESEL)); }

}  // namespace

HFONT FontFor(TRich& E, const TFormat& F) {
    int Em = EmPixels(F);
    if (F.Script != RichText::scNone) Em = std::max(1, Em * 2 / 3);
    const auto Key = std::make_tuple(F.Face, Em, F.Bold ? 700 : 400, F.Italic, F.Underline, F.StrikeOut);
    auto It = E.Fonts.find(Key);
    if (It != E.Fonts.end()) return It->second;
    LOGFONT LF;
    LF.lfHeight = -Em;
    LF.lfWeight = F.Bold ? FW_BOLD : FW_NORMAL;
    LF.lfItalic = F.Italic;
    LF.lfUnderline = F.Underline;
    LF.lfStrikeOut = F.StrikeOut;
    const size_t N = std::min<size_t>(F.Face.size(), LF_FACESIZE - 1);
    std::copy(F.Face.begin(), F.Face.begin() + static_cast<std::ptrdiff_t>(N), LF.lfFaceName);
    LF.lfFaceName[N] = 0;
    HFONT H = CreateFontIndirect(&LF);
    E.Fonts[Key] = H;
    return H;
}

int RaisePixels(const TFormat& F) {
    int R = int(std::lround(F.Offset / 15.0));
    const int Em = EmPixels(F);
    if (F.Script == RichText::scSuperscript) R += int(std::lround(Em * 0.4));
    else if (F.Script == RichText::scSubscript) R -= int(std::lround(Em * 0.15));
    return R;
}

namespace {
// A bulleted paragraph's text starts this far after its bullet when its offset does not say.
constexpr int DefaultLabelTab = 360;

int TwipsToPixels(int Twips) { return int(std::lround(Twips / 15.0)); }

// Moves a laid-out line within its room by the paragraph's alignment; a justified line that
// wraps spreads the room left over across its blanks. Trailing blanks take no room.
void AlignLine(const TRich& E, TLine& L, int Right, RichText::TParaAlign Align, bool LastOfParagraph) {
    int Used = L.Length;
    while (Used > 0 && E.Text[size_t(L.Start + Used - 1)] == u' ') --Used;
    const int Spare = Right - L.X[size_t(Used)];
    if (Spare <= 0 || Align == RichText::paLeft) return;
    if (Align == RichText::paJustify) {
        if (LastOfParagraph) return;
        int Blanks = 0;
        for (int K = 0; K < Used; ++K) Blanks += E.Text[size_t(L.Start + K)] == u' ';
        if (Blanks == 0) return;
        // blank number b gets its share of the spare pixels; everything after it moves along
        int Seen = 0, Shift = 0;
        for (int K = 0; K <= L.Length; ++K) {
            L.X[size_t(K)] += Shift;
            if (K < Used && E.Text[size_t(L.Start + K)] == u' ') {
                ++Seen;
                Shift = Spare * Seen / Blanks;
            }
        }
        return;
    }
    const int Shift = Align == RichText::paRight ? Spare : Spare / 2;
    for (int& X : L.X) X += Shift;
}

// Lays the text out into E.Lines for a width of Avail pixels, wrapped when Wrap.
void LayoutLines(TRich& E, int Avail, bool Wrap) {
    E.Lines.clear();
    TMeasureDC M;
    const int N = int(E.Text.size());
    std::vector<int> Adv(static_cast<size_t>(N), 0);
    std::vector<TCharMetrics> Met(static_cast<size_t>(N));
    // Advances by runs of one format, so that what is measured is what is drawn.
    for (int I = 0; I < N;) {
        int J = I + 1;
        while (J < N && E.Formats[size_t(J)] == E.Formats[size_t(I)] && E.Text[size_t(J)] != u'\r') ++J;
        const TCharMetrics Cm = MetricsOf(E, M.DC, E.Formats[size_t(I)]);
        std::vector<int> Dx(static_cast<size_t>(J - I));
        int Fit = 0;
        SIZE Sz;
        String Run = E.Text.substr(size_t(I), size_t(J - I));
        for (char16_t& C : Run)
            if (C == u'\r') C = u' ';
        GetTextExtentExPoint(M.DC, Run.c_str(), J - I, 0, &Fit, Dx.data(), &Sz);
        int Prev = 0;
        for (int K = I; K < J; ++K) {
            Adv[size_t(K)] = E.Text[size_t(K)] == u'\r' ? 0 : Dx[size_t(K - I)] - Prev;
            Prev = Dx[size_t(K - I)];
            Met[size_t(K)] = Cm;
        }
        I = J;
    }
    const TCharMetrics Empty = MetricsOf(E, M.DC, TypingFormat(E));
    int Top = 0, Widest = 0;
    // The line's room: from Left to Right (content pixels); the paragraph's alignment places it.
    struct TRoom {
        int Left, Right;
        RichText::TParaAlign Align;
        bool LastOfParagraph;
    };
    auto AddLine = [&](int Start, int Length, int Break, const TRoom& Room) {
        TLine L;
        L.Start = Start;
        L.Length = Length;
        L.Break = Break;
        int Asc = 0, Desc = 0, X = Room.Left;
        for (int K = Start; K < Start + Length + Break; ++K) {
            Asc = std::max(Asc, Met[size_t(K)].Ascent);
            Desc = std::max(Desc, Met[size_t(K)].Descent);
        }
        if (Length + Break == 0 || (Asc == 0 && Desc == 0)) {
            Asc = std::max(Asc, Empty.Ascent);
            Desc = std::max(Desc, Empty.Descent);
        }
        for (int K = Start; K < Start + Length; ++K) {
            L.X.push_back(X);
            X += Adv[size_t(K)];
        }
        L.X.push_back(X);
        AlignLine(E, L, Room.Right, Room.Align, Room.LastOfParagraph);
        X = L.X.back();
        L.Top = Top;
        L.Baseline = Asc;
        L.Height = Asc + Desc;
        Top += L.Height;
        Widest = std::max(Widest, X);
        E.Lines.push_back(std::move(L));
    };
    // Where a paragraph's lines start and end, by its indents; a bullet or number sits at the
    // first line's indent and the text after it, the other lines lined up with that text.
    struct TParaRoom {
        int FirstLeft, OtherLeft, Right, LabelX;
        RichText::TParaAlign Align;
    };
    const std::vector<String> Labels = RichText::ParagraphLabels(E.Paras);
    auto LabelOf = [&](size_t ParaNo) { return ParaNo < Labels.size() ? Labels[ParaNo] : String(); };
    auto RoomOf = [&](size_t ParaNo) {
        const RichText::TParaFormat PF = ParaFormat(E, ParaNo);
        const int Start = LeftInset + std::max(0, TwipsToPixels(PF.StartIndent));
        TParaRoom R;
        R.Align = PF.Align;
        R.Right = LeftInset + Avail - std::max(0, TwipsToPixels(PF.RightIndent));
        if (PF.Numbering != RichText::pnNone) {
            R.LabelX = Start;
            R.FirstLeft = R.OtherLeft = Start + TwipsToPixels(PF.Offset > 0 ? PF.Offset : DefaultLabelTab);
        } else {
            R.LabelX = -1;
            R.FirstLeft = Start;
            R.OtherLeft = LeftInset + std::max(0, TwipsToPixels(PF.StartIndent + PF.Offset));
        }
        return R;
    };
    int P = 0;
    for (size_t ParaNo = 0;; ++ParaNo) {
        int End = P;
        while (End < N && E.Text[size_t(End)] != u'\r') ++End;
        // The paragraph [P, End), between its indents, wrapped where the style wraps.
        const TParaRoom Para = RoomOf(ParaNo);
        const int Right = Para.Right;
        const size_t FirstLine = E.Lines.size();
        int S = P;
        do {
            const int Left = S == P ? Para.FirstLeft : Para.OtherLeft;
            const int LineAvail = std::max(1, Right - Left);
            int W = 0, K = S, LastBlank = -1;
            if (Wrap)
                while (K < End && (W + Adv[size_t(K)] <= LineAvail || K == S)) {
                    if (E.Text[size_t(K)] == u' ') LastBlank = K;
                    W += Adv[size_t(K)];
                    ++K;
                }
            else
                K = End;
            if (K < End && LastBlank >= S) K = LastBlank + 1;   // break after the blank
            if (K >= End) {
                AddLine(S, End - S, End < N ? 1 : 0, {Left, Right, Para.Align, true});
                S = End;
                break;
            }
            AddLine(S, K - S, 0, {Left, Right, Para.Align, false});
            S = K;
        } while (S < End);
        E.Lines[FirstLine].LabelX = Para.LabelX;
        E.Lines[FirstLine].Label = LabelOf(ParaNo);
        if (End >= N) break;
        P = End + 1;
        if (P == N) {   // a paragraph end as the last character: an empty line after it
            const TParaRoom Last = RoomOf(ParaNo + 1);
            AddLine(N, 0, 0, {Last.FirstLeft, Last.Right, Last.Align, true});
            E.Lines.back().LabelX = Last.LabelX;
            E.Lines.back().Label = LabelOf(ParaNo + 1);
            break;
        }
    }
    E.ContentWidth = Widest + 1;
    E.ContentHeight = Top;
}
}  // namespace

void Layout(TRich& E) {
    RECT Client;
    GetClientRect(E.Wnd, &Client);
    LayoutLines(E, std::max(1, int(Client.Right - Client.Left) - LeftInset - 1), E.Wraps());
}

int LineOf(const TRich& E, int Index) {
    for (size_t I = 0; I < E.Lines.size(); ++I) {
        const TLine& L = E.Lines[I];
        if (Index < L.Start + L.Length + L.Break || I + 1 == E.Lines.size()) return int(I);
        if (Index == L.Start + L.Length && L.Break == 0 && I + 1 < E.Lines.size() && E.Lines[I + 1].Start > Index) return int(I);
    }
    return 0;
}

TPoint PosOfChar(const TRich& E, int Index) {
    if (E.Lines.empty()) return TPoint(LeftInset, 0);
    Index = std::clamp(Index, 0, int(E.Text.size()));
    const TLine& L = E.Lines[size_t(LineOf(E, Index))];
    const int K = std::clamp(Index - L.Start, 0, L.Length);
    return TPoint(L.X[size_t(K)], L.Top - E.TopPixel);
}

int CharAtPoint(const TRich& E, TPoint P) {
    if (E.Lines.empty()) return 0;
    const int Y = P.Y + E.TopPixel;
    size_t Line = 0;
    while (Line + 1 < E.Lines.size() && Y >= E.Lines[Line].Top + E.Lines[Line].Height) ++Line;
    const TLine& L = E.Lines[Line];
    for (int K = 0; K < L.Length; ++K)
        if (P.X < (L.X[size_t(K)] + L.X[size_t(K) + 1] + 1) / 2) return L.Start + K;
    return L.Start + L.Length;
}

namespace {
// Draws lines [First, Last) with their top-left content corner at Origin, clipped to Clip; with
// Selection the selection shows highlighted.
void PaintLines(TRich& E, HDC DC, size_t First, size_t Last, TPoint Origin, const RECT& Client, bool Selection) {
    const int SaveId = SaveDC(DC);
    SetBkMode(DC, TRANSPARENT);
    SetTextAlign(DC, TA_BASELINE | TA_LEFT);
    const bool Enabled = IsWindowEnabled(E.Wnd);
    for (size_t LineNo = First; LineNo < Last; ++LineNo) {
        const TLine& L = E.Lines[LineNo];
        const int Top = Origin.Y + L.Top;
        if (Top >= Client.Bottom || Top + L.Height <= Client.Top) continue;
        if (L.LabelX >= 0) {
            // in the format of the paragraph's first character
            const TFormat F = L.Start < int(E.Formats.size()) && (L.Length > 0 || L.Break > 0) ? E.Formats[size_t(L.Start)]
                                                                                               : TypingFormat(E);
            SelectObject(DC, FontFor(E, F));
            SetTextColor(DC, !Enabled ? GetSysColor(COLOR_GRAYTEXT) : F.AutoColor ? GetSysColor(COLOR_WINDOWTEXT) : F.Color);
            ExtTextOut(DC, Origin.X + L.LabelX, Top + L.Baseline, ETO_CLIPPED, &Client, L.Label.data(),
                       UINT(L.Label.size()), nullptr);
        }
        for (int K = 0; K < L.Length;) {
            const int I = L.Start + K;
            const TFormat& F = E.Formats[size_t(I)];
            const bool Sel = Selection && Selected(E, I);
            int J = K + 1;
            while (J < L.Length && E.Formats[size_t(L.Start + J)] == F && (Selection && Selected(E, L.Start + J)) == Sel) ++J;
            const RECT Cell{Origin.X + L.X[size_t(K)], Top, Origin.X + L.X[size_t(J)], Top + L.Height};
            if (Sel || !F.AutoBack) {
                HBRUSH Bb = CreateSolidBrush(Sel ? GetSysColor(COLOR_HIGHLIGHT) : F.Back);
                FillRect(DC, &Cell, Bb);
                DeleteObject(Bb);
            }
            SelectObject(DC, FontFor(E, F));
            COLORREF Ink = F.AutoColor ? GetSysColor(COLOR_WINDOWTEXT) : F.Color;
            if (Sel) Ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
            if (!Enabled) Ink = GetSysColor(COLOR_GRAYTEXT);
            SetTextColor(DC, Ink);
            std::vector<int> Dx;
            for (int Q = K; Q < J; ++Q) Dx.push_back(L.X[size_t(Q) + 1] - L.X[size_t(Q)]);
            String Run = E.Text.substr(size_t(I), size_t(J - K));
            for (char16_t& C : Run)
                if (C == u'\t') C = u' ';
            ExtTextOut(DC, Origin.X + L.X[size_t(K)], Top + L.Baseline - RaisePixels(F), ETO_CLIPPED, &Client, Run.c_str(),
                       UINT(J - K), Dx.data());
            K = J;
        }
    }
    RestoreDC(DC, SaveId);
}
}  // namespace

void Paint(TRich& E, HDC DC) {
    RECT Client;
    GetClientRect(E.Wnd, &Client);
    const COLORREF Back = E.AutoBack ? GetSysColor(COLOR_WINDOW) : E.BackColor;
    HBRUSH B = CreateSolidBrush(Back);
    FillRect(DC, &Client, B);
    DeleteObject(B);
    PaintLines(E, DC, 0, E.Lines.size(), TPoint(0, -E.TopPixel), Client, true);
}

LRESULT FormatRange(TRich& E, const FORMATRANGE& R) {
    if (!R.hdc) return 0;
    // The rectangle comes in twips of the drawing device.
    const int DpiX = std::max(1, GetDeviceCaps(R.hdc, LOGPIXELSX)), DpiY = std::max(1, GetDeviceCaps(R.hdc, LOGPIXELSY));
    const RECT Box{LONG(std::lround(R.rc.Left * double(DpiX) / 1440)), LONG(std::lround(R.rc.Top * double(DpiY) / 1440)),
                   LONG(std::lround(R.rc.Right * double(DpiX) / 1440)), LONG(std::lround(R.rc.Bottom * double(DpiY) / 1440))};
    const int N = int(E.Text.size());
    const int From = std::clamp(int(R.chrg.cpMin), 0, N);
    const int To = R.chrg.cpMax < 0 ? N : std::clamp(int(R.chrg.cpMax), From, N);
    LayoutLines(E, std::max(1, int(Box.Right - Box.Left) - LeftInset - 1), true);
    size_t First = 0;
    while (First < E.Lines.size() && E.Lines[First].Start + E.Lines[First].Length + E.Lines[First].Break <= From &&
           E.Lines[First].Start < To)
        ++First;
    if (First == E.Lines.size() && First > 0) --First;
    // Whole lines that fit the rectangle's height, at least one.
    size_t Last = First;
    const int Base = First < E.Lines.size() ? E.Lines[First].Top : 0;
    while (Last < E.Lines.size() && E.Lines[Last].Start < To &&
           (Last == First || E.Lines[Last].Top + E.Lines[Last].Height - Base <= Box.Bottom - Box.Top))
        ++Last;
    PaintLines(E, R.hdc, First, Last, TPoint(Box.Left, Box.Top - Base), Box, false);
    const LRESULT Next = Last < E.Lines.size() ? E.Lines[Last].Start : To;
    Layout(E);   // back to the control's own lines
    return std::min<LRESULT>(Next, To);
}

void UpdateCaret(TRich& E) {
    if (!E.Focused || GetFocus() != E.Wnd) return;
    const int Line = E.Lines.empty() ? 0 : LineOf(E, E.Caret);
    const int H = E.Lines.empty() ? 16 : E.Lines[size_t(Line)].Height;
    CreateCaret(E.Wnd, nullptr, 1, H);
    const TPoint P = PosOfChar(E, E.Caret);
    SetCaretPos(P.X, P.Y);
    ShowCaret(E.Wnd);
}

void ScrollCaretIntoView(TRich& E) {
    if (E.Lines.empty()) return;
    RECT Client;
    GetClientRect(E.Wnd, &Client);
    const TLine& L = E.Lines[size_t(LineOf(E, E.Caret))];
    const int H = int(Client.Bottom - Client.Top);
    if (L.Top < E.TopPixel) E.TopPixel = L.Top;
    else if (L.Top + L.Height > E.TopPixel + H) E.TopPixel = std::max(0, L.Top + L.Height - H);
}

void RequestResize(TRich& E, bool Force) {
    if (!(E.EventMask & ENM_REQUESTRESIZE)) return;
    RECT Client;
    GetClientRect(E.Wnd, &Client);
    REQRESIZE R;
    R.nmhdr.hwndFrom = E.Wnd;
    R.nmhdr.idFrom = UINT_PTR(GetDlgCtrlID(E.Wnd));
    R.nmhdr.code = EN_REQUESTRESIZE;
    R.rc = TRect(0, 0, E.Wraps() ? int(Client.Right - Client.Left) : E.ContentWidth, E.ContentHeight);
    if (!Force && R.rc == E.LastRequest) return;
    E.LastRequest = R.rc;
    if (HWND Parent = GetParent(E.Wnd)) SendMessageW(Parent, WM_NOTIFY, R.nmhdr.idFrom, reinterpret_cast<LPARAM>(&R));
}

void KeyDown(TRich& E, WPARAM Key) {
    const bool Shift = GetKeyState(VK_SHIFT) < 0, Ctrl = GetKeyState(VK_CONTROL) < 0;
    const int N = int(E.Text.size());
    int To = E.Caret;
    auto Move = [&](int Target) { SetSelection(E, Shift ? E.Anchor : Target, Target); };
    switch (Key) {
    case VK_LEFT:
        if (!Shift && E.Anchor != E.Caret) { SetSelection(E, E.SelStart(), E.SelStart()); return; }
        To = std::max(0, To - 1);
        if (To > 0 && E.Text[size_t(To)] >= 0xDC00 && E.Text[size_t(To)] < 0xE000) --To;
        if (Ctrl) while (To > 0 && !(E.Text[size_t(To - 1)] == u' ' && E.Text[size_t(To)] != u' ')) --To;
        Move(To);
        return;
    case VK_RIGHT:
        if (!Shift && E.Anchor != E.Caret) { SetSelection(E, E.SelEnd(), E.SelEnd()); return; }
        To = std::min(N, To + 1);
        if (To < N && E.Text[size_t(To)] >= 0xDC00 && E.Text[size_t(To)] < 0xE000) ++To;
        if (Ctrl) while (To < N && !(E.Text[size_t(To - 1)] == u' ' && E.Text[size_t(To)] != u' ')) ++To;
        Move(To);
        return;
    case VK_UP:
    case VK_DOWN: {
        const int Line = LineOf(E, E.Caret) + (Key == VK_UP ? -1 : 1);
        if (Line < 0 || Line >= int(E.Lines.size())) return;
        const TPoint P = PosOfChar(E, E.Caret);
        Move(CharAtPoint(E, TPoint(P.X, E.Lines[size_t(Line)].Top - E.TopPixel)));
        return;
    }
    case VK_HOME: {
        if (Ctrl) { Move(0); return; }
        Move(E.Lines.empty() ? 0 : E.Lines[size_t(LineOf(E, E.Caret))].Start);
        return;
    }
    case VK_END: {
        if (Ctrl) { Move(N); return; }
        if (E.Lines.empty()) return;
        const TLine& L = E.Lines[size_t(LineOf(E, E.Caret))];
        Move(L.Start + L.Length);
        return;
    }
    case VK_DELETE:
        if (E.Anchor != E.Caret) Replace(E, E.SelStart(), E.SelEnd(), String(), TypingFormat(E), true);
        else if (E.Caret < N) {
            int End = E.Caret + 1;
            if (End < N && E.Text[size_t(End)] >= 0xDC00 && E.Text[size_t(End)] < 0xE000) ++End;
            Replace(E, E.Caret, End, String(), TypingFormat(E), true);
        }
        return;
    default: break;
    }
    if (Ctrl) {
        switch (Key) {
        case 'A': SetSelection(E, 0, N); return;
        case 'C': CopySelection(E); return;
        case 'X':
            if (E.ReadOnly()) return;
            CopySelection(E);
            Replace(E, E.SelStart(), E.SelEnd(), String(), TypingFormat(E), true);
            return;
        case 'V': PasteClipboard(E); return;
        case 'Z': Undo(E); return;
        default: return;
        }
    }
}

void CharTyped(TRich& E, Char C) {
    if (GetKeyState(VK_CONTROL) < 0 && C < 32 && C != u'\r') return;   // handled as keys
    if (C == 8) {
        if (E.Anchor != E.Caret) Replace(E, E.SelStart(), E.SelEnd(), String(), TypingFormat(E), true);
        else if (E.Caret > 0) {
            int From = E.Caret - 1;
            if (From > 0 && E.Text[size_t(From)] >= 0xDC00 && E.Text[size_t(From)] < 0xE000) --From;
            Replace(E, From, E.Caret, String(), TypingFormat(E), true);
        }
        return;
    }
    if (C == u'\r' || C == u'\n') {
        if (E.Multi()) Replace(E, E.SelStart(), E.SelEnd(), String(1, u'\r'), TypingFormat(E), true);
        return;
    }
    if (C < 32 && C != u'\t') return;
    Replace(E, E.SelStart(), E.SelEnd(), String(1, C), TypingFormat(E), true, E.Anchor == E.Caret);
}

void MouseDown(TRich& E, TPoint P, bool Shift) {
    const int I = CharAtPoint(E, P);
    SetSelection(E, Shift ? E.Anchor : I, I);
    E.Tracking = true;
    SetCapture(E.Wnd);
}

void MouseMove(TRich& E, TPoint P) {
    if (!E.Tracking) return;
    SetSelection(E, E.Anchor, CharAtPoint(E, P));
}

}  // namespace RichEditCtl
