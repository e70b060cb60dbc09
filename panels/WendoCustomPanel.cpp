// The panel layers: background mapping through the border, the bevel frame, and the back buffer
// transparent children copy their background from.
#include "panels/WendoCustomPanel.h"
#include "host/vcl/ControlsMessages.h"
#include "panels/WendoFaceController.h"
#include "panels/WendoThemes.h"

namespace {
// The list's image tiled over R; a class library list's image is fetched and drawn transparently.
void DrawImageListTiled(TCustomImageList* List, int ListIndex, int Index, TCanvas* Canvas, const TRect& R) {
    constexpr unsigned Tiled = 0x20 | 0x1000;
    if (!WendoImageListValid(List, ListIndex, Index)) return;
    if (auto* L = dynamic_cast<TWendoCustomImageList*>(List)) {
        L->DrawExt(Canvas, R, Tiled, ListIndex, Index);
        return;
    }
    TBitmap Image;
    WendoImageListGetBitmap(List, ListIndex, Index, &Image);
    if (Image.Empty()) return;
    TRect Drawn;
    WendoDrawBitmap(Canvas, R, &Image, Drawn, Image.TransparentColor(), Tiled);
}
}  // namespace

// ---- TWendoCustomPanel

TWendoCustomPanel::TWendoCustomPanel(TComponent* AOwner) : TWendoCustomControl(AOwner) {
    TControlStyle S = ControlStyle();
    S.Include(csAcceptsControls);
    S.Include(csReplicatable);
    SetControlStyle(S);
}

bool TWendoCustomPanel::BackBitmapCheck() { return WendoBackBitmapCheck(this); }

TBitmap* TWendoCustomPanel::BackBitmap() {
    if (!BackBitmapCheck()) return nullptr;
    TBitmap* B = WendoBackBitmap(this);
    if (B && GetBackFX()->Enabled()) B->SetPixelFormat(pf24bit);
    return B;
}

TPoint TWendoCustomPanel::BackMapPoint(const TPoint& aValue) {
    if (!TWendoCustomPanel::BackBitmapCheck()) return aValue;
    TPoint P = WendoBackMapPoint(this, aValue);
    if (Width() != ClientWidth()) P.X += (Width() - ClientWidth()) / 2;
    if (Height() != ClientHeight()) P.Y += (Height() - ClientHeight()) / 2;
    return P;
}

bool TWendoCustomPanel::BackDrawArea(TCanvas* Canvas, TRect& dest, TPoint& src, Word flags) {
    bool Result = TWendoCustomControl::BackDrawArea(Canvas, dest, src, flags);
    const auto St = ComponentState();
    if (St.Contains(csLoading) || St.Contains(csDestroying)) return Result;
    TBitmap* Back = TWendoCustomPanel::BackBitmap();
    if (!Back) return Result;
    const TPoint P = TWendoCustomPanel::BackMapPoint(TPoint(0, 0));
    const TRect A(P.X, P.Y, P.X + ClientWidth(), P.Y + ClientHeight());
    TRect S(dest.Left + src.X + P.X, dest.Top + src.Y + P.Y, dest.Right + src.X + P.X, dest.Bottom + src.Y + P.Y);
    TWendoBitmapEffectObject* FX = GetBackFX();
    if (!FX->Enabled() || FFwdBackFX) {
        BitBlt(Canvas->Handle(), dest.Left, dest.Top, dest.Width(), dest.Height(), Back->Canvas()->Handle(), S.Left,
               S.Top, SRCCOPY);
        return true;
    }
    S = TRect(S.Left - P.X, S.Top - P.Y, S.Right - P.X, S.Bottom - P.Y);
    if (FX->BufferValid() && FX->BufferBitmap()) {
        BitBlt(Canvas->Handle(), dest.Left, dest.Top, dest.Width(), dest.Height(),
               FX->BufferBitmap()->Canvas()->Handle(), S.Left, S.Top, SRCCOPY);
        return true;
    }
    TBitmap Scratch;
    Scratch.SetPixelFormat(pf24bit);
    Scratch.SetSize(A.Width() + 2, A.Height() + 2);
    Back->SetPixelFormat(pf24bit);
    FX->DrawCutRect2(Back, A, TRect(0, 0, A.Width(), A.Height()), &Scratch);
    BitBlt(Canvas->Handle(), dest.Left, dest.Top, dest.Width(), dest.Height(), Scratch.Canvas()->Handle(), S.Left,
           S.Top, SRCCOPY);
    return true;
}

void TWendoCustomPanel::DispatchMessage(TMessage& Message) {
    TWendoCustomControl::DispatchMessage(Message);
    if (Message.Msg == WM_SIZE) GetBackFX()->DestroyBuffer();
    else if (Message.Msg == WM_MOVE && HasBackground()) BackUpdate();
}

// ---- TWendoCustomBevelPanel

TWendoCustomBevelPanel::TWendoCustomBevelPanel(TComponent* AOwner) : TWendoCustomPanel(AOwner) {
    FBevel = CreateBevel();
    FBevel->SetSupportWindowsMode(true);
    FBevel->OnChange = [this](TObject* S) { GetChange(S); };
}

TWendoCustomBevelPanel::~TWendoCustomBevelPanel() { FBevel->OnChange = nullptr; }

std::unique_ptr<TWendoBevel> TWendoCustomBevelPanel::CreateBevel() { return std::make_unique<TWendoBevel>(this); }

TWendoBevel* TWendoCustomBevelPanel::GetBevel() const {
    TWendoBevel* B = TWendoCustomPanel::GetBevel();
    return B ? B : FBevel.get();
}

bool TWendoCustomBevelPanel::GetEmpty() const {
    TWendoBevel* B = GetBevel();
    return B->BevelExtend() == 0 && B->Mode() != bmWindows;
}

void TWendoCustomBevelPanel::GetGripRect(TRect& R) {
    R = GetBevel()->ClientRect(ClientRect());
    R.Left = R.Right - GetSystemMetrics(SM_CXHSCROLL);
    R.Top = R.Bottom - GetSystemMetrics(SM_CYVSCROLL);
}

void TWendoCustomBevelPanel::AlignControls(TControl* AControl, TRect& Rect) {
    Rect = GetBevel()->ClientRect(Rect);
    TWendoCustomPanel::AlignControls(AControl, Rect);
}

void TWendoCustomBevelPanel::CreateParams(TCreateParams& Params) {
    TWendoCustomPanel::CreateParams(Params);
    if (GetBevel()->Mode() != bmWindows) return;
    if (FCtl3D) Params.ExStyle |= WS_EX_CLIENTEDGE;
    else Params.Style |= WS_BORDER;
    if (IsThemed()) {
        Params.ExStyle &= ~WS_EX_CLIENTEDGE;
        Params.Style &= ~WS_BORDER;
    }
}

void TWendoCustomBevelPanel::GetChange(TObject* Sender) {
    if (Busy()) return;
    if (Sender != FBevel.get()) {
        TWendoCustomPanel::GetChange(Sender);
        return;
    }
    if (FNoHandleUpdate || !FBevel->ModeChanging()) Refresh();
    else if (HandleAllocated()) RecreateWnd();
}

void TWendoCustomBevelPanel::SetTransparent(bool Value) {
    if (FTransparent == Value) return;
    FTransparent = Value;
    if (UpdateOpaque()) Perform(CM_TRANSPARENTCHANGED);
    GetChange(nullptr);
}

void TWendoCustomBevelPanel::DoThemeChanged() {
    const auto St = ComponentState();
    if (St.Contains(csLoading) || St.Contains(csReading)) return;
    for (int I = 0; I < ControlCount(); ++I) Controls(I)->Perform(WM_THEMECHANGED);
    if (HandleAllocated()) RecreateWnd();
}

void TWendoCustomBevelPanel::DoEnter() {
    if ((!Focused() && FFlat) || FFaceController) DrawActiveBorder();
    TWendoCustomPanel::DoEnter();
}

void TWendoCustomBevelPanel::DoMouseEnter() {
    FMouseAbove = true;
    if (!Focused() && FFlat && !FEntered) DrawActiveBorder();
    TWendoCustomPanel::DoMouseEnter();
}

void TWendoCustomBevelPanel::DrawActiveBorder() {
    if (GetBevel()->Mode() == bmWindows) {
        TWendoCustomPanel::DrawActiveBorder();
        return;
    }
    GetBevel()->PaintBevel(Canvas(), ClientRect(), FTransparent);
}

void TWendoCustomBevelPanel::DrawInactiveBorder() {
    if (FFaceController && FFaceController->GetBevel(this)) {
        FFaceController->GetBevel(this)->PaintBevel(Canvas(), ClientRect(), true);
        return;
    }
    if (Focused() || !FFlat || FMouseAbove) return;
    if (GetBevel()->Mode() == bmWindows) {
        TWendoCustomPanel::DrawInactiveBorder();
        return;
    }
    const int E = GetBevel()->BevelExtend(), Er = GetBevel()->BevelExtendRight();
    const int W = Width(), H = Height();
    FillBackRect(TRect(0, 0, W, E));
    FillBackRect(TRect(0, E, E, H));
    FillBackRect(TRect(E, H - Er - 1, W, H));
    FillBackRect(TRect(W - Er, E, W, H - Er));
}

void TWendoCustomBevelPanel::PaintGrip() {
    if (!FShowGrip) return;
    TRect G;
    GetGripRect(G);
    if (IsThemed()) {
        TThemedElementDetails D;
        D.Element = teStatus;
        D.Part = 3;   // the size-grip part of the status element
        WendoThemeServices()->DrawElement(EffectiveThemeMode(), Canvas()->Handle(), D, G);
    } else {
        DrawFrameControl(Canvas()->Handle(), &G, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    }
}

void TWendoCustomBevelPanel::Paint() {
    PaintBackground();
    const bool Designing = ComponentState().Contains(csDesigning);
    if (Designing && GetEmpty() && !FShowGrip) {
        DrawDesignFrame();
        return;
    }
    const bool FCBevel = FFaceController && FFaceController->GetBevel(this);
    if (Focused() || !FFlat || Designing || FCBevel) GetBevel()->PaintBevel(Canvas(), ClientRect(), FTransparent);
    else DrawInactiveBorder();
    PaintGrip();
}

void TWendoCustomBevelPanel::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case CM_BEVELCHANGED:
            if (FBevel->SupportWindowsMode() && HandleAllocated()) RecreateWnd();
            return;
        case CM_CTL3DCHANGED:
            if (GetBevel()->Mode() == bmWindows && !IsThemed() && HandleAllocated()) RecreateWnd();
            TWendoCustomPanel::DispatchMessage(Message);
            return;
        default: TWendoCustomPanel::DispatchMessage(Message);
    }
}

// ---- TWendoCustomParentPanel

TWendoCustomParentPanel::TWendoCustomParentPanel(TComponent* AOwner) : TWendoCustomBevelPanel(AOwner) {}

TWendoCustomParentPanel::~TWendoCustomParentPanel() = default;

bool TWendoCustomParentPanel::GrandparentCondition() const {
    return FFDSupport && FTransparent && Parent() && Parent()->Parent();
}

IWendoBackground* TWendoCustomParentPanel::Grandparent() const {
    if (!GrandparentCondition()) return nullptr;
    auto* G = dynamic_cast<IWendoBackground*>(Parent()->Parent());
    return G && G->BackBitmapCheck() ? G : nullptr;
}

bool TWendoCustomParentPanel::BufferCovers() const {
    if (!FBack) return false;
    const TRect C = ClientRect();
    const TRect B(0, 0, FBack->Width(), FBack->Height());
    return B.Contains(C.TopLeft()) && B.Contains(C.BottomRight());
}

void TWendoCustomParentPanel::SetFDSupport(bool Value) {
    FFDSupport = Value;
    if (!ComponentState().Contains(csLoading) && !ComponentState().Contains(csDesigning)) BackUpdate();
}

bool TWendoCustomParentPanel::HasBackground() { return FBack != nullptr || BackBitmapCheck(); }

bool TWendoCustomParentPanel::BackBitmapCheck() {
    if (!GetTransparent()) return FBack != nullptr;
    if (Grandparent()) return true;
    return TWendoCustomPanel::BackBitmapCheck();
}

TBitmap* TWendoCustomParentPanel::BackBitmap() {
    if (IWendoBackground* G = Grandparent())
        if (TBitmap* B = G->BackBitmap()) return B;
    if (FBack) return FBack.get();
    return TWendoCustomPanel::BackBitmap();
}

TPoint TWendoCustomParentPanel::BackMapPoint(const TPoint& aValue) {
    // The point offset by the panel's and its parent's positions in the grandparent's background.
    if (Grandparent()) return WendoBackMapPoint(Parent(), TPoint(aValue.X + Left(), aValue.Y + Top()));
    if (!FBack) return TWendoCustomPanel::BackMapPoint(aValue);
    return aValue;
}

bool TWendoCustomParentPanel::BackDrawArea(TCanvas* Canvas, TRect& dest, TPoint& src, Word flags) {
    if (Loading()) return false;
    if (IWendoBackground* G = Grandparent()) {
        TPoint Mapped = BackMapPoint(src);
        if (G->BackDrawArea(Canvas, dest, Mapped, 0)) return true;
    }
    if (!FBack) return TWendoCustomPanel::BackDrawArea(Canvas, dest, src, flags);
    TRect R;
    TPoint Origin;
    if (dest == ClientRect()) {
        GetClipBox(Canvas->Handle(), &R);
        Origin = R.TopLeft();
    } else {
        R = dest;
        Origin = TPoint(dest.Left + src.X, dest.Top + src.Y);
    }
    BitBlt(Canvas->Handle(), R.Left, R.Top, R.Width(), R.Height(), FBack->Canvas()->Handle(), Origin.X, Origin.Y,
           SRCCOPY);
    return true;
}

void TWendoCustomParentPanel::BackUpdate() {
    if (FFwdBackFX) UpdateBack(true);
    TWendoCustomBevelPanel::BackUpdate();
}

bool TWendoCustomParentPanel::GetEmpty() const { return TWendoCustomBevelPanel::GetEmpty() && IMLEmpty(); }

HPALETTE TWendoCustomParentPanel::GetPalette() const {
    return IMLEmpty() ? nullptr : WendoImageListPalette(ImageList(), ListIndex());
}

void TWendoCustomParentPanel::PaintBackground() {
    if (HasBackground()) {
        TRect R = ClientRect();
        TPoint P(0, 0);
        if (BackDrawArea(Canvas(), R, P, 0)) return;
    }
    TWendoCustomBevelPanel::PaintBackground();
}

void TWendoCustomParentPanel::ImageListChange(TObject* Sender) {
    GetChange(Sender);
    BackUpdate();
}

void TWendoCustomParentPanel::GetChange(TObject* Sender) {
    if (Busy()) return;
    UpdateBack(true);
    if (Sender == FBevel.get()) Perform(CM_BEVELCHANGED);
    Invalidate();
}

void TWendoCustomParentPanel::UpdateBack(bool Force) {
    const bool T = GetTransparent();
    if ((IMLEmpty() && !T) || (T && !(GetBackFX()->Enabled() && FFwdBackFX))) {
        FBack.reset();
        FNeedInvalidate = true;
        return;
    }
    if (!FBack) FBack = std::make_unique<TBitmap>();
    else if (!Force && BufferCovers()) return;
    FBack->SetSize(Width(), Height());
    if (!T || !FFwdBackFX) {
        DrawImageListTiled(FImageList, FListIndex, FIndex, FBack->Canvas(), TRect(0, 0, Width(), Height()));
        return;
    }
    FBack.reset();
    if (!BackBitmap()) return;
    TBitmap Scratch(Width() + 1, Height() + 1);
    TRect R = ClientRect();
    TPoint P(0, 0);
    BackDrawArea(Scratch.Canvas(), R, P, 0);
    FBack = std::make_unique<TBitmap>();
    FBack->Assign(&Scratch);
}

void TWendoCustomParentPanel::Loaded() {
    TWendoCustomBevelPanel::Loaded();
    UpdateBack(true);
}

void TWendoCustomParentPanel::Notification(TComponent* AComponent, TOperation Operation) {
    const bool List = Operation == opRemove && AComponent == FImageList;
    TWendoCustomBevelPanel::Notification(AComponent, Operation);
    if (List) FNeedInvalidate = true;
}

void TWendoCustomParentPanel::Paint() {
    if (Loading()) return;
    PaintBackground();
    if (!GetEmpty()) FBevel->PaintBevel(Canvas(), ClientRect(), true);
    else if (ComponentState().Contains(csDesigning)) DrawDesignFrame();
}

void TWendoCustomParentPanel::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case CM_PARENTBACKCHANGED:
            if (!Busy() && GrandparentCondition()) BackUpdate();
            return;
        case WM_SIZE:
            if (!Loading()) UpdateBack(false);
            TWendoCustomBevelPanel::DispatchMessage(Message);
            return;
        default: TWendoCustomBevelPanel::DispatchMessage(Message);
    }
}
