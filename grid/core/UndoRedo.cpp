// Undo and redo of recorded cell changes, singly and in sequences.
#include "grid/core/UndoRedo.h"
#include "grid/core/BaseGrid.h"

TKivGridUndoRedo::~TKivGridUndoRedo() {
    if (FGrid && FGrid->UndoRedo() == this) FGrid->SetUndoRedo(nullptr);
}

void TKivGridUndoRedo::SetGrid(TBaseGrid* Value) {
    FGrid = Value;
    if (Value) Value->FreeNotification(this);
}

void TKivGridUndoRedo::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove && AComponent == FGrid) FGrid = nullptr;
    TComponent::Notification(AComponent, Operation);
}

void TKivGridUndoRedo::Append(TUndoRedoItem Item) {
    if (FMaxLevel > 0 && Count() >= FMaxLevel) FItems.erase(FItems.begin());
    FItems.push_back(std::move(Item));
    FLevel = Count();
}

void TKivGridUndoRedo::RegisterChange(int ACol, int ARow, const String& OldValue, const String& NewValue) {
    TUndoRedoItem I;
    I.Col = ACol;
    I.Row = ARow;
    I.Value = NewValue;
    I.OrigValue = OldValue;
    Append(std::move(I));
}

void TKivGridUndoRedo::StartSequence() {
    TUndoRedoItem I;
    I.SequenceStart = true;
    Append(std::move(I));
}

void TKivGridUndoRedo::StopSequence() {
    TUndoRedoItem I;
    I.SequenceStop = true;
    Append(std::move(I));
}

// Markers are never applied to a cell.
void TKivGridUndoRedo::Apply(const TUndoRedoItem& Item, bool ForUndo) {
    if (Item.IsMarker() || !FGrid) return;
    const String& Target = ForUndo ? Item.OrigValue : Item.Value;
    const TKivGridUndoRedoEvent& Event = ForUndo ? OnUndo : OnRedo;
    if (Event) Event(this, FGrid, Item.Col, Item.Row, FGrid->Cells(Item.Col, Item.Row), Target);
    FGrid->SetCells(Item.Col, Item.Row, Target);
    const int DC = FGrid->DisplColIndex(Item.Col);
    if (DC >= 0 && DC < FGrid->ColCount() && Item.Row >= 0 && Item.Row < FGrid->RowCount()) {
        FGrid->SetCol(DC);
        FGrid->SetRow(Item.Row);
    }
}

void TKivGridUndoRedo::Undo() {
    if (!FGrid || FLevel <= 0 || Count() < FLevel) return;
    if (FItems[size_t(FLevel - 1)].SequenceStop) {
        --FLevel;
        while (FLevel > 0 && !FItems[size_t(FLevel - 1)].SequenceStart) {
            Apply(FItems[size_t(FLevel - 1)], true);
            --FLevel;
        }
        // Past the start marker, when there is one left (a dropped start ends at 0).
        if (FLevel > 0) --FLevel;
        FGrid->Invalidate();
    } else {
        const TUndoRedoItem& I = FItems[size_t(FLevel - 1)];
        Apply(I, true);
        if (!I.IsMarker()) FGrid->RepaintCell(FGrid->Col(), I.Row);
        --FLevel;
    }
}

void TKivGridUndoRedo::Redo() {
    if (!FGrid || FLevel >= Count()) return;
    ++FLevel;
    if (FItems[size_t(FLevel - 1)].SequenceStart) {
        // Up to and past the stop marker; an unclosed sequence ends at the last item.
        while (FLevel < Count() && !FItems[size_t(FLevel)].SequenceStop) {
            ++FLevel;
            Apply(FItems[size_t(FLevel - 1)], false);
        }
        if (FLevel < Count()) ++FLevel;
        FGrid->Invalidate();
    } else {
        Apply(FItems[size_t(FLevel - 1)], false);
    }
}
