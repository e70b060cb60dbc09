// The grid editors' button edits: geometry, keys, the button's looks and the unit edit.
#include "editors/KsgEdit.h"
#include "drawing/KivXPVS.h"
#include "host/vcl/Menus.h"

namespace ksgedit {

// ---- the button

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

void TKivSpeedButton::Paint() {
    TCanvas* C = Canvas();
    HDC DC = C->Handle();
    RECT R{0, 0, Width(), Height()};
    const bool Pressed = FState == bsDown || FState == bsExclusive, Down = FState == bsDown;
    auto* Host = dynamic_cast<TKsgEditButton*>(Parent());
    if (Host && Host->ButtonColor != clNone) {
        Flat = true;
        TColor Fill = Host->ButtonColor;
        if (FHot && Host->ButtonColorHot != clNone) Fill = Host->ButtonColorHot;
        if (Pressed && Host->ButtonColorDown != clNone) Fill = Host->ButtonColorDown;
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Fill);
        C->Pen()->SetColor(Fill);
        C->FillRect(TRect(R));
    } else {
        if (!KivXPVS::ThemeAPILoaded) KivXPVS::BindThemeAPI();
        HTHEME Theme = nullptr;
        if (IsWinXP && Host && Host->HandleAllocated() && KivXPVS::IsThemeActive && KivXPVS::IsThemeActive() && KivXPVS::OpenThemeData)
            Theme = KivXPVS::OpenThemeData(Host->Handle(), u"button");
        if (Theme) {
            KivXPVS::DrawThemeBackground(Theme, DC, 1, Pressed ? 3 : FHot ? 2 : 1, &R, nullptr);
            KivXPVS::CloseThemeData(Theme);
        } else if (!Flat) {
            DrawFrameControl(DC, &R, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (Pressed ? DFCS_PUSHED : 0));
        } else {
            DrawEdge(DC, &R, Pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
            InflateRect(R, -1, -1);
        }
    }
    if (TBitmap* G = Glyph(); G && !G->Empty()) {
        G->SetTransparent(true);
        const int X = G->Width() < Width() ? (Width() - G->Width()) / 2 : 0;
        const int Y = G->Height() < Height() ? (Height() - G->Height()) / 2 : 0;
        C->Draw(X + (Down ? 1 : 0), Y + (Down ? 1 : 0), G);
    }
    if (!Caption().empty()) {
        C->Font()->SetColor(clBlack);
        SetBkMode(DC, TRANSPARENT);
        if (Down) OffsetRect(R, 1, 1);
        const String Cap = Caption();
        DrawText(C->Handle(), Cap.c_str(), int(Cap.size()), &R, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
}

// ---- the button's host

TKsgEditButton::TKsgEditButton(TComponent* AOwner) : TWinControl(AOwner) {
    FControlStyle.Exclude(csAcceptsControls);
    FControlStyle.Exclude(csSetCaption);
    FControlStyle.Include(csOpaque);
    FButton = new TKivSpeedButton(this);
    FButton->SetVisible(true);
    FButton->SetEnabled(true);
    FButton->SetParent(this);
    FButton->SetCaption(String());
    FButton->OnClick = [](TObject*) {};
    FButton->OnMouseUp = [this](TObject* Sender, TMouseButton B, TShiftState, int, int) {
        if (B != mbLeft) return;
        if (Sender == FButton && OnClick) OnClick(this);
        if (FocusControl && FocusControl->TabStop() && FocusControl->CanFocus() && !FocusControl->Focused())
            FocusControl->SetFocus();
        else if (!FocusControl && TabStop() && CanFocus() && !Focused())
            SetFocus();
    };
}

void TKsgEditButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (FButton && !FComponentState.Contains(csLoading)) FButton->SetBounds(0, 0, AWidth, AHeight);
}

void TKsgEditButton::DispatchMessage(TMessage& Message) {
    TWinControl::DispatchMessage(Message);
    if (Message.Msg == WM_SIZE) {
        if (FButton && !FComponentState.Contains(csLoading)) FButton->SetBounds(0, 0, Width(), Height());
        Message.Result = 0;
    }
}

// ---- the edit

TKsgEditBtn::TKsgEditBtn(TComponent* AOwner) : TCustomMaskEdit(AOwner) {
    FButton = new TKsgEditButton(this);
    FButton->SetWidth(18);
    FButton->SetHeight(18);
    FButton->SetVisible(true);
    FButton->SetParent(this);
    FButton->FocusControl = this;
    FButton->OnClick = [this](TObject* Sender) { ButtonClick(Sender); };
    SetText(u"0");
    FControlStyle.Exclude(csSetCaption);
    SetTabStop(true);
}

TKsgEditBtn::~TKsgEditBtn() { FButton = nullptr; }

void TKsgEditBtn::ButtonClick(TObject* Sender) {
    if (OnClickBtn) OnClickBtn(Sender);
}

void TKsgEditBtn::SetButtonWidth(int Value) {
    FButtonWidth = Value;
    FButton->SetWidth(Value);
}

void TKsgEditBtn::SetRightAlign(bool Value) {
    if (Value == FRightAlign) return;
    FRightAlign = Value;
    if (HandleAllocated()) RecreateWnd();
}

void TKsgEditBtn::SetIsWinXP(bool Value) {
    FIsWinXP = Value;
    FButton->Button()->IsWinXP = Value;
}

void TKsgEditBtn::CreateParams(TCreateParams& Params) {
    TCustomMaskEdit::CreateParams(Params);
    Params.Style |= ES_MULTILINE | WS_CLIPCHILDREN;
    if (FRightAlign) Params.Style |= ES_RIGHT;
}

void TKsgEditBtn::CreateWnd() {
    TCustomMaskEdit::CreateWnd();
    SetEditRect();
}

void TKsgEditBtn::SetEditRect() {
    if (!HandleAllocated() || !FButton) return;
    RECT R;
    SendMessageW(Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
    R.Bottom = ClientHeight() + 1;
    R.Right = ClientWidth() - FButton->Width() - 5 - FUnitSize - (FUnitSize > 0 ? 3 : 0);
    R.Left = R.Top = BorderStyle() == bsNone ? 3 : 1;
    SendMessageW(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&R));
}

void TKsgEditBtn::KeyDown(WORD& Key, TShiftState Shift) {
    TCustomMaskEdit::KeyDown(Key, Shift);
    if (Key == VK_F4 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_LMENU) >= 0 && GetKeyState(VK_RMENU) >= 0)
        ButtonClick(this);
}

void TKsgEditBtn::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_CHAR:
            if (!FEditorEnabled) return;
            break;
        case WM_PASTE: case WM_CUT:
            if (!FEditorEnabled || ReadOnly()) return;
            break;
        case WM_SIZE: {
            TCustomMaskEdit::DispatchMessage(Message);
            const int D = BorderStyle() == bsNone ? 1 : 5;
            HDC Dc = GetDC(nullptr);
            TEXTMETRIC Sys, Own;
            HGDIOBJ Old = SelectObject(Dc, GetStockObject(SYSTEM_FONT));
            GetTextMetrics(Dc, &Sys);
            SelectObject(Dc, Font()->Handle());
            GetTextMetrics(Dc, &Own);
            SelectObject(Dc, Old);
            ReleaseDC(nullptr, Dc);
            const int MinHeight = int(Own.tmHeight) + std::min(int(Own.tmHeight), int(Sys.tmHeight)) / 4;
            if (Height() < MinHeight) {
                SetHeight(MinHeight);
                return;
            }
            if (FButton) FButton->SetBounds(Width() - FButton->Width() - D, 0, FButton->Width(), Height() - D);
            SetEditRect();
            return;
        }
        case CM_ENTER:
            if (AutoSelect() && !FControlState.Contains(csLButtonDown)) SelectAll();
            break;
        default: break;
    }
    TCustomMaskEdit::DispatchMessage(Message);
}

// ---- the unit edit

TKsgUnitEditBtn::TKsgUnitEditBtn(TComponent* AOwner) : TKsgEditBtn(AOwner), FUnits(std::make_unique<TStringList>()) {
    FUnitSize = 20;
    SetRightAlign(true);
}

void TKsgUnitEditBtn::SetUnitID(const String& Value) {
    FUnitID = Value;
    Invalidate();
}

void TKsgUnitEditBtn::SetUnits(TStrings* Value) {
    if (Value) FUnits->Assign(Value);
}

void TKsgUnitEditBtn::SetUnitSpace(int Value) {
    FUnitSize = Value;
    SetEditRect();
    Invalidate();
}

String TKsgUnitEditBtn::TextAndUnit() const { return const_cast<TKsgUnitEditBtn*>(this)->Text() + FUnitID; }

void TKsgUnitEditBtn::SetTextAndUnit(const String& Value) {
    // Of the units whose first occurrence ends the value, the longest wins ("10mm" is mm, not m).
    int Best = -1;
    size_t BestAt = 0;
    for (int I = 0; I < FUnits->Count(); ++I) {
        const String U = FUnits->Strings(I);
        if (U.empty()) continue;
        const size_t At = Value.find(U);
        if (At == String::npos || At + U.size() != Value.size()) continue;
        if (Best < 0 || U.size() > FUnits->Strings(Best).size()) {
            Best = I;
            BestAt = At;
        }
    }
    if (Best < 0) return;
    SetText(Value.substr(0, BestAt));
    SetUnitID(Value.substr(BestAt));
}

void TKsgUnitEditBtn::ButtonClick(TObject*) {
    if (OnClickBtn) OnClickBtn(this);
    TPopupMenu Menu(nullptr);
    for (int I = 0; I < FUnits->Count(); ++I) {
        auto* Item = new TMenuItem(&Menu);
        Item->SetCaption(FUnits->Strings(I));
        Item->OnClick = [this, I](TObject*) { ChooseUnit(I + 1); };
        Menu.Items()->Add(Item);
    }
    const TPoint At = ClientToScreen(TPoint(ClientWidth() - 15, ClientHeight()));
    Menu.Popup(At.X, At.Y);
}

void TKsgUnitEditBtn::ChooseUnit(int Index) {
    if (Index < 1 || Index > FUnits->Count()) return;
    const String New = FUnits->Strings(Index - 1);
    const bool Changed = New != FUnitID;
    SetUnitID(New);
    if (Changed && OnUnitChanged) OnUnitChanged(this, FUnitID);
}

void TKsgUnitEditBtn::DispatchMessage(TMessage& Message) {
    if (Message.Msg == WM_COMMAND) {
        if (HIWORD(Message.WParam) != EN_CHANGE) ChooseUnit(int(LOWORD(Message.WParam)));
        return;
    }
    TKsgEditBtn::DispatchMessage(Message);
    if (Message.Msg == WM_PAINT && HandleAllocated()) {
        HDC DC = GetWindowDC(Handle());
        const int Left = ClientWidth() - (Button()->Width() + FUnitSize + 3);
        RECT R{Left, 2, Left + FUnitSize, ClientHeight()};
        SelectObject(DC, Font()->Handle());
        DrawText(DC, FUnitID.c_str(), int(FUnitID.size()), &R, DT_EDITCONTROL);
        ReleaseDC(Handle(), DC);
    }
}

}  // namespace ksgedit
