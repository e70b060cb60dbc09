// The typed edit: construction, the value between prefix and suffix, numbers, validation and the
// change notification. The key filter is in KivEditKeys.cpp, the look in KivEditLook.cpp, links
// and drag and drop in KivEditLinks.cpp.
#include "editors/KivEdit.h"
#include "editors/KivEditLookupPopup.h"
#include "editors/KivEditPersist.h"
#include "editors/KivEddd.h"
#include <cmath>
#include "host/rtl/FloatFormat.h"
#include "host/rtl/Format.h"
#include "host/rtl/FormatSettings.h"
#include "host/rtl/Strings.h"
#include "host/rtl/UnitRegistry.h"

namespace {
// Drag and drop needs OLE for the process while the unit is in use.
const TUnitRegistration Unit("KivEdit", 701, [] { OleInitialize(nullptr); }, [] { OleUninitialize(); });
}  // namespace

TKivEdit::TKivEdit(TComponent* AOwner)
    : TCustomEdit(AOwner), FPersistence(std::make_unique<TPersistence>()), FLookup(std::make_unique<TLookupSettings>()) {
    FNormalColor = clWindow;
    FFontColor = Font()->Color();
    // Visual styles stand behind the host's themed drawing; the edit itself draws classic frames.
    FIsThemed = false;
}

TKivEdit::~TKivEdit() {
    delete FLookupWindow;
    FLookupWindow = nullptr;
    if (FOleDropTargetAssigned && HandleAllocated()) RevokeDragDrop(FHandle);
    ReleaseDropTarget();
}

String TKivEdit::Version() const {
    const int V = GetVersionNr();
    return IntToStr((V >> 24) & 0xFF) + u"." + IntToStr((V >> 16) & 0xFF) + u"." + IntToStr((V >> 8) & 0xFF) + u"." +
           IntToStr(V & 0xFF);
}

// ---- value text

String TKivEdit::DisplayText() const { return TControl::Text(); }

void TKivEdit::SetDisplayText(const String& Value) { TControl::SetText(Value); }

String TKivEdit::Text() {
    String S = DisplayText();
    if (!FPrefix.empty() && S.rfind(FPrefix, 0) == 0) S.erase(0, FPrefix.size());
    if (!FSuffix.empty()) S.erase(S.size() - std::min(S.size(), FSuffix.size()));
    return S;
}

void TKivEdit::SetText(const String& Value) {
    String V = Value;
    const bool NumberType = FEditType == etNumeric || FEditType == etFloat || FEditType == etMoney || FEditType == etHex;
    if (V.empty() && !FAllowNumericNullValue && NumberType) V = u"0";
    if (FPrecisionDisplay == pdShortest && (FEditType == etFloat || FEditType == etMoney)) {
        V = Format(u"%g", {EditTextToFloat(this, V)});
    } else if ((FPrecision > 0 || FEditType == etMoney) && !V.empty()) {
        if (FEditType == etMoney)
            V = Format(u"%." + IntToStr(FPrecision) + u"n", {EditTextToFloat(this, V)});
        else if (FEditType == etFloat)
            V = Format(u"%." + IntToStr(FPrecision) + u"f", {EditTextToFloat(this, V)});
    }
    if (FEditType == etHex) V = AnsiUpperCase(V);
    SetDisplayText(FPrefix + V + FSuffix);
    SetModified(false);
    if (FShowURL) UpdateURLLook();
}

void TKivEdit::SetEditText(const String& Value) {
    FOrigText = Value;
    SetText(Value);
}

void TKivEdit::SetPrefix(const String& Value) {
    const String V = Text();
    FPrefix = Value;
    SetDisplayText(FPrefix + V + FSuffix);
    SetText(V);
}

void TKivEdit::SetSuffix(const String& Value) {
    const String V = Text();
    FSuffix = Value;
    SetDisplayText(FPrefix + V + FSuffix);
    SetText(V);
}

// ---- numbers

double TKivEdit::FloatValue() {
    const String V = Text();
    switch (FEditType) {
        case etString: {
            TFormatSettings Plain = TFormatSettings::EnglishUS();
            Plain.ThousandSeparator = 0;
            long double X = 0;
            return TryStrToFloat(Trim(V), X, Plain) ? double(X) : 0.0;
        }
        case etNumeric: case etFloat:
            if (V.empty() || V == u"-") return 0;
            return double(EditTextToFloat(this, V));
        case etMoney: {
            if (V.empty()) return 0;
            String S = StripThousandSeparators(V);
            if (!S.empty() && S.back() == EditDecimalSeparator()) S.pop_back();
            if (S.empty() || S == u"-") return 0;
            return double(EditTextToFloat(this, S));
        }
        case etHex: return V.empty() ? 0 : double(HexToInt(V));
        default: return 0;
    }
}

int TKivEdit::IntValue() {
    const String V = Text();
    switch (FEditType) {
        case etNumeric: case etFloat: return StrToIntDef(Trim(V), 0);
        case etMoney: return StrToIntDef(Trim(StripThousandSeparators(V)), 0);
        case etHex: return V.empty() ? 0 : HexToInt(V);
        default: return 0;
    }
}

void TKivEdit::SetFloatValue(double Value) {
    switch (FEditType) {
        case etString: case etFloat:
            SetText(FPrecision >= 0 ? Format(u"%." + IntToStr(FPrecision) + u"f", {Value}) : Format(u"%g", {Value}));
            break;
        case etNumeric:
            SetText(FPrecision >= 0 ? Format(u"%." + IntToStr(FPrecision) + u"n", {Value}) : Format(u"%g", {Value}));
            break;
        case etMoney:
            SetText(FPrecision >= 0 ? Format(u"%." + IntToStr(FPrecision) + u"f", {Value}) : Format(u"%g", {Value}));
            ReformatThousands();
            break;
        case etHex: SetText(IntToHex(int64_t(int32_t(Value)) & 0xFFFFFFFF, 0)); break;
        default: break;
    }
    SetModified(true);
}

void TKivEdit::SetIntValue(int Value) {
    switch (FEditType) {
        case etNumeric: case etFloat: SetText(IntToStr(Value)); break;
        case etMoney:
            SetText(IntToStr(Value));
            ReformatThousands();
            break;
        case etHex: SetText(IntToHex(int64_t(uint32_t(Value)), 0)); break;
        default: break;
    }
    SetModified(true);
}

void TKivEdit::SetPrecision(int16_t Value) {
    if (Value == FPrecision) return;
    if (FEditType != etString && FEditType != etFloat && FEditType != etMoney) return;
    FPrecision = Value;
    const String V = Text();
    if (V.empty() && FAllowNumericNullValue) return;
    const TNumberKind K = ClassifyNumber(V);
    if (K == nkInteger || K == nkDecimal) SetFloatValue(FloatValue());
    else if (FEditType != etString) SetFloatValue(0);
    // A plain text edit keeps a text that is no number: it only formats numbers.
}

void TKivEdit::SetPrecisionDisplay(TPrecisionDisplay Value) {
    if (Value == FPrecisionDisplay) return;
    FPrecisionDisplay = Value;
    SetFloatValue(FloatValue());
}

void TKivEdit::SetEditType(TKivEditType Value) {
    if (Value == FEditType) return;
    FEditType = Value;
    if (Value == etPassword) {
        SetPasswordChar(u'*');
        FCanUndo = false;
        if (HandleAllocated()) RecreateKeepingFocus();
    } else {
        SetPasswordChar(0);
    }
    const String V = Text();
    if (V.empty() && FAllowNumericNullValue) return;
    const TNumberKind K = ClassifyNumber(V);
    switch (Value) {
        case etNumeric:
            if (K != nkInteger) SetIntValue(0);
            break;
        case etFloat: case etMoney:
            if (K != nkInteger && K != nkDecimal) SetFloatValue(0);
            break;
        case etHex:
            if (K != nkInteger && K != nkHex) SetIntValue(0);
            break;
        default: break;
    }
}

void TKivEdit::SetAutoThousandSeparator(bool Value) {
    FAutoThousandSeparator = Value;
    if (FEditType == etFloat || FEditType == etMoney) ReformatThousands();
}

void TKivEdit::ReformatThousands() {
    String V = Text();
    const int OldLen = Length(V);
    const int Caret = HandleAllocated() ? SelStart() : 0;
    if (V.empty()) return;
    String Sign;
    if (V[0] == u'-') {
        Sign = u"-";
        V.erase(0, 1);
    }
    const Char DS = EditDecimalSeparator();
    String Decimals;
    if (const int D = Pos(String(1, DS), V); D > 0) Decimals = Copy(V, D, 255);
    const long double Whole = std::trunc(std::fabs(double(FloatValue())));
    String IntPart = Format(FAutoThousandSeparator ? u"%n" : u"%f", {Whole});
    if (const int D = Pos(String(1, DS), IntPart); D > 0) IntPart = Copy(IntPart, 1, D - 1);
    const String NewValue = Sign + IntPart + Decimals;
    if (NewValue != Text()) {
        FBlockChange = true;
        SetDisplayText(FPrefix + NewValue + FSuffix);
        FBlockChange = false;
    }
    if (HandleAllocated()) {
        const int C = std::max(0, Caret + Length(NewValue) - OldLen);
        SendMessageW(FHandle, EM_SETSEL, WPARAM(C), C);
    }
}

void TKivEdit::SetModified(bool Value) {
    if (FComponentState.Contains(csLoading) || ReadOnly()) return;
    if (FShowModified) Font()->SetColor(Value ? FModifiedColor : FFontColor);
    TCustomEdit::SetModified(Value);
    FIsModified = Value;
}

void TKivEdit::SetIsError(bool Value) {
    if (FComponentState.Contains(csLoading) || FComponentState.Contains(csDesigning) || Value == FError) return;
    FError = Value;
    if (FShowError) ApplyStateColors();
}

// ---- selection helpers

void TKivEdit::SelectAll() {
    const String V = Text();
    int Start = Length(FPrefix);
    if (FShowURL) {
        if (int P = Pos(u"://", V); P > 0) Start += P + 2;
        if (int P = Pos(u"mailto:", V); P > 0) Start = Length(FPrefix) + P + 6;
    }
    SendMessageW(Handle(), EM_SETSEL, WPARAM(Start), Start + Length(V));
}

void TKivEdit::SelectBeforeDecimal() {
    const int D = Pos(String(1, EditDecimalSeparator()), Text());
    const int P = D > 0 ? Length(FPrefix) + D - 1 : Length(FPrefix);
    SendMessageW(Handle(), EM_SETSEL, WPARAM(P), P);
}

void TKivEdit::SelectAfterDecimal() {
    const int D = Pos(String(1, EditDecimalSeparator()), Text());
    const int P = D > 0 ? Length(FPrefix) + D : Length(FPrefix);
    SendMessageW(Handle(), EM_SETSEL, WPARAM(P), P);
}

int TKivEdit::CharFromPos(TPoint Pt) {
    return int(LOWORD(SendMessageW(Handle(), EM_CHARFROMPOS, 0, MAKELPARAM(WORD(Pt.X), WORD(Pt.Y)))));
}

TPoint TKivEdit::PosFromChar(int Index) {
    const String S = DisplayText();
    if (S.empty()) return TPoint(0, 0);
    Index = std::min(Index, Length(S));
    if (Index < Length(S)) {
        const LRESULT R = SendMessageW(Handle(), EM_POSFROMCHAR, WPARAM(Index), 0);
        return TPoint(short(LOWORD(R)), short(HIWORD(R)));
    }
    // Past the last character: the last one's place plus its width.
    const LRESULT R = SendMessageW(Handle(), EM_POSFROMCHAR, WPARAM(Index - 1), 0);
    HDC Dc = GetDC(FHandle);
    HGDIOBJ Old = SelectObject(Dc, Font()->Handle());
    SIZE W1, W2;
    const String Last = u"w" + String(1, S.back());
    GetTextExtentPoint32(Dc, u"w", 1, &W1);
    GetTextExtentPoint32(Dc, Last.c_str(), 2, &W2);
    SelectObject(Dc, Old);
    ReleaseDC(FHandle, Dc);
    return TPoint(short(LOWORD(R)) + W2.cx - W1.cx, short(HIWORD(R)));
}

int TKivEdit::GetTextSize() {
    HDC Dc = GetDC(nullptr);
    HGDIOBJ Old = SelectObject(Dc, Font()->Handle());
    const String V = Text();
    SIZE S{};
    GetTextExtentPoint32(Dc, V.c_str(), Length(V), &S);
    SelectObject(Dc, Old);
    ReleaseDC(nullptr, Dc);
    return S.cx;
}

// ---- validation and change

bool TKivEdit::Validate(const String& Value) {
    if (FIsValidating) return true;
    FIsValidating = true;
    bool IsValid = true;
    try {
        DoValueValidate(Value, IsValid);
    } catch (...) {
        FIsValidating = false;
        throw;
    }
    FIsValidating = false;
    return IsValid;
}

void TKivEdit::DoValueValidate(const String& Value, bool& IsValid) {
    if (OnValueValidate) OnValueValidate(this, Value, IsValid);
}

void TKivEdit::Change() {
    TCustomEdit::Change();
    if (!FComponentState.Contains(csLoading) && FShowError) SetIsError(!Validate(Text()));
}

// ---- window

void TKivEdit::CreateParams(TCreateParams& Params) {
    TCustomEdit::CreateParams(Params);
    // The formatting rectangle (indents, the flat look, a button's room) needs a multi-line edit.
    if (FEditType != etPassword) Params.Style |= ES_MULTILINE;
    if (FEditType == etPassword) Params.Style |= ES_PASSWORD;
    if (FEditAlign == eaRight) Params.Style = (Params.Style & ~ES_CENTER) | ES_RIGHT;
    if (FEditAlign == eaCenter) Params.Style = (Params.Style & ~ES_RIGHT) | ES_CENTER;
}

void TKivEdit::CreateWnd() {
    TCustomEdit::CreateWnd();
    UpdateTextRect(FFlat);
    if (FOleDropTarget && FDropTarget && !FComponentState.Contains(csDesigning))
        FOleDropTargetAssigned = RegisterDragDrop(FHandle, FDropTarget) == S_OK;
}

void TKivEdit::SetEditAlign(TEditAlign Value) {
    if (Value == FEditAlign) return;
    FEditAlign = Value;
    if (HandleAllocated()) RecreateKeepingFocus();
    SetWidth(Width() + 1);
    SetWidth(Width() - 1);
}

void TKivEdit::SetCanUndo(bool Value) {
    if (Value == FCanUndo || (Value && FEditType == etPassword)) return;
    FCanUndo = Value;
    if (HandleAllocated()) RecreateKeepingFocus();
    SetWidth(Width() + 1);
    SetWidth(Width() - 1);
}

void TKivEdit::Loaded() {
    TCustomEdit::Loaded();
    if (!FComponentState.Contains(csDesigning)) {
        Init();
        LoadPersist();
    }
    FParentFnt = ParentFont();
    LabelFollowsEnabled();
    UpdateLabel();
}

void TKivEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TCustomEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (HandleAllocated()) UpdateTextRect(FFlat);
    if (FLabel) UpdateLabel();
}

void TKivEdit::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_CHAR: {
            const Char Key = Char(Message.WParam);
            // Return and Escape belong to the popup while it shows (handled on key-down).
            if (LookupVisible() && (Key == 13 || Key == 27)) return;
            WMChar(Message);
            if (FLookup->Enabled && (Key >= 32 || Key == 8)) UpdateLookup();
            return;
        }
        case WM_SYSKEYDOWN:
            if (Message.WParam == VK_MENU && LookupVisible()) CloseLookup();
            TCustomEdit::DispatchMessage(Message);
            return;
        case WM_CANCELMODE: case CM_CANCELMODE:
            HideLookup();
            TCustomEdit::DispatchMessage(Message);
            return;
        case WM_GETDLGCODE:
            // The window is multi-line only for its formatting rectangle: Tab and Return go to the form.
            TCustomEdit::DispatchMessage(Message);
            Message.Result &= ~LRESULT(DLGC_WANTALLKEYS | DLGC_WANTTAB);
            return;
        case CN_COMMAND:
            if (HIWORD(Message.WParam) == EN_CHANGE) {
                if (FBlockChange) {
                    FBlockChange = false;
                    return;
                }
                if (FTransparent) Invalidate();
                if (FShowURL) UpdateURLLook();
            }
            TCustomEdit::DispatchMessage(Message);
            return;
        case WM_PAINT: WMPaint(Message); return;
        case WM_ERASEBKGND:
            if (FTransparent && FParent) {
                // The parent's background and graphic controls show through.
                HDC Dc = reinterpret_cast<HDC>(Message.WParam);
                const int Saved = SaveDC(Dc);
                OffsetViewportOrgEx(Dc, -Left(), -Top(), nullptr);
                FParent->Perform(WM_ERASEBKGND, Message.WParam, Message.WParam);
                FParent->Perform(WM_PAINT, Message.WParam, 0);
                RestoreDC(Dc, Saved);
                Message.Result = 1;
                return;
            }
            TCustomEdit::DispatchMessage(Message);
            return;
        case CN_CTLCOLOREDIT: case CN_CTLCOLORSTATIC:
            TCustomEdit::DispatchMessage(Message);
            if (FTransparent) {
                SetBkMode(reinterpret_cast<HDC>(Message.WParam), TRANSPARENT);
                Message.Result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
            }
            return;
        case WM_NCPAINT:
            TCustomEdit::DispatchMessage(Message);
            if (FFocusBorderColor != clNone || FBorderColor != clNone || (!Enabled() && FDisabledBorder)) DrawBorder();
            return;
        case WM_CUT: case WM_COPY: case WM_PASTE:
            WMClipboard(Message);
            if (Message.Msg != WM_COPY && FLookup->Enabled) UpdateLookup();
            return;
        case WM_KEYDOWN:
            if (LookupVisible() && Message.WParam == VK_ESCAPE) {
                HideLookup();
                return;
            }
            if (LookupVisible() && LookupKeyDown(WORD(Message.WParam))) {
                Message.Result = 0;
                return;
            }
            if (Message.WParam == VK_MENU && LookupVisible()) CloseLookup();
            WMKeyDown(Message);
            return;
        case CM_VISIBLECHANGED: case CM_SHOWINGCHANGED:
            TCustomEdit::DispatchMessage(Message);
            if (FLabel) FLabel->SetVisible(Visible());
            return;
        case CM_WANTSPECIALKEY:
            if (LookupVisible() && (Message.WParam == VK_ESCAPE || Message.WParam == VK_RETURN)) {
                Message.Result = 1;   // the popup takes them
                return;
            }
            CMWantSpecialKey(Message);
            return;
        case WM_SETFOCUS: case WM_KILLFOCUS:
            if (FComponentState.Contains(csLoading)) {
                TCustomEdit::DispatchMessage(Message);
                return;
            }
            if (Message.Msg == WM_KILLFOCUS) {
                // Focus moving into the popup keeps it.
                const HWND To = reinterpret_cast<HWND>(Message.WParam);
                const bool IntoPopup = FLookupWindow && FLookupWindow->HandleAllocated() && To &&
                                       (To == FLookupWindow->Handle() || IsChild(FLookupWindow->Handle(), To));
                if (!IntoPopup) HideLookup();
                FocusLeft();
            }
            TCustomEdit::DispatchMessage(Message);
            if (Message.Msg == WM_SETFOCUS) FocusEntered();
            if (FError && FShowError) ApplyStateColors();
            else if (Message.Msg == WM_SETFOCUS) {
                ApplyStateColors();
            } else {
                ApplyStateColors();
            }
            if (FShowURL && FIsUrl) Font()->SetColor(FURLColor);
            Invalidate();
            return;
        case CM_HINTSHOW:
            // A value wider than the edit shows whole in the hint, over the edit.
            if (FHintShowLargeText && Message.LParam && GetTextSize() > Width()) {
                auto* Info = reinterpret_cast<THintInfo*>(Message.LParam);
                Info->HintStr = Text();
                Info->HintPos = ClientToScreen(TPoint(0, 0));
            }
            TCustomEdit::DispatchMessage(Message);
            return;
        case CM_ENTER:
            // A multi-line window is not selected by the base edit: the value is selected here.
            if (AutoSelect() && !FControlState.Contains(csLButtonDown)) SelectAll();
            TCustomEdit::DispatchMessage(Message);
            return;
        case WM_LBUTTONDOWN: case WM_MOUSEMOVE: WMMouse(Message); return;
        case WM_LBUTTONUP:
            WMMouse(Message);
            if (HandleAllocated() && (!FPrefix.empty() || !FSuffix.empty())) LimitCaretAfterClick();
            return;
        case WM_DESTROY:
            if (!FComponentState.Contains(csDesigning)) SavePersist();
            if (FOleDropTargetAssigned) {
                RevokeDragDrop(FHandle);
                FOleDropTargetAssigned = false;
            }
            TCustomEdit::DispatchMessage(Message);
            return;
        default: TCustomEdit::DispatchMessage(Message); return;
    }
}
