// The spin edit's keys and characters, focus, loading and its layout beside the button pair.
#include "editors/KsgSpin.h"
#include "host/rtl/DateFormat.h"
#include "host/rtl/FormatSettings.h"

void TKsgSpinEdit::SetDirection(TSpinDirection Value) {
    FDirection = Value;
    FButton->SetDirection(Value);
    ForceLayout();
}

void TKsgSpinEdit::ForceLayout() {
    SetWidth(Width() + 1);
    SetWidth(Width() - 1);
}

void TKsgSpinEdit::SetEditAlign(ksgspin::TEditAlign Value) {
    FEditAlign = Value;
    if (HandleAllocated()) RecreateWnd();
}

void TKsgSpinEdit::SetSpinFlat(bool Value) {
    FButton->UpButton()->SetFlat(Value);
    FButton->DownButton()->SetFlat(Value);
    FSpinFlat = Value;
}

void TKsgSpinEdit::SetSpinTransparent(bool Value) {
    FButton->UpButton()->SetTransparent(Value);
    FButton->DownButton()->SetTransparent(Value);
    FSpinTransparent = Value;
    ForceLayout();
}

void TKsgSpinEdit::SetIsWinXP(bool Value) {
    FIsWinXP = Value;
    FButton->SetIsWinXP(Value);
}

// ---- the character filter

bool TKsgSpinEdit::IsValidChar(Char& Key) {
    if (Key == 8) return FEditorEnabled;
    const TFormatSettings& FS = FormatSettings;
    const String T = Text();
    const String Sel = HandleAllocated() ? SelText() : String();
    const int Caret = HandleAllocated() ? SelStart() : 0;
    bool Ok = Key == FS.DecimalSeparator || Key == FS.ThousandSeparator || Key == FS.TimeSeparator ||
              Key == FS.DateSeparator || ksgspin::IsNumberChar(Key) || Key == u'-' || (Key < 32 && Key != 13);
    auto SeparatorOfOtherKind = [&](Char Sep, TKsgSpinType Own) {
        if (Key != Sep || FSpinType == Own) return;
        if (Sep == FS.DecimalSeparator || Sep == FS.ThousandSeparator || Sep == u'-' || Sep == u'+')
            Ok = Ok && (FSpinType == sptNormal || FSpinType == sptFloat);
        else
            Ok = false;
    };
    SeparatorOfOtherKind(FS.TimeSeparator, sptTime);
    SeparatorOfOtherKind(FS.DateSeparator, sptDate);
    if (Key == u'-') {
        const bool HasMinus = T.find(u'-') != String::npos;
        if (!HasMinus || Sel.find(u'-') != String::npos) Ok = Ok && Caret == 0;
        else Ok = false;
    }
    switch (FSpinType) {
        case sptNormal: Ok = Ok && (ksgspin::IsNumberChar(Key) || Key == u'-'); break;
        case sptFloat:
            if (Key != 27 && Key != 13 && Key != 8) {
                if (Key == FS.ThousandSeparator) Ok = false;
                if (Key == FS.DecimalSeparator && T.find(Key) != String::npos && Sel.find(Key) == String::npos) Ok = false;
                const size_t D = T.find(FS.DecimalSeparator);
                const int DPos = D == String::npos ? 0 : int(D) + 1;
                if (FPrecision > 0 && DPos > 0 && Caret >= DPos && Sel.empty() && Ok &&
                    int(T.size()) >= DPos + FPrecision)
                    Ok = false;
            }
            break;
        case sptTime:
            if (Key == FS.TimeSeparator && std::count(T.begin(), T.end(), FS.TimeSeparator) >= 2) Ok = false;
            break;
        case sptDate: break;
    }
    if (!FEditorEnabled) Ok = Ok && Key < 32;
    return Ok;
}

// ---- keys and messages

void TKsgSpinEdit::KeyDown(WORD& Key, TShiftState Shift) {
    if (Key == VK_RETURN && ReturnIsTab) {
        Key = VK_TAB;
        PostMessageW(Handle(), WM_KEYDOWN, VK_TAB, 0);
    }
    if (Key == VK_DELETE && !FEditorEnabled) Key = 0;
    TCustomMaskEdit::KeyDown(Key, Shift);
}

void TKsgSpinEdit::KeyPress(Char& Key) {
    if (!IsValidChar(Key)) {
        Key = 0;
        MessageBeep(0);
    }
    if (Key != 0) TCustomMaskEdit::KeyPress(Key);
}

void TKsgSpinEdit::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_KEYDOWN:
            switch (Message.WParam) {
                case VK_PRIOR: IncrementValue(true); break;
                case VK_NEXT: DecrementValue(true); break;
                case VK_UP: IncrementValue(false); break;
                case VK_DOWN: DecrementValue(false); break;
                default: TCustomMaskEdit::DispatchMessage(Message); return;
            }
            Message.Result = 0;
            return;
        case WM_CHAR:
            // The keypad's decimal key (extended bit 22 of the key data) types the locale's separator.
            if (ExcelStyleDecimalSeparator && Message.WParam == u'.' && (Message.LParam & (1 << 22)))
                Message.WParam = FormatSettings.DecimalSeparator;
            break;
        case WM_PASTE:
        case WM_CUT:
            if (!FEditorEnabled || ReadOnly()) return;
            break;
        case WM_SIZE:
            TCustomMaskEdit::DispatchMessage(Message);
            ResizeButtons();
            return;
        default: break;
    }
    TCustomMaskEdit::DispatchMessage(Message);
}

void TKsgSpinEdit::DoEnter() {
    if (AutoSelect() && (!FControlState.Contains(csLButtonDown) || !FEditorEnabled)) SelectAll();
    TCustomMaskEdit::DoEnter();
}

void TKsgSpinEdit::DoExit() {
    TCustomMaskEdit::DoExit();
    switch (FSpinType) {
        case sptNormal:
            if (ClampInt(GetValue()) != GetValue()) SetValue(GetValue());
            break;
        case sptFloat:
            if (ClampFloat(GetFloatValue()) != GetFloatValue()) SetFloatValue(GetFloatValue());
            break;
        case sptDate:
            if (ClampDate(GetDateValue()) != GetDateValue()) SetDateValue(GetDateValue());
            break;
        case sptTime:
            if (ClampDate(GetTimeValue()) != GetTimeValue()) SetTimeValue(GetTimeValue());
            break;
    }
}

void TKsgSpinEdit::Loaded() {
    TCustomMaskEdit::Loaded();
    if (FSpinType == sptDate) SetText(DateToStr(FDateValue));
    if (FSpinType == sptTime) SetText(TimeText(FTimeValue));
    SetSpinType(FSpinType);
}

// ---- layout

void TKsgSpinEdit::CreateParams(TCreateParams& Params) {
    TCustomMaskEdit::CreateParams(Params);
    Params.Style |= ES_MULTILINE | WS_CLIPCHILDREN;
    if (FEditAlign == ksgspin::eaRight) Params.Style = (Params.Style | ES_RIGHT) & ~DWORD(ES_CENTER);
    if (FEditAlign == ksgspin::eaCenter) Params.Style = (Params.Style | ES_CENTER) & ~DWORD(ES_RIGHT);
}

void TKsgSpinEdit::CreateWnd() {
    TCustomMaskEdit::CreateWnd();
    SetEditRect();
}

void TKsgSpinEdit::SetEditRect() {
    if (!HandleAllocated() || !FButton) return;
    const int M = BorderStyle() == bsNone ? 3 : 0;
    RECT R{M, M, ClientWidth() - FButton->Width() - 2 - M, ClientHeight() + 1};
    SendMessageW(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&R));
}

void TKsgSpinEdit::ResizeButtons() {
    if (!FButton) return;
    HDC Dc = GetDC(nullptr);
    TEXTMETRIC Sys, Own;
    HGDIOBJ Old = SelectObject(Dc, GetStockObject(SYSTEM_FONT));
    GetTextMetrics(Dc, &Sys);
    SelectObject(Dc, Font()->Handle());
    GetTextMetrics(Dc, &Own);
    SelectObject(Dc, Old);
    ReleaseDC(nullptr, Dc);
    int MinHeight = std::min(int(Sys.tmHeight), int(Own.tmHeight)) / 4 + int(Own.tmHeight) + 2;
    if (BorderStyle() == bsSingle) MinHeight += GetSystemMetrics(SM_CYBORDER) * 4;
    if (Height() < MinHeight) {
        SetHeight(MinHeight);
        return;
    }
    // Positions are in the edit's client area, inside its border.
    const int D = BorderStyle() == bsNone ? 1 : 5;
    FButton->SetBounds(Width() - FButton->Width() - D, 0, FButton->Width(), Height() - D);
    SetEditRect();
}
