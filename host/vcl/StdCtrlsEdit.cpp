// TCustomEdit: the class library's edit over the platform's "EDIT" window class. The class
// library's window class for it (named after the control's class) passes what the control
// leaves alone to the edit's own window procedure.
#include "host/vcl/StdCtrlsInternal.h"

using namespace StdCtrlsImpl;

namespace {
constexpr DWORD AlignmentStyles[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
constexpr DWORD CharCaseStyles[] = {0, ES_UPPERCASE, ES_LOWERCASE};
}  // namespace

namespace StdCtrlsImpl {
TEXTMETRIC FontMetrics(TFont* Font) {
    static HDC Dc = CreateCompatibleDC(nullptr);
    HGDIOBJ Old = SelectObject(Dc, Font->Handle());
    TEXTMETRIC Tm;
    GetTextMetrics(Dc, &Tm);
    SelectObject(Dc, Old);
    return Tm;
}
}  // namespace StdCtrlsImpl

bool IsAccel(WORD VK, const String& Str) {
    for (size_t I = 0; I + 1 < Str.size(); ++I) {
        if (Str[I] != u'&') continue;
        if (Str[I + 1] == u'&') {
            ++I;   // an ampersand shown as it is
            continue;
        }
        return AnsiUpperCase(String(1, Str[I + 1])) == AnsiUpperCase(String(1, Char(VK)));
    }
    return false;
}

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
    FControlStyle = TControlStyle{csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight};
    FWidth = 121;
    FHeight = 25;
    FTabStop = true;
    FParentColor = false;
    SetColor(clWindow);
}

TCustomEdit::~TCustomEdit() = default;

void TCustomEdit::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    EnsureEditClass();
    Params.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL | AlignmentStyles[FAlignment] | CharCaseStyles[FCharCase];
    if (!FHideSelection) Params.Style |= ES_NOHIDESEL;
    if (FOEMConvert) Params.Style |= ES_OEMCONVERT;
    if (FReadOnly) Params.Style |= ES_READONLY;
    if (FNumbersOnly) Params.Style |= ES_NUMBER;
    if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
    Params.ClassCursor = LoadCursorW(nullptr, IDC_IBEAM);
}

void TCustomEdit::CreateWindowHandle(const TCreateParams& Params) {
    // What the control does not handle goes to the platform's edit.
    WNDCLASSEXW Edit;
    if (GetClassInfoExW(nullptr, EditClassName, &Edit)) FDefWndProc = Edit.lpfnWndProc;
    TWinControl::CreateWindowHandle(Params);
}

void TCustomEdit::CreateWnd() {
    FCreating = true;
    try {
        TWinControl::CreateWnd();
    } catch (...) {
        FCreating = false;
        throw;
    }
    FCreating = false;
    DoSetMaxLength(FMaxLength);
    SetModified(FModified);
    if (FPasswordChar) SendMessageW(FHandle, EM_SETPASSWORDCHAR, WPARAM(FPasswordChar), 0);
    UpdateHeight();
}

void TCustomEdit::DestroyHandle() {
    // The modified flag outlives the window as the text does.
    if (FHandle) FModified = SendMessageW(FHandle, EM_GETMODIFY, 0, 0) != 0;
    TWinControl::DestroyHandle();
}

void TCustomEdit::WndProc(TMessage& Message) { TWinControl::WndProc(Message); }

void TCustomEdit::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_PAINT: case WM_ERASEBKGND:
            // The platform's edit paints itself.
            DefaultHandler(Message);
            return;
        case CN_COMMAND:
            if (HIWORD(Message.WParam) == EN_CHANGE && !FCreating) Change();
            return;
        case CN_CTLCOLOREDIT: case CN_CTLCOLORSTATIC: {
            HDC Dc = reinterpret_cast<HDC>(Message.WParam);
            SetTextColor(Dc, COLORREF(ColorToRGB(FFont->Color())));
            SetBkColor(Dc, COLORREF(ColorToRGB(FBrush->Color())));
            Message.Result = reinterpret_cast<LRESULT>(FBrush->Handle());
            return;
        }
        case WM_SETFONT:
            TWinControl::DispatchMessage(Message);
            // A single-line edit of the class library has no margins.
            if (FHandle && !(GetWindowLongPtrW(FHandle, GWL_STYLE) & ES_MULTILINE))
                SendMessageW(FHandle, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
            return;
        case CM_FONTCHANGED:
            TWinControl::DispatchMessage(Message);
            if (FHandle) UpdateHeight();
            return;
        default: TWinControl::DispatchMessage(Message); return;
    }
}

void TCustomEdit::DoEnter() {
    if (FAutoSelect && FHandle && !FControlState.Contains(csLButtonDown) &&
        !(GetWindowLongPtrW(FHandle, GWL_STYLE) & ES_MULTILINE))
        SelectAll();
    TWinControl::DoEnter();
}

void TCustomEdit::Change() {
    Changed();
    if (OnChange) OnChange(this);
}

void TCustomEdit::DoSetMaxLength(int Value) { SendMessageW(FHandle, EM_LIMITTEXT, WPARAM(std::max(Value, 0)), 0); }

void TCustomEdit::AdjustHeight() {
    const TEXTMETRIC Tm = FontMetrics(FFont.get());
    SetHeight(Tm.tmHeight + 8 * GetSystemMetrics(SM_CYBORDER));
}

void TCustomEdit::UpdateHeight() {
    if (FAutoSize && FBorderStyle == bsSingle) {
        FControlStyle.Include(csFixedHeight);
        AdjustHeight();
    } else {
        FControlStyle.Exclude(csFixedHeight);
    }
}

void TCustomEdit::RecreateKeepingFocus() {
    const bool Had = Focused();
    RecreateWnd();
    if (Had && FHandle && GetFocus() != FHandle) ::SetFocus(FHandle);
}

// ---- commands

void TCustomEdit::Clear() { SetWindowTextW(Handle(), u""); }
void TCustomEdit::ClearSelection() { SendMessageW(Handle(), WM_CLEAR, 0, 0); }
void TCustomEdit::CopyToClipboard() { SendMessageW(Handle(), WM_COPY, 0, 0); }
void TCustomEdit::CutToClipboard() { SendMessageW(Handle(), WM_CUT, 0, 0); }
void TCustomEdit::PasteFromClipboard() { SendMessageW(Handle(), WM_PASTE, 0, 0); }
void TCustomEdit::Undo() { SendMessageW(Handle(), WM_UNDO, 0, 0); }
void TCustomEdit::ClearUndo() { SendMessageW(Handle(), EM_EMPTYUNDOBUFFER, 0, 0); }
void TCustomEdit::SelectAll() { SendMessageW(Handle(), EM_SETSEL, 0, -1); }
bool TCustomEdit::CanUndo() { return HandleAllocated() && SendMessageW(FHandle, EM_CANUNDO, 0, 0) != 0; }

// ---- properties

bool TCustomEdit::Modified() {
    if (FHandle) return SendMessageW(FHandle, EM_GETMODIFY, 0, 0) != 0;
    return FModified;
}

void TCustomEdit::SetModified(bool Value) {
    if (FHandle) SendMessageW(FHandle, EM_SETMODIFY, Value ? TRUE : FALSE, 0);
    else FModified = Value;
}

int TCustomEdit::SelStart() {
    DWORD Start = 0, End = 0;
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    return int(Start);
}

void TCustomEdit::SetSelStart(int Value) {
    SendMessageW(Handle(), EM_SETSEL, WPARAM(Value), Value);
    SendMessageW(FHandle, EM_SCROLLCARET, 0, 0);
}

int TCustomEdit::SelLength() {
    DWORD Start = 0, End = 0;
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    return int(End) - int(Start);
}

void TCustomEdit::SetSelLength(int Value) {
    const int Start = SelStart();
    SendMessageW(FHandle, EM_SETSEL, WPARAM(Start), Start + Value);
    SendMessageW(FHandle, EM_SCROLLCARET, 0, 0);
}

String TCustomEdit::SelText() {
    DWORD Start = 0, End = 0;
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    return GetText().substr(Start, End - Start);
}

void TCustomEdit::SetSelText(const String& Value) {
    SendMessageW(Handle(), EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(Value.c_str()));
}

void TCustomEdit::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    RecreateKeepingFocus();
}

void TCustomEdit::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    UpdateHeight();
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    UpdateHeight();
    RecreateKeepingFocus();
}

void TCustomEdit::SetCharCase(TEditCharCase Value) {
    if (FCharCase == Value) return;
    FCharCase = Value;
    RecreateKeepingFocus();
}

void TCustomEdit::SetHideSelection(bool Value) {
    if (FHideSelection == Value) return;
    FHideSelection = Value;
    RecreateKeepingFocus();
}

void TCustomEdit::SetMaxLength(int Value) {
    if (FMaxLength == Value) return;
    FMaxLength = Value;
    if (FHandle) DoSetMaxLength(Value);
}

void TCustomEdit::SetNumbersOnly(bool Value) {
    if (FNumbersOnly == Value) return;
    FNumbersOnly = Value;
    if (FHandle) {
        const DWORD S = DWORD(GetWindowLongPtrW(FHandle, GWL_STYLE));
        SetWindowLongPtrW(FHandle, GWL_STYLE, LONG_PTR(Value ? (S | ES_NUMBER) : (S & ~ES_NUMBER)));
    }
}

void TCustomEdit::SetOEMConvert(bool Value) {
    if (FOEMConvert == Value) return;
    FOEMConvert = Value;
    RecreateKeepingFocus();
}

void TCustomEdit::SetPasswordChar(Char Value) {
    if (FPasswordChar == Value) return;
    FPasswordChar = Value;
    if (FHandle) {
        SendMessageW(FHandle, EM_SETPASSWORDCHAR, WPARAM(Value), 0);
        Invalidate();
    }
}

void TCustomEdit::SetReadOnly(bool Value) {
    if (FReadOnly == Value) return;
    FReadOnly = Value;
    if (FHandle) SendMessageW(FHandle, EM_SETREADONLY, Value ? TRUE : FALSE, 0);
}
