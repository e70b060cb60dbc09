// Copying of the grid core's settings objects.
#include "grid/core/GridSettings.h"

TMouseActions::TMouseActions() : FFixedComboValues(std::make_unique<TStringList>()) {}
TMouseActions::~TMouseActions() = default;

void TMouseActions::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TMouseActions*>(Source);
    if (!S) return;
    // Not copied: HotmailRowSelect, SizeFixedRow, EditOnDblClickOnly, FixedComboValues, events.
    AllColumnSize = S->AllColumnSize;
    AllRowSize = S->AllRowSize;
    AllSelect = S->AllSelect;
    AutoSizeColOnDblClick = S->AutoSizeColOnDblClick;
    CaretPositioning = S->CaretPositioning;
    CheckAllCheck = S->CheckAllCheck;
    ColSelect = S->ColSelect;
    DirectComboClose = S->DirectComboClose;
    DirectComboDrop = S->DirectComboDrop;
    DirectDateClose = S->DirectDateClose;
    DirectDateDrop = S->DirectDateDrop;
    DirectEdit = S->DirectEdit;
    DisjunctRowSelectNoCtrl = S->DisjunctRowSelectNoCtrl;
    MoveRowOnNodeClick = S->MoveRowOnNodeClick;
    NoAutoRangeScroll = S->NoAutoRangeScroll;
    NodeAllExpandContract = S->NodeAllExpandContract;
    NoScrollOnPartialRow = S->NoScrollOnPartialRow;
    PreciseCheckBoxCheck = S->PreciseCheckBoxCheck;
    PreciseNodeClick = S->PreciseNodeClick;
    RangeSelectAndEdit = S->RangeSelectAndEdit;
    RowSelect = S->RowSelect;
    RowSelectPersistent = S->RowSelectPersistent;
    SelectOnRightClick = S->SelectOnRightClick;
    SizeFixedCol = S->SizeFixedCol;
    DisjunctRowSelect = S->DisjunctRowSelect;
    DisjunctColSelect = S->DisjunctColSelect;
    DisjunctCellSelect = S->DisjunctCellSelect;
    FixedRowsEdit = S->FixedRowsEdit;
    FixedRowsEditor = S->FixedRowsEditor;
    FixedColsEditor = S->FixedColsEditor;
    FixedColsEdit = S->FixedColsEdit;
    WheelIncrement = S->WheelIncrement;
    WheelAction = S->WheelAction;
}

bool TMouseActions::IsDesigning() {
    bool D = false;
    if (OnIsDesigning) OnIsDesigning(this, D);
    return D;
}

void TMouseActions::SetDisjunctRowSelect(bool Value) {
    DisjunctRowSelect = Value;
    if (Value && IsDesigning()) DisjunctColSelect = DisjunctCellSelect = false;
}

void TMouseActions::SetDisjunctColSelect(bool Value) {
    DisjunctColSelect = Value;
    if (Value && IsDesigning()) DisjunctRowSelect = DisjunctCellSelect = false;
}

void TMouseActions::SetDisjunctCellSelect(bool Value) {
    DisjunctCellSelect = Value;
    if (Value && IsDesigning()) DisjunctRowSelect = DisjunctColSelect = false;
}

void TMouseActions::SetHotmailRowSelect(bool Value) {
    HotmailRowSelect = Value;
    if (Value) DisjunctRowSelect = CheckAllCheck = true;
    if (OnInvalidate) OnInvalidate(this);
}

void TMouseActions::SetEditOnDblClickOnly(bool Value) {
    EditOnDblClickOnly = Value;
    if (Value && OnDisableEdit) OnDisableEdit(this);
}

void TMouseActions::SetWheelAction(TWheelAction Value) {
    if (WheelAction == Value) return;
    WheelAction = Value;
    if (OnChange) OnChange(this);
}

void TNavigation::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TNavigation*>(Source);
    if (!S) return;
    // Not copied: KeepScrollOnSort and the event.
    AllowInsertRow = S->AllowInsertRow;
    AllowDeleteRow = S->AllowDeleteRow;
    AlwaysEdit = S->AlwaysEdit;
    AdvanceOnEnter = S->AdvanceOnEnter;
    AdvanceOnEnterLoop = S->AdvanceOnEnterLoop;
    AdvanceAutoEdit = S->AdvanceAutoEdit;
    AdvanceSkipReadOnlyCells = S->AdvanceSkipReadOnlyCells;
    AutoGotoWhenSorted = S->AutoGotoWhenSorted;
    AutoGotoIncremental = S->AutoGotoIncremental;
    AutoComboDropSize = S->AutoComboDropSize;
    AllowClipboardShortCuts = S->AllowClipboardShortCuts;
    AllowCtrlEnter = S->AllowCtrlEnter;
    AllowSmartClipboard = S->AllowSmartClipboard;
    AllowRTFClipboard = S->AllowRTFClipboard;
    AllowFmtClipboard = S->AllowFmtClipboard;
    AllowClipboardAlways = S->AllowClipboardAlways;
    AllowClipboardRowGrow = S->AllowClipboardRowGrow;
    AllowClipboardColGrow = S->AllowClipboardColGrow;
    AppendOnArrowDown = S->AppendOnArrowDown;
    EditSelectAll = S->EditSelectAll;
    ComboGetUpDown = S->ComboGetUpDown;
    CursorWalkEditor = S->CursorWalkEditor;
    CursorWalkAlwaysEdit = S->CursorWalkAlwaysEdit;
    CursorMoveRows = S->CursorMoveRows;
    MoveRowOnSort = S->MoveRowOnSort;
    MoveScrollOnly = S->MoveScrollOnly;
    ImproveMaskSel = S->ImproveMaskSel;
    LeftRightRowSelect = S->LeftRightRowSelect;
    CopyHTMLTagsToClipboard = S->CopyHTMLTagsToClipboard;
    KeepHorizScroll = S->KeepHorizScroll;
    LineFeedOnEnter = S->LineFeedOnEnter;
    SkipFixedCells = S->SkipFixedCells;
    SkipDisabledRows = S->SkipDisabledRows;
    TabToNextAtEnd = S->TabToNextAtEnd;
    AdvanceInsert = S->AdvanceInsert;
    AdvanceAuto = S->AdvanceAuto;
    AdvanceDirection = S->AdvanceDirection;
    InsertPosition = S->InsertPosition;
    ClipboardPasteAction = S->ClipboardPasteAction;
    CursorAdvance = S->CursorAdvance;
    HomeEndKey = S->HomeEndKey;
    TabAdvanceDirection = S->TabAdvanceDirection;
}

void TNavigation::SetAdvanceDirection(TAdvanceDirection Value) {
    if (AdvanceDirection == Value) return;
    AdvanceDirection = Value;
    if (OnChange) OnChange(this);
}

void TNavigation::SetAdvanceInsert(bool Value) {
    if (AdvanceInsert == Value) return;
    AdvanceInsert = Value;
    if (OnChange) OnChange(this);
}

void TNavigation::SetAdvanceAuto(bool Value) {
    if (AdvanceAuto == Value) return;
    AdvanceAuto = Value;
    if (Value) AdvanceOnEnter = true;
}

void TGrouping::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TGrouping*>(Source);
    if (!S) return TPersistent::Assign(Source);
    ShowGroupCount = S->ShowGroupCount;
    AutoCheckGroup = S->AutoCheckGroup;
    GroupCountFormat = S->GroupCountFormat;
    MergeHeader = S->MergeHeader;
    MergeSummary = S->MergeSummary;
    Summary = S->Summary;
    HeaderColor = S->HeaderColor;
    HeaderColorTo = S->HeaderColorTo;
    HeaderTextColor = S->HeaderTextColor;
    SummaryColor = S->SummaryColor;
    SummaryColorTo = S->SummaryColorTo;
    SummaryTextColor = S->SummaryTextColor;
    HeaderUnderline = S->HeaderUnderline;
    SummaryLine = S->SummaryLine;
    AutoSelectGroup = S->AutoSelectGroup;
}
