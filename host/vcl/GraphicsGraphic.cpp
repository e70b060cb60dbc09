// The graphic base class: files, streams, change notification and drawing with opacity.
#include "host/vcl/Graphics.h"
#include "host/rtl/Filer.h"

TGraphic::TGraphic() = default;

TGraphic::~TGraphic() = default;

void TGraphic::Changed(TObject*) {
    FModified = true;
    if (OnChange) OnChange(this);
}

void TGraphic::SetModified(bool Value) {
    if (Value) Changed(this);
    else FModified = false;
}

void TGraphic::SetTransparentImpl(bool Value) {
    if (FTransparent == Value) return;
    FTransparent = Value;
    Changed(this);
}

void TGraphic::LoadFromFile(const String& FileName) {
    TFileStream S(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(S);
}

void TGraphic::SaveToFile(const String& FileName) {
    TFileStream S(FileName, fmCreate);
    SaveToStream(S);
}

void TGraphic::ReadData(TStream& Stream) { LoadFromStream(Stream); }

void TGraphic::WriteData(TStream& Stream) { SaveToStream(Stream); }

void TGraphic::DefineProperties(TFiler* Filer) {
    TPersistent::DefineProperties(Filer);
    Filer->DefineBinaryProperty(
        u"Data", [this](TStream& S) { ReadData(S); }, [this](TStream& S) { WriteData(S); }, !Empty());
}

void TGraphic::SetSize(int AWidth, int AHeight) {
    SetWidth(AWidth);
    SetHeight(AHeight);
}

bool TGraphic::Equals(TGraphic* Graphic) {
    if (!Graphic || Graphic->ClassType() != ClassType()) return false;
    if (Empty() || Graphic->Empty()) return Empty() && Graphic->Empty();
    TMemoryStream A, B;
    WriteData(A);
    Graphic->WriteData(B);
    return A.Bytes() == B.Bytes();
}

void TGraphic::DrawTransparent(TCanvas* ACanvas, const TRect& Rect, uint8_t Opacity) {
    // Draw on a copy of what lies under the rectangle, then blend the copy back with the opacity.
    const int W = Rect.Width(), H = Rect.Height();
    if (W <= 0 || H <= 0) return;
    TBitmap Under(W, H);
    Under.SetPixelFormat(pf32bit);
    HDC Dest = ACanvas->Handle();
    BitBlt(Under.Canvas()->Handle(), 0, 0, W, H, Dest, Rect.Left, Rect.Top, SRCCOPY);
    Draw(Under.Canvas(), TRect(0, 0, W, H));
    BLENDFUNCTION F;
    F.SourceConstantAlpha = Opacity;
    AlphaBlend(Dest, Rect.Left, Rect.Top, W, H, Under.Canvas()->Handle(), 0, 0, W, H, F);
}
