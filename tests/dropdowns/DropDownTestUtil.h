#pragma once
// Helpers of the dropdown tests: English separators, a shown form with a dropdown, and a small
// dropdown hosting a probe control whose "choice" writes the value.
#include <string>
#include <vector>
#include "dropdowns/KivDropDown.h"
#include "host/platform/PlatformTesting.h"
#include "host/rtl/FormatSettings.h"
#include "host/win/HostWindows.h"
#include "tests/host/vcl/VclTestUtil.h"

namespace DropDownTests {

inline std::string U8(const String& S) { return StringToUtf8(S); }

// A dropdown whose popup hosts a focusable probe (120 x 60).
class TProbeDropDown : public TKivCustomDropDown {
public:
    explicit TProbeDropDown(TComponent* AOwner) : TKivCustomDropDown(AOwner) {
        Probe = new VclTests::TProbe(this);
        Probe->SetParent(FDropDownForm);
        Probe->SetBounds(0, 0, 120, 60);
        FFocusControl = Probe;
        SetControl(Probe);
    }
    VclTests::TProbe* Probe;
    using TKivCustomDropDown::DropDownForm;
};

class DropDownTest : public VclTests::VclTest {
protected:
    void SetUp() override {
        VclTest::SetUp();
        FSaved = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
    }
    void TearDown() override {
        Platform::SetFakeScreens({});
        VclTest::TearDown();
        FormatSettings = FSaved;
    }
    template <class T>
    T* Place(TForm* Form, int X, int Y, int W = 200) {
        auto* E = new T(Form);
        E->SetBounds(X, Y, W, 21);
        E->SetParent(Form);
        return E;
    }
    TForm* ShownForm(int W = 420, int H = 200) {
        TForm* F = MakeForm(W, H);
        F->Show();
        TestSupport::PumpUntilIdle();
        return F;
    }
    TFormatSettings FSaved;
};

// Two 1024 x 768 monitors side by side; the primary one loses its bottom 40 rows to a panel.
inline void TwoMonitors() {
    Platform::TScreenInfo A, B;
    A.Width = B.Width = 1024;
    A.Height = B.Height = 768;
    A.WorkWidth = 1024;
    A.WorkHeight = 728;
    A.Primary = true;
    B.Left = B.WorkLeft = 1024;
    B.WorkWidth = 1024;
    B.WorkHeight = 768;
    Platform::SetFakeScreens({A, B});
}

}  // namespace DropDownTests
