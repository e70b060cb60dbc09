// A grid of 100,000 rows on a real X server, sizable, movable and editable. It reports to the file
// named by its first argument:
//   ready <cell> <border> <title1> <title3>   screen points (x y): the middle of cell 2,3, the right
//                                            border of column 1 in the title row, the titles of columns 1 and 3
//   state <col> <row> <toprow> <width1> <title1> <editing> [<text>]   whenever one of them changes
// The program ends when a cell reads "end" (or after ProbeLifetimeMs).
#include <cstdio>
#include <string>
#include "grid/core/KivGrid.h"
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
    Form->SetCaption(u"Grid run");
    Form->SetBounds(40, 40, 640, 440);

    auto* G = new TKivStringGrid(Form);
    G->SetParent(Form);
    G->SetBounds(10, 10, 600, 380);
    G->SetColCount(6);
    G->SetRowCount(100001);
    G->SetDefaultColWidth(80);
    G->SetDefaultRowHeight(20);
    G->SetOptions(G->Options() + TGridOptions{goColSizing, goColMoving, goEditing});
    const char16_t* Titles[] = {u"", u"A", u"B", u"C", u"D", u"E"};
    for (int c = 1; c < 6; ++c) G->SetCells(c, 0, Titles[c]);
    for (int r = 1; r <= 100000; ++r) G->SetCells(1, r, IntToStr(r));
    for (int r = 1; r <= 40; ++r)
        for (int c = 2; c < 6; ++c) G->SetCells(c, r, u"Cell " + IntToStr(c) + u"," + IntToStr(r));

    Form->Show();
    TTimer Ready(nullptr);
    Ready.SetInterval(500);
    Ready.OnTimer = [&](TObject*) {
        Ready.SetEnabled(false);
        G->SetFocus();
        const TRect Cell = G->CellRect(2, 3), T1 = G->CellRect(1, 0), T3 = G->CellRect(3, 0);
        const int Mid = (T1.Top + T1.Bottom) / 2;
        Report("ready " + Point(G, TPoint((Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2)) + " " +
               Point(G, TPoint(T1.Right, Mid)) + " " + Point(G, TPoint((T1.Left + T1.Right) / 2, Mid)) + " " +
               Point(G, TPoint((T3.Left + T3.Right) / 2, Mid)));
    };
    std::string Last;
    TTimer Watch(nullptr);
    Watch.SetInterval(50);
    Watch.OnTimer = [&](TObject*) {
        const String Text = G->Cells(G->Col(), G->Row());
        const std::string S = "state " + std::to_string(G->Col()) + " " + std::to_string(G->Row()) + " " +
                              std::to_string(G->TopRow()) + " " + std::to_string(G->ColWidths(1)) + " " +
                              StringToUtf8(G->Cells(1, 0)) + " " + (G->EditorMode() ? "1" : "0") + " [" +
                              StringToUtf8(Text) + "]";
        if (S != Last) Report(Last = S);
        if (Text == u"end") Application->Terminate();
    };
    TTimer Limit(nullptr);
    Limit.SetInterval(TestSupport::ProbeLifetimeMs);
    Limit.OnTimer = [](TObject*) { Application->Terminate(); };
    Application->Run();
    ProbeReport::Close();
    return 0;
}
