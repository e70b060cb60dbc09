#include "tests/host/vcl/VclTestUtil.h"
#include <algorithm>
#include "host/win/HostWindows.h"

namespace VclTests {

void VclTest::SetUp() {
    HostTest::SetUp();
    TestSupport::SetMessageHandler([] {
        MSG M;
        return Application->ProcessMessage(M);
    });
}

void VclTest::TearDown() {
    for (TForm* F : FForms) delete F;
    FForms.clear();
    Application->CancelHint();
    TestSupport::SetMessageHandler(nullptr);
    HostTest::TearDown();
}

TForm* VclTest::MakeForm(int ClientWidth, int ClientHeight) {
    auto* F = new TForm(nullptr);
    FForms.push_back(F);
    F->SetBounds(100, 100, ClientWidth, ClientHeight);
    F->SetClientWidth(ClientWidth);
    F->SetClientHeight(ClientHeight);
    return F;
}

int IndexOf(const std::vector<UINT>& Messages, UINT Msg) {
    auto It = std::find(Messages.begin(), Messages.end(), Msg);
    return It == Messages.end() ? -1 : int(It - Messages.begin());
}

uint32_t ShownColour(TControl* Control, int X, int Y) {
    const TPoint S = Control->ClientToScreen(TPoint(X, Y));
    TCustomForm* Form = GetParentForm(Control);
    RECT R;
    GetWindowRect(Form->Handle(), &R);
    const TSurface* Buffer = WinHost::WindowBackBuffer(Form->Handle());
    return Buffer->Pixel(S.X - R.Left, S.Y - R.Top) & 0xFFFFFF;
}

}  // namespace VclTests
