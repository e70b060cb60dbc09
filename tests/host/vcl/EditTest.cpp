// The edit: keys, typing, the mouse and the clipboard give the texts, selections and change
// notifications of the platform's edit; the caret, the character positions and the pixels agree.
#include <functional>
#include "tests/host/vcl/StdCtrlsTestUtil.h"
#include "tests/host/vcl/ThemeTestUtil.h"

using namespace VclTests;
using namespace TestSupport;
using namespace StdCtrlsTests;

namespace {

class Edit : public VclTest {
protected:
    TForm* FForm = nullptr;
    TEdit* FEdit = nullptr;
    int FChanges = 0;

    TEdit* MakeEdit(int Width = 200) {
        FForm = MakeForm(320, 120);
        FEdit = new TEdit(FForm);
        FEdit->SetBounds(10, 10, Width, 25);
        FEdit->SetParent(FForm);
        FEdit->OnChange = [this](TObject*) { ++FChanges; };
        FForm->Show();
        FEdit->SetFocus();
        PumpUntilIdle();
        return FEdit;
    }
};

// One step of a key sequence.
using TStep = std::function<void()>;
TStep Type(const char* Text) {
    return [T = U(Text)] { TypeText(T); };
}
TStep Key(WORD Vk, unsigned Modifiers = 0) {
    return [Vk, Modifiers] { PressKey(Vk, Modifiers); };
}

struct TKeyCase {
    const char* Name;
    int MaxLength;
    const char* Clipboard;
    std::vector<TStep> Steps;
    const char* Text;
    int SelStart;
    int SelEnd;
    int Changes;
};

}  // namespace

TEST_F(Edit, KeySequencesGiveThePlatformsTextsSelectionsAndChanges) {
    const std::vector<TKeyCase> Cases = {
        {"typing", 0, "", {Type("abc")}, "abc", 3, 3, 3},
        {"home, shift+end, delete", 0, "", {Type("abc"), Key(VK_HOME), Key(VK_END, Shift), Key(VK_DELETE)}, "", 0, 0, 4},
        {"ctrl+left by word", 0, "", {Type("hello world"), Key(VK_LEFT, Ctrl)}, "hello world", 6, 6, 11},
        {"ctrl+left twice", 0, "", {Type("hello world"), Key(VK_LEFT, Ctrl), Key(VK_LEFT, Ctrl)}, "hello world", 0, 0, 11},
        {"ctrl+right to the next word", 0, "", {Type("hello world"), Key(VK_HOME), Key(VK_RIGHT, Ctrl)}, "hello world", 6, 6, 11},
        {"ctrl+shift+right selects a word", 0, "", {Type("one two"), Key(VK_HOME), Key(VK_RIGHT, Ctrl | Shift)}, "one two", 0, 4, 7},
        {"backspace at 0 changes nothing", 0, "", {Type("ab"), Key(VK_HOME), Key(VK_BACK)}, "ab", 0, 0, 2},
        {"backspace", 0, "", {Type("abc"), Key(VK_BACK)}, "ab", 2, 2, 4},
        {"delete at the end changes nothing", 0, "", {Type("ab"), Key(VK_DELETE)}, "ab", 2, 2, 2},
        {"typing replaces the selection", 0, "", {Type("abc"), Key(VK_LEFT, Shift), Key(VK_LEFT, Shift), Type("X")}, "aX", 2, 2, 4},
        {"left collapses a selection to its start", 0, "", {Type("abcd"), Key(VK_LEFT, Shift), Key(VK_LEFT, Shift), Key(VK_LEFT)}, "abcd", 2, 2, 4},
        {"right collapses a selection to its end", 0, "", {Type("abcd"), Key(VK_HOME), Key(VK_RIGHT, Shift), Key(VK_RIGHT)}, "abcd", 1, 1, 4},
        {"ctrl+a and typing", 0, "", {Type("abc"), Key('A', Ctrl), Type("z")}, "z", 1, 1, 4},
        {"max length on typing", 3, "", {Type("abcde")}, "abc", 3, 3, 3},
        {"max length on paste", 4, "12345", {Type("a"), Key('V', Ctrl)}, "a123", 4, 4, 2},
        {"paste replaces the selection", 0, "xy", {Type("abc"), Key(VK_LEFT), Key(VK_LEFT, Shift), Key('V', Ctrl)}, "axyc", 3, 3, 4},
        {"paste of several lines keeps the first", 0, "one\r\ntwo", {Key('V', Ctrl)}, "one", 3, 3, 1},
        {"shift+insert pastes", 0, "q", {Key(VK_INSERT, Shift)}, "q", 1, 1, 1},
        {"cut", 0, "", {Type("abc"), Key(VK_HOME, Shift), Key('X', Ctrl)}, "", 0, 0, 4},
        {"shift+delete cuts", 0, "", {Type("abc"), Key(VK_LEFT, Shift), Key(VK_DELETE, Shift)}, "ab", 2, 2, 4},
        {"undo takes the typing back", 0, "", {Type("abc"), Key('Z', Ctrl)}, "", 0, 0, 4},
        {"undo twice redoes", 0, "", {Type("abc"), Key('Z', Ctrl), Key('Z', Ctrl)}, "abc", 3, 3, 5},
        {"undo of a deletion restores the selection", 0, "",
         {Type("abcd"), Key(VK_LEFT), Key(VK_LEFT, Shift), Key(VK_LEFT, Shift), Key(VK_DELETE), Key('Z', Ctrl)}, "abcd", 3, 1, 6},
        {"return and escape type nothing", 0, "", {Type("a"), Key(VK_RETURN), Key(VK_ESCAPE)}, "a", 1, 1, 1},
        {"ctrl+backspace deletes the word before", 0, "", {Type("one two"), Key(VK_BACK, Ctrl)}, "one ", 4, 4, 8},
    };
    for (const TKeyCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        MakeEdit();
        FEdit->SetMaxLength(C.MaxLength);
        SetClipboardText(U(C.Clipboard));
        FChanges = 0;
        for (const TStep& S : C.Steps) S();
        EXPECT_EQ(FEdit->Text(), U(C.Text));
        const auto Sel = Selection(FEdit->Handle());
        EXPECT_EQ(std::min(Sel.first, Sel.second), std::min(C.SelStart, C.SelEnd));
        EXPECT_EQ(std::max(Sel.first, Sel.second), std::max(C.SelStart, C.SelEnd));
        EXPECT_EQ(FEdit->SelStart(), std::min(C.SelStart, C.SelEnd));
        EXPECT_EQ(FChanges, C.Changes);
        delete FForm;
        FForms.clear();
    }
}

TEST_F(Edit, CutAndCopyFillTheClipboardButPasswordsStayInside) {
    MakeEdit();
    TypeText(u"secret");
    PressKey('A', Ctrl);
    PressKey('C', Ctrl);
    EXPECT_EQ(ClipboardText(), u"secret");
    FEdit->SetPasswordChar(u'*');
    SetClipboardText(u"before");
    PressKey('A', Ctrl);
    PressKey('C', Ctrl);
    PressKey('X', Ctrl);
    SendMessageW(FEdit->Handle(), WM_COPY, 0, 0);
    EXPECT_EQ(ClipboardText(), u"before");
    EXPECT_EQ(FEdit->Text(), u"secret");   // cut refused: nothing removed either
    // Pasting into a password edit is allowed.
    PressKey(VK_END);
    PressKey('V', Ctrl);
    EXPECT_EQ(FEdit->Text(), u"secretbefore");
}

TEST_F(Edit, ReadOnlyRefusesEditsButSelectsAndCopies) {
    MakeEdit();
    FEdit->SetText(u"fixed");
    FEdit->SetReadOnly(true);
    FChanges = 0;
    SetClipboardText(u"zz");
    TypeText(u"abc");
    PressKey(VK_BACK);
    PressKey(VK_DELETE);
    PressKey('V', Ctrl);
    PressKey('X', Ctrl);
    SendMessageW(FEdit->Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(FEdit->Text(), u"fixed");
    EXPECT_EQ(FChanges, 0);
    PressKey(VK_END, Shift);
    PressKey('C', Ctrl);
    EXPECT_EQ(ClipboardText(), u"fixed");
    // The program may still change the text.
    FEdit->SetSelText(u"!");
    EXPECT_EQ(FEdit->Text(), u"!");
    EXPECT_TRUE(GetWindowLongPtrW(FEdit->Handle(), GWL_STYLE) & ES_READONLY);
    FEdit->SetReadOnly(false);
    TypeText(u"?");
    EXPECT_EQ(FEdit->Text(), u"!?");
}

TEST_F(Edit, ChangesByTheProgramNotifyOnceEach) {
    MakeEdit();
    FChanges = 0;
    FEdit->SetText(u"one");
    EXPECT_EQ(FChanges, 1);
    FEdit->SetText(u"one");   // the same text: not set again
    EXPECT_EQ(FChanges, 1);
    SetWindowTextW(FEdit->Handle(), u"one");   // the window itself notifies every time
    EXPECT_EQ(FChanges, 2);
    FEdit->SetSelStart(1);
    FEdit->SetSelLength(1);
    EXPECT_EQ(FEdit->SelText(), u"n");
    FEdit->SetSelText(u"NN");
    EXPECT_EQ(FEdit->Text(), u"oNNe");
    EXPECT_EQ(FChanges, 3);
    FEdit->Clear();
    FEdit->Clear();   // empty already, still a change
    EXPECT_EQ(FChanges, 5);
    // Setting the text resets the caret, the modified flag and the undo step.
    TypeText(u"ab");
    EXPECT_TRUE(FEdit->Modified());
    EXPECT_TRUE(FEdit->CanUndo());
    FEdit->SetText(u"new");
    EXPECT_FALSE(FEdit->Modified());
    EXPECT_FALSE(FEdit->CanUndo());
    EXPECT_EQ(Selection(FEdit->Handle()), std::make_pair(0, 0));
    EXPECT_EQ(SendMessageW(FEdit->Handle(), WM_GETTEXTLENGTH, 0, 0), 3);
}

TEST_F(Edit, CharCaseAndNumbersOnlyFilterInput) {
    MakeEdit();
    FEdit->SetCharCase(ecUpperCase);
    TypeText(u"abc");
    EXPECT_EQ(FEdit->Text(), u"ABC");
    FEdit->SetText(u"mixed Case");
    EXPECT_EQ(FEdit->Text(), u"MIXED CASE");
    FEdit->SetCharCase(ecLowerCase);   // a new window: the text is converted on the way in
    EXPECT_EQ(FEdit->Text(), u"mixed case");
    FEdit->SetCharCase(ecNormal);
    FEdit->SetText(u"");
    FEdit->SetNumbersOnly(true);
    FEdit->SetFocus();
    TypeText(u"1a2-3");
    EXPECT_EQ(FEdit->Text(), u"123");
}

TEST_F(Edit, TheCaretFollowsTheTextAndTheLongTextScrolls) {
    MakeEdit(80);
    const HWND H = FEdit->Handle();
    TypeText(u"ab");
    POINT Caret;
    GetCaretPos(&Caret);
    const TRect R = FormatRect(H);
    EXPECT_EQ(Caret.X, R.Left + TextWidth(H, u"ab"));
    EXPECT_EQ(Caret.Y, R.Top);
    PressKey(VK_LEFT);
    GetCaretPos(&Caret);
    EXPECT_EQ(Caret.X, R.Left + TextWidth(H, u"a"));
    // Typing past the right edge scrolls the text left; the caret stays inside.
    PressKey(VK_END);
    TypeText(u"cdefghijklmnopqrstuvwxyz");
    GetCaretPos(&Caret);
    EXPECT_GT(SendMessageW(H, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    EXPECT_LT(Caret.X, R.Right);
    EXPECT_GE(Caret.X, R.Left);
    // Where the characters are drawn now agrees with where the caret is.
    const LRESULT Last = SendMessageW(H, EM_POSFROMCHAR, 25, 0);
    EXPECT_EQ(GET_X_LPARAM(Last) + TextWidth(H, u"z"), Caret.X);
    PressKey(VK_HOME);
    EXPECT_EQ(SendMessageW(H, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    GetCaretPos(&Caret);
    EXPECT_EQ(Caret.X, R.Left);
}

TEST_F(Edit, CharFromPosAndPosFromCharAgreeWithTheDrawnText) {
    MakeEdit();
    const HWND H = FEdit->Handle();
    const String Text = u"Wide mill";
    FEdit->SetText(Text);
    HideCaret(H);
    UpdateWindow(H);
    const TRect R = FormatRect(H);
    int Previous = -1;
    for (int I = 0; I < int(Text.size()); ++I) {
        SCOPED_TRACE(I);
        const LRESULT P = SendMessageW(H, EM_POSFROMCHAR, WPARAM(I), 0);
        const int X = GET_X_LPARAM(P);
        EXPECT_EQ(X, R.Left + TextWidth(H, Text, I));
        EXPECT_EQ(GET_Y_LPARAM(P), R.Top);
        EXPECT_GT(X, Previous);
        Previous = X;
        // A point just inside the character's cell gives the character back.
        const LRESULT C = SendMessageW(H, EM_CHARFROMPOS, 0, MAKELPARAM(WORD(X + 1), WORD(R.Top + 2)));
        EXPECT_EQ(LOWORD(C), I);
        EXPECT_EQ(HIWORD(C), 0);
        // Ink inside every visible character's cell.
        const int Next = R.Left + TextWidth(H, Text, I + 1);
        if (Text[size_t(I)] != u' ') {
            EXPECT_TRUE(HasInk(H, TRect(X, R.Top, Next, R.Top + 16)));
        }
    }
    EXPECT_EQ(SendMessageW(H, EM_POSFROMCHAR, Text.size(), 0), -1);
    // Past the end of the text: the end; before its start: the start.
    const int End = R.Left + TextWidth(H, Text);
    EXPECT_EQ(LOWORD(SendMessageW(H, EM_CHARFROMPOS, 0, MAKELPARAM(WORD(End + 30), 5))), Text.size());
    EXPECT_FALSE(HasInk(H, TRect(End + 1, R.Top, R.Right, R.Top + 16)));
    EXPECT_FALSE(HasInk(H, TRect(0, R.Top, R.Left, R.Top + 16)));
}

TEST_F(Edit, ThePasswordCharacterIsDrawnForEveryCharacter) {
    MakeEdit();
    auto* Plain = new TEdit(FForm);
    Plain->SetBounds(10, 50, 200, 25);
    Plain->SetParent(FForm);
    Plain->SetText(u"******");
    FEdit->SetPasswordChar(u'*');
    FEdit->SetText(u"abcdef");
    Plain->SetFocus();
    PumpUntilIdle();
    FEdit->SetFocus();   // the plain edit shows what the password edit would show unfocused
    FEdit->SetSelStart(0);
    PumpUntilIdle();
    HideCaret(FEdit->Handle());
    EXPECT_EQ(SendMessageW(FEdit->Handle(), EM_GETPASSWORDCHAR, 0, 0), u'*');
    EXPECT_TRUE(GetWindowLongPtrW(FEdit->Handle(), GWL_STYLE) & ES_PASSWORD);
    int Differences = 0, Ink = 0;
    for (int Y = 0; Y < 17; ++Y)
        for (int X = 0; X < 190; ++X) {
            const uint32_t A = PixelAt(FEdit->Handle(), X, Y);
            Differences += A != PixelAt(Plain->Handle(), X, Y);
            Ink += A != 0xFFFFFF;
        }
    EXPECT_EQ(Differences, 0);
    EXPECT_GT(Ink, 10);
    EXPECT_EQ(FEdit->Text(), u"abcdef");   // the text itself is kept
}

TEST_F(Edit, TheMouseSelectsCharactersAndWords) {
    MakeEdit();
    const HWND H = FEdit->Handle();
    FEdit->SetText(u"hello world again");
    auto XOf = [H](int I) { return GET_X_LPARAM(SendMessageW(H, EM_POSFROMCHAR, WPARAM(I), 0)); };
    const int Y = FormatRect(H).Top + 5;
    MouseDown(H, POINT{XOf(2) + 1, Y});
    MouseMove(H, POINT{XOf(7) + 1, Y});
    MouseUp(H, POINT{XOf(7) + 1, Y});
    EXPECT_EQ(Selection(H), std::make_pair(2, 7));
    EXPECT_EQ(FEdit->SelText(), u"llo w");
    Click(H, POINT{XOf(4) + 1, Y}, TestSupport::TMouseButtonKind::Left, Shift);   // shift extends from the anchor
    EXPECT_EQ(FEdit->SelText(), u"ll");
    PumpFor(GetDoubleClickTime() + 50);
    DoubleClick(H, POINT{XOf(8) + 1, Y});
    EXPECT_EQ(FEdit->SelText(), u"world ");   // the word with the blank after it
    PumpFor(GetDoubleClickTime() + 50);
    Click(H, POINT{XOf(16) + 30, Y});
    EXPECT_EQ(Selection(H), std::make_pair(17, 17));
}

TEST_F(Edit, MarginsAlignmentAndTheFormattingRectangle) {
    // The classic frame: the margins alone make the rectangle (the desktop style's frame adds its
    // own room, see DesktopLookTest).
    TClassicLook Classic;
    MakeEdit();
    const HWND H = FEdit->Handle();
    FEdit->SetText(u"abc");
    RECT Client;
    GetClientRect(H, &Client);
    EXPECT_EQ(FormatRect(H).Left, 0);   // the class library's edits have no margins
    SendMessageW(H, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(10, 20));
    EXPECT_EQ(SendMessageW(H, EM_GETMARGINS, 0, 0), MAKELONG(10, 20));
    EXPECT_EQ(FormatRect(H), TRect(10, 0, Client.Right - 20, Client.Bottom));
    EXPECT_EQ(GET_X_LPARAM(SendMessageW(H, EM_POSFROMCHAR, 0, 0)), 10);
    RECT Mine{30, 2, 150, 15};
    SendMessageW(H, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&Mine));
    EXPECT_EQ(FormatRect(H), TRect(Mine));
    EXPECT_EQ(SendMessageW(H, EM_POSFROMCHAR, 1, 0), MAKELONG(WORD(30 + TextWidth(H, u"a")), 2));
    // Right-aligned text ends at the right edge, centred text sits in the middle.
    FEdit->SetAlignment(taRightJustify);
    const HWND R = FEdit->Handle();
    EXPECT_TRUE(GetWindowLongPtrW(R, GWL_STYLE) & ES_RIGHT);
    EXPECT_EQ(FEdit->Text(), u"abc");   // kept through the new window
    const TRect F = FormatRect(R);
    EXPECT_EQ(GET_X_LPARAM(SendMessageW(R, EM_POSFROMCHAR, 0, 0)), F.Right - 1 - TextWidth(R, u"abc"));
    FEdit->SetAlignment(taCenter);
    const TRect C = FormatRect(FEdit->Handle());
    EXPECT_EQ(GET_X_LPARAM(SendMessageW(FEdit->Handle(), EM_POSFROMCHAR, 0, 0)),
              C.Left + (C.Width() - 1 - TextWidth(FEdit->Handle(), u"abc")) / 2);
}

TEST_F(Edit, TheWindowProcedureCanBeSubclassed) {
    MakeEdit();
    static WNDPROC Old = nullptr;
    static int Seen = 0;
    Seen = 0;
    Old = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        FEdit->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND W, UINT M, WPARAM Wp, LPARAM Lp) -> LRESULT {
            if (M == WM_CHAR) {
                ++Seen;
                if (Wp == u'x') return 0;   // swallowed
            }
            return CallWindowProcW(Old, W, M, Wp, Lp);
        })));
    TypeText(u"axb");
    EXPECT_EQ(Seen, 3);
    EXPECT_EQ(FEdit->Text(), u"ab");
    EXPECT_EQ(FChanges, 2);
}

TEST_F(Edit, AutoSelectOnEnterAndAutoSizeFromTheFont) {
    FForm = MakeForm(320, 120);
    auto* A = new TEdit(FForm);
    A->SetParent(FForm);
    auto* B = new TEdit(FForm);
    B->SetTop(40);
    B->SetParent(FForm);
    B->SetText(u"select me");
    FForm->Show();
    A->SetFocus();
    PumpUntilIdle();
    PressKey(VK_TAB);
    EXPECT_TRUE(B->Focused());
    EXPECT_EQ(B->SelText(), u"select me");
    // The height follows the font: its height and the border.
    TEXTMETRIC Tm;
    HDC Dc = GetDC(B->Handle());
    HGDIOBJ Old = SelectObject(Dc, B->Font()->Handle());
    GetTextMetrics(Dc, &Tm);
    SelectObject(Dc, Old);
    ReleaseDC(B->Handle(), Dc);
    EXPECT_EQ(B->Height(), Tm.tmHeight + 8);
    B->Font()->SetHeight(-20);
    PumpUntilIdle();
    EXPECT_GT(B->Height(), Tm.tmHeight + 8);
}

// The platform's edit on its own: the notifications its parent gets, in order.
TEST_F(Edit, ThePlatformEditNotifiesItsParent) {
    EnsureEditClass();
    static std::vector<WORD> Codes;
    Codes.clear();
    RegisterTestClass(u"EditHost", [](HWND W, UINT M, WPARAM Wp, LPARAM Lp) -> LRESULT {
        if (M == WM_COMMAND && LOWORD(Wp) == 7) Codes.push_back(HIWORD(Wp));
        return DefWindowProcW(W, M, Wp, Lp);
    });
    HWND Top = CreateWindowExW(0, u"EditHost", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr, nullptr, nullptr);
    HWND E = CreateWindowExW(0, EditClassName, u"start", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 5, 5, 200, 20, Top,
                             reinterpret_cast<HMENU>(7), nullptr, nullptr);
    ASSERT_TRUE(E);
    EXPECT_EQ(GetWindowTextString(E), u"start");
    EXPECT_TRUE(Codes.empty());   // the text it was made with is no change
    SetFocus(E);
    SendMessageW(E, EM_LIMITTEXT, 7, 0);
    SendMessageW(E, EM_SETSEL, 5, 5);
    SendMessageW(E, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"12345"));
    EXPECT_EQ(GetWindowTextString(E), u"start12");
    SetWindowTextW(E, u"x");
    SetFocus(nullptr);
    const std::vector<WORD> Expected{EN_SETFOCUS, EN_MAXTEXT, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_KILLFOCUS};
    EXPECT_EQ(Codes, Expected);
    EXPECT_EQ(SendMessageW(E, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
    EXPECT_EQ(SendMessageW(E, EM_GETLIMITTEXT, 0, 0), 7);
    DestroyWindow(Top);
}
