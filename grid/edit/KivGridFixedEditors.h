#pragma once
// The two small editors the grid opens over a fixed (header) cell when MouseActions asks for
// it: an edit and a combo box (typed text or a pick list). The value is validated by
// OnCellValidate alone and stored when the editor loses the focus.
#include "host/vcl/StdCtrls.h"
#include "host/vcl/StdCtrlsLists.h"

class TKivStringGrid;

namespace KivGridFixedEditing {
// Validates and stores Text for the fixed cell (Col, Row) of Grid; hides Editor when stored.
bool StopEdit(TKivStringGrid* Grid, TWinControl* Editor, int Col, int Row, const String& Text);
}

class TGridTransEdit : public TCustomEdit {
public:
    explicit TGridTransEdit(TComponent* AOwner);
    // Ends the edit; true when the value was stored (the editor stays open otherwise).
    bool StopEdit() { return KivGridFixedEditing::StopEdit(FGrid, this, FCol, FRow, Text()); }
    int Col() const { return FCol; }
    void SetCol(int Value) { FCol = Value; }
    int Row() const { return FRow; }
    void SetRow(int Value) { FRow = Value; }

protected:
    void DoExit() override;
    void KeyPress(Char& Key) override;

private:
    TKivStringGrid* FGrid;
    int FCol = 0;
    int FRow = 0;
};

class TGridTransCombo : public TCustomComboBox {
public:
    explicit TGridTransCombo(TComponent* AOwner);
    bool StopEdit() { return KivGridFixedEditing::StopEdit(FGrid, this, FCol, FRow, Text()); }
    int Col() const { return FCol; }
    void SetCol(int Value) { FCol = Value; }
    int Row() const { return FRow; }
    void SetRow(int Value) { FRow = Value; }

protected:
    void DoExit() override;
    void KeyPress(Char& Key) override;

private:
    TKivStringGrid* FGrid;
    int FCol = 0;
    int FRow = 0;
};
