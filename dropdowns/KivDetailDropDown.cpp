// The detail dropdown: its items, the selected index and caption, completion from the captions,
// the key table with the popup open or closed, and the drawing of its rows.
#include "dropdowns/KivDetailDropDown.h"
#include <algorithm>
#include "dropdowns/KivDropDownUtil.h"
#include "host/rtl/Strings.h"
#include "host/win/Windows.h"

namespace {
bool AltDown() { return GetKeyState(VK_MENU) < 0; }
bool CtrlDown() { return GetKeyState(VK_CONTROL) < 0; }
}  // namespace

// ---- items

TDetailItem::TDetailItem(TCollection* Collection) : TCollectionItem(Collection), FImage(std::make_unique<TPicture>()) {}
TDetailItem::~TDetailItem() = default;

void TDetailItem::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TDetailItem*>(Source);
    if (!S) {
        TCollectionItem::Assign(Source);
        return;
    }
    SetCaption(S->Caption());
    SetImageIndex(S->ImageIndex());
    FImage->Assign(S->Image());
    Notes = S->Notes;
    Tag = S->Tag;
    ItemObject = S->ItemObject;
}

void TDetailItem::SetCaption(const String& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    Changed(false);
}

void TDetailItem::SetImageIndex(int Value) {
    if (Value == FImageIndex) return;
    FImageIndex = Value;
    Changed(false);
}

TDetailItems::TDetailItems(TPersistent* AOwner) : TCollection(ClassOf<TDetailItem>()), FOwner(AOwner) {}

void TDetailItems::Update(TCollectionItem*) {
    if (OnChange) OnChange(this);
}

int TDetailItems::IndexOf(const String& AValue) const {
    for (int I = 0; I < Count(); ++I)
        if (Items(I)->Caption() == AValue) return I;
    return -1;
}

// ---- the dropdown

TKivDetailDropDown::TKivDetailDropDown(TComponent* AOwner)
    : TKivSelectorDropDown(AOwner),
      FItems(std::make_unique<TDetailItems>(this)),
      FCaptionFont(std::make_unique<TFont>()),
      FNotesFont(std::make_unique<TFont>()) {
    FItems->OnChange = [](TObject*) {};
    FCaptionFont->Assign(Font());
    FNotesFont->Assign(Font());
    SetEditorEnabled(true);
    if (FSelector) {
        FSelector->OnDrawItem = [this](TObject*, TCanvas* C, TRect R, int Index) { DrawRow(C, R, Index); };
        FSelector->OnItemSize = [this](TObject*, TSize& Size) { RowSize(Size); };
        FSelector->OnResize = [this](TObject*) { FSelector->UpdateSelectorPanel(); };
        FSelector->UpdateSelectorPanel();
    }
}

TKivDetailDropDown::~TKivDetailDropDown() {
    if (FSelector) {
        FSelector->OnDrawItem = nullptr;
        FSelector->OnItemSize = nullptr;
        FSelector->OnResize = nullptr;
    }
}

void TKivDetailDropDown::SetItemIndex(int Value) {
    if (Value == FItemIndex) return;
    if (Value >= 0 && Value < FItems->Count()) {
        FItemIndex = Value;
        const bool Kept = FCompletion;
        FCompletion = false;   // the caption written is no typing
        SetText(FItems->Items(Value)->Caption());
        FCompletion = Kept;
        if (HandleAllocated()) SendMessageW(FHandle, EM_SETSEL, 0, LPARAM(RawText().size()));
        Invalidate();
        if (FSelector) FSelector->Invalidate();
        if (OnSelect) OnSelect(this);
    } else if (Value == -1) {
        const bool Kept = FCompletion;
        FCompletion = false;
        SetText(String());
        FCompletion = Kept;
        FItemIndex = -1;
    }
}

void TKivDetailDropDown::FillSelector() {
    for (int I = 0; I < FItems->Count(); ++I) {
        TDetailItem* D = FItems->Items(I);
        TSelectorItem* S = FSelector->Items()->Add();
        S->SetCaption(D->Caption());
        S->Image()->Assign(D->Image());
        S->SetImageIndex(D->ImageIndex());
    }
}

void TKivDetailDropDown::BeforeDropDown() {
    TKivSelectorDropDown::BeforeDropDown();
    LoadSelector(1);
    FOldIndex = FItemIndex;
}

void TKivDetailDropDown::AdaptDropDownSize() {
    if (FSelector) {
        FSelector->SetAlign(alNone);
        if (DropDownWidth() <= 0) FSelector->SetWidth(Width());
        if (DropDownHeight() <= 0) FSelector->SetHeight(100);
    }
    TKivSelectorDropDown::AdaptDropDownSize();
}

// ---- rows

void TKivDetailDropDown::RowSize(TSize& Size) {
    int W = DropDownWidth() > 0 ? DropDownWidth() : (FDropDownForm ? FDropDownForm->Width() : Width());
    if (FSelector && FSelector->Panel() && FSelector->Panel()->Height() > FSelector->ClientHeight())
        W -= GetSystemMetrics(SM_CXVSCROLL);
    Size.cx = std::max(0, W - 2 * GetSystemMetrics(SM_CXBORDER) - 4);
    Size.cy = std::max(0, ItemHeight);
}

void TKivDetailDropDown::DrawRow(TCanvas* C, TRect R, int Index) {
    if (Index < 0 || Index >= FItems->Count()) return;
    if (OnDrawSelectedImage) {
        OnDrawSelectedImage(this, C, R);
        return;
    }
    TDetailItem* It = FItems->Items(Index);
    const bool NoCaption = It->Caption().empty();
    auto Place = [&](int W, int H) {
        return TPoint(NoCaption ? R.Left + (R.Width() - W) / 2 : R.Left + 2, R.Top + (R.Height() - H) / 2);
    };
    TGraphic* G = It->Image()->Graphic();
    if (G && !G->Empty()) {
        if (auto* B = dynamic_cast<TBitmap*>(G)) {
            B->SetTransparentMode(tmAuto);
            B->SetTransparent(true);
        }
        const TPoint P = Place(G->Width(), G->Height());
        C->Draw(P.X, P.Y, G);
        R.Left += G->Width() + 4;
    } else if (Images && It->ImageIndex() >= 0) {
        const TPoint P = Place(Images->Width(), Images->Height());
        Images->Draw(C, P.X, P.Y, It->ImageIndex(), true);
        R.Left += Images->Width() + 4;
    }
    const TItemAppearance* A = FItemAppearance.get();
    auto TextColor = [&](TFont* F) {
        C->Font()->Assign(F);
        if (FSelector && Index == FSelector->ItemHot()) C->Font()->SetColor(A->ColorHotText);
        if (Index == FItemIndex) C->Font()->SetColor(A->ColorSelectedText);
    };
    TextColor(FCaptionFont.get());
    C->Brush()->SetStyle(bsClear);
    R.Left += 4;
    R.Top += 2;
    R.Right -= 4;
    const String Caption = It->Caption();
    RECT T = R;
    DrawText(C->Handle(), Caption.c_str(), int(Caption.size()), &T, DT_END_ELLIPSIS);
    if (!It->Notes.empty()) {
        R.Top += C->TextHeight(u"gh");
        TextColor(FNotesFont.get());
        int W = 0, H = 0;
        DrawMarkupText(C, It->Notes, R, W, H, FSelector ? FSelector->Handle() : nullptr, true, Images);
    }
}

// ---- keys

void TKivDetailDropDown::DispatchMessage(TMessage& Message) {
    if (Message.Msg != WM_KEYDOWN || !Enabled() || AltDown()) {
        TKivSelectorDropDown::DispatchMessage(Message);
        return;
    }
    const WORD Key = WORD(Message.WParam);
    const bool Open = PopupOpen();
    switch (Key) {
        case VK_PRIOR: PageKey(false); break;
        case VK_NEXT: PageKey(true); break;
        case VK_END:
            if (Open) Internally([this] { FSelector->SelectLast(); });
            else if (!FEditorEnabled) SelectLast();
            break;
        case VK_HOME:
            if (Open) Internally([this] { FSelector->SelectFirst(); });
            else if (!FEditorEnabled) SelectFirst();
            break;
        case VK_LEFT:
            if (Open && !FEditorEnabled) Internally([this] { FSelector->SelectPrevious(); });
            break;
        case VK_RIGHT:
            if (Open && !FEditorEnabled) Internally([this] { FSelector->SelectNext(); });
            break;
        case VK_UP:
            if (Open) {
                ListStep(-1);
                Invalidate();
            } else {
                SelectPrevious();
            }
            break;
        case VK_DOWN:
            if (Open) {
                ListStep(1);
                Invalidate();
            } else {
                SelectNext();
            }
            break;
        default:
            if (!CtrlDown()) SearchKey(Key);
            break;
    }
    const bool Kept = Key == VK_PRIOR || Key == VK_NEXT || Key == VK_LEFT || Key == VK_UP || Key == VK_RIGHT ||
                      Key == VK_DOWN;
    if (Open && Kept) {
        Message.Result = 1;
        return;
    }
    TKivSelectorDropDown::DispatchMessage(Message);
}

void TKivDetailDropDown::KeyDown(WORD& Key, TShiftState Shift) {
    if (FItems->Count() == 0) {
        TKivSelectorDropDown::KeyDown(Key, Shift);
        return;
    }
    if (Key == VK_BACK || Key == VK_ESCAPE || Key == VK_DELETE) {
        FCompletion = false;
    } else if (Key == VK_RETURN) {
        const int I = FItems->IndexOf(GetText());
        if (I >= 0) {
            const bool Kept = FCompletion;
            FCompletion = false;
            SetText(FItems->Items(I)->Caption());
            FCompletion = Kept;
            // Enter confirms the item also when the completion had made it the index already.
            if (I == FItemIndex && OnSelect) OnSelect(this);
            else SetItemIndex(I);
            Change();
        }
    } else {
        FCompletion = true;
    }
    TKivSelectorDropDown::KeyDown(Key, Shift);
    if (Key == VK_ESCAPE) {
        const int I = FItems->IndexOf(GetText());
        if (I >= 0) SetItemIndex(I);
    }
}

void TKivDetailDropDown::KeyUp(WORD& Key, TShiftState Shift) { TCustomMaskEdit::KeyUp(Key, Shift); }

void TKivDetailDropDown::Change() {
    TKivSelectorDropDown::Change();
    if (FComponentState.Contains(csDesigning) || !FCompletion) return;
    const String Text = GetText();
    SetModifiedState(!Text.empty());
    const int S = HandleAllocated() ? std::clamp(SelStart() - int(Prefix().size()), 0, int(Text.size())) : 0;
    const String Typed = Text.substr(0, size_t(S));
    const String Key = CaseKey(Typed, MatchCase);
    int Found = -1;
    if (!Key.empty()) {
        for (int I = 0; I < FItems->Count() && Found < 0; ++I) {
            const String C = CaseKey(FItems->Items(I)->Caption(), MatchCase);
            if (C.size() >= Key.size() && C.compare(0, Key.size(), Key) == 0) Found = I;
        }
    }
    FCompletion = false;   // the writes below report changes of their own
    if (Found >= 0) {
        const String NewText = Text.substr(0, Key.size()) + FItems->Items(Found)->Caption().substr(Key.size(), 255);
        FItemIndex = Found;
        SetText(NewText);
        if (HandleAllocated()) SendMessageW(FHandle, EM_SETSEL, WPARAM(NewText.size()), LPARAM(Key.size()));
    } else if (!Typed.empty()) {
        if (Typed != Text) SetText(Typed);
        if (HandleAllocated()) SendMessageW(FHandle, EM_SETSEL, WPARAM(Typed.size()), LPARAM(Typed.size()));
    }
    FCompletion = true;
}

// ---- wheel

void TKivDetailDropDown::WheelStep(int Delta) {
    if (!PopupOpen()) {
        if (Delta > 0) SelectNext();
        else SelectPrevious();
        return;
    }
    ListStep(Delta);
    Invalidate();
}

void TKivDetailDropDown::SelectNextItem() { WheelStep(1); }
void TKivDetailDropDown::SelectPreviousItem() { WheelStep(-1); }
