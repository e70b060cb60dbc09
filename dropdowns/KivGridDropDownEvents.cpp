// The grid dropdown's OnGrid... events: each forwarder raises the dropdown's event with the list
// grid's arguments; the hooks are laid anew at every opening.
#include "dropdowns/KivGridDropDown.h"

using namespace KivCustomGridDropDown;

namespace {
// Binds a list grid event to a forwarder of the dropdown (virtual: a descendant's override counts).
template <class R, class... A>
std::function<R(A...)> Bind(TCustomKivGridDropDown* D, R (TCustomKivGridDropDown::*M)(A...)) {
    return [D, M](A... Args) -> R { return (D->*M)(std::forward<A>(Args)...); };
}
}  // namespace

void TCustomKivGridDropDown::Block(bool Value) {
    if (FDropDownForm) FDropDownForm->BlockActivate = Value;
}

void TCustomKivGridDropDown::HookGridEvents() {
    TKivColGrid* G = FKivColGrid;
    if (!G) return;
    G->OnSelect = [this](TObject*) { GridSelect(); };
    G->OnKeyDown = [this](TObject*, WORD& Key, TShiftState) {
        if (Key == VK_RETURN) DoHideDropDown(false);
        else if (Key == VK_ESCAPE) DoHideDropDown(true);
    };
    G->OnAnchorClick = Bind(this, &TCustomKivGridDropDown::DoGridAnchorClick);
    G->OnAnchorEnter = Bind(this, &TCustomKivGridDropDown::DoGridAnchorEnter);
    G->OnAnchorExit = Bind(this, &TCustomKivGridDropDown::DoGridAnchorExit);
    G->OnAnchorHint = Bind(this, &TCustomKivGridDropDown::DoGridAnchorHint);
    G->OnButtonClick = Bind(this, &TCustomKivGridDropDown::DoGridButtonClick);
    G->OnColumnSize = Bind(this, &TCustomKivGridDropDown::DoGridColumnSize);
    G->OnColumnSizing = Bind(this, &TCustomKivGridDropDown::DoGridColumnSizing);
    G->OnEndColumnSize = Bind(this, &TCustomKivGridDropDown::DoGridEndColumnSize);
    G->OnRowSize = Bind(this, &TCustomKivGridDropDown::DoGridRowSize);
    G->OnRowSizing = Bind(this, &TCustomKivGridDropDown::DoGridRowSizing);
    G->OnEndRowSize = Bind(this, &TCustomKivGridDropDown::DoGridEndRowSize);
    G->OnRowMove = Bind(this, &TCustomKivGridDropDown::DoGridRowMove);
    G->OnRowMoving = Bind(this, &TCustomKivGridDropDown::DoGridRowMoving);
    G->OnRowMoved = Bind(this, &TCustomKivGridDropDown::DoGridRowMoved);
    G->OnColumnMove = Bind(this, &TCustomKivGridDropDown::DoGridColumnMove);
    G->OnColumnMoving = Bind(this, &TCustomKivGridDropDown::DoGridColumnMoving);
    G->OnColumnMoved = Bind(this, &TCustomKivGridDropDown::DoGridColumnMoved);
    G->OnCustomCellDraw = OnGridCustomCellDraw ? Bind(this, &TCustomKivGridDropDown::DoGridCustomCellDraw) : nullptr;
    G->OnCustomCellBkgDraw =
        OnGridCustomCellBkgDraw ? Bind(this, &TCustomKivGridDropDown::DoGridCustomCellBkgDraw) : nullptr;
    G->OnCellBalloon = Bind(this, &TCustomKivGridDropDown::DoGridCellBalloon);
    G->OnGetAlignment = Bind(this, &TCustomKivGridDropDown::DoGridGetAlignment);
    G->OnGetCellColor = Bind(this, &TCustomKivGridDropDown::DoGridGetCellColor);
    G->OnGetCellGradient = Bind(this, &TCustomKivGridDropDown::DoGridGetCellGradient);
    G->OnGetFloatFormat = Bind(this, &TCustomKivGridDropDown::DoGridGetFloatFormat);
    G->OnGetEditorType = Bind(this, &TCustomKivGridDropDown::DoGridGetEditorType);
    G->OnGetEditorPropInt = Bind(this, &TCustomKivGridDropDown::DoGridGetEditorProp);
    G->OnCanEditCell = Bind(this, &TCustomKivGridDropDown::DoGridCanEditCell);
    G->OnEllipsClick = Bind(this, &TCustomKivGridDropDown::DoGridEllipsClick);
    G->OnGetDisplText = Bind(this, &TCustomKivGridDropDown::DoGridGetDiplText);
    G->OnGetFormat = Bind(this, &TCustomKivGridDropDown::DoGridGetFormat);
    G->OnGridHint = Bind(this, &TCustomKivGridDropDown::DoGridHint);
    G->OnOfficeHint = Bind(this, &TCustomKivGridDropDown::DoGridOfficeHint);
    G->OnMouseMove = Bind(this, &TCustomKivGridDropDown::DoGridMouseMove);
    G->OnMouseDown = Bind(this, &TCustomKivGridDropDown::DoGridMouseDown);
    G->OnMouseUp = Bind(this, &TCustomKivGridDropDown::DoGridMouseUp);
    // Replaced by the popup's key routing when the popup opens; that routing raises OnGridKeyUp.
    G->OnKeyUp = Bind(this, &TCustomKivGridDropDown::DoGridKeyUp);
    G->OnRightClickCell = Bind(this, &TCustomKivGridDropDown::DoGridRightClickCell);
    G->OnScrollHint = Bind(this, &TCustomKivGridDropDown::DoGridScrollHint);
    G->OnTopLeftChanged = Bind(this, &TCustomKivGridDropDown::DoGridTopLeftChanged);
    G->OnSearchEditChange = Bind(this, &TCustomKivGridDropDown::DoGridSearchEditChange);
    // A block focus (a header or a cell dragged out of the list) keeps the popup open until it ends.
    G->OnStartBlockFocus = [this](TObject*) { Block(true); };
    G->OnEndBlockFocus = [this](TObject*) { Block(false); };
    G->OnAutoAddRow = Bind(this, &TCustomKivGridDropDown::DoGridAutoAddRow);
    G->OnAutoInsertRow = Bind(this, &TCustomKivGridDropDown::DoGridInsertRow);
    G->OnAutoInsertCol = Bind(this, &TCustomKivGridDropDown::DoGridInsertCol);
    G->OnAutoDeleteRow = Bind(this, &TCustomKivGridDropDown::DoGridDeleteRow);
    G->OnCanAddRow = Bind(this, &TCustomKivGridDropDown::DoGridCanAddRow);
    G->OnCanInsertRow = Bind(this, &TCustomKivGridDropDown::DoGridCanInsertRow);
    G->OnCanDeleteRow = Bind(this, &TCustomKivGridDropDown::DoGridCanDeleteRow);
    G->OnCheckBoxClick = [this](TObject* Sender, int ACol, int ARow, bool State) {
        DoGridCheckBoxClick(Sender, ACol, ARow, State);
    };
    // The sort keeps the chosen item current (these take the place of OnGridCanSort/ClickSort).
    G->OnCanSort = [this](TObject*, int, bool&) { FTempItemIndex = FItemIndex; };
    G->OnClickSort = [this](TObject*, int) {
        const int R = RowOfItem(FTempItemIndex);
        if (R >= FKivColGrid->FixedRows() && R < FKivColGrid->RowCount()) FKivColGrid->SetRow(R);
    };
    G->OnSelectCell = [this](TObject*, int, int ARow, bool&) { GridSelectCell(ARow); };
}

// ---- forwarders with a difference of their own

void TCustomKivGridDropDown::DoGridAnchorClick(TObject* Sender, int ARow, int ACol, const String& Anchor,
                                               bool& AutoHandle) {
    Block(true);   // a window the handler opens must not close the popup
    if (OnGridAnchorClick) OnGridAnchorClick(Sender, ARow, ACol, Anchor, AutoHandle);
    Block(false);
}

void TCustomKivGridDropDown::DoGridButtonClick(TObject* Sender, int ACol, int ARow) {
    Block(true);
    if (OnGridButtonClick) OnGridButtonClick(Sender, ACol, ARow);
    Block(false);
}

void TCustomKivGridDropDown::DoGridEllipsClick(TObject* Sender, int ACol, int ARow, String& S) {
    Block(true);
    if (OnGridEllipsClick) OnGridEllipsClick(Sender, ACol, ARow, S);
    Block(false);
}

void TCustomKivGridDropDown::DoGridGetAlignment(TObject* Sender, int ARow, int ACol, TAlignment& HAlign,
                                                TVAlignment& VAlign) {
    if (ACol >= 0 && ACol < FColumns->Count()) HAlign = FColumns->Items(ACol)->Alignment;
    if (OnGridGetAlignment) OnGridGetAlignment(Sender, ARow, ACol, HAlign, VAlign);
}

void TCustomKivGridDropDown::DoGridGetCellColor(TObject* Sender, int ARow, int ACol, TGridDrawState AState,
                                                TBrush* ABrush, TFont* AFont) {
    if (ACol >= 0 && ACol < FColumns->Count() && ARow >= (FKivColGrid ? FKivColGrid->FixedRows() : 1)) {
        ABrush->SetColor(FColumns->Items(ACol)->Color);
        AFont->Assign(FColumns->Items(ACol)->Font());
    }
    if (OnGridGetCellColor) OnGridGetCellColor(Sender, ARow, ACol, AState, ABrush, AFont);
}

void TCustomKivGridDropDown::DoGridGetFloatFormat(TObject* Sender, int ACol, int ARow, bool& IsFloat,
                                                  String& FloatFormat) {
    FloatFormat.clear();
    if (OnGridGetFloatFormat) OnGridGetFloatFormat(Sender, ACol, ARow, IsFloat, FloatFormat);
}

void TCustomKivGridDropDown::DoGridMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
    if (!FBalloonInit && FKivColGrid) {
        // Once per opening the balloon settings are switched off and on, so the tips follow the popup.
        if (FKivColGrid->Balloon()->Enable) {
            FKivColGrid->Balloon()->SetEnable(false);
            FKivColGrid->Balloon()->SetEnable(true);
        }
        FBalloonInit = true;
    }
    if (OnGridMouseMove) OnGridMouseMove(Sender, Shift, X, Y);
}

void TCustomKivGridDropDown::DoGridTopLeftChanged(TObject*) {
    if (OnGridTopLeftChanged) OnGridTopLeftChanged(this);
}

void TCustomKivGridDropDown::DoGridCheckBoxClick(TObject* Sender, int ACol, int ARow, bool State) {
    if (OnGridCheckBoxClick) OnGridCheckBoxClick(Sender, ACol, ARow, State);
}

// ---- plain forwarders

void TCustomKivGridDropDown::DoGridAnchorEnter(TObject* Sender, int ARow, int ACol, const String& Anchor) {
    if (OnGridAnchorEnter) OnGridAnchorEnter(Sender, ARow, ACol, Anchor);
}

void TCustomKivGridDropDown::DoGridAnchorExit(TObject* Sender, int ARow, int ACol, const String& Anchor) {
    if (OnGridAnchorExit) OnGridAnchorExit(Sender, ARow, ACol, Anchor);
}

void TCustomKivGridDropDown::DoGridAnchorHint(TObject* Sender, int ARow, int ACol, String& Anchor) {
    if (OnGridAnchorHint) OnGridAnchorHint(Sender, ARow, ACol, Anchor);
}

void TCustomKivGridDropDown::DoGridCanSort(TObject* Sender, int ACol, bool& DoSort) {
    if (OnGridCanSort) OnGridCanSort(Sender, ACol, DoSort);
}

void TCustomKivGridDropDown::DoGridClickSort(TObject* Sender, int ACol) {
    if (OnGridClickSort) OnGridClickSort(Sender, ACol);
}

void TCustomKivGridDropDown::DoGridCustomCompare(TObject* Sender, const String& Str1, const String& Str2, int& Res) {
    if (OnGridCustomCompare) OnGridCustomCompare(Sender, Str1, Str2, Res);
}

void TCustomKivGridDropDown::DoGridRawCompare(TObject* Sender, int ACol, int Row1, int Row2, int& Res) {
    if (OnGridRawCompare) OnGridRawCompare(Sender, ACol, Row1, Row2, Res);
}

void TCustomKivGridDropDown::DoGridColumnSize(TObject* Sender, int ACol, bool& Allow) {
    if (OnGridColumnSize) OnGridColumnSize(Sender, ACol, Allow);
}

void TCustomKivGridDropDown::DoGridColumnSizing(TObject* Sender, int ACol, int ColumnSize) {
    if (OnGridColumnSizing) OnGridColumnSizing(Sender, ACol, ColumnSize);
}

void TCustomKivGridDropDown::DoGridEndColumnSize(TObject* Sender, int ACol) {
    if (OnGridEndColumnSize) OnGridEndColumnSize(Sender, ACol);
}

void TCustomKivGridDropDown::DoGridRowSize(TObject* Sender, int ARow, bool& Allow) {
    if (OnGridRowSize) OnGridRowSize(Sender, ARow, Allow);
}

void TCustomKivGridDropDown::DoGridRowSizing(TObject* Sender, int ARow, int RowSize) {
    if (OnGridRowSizing) OnGridRowSizing(Sender, ARow, RowSize);
}

void TCustomKivGridDropDown::DoGridEndRowSize(TObject* Sender, int ARow) {
    if (OnGridEndRowSize) OnGridEndRowSize(Sender, ARow);
}

void TCustomKivGridDropDown::DoGridRowMove(TObject* Sender, int ARow, bool& Allow) {
    if (OnGridRowMove) OnGridRowMove(Sender, ARow, Allow);
}

void TCustomKivGridDropDown::DoGridRowMoving(TObject* Sender, int ARow, bool& Allow) {
    if (OnGridRowMoving) OnGridRowMoving(Sender, ARow, Allow);
}

void TCustomKivGridDropDown::DoGridRowMoved(TObject* Sender, int FromIndex, int ToIndex) {
    if (OnGridRowMoved) OnGridRowMoved(Sender, FromIndex, ToIndex);
}

void TCustomKivGridDropDown::DoGridColumnMove(TObject* Sender, int ACol, bool& Allow) {
    if (OnGridColumnMove) OnGridColumnMove(Sender, ACol, Allow);
}

void TCustomKivGridDropDown::DoGridColumnMoving(TObject* Sender, int ACol, bool& Allow) {
    if (OnGridColumnMoving) OnGridColumnMoving(Sender, ACol, Allow);
}

void TCustomKivGridDropDown::DoGridColumnMoved(TObject* Sender, int FromIndex, int ToIndex) {
    if (OnGridColumnMoved) OnGridColumnMoved(Sender, FromIndex, ToIndex);
}

void TCustomKivGridDropDown::DoGridCustomCellDraw(TObject* Sender, TCanvas* Canvas, int ACol, int ARow, TGridDrawState AState, TRect ARect, bool Printing) {
    if (OnGridCustomCellDraw) OnGridCustomCellDraw(Sender, Canvas, ACol, ARow, AState, ARect, Printing);
}

void TCustomKivGridDropDown::DoGridCustomCellBkgDraw(TObject* Sender, TCanvas* Canvas, int ACol, int ARow, TGridDrawState AState, TRect ARect, bool Printing) {
    if (OnGridCustomCellBkgDraw) OnGridCustomCellBkgDraw(Sender, Canvas, ACol, ARow, AState, ARect, Printing);
}

void TCustomKivGridDropDown::DoGridCellBalloon(TObject* Sender, int ACol, int ARow, String& ATitle, String& AText, TBalloonIcon& AIcon) {
    if (OnGridCellBalloon) OnGridCellBalloon(Sender, ACol, ARow, ATitle, AText, AIcon);
}

void TCustomKivGridDropDown::DoGridGetCellGradient(TObject* Sender, int ARow, int ACol, TColor& Color, TColor& ColorTo, TColor& ColorMirror, TColor& ColorMirrorTo, TCellGradientDirection& GD) {
    if (OnGridGetCellGradient) OnGridGetCellGradient(Sender, ARow, ACol, Color, ColorTo, ColorMirror, ColorMirrorTo, GD);
}

void TCustomKivGridDropDown::DoGridGetEditorType(TObject* Sender, int ACol, int ARow, TEditorType& AEditor) {
    if (OnGridGetEditorType) OnGridGetEditorType(Sender, ACol, ARow, AEditor);
}

void TCustomKivGridDropDown::DoGridGetEditorProp(TObject* Sender, int ACol, int ARow) {
    if (OnGridGetEditorProp) OnGridGetEditorProp(Sender, ACol, ARow);
}

void TCustomKivGridDropDown::DoGridCanEditCell(TObject* Sender, int ARow, int ACol, bool& CanEdit) {
    if (OnGridCanEditCell) OnGridCanEditCell(Sender, ARow, ACol, CanEdit);
}

void TCustomKivGridDropDown::DoGridGetDiplText(TObject* Sender, int ACol, int ARow, String& Value) {
    if (OnGridGetDiplText) OnGridGetDiplText(Sender, ACol, ARow, Value);
}

void TCustomKivGridDropDown::DoGridGetFormat(TObject* Sender, int ACol, TSortStyle& AStyle, String& APrefix, String& ASuffix) {
    if (OnGridGetFormat) OnGridGetFormat(Sender, ACol, AStyle, APrefix, ASuffix);
}

void TCustomKivGridDropDown::DoGridHint(TObject* Sender, int ARow, int ACol, String& HintStr) {
    if (OnGridHint) OnGridHint(Sender, ARow, ACol, HintStr);
}

void TCustomKivGridDropDown::DoGridOfficeHint(TObject* Sender, int ACol, int ARow, TKivHintInfo* OfficeHint) {
    if (OnGridOfficeHint) OnGridOfficeHint(Sender, ACol, ARow, OfficeHint);
}

void TCustomKivGridDropDown::DoGridMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnGridMouseDown) OnGridMouseDown(Sender, Button, Shift, X, Y);
}

void TCustomKivGridDropDown::DoGridMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnGridMouseUp) OnGridMouseUp(Sender, Button, Shift, X, Y);
}

void TCustomKivGridDropDown::DoGridKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) {
    if (OnGridKeyDown) OnGridKeyDown(Sender, Key, Shift);
}

void TCustomKivGridDropDown::DoGridKeyUp(TObject* Sender, WORD& Key, TShiftState Shift) {
    if (OnGridKeyUp) OnGridKeyUp(Sender, Key, Shift);
}

void TCustomKivGridDropDown::DoGridKeyPress(TObject* Sender, Char& Key) {
    if (OnGridKeyPress) OnGridKeyPress(Sender, Key);
}

void TCustomKivGridDropDown::DoGridRightClickCell(TObject* Sender, int ARow, int ACol) {
    if (OnGridRightClickCell) OnGridRightClickCell(Sender, ARow, ACol);
}

void TCustomKivGridDropDown::DoGridScrollHint(TObject* Sender, int ARow, String& HintStr) {
    if (OnGridScrollHint) OnGridScrollHint(Sender, ARow, HintStr);
}

void TCustomKivGridDropDown::DoGridSearchEditChange(TObject* Sender, const String& Value, bool& DefaultSearch) {
    if (OnGridSearchEditChange) OnGridSearchEditChange(Sender, Value, DefaultSearch);
}

void TCustomKivGridDropDown::DoGridSpinClick(TObject* Sender, int ACol, int ARow, int AValue, bool UpDown) {
    if (OnGridSpinClick) OnGridSpinClick(Sender, ACol, ARow, AValue, UpDown);
}

void TCustomKivGridDropDown::DoGridAutoAddRow(TObject* Sender, int ARow) {
    if (OnGridAutoAddRow) OnGridAutoAddRow(Sender, ARow);
}

void TCustomKivGridDropDown::DoGridInsertRow(TObject* Sender, int ARow) {
    if (OnGridInsertRow) OnGridInsertRow(Sender, ARow);
}

void TCustomKivGridDropDown::DoGridInsertCol(TObject* Sender, int ACol) {
    if (OnGridInsertCol) OnGridInsertCol(Sender, ACol);
}

void TCustomKivGridDropDown::DoGridDeleteRow(TObject* Sender, int ARow) {
    if (OnGridDeleteRow) OnGridDeleteRow(Sender, ARow);
}

void TCustomKivGridDropDown::DoGridCanAddRow(TObject* Sender, bool& CanAdd) {
    if (OnGridCanAddRow) OnGridCanAddRow(Sender, CanAdd);
}

void TCustomKivGridDropDown::DoGridCanInsertRow(TObject* Sender, int ARow, bool& CanInsert) {
    if (OnGridCanInsertRow) OnGridCanInsertRow(Sender, ARow, CanInsert);
}

void TCustomKivGridDropDown::DoGridCanDeleteRow(TObject* Sender, int ARow, bool& CanDelete) {
    if (OnGridCanDeleteRow) OnGridCanDeleteRow(Sender, ARow, CanDelete);
}
