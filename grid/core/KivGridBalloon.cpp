// Cell hints as balloon tool-tips, and the grid's procedure in front of an in-place custom
// editor's window procedure.
#include "grid/core/KivGrid.h"
#include <map>
#include "host/win/WinLayered.h"
#include "host/win/WinToolTips.h"

void TKivStringGrid::BalloonInit() {
    if (FBalloon->Initialized) return;
    FBalloon->Initialized = true;
    EnsureToolTipsClass();
    FBalloonWnd = CreateWindowExW(0, ToolTipsClassName, nullptr, TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (!FBalloonWnd) return;
    SetWindowPos(FBalloonWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    TOOLINFOW Ti;
    Ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    Ti.hwnd = Handle();
    Ti.uId = reinterpret_cast<UINT_PTR>(Handle());
    Ti.rect = ClientRect();
    Ti.hinst = GetModuleHandleW(nullptr);
    Ti.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(FBalloonWnd, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&Ti));
    char16_t Title[256] = u"ToolTipText";
    SendMessageW(FBalloonWnd, TTM_SETTITLEW, 3, reinterpret_cast<LPARAM>(Title));
    if (FBalloon->InitialDelay != -1) SendMessageW(FBalloonWnd, TTM_SETDELAYTIME, TTDT_INITIAL, FBalloon->InitialDelay);
    if (FBalloon->ReshowDelay != -1) SendMessageW(FBalloonWnd, TTM_SETDELAYTIME, TTDT_RESHOW, FBalloon->ReshowDelay);
    if (FBalloon->AutoHideDelay != -1) SendMessageW(FBalloonWnd, TTM_SETDELAYTIME, TTDT_AUTOPOP, FBalloon->AutoHideDelay);
    if (FBalloon->Transparency != 0) {
        SetWindowLongPtrW(FBalloonWnd, GWL_EXSTYLE, GetWindowLongPtrW(FBalloonWnd, GWL_EXSTYLE) | WS_EX_LAYERED);
        SetLayeredWindowAttributes(FBalloonWnd, 0, BYTE(255 - FBalloon->Transparency), LWA_ALPHA);
    }
}

void TKivStringGrid::BalloonDone() {
    if (FBalloon->Initialized && FBalloonWnd) DestroyWindow(FBalloonWnd);
    FBalloonWnd = nullptr;
    FBalloon->Initialized = false;
}

void TKivStringGrid::DestroyWnd() {
    TBaseGrid::DestroyWnd();
    if (!ComponentState().Contains(csDesigning)) BalloonDone();
}

namespace {
// The message method each hooked editor had. The class library asks a control's
// WM_GETDLGCODE through its message method (Perform), not through its window procedure, so
// the grid's answer is given there: in front of the window procedure the form's dialog keys
// took Tab away from the editor and left it open.
std::map<const TKivStringGrid*, TWndMethod>& SavedEditorMethods() {
    static std::map<const TKivStringGrid*, TWndMethod> M;
    return M;
}
}  // namespace

void TKivStringGrid::HookCustomEditor(TWinControl* Editor) {
    UnhookCustomEditor();
    if (!Editor) return;
    FHookedEditor = Editor;
    TWndMethod Saved = Editor->WindowProc;
    SavedEditorMethods()[this] = Saved;
    TKivStringGrid* Grid = this;
    Editor->WindowProc = [Grid, Saved](TMessage& Message) {
        if (Saved) Saved(Message);
        if (Message.Msg == WM_GETDLGCODE && Grid->Options().Contains(goTabs))
            Message.Result |= DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
    };
}

void TKivStringGrid::UnhookCustomEditor() {
    auto& Saved = SavedEditorMethods();
    const auto It = Saved.find(this);
    if (It != Saved.end()) {
        if (FHookedEditor) FHookedEditor->WindowProc = It->second;
        Saved.erase(It);
    }
    FHookedEditor = nullptr;
    FSavedEditorProc = nullptr;
}
