// Message boxes: the scripted responder when tests set one, else a real box of the desktop while
// this layer's message loop keeps running; the owner is disabled meanwhile.
#include "host/win/WinCommonDialogs.h"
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
    R.Caption = Caption ? String(Caption) : Platform::DesktopText(u"Error");
    R.Text = Text ? String(Text) : String();
    R.Buttons = ButtonsOf(Type);
    const size_t Default = (Type & MB_DEFMASK) >> 8;
    R.DefaultButton = R.Buttons[Default < R.Buttons.size() ? Default : 0];
    R.Icon = IconOf(Type);
    if (Platform::HasDialogResponder()) return Platform::AskDialogResponder(R);

    return RunDesktopDialog(
        Owner,
        [&R](Platform::TNativeWindow* OwnerWindow, std::function<void(int)> Done) {
            Platform::ShowMessageBoxAsync(R, OwnerWindow, std::move(Done));
        },
        IDCANCEL);
}
