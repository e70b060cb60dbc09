// The code the multi-column and the grid dropdown share: the lookup list and the completion, the
// edit's keys, the popup sized to the columns, and the list colours of the styles.
#include "dropdowns/KivColumnListDropDown.h"
#include <algorithm>
#include <cmath>
#include "dropdowns/KivDropDownUtil.h"
#include "host/rtl/Strings.h"
#include "host/win/Windows.h"

TKivColumnListDropDown::TKivColumnListDropDown(TComponent* AOwner)
    : TKivCustomDropDown(AOwner),
      FColumns(std::make_unique<TDropDownColumns>(this)),
      FHeaderFont(std::make_unique<TFont>()),
      FLookupItems(std::make_unique<TStringList>()) {}

TKivColumnListDropDown::~TKivColumnListDropDown() = default;

void TKivColumnListDropDown::Loaded() {
    TKivCustomDropDown::Loaded();
    RebuildLookup();
}

void TKivColumnListDropDown::EndUpdate() { RebuildLookup(); }

// ---- the lookup list

void TKivColumnListDropDown::RebuildLookup() {
    if (FLookupColumn < 0 || FItems->Count() == 0) return;
    FLookupItems->Clear();
    FLookupKeys.clear();
    FLookupKeys.reserve(size_t(FItems->Count()));
    for (int I = 0; I < FItems->Count(); ++I) {
        const String L = FItems->Items(I)->Line(FLookupColumn);
        FLookupItems->Add(L);
        FLookupKeys.push_back(AnsiUpperCase(L));
    }
}

String TKivColumnListDropDown::LookupText(int Index) const {
    if (Index < 0 || Index >= FItems->Count() || FLookupColumn < 0) return String();
    return FItems->Items(Index)->Line(FLookupColumn);
}

int TKivColumnListDropDown::SnapshotIndexOf(const String& Text) const {
    const String Key = AnsiUpperCase(Text);
    for (size_t I = 0; I < FLookupKeys.size(); ++I)
        if (FLookupKeys[I] == Key) return int(I);
    return -1;
}

String TKivColumnListDropDown::LookupKey(const String& Text) const {
    return CaseSensitive ? Text : AnsiUpperCase(Text);
}

bool TKivColumnListDropDown::StartsWithKey(const String& Line, const String& Key) const {
    if (Line.size() < Key.size()) return false;
    return LookupKey(Line.substr(0, Key.size())) == Key;
}

bool TKivColumnListDropDown::FindItemMatch(const String& Key, String& Found, int& Index) const {
    for (int I = 0; I < FItems->Count(); ++I) {
        KivDropDownList::TDropDownItem* It = FItems->Items(I);
        if (!It->HasLine(FLookupColumn)) continue;   // an item without the line is no match, not an error
        const String& L = It->Text()->Strings(FLookupColumn);
        if (StartsWithKey(L, Key)) {
            Found = L;
            Index = I;
            return true;
        }
    }
    return false;
}

void TKivColumnListDropDown::SetSelRange(int Start, int End) {
    if (HandleAllocated()) SendMessageW(FHandle, EM_SETSEL, WPARAM(Start), LPARAM(End));
}

// ---- the edit's keys and completion

void TKivColumnListDropDown::KeyDown(WORD& Key, TShiftState Shift) {
    if (FLookupColumn < 0 || FItems->Count() == 0) {
        TKivCustomDropDown::KeyDown(Key, Shift);
        return;
    }
    if (Key == VK_BACK || Key == VK_ESCAPE || Key == VK_DELETE) {
        workmode = false;
    } else if (Key == VK_RETURN) {
        const int I = SnapshotIndexOf(GetText());
        if (I >= 0) {
            SetItemIndex(I);
            Change();
        }
        if (ReturnIsTab) {
            if (HandleAllocated()) PostMessageW(FHandle, WM_KEYDOWN, VK_TAB, 0);
            Key = 0;
        }
    } else {
        workmode = true;
    }
    TKivCustomDropDown::KeyDown(Key, Shift);
}

void TKivColumnListDropDown::MatchIndexToText() {
    const String Text = GetText();
    if (FItemIndex >= 0 && ValueOfIndex(FItemIndex) == Text) return;
    const int I = IndexOfValue(Text);
    if (I >= 0) SetItemIndex(I);
    else FItemIndex = -1;
}

void TKivColumnListDropDown::DispatchMessage(TMessage& Message) {
    const bool Escape = Message.Msg == WM_KEYDOWN && WORD(Message.WParam) == VK_ESCAPE;
    if (Escape) workmode = false;
    TKivCustomDropDown::DispatchMessage(Message);
    if (Escape && !DroppedDown()) MatchIndexToText();
}

void TKivColumnListDropDown::KeyPress(Char& Key) {
    if (Key == 13 && ReturnIsTab) {
        Key = 0;
        return;
    }
    TKivCustomDropDown::KeyPress(Key);
}

void TKivColumnListDropDown::KeyUp(WORD& Key, TShiftState Shift) {
    if (!(Key == VK_RETURN && ReturnIsTab)) TCustomMaskEdit::KeyUp(Key, Shift);
    ApplyPendingCompletion();
}

void TKivColumnListDropDown::ApplyPendingCompletion() {
    if (!FItemChange) return;
    SetItemIndex(FItemIdx);
    SetSelRange(FItemSel, int(RawText().size()));
    FItemChange = false;
}

void TKivColumnListDropDown::Change() {
    FItemChange = false;
    TKivCustomDropDown::Change();
    if (FComponentState.Contains(csDesigning) || !workmode) return;
    const String Text = GetText();
    SetModifiedState(!Text.empty());
    const int S = HandleAllocated() ? std::clamp(SelStart() - int(Prefix().size()), 0, int(Text.size())) : 0;
    const String Typed = Text.substr(0, size_t(S));
    const String Key = CaseKey(Typed, MatchCase);
    if (FLookupItems->Count() == 0) return;
    int Found = -1;
    if (!Key.empty()) {
        for (int I = 0; I < FLookupItems->Count(); ++I) {
            const String& L = MatchCase ? FLookupItems->Strings(I) : FLookupKeys[size_t(I)];
            if (L.size() >= Key.size() && L.compare(0, Key.size(), Key) == 0) {
                Found = I;
                break;
            }
        }
    }
    workmode = false;   // the writes below report changes of their own: no completion of those
    if (Found >= 0) {
        const String L = FLookupItems->Strings(Found);
        const String NewText = Text.substr(0, Key.size()) + L.substr(Key.size(), 255);
        FItemIndex = Found;
        FItemIdx = Found;
        FItemSel = int(Key.size());
        SetText(NewText);
        FItemChange = true;
        SetSelRange(int(NewText.size()), int(Key.size()));
    } else if (!Typed.empty()) {
        if (Typed != Text) SetText(Typed);
        SetSelRange(int(Typed.size()), int(Typed.size()));
    }
    workmode = true;
}

void TKivColumnListDropDown::MoveBy(WORD Key) {
    const int N = ItemCount();
    if (N == 0) return;
    const int I = FItemIndex;
    switch (Key) {
        case VK_PRIOR: SetItemIndex(I < 0 ? 0 : std::max(0, I - 10)); break;
        case VK_NEXT: SetItemIndex(I < 0 ? 0 : std::min(N - 1, I + 10)); break;
        case VK_END:
            if (HomeEndSelect()) SetItemIndex(N - 1);
            break;
        case VK_HOME:
            if (HomeEndSelect()) SetItemIndex(0);
            break;
        case VK_UP:
            if (I < 0) SetItemIndex(0);
            else if (I > 0) SetItemIndex(I - 1);
            break;
        case VK_DOWN:
            if (I < 0) SetItemIndex(0);
            else if (I < N - 1) SetItemIndex(I + 1);
            break;
        default: break;
    }
}

// ---- the popup

void TKivColumnListDropDown::CreateDropDownForm() {
    TKivCustomDropDown::CreateDropDownForm();
    if (!FDropDownForm || !FHeaderFont) return;   // the base's call, before this class is made
    IDropDownListGrid* G = ListGrid();
    if (!G) {
        G = CreateListGrid();
        TWinControl* C = G->ListControl();
        C->SetParent(FDropDownForm);
        C->SetBounds(0, 0, C->Width(), 180);
        C->SetDoubleBuffered(true);
    }
    G->ListControl()->SetColor(DropDownColor);
    FFocusControl = G->ListControl();
    FDropDownForm->OnSizing = [this](TObject*) { DropDownFormSizing(); };
}

void TKivColumnListDropDown::AdaptDropDownSize() {
    TKivCustomDropDown::AdaptDropDownSize();
    IDropDownListGrid* G = ListGrid();
    if (!DropDownAutoWidth || !FDropDownForm || !G) return;
    const int W = G->GetTotalWidth();
    TWinControl* C = G->ListControl();
    C->SetAlign(alNone);
    C->SetWidth(W);
    FDropDownForm->SetWidth(W + 2 * DropDownBorderWidth);
    C->SetAlign(alClient);
}

void TKivColumnListDropDown::PlaceDropDownControl() {
    IDropDownListGrid* G = ListGrid();
    SetControl(G ? G->ListControl() : nullptr);
    TKivCustomDropDown::PlaceDropDownControl();
}

void TKivColumnListDropDown::DropDownFormSizing() { SizeColumnsToDropDown(); }

void TKivColumnListDropDown::SizeColumnsToDropDown() {
    IDropDownListGrid* G = ListGrid();
    if (ColumnSizeWithDropDown && G && FDropDownForm) G->ScaleColumns(FDropDownForm->Width(), FColumns.get());
}

// ---- colour styles

void TKivColumnListDropDown::SetSelectionColorStyle(TSelectionColorStyle Value) {
    switch (Value) {
        case scOffice2007:
            LineColor = TColor(0xF1EDEB);
            FixedLineColor = TColor(0xD1BBA4);
            break;
        case scWindowsVista: case scWindows7:
            LineColor = TColor(0xECECF0);
            FixedLineColor = TColor(0xD4D2D1);
            break;
        case scCustom: break;
    }
    TKivCustomDropDown::SetSelectionColorStyle(Value);
}

namespace {
constexpr TColor Keep = 0x7FFFFFFE;
struct TListStyle {
    TColor Header, HeaderTo, HeaderFont;
    TSelectionColorStyle Selection;
    TColor Sel, SelTo;   // Keep: the selection style's own
    TColor SelText, Line, FixedLine;
};
// By TQarnStyle; tsCustom changes nothing.
const TListStyle ListStyles[16] = {
    {0xD68759, 0x933803, clWhite, scOffice2007, Keep, Keep, clBlack, 0x962D00, 0x962D00},
    {0xBDA4A5, 0x957475, Keep, scOffice2007, Keep, Keep, clBlack, 0x947C7C, 0x947C7C},
    {0x82C0AF, 0x447A63, Keep, scOffice2007, Keep, Keep, clBlack, 0x588060, 0x588060},
    {0x808080, 0x808080, Keep, scOffice2007, Keep, Keep, clBlack, 0x808080, 0x808080},
    {0xFFEFE3, 0xFFD2AF, 0x723708, scOffice2007, Keep, Keep, clBlack, 0xFFD2AF, 0xFFD2AF},
    {0xF2F1F0, 0xC9C2BD, 0x433C37, scOffice2007, Keep, Keep, clBlack, 0x5C534C, 0x5C534C},
    {clBtnFace, clBtnFace, clBlack, scCustom, clHighlight, clHighlight, clHighlightText, 0xC0C0C0, clBlack},
    {0xEBEEEF, 0x7E9898, clWhite, scOffice2007, Keep, Keep, clBlack, 0x962D00, 0x962D00},
    {Keep, Keep, Keep, scCustom, Keep, Keep, Keep, Keep, Keep},
    {0xF8F7F6, 0xE8E0DB, 0x8B4215, scOffice2007, Keep, Keep, clBlack, 0x74706F, 0x74706F},
    {0xFFFDF9, 0xFFFAF0, clBlack, scWindowsVista, Keep, Keep, clBlack, 0xFCF2DA, 0xFCF2DA},
    {0xFDFBFA, 0xFDF3EB, clBlack, scWindows7, Keep, Keep, clBlack, 0xFBD6B8, 0xFBD6B8},
    {clBtnFace, clBtnFace, clBlack, scCustom, clHighlight, clHighlight, clHighlightText, 0x808080, 0x808080},
    {0xEDDBCD, clNone, 0x5B391E, scCustom, 0x6CD0FF, 0x6CD0FF, clBlack, 0xEEDDCF, 0xEEDDCF},
    {0xEDE9E5, clNone, 0x5B391E, scCustom, 0x6CD0FF, 0x6CD0FF, clBlack, 0xEEDDCF, 0xEEDDCF},
    {0x828282, clNone, 0xD7D7D6, scCustom, 0x6CD0FF, 0x6CD0FF, clBlack, 0xEEDDCF, 0xEEDDCF},
};
}  // namespace

void TKivColumnListDropDown::ApplyListStyle(TQarnStyle AStyle) {
    if (AStyle == tsCustom || AStyle > tsOffice2010Black) return;
    const TListStyle& S = ListStyles[AStyle];
    HeaderColor = S.Header;
    HeaderColorTo = S.HeaderTo;
    if (S.HeaderFont != Keep) FHeaderFont->SetColor(S.HeaderFont);
    SetSelectionColorStyle(S.Selection);
    if (S.Sel != Keep) {
        SelectionColor = S.Sel;
        SelectionColorTo = S.SelTo;
    }
    SelectionTextColor = S.SelText;
    LineColor = S.Line;
    FixedLineColor = S.FixedLine;
}
