// The editor of each TEditorType: the table of opening and storing routines, and the opening
// steps every special editor shares (ShowCellEditorControl).
#include "grid/edit/KivGridEditorKinds.h"

namespace KivGridEdit {

// The routines are defined beside their editor classes.
void OpenSpin(TKivStringGrid& G, const TOpenContext& C);                 // KivGridEditorSpin.cpp
void StoreSpin(TKivStringGrid& G, int RC, int ARow);
void OpenEditBtn(TKivStringGrid& G, const TOpenContext& C);              // KivGridEditorButtons.cpp
void StoreEditBtn(TKivStringGrid& G, int RC, int ARow);
void OpenUnitEditBtn(TKivStringGrid& G, const TOpenContext& C);
void StoreUnitEditBtn(TKivStringGrid& G, int RC, int ARow);
void OpenCheckBox(TKivStringGrid& G, const TOpenContext& C);             // KivGridEditorCheck.cpp
void StoreCheckBox(TKivStringGrid& G, int RC, int ARow);
void OpenPushButton(TKivStringGrid& G, const TOpenContext& C);
void StorePushButton(TKivStringGrid& G, int RC, int ARow);
void OpenDatePicker(TKivStringGrid& G, const TOpenContext& C);           // KivGridEditorDate.cpp
void StoreDatePicker(TKivStringGrid& G, int RC, int ARow);
void OpenTimePicker(TKivStringGrid& G, const TOpenContext& C);
void StoreTimePicker(TKivStringGrid& G, int RC, int ARow);
void OpenDateTimePicker(TKivStringGrid& G, const TOpenContext& C);
void StoreDateTimePicker(TKivStringGrid& G, int RC, int ARow);
void OpenCombo(TKivStringGrid& G, const TOpenContext& C);                // KivGridComboItems.cpp
void StoreCombo(TKivStringGrid& G, int RC, int ARow);
void OpenCustom(TKivStringGrid& G, const TOpenContext& C);               // KivGridCustomEditor.cpp
void StoreCustom(TKivStringGrid& G, int RC, int ARow);
void OpenRichEdit(TKivStringGrid& G, const TOpenContext& C);             // KivGridRichEditor.cpp
void StoreRichEdit(TKivStringGrid& G, int RC, int ARow);
void OpenDropDown(TKivStringGrid& G, const TOpenContext& C);             // KivGridDropDownEditorsOpen.cpp
void StoreDropDown(TKivStringGrid& G, int RC, int ARow);

namespace {
// One slot per TEditorType, in the enumeration's order. An empty slot opens nothing (the text
// kinds, edDataCheckBox and edNone, and the kinds whose editors are not built yet).
const TEditorKind Kinds[] = {
    /* 0  edNormal              */ {},
    /* 1  edSpinEdit            */ {OpenSpin, StoreSpin},
    /* 2  edComboEdit           */ {OpenCombo, StoreCombo},
    /* 3  edComboList           */ {OpenCombo, StoreCombo},
    /* 4  edEditBtn             */ {OpenEditBtn, StoreEditBtn},
    /* 5  edCheckBox            */ {OpenCheckBox, StoreCheckBox},
    /* 6  edDateEdit            */ {OpenDatePicker, StoreDatePicker},
    /* 7  edDateEditUpDown      */ {OpenDatePicker, StoreDatePicker},
    /* 8  edTimeEdit            */ {OpenTimePicker, StoreTimePicker},
    /* 9  edButton              */ {OpenPushButton, StorePushButton},
    /* 10 edDataCheckBox        */ {},
    /* 11 edNumeric             */ {},
    /* 12 edPositiveNumeric     */ {},
    /* 13 edFloat               */ {},
    /* 14 edCapital             */ {},
    /* 15 edMixedCase           */ {},
    /* 16 edPassword            */ {},
    /* 17 edUnitEditBtn         */ {OpenUnitEditBtn, StoreUnitEditBtn},
    /* 18 edLowerCase           */ {},
    /* 19 edUpperCase           */ {},
    /* 20 edFloatSpinEdit       */ {OpenSpin, StoreSpin},
    /* 21 edTimeSpinEdit        */ {OpenSpin, StoreSpin},
    /* 22 edDateSpinEdit        */ {OpenSpin, StoreSpin},
    /* 23 edNumericEditBtn      */ {OpenEditBtn, StoreEditBtn},
    /* 24 edFloatEditBtn        */ {OpenEditBtn, StoreEditBtn},
    /* 25 edCustom              */ {OpenCustom, StoreCustom},
    /* 26 edRichEdit            */ {OpenRichEdit, StoreRichEdit},
    /* 27 edNone                */ {},
    /* 28 edDateTimeEdit        */ {OpenDateTimePicker, StoreDateTimePicker},
    /* 29 edValidChars          */ {},
    /* 30 edTrackbarDropDown    */ {OpenDropDown, StoreDropDown},
    /* 31 edMemoDropDown        */ {OpenDropDown, StoreDropDown},
    /* 32 edCalculatorDropDown  */ {OpenDropDown, StoreDropDown},
    /* 33 edTimePickerDropDown  */ {OpenDropDown, StoreDropDown},
    /* 34 edDetailDropDown      */ {OpenDropDown, StoreDropDown},
    /* 35 edGridDropDown        */ {OpenDropDown, StoreDropDown},
    /* 36 edColorPickerDropDown */ {OpenDropDown, StoreDropDown},
    /* 37 edImagePickerDropDown */ {OpenDropDown, StoreDropDown},
    /* 38 edKivGridDropDown     */ {OpenDropDown, StoreDropDown},
    /* 39 edPositiveFloat       */ {},
    /* 40 edNumericUnitEditBtn  */ {OpenUnitEditBtn, StoreUnitEditBtn},
    /* 41 edFloatUnitEditBtn    */ {OpenUnitEditBtn, StoreUnitEditBtn},
    /* 42 edMaskEditBtn         */ {OpenEditBtn, StoreEditBtn},
};
static_assert(sizeof(Kinds) / sizeof(Kinds[0]) == size_t(edMaskEditBtn) + 1, "one slot per editor type");
}  // namespace

const TEditorKind& EditorKind(TEditorType Type) {
    static const TEditorKind None{};
    return size_t(Type) < sizeof(Kinds) / sizeof(Kinds[0]) ? Kinds[Type] : None;
}

bool IsTextEditor(TEditorType Type) {
    switch (Type) {
        case edNormal: case edNumeric: case edPositiveNumeric: case edFloat: case edCapital: case edMixedCase:
        case edPassword: case edLowerCase: case edUpperCase: case edValidChars: case edPositiveFloat: return true;
        default: return false;
    }
}

void PlaceEditor(TControl* Editor, const TOpenContext& C) { Editor->SetBounds(C.R.Left, C.R.Top, C.W, C.H); }

}  // namespace KivGridEdit

void TKivStringGrid::CellVisualProperties(int ACol, int ARow, TBrush* ABrush, TFont* AFont, TAlignment& HA) {
    TGridDrawState State;
    TColor ColorTo = clNone, Mirror = clNone, MirrorTo = clNone;
    TVAlignment VA = vtaTop;
    bool WW = false;
    TCellGradientDirection GD = GradientVertical;
    GetVisualProperties(ACol, ARow, State, false, false, false, ABrush, ColorTo, Mirror, MirrorTo, AFont, HA, VA, WW, GD);
}

void TKivStringGrid::ShowCellEditorControl(int ACol, int ARow) {
    using namespace KivGridEdit;
    FEditing = FSpecialEditor = FEditActive = true;
    FEditCancelled = false;
    TOpenContext C;
    C.ACol = ACol;
    C.ARow = ARow;
    C.R = CellRect(ACol, ARow);
    C.RC = RealColIndex(ACol);
    C.W = C.R.Right - C.R.Left - 1;
    C.H = C.R.Bottom - C.R.Top - 1;
    // The cell's colours and font as they are painted, on the grid's canvas.
    TAlignment HA = taLeftJustify;
    TCanvas* Cv = Canvas();
    CellVisualProperties(ACol, Row(), Cv->Brush(), Cv->Font(), HA);
    C.Clr = Cv->Brush()->Color();
    C.Fnt = Cv->Font();
    C.Text = GetEditText(ACol, ARow);
    FGridState = gsNormal;
    EditCtrl = nullptr;
    if (EditControl != edCustom) FLastValidation = true;
    const TEditorKind& K = EditorKind(EditControl);
    if (K.Open) K.Open(*this, C);
    FStartEditChar = 0;
}
