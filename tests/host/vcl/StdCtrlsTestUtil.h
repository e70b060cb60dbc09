#pragma once
// Helpers of the standard controls' tests: the clipboard's text, edits on a shown form, and
// reading the pixels of a control.
#include <cstring>
#include "host/rtl/Strings.h"
#include "host/vcl/StdCtrls.h"
#include "host/win/HostWindows.h"
#include "host/win/WinClipboard.h"
#include "tests/host/vcl/VclTestUtil.h"

namespace StdCtrlsTests {

inline void SetClipboardText(const String& Text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL Mem = GlobalAlloc(GMEM_MOVEABLE, (Text.size() + 1) * sizeof(Char));
    auto* P = static_cast<Char*>(GlobalLock(Mem));
    std::memcpy(P, Text.c_str(), (Text.size() + 1) * sizeof(Char));
    GlobalUnlock(Mem);
    SetClipboardData(CF_UNICODETEXT, Mem);
    CloseClipboard();
}

inline String ClipboardText() {
    String Text;
    if (!OpenClipboard(nullptr)) return Text;
    if (HANDLE Mem = GetClipboardData(CF_UNICODETEXT)) {
        Text = static_cast<const Char*>(GlobalLock(Mem));
        GlobalUnlock(Mem);
    }
    CloseClipboard();
    return Text;
}

// The selection of an edit window as (start, end).
inline std::pair<int, int> Selection(HWND Edit) {
    DWORD Start = 0, End = 0;
    SendMessageW(Edit, EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    return {int(Start), int(End)};
}

inline TRect FormatRect(HWND Edit) {
    RECT R;
    SendMessageW(Edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
    return R;
}

// The width of the first Count characters of Text in a window's font.
inline int TextWidth(HWND Wnd, const String& Text, int Count = -1) {
    HDC Dc = GetDC(Wnd);
    HGDIOBJ Old = SelectObject(Dc, reinterpret_cast<HGDIOBJ>(SendMessageW(Wnd, WM_GETFONT, 0, 0)));
    SIZE S;
    GetTextExtentPoint32(Dc, Text.c_str(), Count < 0 ? int(Text.size()) : Count, &S);
    SelectObject(Dc, Old);
    ReleaseDC(Wnd, Dc);
    return S.cx;
}

// The height of a line of text in a window's font.
inline int LineHeight(HWND Wnd) {
    HDC Dc = GetDC(Wnd);
    HGDIOBJ Old = SelectObject(Dc, reinterpret_cast<HGDIOBJ>(SendMessageW(Wnd, WM_GETFONT, 0, 0)));
    TEXTMETRIC Tm;
    GetTextMetrics(Dc, &Tm);
    SelectObject(Dc, Old);
    ReleaseDC(Wnd, Dc);
    return Tm.tmHeight;
}

// The 0x00RRGGBB colour shown at a client point of a window.
inline uint32_t PixelAt(HWND Wnd, int X, int Y) {
    POINT P{X, Y};
    ClientToScreen(Wnd, &P);
    HWND Top = GetAncestor(Wnd, GA_ROOT);
    RECT R;
    GetWindowRect(Top, &R);
    return WinHost::WindowBackBuffer(Wnd)->Pixel(P.X - R.Left, P.Y - R.Top) & 0xFFFFFF;
}

// True when a pixel of the client rectangle R (of Wnd) is darker than mid-grey: text ink.
inline bool HasInk(HWND Wnd, const TRect& R) {
    for (int Y = R.Top; Y < R.Bottom; ++Y)
        for (int X = R.Left; X < R.Right; ++X) {
            const uint32_t C = PixelAt(Wnd, X, Y);
            if (((C >> 16) & 0xFF) + ((C >> 8) & 0xFF) + (C & 0xFF) < 3 * 0x80) return true;
        }
    return false;
}

// A control of class T on Parent at the given bounds, with Caption when one is given.
template <class T>
T* Place(TWinControl* Parent, int X, int Y, int W, int H, const String& Caption = String()) {
    auto* C = new T(Parent);
    C->SetBounds(X, Y, W, H);
    if (!Caption.empty()) C->SetCaption(Caption);
    C->SetParent(Parent);
    return C;
}

// A form with two labels ("&Name", "Ci&ty") that focus their edits and a "&Go" button counting
// its clicks; not shown yet.
struct TAcceleratorForm {
    TForm* Form;
    TLabel* Name;
    TEdit* NameEdit;
    TLabel* City;
    TEdit* CityEdit;
    ::TButton* Go;
    int GoClicks = 0;

    explicit TAcceleratorForm(TForm* aForm)
        : Form(aForm),
          Name(Place<TLabel>(aForm, 10, 10, 50, 17, u"&Name")),
          NameEdit(Place<TEdit>(aForm, 80, 10, 100, 21)),
          City(Place<TLabel>(aForm, 10, 40, 50, 17, u"Ci&ty")),
          CityEdit(Place<TEdit>(aForm, 80, 40, 100, 21)),
          Go(Place<::TButton>(aForm, 10, 80, 75, 25, u"&Go")) {
        Name->SetFocusControl(NameEdit);
        City->SetFocusControl(CityEdit);
        Go->OnClick = [this](TObject*) { ++GoClicks; };
    }
    TAcceleratorForm(const TAcceleratorForm&) = delete;
    TAcceleratorForm& operator=(const TAcceleratorForm&) = delete;
};

}  // namespace StdCtrlsTests
