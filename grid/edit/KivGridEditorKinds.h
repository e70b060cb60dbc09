#pragma once
// Which editor each TEditorType opens and how its value goes back into the cell: one table,
// indexed by the editor type, of an opening and a storing routine. The grid's opening
// (ShowCellEditorControl) and storing (StoreEditorValue) run the steps every editor shares and
// call the routines of the cell's type for the rest.
#include "grid/core/KivGrid.h"

namespace KivGridEdit {

// What the common opening steps worked out for the cell.
struct TOpenContext {
    int ACol = 0;      // display column of the base cell
    int ARow = 0;
    int RC = 0;        // its real column
    TRect R;           // the cell rectangle
    int W = 0;         // R's width and height less the grid line
    int H = 0;
    TColor Clr = clWindow;   // the cell's background and font as it is painted
    TFont* Fnt = nullptr;
    String Text;       // the cell's edit text
};

// Opens the editor of the type over the cell: shows, fills and focuses it, posts the start
// character (Grid.PostStartEditChar) and sets EditMode and EditCtrl.
using TOpenProc = void (*)(TKivStringGrid& Grid, const TOpenContext& C);
// Writes the editor's value into the cell (RC a real column) and hides and disables the editor.
using TStoreProc = void (*)(TKivStringGrid& Grid, int RC, int ARow);

struct TEditorKind {
    TOpenProc Open = nullptr;
    TStoreProc Store = nullptr;
};

// The routines of an editor type; both nullptr for a type that opens nothing.
const TEditorKind& EditorKind(TEditorType Type);

// The text kinds, edited in the default inplace edit: 0, 11 to 16, 18, 19, 29 and 39.
bool IsTextEditor(TEditorType Type);

// Shared by the opening routines: the editor placed over the cell (Top, Left, Width, Height).
void PlaceEditor(TControl* Editor, const TOpenContext& C);

}  // namespace KivGridEdit
