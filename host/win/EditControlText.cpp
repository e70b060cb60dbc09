// The edit control's text model: display lines (with wrapping), steps and words, the one path
// every change takes (limit, case, undo, notifications), the whole text and the selection.
#include <algorithm>
#include "host/rtl/Strings.h"
#include "host/win/EditControlInternal.h"

namespace EditCtl {
namespace {

bool IsBlank(Char C) { return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n'; }
bool IsHigh(Char C) { return C >= 0xD800 && C < 0xDC00; }
bool IsLow(Char C) { return C >= 0xDC00 && C < 0xE000; }

// Splits the hard line [From, To) of S into display lines no wider than Width.
void Wrap(const TEdit& E, const String& S, int From, int To, int Width, std::vector<TLine>& Out) {
    const std::vector<int> X = TextX(E, S.data() + From, To - From);
    int Start = From;
    while (true) {
        const int Base = X[size_t(Start - From)];
        int Fit = Start;   // characters from Start that fit
        while (Fit < To && X[size_t(Fit + 1 - From)] - Base <= Width) ++Fit;
        if (Fit >= To) {
            Out.push_back({Start, To - Start, 0});
            return;
        }
        // Break after the last blank that fits; blanks after it stay on the line.
        int Break = Fit;
        while (Break > Start && S[size_t(Break - 1)] != u' ' && S[size_t(Break - 1)] != u'\t') --Break;
        if (Break == Start) {
            Break = std::max(Fit, Start + 1);   // a word longer than the line breaks where it must
            if (Break < To && IsLow(S[size_t(Break)])) ++Break;
        }
        while (Break < To && (S[size_t(Break)] == u' ' || S[size_t(Break)] == u'\t')) ++Break;
        if (Break >= To) {
            Out.push_back({Start, To - Start, 0});
            return;
        }
        Out.push_back({Start, Break - Start, 0});
        Start = Break;
    }
}

// Case conversion of the style, and a single-line edit keeps only the first line.
String Filter(const TEdit& E, String S, bool CutAtBreak) {
    if (CutAtBreak && !E.Multi()) {
        const size_t B = S.find_first_of(u"\r\n");
        if (B != String::npos) S.resize(B);
    }
    const DWORD Style = E.Style();
    if (Style & ES_UPPERCASE) S = AnsiUpperCase(S);
    else if (Style & ES_LOWERCASE) S = AnsiLowerCase(S);
    return S;
}

// The view after a change of text or selection.
void Refresh(TEdit& E) {
    Layout(E);
    ClampScroll(E);
    ScrollCaretIntoView(E);
    UpdateScrollBars(E);
    UpdateCaret(E);
    Redraw(E);
}

void NotifyChanged(HWND Wnd) {
    Notify(Wnd, EN_UPDATE);
    Notify(Wnd, EN_CHANGE);
}
}  // namespace

String Shown(const TEdit& E) {
    if (E.PasswordChar && !E.Multi()) return String(E.Text.size(), E.PasswordChar);
    return E.Text;
}

void Layout(TEdit& E) {
    E.Lines.clear();
    const String S = Shown(E);
    const int Len = int(S.size());
    if (!E.Multi()) {
        E.Lines.push_back({0, Len, 0});
        E.WidestLine = TextX(E, S.data(), Len).back();
        return;
    }
    const bool Wraps = E.Wraps();
    const int Width = std::max(1, FormatRect(E).Width());
    int Pos = 0;
    E.WidestLine = 0;
    while (true) {
        int End = Pos;
        while (End < Len && S[size_t(End)] != u'\r' && S[size_t(End)] != u'\n') ++End;
        const int BreakLen = End >= Len ? 0 : (S[size_t(End)] == u'\r' && End + 1 < Len && S[size_t(End + 1)] == u'\n') ? 2 : 1;
        if (Wraps) {
            Wrap(E, S, Pos, End, Width, E.Lines);
        } else {
            E.Lines.push_back({Pos, End - Pos, 0});
            E.WidestLine = std::max(E.WidestLine, TextX(E, S.data() + Pos, End - Pos).back());
        }
        E.Lines.back().Break = BreakLen;
        if (BreakLen == 0) break;
        Pos = End + BreakLen;
    }
    if (Wraps) E.WidestLine = Width;
}

int LineOf(const TEdit& E, int Index) {
    auto It = std::upper_bound(E.Lines.begin(), E.Lines.end(), Index, [](int I, const TLine& L) { return I < L.Start; });
    return It == E.Lines.begin() ? 0 : int(It - E.Lines.begin()) - 1;
}

int PrevPos(const TEdit& E, int Index) {
    const String& T = E.Text;
    if (Index <= 0) return 0;
    if (Index >= 2 && E.Multi() && T[size_t(Index - 1)] == u'\n' && T[size_t(Index - 2)] == u'\r') return Index - 2;
    if (Index >= 2 && IsLow(T[size_t(Index - 1)]) && IsHigh(T[size_t(Index - 2)])) return Index - 2;
    return Index - 1;
}

int NextPos(const TEdit& E, int Index) {
    const String& T = E.Text;
    const int Len = int(T.size());
    if (Index >= Len) return Len;
    if (Index + 1 < Len && E.Multi() && T[size_t(Index)] == u'\r' && T[size_t(Index + 1)] == u'\n') return Index + 2;
    if (Index + 1 < Len && IsHigh(T[size_t(Index)]) && IsLow(T[size_t(Index + 1)])) return Index + 2;
    return Index + 1;
}

int WordLeft(const TEdit& E, int Index) {
    const String S = Shown(E);
    int I = std::clamp(Index, 0, int(S.size()));
    while (I > 0 && IsBlank(S[size_t(I - 1)])) --I;
    while (I > 0 && !IsBlank(S[size_t(I - 1)])) --I;
    return I;
}

int WordRight(const TEdit& E, int Index) {
    const String S = Shown(E);
    const int Len = int(S.size());
    int I = std::clamp(Index, 0, Len);
    while (I < Len && !IsBlank(S[size_t(I)])) ++I;
    while (I < Len && IsBlank(S[size_t(I)])) ++I;
    return I;
}

void WordAt(const TEdit& E, int Index, int& From, int& To) {
    const String S = Shown(E);
    const int Len = int(S.size());
    Index = std::clamp(Index, 0, Len);
    // The character under the pointer: the one at Index, or the one before at the end of a line.
    int At = Index;
    if (At >= Len || S[size_t(At)] == u'\r' || S[size_t(At)] == u'\n') At = std::max(0, Index - 1);
    if (Len == 0 || S[size_t(At)] == u'\r' || S[size_t(At)] == u'\n') {
        From = To = Index;
        return;
    }
    auto Space = [](Char C) { return C == u' ' || C == u'\t'; };
    const bool OnSpace = Space(S[size_t(At)]);
    From = At;
    To = At;
    if (OnSpace) {
        while (From > 0 && Space(S[size_t(From - 1)])) --From;
        while (To < Len && Space(S[size_t(To)])) ++To;
        return;
    }
    while (From > 0 && !IsBlank(S[size_t(From - 1)])) --From;
    while (To < Len && !IsBlank(S[size_t(To)])) ++To;
    while (To < Len && Space(S[size_t(To)])) ++To;   // a word takes the blanks after it
}

bool Replace(HWND Wnd, int From, int To, String Insert, unsigned Flags) {
    TEdit* E = Get(Wnd);
    if (!E) return false;
    if ((Flags & rfUser) && E->ReadOnly()) return false;
    const int Len = int(E->Text.size());
    From = std::clamp(From, 0, Len);
    To = std::clamp(To, 0, Len);
    if (From > To) std::swap(From, To);
    Insert = Filter(*E, std::move(Insert), true);
    bool CutShort = false;
    if (Flags & rfLimit) {
        const int Room = std::max(0, E->Limit - (Len - (To - From)));
        if (int(Insert.size()) > Room) {
            size_t Keep = size_t(Room);
            if (Keep > 0 && IsHigh(Insert[Keep - 1])) --Keep;   // never half a character
            if (Keep > 0 && Insert[Keep - 1] == u'\r' && Insert[Keep] == u'\n') --Keep;
            Insert.resize(Keep);
            CutShort = true;
        }
    }
    if (Insert.empty() && From == To) {
        if (CutShort) Notify(Wnd, EN_MAXTEXT);
        return false;
    }
    if (Flags & rfUndo) {
        const bool Joins = (Flags & rfTyping) && E->CanUndo && E->TypingFrom >= 0 && E->TypingTo == From && From == To;
        if (!Joins) {
            E->UndoText = E->Text;
            E->UndoAnchor = E->Anchor;
            E->UndoCaret = E->Caret;
            E->CanUndo = true;
            E->TypingFrom = (Flags & rfTyping) ? From : -1;
        }
        E->TypingTo = (Flags & rfTyping) ? From + int(Insert.size()) : -1;
        if (!(Flags & rfTyping)) E->TypingFrom = -1;
    } else {
        E->CanUndo = false;   // the step kept no longer matches the text
        E->TypingFrom = E->TypingTo = -1;
    }
    E->Text.replace(size_t(From), size_t(To - From), Insert);
    E->Anchor = E->Caret = From + int(Insert.size());
    E->Modified = true;
    E->DesiredX = -1;
    Refresh(*E);
    if (CutShort) Notify(Wnd, EN_MAXTEXT);
    NotifyChanged(Wnd);
    return true;
}

void SetText(HWND Wnd, const String& Text) {
    TEdit* E = Get(Wnd);
    if (!E) return;
    E->Text = Filter(*E, Text, false);
    E->Anchor = E->Caret = 0;
    E->TopLine = 0;
    E->XOffset = 0;
    E->DesiredX = -1;
    E->Modified = false;
    E->CanUndo = false;
    E->TypingFrom = E->TypingTo = -1;
    Refresh(*E);
    NotifyChanged(Wnd);
}

bool Undo(HWND Wnd) {
    TEdit* E = Get(Wnd);
    if (!E || !E->CanUndo) return false;
    std::swap(E->Text, E->UndoText);
    std::swap(E->Anchor, E->UndoAnchor);
    std::swap(E->Caret, E->UndoCaret);
    const int Len = int(E->Text.size());
    E->Anchor = std::clamp(E->Anchor, 0, Len);
    E->Caret = std::clamp(E->Caret, 0, Len);
    E->TypingFrom = E->TypingTo = -1;
    E->Modified = true;
    E->DesiredX = -1;
    Refresh(*E);
    NotifyChanged(Wnd);
    return true;
}

void SetSel(TEdit& E, int Start, int End, bool Scroll) {
    const int Len = int(E.Text.size());
    if (Start == -1) {
        E.Anchor = E.Caret;   // no selection; the caret stays
    } else {
        Start = Start < 0 ? Len : std::min(Start, Len);
        End = End < 0 ? Len : std::min(End, Len);
        // Never between the two characters of a line break.
        auto Whole = [&E, Len](int I) {
            return (E.Multi() && I > 0 && I < Len && E.Text[size_t(I - 1)] == u'\r' && E.Text[size_t(I)] == u'\n') ? I + 1 : I;
        };
        E.Anchor = Whole(Start);
        E.Caret = Whole(End);
    }
    E.DesiredX = -1;
    E.TypingFrom = E.TypingTo = -1;
    if (Scroll) {
        ScrollCaretIntoView(E);
        UpdateScrollBars(E);
    }
    UpdateCaret(E);
    Redraw(E);
}

}  // namespace EditCtl
