#pragma once
// The panel layers over the windowed base: a container whose transparent background is mapped
// through its border and can pass through the bitmap effects (TWendoCustomPanel); one framed by a
// bevel that shrinks the area children align in (TWendoCustomBevelPanel); and one that keeps a
// back buffer of its own background for its transparent children (TWendoCustomParentPanel).
#include "panels/WendoControl.h"

class TWendoCustomPanel : public TWendoCustomControl {
public:
    explicit TWendoCustomPanel(TComponent* AOwner);

    bool BackBitmapCheck() override;
    TBitmap* BackBitmap() override;
    TPoint BackMapPoint(const TPoint& aValue) override;
    bool BackDrawArea(TCanvas* Canvas, TRect& dest, TPoint& src, Word flags) override;

protected:
    void DispatchMessage(TMessage& Message) override;
};

class TWendoCustomBevelPanel : public TWendoCustomPanel {
public:
    explicit TWendoCustomBevelPanel(TComponent* AOwner);
    ~TWendoCustomBevelPanel() override;

    TWendoBevel* Bevel() const { return FBevel.get(); }
    void SetBevel(TWendoBevel* Value) { FBevel->Assign(Value); }
    bool NoHandleUpdate() const { return FNoHandleUpdate; }
    void SetNoHandleUpdate(bool Value) { FNoHandleUpdate = Value; }
    void SetTransparent(bool Value) override;

    TWendoBevel* GetBevel() const override;
    bool GetEmpty() const override;

protected:
    virtual std::unique_ptr<TWendoBevel> CreateBevel();
    void GetGripRect(TRect& R) override;
    void AlignControls(TControl* AControl, TRect& Rect) override;
    void CreateParams(TCreateParams& Params) override;
    void GetChange(TObject* Sender) override;
    void DoThemeChanged() override;
    void DoEnter() override;
    void DoMouseEnter() override;
    void DrawActiveBorder() override;
    void DrawInactiveBorder() override;
    void Paint() override;
    void DispatchMessage(TMessage& Message) override;
    void PaintGrip();

    std::unique_ptr<TWendoBevel> FBevel;
    bool FNoHandleUpdate = false;
};

class TWendoCustomParentPanel : public TWendoCustomBevelPanel {
public:
    explicit TWendoCustomParentPanel(TComponent* AOwner);
    ~TWendoCustomParentPanel() override;

    bool Empty() const { return GetEmpty(); }
    bool QuickDraw() const { return FQuickDraw; }
    void SetQuickDraw(bool Value) { FQuickDraw = Value; }
    bool FDSupport() const { return FFDSupport; }
    void SetFDSupport(bool Value);
    // The rendered background (nil while the panel has nothing of its own to show).
    TBitmap* Back() const { return FBack.get(); }
    // Renders the back buffer; without Force a buffer larger than the client area is kept.
    virtual void UpdateBack(bool Force);

    bool HasBackground() override;
    bool BackBitmapCheck() override;
    TBitmap* BackBitmap() override;
    TPoint BackMapPoint(const TPoint& aValue) override;
    bool BackDrawArea(TCanvas* Canvas, TRect& dest, TPoint& src, Word flags) override;
    void BackUpdate() override;
    bool GetEmpty() const override;
    virtual HPALETTE GetPalette() const;

protected:
    // FDSupport, Transparent, a parent and a grandparent: the background may come from the
    // grandparent.
    bool GrandparentCondition() const;
    // The grandparent, when the condition holds and it offers a background.
    IWendoBackground* Grandparent() const;
    // The buffer is kept: the client area lies inside it with its right and bottom edges excluded.
    bool BufferCovers() const;
    void PaintBackground() override;
    void BackFXChanged() override { GetChange(GetBackFX()); }
    void ImageListChange(TObject* Sender) override;
    void GetChange(TObject* Sender) override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Paint() override;
    void DispatchMessage(TMessage& Message) override;

    bool FQuickDraw = false, FFDSupport = false;
    std::unique_ptr<TBitmap> FBack;
};
