// The colour picker dropdown: its selection, the four hosts of its popup, choosing, cancelling,
// the keyboard and the wheel, and the colour box and text it paints over the edit.
#include "dropdowns/KivColorPickerDropDown.h"
#include "host/rtl/Format.h"
#include "host/rtl/Strings.h"
#include "host/vcl/ExtCtrls.h"
#include "host/win/Windows.h"

// ---- named colours

void TColorItem::Changed() {
    if (FCollection && FCollection->OnChange) FCollection->OnChange(nullptr);
}
void TColorItem::SetCaption(const String& V) {
    if (V == FCaption) return;
    FCaption = V;
    Changed();
}
void TColorItem::SetColor(TColor V) {
    if (V == FColor) return;
    FColor = V;
    Changed();
}
TColorItem* TColorItems::Add() { return Insert(Count()); }
TColorItem* TColorItems::Insert(int Index) {
    auto It = FItems.insert(FItems.begin() + std::clamp(Index, 0, Count()), std::make_unique<TColorItem>());
    (*It)->FCollection = this;
    return It->get();
}
void TColorItems::Assign(const TColorItems& Source) {
    if (&Source == this) return;
    FItems.clear();
    for (const auto& I : Source.FItems) Add()->Assign(*I);
}

// ---- text forms

namespace {
// Red, green and blue of what the colour shows.
void Components(TColor C, int& R, int& G, int& B) {
    const uint32_t V = uint32_t(ColorToRGB(C));
    R = int(V & 0xFF);
    G = int((V >> 8) & 0xFF);
    B = int((V >> 16) & 0xFF);
}
String Hex2(int V) { return IntToHex(V, 2); }
}  // namespace

String ColorToHexText(TColor C) { return IntToHex(int(uint32_t(ColorToRGB(C)) & 0xFFFFFF), 6); }

String ColorToHTMLText(TColor C) {
    int R, G, B;
    Components(C, R, G, B);
    return u"#" + Hex2(R) + Hex2(G) + Hex2(B);
}

String ColorToWebNameText(TColor C) {
    struct TName {
        uint32_t Rgb;   // $BBGGRR
        const char16_t* Name;
    };
    static const TName Names[] = {
        {0x000000, u"black"}, {0xC0C0C0, u"silver"}, {0x808080, u"gray"},   {0xFFFFFF, u"white"},
        {0x000080, u"maroon"}, {0x0000FF, u"red"},    {0x800080, u"purple"}, {0xFF00FF, u"fuchsia"},
        {0x008000, u"green"}, {0x00FF00, u"lime"},   {0x008080, u"olive"},  {0x00FFFF, u"yellow"},
        {0x800000, u"navy"},  {0xFF0000, u"blue"},   {0x808000, u"teal"},   {0xFFFF00, u"aqua"},
        {0x00A5FF, u"orange"},
    };
    const uint32_t V = uint32_t(ColorToRGB(C)) & 0xFFFFFF;
    for (const TName& N : Names)
        if (N.Rgb == V) return N.Name;
    return ColorToHTMLText(C);
}

String ColorToRGBText(TColor C) {
    int R, G, B;
    Components(C, R, G, B);
    return u"Red:" + IntToStr(R) + u",Green:" + IntToStr(G) + u",Blue:" + IntToStr(B);
}

// ---- the dropdown

TKivColorPickerDropDown::TKivColorPickerDropDown(TComponent* AOwner)
    : TKivCustomDropDown(AOwner), FColors(std::make_unique<TColorItems>()), FItemAppearance(std::make_unique<TItemAppearance>()) {
    FColors->OnChange = [](TObject*) {};
    SetDropDownHeight(200);
    SetEditorEnabled(false);
    SetAutoSize(false);
    SetCursor(crArrow);
    DropDownHeader()->SetVisible(false);
    DropDownFooter()->SetVisible(false);
    FKeyTimer = new TTimer(this);
    FKeyTimer->SetEnabled(false);
    FKeyTimer->SetInterval(500);
    FKeyTimer->OnTimer = [this](TObject*) {
        FKeyTimer->SetEnabled(false);
        FCurSearch.clear();
    };
    ApplyItemAppearanceStyle(FItemAppearance.get(), GetComponentStyle());
    CreateDropDownForm();
}

TKivColorPickerDropDown::~TKivColorPickerDropDown() { FKeyTimer->SetEnabled(false); }

void TKivColorPickerDropDown::AddDefaultColors() {
    static const struct {
        const char16_t* Caption;
        TColor Color;
    } Defaults[16] = {
        {u"Black", 0x000000}, {u"Maroon", 0x000080}, {u"Green", 0x008000},  {u"Olive", 0x008080},
        {u"Navy", 0x800000},  {u"Purple", 0x800080}, {u"Teal", 0x808000},   {u"Gray", 0x808080},
        {u"Silver", 0xC0C0C0}, {u"Red", 0x0000FF},   {u"Lime", 0x00FF00},   {u"Yellow", 0x00FFFF},
        {u"Blue", 0xFF0000},  {u"Fuchsia", 0xFF00FF}, {u"Aqua", 0xFFFF00},  {u"White", 0xFFFFFF},
    };
    for (const auto& D : Defaults) {
        TColorItem* I = FColors->Add();
        I->SetCaption(D.Caption);
        I->SetColor(D.Color);
    }
}

void TKivColorPickerDropDown::SetComponentStyle(TQarnStyle AStyle) {
    TKivCustomDropDown::SetComponentStyle(AStyle);
    if (FItemAppearance) ApplyItemAppearanceStyle(FItemAppearance.get(), AStyle);
}

void TKivColorPickerDropDown::SetSelectionColorStyle(TSelectionColorStyle Value) {
    TKivCustomDropDown::SetSelectionColorStyle(Value);
    if (FItemSelector) FItemSelector->ItemAppearance()->SetColorStyle(Value);
}

void TKivColorPickerDropDown::SetShowText(bool V) {
    FShowText = V;
    Invalidate();
}

void TKivColorPickerDropDown::SetItemIndex(int Value) {
    if (Value >= FColors->Count()) return;
    FItemIndex = Value < 0 ? -1 : Value;
    if (FItemIndex >= 0) FSelectedColor = FColors->Items(FItemIndex)->Color();
    // An open list shows the selection it is given (without choosing and closing).
    if (FStyle == csList && FItemSelector && DroppedDown() && FItemSelector->ItemIndex() != FItemIndex) {
        const bool Was = FInternalCall;
        FInternalCall = true;
        FItemSelector->SetItemIndex(FItemIndex);
        FInternalCall = Was;
    }
    Invalidate();
    if (OnSelect) OnSelect(this);
}

void TKivColorPickerDropDown::SetSelectedColor(TColor Value) {
    if (Value == FSelectedColor) return;
    FSelectedColor = Value;
    for (int I = 0; I < FColors->Count(); ++I)
        if (FColors->Items(I)->Color() == Value) {
            SetItemIndex(I);
            return;
        }
    FItemIndex = -1;
    Invalidate();
}

String TKivColorPickerDropDown::GetSelectedColorText() {
    if (FStyle == csList && FItemIndex >= 0) return FColors->Items(FItemIndex)->Caption();
    if (FSelectedColor == clNone) return u"";
    switch (ColorValueText) {
        case cvtHex: return ColorToHexText(FSelectedColor);
        case cvtWebName: return ColorToWebNameText(FSelectedColor);
        case cvtRGB: return ColorToRGBText(FSelectedColor);
        case cvtHTML: return ColorToHTMLText(FSelectedColor);
        default: return u"";
    }
}

// ---- hosts

TWinControl* TKivColorPickerDropDown::VisibleHost() const {
    switch (FStyle) {
        case csList: return FItemSelector;
        case csDiscrete: return FColorSelector;
        case csColorCube: return FColorCube;
        default: return FSpectrum;
    }
}

void TKivColorPickerDropDown::HideHostsBut(TWinControl* Keep) {
    for (TWinControl* H : std::initializer_list<TWinControl*>{FItemSelector, FColorCube, FSpectrum, FColorSelector})
        if (H && H != Keep) H->SetVisible(false);
}

TWinControl* TKivColorPickerDropDown::PrepareHost() {
    if (!FDropDownForm) return nullptr;
    TWinControl* Host = nullptr;
    switch (FStyle) {
        case csList:
            if (!FItemSelector) {
                FItemSelector = new TKivCustomItemSelector(this);
                FItemSelector->SetParent(FDropDownForm);
                FItemSelector->SetSelectorType(stColor);
                FItemSelector->SetHeight(150);
                FItemSelector->UpdateSelectorPanel();
            }
            Host = FItemSelector;
            break;
        case csDiscrete:
            if (!FColorSelector) {
                FColorSelector = new TCustomColorSelector(this);
                FColorSelector->SetParent(FDropDownForm);
                FColorSelector->FillThemeColors();
            }
            FColorSelector->ArrangeItems();
            Host = FColorSelector;
            break;
        case csColorCube:
            if (!FColorCube) {
                FColorCube = new TKivColorCubePanel(this);
                FColorCube->SetParent(FDropDownForm);
            }
            Host = FColorCube;
            break;
        case csSpectrum:
            if (!FSpectrum) {
                FSpectrum = new TKivColorSpectrumPanel(this);
                FSpectrum->SetParent(FDropDownForm);
            }
            Host = FSpectrum;
            break;
    }
    Host->SetAlign(alNone);
    Host->SetBounds(0, 0, Host->Width(), Host->Height());
    Host->SetColor(DropDownColor);
    SetControl(Host);
    return Host;
}

void TKivColorPickerDropDown::CreateDropDownForm() {
    TKivCustomDropDown::CreateDropDownForm();
    if (!FColors) return;   // still inside the base constructor
    PrepareHost();
}

void TKivColorPickerDropDown::SetColorSelectionStyle(TColorSelectionStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    if (FComponentState.Contains(csDesigning)) return;
    TWinControl* Host = PrepareHost();
    if (!Host) return;
    HideHostsBut(Host);
    if (FStyle == csList) UpdateItemSelector();
    else if (FStyle == csColorCube) FColorCube->ResetCube();
    else if (FStyle == csSpectrum) FSpectrum->ArrangeSpectrum();
    Host->SetVisible(true);
    FOldSelectedColor = FSelectedColor;
    if (FStyle == csList) AdaptDropDownSize();
    else SizeToHost();
    Host->SetAlign(alClient);
    FDropDownForm->Invalidate();
}

void TKivColorPickerDropDown::SizeToHost() {
    if (!FDropDownForm) return;
    TWinControl* Host = VisibleHost();
    const bool Shown = Host && Host->Visible();
    int H = 2 * DropDownBorderWidth + (Shown ? Host->Height() : 0);
    if (DropDownHeader()->Visible()) H += DropDownHeader()->Height;
    if (DropDownFooter()->Visible()) H += DropDownFooter()->Height;
    const int W = Shown ? Host->Width() + 2 * DropDownBorderWidth : Width();
    FDropDownForm->SetBounds(FDropDownForm->Left(), FDropDownForm->Top(), W, H);
}

void TKivColorPickerDropDown::UpdateItemSelector() {
    if (!FItemSelector) return;
    FItemSelector->OnItemSelect = nullptr;
    FItemSelector->SetColumns(Columns);
    FItemSelector->SetImages(Images);
    FItemSelector->ItemLayout = Layout;
    FItemSelector->SetColor(DropDownColor);
    FItemSelector->Items()->Clear();
    for (int I = 0; I < FColors->Count(); ++I) {
        TSelectorItem* S = FItemSelector->Items()->Add();
        S->SetCaption(FColors->Items(I)->Caption());
        S->SetColor(FColors->Items(I)->Color());
        S->Hint = FColors->Items(I)->Hint;
    }
    FItemSelector->SetColorBoxSize(ColorBoxWidth, ColorBoxHeight);
    FItemSelector->ItemAppearance()->Assign(FItemAppearance.get());
    FItemSelector->UpdateSelectorPanel();
    FInternalCall = true;
    FItemSelector->SetItemIndex(FItemIndex);
    FInternalCall = false;
    FItemSelector->OnItemSelect = [this](TObject*) {
        SetItemIndex(FItemSelector->ItemIndex());
        if (!FInternalCall) DoHideDropDown(false);
    };
    FItemSelector->SetShowHint(ShowHint());
    if (OnDrawColor)
        FItemSelector->OnDrawItem = [this](TObject*, TCanvas* C, TRect R, int Index) { OnDrawColor(this, C, R, Index); };
    else FItemSelector->OnDrawItem = nullptr;
}

void TKivColorPickerDropDown::BeforeDropDown() {
    TKivCustomDropDown::BeforeDropDown();
    TWinControl* Host = PrepareHost();
    HideHostsBut(Host);
    switch (FStyle) {
        case csList:
            UpdateItemSelector();
            break;
        case csDiscrete:
            FInternalCall = true;
            FColorSelector->SetSelectedColor(FSelectedColor);
            FInternalCall = false;
            FColorSelector->ArrangeItems();
            FColorSelector->OnItemSelect = [this](TObject*) {
                SetSelectedColor(FColorSelector->SelectedColor());
                FItemIndex = -1;
                Invalidate();
                if (!FInternalCall) DoHideDropDown(false);
            };
            FColorSelector->SetItemColorStyle(SelectionColorStyle());
            break;
        case csColorCube:
            FColorCube->SetSelectedColor(FSelectedColor);
            FColorCube->InitCells();
            FColorCube->ResetCube();
            FColorCube->OnSelect = [this](TObject*) { Choose(true); };
            break;
        case csSpectrum:
            FSpectrum->SetSelectedColor(FSelectedColor);
            FSpectrum->ArrangeSpectrum();
            FSpectrum->OnSelect = [this](TObject*) { Choose(true); };
            break;
    }
    if (Host) Host->SetVisible(true);
    FOldItemIndex = FItemIndex;
    FOldSelectedColor = FSelectedColor;
}

void TKivColorPickerDropDown::Choose(bool Close) {
    const TColor C = FStyle == csColorCube ? FColorCube->SelectedColor() : FSpectrum->SelectedColor();
    SetSelectedColor(C);
    FItemIndex = -1;
    Invalidate();
    if (Close) DoHideDropDown(false);
}

void TKivColorPickerDropDown::PlaceDropDownControl() {
    TKivCustomDropDown::PlaceDropDownControl();
    if (FDropDownForm && FStyle != csList) FDropDownForm->Sizeable = false;
}

void TKivColorPickerDropDown::AdaptDropDownSize() {
    if (FStyle != csList) {
        SizeToHost();
        return;
    }
    if (!FItemSelector) {
        TKivCustomDropDown::AdaptDropDownSize();
        return;
    }
    FItemSelector->SetAlign(alNone);
    const TSize P = FItemSelector->PanelSize();
    FItemSelector->SetBounds(FItemSelector->Left(), FItemSelector->Top(), DropDownWidth() < 1 ? P.cx : FItemSelector->Width(),
                             DropDownHeight() < 1 ? P.cy : FItemSelector->Height());
    TKivCustomDropDown::AdaptDropDownSize();
    if (FItemSelector->Height() < P.cy || (DropDownHeight() > 0 && DropDownHeight() < P.cy))
        FDropDownForm->SetWidth(FDropDownForm->Width() + GetSystemMetrics(SM_CXVSCROLL));
}

void TKivColorPickerDropDown::DoHideDropDown(bool Cancelled) {
    const bool Open = FDropDownForm && FDropDownForm->Visible();
    TKivCustomDropDown::DoHideDropDown(Cancelled);
    if (!Open || !Cancelled) return;
    // A cancel puts back the selection of the opening, whatever the style and whether or not the
    // colour is one of the list's or the palette's.
    if (FColorSelector && FStyle == csDiscrete) {
        FInternalCall = true;
        FColorSelector->SetSelectedColor(FOldSelectedColor);
        FInternalCall = false;
    }
    if (FItemIndex != FOldItemIndex || FSelectedColor != FOldSelectedColor) {
        FSelectedColor = FOldSelectedColor;
        FItemIndex = FOldItemIndex;
        Invalidate();
        if (OnSelect) OnSelect(this);
    }
}

void TKivColorPickerDropDown::SelectNextItem() {
    if (!Enabled() || ReadOnly()) return;
    FInternalCall = true;
    if (FStyle == csList && FItemSelector) {
        if (DroppedDown()) FItemSelector->HotNext();
        else {
            UpdateItemSelector();   // the list starts from the dropdown's own selection
            FInternalCall = true;
            FItemSelector->SelectNext();
        }
    } else if (FStyle == csDiscrete && FColorSelector) {
        if (DroppedDown()) FColorSelector->HotNext();
        else FColorSelector->SelectNext();
    }
    FInternalCall = false;
}

void TKivColorPickerDropDown::SelectPreviousItem() {
    if (!Enabled() || ReadOnly()) return;
    FInternalCall = true;
    if (FStyle == csList && FItemSelector) {
        if (DroppedDown()) FItemSelector->HotPrevious();
        else {
            UpdateItemSelector();   // the list starts from the dropdown's own selection
            FInternalCall = true;
            FItemSelector->SelectPrevious();
        }
    } else if (FStyle == csDiscrete && FColorSelector) {
        if (DroppedDown()) FColorSelector->HotPrevious();
        else FColorSelector->SelectPrevious();
    }
    FInternalCall = false;
}

// ---- keys

void TKivColorPickerDropDown::DispatchMessage(TMessage& Message) {
    if (Message.Msg != WM_KEYDOWN) {
        TKivCustomDropDown::DispatchMessage(Message);
        return;
    }
    const WORD Key = WORD(Message.WParam);
    bool EnterHandled = false;
    if (Enabled() && DroppedDown() && Key == VK_RETURN) {
        if (FStyle == csList && FItemSelector && FItemSelector->ItemHot() >= 0) {
            FItemSelector->SetItemIndex(FItemSelector->ItemHot());
            EnterHandled = true;
        } else if (FStyle == csDiscrete && FColorSelector && FColorSelector->ItemHot() >= 0) {
            FColorSelector->SetItemIndex(FColorSelector->ItemHot());
            EnterHandled = true;
        }
    }
    TKivCustomDropDown::DispatchMessage(Message);
    if (!Enabled() || GetKeyState(VK_MENU) < 0) return;
    if (FStyle == csList && FItemSelector) ListKeys(Key, EnterHandled);
    else if (FStyle == csDiscrete && FColorSelector) {
        FInternalCall = true;
        FColorSelector->KeyNavigate(Key, EditorEnabled(), DroppedDown());
        FInternalCall = false;
        if (Key == VK_RETURN && !EnterHandled && OnSelect) OnSelect(this);
    }
}

void TKivColorPickerDropDown::ListKeys(WORD Key, bool EnterHandled) {
    TKivCustomItemSelector* S = FItemSelector;
    auto Internal = [&](auto Fn) {
        FInternalCall = true;
        Fn();
        FInternalCall = false;
    };
    auto Move = [&](int Target) {
        if (Target < 0 || Target >= FColors->Count()) return;
        Internal([&] {
            S->SetItemIndex(Target);
            S->ScrollItemInView(Target);
        });
    };
    switch (Key) {
        case VK_RETURN:
            if (!EnterHandled && OnSelect) OnSelect(this);
            return;
        case VK_PRIOR: case VK_NEXT: {
            if (S->Items()->Count() != FColors->Count()) UpdateItemSelector();
            const int N = S->GetVisibleItemCount();
            if (N <= 0) return;
            Move(Key == VK_PRIOR ? std::max(0, S->ItemIndex() - N) : std::min(FColors->Count() - 1, S->ItemIndex() + N));
            return;
        }
        case VK_END: case VK_HOME:
            if (DroppedDown()) Internal([&] { Key == VK_END ? S->SelectLast() : S->SelectFirst(); });
            else if (FColors->Count() > 0) SetItemIndex(Key == VK_END ? FColors->Count() - 1 : 0);
            return;
        case VK_LEFT: case VK_RIGHT:
            if (!EditorEnabled() && DroppedDown()) Internal([&] { Key == VK_LEFT ? S->SelectPrevious() : S->SelectNext(); });
            return;
        case VK_UP: case VK_DOWN:
            if (DroppedDown()) {
                Move(S->ItemIndex() < 0 ? 0 : S->ItemIndex() + (Key == VK_UP ? -Columns : Columns));
            } else if (FColors->Count() > 0) {
                if (FItemIndex < 0) SetItemIndex(0);
                else if (Key == VK_UP && FItemIndex > 0) SetItemIndex(FItemIndex - 1);
                else if (Key == VK_DOWN && FItemIndex + 1 < FColors->Count()) SetItemIndex(FItemIndex + 1);
            }
            return;
        default: break;
    }
    // Type-ahead: characters of a burst (the search empties 500 ms after its first key).
    if (GetKeyState(VK_CONTROL) < 0 || Key < u' ' || Key == VK_ESCAPE || Key == VK_F4 || Key == VK_SHIFT) return;
    FCurSearch += Char(Key);
    if (S->Items()->Count() != FColors->Count()) UpdateItemSelector();
    Internal([&] { S->LookupItem(FCurSearch); });
    FKeyTimer->SetEnabled(true);
}

// ---- the edit's face

void TKivColorPickerDropDown::DrawEditContent() {
    TKivCustomDropDown::DrawEditContent();
    if (!HandleAllocated()) return;
    HDC DC = GetDC(FHandle);
    TCanvas C;
    C.SetHandle(DC);
    const int Bw = Button() ? Button()->Width() : DropDownButtonWidth();
    const TRect R(1, 1, Width() - Bw - 2, Height() - 2);
    if (OnDrawSelectedColor) {
        OnDrawSelectedColor(this, &C, R);
    } else {
        int BoxRight = R.Left;
        if (FSelectedColor != clNone) {
            const int T = R.Top + (Height() - ColorBoxHeight) / 2;
            C.Pen()->SetColor(clBlack);
            C.Brush()->SetStyle(bsSolid);
            C.Brush()->SetColor(FSelectedColor);
            C.Rectangle(R.Left + 4, T, R.Left + 4 + ColorBoxWidth, T + ColorBoxHeight);
            BoxRight = R.Left + 4 + ColorBoxWidth;
        }
        if (FShowText) {
            const bool Focus = Focused();
            C.Font()->Assign(Font());
            if (!EditorEnabled() && Focus) C.Font()->SetColor(clHighlightText);
            const TRect Tr(BoxRight + 4, R.Top, R.Right, R.Bottom);
            C.Brush()->SetStyle(bsSolid);
            C.Brush()->SetColor(Focus ? clHighlight : Color());
            C.FillRect(Tr);
            C.Brush()->SetStyle(bsClear);
            const String T = GetSelectedColorText();
            RECT Rc = Tr;
            if (!T.empty())
                DrawText(C.Handle(), T.c_str(), int(T.size()), &Rc, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        }
    }
    C.SetHandle(nullptr);
    ReleaseDC(FHandle, DC);
}
