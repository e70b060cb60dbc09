// A track bar dropdown on a real X server, reporting to the file named by its first argument what
// RealPopupProbe.h tells, the "open" line ending in the face colour $BBGGRR, and
//   position <n>   the track bar moved
#include "dropdowns/KivTrackBarDropDown.h"
#include "RealPopupProbe.h"

int main(int Argc, char** Argv) {
    if (Argc < 2 || !ProbeReport::Open(Argv[1])) return 2;
    TForm* Form = RealPopupProbe::MakeForm(u"Dropdown", 360, 220);
    auto* D = new TKivTrackBarDropDown(Form);
    D->SetText(u"3");
    D->OnTrackChange = [D](TObject*) { ProbeReport::Report("position " + std::to_string(D->Position())); };
    return RealPopupProbe::Run(Form, D, [D] { return StringToUtf8(D->GetText()); }, std::to_string(ColorToRGB(clBtnFace)));
}
