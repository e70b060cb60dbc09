// The memo: its lines as strings, word wrap and the line messages, keys between lines, the keys
// a memo may leave to the form, scrolling and scroll bars.
#include "tests/host/vcl/StdCtrlsTestUtil.h"

using namespace VclTests;
using namespace TestSupport;
using namespace StdCtrlsTests;

namespace {

class Memo : public VclTest {
protected:
    TForm* FForm = nullptr;
    TMemo* FMemo = nullptr;
    int FChanges = 0;

    TMemo* MakeMemo(int Width = 200, int Height = 100) {
        FForm = MakeForm(320, 240);
        FMemo = new TMemo(FForm);
        FMemo->SetBounds(10, 10, Width, Height);
        FMemo->SetParent(FForm);
        FMemo->OnChange = [this](TObject*) { ++FChanges; };
        FForm->Show();
        FMemo->SetFocus();
        PumpUntilIdle();
        return FMemo;
    }
    HWND H() { return FMemo->Handle(); }
    LRESULT Send(UINT Msg, WPARAM W = 0, LPARAM L = 0) { return SendMessageW(H(), Msg, W, L); }
};

}  // namespace

TEST_F(Memo, LinesReadAndChangeTheText) {
    MakeMemo();
    TStrings* L = FMemo->Lines();
    EXPECT_EQ(L->Count(), 0);
    L->Add(u"one");
    L->Add(u"two");
    L->Add(u"three");
    EXPECT_EQ(FMemo->Text(), u"one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(L->Count(), 3);   // the empty line after the last break is not counted
    EXPECT_EQ(L->Strings(1), u"two");
    L->Insert(1, u"between");
    L->SetStrings(0, u"ONE");
    L->Delete(3);
    EXPECT_EQ(L->Text(), u"ONE\r\nbetween\r\ntwo\r\n");
    EXPECT_EQ(FChanges, 6);   // every change of a line is one change of the text
    L->SetText(u"a\nb\rc");
    EXPECT_EQ(FMemo->Text(), u"a\r\nb\r\nc");
    EXPECT_EQ(L->Count(), 3);
    L->Add(u"d");   // after a last line without a break
    EXPECT_EQ(FMemo->Text(), u"a\r\nb\r\nc\r\nd");
    EXPECT_THROW(L->Strings(9), EStringListError);
    EXPECT_THROW(L->Insert(9, u"x"), EStringListError);
    TStringList Other;
    Other.Add(u"x");
    FMemo->SetLines(&Other);
    EXPECT_EQ(FMemo->Text(), u"x\r\n");
    L->Clear();
    EXPECT_EQ(L->Count(), 0);
    // The lines outlive a new window.
    L->Add(u"kept");
    FMemo->SetScrollBars(ssVertical);
    EXPECT_EQ(L->Strings(0), u"kept");
    EXPECT_TRUE(GetWindowLongPtrW(H(), GWL_STYLE) & WS_VSCROLL);
}

TEST_F(Memo, LongLinesWrapAtBlanksAndTheLineMessagesAgree) {
    MakeMemo(120, 120);
    const String Text = u"alpha beta gamma delta epsilon zeta eta theta\r\niota";
    FMemo->SetText(Text);
    const int Lines = int(Send(EM_GETLINECOUNT));
    ASSERT_GT(Lines, 3);
    const TRect R = FormatRect(H());
    String Joined;
    for (int I = 0; I < Lines; ++I) {
        SCOPED_TRACE(I);
        const int Start = int(Send(EM_LINEINDEX, WPARAM(I)));
        const int Length = int(Send(EM_LINELENGTH, WPARAM(Start)));
        const String Line = FMemo->Lines()->Strings(I);
        EXPECT_EQ(int(Line.size()), Length);
        EXPECT_EQ(Line, Text.substr(size_t(Start), size_t(Length)));
        EXPECT_EQ(Send(EM_LINEFROMCHAR, WPARAM(Start)), I);
        // A wrapped line fits without its trailing blank; the next one starts a word.
        String Shown = Line;
        while (!Shown.empty() && Shown.back() == u' ') Shown.pop_back();
        EXPECT_LE(TextWidth(H(), Shown), R.Width());
        if (Start > 0 && Text[size_t(Start - 1)] != u'\n') {
            EXPECT_EQ(Text[size_t(Start - 1)], u' ');
        }
        EXPECT_EQ(Send(EM_POSFROMCHAR, WPARAM(Start)), MAKELONG(WORD(R.Left), WORD(R.Top + I * LineHeight(H()))));
        Joined += Line;
    }
    EXPECT_EQ(Joined, u"alpha beta gamma delta epsilon zeta eta thetaiota");
    EXPECT_EQ(FMemo->Lines()->Strings(Lines - 1), u"iota");
    // A point on a line gives a character of that line.
    const LRESULT C = Send(EM_CHARFROMPOS, 0, MAKELPARAM(WORD(R.Left + 1), WORD(R.Top + LineHeight(H()) + 2)));
    EXPECT_EQ(HIWORD(C), 1);
    EXPECT_EQ(LOWORD(C), Send(EM_LINEINDEX, 1));
    // Without word wrap every hard line is one line.
    FMemo->SetWordWrap(false);
    EXPECT_EQ(Send(EM_GETLINECOUNT), 2);
    EXPECT_TRUE(GetWindowLongPtrW(H(), GWL_STYLE) & ES_AUTOHSCROLL);
    EXPECT_EQ(FMemo->Lines()->Strings(0), u"alpha beta gamma delta epsilon zeta eta theta");
}

TEST_F(Memo, KeysMoveBetweenLinesAndReturnBreaksThem) {
    MakeMemo();
    TypeText(u"abcdef");
    PressKey(VK_RETURN);
    TypeText(u"xy");
    EXPECT_EQ(FMemo->Text(), u"abcdef\r\nxy");
    EXPECT_EQ(FMemo->CaretPos(), TPoint(2, 1));
    PressKey(VK_UP);   // straight above
    EXPECT_EQ(FMemo->CaretPos(), TPoint(2, 0));
    PressKey(VK_END);
    PressKey(VK_DOWN);   // the line below is shorter: its end
    EXPECT_EQ(FMemo->CaretPos(), TPoint(2, 1));
    PressKey(VK_UP);   // back to the column it came from
    EXPECT_EQ(FMemo->CaretPos(), TPoint(6, 0));
    PressKey(VK_RIGHT);   // over the line break in one step
    EXPECT_EQ(FMemo->CaretPos(), TPoint(0, 1));
    PressKey(VK_BACK);   // the line break goes as one
    EXPECT_EQ(FMemo->Text(), u"abcdefxy");
    PressKey(VK_RETURN);
    PressKey(VK_HOME, Ctrl | Shift);
    EXPECT_EQ(FMemo->SelText(), u"abcdef\r\n");
    PressKey(VK_END, Ctrl);
    EXPECT_EQ(FMemo->CaretPos(), TPoint(2, 1));
    // Tab moves the focus unless the memo wants it.
    auto* Other = new TEdit(FForm);
    Other->SetBounds(10, 150, 100, 21);
    Other->SetParent(FForm);
    PressKey(VK_TAB);
    EXPECT_TRUE(Other->Focused());
    FMemo->SetWantTabs(true);
    FMemo->SetFocus();
    PressKey(VK_HOME);
    PressKey(VK_TAB);
    EXPECT_TRUE(FMemo->Focused());
    EXPECT_EQ(FMemo->Lines()->Strings(1), u"\txy");
}

TEST_F(Memo, WithoutWantReturnsReturnGoesToTheDefaultButton) {
    MakeMemo();
    auto* Ok = new ::TButton(FForm);
    Ok->SetBounds(10, 150, 75, 25);
    Ok->SetParent(FForm);
    Ok->SetDefault(true);
    int Clicks = 0;
    Ok->OnClick = [&Clicks](TObject*) { ++Clicks; };
    FMemo->SetFocus();
    TypeText(u"a");
    PressKey(VK_RETURN);   // a memo wants Return: a new line
    EXPECT_EQ(Clicks, 0);
    EXPECT_EQ(FMemo->Text(), u"a\r\n");
    FMemo->SetWantReturns(false);
    PressKey(VK_RETURN);
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(FMemo->Text(), u"a\r\n");
    Ok->SetDefault(false);
    PressKey(VK_RETURN);   // nobody takes it: still no new line
    EXPECT_EQ(FMemo->Text(), u"a\r\n");
    EXPECT_EQ(Send(WM_GETDLGCODE) & DLGC_WANTALLKEYS, 0);
}

TEST_F(Memo, ScrollingFollowsTheCaretTheBarsAndTheWheel) {
    MakeMemo(200, 60);
    FMemo->SetScrollBars(ssBoth);
    FMemo->SetWordWrap(false);
    for (int I = 0; I < 20; ++I) FMemo->Lines()->Add(u"line " + IntToStr(I));
    const int Visible = FormatRect(H()).Height() / LineHeight(H());
    ASSERT_GT(Visible, 0);
    SCROLLINFO Si;
    Si.fMask = SIF_ALL;
    GetScrollInfo(H(), SB_VERT, &Si);
    EXPECT_EQ(Si.nMin, 0);
    EXPECT_EQ(Si.nMax, 20);   // 20 lines and the empty one after the last break
    EXPECT_EQ(int(Si.nPage), Visible);
    // The caret at the end: the last lines show.
    PressKey(VK_END, Ctrl);
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 21 - Visible);
    Send(EM_LINESCROLL, 0, -100);
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 0);
    Send(WM_VSCROLL, SB_LINEDOWN);
    Send(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 2);
    GetScrollInfo(H(), SB_VERT, &Si);
    EXPECT_EQ(Si.nPos, 2);
    EXPECT_EQ(LOWORD(Send(EM_SCROLL, SB_PAGEDOWN)), Visible);
    Send(EM_SCROLLCARET);   // back to the caret at the end
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 21 - Visible);
    Wheel(H(), POINT{20, 10}, 1);   // one notch up: three lines
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 21 - Visible - 3);
    // A long line scrolls sideways.
    FMemo->Lines()->SetStrings(0, String(80, u'w'));
    Send(WM_HSCROLL, SB_PAGERIGHT);
    GetScrollInfo(H(), SB_HORZ, &Si);
    EXPECT_GT(Si.nPos, 0);
    EXPECT_EQ(Si.nMax, TextWidth(H(), String(80, u'w')));
}

TEST_F(Memo, TheSelectionIsDrawnInTheHighlightColours) {
    MakeMemo();
    FMemo->SetText(u"select\r\nthis");
    FMemo->SetSelStart(0);
    FMemo->SetSelLength(9);   // "select", the line break and "t"
    PumpUntilIdle();
    HideCaret(H());
    const uint32_t Highlight = uint32_t(ColorToRGB(clHighlight));
    const uint32_t Expected = ((Highlight & 0xFF) << 16) | (Highlight & 0xFF00) | ((Highlight >> 16) & 0xFF);
    const TRect Word(FormatRect(H()).Left, 0, FormatRect(H()).Left + TextWidth(H(), u"select"), 10);
    auto Highlighted = [this, &Word, Expected] {
        int N = 0;
        for (int Y = Word.Top; Y < Word.Bottom; ++Y)
            for (int X = Word.Left; X < Word.Right; ++X) N += PixelAt(H(), X, Y) == Expected;
        return N;
    };
    EXPECT_GT(Highlighted(), Word.Width() * Word.Height() / 2);
    // Past the selection on the second line: the window colour.
    const int Line2 = HIWORD(Send(EM_POSFROMCHAR, 9));
    EXPECT_EQ(PixelAt(H(), TextWidth(H(), u"this") + 5, Line2 + 3), 0xFFFFFFu);
    // Hidden without the focus, kept with HideSelection off.
    auto* Other = new TEdit(FForm);
    Other->SetBounds(10, 150, 100, 21);
    Other->SetParent(FForm);
    Other->SetFocus();
    PumpUntilIdle();
    EXPECT_EQ(Highlighted(), 0);
    FMemo->SetHideSelection(false);
    FMemo->SetSelStart(0);
    FMemo->SetSelLength(6);
    PumpUntilIdle();
    EXPECT_GT(Highlighted(), Word.Width() * Word.Height() / 2);
}
