// The windowed-control bases: update counter, hover, theme mode, transparency, image-list link,
// background effects, face controller, flat borders and the hit test that moves and sizes.
#include "panels/WendoControl.h"
#include "host/vcl/ControlsMessages.h"
#include "host/vcl/Forms.h"
#include "panels/WendoFaceController.h"
#include "panels/WendoThemes.h"

// ---- TWendoBaseCustomControl

TWendoBaseCustomControl::TWendoBaseCustomControl(TComponent* AOwner) : TCustomControl(AOwner) {}

void TWendoBaseCustomControl::SetHint(const TWendoString& Value) {
    FHint = Value;
    TControl::SetHint(Value);
}

void TWendoBaseCustomControl::EndUpdate(bool repaint) {
    if (FUpdateCount > 0) --FUpdateCount;
    if (FUpdateCount == 0 && repaint) GetChange(nullptr);
}

bool TWendoBaseCustomControl::Busy() const {
    const auto S = ComponentState();
    return S.Contains(csLoading) || S.Contains(csReading) || S.Contains(csDestroying);
}

void TWendoBaseCustomControl::GetChange(TObject*) {
    if (FNeedInvalidate) Invalidate();
}

void TWendoBaseCustomControl::DoMouseEnter() {
    if (OnMouseEnter) OnMouseEnter(this);
}

void TWendoBaseCustomControl::DoMouseExit() {
    if (OnMouseExit) OnMouseExit(this);
}

void TWendoBaseCustomControl::MouseEnter() {
    TCustomControl::MouseEnter();
    DoMouseEnter();
}

void TWendoBaseCustomControl::MouseLeave() {
    TCustomControl::MouseLeave();
    DoMouseExit();
}

// ---- TWendoCustomControl

TWendoCustomControl::TWendoCustomControl(TComponent* AOwner)
    : TWendoBaseCustomControl(AOwner), FBackFX(std::make_unique<TWendoBitmapEffectObject>(nullptr)) {
    BeginUpdate();
    SetColor(clBtnFace);
    SetBounds(Left(), Top(), 100, 40);
    SetTabStop(false);
    FChangeLink = std::make_unique<TChangeLink>();
    FChangeLink->OnChange = [this](TObject* S) { ImageListChange(S); };
    FBackFX->OnChange = [this](TObject* S) { GetChange(S); };
    TControlStyle St = ControlStyle();
    St.Exclude(csOpaque);
    St.Include(csParentBackground);
    SetControlStyle(St);
    EndUpdate(false);
}

TWendoCustomControl::~TWendoCustomControl() {
    if (FFaceController) {
        FFaceController->UnregisterControl(this);
        FFaceController->RemoveFreeNotification(this);
        FFaceController = nullptr;
    }
    if (FImageList) FImageList->UnRegisterChanges(FChangeLink.get());
    FBackFX->OnChange = nullptr;
}

TWendoThemeMode TWendoCustomControl::EffectiveThemeMode() const {
    return FThemeGlobalMode && WendoApplication ? WendoApplication->ThemeGlobalMode() : FThemeMode;
}

bool TWendoCustomControl::IsThemed() const {
    const TWendoThemeMode M = EffectiveThemeMode();
    return M != ttmNone && WendoThemeServices()->ThemesEnabled(M);
}

void TWendoCustomControl::SetFaceController(TWendoFaceController* Value) {
    if (Value == FFaceController) return;
    if (FFaceController) {
        FFaceController->UnregisterControl(this);
        FFaceController->RemoveFreeNotification(this);
    }
    FFaceController = Value;
    if (FFaceController) {
        FFaceController->FreeNotification(this);
        FFaceController->RegisterControl(this);
    }
    // The look of the new controller's state is rendered, not only repainted.
    if (!Busy()) GetChange(nullptr);
}

void TWendoCustomControl::TellFaceController() {
    if (FFaceController) FFaceController->StateChanged(this);
}

void TWendoCustomControl::DefineProperties(TFiler* Filer) {
    TWendoBaseCustomControl::DefineProperties(Filer);
    WendoDefineControlProperties(
        Filer, InternalRef(), [this](const String& Ref) { ReadInternal(Ref); }, [this](bool V) { ReadCtlXP(V); });
}

void TWendoCustomControl::SetImageList(TCustomImageList* Value) {
    if (FImageList == Value) return;
    if (FImageList) {
        FImageList->UnRegisterChanges(FChangeLink.get());
        FImageList->RemoveFreeNotification(this);
    }
    FImageList = Value;
    if (FImageList) {
        FImageList->RegisterChanges(FChangeLink.get());
        FImageList->FreeNotification(this);
    }
    ImageListChange(nullptr);
}

void TWendoCustomControl::SetIndex(int Which, int Value) {
    int& Field = Which == 0 ? FIndex : FListIndex;
    if (Value < 0 || Value == Field) return;
    Field = Value;
    if (FImageList) ImageListChange(nullptr);
}

bool TWendoCustomControl::IMLEmpty() const { return !FImageList || !WendoImageListValid(FImageList, FListIndex, FIndex); }

void TWendoCustomControl::SetBackFXPass(bool Value) {
    if (FFwdBackFX == Value) return;
    FFwdBackFX = Value;
    BackFXChanged();
}

void TWendoCustomControl::SetTransparent(bool Value) {
    if (FTransparent == Value) return;
    FTransparent = Value;
    if (UpdateOpaque() && !IsUpdating()) Perform(CM_TRANSPARENTCHANGED);
    GetChange(nullptr);
}

void TWendoCustomControl::SetFlat(bool Value) {
    if (FFlat == Value) return;
    FFlat = Value;
    Invalidate();
}

void TWendoCustomControl::SetCtl3D(bool Value) {
    if (FCtl3D == Value) return;
    FCtl3D = Value;
    Perform(CM_CTL3DCHANGED);
}

void TWendoCustomControl::SetShowGrip(bool Value) {
    if (FShowGrip == Value) return;
    FShowGrip = Value;
    Invalidate();
}

void TWendoCustomControl::SetParentBackground(bool Value) {
    if (ParentBackground() == Value) return;
    TControlStyle S = ControlStyle();
    if (Value) S.Include(csParentBackground);
    else S.Exclude(csParentBackground);
    SetControlStyle(S);
    if (UpdateOpaque() && !IsUpdating()) Perform(CM_TRANSPARENTCHANGED);
}

void TWendoCustomControl::SetThemeMode(TWendoThemeMode Value) {
    if (FThemeMode == Value) return;
    FThemeMode = Value;
    if (!FThemeGlobalMode) DoThemeChanged();
}

void TWendoCustomControl::SetThemeGlobalMode(bool Value) {
    if (FThemeGlobalMode == Value) return;
    FThemeGlobalMode = Value;
    DoThemeChanged();
}

void TWendoCustomControl::ReadCtlXP(bool Value) {
    if (Value != (FThemeMode == ttmPlatform)) SetThemeMode(Value ? ttmPlatform : ttmNone);
}

bool TWendoCustomControl::UpdateOpaque() {
    const bool SeeThrough = FTransparent || (IsThemed() && ControlStyle().Contains(csParentBackground));
    TControlStyle S = ControlStyle();
    const bool Was = S.Contains(csOpaque);
    if (SeeThrough) S.Exclude(csOpaque);
    else S.Include(csOpaque);
    SetControlStyle(S);
    return Was != S.Contains(csOpaque);
}

void TWendoCustomControl::DoThemeChanged() {
    if (ComponentState().Contains(csDesigning)) return;
    UpdateOpaque();
    Invalidate();
    NotifyControls(CM_THEMEMODECHANGED);
}

void TWendoCustomControl::DoMove() {
    if (FOnMove) FOnMove(this);
}

// ---- the look

TFont* TWendoCustomControl::GetFont() const {
    TFont* F = FFaceController ? FFaceController->GetFont(const_cast<TWendoCustomControl*>(this)) : nullptr;
    return F ? F : Font();
}

TWendo3DCaption* TWendoCustomControl::GetFont3D() const {
    return FFaceController ? FFaceController->GetFont3D(const_cast<TWendoCustomControl*>(this)) : nullptr;
}

bool TWendoCustomControl::GetTransparent() const {
    return FFaceController ? FFaceController->GetTransparent(const_cast<TWendoCustomControl*>(this)) : FTransparent;
}

bool TWendoCustomControl::GetCtlXP() const {
    return FFaceController ? FFaceController->GetBorderCtlXP(const_cast<TWendoCustomControl*>(this))
                           : FThemeMode == ttmPlatform;
}

TColor TWendoCustomControl::GetBackColor() const {
    return FFaceController ? FFaceController->GetBackColor(const_cast<TWendoCustomControl*>(this)) : Color();
}

TWendoFillObject* TWendoCustomControl::GetFillObject() const {
    return FFaceController ? FFaceController->GetFillObject(const_cast<TWendoCustomControl*>(this)) : nullptr;
}

TWendoBitmapEffectObject* TWendoCustomControl::GetBackFX() const {
    TWendoBitmapEffectObject* E =
        FFaceController ? FFaceController->GetBackFX(const_cast<TWendoCustomControl*>(this)) : nullptr;
    return E ? E : FBackFX.get();
}

bool TWendoCustomControl::GetCtl3D() const {
    return FFaceController ? FFaceController->GetBorderCtl3D(const_cast<TWendoCustomControl*>(this)) : FCtl3D;
}

TWendoBevel* TWendoCustomControl::GetBevel() const {
    return FFaceController ? FFaceController->GetBevel(const_cast<TWendoCustomControl*>(this)) : nullptr;
}

// ---- background

bool TWendoCustomControl::HasBackground() { return GetTransparent() && BackBitmapCheck(); }

TBitmap* TWendoCustomControl::BackBitmap() { return BackBitmapCheck() ? WendoBackBitmap(this) : nullptr; }

bool TWendoCustomControl::BackBitmapCheck() { return WendoBackBitmapCheck(this); }

bool TWendoCustomControl::BackDrawArea(TCanvas*, TRect&, TPoint&, Word) { return false; }

void TWendoCustomControl::BackUpdate() {
    const auto S = ComponentState();
    if (S.Contains(csLoading) || S.Contains(csDestroying)) return;
    GetBackFX()->DestroyBuffer();
    Repaint();
    WendoBackNotifyChildren(this);
}

TControl* TWendoCustomControl::BackControl(int index) {
    return index >= 0 && index < ControlCount() ? Controls(index) : nullptr;
}

void TWendoCustomControl::PaintBackground() {
    if (IsThemed() && ControlStyle().Contains(csParentBackground)) return;
    if (HasBackground()) {
        TRect R = ClientRect();
        TPoint P(0, 0);
        if (BackDrawArea(Canvas(), R, P, 0)) return;
    }
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->Brush()->SetColor(GetBackColor());
    Canvas()->FillRect(ClientRect());
}

void TWendoCustomControl::FillBackRect(const TRect& R) {
    if (IsThemed()) return;
    if (HasBackground()) {
        TRect D = R;
        TPoint P(0, 0);
        if (BackDrawArea(Canvas(), D, P, 0)) return;
    }
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(R);
}

void TWendoCustomControl::DrawDesignFrame() {
    Canvas()->Pen()->SetStyle(psDash);
    Canvas()->Pen()->SetColor(clBlack);
    Canvas()->Brush()->SetStyle(bsClear);
    Canvas()->Rectangle(0, 0, Width(), Height());
}

void TWendoCustomControl::Paint() {
    if (Loading()) return;
    PaintBackground();
    if (!ComponentState().Contains(csDesigning)) DrawInactiveBorder();
    else if (GetEmpty()) DrawDesignFrame();
}

// ---- borders

template <class F>
void TWendoCustomControl::WithWindowCanvas(F Draw) {
    if (!HandleAllocated()) return;
    HDC DC = GetWindowDC(Handle());
    if (!DC) return;
    TCanvas C;
    C.SetHandle(DC);
    Draw(C, TRect(0, 0, Width(), Height()));
    C.SetHandle(nullptr);
    ReleaseDC(Handle(), DC);
}

void TWendoCustomControl::DrawThemeBorder(TWendoThemeMode Mode, TCanvas* Canvas, const TRect& R) {
    int State = 2;
    if (Focused()) State = 6;
    if (FMouseAbove) State = 3;
    if (IsDown()) State = 7;
    if (!Enabled()) State = 5;
    TThemedElementDetails D;
    D.Element = teEdit;
    D.Part = 1;
    D.State = State;
    WendoThemeServices()->DrawElement(Mode, Canvas->Handle(), D, R);
}

void TWendoCustomControl::DrawActiveBorder() {
    WithWindowCanvas([this](TCanvas& C, TRect R) {
        if (IsThemed()) {
            DrawThemeBorder(EffectiveThemeMode(), &C, R);
            return;
        }
        if (FCtl3D) {
            C.Brush()->SetColor(clWindowFrame);
            C.FrameRect(TRect(R.Left + 1, R.Top + 1, R.Right, R.Bottom));
            C.Brush()->SetColor(clBtnFace);
            C.FrameRect(TRect(R.Left, R.Top, R.Right - 1, R.Bottom - 1));
            DrawEdge(C.Handle(), &R, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        } else {
            C.Brush()->SetColor(clWindowFrame);
            C.FrameRect(R);
        }
    });
}

void TWendoCustomControl::DrawInactiveBorder() {
    if (Focused() || !FFlat || FMouseAbove) return;
    WithWindowCanvas([this](TCanvas& C, TRect R) {
        if (IsThemed()) {
            DrawThemeBorder(EffectiveThemeMode(), &C, R);
            return;
        }
        C.Brush()->SetColor(clBtnFace);
        C.FrameRect(R);
        if (GetCtl3D()) C.FrameRect(TRect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1));
    });
}

// ---- focus and hover

void TWendoCustomControl::DoEnter() {
    TWendoBaseCustomControl::DoEnter();
    FEntered = true;
    TellFaceController();
    if (FFlat || FFaceController) DrawActiveBorder();
}

void TWendoCustomControl::DoExit() {
    FEntered = false;
    TellFaceController();
    DrawInactiveBorder();
    TWendoBaseCustomControl::DoExit();
}

void TWendoCustomControl::DoMouseEnter() {
    TWendoBaseCustomControl::DoMouseEnter();
    if (FFaceController && !FInternalMouseAbove) {
        FInternalMouseAbove = true;
        FMouseAbove = true;
        TellFaceController();
        Realign();
        GetChange(nullptr);
        BackUpdate();
    }
    FMouseAbove = true;
}

void TWendoCustomControl::DoMouseExit() {
    FMouseAbove = false;
    if (!FEntered && FFlat && !FInternalMouseAbove) DrawInactiveBorder();
    if (FFaceController) {
        TPoint P;
        GetCursorPos(&P);
        if (!ClientRect().Contains(ScreenToClient(P))) {
            TellFaceController();
            FInternalMouseAbove = false;
            Realign();
            GetChange(nullptr);
            BackUpdate();
        }
    }
    TWendoBaseCustomControl::DoMouseExit();
}

// ---- messages

void TWendoCustomControl::CreateParams(TCreateParams& Params) {
    TWendoBaseCustomControl::CreateParams(Params);
    Params.Style |= WS_CLIPCHILDREN;
    Params.WindowClassStyle &= ~(CS_VREDRAW | CS_HREDRAW);
}

LRESULT TWendoCustomControl::HitTest(const TPoint& P, LRESULT HostAnswer) {
    if (FLocked || ComponentState().Contains(csDesigning)) return HostAnswer;
    if (FAllowSize && HostAnswer == HTCLIENT) {
        LRESULT Code = HTCLIENT;
        if (FShowGrip) {
            TRect G;
            GetGripRect(G);
            if (P.X >= G.Left && P.Y >= G.Top) Code = HTBOTTOMRIGHT;
        } else {
            const TRect C = ClientRect();
            const TRect In(C.Left + FBorderSense, C.Top + FBorderSense, C.Right - FBorderSense, C.Bottom - FBorderSense);
            const bool Left = P.X < In.Left, Right = P.X > In.Right, Above = P.Y < In.Top, Below = P.Y > In.Bottom;
            if (Below) Code = Right ? HTBOTTOMRIGHT : Left ? HTBOTTOMLEFT : HTBOTTOM;
            else if (Above) Code = Right ? HTTOPRIGHT : Left ? HTTOPLEFT : HTTOP;
            else if (Right) Code = HTRIGHT;
            else if (Left) Code = HTLEFT;
        }
        if (Code != HTCLIENT) {
            if (FAutoBring) BringToFront();
            return Code;
        }
    }
    if (Align() == alNone && FAllowMove && HostAnswer == HTCLIENT) {
        TRect M;
        GetMoveRect(M);
        if (!M.Contains(P)) return HostAnswer;
        if (FWindowed)
            for (int I = 0; I < ControlCount(); ++I) {
                TControl* C = Controls(I);
                if (C->Visible() && TRect(C->Left(), C->Top(), C->Left() + C->Width(), C->Top() + C->Height()).Contains(P))
                    return HostAnswer;
            }
        FMoving = true;
        MouseMove(TShiftState(), P.X, P.Y);
        if (FAutoBring) BringToFront();
        return HTCAPTION;
    }
    return HostAnswer;
}

void TWendoCustomControl::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case CM_THEMEMODECHANGED: DoThemeChanged(); return;
        case WM_THEMECHANGED:
            TWendoBaseCustomControl::DispatchMessage(Message);
            if (!ComponentState().Contains(csDesigning)) DoThemeChanged();
            return;
        case CM_TRANSPARENTCHANGED:
            if (Visible() && HandleAllocated()) RecreateWnd();
            return;
        case CM_BACKCHANGED:
            if (HasBackground()) NotifyControls(CM_PARENTBACKCHANGED);
            return;
        case CM_AFTERENTER:
            if (OnAfterEnter) OnAfterEnter(this);
            return;
        case CM_AFTEREXIT:
            if (OnAfterExit) OnAfterExit(this);
            return;
        case CM_ENABLEDCHANGED:
            TellFaceController();
            TWendoBaseCustomControl::DispatchMessage(Message);
            return;
        case CM_SYSCOLORCHANGE:
            TWendoBaseCustomControl::DispatchMessage(Message);
            if (!FTransparent) Invalidate();
            return;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            TWendoBaseCustomControl::DispatchMessage(Message);
            if (HandleAllocated()) PostMessage(Handle(), Message.Msg == WM_SETFOCUS ? CM_AFTERENTER : CM_AFTEREXIT, 0, 0);
            if (FFaceController) {
                TellFaceController();
                GetChange(nullptr);
            }
            return;
        case WM_MOVE:
            TWendoBaseCustomControl::DispatchMessage(Message);
            if (HasBackground()) {
                GetBackFX()->DestroyBuffer();
                Repaint();
            }
            if (FMoving) {
                FMoving = false;
                DoMove();
            }
            return;
        case WM_SIZE:
            TWendoBaseCustomControl::DispatchMessage(Message);
            GetBackFX()->DestroyBuffer();
            if (HasBackground()) BackUpdate();
            else Invalidate();
            return;
        case WM_ERASEBKGND:
            if (IsThemed() && !ControlStyle().Contains(csOpaque)) {
                if (Parent())
                    WendoThemeServices()->DrawThemeParentBackground(EffectiveThemeMode(), Handle(),
                                                                    reinterpret_cast<HDC>(Message.WParam), nullptr);
                Message.Result = 1;
                return;
            }
            if (!HasBackground()) {
                TWendoBaseCustomControl::DispatchMessage(Message);
                return;
            }
            Message.Result = 1;
            return;
        case WM_NCHITTEST: {
            TWendoBaseCustomControl::DispatchMessage(Message);
            const TPoint Screen(short(LOWORD(Message.LParam)), short(HIWORD(Message.LParam)));
            Message.Result = HitTest(ScreenToClient(Screen), Message.Result);
            return;
        }
        default: TWendoBaseCustomControl::DispatchMessage(Message);
    }
}

void TWendoCustomControl::Notification(TComponent* AComponent, TOperation Operation) {
    TWendoBaseCustomControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FImageList) {
        FImageList = nullptr;
        if (!ComponentState().Contains(csDestroying)) ImageListChange(nullptr);
    }
    if (AComponent == FFaceController) FFaceController = nullptr;
    if (!ComponentState().Contains(csDestroying) && FBackFX->AlphaBlend()->ImageList() == AComponent)
        FBackFX->AlphaBlend()->SetImageList(nullptr);
}

void TWendoCustomControl::Loaded() {
    TWendoBaseCustomControl::Loaded();
    if (FImageList) ImageListChange(nullptr);
}
