// The questions the drawing, editing, hint and filter code ask about each cell: the grid's own
// answer, then the application's event. Also the handlers of the date pickers, the unit editor
// and the grid button.
#include "grid/core/KivGrid.h"
#include "drawing/KivUtil.h"
#include "host/rtl/DateFormat.h"
#include "host/vcl/Forms.h"
#include "host/win/WinDateTime.h"

void TKivStringGrid::CanEditCell(int ACol, int ARow, bool& CanEdit) {
    if (OnCanEditCell) OnCanEditCell(this, ARow, ACol, CanEdit);
}

void TKivStringGrid::SearchFooterAction(const String& Value, int ACol, int ARow, TSearchAction SearchAction) {
    if (OnSearchFooterAction) OnSearchFooterAction(this, Value, ACol, ARow, SearchAction);
}

void TKivStringGrid::ButtonClick(int ACol, int ARow) {
    if (OnButtonClick) OnButtonClick(this, ACol, ARow);
}

void TKivStringGrid::ExpandClick(int ACol, int ARow, bool Expanded) {
    if (OnExpandClick) OnExpandClick(this, ACol, ARow, Expanded);
    SetRowHeights(ARow, GetExpandHeight(ACol, ARow, Expanded));
}

void TKivStringGrid::ComboCloseUp(int ARow, int ACol) {
    if (OnComboCloseUp) OnComboCloseUp(this, ARow, ACol);
}

void TKivStringGrid::ComboDropDown(int ARow, int ACol) {
    if (OnComboDropDown) OnComboDropDown(this, ARow, ACol);
}

void TKivStringGrid::GetCellCursor(int ACol, int ARow, int X, int Y) {
    if (!OnGetCellCursor) return;
    TCursor C = Cursor();
    OnGetCellCursor(this, ACol, ARow, X, Y, C);
    if (Screen) ::SetCursor(Screen->Cursors(C));
}

void TKivStringGrid::GridHint(int ACol, int ARow, String& Hint, WideString& WideHint) {
    if (OnGridHint) {
        OnGridHint(this, ARow, ACol, Hint);
        FOfficeHint->Notes()->SetText(Hint);
    }
    if (OnGridWideHint) {
        OnGridWideHint(this, ARow, ACol, WideHint);
        if (!WideHint.empty()) Hint = EncodeWideCellText(WideHint);
    }
    if (OnOfficeHint) OnOfficeHint(this, ACol, ARow, FOfficeHint.get());
}

void TKivStringGrid::GetCellColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont) {
    const int D = RealToDisplCol(ACol);   // cell properties are kept by the shown column
    if (FActiveCellShow) {
        if ((ARow == Row() && D + 1 == FixedCols() && FixedCols() > 0) ||
            (D == Col() && ARow + 1 == FixedRows() && FixedRows() > 0)) {
            AFont->Assign(FActiveCellFont.get());
            ABrush->SetColor(ActiveCellColor);
        }
    }
    if (TCellProperties* P = PropertiesAt(D, ARow)) {
        const TCellGraphic* G = GraphicObjectOf(P);
        const TCellType Kind = G ? G->CellType : ctNone;
        const bool BrushKind = Kind == ctIcon || Kind == ctNone || Kind == ctImageList || Kind == ctEmpty ||
                               Kind == ctImages || Kind == ctComment;
        if (BrushKind && P->BrushColor() != clNone) ABrush->SetColor(P->BrushColor());
        P->ApplyFontTo(AFont);
    }
    if (OnGetCellColor) OnGetCellColor(this, ARow, ACol, AState, ABrush, AFont);
}

void TKivStringGrid::GetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont) {
    if (OnGetCellPrintColor) OnGetCellPrintColor(this, ARow, ACol, AState, ABrush, AFont);
}

void TKivStringGrid::GetCellBorder(int ACol, int ARow, TPen* APen, TCellBorders& Borders) {
    if (FGrouping->HeaderUnderline && IsNode(ARow) && ACol > 0) {
        Borders = TCellBorders{cbBottom};
        APen->SetColor(FGrouping->HeaderLineColor);
        APen->SetWidth(FGrouping->HeaderLineWidth);
    }
    if (FGrouping->SummaryLine && IsSummary(ARow) && ACol > 0) {
        Borders = TCellBorders{cbTop};
        APen->SetColor(FGrouping->SummaryLineColor);
        APen->SetWidth(FGrouping->SummaryLineWidth);
    }
    if (OnGetCellBorder) OnGetCellBorder(this, ARow, ACol, APen, Borders);
}

void TKivStringGrid::GetCellPrintBorder(int ACol, int ARow, TPen* APen, TCellBorders& Borders) {
    if (OnGetCellPrintBorder) OnGetCellPrintBorder(this, ARow, ACol, APen, Borders);
}

void TKivStringGrid::GetAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign) {
    if (ACol == 0 && FMouseActions->HotmailRowSelect) HAlign = taCenter;
    if (OnGetAlignment) OnGetAlignment(this, ARow, ACol, HAlign, VAlign);
}

void TKivStringGrid::GetFormat(int ACol, TSortStyle& AStyle, String& APrefix, String& ASuffix) {
    if (OnGetFormat) OnGetFormat(this, ACol, AStyle, APrefix, ASuffix);
}

void TKivStringGrid::GetEditorType(int ACol, int ARow, TEditorType& AEditor) {
    if (OnGetEditorType) OnGetEditorType(this, ACol, ARow, AEditor);
}

void TKivStringGrid::QueryEditorType(int ACol, int ARow, TEditorType& AEditor) {
    if (OnGetEditorType) OnGetEditorType(this, ACol, ARow, AEditor);
}

bool TKivStringGrid::HasNoEditor(int ACol, int ARow) {
    if (!OnGetEditorType) return false;
    TEditorType E = edNormal;
    OnGetEditorType(this, ACol, ARow, E);
    return E == edNone;
}

void TKivStringGrid::IsFixedCell(int ACol, int ARow, bool& IsFixed) {
    if (IsFixed) return;
    IsFixed = (FFixedRowAlways && ARow <= FFixedRowsMin && RowCount() == FFixedRowsMin) ||
              (FFixedColAlways && ACol < FFixedColsMin && ColCount() == FFixedColsMin) || ACol < FixedCols() ||
              ARow < FixedRows();
    if (!IsFixed && OnIsFixedCell) OnIsFixedCell(this, ARow, ACol, IsFixed);
}

void TKivStringGrid::GetCellEditable(int ACol, int ARow, bool& CanEdit) {
    const TGridCoord B = FindBaseCell(ACol, ARow);
    if (PropertiesAt(B.X, B.Y) && CanEdit) {
        CanEdit = !ReadOnly(B.X, B.Y);
        if (!Options().Contains(goEditing) && !FMouseActions->RangeSelectAndEdit) CanEdit = false;
    }
    if (B.X < ColCount() + NumHiddenColumns()) CanEditCell(B.X, B.Y, CanEdit);
    else CanEdit = true;
}

void TKivStringGrid::QueryPasswordCell(int ACol, int ARow, bool& IsPassword) {
    if (OnIsPasswordCell) OnIsPasswordCell(this, ARow, ACol, IsPassword);
}

void TKivStringGrid::QueryWordWrap(int ACol, int ARow, bool& WordWrap) {
    if (OnGetWordWrap) OnGetWordWrap(this, ACol, ARow, WordWrap);
}

bool TKivStringGrid::HasComboBox(int ACol, int ARow) {
    if (OnHasComboBox) {
        bool Has = false;
        OnHasComboBox(this, ACol, ARow, Has);
        return Has;
    }
    if (!FControlLook->DropDownAlwaysVisible) return false;
    TEditorType E = DefaultEditor;
    QueryEditorType(ACol, ARow, E);
    return E == edComboEdit || E == edComboList;
}

bool TKivStringGrid::HasSpinEdit(int ACol, int ARow) {
    if (ACol < FixedCols() || ARow < FixedRows()) return false;
    if (OnHasSpinEdit) {
        bool Has = false;
        OnHasSpinEdit(this, ACol, ARow, Has);
        return Has;
    }
    if (!FControlLook->SpinButtonsAlwaysVisible) return false;
    TEditorType E = DefaultEditor;
    GetEditorType(ACol, ARow, E);
    return E == edSpinEdit || E == edFloatSpinEdit || E == edTimeSpinEdit || E == edDateSpinEdit;
}

void TKivStringGrid::AddFilterText(const String& Text) {
    const String T = Trim(Text);
    // A text with a blank becomes a name=value pair whose value is quoted.
    FColumnFilter->Add(Pos(u" ", T) > 0 ? T + u"=\"" + T + u"\"" : T);
}

bool TKivStringGrid::GetColumnFilter(int Column) {
    TStringList* L = FColumnFilter.get();
    L->Clear();
    if (FilterDropDownAuto && (Column >= FixedCols() || FilterDropDownColumns == fdAll)) {
        L->SetSorted(true);
        L->SetDuplicates(dupIgnore);
        for (int r = FixedRows(); r <= RowCount() - FFixedFooters - 1; ++r) AddFilterText(Cells(Column, r));
        if (!FilterIncremental)
            for (const auto& Item : FGridItems)
                if (Column >= 0 && Column < int(Item->Items.size())) AddFilterText(Item->Items[size_t(Column)].first);
        L->SetSorted(false);
        if (!FilterDropDownClear.empty()) L->Insert(0, FilterDropDownClear);
    }
    if (OnGetColumnFilter) OnGetColumnFilter(this, Column, L);
    return L->Count() > 0;
}

void TKivStringGrid::GetCellAppearance(int ACol, int ARow, TFont* AFont, TBrush* ABrush, TColor& ColorTo,
                                       TColor& MirrorColor, TColor& MirrorColorTo, TAlignment& HA, TVAlignment& VA,
                                       bool& WW, TCellGradientDirection& GD) {
    TGridDrawState State;
    GetVisualProperties(ACol, ARow, State, false, false, false, ABrush, ColorTo, MirrorColor, MirrorColorTo, AFont,
                        HA, VA, WW, GD);
    // New properties never keep a colour that only comes from selection, bands, fixed cells or
    // a gradient background.
    if (IsFixed(ACol, ARow) || FBands->Active || BackGround()->Display == bdGradientHorz ||
        BackGround()->Display == bdGradientVert || State.Contains(gdSelected)) {
        ABrush->SetColor(clNone);
        ColorTo = clNone;
    }
}

// ---- handlers of the in-place editors

void TKivStringGrid::DateTimePickerChanged(TDateTime Value) {
    if (OnDateTimeChange) OnDateTimeChange(this, Col(), Row(), Value);
}

void TKivStringGrid::DatePickerChanged(TDateTime Value, bool ShowsTime) {
    if (!OnEditChange) return;
    String S = ShowsTime ? TimeToStr(Value) : DateToStr(Value);
    OnEditChange(this, Col(), Row(), S);
}

void TKivStringGrid::DatePickerCloseUp() {
    if (OnDatePickerCloseUp) OnDatePickerCloseUp(this, Row(), Col());
    if (FMouseActions->DirectDateClose) HideInplaceEdit();
}

DWORD TKivStringGrid::DatePickerCalendarStyle(DWORD Style, bool ShowToday, bool ShowTodayCircle, bool WeekNumbers) {
    if (!ShowToday) Style |= MCS_NOTODAY;
    if (!ShowTodayCircle) Style |= MCS_NOTODAYCIRCLE;
    if (WeekNumbers) Style |= MCS_WEEKNUMBERS;
    return Style;
}

void TKivStringGrid::UnitChanged(const String& NewUnit) {
    if (OnUnitChanged) OnUnitChanged(this, Col(), RealRow(), NewUnit);
}

void TKivStringGrid::GridButtonClick(TObject* Sender) {
    (void)Sender;
    if (OnButtonClick) OnButtonClick(this, Col(), Row());
}
