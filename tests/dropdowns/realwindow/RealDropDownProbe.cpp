// A track bar dropdown on a real X server. It reports to the file named by its first argument:
//   ready <x> <y> <fx> <fy>       screen point of the drop button's centre, and of the form's client origin
//   open <x> <y> <w> <h> <face>   the popup's screen rectangle (after it painted), the face colour $BBGGRR
//   position <n>                  the track bar moved
//   closed <accepted|cancelled> <text>
// It ends after a close, or after 40 seconds.
#include <cstdio>
#include <string>
#include "dropdowns/KivTrackBarDropDown.h"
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
    if (Argc < 2 || !(Out = std::fopen(Argv[1], "w"))) return 2;
    Application->Initialize();
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Dropdown");
    Form->SetBounds(100, 100, 360, 220);
    auto* D = new TKivTrackBarDropDown(Form);
    D->SetBounds(20, 20, 200, 21);
    D->SetParent(Form);
    D->SetText(u"3");
    TTimer Shown(nullptr);
    Shown.SetInterval(1000);
    Shown.SetEnabled(false);
    Shown.OnTimer = [&](TObject*) {
        Shown.SetEnabled(false);
        RECT R;
        GetWindowRect(D->DropDownForm()->Handle(), &R);
        Report("open " + std::to_string(R.Left) + " " + std::to_string(R.Top) + " " + std::to_string(R.Width()) + " " +
               std::to_string(R.Height()) + " " + std::to_string(ColorToRGB(clBtnFace)));
    };
    D->OnDropDown = [&](TObject*, bool&) { Shown.SetEnabled(true); };
    D->OnTrackChange = [D](TObject*) { Report("position " + std::to_string(D->Position())); };
    D->OnDropUp = [D](TObject*, bool Cancelled) {
        Report(std::string("closed ") + (Cancelled ? "cancelled " : "accepted ") + StringToUtf8(D->GetText()));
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
