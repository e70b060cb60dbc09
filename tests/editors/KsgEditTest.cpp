// The grid editors' button edits: the unit split, the unit choice, the editor switch, F4 and the
// button's colour look.
#include "editors/KsgEdit.h"
#include "tests/editors/EditorsTestUtil.h"

using namespace EditorsTests;
using namespace TestSupport;
using namespace ksgedit;

namespace {
class KsgEditTest : public EditorsTest {
protected:
    template <class T>
    T* Edit(TForm* F) {
        auto* E = new T(F);
        E->SetBounds(10, 10, 160, 24);
        E->SetParent(F);
        E->SetFocus();
        PumpUntilIdle();
        return E;
    }
};
}  // namespace

TEST_F(KsgEditTest, TextAndUnitSplitsAtTheLongestUnitEndingTheValue) {
    struct TCase {
        std::vector<const char16_t*> Units;
        const char16_t* Value;
        const char16_t* Text;
        const char16_t* Unit;
    };
    const TCase Cases[] = {
        {{u"mm", u"m"}, u"10mm", u"10", u"mm"},
        {{u"mm", u"m"}, u"5m", u"5", u"m"},
        {{u"mm", u"m"}, u"10 kg", u"0", u""},
        {{u"m", u"mm"}, u"10mm", u"10", u"mm"},   // not "10m" and "m"
        {{u"m"}, u"m5m", u"0", u""},
        {{u"", u"m"}, u"7m", u"7", u"m"},
    };
    TForm* F = ShownForm();
    for (const TCase& C : Cases) {
        SCOPED_TRACE(U8(C.Value));
        auto* E = Edit<TKsgUnitEditBtn>(F);
        for (const char16_t* U : C.Units) E->Units()->Add(U);
        EXPECT_EQ(E->TextAndUnit(), u"0");
        E->SetTextAndUnit(C.Value);
        EXPECT_EQ(E->Text(), String(C.Text));
        EXPECT_EQ(E->UnitID(), String(C.Unit));
        delete E;
    }
}

TEST_F(KsgEditTest, ChoosingAUnitReportsOnlyAChange) {
    TForm* F = ShownForm();
    auto* E = Edit<TKsgUnitEditBtn>(F);
    E->Units()->Add(u"kg");
    E->Units()->Add(u"g");
    std::vector<String> Changes;
    E->OnUnitChanged = [&](TObject*, const String& U) { Changes.push_back(U); };
    SendMessageW(E->Handle(), WM_COMMAND, 2, 0);
    SendMessageW(E->Handle(), WM_COMMAND, 2, 0);
    SendMessageW(E->Handle(), WM_COMMAND, 3, 0);   // no such unit
    EXPECT_EQ(E->UnitID(), u"g");
    EXPECT_EQ(Changes, std::vector<String>{u"g"});
}

TEST_F(KsgEditTest, EditorSwitchDropsEveryCharacterButF4StillClicks) {
    TForm* F = ShownForm();
    auto* E = Edit<TKsgEditBtn>(F);
    int Clicks = 0;
    TObject* Sender = nullptr;
    E->OnClickBtn = [&](TObject* S) {
        ++Clicks;
        Sender = S;
    };
    E->SetText(u"");
    Type("12")();
    EXPECT_EQ(E->Text(), u"12");
    E->SetEditorEnabled(false);
    Type("3")();
    Key(VK_RETURN)();
    EXPECT_EQ(E->Text(), u"12");
    Key(VK_F4)();
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Sender, E);
    Key(VK_F4, Ctrl)();
    EXPECT_EQ(Clicks, 1);
    // A click on the button passes the host.
    TKsgEditButton* Host = E->Button();
    Click(Host->Handle(), {4, 4});
    EXPECT_EQ(Clicks, 2);
    EXPECT_EQ(Sender, Host);
}

TEST_F(KsgEditTest, AButtonColourMakesTheButtonFlatForGood) {
    TForm* F = ShownForm();
    auto* E = Edit<TKsgEditBtn>(F);
    E->Button()->ButtonColor = TColor(0x00FF00);
    E->Button()->Button()->Invalidate();
    PumpUntilIdle();
    HDC Dc = GetDC(E->Button()->Handle());
    EXPECT_EQ(GetPixel(Dc, 3, 3), COLORREF(0x00FF00));
    ReleaseDC(E->Button()->Handle(), Dc);
    EXPECT_TRUE(E->Button()->Button()->Flat);
    E->Button()->ButtonColor = clNone;
    E->Button()->Button()->Invalidate();
    PumpUntilIdle();
    EXPECT_TRUE(E->Button()->Button()->Flat);
}
