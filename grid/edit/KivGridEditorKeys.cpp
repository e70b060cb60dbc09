// The shared steps of the special editors' key protocol and their character filters.
#include "grid/edit/KivGridEditorKeys.h"
#include <algorithm>
#include "host/rtl/DateFormat.h"
#include "host/rtl/FormatSettings.h"
#include "host/win/WinClipboard.h"

namespace KivGridEdit {

bool CommitText(TKivStringGrid& Grid, const String& Text) {
    Grid.SetCurrentCell(Text);
    return Grid.ValidateCell(Text);
}

void FocusGrid(TKivStringGrid& Grid) {
    if (Grid.CanFocus()) Grid.SetFocus();
}

void CloseToGrid(TKivStringGrid& Grid) {
    Grid.HideInplaceEdit();
    FocusGrid(Grid);
}

bool TabAfterCommit(TKivStringGrid& Grid, TShiftState Shift) {
    if (Grid.Options().Contains(goTabs)) {
        CloseToGrid(Grid);
        Grid.NavigateOnEditKey(Shift.Contains(ssShift));
        return true;
    }
    if (Grid.HandleAllocated()) PostMessageW(Grid.Handle(), WM_KEYDOWN, VK_TAB, 0);
    return false;
}

void LeaveByKey(TKivStringGrid& Grid, WORD Key, TShiftState Shift, bool Reopen) {
    Grid.DoneInplaceEdit(Key, Shift);
    TNavigation* N = Grid.Navigation();
    if (Reopen && N->AdvanceOnEnter && N->AdvanceAutoEdit) Grid.ShowInplaceEdit();
}

TShiftState KeyShift() {
    TShiftState S;
    if (GetKeyState(VK_SHIFT) < 0) S.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) S.Include(ssCtrl);
    if (GetKeyState(VK_MENU) < 0) S.Include(ssAlt);
    return S;
}

bool NumericCharAllowed(Char Ch, const String& Text, int SelStart, int SelLength) {
    (void)SelLength;
    if (Ch == 8 || Ch == 9 || Ch == 13 || Ch == 27 || (Ch >= u'0' && Ch <= u'9')) return true;
    if (Ch == u'-' && Text.find(u'-') == String::npos && SelStart == 0) return true;
    MessageBeep(0);
    return false;
}

bool FloatCharAllowed(Char Ch, const String& Text, int SelStart, int SelLength, bool Ctrl, bool AllowMinus) {
    const Char Dec = FormatSettings.DecimalSeparator, Thou = FormatSettings.ThousandSeparator;
    const bool Candidate = Ch == 8 || Ch == 9 || Ch == 13 || Ch == 27 || (Ch >= u'0' && Ch <= u'9') || Ch == u',' ||
                           Ch == u'.' || (Ch == u'-' && AllowMinus);
    if (!Candidate) return Ctrl;
    const size_t S = size_t(std::clamp(SelStart, 0, int(Text.size())));
    const size_t E = std::min(Text.size(), S + size_t(std::max(SelLength, 0)));
    if (Ch == Dec) {
        const String Outside = Text.substr(0, S) + Text.substr(E);
        return Outside.find(Dec) == String::npos;
    }
    if (Ch == Thou) return false;
    if (Ch == u'-') {
        if (S == 0 && Text.find(u'-') == String::npos) return true;
        if (Text.substr(S, E - S).find(u'-') != String::npos) return true;
        MessageBeep(0);
        return false;
    }
    return true;
}

int ReadLeadingInt(const String& Text) {
    size_t I = 0;
    while (I < Text.size() && (Text[I] == u' ' || Text[I] == u'\t')) ++I;
    bool Neg = false;
    if (I < Text.size() && (Text[I] == u'-' || Text[I] == u'+')) Neg = Text[I++] == u'-';
    int Base = 10;
    if (I < Text.size() && Text[I] == u'$') {
        Base = 16;
        ++I;
    } else if (I + 1 < Text.size() && Text[I] == u'0' && (Text[I + 1] == u'x' || Text[I + 1] == u'X')) {
        Base = 16;
        I += 2;
    }
    long long V = 0;
    for (; I < Text.size(); ++I) {
        const Char C = Text[I];
        int D = -1;
        if (C >= u'0' && C <= u'9') D = C - u'0';
        else if (Base == 16 && C >= u'a' && C <= u'f') D = C - u'a' + 10;
        else if (Base == 16 && C >= u'A' && C <= u'F') D = C - u'A' + 10;
        if (D < 0) break;
        V = V * Base + D;
        if (V > 0x7FFFFFFFLL) {
            V = 0x7FFFFFFFLL;
            break;
        }
    }
    return int(Neg ? -V : V);
}

TDateTime ReadDateTime(const String& Text, TDateTime Fallback) {
    TDateTime V = 0;
    if (Text.empty()) return Fallback;
    if (TryStrToDateTime(Text, V) || TryStrToDate(Text, V) || TryStrToTime(Text, V)) return V;
    return Fallback;
}

bool ClipboardText(HWND Owner, String& Text) {
    Text.clear();
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) && !IsClipboardFormatAvailable(CF_TEXT)) return false;
    if (!OpenClipboard(Owner)) return false;
    if (HANDLE H = GetClipboardData(CF_UNICODETEXT))
        if (const auto* P = static_cast<const char16_t*>(GlobalLock(H))) {
            Text = P;
            GlobalUnlock(H);
        }
    CloseClipboard();
    return true;
}

bool DatePickerAvailable() { return true; }

}  // namespace KivGridEdit
