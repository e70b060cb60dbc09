// A grid on a real X server whose column 1 edits text, column 2 integers in a spin editor,
// column 3 dates in a date picker, column 4 texts in a combo, column 5 lines in a memo
// dropdown and column 6 a choice from a detail list dropdown. It reports to the file named by
// its first argument:
//   date <text>                    the date cell's text before any edit
//   ready <x y> ... <x y>          screen points: the middles of cells (1,1) to (6,1)
//   open <editor type> <x y>       an editor opened; its window's middle on the screen
//   drop <x y w h> <fx fy>         the list dropdown's popup opened at this screen rectangle;
//                                  the form's client origin on the screen
//   item <i> <x1 y1 x2 y2>         the popup's item i on the screen (top left, bottom right)
//   cell <c> <r> <text>            an edit of cell (c, r) ended with this text in the cell
// The program ends when its test stops it (or after ProbeLifetimeMs).
#include <cstdio>
#include <string>
#include "grid/core/KivGrid.h"
#include "grid/edit/KivGridDropDownEditors.h"
#include "host/vcl/ExtCtrls.h"
#include "host/vcl/Forms.h"
#include "tests/support/ProbeReport.h"
#include "tests/support/XSession.h"

namespace {
using ProbeReport::Report;
using ProbeReport::Point;
}  // namespace

int main(int Argc, char** Argv) {
    if (Argc < 2 || !ProbeReport::Open(Argv[1])) return 2;
    Application->Initialize();
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Grid editing");
    Form->SetBounds(20, 60, 700, 360);
    auto* Grid = new TKivStringGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 670, 200);
    Grid->SetColCount(7);
    Grid->SetRowCount(5);
    Grid->SetDefaultColWidth(100);
    Grid->SetColWidths(0, 40);
    Grid->SetDefaultRowHeight(24);
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
    Grid->SetCells(1, 0, u"Text");
    Grid->SetCells(2, 0, u"Spin");
    Grid->SetCells(3, 0, u"Date");
    Grid->SetCells(4, 0, u"Combo");
    Grid->SetCells(5, 0, u"Memo");
    Grid->SetCells(6, 0, u"List");
    Grid->SetCells(6, 1, u"Alpha");
    TGridDetailPickerDropDown* List = Grid->DetailPickerDropDown();
    List->ItemHeight = 36;   // a caption line and a notes line
    List->SetDropDownHeight(4 * 36 + 64);   // room for the four rows
    const char16_t* Names[][2] = {{u"Alpha", u"first"}, {u"Bravo", u"second"}, {u"Charlie", u"third"}, {u"Delta", u"fourth"}};
    for (const auto& N : Names) {
        TDetailItem* I = List->Items()->Add();
        I->SetCaption(N[0]);
        I->Notes = N[1];
    }    Grid->SetCells(4, 1, u"apple");
    Grid->SetCells(5, 1, u"old");
    for (const char16_t* S : {u"apple", u"banana", u"cherry"}) Grid->AddComboString(S);
    Grid->SetCells(1, 1, u"old");
    Grid->SetCells(2, 1, u"3");
    Grid->SetCells(3, 1, DateToStr(EncodeDate(2024, 3, 5)));
    Grid->OnGetEditorType = [](TObject*, int C, int, TEditorType& E) {
        E = C == 2 ? edSpinEdit : C == 3 ? edDateEdit : C == 4 ? edComboEdit : C == 5 ? edMemoDropDown
          : C == 6 ? edDetailDropDown : edNormal;
    };
    Grid->OnEditCellDone = [Grid](TObject*, int C, int R) {
        Report("cell " + std::to_string(C) + " " + std::to_string(R) + " " + StringToUtf8(Grid->Cells(C, R)));
    };
    Form->Show();
    bool WasOpen = false, WasDropped = false;
    TTimer Watch(nullptr);
    Watch.SetInterval(100);
    Watch.OnTimer = [&](TObject*) {
        const bool Open = Grid->EditMode;
        if (Open && !WasOpen) {
            TControl* E = Grid->EditCtrl ? static_cast<TControl*>(Grid->EditCtrl) : Grid->InplaceEditor();
            if (E) Report("open " + std::to_string(int(Grid->CurrentEditor())) + " " + Point(E, TPoint(E->Width() / 2, E->Height() / 2)));
        }
        WasOpen = Open;
        const bool Dropped = List->DroppedDown() && List->DropDownForm();
        if (Dropped && !WasDropped) {
            const TDropDownForm* F = List->DropDownForm();
            Report("drop " + std::to_string(F->Left()) + " " + std::to_string(F->Top()) + " " + std::to_string(F->Width()) +
                   " " + std::to_string(F->Height()) + " " + Point(Form, TPoint(0, 0)));
            TControl* Panel = List->Selector()->Panel();
            for (int I = 0; I < List->Items()->Count(); ++I) {
                const TRect R = List->Selector()->Items()->Items(I)->ItemRect;
                Report("item " + std::to_string(I) + " " + Point(Panel, TPoint(R.Left, R.Top)) + " " +
                       Point(Panel, TPoint(R.Right, R.Bottom)));
            }
        }
        if (!Dropped && WasDropped) Report("closed " + StringToUtf8(List->Text()));
        WasDropped = Dropped;
    };
    TTimer Ready(nullptr);
    Ready.SetInterval(500);
    Ready.OnTimer = [&](TObject*) {
        Ready.SetEnabled(false);
        auto Mid = [&](int C) {
            const TRect R = Grid->CellRect(C, 1);
            return Point(Grid, TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
        };
        Report("date " + StringToUtf8(Grid->Cells(3, 1)));
        Report("ready " + Mid(1) + " " + Mid(2) + " " + Mid(3) + " " + Mid(4) + " " + Mid(5) + " " + Mid(6));
    };
    TTimer Limit(nullptr);
    Limit.SetInterval(TestSupport::ProbeLifetimeMs);
    Limit.OnTimer = [](TObject*) { Application->Terminate(); };
    Application->Run();
    ProbeReport::Close();
    return 0;
}
