// The image picker dropdown: its image items, filling them from the image list or a folder, the
// selected image drawn in the edit, and the key table over the popup's grid of images.
#include "dropdowns/KivImagePickerDropDown.h"
#include <fnmatch.h>
#include <algorithm>
#include <filesystem>
#include "host/rtl/FileUtils.h"
#include "host/win/Windows.h"

namespace {
bool AltDown() { return GetKeyState(VK_MENU) < 0; }
bool CtrlDown() { return GetKeyState(VK_CONTROL) < 0; }
}  // namespace

// ---- items

TImageItem::TImageItem(TCollection* Collection) : TCollectionItem(Collection), FImage(std::make_unique<TPicture>()) {}
TImageItem::~TImageItem() = default;

void TImageItem::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TImageItem*>(Source);
    if (!S) {
        TCollectionItem::Assign(Source);
        return;
    }
    SetCaption(S->Caption());
    SetImageIndex(S->ImageIndex());
    FImage->Assign(S->Image());
    Hint = S->Hint;
}

void TImageItem::SetCaption(const String& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    Changed(false);
}

void TImageItem::SetImageIndex(int Value) {
    if (Value == FImageIndex) return;
    FImageIndex = Value;
    Changed(false);
}

TImageItems::TImageItems(TPersistent* AOwner) : TCollection(ClassOf<TImageItem>()), FOwner(AOwner) {}

void TImageItems::Update(TCollectionItem*) {
    if (OnChange) OnChange(this);
}

// ---- the dropdown

TKivImagePickerDropDown::TKivImagePickerDropDown(TComponent* AOwner)
    : TKivSelectorDropDown(AOwner), FItems(std::make_unique<TImageItems>(this)) {
    FItems->OnChange = [](TObject*) {};
    SetEditorEnabled(false);
    SetCursor(crArrow);
}

TKivImagePickerDropDown::~TKivImagePickerDropDown() {
    if (FSelector) FSelector->OnDrawItem = nullptr;
}

void TKivImagePickerDropDown::SetItemIndex(int Value) {
    if (Value == FItemIndex || Value >= FItems->Count()) return;
    FItemIndex = Value;
    Invalidate();
    if (OnChange) OnChange(this);
    if (OnSelect) OnSelect(this);
}

int TKivImagePickerDropDown::ImageIndex() const {
    return FItemIndex >= 0 && FItemIndex < FItems->Count() ? FItems->Items(FItemIndex)->ImageIndex() : -1;
}

void TKivImagePickerDropDown::SetImageIndex(int Value) {
    for (int I = 0; I < FItems->Count(); ++I)
        if (FItems->Items(I)->ImageIndex() == Value) {
            SetItemIndex(I);
            return;
        }
    SetItemIndex(-1);
}

void TKivImagePickerDropDown::AddImagesFromImageList() {
    if (!Images) return;
    for (int I = 0; I < Images->Count(); ++I) FItems->Add()->SetImageIndex(I);
}

int TKivImagePickerDropDown::AddImagesFromFolder(const String& AFolder, bool SetImageCaption) {
    namespace fs = std::filesystem;
    const String Dir = ExtractFilePath(AFolder);
    const std::string Mask = StringToUtf8(ExtractFileName(AFolder));
    std::error_code E;
    std::vector<fs::path> Files;
    for (fs::directory_iterator It(StringToUtf8(Dir.empty() ? String(u".") : Dir), E), End; !E && It != End;
         It.increment(E)) {
        // Folders (and whatever else is not a plain file) are no pictures.
        if (!It->is_regular_file(E)) continue;
        const std::string Name = It->path().filename().string();
        if (fnmatch(Mask.c_str(), Name.c_str(), 0) == 0) Files.push_back(It->path());
    }
    std::sort(Files.begin(), Files.end());
    int Failed = 0;
    for (const fs::path& P : Files) {
        TImageItem* Item = FItems->Add();
        const String Name = Utf8ToString(P.filename().string());
        if (SetImageCaption) Item->SetCaption(Name);
        try {
            Item->Image()->LoadFromFile(Dir + Name);
        } catch (const Exception&) {
            Item->Image()->SetGraphic(nullptr);   // not a picture: the item shows none
            ++Failed;
        }
    }
    return Failed;
}

void TKivImagePickerDropDown::FillSelector() {
    for (int I = 0; I < FItems->Count(); ++I) {
        TImageItem* D = FItems->Items(I);
        TSelectorItem* S = FSelector->Items()->Add();
        S->SetCaption(D->Caption());
        S->Image()->Assign(D->Image());
        S->SetImageIndex(D->ImageIndex());
        S->Hint = D->Hint;
    }
}

void TKivImagePickerDropDown::BeforeDropDown() {
    TKivSelectorDropDown::BeforeDropDown();
    LoadSelector(Columns);
    if (FSelector) {
        FSelector->SetShowHint(ShowHint());
        if (OnDrawItem)
            FSelector->OnDrawItem = [this](TObject*, TCanvas* C, TRect R, int Index) {
                if (OnDrawItem) OnDrawItem(this, C, R, Index);
            };
        else
            FSelector->OnDrawItem = nullptr;
    }
    FOldIndex = FItemIndex;
}

void TKivImagePickerDropDown::AdaptDropDownSize() {
    if (!FSelector) {
        TKivSelectorDropDown::AdaptDropDownSize();
        return;
    }
    FSelector->SetAlign(alNone);
    const TSize P = FSelector->PanelSize();
    if (DropDownWidth() <= 0) FSelector->SetWidth(P.cx);
    if (DropDownHeight() <= 0) FSelector->SetHeight(P.cy);
    TKivSelectorDropDown::AdaptDropDownSize();
    if (FDropDownForm && FSelector->Panel() && FSelector->Panel()->Height() > FSelector->ClientHeight())
        FDropDownForm->SetWidth(FDropDownForm->Width() + GetSystemMetrics(SM_CXVSCROLL));
}

// ---- the edit shows the selected image

void TKivImagePickerDropDown::DrawEditContent() {
    TKivSelectorDropDown::DrawEditContent();
    if (!HandleAllocated() || FComponentState.Contains(csDesigning)) return;
    HDC DC = GetDC(FHandle);
    TCanvas C;
    C.SetHandle(DC);
    const TRect R = GetEditRect();
    if (OnDrawSelectedImage) {
        OnDrawSelectedImage(this, &C, R);
    } else if (FItemIndex >= 0 && FItemIndex < FItems->Count()) {
        TImageItem* It = FItems->Items(FItemIndex);
        TGraphic* G = It->Image()->Graphic();
        if (G && !G->Empty()) {
            C.Draw(R.Left + (R.Width() - G->Width()) / 2, R.Top + (R.Height() - G->Height()) / 2, G);
        } else if (Images && It->ImageIndex() >= 0) {
            Images->Draw(&C, R.Left + (R.Width() - Images->Width()) / 2, R.Top + (R.Height() - Images->Height()) / 2,
                         It->ImageIndex(), true);
        }
    }
    C.SetHandle(nullptr);
    ReleaseDC(FHandle, DC);
}

// ---- keys and wheel

void TKivImagePickerDropDown::DispatchMessage(TMessage& Message) {
    if (Message.Msg != WM_KEYDOWN) {
        TKivSelectorDropDown::DispatchMessage(Message);
        return;
    }
    const WORD Key = WORD(Message.WParam);
    bool HotTaken = false;
    if (Enabled() && PopupOpen() && Key == VK_RETURN && FSelector && FSelector->ItemHot() >= 0) {
        FSelector->SetItemIndex(FSelector->ItemHot());   // selects it and closes the popup
        HotTaken = true;
    }
    TKivSelectorDropDown::DispatchMessage(Message);
    if (Enabled() && !AltDown()) KeyTable(Key, HotTaken);
}

void TKivImagePickerDropDown::KeyTable(WORD Key, bool HotTaken) {
    const bool Open = PopupOpen();
    switch (Key) {
        case VK_RETURN:
            if (!HotTaken && OnSelect) OnSelect(this);
            break;
        case VK_PRIOR: PageKey(false); break;
        case VK_NEXT: PageKey(true); break;
        case VK_END:
            if (Open) Internally([this] { FSelector->SelectLast(); });
            else SelectLast();
            break;
        case VK_HOME:
            if (Open) Internally([this] { FSelector->SelectFirst(); });
            else SelectFirst();
            break;
        case VK_LEFT:
            if (!FEditorEnabled && Open) Internally([this] { FSelector->SelectPrevious(); });
            break;
        case VK_RIGHT:
            if (!FEditorEnabled && Open) Internally([this] { FSelector->SelectNext(); });
            break;
        case VK_UP:
            if (Open) ListStep(-std::max(1, Columns));
            else SelectPrevious();
            break;
        case VK_DOWN:
            if (Open) ListStep(std::max(1, Columns));
            else SelectNext();
            break;
        default:
            if (!CtrlDown()) SearchKey(Key);
            break;
    }
}

void TKivImagePickerDropDown::SelectNextItem() {
    if (!Enabled() || ReadOnly() || !FSelector) return;
    if (PopupOpen()) FSelector->HotNext();
    else Internally([this] { FSelector->SelectNext(); });
}

void TKivImagePickerDropDown::SelectPreviousItem() {
    if (!Enabled() || ReadOnly() || !FSelector) return;
    if (PopupOpen()) FSelector->HotPrevious();
    else Internally([this] { FSelector->SelectPrevious(); });
}
