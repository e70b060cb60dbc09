// A form with an edit, a button, a string grid and a tab set on a real X server. It reports what
// reaches its controls, one line each, to the file named by its first argument:
//   ready <edit> <button> <cell 2,2> <cell 3,3> <cell 1,0> <tab 2>   screen centres, x y each
//   edit <text>          the edit's text changed
//   button <text>        the button was clicked, with the edit's text
//   select <c>,<r>       the grid's current cell moves
//   set <c>,<r> <text>   the grid's editor wrote a cell
//   tab <n>              another tab was chosen (tab 2 ends the program)
// The program also ends after ProbeLifetimeMs.
#include <cstdio>
#include <string>
#include "host/vcl/ExtCtrls.h"
#include "host/vcl/Forms.h"
#include "host/vcl/Grids.h"
#include "host/vcl/StdCtrls.h"
#include "host/vcl/Tabs.h"
#include "tests/support/XSession.h"

namespace {
FILE* Out = nullptr;

void Report(const std::string& Line) {
    std::fputs((Line + "\n").c_str(), Out);
    std::fflush(Out);
}

std::string Centre(TControl* C, const TRect& R) {
    const TPoint P = C->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
    return std::to_string(P.X) + " " + std::to_string(P.Y);
}

std::string Cell(int C, int R) { return std::to_string(C) + "," + std::to_string(R); }
}  // namespace

int main(int Argc, char** Argv) {
    if (Argc < 2 || !(Out = std::fopen(Argv[1], "w"))) return 2;
    Application->Initialize();
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Real form");
    Form->SetBounds(100, 100, 440, 330);

    auto* Edit = new TEdit(Form);
    Edit->SetBounds(10, 10, 150, 25);
    Edit->SetParent(Form);
    Edit->OnChange = [Edit](TObject*) { Report("edit " + StringToUtf8(Edit->Text())); };

    auto* Button = new TButton(Form);
    Button->SetBounds(170, 10, 80, 25);
    Button->SetCaption(u"&Go");
    Button->SetParent(Form);
    Button->OnClick = [Edit](TObject*) { Report("button " + StringToUtf8(Edit->Text())); };

    auto* Grid = new TStringGrid(Form);
    Grid->SetBounds(10, 45, 400, 180);
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
    Grid->SetCells(1, 1, u"one");
    Grid->SetParent(Form);
    Grid->OnSelectCell = [](TObject*, int C, int R, bool&) { Report("select " + Cell(C, R)); };
    Grid->OnSetEditText = [](TObject*, int C, int R, const String& V) { Report("set " + Cell(C, R) + " " + StringToUtf8(V)); };

    auto* Tabs = new TTabSet(Form);
    Tabs->SetBounds(10, 235, 400, 21);
    for (const char16_t* T : {u"Sheet 1", u"Sheet 2", u"Sheet 3"}) Tabs->Tabs()->Add(T);
    Tabs->SetTabIndex(0);
    Tabs->SetParent(Form);
    Tabs->OnChange = [](TObject*, int NewTab, bool&) {
        Report("tab " + std::to_string(NewTab));
        if (NewTab == 2) Application->Terminate();
    };

    Form->Show();
    // The ready line once the server has had time to map and show the window.
    TTimer Ready(nullptr);
    Ready.SetInterval(500);
    Ready.OnTimer = [&](TObject*) {
        Ready.SetEnabled(false);
        Report("ready " + Centre(Edit, Edit->ClientRect()) + " " + Centre(Button, Button->ClientRect()) + " " +
               Centre(Grid, Grid->CellRect(2, 2)) + " " + Centre(Grid, Grid->CellRect(3, 3)) + " " +
               Centre(Grid, Grid->CellRect(1, 0)) + " " + Centre(Tabs, Tabs->ItemRect(2)));
    };
    TTimer Limit(nullptr);
    Limit.SetInterval(TestSupport::ProbeLifetimeMs);
    Limit.OnTimer = [](TObject*) { Application->Terminate(); };
    Application->Run();
    std::fclose(Out);
    return 0;
}
