#pragma once
// TGridCombo: the grid's combo editor of edComboEdit (typed text) and edComboList (pick list)
// cells. It hands Tab, Return, Escape and the arrow keys back to the grid, validates its value
// before it leaves the cell, completes typed text from its items and the grid's lookup list,
// and reports item changes through the grid's combo events.
#include "editors/KsgCombo.h"

class TKivStringGrid;

class TGridCombo : public TKsgComboBox {
public:
    explicit TGridCombo(TComponent* AOwner);
    TKivStringGrid* Grid() const { return FGrid; }
    bool Forced = false;
    bool WorkMode = true;
    int ItemIdx = -1;   // the entry lookup completion matched last (in Items or the grid's LookupItems)
    bool ItemChange = false;
    TNotifyEvent OnReturnKey;
    // Set by Escape: the store leaves the cell as it was (a pick list may hold no item equal
    // to the cell's text).
    bool Cancelled = false;
    // Widens the dropped list to its longest item.
    void SizeDropDownWidth();
    // OnComboChange and OnComboObjectChange with the selected item (or the typed text).
    void FireComboChange();

protected:
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void Change() override;
    void DoExit() override;
    void DispatchMessage(TMessage& Message) override;

private:
    bool ListStyle() const { return Style() == csDropDownList; }
    // The protocol's committing step; false when the value was refused (the key is then done).
    bool Commit(WORD& Key, bool TabKey);
    void ShowCellText();
    void CursorWalk(WORD& Key, TShiftState Shift);
    void LookupCompletion();
    void CaretAtClick();
    TKivStringGrid* FGrid;
};
