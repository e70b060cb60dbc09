// The open and save dialogs: the desktop's file dialog, or the platform's stand-in in tests.
#include "host/vcl/Dialogs.h"
#include <memory>
#include "host/platform/PlatformFileDialogs.h"
#include "host/rtl/FileUtils.h"
#include "host/rtl/Strings.h"
#include "host/win/WinCommonDialogs.h"

namespace {

// "Text files|*.txt;*.csv|All|*.*" as filters; a description without patterns is dropped.
std::vector<Platform::TFileFilter> ParseFilter(const String& Filter) {
    std::vector<String> Parts;
    size_t Start = 0;
    while (Start <= Filter.size()) {
        const size_t Bar = Filter.find(u'|', Start);
        Parts.push_back(Filter.substr(Start, Bar == String::npos ? String::npos : Bar - Start));
        if (Bar == String::npos) break;
        Start = Bar + 1;
    }
    std::vector<Platform::TFileFilter> Result;
    for (size_t I = 0; I + 1 < Parts.size(); I += 2) {
        Platform::TFileFilter F;
        F.Name = Parts[I];
        size_t P = 0;
        const String& Patterns = Parts[I + 1];
        while (P <= Patterns.size()) {
            const size_t Semi = Patterns.find(u';', P);
            const String One = Trim(Patterns.substr(P, Semi == String::npos ? String::npos : Semi - P));
            if (!One.empty()) F.Patterns.push_back(One);
            if (Semi == String::npos) break;
            P = Semi + 1;
        }
        if (!F.Patterns.empty()) Result.push_back(std::move(F));
    }
    return Result;
}

HWND DialogOwner() {
    if (Screen && Screen->ActiveCustomForm() && Screen->ActiveCustomForm()->HandleAllocated())
        return Screen->ActiveCustomForm()->Handle();
    if (Application && Application->MainForm() && Application->MainForm()->HandleAllocated())
        return Application->MainForm()->Handle();
    return nullptr;
}
}  // namespace

void TCommonDialog::DoShow() {
    if (OnShow) OnShow(this);
}

void TCommonDialog::DoClose() {
    if (OnClose) OnClose(this);
}

TOpenDialog::TOpenDialog(TComponent* AOwner) : TCommonDialog(AOwner), FFiles(std::make_unique<TStringList>()) {}

TOpenDialog::~TOpenDialog() = default;

bool TOpenDialog::Execute() { return DoExecute(false); }

bool TSaveDialog::Execute() { return DoExecute(true); }

bool TOpenDialog::DoCanClose() {
    bool CanClose = true;
    if (OnCanClose) OnCanClose(this, CanClose);
    return CanClose;
}

bool TOpenDialog::DoExecute(bool Save) {
    Platform::TFileDialogRequest R;
    R.Kind = Save ? Platform::TFileDialogKind::Save : Platform::TFileDialogKind::Open;
    R.Title = FTitle;
    R.InitialDir = FInitialDir;
    R.FileName = FFileName;
    R.Filters = ParseFilter(FFilter);
    R.FilterIndex = std::max(FFilterIndex, 1) - 1;
    R.DefaultExt = FDefaultExt;
    R.MultiSelect = FOptions.Contains(ofAllowMultiSelect);
    R.FileMustExist = FOptions.Contains(ofFileMustExist);
    R.PathMustExist = FOptions.Contains(ofPathMustExist);
    R.OverwritePrompt = FOptions.Contains(ofOverwritePrompt);
    R.ShowHidden = FOptions.Contains(ofForceShowHidden);

    const String OldName = FFileName;
    TStringList OldFiles;
    OldFiles.Assign(FFiles.get());
    auto Take = [this](const Platform::TFileDialogResult& A) {
        FFiles->Clear();
        for (const String& F : A.Files) FFiles->Add(F);
        FFileName = A.Files.empty() ? String() : A.Files.front();
        FFilterIndex = A.FilterIndex + 1;
    };
    // OnCanClose sees the files about to be chosen.
    Platform::TFileDialogCanClose CanClose;
    if (OnCanClose)
        CanClose = [this, &Take](const Platform::TFileDialogResult& A) {
            Take(A);
            return DoCanClose();
        };

    DoShow();
    Platform::TFileDialogResult Result;
    if (Platform::HasFileDialogResponder()) {
        Result = Platform::AskFileDialogResponder(R, CanClose);
    } else {
        auto Shown = std::make_shared<Platform::TFileDialogResult>();
        RunDesktopDialog(
            DialogOwner(),
            [&R, &CanClose, Shown](Platform::TNativeWindow* Owner, std::function<void(int)> Done) {
                Platform::ShowFileDialogAsync(R, Owner, CanClose, [Shown, Done](const Platform::TFileDialogResult& A) {
                    *Shown = A;
                    Done(A.Accepted ? 1 : 0);
                });
            },
            0);
        Result = *Shown;
    }
    DoClose();

    if (!Result.Accepted || Result.Files.empty()) {
        FFileName = OldName;
        FFiles->Assign(&OldFiles);
        return false;
    }
    Take(Result);
    String Ext = ExtractFileExt(FFileName);
    if (!Ext.empty() && Ext[0] == u'.') Ext.erase(0, 1);
    if (!FDefaultExt.empty() && !SameText(Ext, FDefaultExt)) FOptions.Include(ofExtensionDifferent);
    else FOptions.Exclude(ofExtensionDifferent);
    return true;
}
