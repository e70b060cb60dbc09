#pragma once
// The desktop's open and save dialogs, and a scripted stand-in for tests that records what was
// asked and answers with file names. No toolkit types here.
#include <functional>
#include <vector>
#include "host/platform/Platform.h"

namespace Platform {

struct TFileFilter {
    String Name;                    // "Text files"
    std::vector<String> Patterns;   // "*.txt", "*.csv"
};

enum class TFileDialogKind : uint8_t { Open, Save };

struct TFileDialogRequest {
    TFileDialogKind Kind = TFileDialogKind::Open;
    String Title;                   // empty: the desktop's own ("Open", "Save As")
    String InitialDir;
    String FileName;                // proposed name (may carry a folder)
    std::vector<TFileFilter> Filters;
    int FilterIndex = 0;            // 0-based, into Filters
    String DefaultExt;              // without the dot; added to names typed without an extension
    bool MultiSelect = false;
    bool FileMustExist = false;
    bool PathMustExist = false;
    bool OverwritePrompt = false;   // save: ask before choosing an existing file
    bool ShowHidden = false;
};

struct TFileDialogResult {
    bool Accepted = false;
    std::vector<String> Files;      // full paths
    int FilterIndex = 0;            // 0-based: the filter in use when the dialog closed
};

// The stand-in: answers every file dialog instead of showing it (tests). Empty: real dialogs.
using TFileDialogResponder = std::function<TFileDialogResult(const TFileDialogRequest&)>;
void SetFileDialogResponder(TFileDialogResponder Responder);
bool HasFileDialogResponder();

// Asked before the dialog closes with files chosen; false keeps it open.
using TFileDialogCanClose = std::function<bool(const TFileDialogResult&)>;

// The scripted dialog: asks the stand-in until an answer passes what the request demands
// (existing files and folders, the overwrite question, which goes to the message-box stand-in)
// and CanClose, or until it cancels. Relative names are taken inside InitialDir.
TFileDialogResult AskFileDialogResponder(const TFileDialogRequest& Request, const TFileDialogCanClose& CanClose);

// Opens a real, window-modal file dialog and returns at once; Done receives the result. The
// caller runs its own loop until then.
void ShowFileDialogAsync(const TFileDialogRequest& Request, TNativeWindow* Owner, TFileDialogCanClose CanClose,
                         std::function<void(const TFileDialogResult&)> Done);

}  // namespace Platform
