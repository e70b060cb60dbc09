// A calculator, time or colour picker dropdown on a real X server; the first argument names the
// report file, the second the dropdown ("calculator", "time" or "color"). It reports:
//   ready <x> <y> <fx> <fy>   screen point of the drop button's centre, and of the form's client origin
//   open <x> <y> <w> <h>      the popup's screen rectangle, after it painted
//   closed <accepted|cancelled> <value>
// It ends after a close, or after 40 seconds.
#include <cstdio>
#include <string>
#include "dropdowns/KivCalculatorDropDown.h"
#include "dropdowns/KivColorPickerDropDown.h"
#include "dropdowns/KivTimePickerDropDown.h"
#include "host/vcl/ExtCtrls.h"
#include "host/vcl/Forms.h"

namespace {
FILE* Out = nullptr;
void Report(const std::string& Line) {
    std::fputs((Line + "\n").c_str(), Out);
    std::fflush(Out);
}
}  // namespace

int main(int Argc, char** Argv) {
    if (Argc < 3 || !(Out = std::fopen(Argv[1], "w"))) return 2;
    const std::string Kind = Argv[2];
    Application->Initialize();
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Pickers");
    Form->SetBounds(100, 100, 420, 320);
    TKivCustomDropDown* D = nullptr;
    std::function<std::string()> Value;
    if (Kind == "calculator") {
        auto* C = new TKivCalculatorDropdown(Form);
        Value = [C] { return StringToUtf8(C->GetText()); };
        D = C;
    } else if (Kind == "time") {
        auto* T = new TKivTimePickerDropDown(Form);
        T->Animation = false;
        T->SetTime(9.5 / 24);
        Value = [T] { return StringToUtf8(T->RawText()); };
        D = T;
    } else {
        auto* P = new TKivColorPickerDropDown(Form);
        P->AddDefaultColors();
        P->SetSelectedColor(0x008000);
        Value = [P] { return StringToUtf8(P->SelectedColorText()); };
        D = P;
    }
    D->SetBounds(20, 20, 200, 21);
    D->SetParent(Form);
    TTimer Shown(nullptr);
    Shown.SetInterval(1000);
    Shown.SetEnabled(false);
    Shown.OnTimer = [&](TObject*) {
        Shown.SetEnabled(false);
        RECT R;
        GetWindowRect(D->DropDownForm()->Handle(), &R);
        Report("open " + std::to_string(R.Left) + " " + std::to_string(R.Top) + " " + std::to_string(R.Width()) + " " +
               std::to_string(R.Height()));
    };
    D->OnDropDown = [&](TObject*, bool&) { Shown.SetEnabled(true); };
    D->OnDropUp = [&](TObject*, bool Cancelled) {
        Report(std::string("closed ") + (Cancelled ? "cancelled " : "accepted ") + Value());
        Application->Terminate();
    };
    Form->Show();
    TTimer Ready(nullptr);
    Ready.SetInterval(500);
    Ready.OnTimer = [&](TObject*) {
        Ready.SetEnabled(false);
        const TPoint P = D->Button()->ClientToScreen(TPoint(D->Button()->Width() / 2, D->Button()->Height() / 2));
        const TPoint F = Form->ClientToScreen(TPoint(0, 0));
        Report("ready " + std::to_string(P.X) + " " + std::to_string(P.Y) + " " + std::to_string(F.X) + " " +
               std::to_string(F.Y));
    };
    TTimer Limit(nullptr);
    Limit.SetInterval(40000);
    Limit.OnTimer = [](TObject*) { Application->Terminate(); };
    Application->Run();
    std::fclose(Out);
    return 0;
}
