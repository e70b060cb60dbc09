#include "dropdowns/KivHeaderFooter.h"
#include "host/win/Windows.h"

// ---- push button

TKivButton::TKivButton(TComponent* AOwner) : TCustomControl(AOwner) {
    TCustomControl::SetBounds(0, 0, 23, 22);
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks});
    SetParentFont(true);
    SetDoubleBuffered(true);
}
TKivButton::~TKivButton() = default;

void TKivButton::SizeToContent() {
    if (!Appearance) return;
    Canvas()->Font()->Assign(Appearance->Font());
    TSize S = GetTextSize(Canvas(), Caption());
    if (Images && ImageIndex >= 0) {
        S.cx = std::max(S.cx, Images->Width());
        S.cy = std::max(S.cy, Images->Height());
    }
    SetBounds(Left(), Top(), S.cx + 8, S.cy + 4);
}

void TKivButton::Paint() {
    // The parent's look behind the button, so that it stands transparent on the strip.
    if (auto* Strip = dynamic_cast<TKivStrip*>(Parent())) {
        HDC DC = Canvas()->Handle();
        const int Saved = SaveDC(DC);
        SetWindowOrgEx(DC, Left(), Top(), nullptr);
        TCanvas Behind;
        Behind.SetHandle(DC);
        Strip->PaintOn(&Behind);
        Behind.SetHandle(nullptr);
        RestoreDC(DC, Saved);
    }
    DrawButton(Canvas());
}

void TKivButton::DrawButton(TCanvas* C) {
    if (!Appearance) return;
    TColor From, To, Line;
    if (!Enabled()) {
        From = Appearance->ColorDisabled(); To = Appearance->ColorDisabledTo(); Line = Appearance->BorderColorDisabled();
    } else if (FMouseDown && FMouseIn) {
        From = To = Appearance->ColorDown(); Line = Appearance->BorderColorDown();
    } else if (FMouseIn || Focused()) {
        From = To = Appearance->ColorHot(); Line = Appearance->BorderColorHot();
    } else {
        From = Appearance->Color(); To = Appearance->ColorTo(); Line = Appearance->BorderColor();
    }
    if (From == To) To = clNone;   // one colour: a plain fill
    DrawFrameFill(C, ClientRect(), From, To, Appearance->Gradient(), Line, 1);
    C->Brush()->SetStyle(bsClear);
    C->Font()->Assign(Appearance->Font());
    DrawImageText(C, ClientRect(), Caption(), ImageIndex, Images);
}

void TKivButton::Click() {
    if (FDropDown && ModalResult != mrNone) {
        if (ModalResult == mrOk) FDropDown->HideDropDown(false);
        else if (ModalResult == mrCancel) FDropDown->HideDropDown(true);
    }
    if (!FInternalClick) TCustomControl::Click();
}

void TKivButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft) {
        FMouseDown = true;
        Invalidate();
    }
}

void TKivButton::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    const bool In = X >= 0 && Y >= 0 && X < Width() && Y < Height();
    if (In != FMouseIn) {
        FMouseIn = In;
        Invalidate();
    }
}

void TKivButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const bool Was = FMouseDown;
    FMouseDown = false;
    Invalidate();
    TCustomControl::MouseUp(Button, Shift, X, Y);
    (void)Was;
}

void TKivButton::MouseEnter() {
    TCustomControl::MouseEnter();
    FMouseIn = true;
    Invalidate();
}

void TKivButton::MouseLeave() {
    TCustomControl::MouseLeave();
    FMouseIn = false;
    Invalidate();
}

void TKivButton::DispatchMessage(TMessage& Message) {
    if (Message.Msg == WM_KEYDOWN && (Message.WParam == VK_RETURN || Message.WParam == VK_SPACE)) {
        FInternalClick = true;
        Click();
        FInternalClick = false;
    }
    if (Message.Msg == WM_ERASEBKGND) {
        Message.Result = 1;
        return;
    }
    TCustomControl::DispatchMessage(Message);
}

// ---- strips

TKivStrip::TKivStrip(TComponent* AOwner, bool Footer)
    : TCustomControl(AOwner), FFooter(Footer),
      FAppearance(Footer ? std::make_unique<TFooterAppearance>(this) : std::make_unique<THeaderAppearance>(this)) {
    SetDoubleBuffered(true);
    FAppearance->OnChange = [this](TObject*) {
        SetVisible(FAppearance->Visible());
        SetHeight(FAppearance->Height);
    };
}

TKivStrip::~TKivStrip() { ClearButtons(); }

void TKivStrip::SetDropDown(TKivCustomDropDown* Value) {
    FDropDown = Value;
    if (!Value) {
        Images = nullptr;
        return;
    }
    Images = Value->Images;
    FAppearance->Assign(FFooter ? static_cast<THeaderAppearance*>(Value->DropDownFooter()) : Value->DropDownHeader());
}

THeaderButtons* TKivStrip::Buttons() const {
    if (!FDropDown) return nullptr;
    return FFooter ? FDropDown->DropDownFooter()->Buttons() : FDropDown->DropDownHeader()->Buttons();
}

void TKivStrip::RebuildButtons() {
    if (FDropDown) CreateButtons();
}

bool TKivStrip::SizeGripVisible() const {
    return FFooter && FAppearance->SizeGrip && FDropDown && FDropDown->DropDownSizeable;
}

TRect TKivStrip::ButtonArea() const {
    const TRect C = ClientRect();
    if (!FFooter) return TRect(C.Left + 2, C.Top + 2, C.Right - 2, C.Bottom - 3);
    return TRect(C.Left + 2, C.Top + 2, C.Right - 2 - (SizeGripVisible() ? 12 : 0), C.Bottom - 2);
}

void* TDbgList::GetItemsEx(int Index) const {
    if (Index >= Count()) throw Exception(u"Index out of bounds in list read access");
    return Items(Index);
}

void TDbgList::SetItemsEx(int Index, void* Value) {
    if (Index >= Count()) throw Exception(u"Index out of bounds in list write access");
    SetItems(Index, Value);
}

void TDbgList::AssignList(const TList* ListA) {
    Clear();
    for (int I = 0; I < ListA->Count(); ++I) Add(ListA->Items(I));
}

void TKivStrip::ClearButtons() {
    for (int I = FButtons.Count() - 1; I >= 0; --I) delete ButtonAt(I);
    FButtons.Clear();
}

void TKivStrip::CreateButtons() {
    THeaderButtons* Items = Buttons();
    if (!FDropDown || !Items) return;
    ClearButtons();
    const int H = ButtonArea().Height();
    for (int I = 0; I < Items->Count(); ++I) {
        const THeaderButton* Item = Items->Items(I);
        auto* B = new TKivButton(this);
        B->SetParent(this);
        B->Appearance = FDropDown->ButtonAppearance();
        B->SetCaption(Item->Caption());
        B->Images = Images;
        B->ImageIndex = Item->ImageIndex;
        B->SetEnabled(Item->Enabled());
        if (FFooter) {
            B->SetDropDown(FDropDown);
            B->ModalResult = Item->ModalResult;
        }
        B->SizeToContent();
        int W = B->Width(), Bh = B->Height();
        if (Item->Width() > 0) W = Item->Width();
        if (Item->Height() > 0) Bh = Item->Height();
        B->SetBounds(0, 0, W, std::min(Bh, H));
        B->SetTag(I);
        B->OnClick = [this](TObject* Sender) { ButtonClick(Sender); };
        FButtons.Add(B);
    }
    ArrangeButtons();
}

void TKivStrip::UpdateButtons() {
    THeaderButtons* Items = Buttons();
    for (int I = 0; I < ButtonCount(); ++I) {
        TKivButton* B = ButtonAt(I);
        B->Appearance = FDropDown ? FDropDown->ButtonAppearance() : nullptr;
        B->Images = Images;
        if (Items && I < Items->Count()) {
            const THeaderButton* Item = Items->Items(I);
            B->SetCaption(Item->Caption());
            B->ImageIndex = Item->ImageIndex;
            B->SetEnabled(Item->Enabled());
        }
    }
    ArrangeButtons();
}

void TKivStrip::ArrangeButtons() {
    if (ButtonCount() == 0) return;
    const TRect A = ButtonArea();
    int X = FAppearance->ButtonAlignment == baRight ? A.Right : A.Left;
    for (int I = 0; I < ButtonCount(); ++I) {
        TKivButton* B = ButtonAt(I);
        const int Top = std::max(A.Top, (A.Bottom - B->Height()) / 2);
        if (FAppearance->ButtonAlignment == baRight) {
            B->SetBounds(X - B->Width(), Top, B->Width(), B->Height());
            X = B->Left();
        } else {
            B->SetBounds(X, Top, B->Width(), B->Height());
            X += B->Width();
        }
    }
}

void TKivStrip::ButtonClick(TObject* Sender) {
    auto* B = dynamic_cast<TKivButton*>(Sender);
    if (!B || !FDropDown) return;
    const auto& Event = FFooter ? FDropDown->OnDropDownFooterButtonClick : FDropDown->OnDropDownHeaderButtonClick;
    if (Event) Event(FDropDown, int(B->Tag()));
}

void TKivStrip::DispatchMessage(TMessage& Message) {
    TCustomControl::DispatchMessage(Message);
    if (Message.Msg == WM_SIZE) ArrangeButtons();
}

void TKivStrip::Paint() { PaintOn(Canvas()); }

void TKivStrip::PaintOn(TCanvas* C) {
    const TRect R = ClientRect();
    if (OnDrawBackGround) {
        OnDrawBackGround(this, C, R);
        return;
    }
    THeaderAppearance* A = FAppearance.get();
    if (A->ColorTo != clNone) {
        DrawGradient(C, A->Color, A->ColorTo, 80, R, A->GradientDirection == gdHorizontal);
    } else if (A->Color != clNone) {
        C->Brush()->SetColor(A->Color);
        C->FillRect(R);
    }
    if (A->BorderColor != clNone && A->BorderWidth > 0) {
        const bool PopupBorder = FDropDown && FDropDown->DropDownBorderWidth > 0 && FDropDown->DropDownBorderColor != clNone;
        C->Pen()->SetWidth(A->BorderWidth);
        C->Pen()->SetColor(A->BorderColor);
        if (!FFooter) {
            C->MoveTo(R.Left, R.Bottom - 1);
            C->LineTo(R.Right, R.Bottom - 1);
            if (!PopupBorder) {
                C->MoveTo(R.Left, R.Bottom - 1);
                C->LineTo(R.Left, R.Top);
                C->LineTo(R.Right, R.Top);
                C->LineTo(R.Right, R.Bottom - 1);
            }
        } else {
            C->MoveTo(R.Left, R.Top);
            C->LineTo(R.Right, R.Top);
            if (!PopupBorder) {
                C->MoveTo(R.Left, R.Top);
                C->LineTo(R.Left, R.Bottom);
                C->LineTo(R.Right, R.Bottom);
                C->LineTo(R.Right, R.Top);
            }
        }
        C->Pen()->SetWidth(1);
        C->Brush()->SetStyle(bsClear);
        C->Pen()->SetColor(BlendColor(A->BorderColor, clWhite, 20));
        if (!FFooter) C->Rectangle(R.Left, R.Top, R.Right, R.Bottom - A->BorderWidth);
        else C->Rectangle(R.Left, R.Top + A->BorderWidth, R.Right, R.Bottom);
    }
    const int Bw = std::max(0, A->BorderWidth);
    TRect K(R.Left + Bw, R.Top + Bw, R.Right - Bw, R.Bottom - Bw);
    if (A->ImageIndex >= 0 && Images) {
        const int X = K.Left + 4;
        Images->Draw(C, X, K.Top + (K.Height() - Images->Height()) / 2, A->ImageIndex, true);
        K.Left = X + Images->Width() + 4;
    }
    String Text = A->Caption;
    if (OnGetText) OnGetText(this, Text);
    if (!Text.empty()) {
        if (ButtonCount() > 0) K.Right = ButtonAt(ButtonCount() - 1)->Left() - 2;
        C->Font()->Assign(A->Font());
        int W = 0, H = 0;
        DrawMarkupText(C, Text, K, W, H, Handle(), false, Images);
        if (H < K.Height()) K.Top += (K.Height() - H) / 2;
        C->Brush()->SetStyle(bsClear);
        DrawMarkupText(C, Text, K, W, H, Handle(), true, Images);
    }
    if (SizeGripVisible()) {
        const int L = R.Right - Bw - 16, B = R.Bottom;
        const TPoint Dots[6] = {{L + 4, B - 5}, {L + 8, B - 5}, {L + 12, B - 5}, {L + 8, B - 9}, {L + 12, B - 9}, {L + 12, B - 13}};
        for (const TPoint& D : Dots) {
            C->Brush()->SetColor(clWhite);
            C->FillRect(TRect(D.X + 1, D.Y + 1, D.X + 3, D.Y + 3));
            C->Brush()->SetColor(A->BorderColor == clNone ? clGray : A->BorderColor);
            C->FillRect(TRect(D.X, D.Y, D.X + 2, D.Y + 2));
        }
    }
}

void TKivFooter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TKivStrip::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Parent() || !InGrip(X, Y)) return;
    // The desktop layer has no sizing loop for a borderless window: the footer sizes its popup.
    FSizing = true;
    FSizeStart = ClientToScreen(TPoint(X, Y));
    FStartSize = TSize(Parent()->Width(), Parent()->Height());
    SetCaptureControl(this);
}

void TKivFooter::MouseMove(TShiftState Shift, int X, int Y) {
    TKivStrip::MouseMove(Shift, X, Y);
    if (!Parent()) return;
    if (FSizing) {
        const TPoint P = ClientToScreen(TPoint(X, Y));
        TWinControl* Popup = Parent();
        Popup->SetBounds(Popup->Left(), Popup->Top(), std::max(80, FStartSize.cx + P.X - FSizeStart.X),
                         std::max(50, FStartSize.cy + P.Y - FSizeStart.Y));
        if (auto* Form = dynamic_cast<TDropDownForm*>(Popup))
            if (Form->OnSizing) Form->OnSizing(Form);
        return;
    }
    SetCursor(InGrip(X, Y) ? crSizeNWSE : crDefault);
}

void TKivFooter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TKivStrip::MouseUp(Button, Shift, X, Y);
    if (!FSizing) return;
    FSizing = false;
    SetCaptureControl(nullptr);
}
