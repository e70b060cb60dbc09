// Pasting into a dropdown: kept by edit type, limited by MaxLength, vetoed by the paste event.
#include <cstring>
#include "host/win/WinClipboard.h"
#include "tests/dropdowns/DropDownTestUtil.h"

using namespace DropDownTests;
using namespace TestSupport;

namespace {

void PutOnClipboard(HWND Owner, const String& Text) {
    ASSERT_TRUE(OpenClipboard(Owner));
    EmptyClipboard();
    HGLOBAL Mem = GlobalAlloc(GMEM_MOVEABLE, (Text.size() + 1) * sizeof(Char));
    std::memcpy(GlobalLock(Mem), Text.c_str(), (Text.size() + 1) * sizeof(Char));
    GlobalUnlock(Mem);
    SetClipboardData(CF_UNICODETEXT, Mem);
    CloseClipboard();
}

TEST_F(DropDownTest, PasteKeepsToTheEditTypeAndMaxLengthAndCanBeRefused) {
    TForm* F = ShownForm();
    auto* D = Place<TKivCustomDropDown>(F, 10, 10);
    D->SetEditType(etNumeric);
    D->SetText(u"12");
    D->SetFocus();
    PumpUntilIdle();
    SendMessageW(D->Handle(), EM_SETSEL, 2, 2);
    PutOnClipboard(D->Handle(), u"3a");
    SendMessageW(D->Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(U8(D->GetText()), "12") << "not a number";
    PutOnClipboard(D->Handle(), u"-3");
    SendMessageW(D->Handle(), EM_SETSEL, 2, 2);
    SendMessageW(D->Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(U8(D->GetText()), "12") << "a sign inside a number";
    PutOnClipboard(D->Handle(), u"34");
    SendMessageW(D->Handle(), EM_SETSEL, 2, 2);
    SendMessageW(D->Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(U8(D->GetText()), "1234");
    D->SetMaxLength(4);
    PutOnClipboard(D->Handle(), u"5");
    SendMessageW(D->Handle(), EM_SETSEL, 4, 4);
    SendMessageW(D->Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(U8(D->GetText()), "1234");
    SendMessageW(D->Handle(), EM_SETSEL, 3, 4);
    SendMessageW(D->Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(U8(D->GetText()), "1235") << "room made by the selection";
    bool Asked = false;
    D->OnClipboardPaste = [&](TObject*, const String& Value, bool& Allow) {
        Asked = true;
        EXPECT_EQ(U8(Value), "5235");
        Allow = false;
    };
    SendMessageW(D->Handle(), EM_SETSEL, 0, 1);
    SendMessageW(D->Handle(), WM_PASTE, 0, 0);
    EXPECT_TRUE(Asked);
    EXPECT_EQ(U8(D->GetText()), "1235");
}
}  // namespace
