// TApplication: the message loop with key preprocessing (dialog keys), exceptions shown in a
// message box, idle time, the control under the mouse and hints.
#include <typeinfo>
#include "host/platform/Platform.h"
#include "host/vcl/Forms.h"
#include "host/vcl/HintWindowClass.h"
#include "host/win/WinClipboardProvider.h"
#include "host/win/WinTextMeasurer.h"

namespace {
constexpr UINT_PTR HintShowTimer = 1;
constexpr UINT_PTR HintHideTimer = 2;
}  // namespace

TApplication* Application = new TApplication(nullptr);   // lives for the whole program

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() {
    if (FHandle) DeallocateHWnd(FHandle);
}

// Code that links only the runtime (the spreadsheet engine) reaches the clipboard and measures
// text through the providers the desktop installs here.
void TApplication::Initialize() {
    Platform::EnsureApplication();
    InstallWinClipboardProvider();
    InstallWinTextMeasurer();
}

HWND TApplication::Handle() {
    if (!FHandle) FHandle = AllocateHWnd([this](TMessage& M) { WndProc(M); });
    return FHandle;
}

void TApplication::WndProc(TMessage& Message) {
    if (Message.Msg == WM_TIMER) {
        if (Message.WParam == HintShowTimer) {
            KillTimer(FHandle, HintShowTimer);
            ShowHintNow();
        } else if (Message.WParam == HintHideTimer) {
            CancelHint();
        }
        return;
    }
    Message.Result = DefWindowProcW(FHandle, Message.Msg, Message.WParam, Message.LParam);
}

void TApplication::Run() {
    if (FMainForm && FShowMainForm && !FMainForm->Visible()) FMainForm->Show();
    while (!FTerminate) {
        try {
            HandleMessage();
        } catch (...) {
            HandleException(this);
        }
    }
}

void TApplication::Terminate() { PostQuitMessage(0); }

bool TApplication::IsKeyMsg(MSG& Msg) {
    if (Msg.message < WM_KEYFIRST || Msg.message > WM_KEYLAST) return false;
    HWND Wnd = GetCapture() ? GetCapture() : Msg.hwnd;
    if (!Wnd) return false;
    // The control gets the key first as a CN_ notification: dialog keys (Tab, arrows, Return,
    // Escape) end here when the form uses them.
    return SendMessageW(Wnd, CN_BASE + Msg.message, Msg.wParam, Msg.lParam) != 0;
}

bool TApplication::ProcessMessage(MSG& Msg) {
    if (!PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) return false;
    if (Msg.message == WM_QUIT) {
        FTerminate = true;
        return true;
    }
    bool Handled = false;
    if (OnMessage) OnMessage(Msg, Handled);
    if (!Handled && !IsKeyMsg(Msg)) {
        TranslateMessage(&Msg);
        DispatchMessageW(&Msg);
    }
    return true;
}

void TApplication::ProcessMessages() {
    MSG Msg;
    for (int Guard = 0; Guard < 100000 && ProcessMessage(Msg); ++Guard) {}
}

void TApplication::Idle(const MSG&) {
    bool Done = true;
    if (OnIdle) {
        try {
            OnIdle(this, Done);
        } catch (...) {
            HandleException(this);
        }
    }
    if (Done) WaitMessage();
}

void TApplication::HandleMessage() {
    MSG Msg;
    if (!ProcessMessage(Msg)) Idle(Msg);
}

void TApplication::HandleException(TObject* Sender) {
    std::exception_ptr P = std::current_exception();
    if (!P) return;
    try {
        std::rethrow_exception(P);
    } catch (EAbort&) {
        // silent by design
    } catch (Exception& E) {
        if (OnException) OnException(Sender, E);
        else ShowException(E);
    } catch (std::exception& E) {
        Exception Wrapped(Utf8ToString(E.what()));
        if (OnException) OnException(Sender, Wrapped);
        else ShowException(Wrapped);
    }
}

void TApplication::ShowException(const Exception& E) {
    String Msg = E.Message();
    if (!Msg.empty() && Msg.back() > u'.') Msg += u'.';
    MessageBox(Msg, FTitle.empty() ? Platform::DesktopText(u"Error") : FTitle, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const String& Text, const String& Caption, int Flags) {
    HWND Owner = nullptr;
    if (Screen && Screen->ActiveCustomForm() && Screen->ActiveCustomForm()->HandleAllocated())
        Owner = Screen->ActiveCustomForm()->Handle();
    else if (FMainForm && FMainForm->HandleAllocated())
        Owner = FMainForm->Handle();
    return MessageBoxW(Owner, Text.c_str(), Caption.c_str(), UINT(Flags));
}

// ---- the control under the mouse, hints

void TApplication::SetMouseControl(TControl* Control) {
    if (FMouseControl == Control) return;
    TControl* Old = FMouseControl;
    FMouseControl = Control;
    if (Old) Old->Perform(CM_MOUSELEAVE, 0, 0);
    if (Control && FMouseControl == Control) Control->Perform(CM_MOUSEENTER, 0, 0);
    if (!Control) CancelHint();
}

void TApplication::ControlDestroyed(TControl* Control) {
    if (FMouseControl == Control) FMouseControl = nullptr;
    if (FHintControl == Control) CancelHint();
    if (FHintWindow == Control) FHintWindow = nullptr;
}

void TApplication::SetShowHint(bool Value) {
    FShowHint = Value;
    if (!Value) CancelHint();
}

void TApplication::HintMouseMessage(TControl* Control, TMessage&) {
    if (!FShowHint || Control == FHintWindow) return;
    // The control that shows hints is the nearest one with ShowHint; its text may come from a
    // parent (see ShowHintNow), and it may make its own text when asked (CM_HINTSHOW).
    TControl* HintControl = Control;
    while (HintControl && !HintControl->ShowHint()) HintControl = HintControl->Parent();
    if (HintControl == FHintControl) return;
    CancelHint();
    FHintControl = HintControl;
    if (HintControl) SetTimer(Handle(), HintShowTimer, UINT(FHintPause), nullptr);
}

void TApplication::ActivateHint(const TPoint&) {
    if (FHintControl) ShowHintNow();
}

void TApplication::ShowHintNow() {
    TControl* C = FHintControl;
    if (!C) return;
    THintInfo Info;
    Info.HintControl = C;
    Info.CursorPos = C->ScreenToClient(Mouse->CursorPos());
    const TPoint Cursor = Mouse->CursorPos();
    Info.HintPos = TPoint(Cursor.X, Cursor.Y + 20);
    Info.HintMaxWidth = Screen ? Screen->Width() : 1024;
    Info.HintColor = FHintColor;
    Info.CursorRect = C->ClientRect();
    for (TControl* P = C; P && Info.HintStr.empty(); P = P->Parent()) Info.HintStr = P->Hint();
    Info.HideTimeout = FHintHidePause;
    if (C->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&Info)) != 0 || Info.HintStr.empty()) return;
    UseHintWindowOf(Info.HintWindowClass);
    FHintWindow->SetColor(Info.HintColor);
    TRect R = FHintWindow->CalcHintRect(Info.HintMaxWidth, Info.HintStr);
    OffsetRect(R, Info.HintPos.X, Info.HintPos.Y);
    FHintWindow->ActivateHintData(R, Info.HintStr, Info.HintData);
    FHintShowing = true;
    if (Info.HideTimeout > 0) SetTimer(Handle(), HintHideTimer, UINT(Info.HideTimeout), nullptr);
}

// The hint window becomes one of the kind asked for (the application's kind when none is named);
// a window of that kind is kept.
void TApplication::UseHintWindowOf(const std::function<THintWindow*(TComponent*)>& Kind) {
    THintWindow* Wanted = Kind ? Kind(this) : MakeHintWindow(this);
    if (FHintWindow && typeid(*FHintWindow) == typeid(*Wanted)) {
        delete Wanted;
        return;
    }
    delete FHintWindow;
    FHintWindow = Wanted;
}

void TApplication::CancelHint() {
    if (FHandle) {
        KillTimer(FHandle, HintShowTimer);
        KillTimer(FHandle, HintHideTimer);
    }
    if (FHintWindow && FHintShowing) FHintWindow->ReleaseHandle();
    FHintShowing = false;
    FHintControl = nullptr;
}
