#pragma once
// Forms and controls for the class library's tests: the application's message loop as the pump,
// and controls that record their messages and paint a colour.
#include <vector>
#include "host/vcl/ExtCtrls.h"
#include "host/vcl/Forms.h"
#include "tests/support/HostTest.h"
#include "tests/support/InputSim.h"

namespace VclTests {

// Every test starts without forms and pumps through Application.
class VclTest : public TestSupport::HostTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A shown form of the given client size at (100, 100).
    TForm* MakeForm(int ClientWidth = 300, int ClientHeight = 200);
    std::vector<TForm*> FForms;
};

// A window control that records the messages reaching WndProc and fills itself with Fill.
class TProbe : public TCustomControl {
public:
    explicit TProbe(TComponent* AOwner) : TCustomControl(AOwner) { SetTabStop(true); }
    std::vector<UINT> Messages;
    int Paints = 0;
    TColor Fill = clRed;
    using TWinControl::Focused;

protected:
    void WndProc(TMessage& M) override {
        Messages.push_back(M.Msg);
        TCustomControl::WndProc(M);
    }
    void Paint() override {
        ++Paints;
        Canvas()->Brush()->SetColor(Fill);
        Canvas()->FillRect(ClientRect());
    }
};

// A control without a window that fills itself.
class TGraphicProbe : public TGraphicControl {
public:
    explicit TGraphicProbe(TComponent* AOwner) : TGraphicControl(AOwner) {}
    TColor Fill = clBlue;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(Fill);
        Canvas()->FillRect(ClientRect());
    }
};

// The 0x00RRGGBB form of a colour (system colours resolved), as ShownColour reports it.
inline uint32_t Rgb(TColor C) {
    const uint32_t V = uint32_t(ColorToRGB(C));
    return ((V & 0xFF) << 16) | (V & 0xFF00) | ((V >> 16) & 0xFF);
}

// Index of Msg in Messages, or -1.
int IndexOf(const std::vector<UINT>& Messages, UINT Msg);
// The 0x00RRGGBB colour shown at a client point of a control (from its form's back buffer).
uint32_t ShownColour(TControl* Control, int X, int Y);

}  // namespace VclTests
