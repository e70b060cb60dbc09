#pragma once
// The dropdown edit: a typed single-line edit (the edit types of the typed edits, a fixed prefix
// and suffix, numbers with precision and separators) with a drop button at its right end and a
// borderless popup that hosts one control between an optional header and footer. Concrete
// dropdowns put their control into the popup and load and take the value around each opening.
#include <memory>
#include "drawing/KivStyleIF.h"
#include "dropdowns/KivDropDownAppearance.h"
#include "dropdowns/KivDropDownPlacement.h"
#include "editors/KivEdBtn.h"
#include "editors/KivEdit.h"
#include "host/vcl/Buttons.h"
#include "host/vcl/Mask.h"

using TDropDownEditType = TKivEditType;
// TLabelPosition (where the attached label stands) is the typed edit's enumeration.   // the same twelve kinds in the same order
enum TSelectionColorStyle : uint8_t { scCustom, scOffice2007, scWindowsVista, scWindows7 };
enum TItemLayout : uint8_t { ilCaptionLeft, ilCaptionRight, ilCaptionTop, ilCaptionBottom };

class TKivCustomDropDown;
class TItemAppearance;
class TLabel;
class TKivHeader;
class TKivFooter;

using TDropDownEvent = std::function<void(TObject* Sender, bool& AcceptDrop)>;
using TDropUpEvent = std::function<void(TObject* Sender, bool Cancelled)>;
using TDropDownButtonItemClick = std::function<void(TObject* Sender, int ButtonIndex)>;
using TDrawBackGroundEvent = std::function<void(TObject* Sender, TCanvas* ACanvas, TRect ARect)>;
using TGetTextEvent = std::function<void(TObject* Sender, String& Text)>;

// The popup window: borderless, topmost, with an optional drop shadow; paints its fill and border
// and closes its dropdown when another window is activated.
class TDropDownForm : public TForm {
public:
    explicit TDropDownForm(TComponent* AOwner);
    ~TDropDownForm() override;
    TKivCustomDropDown* KivDropDown = nullptr;
    TKivHeader* Header() const { return FHeader; }
    TKivFooter* Footer() const { return FFooter; }
    bool Shadow = true;
    bool Sizeable = false;
    bool CancelOnDeActivate = true;
    bool BlockActivate = false;
    DWORD DeActivateTime() const { return FDeActivate; }
    TNotifyEvent OnSizing;
    TKeyEvent OnFormKeyDown;
    // Creates or refreshes the header and footer from the dropdown's settings.
    void InitializeAndUpdate();

protected:
    void CreateParams(TCreateParams& Params) override;
    void DispatchMessage(TMessage& Message) override;
    void AlignControls(TControl* AControl, TRect& Rect) override;
    void PaintWindow(HDC DC) override;

private:
    TKivHeader* FHeader = nullptr;
    TKivFooter* FFooter = nullptr;
    DWORD FDeActivate = 0;
};

class TDropDownEditButton;

// The drop button proper. bsDropDown: the arrow in custom colours, a glyph on the button face, the
// visual style's combo-box button or the classic raised face. bsButton: a push button (themed,
// flat with a raised or etched edge, or classic) with a glyph and a caption.
class TKivDropDownSpeedButton : public TSpeedButton {
public:
    explicit TKivDropDownSpeedButton(TComponent* AOwner);
    TButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TButtonStyle Value);
    bool Etched() const { return FEtched; }
    void SetEtched(bool Value);
    bool Focused() const { return FFocused; }
    void SetFocused(bool Value);
    bool Hot() const { return FHot; }
    // Down or exclusive, unless the pressed look is switched off.
    bool Pressed() const { return (FState == bsDown || FState == bsExclusive) && !FUp; }
    // The visual-style state the button is drawn in: 4 disabled, 3 pressed, 2 hot, 1 normal.
    int ThemeState() const;

protected:
    void Paint() override;
    void MouseEnter() override;
    void MouseLeave() override;
    void PaintButtonStyle();
    void PaintDropDownStyle();

private:
    TDropDownEditButton* Host() const;
    TKivCustomDropDown* DropDown() const;
    bool HasGlyph() const { return !Glyph()->Empty(); }
    // Visual styles are on and the themed look is wanted.
    bool Themed() const;
    // The glyph drawn with its bottom-left colour left out, at Rect's top-left.
    void DrawGlyphTransparent(const TRect& Rect);
    // The caption without a glyph: centred in Client shrunk by 3 and 1, moved by the down offset.
    void DrawCentredCaption(const TRect& Client);
    TButtonStyle FButtonStyle = bsDropDown;
    bool FEtched = false;
    bool FFocused = false;
    bool FHot = false;
    bool FUp = false;
    bool FIsWinXP = true;
};

// The window in the edit's right end that hosts the drop button and keeps its width.
class TDropDownEditButton : public TWinControl {
public:
    explicit TDropDownEditButton(TComponent* AOwner);
    TKivDropDownSpeedButton* Button() const { return FButton; }
    TWinControl* FocusControl = nullptr;
    int FBWidth = 16;
    TColor FButtonColor = clNone, FButtonColorHot = clNone, FButtonColorDown = clNone, FButtonBorderColor = clNone;
    TColor FButtonTextColor = clNone, FButtonTextColorHot = clNone, FButtonTextColorDown = clNone;
    TBitmap* Glyph() const { return FButton->Glyph(); }
    void SetGlyph(TBitmap* Value) { FButton->SetGlyph(Value); }
    int NumGlyphs() const { return FButton->NumGlyphs(); }
    void SetNumGlyphs(int Value) { FButton->SetNumGlyphs(Value); }
    String ButtonCaption() const { return FButton->Caption(); }
    void SetButtonCaption(const String& Value) { FButton->SetCaption(Value); }
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    // The left button released over the inner button.
    TNotifyEvent OnClick;

protected:
    void DispatchMessage(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TKivDropDownSpeedButton* FButton = nullptr;
};

class TKivCustomDropDown : public TCustomMaskEdit, public IQarnStyle, public IQarnTones {
public:
    explicit TKivCustomDropDown(TComponent* AOwner);
    ~TKivCustomDropDown() override;

    // ---- value
    // The text between prefix and suffix.
    String GetText() const override;
    // Formats by edit type, writes prefix + value + suffix, clears the modified state.
    virtual void SetText(const String& Value);
    // Shows Value as the whole text, unformatted, leaving the modified state alone.
    void SetRawText(const String& Value);
    String RawText() const { return GetTextValue(); }
    TDropDownEditType EditType() const { return FEditType; }
    void SetEditType(TDropDownEditType Value);
    int Precision() const { return FPrecision; }
    void SetPrecision(int Value);
    long double GetFloatValue() const;
    void SetFloatValue(long double Value);
    void SetIntValue(int Value);
    String Prefix() const { return FPrefix; }
    void SetPrefix(const String& V);
    String Suffix() const { return FSuffix; }
    void SetSuffix(const String& V);
    bool Signed = false;
    int LengthLimit = 0;
    String ValidChars;
    bool AllowNumericNullValue = false;
    bool AutoThousandSeparator = true;
    bool ReturnIsTab = false;
    bool DefaultHandling = true;
    bool GetModifiedState() const { return FIsModified; }
    void SetModifiedState(bool Value);
    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool Value);
    void SelectAll();
    // The selected part of the whole text (prefix and suffix count as text here).
    String SelText();
    void SelectAfterDecimal();
    void SelectBeforeDecimal();
    String Version() const;
    virtual int GetVersionNr() const { return 0x01020104; }

    // ---- popup
    bool DroppedDown() const { return FDroppedDown; }
    TDropDownEditButton* Button() const { return FButton; }
    TDropDownForm* DropDownForm() const { return FDropDownForm; }
    void ShowDropDown() { DoShowDropDown(); }
    void HideDropDown(bool CancelChanges) { DoHideDropDown(CancelChanges); }
    int DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(int V);
    int DropDownHeight() const { return FDropDownHeight; }
    void SetDropDownHeight(int V);
    int DropDownButtonWidth() const { return FDropDownButtonWidth; }
    void SetDropDownButtonWidth(int V);
    // The drop button's hint; it shows exactly when it is not empty.
    String DropDownButtonHint() const { return FDropDownButtonHint; }
    void SetDropDownButtonHint(const String& Value);
    // The drop button's glyph (a copy of the bitmap is kept).
    TBitmap* DropDownButtonGlyph() const { return FButton->Glyph(); }
    void SetDropDownButtonGlyph(TBitmap* Value) { FButton->SetGlyph(Value); }
    TDropPosition DropPosition = dpAuto;
    bool DropDownShadow = true;
    bool DropDownSizeable = true;
    int DropDownBorderWidth = 1;
    TColor DropDownBorderColor = clBlack;
    TColor DropDownColor = clWhite;
    TColor DropDownColorTo = clNone;
    TGradientDirection DropDownGradient = gdHorizontal;
    bool DropDownEnabled = false;
    THeaderAppearance* DropDownHeader() const { return FHeaderAppearance.get(); }
    TFooterAppearance* DropDownFooter() const { return FFooterAppearance.get(); }
    TKivButtonAppearance* ButtonAppearance() const { return FButtonAppearance.get(); }
    TCustomImageList* Images = nullptr;
    TControl* Control() const { return FControl; }

    TNotifyEvent OnBeforeDropDown;
    TDropDownEvent OnDropDown;
    TNotifyEvent OnBeforeDropUp;
    TDropUpEvent OnDropUp;
    TDropDownButtonItemClick OnDropDownHeaderButtonClick, OnDropDownFooterButtonClick;
    TDrawBackGroundEvent OnDrawHeader, OnDrawFooter;
    TGetTextEvent OnGetHeaderText, OnGetFooterText;
    TClipboardEvent OnClipboardCut, OnClipboardCopy, OnClipboardPaste;

    // ---- looks
    void SetComponentStyle(TQarnStyle AStyle) override;
    TQarnStyle GetComponentStyle() const { return FQarnStyle; }
    void SetColorTones(TColorTones& ATones) override;
    TSelectionColorStyle SelectionColorStyle() const { return FSelectionColorStyle; }
    virtual void SetSelectionColorStyle(TSelectionColorStyle Value);
    TColor SelectionColor = 0xD7FFFD, SelectionColorTo = 0x58D4FC;
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor V);
    TColor FocusBorderColor = clNone;
    bool DisabledBorder = true;
    virtual void DrawSelectionBackground(TCanvas* Canvas, const TRect& Rect, TColor BackColor, int Kind);
    // The hot and selected colours of an item list in a component style (tsCustom changes nothing).
    void ApplyItemAppearanceStyle(TItemAppearance* Appearance, TQarnStyle AStyle);
    // Copies the popup, edit-type and button settings of another dropdown (not its text or label).
    void Assign(TPersistent* Source) override;

    // ---- the attached label
    String LabelCaption() const;
    void SetLabelCaption(const String& Value);
    TLabelPosition LabelPosition() const { return FLabelPosition; }
    void SetLabelPosition(TLabelPosition Value);
    int LabelMargin() const { return FLabelMargin; }
    void SetLabelMargin(int Value);
    TLabel* EditLabel() const { return FLabel; }
    TNotifyEvent OnLabelClick, OnLabelDblClick;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    TRect GetEditRect() const { return FEditRect; }
    // The work area the popup is placed in (tests and multi-monitor setups can look at it).
    TRect PopupWorkArea() const;

protected:
    // ---- the virtual steps concrete dropdowns plug into
    virtual void CreateDropDownForm();
    virtual void BeforeDropDown();
    virtual void AdjustDropDownHeight(int&) {}
    virtual void FocusDropDownControl();
    virtual void DoShowDropDown();
    virtual void PlaceDropDownControl();
    virtual void AdaptDropDownSize();
    virtual void DoHideDropDown(bool Cancelled);
    virtual void DropDownFormHide();
    virtual void SelectNextItem() {}
    virtual void SelectPreviousItem() {}
    virtual void DropDownControlKeyDown(WORD& Key, TShiftState Shift);
    virtual void DropDownControlKeyUp(WORD& Key, TShiftState Shift);
    virtual void DropDownControlKeyPress(Char& Key);
    virtual void DrawEditContent();
    void SetControl(TWinControl* AControl);
    void DoDropDownClick();

    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void Loaded() override;
    void DispatchMessage(TMessage& Message) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void MouseEnter() override;
    void MouseLeave() override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void Change() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void SetEditRect();
    void ResizeControl();
    int GetMinHeight();

    TDropDownForm* FDropDownForm = nullptr;
    TControl* FControl = nullptr;
    TWinControl* FFocusControl = nullptr;
    bool FForceShadow = false;
    bool FEditorEnabled = true;
    TDropDownEditType FEditType = etString;
    int FPrecision = 0;

private:
    // key filter and caret rules
    void WMChar(TMessage& Message);
    bool WMKeyDown(TMessage& Message);   // true when the key was swallowed
    void PopupKeyActions(WORD Key);
    void WMPaste();
    void SignRule(int Caret);
    void UpdateMoneySeparators();
    void WriteRawText(const String& Value);
    void PassChar(TMessage& Message) { TCustomMaskEdit::DispatchMessage(Message); }
    void SetSel(int Start, int Length);
    int IntegerLength(const String& Text) const;
    bool DecimalsFull(const String& Value, int Caret) const;
    void FocusLost();
    void DropDownFormKeyDown(WORD& Key, TShiftState Shift);
    void DrawBorder();
    // The border drawn again and the drop button's Focused made the hot state: the pointer over
    // the dropdown, or the dropdown holding the focus.
    void UpdateBorder();
    bool FMouseInControl = false;
    void OnAppearanceChange();
    void UpdateLabel();
    TLabel* FLabel = nullptr;
    TLabelPosition FLabelPosition = lpLeftTop;
    int FLabelMargin = 4;

    TDropDownEditButton* FButton = nullptr;
    std::unique_ptr<THeaderAppearance> FHeaderAppearance;
    std::unique_ptr<TFooterAppearance> FFooterAppearance;
    std::unique_ptr<TKivButtonAppearance> FButtonAppearance;
    String FPrefix, FSuffix;
    String FOpenText;   // the whole text when the popup opened: what a cancel puts back
    bool FIsModified = false;
    bool FBlockChange = false;
    bool FDroppedDown = false;
    bool FPlacing = false;
    int FDropDownWidth = 0, FDropDownHeight = 0;
    int FUserDropDownWidth = -1, FUserDropDownHeight = -1;
    int FDropDownButtonWidth = 17;
    String FDropDownButtonHint;
    TQarnStyle FQarnStyle = tsOffice2007Luna;
    TSelectionColorStyle FSelectionColorStyle = scOffice2007;
    TColor FBorderColor = clNone;
    TRect FEditRect;
    String FOldString;
    friend class TDropDownForm;
    friend class TDropDownEditButton;
};
