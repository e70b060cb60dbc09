// Message dialogs: a message with an icon and buttons, answered by the desktop's message box or
// by the platform's stand-in in tests.
#include "host/platform/Platform.h"
#include "host/rtl/FileUtils.h"
#include "host/vcl/Dialogs.h"
#include "host/win/WinCommonDialogs.h"

namespace {

constexpr int ButtonResults[] = {mrYes, mrNo, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrAll, mrNoToAll, mrYesToAll,
                                 mrHelp, mrClose};

String ApplicationTitle() {
    if (Application && !Application->Title().empty()) return Application->Title();
    return ChangeFileExt(ExtractFileName(ParamStr(0)), String());
}

String CaptionOf(TMsgDlgType T) {
    switch (T) {
        case mtWarning: return u"Warning";
        case mtError: return u"Error";
        case mtInformation: return u"Information";
        case mtConfirmation: return u"Confirm";
        case mtCustom: break;
    }
    return ApplicationTitle();
}

Platform::TDialogIcon IconOf(TMsgDlgType T) {
    switch (T) {
        case mtWarning: return Platform::TDialogIcon::Warning;
        case mtError: return Platform::TDialogIcon::Error;
        case mtInformation: return Platform::TDialogIcon::Information;
        case mtConfirmation: return Platform::TDialogIcon::Question;
        case mtCustom: break;
    }
    return Platform::TDialogIcon::None;
}

HWND DialogOwner() {
    if (Screen && Screen->ActiveCustomForm() && Screen->ActiveCustomForm()->HandleAllocated())
        return Screen->ActiveCustomForm()->Handle();
    if (Application && Application->MainForm() && Application->MainForm()->HandleAllocated())
        return Application->MainForm()->Handle();
    return nullptr;
}

int Run(const String& Caption, const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int DefaultButton) {
    Platform::TDialogRequest R;
    R.Kind = u"MessageDlg";
    R.Caption = Caption;
    R.Text = Msg;
    R.Icon = IconOf(DlgType);
    for (int B = mbYes; B <= mbClose; ++B)
        if (Buttons.Contains(TMsgDlgBtn(B))) R.Buttons.push_back(ButtonResults[B]);
    if (R.Buttons.empty()) R.Buttons.push_back(mrOk);
    R.DefaultButton = DefaultButton;
    if (Platform::HasDialogResponder()) return Platform::AskDialogResponder(R);
    return RunDesktopDialog(
        DialogOwner(),
        [&R](Platform::TNativeWindow* Owner, std::function<void(int)> Done) { Platform::ShowMessageBoxAsync(R, Owner, Done); },
        mrCancel);
}

int DefaultOf(TMsgDlgButtons Buttons) {
    if (Buttons.Contains(mbOK)) return mrOk;
    if (Buttons.Contains(mbYes)) return mrYes;
    for (int B = mbYes; B <= mbClose; ++B)
        if (Buttons.Contains(TMsgDlgBtn(B))) return ButtonResults[B];
    return mrOk;
}
}  // namespace

int MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int) {
    return Run(CaptionOf(DlgType), Msg, DlgType, Buttons, DefaultOf(Buttons));
}

int MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int, TMsgDlgBtn DefaultButton) {
    const int Default = Buttons.Contains(DefaultButton) ? ButtonResults[DefaultButton] : DefaultOf(Buttons);
    return Run(CaptionOf(DlgType), Msg, DlgType, Buttons, Default);
}

int MessageDlgPos(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx, int, int) {
    // The desktop places its message boxes itself.
    return MessageDlg(Msg, DlgType, Buttons, HelpCtx);
}

void ShowMessage(const String& Msg) { MessageDlg(Msg, mtCustom, TMsgDlgButtons{mbOK}, 0); }

void ShowMessagePos(const String& Msg, int X, int Y) { MessageDlgPos(Msg, mtCustom, TMsgDlgButtons{mbOK}, 0, X, Y); }
