// A form of standard controls on a real X server, for the look-and-feel test. Arguments: the
// report file, then "themed" or "classic". It reports, one line each:
//   form <x> <y>           the screen point of the form's client origin, once painted and shown
//   ready <x> <y>          the screen point of the word "beta" in the edit
//   focus <class>          the window class of the focus window when the form has shown
//   btnface <sys> <style>  GetSysColor(COLOR_BTNFACE) and the desktop style's button colour (BGR, RGB)
//   mouse <message>        each mouse button message reaching the edit: down, up, dblclk
//   selection <from> <to>  the edit's selection after a double click's last button-up
// It ends 700 ms after that report, or after 20 seconds.
#include <cstdio>
#include <cstdlib>
#include <string>
#include "host/vcl/ExtCtrlsScrollBar.h"
#include "host/vcl/Forms.h"
#include "host/vcl/Grids.h"
#include "host/vcl/StdCtrls.h"
#include "host/platform/PlatformStyle.h"
#include "host/vcl/Tabs.h"
#include "host/win/WinEdit.h"
#include "tests/support/XSession.h"

namespace {
FILE* Out = nullptr;

void Report(const std::string& Line) {
    std::fputs((Line + "\n").c_str(), Out);
    std::fflush(Out);
}

template <class T>
T* Place(TWinControl* Parent, int X, int Y, int W, int H) {
    auto* C = new T(Parent);
    C->SetBounds(X, Y, W, H);
    C->SetParent(Parent);
    return C;
}
}  // namespace

int main(int Argc, char** Argv) {
    if (Argc < 3 || !(Out = std::fopen(Argv[1], "w"))) return 2;
    setenv("HOST_VISUAL_STYLES", std::string(Argv[2]) == "classic" ? "classic" : "1", 1);
    Application->Initialize();
    auto* Form = new TForm(nullptr);
    Form->SetBounds(60, 60, 420, 330);
    Form->SetCaption(u"Look and feel");
    auto* Edit = Place<TEdit>(Form, 10, 10, 200, 24);
    Edit->SetText(u"alpha beta gamma");
    auto* Ok = Place<TButton>(Form, 220, 10, 80, 26);
    Ok->SetCaption(u"OK");
    Ok->SetDefault(true);
    auto* Cancel = Place<TButton>(Form, 310, 10, 80, 26);
    Cancel->SetCaption(u"Cancel");
    auto* Check = Place<TCheckBox>(Form, 10, 44, 120, 20);
    Check->SetCaption(u"Checked box");
    Check->SetChecked(true);
    auto* Bar = Place<TScrollBar>(Form, 140, 46, 250, 17);
    Bar->SetPosition(30);
    auto* Tabs = Place<TTabSet>(Form, 10, 72, 380, 24);
    Tabs->Tabs()->Add(u"First");
    Tabs->Tabs()->Add(u"Second");
    Tabs->Tabs()->Add(u"Third");
    Tabs->SetTabIndex(0);
    auto* Grid = Place<TStringGrid>(Form, 10, 104, 380, 150);
    for (int C = 0; C < 5; ++C)
        for (int R = 0; R < 5; ++R) Grid->SetCells(C, R, C == 0 || R == 0 ? u"Head" : u"Cell");

    bool Double = false;
    DWORD EndAt = 0;
    Application->OnMessage = [&](MSG& M, bool&) {
        if (M.hwnd != Edit->Handle()) return;
        switch (M.message) {
            case WM_LBUTTONDOWN: Report("mouse down"); break;
            case WM_LBUTTONUP:
                Report("mouse up");
                if (Double) PostMessageW(Form->Handle(), WM_APP + 1, 0, 0);   // after the edit handled it
                break;
            case WM_LBUTTONDBLCLK: Report("mouse dblclk"); Double = true; break;
            default: break;
        }
    };
    Form->Show();
    Application->ProcessMessages();
    char Class[64] = {0};
    if (HWND F = GetFocus()) {
        char16_t Name[64] = {0};
        GetClassNameW(F, Name, 63);
        for (int I = 0; I < 63 && Name[I]; ++I) Class[I] = char(Name[I]);
    }
    Report(std::string("focus ") + (GetFocus() == Edit->Handle() ? "edit " : "other ") + Class);
    char Colours[64];
    std::snprintf(Colours, sizeof Colours, "btnface %06X %06X", unsigned(GetSysColor(COLOR_BTNFACE)),
                  unsigned(Platform::StyleColor(Platform::TStyleColor::Button)));
    Report(Colours);
    const UINT_PTR Ready = SetTimer(nullptr, 0, 600, nullptr);   // give the server time to map the window
    const UINT_PTR Limit = SetTimer(nullptr, 0, TestSupport::ProbeLifetimeMs, nullptr);
    MSG M;
    while (GetMessageW(&M, nullptr, 0, 0)) {
        if (M.message == WM_TIMER && !M.hwnd && M.wParam == Ready) {
            KillTimer(nullptr, Ready);
            // Inside "beta": just right of its second letter, half a line down.
            const LRESULT At = SendMessageW(Edit->Handle(), EM_POSFROMCHAR, 7, 0);
            POINT P{GET_X_LPARAM(At) + 2, GET_Y_LPARAM(At) + 6};
            ClientToScreen(Edit->Handle(), &P);
            POINT Origin{0, 0};
            ClientToScreen(Form->Handle(), &Origin);
            Report("form " + std::to_string(Origin.X) + " " + std::to_string(Origin.Y));
            Report("ready " + std::to_string(P.X) + " " + std::to_string(P.Y));
            continue;
        }
        if (M.message == WM_TIMER && !M.hwnd && M.wParam == Limit) break;
        if (M.message == WM_APP + 1 && !EndAt) {
            Report("selection " + std::to_string(Edit->SelStart()) + " " + std::to_string(Edit->SelStart() + Edit->SelLength()));
            EndAt = GetTickCount() + 700;
            SetTimer(nullptr, 0, 700, nullptr);
            continue;
        }
        if (M.message == WM_TIMER && !M.hwnd && EndAt && GetTickCount() >= EndAt) break;
        bool Handled = false;
        if (Application->OnMessage) Application->OnMessage(M, Handled);
        if (Handled) continue;
        TranslateMessage(&M);
        DispatchMessageW(&M);
    }
    std::fclose(Out);
    return 0;
}
