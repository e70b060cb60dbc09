#pragma once
// The windowless bases of the library's labels: mouse enter and exit events and the design frame
// (TWendoBaseControl); an update counter, the theme mode, transparency through the parent's
// background, an image-list link, background effects and a bounds-change event
// (TWendoBaseGraphicControl); alignment, lines, the accelerator, text options, font smoothing, a
// focus control and twinkling (TWendoBaseLabel).
#include <functional>
#include <memory>
#include "host/vcl/Controls.h"
#include "panels/WendoApplication.h"
#include "panels/WendoBackground.h"
#include "panels/WendoBaseController.h"
#include "panels/WendoBitmapEffect.h"
#include "panels/WendoCaptions.h"
#include "panels/WendoGraphics.h"
#include "panels/WendoImageList.h"

class TWendoTimer;

class TWendoBaseControl : public TGraphicControl {
public:
    explicit TWendoBaseControl(TComponent* AOwner) : TGraphicControl(AOwner) {}
    virtual bool GetEmpty() const { return true; }
    virtual String getWendoPackage() const { return u"WendoPanels"; }
    TNotifyEvent OnMouseEnter, OnMouseExit;

protected:
    virtual void DoMouseEnter();
    virtual void DoMouseExit();
    void MouseEnter() override;
    void MouseLeave() override;
    void DrawDesignFrame();
};

enum TWendoBoundsChangeState : uint8_t { bcSize, bcPos };
using TWendoBoundsChangeStates = Set<TWendoBoundsChangeState>;
using TWendoOnBoundsChangeEvent = std::function<void(TObject* Sender, TWendoBoundsChangeStates States)>;

class TWendoBaseGraphicControl : public TWendoBaseControl, public IWendoBackground {
public:
    explicit TWendoBaseGraphicControl(TComponent* AOwner);
    ~TWendoBaseGraphicControl() override;

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate(bool repaint);
    bool IsUpdating() const { return FUpdateCount > 0; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    TWendoThemeMode ThemeMode() const { return FThemeMode; }
    void SetThemeMode(TWendoThemeMode Value);
    bool IsThemed() const;
    // The legacy streamed "CtlXP": True selects the platform theme, False none.
    void ReadCtlXP(bool Value) {
        if (Value != (FThemeMode == ttmPlatform)) SetThemeMode(Value ? ttmPlatform : ttmNone);
    }
    // The streamed "Internal": a link to one of the global lists by name.
    String InternalRef() const { return WendoGlobalListRef(FImageList); }
    void ReadInternal(const String& Ref) { SetImageList(WendoGlobalListByRef(Ref)); }
    bool ImageListStored() const { return FImageList && InternalRef().empty(); }
    TCustomImageList* ImageList() const { return FImageList; }
    void SetImageList(TCustomImageList* Value);
    int ImageIndex() const { return FIndex; }
    void SetImageIndex(int Value);
    int ListIndex() const { return FListIndex; }
    void SetListIndex(int Value);
    bool IMLEmpty() const { return !FImageList || !WendoImageListValid(FImageList, FListIndex, FIndex); }
    TWendoBitmapEffectObject* BackFX() const { return FBackFX.get(); }
    void SetBackFX(TWendoBitmapEffectObject* Value) { FBackFX->Assign(Value); }
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    // Repaints: a transparent control invalidates itself, an opaque one paints at once; nothing
    // while updating or before the parent has a window.
    void Refresh();
    TWendoOnBoundsChangeEvent OnBoundsChange;

    virtual bool HasBackground() { return FTransparent && WendoBackBitmapCheck(this); }
    // Background protocol.
    TBitmap* BackBitmap() override { return WendoBackBitmap(this); }
    bool BackBitmapCheck() override { return WendoBackBitmapCheck(this); }
    bool BackDrawArea(TCanvas* Canvas, TRect& dest, TPoint& src, Word flags) override;
    bool isTransparentSet() override { return FTransparent; }
    TPoint BackMapPoint(const TPoint& aValue) override;
    HPALETTE BackBitmapPalette() override { return nullptr; }
    void BackUpdate() override;
    TControl* BackControl(int) override { return nullptr; }
    int BackControlCount() override { return 0; }

protected:
    // "Internal" (the link to a global list) and the legacy "CtlXP".
    void DefineProperties(TFiler* Filer) override;
    virtual void DoThemeChanged();
    virtual void DoBoundsChange(TWendoBoundsChangeStates States);
    virtual void GetChange(TObject* Sender);
    virtual void ImageListChange(TObject* Sender) { GetChange(Sender); }
    void DispatchMessage(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    bool Busy() const;
    bool Painting = false;   // re-entry guard of the paint

private:
    int FUpdateCount = 0;
    bool FTransparent = true;
    TCustomImageList* FImageList = nullptr;
    int FIndex = 0, FListIndex = 0;
    std::unique_ptr<TChangeLink> FChangeLink;
    std::unique_ptr<TWendoBitmapEffectObject> FBackFX;
    bool FThemeGlobalMode = false;
    TWendoThemeMode FThemeMode = ttmNone;
};

enum TWendoLabelOption : uint8_t { loPathEllipsis, loEndEllipsis, loEditControl, loShowLabelHint };
using TWendoLabelOptions = Set<TWendoLabelOption>;

class TWendoBaseLabel : public TWendoBaseGraphicControl {
public:
    explicit TWendoBaseLabel(TComponent* AOwner);
    ~TWendoBaseLabel() override;

    TWendoAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TWendoAlignment Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool Value);
    bool ShowAccelChar() const { return FAccelChar; }
    void SetShowAccelChar(bool Value);
    TWendoLabelOptions Options() const { return FOptions; }
    void SetOptions(TWendoLabelOptions Value);
    bool FontSmoothing() const { return FAntialiased; }
    void SetFontSmoothing(bool Value);
    TWinControl* FocusControl() const { return FControl; }
    void SetFocusControl(TWinControl* Value);

    // Twinkling: the text shows for TwinkleVisible ms and hides (or shows in TwinkleColor) for
    // TwinkleInVisible ms.
    bool Twinkle() const { return FTwinkle; }
    void SetTwinkle(bool Value);
    int TwinkleVisible() const { return FTwinkleVisible; }
    void SetTwinkleVisible(int Value) { FTwinkleVisible = Value; }
    int TwinkleInVisible() const { return FTwinkleInVisible; }
    void SetTwinkleInVisible(int Value) { FTwinkleInVisible = Value; }
    TColor TwinkleColor() const { return FTwinkleColor; }
    void SetTwinkleColor(TColor Value) { FTwinkleColor = Value; }
    bool UseGlobalTimer() const { return FUseGlobalTimer; }
    void SetUseGlobalTimer(bool Value) { FUseGlobalTimer = Value; }
    bool TwinkleVisiblePhase() const { return FTwinkleFlag; }

    // A validator's message becomes the caption.
    void SetErrorMessage(const String& val, int errorLevel);
    String GetLastErrorMessage() const { return Caption(); }
    virtual void GetLabelText(String& S) const { S = Caption(); }
    String LabelText() const {
        String S;
        GetLabelText(S);
        return S;
    }
    virtual bool StatusBarControl() const { return false; }
    // Sizes the label to its text (nothing in this class).
    virtual void CorrectBounds() {}
    bool GetEmpty() const override { return Transparent() && LabelText().empty(); }

protected:
    virtual void FontChange(TObject* Sender);
    void GetChange(TObject* Sender) override;
    void DispatchMessage(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;
    UINT OptionFlags() const;
    void ApplyFontSmoothing();

    bool FAccelChar = true, FDBControl = false, FTwinkle = false, FMultiLine = false;
    TWendoAlignment FAlignment = waTopLeft;
    TWendoLabelOptions FOptions;
    std::unique_ptr<TWendoTimer> FTwinkleTimerId;
    int FTwinkleVisible = 700, FTwinkleInVisible = 700;
    TColor FTwinkleColor = clNone;
    bool FAntialiased = false, FUseGlobalTimer = false;
    TWinControl* FControl = nullptr;
    bool FAutoSize = true, FTwinkleFlag = true, FCChange = false;

private:
    void TwinkleTick(TObject*);
};
