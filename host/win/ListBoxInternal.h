#pragma once
// The list box's state and what the combo box uses of it: a combo's list (its popup "ComboLBox"
// or the child list of a simple combo) is a list box whose Combo names the combo it serves.
#include <vector>
#include "host/win/WinListBox.h"

namespace ListCtl {

struct TItem {
    String Text;
    ULONG_PTR Data = 0;
    int Height = 0;          // owner-drawn lists of variable height
};

struct TList {
    HWND Wnd = nullptr;
    HWND Combo = nullptr;    // the combo box this list belongs to, or null
    std::vector<TItem> Items;
    int Cur = -1;            // the selected item
    int Top = 0;             // the first item shown
    int ItemHeight = 13;
    HFONT Font = nullptr;
    bool Focused = false;
    bool Tracking = false;   // the left button selects
    bool Redraw = true;      // WM_SETREDRAW
    bool VScroll = false;    // made with WS_VSCROLL: the bar shows while the items need it
    String Typed;            // letters typed in a row, for incremental search
    DWORD TypedTime = 0;

    DWORD Style() const { return DWORD(GetWindowLongPtrW(Wnd, GWL_STYLE)); }
    bool OwnerDraw() const { return (Style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
    bool Variable() const { return (Style() & LBS_OWNERDRAWVARIABLE) != 0; }
    bool HasStrings() const { return !OwnerDraw() || (Style() & LBS_HASSTRINGS); }
    int Count() const { return int(Items.size()); }
};

// The state of a list box window (null for other windows).
TList* Get(HWND Wnd);

// The list messages (LB_) for lists and combos alike; Msg is an LB_ message.
LRESULT ListMessage(TList& L, UINT Msg, WPARAM W, LPARAM Lp);
// Item rectangles and hit tests in client coordinates.
int ItemTop(const TList& L, int Index);
int ItemHeightOf(const TList& L, int Index);
int VisibleCount(const TList& L);          // whole items that fit from Top
int ItemAt(const TList& L, POINT P);       // -1 outside the items
// Selects Index (-1: none), scrolling it into view; repaints. No notification.
void Select(TList& L, int Index);
void EnsureVisible(TList& L, int Index);
void UpdateScrollBar(TList& L);
void Redraw(TList& L);
// The first item from Start (wrapping) whose text starts with Prefix (Exact: equals it),
// without regard to case; -1 when none.
int Find(const TList& L, int Start, const String& Prefix, bool Exact);
// Sends WM_MEASUREITEM for one item to the owner (the combo's parent for a combo's list).
int MeasureItem(HWND Owner, HWND Control, UINT CtlType, int Index, ULONG_PTR Data, int Default);
// Sends WM_DRAWITEM for one item to the owner of Control.
void DrawItem(HWND Owner, HWND Control, UINT CtlType, HDC Dc, int Index, const RECT& R, UINT State, ULONG_PTR Data);
// The list's text colours and background brush, as its owner answers WM_CTLCOLORLISTBOX.
HBRUSH ColorBrush(HWND Owner, HWND Control, HDC Dc, UINT Msg);

}  // namespace ListCtl

namespace ComboCtl {
// What a combo's list tells its combo: the user picked Index with the mouse (Accept), or
// clicked outside the list (not Accept).
void ListChosen(HWND Combo, int Index, bool Accept);
// The combo's selection moved in its (simple) list by keyboard or mouse.
void ListSelChanged(HWND Combo, int Index);
}  // namespace ComboCtl
