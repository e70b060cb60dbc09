// Two typed edits on a real X server: a numeric one and a plain one, both dragging and taking
// text. It reports what reaches them, one line each, to the file named by its first argument:
//   ready <numeric> <plain> <form>    screen points (x y): the centres of the edits, a free place of the form
//   numeric <text> / plain <text>     an edit's value changed
//   select <start> <end> <x> <y>      the numeric edit's selection, and the screen point of its first character
//   pressed move                      the pointer moved over the numeric edit with the button down:
//                                     the edit starts its drag from that move or the ones queued after it
// The program ends when the plain edit reads "end" (or after ProbeLifetimeMs).
#include <cstdio>
#include <string>
#include "editors/KivEdit.h"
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
    Form->SetCaption(u"Typed edits");
    Form->SetBounds(100, 100, 360, 200);

    auto* Numeric = new TKivEdit(Form);
    Numeric->SetBounds(20, 20, 220, 25);
    Numeric->SetEditType(etNumeric);
    Numeric->SetAllowNumericNullValue(true);
    Numeric->SetText(u"");
    Numeric->SetParent(Form);
    auto* Plain = new TKivEdit(Form);
    Plain->SetBounds(20, 90, 220, 25);
    Plain->SetParent(Form);
    for (TKivEdit* E : {Numeric, Plain}) {
        E->SetOleDropSource(true);
        E->SetOleDropTarget(true);
    }
    Numeric->OnChange = [Numeric](TObject*) { Report("numeric " + StringToUtf8(Numeric->Text())); };
    Plain->OnChange = [Plain](TObject*) {
        Report("plain " + StringToUtf8(Plain->Text()));
        if (Plain->Text() == u"end") Application->Terminate();
    };
    bool PressedMove = false;
    Numeric->OnMouseMove = [&PressedMove](TObject*, TShiftState Shift, int, int) {
        if (PressedMove || !Shift.Contains(ssLeft)) return;
        PressedMove = true;
        Report("pressed move");
    };
    Numeric->OnKeyUp = [Numeric](TObject*, WORD&, TShiftState) {
        const int S = Numeric->SelStart(), L = Numeric->SelLength();
        const TPoint P = Numeric->PosFromChar(S);
        Report("select " + std::to_string(S) + " " + std::to_string(S + L) + " " + Point(Numeric, TPoint(P.X + 3, P.Y + 8)));
    };

    Form->Show();
    TTimer Ready(nullptr);
    Ready.SetInterval(500);
    Ready.OnTimer = [&](TObject*) {
        Ready.SetEnabled(false);
        Report("ready " + Point(Numeric, TPoint(110, 12)) + " " + Point(Plain, TPoint(200, 12)) + " " +
               Point(Form, TPoint(300, 150)));
    };
    TTimer Limit(nullptr);
    Limit.SetInterval(TestSupport::ProbeLifetimeMs);
    Limit.OnTimer = [](TObject*) { Application->Terminate(); };
    Application->Run();
    ProbeReport::Close();
    return 0;
}
