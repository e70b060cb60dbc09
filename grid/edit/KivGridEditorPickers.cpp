// The date (and time) picker, the date-and-time picker, the check box and the push-button cell
// editors: their keys, the picker's step to its next field after typed digits, and their opening
// over a cell and their value written back.
#include "grid/core/GridUnit.h"
#include "grid/edit/KivGridEditorControls.h"
#include "grid/edit/KivGridEditorKeys.h"
#include "grid/edit/KivGridEditorKinds.h"
#include "host/rtl/DateFormat.h"
#include "host/vcl/ControlsMessages.h"
#include "host/win/WinDateTime.h"

using namespace KivGridEdit;

namespace {
// The process long time format replaced for a while.
struct TLongTimeFormatGuard {
    String Saved = FormatSettings.LongTimeFormat;
    ~TLongTimeFormatGuard() { FormatSettings.LongTimeFormat = Saved; }
};

// The cell's text read back into the picker (time kind by the time format, else as a date).
TDateTime ReadPickerValue(const String& Text, bool Time) {
    TDateTime V = 0;
    if (Time ? TryStrToTime(Text, V) : TryStrToDate(Text, V)) return V;
    return Time ? Now() : Date();
}
}  // namespace

// ---- TGridDatePicker

TGridDatePicker::TGridDatePicker(TComponent* AOwner) : TKsgDateTimePicker(AOwner), FGrid(EditorGridOf(AOwner)) {}

String TGridDatePicker::Text() {
    if (!HandleAllocated()) return String();
    const int N = GetWindowTextLengthW(Handle());
    String S(size_t(N) + 1, u'\0');
    const int Got = GetWindowTextW(Handle(), S.data(), N + 1);
    S.resize(size_t(std::max(Got, 0)));
    return S;
}

// The platform's picker moves the caret to the next field itself once a field is full (two
// digits, four for a year, or one digit no second could follow) and commits a shorter field
// as each digit comes. A second step here would skip a field: after "1" of "15" the month
// would take the "5".
void TGridDatePicker::AutoAdvanceField() {}

void TGridDatePicker::KeyDown(WORD& Key, TShiftState Shift) {
    TKivStringGrid& G = *FGrid;
    if (Key != VK_TAB && Key != VK_RETURN && Key != VK_ESCAPE && Key != VK_PRIOR && Key != VK_NEXT && Key != VK_END) {
        TKsgDateTimePicker::KeyDown(Key, Shift);
        return;
    }
    const bool Time = Kind() == dtkTime;
    if (Key == VK_ESCAPE) {
        const TDateTime V = ReadPickerValue(G.CurrentCell(), Time);
        if (Time) SetTime(V);
        else SetDate(V);
    } else if (Key == VK_RETURN || (Key == VK_TAB && G.EditorWantsTab())) {
        if (Key == VK_RETURN && HandleAllocated()) {
            // The field being typed is committed first.
            SendMessageW(Handle(), WM_KEYDOWN, VK_RIGHT, 0);
            SendMessageW(Handle(), WM_KEYUP, VK_RIGHT, 0);
        }
        if (!CommitText(G, Text())) {
            const TDateTime V = ReadPickerValue(G.FNewCellText, Time);
            if (Time) SetTime(V);
            else SetDate(V);
            Invalidate();
            Key = 0;
            G.FNoAutoAdvance = true;
            return;
        }
        if (Key == VK_TAB) {
            if (TabAfterCommit(G, Shift)) {
                Key = 0;
                return;
            }
        }
    }
    if (!DroppedDown()) {
        const WORD K = Key;
        Key = 0;
        if (K == VK_ESCAPE) G.FEditCancelled = true;   // the cell keeps its text
        G.DoneInplaceEdit(K, Shift);
    }
}

void TGridDatePicker::KeyPress(Char& Key) {
    if (Key >= u'0' && Key <= u'9') {
        TKsgDateTimePicker::KeyPress(Key);
        if (HandleAllocated()) PostMessageW(Handle(), KivGridUnit::UnitState().PickerFocusMessage, 0, 0);
    } else {
        TKsgDateTimePicker::KeyPress(Key);
    }
    if (FGrid->OnKeyPress) FGrid->OnKeyPress(FGrid, Key);
}

void TGridDatePicker::DoExit() {
    FGrid->HideInplaceEdit();
    TKsgDateTimePicker::DoExit();
}

void TGridDatePicker::WndProc(TMessage& Message) {
    TKsgDateTimePicker::WndProc(Message);
    const UINT Shift = KivGridUnit::UnitState().PickerFocusMessage;
    if (Shift != 0 && Message.Msg == Shift) AutoAdvanceField();
    if (Message.Msg == WM_NCPAINT && HandleAllocated()) {
        // Two frames in the window colour over the base's border.
        HDC DC = GetWindowDC(Handle());
        RECT W;
        GetWindowRect(Handle(), &W);
        RECT R{0, 0, W.Right - W.Left, W.Bottom - W.Top};
        HBRUSH B = CreateSolidBrush(COLORREF(ColorToRGB(clWindow)));
        FrameRect(DC, &R, B);
        RECT Inner{1, 1, R.Right - 1, R.Bottom - 1};
        FrameRect(DC, &Inner, B);
        DeleteObject(B);
        ReleaseDC(Handle(), DC);
    }
}

void TGridDatePicker::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case CM_WANTSPECIALKEY: {
            TKsgDateTimePicker::DispatchMessage(Message);
            if (IsEditorSpecialKey(Message.WParam, FGrid->EditorWantsTab())) Message.Result = 1;
            return;
        }
        case CN_NOTIFY: {
            const auto* H = reinterpret_cast<const NMHDR*>(Message.LParam);
            if (H && H->code == DTN_DROPDOWN) FOldDropped = true;
            if (H && H->code == DTN_CLOSEUP) FOldDropped = false;
            TKsgDateTimePicker::DispatchMessage(Message);
            Message.Result = 0;
            return;
        }
        default: TKsgDateTimePicker::DispatchMessage(Message); return;
    }
}

// ---- TGridDateTimePicker

TGridDateTimePicker::TGridDateTimePicker(TComponent* AOwner)
    : TKivDateTimePicker(AOwner), FGrid(EditorGridOf(AOwner)) {}

void TGridDateTimePicker::KeyDown(WORD& Key, TShiftState Shift) {
    TKivStringGrid& G = *FGrid;
    if (Key == VK_ESCAPE) {
        SetDateTime(G.FOriginalDateTime);
        G.FEditCancelled = true;   // the cell keeps its text
        CloseToGrid(G);
        Key = 0;
        return;
    }
    if (Key == VK_RETURN) {
        CloseToGrid(G);
        Key = 0;
        if (G.Navigation()->AdvanceOnEnter) G.NavigateOnReturn(G.Col(), G.Row(), false, true, true, false, true);
        return;
    }
    if (Key == VK_TAB && G.EditorWantsTab()) {
        const String T = DateToStr(DateTime()) + u" " + TimeToStr(DateTime());
        CloseToGrid(G);
        G.SetCurrentCell(T);
        G.NavigateOnEditKey(Shift.Contains(ssShift));
        Key = 0;
        return;
    }
    TKivDateTimePicker::KeyDown(Key, Shift);
}

void TGridDateTimePicker::DoExit() {
    FGrid->HideInplaceEdit();
    TKivDateTimePicker::DoExit();
}

void TGridDateTimePicker::DispatchMessage(TMessage& Message) {
    if (Message.Msg == CM_WANTSPECIALKEY) {
        TKivDateTimePicker::DispatchMessage(Message);
        const WPARAM K = Message.WParam;
        if (K == VK_RETURN || K == VK_ESCAPE || (K == VK_TAB && FGrid->EditorWantsTab())) Message.Result = 1;
        return;
    }
    TKivDateTimePicker::DispatchMessage(Message);
}

// ---- TGridCheckBox

TGridCheckBox::TGridCheckBox(TComponent* AOwner) : TCheckBox(AOwner), FGrid(EditorGridOf(AOwner)) {}

void TGridCheckBox::KeyDown(WORD& Key, TShiftState Shift) {
    TKivStringGrid& G = *FGrid;
    const bool Leaving = Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END ||
                         (Key >= VK_LEFT && Key <= VK_DOWN);
    if (!Leaving) {
        TCheckBox::KeyDown(Key, Shift);
        return;
    }
    if (Key == VK_ESCAPE) SetCaption(G.CurrentCell());
    CloseToGrid(G);
    if (Key == VK_RETURN) G.NavigateOnReturn(G.Col(), G.Row(), false, true, true, false, true);
    if (Key == VK_UP || Key == VK_DOWN) {
        WORD K = Key;
        G.GridKeyDown(K, Shift);
    }
    Key = 0;
}

void TGridCheckBox::DoExit() {
    FGrid->HideInplaceEdit();
    TCheckBox::DoExit();
}

void TGridCheckBox::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_KEYDOWN:
            // Space toggles at once (and only once: the platform's own press is not run).
            if (Message.WParam == VK_SPACE) {
                Toggle();
                return;
            }
            break;
        case WM_KEYUP:
            if (Message.WParam == VK_SPACE) return;
            break;
        case WM_CHAR:
            if (Message.WParam == VK_SPACE) return;
            break;
        case WM_LBUTTONDOWN:
            Toggle();
            if (CanFocus()) SetFocus();
            return;
        case WM_LBUTTONUP: return;
        case CM_WANTSPECIALKEY:
            if (Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE) {
                Message.Result = 1;
                return;
            }
            break;
        case WM_GETDLGCODE:
            TCheckBox::DispatchMessage(Message);
            Message.Result |= DLGC_WANTARROWS;
            return;
        default: break;
    }
    TCheckBox::DispatchMessage(Message);
}

// ---- TGridButton

TGridButton::TGridButton(TComponent* AOwner) : TButton(AOwner), FGrid(EditorGridOf(AOwner)) {}

void TGridButton::Leave() {
    SetVisible(false);
    SetEnabled(false);
    FGrid->EditMode = false;
    FocusGrid(*FGrid);
}

void TGridButton::TakeEllipsis() {
    if (Parent() != FGrid) return;
    SetCaption(FGrid->EllipsClick(Caption()));
    FGrid->SetCurrentCell(Caption());
}

void TGridButton::KeyDown(WORD& Key, TShiftState Shift) {
    TKivStringGrid& G = *FGrid;
    if (Key >= VK_LEFT && Key <= VK_DOWN) {
        const WORD K = Key;
        SendMessageW(G.Handle(), WM_KEYDOWN, K, 0);
        Leave();
        SendMessageW(G.Handle(), WM_KEYUP, K, 0);
        Key = 0;
        return;
    }
    if (Key == VK_ESCAPE) {
        Leave();
        G.RestoreCellCache();
        SendMessageW(G.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
        Key = 0;
        return;
    }
    TButton::KeyDown(Key, Shift);
}

void TGridButton::KeyUp(WORD& Key, TShiftState Shift) {
    if (Key == VK_SPACE) {
        TakeEllipsis();
        TButton::KeyUp(Key, Shift);
        if (CanFocus()) SetFocus();
        Invalidate();
        return;
    }
    TButton::KeyUp(Key, Shift);
}

void TGridButton::DoExit() {
    FGrid->HideInplaceEdit();
    TButton::DoExit();
}

void TGridButton::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case CM_WANTSPECIALKEY:
            if (Message.WParam == VK_ESCAPE || (Message.WParam >= VK_LEFT && Message.WParam <= VK_DOWN)) {
                Message.Result = 1;
                return;
            }
            break;
        case WM_GETDLGCODE:
            TButton::DispatchMessage(Message);
            Message.Result |= DLGC_WANTARROWS;
            return;
        case WM_LBUTTONUP: TakeEllipsis(); break;
        default: break;
    }
    TButton::DispatchMessage(Message);
}

// ---- the grid's side

TGridCheckBox* TKivStringGrid::EditCheck() {
    if (!FEditCheck) {
        FEditCheck = new TGridCheckBox(this);
        FEditCheck->SetVisible(false);
        FEditCheck->SetEnabled(false);
        FEditCheck->SetParent(this);
    }
    return FEditCheck;
}

TGridButton* TKivStringGrid::GridButton() {
    if (!FGridButton) {
        FGridButton = new TGridButton(this);
        FGridButton->SetVisible(false);
        FGridButton->SetEnabled(false);
        FGridButton->OnClick = [this](TObject* Sender) { GridButtonClick(Sender); };
        FGridButton->SetParent(this);
    }
    return FGridButton;
}

TGridDatePicker* TKivStringGrid::GetDatePicker() {
    if (!FEditDate) {
        FEditDate = new TGridDatePicker(this);
        FEditDate->SetVisible(false);
        FEditDate->SetEnabled(false);
        FEditDate->OnCloseUp = [this](TObject*) { DatePickerCloseUp(); };
        FEditDate->OnDropDown = [this](TObject*) {
            if (OnDatePickerDropDown) OnDatePickerDropDown(this, Col(), Row());
        };
        FEditDate->OnChange = [this](TObject*) {
            if (FEditDate->Visible()) DatePickerChanged(FEditDate->DateTime(), FEditDate->Kind() == dtkTime);
        };
        FEditDate->SetParent(this);
    }
    return FEditDate;
}

TGridDateTimePicker* TKivStringGrid::DateAndTimePicker() {
    if (!FEditDateTime) {
        FEditDateTime = new TGridDateTimePicker(this);
        FEditDateTime->SetVisible(false);
        FEditDateTime->SetEnabled(false);
        FEditDateTime->SetAutoTab(true);
        FEditDateTime->OnCloseUp = [this](TObject*) { DatePickerCloseUp(); };
        FEditDateTime->OnChange = [this](TObject*) {
            if (FEditDateTime->Visible()) DateTimePickerChanged(FEditDateTime->DateTime());
        };
        FEditDateTime->SetParent(this);
    }
    return FEditDateTime;
}

namespace KivGridEdit {

void OpenCheckBox(TKivStringGrid& G, const TOpenContext& C) {
    TGridCheckBox* E = G.EditCheck();
    G.EditMode = true;
    E->ReCreate();
    PlaceEditor(E, C);
    E->SetCaption(C.Text);
    E->SetEnabled(true);
    E->SetState(cbUnchecked);
    E->SetVisible(true);
    E->SetFocus();
}

void StoreCheckBox(TKivStringGrid& G, int RC, int ARow) {
    (void)RC, (void)ARow;
    TGridCheckBox* E = G.EditCheck();
    E->SetEnabled(false);
    E->SetVisible(false);
    G.EditMode = false;
}

void OpenPushButton(TKivStringGrid& G, const TOpenContext& C) {
    TGridButton* E = G.GridButton();
    G.EditMode = true;
    E->ReCreate();
    E->SetBounds(C.R.Left - 1, C.R.Top - 1, C.W + 2, C.H + 2);
    E->SetCaption(C.Text);
    E->SetVisible(true);
    E->SetEnabled(true);
    E->SetFocus();
    G.EditCtrl = E;
}

void StorePushButton(TKivStringGrid& G, int RC, int ARow) {
    (void)RC, (void)ARow;
    TGridButton* E = G.GridButton();
    E->SetEnabled(false);
    E->SetVisible(false);
    G.EditMode = false;
}

void OpenDatePicker(TKivStringGrid& G, const TOpenContext& C) {
    if (!DatePickerAvailable()) return;
    TGridDatePicker* P = G.GetDatePicker();
    G.EditMode = true;
    P->SetParent(&G);
    P->ReCreate();
    TDateTime V = Now();
    if (!C.Text.empty()) {
        if (G.OnCustomStrToDate) {
            G.OnCustomStrToDate(&G, C.Text, V);
        } else {
            V = ReadDateTime(C.Text, Now());
            // A date past a limit opens one day inside it; so does a date on the lower limit.
            if (P->MaxDate() != 0 && V > P->MaxDate()) V = P->MaxDate() - 1;
            if (P->MinDate() != 0 && V <= P->MinDate()) V = P->MinDate() + 1;
        }
    }
    P->SetKind(dtkDate);
    P->SetDateTime(V);
    P->SetDateMode(G.EditControl == edDateEditUpDown ? dmUpDown : dmComboBox);
    G.GetEditorProp(C.RC, C.ARow, nullptr);
    P->SetBounds(C.R.Left, C.R.Top, C.W, P->Height() != C.H ? C.H : P->Height());
    P->SetEnabled(true);
    P->SetVisible(true);
    P->SetColor(C.Clr);
    P->SetFocus();
    if (G.MouseActions()->DirectDateDrop) SendMessageW(P->Handle(), WM_KEYDOWN, VK_F4, 0);
    G.PostStartEditChar(P);
    G.EditCtrl = P;
}

void StoreDatePicker(TKivStringGrid& G, int RC, int ARow) {
    TGridDatePicker* P = G.GetDatePicker();
    G.EditMode = false;
    if (DatePickerAvailable()) G.WriteEditText(RC, ARow, P->Checked() ? P->Text() : String());
    if (P->HandleAllocated()) SendMessageW(P->Handle(), DTM_CLOSEMONTHCAL, 0, 0);
    P->SetEnabled(false);
    P->SetVisible(false);
}

void OpenTimePicker(TKivStringGrid& G, const TOpenContext& C) {
    if (!DatePickerAvailable()) return;
    TGridDatePicker* P = G.GetDatePicker();
    G.EditMode = true;
    P->SetParent(&G);
    P->ReCreate();
    TDateTime V = 0;
    if (C.Text.empty() || !TryStrToTime(C.Text, V)) V = Now();
    P->SetKind(dtkTime);
    P->SetTime(V);
    P->SetBounds(C.R.Left, C.R.Top, C.W, C.H);
    P->SetEnabled(true);
    P->SetVisible(true);
    P->SetColor(C.Clr);
    G.GetEditorProp(C.RC, C.ARow, nullptr);
    P->SetFocus();
    G.EditCtrl = P;
}

void StoreTimePicker(TKivStringGrid& G, int RC, int ARow) {
    TGridDatePicker* P = G.GetDatePicker();
    if (DatePickerAvailable()) {
        // The text as the picker shows it, also while the picker has a format of its own.
        TLongTimeFormatGuard Guard;
        if (!P->Format().empty()) FormatSettings.LongTimeFormat = P->Format();
        G.WriteEditText(RC, ARow, P->Text());
    }
    P->SetEnabled(false);
    P->SetVisible(false);
    G.EditMode = false;
}

void OpenDateTimePicker(TKivStringGrid& G, const TOpenContext& C) {
    if (!DatePickerAvailable()) return;
    TGridDateTimePicker* P = G.DateAndTimePicker();
    G.EditMode = true;
    P->SetParent(&G);
    const TDateTime V = ReadDateTime(C.Text, Now());
    G.FOriginalDateTime = V;
    P->SetDateTime(V);
    P->SetKind(dkDateTime);
    P->SetBorderStyle(bsNone);
    P->SetBounds(C.R.Left, C.R.Top, C.W, P->Height() < C.H ? C.H : P->Height());
    G.GetEditorProp(C.RC, C.ARow, nullptr);
    P->SetEnabled(true);
    P->SetVisible(true);
    P->SetColor(C.Clr);
    P->SetFocus();
}

void StoreDateTimePicker(TKivStringGrid& G, int RC, int ARow) {
    TGridDateTimePicker* P = G.DateAndTimePicker();
    G.EditMode = false;
    if (DatePickerAvailable()) {
        const TDateTime V = P->DateTime();
        G.WriteEditText(RC, ARow, P->Checked() ? FormatDateTime(FormatSettings.ShortDateFormat, V) + u" " +
                                                     FormatDateTime(FormatSettings.ShortTimeFormat, V)
                                               : String());
    }
    P->SetEnabled(false);
    P->SetVisible(false);
}

}  // namespace KivGridEdit
