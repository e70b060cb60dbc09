// The GDI+ picture.
#include "drawing/GDIPicture.h"
#include "host/rtl/Resources.h"
#include "host/rtl/SysUtils.h"

TGDIPPicture::TGDIPPicture() : FDatastream(std::make_unique<TMemoryStream>()) {}

TGDIPPicture::~TGDIPPicture() = default;

void TGDIPPicture::Clear() {
    FDatastream->Clear();
    FIsEmpty = true;
    FWidth = FHeight = 0;
}

std::unique_ptr<TGPImage> TGDIPPicture::DecodeImage() {
    const std::vector<uint8_t>& D = FDatastream->Bytes();
    std::unique_ptr<Gdiplus::IStream> Stream(SHCreateMemStream(D.data(), static_cast<UINT>(D.size())));
    if (!Stream) throw Exception(u"Could not allocate memory for image");
    return std::make_unique<TGPImage>(Stream.get());
}

bool TGDIPPicture::GetImageSizes() {
    if (FDatastream->Bytes().empty()) return false;
    std::unique_ptr<TGPImage> Image = DecodeImage();
    FWidth = static_cast<int>(Image->GetWidth());
    FHeight = static_cast<int>(Image->GetHeight());
    return true;
}

void TGDIPPicture::Assign(TPersistent* Source) {
    Clear();
    if (!Source) {
        Changed(this);
        if (OnClear) OnClear(this);
        return;
    }
    if (auto* P = dynamic_cast<TGDIPPicture*>(Source)) {
        FDatastream->Bytes() = P->FDatastream->Bytes();
        FIsEmpty = FDatastream->Bytes().empty();
        Changed(this);
    } else {
        TGraphic* G = dynamic_cast<TGraphic*>(Source);
        if (auto* Pic = dynamic_cast<TPicture*>(Source)) G = Pic->Graphic();
        if (!G) {
            TGraphic::Assign(Source);
            return;
        }
        G->SaveToStream(*FDatastream);
        FIsEmpty = false;
        Changed(this);
    }
    GetImageSizes();
}

void TGDIPPicture::LoadFromFile(const String& FileName) {
    try {
        Clear();
        FDatastream->LoadFromFile(FileName);
        FIsEmpty = false;
        FFileName = FileName;
        if (OnClear) OnClear(this);
        GetImageSizes();
        Changed(this);
    } catch (const Exception&) {
        Clear();
    }
}

void TGDIPPicture::LoadFromStream(TStream& Stream) {
    Clear();
    FDatastream->LoadFromStream(Stream);
    FIsEmpty = false;
    GetImageSizes();
    Changed(this);
}

void TGDIPPicture::SaveToStream(TStream& Stream) { FDatastream->SaveToStream(Stream); }

void TGDIPPicture::ReadData(TStream& Stream) {
    Clear();
    FDatastream->LoadFromStream(Stream);
    FIsEmpty = FDatastream->Bytes().empty();
}

void TGDIPPicture::WriteData(TStream& Stream) { SaveToStream(Stream); }

void TGDIPPicture::LoadFromResourceName(HINSTANCE Instance, const String& ResName) {
    if (!FindEmbeddedResource(ResName, u"RCDATA")) return;
    TResourceStream Res(Instance, ResName, u"RCDATA");
    LoadFromStream(Res);
}

void TGDIPPicture::LoadFromResourceID(HINSTANCE Instance, int ResID) { LoadFromResourceName(Instance, u"#" + IntToStr(ResID)); }

void TGDIPPicture::LoadFromURL(const String& URL) {
    const String Upper = UpperCase(URL);
    if (StartsStr(u"RES://", Upper)) LoadFromResourceName(nullptr, URL.substr(6));
    else if (StartsStr(u"FILE://", Upper)) LoadFromFile(URL.substr(7));
}

void TGDIPPicture::Draw(TCanvas* ACanvas, const TRect& Rect) {
    if (!ACanvas || FDatastream->Bytes().empty()) return;
    std::unique_ptr<TGPImage> Image = DecodeImage();
    if (Image->GetFormat() == ifBMP) {
        TBitmap Bitmap;
        FDatastream->SetPosition(0);
        Bitmap.LoadFromStream(*FDatastream);
        Bitmap.SetTransparentMode(tmAuto);
        Bitmap.SetTransparent(true);
        ACanvas->StretchDraw(Rect, &Bitmap);
        return;
    }
    FWidth = static_cast<int>(Image->GetWidth());
    FHeight = static_cast<int>(Image->GetHeight());
    TGPGraphics Graphics(ACanvas->Handle());
    Graphics.DrawImageRect(Image.get(), Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
}

void TGDIPPicture::DrawImage(TGPGraphics* Graphics, int X, int Y) {
    if (!Graphics || FDatastream->Bytes().empty()) return;
    std::unique_ptr<TGPImage> Image = DecodeImage();
    Graphics->DrawImage(Image.get(), X, Y);
}

void TGDIPPicture::DrawImageRect(TGPGraphics* Graphics, int X, int Y, int W, int H) {
    if (!Graphics || FDatastream->Bytes().empty()) return;
    std::unique_ptr<TGPImage> Image = DecodeImage();
    Graphics->DrawImageRect(Image.get(), X, Y, W, H);
}
