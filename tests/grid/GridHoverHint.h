#pragma once
// Resting the pointer on a grid as a user does, until the application has asked the grid for
// its hint (CM_HINTSHOW after the hint pause): what showed, if anything.
#include "host/vcl/Forms.h"
#include "tests/grid/GridTestUtil.h"
#include "tests/support/InputSim.h"

namespace GridTests {

struct THoverHint {
    bool Asked = false;   // the application asked the grid (the pause ran out on a hint control)
    bool Shown = false;   // a hint window showed
    String Text;
    TRect Window;         // screen rectangle of the hint window
    THintWindow* HintWindow = nullptr;
};

// The pointer first rests on the grid's form outside the grid (any hint ends there), then moves
// onto P (client point of the grid) and stays. The grid shows hints with ShowHint.
inline THoverHint HoverHint(TKivStringGrid* Grid, POINT P) {
    TWinControl* Form = Grid->Parent();
    Grid->SetShowHint(true);
    Application->SetHintPause(10);
    int Asked = 0;
    const TWndMethod Saved = Grid->WindowProc;
    Grid->WindowProc = [&Asked, Saved](TMessage& M) {
        if (M.Msg == CM_HINTSHOW) ++Asked;
        Saved(M);
    };
    TestSupport::MouseMove(Form->Handle(), POINT{Form->ClientWidth() - 2, Form->ClientHeight() - 2});
    // A pointer arriving moves more than once; the first move into a new cell ends an older hint.
    TestSupport::MouseMove(Grid->Handle(), POINT{P.X - 1, P.Y});
    TestSupport::MouseMove(Grid->Handle(), P);
    THoverHint H;
    H.Asked = TestSupport::PumpUntil([&Asked] { return Asked > 0; }, 3000);
    Grid->WindowProc = Saved;
    Application->SetHintPause(500);
    H.HintWindow = Application->HintWindow();
    H.Shown = H.HintWindow && H.HintWindow->HandleAllocated() && IsWindowVisible(H.HintWindow->Handle());
    if (H.Shown) {
        H.Text = H.HintWindow->Caption();
        RECT R;
        GetWindowRect(H.HintWindow->Handle(), &R);
        H.Window = R;
    }
    return H;
}

}  // namespace GridTests
