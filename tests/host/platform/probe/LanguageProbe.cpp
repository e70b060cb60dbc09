// The desktop's own dialogs on a real X server in the desktop's language, for the language test.
// Arguments: the report file, then a folder for the Open dialog. A form asks the import's
// confirmation, then shows the Open dialog. While each is open it reports, one line each:
//   <step> <kind> <x> <y> <width> <height> <text>   each title, button and label shown (UTF-8)
//   <step> shown                                     once all of them are reported
// with <step> "confirm" or "open", and after each is answered:
//   answer <id>       the message box's answer (6 yes, 7 no)
//   opened <0|1>      whether the Open dialog chose a file
// It ends after the Open dialog, or after its lifetime.
#include <cstdio>
#include <string>
#include "host/platform/PlatformTesting.h"
#include "host/vcl/Dialogs.h"
#include "host/vcl/ExtCtrls.h"
#include "host/vcl/Forms.h"
#include "tests/support/XSession.h"

namespace {
FILE* Out = nullptr;

void Report(const std::string& Line) {
    std::fputs((Line + "\n").c_str(), Out);
    std::fflush(Out);
}

// Reports the open dialog's controls once, when it has buttons to show.
void ReportDialog(const std::string& Step, bool& Done) {
    if (Done) return;
    const auto Controls = Platform::ShownDialogControls();
    bool HasButton = false;
    for (const auto& C : Controls) HasButton = HasButton || C.Kind == u"button";
    if (!HasButton) return;
    for (const auto& C : Controls)
        Report(Step + " " + StringToUtf8(C.Kind) + " " + std::to_string(C.X) + " " + std::to_string(C.Y) + " " +
               std::to_string(C.Width) + " " + std::to_string(C.Height) + " " + StringToUtf8(C.Text));
    Report(Step + " shown");
    Done = true;
}
}  // namespace

int main(int Argc, char** Argv) {
    if (Argc < 3 || !(Out = std::fopen(Argv[1], "w"))) return 2;
    const String Folder = Utf8ToString(Argv[2]);
    Application->Initialize();
    auto* Form = new TForm(nullptr);
    Form->SetBounds(40, 40, 300, 120);
    Form->SetCaption(u"Language probe");
    auto* Watch = new TTimer(Form);
    Watch->SetInterval(100);
    std::string Step;
    bool Reported = false, Finished = false;
    Watch->OnTimer = [&](TObject*) {
        if (!Step.empty()) ReportDialog(Step, Reported);
    };
    auto* Start = new TTimer(Form);
    Start->SetInterval(300);
    Start->OnTimer = [&](TObject*) {
        Start->SetEnabled(false);
        Step = "confirm", Reported = false;
        const int Answer = Application->MessageBox(u"Esta base de dados já tem registos nas tabelas, tem a certeza?",
                                                   u"Confirmação", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
        Report("answer " + std::to_string(Answer));
        Step = "open", Reported = false;
        auto* Open = new TOpenDialog(Form);
        Open->SetInitialDir(Folder);
        Open->SetFilter(u"Excel (*.xls)|*.xls");
        Report(std::string("opened ") + (Open->Execute() ? "1" : "0"));
        Finished = true;
        PostMessageW(nullptr, WM_NULL, 0, 0);
    };
    Form->Show();
    const UINT_PTR Limit = SetTimer(nullptr, 0, TestSupport::ProbeLifetimeMs, nullptr);
    MSG M;
    while (!Finished && GetMessageW(&M, nullptr, 0, 0)) {
        if (M.message == WM_TIMER && !M.hwnd && M.wParam == Limit) break;
        TranslateMessage(&M);
        DispatchMessageW(&M);
    }
    return Finished ? 0 : 1;
}
