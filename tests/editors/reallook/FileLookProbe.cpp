// Two file-name edits on a real X server, alike but for the folder icon the second one lacks. The
// probe writes, to the file named by its first argument, once the form has painted:
//   ready <x> <y> <x> <y> <width> <height>   the two buttons' screen origins and their size
// It ends when the test stops it (or after ProbeLifetimeMs).
#include <cstdio>
#include <string>
#include "editors/KivFileNameEdit.h"
#include "host/vcl/ExtCtrls.h"
#include "host/vcl/Forms.h"
#include "tests/support/XSession.h"

int main(int Argc, char** Argv) {
    FILE* Out = nullptr;
    if (Argc < 2 || !(Out = std::fopen(Argv[1], "w"))) return 2;
    Application->Initialize();
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"File edit look");
    Form->SetBounds(100, 100, 320, 120);
    TKivFileNameEdit* Edits[2];
    for (int I = 0; I < 2; ++I) {
        Edits[I] = new TKivFileNameEdit(Form);
        Edits[I]->SetBounds(20, 20 + 40 * I, 260, 21);
        Edits[I]->SetParent(Form);
        Edits[I]->SetText(u"/home/user/catalogue.xls");
    }
    Edits[1]->SetGlyph(nullptr);
    Form->Show();
    TTimer Ready(nullptr);
    Ready.SetInterval(50);
    Ready.OnTimer = [&](TObject*) {
        Ready.SetEnabled(false);
        std::string Line = "ready";
        for (TKivFileNameEdit* E : Edits) {
            const TPoint P = E->Button()->ClientToScreen(TPoint(0, 0));
            Line += " " + std::to_string(P.X) + " " + std::to_string(P.Y);
        }
        Line += " " + std::to_string(Edits[0]->Button()->Width()) + " " + std::to_string(Edits[0]->Button()->Height());
        std::fputs((Line + "\n").c_str(), Out);
        std::fflush(Out);
    };
    TTimer Limit(nullptr);
    Limit.SetInterval(TestSupport::ProbeLifetimeMs);
    Limit.OnTimer = [](TObject*) { Application->Terminate(); };
    Application->Run();
    delete Form;
    std::fclose(Out);
    return 0;
}
