#pragma once
// The windowed-control bases of the library's panels: an update counter, mouse enter and exit
// events and a Unicode hint (TWendoBaseCustomControl); then the theme mode, transparency through
// the parent's background, an image-list link, a bitmap effect object for the background, a face
// controller that may give the control the look of its state, flat borders, and moving and
// sizing the control with the mouse (TWendoCustomControl).
#include <memory>
#include "host/vcl/Controls.h"
#include "panels/WendoApplication.h"
#include "panels/WendoBackground.h"
#include "panels/WendoBaseController.h"
#include "panels/WendoBevel.h"
#include "panels/WendoBitmapEffect.h"
#include "panels/WendoImageList.h"
#include "panels/intfWendoFaceController.h"

class TWendoFaceController;

// Moving and sizing a control with the mouse.
class IWendoControlPosSize {
public:
    virtual ~IWendoControlPosSize() = default;
    virtual bool GetAllowMove() = 0;
    virtual void SetAllowMove(bool Value) = 0;
    virtual bool GetAllowSize() = 0;
    virtual void SetAllowSize(bool Value) = 0;
    virtual bool GetLocked() = 0;
    virtual void SetLocked(bool Value) = 0;
    virtual void GetMoveRect(TRect& R) = 0;
    virtual void SetOnMove(TNotifyEvent Value) = 0;
    virtual TNotifyEvent GetOnMove() = 0;
};

class TWendoBaseCustomControl : public TCustomControl {
public:
    explicit TWendoBaseCustomControl(TComponent* AOwner);

    const TWendoString& Hint() const { return FHint; }
    void SetHint(const TWendoString& Value);
    TWendoAboutVar About;
    void BeginUpdate() { ++FUpdateCount; }
    virtual void EndUpdate(bool repaint);
    bool IsUpdating() const { return FUpdateCount != 0; }
    virtual String getWendoPackage() const { return u"WendoPanels"; }

    TNotifyEvent OnMouseEnter, OnMouseExit;

protected:
    virtual void GetChange(TObject* Sender);
    virtual void DoMouseEnter();
    virtual void DoMouseExit();
    void MouseEnter() override;
    void MouseLeave() override;
    bool Loading() const { return ComponentState().Contains(csLoading); }
    // Loading, reading a stream or being destroyed: property changes wait.
    bool Busy() const;
    int16_t UpdateCount() const { return FUpdateCount; }

    TWendoString FHint;
    bool FNeedInvalidate = true;

private:
    int16_t FUpdateCount = 0;
};

class TWendoCustomControl : public TWendoBaseCustomControl,
                            public IWendoBackground,
                            public IWendoControlPosSize,
                            public IWendoFaceController {
public:
    explicit TWendoCustomControl(TComponent* AOwner);
    ~TWendoCustomControl() override;

    bool MouseAbove() const { return FMouseAbove; }
    bool Entered() const { return FEntered; }
    TWendoFaceController* FaceController() const { return FFaceController; }
    void SetFaceController(TWendoFaceController* Value);
    TCustomImageList* ImageList() const { return FImageList; }
    void SetImageList(TCustomImageList* Value);
    int ImageIndex() const { return FIndex; }
    void SetImageIndex(int Value) { SetIndex(0, Value); }
    int ListIndex() const { return FListIndex; }
    void SetListIndex(int Value) { SetIndex(1, Value); }
    TWendoBitmapEffectObject* BackFX() const { return FBackFX.get(); }
    void SetBackFX(TWendoBitmapEffectObject* Value) { FBackFX->Assign(Value); }
    bool BackFXPass() const { return FFwdBackFX; }
    void SetBackFXPass(bool Value);
    bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value);
    bool ParentBackground() const { return ControlStyle().Contains(csParentBackground); }
    void SetParentBackground(bool Value);
    TWendoThemeMode ThemeMode() const { return FThemeMode; }
    void SetThemeMode(TWendoThemeMode Value);
    bool ThemeGlobalMode() const { return FThemeGlobalMode; }
    void SetThemeGlobalMode(bool Value);
    // The legacy streamed "CtlXP": True selects the platform theme, False none.
    void ReadCtlXP(bool Value);
    // The streamed "Internal": a link to one of the global lists by name (then ImageList itself is
    // not stored); empty for other lists.
    String InternalRef() const { return WendoGlobalListRef(FImageList); }
    void ReadInternal(const String& Ref) { SetImageList(WendoGlobalListByRef(Ref)); }
    bool ImageListStored() const { return FImageList && InternalRef().empty(); }
    bool AllowSize() const { return FAllowSize; }
    bool ShowGrip() const { return FShowGrip; }
    void SetShowGrip(bool Value);
    bool AutoBring() const { return FAutoBring; }
    void SetAutoBring(bool Value) { FAutoBring = Value; }
    bool Windowed() const { return FWindowed; }
    void SetWindowed(bool Value) { FWindowed = Value; }
    Byte BorderSense() const { return FBorderSense; }
    void SetBorderSense(Byte Value) { FBorderSense = Value; }
    bool IsThemed() const;
    TNotifyEvent OnAfterEnter, OnAfterExit;

    // Position and size.
    bool GetAllowMove() override { return FAllowMove; }
    void SetAllowMove(bool Value) override { FAllowMove = Value; }
    bool GetAllowSize() override { return FAllowSize; }
    void SetAllowSize(bool Value) override { FAllowSize = Value; }
    bool GetLocked() override { return FLocked; }
    void SetLocked(bool Value) override { FLocked = Value; }
    void GetMoveRect(TRect& R) override { R = ClientRect(); }
    void SetOnMove(TNotifyEvent Value) override { FOnMove = Value; }
    TNotifyEvent GetOnMove() override { return FOnMove; }

    // What a face controller asks.
    bool FCFocused() override { return Focused(); }
    bool FCMouseAbove() override { return FMouseAbove; }
    bool FCTransparent() override { return FTransparent; }
    bool FCCtlXP() override { return FThemeMode == ttmPlatform; }
    bool FCCtl3D() override { return FCtl3D; }
    bool FCEnabled() override { return Enabled(); }
    TColor FCColor() override { return Color(); }
    void FCSetController(TWendoFaceController* AController) override { SetFaceController(AController); }

    // The look, the face controller's where it defines one.
    virtual TFont* GetFont() const;
    virtual TWendo3DCaption* GetFont3D() const;
    virtual bool GetTransparent() const;
    virtual bool GetCtlXP() const;
    virtual TColor GetBackColor() const;
    virtual TWendoFillObject* GetFillObject() const;
    virtual TWendoBitmapEffectObject* GetBackFX() const;
    virtual bool GetCtl3D() const;
    virtual TWendoBevel* GetBevel() const;
    virtual bool GetEmpty() const { return true; }
    virtual bool IsDown() const { return false; }
    virtual bool HasBackground();
    // No valid image-list item.
    bool IMLEmpty() const;

    // Background protocol.
    TBitmap* BackBitmap() override;
    bool BackBitmapCheck() override;
    bool BackDrawArea(TCanvas* Canvas, TRect& dest, TPoint& src, Word flags) override;
    bool isTransparentSet() override { return FTransparent; }
    TPoint BackMapPoint(const TPoint& aValue) override { return aValue; }
    HPALETTE BackBitmapPalette() override { return WendoBackBitmapPalette(this); }
    void BackUpdate() override;
    TControl* BackControl(int index) override;
    int BackControlCount() override { return ControlCount(); }

    // The sizing and moving answer of the hit test for a client point (HTCLIENT: nothing new).
    LRESULT HitTest(const TPoint& ClientPoint, LRESULT HostAnswer);

protected:
    // "Internal" (the link to a global list) and the legacy "CtlXP".
    void DefineProperties(TFiler* Filer) override;
    virtual void DoThemeChanged();
    virtual void DoMove();
    virtual void GetGripRect(TRect& R) { R = ClientRect(); }
    virtual void BackFXChanged() {}
    virtual void PaintBackground();
    virtual void ImageListChange(TObject* Sender) { GetChange(Sender); }
    virtual void DrawThemeBorder(TWendoThemeMode Mode, TCanvas* Canvas, const TRect& R);
    virtual void DrawActiveBorder();
    virtual void DrawInactiveBorder();
    // Fills R with the background (or Color) unless themed.
    void FillBackRect(const TRect& R);
    // Whether csOpaque changed: a see-through control is not opaque.
    bool UpdateOpaque();
    void DoMouseEnter() override;
    void DoMouseExit() override;
    void DoEnter() override;
    void DoExit() override;
    void Paint() override;
    void Loaded() override;
    void CreateParams(TCreateParams& Params) override;
    void DispatchMessage(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void TellFaceController();
    void DrawDesignFrame();
    TWendoThemeMode EffectiveThemeMode() const;

    bool FAutoBring = true, FInternalMouseAbove = false, FFwdBackFX = false, FMouseAbove = false, FEntered = false,
         FFlat = false, FTransparent = false;
    TCustomImageList* FImageList = nullptr;
    int FIndex = 0, FListIndex = 0;
    bool FAllowMove = false, FAllowSize = false, FShowGrip = false, FMoving = false, FWindowed = false,
         FLocked = false;
    Byte FBorderSense = 4;
    TNotifyEvent FOnMove;
    TWendoFaceController* FFaceController = nullptr;
    std::unique_ptr<TChangeLink> FChangeLink;
    std::unique_ptr<TWendoBitmapEffectObject> FBackFX;
    bool FThemeGlobalMode = false;
    TWendoThemeMode FThemeMode = ttmPlatform;
    bool FCtl3D = true;

private:
    void SetIndex(int Which, int Value);
    // Draws in the window's non-client device context.
    template <class F> void WithWindowCanvas(F Draw);
};
