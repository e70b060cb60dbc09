// The typed edit's key-down rules (the caret kept out of prefix and suffix, the integer part
// limited on deletion), Escape and Return for the form, the paste filter, and what focus entry and
// exit do to the value, the colours, the width and the alignment.
#include "editors/KivEdit.h"
#include "host/platform/PlatformClipboard.h"
#include "host/rtl/Strings.h"
#include "host/vcl/Forms.h"

namespace {
bool ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }
bool ControlDown() { return GetKeyState(VK_CONTROL) < 0; }
bool AllIn(const String& S, const std::function<bool(Char)>& Ok) {
    for (Char C : S)
        if (!Ok(C)) return false;
    return true;
}
}  // namespace

void TKivEdit::WMKeyDown(TMessage& Message) {
    WORD Key = WORD(Message.WParam);
    const String V = Text();
    const int Lp = Length(FPrefix), E = Lp + Length(V);
    DWORD SelS = 0, SelE = 0;
    SendMessageW(FHandle, EM_GETSEL, reinterpret_cast<WPARAM>(&SelS), reinterpret_cast<LPARAM>(&SelE));
    const int P = int(SelS), L = int(SelE - SelS), End = int(SelE);
    auto Done = [&] {
        Message.WParam = 0;
        Message.Result = 0;
    };
    if (Key == VK_UP || Key == VK_DOWN) {
        // No caret move: only the key event.
        if (OnKeyDown) OnKeyDown(this, Key, KeyDataToShiftState(Message.LParam));
        Message.Result = 1;
        return;
    }
    if ((Key == VK_TAB || Key == VK_RETURN) && ControlDown()) {
        TCustomEdit::DispatchMessage(Message);
        return;
    }
    if (Key == VK_RETURN && FReturnIsTab) {
        Key = VK_TAB;
        Message.WParam = VK_TAB;
        if (IsWindowVisible(FHandle))
            if (TCustomForm* Form = GetParentForm(this)) Form->SelectNext(this, true, true);
    }
    if (Key == VK_RIGHT && !FSuffix.empty() && End >= E) return Done();
    if (Key == VK_DELETE && !FSuffix.empty()) {
        if (End >= E && L == 0) return Done();
        SetModified(true);
    }
    if (Key == VK_LEFT && !FPrefix.empty() && End <= Lp && !ShiftDown()) return Done();
    if (Key == VK_END && !FSuffix.empty()) {
        if (ShiftDown()) SendMessageW(FHandle, EM_SETSEL, P, E);
        else SendMessageW(FHandle, EM_SETSEL, E, E);
        return Done();
    }
    if (Key == VK_HOME && !FPrefix.empty()) {
        if (ShiftDown()) SendMessageW(FHandle, EM_SETSEL, E, Lp);
        else SendMessageW(FHandle, EM_SETSEL, Lp, Lp);
        return Done();
    }
    if (Key == VK_BACK && !FPrefix.empty()) {
        if (P <= Lp + 1) {   // the deletion itself is the character filter's
            WORD K = Key;
            if (OnKeyDown) OnKeyDown(this, K, TShiftState());
            return Done();
        }
        SetModified(true);
    }
    if (Key == VK_DELETE && P >= Lp) {
        String After = V;
        const int At = std::clamp(P - Lp, 0, Length(V));
        After.erase(size_t(At), size_t(L > 0 ? std::min(L, Length(V) - At) : std::min(1, Length(V) - At)));
        if (FLengthLimit > 0 && IntegerLength(this, After) - 1 > FLengthLimit) return Done();
        SetModified(true);
    }
    TCustomEdit::DispatchMessage(Message);
    if (Key == VK_DELETE && FEditType == etMoney) ReformatThousands();
    if (!FPrefix.empty() && SelStart() < Lp) SendMessageW(FHandle, EM_SETSEL, Lp, Lp);
}

void TKivEdit::LimitCaretAfterClick() {
    const int Lp = Length(FPrefix), E = Lp + Length(Text());
    DWORD S = 0, End = 0;
    SendMessageW(FHandle, EM_GETSEL, reinterpret_cast<WPARAM>(&S), reinterpret_cast<LPARAM>(&End));
    if (!FPrefix.empty() && int(S) < Lp) {
        SendMessageW(FHandle, EM_SETSEL, Lp, E);
        return;
    }
    if (FSuffix.empty()) return;
    if (int(S) > E) SendMessageW(FHandle, EM_SETSEL, E, E);
    else if (int(End) > E) SendMessageW(FHandle, EM_SETSEL, S, E);
}

void TKivEdit::CMWantSpecialKey(TMessage& Message) {
    TCustomForm* Form = GetParentForm(this);
    if (!Form) return;
    const bool Preview = Form->KeyPreview();
    if (Message.WParam == VK_ESCAPE && FCanUndo && !Preview) {
        SetText(FOrigText);
        SelectAll();
        if (FFocusFontColor != clNone) Font()->SetColor(FFocusFontColor);
        SetModified(false);
        Message.WParam = 0;
        Message.Result = 0;
        if (FParent && FDefaultHandling) {
            PostMessageW(FParent->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
            PostMessageW(FParent->Handle(), WM_KEYUP, VK_ESCAPE, 0);
        }
    } else if (Message.WParam == VK_RETURN && FDefaultHandling && !Preview && FParent && FParent->HandleAllocated() &&
               GetFocus() == FParent->Handle()) {
        PostMessageW(FParent->Handle(), WM_KEYDOWN, VK_RETURN, 0);
        PostMessageW(FParent->Handle(), WM_KEYUP, VK_RETURN, 0);
    }
    TCustomEdit::DispatchMessage(Message);
}

// ---- the paste filter

void TKivEdit::PasteFiltered() {
    if (ReadOnly()) return;
    String Clip;
    if (!Platform::ClipboardText(Clip)) return;
    if (size_t Cr = Clip.find_first_of(u"\r\n"); Cr != String::npos) Clip.erase(Cr);
    const String V = Text();
    const int Lp = Length(FPrefix);
    const int P = SelStart(), L = SelLength();
    const int At = std::clamp(P - Lp, 0, Length(V));
    String New = V;
    New.replace(size_t(At), size_t(std::min(L, Length(V) - At)), Clip);
    const int NewSelStart = L > 0 ? P : P + Length(Clip), NewSelLen = L > 0 ? Length(Clip) : 0;
    bool Allow = true;
    if (OnClipboardPaste) OnClipboardPaste(this, New, Allow);
    if (!Allow) return;
    if (MaxLength() > 0 && Length(Clip) + Length(V) - L > MaxLength()) return;
    const bool Sign = FSigned || New.find(u'-') == String::npos;
    auto Take = [&](const String& T, bool Mod) {
        SetText(T);
        if (Mod) SetModified(true);
    };
    switch (FEditType) {
        case etString: case etPassword: Take(New, true); break;
        case etNumeric:
            if (ClassifyNumber(New) == nkInteger && Sign) Take(New, true);
            break;
        case etFloat: case etMoney: {
            const String T = Trim(New);
            const TNumberKind K = ClassifyNumber(T);
            if ((K == nkInteger || K == nkDecimal) && (FPrecision > 0 || Clip.find(EditDecimalSeparator()) == String::npos) &&
                (FSigned || T.find(u'-') == String::npos)) {
                SetText(T);
                SetFloatValue(FloatValue());
                SetModified(true);
            }
            break;
        }
        case etUppercase: Take(UpperCase(New), true); break;
        case etLowerCase: Take(LowerCase(New), true); break;
        case etMixedCase: Take(CapitalizeName(New), true); break;
        case etRange: break;
        case etHex:
            if (ClassifyNumber(New) == nkInteger || ClassifyNumber(New) == nkHex) Take(New, false);
            break;
        case etAlphaNumeric:
            if (AllIn(New, [](Char C) { return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z') || (C >= u'0' && C <= u'9'); }))
                Take(New, true);
            break;
        case etValidChars:
            if (AllIn(New, [this](Char C) { return FValidChars.find(C) != String::npos; })) Take(New, true);
            break;
    }
    if (FEditType == etMoney && Length(Text()) > 3) SelectAll();
    else SendMessageW(FHandle, EM_SETSEL, NewSelStart, NewSelStart + NewSelLen);
    if (FTabOnFullLength && FLengthLimit > 0 && FLengthLimit == Length(Text()) && FParent)
        if (TCustomForm* Form = GetParentForm(this)) Form->SelectNext(this, true, true);
}

// ---- focus

void TKivEdit::FocusEntered() {
    FOrigText = Text();
    if (FFocusLabel) UpdateLabel();
    // The new window of an alignment change takes the focus again: it is not a new entry.
    if (FAlignChanging) return;
    if (FFocusWidthInc > 0) SetWidth(Width() + FFocusWidthInc);
    FOldEditAlign = FEditAlign;
    if (FFocusAlign != eaDefault && FFocusAlign != FEditAlign) {
        FAlignChanging = true;
        SetEditAlign(FFocusAlign);
        FAlignChanging = false;
    }
}

void TKivEdit::FocusLeft() {
    if (FAlignChanging) return;
    const String V = Text();
    if (FFocusLabel && FLabel) {
        TFontStyles S = FLabel->Font()->Style();
        S.Exclude(fsBold);
        FLabel->Font()->SetStyle(S);
        PlaceLabel();
    }
    const bool FloatKind = FEditType == etFloat || FEditType == etMoney;
    if (FloatKind && FPrecision > 0 && !(V.empty() && FAllowNumericNullValue)) {
        const bool WasModified = FIsModified;
        SetFloatValue(FloatValue());
        SetModified(WasModified);
    }
    if (FEditType == etNumeric && V.empty() && !FAllowNumericNullValue) SetText(u"0");
    if (FloatKind && Text().empty() && !FAllowNumericNullValue) {
        SetFloatValue(0);
        SetModified(true);
    }
    Validate(Text());
    AddToHistory();
    if (FFocusWidthInc > 0) SetWidth(Width() - FFocusWidthInc);
    if (FFocusAlign != eaDefault && FOldEditAlign != FEditAlign) {
        FAlignChanging = true;
        SetEditAlign(FOldEditAlign);
        FAlignChanging = false;
    }
}
