// TCustomComboBox over the platform's "COMBOBOX" class. The combo's edit (drop-down and simple
// styles) is subclassed so that its focus and keys are the control's: key events fire, dialog
// keys reach the form, the form's active control is the combo.
#include "host/vcl/StdCtrlsLists.h"
#include "host/vcl/ControlsMessages.h"
#include "host/vcl/Forms.h"

namespace {
constexpr DWORD ComboStyles[] = {CBS_DROPDOWN, CBS_SIMPLE, CBS_DROPDOWNLIST, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                                 CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE};
constexpr DWORD CharCaseStyles[] = {0, CBS_UPPERCASE, CBS_LOWERCASE};

// The combo control whose edit a window is.
TCustomComboBox* ComboOfEdit(HWND Edit) { return dynamic_cast<TCustomComboBox*>(FindControl(GetParent(Edit))); }
}  // namespace

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TCustomListControl(AOwner) {
    FControlStyle = TControlStyle{csSetCaption, csDoubleClicks, csFixedHeight};
    FWidth = 145;
    FHeight = 21;
}

TCustomComboBox::~TCustomComboBox() = default;

void TCustomComboBox::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    EnsureComboBoxClass();
    Params.Style |= WS_VSCROLL | CBS_HASSTRINGS | CBS_AUTOHSCROLL | ComboStyles[FStyle] | CharCaseStyles[FCharCase];
    if (FSorted) Params.Style |= CBS_SORT;
}

void TCustomComboBox::CreateWindowHandle(const TCreateParams& Params) {
    WNDCLASSEXW Combo;
    if (GetClassInfoExW(nullptr, ComboBoxClassName, &Combo)) FDefWndProc = Combo.lpfnWndProc;
    TWinControl::CreateWindowHandle(Params);
}

void TCustomComboBox::CreateWnd() {
    TCustomListControl::CreateWnd();
    COMBOBOXINFO Info{};
    Info.cbSize = sizeof Info;
    GetComboBoxInfo(FHandle, &Info);
    FEditHandle = Info.hwndItem;
    FListHandle = Info.hwndList;
    if (FEditHandle) {
        FDefEditProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(FEditHandle, GWLP_WNDPROC));
        SetWindowLongPtrW(FEditHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditSubclass));
    }
    SendMessageW(FHandle, CB_LIMITTEXT, WPARAM(FMaxLength), 0);
    // The window keeps the field's height; the control follows it.
    RECT R;
    GetWindowRect(FHandle, &R);
    FHeight = R.Height();
}

void TCustomComboBox::DestroyHandle() {
    if (FEditHandle && FDefEditProc) SetWindowLongPtrW(FEditHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FDefEditProc));
    FEditHandle = FListHandle = nullptr;
    FDefEditProc = nullptr;
    TCustomListControl::DestroyHandle();
}

LRESULT TCustomComboBox::EditSubclass(HWND Wnd, UINT Msg, WPARAM W, LPARAM L) {
    TCustomComboBox* Combo = ComboOfEdit(Wnd);
    if (!Combo || !Combo->FDefEditProc) return DefWindowProcW(Wnd, Msg, W, L);
    TMessage M;
    M.Msg = Msg;
    M.WParam = W;
    M.LParam = L;
    M.Result = 0;
    try {
        Combo->EditWndProc(M);
    } catch (...) {
        if (Application) Application->HandleException(Combo);
    }
    return M.Result;
}

void TCustomComboBox::EditWndProc(TMessage& Message) {
    const HWND Edit = FEditHandle;
    const WNDPROC Def = FDefEditProc;
    auto PassOn = [&] { Message.Result = CallWindowProcW(Def, Edit, Message.Msg, Message.WParam, Message.LParam); };
    switch (Message.Msg) {
        case WM_SETFOCUS:
            if (TCustomForm* Form = GetParentForm(this); Form && !Form->SetFocusedControl(this)) return;
            PassOn();
            return;
        case WM_KEYDOWN: case WM_SYSKEYDOWN:
            if (DoKeyDown(Message)) return;
            PassOn();
            return;
        case WM_KEYUP: case WM_SYSKEYUP:
            if (DoKeyUp(Message)) return;
            PassOn();
            return;
        case WM_CHAR:
            if (DoKeyPress(Message)) return;
            PassOn();
            return;
        case CN_KEYDOWN: case CN_KEYUP: case CN_CHAR: case CN_SYSKEYDOWN: case CN_SYSKEYUP: case CN_SYSCHAR:
            // The application's key preview asks the window with the focus: the control answers.
            Message.Result = Perform(Message.Msg, Message.WParam, Message.LParam);
            return;
        default: PassOn(); return;
    }
}

bool TCustomComboBox::Focused() const {
    const HWND F = GetFocus();
    return F && (F == FHandle || F == FEditHandle || F == FListHandle);
}

void TCustomComboBox::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case CN_COMMAND:
            switch (HIWORD(Message.WParam)) {
                case CBN_DBLCLK: DblClick(); break;
                case CBN_EDITCHANGE: Change(); break;
                case CBN_DROPDOWN:
                    DropDown();
                    AdjustDropDown();
                    break;
                case CBN_SELCHANGE: {
                    const int I = ItemIndex();
                    if (FStyle == csDropDown || FStyle == csSimple) {
                        if (I >= 0 && GetText() != Items()->Strings(I)) SetWindowTextW(FHandle, Items()->Strings(I).c_str());
                    }
                    Click();
                    Select();
                    break;
                }
                case CBN_CLOSEUP: CloseUp(); break;
                default: break;
            }
            return;
        case WM_GETDLGCODE:
            DefaultHandler(Message);
            return;
        case CM_WANTSPECIALKEY:
            // Return and Escape close a dropped list rather than the form.
            if ((Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE) && DroppedDown()) {
                Message.Result = 1;
                return;
            }
            TCustomListControl::DispatchMessage(Message);
            return;
        default: TCustomListControl::DispatchMessage(Message); return;
    }
}

// The list shows DropDownCount items at most (the platform sizes it from the height asked for).
void TCustomComboBox::AdjustDropDown() {
    const int Count = std::max(1, std::min(Items()->Count(), FDropDownCount));
    RECT R;
    GetWindowRect(FHandle, &R);
    SetWindowPos(FHandle, nullptr, 0, 0, R.Width(), ItemHeight() * Count + R.Height() + 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void TCustomComboBox::Change() {
    Changed();
    if (OnChange) OnChange(this);
}

void TCustomComboBox::Select() {
    if (OnSelect) OnSelect(this);
    else Change();
}

void TCustomComboBox::DropDown() {
    if (OnDropDown) OnDropDown(this);
}

void TCustomComboBox::CloseUp() {
    if (OnCloseUp) OnCloseUp(this);
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    if (HandleAllocated()) RecreateWnd();
}

bool TCustomComboBox::DroppedDown() { return HandleAllocated() && SendMessageW(FHandle, CB_GETDROPPEDSTATE, 0, 0) != 0; }

void TCustomComboBox::SetDroppedDown(bool Value) {
    if (!HandleAllocated() && !Value) return;
    SendMessageW(Handle(), CB_SHOWDROPDOWN, Value ? TRUE : FALSE, 0);
}

void TCustomComboBox::SetMaxLength(int Value) {
    FMaxLength = std::max(0, Value);
    if (HandleAllocated()) SendMessageW(FHandle, CB_LIMITTEXT, WPARAM(FMaxLength), 0);
}

void TCustomComboBox::SetCharCase(TEditCharCase Value) {
    if (FCharCase == Value) return;
    FCharCase = Value;
    if (HandleAllocated()) RecreateWnd();
}

void TCustomComboBox::SetItemIndex(int Value) {
    if (!HandleAllocated()) {
        TCustomListControl::SetItemIndex(Value);
        if (Value >= 0 && Value < Items()->Count() && FStyle != csDropDownList) SetText(Items()->Strings(Value));
        return;
    }
    if (ItemIndex() == Value) return;
    SendMessageW(FHandle, CB_SETCURSEL, WPARAM(Value), 0);
}

int TCustomComboBox::SelStart() {
    DWORD Start = 0;
    SendMessageW(Handle(), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&Start), 0);
    return int(Start);
}

void TCustomComboBox::SetSelStart(int Value) {
    if (FEditHandle || Handle()) SendMessageW(FHandle, CB_SETEDITSEL, 0, MAKELPARAM(WORD(Value), WORD(Value)));
}

int TCustomComboBox::SelLength() {
    DWORD Start = 0, End = 0;
    SendMessageW(Handle(), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    return int(End) - int(Start);
}

void TCustomComboBox::SetSelLength(int Value) {
    const int Start = SelStart();
    SendMessageW(FHandle, CB_SETEDITSEL, 0, MAKELPARAM(WORD(Start), WORD(Start + Value)));
}

String TCustomComboBox::SelText() {
    const int Start = SelStart();
    return GetText().substr(size_t(Start), size_t(SelLength()));
}

void TCustomComboBox::SelectAll() { SendMessageW(Handle(), CB_SETEDITSEL, 0, MAKELPARAM(0, WORD(-1))); }
