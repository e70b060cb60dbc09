// A time picker whose drop button carries a glyph and a hint, on a real X server, reporting to the
// file named by its first argument:
//   ready <x> <y> <fx> <fy>      the drop button's centre and the form's client origin on the screen
//   hint <x> <y> <w> <h> <text>  the hint window's screen rectangle and text once it shows
// The program ends after ProbeLifetimeMs.
#include "dropdowns/KivTimePickerDropDown.h"
#include "RealPopupProbe.h"

int main(int Argc, char** Argv) {
    using ProbeReport::Report;
    if (Argc < 2 || !ProbeReport::Open(Argv[1])) return 2;
    TForm* Form = RealPopupProbe::MakeForm(u"ButtonHint", 360, 220);
    auto* D = new TKivTimePickerDropDown(Form);
    D->SetBounds(20, 20, 200, 24);
    D->SetParent(Form);
    // A 12 x 12 glyph: a blue ring on the magenta that its corner pixel makes transparent.
    TBitmap Glyph(12, 12);
    Glyph.Canvas()->Brush()->SetColor(TColor(0xFF00FF));
    Glyph.Canvas()->FillRect(TRect(0, 0, 12, 12));
    Glyph.Canvas()->Pen()->SetColor(TColor(0xFF0000));
    Glyph.Canvas()->Pen()->SetWidth(2);
    Glyph.Canvas()->Brush()->SetStyle(bsClear);
    Glyph.Canvas()->Ellipse(1, 1, 11, 11);
    D->SetDropDownButtonGlyph(&Glyph);
    D->SetDropDownButtonHint(u"Pick a time");
    Application->SetHintHidePause(0);   // the hint stays until the pointer leaves: a slow screenshot still finds it
    Form->Show();
    bool Ready = false, Hinted = false;
    TTimer Watch(nullptr);
    Watch.SetInterval(50);
    Watch.OnTimer = [&](TObject*) {
        if (!Ready) {
            Ready = true;
            Report("ready " + ProbeReport::Point(D->Button(), TPoint(D->Button()->Width() / 2, D->Button()->Height() / 2)) +
                   " " + ProbeReport::Point(Form, TPoint(0, 0)));
        }
        THintWindow* H = Application->HintWindow();
        if (!Hinted && H && H->HandleAllocated() && IsWindowVisible(H->Handle())) {
            Hinted = true;
            RECT R;
            GetWindowRect(H->Handle(), &R);
            Report("hint " + std::to_string(R.Left) + " " + std::to_string(R.Top) + " " + std::to_string(R.Width()) + " " +
                   std::to_string(R.Height()) + " " + StringToUtf8(H->Caption()));
        }
    };
    TTimer Limit(nullptr);
    Limit.SetInterval(TestSupport::ProbeLifetimeMs);
    Limit.OnTimer = [](TObject*) { Application->Terminate(); };
    Application->Run();
    ProbeReport::Close();
    return 0;
}
