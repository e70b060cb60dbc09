// A calculator, time or colour picker dropdown on a real X server; the first argument names the
// report file (RealPopupProbe.h tells what it reports), the second the dropdown ("calculator",
// "time" or "color").
#include "dropdowns/KivCalculatorDropDown.h"
#include "dropdowns/KivColorPickerDropDown.h"
#include "dropdowns/KivTimePickerDropDown.h"
#include "RealPopupProbe.h"

int main(int Argc, char** Argv) {
    if (Argc < 3 || !ProbeReport::Open(Argv[1])) return 2;
    const std::string Kind = Argv[2];
    TForm* Form = RealPopupProbe::MakeForm(u"Pickers", 420, 320);
    if (Kind == "calculator") {
        auto* C = new TKivCalculatorDropdown(Form);
        return RealPopupProbe::Run(Form, C, [C] { return StringToUtf8(C->GetText()); });
    }
    if (Kind == "time") {
        auto* T = new TKivTimePickerDropDown(Form);
        T->Animation = false;
        T->SetTime(9.5 / 24);
        return RealPopupProbe::Run(Form, T, [T] { return StringToUtf8(T->RawText()); });
    }
    auto* P = new TKivColorPickerDropDown(Form);
    P->AddDefaultColors();
    P->SetSelectedColor(0x008000);
    return RealPopupProbe::Run(Form, P, [P] { return StringToUtf8(P->SelectedColorText()); });
}
