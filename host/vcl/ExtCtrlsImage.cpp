// TImage: where the picture goes (natural size, stretched, proportional, centred), painting it,
// following its changes, and drawing on its bitmap.
#include "host/vcl/ExtCtrlsImage.h"

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(std::make_unique<TPicture>()) {
    FControlStyle.Include(csReplicatable);
    FPicture->OnChange = [this](TObject* Sender) { PictureChanged(Sender); };
    FWidth = 105;
    FHeight = 105;
}

TImage::~TImage() { FPicture->OnChange = nullptr; }

TCanvas* TImage::Canvas() {
    if (!FPicture->Graphic()) {
        TBitmap B;
        B.SetSize(FWidth, FHeight);
        FPicture->SetGraphic(&B);
    }
    if (auto* B = dynamic_cast<TBitmap*>(FPicture->Graphic())) return B->Canvas();
    throw EInvalidOperation(u"Can only modify an image if it contains a bitmap");
}

TRect TImage::DestRect() const {
    int W = FPicture->Width(), H = FPicture->Height();
    const TRect Client = ClientRect();
    const int CW = Client.Width(), CH = Client.Height();
    if (FStretch || (FProportional && (W > CW || H > CH))) {
        if (FProportional && W > 0 && H > 0) {
            const double Aspect = double(W) / H;
            if (W > H) {
                W = CW;
                H = int(CW / Aspect);
                if (H > CH) {
                    H = CH;
                    W = int(CH * Aspect);
                }
            } else {
                H = CH;
                W = int(CH * Aspect);
                if (W > CW) {
                    W = CW;
                    H = int(CW / Aspect);
                }
            }
        } else {
            W = CW;
            H = CH;
        }
    }
    TRect R(0, 0, W, H);
    if (FCenter) OffsetRect(R, (CW - W) / 2, (CH - H) / 2);
    return R;
}

void TImage::Paint() {
    const bool Save = FDrawing;
    FDrawing = true;
    try {
        if (TGraphic* G = FPicture->Graphic()) TGraphicControl::Canvas()->StretchDraw(DestRect(), G);
    } catch (...) {
        FDrawing = Save;
        throw;
    }
    FDrawing = Save;
}

void TImage::PictureChanged(TObject*) {
    if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
        SetBounds(FLeft, FTop, FPicture->Width(), FPicture->Height());
    if (TGraphic* G = FPicture->Graphic()) {
        if (!dynamic_cast<TMetafile*>(G) && !dynamic_cast<TIcon*>(G)) G->SetTransparent(FTransparent);
        // Opaque only when the picture covers the whole control.
        const TRect D = DestRect();
        if (!G->Transparent() && D.Left <= 0 && D.Top <= 0 && D.Right >= FWidth && D.Bottom >= FHeight)
            FControlStyle.Include(csOpaque);
        else
            FControlStyle.Exclude(csOpaque);
    } else {
        FControlStyle.Exclude(csOpaque);
    }
    if (!FDrawing) Invalidate();
}

void TImage::SetAutoSize(bool Value) {
    FAutoSize = Value;
    PictureChanged(this);
}

void TImage::SetStretch(bool Value) {
    if (FStretch == Value) return;
    FStretch = Value;
    PictureChanged(this);
}

void TImage::SetProportional(bool Value) {
    if (FProportional == Value) return;
    FProportional = Value;
    PictureChanged(this);
}

void TImage::SetCenter(bool Value) {
    if (FCenter == Value) return;
    FCenter = Value;
    PictureChanged(this);
}

void TImage::SetTransparent(bool Value) {
    if (FTransparent == Value) return;
    FTransparent = Value;
    PictureChanged(this);
}
