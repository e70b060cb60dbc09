// The list box and combo box classes through their messages: items, selection, the drop-down
// list in its popup, the notifications in the order the parent gets them, owner drawing and looks.
#include <algorithm>
#include "host/rtl/Strings.h"
#include "host/win/HostWindows.h"
#include "host/win/UxTheme.h"
#include "host/win/WinListBox.h"
#include "tests/host/win/WindowTestUtil.h"
#include "tests/support/InputSim.h"

using namespace WinTests;
using namespace TestSupport;

namespace {
struct TParentLog {
    std::vector<std::pair<int, WORD>> Commands;   // (control id, notification)
    std::vector<MEASUREITEMSTRUCT> Measures;
    std::vector<DRAWITEMSTRUCT> Draws;
    int MeasuredHeight = 20;
};

TParentLog& ParentLog() {
    static TParentLog L;
    return L;
}

class ComboList : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        ParentLog() = TParentLog();
        RegisterTestClass(u"ComboParent", [](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) -> LRESULT {
            switch (Msg) {
                case WM_COMMAND: ParentLog().Commands.push_back({LOWORD(W), HIWORD(W)}); return 0;
                case WM_MEASUREITEM: {
                    auto* M = reinterpret_cast<MEASUREITEMSTRUCT*>(L);
                    ParentLog().Measures.push_back(*M);
                    M->itemHeight = UINT(ParentLog().MeasuredHeight);
                    return TRUE;
                }
                case WM_DRAWITEM: {
                    const auto* D = reinterpret_cast<const DRAWITEMSTRUCT*>(L);
                    ParentLog().Draws.push_back(*D);
                    HBRUSH B = CreateSolidBrush((D->itemState & ODS_SELECTED) ? RGB(0, 128, 0) : RGB(255, 255, 0));
                    FillRect(D->hDC, &D->rcItem, B);
                    DeleteObject(B);
                    return TRUE;
                }
                default: return DefWindowProcW(Wnd, Msg, W, L);
            }
        }, CS_DBLCLKS, GetSysColorBrush(COLOR_BTNFACE));
        Top = CreateWindowExW(0, u"ComboParent", u"Top", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 400, 300, nullptr,
                              nullptr, nullptr, nullptr);
        EnsureComboBoxClass();
    }
    HWND MakeCombo(DWORD Style, int Height = 200, int Id = 7) {
        HWND C = CreateWindowExW(0, ComboBoxClassName, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | Style, 10, 10, 150, Height, Top,
                                 reinterpret_cast<HMENU>(intptr_t(Id)), nullptr, nullptr);
        PumpUntilIdle();
        return C;
    }
    HWND MakeList(DWORD Style, int Id = 8) {
        EnsureListBoxClass();
        HWND L = CreateWindowExW(WS_EX_CLIENTEDGE, ListBoxClassName, u"", WS_CHILD | WS_VISIBLE | Style, 10, 10, 120, 100, Top,
                                 reinterpret_cast<HMENU>(intptr_t(Id)), nullptr, nullptr);
        PumpUntilIdle();
        return L;
    }
    static void Add(HWND Wnd, std::initializer_list<const char16_t*> Items, bool Combo = true) {
        for (const char16_t* S : Items) SendMessageW(Wnd, Combo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(S));
    }
    static String Text(HWND Wnd) {
        char16_t B[256] = {};
        GetWindowTextW(Wnd, B, 256);
        return B;
    }
    static std::vector<WORD> Codes(int Id = 7) {
        std::vector<WORD> R;
        for (const auto& [I, Code] : ParentLog().Commands)
            if (I == Id) R.push_back(Code);
        return R;
    }
    static COMBOBOXINFO Info(HWND Combo) {
        COMBOBOXINFO I{};
        I.cbSize = sizeof I;
        EXPECT_TRUE(GetComboBoxInfo(Combo, &I));
        return I;
    }
    static uint32_t Pixel(HWND Wnd, int X, int Y) {
        POINT P{X, Y};
        ClientToScreen(Wnd, &P);
        RECT R;
        GetWindowRect(GetAncestor(Wnd, GA_ROOT), &R);
        return WinHost::WindowBackBuffer(Wnd)->Pixel(P.X - R.Left, P.Y - R.Top) & 0xFFFFFF;
    }
    static uint32_t Rgb(COLORREF C) { return ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF); }
    HWND Top = nullptr;
};
}  // namespace

TEST_F(ComboList, ListBoxKeepsSortedItemsAndFindsThem) {
    HWND L = MakeList(LBS_NOTIFY | LBS_SORT | WS_VSCROLL);
    Add(L, {u"pear", u"Apple", u"banana"}, false);
    ASSERT_EQ(SendMessageW(L, LB_GETCOUNT, 0, 0), 3);
    char16_t B[32];
    SendMessageW(L, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(B));
    EXPECT_EQ(String(B), u"Apple");
    EXPECT_EQ(SendMessageW(L, LB_GETTEXTLEN, 2, 0), 4);
    EXPECT_EQ(SendMessageW(L, LB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(u"BAN")), 1);
    EXPECT_EQ(SendMessageW(L, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(u"ban")), LB_ERR);
    EXPECT_EQ(SendMessageW(L, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(L, LB_SETCURSEL, 5, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(L, LB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessageW(L, LB_SETITEMDATA, 1, 77), TRUE);
    EXPECT_EQ(SendMessageW(L, LB_GETITEMDATA, 1, 0), 77);
    EXPECT_EQ(SendMessageW(L, LB_DELETESTRING, 0, 0), 2);
    EXPECT_EQ(SendMessageW(L, LB_GETCURSEL, 0, 0), 1);   // the selection follows its item
    EXPECT_EQ(SendMessageW(L, LB_DELETESTRING, 9, 0), LB_ERR);
    EXPECT_TRUE(Codes(8).empty());                        // messages notify nobody
}

TEST_F(ComboList, ListBoxSelectsByKeysAndMouseAndNotifies) {
    HWND L = MakeList(LBS_NOTIFY | WS_VSCROLL);
    for (int I = 0; I < 30; ++I) {
        const String S = u"item " + IntToStr(I);
        SendMessageW(L, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(S.c_str()));
    }
    SetFocus(L);
    PumpUntilIdle();
    PressKey(VK_DOWN);
    EXPECT_EQ(SendMessageW(L, LB_GETCURSEL, 0, 0), 0);
    PressKey(VK_END);
    EXPECT_EQ(SendMessageW(L, LB_GETCURSEL, 0, 0), 29);
    EXPECT_GT(SendMessageW(L, LB_GETTOPINDEX, 0, 0), 0);   // scrolled to show it
    SCROLLINFO Si;
    Si.fMask = SIF_ALL;
    GetScrollInfo(L, SB_VERT, &Si);
    EXPECT_EQ(Si.nMax, 29);
    EXPECT_EQ(Si.nPos, int(SendMessageW(L, LB_GETTOPINDEX, 0, 0)));
    SendMessageW(L, LB_SETTOPINDEX, 0, 0);
    ParentLog().Commands.clear();
    RECT R;
    SendMessageW(L, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&R));
    Click(L, POINT{5, R.Top + 1});
    EXPECT_EQ(SendMessageW(L, LB_GETCURSEL, 0, 0), 2);
    DoubleClick(L, POINT{5, R.Top + 1});
    const std::vector<WORD> Got = Codes(8);
    EXPECT_EQ(std::count(Got.begin(), Got.end(), LBN_SELCHANGE), 2);   // each press released, as the platform does
    EXPECT_EQ(std::count(Got.begin(), Got.end(), LBN_DBLCLK), 1);
    // Typing a letter finds the next item starting with it.
    EXPECT_EQ(GetFocus(), L);
    TypeText(u"i");
    EXPECT_EQ(SendMessageW(L, LB_GETCURSEL, 0, 0), 3);
}

TEST_F(ComboList, ListBoxPaintsTheSelectedItemHighlighted) {
    HWND L = MakeList(0);
    Add(L, {u"one", u"two"}, false);
    SendMessageW(L, LB_SETCURSEL, 1, 0);
    UpdateWindow(L);
    RECT R;
    SendMessageW(L, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&R));
    EXPECT_EQ(Pixel(L, R.Right - 3, R.Top + 2), Rgb(GetSysColor(COLOR_HIGHLIGHT)));
    SendMessageW(L, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&R));
    EXPECT_EQ(Pixel(L, R.Right - 3, R.Top + 2), Rgb(GetSysColor(COLOR_WINDOW)));
}

TEST_F(ComboList, OwnerDrawnListMeasuresOnceAndDrawsEachItem) {
    ParentLog().MeasuredHeight = 18;
    HWND L = MakeList(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    ASSERT_EQ(ParentLog().Measures.size(), 1u);
    EXPECT_EQ(ParentLog().Measures[0].CtlType, ODT_LISTBOX);
    EXPECT_EQ(ParentLog().Measures[0].CtlID, 8u);
    EXPECT_EQ(SendMessageW(L, LB_GETITEMHEIGHT, 0, 0), 18);
    Add(L, {u"a", u"b", u"c"}, false);
    SendMessageW(L, LB_SETCURSEL, 1, 0);
    ParentLog().Draws.clear();
    UpdateWindow(L);
    ASSERT_EQ(ParentLog().Draws.size(), 3u);
    for (UINT I = 0; I < 3; ++I) {
        const DRAWITEMSTRUCT& D = ParentLog().Draws[I];
        EXPECT_EQ(D.itemID, I);
        EXPECT_EQ(D.hwndItem, L);
        EXPECT_EQ(D.rcItem.Top, int(I) * 18);
        EXPECT_EQ((D.itemState & ODS_SELECTED) != 0, I == 1);
    }
    EXPECT_EQ(Pixel(L, 5, 18 + 5), 0x008000u);   // what the parent drew shows
    EXPECT_EQ(Pixel(L, 5, 5), 0xFFFF00u);
}

TEST_F(ComboList, DropDownComboKeepsItsFieldHeightAndDropsTheRequestedList) {
    HWND C = MakeCombo(CBS_DROPDOWNLIST, 200);
    RECT W;
    GetWindowRect(C, &W);
    const int Field = int(SendMessageW(C, CB_GETITEMHEIGHT, WPARAM(-1), 0));
    EXPECT_EQ(W.Height(), Field + 6);
    const int ItemH = int(SendMessageW(C, CB_GETITEMHEIGHT, 0, 0));
    for (int I = 0; I < 40; ++I) {
        const String S = u"entry " + IntToStr(I);
        SendMessageW(C, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(S.c_str()));
    }
    EXPECT_EQ(SendMessageW(C, CB_SETDROPPEDWIDTH, 220, 0), 220);
    EXPECT_EQ(SendMessageW(C, CB_SETDROPPEDWIDTH, 20, 0), 150);   // never narrower than the combo
    SendMessageW(C, CB_SETDROPPEDWIDTH, 220, 0);
    SendMessageW(C, CB_SHOWDROPDOWN, TRUE, 0);
    PumpUntilIdle();
    const COMBOBOXINFO I = Info(C);
    EXPECT_EQ(I.hwndItem, nullptr);
    ASSERT_TRUE(IsWindowVisible(I.hwndList));
    EXPECT_EQ(I.stateButton, STATE_SYSTEM_PRESSED);
    RECT L;
    GetWindowRect(I.hwndList, &L);
    EXPECT_EQ(L.Top, W.Bottom);
    EXPECT_EQ(L.Left, W.Left);
    EXPECT_EQ(L.Width(), 220);
    EXPECT_EQ(L.Height(), (200 - W.Height()) / ItemH * ItemH + 2);
    EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_DROPDOWN}));
    EXPECT_EQ(SendMessageW(C, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    SendMessageW(C, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_FALSE(IsWindowVisible(I.hwndList));
    EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP}));
}

TEST_F(ComboList, MouseDropsTheListAndPicksAnItem) {
    HWND C = MakeCombo(CBS_DROPDOWNLIST);
    Add(C, {u"red", u"green", u"blue"});
    SendMessageW(C, CB_SETCURSEL, 0, 0);
    EXPECT_EQ(Text(C), u"red");
    RECT W;
    GetClientRect(C, &W);
    Click(C, POINT{W.Right - 5, W.Bottom / 2});
    const HWND List = Info(C).hwndList;
    ASSERT_TRUE(IsWindowVisible(List));
    EXPECT_EQ(GetFocus(), C);
    const int ItemH = int(SendMessageW(C, CB_GETITEMHEIGHT, 0, 0));
    MouseMove(List, POINT{10, ItemH * 2 + 2});   // hovering highlights only
    EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_SETFOCUS, CBN_DROPDOWN}));
    Click(List, POINT{10, ItemH * 2 + 2});
    EXPECT_FALSE(IsWindowVisible(List));
    EXPECT_EQ(SendMessageW(C, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Text(C), u"blue");
    EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    // A press outside the dropped list cancels: the selection stays.
    Click(C, POINT{W.Right - 5, W.Bottom / 2});
    ASSERT_TRUE(IsWindowVisible(List));
    MouseMove(List, POINT{10, 2});
    ParentLog().Commands.clear();
    Click(Top, POINT{350, 250});
    EXPECT_FALSE(IsWindowVisible(List));
    EXPECT_EQ(SendMessageW(C, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
}

TEST_F(ComboList, KeyboardMovesTheSelectionAndWorksTheList) {
    HWND C = MakeCombo(CBS_DROPDOWNLIST);
    Add(C, {u"alpha", u"beta", u"gamma", u"delta"});
    SetFocus(C);
    PumpUntilIdle();
    ParentLog().Commands.clear();
    PressKey(VK_DOWN);
    EXPECT_EQ(SendMessageW(C, CB_GETCURSEL, 0, 0), 0);
    PressKey(VK_END);
    EXPECT_EQ(SendMessageW(C, CB_GETCURSEL, 0, 0), 3);
    TypeText(u"b");
    EXPECT_EQ(Text(C), u"beta");
    EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE}));
    ParentLog().Commands.clear();
    PressKey(VK_DOWN, Alt);
    ASSERT_EQ(SendMessageW(C, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    PressKey(VK_DOWN);   // moves the selection while dropped
    EXPECT_EQ(Text(C), u"gamma");
    PressKey(VK_RETURN);
    EXPECT_EQ(SendMessageW(C, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    ParentLog().Commands.clear();
    PressKey(VK_F4);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_EQ(SendMessageW(C, CB_GETCURSEL, 0, 0), 2);
}

TEST_F(ComboList, EditComboTypesIntoItsEditAndFollowsTheList) {
    HWND C = MakeCombo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
    Add(C, {u"Lisbon", u"Porto", u"Faro"});
    const COMBOBOXINFO I = Info(C);
    ASSERT_NE(I.hwndItem, nullptr);
    SetFocus(C);
    PumpUntilIdle();
    EXPECT_EQ(GetFocus(), I.hwndItem);   // the combo hands the focus to its edit
    ParentLog().Commands.clear();
    TypeText(u"por");
    EXPECT_EQ(Text(C), u"por");
    EXPECT_EQ(SendMessageW(C, CB_GETCURSEL, 0, 0), CB_ERR);
    TypeText(u"to");
    EXPECT_EQ(SendMessageW(C, CB_GETCURSEL, 0, 0), 1);   // the text names an item
    const std::vector<WORD> Got = Codes();
    EXPECT_EQ(std::count(Got.begin(), Got.end(), CBN_EDITCHANGE), 5);
    EXPECT_EQ(std::count(Got.begin(), Got.end(), CBN_EDITUPDATE), 5);
    PressKey(VK_DOWN);
    EXPECT_EQ(Text(C), u"Faro");
    DWORD Start = 0, End = 0;
    SendMessageW(C, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    EXPECT_EQ(Start, 0u);
    EXPECT_EQ(End, 4u);
    PressKey(VK_F4);
    EXPECT_TRUE(IsWindowVisible(I.hwndList));
    EXPECT_EQ(SendMessageW(I.hwndItem, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(IsWindowVisible(I.hwndList));
    SetWindowTextW(C, u"Braga");
    EXPECT_EQ(Text(I.hwndItem), u"Braga");
    SendMessageW(C, CB_SETCURSEL, 0, 0);
    EXPECT_EQ(Text(C), u"Lisbon");
    SendMessageW(C, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(Text(C), u"");
    EXPECT_EQ(SendMessageW(C, CB_GETCOUNT, 0, 0), 0);
}

TEST_F(ComboList, FocusedDropListFieldIsHighlightedAndTheButtonDrawnInEachLook) {
    for (const bool Themed : {false, true}) {
        EnableTheming(Themed ? TRUE : FALSE);
        HWND C = MakeCombo(CBS_DROPDOWNLIST, 200, Themed ? 9 : 7);
        Add(C, {u"one"});
        SendMessageW(C, CB_SETCURSEL, 0, 0);
        const COMBOBOXINFO I = Info(C);
        UpdateWindow(C);
        const POINT InField{I.rcItem.Right - 4, (I.rcItem.Top + I.rcItem.Bottom) / 2};
        EXPECT_EQ(Pixel(C, InField.X, InField.Y), Rgb(GetSysColor(COLOR_WINDOW))) << Themed;
        // The button: the classic frame control, or the style's drop-down button drawn alone.
        const POINT Centre{(I.rcButton.Left + I.rcButton.Right) / 2, (I.rcButton.Top + I.rcButton.Bottom) / 2 - 3};
        uint32_t Expected = Rgb(GetSysColor(COLOR_BTNFACE));
        if (Themed) {
            HTHEME Theme = OpenThemeData(C, u"COMBOBOX");
            ASSERT_NE(Theme, nullptr);
            HDC Mem = CreateCompatibleDC(nullptr);
            HBITMAP B = CreateCompatibleBitmap(GetDC(nullptr), I.rcButton.Width(), I.rcButton.Height());
            HGDIOBJ Old = SelectObject(Mem, B);
            const RECT R{0, 0, I.rcButton.Width(), I.rcButton.Height()};
            DrawThemeBackground(Theme, Mem, CP_DROPDOWNBUTTON, CBXS_NORMAL, &R, nullptr);
            Expected = Rgb(GetPixel(Mem, Centre.X - I.rcButton.Left, Centre.Y - I.rcButton.Top));
            SelectObject(Mem, Old);
            DeleteObject(B);
            DeleteDC(Mem);
            CloseThemeData(Theme);
        }
        EXPECT_EQ(Pixel(C, Centre.X, Centre.Y), Expected) << Themed;
        SetFocus(C);
        PumpUntilIdle();
        EXPECT_EQ(Pixel(C, InField.X - 2, InField.Y), Rgb(GetSysColor(COLOR_HIGHLIGHT))) << Themed;
        DestroyWindow(C);
    }
    EnableTheming(TRUE);
}

TEST_F(ComboList, OwnerDrawnComboMeasuresFieldAndItemsAndDrawsTheField) {
    ParentLog().MeasuredHeight = 16;
    HWND C = MakeCombo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
    ASSERT_EQ(ParentLog().Measures.size(), 2u);
    EXPECT_EQ(ParentLog().Measures[0].itemID, 0u);
    EXPECT_EQ(ParentLog().Measures[1].itemID, UINT(-1));
    for (const auto& M : ParentLog().Measures) EXPECT_EQ(M.CtlType, ODT_COMBOBOX);
    RECT W;
    GetWindowRect(C, &W);
    EXPECT_EQ(W.Height(), 16 + 6);
    Add(C, {u"x", u"y"});
    SendMessageW(C, CB_SETCURSEL, 1, 0);
    ParentLog().Draws.clear();
    UpdateWindow(C);
    ASSERT_FALSE(ParentLog().Draws.empty());
    const DRAWITEMSTRUCT& D = ParentLog().Draws.back();
    EXPECT_EQ(D.itemID, 1u);
    EXPECT_EQ(D.hwndItem, C);
    EXPECT_TRUE(D.itemState & ODS_COMBOBOXEDIT);
    EXPECT_EQ(SendMessageW(C, CB_SETITEMHEIGHT, WPARAM(-1), 24), CB_OKAY);
    GetWindowRect(C, &W);
    EXPECT_EQ(W.Height(), 24 + 6);
}
