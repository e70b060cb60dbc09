#include "tests/support/ScriptedFileDialogs.h"

namespace TestSupport {

TScriptedFileDialogs::TScriptedFileDialogs() {
    Platform::SetFileDialogResponder([this](const Platform::TFileDialogRequest& R) {
        FAsked.push_back(R);
        Platform::TFileDialogResult Result;
        if (FAnswers.empty()) return Result;
        const TAnswer A = FAnswers.front();
        FAnswers.pop_front();
        Result.Accepted = A.Accept;
        Result.Files = A.Files;
        Result.FilterIndex = A.FilterIndex < 0 ? R.FilterIndex : A.FilterIndex;
        return Result;
    });
}

TScriptedFileDialogs::~TScriptedFileDialogs() { Platform::SetFileDialogResponder(nullptr); }

void TScriptedFileDialogs::Choose(std::vector<String> Files, int FilterIndex) {
    TAnswer A;
    A.Accept = true;
    A.Files = std::move(Files);
    A.FilterIndex = FilterIndex;
    FAnswers.push_back(std::move(A));
}

void TScriptedFileDialogs::Cancel() { FAnswers.push_back(TAnswer()); }

}  // namespace TestSupport
