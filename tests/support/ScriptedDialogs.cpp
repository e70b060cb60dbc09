#include "tests/support/ScriptedDialogs.h"

namespace TestSupport {

TScriptedDialogs::TScriptedDialogs() {
    Platform::SetDialogResponder([this](const Platform::TDialogRequest& R) {
        FAsked.push_back(R);
        if (FAnswers.empty()) return R.DefaultButton;
        const int A = FAnswers.front();
        FAnswers.pop_front();
        return A;
    });
}

TScriptedDialogs::~TScriptedDialogs() { Platform::SetDialogResponder(nullptr); }

}  // namespace TestSupport
