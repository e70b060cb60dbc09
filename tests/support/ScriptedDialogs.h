#pragma once
// Answers message boxes and dialogs instead of showing them, and records what was asked.
#include <deque>
#include <vector>
#include "host/platform/Platform.h"

namespace TestSupport {

class TScriptedDialogs {
public:
    TScriptedDialogs();    // installs itself as the platform's responder
    ~TScriptedDialogs();   // and removes itself

    // The next dialog gets this answer (a Platform::TDialogAnswer, the same numbers as IDOK...).
    void Answer(int Answer) { FAnswers.push_back(Answer); }
    // Everything asked so far, in order.
    const std::vector<Platform::TDialogRequest>& Asked() const { return FAsked; }
    // Without a scripted answer the dialog's default button answers.
    size_t Unanswered() const { return FAnswers.size(); }

private:
    std::deque<int> FAnswers;
    std::vector<Platform::TDialogRequest> FAsked;
};

}  // namespace TestSupport
