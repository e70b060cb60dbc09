// TDrawGrid (the grid's hooks as events) and TStringGrid: a text and an object for each cell in
// a sparse store (GridsCellStore) independent of the counts, with rows and columns as string
// lists.
#include "host/vcl/GridsInternal.h"
#include "host/vcl/GridsCellStore.h"

using namespace GridsImpl;

// ---- TDrawGrid

void TDrawGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
    if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AState);
}

bool TDrawGrid::SelectCell(int ACol, int ARow) {
    bool Result = true;
    if (OnSelectCell) OnSelectCell(this, ACol, ARow, Result);
    return Result;
}

void TDrawGrid::TopLeftChanged() {
    TCustomGrid::TopLeftChanged();
    if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TDrawGrid::ColumnMoved(int FromIndex, int ToIndex) {
    if (OnColumnMoved) OnColumnMoved(this, FromIndex, ToIndex);
}

void TDrawGrid::RowMoved(int FromIndex, int ToIndex) {
    if (OnRowMoved) OnRowMoved(this, FromIndex, ToIndex);
}

String TDrawGrid::GetEditMask(int ACol, int ARow) {
    String Result;
    if (OnGetEditMask) OnGetEditMask(this, ACol, ARow, Result);
    return Result;
}

String TDrawGrid::GetEditText(int ACol, int ARow) {
    String Result;
    if (OnGetEditText) OnGetEditText(this, ACol, ARow, Result);
    return Result;
}

void TDrawGrid::SetEditText(int ACol, int ARow, const String& Value) {
    if (OnSetEditText) OnSetEditText(this, ACol, ARow, Value);
}

// ---- TStringGrid

TStringGrid::TStringGrid(TComponent* AOwner) : TDrawGrid(AOwner), FCells(std::make_unique<TCellStore>()) {}

TStringGrid::~TStringGrid() = default;

String TStringGrid::Cells(int ACol, int ARow) const {
    return FCells->Text(ACol, ARow);
}

void TStringGrid::SetCells(int ACol, int ARow, const String& Value) {
    if (ACol < 0 || ARow < 0) InvalidOp(SIndexOutOfRange);
    FCells->SetText(ACol, ARow, Value, ColCount());
    UpdateCell(ACol, ARow);
}

std::u16string_view TStringGrid::CellTextView(int ACol, int ARow) const { return FCells->TextView(ACol, ARow); }

void TStringGrid::FillCellText(int ACol, int ARow, size_t Length, const std::function<void(char16_t*)>& Fill) {
    if (ACol < 0 || ARow < 0) InvalidOp(SIndexOutOfRange);
    FCells->FillText(ACol, ARow, Length, Fill, ColCount());
    UpdateCell(ACol, ARow);
}

void TStringGrid::DropRowTexts(int ARow, int FromCol, int ToCol) { FCells->DropTexts(ARow, FromCol, ToCol); }

bool TStringGrid::RowHoldsAnything(int ARow) const { return FCells->HoldsRow(ARow); }

TObject* TStringGrid::Objects(int ACol, int ARow) const {
    return FCells->Object(ACol, ARow);
}

void TStringGrid::SetObjects(int ACol, int ARow, TObject* Value) {
    if (ACol < 0 || ARow < 0) InvalidOp(SIndexOutOfRange);
    FCells->SetObject(ACol, ARow, Value, ColCount());
    UpdateCell(ACol, ARow);
}

void TStringGrid::UpdateCell(int ACol, int ARow) {
    if (FUpdating == 0) InvalidateCell(ACol, ARow);
    else FNeedsUpdating = true;
    // The editor shows the new text unless it is the editor that wrote it.
    if (ACol == Col() && ARow == Row() && FEditUpdate == 0) InvalidateEditor();
}

void TStringGrid::ShiftRowCells(int From, int Delta, int Limit) {
    FCells->ShiftRows(From, Delta, Limit);
    if (FUpdating == 0) InvalidateGrid();
    else FNeedsUpdating = true;
}

void TStringGrid::ShiftColCells(int From, int Delta, int Limit) {
    FCells->ShiftCols(From, Delta, Limit);
    if (FUpdating == 0) InvalidateGrid();
    else FNeedsUpdating = true;
}

bool TStringGrid::PermuteRowCells(int First, const std::vector<int>& Source,
                                  const std::function<void(int, TObject*)>& OnObject) {
    if (!FCells->PermuteRows(First, Source, OnObject)) return false;
    if (FUpdating == 0) InvalidateGrid();
    else FNeedsUpdating = true;
    if (Row() >= First && Row() - First < int(Source.size()) && FEditUpdate == 0) InvalidateEditor();
    return true;
}

void TStringGrid::BeginGridUpdate() { ++FUpdating; }

void TStringGrid::EndGridUpdate() {
    if (FUpdating > 0 && --FUpdating == 0 && FNeedsUpdating) {
        InvalidateGrid();
        FNeedsUpdating = false;
    }
}

TStrings* TStringGrid::Rows(int Index) {
    if (Index < 0) InvalidOp(SIndexOutOfRange);
    auto& L = FRowLists[Index];
    if (!L) L = std::make_unique<TStringGridStrings>(this, -Index - 1);
    return L.get();
}

void TStringGrid::SetRows(int Index, TStrings* Value) { Rows(Index)->Assign(Value); }

TStrings* TStringGrid::Cols(int Index) {
    if (Index < 0) InvalidOp(SIndexOutOfRange);
    auto& L = FColLists[Index];
    if (!L) L = std::make_unique<TStringGridStrings>(this, Index);
    return L.get();
}

void TStringGrid::SetCols(int Index, TStrings* Value) { Cols(Index)->Assign(Value); }

void TStringGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
    if (DefaultDrawing()) Canvas()->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, Cells(ACol, ARow));
    TDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

void TStringGrid::ColumnMoved(int FromIndex, int ToIndex) {
    FCells->MoveCol(FromIndex, ToIndex);
    InvalidateGrid();
    TDrawGrid::ColumnMoved(FromIndex, ToIndex);
}

void TStringGrid::RowMoved(int FromIndex, int ToIndex) {
    FCells->MoveRow(FromIndex, ToIndex);
    InvalidateGrid();
    TDrawGrid::RowMoved(FromIndex, ToIndex);
}

String TStringGrid::GetEditText(int ACol, int ARow) {
    String Result = Cells(ACol, ARow);
    if (OnGetEditText) OnGetEditText(this, ACol, ARow, Result);
    return Result;
}

void TStringGrid::SetEditText(int ACol, int ARow, const String& Value) {
    ++FEditUpdate;
    try {
        if (Value != Cells(ACol, ARow)) SetCells(ACol, ARow, Value);
    } catch (...) {
        --FEditUpdate;
        throw;
    }
    --FEditUpdate;
    TDrawGrid::SetEditText(ACol, ARow, Value);
}

// ---- TStringGridStrings

void TStringGridStrings::CalcXY(int Index, int& X, int& Y) const {
    if (FIndex >= 0) {
        X = FIndex;
        Y = Index;
    } else {
        X = Index;
        Y = -FIndex - 1;
    }
}

int TStringGridStrings::GetCount() const { return FIndex >= 0 ? FGrid->RowCount() : FGrid->ColCount(); }

String TStringGridStrings::Get(int Index) const {
    int X, Y;
    CalcXY(Index, X, Y);
    return FGrid->Cells(X, Y);
}

TObject* TStringGridStrings::GetObject(int Index) const {
    int X, Y;
    CalcXY(Index, X, Y);
    return FGrid->Objects(X, Y);
}

void TStringGridStrings::Put(int Index, const String& S) {
    int X, Y;
    CalcXY(Index, X, Y);
    FGrid->SetCells(X, Y, S);
}

void TStringGridStrings::PutObject(int Index, TObject* AObject) {
    int X, Y;
    CalcXY(Index, X, Y);
    FGrid->SetObjects(X, Y, AObject);
}

int TStringGridStrings::Add(const String& S) {
    BeginUpdate();
    int Result = -1;
    try {
        for (int I = 0; I < Count(); ++I)
            if (Strings(I).empty()) {
                Put(I, S.empty() ? String(u" ") : S);
                Result = I;
                break;
            }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return Result;
}

void TStringGridStrings::Assign(TPersistent* Source) {
    auto* Src = dynamic_cast<TStrings*>(Source);
    if (!Src) {
        TStrings::Assign(Source);
        return;
    }
    BeginUpdate();
    try {
        const int Max = std::min(Src->Count(), Count());
        for (int I = 0; I < Max; ++I) {
            Put(I, Src->Strings(I));
            PutObject(I, Src->Objects(I));
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStringGridStrings::Clear() {
    BeginUpdate();
    try {
        // Only the cells that hold something: a column of a million rows clears quickly.
        const std::vector<int> Held =
            FIndex >= 0 ? FGrid->FCells->HeldInCol(FIndex) : FGrid->FCells->HeldInRow(-FIndex - 1);
        const int N = Count();
        for (int I : Held) {
            if (I >= N) continue;
            PutObject(I, nullptr);
            Put(I, String());
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStringGridStrings::Delete(int) { InvalidOp(SInvalidStringGridOp); }

void TStringGridStrings::Insert(int, const String&) { InvalidOp(SInvalidStringGridOp); }

void TStringGridStrings::SetUpdateState(bool Updating) {
    if (Updating) FGrid->BeginGridUpdate();
    else FGrid->EndGridUpdate();
}
