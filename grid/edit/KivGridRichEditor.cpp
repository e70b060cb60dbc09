// The grid's rich edit: selection offsets, the size its content asks for, and its keys and
// focus inside the grid.
#include "grid/edit/KivGridRichEditor.h"
#include "grid/core/GridUnit.h"
#include "grid/core/KivGrid.h"
#include "grid/edit/KivGridEditorKinds.h"
#include "host/win/WinKeys.h"

namespace {
TKivStringGrid* OwnerGrid(TComponent* AOwner) {
    auto* G = dynamic_cast<TKivStringGrid*>(AOwner);
    if (!G) throw EInvalidCast(u"Invalid class typecast");
    return G;
}
}  // namespace

TKivRichEdit::TKivRichEdit(TComponent* AOwner) : TCustomRichEdit(AOwner), FGrid(OwnerGrid(AOwner)) {}

void TKivRichEdit::SetSelOffset(int Offset) {
    CHARFORMATW Format;
    Format.dwMask = CFM_OFFSET;
    Format.yOffset = Offset;
    SendMessageW(Handle(), EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Format));
}

int TKivRichEdit::SelOffset() {
    CHARFORMATW Format;
    Format.dwMask = CFM_OFFSET;
    SendMessageW(Handle(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Format));
    return Format.yOffset;
}

void TKivRichEdit::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        TCustomRichEdit::DispatchMessage(Message);
        Message.Result |= DLGC_WANTTAB;
        return;
    case WM_KILLFOCUS:
        // The grid destroys its windows before the components it owns: while it goes, the focus
        // leaving this editor asks nothing of the grid.
        if (ComponentState().Contains(csDestroying)) break;
        if (FGrid->InvokedFocusChange) return;
        if (FGrid->HandleAllocated() && HWND(Message.WParam) == FGrid->Handle()) FGrid->HideInplaceEdit();
        break;
    default:
        break;
    }
    TCustomRichEdit::DispatchMessage(Message);
}

void TKivRichEdit::RequestSize(const TRect& Rect) {
    if (!ComponentState().Contains(csDesigning)) {
        if (FGrid->FRichEdit == this) {
            FReqWidth = Rect.Right - Rect.Left;
            FReqHeight = Rect.Bottom - Rect.Top;
        }
        if (FGrid->FInplaceRichEdit == this && FGrid->SizeWhileTyping()->Height && !FLocked) {
            const int H = Rect.Bottom - Rect.Top;
            const int Row = FGrid->Row();
            const TRect Cell = FGrid->CellRect(FGrid->Col(), Row);
            // The grown cell must still end inside the grid.
            if (FGrid->RowHeights(Row) < H + 5 && Cell.Top + H + 5 < FGrid->Height()) {
                SetHeight(H + 9);
                FGrid->SetRowHeights(Row, H + 10);
                if (FGrid->OnEndRowSize) FGrid->OnEndRowSize(FGrid, Row);
            }
        }
    }
    TCustomRichEdit::RequestSize(Rect);
}

void TKivRichEdit::KeyDown(WORD& Key, TShiftState Shift) {
    TCustomRichEdit::KeyDown(Key, Shift);
    if (Key == VK_TAB && FGrid->Options().Contains(goTabs)) {
        FGrid->SetFocus();
        FGrid->GridKeyDown(Key, Shift);
        FGrid->ShowInplaceEdit();
        return;
    }
    if (Key == VK_UP || Key == VK_DOWN) {
        // The cell's own word wrap where it has properties, else the grid's.
        bool Wraps = FGrid->WordWrap();
        if (const TCellProperties* P = FGrid->PropertiesAt(FGrid->RealCol(), FGrid->Row())) Wraps = P->WordWrap();
        FGrid->QueryWordWrap(FGrid->RealCol(), FGrid->Row(), Wraps);
        if (Wraps || FGrid->Multilinecells) return;
        FGrid->SetFocus();
        FGrid->GridKeyDown(Key, Shift);
    }
}

// The grid's two rich edits, each made on first use.
TKivRichEdit* TKivStringGrid::InplaceRichEdit() {
    if (!FInplaceRichEdit) {
        FInplaceRichEdit = new TKivRichEdit(this);
        FInplaceRichEdit->SetVisible(false);
        FInplaceRichEdit->SetParent(this);
        FInplaceRichEdit->OnSelectionChange = [this](TObject*) {
            if (OnRichEditSelectionChange) OnRichEditSelectionChange(this);
        };
    }
    return FInplaceRichEdit;
}

TKivRichEdit* TKivStringGrid::RichEdit() {
    if (!FRichEdit) {
        FRichEdit = new TKivRichEdit(this);
        FRichEdit->SetVisible(false);
        FRichEdit->SetBorderStyle(bsNone);
        FRichEdit->SetBounds(0, 0, 0, 0);
        FRichEdit->SetParent(this);
        if (HandleAllocated()) SetWindowTransparent(FRichEdit->Handle());
    }
    return FRichEdit;
}

// ---- opening and storing edRichEdit cells

namespace KivGridEdit {
void OpenRichEdit(TKivStringGrid& G, const TOpenContext& C) {
    TKivRichEdit* E = G.InplaceRichEdit();
    G.EditMode = true;
    E->ReCreate();
    E->SetParent(&G);
    E->SetBorderStyle(bsNone);
    E->SetHideSelection(false);
    PlaceEditor(E, C);
    G.GetEditorProp(C.RC, C.ARow, G.EditLink);
    // Loading the cell's rich text must not resize the row.
    E->Lock();
    // The text goes into the editor's window: one made later would start empty.
    E->HandleNeeded();
    G.CellToRich(C.RC, C.ARow, E);
    E->OpenedContent = G.RichToString(E);
    if (G.Navigation()->EditSelectAll) {
        E->SetSelStart(0);
        E->SetSelLength(int(E->Text().size()));
    }
    E->SetVisible(true);
    E->SetEnabled(true);
    RECT Format{2, 2, (C.R.Right - C.R.Left) - 2, (C.R.Bottom - C.R.Top) - 2};
    SendMessageW(E->Handle(), EM_SETRECT, 0, reinterpret_cast<LPARAM>(&Format));
    E->SetColor(C.Clr);
    E->SetFocus();
    G.PostStartEditChar(E);
    E->Unlock();
    G.EditCtrl = E;
}

void StoreRichEdit(TKivStringGrid& G, int RC, int ARow) {
    TKivRichEdit* E = G.InplaceRichEdit();
    // Left unchanged, the cell keeps its text (a plain text is not turned into rich text).
    const String Content = G.RichToString(E);
    if (Content != E->OpenedContent) G.WriteEditText(RC, ARow, Content);
    E->SetEnabled(false);
    E->SetVisible(false);
    G.EditMode = false;
}
}  // namespace KivGridEdit
