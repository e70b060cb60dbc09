// The typed edit's key filter: what each edit type lets through of the typed characters, and
// what it rewrites (signs, thousands separators, decimals, name capitals).
#include "editors/KivEdit.h"
#include "host/rtl/Strings.h"

namespace {
bool IsDigit(Char C) { return C >= u'0' && C <= u'9'; }
bool CtrlDown() { return GetKeyState(VK_CONTROL) < 0; }
}  // namespace

void TKivEdit::PassChar(TMessage& Message) { TCustomEdit::DispatchMessage(Message); }

void TKivEdit::SignToggle(int P, int L, bool FloatKind) {
    if (FloatKind && L != 0) return;
    String V = Text();
    const int Lp = Length(FPrefix);
    const int16_t KeptPrecision = FPrecision;
    if (FloatKind) FPrecision = 0;
    if (Pos(u"-", V) > 0) {
        V.erase(0, 1);
        SetDisplayText(FPrefix + V + FSuffix);
        const int C = (P > Lp && P > 0) ? P - 1 : Lp;
        SendMessageW(FHandle, EM_SETSEL, WPARAM(C), C);
        if (FloatKind) SetModified(true);
    } else {
        V = u"-" + V;
        SetDisplayText(FPrefix + V + FSuffix);
        SendMessageW(FHandle, EM_SETSEL, WPARAM(P + 1), P + 1);
        SetModified(true);
    }
    FPrecision = KeptPrecision;
}

void TKivEdit::WMChar(TMessage& Message) {
    Char Key = Char(Message.WParam);
    const bool Ctrl = CtrlDown();
    const String V = Text();
    const int P = SelStart(), L = SelLength(), Lp = Length(FPrefix);
    const Char DS = EditDecimalSeparator(), TS = EditThousandSeparator();
    const bool SignedType = FEditType == etNumeric || FEditType == etFloat || FEditType == etMoney;

    // Return and Escape
    if (Key == 13) {
        if (Ctrl) {
            Message.Result = 1;
            return;
        }
        Char K = 13;
        if (OnKeyPress) OnKeyPress(this, K);
        if (!FDefaultHandling && FParent) {
            PostMessageW(FParent->Handle(), WM_KEYDOWN, VK_RETURN, 0);
            TCustomForm* Form = GetParentForm(this);
            if (!(Form && Form->KeyPreview())) PostMessageW(FParent->Handle(), WM_KEYUP, VK_RETURN, 0);
        }
        return;
    }
    if (Key == 27) {
        if (!FDefaultHandling && FParent) {
            TCustomForm* Form = GetParentForm(this);
            if (Form && Form->KeyPreview()) {
                PassChar(Message);
                return;
            }
            PostMessageW(FParent->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
            PostMessageW(FParent->Handle(), WM_KEYUP, VK_ESCAPE, 0);
        }
        PassChar(Message);
        return;
    }
    if (Ctrl) {
        if (Key == 1) {
            SelectAll();
            return;
        }
        if (Key == 3 || Key == 22 || Key == 24) {
            // Through the clipboard messages, so the handlers and the paste filter see them.
            Perform(Key == 3 ? WM_COPY : Key == 22 ? WM_PASTE : WM_CUT, 0, 0);
            return;
        }
    }
    if (FExcelStyleDecimalSeparator && (Message.LParam & 0x00400000) && (Key == u'.' || Key == u','))
        Message.WParam = WPARAM(Key = DS);
    if (Key == 8 && !FPrefix.empty() && P <= Lp && L == 0) return;
    if (FLengthLimit > 0 && IntegerLength(this, V) > FLengthLimit && L == 0) {
        const int D = Pos(String(1, DS), V);
        const bool BeforeDecimal = D == 0 || P < Lp + D;
        const bool AllowedMinus = Key == u'-' && FSigned && SignedType;
        if (BeforeDecimal && Key != 8 && Key != DS && !AllowedMinus) return;
    }
    if (Key == 8) {
        const bool Removes = L > 0 || P > Lp;
        const bool NewModified = Removes || FIsModified;
        SetModified(NewModified);
        PassChar(Message);
        if (FEditType == etMoney) ReformatThousands();
        SetModified(NewModified);
        return;
    }
    if (Ctrl && Key == 10) return;
    if (Key == u'-' && SignedType && !FSigned) return;

    bool Passed = false;   // the subsection handed the character to the edit already
    switch (FEditType) {
        case etString: case etPassword:
            SetModified(true);
            PassChar(Message);
            Passed = true;
            break;
        case etNumeric:
            if (Key == u'-') {
                if (L == Length(V)) {
                    SetDisplayText(FPrefix + u"-" + FSuffix);
                    SendMessageW(FHandle, EM_SETSEL, WPARAM(Lp + 1), Lp + 1);
                    FBlockChange = false;
                    return;
                }
                SignToggle(P, L, false);
                if (Pos(u"-", Text()) == 0) SendMessageW(FHandle, EM_SETSEL, WPARAM(SelStart()), SelStart());
                return;
            }
            if (Key == 9 || Key == 13 || IsDigit(Key) || GetKeyState(VK_LCONTROL) < 0 || GetKeyState(VK_RCONTROL) < 0) {
                PassChar(Message);
                Passed = true;
            }
            break;
        case etFloat: case etMoney: {
            const bool Money = FEditType == etMoney;
            if (!Money) {
                if (Key == u',' && DS != u',' && TS != u',') return;
                if (Key == u'.' && DS != u'.' && TS != u'.') return;
            }
            const bool Goes = Key == 9 || Key == 13 || Key == u'-' || IsDigit(Key) ||
                              (Money ? Key == DS : (Key == u',' || Key == u'.'));
            if (!Goes) break;
            const String Sel = Copy(DisplayText(), P + 1, L);
            const bool HasDS = Pos(String(1, DS), V) > 0;
            if (Key == DS) {
                if (!Money && Pos(String(1, DS), Sel) == 0 && (HasDS || FPrecision == 0)) {
                    if (FPrecision > 0) SelectAfterDecimal();
                    return;
                }
                if (Money && (HasDS || FPrecision == 0)) {
                    if (FPrecision > 0) {
                        if (L == Length(V) && !V.empty()) SetText(u"0");
                        SelectAfterDecimal();
                    }
                    FBlockChange = false;
                    return;
                }
            }
            if (!Money && Key == u',' && Pos(u",", V) > 0 && Pos(u",", Sel) == 0 && TS != u',') return;
            if ((Key == TS || Key == DS) && ThousandSeparatorMisplaced(this, V, P)) return;
            if (DecimalsFull(this, V, P) && (IsDigit(Key) || Key == DS) && L == 0) {
                const int D = Pos(String(1, DS), V);
                const bool RightOfDS = D > 0 && P - Lp >= D;
                if (FPrecision > 0 && RightOfDS && IsDigit(Key) && P - Lp < Length(V)) {
                    SendMessageW(FHandle, EM_SETSEL, WPARAM(P), P + 1);
                } else {
                    return;
                }
            }
            if (P == 0 && V.empty() && Key == DS) {
                SetDisplayText(FPrefix + u"0" + String(1, DS) + FSuffix);
                SendMessageW(FHandle, EM_SETSEL, WPARAM(Lp + 2), Lp + 2);
                SetModified(true);
                return;
            }
            if (Key == u'-' && L == 0) {
                SignToggle(P, L, true);
                return;
            }
            PassChar(Message);
            Passed = true;
            if (Money) {
                const String NewV = Text();
                if (!NewV.empty() && NewV != u"-" && Key != DS) {
                    if (TCustomEdit::Modified()) SetModified(true);
                    ReformatThousands();
                }
            }
            break;
        }
        case etUppercase: case etLowerCase: {
            const String One(1, Key);
            Message.WParam = WPARAM((FEditType == etUppercase ? AnsiUpperCase(One) : AnsiLowerCase(One))[0]);
            PassChar(Message);
            Passed = true;
            break;
        }
        case etMixedCase: {
            PassChar(Message);
            Passed = true;
            SetDisplayText(FPrefix + CapitalizeName(Text()) + FSuffix);
            SendMessageW(FHandle, EM_SETSEL, WPARAM(P + 1), P + 1);
            break;
        }
        case etRange: {
            if (!(Key == 9 || Key == 13 || IsDigit(Key) || IsRangeSeparator(Key))) break;
            SetModified(true);
            if (IsRangeSeparator(Key)) {
                const String D = DisplayText();
                const Char Before = P >= 1 && P <= Length(D) ? D[size_t(P - 1)] : u' ';
                const int After = P + L;
                const Char Next = After < Length(D) ? D[size_t(After)] : u' ';
                if (P <= Lp || IsRangeSeparator(Before) || IsRangeSeparator(Next)) break;
            }
            PassChar(Message);
            Passed = true;
            break;
        }
        case etHex:
            if (Key == 9 || Key == 13 || Key == u'-' || IsDigit(Key) || (Key >= u'A' && Key <= u'F') ||
                (Key >= u'a' && Key <= u'f')) {
                SetModified(true);
                PassChar(Message);
                Passed = true;
            }
            break;
        case etAlphaNumeric:
            if (Key == 9 || Key == 13 || IsDigit(Key) || (Key >= u'A' && Key <= u'Z') || (Key >= u'a' && Key <= u'z')) {
                SetModified(true);
                PassChar(Message);
                Passed = true;
            }
            break;
        case etValidChars:
            if (Pos(String(1, Key), FValidChars) > 0) {
                SetModified(true);
                PassChar(Message);
                Passed = true;
            }
            break;
    }
    (void)Passed;

    // Tail
    if (FTabOnFullLength && FLengthLimit > 0 && IntegerLength(this, Text()) > FLengthLimit && SelLength() == 0 &&
        SelStart() == FLengthLimit + Lp) {
        if (TCustomForm* Form = GetParentForm(this)) Form->SelectNext(this, true, true);
    }
    if (TCustomEdit::Modified()) SetModified(true);
}
