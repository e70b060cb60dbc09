#pragma once
// The typed edit with a push button embedded at its right edge: the button or F4 calls
// ButtonClick, which fires OnClickBtn; descendants open their dialogs there.
#include "editors/KivEdit.h"
#include "host/vcl/Buttons.h"

enum TButtonStyle : uint8_t { bsButton, bsDropDown };

class TKivEditBtn;

// The button proper: a push button or a drop-down arrow, painted in custom colours, the visual
// style or the classic look.
class TKivSpeedButton : public TSpeedButton {
public:
    explicit TKivSpeedButton(TComponent* AOwner);
    bool Etched() const { return FEtched; }
    void SetEtched(bool Value);
    bool Focused() const { return FFocused; }
    void SetFocused(bool Value);
    void SetUp() { FUp = true; }
    bool Hot() const { return FHot; }
    TButtonState State() const { return FState; }

protected:
    void Paint() override;
    void MouseEnter() override;
    void MouseLeave() override;

private:
    TKivEditBtn* Edit() const;
    void PaintColoured(TCanvas* C, const TRect& R, bool Pressed, bool Unusable);
    void PaintGlyphAndCaption(TCanvas* C, const TRect& R, bool Pressed, bool Down, bool Unusable, bool ColourMode);
    bool FEtched = false;
    bool FFocused = false;
    bool FHot = false;
    bool FUp = false;
    bool FIsWinXP = false;
};

// The window inside the edit that hosts the button and keeps its width.
class TEditButton : public TWinControl {
public:
    explicit TEditButton(TComponent* AOwner);
    TKivSpeedButton* Button() const { return FButton; }
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* Value) { FFocusControl = Value; }
    int BWidth() const { return FBWidth; }
    void SetBWidth(int Value) { FBWidth = Value; }
    TBitmap* Glyph() const { return FButton->Glyph(); }
    void SetGlyph(TBitmap* Value) { FButton->SetGlyph(Value); }
    String ButtonCaption() const { return FButton->Caption(); }
    void SetButtonCaption(const String& Value) { FButton->SetCaption(Value); }
    int NumGlyphs() const { return FButton->NumGlyphs(); }
    void SetNumGlyphs(int Value) { FButton->SetNumGlyphs(Value); }
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    TColor ButtonColor = clNone, ButtonColorHot = clNone, ButtonColorDown = clNone, ButtonTextColor = clNone,
           ButtonTextColorHot = clNone, ButtonTextColorDown = clNone, ButtonBorderColor = clNone;
    TNotifyEvent OnClick;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void DispatchMessage(TMessage& Message) override;

private:
    void ButtonMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    TKivSpeedButton* FButton = nullptr;
    TWinControl* FFocusControl = nullptr;
    int FBWidth = 16;
};

class TKivEditBtn : public TKivEdit {
public:
    explicit TKivEditBtn(TComponent* AOwner);
    ~TKivEditBtn() override;

    virtual void ButtonClick(TObject* Sender);
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetEditRect();
    TEditButton* Button() const { return FButton; }
    int ButtonWidth() const { return FButton ? FButton->BWidth() : 17; }
    void SetButtonWidth(int Value);
    String ButtonHint() const { return FButtonHint; }
    void SetButtonHint(const String& Value);
    TButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TButtonStyle Value);
    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool Value) { FEditorEnabled = Value; }
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    bool Etched() const { return FEtched; }
    void SetEtched(bool Value);
    TBitmap* Glyph() const { return FButton->Glyph(); }
    void SetGlyph(TBitmap* Value) { FButton->SetGlyph(Value); }
    String ButtonCaption() const { return FButton->ButtonCaption(); }
    void SetButtonCaption(const String& Value) { FButton->SetButtonCaption(Value); }
    void SetReadOnly(bool Value);
    // Button colours (clNone: the theme or classic look).
    void SetButtonColors(TColor Normal, TColor Hot = clNone, TColor Down = clNone);
    void SetButtonTextColors(TColor Normal, TColor Hot = clNone, TColor Down = clNone);
    // The edit, then its button, painted at (X, Y) of a device context.
    void PaintTo(HDC DC, int X, int Y);

    TNotifyEvent OnClickBtn;

protected:
    int GetVersionNr() const override { return 0x01030400; }
    void CreateWnd() override;
    void Loaded() override;
    void DispatchMessage(TMessage& Message) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void UpdateButtonEnabled();
    void ResizeControl();
    void FlatRefresh();
    int FUnitSize = 0;

private:
    TEditButton* FButton = nullptr;
    bool FEditorEnabled = true;
    bool FFlat = false;
    bool FEtched = false;
    bool FMouseInControl = false;
    String FButtonHint;
    TButtonStyle FButtonStyle = bsButton;
    bool FResizing = false;
};
