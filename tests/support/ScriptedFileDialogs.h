#pragma once
// Answers open and save dialogs with scripted file names instead of showing them, and records
// what was asked.
#include <deque>
#include <vector>
#include "host/platform/PlatformFileDialogs.h"

namespace TestSupport {

class TScriptedFileDialogs {
public:
    TScriptedFileDialogs();    // installs itself as the platform's file-dialog stand-in
    ~TScriptedFileDialogs();   // and removes itself

    // The next dialog chooses these files (relative names are inside the dialog's folder) with
    // the filter of 0-based index FilterIndex (-1: the one the dialog started with).
    void Choose(std::vector<String> Files, int FilterIndex = -1);
    // The next dialog is cancelled. A dialog without a scripted answer is cancelled too.
    void Cancel();
    const std::vector<Platform::TFileDialogRequest>& Asked() const { return FAsked; }
    size_t Unanswered() const { return FAnswers.size(); }

private:
    struct TAnswer {
        bool Accept = false;
        std::vector<String> Files;
        int FilterIndex = -1;
    };
    std::deque<TAnswer> FAnswers;
    std::vector<Platform::TFileDialogRequest> FAsked;
};

}  // namespace TestSupport
