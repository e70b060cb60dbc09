// The "LISTBOX" window class (and "ComboLBox", the list of a drop-down combo box): items with
// texts and data, one selected item, scrolling, keyboard and mouse selection, owner drawing.
#include <algorithm>
#include <memory>
#include <unordered_map>
#include "host/rtl/Strings.h"
#include "host/win/ListBoxInternal.h"
#include "host/win/Windows.h"

namespace ListCtl {
namespace {

std::unordered_map<HWND, std::unique_ptr<TList>>& States() {
    static std::unordered_map<HWND, std::unique_ptr<TList>> M;
    return M;
}

// Owner-draw and colour messages go to the combo's parent for a combo's list, else the parent.
HWND OwnerOf(const TList& L) { return L.Combo ? GetParent(L.Combo) : GetParent(L.Wnd); }
HWND ControlOf(const TList& L) { return L.Combo ? L.Combo : L.Wnd; }
UINT CtlTypeOf(const TList& L) { return L.Combo ? ODT_COMBOBOX : ODT_LISTBOX; }

void Notify(TList& L, WORD Code) {
    if (L.Combo || !(L.Style() & LBS_NOTIFY)) return;
    if (!(L.Style() & WS_CHILD)) return;
    if (HWND Parent = GetParent(L.Wnd))
        SendMessageW(Parent, WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID(L.Wnd)), Code), reinterpret_cast<LPARAM>(L.Wnd));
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

TList& Create(HWND Wnd) {
    auto L = std::make_unique<TList>();
    L->Wnd = Wnd;
    L->ItemHeight = FontHeight(nullptr);
    TList& Ref = *L;
    States()[Wnd] = std::move(L);
    return Ref;
}

int ClientHeight(const TList& L) {
    RECT R;
    GetClientRect(L.Wnd, &R);
    return R.Height();
}

void DeleteNotify(TList& L, int Index) {
    if (!L.OwnerDraw() || L.HasStrings()) return;
    DELETEITEMSTRUCT D{CtlTypeOf(L), UINT(GetDlgCtrlID(ControlOf(L))), UINT(Index), ControlOf(L), L.Items[size_t(Index)].Data};
    SendMessageW(OwnerOf(L), WM_DELETEITEM, WPARAM(D.CtlID), reinterpret_cast<LPARAM>(&D));
}

// Where a new text goes in a sorted list: after the items that compare less or equal.
int SortedPlace(const TList& L, const String& Text) {
    int I = 0;
    while (I < L.Count() && AnsiCompareText(L.Items[size_t(I)].Text, Text) <= 0) ++I;
    return I;
}

LRESULT Insert(TList& L, int Index, LPARAM Lp) {
    TItem Item;
    if (L.HasStrings()) Item.Text = Lp ? String(reinterpret_cast<LPCWSTR>(Lp)) : String();
    else Item.Data = ULONG_PTR(Lp);
    if (Index < 0 || Index > L.Count()) Index = L.Count();
    if (L.Variable())
        Item.Height = MeasureItem(OwnerOf(L), ControlOf(L), CtlTypeOf(L), Index, L.HasStrings() ? 0 : Item.Data, L.ItemHeight);
    L.Items.insert(L.Items.begin() + Index, std::move(Item));
    if (L.Cur >= Index) ++L.Cur;
    UpdateScrollBar(L);
    Redraw(L);
    return Index;
}

LRESULT CopyText(const TList& L, int Index, LPARAM Buffer) {
    if (Index < 0 || Index >= L.Count()) return LB_ERR;
    const TItem& I = L.Items[size_t(Index)];
    if (!L.HasStrings()) {
        if (Buffer) *reinterpret_cast<ULONG_PTR*>(Buffer) = I.Data;
        return sizeof(ULONG_PTR);
    }
    if (auto* B = reinterpret_cast<LPWSTR>(Buffer)) {
        std::copy(I.Text.begin(), I.Text.end(), B);
        B[I.Text.size()] = 0;
    }
    return LRESULT(I.Text.size());
}

void Paint(TList& L, HDC Dc) {
    RECT Client;
    GetClientRect(L.Wnd, &Client);
    HGDIOBJ OldFont = SelectObject(Dc, L.Font ? HGDIOBJ(L.Font) : GetStockObject(DEFAULT_GUI_FONT));
    HBRUSH Back = ColorBrush(OwnerOf(L), ControlOf(L), Dc, WM_CTLCOLORLISTBOX);
    const COLORREF Text = GetTextColor(Dc), Bk = GetBkColor(Dc);
    const bool Enabled = IsWindowEnabled(ControlOf(L));
    int Y = 0;
    for (int I = L.Top; I < L.Count() && Y < Client.Bottom; ++I) {
        const int H = ItemHeightOf(L, I);
        RECT R{0, Y, Client.Right, Y + H};
        const bool Selected = I == L.Cur && !(L.Style() & LBS_NOSEL);
        const bool Focus = I == L.Cur && (L.Focused || L.Combo);
        if (L.OwnerDraw()) {
            FillRect(Dc, &R, Back);
            UINT State = (Selected ? ODS_SELECTED : 0) | (Focus && L.Focused ? ODS_FOCUS : 0) | (Enabled ? 0 : ODS_DISABLED);
            DrawItem(OwnerOf(L), ControlOf(L), CtlTypeOf(L), Dc, I, R, State, L.Items[size_t(I)].Data);
        } else {
            if (Selected) {
                SetTextColor(Dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
                SetBkColor(Dc, GetSysColor(COLOR_HIGHLIGHT));
            } else {
                SetTextColor(Dc, Enabled ? Text : GetSysColor(COLOR_GRAYTEXT));
                SetBkColor(Dc, Bk);
            }
            const String& S = L.Items[size_t(I)].Text;
            ExtTextOut(Dc, R.Left + 2, R.Top, ETO_OPAQUE | ETO_CLIPPED, &R, S.c_str(), UINT(S.size()), nullptr);
            if (Focus && L.Focused) DrawFocusRect(Dc, &R);
        }
        Y += H;
    }
    if (Y < Client.Bottom) {
        RECT Rest{0, Y, Client.Right, Client.Bottom};
        FillRect(Dc, &Rest, Back);
    }
    SetTextColor(Dc, Text);
    SetBkColor(Dc, Bk);
    SelectObject(Dc, OldFont);
}

// Moves the selection by the keyboard; true when it moved.
bool KeySelect(TList& L, WORD Key) {
    if (L.Count() == 0) return false;
    const int Page = std::max(1, VisibleCount(L) - 1);
    int To = L.Cur;
    switch (Key) {
        case VK_UP: case VK_LEFT: To = L.Cur < 0 ? 0 : std::max(0, L.Cur - 1); break;
        case VK_DOWN: case VK_RIGHT: To = std::min(L.Count() - 1, L.Cur + 1); break;
        case VK_PRIOR: To = std::max(0, (L.Cur < 0 ? 0 : L.Cur) - Page); break;
        case VK_NEXT: To = std::min(L.Count() - 1, (L.Cur < 0 ? 0 : L.Cur) + Page); break;
        case VK_HOME: To = 0; break;
        case VK_END: To = L.Count() - 1; break;
        default: return false;
    }
    if (To == L.Cur) return false;
    Select(L, To);
    return true;
}

void SelectionMoved(TList& L) {
    if (L.Combo) ComboCtl::ListSelChanged(L.Combo, L.Cur);
    else Notify(L, LBN_SELCHANGE);
}

// A combo's popup list has the mouse captured while it is down: moving highlights, a release
// over an item picks it, a press outside the list cancels.
bool ComboListMouse(TList& L, UINT Msg, POINT P) {
    if (!L.Combo || (L.Style() & WS_CHILD)) return false;
    RECT Client;
    GetClientRect(L.Wnd, &Client);
    const bool Inside = Client.Contains(P);
    const int Index = Inside ? ItemAt(L, P) : -1;
    switch (Msg) {
        case WM_MOUSEMOVE:
            if (Index >= 0 && Index != L.Cur) Select(L, Index);
            return true;
        case WM_LBUTTONDOWN: case WM_RBUTTONDOWN:
            if (!Inside) {
                RECT Window;
                GetWindowRect(L.Wnd, &Window);
                POINT Screen = P;
                ClientToScreen(L.Wnd, &Screen);
                if (!Window.Contains(Screen)) ComboCtl::ListChosen(L.Combo, -1, false);   // not on its scroll bar
            }
            return true;
        case WM_LBUTTONUP:
            if (Index >= 0) ComboCtl::ListChosen(L.Combo, Index, true);
            return true;
        default: return false;
    }
}

LRESULT CALLBACK_ListWndProc(HWND Wnd, UINT Msg, WPARAM W, LPARAM Lp) {
    TList* L = Get(Wnd);
    if (!L) {
        if (Msg == WM_NCDESTROY || !IsWindow(Wnd)) return DefWindowProcW(Wnd, Msg, W, Lp);
        L = &Create(Wnd);
        L->VScroll = (L->Style() & WS_VSCROLL) != 0;
        if (Msg == WM_NCCREATE) {
            const auto* Cs = reinterpret_cast<const CREATESTRUCTW*>(Lp);
            if (Cs && Cs->lpCreateParams && (Cs->style & LBS_COMBOBOX)) L->Combo = reinterpret_cast<HWND>(Cs->lpCreateParams);
            if (Cs) L->VScroll = (Cs->style & WS_VSCROLL) != 0;
            return DefWindowProcW(Wnd, Msg, W, Lp);
        }
    }
    if (Msg >= LB_ADDSTRING && Msg <= LB_ITEMFROMPOINT) return ListMessage(*L, Msg, W, Lp);
    const POINT P{GET_X_LPARAM(Lp), GET_Y_LPARAM(Lp)};
    switch (Msg) {
        case WM_CREATE:
            if (L->OwnerDraw() && !L->Variable())
                L->ItemHeight = MeasureItem(OwnerOf(*L), ControlOf(*L), CtlTypeOf(*L), 0, 0, L->ItemHeight);
            UpdateScrollBar(*L);
            return 0;
        case WM_NCDESTROY:
            for (int I = 0; I < L->Count(); ++I) DeleteNotify(*L, I);
            States().erase(Wnd);
            return DefWindowProcW(Wnd, Msg, W, Lp);
        case WM_PAINT: {
            if (W) {
                Paint(*L, reinterpret_cast<HDC>(W));
                return 0;
            }
            PAINTSTRUCT Ps;
            HDC Dc = BeginPaint(Wnd, &Ps);
            if (Dc) Paint(*L, Dc);
            EndPaint(Wnd, &Ps);
            return 0;
        }
        case WM_PRINTCLIENT: Paint(*L, reinterpret_cast<HDC>(W)); return 0;
        case WM_ERASEBKGND: return 1;   // painting covers every pixel
        case WM_SETFONT:
            L->Font = reinterpret_cast<HFONT>(W);
            if (!L->OwnerDraw()) L->ItemHeight = FontHeight(L->Font);
            UpdateScrollBar(*L);
            if (Lp) Redraw(*L);
            return 0;
        case WM_GETFONT: return reinterpret_cast<LRESULT>(L->Font);
        case WM_SETREDRAW:
            L->Redraw = W != 0;
            if (L->Redraw) {
                UpdateScrollBar(*L);
                Redraw(*L);
            }
            return 0;
        case WM_SIZE: UpdateScrollBar(*L); Redraw(*L); return 0;
        case WM_ENABLE: Redraw(*L); return 0;
        case WM_SETFOCUS:
            L->Focused = true;
            Redraw(*L);
            Notify(*L, LBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            L->Focused = false;
            if (L->Tracking && GetCapture() == Wnd) ReleaseCapture();
            L->Tracking = false;
            Redraw(*L);
            Notify(*L, LBN_KILLFOCUS);
            return 0;
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_KEYDOWN:
            if (L->Combo) return SendMessageW(L->Combo, Msg, W, Lp);
            if (KeySelect(*L, WORD(W))) SelectionMoved(*L);
            return 0;
        case WM_CHAR: {
            if (L->Combo) return SendMessageW(L->Combo, Msg, W, Lp);
            if (!L->HasStrings() || W < 32) return 0;
            const DWORD Now = GetTickCount();
            if (Now - L->TypedTime > 1000) L->Typed.clear();
            L->TypedTime = Now;
            L->Typed += Char(W);
            const bool Repeat = L->Typed.size() > 1 && L->Typed.find_first_not_of(L->Typed[0]) == String::npos;
            const String Prefix = Repeat ? L->Typed.substr(0, 1) : L->Typed;
            const int Start = L->Typed.size() == 1 || Repeat ? L->Cur + 1 : std::max(L->Cur, 0);
            const int Found = Find(*L, Start, Prefix, false);
            if (Found >= 0 && Found != L->Cur) {
                Select(*L, Found);
                SelectionMoved(*L);
            }
            return 0;
        }
        case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN:
            if (ComboListMouse(*L, Msg, P)) return 0;
            if (Msg == WM_LBUTTONDOWN) {
                if (!L->Combo && GetFocus() != Wnd) SetFocus(Wnd);
                L->Tracking = true;
                SetCapture(Wnd);
                const int Index = ItemAt(*L, P);
                if (Index >= 0 && Index != L->Cur) {
                    Select(*L, Index);
                    if (L->Combo) SelectionMoved(*L);
                }
            } else if (Msg == WM_MOUSEMOVE && L->Tracking) {
                RECT Client;
                GetClientRect(Wnd, &Client);
                int Index = ItemAt(*L, POINT{0, std::clamp(P.Y, 0, std::max(0, int(Client.Bottom) - 1))});
                if (P.Y < 0 && L->Top > 0) Index = L->Top - 1;
                if (Index >= 0 && Index != L->Cur) Select(*L, Index);
            } else if (Msg == WM_LBUTTONUP && L->Tracking) {
                L->Tracking = false;
                if (GetCapture() == Wnd) ReleaseCapture();
                if (!L->Combo) Notify(*L, LBN_SELCHANGE);
            }
            return 0;
        case WM_LBUTTONDBLCLK:
            if (L->Combo) return 0;
            if (ItemAt(*L, P) >= 0) Notify(*L, LBN_DBLCLK);
            return 0;
        case WM_CAPTURECHANGED: L->Tracking = false; return 0;
        case WM_MOUSEACTIVATE: return L->Combo && !(L->Style() & WS_CHILD) ? MA_NOACTIVATE : DefWindowProcW(Wnd, Msg, W, Lp);
        case WM_VSCROLL: {
            const int Max = std::max(0, L->Count() - VisibleCount(*L));
            int Top = L->Top;
            switch (LOWORD(W)) {
                case SB_LINEUP: --Top; break;
                case SB_LINEDOWN: ++Top; break;
                case SB_PAGEUP: Top -= std::max(1, VisibleCount(*L) - 1); break;
                case SB_PAGEDOWN: Top += std::max(1, VisibleCount(*L) - 1); break;
                case SB_THUMBTRACK: case SB_THUMBPOSITION: Top = short(HIWORD(W)); break;
                case SB_TOP: Top = 0; break;
                case SB_BOTTOM: Top = Max; break;
                default: break;
            }
            Top = std::clamp(Top, 0, Max);
            if (Top != L->Top) {
                L->Top = Top;
                UpdateScrollBar(*L);
                Redraw(*L);
            }
            return 0;
        }
        case WM_MOUSEWHEEL: {
            const int Lines = -GET_WHEEL_DELTA_WPARAM(W) * 3 / WHEEL_DELTA;
            for (int I = 0; I < std::abs(Lines); ++I) SendMessageW(Wnd, WM_VSCROLL, Lines < 0 ? SB_LINEUP : SB_LINEDOWN, 0);
            return 0;
        }
        default: return DefWindowProcW(Wnd, Msg, W, Lp);
    }
}
}  // namespace

TList* Get(HWND Wnd) {
    auto It = States().find(Wnd);
    return It == States().end() ? nullptr : It->second.get();
}

int ItemHeightOf(const TList& L, int Index) {
    if (L.Variable() && Index >= 0 && Index < L.Count()) return L.Items[size_t(Index)].Height;
    return L.ItemHeight;
}

int ItemTop(const TList& L, int Index) {
    int Y = 0;
    if (Index >= L.Top)
        for (int I = L.Top; I < Index; ++I) Y += ItemHeightOf(L, I);
    else
        for (int I = Index; I < L.Top; ++I) Y -= ItemHeightOf(L, I);
    return Y;
}

int VisibleCount(const TList& L) {
    const int H = ClientHeight(L);
    if (!L.Variable()) return std::max(1, H / std::max(1, L.ItemHeight));
    int N = 0, Y = 0;
    for (int I = L.Top; I < L.Count() && Y + ItemHeightOf(L, I) <= H; ++I, ++N) Y += ItemHeightOf(L, I);
    return std::max(1, N);
}

int ItemAt(const TList& L, POINT P) {
    RECT Client;
    GetClientRect(L.Wnd, &Client);
    if (!Client.Contains(P)) return -1;
    int Y = 0;
    for (int I = L.Top; I < L.Count(); ++I) {
        Y += ItemHeightOf(L, I);
        if (P.Y < Y) return I;
    }
    return -1;
}

void EnsureVisible(TList& L, int Index) {
    if (Index < 0 || Index >= L.Count()) return;
    if (Index < L.Top) L.Top = Index;
    else
        while (L.Top < Index && ItemTop(L, Index) + ItemHeightOf(L, Index) > ClientHeight(L)) ++L.Top;
}

void Select(TList& L, int Index) {
    if (Index < -1 || Index >= L.Count()) Index = -1;
    L.Cur = Index;
    EnsureVisible(L, Index);
    UpdateScrollBar(L);
    Redraw(L);
}

void UpdateScrollBar(TList& L) {
    if (!L.Redraw || !L.VScroll) return;
    const int Visible = VisibleCount(L);
    L.Top = std::clamp(L.Top, 0, std::max(0, L.Count() - Visible));
    SCROLLINFO Si;
    Si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | ((L.Style() & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0);
    Si.nMin = 0;
    Si.nMax = std::max(0, L.Count() - 1);
    Si.nPage = UINT(Visible);
    Si.nPos = L.Top;
    SetScrollInfo(L.Wnd, SB_VERT, &Si, TRUE);
}

void Redraw(TList& L) {
    if (L.Redraw) InvalidateRect(L.Wnd, nullptr, FALSE);
}

int Find(const TList& L, int Start, const String& Prefix, bool Exact) {
    const int N = L.Count();
    if (N == 0) return -1;
    if (Start < 0 || Start >= N) Start = 0;
    for (int K = 0; K < N; ++K) {
        const int I = (Start + K) % N;
        const String& T = L.Items[size_t(I)].Text;
        if (Exact ? AnsiCompareText(T, Prefix) == 0
                  : (T.size() >= Prefix.size() && AnsiCompareText(T.substr(0, Prefix.size()), Prefix) == 0))
            return I;
    }
    return -1;
}

int MeasureItem(HWND Owner, HWND Control, UINT CtlType, int Index, ULONG_PTR Data, int Default) {
    MEASUREITEMSTRUCT M{CtlType, UINT(GetDlgCtrlID(Control)), UINT(Index), 0, UINT(Default), Data};
    if (Owner) SendMessageW(Owner, WM_MEASUREITEM, WPARAM(M.CtlID), reinterpret_cast<LPARAM>(&M));
    return std::max(1, int(M.itemHeight));
}

void DrawItem(HWND Owner, HWND Control, UINT CtlType, HDC Dc, int Index, const RECT& R, UINT State, ULONG_PTR Data) {
    if (!Owner) return;
    DRAWITEMSTRUCT D{CtlType, UINT(GetDlgCtrlID(Control)), UINT(Index), ODA_DRAWENTIRE, State, Control, Dc, R, Data};
    const int Saved = SaveDC(Dc);
    SendMessageW(Owner, WM_DRAWITEM, WPARAM(D.CtlID), reinterpret_cast<LPARAM>(&D));
    RestoreDC(Dc, Saved);
}

HBRUSH ColorBrush(HWND Owner, HWND Control, HDC Dc, UINT Msg) {
    SetTextColor(Dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(Dc, GetSysColor(COLOR_WINDOW));
    HBRUSH B = Owner ? reinterpret_cast<HBRUSH>(SendMessageW(Owner, Msg, reinterpret_cast<WPARAM>(Dc), reinterpret_cast<LPARAM>(Control)))
                     : nullptr;
    return B ? B : GetSysColorBrush(COLOR_WINDOW);
}

LRESULT ListMessage(TList& L, UINT Msg, WPARAM W, LPARAM Lp) {
    const int Index = int(W);
    const bool Valid = Index >= 0 && Index < L.Count();
    switch (Msg) {
        case LB_ADDSTRING: {
            const bool Sorted = (L.Style() & LBS_SORT) && L.HasStrings();
            return Insert(L, Sorted ? SortedPlace(L, Lp ? String(reinterpret_cast<LPCWSTR>(Lp)) : String()) : L.Count(), Lp);
        }
        case LB_INSERTSTRING:
            if (Index > L.Count()) return LB_ERR;
            return Insert(L, Index, Lp);
        case LB_DELETESTRING:
            if (!Valid) return LB_ERR;
            DeleteNotify(L, Index);
            L.Items.erase(L.Items.begin() + Index);
            if (L.Cur == Index) L.Cur = -1;
            else if (L.Cur > Index) --L.Cur;
            UpdateScrollBar(L);
            Redraw(L);
            return L.Count();
        case LB_RESETCONTENT:
            for (int I = 0; I < L.Count(); ++I) DeleteNotify(L, I);
            L.Items.clear();
            L.Cur = -1;
            L.Top = 0;
            UpdateScrollBar(L);
            Redraw(L);
            return 0;
        case LB_SETCURSEL:
            if (Index != -1 && !Valid) {
                Select(L, -1);
                return LB_ERR;
            }
            Select(L, Index);
            return Index == -1 ? LB_ERR : Index;
        case LB_GETCURSEL: return L.Cur;
        case LB_SETSEL:   // single-selection lists
            if (int(Lp) == -1 || int(Lp) == L.Cur || (int(Lp) >= 0 && int(Lp) < L.Count())) {
                if (W) Select(L, int(Lp));
                else if (int(Lp) == L.Cur || int(Lp) == -1) Select(L, -1);
                return LB_OKAY;
            }
            return LB_ERR;
        case LB_GETSEL: return Valid ? (Index == L.Cur ? 1 : 0) : LB_ERR;
        case LB_GETSELCOUNT: return L.Cur >= 0 ? 1 : 0;
        case LB_GETSELITEMS:
            if (L.Cur < 0 || W == 0 || !Lp) return 0;
            *reinterpret_cast<int*>(Lp) = L.Cur;
            return 1;
        case LB_GETTEXT: return CopyText(L, Index, Lp);
        case LB_GETTEXTLEN:
            if (!Valid) return LB_ERR;
            return L.HasStrings() ? LRESULT(L.Items[size_t(Index)].Text.size()) : LRESULT(sizeof(ULONG_PTR));
        case LB_GETCOUNT: return L.Count();
        case LB_FINDSTRING: case LB_FINDSTRINGEXACT: case LB_SELECTSTRING: {
            if (!Lp) return LB_ERR;
            int Found = -1;
            if (L.HasStrings()) {
                Found = Find(L, Index < 0 ? 0 : Index + 1, reinterpret_cast<LPCWSTR>(Lp), Msg == LB_FINDSTRINGEXACT);
            } else {
                for (int K = 0; K < L.Count() && Found < 0; ++K) {
                    const int I = ((Index < 0 ? 0 : Index + 1) + K) % L.Count();
                    if (L.Items[size_t(I)].Data == ULONG_PTR(Lp)) Found = I;
                }
            }
            if (Found >= 0 && Msg == LB_SELECTSTRING) Select(L, Found);
            return Found;
        }
        case LB_GETTOPINDEX: return L.Top;
        case LB_SETTOPINDEX:
            if (!Valid && Index != 0) return LB_ERR;
            L.Top = std::clamp(Index, 0, std::max(0, L.Count() - VisibleCount(L)));
            UpdateScrollBar(L);
            Redraw(L);
            return LB_OKAY;
        case LB_GETITEMRECT: {
            if (!Lp || (!Valid && !(Index == 0 && L.Count() == 0))) return LB_ERR;
            RECT Client;
            GetClientRect(L.Wnd, &Client);
            const int Y = ItemTop(L, Index);
            *reinterpret_cast<RECT*>(Lp) = RECT{0, Y, Client.Right, Y + ItemHeightOf(L, Index)};
            return 1;
        }
        case LB_GETITEMDATA: return Valid ? LRESULT(L.Items[size_t(Index)].Data) : LB_ERR;
        case LB_SETITEMDATA:
            if (!Valid) return LB_ERR;
            L.Items[size_t(Index)].Data = ULONG_PTR(Lp);
            return TRUE;
        case LB_SETCARETINDEX:
            if (!Valid) return LB_ERR;
            EnsureVisible(L, Index);
            Redraw(L);
            return LB_OKAY;
        case LB_GETCARETINDEX: return L.Cur >= 0 ? L.Cur : 0;
        case LB_SETANCHORINDEX: return Valid ? LB_OKAY : LB_ERR;
        case LB_GETANCHORINDEX: return L.Cur;
        case LB_SETITEMHEIGHT: {
            const int H = int(LOWORD(Lp));
            if (H <= 0 || H > 255) return LB_ERR;
            if (L.Variable()) {
                if (!Valid) return LB_ERR;
                L.Items[size_t(Index)].Height = H;
            } else {
                L.ItemHeight = H;
            }
            UpdateScrollBar(L);
            Redraw(L);
            return LB_OKAY;
        }
        case LB_GETITEMHEIGHT: return ItemHeightOf(L, Index);
        case LB_ITEMFROMPOINT: {
            const POINT P{GET_X_LPARAM(Lp), GET_Y_LPARAM(Lp)};
            const int I = ItemAt(L, P);
            if (I >= 0) return MAKELONG(WORD(I), 0);
            return MAKELONG(WORD(std::max(0, L.Count() - 1)), 1);   // outside: the nearest, high word 1
        }
        case LB_INITSTORAGE: L.Items.reserve(L.Items.size() + size_t(W)); return LRESULT(L.Items.capacity());
        case LB_GETHORIZONTALEXTENT: return 0;
        case LB_SETHORIZONTALEXTENT: case LB_SETCOLUMNWIDTH: case LB_SETTABSTOPS: return 0;
        default: return LB_ERR;   // directories, files, multiple selection: not offered
    }
}

}  // namespace ListCtl

void EnsureListBoxClass() {
    WNDCLASSEXW C;
    if (GetClassInfoExW(nullptr, ListBoxClassName, &C)) return;
    C = WNDCLASSEXW();
    C.style = CS_DBLCLKS;
    C.lpfnWndProc = &ListCtl::CALLBACK_ListWndProc;
    C.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    C.lpszClassName = ListBoxClassName;
    RegisterClassExW(&C);
    C.style = CS_DBLCLKS | CS_SAVEBITS;
    C.lpszClassName = ComboListClassName;
    RegisterClassExW(&C);
}
