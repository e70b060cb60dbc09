#include "dropdowns/KivTrackBarDropDown.h"
#include "host/rtl/Strings.h"
#include "host/win/Windows.h"

// ---- track bar

TKivTrackBarDropDown::TKivTrackBarDropDown(TComponent* AOwner) : TKivCustomDropDown(AOwner) {
    SetEditorEnabled(false);
    DropDownEnabled = true;
    SetEditType(etNumeric);
    DropDownHeader()->SetVisible(false);
    DropDownFooter()->SetVisible(false);
    FForceShadow = true;
    CreateDropDownForm();   // the base made the popup; the track bar goes into it now
}

void TKivTrackBarDropDown::CreateDropDownForm() {
    TKivCustomDropDown::CreateDropDownForm();
    if (!FTrackBar) {
        FTrackBar = new TTrackBar(this);
        FTrackBar->SetParent(FDropDownForm);
        FTrackBar->SetBounds(0, 0, FTrackBar->Width(), 40);
    }
    FTrackBar->OnChange = [this](TObject*) { TrackBarChanged(); };
    FFocusControl = FTrackBar;
}

void TKivTrackBarDropDown::SetMin(int Value) {
    FMin = Value;
    if (FTrackBar) {
        FTrackBar->SetMin(Value);
        FMin = FTrackBar->Min();
    }
}

void TKivTrackBarDropDown::SetMax(int Value) {
    FMax = Value;
    if (FTrackBar) {
        FTrackBar->SetMax(Value);
        FMax = FTrackBar->Max();
    }
}

void TKivTrackBarDropDown::SetFrequency(int Value) {
    FFrequency = Value;
    if (FTrackBar) FTrackBar->SetFrequency(Value);
}

void TKivTrackBarDropDown::SetPageSize(int Value) {
    FPageSize = Value;
    if (FTrackBar) FTrackBar->SetPageSize(Value);
}

void TKivTrackBarDropDown::BeforeDropDown() {
    TKivCustomDropDown::BeforeDropDown();
    FDropDownForm->CancelOnDeActivate = false;   // a click outside keeps the chosen position
    if (FTrackBar) {
        FTrackBar->SetMin(FMin);
        FTrackBar->SetMax(FMax);
        FTrackBar->SetPosition(FPosition);
        FTrackBar->SetPageSize(FPageSize);
        FTrackBar->SetFrequency(FFrequency);
        FTrackBar->SetWidth(Width());
    }
    SetControl(FTrackBar);
}

void TKivTrackBarDropDown::SetPosition(int Value) {
    FPosition = Value;
    if (FTrackBar) {
        FTrackBar->SetPosition(Value);
        FPosition = FTrackBar->Position();
    }
}

void TKivTrackBarDropDown::TrackBarChanged() {
    if (!FTrackBar) return;
    FPosition = FTrackBar->Position();
    SetRawText(IntToStr(FPosition));
    if (OnTrackChange) OnTrackChange(this);
}

void TKivTrackBarDropDown::Change() {
    TKivCustomDropDown::Change();
    // Text that is not (yet) a whole number, such as an emptied edit, leaves the position alone.
    const String T = Trim(GetText());
    int N = 0;
    if (TryStrToInt(T, N)) SetPosition(N);
}

void TKivTrackBarDropDown::DispatchMessage(TMessage& Message) {
    TKivCustomDropDown::DispatchMessage(Message);
    // Up lowers and Down raises the position, one step within the range; while the popup is
    // open the track bar moves itself.
    if ((Message.Msg == WM_KEYDOWN) && !FEditorEnabled && GetKeyState(VK_MENU) >= 0 && !DroppedDown()) {
        if (Message.WParam == VK_UP && FPosition - FFrequency >= FMin) SetPosition(FPosition - FFrequency);
        else if (Message.WParam == VK_DOWN && FPosition + FFrequency <= FMax) SetPosition(FPosition + FFrequency);
        else return;
        if (!FTrackBar || !FTrackBar->OnChange) SetRawText(IntToStr(FPosition));
    }
}

void TKivTrackBarDropDown::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TKivCustomDropDown::MouseDown(Button, Shift, X, Y);
    if (DropDownEnabled && !FEditorEnabled) {
        FMouseDraging = true;
        FMouseX = X;
    }
}

void TKivTrackBarDropDown::MouseMove(TShiftState Shift, int X, int Y) {
    TKivCustomDropDown::MouseMove(Shift, X, Y);
    if (!FMouseDraging || !DropDownEnabled || FEditorEnabled || FPageSize == 0) return;
    const int Steps = (X - FMouseX) / FPageSize;
    FMouseX = X;
    if (Steps != 0) SetPosition(FPosition + Steps);
}

void TKivTrackBarDropDown::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TKivCustomDropDown::MouseUp(Button, Shift, X, Y);
    FMouseDraging = false;
}

// ---- memo

TKivMemoDropDown::TKivMemoDropDown(TComponent* AOwner)
    : TKivCustomDropDown(AOwner), FMemoText(std::make_unique<TStringList>()) {
    FMemoText->OnChange = [this](TObject*) { UpdateDisplayText(); };
    CreateDropDownForm();
}

TKivMemoDropDown::~TKivMemoDropDown() { FMemoText->OnChange = nullptr; }

void TKivMemoDropDown::SetMemoText(TStrings* Value) {
    FMemoText->Assign(Value);
    if (FMemo) FMemo->Lines()->Assign(Value);
}

void TKivMemoDropDown::SetMemoReadOnly(bool Value) {
    FMemoReadOnly = Value;
    if (FMemo && DroppedDown()) FMemo->SetReadOnly(Value);
}

void TKivMemoDropDown::CreateDropDownForm() {
    TKivCustomDropDown::CreateDropDownForm();
    if (!FMemo) {
        FMemo = new TMemo(this);
        FMemo->SetParent(FDropDownForm);
        FMemo->SetHeight(100);
        FMemo->SetBorderStyle(bsNone);
        FMemo->OnChange = [this](TObject*) {
            if (OnMemoChange) OnMemoChange(this);
        };
    }
    FFocusControl = FMemo;
    SetControl(FMemo);
}

void TKivMemoDropDown::BeforeDropDown() {
    TKivCustomDropDown::BeforeDropDown();
    FDropDownForm->CancelOnDeActivate = false;   // a click outside keeps the edited text
    if (!FMemo) return;
    FMemo->SetText(FMemoText->Text());
    FMemo->SetMaxLength(MaxLength());
    FMemo->SetScrollBars(MemoScrollBars);
    FMemo->SetReadOnly(FMemoReadOnly);
}

void TKivMemoDropDown::DoHideDropDown(bool Cancelled) {
    const bool KeptAutoDrop = AutoDrop;
    AutoDrop = false;   // the focus coming back to the edit must not reopen the popup
    if (Cancelled && FMemo) FMemo->Lines()->Assign(FMemoText.get());
    TKivCustomDropDown::DoHideDropDown(Cancelled);
    AutoDrop = KeptAutoDrop;
}

void TKivMemoDropDown::DropDownFormHide() {
    TKivCustomDropDown::DropDownFormHide();
    if (FMemo) FMemoText->SetText(FMemo->Text());
    UpdateDisplayText();
    if (HandleAllocated()) SendMessageW(FHandle, EM_SETSEL, 0, 0);
}

void TKivMemoDropDown::DoEnter() {
    TKivCustomDropDown::DoEnter();
    if (AutoDrop) DoShowDropDown();
}

void TKivMemoDropDown::Change() {
    if (!FInternalUpdate) {
        auto Kept = FMemoText->OnChange;
        FMemoText->OnChange = nullptr;
        FMemoText->SetText(GetText());
        FMemoText->OnChange = Kept;
    }
    TKivCustomDropDown::Change();
}

void TKivMemoDropDown::UpdateDisplayText() {
    String Shown;
    if (FMemoText->Count() == 0 || FEditorEnabled) {
        Shown = FMemoText->Text();
    } else {
        const String First = FMemoText->Strings(0);
        TControlCanvas C(this);
        C.Font()->Assign(Font());
        const int W = GetEditRect().Width() > 0 ? GetEditRect().Width() : ClientWidth() - DropDownButtonWidth() - 3;
        if (GetTextSize(&C, First).cx < W) Shown = FMemoText->Count() > 1 ? First + u"..." : First;
        else Shown = EllipsisText(&C, First, W, true);
    }
    FInternalUpdate = true;
    SetRawText(Shown);
    FInternalUpdate = false;
}

void TKivMemoDropDown::DropDownControlKeyDown(WORD& Key, TShiftState Shift) {
    if (Key == 'A' && Shift.Contains(ssCtrl) && FMemo) {
        FMemo->SelectAll();
        return;
    }
    if (Shift.Contains(ssAlt) || Key == VK_ESCAPE || Key == VK_F4) TKivCustomDropDown::DropDownControlKeyDown(Key, Shift);
}

void TKivMemoDropDown::DropDownControlKeyUp(WORD& Key, TShiftState Shift) {
    if (Shift.Contains(ssAlt) || Key == VK_ESCAPE || Key == VK_F4) TKivCustomDropDown::DropDownControlKeyUp(Key, Shift);
}

void TKivMemoDropDown::DropDownControlKeyPress(Char& Key) {
    if (Key == 27 || GetKeyState(VK_MENU) < 0) TKivCustomDropDown::DropDownControlKeyPress(Key);
}
