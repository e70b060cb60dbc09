// The rich edit control: its text and character formats, the messages that read and change them
// (formats, selection, streams, text), its notifications and the clipboard.
#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include "host/win/RichEditInternal.h"
#include "host/win/WinClipboard.h"

namespace RichEditCtl {
namespace {

using RichText::TFormat;
using RichText::TParaFormat;

// What follows a change besides the new layout, the repaint and the caret.
enum TRefreshFlag : unsigned { rfScroll = 1, rfChange = 2, rfSelChange = 4 };

// After the content or its formats changed: lays out, brings the caret into view (rfScroll),
// repaints, places the caret, tells the parent of the change (rfChange) and of a moved selection
// (rfSelChange), and asks for a new size when the content's changed.
void Refresh(TRich& E, unsigned What) {
    Layout(E);
    if (What & rfScroll) ScrollCaretIntoView(E);
    InvalidateRect(E.Wnd, nullptr, TRUE);
    UpdateCaret(E);
    if (What & rfChange) NotifyChange(E);
    if (What & rfSelChange) NotifySelChange(E);
    RequestResize(E, false);
}

std::unordered_map<HWND, std::unique_ptr<TRich>>& States() {
    static std::unordered_map<HWND, std::unique_ptr<TRich>> M;
    return M;
}

TRich& Create(HWND Wnd) {
    auto& P = States()[Wnd];
    P = std::make_unique<TRich>();
    P->Wnd = Wnd;
    P->Insertion = P->Default;
    P->Paras.assign(1, TParaFormat());
    return *P;
}

// The paragraph formats of a document that may come without them (plain text).
std::vector<TParaFormat> ParasOf(const RichText::TDocument& Doc) {
    std::vector<TParaFormat> P = Doc.Paras;
    P.resize(RichText::ParagraphCount(Doc.Text));
    return P;
}

// The formats of the paragraphs [From, To) touches, for writing that range.
std::vector<TParaFormat> ParasOfRange(const TRich& E, int From, int To) {
    std::vector<TParaFormat> P;
    for (int I = ParaOf(E, From), Last = ParaOf(E, To); I <= Last; ++I) P.push_back(ParaFormat(E, size_t(I)));
    return P;
}

// Keeps the paragraph formats in step with replacing [From, To) by Ins: the paragraphs the
// removed breaks joined keep the first one's format; the breaks inserted start paragraphs with
// the formats of Inserted (the inserted text's own paragraphs) or, without them, of the paragraph
// they split. Call before the text changes.
void SpliceParas(TRich& E, int From, int To, const String& Ins, const std::vector<TParaFormat>* Inserted = nullptr) {
    const int P = ParaOf(E, From);
    const auto Removed = std::count(E.Text.begin() + From, E.Text.begin() + To, u'\r');
    const auto Added = std::count(Ins.begin(), Ins.end(), u'\r');
    const TParaFormat Kept = ParaFormat(E, size_t(P));
    E.Paras.resize(RichText::ParagraphCount(E.Text));
    E.Paras.erase(E.Paras.begin() + P + 1, E.Paras.begin() + P + 1 + Removed);
    E.Paras.insert(E.Paras.begin() + P, size_t(Added), Kept);
    if (Inserted)
        for (size_t I = 0; I < size_t(Added) && I < Inserted->size(); ++I) E.Paras[size_t(P) + I] = (*Inserted)[I];
}

// A paragraph format as the caller sized it: the short form, or the long one with the numbering's
// start, style and tab.
PARAFORMAT2* LongForm(PARAFORMAT* Pf) { return Pf->cbSize == sizeof(PARAFORMAT2) ? static_cast<PARAFORMAT2*>(Pf) : nullptr; }
const PARAFORMAT2* LongForm(const PARAFORMAT* Pf) {
    return Pf->cbSize == sizeof(PARAFORMAT2) ? static_cast<const PARAFORMAT2*>(Pf) : nullptr;
}
bool KnownSize(const PARAFORMAT* Pf) { return Pf && (Pf->cbSize == sizeof(PARAFORMAT) || Pf->cbSize == sizeof(PARAFORMAT2)); }

LRESULT GetParaFormat(TRich& E, PARAFORMAT* Pf) {
    if (!KnownSize(Pf)) return 0;
    PARAFORMAT2* Long = LongForm(Pf);
    const int First = ParaOf(E, E.SelStart()), Last = ParaOf(E, E.SelEnd());
    const TParaFormat F = ParaFormat(E, size_t(First));
    DWORD Mask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_NUMBERING;
    if (Long) Mask |= PFM_NUMBERINGSTART | PFM_NUMBERINGSTYLE | PFM_NUMBERINGTAB;
    for (int I = First + 1; I <= Last; ++I) {
        const TParaFormat O = ParaFormat(E, size_t(I));
        if (O.StartIndent != F.StartIndent) Mask &= ~PFM_STARTINDENT;
        if (O.RightIndent != F.RightIndent) Mask &= ~PFM_RIGHTINDENT;
        if (O.Offset != F.Offset) Mask &= ~(PFM_OFFSET | PFM_NUMBERINGTAB);
        if (O.Align != F.Align) Mask &= ~PFM_ALIGNMENT;
        if (O.Numbering != F.Numbering) Mask &= ~PFM_NUMBERING;
        if (O.NumberingStart != F.NumberingStart) Mask &= ~PFM_NUMBERINGSTART;
        if (O.NumberStyle != F.NumberStyle) Mask &= ~PFM_NUMBERINGSTYLE;
    }
    static constexpr WORD Aligns[] = {PFA_LEFT, PFA_RIGHT, PFA_CENTER, PFA_JUSTIFY};
    Pf->dwMask = Mask;
    Pf->wNumbering = WORD(F.Numbering);
    Pf->dxStartIndent = F.StartIndent;
    Pf->dxRightIndent = F.RightIndent;
    Pf->dxOffset = F.Offset;
    Pf->wAlignment = Aligns[F.Align];
    Pf->cTabCount = 0;
    if (Long) {
        Long->wNumberingStart = WORD(F.NumberingStart);
        Long->wNumberingStyle = WORD(F.NumberStyle << 8);
        Long->wNumberingTab = WORD(std::max(0, F.Offset));
    }
    return LRESULT(Mask);
}

LRESULT SetParaFormat(TRich& E, const PARAFORMAT* Pf) {
    if (!KnownSize(Pf)) return 0;
    const PARAFORMAT2* Long = LongForm(Pf);
    const DWORD Mask = Pf->dwMask & (Long ? ~DWORD(0) : ~(PFM_NUMBERINGSTART | PFM_NUMBERINGSTYLE | PFM_NUMBERINGTAB));
    if ((Mask & PFM_ALIGNMENT) && (Pf->wAlignment < PFA_LEFT || Pf->wAlignment > PFA_JUSTIFY)) return 0;
    if ((Mask & PFM_NUMBERING) && Pf->wNumbering > PFN_UCROMAN) return 0;
    if ((Mask & PFM_NUMBERINGSTART) && (Long->wNumberingStart < 1 || Long->wNumberingStart > RichText::MaxNumber))
        return 0;
    if ((Mask & PFM_NUMBERINGSTYLE) && (Long->wNumberingStyle > PFNS_PLAIN || (Long->wNumberingStyle & 0xFF) != 0))
        return 0;
    if (E.ReadOnly()) return 0;
    RecordUndo(E, false);
    E.Paras.resize(RichText::ParagraphCount(E.Text));
    auto Indent = [](long long V) { return int(std::clamp<long long>(V, -RichText::MaxIndent, RichText::MaxIndent)); };
    for (int I = ParaOf(E, E.SelStart()), Last = ParaOf(E, E.SelEnd()); I <= Last; ++I) {
        TParaFormat& F = E.Paras[size_t(I)];
        if (Mask & PFM_STARTINDENT) F.StartIndent = Indent(Pf->dxStartIndent);
        else if (Mask & PFM_OFFSETINDENT) F.StartIndent = Indent(F.StartIndent + (long long)Pf->dxStartIndent);
        if (Mask & PFM_RIGHTINDENT) F.RightIndent = Indent(Pf->dxRightIndent);
        if (Mask & PFM_OFFSET) F.Offset = Indent(Pf->dxOffset);
        if (Mask & PFM_ALIGNMENT) F.Align = RichText::TParaAlign(Pf->wAlignment - PFA_LEFT);
        if (Mask & PFM_NUMBERING) F.Numbering = RichText::TNumbering(Pf->wNumbering);
        if (Mask & PFM_NUMBERINGSTART) F.NumberingStart = Long->wNumberingStart;
        if (Mask & PFM_NUMBERINGSTYLE) F.NumberStyle = RichText::TNumberStyle(Long->wNumberingStyle >> 8);
        // the tab is the room between the number and the text, which the offset gives
        if (Mask & PFM_NUMBERINGTAB) F.Offset = Indent(Long->wNumberingTab);
    }
    E.Modified = true;
    Refresh(E, 0);
    return 1;
}

// CR LF and lone LF become the control's paragraph end (CR).
String Normalise(const String& S) {
    String O;
    O.reserve(S.size());
    for (size_t I = 0; I < S.size(); ++I) {
        if (S[I] == u'\r' && I + 1 < S.size() && S[I + 1] == u'\n') ++I;
        O.push_back(S[I] == u'\n' ? u'\r' : S[I]);
    }
    return O;
}

String WithCrLf(const String& S) {
    String O;
    for (char16_t C : S) {
        O.push_back(C);
        if (C == u'\r') O.push_back(u'\n');
    }
    return O;
}

LRESULT CopyOut(const String& S, size_t Max, LPWSTR Buffer) {
    if (!Buffer || Max == 0) return 0;
    const size_t N = std::min(S.size(), Max - 1);
    std::memcpy(Buffer, S.data(), N * sizeof(char16_t));
    Buffer[N] = 0;
    return LRESULT(N);
}

void SendCommand(TRich& E, WORD Code) {
    HWND Parent = GetParent(E.Wnd);
    if (!Parent || !(E.Style() & WS_CHILD)) return;
    SendMessageW(Parent, WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID(E.Wnd)), Code), reinterpret_cast<LPARAM>(E.Wnd));
}

// ---- formats and CHARFORMAT

void ToCharFormat(const TFormat& F, DWORD Mask, CHARFORMATW& Cf) {
    Cf.dwMask = Mask;
    Cf.dwEffects = (F.Bold ? CFE_BOLD : 0) | (F.Italic ? CFE_ITALIC : 0) | (F.Underline ? CFE_UNDERLINE : 0) |
                   (F.StrikeOut ? CFE_STRIKEOUT : 0) | (F.Protected ? CFE_PROTECTED : 0) | (F.AutoColor ? CFE_AUTOCOLOR : 0) |
                   (F.Script == RichText::scSubscript ? CFE_SUBSCRIPT : 0) |
                   (F.Script == RichText::scSuperscript ? CFE_SUPERSCRIPT : 0);
    Cf.yHeight = F.Height;
    Cf.yOffset = F.Offset;
    Cf.crTextColor = F.AutoColor ? GetSysColor(COLOR_WINDOWTEXT) : F.Color;
    Cf.bCharSet = 0;
    Cf.bPitchAndFamily = 0;
    std::memset(Cf.szFaceName, 0, sizeof Cf.szFaceName);
    std::memcpy(Cf.szFaceName, F.Face.data(), std::min<size_t>(F.Face.size(), LF_FACESIZE_RE - 1) * sizeof(WCHAR));
    if (Cf.cbSize >= sizeof(CHARFORMAT2W)) {
        auto& C2 = static_cast<CHARFORMAT2W&>(Cf);
        C2.wWeight = WORD(F.Bold ? FW_BOLD : FW_NORMAL);
        C2.crBackColor = F.AutoBack ? GetSysColor(COLOR_WINDOW) : F.Back;
        if (F.AutoBack) C2.dwEffects |= CFE_AUTOBACKCOLOR;
    }
}

// The mask bits on which two formats agree.
DWORD Agreement(const TFormat& A, const TFormat& B) {
    DWORD M = 0;
    if (A.Bold == B.Bold) M |= CFM_BOLD | CFM_WEIGHT;
    if (A.Italic == B.Italic) M |= CFM_ITALIC;
    if (A.Underline == B.Underline) M |= CFM_UNDERLINE;
    if (A.StrikeOut == B.StrikeOut) M |= CFM_STRIKEOUT;
    if (A.Protected == B.Protected) M |= CFM_PROTECTED;
    if (A.Height == B.Height) M |= CFM_SIZE;
    if (A.Offset == B.Offset) M |= CFM_OFFSET;
    if (A.Face == B.Face) M |= CFM_FACE | CFM_CHARSET;
    if (A.AutoColor == B.AutoColor && A.Color == B.Color) M |= CFM_COLOR;
    if (A.AutoBack == B.AutoBack && A.Back == B.Back) M |= CFM_BACKCOLOR;
    if (A.Script == B.Script) M |= CFM_SUBSCRIPT;
    return M;
}

constexpr DWORD AllMask = CFM_BOLD | CFM_WEIGHT | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_SIZE |
                          CFM_OFFSET | CFM_FACE | CFM_CHARSET | CFM_COLOR | CFM_BACKCOLOR | CFM_SUBSCRIPT;

void ApplyCharFormat(TFormat& F, const CHARFORMATW& Cf) {
    const DWORD M = Cf.dwMask, X = Cf.dwEffects;
    if (M & CFM_BOLD) F.Bold = X & CFE_BOLD;
    if (M & CFM_ITALIC) F.Italic = X & CFE_ITALIC;
    if (M & CFM_UNDERLINE) F.Underline = X & CFE_UNDERLINE;
    if (M & CFM_STRIKEOUT) F.StrikeOut = X & CFE_STRIKEOUT;
    if (M & CFM_PROTECTED) F.Protected = X & CFE_PROTECTED;
    if ((M & CFM_SIZE) && Cf.yHeight > 0) F.Height = std::min<LONG>(Cf.yHeight, 32760);
    if (M & CFM_OFFSET) F.Offset = std::clamp<LONG>(Cf.yOffset, -32760, 32760);
    if ((M & CFM_FACE) && Cf.szFaceName[0]) {
        size_t N = 0;
        while (N < LF_FACESIZE_RE && Cf.szFaceName[N]) ++N;
        F.Face.assign(Cf.szFaceName, N);
    }
    if (M & CFM_COLOR) {
        F.AutoColor = X & CFE_AUTOCOLOR;
        F.Color = Cf.crTextColor & 0xFFFFFF;
    }
    if (M & (CFE_SUBSCRIPT | CFE_SUPERSCRIPT)) {
        if ((M & CFE_SUPERSCRIPT) && (X & CFE_SUPERSCRIPT)) F.Script = RichText::scSuperscript;
        else if ((M & CFE_SUBSCRIPT) && (X & CFE_SUBSCRIPT)) F.Script = RichText::scSubscript;
        else F.Script = RichText::scNone;
    }
    if (Cf.cbSize >= sizeof(CHARFORMAT2W)) {
        const auto& C2 = static_cast<const CHARFORMAT2W&>(Cf);
        if ((M & CFM_WEIGHT) && C2.wWeight) F.Bold = C2.wWeight >= FW_SEMIBOLD;
        if (M & CFM_BACKCOLOR) {
            F.AutoBack = X & CFE_AUTOBACKCOLOR;
            F.Back = C2.crBackColor & 0xFFFFFF;
        }
    }
}

bool ValidSize(const CHARFORMATW* Cf) { return Cf && (Cf->cbSize == sizeof(CHARFORMATW) || Cf->cbSize == sizeof(CHARFORMAT2W)); }

LRESULT GetCharFormat(TRich& E, WPARAM Which, CHARFORMATW* Cf) {
    if (!ValidSize(Cf)) return 0;
    if (Which == SCF_DEFAULT) {
        ToCharFormat(E.Default, AllMask, *Cf);
        return LRESULT(AllMask);
    }
    const int S = E.SelStart(), T = E.SelEnd();
    if (S == T || E.Formats.empty()) {
        ToCharFormat(TypingFormat(E), AllMask, *Cf);
        return LRESULT(AllMask);
    }
    DWORD Mask = AllMask;
    const TFormat& First = E.Formats[size_t(S)];
    for (int I = S + 1; I < T && Mask; ++I) Mask &= Agreement(First, E.Formats[size_t(I)]);
    ToCharFormat(First, Mask, *Cf);
    return LRESULT(Mask);
}

LRESULT SetCharFormat(TRich& E, WPARAM Which, const CHARFORMATW* Cf) {
    if (!ValidSize(Cf)) return 0;
    if (Which == SCF_DEFAULT) {
        ApplyCharFormat(E.Default, *Cf);
        if (!E.InsertionSet) E.Insertion = E.Default;
        if (E.Text.empty()) E.Insertion = E.Default;
    } else if (Which & SCF_ALL) {
        if (!E.Text.empty()) RecordUndo(E, false);
        for (TFormat& F : E.Formats) ApplyCharFormat(F, *Cf);
        ApplyCharFormat(E.Insertion, *Cf);
        if (E.Text.empty()) ApplyCharFormat(E.Default, *Cf);
    } else if (Which & SCF_SELECTION) {
        int S = E.SelStart(), T = E.SelEnd();
        if ((Which & SCF_WORD) && S == T) {
            while (S > 0 && E.Text[size_t(S - 1)] > u' ') --S;
            while (T < int(E.Text.size()) && E.Text[size_t(T)] > u' ') ++T;
        }
        if (S == T) {
            E.Insertion = TypingFormat(E);
            ApplyCharFormat(E.Insertion, *Cf);
            E.InsertionSet = true;
        } else {
            RecordUndo(E, false);
            for (int I = S; I < T; ++I) ApplyCharFormat(E.Formats[size_t(I)], *Cf);
        }
    } else {
        return 0;
    }
    Refresh(E, 0);
    return 1;
}

// ---- streams

LRESULT StreamIn(TRich& E, WPARAM Format, EDITSTREAM* Es) {
    if (!Es || !Es->pfnCallback) return 0;
    Es->dwError = 0;
    std::string Bytes;
    BYTE Buf[4096];
    for (;;) {
        LONG Got = 0;
        const DWORD Err = Es->pfnCallback(Es->dwCookie, Buf, LONG(sizeof Buf), &Got);
        if (Err) { Es->dwError = Err; return 0; }
        if (Got <= 0) break;
        Bytes.append(reinterpret_cast<const char*>(Buf), size_t(std::min<LONG>(Got, LONG(sizeof Buf))));
        if (Bytes.size() > RichText::MaxRtfBytes) { Es->dwError = RE_STREAM_TOOLARGE; return 0; }
    }
    const bool Selection = Format & SFF_SELECTION;
    RichText::TDocument Doc;
    if (Format & SF_RTF) {
        String Error;
        const TFormat Base = Selection ? TypingFormat(E) : E.Default;
        if (!RichText::ReadRtf(Bytes, Base, Doc, Error)) { Es->dwError = RE_STREAM_BADRTF; return 0; }
    } else if (Format & SF_TEXT) {
        if (Format & SF_UNICODE) {
            String U(Bytes.size() / 2, u'\0');
            std::memcpy(U.data(), Bytes.data(), U.size() * 2);
            if (!U.empty() && U.front() == 0xFEFF) U.erase(0, 1);
            Doc.Text = Normalise(U);
        } else {
            Doc.Text = Normalise(RichText::FromAnsi(Bytes));
        }
        Doc.Formats.assign(Doc.Text.size(), Selection ? TypingFormat(E) : E.Default);
    } else {
        return 0;
    }
    if (Selection) {
        RecordUndo(E, false);
        const int S = E.SelStart();
        SpliceParas(E, S, E.SelEnd(), Doc.Text, &Doc.Paras);
        E.Text.replace(size_t(S), size_t(E.SelEnd() - S), Doc.Text);
        E.Formats.erase(E.Formats.begin() + S, E.Formats.begin() + E.SelEnd());
        E.Formats.insert(E.Formats.begin() + S, Doc.Formats.begin(), Doc.Formats.end());
        E.Anchor = E.Caret = S + int(Doc.Text.size());
        E.Modified = true;
    } else {
        E.Paras = ParasOf(Doc);
        E.Text = std::move(Doc.Text);
        E.Formats = std::move(Doc.Formats);
        E.Anchor = E.Caret = 0;
        E.Modified = false;
        E.InsertionSet = false;
        E.UndoSteps.clear();
        E.TypingRun = false;
    }
    Refresh(E, rfChange);
    return LRESULT(Selection ? E.Caret - E.SelStart() : int(E.Text.size()));
}

LRESULT StreamOut(TRich& E, WPARAM Format, EDITSTREAM* Es) {
    if (!Es || !Es->pfnCallback) return 0;
    Es->dwError = 0;
    const bool Selection = Format & SFF_SELECTION;
    const int S = Selection ? E.SelStart() : 0, T = Selection ? E.SelEnd() : int(E.Text.size());
    const String Part = E.Text.substr(size_t(S), size_t(T - S));
    std::string Bytes;
    if (Format & SF_RTF) {
        Bytes = RichText::WriteRtf(Part, std::vector<TFormat>(E.Formats.begin() + S, E.Formats.begin() + T),
                                   ParasOfRange(E, S, T));
    } else if (Format & SF_TEXT) {
        const String Plain = WithCrLf(Part);
        if (Format & SF_UNICODE) Bytes.assign(reinterpret_cast<const char*>(Plain.data()), Plain.size() * 2);
        else Bytes = RichText::ToAnsi(Plain);
    } else {
        return 0;
    }
    size_t Done = 0;
    while (Done < Bytes.size()) {
        const LONG Want = LONG(std::min<size_t>(Bytes.size() - Done, 4096));
        LONG Took = 0;
        const DWORD Err = Es->pfnCallback(Es->dwCookie, reinterpret_cast<BYTE*>(Bytes.data() + Done), Want, &Took);
        if (Err) { Es->dwError = Err; break; }
        if (Took <= 0) break;
        Done += size_t(std::min(Took, Want));
    }
    return LRESULT(Done);
}

void SetText(TRich& E, const String& S) {
    RichText::TDocument Doc;
    String Error;
    // Text that is rich text is read as such, as the platform's control does.
    const std::string Ansi = S.rfind(u"{\\rtf", 0) == 0 ? RichText::ToAnsi(S) : std::string();
    if (Ansi.empty() || !RichText::ReadRtf(Ansi, E.Default, Doc, Error)) {
        Doc.Text = Normalise(S);
        Doc.Formats.assign(Doc.Text.size(), E.Default);
    }
    E.Paras = ParasOf(Doc);
    E.Text = std::move(Doc.Text);
    E.Formats = std::move(Doc.Formats);
    E.Anchor = E.Caret = 0;
    E.Modified = false;
    E.InsertionSet = false;
    E.UndoSteps.clear();
    E.TypingRun = false;
    Refresh(E, rfChange);
}

void SetWindowFont(TRich& E, HFONT Font) {
    E.WindowFont = Font;
    LOGFONT LF;
    if (!Font || !GetObject(Font, sizeof LF, &LF)) return;
    TFormat F = E.Default;
    F.Face = LF.lfFaceName;
    if (LF.lfHeight) F.Height = std::abs(LF.lfHeight) * 1440 / 96;
    F.Bold = LF.lfWeight >= FW_SEMIBOLD;
    F.Italic = LF.lfItalic;
    F.Underline = LF.lfUnderline;
    F.StrikeOut = LF.lfStrikeOut;
    // The window's font is every character's font, as on the platform.
    for (TFormat& C : E.Formats) {
        C.Face = F.Face;
        C.Height = F.Height;
        C.Bold = F.Bold;
        C.Italic = F.Italic;
    }
    E.Default = F;
    E.Insertion = F;
    E.InsertionSet = false;
}

WORD SelectionType(const TRich& E) {
    const int N = E.SelEnd() - E.SelStart();
    return N == 0 ? SEL_EMPTY : WORD(SEL_TEXT | (N > 1 ? SEL_MULTICHAR : 0));
}

}  // namespace

TRich* Get(HWND Wnd) {
    auto It = States().find(Wnd);
    return It == States().end() ? nullptr : It->second.get();
}

int ParaOf(const TRich& E, int Index) {
    Index = std::clamp(Index, 0, int(E.Text.size()));
    return int(std::count(E.Text.begin(), E.Text.begin() + Index, u'\r'));
}

TParaFormat ParaFormat(const TRich& E, size_t I) { return I < E.Paras.size() ? E.Paras[I] : TParaFormat(); }

TFormat TypingFormat(const TRich& E) {
    if (E.InsertionSet) return E.Insertion;
    const int S = E.SelStart();
    if (S > 0 && S <= int(E.Formats.size())) return E.Formats[size_t(S - 1)];
    if (!E.Formats.empty()) return E.Formats.front();
    return E.Default;
}

void RecordUndo(TRich& E, bool Typing) {
    if (!(Typing && E.TypingRun && !E.UndoSteps.empty())) {
        if (E.UndoSteps.size() == UndoLimit) E.UndoSteps.erase(E.UndoSteps.begin());
        E.UndoSteps.push_back({E.Text, E.Formats, E.Paras, E.Anchor, E.Caret});
    }
    E.TypingRun = Typing;
}

bool Undo(TRich& E) {
    if (E.UndoSteps.empty() || E.ReadOnly()) return false;
    TUndoStep Step = std::move(E.UndoSteps.back());
    E.UndoSteps.pop_back();
    E.TypingRun = false;
    E.Text = std::move(Step.Text);
    E.Formats = std::move(Step.Formats);
    E.Paras = std::move(Step.Paras);
    E.Anchor = Step.Anchor;
    E.Caret = Step.Caret;
    E.InsertionSet = false;
    E.Modified = true;
    Refresh(E, rfScroll | rfChange | rfSelChange);
    return true;
}

bool Replace(TRich& E, int From, int To, const String& Insert, const TFormat& F, bool User, bool Typing) {
    if (User && E.ReadOnly()) return false;
    From = std::clamp(From, 0, int(E.Text.size()));
    To = std::clamp(To, From, int(E.Text.size()));
    String Ins = Normalise(Insert);
    if (!E.Multi()) {
        const size_t Cr = Ins.find(u'\r');
        if (Cr != String::npos) Ins.resize(Cr);
    }
    if (User) {
        const int Room = E.Limit - (int(E.Text.size()) - (To - From));
        if (Room <= 0 && !Ins.empty()) { SendCommand(E, EN_MAXTEXT); return false; }
        if (int(Ins.size()) > Room) Ins.resize(size_t(std::max(Room, 0)));
    }
    if (From == To && Ins.empty()) return false;
    RecordUndo(E, Typing);
    const int OldAnchor = E.Anchor, OldCaret = E.Caret;
    SpliceParas(E, From, To, Ins);
    E.Text.replace(size_t(From), size_t(To - From), Ins);
    E.Formats.erase(E.Formats.begin() + From, E.Formats.begin() + To);
    E.Formats.insert(E.Formats.begin() + From, Ins.size(), F);
    E.Anchor = E.Caret = From + int(Ins.size());
    E.InsertionSet = false;
    E.Modified = true;
    const bool Moved = E.Anchor != OldAnchor || E.Caret != OldCaret;
    Refresh(E, rfScroll | rfChange | (Moved ? unsigned(rfSelChange) : 0u));
    return true;
}

void SetSelection(TRich& E, int Anchor, int Caret) {
    const int N = int(E.Text.size());
    Anchor = std::clamp(Anchor, 0, N);
    Caret = std::clamp(Caret, 0, N);
    if (Anchor == E.Anchor && Caret == E.Caret) return;
    E.Anchor = Anchor;
    E.Caret = Caret;
    E.InsertionSet = false;
    E.TypingRun = false;
    ScrollCaretIntoView(E);
    InvalidateRect(E.Wnd, nullptr, TRUE);
    UpdateCaret(E);
    NotifySelChange(E);
}

void NotifySelChange(TRich& E) {
    if (E.EventMask & ENM_SELCHANGE) {
        SELCHANGE Sc;
        Sc.nmhdr.hwndFrom = E.Wnd;
        Sc.nmhdr.idFrom = UINT_PTR(GetDlgCtrlID(E.Wnd));
        Sc.nmhdr.code = EN_SELCHANGE;
        Sc.chrg = {E.SelStart(), E.SelEnd()};
        Sc.seltyp = SelectionType(E);
        if (HWND Parent = GetParent(E.Wnd)) SendMessageW(Parent, WM_NOTIFY, Sc.nmhdr.idFrom, reinterpret_cast<LPARAM>(&Sc));
    }
}

void NotifyChange(TRich& E) {
    if (E.EventMask & ENM_UPDATE) SendCommand(E, EN_UPDATE);
    if (E.EventMask & ENM_CHANGE) SendCommand(E, EN_CHANGE);
}

void CopySelection(TRich& E) {
    const int S = E.SelStart(), T = E.SelEnd();
    if (S == T || !OpenClipboard(E.Wnd)) return;
    EmptyClipboard();
    const String Text = WithCrLf(E.Text.substr(size_t(S), size_t(T - S)));
    if (HGLOBAL M = GlobalAlloc(GMEM_MOVEABLE, (Text.size() + 1) * 2)) {
        std::memcpy(GlobalLock(M), Text.c_str(), (Text.size() + 1) * 2);
        GlobalUnlock(M);
        if (!SetClipboardData(CF_UNICODETEXT, M)) GlobalFree(M);
    }
    const std::string Rtf = RichText::WriteRtf(E.Text.substr(size_t(S), size_t(T - S)),
                                               std::vector<TFormat>(E.Formats.begin() + S, E.Formats.begin() + T),
                                               ParasOfRange(E, S, T));
    if (HGLOBAL M = GlobalAlloc(GMEM_MOVEABLE, Rtf.size() + 1)) {
        std::memcpy(GlobalLock(M), Rtf.c_str(), Rtf.size() + 1);
        GlobalUnlock(M);
        if (!SetClipboardData(RegisterClipboardFormat(u"Rich Text Format"), M)) GlobalFree(M);
    }
    CloseClipboard();
}

void PasteClipboard(TRich& E) {
    if (E.ReadOnly() || !OpenClipboard(E.Wnd)) return;
    RichText::TDocument Doc;
    bool Have = false;
    // Blocks from other programs are read within their size only.
    if (HANDLE M = GetClipboardData(RegisterClipboardFormat(u"Rich Text Format"))) {
        const size_t N = GlobalSize(HGLOBAL(M));
        const char* P = static_cast<const char*>(GlobalLock(HGLOBAL(M)));
        if (P && N <= RichText::MaxRtfBytes) {
            const std::string Bytes(P, strnlen(P, N));
            String Error;
            Have = RichText::ReadRtf(Bytes, TypingFormat(E), Doc, Error);
        }
        GlobalUnlock(HGLOBAL(M));
    }
    if (!Have) {
        if (HANDLE M = GetClipboardData(CF_UNICODETEXT)) {
            const size_t N = GlobalSize(HGLOBAL(M)) / 2;
            const char16_t* P = static_cast<const char16_t*>(GlobalLock(HGLOBAL(M)));
            if (P) {
                size_t L = 0;
                while (L < N && P[L]) ++L;
                Doc.Text = Normalise(String(P, L));
                Doc.Formats.assign(Doc.Text.size(), TypingFormat(E));
                Have = true;
            }
            GlobalUnlock(HGLOBAL(M));
        }
    }
    CloseClipboard();
    if (!Have) return;
    const int S = E.SelStart();
    if (!Replace(E, S, E.SelEnd(), Doc.Text, TypingFormat(E), true)) return;
    // The pasted characters keep their own formats, and the pasted paragraphs theirs.
    for (size_t I = 0; I < Doc.Formats.size() && S + int(I) < int(E.Formats.size()) && S + int(I) < E.Caret; ++I)
        E.Formats[size_t(S) + I] = Doc.Formats[I];
    const int P = ParaOf(E, S);
    for (int I = P; I < ParaOf(E, E.Caret) && size_t(I - P) < Doc.Paras.size(); ++I)
        E.Paras[size_t(I)] = Doc.Paras[size_t(I - P)];
    Layout(E);
    InvalidateRect(E.Wnd, nullptr, TRUE);
    UpdateCaret(E);
}

LRESULT CALLBACK_RichEditWndProc(HWND Wnd, UINT Msg, WPARAM W, LPARAM L) {
    TRich* E = Get(Wnd);
    if (!E) {
        if (Msg == WM_NCDESTROY || !IsWindow(Wnd)) return DefWindowProcW(Wnd, Msg, W, L);
        E = &Create(Wnd);
    }
    switch (Msg) {
    case WM_CREATE: Layout(*E); return 0;
    case WM_NCDESTROY:
        for (auto& [Key, Font] : E->Fonts) DeleteObject(Font);
        States().erase(Wnd);
        return DefWindowProcW(Wnd, Msg, W, L);
    case WM_PAINT: {
        if (W) { Paint(*E, reinterpret_cast<HDC>(W)); return 0; }
        PAINTSTRUCT Ps;
        HDC Dc = BeginPaint(Wnd, &Ps);
        if (Dc) Paint(*E, Dc);
        EndPaint(Wnd, &Ps);
        return 0;
    }
    case WM_PRINTCLIENT: Paint(*E, reinterpret_cast<HDC>(W)); return 0;
    case WM_ERASEBKGND: return 1;   // painting fills the background
    case WM_SETFONT:
        SetWindowFont(*E, reinterpret_cast<HFONT>(W));
        Layout(*E);
        if (LOWORD(L)) InvalidateRect(Wnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(E->WindowFont);
    case WM_SIZE: Layout(*E); RequestResize(*E, false); InvalidateRect(Wnd, nullptr, TRUE); return 0;
    case WM_STYLECHANGED: Layout(*E); InvalidateRect(Wnd, nullptr, TRUE); return 0;
    case WM_SETTEXT: SetText(*E, L ? String(reinterpret_cast<LPCWSTR>(L)) : String()); return TRUE;
    case WM_GETTEXT: return CopyOut(WithCrLf(E->Text), size_t(W), reinterpret_cast<LPWSTR>(L));
    case WM_GETTEXTLENGTH: return LRESULT(WithCrLf(E->Text).size());
    case WM_SETFOCUS:
        E->Focused = true;
        UpdateCaret(*E);
        InvalidateRect(Wnd, nullptr, TRUE);
        SendCommand(*E, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        E->Focused = false;
        E->Tracking = false;
        DestroyCaret();
        InvalidateRect(Wnd, nullptr, TRUE);
        SendCommand(*E, EN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (E->Multi() ? DLGC_WANTALLKEYS : 0);
    case WM_KEYDOWN: KeyDown(*E, W); return 0;
    case WM_CHAR: CharTyped(*E, Char(W)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (GetFocus() != Wnd) SetFocus(Wnd);
        MouseDown(*E, TPoint(GET_X_LPARAM(L), GET_Y_LPARAM(L)), (W & MK_SHIFT) != 0);
        return 0;
    case WM_MOUSEMOVE: MouseMove(*E, TPoint(GET_X_LPARAM(L), GET_Y_LPARAM(L))); return 0;
    case WM_LBUTTONUP:
        if (E->Tracking && GetCapture() == Wnd) ReleaseCapture();
        E->Tracking = false;
        return 0;
    case WM_CAPTURECHANGED: E->Tracking = false; return 0;
    case WM_COPY: CopySelection(*E); return 0;
    case WM_CUT:
        CopySelection(*E);
        Replace(*E, E->SelStart(), E->SelEnd(), String(), TypingFormat(*E), true);
        return 0;
    case WM_PASTE: PasteClipboard(*E); return 0;
    case WM_CLEAR: Replace(*E, E->SelStart(), E->SelEnd(), String(), TypingFormat(*E), true); return 0;
    case WM_UNDO: case EM_UNDO: return Undo(*E) ? TRUE : FALSE;
    case EM_CANUNDO: return E->UndoSteps.empty() || E->ReadOnly() ? FALSE : TRUE;
    // ---- selection
    case EM_GETSEL:
        if (W) *reinterpret_cast<DWORD*>(W) = DWORD(E->SelStart());
        if (L) *reinterpret_cast<DWORD*>(L) = DWORD(E->SelEnd());
        return MAKELONG(WORD(std::min(E->SelStart(), 0xFFFF)), WORD(std::min(E->SelEnd(), 0xFFFF)));
    case EM_SETSEL: {
        const int S = int(LONG(W)), T = int(LONG(L));
        if (S == 0 && T == -1) SetSelection(*E, 0, int(E->Text.size()));
        else if (S == -1) SetSelection(*E, E->Caret, E->Caret);
        else SetSelection(*E, S, T < 0 ? int(E->Text.size()) : T);
        return 0;
    }
    case EM_EXGETSEL:
        if (auto* R = reinterpret_cast<CHARRANGE*>(L)) *R = {E->SelStart(), E->SelEnd()};
        return 0;
    case EM_EXSETSEL: {
        const auto* R = reinterpret_cast<const CHARRANGE*>(L);
        if (!R) return E->SelEnd();
        if (R->cpMin == 0 && R->cpMax == -1) SetSelection(*E, 0, int(E->Text.size()));
        else if (R->cpMin < 0) SetSelection(*E, E->Caret, E->Caret);
        else SetSelection(*E, R->cpMin, R->cpMax < 0 ? int(E->Text.size()) : R->cpMax);
        return E->SelEnd();
    }
    case EM_SELECTIONTYPE: return SelectionType(*E);
    case EM_HIDESELECTION: E->HideSelection = W != 0; InvalidateRect(Wnd, nullptr, TRUE); return 0;
    case EM_GETSELTEXT:
        return CopyOut(E->Text.substr(size_t(E->SelStart()), size_t(E->SelEnd() - E->SelStart())), size_t(-1) / 4,
                       reinterpret_cast<LPWSTR>(L));
    case EM_REPLACESEL:
        Replace(*E, E->SelStart(), E->SelEnd(), L ? String(reinterpret_cast<LPCWSTR>(L)) : String(), TypingFormat(*E), false);
        return 0;
    case EM_GETTEXTRANGE: {
        auto* R = reinterpret_cast<TEXTRANGE*>(L);
        if (!R || !R->lpstrText) return 0;
        const int N = int(E->Text.size());
        const int S = std::clamp(int(R->chrg.cpMin), 0, N), T = R->chrg.cpMax < 0 ? N : std::clamp(int(R->chrg.cpMax), S, N);
        return CopyOut(E->Text.substr(size_t(S), size_t(T - S)), size_t(T - S) + 1, R->lpstrText);
    }
    case EM_GETTEXTLENGTHEX: {
        const auto* G = reinterpret_cast<const GETTEXTLENGTHEX*>(W);
        return LRESULT(G && (G->flags & GTL_USECRLF) ? WithCrLf(E->Text).size() : E->Text.size());
    }
    // ---- formats
    case EM_GETCHARFORMAT: return GetCharFormat(*E, W, reinterpret_cast<CHARFORMATW*>(L));
    case EM_GETPARAFORMAT: return GetParaFormat(*E, reinterpret_cast<PARAFORMAT*>(L));
    case EM_SETPARAFORMAT: return SetParaFormat(*E, reinterpret_cast<const PARAFORMAT*>(L));
    case EM_SETCHARFORMAT: return SetCharFormat(*E, W, reinterpret_cast<const CHARFORMATW*>(L));
    case EM_SETBKGNDCOLOR: {
        const COLORREF Old = E->AutoBack ? GetSysColor(COLOR_WINDOW) : E->BackColor;
        E->AutoBack = W != 0;
        E->BackColor = COLORREF(L) & 0xFFFFFF;
        InvalidateRect(Wnd, nullptr, TRUE);
        return LRESULT(Old);
    }
    // ---- streams and events
    case EM_FORMATRANGE: return L ? FormatRange(*E, *reinterpret_cast<const FORMATRANGE*>(L)) : 0;
    case EM_STREAMIN: return StreamIn(*E, W, reinterpret_cast<EDITSTREAM*>(L));
    case EM_STREAMOUT: return StreamOut(*E, W, reinterpret_cast<EDITSTREAM*>(L));
    case EM_SETEVENTMASK: {
        const DWORD Old = E->EventMask;
        E->EventMask = DWORD(L);
        return LRESULT(Old);
    }
    case EM_GETEVENTMASK: return LRESULT(E->EventMask);
    case EM_REQUESTRESIZE: RequestResize(*E, true); return 0;
    // ---- lines and the rest
    case EM_GETLINECOUNT: return LRESULT(E->Lines.size());
    case EM_LINEINDEX: {
        const int Line = int(LONG(W)) < 0 ? LineOf(*E, E->Caret) : int(W);
        return Line < int(E->Lines.size()) ? E->Lines[size_t(Line)].Start : -1;
    }
    case EM_LINELENGTH: {
        const int Line = LineOf(*E, int(LONG(W)) < 0 ? E->Caret : int(W));
        return E->Lines.empty() ? 0 : E->Lines[size_t(Line)].Length;
    }
    case EM_LINEFROMCHAR:
    case EM_EXLINEFROMCHAR: return LineOf(*E, int(LONG(L)) < 0 && Msg == EM_LINEFROMCHAR ? E->Caret : int(Msg == EM_LINEFROMCHAR ? W : L));
    case EM_POSFROMCHAR: {
        const TPoint P = PosOfChar(*E, int(L));
        if (auto* Out = reinterpret_cast<POINT*>(W)) *Out = P;
        return 0;
    }
    case EM_CHARFROMPOS: {
        const auto* P = reinterpret_cast<const POINT*>(L);
        return P ? CharAtPoint(*E, *P) : 0;
    }
    case EM_GETLINE: {
        // The buffer's size in characters is in its first WORD; the line is copied without a zero.
        auto* Buf = reinterpret_cast<LPWSTR>(L);
        if (!Buf || W >= E->Lines.size()) return 0;
        const TLine& Line = E->Lines[W];
        const size_t N = std::min<size_t>(size_t(*reinterpret_cast<const WORD*>(Buf)), size_t(Line.Length));
        std::memcpy(Buf, E->Text.data() + Line.Start, N * sizeof(WCHAR));
        return LRESULT(N);
    }
    case EM_GETMODIFY: return E->Modified ? TRUE : FALSE;
    case EM_SETMODIFY: E->Modified = W != 0; return 0;
    case EM_SETREADONLY: {
        const LONG_PTR S = GetWindowLongPtrW(Wnd, GWL_STYLE);
        SetWindowLongPtrW(Wnd, GWL_STYLE, W ? (S | ES_READONLY) : (S & ~LONG_PTR(ES_READONLY)));
        return TRUE;
    }
    case EM_LIMITTEXT:
    case EM_EXLIMITTEXT: E->Limit = (Msg == EM_LIMITTEXT ? int(W) : int(L)) > 0 ? (Msg == EM_LIMITTEXT ? int(W) : int(L)) : 0x7FFFFFFE; return 0;
    case EM_GETLIMITTEXT: return E->Limit;
    case EM_CANPASTE: return IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(RegisterClipboardFormat(u"Rich Text Format"));
    case EM_EMPTYUNDOBUFFER:
        E->UndoSteps.clear();
        E->TypingRun = false;
        return 0;
    default: return DefWindowProcW(Wnd, Msg, W, L);
    }
}

}  // namespace RichEditCtl

void EnsureRichEditClass() {
    for (LPCWSTR Name : {RichEditClassName, RichEdit20ClassName}) {
        WNDCLASSEXW C;
        if (GetClassInfoExW(nullptr, Name, &C)) continue;
        C = WNDCLASSEXW();
        C.style = CS_DBLCLKS;
        C.lpfnWndProc = &RichEditCtl::CALLBACK_RichEditWndProc;
        C.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
        C.lpszClassName = Name;
        RegisterClassExW(&C);
    }
}
