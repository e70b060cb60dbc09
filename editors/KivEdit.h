#pragma once
// The typed edit: a single-line edit whose edit type decides what may be typed, how the value is
// formatted between a fixed prefix and suffix, and how it reads as a number; with state colours,
// a flat look, placeholder text, an error marker, links and text drag and drop.
#include <functional>
#include <memory>
#include "host/vcl/StdCtrls.h"

enum TKivEditType : uint8_t {
    etString, etNumeric, etFloat, etUppercase, etMixedCase, etLowerCase, etPassword, etMoney, etRange, etHex,
    etAlphaNumeric, etValidChars
};
enum TEditAlign : uint8_t { eaLeft, eaRight, eaDefault, eaCenter };
enum TLabelPosition : uint8_t {
    lpLeftTop, lpLeftCenter, lpLeftBottom, lpTopLeft, lpBottomLeft, lpLeftTopLeft, lpLeftCenterLeft, lpLeftBottomLeft,
    lpTopCenter, lpBottomCenter, lpRightTop, lpRightCenter, lpRighBottom, lpTopRight, lpBottomRight
};
// Places a caption label at one of the positions round its control, Margin pixels away.
void PlaceAttachedLabel(TLabel* Label, TControl* Owner, TLabelPosition Position, int Margin);
enum TPrecisionDisplay : uint8_t { pdNormal, pdShortest };
enum TNumberKind : uint8_t { nkInteger, nkDecimal, nkText, nkHex };

using TValueValidateEvent = std::function<void(TObject* Sender, const String& Value, bool& IsValid)>;
using TClipboardEvent = std::function<void(TObject* Sender, const String& Value, bool& Allow)>;
using TURLClickEvent = std::function<void(TObject* Sender, const String& URL, bool& Show)>;
using TLookupSelectEvent = std::function<void(TObject* Sender, String& Value)>;
using TLookupIndexSelectEvent = std::function<void(TObject* Sender, int Index, String& Value)>;

class TKivEdit;
class TRangeList;
class TPersistence;
class TLookupSettings;
class TListHintWindow;
namespace KivEddd {
class TKEDropTarget;
}

// ---- text helpers of the key filter and the value access (separators read at every use)
Char EditDecimalSeparator();
Char EditThousandSeparator();
String StripThousandSeparators(const String& Text);
// The text as a number in the current locale (thousands separators ignored); 0 when it is none.
long double EditTextToFloat(const TKivEdit* Edit, const String& Text);
TNumberKind ClassifyNumber(const String& Text);
// Hexadecimal digits to a number (32-bit, wrapping); a leading "-" negates the rest.
int32_t HexToInt(const String& Text);
int IntegerLength(const TKivEdit* Edit, const String& Text);
bool DecimalsFull(const TKivEdit* Edit, const String& Value, int Caret);
bool ThousandSeparatorMisplaced(const TKivEdit* Edit, const String& Value, int Caret);
bool IsNameSeparator(Char C);
String CapitalizeName(const String& Text);
bool IsRangeSeparator(Char C);

class TKivEdit : public TCustomEdit {
public:
    explicit TKivEdit(TComponent* AOwner);
    ~TKivEdit() override;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetEnabled(bool Value) override;

    // ---- value and text
    String Text();                          // the value: the window text less prefix and suffix
    void SetText(const String& Value);      // formats by type and shows it between prefix and suffix
    void SetEditText(const String& Value);  // also remembered as OrigText
    void Clear() { SetText(String()); }
    String Prefix() const { return FPrefix; }
    void SetPrefix(const String& Value);
    String Suffix() const { return FSuffix; }
    void SetSuffix(const String& Value);
    TKivEditType EditType() const { return FEditType; }
    void SetEditType(TKivEditType Value);
    int16_t Precision() const { return FPrecision; }
    void SetPrecision(int16_t Value);
    TPrecisionDisplay PrecisionDisplay() const { return FPrecisionDisplay; }
    void SetPrecisionDisplay(TPrecisionDisplay Value);
    bool Signed() const { return FSigned; }
    void SetSigned(bool Value) { FSigned = Value; }
    int16_t LengthLimit() const { return FLengthLimit; }
    void SetLengthLimit(int16_t Value) { FLengthLimit = Value; }
    bool TabOnFullLength() const { return FTabOnFullLength; }
    void SetTabOnFullLength(bool Value) { FTabOnFullLength = Value; }
    bool ExcelStyleDecimalSeparator() const { return FExcelStyleDecimalSeparator; }
    void SetExcelStyleDecimalSeparator(bool Value) { FExcelStyleDecimalSeparator = Value; }
    bool AllowNumericNullValue() const { return FAllowNumericNullValue; }
    void SetAllowNumericNullValue(bool Value) { FAllowNumericNullValue = Value; }
    bool AutoThousandSeparator() const { return FAutoThousandSeparator; }
    void SetAutoThousandSeparator(bool Value);
    String ValidChars() const { return FValidChars; }
    void SetValidChars(const String& Value) { FValidChars = Value; }
    bool ReturnIsTab() const { return FReturnIsTab; }
    void SetReturnIsTab(bool Value) { FReturnIsTab = Value; }
    bool CanUndo() const { return FCanUndo; }
    void SetCanUndo(bool Value);
    TEditAlign EditAlign() const { return FEditAlign; }
    void SetEditAlign(TEditAlign Value);
    TEditAlign FocusAlign() const { return FFocusAlign; }
    void SetFocusAlign(TEditAlign Value) { FFocusAlign = Value; }
    int FocusWidthInc() const { return FFocusWidthInc; }
    void SetFocusWidthInc(int Value) { FFocusWidthInc = Value; }
    bool ShowError() const { return FShowError; }
    void SetShowError(bool Value) { FShowError = Value; }
    bool ShowModified() const { return FShowModified; }
    void SetShowModified(bool Value) { FShowModified = Value; }
    bool DefaultHandling() const { return FDefaultHandling; }
    void SetDefaultHandling(bool Value) { FDefaultHandling = Value; }
    String OrigText() const { return FOrigText; }
    void SetOrigText(const String& Value) { FOrigText = Value; }
    String Version() const;
    // ---- attached label (created by the first non-empty caption)
    TLabel* EditLabel() const { return FLabel; }
    String LabelCaption() const;
    void SetLabelCaption(const String& Value);
    TLabelPosition LabelPosition() const { return FLabelPosition; }
    void SetLabelPosition(TLabelPosition Value);
    int LabelMargin() const { return FLabelMargin; }
    void SetLabelMargin(int Value);
    bool LabelTransparent() const { return FLabelTransparent; }
    void SetLabelTransparent(bool Value);
    bool LabelAlwaysEnabled() const { return FLabelAlwaysEnabled; }
    void SetLabelAlwaysEnabled(bool Value);
    TFont* LabelFont() const;
    void SetLabelFont(TFont* Value);
    bool FocusLabel() const { return FFocusLabel; }
    void SetFocusLabel(bool Value) { FFocusLabel = Value; }
    void SetParent(TWinControl* AParent) override;
    TNotifyEvent OnLabelClick, OnLabelDblClick;
    // Text and lookup history kept between runs (INI file or registry store).
    TPersistence* Persistence() const { return FPersistence.get(); }
    TLookupSettings* Lookup() const { return FLookup.get(); }
    // The trimmed value joins the lookup history (on focus exit).
    void AddToHistory();
    // The popup of matching lookup entries under the caret.
    bool LookupVisible() const;
    TListHintWindow* LookupWindow() const { return FLookupWindow; }
    bool FullTextSearch() const { return FFullTextSearch; }
    void SetFullTextSearch(bool Value) { FFullTextSearch = Value; }
    TLookupSelectEvent OnLookupSelect;
    TLookupIndexSelectEvent OnLookupIndexSelect;
    virtual void LoadPersist();
    virtual void SavePersist();
    // Range texts ("1-3,5"): the value read into a list, or a list written as the window text.
    bool RangeStrToList(TRangeList* List);
    void ListToRangeStr(TRangeList* List);

    double FloatValue();
    void SetFloatValue(double Value);
    int IntValue();
    void SetIntValue(int Value);
    bool Modified() const { return FIsModified; }
    void SetModified(bool Value);
    bool IsError() const { return FError; }
    void SetIsError(bool Value);

    void SelectAll();
    void SelectBeforeDecimal();
    void SelectAfterDecimal();
    int CharFromPos(TPoint Pt);
    TPoint PosFromChar(int Index);
    int GetTextSize();

    // ---- look
    void SetColor(TColor Value);
    TColor FocusColor() const { return FFocusColor; }
    void SetFocusColor(TColor Value) { FFocusColor = Value; }
    TColor FocusFontColor() const { return FFocusFontColor; }
    void SetFocusFontColor(TColor Value) { FFocusFontColor = Value; }
    TColor ErrorColor() const { return FErrorColor; }
    void SetErrorColor(TColor Value) { FErrorColor = Value; }
    TColor ErrorFontColor() const { return FErrorFontColor; }
    void SetErrorFontColor(TColor Value) { FErrorFontColor = Value; }
    TColor ModifiedColor() const { return FModifiedColor; }
    void SetModifiedColor(TColor Value) { FModifiedColor = Value; }
    TColor DisabledColor() const { return FDisabledColor; }
    void SetDisabledColor(TColor Value);
    bool DisabledBorder() const { return FDisabledBorder; }
    void SetDisabledBorder(bool Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    TColor FlatLineColor() const { return FFlatLineColor; }
    void SetFlatLineColor(TColor Value);
    bool FlatParentColor() const { return FFlatParentColor; }
    void SetFlatParentColor(bool Value);
    bool SoftBorder() const { return FSoftBorder; }
    void SetSoftBorder(bool Value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value);
    bool FocusBorder() const { return FFocusBorder; }
    void SetFocusBorder(bool Value);
    TColor FocusBorderColor() const { return FFocusBorderColor; }
    void SetFocusBorderColor(TColor Value) { FFocusBorderColor = Value; Invalidate(); }
    bool Border3D() const { return FBorder3D; }
    void SetBorder3D(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    String EmptyText() const { return FEmptyText; }
    void SetEmptyText(const String& Value);
    bool EmptyTextFocused() const { return FEmptyTextFocused; }
    void SetEmptyTextFocused(bool Value) { FEmptyTextFocused = Value; Invalidate(); }
    TFontStyles EmptyTextStyle() const { return FEmptyTextStyle; }
    void SetEmptyTextStyle(TFontStyles Value);
    int ErrorMarkerPos() const { return FErrorMarkerPos; }
    void SetErrorMarkerPos(int Value);
    int ErrorMarkerLen() const { return FErrorMarkerLen; }
    void SetErrorMarkerLen(int Value);
    bool HintShowLargeText() const { return FHintShowLargeText; }
    void SetHintShowLargeText(bool Value) { FHintShowLargeText = Value; }
    bool AutoFocus() const { return FAutoFocus; }
    void SetAutoFocus(bool Value) { FAutoFocus = Value; }

    // ---- links and drag and drop
    bool ShowURL() const { return FShowURL; }
    void SetShowURL(bool Value);
    TColor URLColor() const { return FURLColor; }
    void SetURLColor(TColor Value) { FURLColor = Value; }
    bool OleDropSource() const { return FOleDropSource; }
    void SetOleDropSource(bool Value) { FOleDropSource = Value; }
    bool OleDropTarget() const { return FOleDropTarget; }
    void SetOleDropTarget(bool Value);
    bool IsURLLook() const { return FIsUrl; }
    TPoint DropCaretPos() const { return FCaretPos; }

    TValueValidateEvent OnValueValidate;
    TClipboardEvent OnClipboardCopy;
    TClipboardEvent OnClipboardCut;
    TClipboardEvent OnClipboardPaste;
    TURLClickEvent OnURLClick;

    // Schemes a link click hands to the desktop's opener.
    static bool IsOpenableLink(const String& Value);

protected:
    virtual int GetVersionNr() const { return 0x02090500; }
    virtual bool Validate(const String& Value);
    virtual void DoValueValidate(const String& Value, bool& IsValid);
    virtual bool IsURL();
    // The address a link click opens (the value, with "http://" or "mailto:" added where the value
    // names a web host or a mail address without its scheme).
    virtual String LinkTarget();

    void Loaded() override;
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DispatchMessage(TMessage& Message) override;
    void Change() override;
    void MouseEnter() override;
    void MouseLeave() override;

    // The key filter of WM_CHAR; false when the character is swallowed.
    void WMChar(TMessage& Message);
    void PassChar(TMessage& Message);
    void WMPaint(TMessage& Message);
    void WMClipboard(TMessage& Message);
    void WMMouse(TMessage& Message);
    void WMKeyDown(TMessage& Message);
    void CMWantSpecialKey(TMessage& Message);
    void PasteFiltered();
    void LimitCaretAfterClick();
    void FocusEntered();
    void FocusLeft();
    void UpdateLabel();
    void PlaceLabel();
    void LabelFollowsEnabled();
    // The lookup popup: filled from the value after each accepted key, keys while it shows,
    // the chosen row written, closed.
    void UpdateLookup();
    void AcceptLookup();
    void CloseLookup();
    void HideLookup();
    bool LookupKeyDown(WORD Key);

    // Look helpers
    void ApplyStateColors();
    void UpdateTextRect(bool AFlat);
    void DrawBorder();
    void DrawErrorMarker(HDC DC);
    void Init();
    bool Uses3DBorder() const;

    // Links and drops
    void SetURLLook(bool On);
    void UpdateURLLook();
    void ShowDropCaret();
    void HideDropCaret();
    void CaretToMouse();
    void DropTextAt(const String& Text);
    // Lets go of the drop target; a drag that still holds it reaches no edit any more.
    void ReleaseDropTarget();

    String DisplayText() const;
    void SetDisplayText(const String& Value);   // the window text as it is, no formatting
    void ReformatThousands();
    void SignToggle(int P, int L, bool FloatKind);

    int FIndentL = 0;
    int FIndentR = 0;
    TColor FNormalColor = clWindow;
    TColor FFontColor = clWindowText;
    bool FBlockChange = false;
    bool FMouseInControl = false;

private:
    friend class TEditDropTarget;
    String FPrefix, FSuffix, FValidChars, FOrigText, FEmptyText;
    TKivEditType FEditType = etString;
    int16_t FPrecision = 0;
    TPrecisionDisplay FPrecisionDisplay = pdNormal;
    bool FSigned = false;
    int16_t FLengthLimit = 0;
    bool FTabOnFullLength = false;
    bool FExcelStyleDecimalSeparator = false;
    bool FAllowNumericNullValue = false;
    bool FAutoThousandSeparator = true;
    bool FReturnIsTab = false;
    bool FCanUndo = true;
    TEditAlign FEditAlign = eaLeft;
    TEditAlign FFocusAlign = eaDefault;
    int FFocusWidthInc = 0;
    bool FShowError = false;
    bool FShowModified = false;
    bool FDefaultHandling = true;
    bool FIsValidating = false;
    bool FIsModified = false;
    bool FError = false;
    bool FBlockCopy = false;
    bool FAlignChanging = false;
    TEditAlign FOldEditAlign = eaLeft;

    TColor FFocusColor = clNone;
    TColor FFocusFontColor = clWindowText;
    TColor FErrorColor = clRed;
    TColor FErrorFontColor = clWhite;
    TColor FModifiedColor = clHighlight;
    TColor FDisabledColor = clSilver;
    bool FDisabledBorder = true;
    bool FFlat = false;
    TColor FFlatLineColor = clBlack;
    bool FFlatParentColor = true;
    bool FSoftBorder = false;
    TColor FBorderColor = clNone;
    bool FFocusBorder = false;
    TColor FFocusBorderColor = clNone;
    bool FBorder3D = false;
    bool FTransparent = false;
    bool FEmptyTextFocused = false;
    TFontStyles FEmptyTextStyle;
    int FErrorMarkerPos = 0;
    int FErrorMarkerLen = 0;
    bool FHintShowLargeText = false;
    bool FAutoFocus = false;
    TBorderStyle FOldBorderStyle = bsSingle;
    bool FIsThemed = false;

    bool FShowURL = false;
    TColor FURLColor = clBlue;
    bool FOleDropSource = false;
    bool FOleDropTarget = false;
    bool FIsUrl = false;
    bool FButtonDown = false;
    TPoint FPressPoint;
    bool FIsDragSource = false;
    bool FDroppedOnSelection = false;   // a drag of this edit ended on its own selection
    TPoint FCaretPos{-1, -1};
    bool FOleDropTargetAssigned = false;
    KivEddd::TKEDropTarget* FDropTarget = nullptr;   // reference held while registered
    TLabel* FLabel = nullptr;
    TLabelPosition FLabelPosition = lpLeftTop;
    int FLabelMargin = 4;
    bool FLabelTransparent = false;
    bool FLabelAlwaysEnabled = false;
    bool FFocusLabel = false;
    bool FParentFnt = false;
    std::unique_ptr<TFont> FLabelFont;
    std::unique_ptr<TPersistence> FPersistence;
    std::unique_ptr<TLookupSettings> FLookup;
    TListHintWindow* FLookupWindow = nullptr;   // owned by the edit (run time only)
    bool FFullTextSearch = false;
};
