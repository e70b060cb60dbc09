// Markup pictures: the picture with its GIF frames, the picture cache and the picture container.
#include "drawing/PictureContainer.h"
#include <cstring>
#include "drawing/PictureDecoder.h"
#include "host/rtl/Resources.h"
#include "host/rtl/SysUtils.h"

namespace {

uint16_t Word16(const std::vector<uint8_t>& D, size_t At) {
    return At + 1 < D.size() ? static_cast<uint16_t>(D[At] | (D[At + 1] << 8)) : 0;
}

}  // namespace

THTMLPicture::THTMLPicture() : FDatastream(std::make_unique<TMemoryStream>()) {}

THTMLPicture::~THTMLPicture() = default;

void THTMLPicture::Release() {
    gpPicture.reset();
    FIsEmpty = true;
}

// A frame starts at a graphic control extension (0x21 0xF9 0x04) whose image descriptor (0x2C)
// follows five bytes after the block size; only starts with 8 more bytes after them count.
std::vector<size_t> THTMLPicture::FrameStarts() const {
    std::vector<size_t> Starts;
    const std::vector<uint8_t>& D = FDatastream->Bytes();
    for (size_t I = 0; I + 8 < D.size(); ++I)
        if (D[I] == 0x21 && D[I + 1] == 0xF9 && D[I + 2] == 0x04 && D[I + 7] == 0x00 && D[I + 8] == 0x2C)
            Starts.push_back(I);
    return Starts;
}

bool THTMLPicture::IsGIF() const {
    const std::vector<uint8_t>& D = FDatastream->Bytes();
    return D.size() > 4 && std::memcmp(D.data(), "GIF8", 4) == 0;
}

int THTMLPicture::FrameCount() {
    if (FFrameCount == -1 && IsGIF()) FFrameCount = static_cast<int>(FrameStarts().size());
    return FFrameCount;
}

int THTMLPicture::GetFrameTime(int Index) {
    const std::vector<size_t> Starts = FrameStarts();
    if (Index < 1 || Index > static_cast<int>(Starts.size())) return -1;
    const std::vector<uint8_t>& D = FDatastream->Bytes();
    const size_t At = Starts[static_cast<size_t>(Index - 1)];
    const uint8_t Packed = D[At + 3];
    FFrameTransp = (Packed & 1) != 0;
    FFrameDisposal = static_cast<uint16_t>((Packed >> 3) & 7);
    return Word16(D, At + 4);
}

void THTMLPicture::Decode() {
    const std::vector<uint8_t>& D = FDatastream->Bytes();
    FFrameXPos = FFrameYPos = 0;
    FAnimMaxX = FAnimMaxY = 0;
    std::vector<uint8_t> Data;
    if (IsGIF() && FrameCount() > 0) {
        FAnimMaxX = Word16(D, 6);
        FAnimMaxY = Word16(D, 8);
        // Leave out the frames before the shown one, so the decoder shows it as the first image.
        const std::vector<size_t> Starts = FrameStarts();
        const int Shown = std::clamp(FFrame, 1, static_cast<int>(Starts.size()));
        const size_t First = Starts.front(), From = Starts[static_cast<size_t>(Shown - 1)];
        Data.assign(D.begin(), D.begin() + static_cast<std::ptrdiff_t>(First));
        Data.insert(Data.end(), D.begin() + static_cast<std::ptrdiff_t>(From), D.end());
        FFrameXPos = Word16(D, From + 9);
        FFrameYPos = Word16(D, From + 11);
        FFrameXSize = Word16(D, From + 13);
        FFrameYSize = Word16(D, From + 15);
    } else {
        Data = D;
    }
    gpPicture.reset();
    if (Data.empty()) throw Exception(u"Empty image stream created");
    gpPicture = DecodePictureBytes(Data);
    if (!gpPicture) throw Exception(u"Could not load image. Invalid format");
}

void THTMLPicture::LoadFromStream(TStream& Stream) {
    FDatastream->Clear();
    FDatastream->LoadFromStream(Stream);
    FIsEmpty = false;
    FFrameCount = -1;
    try {
        Decode();
    } catch (...) {
        FIsEmpty = true;
        throw;
    }
    Changed(this);
}

void THTMLPicture::LoadFromFile(const String& FileName) {
    try {
        TFileStream File(FileName, fmOpenRead | fmShareDenyWrite);
        LoadFromStream(File);
    } catch (const Exception&) {
        Release();
        FDatastream->Clear();
    }
}

void THTMLPicture::SaveToStream(TStream& Stream) { FDatastream->SaveToStream(Stream); }

void THTMLPicture::ReadData(TStream& Stream) {
    FDatastream->Clear();
    FDatastream->LoadFromStream(Stream);
    FIsEmpty = false;
    FFrameCount = -1;
    try {
        Decode();
    } catch (const Exception&) {
        Release();
    }
}

void THTMLPicture::WriteData(TStream& Stream) { SaveToStream(Stream); }

void THTMLPicture::LoadFromResourceName(HINSTANCE Instance, const String& ResName) {
    if (!FindEmbeddedResource(ResName, u"RCDATA")) return;
    TResourceStream Res(Instance, ResName, u"RCDATA");
    LoadFromStream(Res);
}

void THTMLPicture::LoadFromResourceID(HINSTANCE Instance, int ResID) {
    LoadFromResourceName(Instance, u"#" + IntToStr(ResID));
}

void THTMLPicture::LoadFromURL(const String& URL) {
    const String Upper = UpperCase(URL);
    if (StartsStr(u"RES://", Upper)) {
        FID = URL;
        try {
            LoadFromResourceName(nullptr, URL.substr(6));
        } catch (const Exception&) {
            Release();   // a resource the decoder cannot read leaves the picture empty
        }
    } else if (StartsStr(u"FILE://", Upper)) {
        FID = URL;
        if (FAllowFileURL) LoadFromFile(URL.substr(7));
    } else {
        // Pictures are never fetched from a network: the URL is kept and nothing loads.
        FURL = URL;
        FID = URL;
    }
}

void THTMLPicture::Assign(TPersistent* Source) {
    Release();
    FFrameCount = FNextCount = FTimerCount = -1;
    FFrame = 1;
    if (!Source) {
        FDatastream->Clear();
        return;
    }
    if (auto* P = dynamic_cast<THTMLPicture*>(Source)) {
        FStretched = P->FStretched;
        FFrame = P->FFrame;
        FID = P->FID;
        FDatastream->Clear();
        FDatastream->Bytes() = P->FDatastream->Bytes();
        if (!FDatastream->Bytes().empty()) {
            FIsEmpty = false;
            try {
                Decode();
            } catch (const Exception&) {
                Release();
            }
        }
        Changed(this);
        return;
    }
    if (auto* Pic = dynamic_cast<TPicture*>(Source)) {
        if (Pic->Graphic()) {
            TMemoryStream S;
            Pic->Graphic()->SaveToStream(S);
            S.SetPosition(0);
            LoadFromStream(S);
        }
        return;
    }
    if (auto* G = dynamic_cast<TGraphic*>(Source)) {
        TMemoryStream S;
        G->SaveToStream(S);
        S.SetPosition(0);
        LoadFromStream(S);
        return;
    }
    TGraphic::Assign(Source);
}

void THTMLPicture::Draw(TCanvas* ACanvas, const TRect& Rect) {
    if (FIsEmpty || !gpPicture || !ACanvas) return;
    if (FStretched) ACanvas->StretchDraw(Rect, gpPicture->Graphic());
    else ACanvas->Draw(Rect.Left, Rect.Top, gpPicture->Graphic());
}

int THTMLPicture::GetWidth() const { return gpPicture ? gpPicture->Width() : 0; }
int THTMLPicture::GetHeight() const { return gpPicture ? gpPicture->Height() : 0; }
int THTMLPicture::MaxWidth() const { return FAnimMaxX ? FAnimMaxX : GetWidth(); }
int THTMLPicture::MaxHeight() const { return FAnimMaxY ? FAnimMaxY : GetHeight(); }

void THTMLPicture::SetFrame(int Value) {
    FFrame = Value;
    if (FDatastream->Bytes().empty()) return;
    try {
        Decode();
    } catch (const Exception&) {
        Release();
        return;
    }
    if (OnFrameChange) OnFrameChange(this);
}

void THTMLPicture::FrameNext() {
    const int Count = FrameCount();
    SetFrame(FFrame >= Count ? 1 : FFrame + 1);
}

void THTMLPicture::FramePrev() {
    const int Count = FrameCount();
    SetFrame(FFrame <= 1 ? std::max(Count, 1) : FFrame - 1);
}

bool THTMLPicture::Step() {
    if (FrameCount() < 2 || FIsEmpty) return false;
    bool Changed = false;
    if (FNextCount == -1) FNextCount = GetFrameTime(FFrame);
    if (FTimerCount * 10 >= FNextCount) {
        FrameNext();
        FNextCount += GetFrameTime(FFrame);
        Changed = true;
    }
    ++FTimerCount;
    return Changed;
}

// ---- THTMLPictureCache ---------------------------------------------------------------------------
THTMLPictureCache::~THTMLPictureCache() = default;

THTMLPicture* THTMLPictureCache::AddPicture() {
    FItems.push_back(std::make_unique<THTMLPicture>());
    FItems.back()->SetAllowFileURL(FAllowFileURLs);
    return FItems.back().get();
}

THTMLPicture* THTMLPictureCache::FindPicture(const String& ID) const {
    for (const auto& P : FItems)
        if (P->ID() == ID) return P.get();
    return nullptr;
}

void THTMLPictureCache::ClearPictures() { FItems.clear(); }

THTMLPicture* THTMLPictureCache::GetPicture(int Index) const {
    return Index >= 0 && Index < Count() ? FItems[static_cast<size_t>(Index)].get() : nullptr;
}

void THTMLPictureCache::SetPicture(int Index, THTMLPicture* Picture) {
    if (Index >= 0 && Index < Count()) FItems[static_cast<size_t>(Index)].reset(Picture);
}

bool THTMLPictureCache::Animate() {
    bool Any = false;
    for (const auto& P : FItems) Any = P->Step() || Any;
    return Any;
}

// ---- container -------------------------------------------------------------------------------------
TPictureItem::TPictureItem(TCollection* Collection)
    : TCollectionItem(Collection), FPicture(std::make_unique<THTMLPicture>()) {}

TPictureItem::~TPictureItem() = default;

void TPictureItem::Assign(TPersistent* Source) {
    if (auto* Item = dynamic_cast<TPictureItem*>(Source)) {
        FName = Item->FName;
        FTag = Item->FTag;
        FPicture->Assign(Item->FPicture.get());
        return;
    }
    TCollectionItem::Assign(Source);
}

TPictureCollection::TPictureCollection(TComponent* Owner) : TCollection(ClassOf<TPictureItem>()), FOwner(Owner) {}

TPersistent* TPictureCollection::GetOwner() const { return FOwner; }

bool TPictureCollection::Animate() {
    bool Any = false;
    for (int I = 0; I < Count(); ++I) Any = GetItem(I)->Picture()->Step() || Any;
    return Any;
}

TPictureContainer::TPictureContainer(TComponent* AOwner)
    : TComponent(AOwner), FOwnedItems(std::make_unique<TPictureCollection>(this)), FItems(FOwnedItems.get()) {}

TPictureContainer::~TPictureContainer() = default;

THTMLPicture* TPictureContainer::FindPicture(const String& Name) {
    if (!FItems) return nullptr;
    const String Upper = UpperCase(Name);
    for (int I = 0; I < FItems->Count(); ++I)
        if (UpperCase(FItems->GetItem(I)->Name()) == Upper) return FItems->GetItem(I)->Picture();
    return nullptr;
}

String TPictureContainer::Version() const {
    const uint32_t V = 0x01000000;
    return Format(u"%d.%d.%d.%d", {int(V >> 24), int((V >> 16) & 0xFF), int((V >> 8) & 0xFF), int(V & 0xFF)});
}
