// The edit with a button: the button host and its placement, the keys (F4, Ctrl+Return, the
// editor switch) and the button's painting in its colour, themed and classic looks.
#include "editors/KivEdBtn.h"
#include "editors/KebXPVS.h"
#include "host/rtl/UnitRegistry.h"
#include "host/win/UxTheme.h"

// ---- the visual-styles binding

namespace kebxpvs {
TThemeAPI& ThemeAPI() {
    static TThemeAPI A;
    return A;
}

void BindThemeAPI() {
    // The host's visual-styles service (the desktop's widget style) stands behind the entries.
    TThemeAPI& A = ThemeAPI();
    if (A.Loaded) return;
    A.OpenThemeData = [](HWND Wnd, LPCWSTR Classes) -> HTHEME { return ::OpenThemeData(Wnd, Classes); };
    A.CloseThemeData = [](HTHEME Theme) { return ::CloseThemeData(static_cast<::HTHEME>(Theme)); };
    A.DrawThemeBackground = [](HTHEME Theme, HDC DC, int Part, int State, const RECT* Rect, const RECT* Clip) {
        return ::DrawThemeBackground(static_cast<::HTHEME>(Theme), DC, Part, State, Rect, Clip);
    };
    A.IsThemeActive = [] { return ::IsThemeActive(); };
    A.Loaded = true;
}

void UnbindThemeAPI() { ThemeAPI() = TThemeAPI(); }

bool ThemeActive() {
    if (!ThemeAPI().Loaded) BindThemeAPI();   // a program that runs no unit start-up still binds once
    const TThemeAPI& A = ThemeAPI();
    return A.OpenThemeData && A.CloseThemeData && A.DrawThemeBackground && A.IsThemeActive && A.IsThemeActive();
}

namespace {
const TUnitRegistration Unit("kebxpvs", 702, BindThemeAPI, UnbindThemeAPI);
}
}  // namespace kebxpvs

// ---- TKivSpeedButton

TKivSpeedButton::TKivSpeedButton(TComponent* AOwner) : TSpeedButton(AOwner) {
    FIsWinXP = true;   // the desktop answers for visual styles through the binding
}

void TKivSpeedButton::SetEtched(bool Value) {
    if (Value == FEtched) return;
    FEtched = Value;
    Invalidate();
}

void TKivSpeedButton::SetFocused(bool Value) {
    if (Value == FFocused) return;
    FFocused = Value;
    Invalidate();
}

void TKivSpeedButton::MouseEnter() {
    TSpeedButton::MouseEnter();
    FHot = true;
    Invalidate();
}

void TKivSpeedButton::MouseLeave() {
    TSpeedButton::MouseLeave();
    FHot = false;
    Invalidate();
}

TKivEditBtn* TKivSpeedButton::Edit() const {
    TWinControl* Host = Parent();
    return Host ? dynamic_cast<TKivEditBtn*>(Host->Parent()) : nullptr;
}

void TKivSpeedButton::PaintColoured(TCanvas* C, const TRect& R, bool Pressed, bool) {
    auto* Host = static_cast<TEditButton*>(Parent());
    TColor Back = Host->ButtonColor;
    if (FHot && Host->ButtonColorHot != clNone) Back = Host->ButtonColorHot;
    if (Pressed && Host->ButtonColorDown != clNone) Back = Host->ButtonColorDown;
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Back);
    C->Pen()->SetColor(Back);
    C->FillRect(R);
    if (TKivEditBtn* E = Edit(); E && E->BorderColor() != clNone) {
        C->Pen()->SetColor(E->BorderColor());
        C->MoveTo(R.Left, R.Top);
        C->LineTo(R.Left, R.Bottom);
    }
    TColor Text = Host->ButtonTextColor;
    if (FHot && Host->ButtonTextColorHot != clNone) Text = Host->ButtonTextColorHot;
    if (Pressed && Host->ButtonTextColorDown != clNone) Text = Host->ButtonTextColorDown;
    if (Text != clNone) {
        C->Brush()->SetColor(Text);
        C->Pen()->SetColor(Text);
    }
}

void TKivSpeedButton::PaintGlyphAndCaption(TCanvas* C, const TRect& Client, bool Pressed, bool Down, bool Unusable,
                                           bool ColourMode) {
    auto* Host = static_cast<TEditButton*>(Parent());
    TBitmap* G = Glyph();
    const bool HasGlyph = G && !G->Empty() && G->Width() > 0 && G->Height() > 0;
    if (HasGlyph) {
        TRect R = Client;
        OffsetRect(R, 1, 1);
        const int GW = G->Width() / std::max(1, NumGlyphs()), GH = G->Height();
        if (Caption().empty()) {
            if (GW < R.Width()) R.Left += (R.Width() - GW) / 2;
        } else {
            R.Left += 2;
        }
        if (GH < R.Height()) R.Top += (R.Height() - GH) / 2;
        if (Down) OffsetRect(R, 1, 1);
        // A glyph with an alpha channel blends by it; others leave out their bottom-left colour.
        G->SetTransparent(G->PixelFormat() != pf32bit || G->AlphaFormat() == afIgnored);
        C->Draw(R.Left, R.Top, G);
    }
    if (!Caption().empty()) {
        TKivEditBtn* E = Edit();
        if (E) C->Font()->Assign(E->Font());
        TColor Col = C->Font()->Color();
        if (Host->ButtonTextColor != clNone) Col = Host->ButtonTextColor;
        if (Unusable) Col = TColor(0x808080);
        if (FHot && Host->ButtonTextColorHot != clNone) Col = Host->ButtonTextColorHot;
        if (Pressed && Host->ButtonTextColorDown != clNone) Col = Host->ButtonTextColorDown;
        C->Font()->SetColor(Col);
        TRect R = Client;
        if (ColourMode) R.Left += 2;
        if (HasGlyph) {
            R.Left += G->Width() + 2;
            R.Top -= 1;
        } else {
            if (!ColourMode) InflateRect(R, -3, -1);
            if (Down) OffsetRect(R, 1, 1);
        }
        C->Brush()->SetStyle(bsClear);
        RECT DR = R;
        const String Cap = Caption();
        DrawText(C->Handle(), Cap.c_str(), int(Cap.size()), &DR, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    }
}

void TKivSpeedButton::Paint() {
    auto* Host = static_cast<TEditButton*>(Parent());
    TKivEditBtn* E = Edit();
    if (!Host || !E) {
        TSpeedButton::Paint();
        return;
    }
    TCanvas* C = Canvas();
    TRect R = ClientRect();
    const bool ColourMode = Host->ButtonColor != clNone;
    const bool ThemeMode = !ColourMode && FIsWinXP && kebxpvs::ThemeActive();
    const bool Pressed = (FState == bsDown || FState == bsExclusive) && !FUp;
    const bool Down = FState == bsDown;
    const bool Unusable = !E->Enabled() || E->ReadOnly();
    const int ThemeState = Unusable ? 4 : Pressed ? 3 : FHot ? 2 : 1;
    if (E->ButtonStyle() == bsButton) {
        if (ColourMode) {
            PaintColoured(C, R, Pressed, Unusable);
        } else if (ThemeMode) {
            C->FillRect(R);
            TRect T = R;
            InflateRect(T, 1, 1);
            auto& A = kebxpvs::ThemeAPI();
            kebxpvs::HTHEME Th = A.OpenThemeData(Host->Handle(), u"button");
            if (Th) {
                A.DrawThemeBackground(Th, C->Handle(), 1, ThemeState, &T, nullptr);
                A.CloseThemeData(Th);
            }
        } else if (!Flat()) {
            TSpeedButton::Paint();   // frame, glyph and caption of the class library
            return;
        } else {
            C->FillRect(R);
            HBRUSH Face = GetSysColorBrush(COLOR_BTNFACE);
            RECT F = R;
            FillRect(C->Handle(), &F, Face);
            F.Right += 1;
            F.Bottom += 1;
            DrawEdge(C->Handle(), &F, FEtched ? EDGE_ETCHED : EDGE_RAISED, BF_RECT | (Down ? BF_FLAT : 0));
        }
        PaintGlyphAndCaption(C, R, Pressed, Down, Unusable, ColourMode);
        return;
    }
    // The drop-down arrow.
    const std::vector<TPoint> Arrow = {TPoint(5, 7), TPoint(11, 7), TPoint(8, 10)};
    if (ColourMode) {
        PaintColoured(C, R, Pressed, Unusable);
        C->Polygon(Arrow);
    } else if (ThemeMode) {
        auto& A = kebxpvs::ThemeAPI();
        TRect T = R;
        T.Left += 1;
        kebxpvs::HTHEME Th = A.OpenThemeData(Host->Handle(), u"combobox");
        if (Th) {
            A.DrawThemeBackground(Th, C->Handle(), 1, ThemeState, &T, nullptr);
            A.CloseThemeData(Th);
        }
    } else {
        TSpeedButton::Paint();
        C->Pen()->SetColor(clBtnFace);
        C->MoveTo(Width() - 2, 0);
        C->LineTo(0, 0);
        C->LineTo(0, Height() - 1);
        C->Pen()->SetColor(clWhite);
        C->MoveTo(Width() - 3, 1);
        C->LineTo(1, 1);
        C->LineTo(1, Height() - 2);
        if (!Glyph() || Glyph()->Empty()) {
            C->Pen()->SetColor(clBlack);
            C->Brush()->SetStyle(bsSolid);
            C->Brush()->SetColor(clBlack);
            C->Polygon(Arrow);
        }
    }
}

// ---- TEditButton

TEditButton::TEditButton(TComponent* AOwner) : TWinControl(AOwner) {
    FControlStyle.Exclude(csAcceptsControls);
    FControlStyle.Exclude(csSetCaption);
    FControlStyle.Include(csOpaque);
    FButton = new TKivSpeedButton(this);
    FButton->SetVisible(true);
    FButton->SetParent(this);
    FButton->SetCaption(String());
    FButton->OnClick = [](TObject*) {};
    FButton->OnMouseUp = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) { ButtonMouseUp(S, B, Sh, X, Y); };
    FWidth = 16;
    FHeight = 25;
    FBWidth = 16;
}

void TEditButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    (void)AWidth;
    if (FButton && !FComponentState.Contains(csLoading)) FButton->SetBounds(0, 0, FBWidth, AHeight);
    TWinControl::SetBounds(ALeft, ATop, FBWidth, AHeight);
}

void TEditButton::DispatchMessage(TMessage& Message) {
    if (Message.Msg == WM_SIZE) {
        TWinControl::DispatchMessage(Message);
        if (FButton && !FComponentState.Contains(csLoading) && Width() != FBWidth) SetBounds(Left(), Top(), FBWidth, Height());
        Message.Result = 0;
        return;
    }
    TWinControl::DispatchMessage(Message);
}

void TEditButton::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TEditButton::ButtonMouseUp(TObject* Sender, TMouseButton Button, TShiftState, int, int) {
    if (Button != mbLeft) return;
    if (Sender == FButton && OnClick) OnClick(this);
    if (FFocusControl && FFocusControl->TabStop() && FFocusControl->CanFocus() &&
        (!FFocusControl->HandleAllocated() || FFocusControl->Handle() != GetFocus()))
        FFocusControl->SetFocus();
    else if (!FFocusControl && TabStop() && CanFocus() && (!HandleAllocated() || Handle() != GetFocus()))
        SetFocus();
}

// ---- TKivEditBtn

TKivEditBtn::TKivEditBtn(TComponent* AOwner) : TKivEdit(AOwner) {
    FButton = new TEditButton(this);
    FButton->SetBounds(0, 0, 17, 17);
    FButton->SetVisible(true);
    FButton->SetParent(this);
    FButton->SetFocusControl(this);
    FButton->OnClick = [this](TObject* Sender) { ButtonClick(Sender); };
    SetDisplayText(String());
    FControlStyle.Exclude(csSetCaption);
    FEditorEnabled = true;
    FUnitSize = 0;
    FIndentR = 18;
    FIndentL = 0;
}

TKivEditBtn::~TKivEditBtn() { FButton = nullptr; }

void TKivEditBtn::ButtonClick(TObject*) {
    if (OnClickBtn) OnClickBtn(this);
}

void TKivEditBtn::SetEditRect() {
    if (!HandleAllocated()) return;
    RECT R;
    SendMessageW(FHandle, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
    const int Room = FButton && FButton->Visible() ? FButton->Width() + 2 : 0;
    R = TRect(0, 0, ClientWidth() - Room - FUnitSize, ClientHeight() + 1);
    SendMessageW(FHandle, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&R));
}

void TKivEditBtn::ResizeControl() {
    if (FResizing) return;
    HDC Dc = GetDC(nullptr);
    TEXTMETRIC Sys, Own;
    HGDIOBJ Old = SelectObject(Dc, GetStockObject(SYSTEM_FONT));
    GetTextMetrics(Dc, &Sys);
    SelectObject(Dc, Font()->Handle());
    GetTextMetrics(Dc, &Own);
    SelectObject(Dc, Old);
    ReleaseDC(nullptr, Dc);
    const int MinHeight = int(Own.tmHeight) + std::min(int(Sys.tmHeight), int(Own.tmHeight)) / 4;
    if (Height() < MinHeight) {
        SetHeight(MinHeight);
        Invalidate();
        return;
    }
    if (FButton) {
        int A = BorderStyle() == bsNone ? 1 : 4;
        if (FFlat) A = 3;
        const int Top = FFlat ? 2 : 0;
        FResizing = true;
        // Positions are in the edit's client area (the host is its child window).
        FButton->SetBounds(Width() - FButton->BWidth() - A, Top, FButton->BWidth(), Height() - A);
        FResizing = false;
    }
    SetEditRect();
    Invalidate();
}

void TKivEditBtn::CreateWnd() {
    TKivEdit::CreateWnd();
    SetWidth(Width() - 1);
    SetWidth(Width() + 1);
    SetEditRect();
    ResizeControl();
}

void TKivEditBtn::Loaded() {
    TKivEdit::Loaded();
    SetEditRect();
    ResizeControl();
    UpdateButtonEnabled();
}

void TKivEditBtn::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TKivEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (HandleAllocated()) ResizeControl();
}

void TKivEditBtn::UpdateButtonEnabled() {
    if (!FButton) return;
    const bool On = Enabled() && !ReadOnly();
    FButton->SetEnabled(On);
    FButton->Button()->SetEnabled(On);
    FButton->Button()->Invalidate();
}

void TKivEditBtn::SetReadOnly(bool Value) {
    TCustomEdit::SetReadOnly(Value);
    UpdateButtonEnabled();
}

void TKivEditBtn::SetButtonWidth(int Value) {
    if (!FButton) return;
    FButton->SetBWidth(Value);
    FIndentR = Value + 3;
    if (FButton->HandleAllocated()) ResizeControl();
}

void TKivEditBtn::SetButtonHint(const String& Value) {
    if (Value == FButtonHint) return;
    FButtonHint = Value;
    FButton->SetHint(Value);
    FButton->SetShowHint(!Value.empty());
}

void TKivEditBtn::SetButtonStyle(TButtonStyle Value) {
    FButtonStyle = Value;
    FButton->Button()->Invalidate();
}

void TKivEditBtn::SetFlat(bool Value) {
    if (Value == FFlat) return;
    FFlat = Value;
    FButton->Button()->SetFlat(Value);
    TKivEdit::SetFlat(Value);
    SetWidth(Width() + 1);
    SetWidth(Width() - 1);
}

void TKivEditBtn::SetEtched(bool Value) {
    if (Value == FEtched) return;
    FEtched = Value;
    FButton->Button()->SetEtched(Value);
    Invalidate();
}

void TKivEditBtn::SetButtonColors(TColor Normal, TColor Hot, TColor Down) {
    FButton->ButtonColor = Normal;
    FButton->ButtonColorHot = Hot;
    FButton->ButtonColorDown = Down;
    FButton->Button()->Invalidate();
}

void TKivEditBtn::SetButtonTextColors(TColor Normal, TColor Hot, TColor Down) {
    FButton->ButtonTextColor = Normal;
    FButton->ButtonTextColorHot = Hot;
    FButton->ButtonTextColorDown = Down;
    FButton->Button()->Invalidate();
}

void TKivEditBtn::PaintTo(HDC DC, int X, int Y) {
    TWinControl::PaintTo(DC, X, Y);
    const int Border = BorderStyle() == bsNone ? 0 : 1;
    FButton->PaintTo(DC, X + Width() - FButton->Width() - Border - 2, Y + Border + 2);
}

void TKivEditBtn::FlatRefresh() {
    if (!FFlat) return;
    const bool Active = FComponentState.Contains(csDesigning) ? Enabled() : (FMouseInControl || Focused());
    FButton->Button()->SetFocused(Active);
}

void TKivEditBtn::MouseEnter() {
    TKivEdit::MouseEnter();
    if (Enabled() && !FMouseInControl) {
        FMouseInControl = true;
        FlatRefresh();
    }
}

void TKivEditBtn::MouseLeave() {
    TKivEdit::MouseLeave();
    if (Enabled() && FMouseInControl) {
        FMouseInControl = false;
        FlatRefresh();
    }
}

void TKivEditBtn::KeyDown(WORD& Key, TShiftState Shift) {
    TKivEdit::KeyDown(Key, Shift);
    if (Key == VK_F4 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_LMENU) >= 0 && GetKeyState(VK_RMENU) >= 0)
        ButtonClick(this);
}

void TKivEditBtn::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_KEYDOWN:
            if (!FEditorEnabled && Message.WParam == VK_DELETE) {
                Message.WParam = 0;
                Message.Result = 1;
                return;
            }
            TKivEdit::DispatchMessage(Message);
            if (Message.WParam == VK_RETURN && GetKeyState(VK_CONTROL) < 0 && HandleAllocated())
                PostMessageW(FHandle, WM_KEYDOWN, 38, 0);
            return;
        case WM_CHAR: {
            const WPARAM C = Message.WParam;
            if (FEditorEnabled || (C == 3 && EditType() != etPassword) || C == 13 || C == 27) TKivEdit::DispatchMessage(Message);
            return;
        }
        case WM_PASTE: case WM_CUT:
            if (FEditorEnabled && !ReadOnly()) TKivEdit::DispatchMessage(Message);
            return;
        case CM_ENTER:
            TKivEdit::DispatchMessage(Message);   // selects the value
            FlatRefresh();
            return;
        case CM_EXIT:
            TKivEdit::DispatchMessage(Message);
            FlatRefresh();
            return;
        case CM_ENABLEDCHANGED:
            TKivEdit::DispatchMessage(Message);
            UpdateButtonEnabled();
            return;
        case WM_SETFOCUS:
            TKivEdit::DispatchMessage(Message);
            SetEditRect();
            return;
        case CM_FONTCHANGED:
            TKivEdit::DispatchMessage(Message);
            SetEditRect();
            ResizeControl();
            return;
        default: TKivEdit::DispatchMessage(Message); return;
    }
}
