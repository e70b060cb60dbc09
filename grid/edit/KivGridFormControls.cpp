// Editing the text-entry CONTROL tags of cell markup in place: opening an editor over the
// control, writing its value back into the tag, and the editors' Return and Tab.
#include "grid/edit/KivGridFormControls.h"
#include "drawing/KsgHTMLE.h"
#include "grid/core/KivGrid.h"
#include "host/win/WinKeys.h"

namespace {
bool IsTextControl(const String& T) { return T == u"EDIT" || T == u"PASSWORD" || T == u"MASK"; }
}  // namespace

void KivGridFormControls::LeaveKey(TKivStringGrid* Grid, Char Key) {
    const String ID = Grid->ControlEditID();
    const TPoint Cell = Grid->ControlEditCell();
    // The grid takes the focus first: the editor's exit ends the edit (once) before anything
    // else opens.
    Grid->SetFocus();
    Grid->EndControlEdit(Grid);
    if (Key == VK_RETURN) return;
    if (Grid->Navigation()->AdvanceAuto)
        Grid->NavigateOnReturn(Grid->Col(), Grid->Row(), true, false, true, false, false);
    else
        Grid->EditNamedCellControl(Grid->RealToDisplCol(Cell.X), Cell.Y, ID);
}

void TControlEdit::DispatchMessage(TMessage& Message) {
    if (Message.Msg == CM_WANTSPECIALKEY) {
        // Return is left to the dialog keys; Tab stays here.
        if (Message.WParam == VK_RETURN) {
            Message.Result = 0;
            return;
        }
        if (Message.WParam == VK_TAB) {
            Message.Result = 1;
            return;
        }
    }
    TCustomMaskEdit::DispatchMessage(Message);
}

void TControlEdit::KeyPress(Char& Key) {
    auto* G = dynamic_cast<TKivStringGrid*>(Parent());
    if (G && (Key == VK_RETURN || Key == VK_TAB)) {
        const Char K = Key;
        Key = 0;
        KivGridFormControls::LeaveKey(G, K);
        return;
    }
    TCustomMaskEdit::KeyPress(Key);
}

void TControlCombo::DispatchMessage(TMessage& Message) {
    if (Message.Msg == CM_WANTSPECIALKEY && Message.WParam == VK_TAB) {
        Message.Result = 1;
        return;
    }
    TKsgComboBox::DispatchMessage(Message);
}

void TControlCombo::KeyPress(Char& Key) {
    if (Key == VK_RETURN || Key == VK_TAB) {
        if (auto* G = dynamic_cast<TKivStringGrid*>(Parent())) {
            const Char K = Key;
            Key = 0;
            KivGridFormControls::LeaveKey(G, K);
            return;
        }
    }
    TKsgComboBox::KeyPress(Key);
}

// ---- the grid's side

TControlEdit* TKivStringGrid::ControlEdit() {
    if (!FEditControl) {
        FEditControl = new TControlEdit(this);
        FEditControl->SetVisible(false);
        FEditControl->SetParent(this);
    }
    return FEditControl;
}

TControlCombo* TKivStringGrid::ControlCombo() {
    if (!FComboControl) {
        FComboControl = new TControlCombo(this);
        FComboControl->SetVisible(false);
        FComboControl->SetParent(this);
    }
    return FComboControl;
}

void TKivStringGrid::StartControlEdit(const String& CellText, const String& CtrlType, const String& CtrlID,
                                      const String& CtrlVal, const TRect& CtrlRect, int ACol, int ARealCol,
                                      int ARow) {
    const bool Combo = CtrlType == u"COMBO";
    if (!Combo && !IsTextControl(CtrlType)) return;
    FCtrlXY = TPoint(ARealCol, ARow);
    FCtrlID = CtrlID;
    FCtrlType = CtrlType;
    FCtrlEditing = true;
    if (!Combo) {
        TControlEdit* E = ControlEdit();
        E->SetWidth(0);
        E->SetPasswordChar(CtrlType == u"PASSWORD" ? Char(u'*') : Char(0));
        E->SetEditMask(CtrlType == u"MASK" ? GetControlProp(CellText, CtrlID) : String());
        E->OnExit = [this](TObject* Sender) { EndControlEdit(Sender); };
        E->SetText(CtrlVal);
        E->SetBorderStyle(bsNone);
        E->SetBounds(CtrlRect.Left + 1, CtrlRect.Top + 8, CtrlRect.Right - CtrlRect.Left - 4, 14);
        E->SetMaxLength(GetControlMaxLen(CellText, CtrlID));
        E->SetParent(this);
        E->SetVisible(true);
        E->BringToFront();
        E->SetFocus();
        return;
    }
    TControlCombo* C = ControlCombo();
    C->IsWinXP = IsWinXP();
    C->SetWidth(0);
    bool Edit = true;
    int DropCount = 8;
    C->SetFlat(false);
    C->SetBounds(CtrlRect.Left - 1, CtrlRect.Top + 4, CtrlRect.Right - CtrlRect.Left, C->Height());
    C->OnSelect = [this](TObject* Sender) { ControlComboSelect(Sender); };
    C->SetParent(this);
    // The handler fills the list; the grid leaves what it holds.
    if (OnControlComboList) OnControlComboList(this, ARow, ACol, CtrlID, CtrlType, CtrlVal, C->Items(), Edit, DropCount);
    C->SetStyle(Edit ? csDropDown : csDropDownList);
    const int Index = C->Items()->IndexOf(CtrlVal);
    if (Index >= 0) C->SetItemIndex(Index);
    C->SetText(CtrlVal);
    C->SetDropDownCount(DropCount);
    C->OnExit = [this](TObject* Sender) { EndControlEdit(Sender); };
    C->SetHeight(C->ItemHeight() * (DropCount + 2));
    C->SetMaxLength(GetControlMaxLen(CellText, CtrlID));
    C->SetVisible(true);
    C->SetDroppedDown(true);
    C->SetFocus();
}

void TKivStringGrid::EndControlEdit(TObject* Sender) {
    (void)Sender;
    if (!FCtrlEditing) return;
    FCtrlEditing = false;
    String V;
    if (IsTextControl(FCtrlType) || FCtrlType == u"COMBO") {
        String T = Cells(FCtrlXY.X, FCtrlXY.Y);
        if (FCtrlType == u"COMBO") {
            V = ControlCombo()->Text();
            ControlCombo()->SetVisible(false);
        } else {
            // The text the mask saves, literals included when the mask keeps them.
            V = ControlEdit()->Text();
            ControlEdit()->SetVisible(false);
        }
        if (SetControlValue(T, FCtrlID, V)) SetCells(FCtrlXY.X, FCtrlXY.Y, T);
    }
    if (OnControlEditDone) OnControlEditDone(this, FCtrlXY.Y, FCtrlXY.X, FCtrlID, FCtrlType, V);
    FCtrlType.clear();
}

void TKivStringGrid::ControlComboSelect(TObject* Sender) {
    (void)Sender;
    if (!OnControlComboSelect) return;
    TControlCombo* C = ControlCombo();
    const int I = C->ItemIndex();
    const String Item = I >= 0 && I < C->Items()->Count() ? C->Items()->Strings(I) : String();
    OnControlComboSelect(this, FCtrlXY.Y, FCtrlXY.X, I, FCtrlID, Item);
}

namespace {
// Where the markup of a cell puts its controls: the text rectangle the cell painter uses.
TRect MarkupRect(TRect R, TPoint Offset, bool TopLeftOnly) {
    R.Left += Offset.X;
    R.Top += Offset.Y;
    if (!TopLeftOnly) {
        R.Right -= Offset.X;
        R.Bottom -= Offset.Y;
    }
    return R;
}
}  // namespace

bool TKivStringGrid::CellControlAt(int ACol, int ARow, int X, int Y, TRect& CtrlRect, String& CtrlID,
                                   String& CtrlType, String& CtrlValue) {
    const String S = GetFormattedCell(ACol, ARow);
    if (!HasControlTag(S)) return false;
    // The layout the cell painter gives the markup: the cell's font, alignment and wrapping.
    TCanvas* C = Canvas();
    TGridDrawState State;
    TAlignment HA = FDefaultAlignment;
    TVAlignment VA = FVAlignment;
    bool WW = FWordWrapEx;
    TColor ColorTo = clNone, Mirror = clNone, MirrorTo = clNone;
    TCellGradientDirection GD = GradientVertical;
    GetVisualProperties(ACol, ARow, State, false, false, true, C->Brush(), ColorTo, Mirror, MirrorTo, C->Font(), HA,
                        VA, WW, GD);
    TRect R = MarkupRect(CellRect(ACol, ARow), FXYOffset, XYOffsetTopLeftOnly);
    String Href, Plain, Focus, Title, MID, MValue, MType;
    int W = 0, H = 0, Anchors = 0, AnchorIndex = 0;
    TRect AnchorRect, MRect;
    auto Run = [&](bool Measure, int HX, int HY, TRect& Rect, String& ID, String& Value, String& Type) {
        return DrawMarkup(C, S, R, nullptr, HX, HY, -1, -1, 1, !Measure, Measure, false, false, true, false, WW,
                          false, 1.0, URLColor, clNone, clNone, clGray, Href, Plain, Focus, Title, W, H, Anchors,
                          AnchorIndex, AnchorRect, Rect, ID, Value, Type, nullptr, PictureContainer, Handle(),
                          bdLeftToRight);
    };
    if (VA != vtaTop) {
        Run(true, -1, -1, MRect, MID, MValue, MType);
        const int Free = (R.Bottom - R.Top) - H;
        if (Free > 0) R.Top += VA == vtaCenter ? Free / 2 : Free;
    }
    CtrlRect = TRect();
    // With an ID given the renderer locates that control; otherwise it hit-tests (X, Y).
    const bool Hit = Run(false, X, Y, CtrlRect, CtrlID, CtrlValue, CtrlType);
    return Hit && !CtrlID.empty();
}

bool TKivStringGrid::EditNamedCellControl(int ACol, int ARow, const String& AfterID) {
    const String S = GetFormattedCell(ACol, ARow);
    String ID = NextEditControlID(S, AfterID);
    if (ID.empty()) ID = NextEditControlID(S, String());   // after the last one: the first again
    if (ID.empty()) return false;
    TRect CR;
    String Type, Value;
    if (!CellControlAt(ACol, ARow, -1, -1, CR, ID, Type, Value)) return false;
    const int RC = RealColIndex(ACol);
    StartControlEdit(Cells(RC, ARow), Type, ID, Value, CR, ACol, RC, ARow);
    return true;
}

bool TKivStringGrid::ClickCellControl(int ACol, int ARow, int X, int Y) {
    if (FCtrlEditing) EndControlEdit(this);
    TRect CR;
    String ID, Type, Value;   // no ID: the control under the point
    if (!CellControlAt(ACol, ARow, X, Y, CR, ID, Type, Value)) return false;
    const int RC = RealColIndex(ACol);
    bool CanEdit = (Options().Contains(goEditing) || FEditDisable) && !ReadOnly(RC, ARow);
    CanEditCell(ACol, ARow, CanEdit);
    if (!CanEdit) return false;
    String Text = Cells(RC, ARow);
    if (Type == u"BUTTON") {
        FCtrlXY = TPoint(RC, ARow);
        FCtrlDown = true;
        RepaintCell(ACol, ARow);
    } else if (Type == u"CHECK" || Type == u"RADIO") {
        if (Type == u"CHECK") Value = UpperCase(Value) == u"TRUE" ? u"FALSE" : u"TRUE";
        else {
            Text = ClearRadioControls(Text);
            Value = u"TRUE";
        }
        if (SetControlValue(Text, ID, Value)) SetCells(RC, ARow, Text);
    }
    if (OnControlClick) OnControlClick(this, ARow, ACol, ID, Type, Value);
    StartControlEdit(Text, Type, ID, Value, CR, ACol, RC, ARow);
    return true;
}

void TKivStringGrid::ReleaseControlButton() {
    if (!FCtrlDown) return;
    FCtrlDown = false;
    const int c = RealToDisplCol(FCtrlXY.X);
    if (c >= 0 && c < ColCount() && FCtrlXY.Y >= 0 && FCtrlXY.Y < RowCount()) RepaintCell(c, FCtrlXY.Y);
}
