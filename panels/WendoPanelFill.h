#pragma once
// The decorated container panel: its client area is rendered once by a fill object into a back
// buffer of the panel's size (which each paint copies and which transparent children read),
// framed by a bevel and labelled with a caption drawn through a rotatable 3D caption object.
#include <memory>
#include "host/vcl/Controls.h"
#include "panels/WendoBackground.h"
#include "panels/WendoBevel.h"
#include "panels/WendoFillObject.h"
#include "panels/WendoImageList.h"
#include "panels/intfWendoFaceController.h"

class TWendoPanelFill : public TCustomControl, public IWendoBackground, public IWendoFaceController {
public:
    explicit TWendoPanelFill(TComponent* AOwner);
    ~TWendoPanelFill() override;

    TWendoAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TWendoAlignment Value);
    TWendoFillObject* FillObject() const { return FFillObject.get(); }
    void SetFillObject(TWendoFillObject* Value) { FFillObject->Assign(Value); }
    TWendoFxCaption* FontFX() const { return FFontFx.get(); }
    void SetFontFX(TWendoFxCaption* Value) { FFontFx->Assign(Value); }
    TWendoBevel* Bevel() const { return FBevel.get(); }
    void SetBevel(TWendoBevel* Value) { FBevel->Assign(Value); }
    // The image-list item (ListIndex, ImageIndex) becomes the fill's list bitmap (shown with the
    // fill style sfBitmapList).
    TWendoCustomContainer* ImageList() const { return FImageList; }
    void SetImageList(TWendoCustomContainer* Value);
    int ImageIndex() const { return FIndex; }
    void SetImageIndex(int Value);
    int ListIndex() const { return FListIndex; }
    void SetListIndex(int Value);
    void ImageListChange(TObject* Sender);
    bool TransparentBorder() const { return FTransparentBorder; }
    void SetTransparentBorder(bool Value);
    // The rendered fill (nil while the panel has no handle or nothing to fill).
    TBitmap* Back() const { return FBack.get(); }
    // Renders the back buffer; without Force a buffer larger than the client area is kept.
    void UpdateBack(bool Force);
    bool GetEmpty() const;

    // A face controller gives the panel the fill, caption style, bevel and font of its current
    // state (focused, hot, disabled ...); whatever it does not define the panel supplies itself.
    TWendoFaceController* FaceController() const { return FFaceController; }
    void SetFaceController(TWendoFaceController* Value);
    TWendoFillObject* GetFillObject() const;
    TWendo3DCaption* GetFont3D() const;
    TWendoBevel* GetBevel() const;
    TFont* GetFont() const;
    bool MouseAbove() const { return FMouseAbove; }

    bool FCFocused() override { return Focused(); }
    bool FCMouseAbove() override { return FMouseAbove; }
    bool FCTransparent() override { return false; }
    bool FCCtlXP() override;
    bool FCCtl3D() override { return true; }
    bool FCEnabled() override { return Enabled(); }
    TColor FCColor() override { return Color(); }
    void FCSetController(TWendoFaceController* AController) override { SetFaceController(AController); }

    // Background protocol: children copy the piece of the back buffer under themselves.
    TBitmap* BackBitmap() override { return FBack.get(); }
    bool BackBitmapCheck() override { return FBack != nullptr; }
    bool BackDrawArea(TCanvas* Canvas, TRect& dest, TPoint& src, Word flags) override;
    bool isTransparentSet() override { return false; }
    TPoint BackMapPoint(const TPoint& aValue) override { return aValue; }
    HPALETTE BackBitmapPalette() override { return FFillObject->Palette(); }
    void BackUpdate() override;
    TControl* BackControl(int index) override;
    int BackControlCount() override;

protected:
    void Paint() override;
    void Resize() override;
    void Loaded() override;
    void DispatchMessage(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void DoEnter() override;
    void DoExit() override;
    void MouseEnter() override;
    void MouseLeave() override;
    void GetChange(TObject* Sender);
    void DrawCaption(const TRect& R, TWendoAlignment Alignment);

private:
    TWendoAlignment FAlignment = waCenter;
    std::unique_ptr<TWendoFxCaption> FFontFx;
    std::unique_ptr<TWendoFillObject> FFillObject;
    std::unique_ptr<TWendoBevel> FBevel;
    bool FTransparentBorder = false;
    std::unique_ptr<TBitmap> FBack;
    TWendoCustomContainer* FImageList = nullptr;
    int FIndex = 0, FListIndex = 0;
    TWendoFaceController* FFaceController = nullptr;
    bool FMouseAbove = false;
    // The controller heard of a state change: the look of the new state is rendered.
    void FaceStateChanged();
};

// DrawText flags of an alignment (shared by the panel's caption and the labels).
UINT WendoAlignmentFlags(TWendoAlignment Alignment);
