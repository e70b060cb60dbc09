#pragma once
// The import program's main window as its tests on the offscreen platform start it.
#include "app/_main.h"
#include "tests/app/AppFixtures.h"
#include "tests/host/vcl/VclTestUtil.h"
#include "tests/support/ScriptedDialogs.h"

namespace AppTests {

// The main window, shown, with its data-link folder in the test's own folder and its message
// boxes answered by a script.
class MainWindowFixture : public VclTests::VclTest {
protected:
    void SetUp() override;
    void TearDown() override;
    Tmain* Window = nullptr;
    TestSupport::TTempFolder Temp;
    TestSupport::TScriptedDialogs Dialogs;
};

}  // namespace AppTests
