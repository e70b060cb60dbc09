// A spin edit, a date/time picker and a flat combo box on a real X server. The probe reports what
// reaches them, one line each, to the file named by its first argument:
//   ready <spin> <up> <date> <drop> <time> <combo> <combo button>   screen points (x y)
//   spin <text> / date <yyyy-mm-dd hh:nn:ss> / combo <text>         a control's value changed
//   dropdown / closeup                                             the picker's calendar opened or closed
//   metro <rrggbb>                                                 the picker's drop button colour as painted
// The program ends when the combo box reads "Fim" (or after ProbeLifetimeMs).
#include <cstdio>
#include <cstdlib>
#include <string>
#include "editors/KivDateTimePicker.h"
#include "editors/KsgCombo.h"
#include "editors/KsgSpin.h"
#include "host/rtl/DateFormat.h"
#include "host/rtl/DateTime.h"
#include "host/vcl/ExtCtrls.h"
#include "host/vcl/Forms.h"
#include "tests/support/XSession.h"

namespace {
FILE* Out = nullptr;

void Report(const std::string& Line) {
    std::fputs((Line + "\n").c_str(), Out);
    std::fflush(Out);
}

std::string Point(TControl* C, int X, int Y) {
    const TPoint S = C->ClientToScreen(TPoint(X, Y));
    return std::to_string(S.X) + " " + std::to_string(S.Y);
}
}  // namespace

int main(int Argc, char** Argv) {
    if (Argc < 2 || !(Out = std::fopen(Argv[1], "w"))) return 2;
    FormatSettings = TFormatSettings::EnglishUS();
    FormatSettings.ShortDateFormat = u"M/d/yyyy";
    FormatSettings.LongTimeFormat = u"HH:mm:ss";
    Application->Initialize();
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Spin, date and combo");
    Form->SetBounds(100, 100, 420, 260);

    auto* Spin = new TKsgSpinEdit(Form);
    Spin->SetBounds(100, 20, 120, 24);
    Spin->SetParent(Form);
    Spin->MaxValue = 10;
    Spin->SetValue(0);
    Spin->OnChange = [Spin](TObject*) { Report("spin " + StringToUtf8(Spin->Text())); };

    auto* Picker = new TKivDateTimePicker(Form);
    Picker->SetBounds(100, 70, 260, 24);
    Picker->SetParent(Form);
    Picker->SetLabelCaption(u"Data:");
    Picker->SetLabelPosition(lpLeftCenter);
    Picker->SetDateTime(EncodeDate(2025, 3, 14) + EncodeTime(9, 30, 0, 0));
    Picker->ButtonColor = TColor(0x00C000);
    Picker->SetMetroStyle(true);
    auto ReportDate = [Picker](TObject*) { Report("date " + StringToUtf8(FormatDateTime(u"yyyy-mm-dd hh:nn:ss", Picker->DateTime()))); };
    Picker->OnChange = ReportDate;
    Picker->OnDropDown = [](TObject*) { Report("dropdown"); };
    Picker->OnCloseUp = [](TObject*) { Report("closeup"); };

    auto* Combo = new TKsgComboBox(Form);
    Combo->SetBounds(100, 130, 160, 24);
    Combo->SetParent(Form);
    Combo->SetStyle(csDropDownList);
    for (const char16_t* S : {u"Alfa", u"Beta", u"Gama", u"Fim"}) Combo->Items()->Add(S);
    Combo->SetItemIndex(0);
    Combo->SetFlat(true);
    Combo->OnChange = [Combo](TObject*) {
        const String T = Combo->ItemIndex() >= 0 ? Combo->Items()->Strings(Combo->ItemIndex()) : String();
        Report("combo " + StringToUtf8(T));
        if (T == u"Fim") Application->Terminate();
    };

    Form->Show();
    TTimer Ready(nullptr);
    Ready.SetInterval(500);
    Ready.OnTimer = [&](TObject*) {
        Ready.SetEnabled(false);
        TControl* Up = Spin->Button()->UpButton();
        TCustomDateTimePicker* Time = Picker->TimePicker();
        HDC Dc = GetWindowDC(Picker->Handle());
        const COLORREF Button = GetPixel(Dc, Picker->Width() - 6, 4);
        ReleaseDC(Picker->Handle(), Dc);
        char Rgb[16];
        std::snprintf(Rgb, sizeof Rgb, "%06x", unsigned(((Button & 0xFF) << 16) | (Button & 0xFF00) | ((Button >> 16) & 0xFF)));
        Report(std::string("metro ") + Rgb);
        Report("ready " + Point(Spin, 20, 12) + " " + Point(Up, Up->Width() / 2, Up->Height() / 2) + " " +
               Point(Picker, 12, 12) + " " + Point(Picker, Picker->Width() - 8, 12) + " " +
               (Time ? Point(Time, 8, Time->Height() / 2) : std::string("0 0")) + " " + Point(Combo, 30, 12) + " " +
               Point(Combo, Combo->Width() - 8, 12));
    };
    TTimer Limit(nullptr);
    Limit.SetInterval(TestSupport::ProbeLifetimeMs);
    Limit.OnTimer = [](TObject*) { Application->Terminate(); };
    Application->Run();
    // The form and its windows go while the desktop connection is still up.
    delete Form;
    std::fclose(Out);
    return 0;
}
