// DrawText and DrawTextEx: prefixes, tabs, line and word breaking, ellipses, alignment, clipping
// and measuring, all through GetTextExtentExPoint and ExtTextOut so that what is measured is
// what is drawn.
#include <algorithm>
#include "host/win/GdiInternal.h"

namespace Gdi {

namespace {

const String kEllipsis = u"...";

struct TLine {
    String Text;
    int Underline = -1;   // index of the character to underline, or -1
};

struct TDrawTextJob {
    HDC DC = nullptr;
    UINT Format = 0;
    int TabWidth = 0;     // logical units; 0: tabs are not expanded
    const RECT* Clip = nullptr;   // runs are clipped to this rectangle (logical) when set

    // Running extents (logical) of Text's characters from its start, tabs expanded.
    std::vector<int> Extents(const String& Text) const {
        std::vector<int> Out(Text.size());
        int Base = 0;
        size_t Start = 0;
        for (size_t I = 0; I <= Text.size(); ++I) {
            const bool Tab = I < Text.size() && Text[I] == u'\t' && TabWidth > 0;
            if (I < Text.size() && !Tab) continue;
            if (I > Start) {
                std::vector<int> Dx(I - Start);
                GetTextExtentExPoint(DC, Text.data() + Start, int(I - Start), 0, nullptr, Dx.data(), nullptr);
                for (size_t K = Start; K < I; ++K) Out[K] = Base + Dx[K - Start];
                Base = Out[I - 1];
            }
            if (Tab) {
                Base = (Base / TabWidth + 1) * TabWidth;
                Out[I] = Base;
            }
            Start = I + 1;
        }
        return Out;
    }

    int Width(const String& Text) const {
        if (Text.empty()) return 0;
        return Extents(Text).back();
    }

    // The longest prefix of Text (in characters) whose width is at most Max.
    size_t Fitting(const String& Text, int Max) const {
        const std::vector<int> E = Extents(Text);
        size_t N = 0;
        while (N < E.size() && E[N] <= Max) ++N;
        return N;
    }

    void Draw(int X, int Y, const String& Text) const {
        int Pen = X;
        size_t Start = 0;
        for (size_t I = 0; I <= Text.size(); ++I) {
            const bool Tab = I < Text.size() && Text[I] == u'\t';
            if (I < Text.size() && !Tab) continue;
            if (I > Start) {
                ExtTextOut(DC, Pen, Y, ((Format & DT_RTLREADING) ? ETO_RTLREADING : 0) | (Clip ? ETO_CLIPPED : 0), Clip,
                           Text.data() + Start, UINT(I - Start), nullptr);
                SIZE S;
                GetTextExtentPoint32(DC, Text.data() + Start, int(I - Start), &S);
                Pen += S.cx;
            }
            if (Tab && TabWidth > 0) Pen = X + ((Pen - X) / TabWidth + 1) * TabWidth;
            Start = I + 1;
        }
    }
};

// Removes the "&" prefixes: "&&" is one "&", "&x" underlines x.
String StripPrefixes(const String& Text, int& Underline) {
    String Out;
    Underline = -1;
    for (size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] != u'&') { Out += Text[I]; continue; }
        if (I + 1 >= Text.size()) break;   // a lone "&" at the end shows nothing
        if (Text[I + 1] == u'&') { Out += u'&'; ++I; continue; }
        Underline = int(Out.size());
    }
    return Out;
}

bool IsBreakSpace(char16_t C) { return C == u' ' || C == u'\t'; }

// Breaks one paragraph into lines no wider than Max at spaces; a word longer than a line stays
// whole unless EditControl breaks it between characters.
std::vector<std::pair<size_t, size_t>> WrapParagraph(const TDrawTextJob& J, const String& P, int Max, bool EditControl) {
    std::vector<std::pair<size_t, size_t>> Lines;
    size_t Start = 0;
    if (P.empty()) return {{0, 0}};
    while (Start < P.size()) {
        const String Rest = P.substr(Start);
        const size_t Fit = J.Fitting(Rest, Max);
        if (Fit >= Rest.size()) {
            Lines.push_back({Start, P.size()});
            break;
        }
        // The last space at or before the first character that does not fit.
        size_t Break = std::string::npos;
        for (size_t K = Fit + 1; K-- > 0;)
            if (IsBreakSpace(Rest[K])) { Break = K; break; }
        size_t End, Next;
        if (Break != std::string::npos && Break > 0) {
            End = Break;
            Next = Break;
        } else if (EditControl) {
            End = std::max<size_t>(Fit, 1);
            Next = End;
        } else {
            // A word wider than the line: it stays whole on its own line.
            End = 0;
            while (End < Rest.size() && !IsBreakSpace(Rest[End])) ++End;
            if (End == 0) End = 1;
            Next = End;
        }
        size_t TrimEnd = End;
        while (TrimEnd > 0 && IsBreakSpace(Rest[TrimEnd - 1])) --TrimEnd;
        Lines.push_back({Start, Start + TrimEnd});
        while (Next < Rest.size() && IsBreakSpace(Rest[Next])) ++Next;
        Start += Next;
    }
    return Lines;
}

// Shortens a line to fit Max with "..." at its end.
void EndEllipsis(const TDrawTextJob& J, TLine& L, int Max) {
    if (J.Width(L.Text) <= Max) return;
    const int Room = Max - J.Width(kEllipsis);
    size_t Keep = Room > 0 ? J.Fitting(L.Text, Room) : 0;
    L.Text = L.Text.substr(0, Keep) + kEllipsis;
    if (L.Underline >= int(Keep)) L.Underline = -1;
}

// Keeps the start and, for paths, everything from the last separator on; "..." in between.
void PathEllipsis(const TDrawTextJob& J, TLine& L, int Max) {
    if (J.Width(L.Text) <= Max) return;
    const size_t Sep = L.Text.find_last_of(u"\\/");
    String Head, Tail;
    if (Sep != String::npos) {
        Head = L.Text.substr(0, Sep);
        Tail = L.Text.substr(Sep);
    } else {
        Head = L.Text.substr(0, (L.Text.size() + 1) / 2);
        Tail = L.Text.substr((L.Text.size() + 1) / 2);
    }
    while (true) {
        const String Try = Head + kEllipsis + Tail;
        if (J.Width(Try) <= Max || (Head.empty() && (Sep != String::npos || Tail.empty()))) {
            L.Text = Try;
            break;
        }
        if (Sep == String::npos && Tail.size() > Head.size()) Tail.erase(0, 1);
        else if (!Head.empty()) Head.pop_back();
        else Tail.erase(0, 1);
    }
    L.Underline = -1;
    if (J.Width(L.Text) > Max) EndEllipsis(J, L, Max);
}

}  // namespace

}  // namespace Gdi

using namespace Gdi;

int DrawTextEx(HDC DC, LPWSTR Text, int Count, RECT* Rect, UINT Format, DRAWTEXTPARAMS* Params) {
    if (!LookupDC(DC) || !Rect || !Text) return 0;
    if (Count < 0) {
        Count = 0;
        while (Text[Count]) ++Count;
    }
    TEXTMETRIC TM;
    GetTextMetrics(DC, &TM);
    TDrawTextJob J;
    J.DC = DC;
    int TabChars = 8;
    if (Format & DT_TABSTOP) {
        // The high byte of the low word holds the tab size; those bits are no flags then.
        TabChars = int((Format >> 8) & 0xFF);
        Format &= ~0xFF00u;
    }
    if (Params && Params->iTabLength > 0) TabChars = Params->iTabLength;
    J.Format = Format;
    if (Format & DT_EXPANDTABS) J.TabWidth = std::max(1, TabChars) * std::max(1, int(TM.tmAveCharWidth));
    const int LeftMargin = Params ? Params->iLeftMargin : 0, RightMargin = Params ? Params->iRightMargin : 0;
    const int Left = Rect->Left + LeftMargin, Right = Rect->Right - RightMargin;
    const int MaxWidth = std::max(0, Right - Left);
    const int LineHeight = TM.tmHeight + ((Format & DT_EXTERNALLEADING) ? TM.tmExternalLeading : 0);
    const bool Single = (Format & DT_SINGLELINE) != 0;

    // Prefixes, then paragraphs, then lines.
    String Source(Text, size_t(Count));
    int Underline = -1;
    if (!(Format & DT_NOPREFIX)) Source = StripPrefixes(Source, Underline);
    if (Format & DT_HIDEPREFIX) Underline = -1;
    std::vector<TLine> Lines;
    auto AddLine = [&](size_t From, size_t To) {
        TLine L;
        L.Text = Source.substr(From, To - From);
        if (Underline >= int(From) && Underline < int(To)) L.Underline = Underline - int(From);
        Lines.push_back(std::move(L));
    };
    if (Single) {
        AddLine(0, Source.size());
    } else {
        size_t P = 0;
        while (P <= Source.size()) {
            size_t E = P;
            while (E < Source.size() && Source[E] != u'\r' && Source[E] != u'\n') ++E;
            if (Format & DT_WORDBREAK) {
                for (auto [A, B] : WrapParagraph(J, Source.substr(P, E - P), MaxWidth, (Format & DT_EDITCONTROL) != 0))
                    AddLine(P + A, P + B);
            } else {
                AddLine(P, E);
            }
            if (E >= Source.size()) break;
            P = E + ((Source[E] == u'\r' && E + 1 < Source.size() && Source[E + 1] == u'\n') ? 2 : 1);
        }
    }
    // An edit control shows no partly visible last line; it ends the last whole line with "..."
    // when the text goes on.
    if (!Single && (Format & DT_EDITCONTROL) && !(Format & DT_CALCRECT) && LineHeight > 0) {
        const size_t Whole = size_t(std::max(1, (Rect->Bottom - Rect->Top) / LineHeight));
        if (Lines.size() > Whole) {
            Lines.resize(Whole);
            if (Format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) {
                TLine& L = Lines.back();
                const int Room = MaxWidth - J.Width(kEllipsis);
                if (J.Width(L.Text) > Room) L.Text = L.Text.substr(0, Room > 0 ? J.Fitting(L.Text, Room) : 0);
                if (L.Underline >= int(L.Text.size())) L.Underline = -1;
                L.Text += kEllipsis;
            }
        }
    }
    for (TLine& L : Lines) {
        if (Format & DT_PATH_ELLIPSIS) PathEllipsis(J, L, MaxWidth);
        else if (Format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) EndEllipsis(J, L, MaxWidth);
    }
    if ((Format & DT_MODIFYSTRING) && (Format & (DT_PATH_ELLIPSIS | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) && !Lines.empty()) {
        const String& Shown = Lines.front().Text;
        const size_t Room = size_t(Count) + 4;
        const size_t N = std::min(Shown.size(), Room);
        std::copy(Shown.begin(), Shown.begin() + N, Text);
        if (N < Room) Text[N] = 0;
    }

    const int Height = int(Lines.size()) * LineHeight;
    int Top = Rect->Top;
    if (Single && (Format & DT_VCENTER)) Top = Rect->Top + (Rect->Bottom - Rect->Top - LineHeight) / 2;
    else if (Single && (Format & DT_BOTTOM)) Top = Rect->Bottom - LineHeight;

    if (Format & DT_CALCRECT) {
        int Widest = 0;
        for (const TLine& L : Lines) Widest = std::max(Widest, J.Width(L.Text));
        if (Single || !(Format & DT_WORDBREAK) || Lines.size() <= 1) Rect->Right = Rect->Left + LeftMargin + Widest + RightMargin;
        else Rect->Right = std::max(Rect->Right, Rect->Left + LeftMargin + Widest + RightMargin);
        Rect->Bottom = Rect->Top + Height;
        if (Params) Params->uiLengthDrawn = UINT(Count);
        return Height;
    }

    const int Saved = SaveDC(DC);
    SetTextAlign(DC, TA_LEFT | TA_TOP);
    // Where the mapping keeps rectangles upright each run and underline is clipped to the rectangle
    // itself (the same pixels, without changing the DC's clip region for every cell's text).
    const RECT Box(std::min(Rect->Left, Rect->Right), std::min(Rect->Top, Rect->Bottom), std::max(Rect->Left, Rect->Right),
                   std::max(Rect->Top, Rect->Bottom));
    const bool ClipRuns = !(Format & DT_NOCLIP) && LookupDC(DC)->Transform().AxisAligned();
    if (ClipRuns) J.Clip = &Box;
    else if (!(Format & DT_NOCLIP)) IntersectClipRect(DC, Rect->Left, Rect->Top, Rect->Right, Rect->Bottom);
    HBRUSH Ink = CreateSolidBrush(GetTextColor(DC));   // prefix underlines
    int Y = Top;
    for (const TLine& L : Lines) {
        const int W = J.Width(L.Text);
        int X = Left;
        if (Format & DT_CENTER) X = Left + (MaxWidth - W) / 2;
        else if (Format & DT_RIGHT) X = Right - W;
        if (!(Format & DT_PREFIXONLY)) J.Draw(X, Y, L.Text);
        if (L.Underline >= 0 && L.Underline < int(L.Text.size())) {
            const std::vector<int> E = J.Extents(L.Text);
            const int X0 = X + (L.Underline > 0 ? E[size_t(L.Underline) - 1] : 0), X1 = X + E[size_t(L.Underline)];
            RECT U(X0, Y + TM.tmAscent + 1, X1, Y + TM.tmAscent + 2);
            if (ClipRuns)
                U = RECT(std::max(U.Left, Box.Left), std::max(U.Top, Box.Top), std::min(U.Right, Box.Right),
                         std::min(U.Bottom, Box.Bottom));
            if (U.Left < U.Right && U.Top < U.Bottom) FillRect(DC, &U, Ink);
        }
        Y += LineHeight;
    }
    DeleteObject(Ink);
    RestoreDC(DC, Saved);
    if (Params) Params->uiLengthDrawn = UINT(Count);
    if (Single && (Format & (DT_VCENTER | DT_BOTTOM))) return Top - Rect->Top + Height;
    return Height;
}

int DrawText(HDC DC, LPCWSTR Text, int Count, RECT* Rect, UINT Format) {
    // Windows writes back through the same pointer with DT_MODIFYSTRING.
    return DrawTextEx(DC, const_cast<LPWSTR>(Text), Count, Rect, Format, nullptr);
}
