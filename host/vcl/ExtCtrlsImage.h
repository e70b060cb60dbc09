#pragma once
// The class library's image control (unit ExtCtrls): shows a picture at its natural size, or
// stretched, proportionally shrunk or centred; its canvas draws on the picture's bitmap.
#include <memory>
#include "host/vcl/Controls.h"

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;

    TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(TPicture* Value) { FPicture->Assign(Value); }
    // The picture's bitmap canvas; an empty picture first becomes a bitmap of the control's
    // size. EInvalidOperation when the picture holds another kind of graphic.
    TCanvas* Canvas();
    // The control takes the picture's size whenever the picture changes.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value);
    // Keeps the picture's proportions when stretching, and shrinks (never enlarges) a picture
    // larger than the control.
    bool Proportional() const { return FProportional; }
    void SetProportional(bool Value);
    bool Center() const { return FCenter; }
    void SetCenter(bool Value);
    // The picture's transparent colour lets the parent show through (not for icons and metafiles,
    // which are transparent by their own rules).
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    // Where the picture is drawn, in client coordinates.
    TRect DestRect() const;

protected:
    void Paint() override;
    virtual void PictureChanged(TObject* Sender);

private:
    std::unique_ptr<TPicture> FPicture;
    bool FAutoSize = false;
    bool FStretch = false;
    bool FProportional = false;
    bool FCenter = false;
    bool FTransparent = false;
    bool FDrawing = false;
};
