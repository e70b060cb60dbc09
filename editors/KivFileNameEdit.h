#pragma once
// The file-name edit: an edit with a button whose button, or F4, opens a file dialog and puts the
// chosen path into the edit.
#include "editors/KivEdBtn.h"
#include "host/vcl/Dialogs.h"

enum TFileDialogKind : uint8_t { fdOpen, fdSave, fdOpenPicture, fdSavePicture };
using TDialogExitEvent = std::function<void(TObject* Sender, bool ExitOK)>;

class TKivFileNameEdit : public TKivEditBtn {
public:
    explicit TKivFileNameEdit(TComponent* AOwner);

    void ClickButton() { ButtonClick(this); }
    void ButtonClick(TObject* Sender) override;

    String FileName() { return Text(); }
    void SetFileName(const String& Value) { SetText(Value); }
    String DefaultExt() const { return FDefaultExt; }
    void SetDefaultExt(const String& Value) { FDefaultExt = Value; }
    String Filter() const { return FFilter; }
    void SetFilter(const String& Value) { FFilter = Value; }
    int FilterIndex() const { return FFilterIndex; }
    void SetFilterIndex(int Value) { FFilterIndex = Value; }
    String InitialDir() const { return FInitialDir; }
    void SetInitialDir(const String& Value) { FInitialDir = Value; }
    TOpenOptions DialogOptions() const { return FDialogOptions; }
    void SetDialogOptions(TOpenOptions Value) { FDialogOptions = Value; }
    String DialogTitle() const { return FDialogTitle; }
    void SetDialogTitle(const String& Value) { FDialogTitle = Value; }
    TFileDialogKind DialogKind() const { return FDialogKind; }
    void SetDialogKind(TFileDialogKind Value) { FDialogKind = Value; }

    TDialogExitEvent OnDialogExit;

protected:
    void DoValueValidate(const String& Value, bool& IsValid) override;
    bool IsURL() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;

private:
    String FDefaultExt;
    String FFilter;
    int FFilterIndex = 1;
    String FInitialDir;
    TOpenOptions FDialogOptions{ofHideReadOnly, ofEnableSizing};
    String FDialogTitle;
    TFileDialogKind FDialogKind = fdOpen;
    bool FOpenedByF4Press = false;
    bool FInDialog = false;
};
