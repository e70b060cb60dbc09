#pragma once
// The class library's standard controls: the edit and the memo (thin wrappers of the platform's
// "EDIT" window class, so that anything subclassing their window procedure sees the platform's
// messages), push buttons, check boxes, radio buttons and labels.
#include <memory>
#include "host/vcl/Controls.h"
#include "host/vcl/Forms.h"
#include "host/win/WinButton.h"
#include "host/win/WinEdit.h"

enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };
enum TEditCharCase : uint8_t { ecNormal, ecUpperCase, ecLowerCase };
enum TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TCheckBoxState : uint8_t { cbUnchecked, cbChecked, cbGrayed };

// True when VK is the accelerator of Str: the character after a single "&", without case.
bool IsAccel(WORD VK, const String& Str);

// ---------------------------------------------------------------------------------------------
// Edits
// ---------------------------------------------------------------------------------------------
class TCustomEdit : public TWinControl {
public:
    explicit TCustomEdit(TComponent* AOwner);
    ~TCustomEdit() override;

    // Empties the text (EN_CHANGE, so OnChange, even when it was empty).
    void Clear();
    void ClearSelection();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void Undo();
    void ClearUndo();
    void SelectAll();
    bool CanUndo();

    bool Modified();
    void SetModified(bool Value);
    int SelStart();
    void SetSelStart(int Value);
    int SelLength();
    void SetSelLength(int Value);
    String SelText();
    void SetSelText(const String& Value);   // replaces the selection; not undoable

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase Value);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    // 0: no limit.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value);
    bool NumbersOnly() const { return FNumbersOnly; }
    void SetNumbersOnly(bool Value);
    bool OEMConvert() const { return FOEMConvert; }
    void SetOEMConvert(bool Value);
    Char PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(Char Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);


    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWindowHandle(const TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyHandle() override;
    void WndProc(TMessage& Message) override;
    void DispatchMessage(TMessage& Message) override;
    void DoEnter() override;
    virtual void Change();
    virtual void DoSetMaxLength(int Value);
    // The height of a single-line edit from its font (AutoSize with a border).
    void AdjustHeight();
    void UpdateHeight();
    bool Creating() const { return FCreating; }
    // A new window for new styles; the focus stays with the control.
    void RecreateKeepingFocus();

private:
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSelect = true;
    bool FAutoSize = true;
    TBorderStyle FBorderStyle = bsSingle;
    TEditCharCase FCharCase = ecNormal;
    bool FHideSelection = true;
    int FMaxLength = 0;
    bool FNumbersOnly = false;
    bool FOEMConvert = false;
    Char FPasswordChar = 0;
    bool FReadOnly = false;
    bool FModified = false;
    bool FCreating = false;
};

class TEdit : public TCustomEdit {
public:
    explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};

class TCustomMemo : public TCustomEdit {
public:
    explicit TCustomMemo(TComponent* AOwner);
    ~TCustomMemo() override;

    // The display lines (with WordWrap, the wrapped lines); changing them changes the text.
    TStrings* Lines() const { return FLines.get(); }
    void SetLines(TStrings* Value);
    // Column (X) and line (Y) of the caret.
    TPoint CaretPos();
    void SetCaretPos(const TPoint& Value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool Value) { FWantReturns = Value; }
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool Value) { FWantTabs = Value; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

protected:
    void CreateParams(TCreateParams& Params) override;
    void DispatchMessage(TMessage& Message) override;
    void KeyPress(Char& Key) override;

private:
    std::unique_ptr<TStrings> FLines;
    TScrollStyle FScrollBars = ssNone;
    bool FWantReturns = true;
    bool FWantTabs = false;
    bool FWordWrap = true;
};

class TMemo : public TCustomMemo {
public:
    explicit TMemo(TComponent* AOwner) : TCustomMemo(AOwner) {}
};

// ---------------------------------------------------------------------------------------------
// Buttons, check boxes, radio buttons
// ---------------------------------------------------------------------------------------------
// What push buttons, check boxes and radio buttons share: drawn by the host layer with the
// platform's frame controls, pressed by the left button or the space bar, answering the
// platform's BM_ messages.
class TButtonControl : public TWinControl {
public:
    explicit TButtonControl(TComponent* AOwner);
    ~TButtonControl() override;
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

protected:
    void CreateParams(TCreateParams& Params) override;
    void DispatchMessage(TMessage& Message) override;
    // Where the platform's button would see the message: presses, BM_ messages, dialog codes.
    void DefaultHandler(TMessage& Message) override;
    void PaintWindow(HDC DC) override;
    // The answer to WM_GETDLGCODE.
    virtual LRESULT DialogCode() const { return DLGC_BUTTON; }
    // What a press does once released over the control (BN_CLICKED): a click, a toggle ...
    virtual void ButtonPressed() = 0;
    virtual void DrawButton(HDC DC, const TRect& Client) = 0;
    // The platform style bits (BS_) of the control's window.
    virtual DWORD ButtonStyle() const = 0;
    virtual LRESULT GetCheckState() const { return BST_UNCHECKED; }
    virtual void SetCheckState(LRESULT) {}
    bool Pushed() const { return FPushedByMouse || FPushedByKey; }
    // The window's style bits again from ButtonStyle and WordWrap; repaints.
    void UpdateStyle();
    bool ClicksDisabled() const { return FClicksDisabled; }
    void SetClicksDisabled(bool Value) { FClicksDisabled = Value; }
    // The caption in the control's font, with DrawText flags (and "&" accelerators); the
    // rectangle DrawText leaves (the measured one with DT_CALCRECT).
    TRect DrawCaption(HDC DC, TRect Rect, UINT Flags);

private:
    void SetPushedByMouse(bool Value);
    bool FWordWrap = false;
    bool FPushedByMouse = false;
    bool FPushedByKey = false;
    bool FTracking = false;
    bool FClicksDisabled = false;
};

class TButton : public TButtonControl {
public:
    explicit TButton(TComponent* AOwner);
    ~TButton() override;
    // Default: Return clicks it while no other button has the focus. Cancel: Escape clicks it.
    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    // Clicking sets the form's ModalResult to this (which closes a modal form unless mrNone).
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }
    void Click() override;

protected:
    void DispatchMessage(TMessage& Message) override;
    void CreateWnd() override;
    void ButtonPressed() override { Click(); }
    void DrawButton(HDC DC, const TRect& Client) override;
    DWORD ButtonStyle() const override;
    LRESULT DialogCode() const override;
    // Drawn as the button Return would click (the default frame).
    void SetButtonStyle(bool ADefault);

private:
    bool FDefault = false;
    bool FCancel = false;
    bool FActive = false;
    TModalResult FModalResult = mrNone;
};

class TCustomCheckBox : public TButtonControl {
public:
    explicit TCustomCheckBox(TComponent* AOwner);
    ~TCustomCheckBox() override;
    // Where the caption is: taRightJustify (right of the box) or taLeftJustify.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
    // Setting a new state clicks (OnClick), whoever sets it.
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState Value);
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }

protected:
    void DispatchMessage(TMessage& Message) override;
    // The next state: unchecked, (grayed when allowed), checked, unchecked ...
    virtual void Toggle();
    void ButtonPressed() override { Toggle(); }
    void DrawButton(HDC DC, const TRect& Client) override;
    DWORD ButtonStyle() const override;
    LRESULT GetCheckState() const override { return LRESULT(FState); }
    void SetCheckState(LRESULT Value) override;

private:
    TAlignment FAlignment = taRightJustify;
    bool FAllowGrayed = false;
    TCheckBoxState FState = cbUnchecked;
};

class TCheckBox : public TCustomCheckBox {
public:
    explicit TCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {}
};

// Checking one radio button unchecks the radio buttons beside it (the same parent). Moving the
// focus onto one with the keyboard checks it.
class TRadioButton : public TButtonControl {
public:
    explicit TRadioButton(TComponent* AOwner);
    ~TRadioButton() override;
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);

protected:
    void DispatchMessage(TMessage& Message) override;
    void DefaultHandler(TMessage& Message) override;
    void ButtonPressed() override { SetChecked(true); }
    void DrawButton(HDC DC, const TRect& Client) override;
    DWORD ButtonStyle() const override;
    LRESULT DialogCode() const override { return DLGC_BUTTON | DLGC_RADIOBUTTON; }
    LRESULT GetCheckState() const override { return FChecked ? BST_CHECKED : BST_UNCHECKED; }
    void SetCheckState(LRESULT Value) override { SetChecked(Value == BST_CHECKED); }

private:
    TAlignment FAlignment = taRightJustify;
    bool FChecked = false;
};

// ---------------------------------------------------------------------------------------------
// Labels
// ---------------------------------------------------------------------------------------------
class TCustomLabel : public TGraphicControl {
public:
    explicit TCustomLabel(TComponent* AOwner);
    ~TCustomLabel() override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    // Sizes itself to its text (keeping the right edge of right-aligned labels).
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    // The control its accelerator focuses.
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout Value);
    // "&" marks the accelerator ("&&" is an ampersand); off: "&" is shown as it is.
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);
    // Transparent labels leave the parent's background; opaque ones fill with Color.
    bool Transparent() const { return !FControlStyle.Contains(csOpaque); }
    void SetTransparent(bool Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

protected:
    void Paint() override;
    void DispatchMessage(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    virtual void AdjustBounds();
    // Draws (or with DT_CALCRECT measures) the label's text in Rect.
    virtual void DoDrawText(TRect& Rect, UINT Flags);
    virtual String GetLabelText() const { return GetText(); }
    UINT DrawTextFlags() const;

private:
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    TWinControl* FFocusControl = nullptr;
    TTextLayout FLayout = tlTop;
    bool FShowAccelChar = true;
    bool FWordWrap = false;
};

class TLabel : public TCustomLabel {
public:
    explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
};
#include "host/vcl/StdCtrlsLists.h"   // list boxes, check list boxes, combo boxes
