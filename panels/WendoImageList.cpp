// Image strips (adding, inserting, replacing, moving and deleting images by copying rectangles
// inside the strip, four drawing styles, the item record) and the image list over them.
#include "panels/WendoImageList.h"
#include "host/rtl/FileUtils.h"
#include "host/rtl/Filer.h"

namespace {
constexpr int MaxStripWidth = 32768;

[[noreturn]] void InvalidSize() { throw EInvalidGraphicOperation(u"Invalid image size"); }

// Copies a rectangle between bitmaps (or within one, through a copy so overlaps are safe).
void CopyArea(TBitmap* Dest, int DX, int DY, TBitmap* Src, int SX, int SY, int W, int H) {
    if (W <= 0 || H <= 0) return;
    if (Dest == Src) {
        TBitmap Tmp;
        Tmp.SetPixelFormat(Src->PixelFormat());
        Tmp.SetSize(W, H);
        BitBlt(Tmp.Canvas()->Handle(), 0, 0, W, H, Src->Canvas()->Handle(), SX, SY, SRCCOPY);
        BitBlt(Dest->Canvas()->Handle(), DX, DY, W, H, Tmp.Canvas()->Handle(), 0, 0, SRCCOPY);
        return;
    }
    BitBlt(Dest->Canvas()->Handle(), DX, DY, W, H, Src->Canvas()->Handle(), SX, SY, SRCCOPY);
}

void NewStrip(TBitmap* B, bool Mono, int W, int H) {
    B->SetPixelFormat(Mono ? pf1bit : pf24bit);
    B->SetSize(W, H);
}
}  // namespace

TWendoImageListItem::TWendoImageListItem(TComponent* AOwner)
    : TWendoListItem(AOwner), FImage(std::make_unique<TBitmap>()), FMask(std::make_unique<TBitmap>()) {
    NewStrip(FImage.get(), false, 0, FHeight);
    NewStrip(FMask.get(), true, 0, FHeight);
}

TWendoImageListItem::TWendoImageListItem(int AWidth, int AHeight) : TWendoImageListItem(nullptr) {
    if (AWidth <= 0 || AHeight <= 0) InvalidSize();
    FWidth = AWidth;
    FHeight = AHeight;
    NewStrip(FImage.get(), false, 0, FHeight);
    NewStrip(FMask.get(), true, 0, FHeight);
}

TWendoImageListItem::~TWendoImageListItem() = default;

void TWendoImageListItem::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TWendoImageListItem*>(Source);
    if (!S) {
        TWendoListItem::Assign(Source);
        return;
    }
    FAllocBy = S->FAllocBy; FHeight = S->FHeight; FWidth = S->FWidth; FUsed = S->FUsed;
    FPixelFormat = S->FPixelFormat; FBKColor = S->FBKColor; FBlendColor = S->FBlendColor;
    FDrawingStyle = S->FDrawingStyle; FImageType = S->FImageType; FMasked = S->FMasked;
    FImage->Assign(S->FImage.get());
    FMask->Assign(S->FMask.get());
    FInfo = S->FInfo;
    SetDescription(S->Description());
    SetCompressed(S->Compressed());
    Change();
}

void TWendoImageListItem::SetSize(int Which, int Value) {
    int& Field = Which == 0 ? FWidth : FHeight;
    if (Value <= 0 || Value == Field) return;
    Field = Value;
    Clear();
    Change();
}

void TWendoImageListItem::SetMasked(bool Value) {
    if (Value == FMasked) return;
    FMasked = Value;
    if (Value) {
        NewStrip(FMask.get(), true, FImage->Width(), FHeight);
        FMask->Canvas()->Brush()->SetColor(clBlack);
        FMask->Canvas()->FillRect(TRect(0, 0, FMask->Width(), FHeight));
    } else {
        NewStrip(FMask.get(), true, 0, FHeight);
    }
    for (TInfo& I : FInfo) I.HasMask = 0;
    Renumber();
    Change();
}

void TWendoImageListItem::Renumber() {
    for (size_t I = 0; I < FInfo.size(); ++I) FInfo[I].X = int16_t(int(I) * FWidth);
}

bool TWendoImageListItem::CheckImage(TBitmap* Image, TBitmap* Mask) const {
    if (!Image) return false;
    auto Fits = [&](TBitmap* B) { return B->Height() == FHeight && B->Width() > 0 && B->Width() % FWidth == 0; };
    if (!Fits(Image) || (FMasked && Mask && !Fits(Mask))) InvalidSize();
    return true;
}

void TWendoImageListItem::WidenTo(int NewWidth) {
    if (NewWidth > MaxStripWidth) throw EInvalidGraphicOperation(u"Too many images");
    FImage->SetSize(NewWidth, FHeight);
    if (FMasked) FMask->SetSize(NewWidth, FHeight);
}

int TWendoImageListItem::AppendSlot() {
    const int NewUsed = FUsed + FWidth;
    if (FImage->Width() < NewUsed) WidenTo(FImage->Width() + FAllocBy * FWidth);
    FUsed = NewUsed;
    FInfo.push_back(TInfo{int16_t(Count() * FWidth), 0, 0});
    return Count() - 1;
}

int TWendoImageListItem::Add(TBitmap* Image, TBitmap* Mask) {
    if (!Image && !Mask) return AppendSlot();
    if (!CheckImage(Image, Mask)) return -1;
    const int Index = AppendSlot();
    Replace(Index, Image, Mask);
    return Index;
}

int TWendoImageListItem::AddMasked(TBitmap* Image, TColor MaskColor) {
    if (!CheckImage(Image, nullptr)) return -1;
    const int Index = AppendSlot();
    ReplaceMasked(Index, Image, MaskColor);
    return Index;
}

void TWendoImageListItem::AddImages(TWendoImageListItem* aValue) {
    if (!aValue) return;
    if (aValue->FWidth != FWidth || aValue->FHeight != FHeight) InvalidSize();
    if (aValue->Count() == 0) return;
    const int NewUsed = FUsed + aValue->Count() * FWidth;
    if (NewUsed > MaxStripWidth) throw EInvalidGraphicOperation(u"Too many images");
    BeginUpdate();
    if (FImage->Width() < NewUsed) WidenTo(NewUsed);
    CopyArea(FImage.get(), FUsed, 0, aValue->FImage.get(), 0, 0, aValue->Count() * FWidth, FHeight);
    if (FMasked && aValue->FMasked)
        CopyArea(FMask.get(), FUsed, 0, aValue->FMask.get(), 0, 0, aValue->Count() * FWidth, FHeight);
    for (const TInfo& I : aValue->FInfo) FInfo.push_back(TInfo{int16_t(Count() * FWidth), I.HasMask, I.Extra});
    FUsed = NewUsed;
    EndUpdate(false);
    Change();
}

void TWendoImageListItem::Replace(int Index, TBitmap* Image, TBitmap* Mask) {
    if (!CheckImage(Image, Mask)) return;
    TInfo& I = FInfo.at(size_t(Index));
    CopyArea(FImage.get(), I.X, 0, Image, 0, 0, FWidth, FHeight);
    if (FMasked) {
        I.HasMask = Mask ? 1 : 0;
        if (Mask) {
            CopyArea(FMask.get(), I.X, 0, Mask, 0, 0, FWidth, FHeight);
        } else {
            FMask->Canvas()->Brush()->SetColor(clBlack);
            FMask->Canvas()->FillRect(TRect(I.X, 0, I.X + FWidth, FHeight));
        }
    }
    Change();
}

void TWendoImageListItem::ReplaceMasked(int Index, TBitmap* Image, TColor MaskColor) {
    if (!FMasked) {
        Replace(Index, Image, nullptr);
        return;
    }
    if (!CheckImage(Image, nullptr)) return;
    TBitmap Copy, Mask;
    Copy.Assign(Image);
    WendoMakeMask(Copy.Canvas(), TRect(0, 0, Image->Width(), Image->Height()), &Mask, MaskColor, &Copy);
    Replace(Index, &Copy, &Mask);
}

void TWendoImageListItem::Insert(int Index, TBitmap* Image, TBitmap* Mask) {
    if (Index >= Count()) {
        Add(Image, Mask);
        return;
    }
    if (!CheckImage(Image, Mask)) return;
    const int From = FInfo.at(size_t(Index)).X;
    AppendSlot();
    FInfo.pop_back();
    CopyArea(FImage.get(), From + FWidth, 0, FImage.get(), From, 0, FUsed - From - FWidth, FHeight);
    if (FMasked) CopyArea(FMask.get(), From + FWidth, 0, FMask.get(), From, 0, FUsed - From - FWidth, FHeight);
    FInfo.insert(FInfo.begin() + Index, TInfo{0, 0, 0});
    Renumber();
    Replace(Index, Image, Mask);
}

void TWendoImageListItem::InsertMasked(int Index, TBitmap* Image, TColor MaskColor) {
    if (!FMasked) {
        Insert(Index, Image, nullptr);
        return;
    }
    if (!CheckImage(Image, nullptr)) return;
    TBitmap Copy, Mask;
    Copy.Assign(Image);
    WendoMakeMask(Copy.Canvas(), TRect(0, 0, Image->Width(), Image->Height()), &Mask, MaskColor, &Copy);
    Insert(Index, &Copy, &Mask);
}

void TWendoImageListItem::InsertImages(int Index, TWendoImageListItem* aValue) {
    if (!aValue) return;
    if (aValue->FWidth != FWidth || aValue->FHeight != FHeight) InvalidSize();
    BeginUpdate();
    try {
        for (int I = aValue->Count() - 1; I >= 0; --I) {
            TBitmap Image;
            aValue->GetBitmap(I, &Image);
            if (!FMasked) {
                Insert(Index, &Image, nullptr);
            } else if (aValue->FMasked) {
                TBitmap Mask;
                aValue->GetMaskBitmap(I, &Mask);
                Insert(Index, &Image, &Mask);
            } else {
                InsertMasked(Index, &Image, Image.Canvas()->Pixels(0, FHeight - 1));
            }
        }
    } catch (...) {
        EndUpdate(false);
        throw;
    }
    EndUpdate(false);
    Change();
}

void TWendoImageListItem::Delete(int Index) {
    if (Index < 0 || Index >= Count()) return;
    const int From = FInfo[size_t(Index)].X;
    FUsed -= FWidth;
    CopyArea(FImage.get(), From, 0, FImage.get(), From + FWidth, 0, FUsed - From, FHeight);
    if (FMasked) CopyArea(FMask.get(), From, 0, FMask.get(), From + FWidth, 0, FUsed - From, FHeight);
    FInfo.erase(FInfo.begin() + Index);
    Renumber();
    Change();
}

void TWendoImageListItem::Move(int OldIndex, int NewIndex) {
    if (OldIndex == NewIndex || OldIndex < 0 || OldIndex >= Count()) return;
    TBitmap Img, Msk;
    GetBitmap(OldIndex, &Img);
    const bool HadMask = FMasked;
    if (HadMask) GetMaskBitmap(OldIndex, &Msk);
    BeginUpdate();
    Delete(OldIndex);
    Insert(NewIndex, &Img, HadMask ? &Msk : nullptr);
    EndUpdate(false);
    Change();
}

void TWendoImageListItem::Clear() {
    NewStrip(FImage.get(), false, 0, FHeight);
    NewStrip(FMask.get(), true, 0, FHeight);
    FUsed = 0;
    FInfo.clear();
}

void TWendoImageListItem::GetBitmap(int Index, TBitmap* Image) {
    if (!Image) return;
    const int X = FInfo.at(size_t(Index)).X;
    Image->SetPixelFormat(pf24bit);
    Image->SetSize(FWidth, FHeight);
    CopyArea(Image, 0, 0, FImage.get(), X, 0, FWidth, FHeight);
}

void TWendoImageListItem::GetMaskBitmap(int Index, TBitmap* MaskBmp) {
    if (!MaskBmp || !FMasked) return;
    const int X = FInfo.at(size_t(Index)).X;
    MaskBmp->SetPixelFormat(pf1bit);
    MaskBmp->SetSize(FWidth, FHeight);
    CopyArea(MaskBmp, 0, 0, FMask.get(), X, 0, FWidth, FHeight);
}

TRect TWendoImageListItem::GetImageRect(int Index) const {
    const int X = FInfo.at(size_t(Index)).X;
    return TRect(X, 0, X + FWidth, FHeight);
}

TColor TWendoImageListItem::TransparentColor(int Index) {
    return FImage->Canvas()->Pixels(FInfo.at(size_t(Index)).X, FHeight - 1);
}

TColor TWendoImageListItem::GetColorAtPoint(const TPoint& aPoint, int Index) {
    return FImage->Canvas()->Pixels(FInfo.at(size_t(Index)).X + aPoint.X, aPoint.Y);
}

void TWendoImageListItem::MaskedBlit(TCanvas* Dest, int X, int Y, int Index) {
    const int SX = FInfo.at(size_t(Index)).X;
    BitBlt(Dest->Handle(), X, Y, FWidth, FHeight, FMask->Canvas()->Handle(), SX, 0, SRCAND);
    BitBlt(Dest->Handle(), X, Y, FWidth, FHeight, FImage->Canvas()->Handle(), SX, 0, SRCPAINT);
}

void TWendoImageListItem::Draw(TCanvas* Canvas, int X, int Y, int Index) {
    if (!Canvas || Index < 0 || Index >= Count()) return;
    const int SX = FInfo[size_t(Index)].X;
    if (!FMasked || FImageType == WendoImageList::itMask) {
        TBitmap* Src = FMasked ? FMask.get() : FImage.get();
        BitBlt(Canvas->Handle(), X, Y, FWidth, FHeight, Src->Canvas()->Handle(), SX, 0, Canvas->CopyMode());
        return;
    }
    const bool Pattern = FDrawingStyle == WendoImageList::dsFocus || FDrawingStyle == WendoImageList::dsSelected;
    if (FDrawingStyle == WendoImageList::dsTransparent || (FDrawingStyle == WendoImageList::dsNormal && FBKColor == clNone)) {
        MaskedBlit(Canvas, X, Y, Index);
        return;
    }
    TBitmap Tmp;
    Tmp.SetPixelFormat(pf24bit);
    Tmp.SetSize(FWidth, FHeight);
    if (FBKColor != clNone) {
        Tmp.Canvas()->Brush()->SetColor(FBKColor);
        Tmp.Canvas()->FillRect(TRect(0, 0, FWidth, FHeight));
    } else {
        BitBlt(Tmp.Canvas()->Handle(), 0, 0, FWidth, FHeight, Canvas->Handle(), X, Y, SRCCOPY);
    }
    MaskedBlit(Tmp.Canvas(), 0, 0, Index);
    if (Pattern && FBlendColor != clNone)
        for (int Row = 0; Row < FHeight; ++Row)
            for (int Col = 0; Col < FWidth; ++Col) {
                const bool CE = Col % 2 == 0, RE = Row % 2 == 0;
                if (FDrawingStyle == WendoImageList::dsSelected ? CE != RE : (CE || RE)) Tmp.Canvas()->SetPixels(Col, Row, FBlendColor);
            }
    BitBlt(Canvas->Handle(), X, Y, FWidth, FHeight, Tmp.Canvas()->Handle(), 0, 0, SRCCOPY);
}

TRect TWendoImageListItem::DrawImage(TCanvas* Canvas, const TRect& target, unsigned flags, int32_t pos,
                                     TColor transColor, int Index) {
    TRect Drawn;
    if (!Canvas || Index < 0 || Index >= Count()) return Drawn;
    const TRect Src = GetImageRect(Index);
    if (FMasked)
        WendoDrawTransparentBitmapClipped(Canvas, target, FImage->Canvas(), Drawn, FImage.get(), TColor(0),
                                          flags | wdOwnMask, pos, Src, FMask.get());
    else
        WendoDrawTransparentBitmapClipped(Canvas, target, FImage->Canvas(), Drawn, FImage.get(), transColor, flags,
                                          pos, Src);
    return Drawn;
}

TRect TWendoImageListItem::DrawExt(TCanvas* Canvas, const TRect& target, unsigned flags, int Index) {
    if (Index < 0 || Index >= Count()) return TRect();
    const TColor Key = TColor(uint32_t(TransparentColor(Index)) + 0x2000000u);
    return DrawImage(Canvas, target, flags & ~wdClip, 0, Key, Index);
}

void TWendoImageListItem::ClipDraw(TCanvas* Canvas, const TRect& target, unsigned flags, int32_t pos,
                                   TColor transColor, int index) {
    DrawImage(Canvas, target, flags, pos, transColor, index);
}

Byte TWendoImageListItem::GetStreamFlags() const {
    static const Byte Depth[] = {0, 0x10, 0x20, 0x40, 0x80};
    return Byte(TWendoListItem::GetStreamFlags() | Depth[FPixelFormat]);
}

void TWendoImageListItem::WriteItemData(TStream& Stream) {
    TWendoListItem::WriteItemData(Stream);
    // The growth reserve is not written.
    FUsed = Count() * FWidth;
    if (FImage->Width() != FUsed) FImage->SetSize(FUsed, FHeight);
    if (FMasked && FMask->Width() != FUsed) FMask->SetSize(FUsed, FHeight);
    WendoWriteInt(Stream, FHeight);
    WendoWriteInt(Stream, FWidth);
    WendoWriteInt(Stream, FAllocBy);
    WendoWriteByte(Stream, FMasked ? 1 : 0);
    WendoWriteInt(Stream, Count());
    if (Count() == 0) return;
    static const int Colors[] = {-1, 2, 16, 256, 65536};
    WendoWriteBitmap(Stream, FImage.get(), Compressed(), Colors[FPixelFormat]);
    if (FMasked) WendoWriteBitmap(Stream, FMask.get(), Compressed(), 2);
}

void TWendoImageListItem::ReadItemData(TStream& Stream) {
    TWendoListItem::ReadItemData(Stream);
    const Byte F = FReadFlags;
    FPixelFormat = (F & 0x80) ? spf16bit : (F & 0x40) ? spf8bit : (F & 0x20) ? spf4bit : (F & 0x10) ? spfMono : spfDefault;
    const int H = WendoReadInt(Stream), W = WendoReadInt(Stream), A = WendoReadInt(Stream);
    const bool M = WendoReadByte(Stream) != 0;
    if (H <= 0 || W <= 0 || H > MaxStripWidth || W > MaxStripWidth) throw EReadError(u"Stream read error");
    FHeight = H;
    FWidth = W;
    FAllocBy = A > 0 ? A : 4;
    FMasked = M;
    ReadStrip(Stream);
}

void TWendoImageListItem::DefineProperties(TFiler* Filer) {
    TWendoListItem::DefineProperties(Filer);
    Filer->DefineBinaryProperty(u"Bitmap", [this](TStream& S) { ReadStrip(S); }, nullptr, false);
}

void TWendoImageListItem::ReadStrip(TStream& Stream) {
    const int N = WendoReadInt(Stream);
    if (N < 0 || int64_t(N) * FWidth > MaxStripWidth) throw EReadError(u"Stream read error");
    Clear();
    if (N > 0) {
        WendoReadBitmap(Stream, FImage.get(), Compressed());
        if (FMasked) WendoReadBitmap(Stream, FMask.get(), Compressed());
        if (FImage->Width() < N * FWidth || FImage->Height() != FHeight) throw EReadError(u"Stream read error");
    }
    FUsed = FImage->Width();
    FInfo.assign(size_t(N), TInfo{0, Byte(FMasked), 0});
    Renumber();
}

bool TWendoImageListItem::LoadFromBitmap(const String& FileName, int Count, bool Masked) {
    TBitmap Source;
    Source.LoadFromFile(FileName);
    if (Count < 1 || Source.Empty() || Source.Width() % Count != 0)
        throw Exception(u"Cannot open file " + ExtractFileName(FileName) + u": " + FileName);
    if (Source.Width() > MaxStripWidth) throw EInvalidGraphicOperation(u"Too many images");
    BeginUpdate();
    Clear();
    FHeight = Source.Height();
    FWidth = Source.Width() / Count;
    FMasked = Masked;
    if (Masked) {
        TBitmap Image, Mask;
        WendoMakeMask(Source.Canvas(), TRect(0, 0, Source.Width(), FHeight), &Mask,
                      Source.Canvas()->Pixels(0, FHeight - 1), &Image);
        FImage->Assign(&Image);
        NewStrip(FMask.get(), true, Source.Width(), FHeight);
        CopyArea(FMask.get(), 0, 0, &Mask, 0, 0, Source.Width(), FHeight);
    } else {
        FImage->Assign(&Source);
        NewStrip(FMask.get(), true, 0, FHeight);
    }
    FUsed = FImage->Width();
    FInfo.assign(size_t(Count), TInfo{0, Byte(Masked), 0});
    Renumber();
    SetDescription(ExtractFileName(FileName));
    EndUpdate(false);
    Change();
    return true;
}

void TWendoImageListItem::SaveToFile(const String& Filename) {
    TWendoFileStream F(Filename, fmCreate);
    WendoWriteListSignature(F, 0);
    WendoWriteInt(F, 1);
    WendoWriteInt(F, 17);
    WriteItemData(F);
}

void TWendoImageListItem::LoadFromFile(const String& Filename) {
    TWendoFileStream F(Filename, fmOpenRead | fmShareDenyWrite);
    WendoCheckListSignature(F, 0, Filename, ClassName());
    WendoReadInt(F);
    WendoReadInt(F);
    ReadItemData(F);
}

// ---------------------------------------------------------------------------------------------

TWendoCustomImageList::TWendoCustomImageList(TComponent* aOwner, Byte ListType, TClass ListClass)
    : TCustomImageList(aOwner), TWendoItemCollection(ListType, ListClass) {}

void TWendoCustomImageList::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomImageList::Notification(AComponent, Operation);
    if (Operation == opRemove) ForgetItem(AComponent);
}

TWendoCustomImageList::~TWendoCustomImageList() {
    Destroying();
    OnChange = nullptr;
    FreeItems();
    if (FPalette) DeleteObject(FPalette);
}

void TWendoCustomImageList::Change() {
    if (FUpdateCount > 0 || ComponentState().Contains(csDestroying)) return;
    TCustomImageList::Change();
}

void TWendoCustomImageList::EndUpdate(bool aValue) {
    if (FUpdateCount > 0) --FUpdateCount;
    if (FUpdateCount == 0 && aValue) Change();
}

void TWendoCustomImageList::ItemChanged(TWendoListItem* Item) {
    if (OnChange) OnChange(Item);
}

void TWendoCustomImageList::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TWendoCustomImageList*>(Source);
    if (!S || !(S->ClassType() == ClassType() || InheritsFrom(S->ClassType()))) {
        TCustomImageList::Assign(Source);
        return;
    }
    AssignItems(*S);
}

void TWendoCustomImageList::SetIndex(int Value) {
    if (Value == FIndex) return;
    if (Value >= Count()) throw EInvalidGraphicOperation(u"List index out of bounds (%d)", {Value});
    FIndex = Value;
}

HPALETTE TWendoCustomImageList::PaletteOf(TBitmap* Bitmap) const {
    if (FPalette) DeleteObject(FPalette);
    FPalette = nullptr;
    RGBQUAD Colors[256];
    const UINT N = Bitmap && !Bitmap->Empty() ? GetDIBColorTable(Bitmap->Canvas()->Handle(), 0, 256, Colors) : 0;
    if (N == 0) return nullptr;
    std::vector<uint8_t> Buffer(sizeof(LOGPALETTE) + N * sizeof(PALETTEENTRY));
    auto* L = reinterpret_cast<LOGPALETTE*>(Buffer.data());
    L->palVersion = 0x300;
    L->palNumEntries = WORD(N);
    for (UINT I = 0; I < N; ++I) L->palPalEntry[I] = PALETTEENTRY{Colors[I].rgbRed, Colors[I].rgbGreen, Colors[I].rgbBlue, 0};
    FPalette = CreatePalette(L);
    return FPalette;
}

// ---------------------------------------------------------------------------------------------

TWendoBitmapList::TWendoBitmapList(TComponent* aOwner)
    : TWendoCustomImageList(aOwner, 1, WendoListItemClass<TWendoBitmapListItem>()) {}

TCanvas* TWendoBitmapList::BmpCanvas(int index) const { return GetArrayItem(index)->Bitmap()->Canvas(); }

TRect TWendoBitmapList::ItemRect(int index, int) const {
    TBitmap* B = GetArrayItem(index)->Bitmap();
    return TRect(0, 0, B->Width(), B->Height());
}

int TWendoBitmapList::Dimensions(int index, Byte tp) const {
    if (index < 0 || index >= Count()) return 0;
    TBitmap* B = GetArrayItem(index)->Bitmap();
    return tp == 0 ? B->Width() : tp == 1 ? B->Height() : 0;
}

int TWendoBitmapList::ItemCount(int index) const {
    return index < 0 || index >= Count() ? 0 : GetArrayItem(index)->Bitmap()->Empty() ? 0 : 1;
}

bool TWendoBitmapList::IsValidItem(int index, int) const {
    return index >= 0 && index < Count() && !GetArrayItem(index)->Bitmap()->Empty();
}

void TWendoBitmapList::GetBitmapItem(int index, int, TBitmap* tb) const {
    if (tb) tb->Assign(GetArrayItem(index)->Bitmap());
}

HPALETTE TWendoBitmapList::Palette(int index) const {
    return index < 0 || index >= Count() ? nullptr : PaletteOf(GetArrayItem(index)->Bitmap());
}

TColor TWendoBitmapList::TransparentColor(int index, int) const {
    return index < 0 || index >= Count() ? clWhite : GetArrayItem(index)->Bitmap()->TransparentColor();
}

TColor TWendoBitmapList::GetColorAtPoint(const TPoint& aPoint, int index, int) const {
    return index < 0 || index >= Count() ? clWhite : GetArrayItem(index)->Bitmap()->Canvas()->Pixels(aPoint.X, aPoint.Y);
}

void TWendoBitmapList::Draw(TCanvas* Canvas, int X, int Y, int ListIndex, int) const {
    TBitmap* B = GetArrayItem(ListIndex)->Bitmap();
    TRect Drawn;
    WendoDrawBitmap(Canvas, TRect(X, Y, X + B->Width(), Y + B->Height()), B, Drawn, clNone, 0);
}

TRect TWendoBitmapList::DrawExt(TCanvas* Canvas, const TRect& target, unsigned flags, int ListIndex, int) const {
    TBitmap* B = GetArrayItem(ListIndex)->Bitmap();
    TRect Drawn;
    WendoDrawBitmap(Canvas, target, B, Drawn, B->TransparentColor(), flags);
    return Drawn;
}

void TWendoBitmapList::ClipDraw(TCanvas* Canvas, const TRect& target, unsigned flags, int32_t pos, TColor transColor,
                                int ListIndex, int) const {
    TRect Drawn;
    WendoDrawBitmapClipped(Canvas, target, GetArrayItem(ListIndex)->Bitmap(), Drawn, transColor, flags, pos);
}

// ---------------------------------------------------------------------------------------------

TWendoImageList::TWendoImageList(TComponent* aOwner)
    : TWendoCustomImageList(aOwner, 0, WendoListItemClass<TWendoImageListItem>()) {}

void TWendoImageList::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TWendoImageList*>(Source);
    if (!S) {
        TWendoCustomImageList::Assign(Source);
        return;
    }
    BeginUpdate();
    try {
        AssignItems(*S);
        SetDefaultPixelFormat(S->DefaultPixelFormat());
        SetIndex(0);
    } catch (...) {
        EndUpdate(false);
        throw;
    }
    EndUpdate(true);
}

TCanvas* TWendoImageList::BmpCanvas(int index) const { return GetArrayItem(index)->GetImageBitmap()->Canvas(); }

TRect TWendoImageList::ItemRect(int index, int item) const { return GetArrayItem(index)->GetImageRect(item); }

int TWendoImageList::Dimensions(int index, Byte tp) const {
    if (index < 0 || index >= Count()) return 0;
    return tp == 0 ? GetArrayItem(index)->Width() : tp == 1 ? GetArrayItem(index)->Height() : 0;
}

int TWendoImageList::ItemCount(int index) const {
    return index < 0 || index >= Count() ? -1 : GetArrayItem(index)->Count();
}

bool TWendoImageList::IsValidItem(int index, int item) const {
    return index >= 0 && index < Count() && item >= 0 && item < GetArrayItem(index)->Count();
}

void TWendoImageList::GetBitmapItem(int index, int item, TBitmap* tb) const { GetArrayItem(index)->GetBitmap(item, tb); }

HPALETTE TWendoImageList::Palette(int index) const {
    return index < 0 || index >= Count() ? nullptr : PaletteOf(GetArrayItem(index)->GetImageBitmap());
}

TColor TWendoImageList::TransparentColor(int index, int item) const {
    return index < 0 || index >= Count() ? clWhite : GetArrayItem(index)->TransparentColor(item);
}

TColor TWendoImageList::GetColorAtPoint(const TPoint& aPoint, int index, int item) const {
    return index < 0 || index >= Count() ? clWhite : GetArrayItem(index)->GetColorAtPoint(aPoint, item);
}

void TWendoImageList::Draw(TCanvas* Canvas, int X, int Y, int ListIndex, int Index) const {
    GetArrayItem(ListIndex)->Draw(Canvas, X, Y, Index);
}

TRect TWendoImageList::DrawExt(TCanvas* Canvas, const TRect& target, unsigned flags, int ListIndex, int Index) const {
    return GetArrayItem(ListIndex)->DrawExt(Canvas, target, flags, Index);
}

void TWendoImageList::ClipDraw(TCanvas* Canvas, const TRect& target, unsigned flags, int32_t pos, TColor transColor,
                               int ListIndex, int index) const {
    GetArrayItem(ListIndex)->ClipDraw(Canvas, target, flags, pos, transColor, index);
}

// ---------------------------------------------------------------------------------------------

bool WendoIsClassImageList(TCustomImageList* List) { return dynamic_cast<TWendoCustomImageList*>(List) != nullptr; }

bool WendoImageListValid(TCustomImageList* List, int ListIndex, int Index) {
    if (auto* L = dynamic_cast<TWendoCustomImageList*>(List)) return L->IsValidItem(ListIndex, Index);
    return List && ListIndex >= 0 && ListIndex < List->Count();
}

void WendoImageListGetBitmap(TCustomImageList* List, int ListIndex, int Index, TBitmap* Bitmap) {
    if (!Bitmap || !List) return;
    auto* L = dynamic_cast<TWendoCustomImageList*>(List);
    if (!L) {
        List->GetBitmap(Index, Bitmap);
        return;
    }
    if (!L->IsValidItem(ListIndex, Index)) {
        Bitmap->SetSize(0, 0);
        return;
    }
    L->GetBitmapItem(ListIndex, Index, Bitmap);
}

HPALETTE WendoImageListPalette(TCustomImageList* List, int ListIndex) {
    auto* L = dynamic_cast<TWendoCustomImageList*>(List);
    return L ? L->Palette(ListIndex) : nullptr;
}

void WendoImageListClipDraw(TCanvas* Canvas, const TRect& target, unsigned flags, int32_t pos, TColor transColor,
                            TCustomImageList* List, int ListIndex, int ImageIndex) {
    if (!WendoImageListValid(List, ListIndex, ImageIndex)) return;
    if (auto* L = dynamic_cast<TWendoCustomImageList*>(List)) {
        L->ClipDraw(Canvas, target, flags, pos, transColor, ListIndex, ImageIndex);
        return;
    }
    TBitmap Image;
    List->GetBitmap(ListIndex, &Image);
    TRect Drawn;
    WendoDrawBitmapClipped(Canvas, target, &Image, Drawn, transColor, flags, pos);
}

String WendoGlobalListRef(TCustomImageList* List) {
    if (!List || !WendoGlobalContainer) return String();
    if (List == WendoGlobalContainer->BitmapList()) return u"WENBML30";
    if (List == WendoGlobalContainer->ImageList()) return u"WENIML30";
    return String();
}

TCustomImageList* WendoGlobalListByRef(const String& Ref) {
    if (!WendoGlobalContainer) return nullptr;
    if (Ref == u"WENBML30") return WendoGlobalContainer->BitmapList();
    if (Ref == u"WENIML30") return WendoGlobalContainer->ImageList();
    return nullptr;
}

void WendoDefineControlProperties(TFiler* Filer, const String& Ref, const std::function<void(const String&)>& ReadInternal,
                                  const std::function<void(bool)>& ReadCtlXP) {
    Filer->DefineProperty(
        u"Internal", [&](TReader& R) { ReadInternal(R.ReadString()); }, [&](TWriter& W) { W.WriteString(Ref); },
        !Ref.empty());
    Filer->DefineProperty(u"CtlXP", [&](TReader& R) { ReadCtlXP(R.ReadBoolean()); }, nullptr, false);
}
