#pragma once
// Records cell changes of one base grid and undoes or redoes them one at a time or as marked
// sequences. Cells are changed only through the grid's Cells.
#include "grid/core/GridTypes.h"
#include "host/rtl/Classes.h"

class TBaseGrid;

struct TUndoRedoItem {
    int Row = -1;
    int Col = -1;
    String Value;       // the text after the change
    String OrigValue;   // the text before it
    bool SequenceStart = false;
    bool SequenceStop = false;
    bool IsMarker() const { return SequenceStart || SequenceStop; }
};

using TKivGridUndoRedoEvent = std::function<void(TObject* Sender, TBaseGrid* Grid, int Col, int Row,
                                                 const String& OrigValue, const String& NewValue)>;

class TKivGridUndoRedo : public TComponent {
public:
    explicit TKivGridUndoRedo(TComponent* AOwner) : TComponent(AOwner) {}
    ~TKivGridUndoRedo() override;

    virtual void RegisterChange(int ACol, int ARow, const String& OldValue, const String& NewValue);
    virtual void StartSequence();
    virtual void StopSequence();
    void Undo();
    void Redo();
    bool CanUndo() const { return FLevel > 0; }
    bool CanRedo() const { return FLevel < Count(); }
    // Frees every item; Level keeps its value until the next change.
    void Reset() { FItems.clear(); }

    int Count() const { return int(FItems.size()); }
    const TUndoRedoItem& Items(int Index) const { return FItems.at(size_t(Index)); }
    int Level() const { return FLevel; }
    int MaxLevel() const { return FMaxLevel; }
    void SetMaxLevel(int Value) { FMaxLevel = Value; }
    TBaseGrid* Grid() const { return FGrid; }
    void SetGrid(TBaseGrid* Value);

    TKivGridUndoRedoEvent OnUndo;
    TKivGridUndoRedoEvent OnRedo;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void Append(TUndoRedoItem Item);
    void Apply(const TUndoRedoItem& Item, bool ForUndo);
    std::vector<TUndoRedoItem> FItems;
    TBaseGrid* FGrid = nullptr;
    int FLevel = 0;
    int FMaxLevel = 0;
};
