#include "app/KivGridWorkbook.h"
#include <algorithm>
#include "host/rtl/SysUtils.h"
#include "host/vcl/WaitCursor.h"
#include "host/win/WinGdi.h"
#include "host/win/WinMessages.h"
#include "host/win/WinUser.h"

// ---------------------------------------------------------------------------------------------
// TGridSheet

// The sheet joins its collection only once it is whole, and leaves it before it comes apart:
// joining and leaving report the change, and the workbook reads the sheet's name then.
TGridSheet::TGridSheet(TCollection* Collection)
    : TCollectionItem(nullptr),
      FData(std::make_unique<TMemoryStream>()),
      FColWidths(std::make_unique<TIntList>(0, 0)),
      FRowHeights(std::make_unique<TIntList>(0, 0)) {
    SetCollection(Collection);
}

TGridSheet::~TGridSheet() { SetCollection(nullptr); }

void TGridSheet::SetName(const String& Value) {
    FName = Value;
    Changed(false);
}

void TGridSheet::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TGridSheet*>(Source);
    if (!S) {
        TCollectionItem::Assign(Source);
        return;
    }
    FData->Clear();
    S->FData->Seek(0, soBeginning);
    FData->LoadFromStream(*S->FData);
    FTag = S->FTag;
    Col = S->Col;
    Row = S->Row;
    LeftCol = S->LeftCol;
    TopRow = S->TopRow;
    SortColumn = S->SortColumn;
    FColWidths->Clear();
    for (int V : S->FColWidths->Items()) FColWidths->Insert(FColWidths->Count(), V);
    FRowHeights->Clear();
    for (int V : S->FRowHeights->Items()) FRowHeights->Insert(FRowHeights->Count(), V);
    SetName(S->FName);
}

// ---------------------------------------------------------------------------------------------
// TGridSheetCollection

TGridSheetCollection::TGridSheetCollection(TKivGridWorkbook* AOwner)
    : TCollection(ClassOf<TGridSheet>()), FOwner(AOwner) {}

void TGridSheetCollection::Clear() {
    while (Count() > 0) {
        const int Before = Count();
        FOwner->RemoveSheet(0);
        if (Count() == Before) Delete(0);   // never loop on a sheet the workbook did not take
    }
}

TPersistent* TGridSheetCollection::GetOwner() const { return FOwner; }

void TGridSheetCollection::Update(TCollectionItem* Item) {
    TCollection::Update(Item);
    if (OnChange) OnChange(this);
}

// ---------------------------------------------------------------------------------------------
// TTabLook

TTabLook::TTabLook() : FFont(std::make_unique<TFont>()) {
    FFont->OnChange = [this](TObject*) { Changed(); };
}

TTabLook::~TTabLook() { FFont->OnChange = nullptr; }

void TTabLook::Changed() {
    if (OnChange) OnChange(this);
}

void TTabLook::SetFont(TFont* Value) {
    FFont->Assign(Value);
    Changed();
}

void TTabLook::SetSelectColor(TColor Value) {
    FSelectColor = Value;
    Changed();
}

void TTabLook::SetUnSelectColor(TColor Value) {
    FUnSelectColor = Value;
    Changed();
}

void TTabLook::SetDitherBackground(bool Value) {
    FDitherBackground = Value;
    Changed();
}

void TTabLook::SetBackgroundColor(TColor Value) {
    FBackgroundColor = Value;
    Changed();
}

void TTabLook::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TTabLook*>(Source);
    if (!S) {
        TPersistent::Assign(Source);
        return;
    }
    FDitherBackground = S->FDitherBackground;
    FSelectColor = S->FSelectColor;
    FUnSelectColor = S->FUnSelectColor;
    FBackgroundColor = S->FBackgroundColor;
    FFont->Assign(S->FFont.get());
    Changed();
}

// ---------------------------------------------------------------------------------------------
// TKivGridWorkbook: life cycle

TKivGridWorkbook::TKivGridWorkbook(TComponent* AOwner) : TCustomControl(AOwner) {
    FSheets = std::make_unique<TGridSheetCollection>(this);
    FSheets->Add()->SetName(u"Sheet 1");
    FSheets->Add()->SetName(u"Sheet 2");
    FSheets->Add()->SetName(u"Sheet 3");
    FSheets->OnChange = [this](TObject* Sender) { EnsureActiveSheet(Sender); };
    SetBounds(Left(), Top(), 320, 150);
    auto Style = ControlStyle();
    Style.Include(csAcceptsControls);
    SetControlStyle(Style);
    FTabLook = std::make_unique<TTabLook>();
}

TKivGridWorkbook::~TKivGridWorkbook() {
    if (FSheets) FSheets->OnChange = nullptr;
    FSheets.reset();
    FTabLook.reset();
    if (FGrid && !FAutoCreated) {
        TKivStringGrid* G = FGrid;
        FGrid = nullptr;
        delete G;
    }
    if (FTabSet) {
        TTabSet* T = FTabSet;
        FTabSet = nullptr;
        T->OnChange = nullptr;
        delete T;
    }
}

TKivStringGrid* TKivGridWorkbook::CreateGridOfClass() { return new TKivStringGrid(this); }

void TKivGridWorkbook::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    Params.Style |= WS_TABSTOP | WS_BORDER;
}

void TKivGridWorkbook::CreateWnd() {
    TCustomControl::CreateWnd();
    if (FWinCreated) return;
    FWinCreated = true;
    const bool TabSetMissing = FTabSet == nullptr;
    TKivStringGrid* Adopted = nullptr;
    for (int i = 0; i < ControlCount() && !Adopted; ++i) Adopted = dynamic_cast<TKivStringGrid*>(Controls(i));
    if (Adopted) {
        FGrid = Adopted;
        FAutoCreated = true;
    } else {
        FGrid = CreateGridOfClass();
        FGrid->SetParent(this);
        FGrid->SetVisible(true);
        FGrid->SetBorderStyle(bsNone);
        if (!Name().empty()) FGrid->SetName(Name() + u"Grid");
    }
    FGrid->FreeNotification(this);
    FDefaultRowCount = FGrid->RowCount();
    FDefaultColCount = FGrid->ColCount();
    FDefaultRowHeight = FGrid->DefaultRowHeight();
    FDefaultColWidth = FGrid->DefaultColWidth();
    if (TabSetMissing) {
        FTabSet = new TTabSet(this);
        FTabSet->SetParent(this);
        FTabSet->SetAlign(alBottom);
        FTabSet->SetSoftTop(true);
    }
    FGrid->SetAlign(alClient);
    auto Options = FGrid->Options();
    Options.Include(goEditing);
    FGrid->SetOptions(Options);
    if (TabSetMissing) {
        for (int i = 0; i < FSheets->Count(); ++i) FTabSet->Tabs()->Add(FSheets->GetItem(i)->Name());
    }
    if (FTabSet->Tabs()->Count() > 0) FTabSet->SetTabIndex(0);
    FSheets->OnChange = [this](TObject* Sender) { SyncTabs(Sender); };
    FTabSet->OnChange = [this](TObject* Sender, int NewTab, bool& AllowChange) {
        TabSetChange(Sender, NewTab, AllowChange);
    };
    FTabLook->OnChange = [this](TObject* Sender) { TabLookChanged(Sender); };
    TabLookChanged(FTabLook.get());
}

void TKivGridWorkbook::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FGrid) FGrid = nullptr;
    if (AComponent == FTabSet) FTabSet = nullptr;
}

void TKivGridWorkbook::SetName(const String& NewName) {
    TCustomControl::SetName(NewName);
    if (FGrid && !FAutoCreated) FGrid->SetName(NewName + u"Grid");
}

void TKivGridWorkbook::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    TCustomControl::GetChildren(Proc, Root);
    if (FGrid && !FAutoCreated && FWinCreated && Proc) Proc(FGrid);
}

TKivStringGrid* TKivGridWorkbook::Grid() {
    if (!FGrid && !ComponentState().Contains(csLoading) && Parent()) HandleNeeded();
    return FGrid;
}

void TKivGridWorkbook::SetSheets(TGridSheetCollection* Value) { FSheets->Assign(Value); }

void TKivGridWorkbook::SetTabLook(TTabLook* Value) { FTabLook->Assign(Value); }

String TKivGridWorkbook::Version() const {
    const unsigned V = unsigned(GetVersionNr());
    return Format(u"%d.%d.%d.%d", {int(V >> 24), int((V >> 16) & 0xFF), int((V >> 8) & 0xFF), int(V & 0xFF)});
}

void TKivGridWorkbook::SetBorderWidth(int Value) {
    if (Value < 0 || Value == FBorderWidth) return;
    FBorderWidth = Value;
    if (HandleAllocated())
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// ---------------------------------------------------------------------------------------------
// Sheets

void TKivGridWorkbook::AddSheet(const String& SheetName) {
    FSheets->Add()->SetName(SheetName);
    SetActiveSheet(FSheets->Count() - 1);
}

void TKivGridWorkbook::InsertSheet(int Index, const String& SheetName) {
    if (Index >= FSheets->Count()) return;
    if (FActiveSheet < 0 || FActiveSheet >= FSheets->Count())
        throw EListError(u"List index out of bounds (%d)", {FActiveSheet});
    StoreActiveSheet();
    FActiveSheet = -1;
    FSheets->Insert(Index)->SetName(SheetName);
    SetActiveSheet(Index);
}

void TKivGridWorkbook::RemoveSheet(int Index) {
    if (Index >= FSheets->Count()) return;
    SetActiveSheet(Index);
    if (FTabSet && Index < FTabSet->Tabs()->Count()) {
        auto Change = FTabSet->OnChange;
        FTabSet->OnChange = nullptr;   // deleting a tab is no user's choice of sheet
        FTabSet->Tabs()->Delete(Index);
        FTabSet->OnChange = Change;
    }
    delete FSheets->GetItem(Index);
    FActiveSheet = -1;
    SetActiveSheet(0);
}

void TKivGridWorkbook::EnsureActiveSheet(TObject*) {
    if (FActiveSheet == -1 && FSheets && FSheets->Count() > 0) SetActiveSheet(FSheets->Count() - 1);
}

void TKivGridWorkbook::SetActiveSheet(int Index) {
    TKivStringGrid* G = ComponentState().Contains(csLoading) ? FGrid : Grid();
    if (!G || Index == FActiveSheet || Index < 0 || Index >= FSheets->Count()) return;
    TWaitCursor Busy;   // a large sheet takes a moment to store and to show
    G->HideInplaceEdit();
    const bool SavedFixedCells = G->SaveFixedCells;
    if (FActiveSheet >= 0) StoreActiveSheet();
    TGridSheet* Sheet = FSheets->GetItem(Index);
    if (Sheet->Data()->Size() > 0) {
        Sheet->Data()->Seek(0, soBeginning);
        const bool Trusted = G->BinStreamTrusted;
        G->BinStreamTrusted = true;   // the workbook's own sheets, written by this grid
        try {
            G->LoadFromBinStream(*Sheet->Data());
        } catch (...) {
            // Storing emptied the grid: the sheet it showed comes back from its stream.
            if (FActiveSheet >= 0) ShowStoredSheetAgain();
            G->BinStreamTrusted = Trusted;
            G->SaveFixedCells = SavedFixedCells;
            throw;
        }
        G->BinStreamTrusted = Trusted;
        // The grid holds the sheet now, and leaving the sheet stores it anew: the stream would
        // only double the memory a large sheet takes while it is shown.
        Sheet->Data()->Clear();
        SetSheetSelection(Sheet->Col, Sheet->Row);
        G->SetTopRow(Sheet->TopRow);
        G->SetLeftCol(Sheet->LeftCol);
        for (int i = 0; i < Sheet->ColWidths()->Count() && i < G->ColCount(); ++i)
            G->SetColWidths(i, Sheet->ColWidths()->GetInteger(i));
        for (int i = 0; i < Sheet->RowHeights()->Count() && i < G->RowCount(); ++i)
            G->SetRowHeights(i, Sheet->RowHeights()->GetInteger(i));
        G->SortSettings()->Column = Sheet->SortColumn;
    } else {
        G->Clear();
        G->SetColCount(FDefaultColCount);
        G->SetRowCount(FDefaultRowCount);
        SetSheetSelection(Sheet->Col, Sheet->Row);
        G->SetTopRow(G->FixedRows());
        G->SetLeftCol(G->FixedCols());
        G->SetDefaultRowHeight(FDefaultRowHeight);
        G->SetDefaultColWidth(FDefaultColWidth);
    }
    G->SaveFixedCells = SavedFixedCells;
    FActiveSheet = Index;
    if (FTabSet && Index < FTabSet->Tabs()->Count() && FTabSet->TabIndex() != Index) {
        auto Change = FTabSet->OnChange;
        FTabSet->OnChange = nullptr;
        FTabSet->SetTabIndex(Index);
        FTabSet->OnChange = Change;
    }
}

void TKivGridWorkbook::StoreActiveSheet() {
    if (!FGrid || FActiveSheet < 0 || FActiveSheet >= FSheets->Count()) return;
    TGridSheet* Sheet = FSheets->GetItem(FActiveSheet);
    Sheet->Data()->Clear();
    FGrid->SaveFixedCells = true;
    FGrid->ExpandAll();
    // The grid is refilled from another sheet next: its texts go as they are written.
    FGrid->MoveToBinStream(*Sheet->Data());
    Sheet->Row = FGrid->Row();
    Sheet->Col = FGrid->Col();
    Sheet->TopRow = FGrid->TopRow();
    Sheet->LeftCol = FGrid->LeftCol();
    Sheet->SortColumn = FGrid->SortSettings()->Column;
    Sheet->RowHeights()->Clear();
    for (int r = 0; r < FGrid->RowCount(); ++r) Sheet->RowHeights()->Insert(r, FGrid->RowHeights(r));
    Sheet->ColWidths()->Clear();
    for (int c = 0; c < FGrid->ColCount(); ++c) Sheet->ColWidths()->Insert(c, FGrid->ColWidths(c));
}

void TKivGridWorkbook::ShowStoredSheetAgain() {
    TMemoryStream* Stored = FSheets->GetItem(FActiveSheet)->Data();
    try {
        Stored->Seek(0, soBeginning);
        FGrid->LoadFromBinStream(*Stored);
        Stored->Clear();
    } catch (...) {
        // The stream stays with its sheet; the grid shows what it could read of it.
    }
}

void TKivGridWorkbook::SetSheetSelection(int ACol, int ARow) {
    if (ACol < FGrid->ColCount() && ARow < FGrid->RowCount() && ACol >= FGrid->FixedCols() &&
        ARow >= FGrid->FixedRows())
        FGrid->SetSelection(TGridRect{ACol, ARow, ACol, ARow});
}

// ---------------------------------------------------------------------------------------------
// Tabs

void TKivGridWorkbook::SyncTabs(TObject*) {
    if (!FTabSet) return;
    TStrings* Tabs = FTabSet->Tabs();
    auto Change = FTabSet->OnChange;
    FTabSet->OnChange = nullptr;
    while (Tabs->Count() > FSheets->Count()) Tabs->Delete(Tabs->Count() - 1);
    while (Tabs->Count() < FSheets->Count()) Tabs->Add(String());
    for (int i = 0; i < FSheets->Count(); ++i) Tabs->SetStrings(i, FSheets->GetItem(i)->Name());
    FTabSet->OnChange = Change;
}

void TKivGridWorkbook::TabSetChange(TObject*, int NewTab, bool& AllowChange) {
    if (OnSheetChange) OnSheetChange(this, NewTab, AllowChange);
    if (AllowChange) SetActiveSheet(NewTab);
}

void TKivGridWorkbook::TabLookChanged(TObject*) {
    if (!FTabSet) return;
    FTabSet->SetSelectedColor(FTabLook->SelectColor());
    FTabSet->SetUnselectedColor(FTabLook->UnSelectColor());
    FTabSet->SetDitherBackground(FTabLook->DitherBackground());
    FTabSet->SetBackgroundColor(FTabLook->BackgroundColor());
    FTabSet->Font()->Assign(FTabLook->Font());
}

// ---------------------------------------------------------------------------------------------
// The frame: BorderWidth insets the client area inside the window border; the ring right inside
// the edge is drawn in a soft blue, the outermost one in the parent's colour.

void TKivGridWorkbook::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_NCCALCSIZE: {
            TCustomControl::DispatchMessage(Message);
            TRect& R = Message.WParam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0]
                                      : *reinterpret_cast<TRect*>(Message.LParam);
            R.Left += FBorderWidth;
            R.Top += FBorderWidth;
            R.Right = std::max(R.Left, R.Right - FBorderWidth);
            R.Bottom = std::max(R.Top, R.Bottom - FBorderWidth);
            return;
        }
        case WM_NCPAINT:
            TCustomControl::DispatchMessage(Message);
            PaintFrame();
            Message.Result = 0;
            return;
        default: TCustomControl::DispatchMessage(Message); return;
    }
}

void TKivGridWorkbook::PaintFrame() {
    if (FBorderWidth == 0 || !HandleAllocated()) return;
    HDC DC = GetWindowDC(Handle());
    if (!DC) return;
    const int W = Width();
    const int H = Height();
    auto Ring = [DC](COLORREF Color, const POINT (&P)[5]) {
        HPEN Pen = CreatePen(PS_SOLID, 1, Color);
        HGDIOBJ Old = SelectObject(DC, Pen);
        MoveToEx(DC, P[0].X, P[0].Y, nullptr);
        for (int i = 1; i < 5; ++i) LineTo(DC, P[i].X, P[i].Y);
        SelectObject(DC, Old);
        DeleteObject(Pen);
    };
    Ring(0xB99D7F, {{1, H}, {1, 1}, {W - 2, 1}, {W - 2, H - 2}, {1, H - 2}});
    if (Parent()) Ring(ColorToRGB(Parent()->Brush()->Color()), {{0, H}, {0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}});
    ReleaseDC(Handle(), DC);
}
