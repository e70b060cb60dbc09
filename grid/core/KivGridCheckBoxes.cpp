// Check boxes, radio buttons and radio groups in cells: adding them, reading and setting their
// states (also in hidden rows), and toggling them from the keyboard and the mouse, with node
// groups following their children and undo steps registered.
#include "grid/core/KivGrid.h"
#include "grid/core/UndoRedo.h"

namespace {
bool IsCheckKind(TCellType T) {
    return T == ctCheckBox || T == ctDataCheckBox || T == ctVirtCheckBox || T == ctRowCheckBox ||
           T == ctTriStateCheckBox;
}
}  // namespace

TCellVAlign TKivStringGrid::ControlVAlign() const {
    switch (FVAlignment) {
        case vtaCenter:
            return vaCenter;
        case vtaBottom:
            return vaBottom;
        default:
            return vaTop;
    }
}

void TKivStringGrid::CheckCellRange(int ACol, int ARow) const {
    if (ACol >= ColCount() + FNumHidden || ARow >= RowCount() + NumHiddenRows())
        throw EKivGridError(u"Invalid cell");
}

TCellGraphic* TKivStringGrid::HiddenRowGraphic(int ACol, int RealRow, String** Text) {
    for (auto& Item : FGridItems) {
        if (Item->Idx != RealRow) continue;
        if (ACol < 0 || ACol >= int(Item->Items.size())) return nullptr;
        auto& Cell = Item->Items[size_t(ACol)];
        if (Text) *Text = &Cell.first;
        auto* P = dynamic_cast<TCellProperties*>(Cell.second);
        return P ? dynamic_cast<TCellGraphic*>(P->GraphicObject) : nullptr;
    }
    return nullptr;
}

TCellGraphic* TKivStringGrid::CheckBoxRecord(int ACol, int ARow, String** HiddenText) {
    *HiddenText = nullptr;
    if (FGridItems.empty()) return GetCellGraphic(ACol, ARow);
    if (IsHiddenRow(ARow)) return HiddenRowGraphic(ACol, ARow, HiddenText);
    return GetCellGraphic(ACol, RealToDisplRow(ARow));
}

// ---- adding and removing

void TKivStringGrid::AddCheckBox(int ACol, int ARow, bool State, bool Data) {
    CheckCellRange(ACol, ARow);
    CreateCellGraphic(ACol, ARow)->SetCheckBox(State, Data, true, haBeforeText, ControlVAlign());
    if (Data) {
        const String T = GetCellEx(ACol, ARow);
        const String OnText = GetCheckTrue(ACol, ARow), OffText = GetCheckFalse(ACol, ARow);
        if (T != OnText && T != OffText) SetCellEx(ACol, ARow, State ? OnText : OffText);
    }
    RepaintDisplCell(ACol, ARow);
}

void TKivStringGrid::AddCheckBox(int ACol, int ARow, TCheckBoxState State) {
    CheckCellRange(ACol, ARow);
    CreateCellGraphic(ACol, ARow)->SetCheckBox(State, true, haBeforeText, ControlVAlign());
    RepaintDisplCell(ACol, ARow);
}

void TKivStringGrid::AddCheckBoxColumn(int ACol, bool DefaultState, bool DataCheckBox) {
    const int From = FMouseActions->CheckAllCheck ? 0 : FixedRows();
    for (int r = From; r < RowCount(); ++r) {
        if (IsSummary(r)) continue;
        if (IsNode(r)) AddCheckBox(ACol, r, BoolToCheckBoxState(DefaultState));
        else AddCheckBox(ACol, r, DefaultState, DataCheckBox);
    }
}

void TKivStringGrid::AddTriStateCheckBoxColumn(int ACol, TCheckBoxState State) {
    const int From = FMouseActions->CheckAllCheck ? 0 : FixedRows();
    for (int r = From; r < RowCount(); ++r) AddCheckBox(ACol, r, State);
}

void TKivStringGrid::RemoveCheckBox(int ACol, int ARow) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G || (G->CellType != ctCheckBox && G->CellType != ctDataCheckBox && G->CellType != ctTriStateCheckBox))
        return;
    RemoveCellGraphic(ACol, ARow);   // the record frees an attached balloon list with itself
}

void TKivStringGrid::RemoveCheckBoxColumn(int ACol) {
    const int From = FMouseActions->CheckAllCheck ? 0 : FixedRows();
    for (int r = From; r < RowCount(); ++r)
        if (HasCheckBox(ACol, r)) RemoveCheckBox(ACol, r);
}

bool TKivStringGrid::HasCheckBox(int ACol, int ARow) {
    return HasCellType(ACol, ARow,
                       TCellTypes{ctCheckBox, ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox, ctTriStateCheckBox});
}

bool TKivStringGrid::HasDataCheckBox(int ACol, int ARow) {
    return HasCellType(ACol, ARow, TCellTypes{ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox});
}

bool TKivStringGrid::IsInCheckBox(int ACol, int ARow, int XPos, int YPos) {
    const TCellType T = GetCellType(ACol, ARow);
    if (!IsCheckKind(T) && T != ctRadioButton) return false;
    if (!FMouseActions->PreciseCheckBoxCheck) return true;
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G) return false;
    // rtl: the box is placed in the cell's left-to-right layout and shown mirrored.
    const TRect R = LayoutCellRect(DisplColIndex(ACol), ARow);
    XPos = LayoutX(XPos);
    const int s = FControlLook->CheckSize;
    int Top;
    switch (G->CellVAlign) {
        case vaBottom:
            Top = R.Bottom - s - 2;
            break;
        case vaCenter:
            Top = R.Top + (R.Bottom - R.Top - s) / 2;
            break;
        default:
            Top = R.Top + 2;
            break;
    }
    int Left;
    switch (Alignments(ACol, ARow)) {
        case taRightJustify: {
            Left = R.Right - s - 2;
            const String Text = Cells(DisplColIndex(ACol), ARow);
            if (!Text.empty()) {
                TBitmap Measure;   // the grid may have no window yet
                Measure.Canvas()->Font()->Assign(Font());
                Left -= Measure.Canvas()->TextWidth(Text);
            }
            break;
        }
        case taCenter:
            Left = R.Left + (R.Right - R.Left - s) / 2;
            break;
        default:
            Left = R.Left + 2;
            break;
    }
    return XPos >= Left && XPos < Left + s && YPos >= Top && YPos < Top + s;
}

// ---- states

bool TKivStringGrid::GetCheckBoxState(int ACol, int ARow, TCheckBoxState& State) {
    String* HiddenText;
    TCellGraphic* G = CheckBoxRecord(ACol, ARow, &HiddenText);
    if (!G) return false;
    switch (G->CellType) {
        case ctCheckBox:
            State = BoolToCheckBoxState(G->CellBoolean);
            return true;
        case ctDataCheckBox:
        case ctVirtCheckBox: {
            const String T = HiddenText ? *HiddenText : Cells(DisplColIndex(ACol), RealToDisplRow(ARow));
            State = BoolToCheckBoxState(T == GetCheckTrue(ACol, ARow));
            return true;
        }
        case ctTriStateCheckBox:
            State = G->CellCheckBoxState;
            return true;
        case ctRowCheckBox:
            if (ACol != 0) return false;
            State = BoolToCheckBoxState(GetRowSelect(ARow));
            return true;
        default:
            return false;
    }
}

bool TKivStringGrid::GetCheckBoxState(int ACol, int ARow, bool& State) {
    TCheckBoxState S;
    if (!GetCheckBoxState(ACol, ARow, S)) return false;
    // A grayed tri-state box reads as not checked.
    State = S == cbChecked;
    return true;
}

bool TKivStringGrid::IsChecked(int ACol, int ARow) {
    bool State = false;
    return GetCheckBoxState(ACol, ARow, State) && State;
}

bool TKivStringGrid::SetCheckBoxState(int ACol, int ARow, TCheckBoxState State) {
    String* HiddenText;
    TCellGraphic* G = CheckBoxRecord(ACol, ARow, &HiddenText);
    if (!G || G->CellType != ctTriStateCheckBox) return false;
    G->CellCheckBoxState = State;
    if (!HiddenText) RepaintDisplCell(ACol, DisplRowIndex(ARow));
    return true;
}

bool TKivStringGrid::SetCheckBoxState(int ACol, int ARow, bool State) {
    String* HiddenText;
    TCellGraphic* G = CheckBoxRecord(ACol, ARow, &HiddenText);
    if (!G) return false;
    switch (G->CellType) {
        case ctCheckBox:
            G->CellBoolean = State;
            if (!HiddenText) RepaintDisplCell(ACol, DisplRowIndex(ARow));
            return true;
        case ctDataCheckBox:
        case ctVirtCheckBox: {
            const String T = State ? GetCheckTrue(ACol, ARow) : GetCheckFalse(ACol, ARow);
            // A hidden row keeps its text in the store, where it comes back from when shown.
            if (HiddenText) *HiddenText = T;
            else SetCellEx(ACol, DisplRowIndex(ARow), T);
            return true;
        }
        case ctRowCheckBox:
            if (ACol != 0) return false;
            SetRowSelect(ARow, State);
            return true;
        default:
            return false;
    }
}

bool TKivStringGrid::SetCheckBoxStateDispl(int ACol, int ARow, bool Value) {
    String* HiddenText = nullptr;
    TCellGraphic* G = FGridItems.empty() ? GetCellGraphic(ACol, ARow) : nullptr;
    if (!FGridItems.empty()) {
        const int Real = RealRowIndex(ARow);
        G = IsHiddenRow(Real) ? HiddenRowGraphic(ACol, Real, &HiddenText) : GetCellGraphic(ACol, ARow);
    }
    if (!G) return false;
    switch (G->CellType) {
        case ctCheckBox:
            if (G->CellBoolean != Value) {
                G->CellBoolean = Value;
                CheckBoxChange(ACol, ARow, Value);
                RepaintDisplCell(ACol, ARow);
            }
            return true;
        case ctDataCheckBox:
        case ctVirtCheckBox: {
            const String OnText = GetCheckTrue(ACol, ARow);
            const bool Was = (HiddenText ? *HiddenText : GetCellEx(ACol, ARow)) == OnText;
            const String T = Value ? OnText : GetCheckFalse(ACol, ARow);
            if (HiddenText) *HiddenText = T;
            else SetCellEx(ACol, ARow, T);
            if (Was != Value) CheckBoxChange(ACol, ARow, Value);
            return true;
        }
        case ctRowCheckBox:
            if (ACol != 0) return false;
            if (GetRowSelect(ARow) != Value) {
                SetRowSelect(ARow, Value);
                CheckBoxChange(ACol, ARow, Value);
            }
            return true;
        default:
            return false;
    }
}

void TKivStringGrid::CheckAll(int ACol) {
    for (int r = FixedRows(); r < RowCount(); ++r) SetCheckBoxStateDispl(ACol, r, true);
    if (FNumHidden > 0) InvalidateCol(DisplColIndex(ACol));
}

void TKivStringGrid::UnCheckAll(int ACol) {
    for (int r = FixedRows(); r < RowCount(); ++r) SetCheckBoxStateDispl(ACol, r, false);
}

void TKivStringGrid::CheckBoxChange(int ACol, int ARow, bool State) {
    if (OnCheckBoxChange) OnCheckBoxChange(this, ACol, ARow, State);
}

// ---- toggling

bool TKivStringGrid::ToggleCheckBox(int ACol, int ARow, bool FromMouse) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G) return false;
    const bool Group = FGrouping->AutoCheckGroup;
    bool IsNodeRow = false, Contracted = false;
    int Span = 0, Parent = -1;
    if (Group) {
        IsNodeRow = IsNode(ARow);
        if (IsNodeRow) {
            Span = GetNodeSpan(ARow);
            Contracted = GetNodeState(ARow);
        } else {
            Parent = GetParentRow(ARow);
            if (Parent >= 0) Span = GetNodeSpan(Parent);
        }
    }
    const TCellType T = G->CellType;
    if (T != ctCheckBox && T != ctDataCheckBox && T != ctVirtCheckBox && T != ctRowCheckBox &&
        T != ctTriStateCheckBox)
        return false;
    if (FromMouse && !FControlLook->CheckAlwaysActive && !GetCellEditable(ACol, ARow)) return false;

    bool NewState = false;
    if (T == ctCheckBox) {
        G->CellBoolean = !G->CellBoolean;
        NewState = G->CellBoolean;
    } else if (T == ctTriStateCheckBox) {
        const TCheckBoxState S = G->CellCheckBoxState;
        if (Group && IsNodeRow) {
            G->CellCheckBoxState = S == cbChecked ? cbUnchecked : cbChecked;
            NewState = G->CellCheckBoxState == cbChecked;
        } else {
            G->CellCheckBoxState = S == cbUnchecked ? cbGrayed : S == cbChecked ? cbUnchecked : cbChecked;
            NewState = G->CellCheckBoxState == cbChecked;
        }
    } else if (T == ctRowCheckBox) {
        // The box shows the row's selection: toggling selects or deselects the row, never
        // writing into the cell text.
        const int Real = RealRowIndex(ARow);
        NewState = !GetRowSelect(Real);
        SetRowSelect(Real, NewState);
    } else {
        const String OnText = GetCheckTrue(ACol, ARow);
        NewState = GetCellEx(ACol, ARow) != OnText;
        SetCellEx(ACol, ARow, NewState ? OnText : GetCheckFalse(ACol, ARow));
    }
    RepaintDisplCell(ACol, ARow);
    CheckBoxChange(ACol, ARow, NewState);

    if (Group && IsNodeRow) {
        for (int i = 1; i < Span; ++i)
            SetCheckBoxState(ACol, Contracted ? RealRowIndex(ARow) + i : RealRowIndex(ARow + i), NewState);
    } else if (Group && Parent >= 0 && Span > 1) {
        bool Reference = false;
        GetCheckBoxState(ACol, RealRowIndex(Parent + 1), Reference);
        bool Differ = false;
        for (int i = 1; i < Span && !Differ; ++i) {
            bool S = false;
            GetCheckBoxState(ACol, RealRowIndex(Parent + i), S);
            Differ = S != Reference;
        }
        SetCheckBoxState(ACol, RealRowIndex(Parent), Differ ? cbGrayed : BoolToCheckBoxState(Reference));
    }
    // The undo step follows the state the box now shows, whatever its kind.
    if (FUndoRedo) {
        const String OnText = GetCheckTrue(ACol, ARow), OffText = GetCheckFalse(ACol, ARow);
        if (NewState) FUndoRedo->RegisterChange(ACol, ARow, OffText, OnText);
        else FUndoRedo->RegisterChange(ACol, ARow, OnText, OffText);
    }
    return true;
}

// ---- radio buttons

void TKivStringGrid::AddRadioButton(int ACol, int ARow, bool State) {
    CheckCellRange(ACol, ARow);
    CreateCellGraphic(ACol, ARow)->SetRadioButton(State, true, haBeforeText, ControlVAlign());
    RepaintDisplCell(ACol, ARow);
}

void TKivStringGrid::AddRadioButtonColumn(int ACol) {
    for (int r = FixedRows(); r < RowCount(); ++r) AddRadioButton(ACol, r, false);
}

void TKivStringGrid::RemoveRadioButtonColumn(int ACol) {
    for (int r = FixedRows(); r < RowCount(); ++r) RemoveRadioButton(ACol, r);
}

bool TKivStringGrid::IsRadioButtonChecked(int ACol, int ARow) {
    if (ACol < 0 || ARow < 0) return false;
    const TGridCoord B = FindBaseCell(ACol, ARow);
    TCellGraphic* G = GetCellGraphic(B.X, B.Y);
    return G && G->CellType == ctRadioButton && G->CellBoolean;
}

bool TKivStringGrid::SetRadioButtonState(int ACol, int ARow, bool State) {
    if (ACol < 0 || ARow < 0) return false;
    const TGridCoord B = FindBaseCell(ACol, ARow);
    TCellGraphic* G = GetCellGraphic(B.X, B.Y);
    if (!G || G->CellType != ctRadioButton) return false;
    if (G->CellBoolean != State) {
        G->CellBoolean = State;
        RepaintDisplCell(ACol, ARow);
    }
    return true;
}

void TKivStringGrid::SetRadioButtonColumnIndex(int ACol, int Index) {
    for (int r = FixedRows(); r < RowCount(); ++r) SetRadioButtonState(ACol, r, r == Index);
}

int TKivStringGrid::GetRadioButtonColumnIndex(int ACol) {
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (IsRadioButtonChecked(ACol, r)) return r;
    return -1;
}

bool TKivStringGrid::ToggleRadioButton(int ACol, int ARow, bool FromMouse) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G || G->CellType != ctRadioButton) return false;
    if (FromMouse && !FControlLook->CheckAlwaysActive && !GetCellEditable(ACol, ARow)) return false;
    if (G->CellBoolean) return true;
    G->CellBoolean = true;
    RepaintDisplCell(ACol, ARow);
    for (int r = 0; r < RowCount(); ++r) {
        if (r == ARow) continue;
        TCellGraphic* O = GetCellGraphic(ACol, r);
        if (O && O->CellType == ctRadioButton && O->CellBoolean) {
            O->CellBoolean = false;
            RepaintDisplCell(ACol, r);
        }
    }
    return true;
}

// ---- radio groups

void TKivStringGrid::AddRadio(int ACol, int ARow, int DirRadio, int IdxRadio, TStrings* sl) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    G->CellType = ctRadio;
    G->SetCellBitmap(sl);
    G->CellCreated = false;
    G->CellAngle = sl ? sl->Count() : 0;
    G->CellBoolean = DirRadio != 0;
    G->CellIndex = IdxRadio;
    RepaintDisplCell(ACol, ARow);
}

TStrings* TKivStringGrid::CreateRadio(int ACol, int ARow, int DirRadio, int IdxRadio) {
    auto* L = new TStringList;
    AddRadio(ACol, ARow, DirRadio, IdxRadio, L);
    GetCellGraphic(ACol, ARow)->CellCreated = true;
    return L;
}

bool TKivStringGrid::GetRadioIdx(int ACol, int ARow, int& IdxRadio) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G) return false;
    IdxRadio = G->CellIndex;
    return G->CellType == ctRadio;
}

bool TKivStringGrid::SetRadioIdx(int ACol, int ARow, int IdxRadio) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G) return false;
    G->CellIndex = IdxRadio;
    if (IdxRadio == -1) SetCellEx(ACol, ARow, String());
    RepaintDisplCell(ACol, ARow);
    return G->CellType == ctRadio;
}

TStrings* TKivStringGrid::GetRadioStrings(int ACol, int ARow) {
    if (ACol < 0 || ARow < 0) return nullptr;
    const TGridCoord B = FindBaseCell(ACol, ARow);
    TCellGraphic* G = GetCellGraphic(B.X, B.Y);
    return G && G->CellType == ctRadio ? dynamic_cast<TStrings*>(G->CellBitmap()) : nullptr;
}

bool TKivStringGrid::NextRadioItem(int ACol, int ARow, bool Check) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G || G->CellType != ctRadio) return false;
    if (Check && !FControlLook->RadioAlwaysActive && !GetCellEditable(ACol, ARow)) return false;
    auto* L = dynamic_cast<TStrings*>(G->CellBitmap());
    if (!L || L->Count() == 0) return false;   // nothing to choose from
    int n = G->CellIndex >= 0 ? G->CellIndex + 1 : L->IndexOf(GetCellEx(ACol, ARow)) + 1;
    if (n >= L->Count()) n = 0;
    if (G->CellIndex >= -1) G->CellIndex = n;
    G->CellVar = Variant(n);
    SetCellEx(ACol, ARow, L->Strings(n));
    return false;
}
