// What list boxes and combo boxes share: the items (kept in the platform's window while it
// exists, aside while it does not), owner drawing through the control's canvas, the id the
// parent finds the control by when it measures items.
#include "host/vcl/StdCtrlsLists.h"
#include "host/rtl/Exceptions.h"
#include "host/rtl/Strings.h"
#include "host/vcl/ControlsMessages.h"

TOwnerDrawState OwnerDrawState(UINT S) {
    TOwnerDrawState R;
    if (S & ODS_SELECTED) R.Include(odSelected);
    if (S & ODS_GRAYED) R.Include(odGrayed);
    if (S & ODS_DISABLED) R.Include(odDisabled);
    if (S & ODS_CHECKED) R.Include(odChecked);
    if (S & ODS_FOCUS) R.Include(odFocused);
    if (S & ODS_DEFAULT) R.Include(odDefault);
    if (S & ODS_HOTLIGHT) R.Include(odHotLight);
    if (S & ODS_INACTIVE) R.Include(odInactive);
    if (S & ODS_NOACCEL) R.Include(odNoAccel);
    if (S & ODS_NOFOCUSRECT) R.Include(odNoFocusRect);
    if (S & ODS_COMBOBOXEDIT) R.Include(odComboBoxEdit);
    return R;
}

// The items of a list box or combo box.
class TListControlItems : public TStrings {
public:
    explicit TListControlItems(TCustomListControl* Control) : FControl(Control), FSaved(std::make_unique<TStringList>()) {}

    int Add(const String& S) override {
        if (!Live()) {
            int I = FControl->FSorted ? SortedPlace(S) : FSaved->Count();
            FSaved->Insert(I, S);
            FControl->ItemsChanged(I, 1);
            return I;
        }
        const LRESULT R = Send(Msg(LB_ADDSTRING, CB_ADDSTRING), 0, reinterpret_cast<LPARAM>(S.c_str()));
        if (R < 0) throw EOutOfResources(u"Not enough storage is available to complete this operation");
        FControl->ItemsChanged(int(R), 1);
        return int(R);
    }

    void Clear() override {
        if (Live()) Send(Msg(LB_RESETCONTENT, CB_RESETCONTENT), 0, 0);
        else FSaved->Clear();
        FControl->ItemsChanged(-1, 0);
    }

    void Delete(int Index) override {
        if (Index < 0 || Index >= GetCount()) Error(u"List index out of bounds (%d)", Index);
        if (Live()) Send(Msg(LB_DELETESTRING, CB_DELETESTRING), WPARAM(Index), 0);
        else FSaved->Delete(Index);
        FControl->ItemsChanged(Index, -1);
    }

    void Insert(int Index, const String& S) override {
        if (Index < 0 || Index > GetCount()) Error(u"List index out of bounds (%d)", Index);
        if (Live()) {
            if (Send(Msg(LB_INSERTSTRING, CB_INSERTSTRING), WPARAM(Index), reinterpret_cast<LPARAM>(S.c_str())) < 0)
                throw EOutOfResources(u"Not enough storage is available to complete this operation");
        } else {
            FSaved->Insert(Index, S);
        }
        FControl->ItemsChanged(Index, 1);
    }

    int IndexOf(const String& S) const override {
        if (!Live()) return FSaved->IndexOf(S);
        return int(Send(Msg(LB_FINDSTRINGEXACT, CB_FINDSTRINGEXACT), WPARAM(-1), reinterpret_cast<LPARAM>(S.c_str())));
    }

    // Moves the items into the new window (and the selection), or out of the old one.
    void ToWindow(int Selected) {
        for (int I = 0; I < FSaved->Count(); ++I) {
            const LRESULT At = Send(Msg(LB_ADDSTRING, CB_ADDSTRING), 0, reinterpret_cast<LPARAM>(FSaved->Strings(I).c_str()));
            if (At >= 0) Send(Msg(LB_SETITEMDATA, CB_SETITEMDATA), WPARAM(At), reinterpret_cast<LPARAM>(FSaved->Objects(I)));
        }
        FSaved->Clear();
        if (Selected >= 0) Send(Msg(LB_SETCURSEL, CB_SETCURSEL), WPARAM(Selected), 0);
    }
    void FromWindow() {
        FSaved->Clear();
        const int N = GetCount();
        for (int I = 0; I < N; ++I) FSaved->AddObject(Get(I), GetObject(I));
    }

protected:
    String Get(int Index) const override {
        if (!Live()) return FSaved->Strings(Index);
        const LRESULT Len = Send(Msg(LB_GETTEXTLEN, CB_GETLBTEXTLEN), WPARAM(Index), 0);
        if (Len < 0) Error(u"List index out of bounds (%d)", Index);
        String S(size_t(Len) + 1, u'\0');
        Send(Msg(LB_GETTEXT, CB_GETLBTEXT), WPARAM(Index), reinterpret_cast<LPARAM>(S.data()));
        S.resize(size_t(Len));
        return S;
    }
    int GetCount() const override {
        return Live() ? int(Send(Msg(LB_GETCOUNT, CB_GETCOUNT), 0, 0)) : FSaved->Count();
    }
    TObject* GetObject(int Index) const override {
        if (!Live()) return FSaved->Objects(Index);
        const LRESULT R = Send(Msg(LB_GETITEMDATA, CB_GETITEMDATA), WPARAM(Index), 0);
        if (R == LB_ERR) Error(u"List index out of bounds (%d)", Index);
        return reinterpret_cast<TObject*>(R);
    }
    void PutObject(int Index, TObject* AObject) override {
        if (!Live()) {
            FSaved->SetObjects(Index, AObject);
            return;
        }
        if (Send(Msg(LB_SETITEMDATA, CB_SETITEMDATA), WPARAM(Index), reinterpret_cast<LPARAM>(AObject)) == LB_ERR)
            Error(u"List index out of bounds (%d)", Index);
    }
    void SetUpdateState(bool Updating) override {
        if (!Live()) return;
        Send(WM_SETREDRAW, Updating ? FALSE : TRUE, 0);
        if (!Updating) FControl->Invalidate();
    }

private:
    bool Live() const { return FControl->HandleAllocated(); }
    UINT Msg(UINT List, UINT Combo) const { return FControl->IsCombo() ? Combo : List; }
    LRESULT Send(UINT M, WPARAM W, LPARAM L) const { return SendMessageW(FControl->FHandle, M, W, L); }
    int SortedPlace(const String& S) const {
        int I = 0;
        while (I < FSaved->Count() && AnsiCompareText(FSaved->Strings(I), S) <= 0) ++I;
        return I;
    }
    TCustomListControl* FControl;
    std::unique_ptr<TStringList> FSaved;
};

namespace {
int NextControlId() {
    static int Id = 0x4000;
    if (++Id > 0xBFFF) Id = 0x4001;
    return Id;
}
}  // namespace

TCustomListControl::TCustomListControl(TComponent* AOwner)
    : TWinControl(AOwner), FItems(std::make_unique<TListControlItems>(this)), FCanvas(std::make_unique<TCanvas>()),
      FControlId(NextControlId()) {
    FTabStop = true;
    FParentColor = false;
    SetColor(clWindow);
}

TCustomListControl::~TCustomListControl() = default;

TStrings* TCustomListControl::Items() const { return FItems.get(); }
void TCustomListControl::SetItems(TStrings* Value) { FItems->Assign(Value); }

int TCustomListControl::ItemIndex() {
    if (!HandleAllocated()) return FSavedIndex;
    return int(SendMessageW(FHandle, IsCombo() ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}

void TCustomListControl::SetItemIndex(int Value) {
    if (!HandleAllocated()) {
        FSavedIndex = Value >= -1 && Value < FItems->Count() ? Value : -1;
        return;
    }
    if (ItemIndex() != Value) SendMessageW(FHandle, IsCombo() ? CB_SETCURSEL : LB_SETCURSEL, WPARAM(Value), 0);
}

void TCustomListControl::AddItem(const String& Item, TObject* AObject) { FItems->AddObject(Item, AObject); }
void TCustomListControl::Clear() { FItems->Clear(); }

int TCustomListControl::ItemHeight() {
    if (HandleAllocated() && !OwnerDrawn()) return int(SendMessageW(FHandle, IsCombo() ? CB_GETITEMHEIGHT : LB_GETITEMHEIGHT, 0, 0));
    return FItemHeight;
}

void TCustomListControl::SetItemHeight(int Value) {
    if (Value <= 0 || Value == FItemHeight) return;
    FItemHeight = Value;
    if (HandleAllocated() && OwnerDrawn() && !VariableHeight()) {
        SendMessageW(FHandle, IsCombo() ? CB_SETITEMHEIGHT : LB_SETITEMHEIGHT, 0, Value);
        Invalidate();
    }
}

void TCustomListControl::SetSorted(bool Value) {
    if (FSorted == Value) return;
    FSorted = Value;
    if (HandleAllocated()) RecreateWnd();
}

void TCustomListControl::WndProc(TMessage& Message) {
    // The parent asks for measures by control id while the window is being made.
    if (Message.Msg == WM_NCCREATE && FHandle) SetWindowLongPtrW(FHandle, GWLP_ID, FControlId);
    TWinControl::WndProc(Message);
}

void TCustomListControl::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case CN_DRAWITEM: {
            const auto* D = reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam);
            TOwnerDrawState State = OwnerDrawState(D->itemState);
            const int Saved = SaveDC(D->hDC);
            FCanvas->SetHandle(D->hDC);
            FCanvas->Font()->Assign(FFont.get());
            FCanvas->Brush()->Assign(FBrush.get());
            if (int(D->itemID) >= 0) {
                DrawItem(int(D->itemID), D->rcItem, State);
            } else {
                FCanvas->FillRect(D->rcItem);
            }
            if (State.Contains(odFocused) && !OnDrawItem && int(D->itemID) >= 0) DrawFocusRect(D->hDC, &D->rcItem);
            FCanvas->SetHandle(nullptr);
            RestoreDC(D->hDC, Saved);
            Message.Result = TRUE;
            return;
        }
        case CN_MEASUREITEM: {
            auto* M = reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
            int H = FItemHeight;
            if (VariableHeight() && int(M->itemID) >= 0) MeasureItem(int(M->itemID), H);
            M->itemHeight = UINT(std::max(1, H));
            Message.Result = TRUE;
            return;
        }
        case CN_BASE + WM_CTLCOLORLISTBOX: case CN_CTLCOLOREDIT: case CN_CTLCOLORSTATIC: {
            HDC Dc = reinterpret_cast<HDC>(Message.WParam);
            SetTextColor(Dc, COLORREF(ColorToRGB(FFont->Color())));
            SetBkColor(Dc, COLORREF(ColorToRGB(FBrush->Color())));
            Message.Result = reinterpret_cast<LRESULT>(FBrush->Handle());
            return;
        }
        case WM_ERASEBKGND: DefaultHandler(Message); return;
        case WM_PAINT: DefaultHandler(Message); return;   // the platform's control paints itself
        default: TWinControl::DispatchMessage(Message); return;
    }
}

void TCustomListControl::CreateWnd() {
    TWinControl::CreateWnd();
    if (OwnerDrawn() && !VariableHeight())
        SendMessageW(FHandle, IsCombo() ? CB_SETITEMHEIGHT : LB_SETITEMHEIGHT, 0, FItemHeight);
    const int Selected = FSavedIndex;
    FSavedIndex = -1;
    FItems->ToWindow(Selected);
}

void TCustomListControl::DestroyHandle() {
    if (FHandle) {
        FSavedIndex = ItemIndex();
        FItems->FromWindow();
    }
    TWinControl::DestroyHandle();
}

void TCustomListControl::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    if (OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    if (State.Contains(odSelected)) {
        FCanvas->Brush()->SetColor(clHighlight);
        FCanvas->Font()->SetColor(clHighlightText);
    }
    FCanvas->FillRect(Rect);
    if (Index < FItems->Count()) FCanvas->TextOut(Rect.Left + 2, Rect.Top, FItems->Strings(Index));
}

void TCustomListControl::MeasureItem(int Index, int& Height) {
    if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}
