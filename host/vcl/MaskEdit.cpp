// TCustomMaskEdit: typing, deleting and pasting keep the text in the shape of the edit mask.
#include "host/vcl/Mask.h"
#include <cwctype>
#include "host/rtl/FormatSettings.h"
#include "host/rtl/Strings.h"
#include "host/vcl/ControlsMessages.h"
#include "host/win/WinClipboard.h"

namespace {
bool IsLetter(Char C) { return std::iswalpha(wint_t(C)) != 0; }
bool IsDigit(Char C) { return C >= u'0' && C <= u'9'; }
}  // namespace

TParsedMask ParseEditMask(const String& Mask) {
    TParsedMask R;
    if (Mask.empty()) return R;
    // The last two ";" fields: save-literals and the blank character.
    String Body = Mask;
    const size_t Last = Body.rfind(u';');
    if (Last != String::npos && Last > 0 && Body[Last - 1] != u'\\') {
        const size_t Prev = Body.rfind(u';', Last - 1);
        if (Prev != String::npos && (Prev == 0 || Body[Prev - 1] != u'\\')) {
            R.SaveLiterals = Body.substr(Prev + 1, Last - Prev - 1) != u"0";
            if (Last + 1 < Body.size()) R.Blank = Body[Last + 1];
            Body = Body.substr(0, Prev);
        } else {
            R.SaveLiterals = Body.substr(Last + 1) != u"0";
            Body = Body.substr(0, Last);
        }
    }
    int Case = 0;
    for (size_t I = 0; I < Body.size(); ++I) {
        const Char C = Body[I];
        TMaskPosition P;
        P.Case = Case;
        switch (C) {
            case u'!': continue;
            case u'>':
                if (I + 1 < Body.size() && Body[I + 1] == u'<') {
                    Case = 0;
                    ++I;
                } else {
                    Case = 1;
                }
                continue;
            case u'<': Case = 2; continue;
            case u'\\':
                if (I + 1 < Body.size()) P.Literal = Body[++I];
                else continue;
                break;
            case u'L': case u'A': case u'C': case u'0':
                P.Code = C;
                P.Required = true;
                break;
            case u'l': case u'a': case u'c': case u'9': case u'#':
                P.Code = C;
                break;
            case u':': P.Literal = FormatSettings.TimeSeparator; break;
            case u'/': P.Literal = FormatSettings.DateSeparator; break;
            case u'_': P.Literal = u' '; break;
            default: P.Literal = C; break;
        }
        R.Positions.push_back(P);
    }
    return R;
}

bool MaskCharFits(const TMaskPosition& P, Char& Ch) {
    if (!P.Code) return false;
    if (P.Case == 1) Ch = AnsiUpperCase(String(1, Ch))[0];
    else if (P.Case == 2) Ch = AnsiLowerCase(String(1, Ch))[0];
    switch (P.Code) {
        case u'L': case u'l': return IsLetter(Ch);
        case u'A': case u'a': return IsLetter(Ch) || IsDigit(Ch);
        case u'C': case u'c': return Ch >= 32;
        case u'0': case u'9': return IsDigit(Ch);
        case u'#': return IsDigit(Ch) || Ch == u'+' || Ch == u'-';
        default: return false;
    }
}

namespace {
// The display text of Value in a parsed mask (blanks where nothing fits).
String Display(const TParsedMask& M, const String& Value) {
    String Out;
    size_t From = 0;
    for (const TMaskPosition& P : M.Positions) {
        if (!P.Code) {
            Out += P.Literal;
            if (M.SaveLiterals && From < Value.size() && Value[From] == P.Literal) ++From;
            continue;
        }
        Char Placed = M.Blank;
        while (From < Value.size()) {
            Char C = Value[From++];
            if (C == u' ' || C == M.Blank) break;   // an empty position
            if (MaskCharFits(P, C)) {
                Placed = C;
                break;
            }
            if (M.SaveLiterals) break;   // a character out of place leaves the position empty
        }
        Out += Placed;
    }
    return Out;
}

// The text the mask saves from a display text.
String Saved(const TParsedMask& M, const String& Shown) {
    String Out;
    for (size_t I = 0; I < M.Positions.size() && I < Shown.size(); ++I) {
        const TMaskPosition& P = M.Positions[I];
        if (!P.Code) {
            if (M.SaveLiterals) Out += Shown[I];
        } else {
            Out += Shown[I] == M.Blank ? u' ' : Shown[I];
        }
    }
    // Trailing blanks of optional positions are not part of the value.
    while (!Out.empty() && Out.back() == u' ') Out.pop_back();
    return Out;
}
}  // namespace

String FormatMaskText(const String& EditMask, const String& Value) {
    const TParsedMask M = ParseEditMask(EditMask);
    if (M.Empty()) return Value;
    return Saved(M, Display(M, Value));
}

TCustomMaskEdit::TCustomMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
TCustomMaskEdit::~TCustomMaskEdit() = default;

String TCustomMaskEdit::GetTextValue() const { return TCustomEdit::GetText(); }

String TCustomMaskEdit::GetText() const { return IsMasked() ? MaskedText() : TCustomEdit::GetText(); }

void TCustomMaskEdit::SetTextValue(const String& Value) {
    if (!IsMasked()) {
        TCustomEdit::SetTextValue(Value);
        return;
    }
    TCustomEdit::SetTextValue(Display(FMask, Value));
}

String TCustomMaskEdit::MaskedText() const { return Saved(FMask, GetTextValue()); }

void TCustomMaskEdit::SetEditMask(const String& Value) {
    if (FEditMask == Value) return;
    const String Old = GetText();
    FEditMask = Value;
    FMask = ParseEditMask(Value);
    SetMaxLength(IsMasked() ? int(FMask.Positions.size()) : 0);
    SetTextValue(Old);
}

void TCustomMaskEdit::SetEditText(const String& Value) {
    if (IsMasked()) TCustomEdit::SetTextValue(Display(FMask, Value));
    else TCustomEdit::SetTextValue(Value);
}

void TCustomMaskEdit::Clear() { SetTextValue(String()); }

void TCustomMaskEdit::CreateWnd() {
    TCustomEdit::CreateWnd();
    if (IsMasked()) SendMessageW(FHandle, EM_LIMITTEXT, WPARAM(FMask.Positions.size()), 0);
}

int TCustomMaskEdit::NextEditable(int From, int Step) const {
    const int N = int(FMask.Positions.size());
    for (int I = From; I >= 0 && I < N; I += Step)
        if (FMask.Positions[size_t(I)].Code) return I;
    return -1;
}

void TCustomMaskEdit::Show(const String& Value, int Caret) {
    TCustomEdit::SetTextValue(Value);
    SendMessageW(Handle(), EM_SETSEL, WPARAM(Caret), Caret);
    SetModified(true);
}

void TCustomMaskEdit::Place(int Pos, Char Ch) {
    String Shown = GetTextValue();
    Shown.resize(FMask.Positions.size(), FMask.Blank);
    Shown[size_t(Pos)] = Ch;
    const int After = NextEditable(Pos + 1, 1);
    Show(Shown, After < 0 ? int(Shown.size()) : After);
}

void TCustomMaskEdit::BlankRange(int From, int To) {
    String Shown = GetTextValue();
    Shown.resize(FMask.Positions.size(), FMask.Blank);
    for (int I = From; I < To && I < int(Shown.size()); ++I)
        if (FMask.Positions[size_t(I)].Code) Shown[size_t(I)] = FMask.Blank;
    Show(Shown, From);
}

void TCustomMaskEdit::KeyDown(WORD& Key, TShiftState Shift) {
    TCustomEdit::KeyDown(Key, Shift);
    if (!IsMasked() || Key != VK_DELETE || ReadOnly()) return;
    // Delete empties the selected positions (or the one after the caret); nothing shifts.
    const int Start = SelStart(), Length = SelLength();
    BlankRange(Start, Length > 0 ? Start + Length : Start + 1);
    Key = 0;
}

void TCustomMaskEdit::KeyPress(Char& Key) {
    TCustomEdit::KeyPress(Key);
    if (!IsMasked() || Key == 0 || ReadOnly()) return;
    if (Key == VK_BACK) {
        const int Start = SelStart(), Length = SelLength();
        if (Length > 0) {
            BlankRange(Start, Start + Length);
        } else {
            const int Prev = NextEditable(Start - 1, -1);
            if (Prev >= 0) BlankRange(Prev, Prev + 1);
        }
        Key = 0;
        return;
    }
    if (Key < 32) return;   // Return, Escape, Tab and shortcuts go on
    const int Start = SelStart(), Length = SelLength();
    const int Pos = NextEditable(Start, 1);
    Char Ch = Key;
    Key = 0;
    if (Pos < 0 || !MaskCharFits(FMask.Positions[size_t(Pos)], Ch)) {
        MessageBeep(0);
        return;
    }
    if (Length > 1) BlankRange(Start, Start + Length);
    Place(Pos, Ch);
}

void TCustomMaskEdit::DispatchMessage(TMessage& Message) {
    if (IsMasked() && Message.Msg == WM_PASTE && !ReadOnly()) {
        // Pasted characters are typed one after the other.
        String Clip;
        if (OpenClipboard(FHandle)) {
            if (HANDLE H = GetClipboardData(CF_UNICODETEXT)) {
                if (const auto* P = static_cast<const Char*>(GlobalLock(H))) Clip = P;
                GlobalUnlock(H);
            }
            CloseClipboard();
        }
        for (Char C : Clip) {
            Char K = C;
            KeyPress(K);
        }
        return;
    }
    if (IsMasked() && (Message.Msg == WM_CUT || Message.Msg == WM_CLEAR) && !ReadOnly()) {
        if (Message.Msg == WM_CUT) CopyToClipboard();
        const int Start = SelStart();
        BlankRange(Start, Start + SelLength());
        return;
    }
    TCustomEdit::DispatchMessage(Message);
}

void TCustomMaskEdit::ValidateEdit() {
    if (!IsMasked()) return;
    const String Shown = GetTextValue();
    for (size_t I = 0; I < FMask.Positions.size(); ++I) {
        const TMaskPosition& P = FMask.Positions[I];
        if (P.Code && P.Required && (I >= Shown.size() || Shown[I] == FMask.Blank || Shown[I] == u' ')) {
            if (HandleAllocated()) {
                SetFocus();
                SendMessageW(FHandle, EM_SETSEL, WPARAM(I), LPARAM(I));
            }
            throw EDBEditError(SMaskEditErr);
        }
    }
}

void TCustomMaskEdit::DoExit() {
    // An untouched value is not checked.
    if (IsMasked() && Modified()) ValidateEdit();
    TCustomEdit::DoExit();
}
