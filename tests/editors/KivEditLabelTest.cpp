// The typed edit's attached label: its places round the edit, following the edit's moves,
// enabled state and visibility, and the bold look while the edit holds the focus.
#include "tests/editors/EditorsTestUtil.h"

using namespace EditorsTests;

namespace {
class KivEditLabel : public EditorsTest {
protected:
    TKivEdit* Labelled(TForm* F) {
        auto* E = Place<TKivEdit>(F, 150, 60, 100);
        E->SetLabelCaption(u"Name");
        return E;
    }
    int CaptionWidth(TKivEdit* E) {
        RECT R{0, 0, 1000, 255};
        HDC Dc = GetDC(nullptr);
        HGDIOBJ Old = SelectObject(Dc, E->EditLabel()->Font()->Handle());
        DrawText(Dc, u"Name", 4, &R, DT_CALCRECT | DT_HIDEPREFIX);
        SelectObject(Dc, Old);
        ReleaseDC(nullptr, Dc);
        return R.Right;
    }
};
}  // namespace

TEST_F(KivEditLabel, TheLabelStandsWhereItsPositionSays) {
    TForm* F = ShownForm(420, 200);
    TKivEdit* E = Labelled(F);
    TLabel* L = E->EditLabel();
    ASSERT_NE(L, nullptr);
    EXPECT_EQ(L->Parent(), F);
    EXPECT_EQ(L->FocusControl(), E);
    const int Tw = CaptionWidth(E), H = E->Height(), W = E->Width(), Lh = L->Height(), Lw = L->Width();
    struct TCase {
        TLabelPosition Pos;
        int Left, Top;
    };
    const TCase Cases[] = {
        {lpLeftTop, 150 - Tw - 4, 60},           {lpLeftCenter, 150 - Tw - 4, 60 + (H - Lh) / 2},
        {lpTopLeft, 150, 60 - Lh - 4},           {lpBottomLeft, 150, 60 + H + 4},
        {lpLeftTopLeft, 146, 60},                {lpTopCenter, 150 + (W - Lw) / 2, 60 - Lh - 4},
        {lpRightTop, 150 + W + 4, 60},           {lpRighBottom, 150 + W + 4, 60 + H - Lh},
        {lpBottomRight, 150 + W - Lw, 60 + H + 4},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(int(C.Pos));
        E->SetLabelPosition(C.Pos);
        EXPECT_EQ(L->Left(), C.Left);
        EXPECT_EQ(L->Top(), C.Top);
    }
    // Moving the edit moves the label.
    E->SetLabelPosition(lpLeftTop);
    E->SetBounds(200, 100, 100, E->Height());
    EXPECT_EQ(L->Left(), 200 - Tw - 4);
    EXPECT_EQ(L->Top(), 100);
}

TEST_F(KivEditLabel, TheLabelFollowsEnabledAndVisible) {
    TForm* F = ShownForm();
    TKivEdit* E = Labelled(F);
    E->SetEnabled(false);
    EXPECT_FALSE(E->EditLabel()->Enabled());
    E->SetLabelAlwaysEnabled(true);
    EXPECT_TRUE(E->EditLabel()->Enabled());
    E->SetEnabled(true);
    E->SetEnabled(false);
    EXPECT_TRUE(E->EditLabel()->Enabled());
    E->SetVisible(false);
    EXPECT_FALSE(E->EditLabel()->Visible());
    E->SetVisible(true);
    EXPECT_TRUE(E->EditLabel()->Visible());
}

TEST_F(KivEditLabel, FocusLabelIsBoldWhileTheEditHoldsTheFocus) {
    TForm* F = ShownForm();
    TKivEdit* E = Labelled(F);
    auto* Other = Place<TKivEdit>(F, 150, 120, 100);
    E->SetFocusLabel(true);
    int Clicks = 0;
    E->OnLabelClick = [&](TObject* S) {
        EXPECT_EQ(S, E);
        ++Clicks;
    };
    E->SetFocus();
    TestSupport::PumpUntilIdle();
    EXPECT_TRUE(E->EditLabel()->Font()->Style().Contains(fsBold));
    Other->SetFocus();
    TestSupport::PumpUntilIdle();
    EXPECT_FALSE(E->EditLabel()->Font()->Style().Contains(fsBold));
    E->EditLabel()->Click();
    EXPECT_EQ(Clicks, 1);
}

TEST_F(KivEditLabel, NoCaptionNoLabel) {
    TForm* F = ShownForm();
    auto* E = Place<TKivEdit>(F, 150, 60, 100);
    E->SetLabelCaption(u"");
    EXPECT_EQ(E->EditLabel(), nullptr);
    EXPECT_EQ(E->LabelCaption(), u"");
}
