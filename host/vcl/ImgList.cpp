// TCustomImageList over the platform's image lists.
#include "host/vcl/ImgList.h"
#include <algorithm>
#include <vector>
#include "host/rtl/Exceptions.h"

namespace {
COLORREF ListColour(TColor C) {
    if (C == clNone) return CLR_NONE;
    if (C == clDefault) return CLR_DEFAULT;
    return COLORREF(ColorToRGB(C));
}
}  // namespace

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomImageList::TCustomImageList(int AWidth, int AHeight) : TComponent(nullptr) {
    FWidth = std::max(1, AWidth);
    FHeight = std::max(1, AHeight);
}

TCustomImageList::~TCustomImageList() {
    for (TChangeLink* L : FClients) L->FSender = nullptr;
    if (FHandle) ImageList_Destroy(FHandle);
}

TChangeLink::~TChangeLink() {
    if (FSender) FSender->UnRegisterChanges(this);
}

void TChangeLink::Change() {
    if (OnChange) OnChange(FSender);
}

void TCustomImageList::RegisterChanges(TChangeLink* Value) {
    if (!Value || std::find(FClients.begin(), FClients.end(), Value) != FClients.end()) return;
    if (Value->FSender) Value->FSender->UnRegisterChanges(Value);
    Value->FSender = this;
    FClients.push_back(Value);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* Value) {
    const auto It = std::find(FClients.begin(), FClients.end(), Value);
    if (It == FClients.end()) return;
    (*It)->FSender = nullptr;
    FClients.erase(It);
}

void TCustomImageList::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TCustomImageList*>(Source);
    if (!S) {
        TComponent::Assign(Source);
        return;
    }
    if (FHandle) ImageList_Destroy(FHandle);
    FHandle = S->FHandle ? ImageList_Duplicate(S->FHandle) : nullptr;
    FWidth = S->FWidth;
    FHeight = S->FHeight;
    FMasked = S->FMasked;
    FBkColor = S->FBkColor;
    FBlendColor = S->FBlendColor;
    FDrawingStyle = S->FDrawingStyle;
    FImageType = S->FImageType;
    Change();
}

HIMAGELIST TCustomImageList::Handle() {
    if (!FHandle) {
        FHandle = ImageList_Create(FWidth, FHeight, ILC_COLOR32 | (FMasked ? ILC_MASK : 0), 4, 4);
        if (!FHandle) throw EInvalidOperation(u"Invalid ImageList");
        ImageList_SetBkColor(FHandle, ListColour(FBkColor));
    }
    return FHandle;
}

int TCustomImageList::Count() const { return FHandle ? ImageList_GetImageCount(FHandle) : 0; }

void TCustomImageList::Recreate() {
    if (FHandle) ImageList_Destroy(FHandle);
    FHandle = nullptr;
    Change();
}

void TCustomImageList::SetWidth(int Value) { SetSize(Value, FHeight); }
void TCustomImageList::SetHeight(int Value) { SetSize(FWidth, Value); }

void TCustomImageList::SetSize(int AWidth, int AHeight) {
    if (AWidth <= 0 || AHeight <= 0 || (AWidth == FWidth && AHeight == FHeight)) return;
    FWidth = AWidth;
    FHeight = AHeight;
    Recreate();
}

void TCustomImageList::SetMasked(bool Value) {
    if (FMasked == Value) return;
    FMasked = Value;
    Recreate();
}

void TCustomImageList::SetBkColor(TColor Value) {
    FBkColor = Value;
    if (FHandle) ImageList_SetBkColor(FHandle, ListColour(Value));
    Change();
}

void TCustomImageList::SetDrawingStyle(TDrawingStyle Value) {
    if (FDrawingStyle == Value) return;
    FDrawingStyle = Value;
    Change();
}

void TCustomImageList::SetImageType(TImageType Value) {
    if (FImageType == Value) return;
    FImageType = Value;
    Change();
}

int TCustomImageList::Add(TBitmap* Image, TBitmap* Mask) {
    if (!Image || Image->Empty()) throw EInvalidOperation(u"Invalid image");
    const int R = ImageList_Add(Handle(), Image->Handle(), Mask && !Mask->Empty() ? Mask->Handle() : nullptr);
    if (R < 0) throw EInvalidOperation(u"Failed to read ImageList data from stream");
    Change();
    return R;
}

int TCustomImageList::AddMasked(TBitmap* Image, TColor MaskColor) {
    if (!Image || Image->Empty()) throw EInvalidOperation(u"Invalid image");
    if (!FMasked) return Add(Image, nullptr);
    const TColor Key = MaskColor == clDefault ? Image->TransparentColor() : MaskColor;
    const int R = ImageList_AddMasked(Handle(), Image->Handle(), COLORREF(ColorToRGB(Key)));
    if (R < 0) throw EInvalidOperation(u"Invalid image");
    Change();
    return R;
}

void TCustomImageList::Replace(int Index, TBitmap* Image, TBitmap* Mask) {
    if (!Image || !ImageList_Replace(Handle(), Index, Image->Handle(), Mask ? Mask->Handle() : nullptr))
        throw EInvalidOperation(u"Failed to replace image");
    Change();
}

void TCustomImageList::Delete(int Index) {
    if (Index < 0 || Index >= Count()) throw EInvalidOperation(u"Image index out of range");
    ImageList_Remove(FHandle, Index);
    Change();
}

void TCustomImageList::Clear() {
    if (FHandle) ImageList_Remove(FHandle, -1);
    Change();
}

void TCustomImageList::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) return;
    if (CurIndex < 0 || CurIndex >= Count() || NewIndex < 0 || NewIndex >= Count())
        throw EInvalidOperation(u"Image index out of range");
    // Through copies of the images: the platform list has no move.
    std::vector<IMAGEINFO> Infos(static_cast<size_t>(Count()));
    for (int I = 0; I < Count(); ++I) ImageList_GetImageInfo(FHandle, I, &Infos[size_t(I)]);
    IMAGEINFO Moved = Infos[size_t(CurIndex)];
    Infos.erase(Infos.begin() + CurIndex);
    Infos.insert(Infos.begin() + NewIndex, Moved);
    ImageList_Remove(FHandle, -1);
    for (IMAGEINFO& I : Infos) {
        ImageList_Add(FHandle, I.hbmImage, I.hbmMask);
        DeleteObject(I.hbmImage);
        if (I.hbmMask) DeleteObject(I.hbmMask);
    }
    Change();
}

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled) {
    Draw(Canvas, X, Y, Index, FDrawingStyle, FImageType, Enabled);
}

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, TDrawingStyle ADrawingStyle, TImageType AImageType,
                            bool Enabled) {
    if (!Canvas || !FHandle || Index < 0 || Index >= Count()) return;
    static constexpr UINT Styles[] = {ILD_FOCUS, ILD_SELECTED, ILD_NORMAL, ILD_TRANSPARENT};
    UINT Style = Styles[ADrawingStyle];
    if (AImageType == itMask) Style |= ILD_MASK;
    DoDraw(Index, Canvas, X, Y, Style, Enabled);
}

void TCustomImageList::DoDraw(int Index, TCanvas* Canvas, int X, int Y, UINT Style, bool Enabled) {
    HDC Dc = Canvas->Handle();
    if (Enabled) {
        ImageList_DrawEx(FHandle, Index, Dc, X, Y, 0, 0, ListColour(FBkColor), ListColour(FBlendColor), Style);
        return;
    }
    // Disabled: the image's shape (its dark pixels) in the shadow colour over the highlight colour
    // one pixel below right.
    IMAGEINFO Info;
    if (!ImageList_GetImageInfo(FHandle, Index, &Info)) return;
    TBitmap Shape(FWidth, FHeight);
    Shape.SetPixelFormat(pf32bit);
    HDC Src = CreateCompatibleDC(nullptr);
    HGDIOBJ OldImage = SelectObject(Src, Info.hbmImage);
    HDC MaskDc = Info.hbmMask ? CreateCompatibleDC(nullptr) : nullptr;
    HGDIOBJ OldMask = MaskDc ? SelectObject(MaskDc, Info.hbmMask) : nullptr;
    auto Paint = [&](int Dx, int Dy, TColor Colour) {
        const COLORREF C = COLORREF(ColorToRGB(Colour));
        for (int Yy = 0; Yy < FHeight; ++Yy)
            for (int Xx = 0; Xx < FWidth; ++Xx) {
                if (MaskDc && (GetPixel(MaskDc, Xx, Yy) & 0xFFFFFF) != 0) continue;
                const COLORREF P = GetPixel(Src, Xx, Yy);
                if (GetRValue(P) + GetGValue(P) + GetBValue(P) >= 3 * 0xC0) continue;   // light pixels vanish
                SetPixel(Dc, X + Xx + Dx, Y + Yy + Dy, C);
            }
    };
    Paint(1, 1, clBtnHighlight);
    Paint(0, 0, clBtnShadow);
    if (MaskDc) {
        SelectObject(MaskDc, OldMask);
        DeleteDC(MaskDc);
    }
    SelectObject(Src, OldImage);
    DeleteDC(Src);
    DeleteObject(Info.hbmImage);
    if (Info.hbmMask) DeleteObject(Info.hbmMask);
}

void TCustomImageList::DrawOverlay(TCanvas* Canvas, int X, int Y, int ImageIndex, TOverlay Overlay, bool Enabled) {
    if (!Canvas || !FHandle || ImageIndex < 0 || ImageIndex >= Count() || Overlay > 14) return;
    static constexpr UINT Styles[] = {ILD_FOCUS, ILD_SELECTED, ILD_NORMAL, ILD_TRANSPARENT};
    DoDraw(ImageIndex, Canvas, X, Y, Styles[FDrawingStyle] | INDEXTOOVERLAYMASK(UINT(Overlay) + 1), Enabled);
}

bool TCustomImageList::Overlay(int ImageIndex, TOverlay Overlay) {
    if (!FHandle || Overlay > 14) return false;
    return ImageList_SetOverlayImage(FHandle, ImageIndex, int(Overlay) + 1) != FALSE;
}

void TCustomImageList::GetBitmap(int Index, TBitmap* Image) {
    if (!Image || !FHandle || Index < 0 || Index >= Count()) return;
    Image->SetSize(FWidth, FHeight);
    TCanvas* C = Image->Canvas();
    C->Brush()->SetColor(FBkColor == clNone ? clBlack : FBkColor);
    C->FillRect(TRect(0, 0, FWidth, FHeight));
    ImageList_Draw(FHandle, Index, C->Handle(), 0, 0, ILD_TRANSPARENT);
}

void TCustomImageList::Change() {
    if (OnChange) OnChange(this);
    // a link's handler may unregister links
    for (TChangeLink* L : std::vector<TChangeLink*>(FClients))
        if (std::find(FClients.begin(), FClients.end(), L) != FClients.end()) L->Change();
}
