// The lookup list's search and choice, and the history a value joins on focus exit.
#include "editors/KivEditPersist.h"
#include "tests/editors/EditorsTestUtil.h"

using namespace EditorsTests;
using namespace TestSupport;

namespace {
class KivEditLookup : public EditorsTest {};

std::vector<String> Texts(const std::vector<TLookupSettings::TMatch>& Rows) {
    std::vector<String> V;
    for (const auto& R : Rows) V.push_back(R.Text);
    return V;
}
}  // namespace

TEST_F(KivEditLookup, TheTypedTextFindsItsEntries) {
    TLookupSettings L;
    for (const char16_t* S : {u"xab", u"abd", u"Abc", u"Ábaco"}) L.DisplayList->Add(S);
    EXPECT_TRUE(L.Matches(u"a", false).empty());   // fewer than NumChars
    EXPECT_EQ(Texts(L.Matches(u"ab", false)), (std::vector<String>{u"Abc", u"abd"}));
    EXPECT_EQ(Texts(L.Matches(u"ab", true)), (std::vector<String>{u"Abc", u"abd", u"xab"}));
    EXPECT_EQ(Texts(L.Matches(u"áb", false)), (std::vector<String>{u"Ábaco"}));
    L.CaseSensitive = true;
    EXPECT_EQ(Texts(L.Matches(u"Ab", false)), (std::vector<String>{u"Abc"}));
    L.SetNumChars(0);
    EXPECT_EQ(L.NumChars(), 2);
}

TEST_F(KivEditLookup, AnAcceptedRowWritesItsValueOrItsText) {
    TLookupSettings L;
    L.AddPair(u"Lisboa", u"LIS");
    L.DisplayList->Add(u"Lima");   // no value
    L.ShowValue = true;
    const auto Rows = L.Matches(u"Li", false);
    ASSERT_EQ(Rows.size(), 2u);
    EXPECT_EQ(Rows[0].Text, u"Lima");
    EXPECT_EQ(Rows[1].Text, u"Lisboa (LIS)");
    EXPECT_EQ(L.ChosenText(Rows[0]), u"Lima");
    EXPECT_EQ(L.ChosenText(Rows[1]), u"LIS");
    EXPECT_EQ(L.AcceptedValue(u"Li", u"LIS"), u"LIS");
    L.Multi = true;
    EXPECT_EQ(L.AcceptedValue(u"red;gre", u"green"), u"red;green;");
    EXPECT_EQ(Texts(L.Matches(u"red;Lis", false)), (std::vector<String>{u"Lisboa (LIS)"}));
}

TEST_F(KivEditLookup, LeavingTheEditAddsTheValueToTheHistoryOnce) {
    TForm* F = ShownForm();
    auto* A = Place<TKivEdit>(F, 10, 10);
    auto* B = Place<TKivEdit>(F, 10, 50);
    A->Lookup()->Enabled = A->Lookup()->History = true;
    for (int Round = 0; Round < 2; ++Round) {
        A->SetFocus();
        PumpUntilIdle();
        A->SetText(u"  Porto ");
        B->SetFocus();
        PumpUntilIdle();
    }
    A->SetFocus();
    PumpUntilIdle();
    A->SetText(u"   ");
    B->SetFocus();
    PumpUntilIdle();
    ASSERT_EQ(A->Lookup()->DisplayList->Count(), 1);
    EXPECT_EQ(A->Lookup()->DisplayList->Strings(0), u"Porto");
    EXPECT_EQ(A->Lookup()->ValueList->Count(), 0);
}
