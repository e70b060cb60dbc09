// The label bases: hover events, the graphic control's update counter, transparency and
// background protocol, and the base label's text settings, focus control and twinkling.
#include "panels/WendoBaseLabel.h"
#include <algorithm>
#include "host/vcl/ControlsMessages.h"
#include "host/vcl/StdCtrls.h"
#include "panels/WendoPanelFill.h"
#include "panels/WendoThemes.h"
#include "panels/WendoTimers.h"

// ---- TWendoBaseControl

void TWendoBaseControl::DoMouseEnter() {
    if (Enabled() && OnMouseEnter) OnMouseEnter(this);
}

void TWendoBaseControl::DoMouseExit() {
    if (Enabled() && OnMouseExit) OnMouseExit(this);
}

void TWendoBaseControl::MouseEnter() {
    TGraphicControl::MouseEnter();
    if (!ComponentState().Contains(csDesigning)) DoMouseEnter();
}

void TWendoBaseControl::MouseLeave() {
    TGraphicControl::MouseLeave();
    if (!ComponentState().Contains(csDesigning)) DoMouseExit();
}

void TWendoBaseControl::DrawDesignFrame() {
    Canvas()->Pen()->SetStyle(psDash);
    Canvas()->Pen()->SetColor(clBlack);
    Canvas()->Brush()->SetStyle(bsClear);
    Canvas()->Rectangle(0, 0, Width(), Height());
}

// ---- TWendoBaseGraphicControl

TWendoBaseGraphicControl::TWendoBaseGraphicControl(TComponent* AOwner)
    : TWendoBaseControl(AOwner),
      FChangeLink(std::make_unique<TChangeLink>()),
      FBackFX(std::make_unique<TWendoBitmapEffectObject>(nullptr)) {
    TControlStyle S = ControlStyle();
    S.Exclude(csOpaque);
    S.Include(csReplicatable);
    SetControlStyle(S);
    FChangeLink->OnChange = [this](TObject* Sender) { ImageListChange(Sender); };
    FBackFX->OnChange = [this](TObject* Sender) { GetChange(Sender); };
    TGraphicControl::SetBounds(Left(), Top(), 30, 30);
}

TWendoBaseGraphicControl::~TWendoBaseGraphicControl() {
    if (FImageList) FImageList->UnRegisterChanges(FChangeLink.get());
    FBackFX->OnChange = nullptr;
}

bool TWendoBaseGraphicControl::Busy() const {
    const auto S = ComponentState();
    return S.Contains(csLoading) || S.Contains(csReading) || S.Contains(csDestroying);
}

void TWendoBaseGraphicControl::EndUpdate(bool repaint) {
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0 && repaint) GetChange(nullptr);
}

void TWendoBaseGraphicControl::SetTransparent(bool Value) {
    if (FTransparent == Value) return;
    FTransparent = Value;
    TControlStyle S = ControlStyle();
    if (Value) S.Exclude(csOpaque);
    else S.Include(csOpaque);
    SetControlStyle(S);
    Perform(CM_TRANSPARENTCHANGED);
}

void TWendoBaseGraphicControl::SetThemeMode(TWendoThemeMode Value) {
    if (FThemeMode == Value) return;
    FThemeMode = Value;
    DoThemeChanged();
}

bool TWendoBaseGraphicControl::IsThemed() const {
    const TWendoThemeMode M = FThemeGlobalMode && WendoApplication ? WendoApplication->ThemeGlobalMode() : FThemeMode;
    return M != ttmNone && WendoThemeServices()->ThemesEnabled(M);
}

void TWendoBaseGraphicControl::DefineProperties(TFiler* Filer) {
    TWendoBaseControl::DefineProperties(Filer);
    WendoDefineControlProperties(
        Filer, InternalRef(), [this](const String& Ref) { ReadInternal(Ref); }, [this](bool V) { ReadCtlXP(V); });
}

void TWendoBaseGraphicControl::SetImageList(TCustomImageList* Value) {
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

void TWendoBaseGraphicControl::SetImageIndex(int Value) {
    if (Value < 0 || Value == FIndex) return;
    FIndex = Value;
    if (FImageList) ImageListChange(nullptr);
}

void TWendoBaseGraphicControl::SetListIndex(int Value) {
    if (Value < 0 || Value == FListIndex) return;
    FListIndex = Value;
    if (FImageList) ImageListChange(nullptr);
}

void TWendoBaseGraphicControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    const int L = Left(), T = Top(), W = Width(), H = Height();
    TWendoBaseControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    TWendoBoundsChangeStates States;
    if (L != Left() || T != Top()) States.Include(bcPos);
    if (W != Width() || H != Height()) States.Include(bcSize);
    if (!States.Empty() && !ComponentState().Contains(csLoading)) DoBoundsChange(States);
}

void TWendoBaseGraphicControl::DoBoundsChange(TWendoBoundsChangeStates States) {
    if (OnBoundsChange) OnBoundsChange(this, States);
}

void TWendoBaseGraphicControl::Refresh() {
    if (IsUpdating() || !Parent() || !Parent()->HandleAllocated()) return;
    if (FTransparent) Invalidate();
    else Repaint();
}

void TWendoBaseGraphicControl::DoThemeChanged() {
    if (FThemeMode != ttmNone) Invalidate();
}

void TWendoBaseGraphicControl::GetChange(TObject*) {
    if (IsUpdating() || Busy()) return;
    Refresh();
}

bool TWendoBaseGraphicControl::BackDrawArea(TCanvas* Canvas, TRect& dest, TPoint& src, Word) {
    if (TBitmap* B = BackBitmap()) {
        const TPoint P = BackMapPoint(src);
        BitBlt(Canvas->Handle(), dest.Left, dest.Top, dest.Width(), dest.Height(), B->Canvas()->Handle(),
               dest.Left + P.X, dest.Top + P.Y, SRCCOPY);
    }
    return true;
}

TPoint TWendoBaseGraphicControl::BackMapPoint(const TPoint& aValue) {
    return BackBitmapCheck() ? WendoBackMapPoint(this, aValue) : aValue;
}

void TWendoBaseGraphicControl::BackUpdate() {
    if (!Visible()) return;
    if (!ComponentState().Contains(csLoading) && HasBackground()) GetChange(nullptr);
    FBackFX->DestroyBuffer();
}

void TWendoBaseGraphicControl::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case CM_TRANSPARENTCHANGED:
            if (Visible()) Refresh();
            return;
        case CM_THEMEMODECHANGED: DoThemeChanged(); return;
        case WM_THEMECHANGED:
            if (!ComponentState().Contains(csDesigning)) {
                DoThemeChanged();
                Message.Result = 1;
            }
            return;
        default: TWendoBaseControl::DispatchMessage(Message);
    }
}

void TWendoBaseGraphicControl::Notification(TComponent* AComponent, TOperation Operation) {
    TWendoBaseControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImageList) {
        FImageList = nullptr;
        if (!ComponentState().Contains(csDestroying)) ImageListChange(nullptr);
    }
}

// ---- TWendoBaseLabel

TWendoBaseLabel::TWendoBaseLabel(TComponent* AOwner) : TWendoBaseGraphicControl(AOwner) {}

TWendoBaseLabel::~TWendoBaseLabel() { FTwinkleTimerId.reset(); }

void TWendoBaseLabel::SetErrorMessage(const String& val, int) { SetCaption(val); }

void TWendoBaseLabel::GetChange(TObject* Sender) {
    CorrectBounds();
    TWendoBaseGraphicControl::GetChange(Sender);
}

void TWendoBaseLabel::FontChange(TObject* Sender) {
    if (ComponentState().Contains(csLoading)) return;
    if (Sender == Font()) SetParentFont(false);
    if (!ComponentState().Contains(csReading)) Canvas()->SetFont(Font());
    GetChange(nullptr);
}

void TWendoBaseLabel::SetAlignment(TWendoAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    GetChange(nullptr);
}

void TWendoBaseLabel::SetAutoSize(bool Value) {
    FAutoSize = Value;
    CorrectBounds();
}

void TWendoBaseLabel::SetMultiLine(bool Value) {
    FMultiLine = Value;
    GetChange(nullptr);
}

void TWendoBaseLabel::SetShowAccelChar(bool Value) {
    FAccelChar = Value;
    Refresh();
}

void TWendoBaseLabel::SetOptions(TWendoLabelOptions Value) {
    FOptions = Value;
    GetChange(nullptr);
}

void TWendoBaseLabel::SetFontSmoothing(bool Value) {
    FAntialiased = Value;
    ApplyFontSmoothing();
}

void TWendoBaseLabel::ApplyFontSmoothing() {
    const TFontQuality Want = FAntialiased ? fqAntialiased : fqDefault;
    if (Font()->Quality() == Want) return;
    FCChange = true;   // the font's change is ours, not the user's
    Font()->SetQuality(Want);
    FCChange = false;
}

void TWendoBaseLabel::SetFocusControl(TWinControl* Value) {
    if (FControl) FControl->RemoveFreeNotification(this);
    FControl = Value;
    if (FControl) FControl->FreeNotification(this);
}

void TWendoBaseLabel::Notification(TComponent* AComponent, TOperation Operation) {
    TWendoBaseGraphicControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FControl) FControl = nullptr;
}

UINT TWendoBaseLabel::OptionFlags() const {
    UINT F = 0;
    if (FOptions.Contains(loPathEllipsis)) F |= DT_PATH_ELLIPSIS;
    if (FOptions.Contains(loEndEllipsis)) F |= DT_END_ELLIPSIS;
    if (FOptions.Contains(loEditControl)) F |= DT_EDITCONTROL;
    return F;
}

void TWendoBaseLabel::SetTwinkle(bool Value) {
    FTwinkle = Value;
    FTwinkleTimerId.reset();
    if (Value && !ComponentState().Contains(csDesigning)) {
        FTwinkleTimerId = std::make_unique<TWendoTimer>(Word(std::clamp(FTwinkleVisible, 1, 65535)),
                                                        [this](TObject* S) { TwinkleTick(S); }, Enabled(),
                                                        FUseGlobalTimer);
    } else {
        FTwinkleFlag = true;
        Invalidate();
    }
}

void TWendoBaseLabel::TwinkleTick(TObject*) {
    FTwinkleFlag = !FTwinkleFlag;
    if (FTwinkleTimerId)
        FTwinkleTimerId->SetInterval(Word(std::clamp(FTwinkleFlag ? FTwinkleVisible : FTwinkleInVisible, 1, 65535)));
    if (Visible()) Invalidate();
}

void TWendoBaseLabel::Loaded() {
    TWendoBaseGraphicControl::Loaded();
    CorrectBounds();
}

void TWendoBaseLabel::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case CM_DIALOGCHAR:
            if (FAccelChar && FControl && Enabled() && IsAccel(WORD(Message.WParam), LabelText()) &&
                FControl->CanFocus()) {
                FControl->SetFocus();
                Message.Result = 1;
                return;
            }
            TWendoBaseGraphicControl::DispatchMessage(Message);
            return;
        case CM_FONTCHANGED:
            ApplyFontSmoothing();
            TWendoBaseGraphicControl::DispatchMessage(Message);
            if (!FCChange) FontChange(Font());
            return;
        case CM_TEXTCHANGED:
            TWendoBaseGraphicControl::DispatchMessage(Message);
            CorrectBounds();
            Invalidate();
            return;
        case CM_HINTSHOW: {
            TWendoBaseGraphicControl::DispatchMessage(Message);
            auto* Info = reinterpret_cast<THintInfo*>(Message.LParam);
            if (Info && Hint().empty() && FOptions.Contains(loShowLabelHint) && Info->HintControl == this)
                Info->HintStr = LabelText();
            return;
        }
        default: TWendoBaseGraphicControl::DispatchMessage(Message);
    }
}
