// The file-name edit: its dialog, its validity rule (an existing file or nothing) and its keys.
#include "editors/KivFileNameEdit.h"
#include "host/rtl/FileUtils.h"
#include "host/vcl/DesktopIcons.h"

TKivFileNameEdit::TKivFileNameEdit(TComponent* AOwner) : TKivEditBtn(AOwner) {
    // The desktop's folder icon, as the desktop's own file fields show it.
    TBitmap Glyph;
    LoadDesktopIcon(&Glyph, Platform::TDesktopIcon::Folder, 16);
    SetGlyph(&Glyph);
    Button()->OnClick = [this](TObject* Sender) { ButtonClick(Sender); };
    SetButtonWidth(18);
}

void TKivFileNameEdit::ButtonClick(TObject*) {
    if (FInDialog) return;   // one dialog at a time
    std::unique_ptr<TOpenDialog> Dialog;
    if (FDialogKind == fdSave || FDialogKind == fdSavePicture) Dialog = std::make_unique<TSaveDialog>(nullptr);
    else Dialog = std::make_unique<TOpenDialog>(nullptr);
    FInDialog = true;
    try {
        if (OnClickBtn) OnClickBtn(this);
        Dialog->SetFileName(ExcludeTrailingPathDelimiter(FileName()));
        Dialog->SetDefaultExt(FDefaultExt);
        Dialog->SetFilter(FFilter);
        Dialog->SetFilterIndex(FFilterIndex);
        Dialog->SetInitialDir(FInitialDir);
        Dialog->SetOptions(FDialogOptions);
        Dialog->SetTitle(FDialogTitle);
        if (Dialog->Execute()) {
            SetText(Dialog->FileName());
            FFilterIndex = Dialog->FilterIndex();
            if (OnDialogExit) OnDialogExit(this, true);
            SetModified(true);
        } else if (OnDialogExit) {
            OnDialogExit(this, false);
        }
    } catch (...) {
        FInDialog = false;
        throw;
    }
    FInDialog = false;
}

void TKivFileNameEdit::DoValueValidate(const String& Value, bool& IsValid) {
    IsValid = Value.empty() || FileExists(Value) || FocusColor() != clNone;
    TKivEditBtn::DoValueValidate(Value, IsValid);
}

bool TKivFileNameEdit::IsURL() { return ShowURL() && !Text().empty() && FileExists(Text()); }

void TKivFileNameEdit::KeyDown(WORD& Key, TShiftState Shift) {
    // The press of F4 opens the dialog (when no Ctrl or Alt is held); its release then does not
    // open it a second time.
    FOpenedByF4Press = Key == VK_F4 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_LMENU) >= 0 &&
                       GetKeyState(VK_RMENU) >= 0;
    TKivEditBtn::KeyDown(Key, Shift);
}

void TKivFileNameEdit::KeyUp(WORD& Key, TShiftState Shift) {
    TKivEditBtn::KeyUp(Key, Shift);
    if (Key == VK_F4) {
        if (!FOpenedByF4Press) ButtonClick(this);
        FOpenedByF4Press = false;
    }
    if (CanFocus() && !Focused()) SetFocus();
    // The focus colour shows while the edit has the focus; the normal colour comes back after.
    if (FocusColor() != clNone) ApplyStateColors();
}
