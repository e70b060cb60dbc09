// The dropdown edit's keyboard: the character filter of the edit types, the caret rules around
// prefix and suffix, the popup keys, the clipboard, and the window messages of the edit.
#include "drawing/KivUtil.h"
#include "dropdowns/KivDropDown.h"
#include "host/rtl/Strings.h"
#include "host/vcl/ControlsMessages.h"
#include "host/win/WinClipboard.h"
#include "host/win/Windows.h"

namespace {
bool CtrlDown() { return GetKeyState(VK_CONTROL) < 0; }
bool AltDown() { return GetKeyState(VK_MENU) < 0; }
bool IsDigit(Char C) { return C >= u'0' && C <= u'9'; }
bool IsHex(Char C) { return IsDigit(C) || (C >= u'A' && C <= u'F') || (C >= u'a' && C <= u'f'); }
bool IsAlnum(Char C) { return IsDigit(C) || (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z'); }
}  // namespace

int TKivCustomDropDown::IntegerLength(const String& Text) const {
    const String S = StripThousandSeparators(Text);
    const size_t D = S.find(GetDecimalSeparator());
    int L = D == String::npos ? int(S.size()) + 1 : int(D) + 1;
    const bool SignedType = FEditType == etNumeric || FEditType == etFloat || FEditType == etMoney;
    if (Signed && SignedType && S.find(u'-') != String::npos) --L;
    return L;
}

bool TKivCustomDropDown::DecimalsFull(const String& Value, int Caret) const {
    const int A = Caret - int(FPrefix.size());
    const int V = int(Value.size());
    if (FPrecision <= 0 || V - A > FPrecision) return false;
    const size_t D = Value.find(GetDecimalSeparator());
    if (D == String::npos || int(D) + 1 > A) return false;
    return V - int(D) - 1 >= FPrecision;
}

void TKivCustomDropDown::SignRule(int C) {
    const int P = int(FPrefix.size());
    String V = GetText();
    if (V.find(u'-') != String::npos) {
        V.erase(0, 1);
        SetRawText(FPrefix + V + FSuffix);
        const int NewC = (C > P && C > 0) ? C - 1 : P;
        SetSel(NewC, 0);
    } else {
        SetRawText(FPrefix + u"-" + V + FSuffix);
        SetSel(C + 1, 0);
    }
    SetModifiedState(true);
}

void TKivCustomDropDown::WMChar(TMessage& Message) {
    Char Key = Char(Message.WParam);
    if (!FEditorEnabled) return;
    const bool Ctrl = CtrlDown();
    const String V = GetText();
    const int P = int(FPrefix.size()), Caret = SelStart(), Sel = SelLength(), Vl = int(V.size());
    const Char DS = GetDecimalSeparator(), TS = GetThousandSeparator();
    // Typing over the whole value is reported as the change it is: no notification is dropped.
    if (Key == 13) {
        if (Ctrl) {
            Message.Result = 1;
            return;
        }
        Char K = 13;
        if (OnKeyPress) OnKeyPress(this, K);
        if (!DefaultHandling && FParent) {
            PostMessageW(FParent->Handle(), WM_KEYDOWN, VK_RETURN, 0);
            PostMessageW(FParent->Handle(), WM_KEYUP, VK_RETURN, 0);
        }
        return;
    }
    if (Key == 27) return;   // Escape belongs to the popup and the undo of the value
    if (Ctrl && (Key == 3 || Key == 22 || Key == 24)) {
        PassChar(Message);
        return;
    }
    if (Key == 8 && P > 0 && Caret <= P && Sel == 0) return;
    const bool SignedType = FEditType == etNumeric || FEditType == etFloat || FEditType == etMoney;
    const bool AllowedSign = Key == u'-' && Signed && SignedType;
    if (LengthLimit > 0 && IntegerLength(V) > LengthLimit && Sel == 0 && Key != 8 && Key != DS && !AllowedSign) {
        const size_t D = V.find(DS);
        const int DecimalPos = D == String::npos ? P + Vl + int(FSuffix.size()) + 1 : P + int(D) + 1;
        if (Caret < DecimalPos) return;
    }
    if (Key == 8) {
        PassChar(Message);
        return;
    }
    if (Ctrl && Key == 10) return;
    if (Key == u'-' && SignedType && !Signed) return;
    auto Accept = [&] {
        PassChar(Message);
        if (Modified()) SetModifiedState(true);
    };
    switch (FEditType) {
        case etString: case etPassword:
            SetModifiedState(true);
            Accept();
            return;
        case etNumeric:
            if (Key == u'-') {
                if (Sel == Vl && Vl > 0) {
                    SetRawText(FPrefix + u"-" + FSuffix);
                    SetSel(P + 1, 0);
                    SetModifiedState(true);
                } else {
                    SignRule(Caret);
                }
                return;
            }
            if (IsDigit(Key) || Key == 9 || Ctrl) Accept();
            return;
        case etFloat: case etMoney: {
            const bool Money = FEditType == etMoney;
            if (!Money && (Key == u',' || Key == u'.') && Key != DS && Key != TS) return;
            const bool Ok = IsDigit(Key) || Key == 9 || Key == u'-' || Key == DS || (!Money && Key == TS);
            if (!Ok) return;
            const String SelText = V.substr(size_t(std::max(0, Caret - P)), size_t(Sel));
            if (Key == DS && SelText.find(DS) == String::npos) {
                if (V.find(DS) != String::npos || FPrecision == 0) {
                    if (FPrecision > 0) SelectAfterDecimal();
                    return;
                }
            }
            if (Sel == 0 && DecimalsFull(V, Caret) && (IsDigit(Key) || Key == DS)) {
                if (IsDigit(Key) && Caret - P < Vl) SetSel(Caret, 1);
                else return;
            }
            if (Key == DS && V.empty() && Caret == P) {
                SetRawText(FPrefix + u"0" + String(1, DS) + FSuffix);
                SetSel(P + 2, 0);
                SetModifiedState(true);
                return;
            }
            if (Key == u'-') {
                if (Sel == 0) SignRule(Caret);
                return;
            }
            PassChar(Message);
            if (Money && Key != DS) {
                const String NewV = GetText();
                if (!NewV.empty() && NewV != u"-") {
                    if (Modified()) SetModifiedState(true);
                    UpdateMoneySeparators();
                }
            } else if (Modified()) {
                SetModifiedState(true);
            }
            return;
        }
        case etUppercase:
            Message.WParam = WPARAM(AnsiUpperCase(String(1, Key))[0]);
            Accept();
            return;
        case etLowerCase:
            Message.WParam = WPARAM(AnsiLowerCase(String(1, Key))[0]);
            Accept();
            return;
        case etMixedCase: {
            PassChar(Message);
            const int C = SelStart();
            SetRawText(FPrefix + CapitalizeWords(GetText()) + FSuffix);
            SetSel(C, 0);
            SetModifiedState(true);
            return;
        }
        case etRange: {
            if (!(IsDigit(Key) || Key == 9 || IsRangeSeparator(Key))) return;
            SetModifiedState(true);
            if (IsRangeSeparator(Key)) {
                const String T = RawText() + u" ";
                if (Caret <= P) return;
                if (IsRangeSeparator(T[size_t(Caret - 1)]) || IsRangeSeparator(T[size_t(Caret)])) return;
            }
            PassChar(Message);
            return;
        }
        case etHex:
            if (IsHex(Key) || Key == u'-' || Key == 9) {
                SetModifiedState(true);
                PassChar(Message);
            }
            return;
        case etAlphaNumeric:
            if (Key < 256 && (IsAlnum(Key) || Key == 9)) {
                SetModifiedState(true);
                PassChar(Message);
            }
            return;
        case etValidChars:
            if (ValidChars.find(Key) != String::npos) {
                SetModifiedState(true);
                PassChar(Message);
            }
            return;
    }
}

void TKivCustomDropDown::PopupKeyActions(WORD Key) {
    if (ReadOnly() && !FEditorEnabled) return;
    if (Key == VK_RETURN) DoHideDropDown(false);
    else if (Key == VK_ESCAPE) DoHideDropDown(true);
    else if (Key == VK_F4) {
        if (FDropDownForm && FDropDownForm->Visible()) DoHideDropDown(false);
        else DoShowDropDown();
    }
}

bool TKivCustomDropDown::WMKeyDown(TMessage& Message) {
    const WORD Key = WORD(Message.WParam);
    if (AltDown() && (Key == VK_UP || Key == VK_DOWN)) {
        if (FDroppedDown) DoHideDropDown(false);
        else DoShowDropDown();
        return true;
    }
    if (!FEditorEnabled && Enabled()) {
        PopupKeyActions(Key);
        return Key != VK_RETURN && Key != VK_ESCAPE;
    }
    if (CtrlDown() && (Key == VK_TAB || Key == VK_RETURN)) return false;
    if (Key == VK_RETURN && ReturnIsTab) {
        Message.WParam = VK_TAB;
        if (IsWindowVisible(FHandle)) PostMessageW(FHandle, WM_KEYDOWN, VK_TAB, 0);
    }
    const int P = int(FPrefix.size()), Vl = int(GetText().size());
    DWORD S = 0, E = 0;
    SendMessageW(FHandle, EM_GETSEL, reinterpret_cast<WPARAM>(&S), reinterpret_cast<LPARAM>(&E));
    const int Caret = SelStart(), Sel = SelLength();
    const bool Shift = GetKeyState(VK_SHIFT) < 0;
    if (Key == VK_RIGHT && !FSuffix.empty() && int(E) >= P + Vl && !Shift) return true;
    if (Key == VK_DELETE && !FSuffix.empty() && int(E) >= P + Vl && Sel == 0) return true;
    if (Key == VK_LEFT && !FPrefix.empty() && int(E) <= P) return true;
    if (Key == VK_END && !FSuffix.empty()) {
        if (Shift) SetSel(Caret, P + Vl - Caret);
        else SetSel(P + Vl, 0);
        return true;
    }
    if (Key == VK_HOME && !FPrefix.empty()) {
        if (Shift) SendMessageW(FHandle, EM_SETSEL, WPARAM(P + Vl), LPARAM(P));
        else SetSel(P, 0);
        return true;
    }
    if (Key == VK_BACK && !FPrefix.empty() && Caret <= P + 1 && Sel == 0 && Caret <= P) return true;
    if (Key == VK_DELETE && Caret >= P && LengthLimit > 0) {
        String V = GetText();
        const int A = Caret - P;
        if (Sel > 0) V.erase(size_t(A), size_t(Sel));
        else if (A < int(V.size())) V.erase(size_t(A), 1);
        if (IntegerLength(V) - 1 > LengthLimit) return true;
    }
    if (Key == VK_DELETE || Key == VK_BACK) SetModifiedState(true);
    return false;
}

void TKivCustomDropDown::KeyDown(WORD& Key, TShiftState Shift) {
    TCustomMaskEdit::KeyDown(Key, Shift);
}

void TKivCustomDropDown::KeyPress(Char& Key) {
    TCustomMaskEdit::KeyPress(Key);
    if (Key == 13) Key = 0;   // the multi-line window never takes a line break
}

void TKivCustomDropDown::WMPaste() {
    if (ReadOnly() || !FEditorEnabled) return;
    if (!OpenClipboard(FHandle)) return;
    String Clip;
    if (HANDLE H = GetClipboardData(CF_UNICODETEXT)) {
        if (auto* Txt = static_cast<const Char*>(GlobalLock(H))) {
            Clip = Txt;
            GlobalUnlock(H);
        }
    }
    CloseClipboard();
    if (Clip.empty()) return;
    const String V = GetText();
    const int P = int(FPrefix.size());
    const int A = std::clamp(SelStart() - P, 0, int(V.size()));
    const int L = std::min(SelLength(), int(V.size()) - A);
    String N = V;
    N.replace(size_t(A), size_t(L), Clip);
    const int NewStart = P + A, NewLen = L > 0 ? int(Clip.size()) : 0;
    const int NewCaret = L > 0 ? NewStart : NewStart + int(Clip.size());
    bool Allow = true;
    if (OnClipboardPaste) OnClipboardPaste(this, N, Allow);
    if (!Allow) return;
    if (MaxLength() > 0 && int(Clip.size() + V.size()) - L > MaxLength()) return;
    const bool NoMinus = Signed || N.find(u'-') == String::npos;
    const int K = GetNumberKind(N);
    switch (FEditType) {
        case etString: case etPassword: SetText(N); break;
        case etNumeric:
            // A sign is only a sign at the start.
            if (K == 0 && NoMinus && N.find(u'-', 1) == String::npos) {
                SetText(N);
                SetModifiedState(true);
            }
            break;
        case etFloat: case etMoney:
            if (K <= 1 && !(FPrecision == 0 && Clip.find(GetDecimalSeparator()) != String::npos) && NoMinus &&
                N.find(u'-', 1) == String::npos) {
                SetText(N);
                SetFloatValue(GetFloatValue());
                SetModifiedState(true);
            }
            break;
        case etUppercase: SetText(AnsiUpperCase(N)); break;
        case etLowerCase: SetText(AnsiLowerCase(N)); break;
        case etMixedCase: SetText(CapitalizeWords(N)); break;
        case etAlphaNumeric: case etValidChars: {
            bool Ok = true;
            for (Char C : N) Ok = Ok && (FEditType == etAlphaNumeric ? IsAlnum(C) : ValidChars.find(C) != String::npos);
            if (Ok) {
                SetText(N);
                SetModifiedState(true);
            }
            break;
        }
        default: break;
    }
    if (FEditType == etMoney && GetText().size() > 3) SelectAll();
    else SetSel(NewCaret == NewStart ? NewStart : NewCaret, NewLen);
    if (FEditType == etString || FEditType == etUppercase || FEditType == etMixedCase || FEditType == etLowerCase ||
        FEditType == etPassword)
        SetModifiedState(true);
}

void TKivCustomDropDown::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_CHAR: WMChar(Message); return;
        case WM_KEYDOWN: case WM_SYSKEYDOWN: {
            if (WMKeyDown(Message)) {
                Message.Result = 0;
                return;
            }
            const WORD Key = WORD(Message.WParam);
            if (Key == VK_ESCAPE && !FDroppedDown && FEditType != etPassword) {
                // Escape with the popup closed selects the value and clears the modified state.
                SelectAll();
                SetModifiedState(false);
                return;
            }
            TCustomMaskEdit::DispatchMessage(Message);
            if (Key == VK_DELETE && FEditType == etMoney) UpdateMoneySeparators();
            if (!FPrefix.empty() && SelStart() < int(FPrefix.size())) SetSel(int(FPrefix.size()), 0);
            if (FEditorEnabled) PopupKeyActions(Key);
            return;
        }
        case WM_GETDLGCODE:
            TCustomMaskEdit::DispatchMessage(Message);
            Message.Result &= ~LRESULT(DLGC_WANTALLKEYS | DLGC_WANTTAB);
            if (FDroppedDown) Message.Result |= DLGC_WANTALLKEYS;   // Return and Escape close the popup
            return;
        case CN_COMMAND:
            if (HIWORD(Message.WParam) == EN_CHANGE && FBlockChange) {
                FBlockChange = false;
                return;
            }
            TCustomMaskEdit::DispatchMessage(Message);
            return;
        case WM_PASTE: WMPaste(); return;
        case WM_CUT:
            if (!FEditorEnabled || ReadOnly()) return;
            {
                bool Allow = true;
                if (OnClipboardCut) OnClipboardCut(this, SelText(), Allow);
                if (Allow) TCustomMaskEdit::DispatchMessage(Message);
            }
            return;
        case WM_COPY: {
            bool Allow = true;
            if (OnClipboardCopy) OnClipboardCopy(this, SelText(), Allow);
            if (Allow) TCustomMaskEdit::DispatchMessage(Message);
            return;
        }
        case WM_SETFOCUS:
            TCustomMaskEdit::DispatchMessage(Message);
            if (FEditorEnabled) {
                FOldString = GetText();
                if (AutoSelect()) SelectAll();
                else if (FEditType == etFloat || FEditType == etMoney) SelectBeforeDecimal();
            } else {
                HideCaret(FHandle);
                Invalidate();
            }
            return;
        case WM_KILLFOCUS:
            FocusLost();
            TCustomMaskEdit::DispatchMessage(Message);
            if (!FEditorEnabled) Invalidate();
            return;
        case CM_ENTER:
            TCustomMaskEdit::DispatchMessage(Message);
            SetEditRect();
            UpdateBorder();
            return;
        case CM_EXIT:
            TCustomMaskEdit::DispatchMessage(Message);
            UpdateBorder();
            return;
        case WM_LBUTTONDOWN:
            TCustomMaskEdit::DispatchMessage(Message);
            if (!FEditorEnabled) DoDropDownClick();
            return;
        case WM_LBUTTONUP:
            TCustomMaskEdit::DispatchMessage(Message);
            if (!FPrefix.empty() && SelStart() < int(FPrefix.size())) SelectAll();
            if (!FSuffix.empty()) {
                const int End = int(FPrefix.size() + GetText().size());
                if (SelStart() > End) SetSel(End, 0);
                else if (SelStart() + SelLength() > End) SetSel(SelStart(), End - SelStart());
            }
            return;
        case WM_SIZE:
            TCustomMaskEdit::DispatchMessage(Message);
            ResizeControl();
            return;
        case CM_ENABLEDCHANGED:
            TCustomMaskEdit::DispatchMessage(Message);
            if (FButton) FButton->SetEnabled(Enabled());
            return;
        case EM_SETREADONLY:
            // The drop button shows a read-only value as disabled.
            TCustomMaskEdit::DispatchMessage(Message);
            if (FButton) FButton->Invalidate();
            return;
        case WM_PAINT:
            TCustomMaskEdit::DispatchMessage(Message);
            DrawEditContent();
            DrawBorder();
            return;
        default: TCustomMaskEdit::DispatchMessage(Message); return;
    }
}
