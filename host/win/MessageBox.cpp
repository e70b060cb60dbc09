// Message boxes: the scripted responder when tests set one, else a real box of the desktop while
// this layer's message loop keeps running; the owner is disabled meanwhile.
#include <memory>
#include "host/win/WinInternal.h"

using namespace WinHost;

namespace {
std::vector<int> ButtonsOf(UINT Type) {
    using namespace Platform;
    switch (Type & MB_TYPEMASK) {
        case MB_OKCANCEL: return {daOk, daCancel};
        case MB_ABORTRETRYIGNORE: return {daAbort, daRetry, daIgnore};
        case MB_YESNOCANCEL: return {daYes, daNo, daCancel};
        case MB_YESNO: return {daYes, daNo};
        case MB_RETRYCANCEL: return {daRetry, daCancel};
        case MB_CANCELTRYCONTINUE: return {daCancel, daTryAgain, daContinue};
        default: return {daOk};
    }
}

Platform::TDialogIcon IconOf(UINT Type) {
    switch (Type & MB_ICONMASK) {
        case MB_ICONHAND: return Platform::TDialogIcon::Error;
        case MB_ICONQUESTION: return Platform::TDialogIcon::Question;
        case MB_ICONEXCLAMATION: return Platform::TDialogIcon::Warning;
        case MB_ICONASTERISK: return Platform::TDialogIcon::Information;
        default: return Platform::TDialogIcon::None;
    }
}
}  // namespace

int MessageBoxW(HWND Owner, LPCWSTR Text, LPCWSTR Caption, UINT Type) {
    if (!IsGuiThread()) return 0;
    Platform::TDialogRequest R;
    R.Kind = u"MessageBox";
    R.Caption = Caption ? String(Caption) : String(u"Error");
    R.Text = Text ? String(Text) : String();
    R.Buttons = ButtonsOf(Type);
    const size_t Default = (Type & MB_DEFMASK) >> 8;
    R.DefaultButton = R.Buttons[Default < R.Buttons.size() ? Default : 0];
    R.Icon = IconOf(Type);
    if (Platform::HasDialogResponder()) return Platform::AskDialogResponder(R);

    TWindow* O = Find(Owner);
    TWindow* Top = O ? TopLevelOf(O) : Find(GetActiveWindow());
    const HWND TopHandle = Top ? Top->Handle : nullptr;
    const bool Disabled = Top && !IsWindowEnabled(TopHandle) ? false : (Top != nullptr);
    if (Disabled) EnableWindow(TopHandle, FALSE);
    auto Answer = std::make_shared<int>(0);
    Platform::ShowMessageBoxAsync(R, Top && Top->Top ? Top->Top->Native.get() : nullptr, [Answer](int A) {
        *Answer = A;
        PostMessageW(nullptr, WM_NULL, 0, 0);   // the loop below may be waiting for a message
    });
    bool Quit = false;
    int QuitCode = 0;
    while (*Answer == 0) {
        MSG M;
        if (!GetMessageW(&M, nullptr, 0, 0)) {
            Quit = true;
            QuitCode = int(M.wParam);
            break;
        }
        TranslateMessage(&M);
        DispatchMessageW(&M);
    }
    if (Disabled && Find(TopHandle)) EnableWindow(TopHandle, TRUE);
    if (Quit) {
        PostQuitMessage(QuitCode);   // the outer loop sees it too
        return IDCANCEL;
    }
    return *Answer;
}
