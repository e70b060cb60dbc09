// What the real-window dropdown probes share: a form with one dropdown on a real X server,
// reporting to the file named by the probe's first argument:
//   ready <x> <y> <fx> <fy>         screen point of the drop button's centre, and of the form's client origin
//   open <x> <y> <w> <h> [<more>]   the popup's screen rectangle once it is shown (and what the probe adds)
//   closed <accepted|cancelled> <value>
// The program ends after a close, or after ProbeLifetimeMs.
#pragma once
#include <functional>
#include <string>
#include "dropdowns/KivDropDown.h"
#include "host/vcl/ExtCtrls.h"
#include "host/vcl/Forms.h"
#include "tests/support/ProbeReport.h"
#include "tests/support/XSession.h"

namespace RealPopupProbe {

// A form with Caption and Bounds, made before the dropdown that goes on it.
inline TForm* MakeForm(const String& Caption, int Width, int Height) {
    Application->Initialize();
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(Caption);
    Form->SetBounds(100, 100, Width, Height);
    return Form;
}

// Places D on Form, shows the form and runs until the popup closes. Value: the dropdown's value
// in the "closed" line; OpenMore: added to the "open" line.
inline int Run(TForm* Form, TKivCustomDropDown* D, const std::function<std::string()>& Value,
               const std::string& OpenMore = std::string()) {
    using ProbeReport::Report;
    D->SetBounds(20, 20, 200, 21);
    D->SetParent(Form);
    D->OnDropUp = [&](TObject*, bool Cancelled) {
        Report(std::string("closed ") + (Cancelled ? "cancelled " : "accepted ") + Value());
        Application->Terminate();
    };
    Form->Show();
    // The first tick comes once the form is up; later ticks watch for the popup.
    bool Ready = false, Open = false;
    TTimer Watch(nullptr);
    Watch.SetInterval(50);
    Watch.OnTimer = [&](TObject*) {
        if (!Ready) {
            Ready = true;
            Report("ready " + ProbeReport::Point(D->Button(), TPoint(D->Button()->Width() / 2, D->Button()->Height() / 2)) +
                   " " + ProbeReport::Point(Form, TPoint(0, 0)));
        }
        if (!Open && D->DropDownForm() && D->DropDownForm()->Visible()) {
            Open = true;
            RECT R;
            GetWindowRect(D->DropDownForm()->Handle(), &R);
            Report("open " + std::to_string(R.Left) + " " + std::to_string(R.Top) + " " + std::to_string(R.Width()) +
                   " " + std::to_string(R.Height()) + (OpenMore.empty() ? "" : " " + OpenMore));
        }
    };
    TTimer Limit(nullptr);
    Limit.SetInterval(TestSupport::ProbeLifetimeMs);
    Limit.OnTimer = [](TObject*) { Application->Terminate(); };
    Application->Run();
    ProbeReport::Close();
    return 0;
}

}  // namespace RealPopupProbe
