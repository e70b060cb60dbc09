// Two grids in one window on a real X server, the left one dragging its cells, both taking drops
// through the desktop's drag and drop. It reports to the file named by its first argument:
//   ready <from> <to>         screen points (x y): the middle of the left grid's cell 1,2 and of
//                             the right grid's cell 2,4
//   state <l> <t> <r> <b> [<2,4>|<3,5>] [<left 1,2>]   the right grid's selection and two of its
//                             cells, and the left grid's dragged cell, whenever one changes
// The program ends when its test stops it (or after ProbeLifetimeMs).
#include <cstdio>
#include <string>
#include "grid/core/KivGrid.h"
#include "host/vcl/ExtCtrls.h"
#include "host/vcl/Forms.h"
#include "tests/support/ProbeReport.h"
#include "tests/support/XSession.h"

namespace {
using ProbeReport::Report;

std::string Middle(TKivStringGrid* G, int c, int r) {
    const TRect R = G->CellRect(c, r);
    const TPoint S = G->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
    return std::to_string(S.X) + " " + std::to_string(S.Y);
}

TKivStringGrid* MakeGrid(TForm* Form, int X) {
    auto* G = new TKivStringGrid(Form);
    G->SetParent(Form);
    G->SetBounds(X, 10, 300, 240);
    G->SetColCount(5);
    G->SetRowCount(8);
    G->SetDefaultColWidth(56);
    G->SetDefaultRowHeight(22);
    G->DragDropSettings()->SetOleDropTarget(true);
    G->Navigation()->AllowClipboardAlways = true;
    return G;
}
}  // namespace

int main(int Argc, char** Argv) {
    if (Argc < 2 || !ProbeReport::Open(Argv[1])) return 2;
    Application->Initialize();
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Grid drag run");
    Form->SetBounds(20, 20, 660, 300);
    TKivStringGrid* A = MakeGrid(Form, 10);
    TKivStringGrid* B = MakeGrid(Form, 340);
    A->DragDropSettings()->OleDropSource = true;
    A->Navigation()->AllowFmtClipboard = true;
    for (int r = 1; r < 8; ++r)
        for (int c = 1; c < 5; ++c) A->SetCells(c, r, u"a" + IntToStr(c) + IntToStr(r));
    A->SetColors(2, 3, clRed);
    A->SetSelection(TGridRect{1, 2, 2, 3});

    Form->Show();
    TTimer Ready(nullptr);
    Ready.SetInterval(500);
    Ready.OnTimer = [&](TObject*) {
        Ready.SetEnabled(false);
        Report("ready " + Middle(A, 1, 2) + " " + Middle(B, 2, 4));
    };
    std::string Last;
    TTimer Watch(nullptr);
    Watch.SetInterval(50);
    Watch.OnTimer = [&](TObject*) {
        const TGridRect S = B->Selection();
        const std::string Line = "state " + std::to_string(S.Left) + " " + std::to_string(S.Top) + " " +
                                 std::to_string(S.Right) + " " + std::to_string(S.Bottom) + " [" +
                                 StringToUtf8(B->Cells(2, 4)) + "|" + StringToUtf8(B->Cells(3, 5)) + "|" +
                                 (B->Colors(3, 5) == clRed ? "red" : "plain") + "] [" + StringToUtf8(A->Cells(1, 2)) + "]";
        if (Line != Last) Report(Last = Line);
    };
    TTimer Limit(nullptr);
    Limit.SetInterval(TestSupport::ProbeLifetimeMs);
    Limit.OnTimer = [](TObject*) { Application->Terminate(); };
    Application->Run();
    ProbeReport::Close();
    return 0;
}
