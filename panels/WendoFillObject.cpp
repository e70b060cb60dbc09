// Fill objects: the shape fill's queries and the fill object's rendering in every style and tile mode.
#include "panels/WendoFillObject.h"
#include <algorithm>

namespace {
const char* const StyleNames[] = {"None", "BrushBitmap", "Brush", "Bitmap", "BitmapList", "Gradient", "Png"};
}

TWendoShapeFill::TWendoShapeFill(TPersistent* AOwner)
    : TWendoObject(AOwner),
      FBitmap(std::make_unique<TBitmap>()),
      FPng(std::make_unique<TWendoPNGObject>()),
      FGradient(std::make_unique<TWendoGradient>(nullptr)),
      FListBitmap(std::make_unique<TBitmap>()) {
    FBitmap->OnChange = [this](TObject* S) { PartChanged(S); };
    FGradient->OnChange = [this](TObject* S) { PartChanged(S); };
}

TWendoShapeFill::~TWendoShapeFill() {
    FBitmap->OnChange = nullptr;
    FGradient->OnChange = nullptr;
}

void TWendoShapeFill::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TWendoShapeFill*>(Source);
    if (!S) {
        TWendoObject::Assign(Source);
        return;
    }
    BeginUpdate();
    FBitmap->Assign(S->FBitmap.get());
    FListBitmap->Assign(S->FListBitmap.get());
    FGradient->Assign(S->FGradient.get());
    FPng->Assign(S->FPng.get());   // an sfPng fill keeps its picture
    FFillStyle = S->FFillStyle;
    FTileMode = S->FTileMode;
    EndUpdate(false);
    Change();
}

String TWendoShapeFill::GetSetStr() const { return Utf8ToString(std::string("{") + StyleNames[FFillStyle] + "}"); }

void TWendoShapeFill::SetStyle(TWendoFillStyle Value) {
    if (FFillStyle == Value) return;
    FFillStyle = Value;
    Change();
}

void TWendoShapeFill::SetTileMode(TWendoTileMode Value) {
    if (FTileMode == Value) return;
    FTileMode = Value;
    Change();
}

TBitmap* TWendoShapeFill::CurrentBitmap() const {
    return FFillStyle == sfBitmap ? FBitmap.get() : FFillStyle == sfBitmapList ? FListBitmap.get() : nullptr;
}

bool TWendoShapeFill::Empty() const {
    switch (FFillStyle) {
        case sfNone: return true;
        case sfBitmap:
        case sfBitmapList: return CurrentBitmap()->Empty();
        default: return false;
    }
}

bool TWendoShapeFill::SizeDependent() const {
    switch (FFillStyle) {
        case sfBrushBitmap:
        case sfBrush: return false;
        case sfBitmap:
        case sfBitmapList: return FTileMode != tmTile;
        default: return true;
    }
}

HPALETTE TWendoShapeFill::Palette() const {
    return FFillStyle == sfGradient ? FGradient->Palette() : nullptr;
}

// ---------------------------------------------------------------------------------------------

TWendoFillObject::TWendoFillObject(TPersistent* AOwner) : TWendoShapeFill(AOwner), FBrush(std::make_unique<TBrush>()) {
    BeginUpdate();
    SetStyle(sfNone);
    FAlignment = waTopLeft;
    EndUpdate(false);
    FBrush->OnChange = [this](TObject* S) { PartChanged(S); };
}

TWendoFillObject::~TWendoFillObject() { FBrush->OnChange = nullptr; }

void TWendoFillObject::Assign(TPersistent* Source) {
    if (auto* S = dynamic_cast<TWendoFillObject*>(Source)) {
        BeginUpdate();
        FBrush->Assign(S->FBrush.get());
        FOptions = S->FOptions;
        // The layout of an untiled bitmap and the opacity travel with the picture.
        FAlignment = S->FAlignment;
        FOffsetX = S->FOffsetX;
        FOffsetY = S->FOffsetY;
        FAlphaLevel = S->FAlphaLevel;
        TWendoShapeFill::Assign(S);
        EndUpdate(false);
        Change();
    } else {
        TWendoShapeFill::Assign(Source);
    }
}

void TWendoFillObject::SetLayout(int& Field, int Value) {
    Field = Value;
    if ((Style() == sfBitmap || Style() == sfBitmapList) && TileMode() == tmNone) Change();
}

void TWendoFillObject::SetAlignment(TWendoAlignment Value) {
    FAlignment = Value;
    if ((Style() == sfBitmap || Style() == sfBitmapList) && TileMode() == tmNone) Change();
}
void TWendoFillObject::SetOffsetX(int Value) { SetLayout(FOffsetX, Value); }
void TWendoFillObject::SetOffsetY(int Value) { SetLayout(FOffsetY, Value); }

void TWendoFillObject::SetOptions(TWendoFillOptions Value) {
    FOptions = Value;
    Change();
}

bool TWendoFillObject::Transparent() const {
    switch (Style()) {
        case sfNone: return true;
        case sfBrush: return FBrush->Style() != bsSolid && !FOptions.Contains(foFillInner);
        case sfBitmap:
        case sfBitmapList: return (TileMode() == tmNone || TileMode() == tmCenter) && !FOptions.Contains(foFillInner);
        default: return false;
    }
}

bool TWendoFillObject::PaintStyle(TCanvas* C, const TRect& R, TColor orgC) {
    auto FillInner = [&] {
        if (!FOptions.Contains(foFillInner)) return;
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(orgC);
        C->FillRect(R);
    };
    TRect Drawn;
    switch (Style()) {
        case sfNone: return false;
        case sfBrushBitmap: {
            if (!Bitmap()->Empty()) C->Brush()->SetBitmap(Bitmap());
            C->FillRect(R);
            C->Brush()->SetBitmap(nullptr);
            return true;
        }
        case sfBrush: {
            C->Brush()->Assign(FBrush.get());
            C->Pen()->SetColor(orgC);
            if (FBrush->Style() != bsSolid) SetBkColor(C->Handle(), COLORREF(ColorToRGB(orgC)));
            C->FillRect(R);
            return true;
        }
        case sfBitmap:
        case sfBitmapList: {
            TBitmap* B = CurrentBitmap();
            if (B->Empty()) {
                FillInner();
                return false;
            }
            const unsigned Flags = FOptions.Contains(foQuickDraw) ? 0 : wdRealizePalette;
            switch (TileMode()) {
                case tmNone: {
                    FillInner();
                    TRect Place;
                    WendoAlignRect(FAlignment, TRect(0, 0, B->Width(), B->Height()), R, Place);
                    Place = TRect(Place.Left + FOffsetX, Place.Top + FOffsetY, Place.Right + FOffsetX, Place.Bottom + FOffsetY);
                    C->Draw(Place.Left, Place.Top, B);
                    break;
                }
                case tmCenter:
                    FillInner();
                    WendoDrawBitmap(C, R, B, Drawn, clNone, Flags | wdCenter);
                    break;
                case tmStretch: WendoDrawBitmap(C, R, B, Drawn, clNone, Flags | wdStretch); break;
                case tmTile: WendoDrawBitmap(C, R, B, Drawn, clNone, Flags | wdTile); break;
                case tmVerticalTile:
                case tmHorizontalTile: {
                    // A strip stretched across the area in one direction, then tiled in the other.
                    const bool Vertical = TileMode() == tmVerticalTile;
                    TBitmap Strip;
                    Strip.SetPixelFormat(pf24bit);
                    Strip.SetSize(Vertical ? R.Width() : B->Width(), Vertical ? B->Height() : R.Height());
                    Strip.Canvas()->StretchDraw(TRect(0, 0, Strip.Width(), Strip.Height()), B);
                    WendoDrawBitmap(C, R, &Strip, Drawn, clNone, Flags | wdTile);
                    break;
                }
            }
            return true;
        }
        case sfGradient: {
            const unsigned Flags = (FOptions.Contains(foGrUseBitmap) ? wgOffscreen : 0) |
                                   (Gradient()->PaletteRealize() ? wgRealizePalette : 0);
            WendoGradientFill(C, R, Gradient()->Style(), 0, Flags, Gradient()->Palette(), Gradient()->ColorList());
            return true;
        }
        case sfPng:
            if (TileMode() != tmNone && TileMode() != tmStretch) return false;
            C->StretchDraw(R, Png());
            return true;
    }
    return false;
}

bool TWendoFillObject::FillCanvas(TCanvas* aCanvas, const TRect& aRect, TColor orgC) {
    if (!aCanvas) return false;
    if (FAlphaLevel == 255 || aRect.Width() < 1 || aRect.Height() < 1) return PaintStyle(aCanvas, aRect, orgC);
    TBitmap Scratch;
    Scratch.SetPixelFormat(pf24bit);
    Scratch.SetSize(aRect.Width(), aRect.Height());
    // The scratch starts as what lies under the area, so unpainted parts keep it.
    BitBlt(Scratch.Canvas()->Handle(), 0, 0, aRect.Width(), aRect.Height(), aCanvas->Handle(), aRect.Left,
           aRect.Top, SRCCOPY);
    const TRect R(0, 0, aRect.Width(), aRect.Height());
    if (!PaintStyle(Scratch.Canvas(), R, orgC)) return false;
    WendoBlendDC(aCanvas->Handle(), aRect, Scratch.Canvas()->Handle(), true, FAlphaLevel, R);
    return true;
}

bool TWendoFillObject::ClipFill(TCanvas* aCanvas, const TRect& aRect, TColor orgC, int pos) {
    if (Style() == sfGradient && FOptions.Contains(foGrUseBitmap)) return FillCanvas(aCanvas, aRect, orgC);
    TRect Clip = aRect;
    if (pos) {
        const int DX = int16_t(pos & 0xFFFF), DY = int16_t(pos >> 16 & 0xFFFF);
        Clip = TRect(Clip.Left + DX, Clip.Top + DY, Clip.Right + DX, Clip.Bottom + DY);
    }
    HDC DC = aCanvas->Handle();
    HRGN Region = CreateRectRgn(Clip.Left, Clip.Top, Clip.Right, Clip.Bottom);
    SelectClipRgn(DC, Region);
    bool Result = false;
    try {
        Result = FillCanvas(aCanvas, aRect, orgC);
    } catch (...) {
        SelectClipRgn(DC, nullptr);
        DeleteObject(Region);
        throw;
    }
    SelectClipRgn(DC, nullptr);
    DeleteObject(Region);
    return Result;
}
