#include "dropdowns/KivItemSelector.h"
#include "drawing/KivUtil.h"
#include "drawing/KsgHTMLE.h"
#include "host/rtl/Strings.h"
#include "host/win/Windows.h"

// ---- items

TSelectorItem::TSelectorItem() : FImage(std::make_unique<TPicture>()) {}
TSelectorItem::~TSelectorItem() = default;

void TSelectorItem::Changed() {
    if (FCollection) FCollection->Changed();
}
void TSelectorItem::SetCaption(const String& V) {
    if (FCaption == V) return;
    FCaption = V;
    Changed();
}
void TSelectorItem::SetColor(TColor V) {
    if (FColor == V) return;
    FColor = V;
    Changed();
}
void TSelectorItem::SetImageIndex(int V) {
    if (FImageIndex == V) return;
    FImageIndex = V;
    Changed();
}
void TSelectorItem::Assign(const TSelectorItem& S) {
    FCaption = S.FCaption;
    FColor = S.FColor;
    FImageIndex = S.FImageIndex;
    FImage->Assign(S.FImage.get());
    Hint = S.Hint;
    Changed();
}

void TSelectorItems::Changed() {
    if (OnChange) OnChange(nullptr);
}
TSelectorItem* TSelectorItems::Add() { return Insert(Count()); }
TSelectorItem* TSelectorItems::Insert(int Index) {
    auto It = FItems.insert(FItems.begin() + std::clamp(Index, 0, Count()), std::make_unique<TSelectorItem>());
    (*It)->FCollection = this;
    Changed();
    return It->get();
}
void TSelectorItems::Delete(int Index) {
    FItems.erase(FItems.begin() + Index);
    Changed();
}
void TSelectorItems::Clear() {
    FItems.clear();
    Changed();
}
void TSelectorItems::Assign(const TSelectorItems& Source) {
    if (&Source == this) return;
    FItems.clear();
    for (const auto& I : Source.FItems) {
        FItems.push_back(std::make_unique<TSelectorItem>());
        FItems.back()->Assign(*I);
        FItems.back()->FCollection = this;
    }
    Changed();
}

// ---- appearance

TItemAppearance::TItemAppearance() : FFont(std::make_unique<TFont>()) { FFont->SetName(u"Tahoma"); }
TItemAppearance::~TItemAppearance() = default;

void TItemAppearance::SetColorStyle(TSelectionColorStyle Style) {
    if (Style == FColorStyle) return;
    FColorStyle = Style;
    struct TPreset {
        TColor Hot, HotTo, MirrorHot, MirrorHotTo, Top, Bottom, Border, Edge, Sel, SelTo, MirrorSel, MirrorSelTo;
    };
    static const TPreset Presets[4] = {
        {},
        {0xD7FFFD, 0x58D4FC, 0x58D4FC, 0xB3F1FC, 0xF4FEFF, 0xCAF8FF, 0x8DD7D3, 0xC3D9DF, 0xA6FFFB, 0x04B9F4, 0x15C1FB, 0x68E3F9},
        {0xFDF8F1, 0xFCEFD5, clNone, clNone, 0xFDFBF6, 0xFDF5E7, 0xFDDE99, 0xFCEDCB, 0xFAEEDE, 0xFAE3B4, clNone, clNone},
        {0xFCEBDC, 0xFCDBC1, clNone, clNone, 0xFDF4EB, 0xFDEADB, 0xCEA27D, 0xE0C5AE, 0xF9D8B9, 0xFBCAA2, clNone, clNone},
    };
    if (Style == scCustom) return;
    const TPreset& P = Presets[Style];
    ColorHot = P.Hot; ColorHotTo = P.HotTo; ColorMirrorHot = P.MirrorHot; ColorMirrorHotTo = P.MirrorHotTo;
    BorderColorTop = P.Top; BorderColorBottom = P.Bottom; BorderColor = P.Border; EdgeColor = P.Edge;
    ColorSelected = P.Sel; ColorSelectedTo = P.SelTo; ColorMirrorSelected = P.MirrorSel; ColorMirrorSelectedTo = P.MirrorSelTo;
}

void TItemAppearance::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TItemAppearance*>(Source);
    if (!S) {
        TPersistent::Assign(Source);
        return;
    }
    BorderColor = S->BorderColor; BorderColorTop = S->BorderColorTop; BorderColorBottom = S->BorderColorBottom;
    EdgeColor = S->EdgeColor;
    ColorHot = S->ColorHot; ColorHotTo = S->ColorHotTo; ColorMirrorHot = S->ColorMirrorHot; ColorMirrorHotTo = S->ColorMirrorHotTo;
    ColorSelected = S->ColorSelected; ColorSelectedTo = S->ColorSelectedTo;
    ColorMirrorSelected = S->ColorMirrorSelected; ColorMirrorSelectedTo = S->ColorMirrorSelectedTo;
    FFont->Assign(S->Font());
    SetColorStyle(S->FColorStyle);
    ColorSelectedText = S->ColorSelectedText; ColorHotText = S->ColorHotText;
    BorderColorHot = S->BorderColorHot; BorderColorSelected = S->BorderColorSelected;
}

// ---- panel

TCustomItemSelector::TCustomItemSelector(TComponent* AOwner) : TCustomControl(AOwner) {
    FHost = dynamic_cast<TKivCustomItemSelector*>(AOwner);
    if (!FHost) throw Exception(u"Invalid parent");
    SetParentColor(true);
    SetDoubleBuffered(true);
}

void TCustomItemSelector::GetItemsRect(TRect& R) {
    R = TRect(OffSetX, OffSetY, Width() - OffSetX, Height() - OffSetY);
}

namespace {
TSize PictureSize(TKivCustomItemSelector* H, TSelectorItem* Item) {
    if (H->SelectorType() == stColor) return TSize(H->ColorBoxWidth(), H->ColorBoxHeight());
    if (Item->Image()->Graphic() && !Item->Image()->Graphic()->Empty())
        return TSize(Item->Image()->Graphic()->Width(), Item->Image()->Graphic()->Height());
    if (Item->ImageIndex() >= 0 && H->Images()) return TSize(H->Images()->Width(), H->Images()->Height());
    return TSize(0, 0);
}
}  // namespace

void TCustomItemSelector::GetItemSize(TSize& Size) {
    if (FHost->OnItemSize) {
        FHost->OnItemSize(this, Size);
        return;
    }
    TSize Pic = FHost->SelectorType() == stColor ? TSize(FHost->ColorBoxWidth(), FHost->ColorBoxHeight()) : TSize(0, 0);
    TSize Cap(0, 0);
    Canvas()->Font()->Assign(FHost->ItemAppearance()->Font());
    for (int I = 0; I < FHost->Items()->Count(); ++I) {
        TSelectorItem* Item = FHost->Items()->Items(I);
        if (FHost->SelectorType() == stImage) {
            const TSize P = PictureSize(FHost, Item);
            Pic.cx = std::max(Pic.cx, P.cx);
            Pic.cy = std::max(Pic.cy, P.cy);
        }
        int W = 0, H = 0;
        DrawMarkupText(Canvas(), Item->Caption(), TRect(0, 0, 1000, 500), W, H, Handle(), false, FHost->Images());
        Cap.cx = std::max(Cap.cx, W);
        Cap.cy = std::max(Cap.cy, H);
    }
    if (Cap.cx > 0) Cap.cx += 4;
    if (FHost->ItemLayout == ilCaptionLeft || FHost->ItemLayout == ilCaptionRight) {
        Size.cx = 2 * ItemOffSetX + (Pic.cx > 0 ? Pic.cx : 0) + (Pic.cx > 0 && Cap.cx > 0 ? CaptionGap : 0) + Cap.cx;
        Size.cy = std::max(Cap.cy, Pic.cy) + 2 * ItemOffSetY;
    } else {
        Size.cx = std::max(Cap.cx, Pic.cx) + 2 * ItemOffSetX;
        Size.cy = 2 * ItemOffSetY + (Pic.cy > 0 ? Pic.cy : 0) + (Pic.cy > 0 && Cap.cy >= 1 ? CaptionGap : 0) + Cap.cy;
    }
}

void TCustomItemSelector::UpdateLayout() {
    TSelectorItems* Items = FHost->Items();
    if (Items->Count() == 0) {
        SetBounds(Left(), Top(), 100, 50);
        return;
    }
    FItemHot = -1;
    TSize Size;
    GetItemSize(Size);
    TRect R;
    GetItemsRect(R);
    R.Left = OffSetX;
    R.Top = OffSetY;
    int X = R.Left, Y = R.Top, Column = 0, Widest = 0;
    for (int I = 0; I < Items->Count(); ++I) {
        Items->Items(I)->ItemRect = TRect(X, Y, X + Size.cx, Y + Size.cy);
        ++Column;
        if (I == Items->Count() - 1) break;
        if (Column >= FHost->Columns()) {
            Widest = std::max(Widest, X);
            X = R.Left;
            Y += Size.cy;
            Column = 0;
        } else {
            X += Size.cx;
        }
    }
    Widest = std::max(Widest, X);
    SetBounds(Left(), Top(), Widest + Size.cx + R.Left, Y + Size.cy + R.Top);
}

void TCustomItemSelector::DrawItem(int Index, TCanvas* C) {
    if (!C || Index < 0 || Index >= FHost->Items()->Count()) return;
    TSelectorItem* Item = FHost->Items()->Items(Index);
    const TItemAppearance* A = FHost->ItemAppearance();
    const TRect Cell = Item->ItemRect;
    TColor Outline = A->BorderColor, TopLine = A->BorderColorTop, BottomLine = A->BorderColorBottom, Edge = A->EdgeColor;
    TColor Fill = clNone, FillTo = clNone, Mirror = clNone, MirrorTo = clNone;
    const bool Hot = Index == FItemHot, Selected = Index == FItemIndex;
    auto Take = [&](TColor F, TColor FT, TColor M, TColor MT, TColor Border) {
        Fill = F; FillTo = FT; Mirror = M; MirrorTo = MT;
        if (Border != clNone) {
            Outline = Border;
            TopLine = BottomLine = Edge = clNone;
        }
    };
    if (Hot) Take(A->ColorHot, A->ColorHotTo, A->ColorMirrorHot, A->ColorMirrorHotTo, A->BorderColorHot);
    if (Selected) Take(A->ColorSelected, A->ColorSelectedTo, A->ColorMirrorSelected, A->ColorMirrorSelectedTo, A->BorderColorSelected);
    if (!Hot && !Selected) {
        C->Brush()->SetColor(Color());
        C->FillRect(Cell);
    } else if (TopLine == clNone) {
        DrawFrameFill(C, Cell, Fill, FillTo, gdVertical, Outline, 1);
    } else {
        DrawGlossyFrame(C, Fill, FillTo, 0, Cell, Color(), Edge, Outline, BottomLine, TopLine, MirrorTo, Mirror);
    }
    if (FHost->OnDrawItem) {
        FHost->OnDrawItem(this, C, Cell, Index);
        return;
    }
    const TSize Pic = PictureSize(FHost, Item);
    const int W = Pic.cx, H = Pic.cy;
    const TRect I(Cell.Left + ItemOffSetX, Cell.Top + ItemOffSetY, Cell.Right - ItemOffSetX, Cell.Bottom - ItemOffSetY);
    TRect T = I;
    C->Font()->Assign(A->Font());
    if (Hot) C->Font()->SetColor(A->ColorHotText);
    if (Selected) C->Font()->SetColor(A->ColorSelectedText);
    C->Brush()->SetStyle(bsClear);
    auto DrawPicture = [&](int X, int Y) {
        if (FHost->SelectorType() == stColor) {
            C->Pen()->SetColor(clBlack);
            C->Brush()->SetColor(Item->Color());
            C->Rectangle(X, Y, X + W, Y + H);
            C->Brush()->SetStyle(bsClear);
            return true;
        }
        if (Item->Image()->Graphic() && !Item->Image()->Graphic()->Empty()) {
            C->Draw(X, Y, Item->Image()->Graphic());
            return true;
        }
        if (Item->ImageIndex() >= 0 && FHost->Images()) {
            FHost->Images()->Draw(C, X, Y, Item->ImageIndex(), true);
            return true;
        }
        return false;
    };
    const String Caption = Item->Caption();
    int Cw = 0, Ch = 0;
    const HWND Wnd = Handle();
    TCustomImageList* Images = FHost->Images();
    const bool Box = FHost->SelectorType() == stColor;
    switch (FHost->ItemLayout) {
        case ilCaptionLeft: {
            int Px = I.Left;
            if (!Caption.empty()) {
                T.Right -= W;
                DrawMarkupText(C, Caption, T, Cw, Ch, Wnd, false, Images);
                if (Ch < T.Height()) T.Top += (T.Height() - Ch) / 2;
                DrawMarkupText(C, Caption, T, Cw, Ch, Wnd, true, Images);
                Px = T.Left + Cw + CaptionGap;
            }
            DrawPicture(Px, Box ? I.Top : I.Top + (I.Height() - H) / 2);
            break;
        }
        case ilCaptionRight: {
            if (DrawPicture(I.Left, Box ? I.Top : I.Top + (I.Height() - H) / 2)) T.Left = I.Left + W + CaptionGap;
            DrawMarkupText(C, Caption, T, Cw, Ch, Wnd, false, Images);
            if (Ch < T.Height()) T.Top += (T.Height() - Ch) / 2;
            DrawMarkupText(C, Caption, T, Cw, Ch, Wnd, true, Images);
            break;
        }
        case ilCaptionTop: {
            int Py = I.Top + (I.Height() - H) / 2;
            if (!Caption.empty()) {
                T.Bottom -= H;
                DrawMarkupText(C, Caption, T, Cw, Ch, Wnd, true, Images);
                Py = T.Top + Ch + CaptionGap;
            }
            DrawPicture(I.Left + (I.Width() - W) / 2, Py);
            break;
        }
        case ilCaptionBottom: {
            const int Py = Caption.empty() ? I.Top + (I.Height() - H) / 2 : I.Top;
            if (DrawPicture(I.Left + (I.Width() - W) / 2, Py)) T.Top = Py + H + CaptionGap;
            if (!Caption.empty()) DrawMarkupText(C, Caption, T, Cw, Ch, Wnd, true, Images);
            break;
        }
    }
}

void TCustomItemSelector::InvalidateItem(int Index) {
    if (Index < 0 || Index >= FHost->Items()->Count() || !HandleAllocated()) return;
    RECT R = FHost->Items()->Items(Index)->ItemRect;
    InvalidateRect(FHandle, &R, TRUE);
}

void TCustomItemSelector::Paint() {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
    for (int I = 0; I < FHost->Items()->Count(); ++I) DrawItem(I, Canvas());
}

void TCustomItemSelector::SetItemIndex(int Value) {
    if (FItemIndex >= 0 && Value != FItemIndex) {
        const int Old = FItemIndex;
        FItemIndex = -1;
        InvalidateItem(Old);
    }
    FItemIndex = Value;
    if (Value >= 0) {
        InvalidateItem(Value);
        if (OnItemSelect) OnItemSelect(this);   // also when the same item is chosen again
    }
}

void TCustomItemSelector::SetItemHot(int Value) {
    if (Value == FItemHot) return;
    const int Old = FItemHot;
    FItemHot = Value;
    InvalidateItem(Old);
    if (Value >= 0) InvalidateItem(Value);
}

void TCustomItemSelector::SelectFirst() {
    if (FHost->Items()->Count() > 0) SetItemIndex(0);
}
void TCustomItemSelector::SelectLast() {
    if (FHost->Items()->Count() > 0) SetItemIndex(FHost->Items()->Count() - 1);
}
void TCustomItemSelector::SelectNext() {
    if (FItemIndex < 0) SetItemIndex(0);
    else if (FItemIndex + 1 < FHost->Items()->Count()) SetItemIndex(FItemIndex + 1);
}
void TCustomItemSelector::SelectPrevious() {
    if (FItemIndex < 0) SetItemIndex(0);
    else if (FItemIndex - 1 >= 0) SetItemIndex(FItemIndex - 1);
}
void TCustomItemSelector::HotNext() {
    if (FItemHot < 0) SetItemHot(0);
    else if (FItemHot + 1 < FHost->Items()->Count()) SetItemHot(FItemHot + 1);
}
void TCustomItemSelector::HotPrevious() {
    if (FItemHot < 0) SetItemHot(0);
    else if (FItemHot - 1 >= 0) SetItemHot(FItemHot - 1);
}

bool TCustomItemSelector::LookupItem(const String& Text) {
    if (Text.empty()) return false;
    for (int I = 0; I < FHost->Items()->Count(); ++I) {
        const String Key = AnsiUpperCase(Trim(StripMarkup(FHost->Items()->Items(I)->Caption())));
        if (Key.compare(0, Text.size(), Text) == 0) {
            SetItemIndex(I);
            return true;
        }
    }
    return false;
}

int TCustomItemSelector::ItemAtPos(int X, int Y) const {
    for (int I = 0; I < FHost->Items()->Count(); ++I) {
        const TRect& R = FHost->Items()->Items(I)->ItemRect;
        if (X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom) return I;
    }
    return -1;
}

void TCustomItemSelector::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    const int I = ItemAtPos(X, Y);
    if (I >= 0) SetItemIndex(I);
}

void TCustomItemSelector::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    const int I = ItemAtPos(X, Y);
    if (I >= 0 && I != FItemHot) {
        SetItemHot(I);
        SetHint(FHost->Items()->Items(I)->Hint);
        if (Application) Application->CancelHint();
    } else if (I < 0) {
        SetItemHot(-1);
    }
}

void TCustomItemSelector::MouseLeave() {
    TCustomControl::MouseLeave();
    SetItemHot(-1);
}

// ---- host

TKivCustomItemSelector::TKivCustomItemSelector(TComponent* AOwner)
    : TCustomControl(AOwner), FItems(std::make_unique<TSelectorItems>()), FAppearance(std::make_unique<TItemAppearance>()) {
    SetParentColor(false);
    SetColor(clWindow);
    FPanel = new TCustomItemSelector(this);
    FPanel->SetParent(this);
    FPanel->OnItemSelect = [this](TObject*) {
        if (OnItemSelect) OnItemSelect(this);
    };
    FItems->OnChange = [this](TObject*) { UpdateSelectorPanel(); };
    UpdateSelectorPanel();
}

TKivCustomItemSelector::~TKivCustomItemSelector() { FItems->OnChange = nullptr; }

void TKivCustomItemSelector::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    Params.Style |= WS_VSCROLL;
}

void TKivCustomItemSelector::SetColumns(int Value) {
    if (Value <= 0 || Value == FColumns) return;
    FColumns = Value;
    UpdateSelectorPanel();
}

void TKivCustomItemSelector::SetSelectorType(TSelectorType Value) {
    FSelectorType = Value;
    UpdateSelectorPanel();
}

void TKivCustomItemSelector::SetImages(TCustomImageList* Value) {
    FImages = Value;
    UpdateSelectorPanel();
}

void TKivCustomItemSelector::SetColorBoxSize(int W, int H) {
    FColorBoxWidth = W;
    FColorBoxHeight = H;
    UpdateSelectorPanel();
}

TSize TKivCustomItemSelector::PanelSize() const {
    return FPanel ? TSize(FPanel->Width(), FPanel->Height()) : TSize(100, 50);
}

void TKivCustomItemSelector::UpdateSelectorPanel() {
    if (!FPanel) return;
    FPanel->UpdateLayout();
    UpdateScrollBar();
}

void TKivCustomItemSelector::SetItemIndex(int Value) {
    if (!FPanel) return;
    FPanel->SetItemIndex(Value);
    ScrollItemInView(Value);
}

void TKivCustomItemSelector::SelectFirst() { if (FPanel) { FPanel->SelectFirst(); ScrollItemInView(ItemIndex()); } }
void TKivCustomItemSelector::SelectLast() { if (FPanel) { FPanel->SelectLast(); ScrollItemInView(ItemIndex()); } }
void TKivCustomItemSelector::SelectNext() { if (FPanel) { FPanel->SelectNext(); ScrollItemInView(ItemIndex()); } }
void TKivCustomItemSelector::SelectPrevious() { if (FPanel) { FPanel->SelectPrevious(); ScrollItemInView(ItemIndex()); } }
void TKivCustomItemSelector::HotNext() { if (FPanel) { FPanel->HotNext(); ScrollItemInView(ItemHot()); } }
void TKivCustomItemSelector::HotPrevious() { if (FPanel) { FPanel->HotPrevious(); ScrollItemInView(ItemHot()); } }

void TKivCustomItemSelector::UpdateScrollBar() {
    if (!FPanel || !HandleAllocated()) return;
    const int Range = FPanel->Height();
    const bool Needed = Range > ClientHeight() + (FScrollBarShown ? 0 : 0);
    FScrollBarShown = Needed;
    SCROLLINFO Info;
    Info.fMask = SIF_ALL;
    Info.nMin = 0;
    Info.nMax = Needed ? Range - 1 : 0;
    Info.nPage = UINT(Needed ? ClientHeight() : 0);
    Info.nPos = FScrollPos;
    SetScrollInfo(FHandle, SB_VERT, &Info, TRUE);
    ShowScrollBar(FHandle, SB_VERT, Needed);
    SetScrollPos(Needed ? FScrollPos : 0);
}

void TKivCustomItemSelector::SetScrollPos(int Pos) {
    const int Max = FPanel ? std::max(0, FPanel->Height() - ClientHeight()) : 0;
    FScrollPos = std::clamp(Pos, 0, Max);
    if (HandleAllocated()) {
        SCROLLINFO Info;
        Info.fMask = SIF_POS;
        Info.nPos = FScrollPos;
        SetScrollInfo(FHandle, SB_VERT, &Info, TRUE);
    }
    if (FPanel) FPanel->SetBounds(0, -FScrollPos, FPanel->Width(), FPanel->Height());
}

void TKivCustomItemSelector::ScrollItemInView(int Index) {
    if (!FPanel || Index < 0 || Index >= FItems->Count() || !FScrollBarShown) return;
    const TRect R = FItems->Items(Index)->ItemRect;
    const int Top = R.Top - FScrollPos, Bottom = R.Bottom - FScrollPos;
    if (Top < 0) {
        SetScrollPos(FScrollPos + Top);
    } else if (Bottom > ClientHeight()) {
        const int B = (R.Height() > ClientHeight()) ? ClientHeight() + Top : Bottom;
        SetScrollPos(FScrollPos + B - ClientHeight());
    }
}

int TKivCustomItemSelector::GetVisibleItemCount() const {
    if (!FPanel || FItems->Count() == 0) return 0;
    const int H = FItems->Items(0)->ItemRect.Height();
    if (H <= 0) return 0;   // an item without height: none can be counted
    return (Height() / H) * FColumns;
}

void TKivCustomItemSelector::Resize() {
    TCustomControl::Resize();
    UpdateScrollBar();
}

void TKivCustomItemSelector::DispatchMessage(TMessage& Message) {
    if (Message.Msg == WM_GETDLGCODE) {
        Message.Result = DLGC_WANTARROWS | DLGC_WANTALLKEYS;
        return;
    }
    if (Message.Msg == WM_VSCROLL) {
        const int Line = 16;
        switch (LOWORD(Message.WParam)) {
            case SB_LINEUP: SetScrollPos(FScrollPos - Line); break;
            case SB_LINEDOWN: SetScrollPos(FScrollPos + Line); break;
            case SB_PAGEUP: SetScrollPos(FScrollPos - ClientHeight()); break;
            case SB_PAGEDOWN: SetScrollPos(FScrollPos + ClientHeight()); break;
            case SB_THUMBTRACK: case SB_THUMBPOSITION: SetScrollPos(int(HIWORD(Message.WParam))); break;
            default: break;
        }
        return;
    }
    TCustomControl::DispatchMessage(Message);
    if (Message.Msg == WM_CREATE || Message.Msg == WM_SIZE) UpdateScrollBar();
}
