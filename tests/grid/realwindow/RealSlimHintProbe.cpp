// A grid in the colour tones' Metro look (slim scroll bars) on a real X server, showing cell
// hints. It reports to the file named by its first argument:
//   ready <cell> <page> <grid> <form>   screen points (x y): the middle of cell 2,3, a point of the
//                                slim vertical bar below its thumb, the grid's top-left corner and
//                                the form's client origin
//   hint <col> <row> <text>      when OnGridHint runs for a cell
//   shown <text> <x> <y> <w> <h> when the hint window shows (its text and screen rectangle)
//   top <row>                    whenever the grid's top row changes
// The program ends after ProbeLifetimeMs, or when its test stops it.
#include <string>
#include "grid/core/KivGrid.h"
#include "grid/render/ScrollControl.h"
#include "host/vcl/ExtCtrls.h"
#include "host/vcl/Forms.h"
#include "tests/support/ProbeReport.h"
#include "tests/support/XSession.h"

namespace {
using ProbeReport::Point;
using ProbeReport::Report;

TColorTones Tones() {
    TColorTones T;
    T.Background = {clWhite, TColor(0xC8C8C8), TColor(0x303030)};
    T.Foreground = {TColor(0xF3E6D9), TColor(0xC8C8C8), TColor(0x5A3A1E)};
    T.Selected = {TColor(0xE8C8A8), TColor(0xB08050), clBlack};
    T.Hover = {TColor(0xF8ECE0), TColor(0xC8C8C8), clBlack};
    T.Disabled = {TColor(0xF0F0F0), TColor(0xD0D0D0), TColor(0x909090)};
    return T;
}
}  // namespace

int main(int Argc, char** Argv) {
    if (Argc < 2 || !ProbeReport::Open(Argv[1])) return 2;
    Application->Initialize();
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Grid slim bars");
    Form->SetBounds(40, 40, 560, 400);

    auto* G = new TKivStringGrid(Form);
    G->SetParent(Form);
    G->SetBounds(10, 10, 520, 340);
    G->SetColCount(12);
    G->SetRowCount(60);
    G->SetDefaultColWidth(72);
    G->SetDefaultRowHeight(22);
    G->SetColorTones(Tones());
    for (int c = 1; c < 12; ++c) G->SetCells(c, 0, u"Column " + IntToStr(c));
    for (int r = 1; r < 60; ++r) {
        G->SetCells(0, r, IntToStr(r));
        for (int c = 1; c < 12; ++c) G->SetCells(c, r, u"Cell " + IntToStr(c) + u"," + IntToStr(r));
    }
    G->SetCells(2, 3, u"<b>Bold</b> and <font color=\"clRed\">red</font> in a hint");
    G->HintShowCells = true;
    G->HTMLHint = true;
    G->SetShowHint(true);
    G->HintColor = TColor(0xE1FFFF);
    G->OnGridHint = [](TObject*, int ARow, int ACol, String& Hint) {
        Report("hint " + std::to_string(ACol) + " " + std::to_string(ARow) + " " + StringToUtf8(Hint));
    };

    Application->SetHintHidePause(120000);   // the hint stays while the test looks at it
    Form->Show();
    TTimer Ready(nullptr);
    Ready.SetInterval(500);
    Ready.OnTimer = [&](TObject*) {
        Ready.SetEnabled(false);
        G->SetFocus();
        const TRect Cell = G->CellRect(2, 3);
        TScrollControl* V = G->SlimScrollVert();
        int Position = 0, Size = 0;
        if (V) V->ThumbRect(Position, Size);
        const TPoint Page = V ? TPoint(V->Left() + 2, V->Top() + Position + Size + 40) : TPoint(0, 0);
        Report("ready " + Point(G, TPoint((Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2)) + " " +
               Point(G, Page) + " " + Point(G, TPoint(0, 0)) + " " + Point(Form, TPoint(0, 0)));
    };
    std::string LastShown, LastTop;
    TTimer Watch(nullptr);
    Watch.SetInterval(50);
    Watch.OnTimer = [&](TObject*) {
        THintWindow* H = Application->HintWindow();
        std::string Shown;
        if (H && H->HandleAllocated() && IsWindowVisible(H->Handle())) {
            RECT R;
            GetWindowRect(H->Handle(), &R);
            Shown = "shown " + StringToUtf8(H->Caption()) + " " + std::to_string(R.Left) + " " + std::to_string(R.Top) +
                    " " + std::to_string(R.Right - R.Left) + " " + std::to_string(R.Bottom - R.Top);
        }
        if (!Shown.empty() && Shown != LastShown) Report(Shown);
        LastShown = Shown;
        const std::string Top = "top " + std::to_string(G->TopRow());
        if (Top != LastTop) Report(LastTop = Top);
    };
    TTimer Limit(nullptr);
    Limit.SetInterval(TestSupport::ProbeLifetimeMs);
    Limit.OnTimer = [](TObject*) { Application->Terminate(); };
    Application->Run();
    ProbeReport::Close();
    return 0;
}
