// The alpha object and the bitmap effect object: which effects run, on which rectangle and in
// which order; the pixel arithmetic is the bitmap pixel routines'.
#include "panels/WendoBitmapEffect.h"
#include <cstdio>
#include "panels/WendoBmp.h"

namespace {
void Copy(TBitmap* Source, const TRect& SourceRect, TBitmap* Target, const TPoint& At) {
    BitBlt(Target->Canvas()->Handle(), At.X, At.Y, SourceRect.Width(), SourceRect.Height(),
           Source->Canvas()->Handle(), SourceRect.Left, SourceRect.Top, SRCCOPY);
}

TRect Whole(TBitmap* B) { return TRect(0, 0, B->Width(), B->Height()); }
}  // namespace

// ---- alpha object

TWendoAlphaObject::TWendoAlphaObject(TPersistent* AOwner)
    : TWendoObject(AOwner), FFillObject(std::make_unique<TWendoFillObject>(nullptr)) {
    FFillObject->OnChange = [this](TObject*) { Change(); };
}

TWendoAlphaObject::~TWendoAlphaObject() { FFillObject->OnChange = nullptr; }

void TWendoAlphaObject::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TWendoAlphaObject*>(Source);
    if (!S) {
        TWendoObject::Assign(Source);
        return;
    }
    if (S == this) return;
    const bool Was = IsUpdating();
    BeginUpdate();
    FFillObject->Assign(S->FFillObject.get());
    if (!Was) EndUpdate(false);
    FTransparent = S->FTransparent;
    FStrength = S->FStrength;
    FImageIndex = S->FImageIndex;
    FListIndex = S->FListIndex;
    FImageList = S->FImageList;
}

String TWendoAlphaObject::GetSetStr() const {
    const TWendoFillStyle St = FFillObject->Style();
    if (St == sfNone) return u"{Disabled}";
    const char* Kind = St == sfBrush ? "brush" : (St == sfBitmap || St == sfBitmapList) ? "bmp"
                       : St == sfGradient                                           ? "grad"
                                                                                    : "";
    char Buf[64];
    std::snprintf(Buf, sizeof Buf, "{Enabled (%s), strength: %.3f}", Kind, double(FStrength));
    return Utf8ToString(Buf);
}

void TWendoAlphaObject::SetImageList(TCustomImageList* Value) {
    FImageList = Value;
    RefreshList();
}

void TWendoAlphaObject::SetImageIndex(int Value) {
    FImageIndex = Value;
    RefreshList();
}

void TWendoAlphaObject::SetListIndex(int Value) {
    FListIndex = Value;
    RefreshList();
}

void TWendoAlphaObject::SetStrength(float Value) {
    if (FStrength == Value) return;
    FStrength = Value;
    Change();
}

void TWendoAlphaObject::RefreshList() {
    if (!FImageList || !WendoImageListValid(FImageList, FListIndex, FImageIndex))
        FFillObject->ListBitmap()->SetSize(0, 0);
    else
        WendoImageListGetBitmap(FImageList, FListIndex, FImageIndex, FFillObject->ListBitmap());
    Change();
}

void TWendoAlphaObject::AlphaBlend(TBitmap* Target) {
    if (FFillObject->Style() == sfNone || !Target || Target->Width() < 1 || Target->Height() < 1) return;
    TBitmap Scratch;
    Scratch.SetPixelFormat(pf24bit);
    Scratch.SetSize(Target->Width(), Target->Height());
    FFillObject->FillCanvas(Scratch.Canvas(), Whole(&Scratch), clWhite);
    if (!FFillObject->Bitmap()->Empty()) Scratch.SetTransparentColor(FFillObject->Bitmap()->TransparentColor());
    Target->SetPixelFormat(pf24bit);
    WendoBmpAlphaBlend(&Scratch, Target, Whole(Target), TPoint(0, 0), Target, FStrength, TPoint(0, 0));
}

void TWendoAlphaObject::ControlBlend(TBitmap* OriginalBack, const TRect& ControlsRect, const TRect& Src,
                                     TBitmap* Target, const TRect& DestinationRect) {
    TBitmap Scratch;
    Scratch.SetPixelFormat(pf24bit);
    Scratch.SetSize(ControlsRect.Width(), ControlsRect.Height());
    Copy(OriginalBack, ControlsRect, &Scratch, TPoint(0, 0));
    AlphaBlend(&Scratch);
    StretchBlt(Target->Canvas()->Handle(), DestinationRect.Left, DestinationRect.Top, DestinationRect.Width(),
               DestinationRect.Height(), Scratch.Canvas()->Handle(), Src.Left, Src.Top, Src.Width(), Src.Height(),
               SRCCOPY);
}

// ---- effect object

TWendoBitmapEffectObject::TWendoBitmapEffectObject(TPersistent* AOwner)
    : TWendoObject(AOwner), FAlphaObject(std::make_unique<TWendoAlphaObject>(nullptr)) {
    FAlphaObject->OnChange = [this](TObject*) { Change(); };
}

TWendoBitmapEffectObject::~TWendoBitmapEffectObject() { FAlphaObject->OnChange = nullptr; }

void TWendoBitmapEffectObject::Change() {
    FBufferValid = false;
    TWendoObject::Change();
}

void TWendoBitmapEffectObject::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TWendoBitmapEffectObject*>(Source);
    if (!S) {
        TWendoObject::Assign(Source);
        return;
    }
    if (S == this) return;
    FFlipVert = S->FFlipVert;
    FFlipHoriz = S->FFlipHoriz;
    FGrayScale = S->FGrayScale;
    FInvert = S->FInvert;
    FBrightness = S->FBrightness;
    SetBuffered(S->FBuffered);
    FAlphaObject->Assign(S->FAlphaObject.get());
    Change();
}

String TWendoBitmapEffectObject::GetSetStr() const {
    String R;
    auto Add = [&R](const char16_t* S) {
        if (!R.empty()) R += u",";
        R += S;
    };
    if (FAlphaObject->Enabled()) Add(u"alpha");
    if (FFlipVert) Add(u"FV");
    if (FFlipHoriz) Add(u"FH");
    if (FGrayScale) Add(u"GS");
    if (FInvert) Add(u"INV");
    if (FBrightness != 0) Add(u"B");
    return u"{" + (R.empty() ? String(u"Disabled") : R) + u"}";
}

void TWendoBitmapEffectObject::SetFlag(bool& Field, bool Value) {
    if (Field == Value) return;
    Field = Value;
    Change();
}

void TWendoBitmapEffectObject::SetBrightness(int Value) {
    Value = std::clamp(Value, -255, 255);
    if (FBrightness == Value) return;
    FBrightness = TWendoBrightness(Value);
    Change();
}

void TWendoBitmapEffectObject::SetBuffered(bool Value) {
    if (FBuffered == Value) return;
    FBuffered = Value;
    FBufferValid = false;
    if (Value)
        FBitmap = std::make_unique<TBitmap>();
    else
        FBitmap.reset();
    Change();
}

bool TWendoBitmapEffectObject::Enabled() const {
    return FFlipVert || FFlipHoriz || FGrayScale || FInvert || FAlphaObject->Enabled() || FBrightness != 0;
}

bool TWendoBitmapEffectObject::DrawBuffer(TBitmap* Target) {
    if (!FBuffered || !FBufferValid || !FBitmap) return false;
    Copy(FBitmap.get(), Whole(FBitmap.get()), Target, TPoint(0, 0));
    return true;
}

void TWendoBitmapEffectObject::FillBuffer(TBitmap* Target) {
    if (!FBuffered || !FBitmap) return;
    FBitmap->SetPixelFormat(Target->PixelFormat());
    FBitmap->SetSize(Target->Width(), Target->Height());
    Copy(Target, Whole(Target), FBitmap.get(), TPoint(0, 0));
    FBufferValid = true;
}

void TWendoBitmapEffectObject::Draw(TBitmap* Target) {
    if (!Target || DrawBuffer(Target)) return;
    const TRect R = Whole(Target);
    const TPoint O(0, 0);
    if (Enabled() && Target->PixelFormat() != pf24bit && Target->PixelFormat() != pf32bit)
        Target->SetPixelFormat(pf24bit);
    if (FFlipVert) WendoBmpFlipVertical(Target, R, Target, O);
    if (FFlipHoriz) WendoBmpFlipHorizontal(Target, R, Target, O);
    if (FGrayScale) WendoBmpGrayScale(Target, R, Target, O);
    if (FInvert) WendoBmpInvert(Target, R, Target, O);
    if (FBrightness != 0) WendoBmpBrightness(Target, R, Target, O, FBrightness);
    FAlphaObject->AlphaBlend(Target);
    FillBuffer(Target);
}

void TWendoBitmapEffectObject::DrawCopy(TBitmap* Source, TBitmap* Target) {
    Copy(Source, Whole(Source), Target, TPoint(0, 0));
    Draw(Target);
}

void TWendoBitmapEffectObject::DrawCopyFromRect(TBitmap* Source, const TRect& SourceRect, TBitmap* Target) {
    Copy(Source, SourceRect, Target, TPoint(0, 0));
    Draw(Target);
}

void TWendoBitmapEffectObject::DrawCopyRect(TBitmap* Source, const TRect& SourceRect, TBitmap* Target,
                                            const TPoint& TargetPt) {
    if (DrawBuffer(Target)) return;
    Copy(Source, SourceRect, Target, TargetPt);
    // Each effect works on the result of the one before, so that several of them compose.
    const TRect At(TargetPt.X, TargetPt.Y, TargetPt.X + SourceRect.Width(), TargetPt.Y + SourceRect.Height());
    if (FFlipVert) WendoBmpFlipVertical(Target, At, Target, TargetPt);
    if (FFlipHoriz) WendoBmpFlipHorizontal(Target, At, Target, TargetPt);
    if (FGrayScale) WendoBmpGrayScale(Target, At, Target, TargetPt);
    if (FInvert) WendoBmpInvert(Target, At, Target, TargetPt);
    if (FBrightness != 0) WendoBmpBrightness(Target, At, Target, TargetPt, FBrightness);
    FillBuffer(Target);
}

void TWendoBitmapEffectObject::DrawCutRect(TBitmap* Source, const TRect& SourceRect, const TRect& TargetRect,
                                           TBitmap* Target) {
    TBitmap Scratch;
    Scratch.SetPixelFormat(pf24bit);
    Scratch.SetSize(SourceRect.Width(), SourceRect.Height());
    Copy(Source, SourceRect, &Scratch, TPoint(0, 0));
    Draw(&Scratch);
    TRect Clip;
    GetClipBox(Target->Canvas()->Handle(), &Clip);
    Copy(Source, TRect(SourceRect.Left, SourceRect.Top, SourceRect.Left + Clip.Width(), SourceRect.Top + Clip.Height()),
         Target, TPoint(Clip.Left, Clip.Top));
    Copy(&Scratch, TargetRect, Target, TPoint(TargetRect.Left, TargetRect.Top));
}

void TWendoBitmapEffectObject::DrawCutRect2(TBitmap* Source, const TRect& SourceRect, const TRect& TargetRect,
                                            TBitmap* Target) {
    if (DrawBuffer(Target)) return;
    Copy(Source, SourceRect, Target, TPoint(0, 0));
    if (Target->PixelFormat() != pf24bit && Target->PixelFormat() != pf32bit) Target->SetPixelFormat(pf24bit);
    const TPoint At(TargetRect.Left, TargetRect.Top);
    if (FFlipVert) WendoBmpFlipVertical(Target, TargetRect, Target, At);
    if (FFlipHoriz) WendoBmpFlipHorizontal(Target, TargetRect, Target, At);
    if (FGrayScale) WendoBmpGrayScale(Target, TargetRect, Target, At);
    if (FInvert) WendoBmpInvert(Target, TargetRect, Target, At);
    if (FBrightness != 0) WendoBmpBrightness(Target, TargetRect, Target, At, FBrightness);
    TWendoFillObject* Fill = FAlphaObject->FillObject();
    if (Fill->Style() != sfNone) {
        TBitmap Scratch;
        Scratch.SetPixelFormat(pf24bit);
        Scratch.SetSize(SourceRect.Width() + 2, SourceRect.Height() + 2);
        Fill->FillCanvas(Scratch.Canvas(), Whole(&Scratch), clWhite);
        WendoBmpAlphaBlend(&Scratch, Target, TargetRect, At, Target, FAlphaObject->Strength(), At);
    }
    FillBuffer(Target);
}
