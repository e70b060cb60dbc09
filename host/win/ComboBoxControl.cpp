// The "COMBOBOX" window class: a selection field (an edit child, or the selected item drawn by
// the combo for a drop-down list) with a list of items shown below it, in a popup window that
// drops down (drop-down styles) or as a child list (simple style).
#include <algorithm>
#include <memory>
#include <unordered_map>
#include "host/rtl/Strings.h"
#include "host/win/ListBoxInternal.h"
#include "host/win/ThemedParts.h"
#include "host/win/UxTheme.h"
#include "host/win/WinEdit.h"
#include "host/win/Windows.h"

namespace ComboCtl {
namespace {

constexpr int EditId = 1001;
constexpr int ListId = 1000;
constexpr int Border = 2;   // the sunken edge around the field

struct TCombo {
    HWND Wnd = nullptr;
    HWND Edit = nullptr;
    HWND List = nullptr;
    WNDPROC EditProc = nullptr;   // the edit's own procedure, under the combo's subclass
    HFONT Font = nullptr;
    int FieldHeight = 15;         // the selection field's item height
    int RequestedHeight = 0;      // the height asked for: the field and the dropped list
    int DroppedWidth = 0;
    int SavedCur = -1;            // the selection when the list dropped down
    bool Dropped = false;
    bool Focused = false;
    bool ExtendedUI = false;
    bool SettingText = false;     // the combo changes its edit's text: no CBN_EDITCHANGE

    DWORD Style() const { return DWORD(GetWindowLongPtrW(Wnd, GWL_STYLE)); }
    DWORD Kind() const { return Style() & 3; }
    bool Simple() const { return Kind() == CBS_SIMPLE; }
    bool DropList() const { return Kind() == CBS_DROPDOWNLIST; }
    bool OwnerDraw() const { return (Style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
    ListCtl::TList* L() const { return ListCtl::Get(List); }
    int Cur() const { return L() ? L()->Cur : -1; }
};

std::unordered_map<HWND, std::unique_ptr<TCombo>>& States() {
    static std::unordered_map<HWND, std::unique_ptr<TCombo>> M;
    return M;
}

TCombo* Get(HWND Wnd) {
    auto It = States().find(Wnd);
    return It == States().end() ? nullptr : It->second.get();
}

void Notify(HWND Wnd, WORD Code) {
    if (!IsWindow(Wnd)) return;
    if (HWND Parent = GetParent(Wnd))
        SendMessageW(Parent, WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID(Wnd)), Code), reinterpret_cast<LPARAM>(Wnd));
}

int FontHeight(HFONT Font) {
    HDC Dc = CreateCompatibleDC(nullptr);
    HGDIOBJ Old = SelectObject(Dc, Font ? HGDIOBJ(Font) : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRIC Tm;
    GetTextMetrics(Dc, &Tm);
    SelectObject(Dc, Old);
    DeleteDC(Dc);
    return Tm.tmHeight;
}

int WindowFieldHeight(const TCombo& C) { return C.FieldHeight + 2 * Border + 2; }

RECT ButtonRect(const TCombo& C) {
    RECT R;
    GetClientRect(C.Wnd, &R);
    if (C.Simple()) return RECT{R.Right, 0, R.Right, 0};
    const int Bottom = std::min(int(R.Bottom), WindowFieldHeight(C));
    return RECT{R.Right - Border - GetSystemMetrics(SM_CXVSCROLL), Border, R.Right - Border, Bottom - Border};
}

RECT ItemRect(const TCombo& C) {
    RECT R;
    GetClientRect(C.Wnd, &R);
    const RECT B = ButtonRect(C);
    return RECT{Border + 1, Border + 1, (C.Simple() ? int(R.Right) - Border : int(B.Left)) - 1, Border + 1 + C.FieldHeight};
}

void Layout(TCombo& C) {
    const RECT Item = ItemRect(C);
    if (C.Edit) SetWindowPos(C.Edit, nullptr, Item.Left, Item.Top, std::max(0, Item.Width()), Item.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    if (C.Simple() && C.List) {
        RECT R;
        GetClientRect(C.Wnd, &R);
        const int Top = WindowFieldHeight(C);
        SetWindowPos(C.List, nullptr, 0, Top, R.Right, std::max(0, int(R.Bottom) - Top), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// A drop-down combo's window is as high as its field; the height asked for sizes the list.
void FitHeight(TCombo& C) {
    if (C.Simple()) return;
    RECT R;
    GetWindowRect(C.Wnd, &R);
    if (R.Height() != WindowFieldHeight(C))
        SetWindowPos(C.Wnd, nullptr, 0, 0, R.Width(), WindowFieldHeight(C), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

String ItemText(const TCombo& C, int Index) {
    const ListCtl::TList* L = C.L();
    if (!L || Index < 0 || Index >= L->Count() || !L->HasStrings()) return String();
    return L->Items[size_t(Index)].Text;
}

// The combo's own change of its edit's text, which the user did not make.
void SetEditText(TCombo& C, const String& Text) {
    const HWND Wnd = C.Wnd;
    C.SettingText = true;
    SetWindowTextW(C.Edit, Text.c_str());
    if (TCombo* Again = Get(Wnd)) Again->SettingText = false;
}

// The field shows the selected item: the edit's text, or the combo paints it.
void ShowSelection(TCombo& C, bool SelectAll) {
    if (C.Edit) {
        const int Cur = C.Cur();
        if (Cur >= 0) {
            SetEditText(C, ItemText(C, Cur));
            if (SelectAll || GetFocus() == C.Edit) SendMessageW(C.Edit, EM_SETSEL, 0, -1);
        }
    }
    RECT Item = ItemRect(C);
    InvalidateRect(C.Wnd, &Item, FALSE);
}

RECT DroppedRect(const TCombo& C) {
    RECT W;
    GetWindowRect(C.Wnd, &W);
    const ListCtl::TList* L = C.L();
    const int ItemH = L ? L->ItemHeight : C.FieldHeight;
    const int Count = L ? L->Count() : 0;
    int Height;
    if (L && L->Variable()) {
        Height = 0;
        for (int I = 0; I < Count && Height + ListCtl::ItemHeightOf(*L, I) <= std::max(ItemH, C.RequestedHeight - W.Height()); ++I)
            Height += ListCtl::ItemHeightOf(*L, I);
        Height = std::max(Height, ItemH);
    } else {
        const int Rows = std::clamp((C.RequestedHeight - W.Height()) / std::max(1, ItemH), 1, std::max(1, Count));
        Height = Rows * ItemH;
    }
    Height += 2;   // the list's border
    const int Width = std::max(int(W.Width()), C.DroppedWidth);
    MONITORINFO Info;
    GetMonitorInfoW(MonitorFromPoint(POINT{W.Left, W.Bottom}, MONITOR_DEFAULTTONEAREST), &Info);
    int Top = W.Bottom;
    if (Top + Height > Info.rcWork.Bottom && W.Top - Height >= Info.rcWork.Top) Top = W.Top - Height;
    return RECT{W.Left, Top, W.Left + Width, Top + Height};
}

void DropDown(TCombo& C) {
    if (C.Dropped || C.Simple() || !C.List) return;
    const HWND Wnd = C.Wnd;
    Notify(Wnd, CBN_DROPDOWN);   // the parent may fill the list now
    TCombo* Again = Get(Wnd);
    if (!Again || Again->Dropped) return;
    ListCtl::TList* L = Again->L();
    if (!L) return;
    Again->SavedCur = L->Cur;
    Again->Dropped = true;
    const RECT R = DroppedRect(*Again);
    SetWindowPos(Again->List, HWND_TOPMOST, R.Left, R.Top, R.Width(), R.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ListCtl::UpdateScrollBar(*L);
    ListCtl::EnsureVisible(*L, L->Cur);
    ListCtl::UpdateScrollBar(*L);
    ListCtl::Redraw(*L);
    InvalidateRect(Wnd, nullptr, FALSE);
    SetCapture(Again->List);
}

// Hides the list; CBN_CLOSEUP.
void CloseUp(TCombo& C) {
    if (!C.Dropped) return;
    C.Dropped = false;
    if (GetCapture() == C.List) ReleaseCapture();
    ShowWindow(C.List, SW_HIDE);
    InvalidateRect(C.Wnd, nullptr, FALSE);
    Notify(C.Wnd, CBN_CLOSEUP);
}

// The list closes with the user's choice kept (Accept) or dropped; CBN_SELENDOK or
// CBN_SELENDCANCEL, CBN_CLOSEUP, then CBN_SELCHANGE when the selection changed.
void EndDrop(HWND Wnd, bool Accept) {
    TCombo* C = Get(Wnd);
    if (!C || !C->Dropped) return;
    ListCtl::TList* L = C->L();
    if (!Accept && L) ListCtl::Select(*L, C->SavedCur);
    const bool Changed = L && L->Cur != C->SavedCur;
    Notify(Wnd, Accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
    if (!(C = Get(Wnd))) return;
    CloseUp(*C);
    if (!(C = Get(Wnd))) return;
    if (Changed) {
        C->SavedCur = C->Cur();
        ShowSelection(*C, true);
        Notify(Wnd, CBN_SELCHANGE);
    }
}

// Moves the selection by a key of the list (arrows, pages, Home, End); CBN_SELCHANGE.
bool MoveSelection(TCombo& C, WORD Key) {
    ListCtl::TList* L = C.L();
    if (!L || L->Count() == 0) return false;
    const int Page = C.Dropped ? std::max(1, ListCtl::VisibleCount(*L) - 1) : 1;
    const int Cur = L->Cur;
    int To = Cur;
    switch (Key) {
        case VK_UP: case VK_LEFT: To = Cur < 0 ? 0 : std::max(0, Cur - 1); break;
        case VK_DOWN: case VK_RIGHT: To = std::min(L->Count() - 1, Cur + 1); break;
        case VK_PRIOR: To = std::max(0, std::max(Cur, 0) - Page); break;
        case VK_NEXT: To = std::min(L->Count() - 1, std::max(Cur, 0) + Page); break;
        case VK_HOME: To = 0; break;
        case VK_END: To = L->Count() - 1; break;
        default: return false;
    }
    if (To == Cur) return true;
    ListCtl::Select(*L, To);
    C.SavedCur = To;
    ShowSelection(C, true);
    Notify(C.Wnd, CBN_SELCHANGE);
    return true;
}

// The combo's keys (from the combo itself or from its edit); true when the combo took the key.
bool ComboKey(HWND Wnd, WORD Key, bool Alt) {
    TCombo* C = Get(Wnd);
    if (!C || C->Simple()) {
        if (C && C->Simple() && (Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT)) return MoveSelection(*C, Key);
        return false;
    }
    if ((Key == VK_F4 && !Alt) || (Alt && (Key == VK_UP || Key == VK_DOWN))) {
        if (C->Dropped) EndDrop(Wnd, true);
        else DropDown(*C);
        return true;
    }
    if (C->Dropped && (Key == VK_RETURN || Key == VK_ESCAPE)) {
        EndDrop(Wnd, Key == VK_RETURN);
        return true;
    }
    if (Key == VK_DOWN && C->ExtendedUI && !C->Dropped) {
        DropDown(*C);
        return true;
    }
    const bool ListKey = Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT ||
                         ((Key == VK_HOME || Key == VK_END || Key == VK_LEFT || Key == VK_RIGHT) && C->DropList());
    return ListKey && MoveSelection(*C, Key);
}

void GotFocus(TCombo& C) {
    if (C.Focused) return;
    C.Focused = true;
    InvalidateRect(C.Wnd, nullptr, FALSE);
    Notify(C.Wnd, CBN_SETFOCUS);
}

void LostFocus(HWND Wnd, HWND NewFocus) {
    TCombo* C = Get(Wnd);
    if (!C || !C->Focused || NewFocus == C->Wnd || (NewFocus && (NewFocus == C->Edit || NewFocus == C->List))) return;
    if (C->Dropped) EndDrop(Wnd, false);
    if (!(C = Get(Wnd))) return;
    C->Focused = false;
    if (C->Edit) SendMessageW(C->Edit, EM_SETSEL, WPARAM(-1), 0);
    InvalidateRect(Wnd, nullptr, FALSE);
    Notify(Wnd, CBN_KILLFOCUS);
}

// The combo's subclass of its edit: list keys go to the combo, focus is the combo's.
LRESULT CALLBACK_EditSubclass(HWND Edit, UINT Msg, WPARAM W, LPARAM Lp) {
    const HWND Wnd = GetParent(Edit);
    TCombo* C = Get(Wnd);
    if (!C || !C->EditProc) return DefWindowProcW(Edit, Msg, W, Lp);
    const WNDPROC Proc = C->EditProc;
    switch (Msg) {
        case WM_KEYDOWN: case WM_SYSKEYDOWN: {
            const bool Alt = Msg == WM_SYSKEYDOWN || (GetKeyState(VK_MENU) & 0x8000);
            const WORD Key = WORD(W);
            const bool Mine = Key == VK_F4 || Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT ||
                              (C->Dropped && (Key == VK_RETURN || Key == VK_ESCAPE));
            if (Mine && ComboKey(Wnd, Key, Alt)) return 0;
            break;
        }
        case WM_CHAR:
            if (C->Dropped && (W == VK_RETURN || W == VK_ESCAPE)) return 0;
            if (W == VK_RETURN || W == VK_ESCAPE || W == VK_TAB) return 0;   // a one-line field takes none of these
            break;
        case WM_GETDLGCODE: {
            LRESULT Code = CallWindowProcW(Proc, Edit, Msg, W, Lp);
            if (C->Dropped) Code |= DLGC_WANTALLKEYS;
            return Code;
        }
        case WM_SETFOCUS: {
            const LRESULT R = CallWindowProcW(Proc, Edit, Msg, W, Lp);
            if (TCombo* Again = Get(Wnd)) GotFocus(*Again);
            return R;
        }
        case WM_KILLFOCUS: {
            const LRESULT R = CallWindowProcW(Proc, Edit, Msg, W, Lp);
            LostFocus(Wnd, reinterpret_cast<HWND>(W));
            return R;
        }
        default: break;
    }
    return CallWindowProcW(Proc, Edit, Msg, W, Lp);
}

void PaintField(TCombo& C, HDC Dc) {
    const RECT Item = ItemRect(C);
    if (C.Edit) return;   // the edit paints itself
    HGDIOBJ OldFont = SelectObject(Dc, C.Font ? HGDIOBJ(C.Font) : GetStockObject(DEFAULT_GUI_FONT));
    HBRUSH Back = ListCtl::ColorBrush(GetParent(C.Wnd), C.Wnd, Dc, WM_CTLCOLORLISTBOX);
    const bool Enabled = IsWindowEnabled(C.Wnd);
    const bool Highlight = C.Focused && !C.Dropped && Enabled;
    const int Cur = C.Cur();
    FillRect(Dc, &Item, Back);
    if (C.OwnerDraw()) {
        const ListCtl::TList* L = C.L();
        const ULONG_PTR Data = L && Cur >= 0 ? L->Items[size_t(Cur)].Data : 0;
        const UINT State = ODS_COMBOBOXEDIT | (Highlight ? ODS_SELECTED | ODS_FOCUS : 0) | (Enabled ? 0 : ODS_DISABLED);
        ListCtl::DrawItem(GetParent(C.Wnd), C.Wnd, ODT_COMBOBOX, Dc, Cur, Item, State, Data);
    } else {
        if (Highlight) {
            SetTextColor(Dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            SetBkColor(Dc, GetSysColor(COLOR_HIGHLIGHT));
        } else if (!Enabled) {
            SetTextColor(Dc, GetSysColor(COLOR_GRAYTEXT));
        }
        const String Text = ItemText(C, Cur);
        RECT Inner = Item;
        ExtTextOut(Dc, Inner.Left + 1, Inner.Top + 1, ETO_OPAQUE | ETO_CLIPPED, Highlight ? &Inner : nullptr, Text.c_str(),
                   UINT(Text.size()), nullptr);
        if (Highlight) DrawFocusRect(Dc, &Inner);
    }
    SelectObject(Dc, OldFont);
}

void Paint(TCombo& C, HDC Dc) {
    RECT Client;
    GetClientRect(C.Wnd, &Client);
    RECT Field{0, 0, Client.Right, C.Simple() ? WindowFieldHeight(C) : Client.Bottom};
    HBRUSH Back = ListCtl::ColorBrush(GetParent(C.Wnd), C.Wnd, Dc, C.Edit ? WM_CTLCOLOREDIT : WM_CTLCOLORLISTBOX);
    const bool Enabled = IsWindowEnabled(C.Wnd);
    RECT Inside = Field;
    InflateRect(Inside, -Border, -Border);
    // With visual styles the desktop's style draws the frame and the button; else the classic look.
    HTHEME Theme = OpenThemeData(C.Wnd, u"COMBOBOX");
    if (Theme) {
        const int FrameState = !Enabled ? CBB_DISABLED : C.Focused ? CBB_FOCUSED : CBB_NORMAL;
        DrawParentUnderThemedPart(C.Wnd, Dc, u"COMBOBOX", CP_BORDER, FrameState, Field);
        DrawThemeBackground(Theme, Dc, CP_BORDER, FrameState, &Field, nullptr);
        RECT Content = Inside;
        if (GetThemeBackgroundContentRect(Theme, Dc, CP_BORDER, FrameState, &Field, &Content) == 0) Inside = Content;
        FillRect(Dc, &Inside, Back);
        if (!C.Simple()) {
            RECT B = ButtonRect(C);
            const int State = !Enabled ? CBXS_DISABLED : C.Dropped ? CBXS_PRESSED : CBXS_NORMAL;
            DrawThemeBackground(Theme, Dc, CP_DROPDOWNBUTTON, State, &B, nullptr);
        }
        CloseThemeData(Theme);
    } else {
        FillRect(Dc, &Inside, Back);
        DrawEdge(Dc, &Field, EDGE_SUNKEN, BF_RECT);
        if (!C.Simple()) {
            RECT B = ButtonRect(C);
            UINT State = DFCS_SCROLLCOMBOBOX;
            if (C.Dropped) State |= DFCS_PUSHED | DFCS_FLAT;
            if (!Enabled) State |= DFCS_INACTIVE;
            DrawFrameControl(Dc, &B, DFC_SCROLL, State);
        }
    }
    PaintField(C, Dc);
}

LRESULT ComboMessage(TCombo& C, UINT Msg, WPARAM W, LPARAM Lp) {
    const HWND Wnd = C.Wnd;
    ListCtl::TList* L = C.L();
    if (!L) return CB_ERR;
    switch (Msg) {
        case CB_ADDSTRING: return ListCtl::ListMessage(*L, LB_ADDSTRING, W, Lp);
        case CB_INSERTSTRING: return ListCtl::ListMessage(*L, LB_INSERTSTRING, W, Lp);
        case CB_DELETESTRING: {
            const LRESULT R = ListCtl::ListMessage(*L, LB_DELETESTRING, W, Lp);
            InvalidateRect(Wnd, nullptr, FALSE);
            return R;
        }
        case CB_RESETCONTENT:
            ListCtl::ListMessage(*L, LB_RESETCONTENT, 0, 0);
            if (C.Edit) SetEditText(C, String());
            InvalidateRect(Wnd, nullptr, FALSE);
            return CB_OKAY;
        case CB_GETCOUNT: return L->Count();
        case CB_GETCURSEL: return L->Cur;
        case CB_SETCURSEL: {
            const LRESULT R = ListCtl::ListMessage(*L, LB_SETCURSEL, W, Lp);
            C.SavedCur = L->Cur;
            if (C.Edit && L->Cur < 0) SetEditText(C, String());
            ShowSelection(C, false);
            return R;
        }
        case CB_SELECTSTRING: {
            const LRESULT R = ListCtl::ListMessage(*L, LB_SELECTSTRING, W, Lp);
            if (R >= 0) {
                C.SavedCur = L->Cur;
                ShowSelection(C, false);
            }
            return R;
        }
        case CB_GETLBTEXT: return ListCtl::ListMessage(*L, LB_GETTEXT, W, Lp);
        case CB_GETLBTEXTLEN: return ListCtl::ListMessage(*L, LB_GETTEXTLEN, W, Lp);
        case CB_FINDSTRING: return ListCtl::ListMessage(*L, LB_FINDSTRING, W, Lp);
        case CB_FINDSTRINGEXACT: return ListCtl::ListMessage(*L, LB_FINDSTRINGEXACT, W, Lp);
        case CB_GETITEMDATA: return ListCtl::ListMessage(*L, LB_GETITEMDATA, W, Lp);
        case CB_SETITEMDATA: return ListCtl::ListMessage(*L, LB_SETITEMDATA, W, Lp);
        case CB_GETTOPINDEX: return L->Top;
        case CB_SETTOPINDEX: return ListCtl::ListMessage(*L, LB_SETTOPINDEX, W, Lp);
        case CB_SHOWDROPDOWN:
            if (W) DropDown(C);
            else if (C.Dropped) EndDrop(Wnd, true);
            return TRUE;
        case CB_GETDROPPEDSTATE: return C.Dropped ? TRUE : FALSE;
        case CB_GETDROPPEDCONTROLRECT:
            if (Lp) *reinterpret_cast<RECT*>(Lp) = C.Simple() ? RECT{} : DroppedRect(C);
            return Lp ? TRUE : CB_ERR;
        case CB_SETDROPPEDWIDTH: {
            RECT R;
            GetWindowRect(Wnd, &R);
            C.DroppedWidth = std::max(0, int(W));
            return std::max(C.DroppedWidth, int(R.Width()));
        }
        case CB_GETDROPPEDWIDTH: {
            RECT R;
            GetWindowRect(Wnd, &R);
            return std::max(C.DroppedWidth, int(R.Width()));
        }
        case CB_SETITEMHEIGHT: {
            const int H = int(Lp);
            if (H <= 0 || H > 255) return CB_ERR;
            if (int(W) == -1) {
                C.FieldHeight = H;
                FitHeight(C);
                Layout(C);
                InvalidateRect(Wnd, nullptr, FALSE);
                return CB_OKAY;
            }
            return ListCtl::ListMessage(*L, LB_SETITEMHEIGHT, W, MAKELPARAM(WORD(H), 0));
        }
        case CB_GETITEMHEIGHT: return int(W) == -1 ? C.FieldHeight : ListCtl::ItemHeightOf(*L, int(W));
        case CB_SETEXTENDEDUI: C.ExtendedUI = W != 0; return CB_OKAY;
        case CB_GETEXTENDEDUI: return C.ExtendedUI ? TRUE : FALSE;
        case CB_LIMITTEXT:
            if (!C.Edit) return CB_ERR;
            SendMessageW(C.Edit, EM_LIMITTEXT, W, 0);
            return TRUE;
        case CB_GETEDITSEL: {
            if (!C.Edit) return CB_ERR;
            return SendMessageW(C.Edit, EM_GETSEL, W, Lp);
        }
        case CB_SETEDITSEL:
            if (!C.Edit) return CB_ERR;
            SendMessageW(C.Edit, EM_SETSEL, WPARAM(short(LOWORD(Lp))), short(HIWORD(Lp)));
            return TRUE;
        case CB_GETCOMBOBOXINFO: return GetComboBoxInfo(Wnd, reinterpret_cast<COMBOBOXINFO*>(Lp));
        case CB_INITSTORAGE: return ListCtl::ListMessage(*L, LB_INITSTORAGE, W, Lp);
        case CB_GETHORIZONTALEXTENT: return 0;
        case CB_SETHORIZONTALEXTENT: return 0;
        default: return CB_ERR;   // directories: not offered
    }
}

void CreateParts(TCombo& C, const CREATESTRUCTW* Cs) {
    EnsureEditClass();
    EnsureListBoxClass();
    const DWORD S = C.Style();
    SetWindowPos(C.Wnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    C.RequestedHeight = Cs ? Cs->cy : 0;
    C.FieldHeight = FontHeight(nullptr) + 2;
    DWORD ListStyle = LBS_COMBOBOX | LBS_NOTIFY | WS_VSCROLL;
    if (S & CBS_OWNERDRAWFIXED) ListStyle |= LBS_OWNERDRAWFIXED;
    if (S & CBS_OWNERDRAWVARIABLE) ListStyle |= LBS_OWNERDRAWVARIABLE;
    if (S & CBS_HASSTRINGS) ListStyle |= LBS_HASSTRINGS;
    if (S & CBS_SORT) ListStyle |= LBS_SORT;
    if (S & CBS_NOINTEGRALHEIGHT) ListStyle |= LBS_NOINTEGRALHEIGHT;
    if (S & CBS_DISABLENOSCROLL) ListStyle |= LBS_DISABLENOSCROLL;
    if (C.Simple())
        C.List = CreateWindowExW(WS_EX_CLIENTEDGE, ListBoxClassName, u"", ListStyle | WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, C.Wnd,
                                 reinterpret_cast<HMENU>(intptr_t(ListId)), nullptr, C.Wnd);
    else
        C.List = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, ComboListClassName, u"", ListStyle | WS_POPUP | WS_BORDER, 0, 0,
                                 0, 0, C.Wnd, nullptr, nullptr, C.Wnd);
    if (!C.DropList()) {
        DWORD EditStyle = WS_CHILD | WS_VISIBLE;
        if (S & CBS_AUTOHSCROLL) EditStyle |= ES_AUTOHSCROLL;
        if (S & CBS_UPPERCASE) EditStyle |= ES_UPPERCASE;
        if (S & CBS_LOWERCASE) EditStyle |= ES_LOWERCASE;
        if (S & CBS_OEMCONVERT) EditStyle |= ES_OEMCONVERT;
        C.Edit = CreateWindowExW(0, EditClassName, Cs && Cs->lpszName && !IS_INTRESOURCE(Cs->lpszName) ? Cs->lpszName : u"",
                                 EditStyle, 0, 0, 0, 0, C.Wnd, reinterpret_cast<HMENU>(intptr_t(EditId)), nullptr, nullptr);
        SendMessageW(C.Edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(1, 1));
        C.EditProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(C.Edit, GWLP_WNDPROC));
        SetWindowLongPtrW(C.Edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CALLBACK_EditSubclass));
    }
    if (C.OwnerDraw()) {
        const ListCtl::TList* L = C.L();
        C.FieldHeight = ListCtl::MeasureItem(GetParent(C.Wnd), C.Wnd, ODT_COMBOBOX, -1, 0, L ? L->ItemHeight + 2 : C.FieldHeight);
    }
    FitHeight(C);
    Layout(C);
}

void SetFont(TCombo& C, HFONT Font, bool Repaint) {
    C.Font = Font;
    if (C.Edit) SendMessageW(C.Edit, WM_SETFONT, reinterpret_cast<WPARAM>(Font), 0);
    if (C.List) SendMessageW(C.List, WM_SETFONT, reinterpret_cast<WPARAM>(Font), 0);
    if (!C.OwnerDraw()) C.FieldHeight = FontHeight(Font) + 2;
    FitHeight(C);
    Layout(C);
    if (Repaint) InvalidateRect(C.Wnd, nullptr, TRUE);
}

LRESULT CALLBACK_ComboWndProc(HWND Wnd, UINT Msg, WPARAM W, LPARAM Lp) {
    TCombo* C = Get(Wnd);
    if (!C) {
        if (Msg == WM_NCDESTROY || !IsWindow(Wnd)) return DefWindowProcW(Wnd, Msg, W, Lp);
        auto New = std::make_unique<TCombo>();
        New->Wnd = Wnd;
        C = New.get();
        States()[Wnd] = std::move(New);
        // Scroll bars are the list's, not the combo's own.
        const LONG_PTR Style = GetWindowLongPtrW(Wnd, GWL_STYLE);
        if (Style & (WS_VSCROLL | WS_HSCROLL)) SetWindowLongPtrW(Wnd, GWL_STYLE, Style & ~LONG_PTR(WS_VSCROLL | WS_HSCROLL));
        if (Msg == WM_NCCREATE) return DefWindowProcW(Wnd, Msg, W, Lp);
    }
    if (Msg >= CB_GETEDITSEL && Msg <= CB_GETCOMBOBOXINFO) return ComboMessage(*C, Msg, W, Lp);
    switch (Msg) {
        case WM_CREATE: CreateParts(*C, reinterpret_cast<const CREATESTRUCTW*>(Lp)); return 0;
        case WM_DESTROY:
            if (C->List && !C->Simple()) DestroyWindow(C->List);
            return 0;
        case WM_NCDESTROY:
            States().erase(Wnd);
            return DefWindowProcW(Wnd, Msg, W, Lp);
        case WM_WINDOWPOSCHANGING: {
            auto* P = reinterpret_cast<WINDOWPOS*>(Lp);
            if (P && !(P->flags & SWP_NOSIZE) && !C->Simple()) {
                if (P->cy != WindowFieldHeight(*C)) C->RequestedHeight = P->cy;
                P->cy = WindowFieldHeight(*C);
            }
            return 0;
        }
        case WM_SIZE: Layout(*C); InvalidateRect(Wnd, nullptr, FALSE); return 0;
        case WM_PAINT: {
            if (W) {
                Paint(*C, reinterpret_cast<HDC>(W));
                return 0;
            }
            PAINTSTRUCT Ps;
            HDC Dc = BeginPaint(Wnd, &Ps);
            if (Dc) Paint(*C, Dc);
            EndPaint(Wnd, &Ps);
            return 0;
        }
        case WM_PRINTCLIENT: Paint(*C, reinterpret_cast<HDC>(W)); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_SETFONT: SetFont(*C, reinterpret_cast<HFONT>(W), Lp != 0); return 0;
        case WM_GETFONT: return reinterpret_cast<LRESULT>(C->Font);
        case WM_ENABLE:
            if (C->Edit) EnableWindow(C->Edit, W != 0);
            if (C->List) EnableWindow(C->List, W != 0);
            InvalidateRect(Wnd, nullptr, FALSE);
            return 0;
        case WM_SETTEXT: {
            const String Text = Lp ? String(reinterpret_cast<LPCWSTR>(Lp)) : String();
            if (C->Edit) {
                SetEditText(*C, Text);
                if (GetFocus() == C->Edit) SendMessageW(C->Edit, EM_SETSEL, 0, -1);
                return TRUE;
            }
            ListCtl::TList* L = C->L();
            const int Found = L ? ListCtl::Find(*L, 0, Text, true) : -1;
            if (L) ListCtl::Select(*L, Found);
            C->SavedCur = Found;
            InvalidateRect(Wnd, nullptr, FALSE);
            return Found >= 0 || Text.empty() ? TRUE : CB_ERR;
        }
        case WM_GETTEXT: case WM_GETTEXTLENGTH: {
            if (C->Edit) return SendMessageW(C->Edit, Msg, W, Lp);
            const String Text = ItemText(*C, C->Cur());
            if (Msg == WM_GETTEXTLENGTH) return LRESULT(Text.size());
            auto* B = reinterpret_cast<LPWSTR>(Lp);
            if (!B || W == 0) return 0;
            const size_t N = std::min<size_t>(Text.size(), size_t(W) - 1);
            std::copy(Text.begin(), Text.begin() + N, B);
            B[N] = 0;
            return LRESULT(N);
        }
        case WM_COMMAND:
            if (reinterpret_cast<HWND>(Lp) == C->Edit && C->Edit) {
                if (C->SettingText && (HIWORD(W) == EN_CHANGE || HIWORD(W) == EN_UPDATE)) return 0;
                switch (HIWORD(W)) {
                    case EN_CHANGE: {
                        // Typing selects the item the text names, or none.
                        if (ListCtl::TList* L = C->L()) {
                            const int Len = GetWindowTextLengthW(C->Edit);
                            String Text(size_t(Len), u'\0');
                            GetWindowTextW(C->Edit, Text.data(), Len + 1);
                            const int Found = ListCtl::Find(*L, 0, Text, true);
                            if (Found != L->Cur) ListCtl::Select(*L, Found);
                            if (C->Dropped && Found < 0 && !Text.empty()) ListCtl::EnsureVisible(*L, ListCtl::Find(*L, 0, Text, false));
                            C->SavedCur = Found;
                        }
                        Notify(Wnd, CBN_EDITCHANGE);
                        return 0;
                    }
                    case EN_UPDATE: Notify(Wnd, CBN_EDITUPDATE); return 0;
                    default: return 0;
                }
            }
            return 0;
        case WM_SETFOCUS:
            if (C->Edit) {
                SetFocus(C->Edit);
                SendMessageW(C->Edit, EM_SETSEL, 0, -1);
                return 0;
            }
            GotFocus(*C);
            return 0;
        case WM_KILLFOCUS:
            if (!C->Edit) LostFocus(Wnd, reinterpret_cast<HWND>(W));
            return 0;
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (C->Dropped ? DLGC_WANTALLKEYS : 0);
        case WM_KEYDOWN: case WM_SYSKEYDOWN: {
            const bool Alt = Msg == WM_SYSKEYDOWN || (GetKeyState(VK_MENU) & 0x8000);
            if (ComboKey(Wnd, WORD(W), Alt)) return 0;
            return Msg == WM_SYSKEYDOWN ? DefWindowProcW(Wnd, Msg, W, Lp) : 0;
        }
        case WM_CHAR: {
            if (!C->DropList() || W < 32) return 0;
            ListCtl::TList* L = C->L();
            if (!L) return 0;
            const int Found = ListCtl::Find(*L, L->Cur + 1, String(1, Char(W)), false);
            if (Found >= 0 && Found != L->Cur) {
                ListCtl::Select(*L, Found);
                C->SavedCur = Found;
                ShowSelection(*C, false);
                Notify(Wnd, CBN_SELCHANGE);
            }
            return 0;
        }
        case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: {
            if (C->Simple()) return 0;
            const POINT P{GET_X_LPARAM(Lp), GET_Y_LPARAM(Lp)};
            if (!C->DropList() && !ButtonRect(*C).Contains(P)) return 0;
            if (GetFocus() != Wnd && GetFocus() != C->Edit) SetFocus(Wnd);
            if (!(C = Get(Wnd))) return 0;
            if (C->Dropped) EndDrop(Wnd, true);
            else DropDown(*C);
            return 0;
        }
        case WM_MOUSEWHEEL: {
            if (C->Dropped) return SendMessageW(C->List, Msg, W, Lp);
            const WORD Key = GET_WHEEL_DELTA_WPARAM(W) > 0 ? VK_UP : VK_DOWN;
            if (ListCtl::TList* L = C->L(); L && L->Count() > 0) MoveSelection(*C, Key);
            return 0;
        }
        default: return DefWindowProcW(Wnd, Msg, W, Lp);
    }
}
}  // namespace

void ListChosen(HWND Combo, int Index, bool Accept) {
    TCombo* C = Get(Combo);
    if (!C) return;
    if (Accept && Index >= 0)
        if (ListCtl::TList* L = C->L(); L && L->Cur != Index) ListCtl::Select(*L, Index);
    EndDrop(Combo, Accept);
}

void ListSelChanged(HWND Combo, int Index) {
    TCombo* C = Get(Combo);
    if (!C || C->Dropped) return;   // a dropped list only highlights until the choice is made
    C->SavedCur = Index;
    ShowSelection(*C, true);
    Notify(Combo, CBN_SELCHANGE);
}

}  // namespace ComboCtl

BOOL GetComboBoxInfo(HWND Combo, COMBOBOXINFO* Info) {
    auto& M = ComboCtl::States();
    auto It = M.find(Combo);
    if (It == M.end() || !Info) return FALSE;
    const ComboCtl::TCombo& C = *It->second;
    Info->rcItem = ComboCtl::ItemRect(C);
    Info->rcButton = ComboCtl::ButtonRect(C);
    Info->stateButton = C.Simple() ? STATE_SYSTEM_INVISIBLE : (C.Dropped ? STATE_SYSTEM_PRESSED : 0);
    Info->hwndCombo = Combo;
    Info->hwndItem = C.Edit;
    Info->hwndList = C.List;
    return TRUE;
}

void EnsureComboBoxClass() {
    WNDCLASSEXW C;
    if (GetClassInfoExW(nullptr, ComboBoxClassName, &C)) return;
    EnsureEditClass();
    EnsureListBoxClass();
    C = WNDCLASSEXW();
    C.style = CS_DBLCLKS;
    C.lpfnWndProc = &ComboCtl::CALLBACK_ComboWndProc;
    C.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    C.lpszClassName = ComboBoxClassName;
    RegisterClassExW(&C);
}
