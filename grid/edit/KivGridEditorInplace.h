#pragma once
// The grid's default inplace edit: the host grid's edit over the current cell, with the key
// filter of the cell's editor type, password masking, completion from the grid's lookup list,
// validation on its leaving keys and the grid's clipboard events.
#include "grid/core/KivGrid.h"

class TKivInplaceEdit : public TInplaceEdit {
public:
    explicit TKivInplaceEdit(TComponent* AOwner);

    int LengthLimit() const { return FLengthLimit; }
    void SetLengthLimit(int Value) { FLengthLimit = int16_t(Value); }
    bool VAlign() const { return FValign; }
    void SetVAlign(bool Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    // The lookup completion, run after every key release.
    void DoChange();
    TKivStringGrid* Grid() const { return FGrid; }

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void WndProc(TMessage& Message) override;
    void DispatchMessage(TMessage& Message) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void Change() override;
    void UpdateContents() override;
    void BoundsChanged() override;

private:
    // Message steps; true when the message is done.
    bool WMKeyDown(TMessage& Message);
    bool WMChar(TMessage& Message);
    void WMSetFocus();
    void WMKillFocus(HWND NewFocus);
    void ReportCaret();
    void WMPaste();
    // The character filter of the cell's editor type; false drops the character.
    bool FilterChar(Char& Ch, bool Ctrl);
    // The edit shows Text without reporting a change.
    void ShowText(const String& Text);
    // After a refusal: the grid's refusal text shown, selected or with the caret at its end.
    void ShowRefused(const String& OldText);
    bool MultiLineCell();
    bool CaretOnFirstLine();
    bool CaretOnLastLine();

    TKivStringGrid* FGrid = nullptr;
    int16_t FLengthLimit = 0;
    bool FValign = false;
    bool FWordWrap = false;
    int FColE = -1, FRowE = -1;
    bool FGotFocus = false;
    bool FAltBack = false;
    int FOldSelStart = 0;
    int FSelKeyDown = 0;
    bool Workmode = true;
    bool GotKey = false;
    bool FQuiet = false;            // ShowText: the text is shown, not typed
    bool FDropReturnChar = false;   // a refused Return: its character is dropped too
};
