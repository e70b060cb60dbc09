#pragma once
// The decorated container panel: its client area is rendered once by a fill object into a back
// buffer of the panel's size (which each paint copies and which transparent children read),
// framed by a bevel and labelled with a caption drawn through a rotatable 3D caption object.
#include <memory>
#include "panels/WendoCustomPanel.h"
#include "panels/WendoFillObject.h"

class TWendoCustomPanelFill : public TWendoCustomParentPanel {
public:
    explicit TWendoCustomPanelFill(TComponent* AOwner);
    ~TWendoCustomPanelFill() override;

    TWendoAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TWendoAlignment Value);
    TWendoFillObject* FillObject() const { return FFillObject.get(); }
    void SetFillObject(TWendoFillObject* Value) { FFillObject->Assign(Value); }
    TWendoFxCaption* FontFX() const { return FFontFx.get(); }
    void SetFontFX(TWendoFxCaption* Value) { FFontFx->Assign(Value); }
    bool TransparentBorder() const { return FTransparentBorder; }
    void SetTransparentBorder(bool Value);

    // Renders the fill into the back buffer; without Force a buffer larger than the client area
    // in both directions is kept (a gradient is always rendered again).
    void UpdateBack(bool Force) override;
    bool GetEmpty() const override;
    HPALETTE GetPalette() const override { return GetFillObject()->Palette(); }
    TWendo3DCaption* GetFont3D() const override;
    TWendoFillObject* GetFillObject() const override;
    HPALETTE BackBitmapPalette() override { return GetFillObject()->Palette(); }

protected:
    void GetChange(TObject* Sender) override;
    void ImageListChange(TObject* Sender) override;
    virtual void DrawCaption(const TRect& R, TWendoAlignment Alignment);
    void Paint() override;
    void Resize() override;
    void Loaded() override;
    void DispatchMessage(TMessage& Message) override;

private:
    TWendoAlignment FAlignment = waCenter;
    std::unique_ptr<TWendoFxCaption> FFontFx;
    std::unique_ptr<TWendoFillObject> FFillObject;
    bool FTransparentBorder = false;
};

class TWendoPanelFill : public TWendoCustomPanelFill {
public:
    explicit TWendoPanelFill(TComponent* AOwner);
};

// DrawText flags of an alignment (shared by the panel's caption and the labels).
UINT WendoAlignmentFlags(TWendoAlignment Alignment);
