// A form with an edit that has a popup menu, on a real X server. It reports to the file named by
// its first argument, one line each:
//   ready <x> <y>                          the screen centre of the edit, once shown
//   menu <left> <top> <right> <bottom>     the menu's window on the screen, each time it comes up
//   click <caption>                        an item was chosen
// The program ends after ProbeLifetimeMs.
#include <cstdio>
#include <string>
#include "host/vcl/ExtCtrls.h"
#include "host/vcl/Forms.h"
#include "host/vcl/Menus.h"
#include "host/vcl/StdCtrls.h"
#include "tests/support/XSession.h"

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
    Form->SetCaption(u"Popup form");
    Form->SetBounds(100, 100, 300, 200);

    auto* Edit = new TEdit(Form);
    Edit->SetBounds(20, 20, 200, 25);
    Edit->SetParent(Form);

    auto* Menu = new TPopupMenu(Form);
    for (const char16_t* Caption : {u"&First", u"-", u"&Second", u"Disabled", u"&Third"}) {
        auto* Item = new TMenuItem(Menu);
        Item->SetCaption(Caption);
        Item->SetEnabled(String(Caption) != u"Disabled");
        Item->SetChecked(String(Caption) == u"&Second");
        Item->OnClick = [Item](TObject*) { Report("click " + StringToUtf8(StripHotkey(Item->Caption()))); };
        Menu->Items()->Add(Item);
    }
    Edit->SetPopupMenu(Menu);

    // The menu's window is reported while it is up (the menu loop runs timers).
    HWND Reported = nullptr;
    TTimer Watch(nullptr);
    Watch.SetInterval(20);
    Watch.OnTimer = [&](TObject*) {
        if (Menu->Window() == Reported) return;
        Reported = Menu->Window();
        if (!Reported) return;
        RECT R;
        GetWindowRect(Reported, &R);
        Report("menu " + std::to_string(R.Left) + " " + std::to_string(R.Top) + " " + std::to_string(R.Right) + " " +
               std::to_string(R.Bottom));
    };

    Form->Show();
    const TPoint Centre = Edit->ClientToScreen(TPoint(Edit->ClientWidth() / 2, Edit->ClientHeight() / 2));
    Report("ready " + std::to_string(Centre.X) + " " + std::to_string(Centre.Y));
    TTimer Limit(nullptr);
    Limit.SetInterval(TestSupport::ProbeLifetimeMs);
    Limit.OnTimer = [](TObject*) { Application->Terminate(); };
    Application->Run();
    std::fclose(Out);
    return 0;
}
