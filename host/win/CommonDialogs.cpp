// The modal loop around the desktop's own dialogs.
#include <memory>
#include <optional>
#include "host/win/WinCommonDialogs.h"
#include "host/win/WinInternal.h"

using namespace WinHost;

int RunDesktopDialog(HWND Owner, const TDesktopDialogOpener& Open, int Cancelled) {
    if (!IsGuiThread()) return Cancelled;
    TWindow* O = Find(Owner);
    TWindow* Top = O ? TopLevelOf(O) : Find(GetActiveWindow());
    const HWND TopHandle = Top ? Top->Handle : nullptr;
    const bool Disable = TopHandle && IsWindowEnabled(TopHandle);
    if (Disable) EnableWindow(TopHandle, FALSE);
    auto Answer = std::make_shared<std::optional<int>>();
    Open(Top && Top->Top ? Top->Top->Native.get() : nullptr, [Answer](int A) {
        if (*Answer) return;
        *Answer = A;
        PostMessageW(nullptr, WM_NULL, 0, 0);   // the loop below may be waiting for a message
    });
    bool Quit = false;
    int QuitCode = 0;
    while (!*Answer) {
        MSG M;
        if (!GetMessageW(&M, nullptr, 0, 0)) {
            Quit = true;
            QuitCode = int(M.wParam);
            break;
        }
        TranslateMessage(&M);
        DispatchMessageW(&M);
    }
    if (Disable && Find(TopHandle)) EnableWindow(TopHandle, TRUE);
    if (Quit) {
        PostQuitMessage(QuitCode);
        return Cancelled;
    }
    return **Answer;
}
