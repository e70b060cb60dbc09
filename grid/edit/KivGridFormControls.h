#pragma once
// The two editors the grid lays over a text-entry CONTROL tag inside a cell's markup: an edit
// for EDIT, PASSWORD and MASK controls and a combo box for COMBO controls. Their value goes back
// into the tag's VALUE when they lose the focus or on Return or Tab.
#include "editors/KsgCombo.h"
#include "host/vcl/Mask.h"

class TKivStringGrid;

class TControlEdit : public TCustomMaskEdit {
public:
    explicit TControlEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {}
    using TCustomEdit::SetBorderStyle;

protected:
    void DispatchMessage(TMessage& Message) override;
    void KeyPress(Char& Key) override;
};

class TControlCombo : public TKsgComboBox {
public:
    explicit TControlCombo(TComponent* AOwner) : TKsgComboBox(AOwner) {}

protected:
    void DispatchMessage(TMessage& Message) override;
    void KeyPress(Char& Key) override;
};

namespace KivGridFormControls {
// Return or Tab typed in a control editor of Grid: the edit ends; Tab moves on.
void LeaveKey(TKivStringGrid* Grid, Char Key);
}
