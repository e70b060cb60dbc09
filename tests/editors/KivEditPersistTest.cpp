// Typed edit persistence: texts and lookup histories written to an INI file and to the registry
// store and read back, with Unicode and empty entries; password edits keep nothing.
#include "editors/KivEditPersist.h"
#include "editors/KivRegIniFile.h"
#include "host/rtl/FileUtils.h"
#include "host/rtl/IniFiles.h"
#include "tests/editors/EditorsTestUtil.h"
#include "tests/support/TempFolder.h"

using namespace EditorsTests;

namespace {

class KivEditPersist : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        TRegistry::SetStoreFileName(Utf8ToString((Temp / "registry").string()));
    }
    void TearDown() override {
        TRegistry::FlushStore();
        EditorsTest::TearDown();
    }
    TKivEdit* Edit(TForm* F, const char* Name, TPersistenceLocation Where) {
        auto* E = Place<TKivEdit>(F, 10, 10);
        E->SetName(Utf8ToString(Name));
        E->Persistence()->Enable = true;
        E->Persistence()->Location = Where;
        E->Persistence()->Key = Where == plInifile ? Utf8ToString((Temp / "edits.ini").string()) : String(u"Software\\Kiv\\Tests");
        E->Persistence()->Section = u"Main";
        return E;
    }
    void FillHistory(TKivEdit* E) {
        E->Lookup()->Enabled = E->Lookup()->History = true;
        for (const char16_t* D : {u"Lisboa", u"", u"Zürich €"}) E->Lookup()->DisplayList->Add(D);
        for (const char16_t* V : {u"1", u"2", u""}) E->Lookup()->ValueList->Add(V);
    }
    TestSupport::TTempFolder Temp;
};

std::vector<String> All(const TStringList* L) {
    std::vector<String> V;
    for (int I = 0; I < L->Count(); ++I) V.push_back(L->Strings(I));
    return V;
}

}  // namespace

TEST_F(KivEditPersist, TextAndHistoryRoundTripInBothStores) {
    for (TPersistenceLocation Where : {plInifile, plRegistry}) {
        SCOPED_TRACE(Where == plInifile ? "ini file" : "registry");
        TForm* F = ShownForm();
        TKivEdit* A = Edit(F, "City", Where);
        A->SetPrefix(u"<");
        A->SetText(u"São Paulo 東京");
        FillHistory(A);
        A->SavePersist();

        TKivEdit* B = Edit(ShownForm(), "City", Where);
        B->SetPrefix(u"<");
        B->Lookup()->Enabled = B->Lookup()->History = true;
        B->LoadPersist();
        EXPECT_EQ(B->Text(), u"São Paulo 東京");
        EXPECT_EQ(All(B->Lookup()->DisplayList.get()), (std::vector<String>{u"Lisboa", u"", u"Zürich €"}));
        EXPECT_EQ(All(B->Lookup()->ValueList.get()), (std::vector<String>{u"1", u"2", u""}));
        delete A;
        delete B;
    }
}

TEST_F(KivEditPersist, AnEmptyTextIsKeptAndRestoredEmpty) {
    TForm* F = ShownForm();
    TKivEdit* A = Edit(F, "Note", plInifile);
    A->SetText(u"");
    A->SavePersist();
    TKivEdit* B = Edit(ShownForm(), "Note", plInifile);
    B->SetText(u"was here");
    B->LoadPersist();
    EXPECT_EQ(B->Text(), u"");
}

TEST_F(KivEditPersist, IniEntriesAreWrittenUnderTheirNames) {
    TForm* F = ShownForm();
    TKivEdit* A = Edit(F, "Qty", plInifile);
    A->SetEditType(etNumeric);
    A->SetText(u"42");
    FillHistory(A);
    A->SavePersist();
    TIniFile Ini(A->Persistence()->Key);
    EXPECT_EQ(Ini.ReadString(u"Main", u"Qty", u""), u"42");
    EXPECT_EQ(Ini.ReadInteger(u"Main", u"LOOKUPCOUNT", 0), 3);
    EXPECT_EQ(Ini.ReadString(u"Main", u"LOOKUPDISPL3", u""), u"Zürich €");
    EXPECT_EQ(Ini.ReadString(u"Main", u"LOOKUPVAL1", u""), u"1");
    // Restoring does not filter: a stored "abc" comes back on a numeric edit; "@" restores nothing.
    Ini.WriteString(u"Main", u"Qty", u"abc");
    TKivEdit* B = Edit(ShownForm(), "Qty", plInifile);
    B->SetEditType(etNumeric);
    B->LoadPersist();
    EXPECT_EQ(B->Text(), u"abc");
    Ini.WriteString(u"Main", u"Qty", u"@");
    B->SetText(u"7");
    B->LoadPersist();
    EXPECT_EQ(B->Text(), u"7");
}

TEST_F(KivEditPersist, DefaultsAreTheProgramsIniFileAndTheEditsName) {
    TForm* F = ShownForm();
    auto* E = Place<TKivEdit>(F, 10, 10);
    E->SetName(u"Edit1");
    E->Persistence()->Enable = true;
    E->SetText(u"x");
    E->SavePersist();
    EXPECT_EQ(E->Persistence()->Key, ChangeFileExt(ParamStr(0), u".INI"));
    EXPECT_EQ(E->Persistence()->Section, u"Edit1");
    TIniFile Ini(E->Persistence()->Key);
    EXPECT_EQ(Ini.ReadString(u"Edit1", u"Edit1", u""), u"x");
    std::filesystem::remove(StringToUtf8(E->Persistence()->Key));
}

TEST_F(KivEditPersist, PasswordsAreNeverStored) {
    TForm* F = ShownForm();
    for (TPersistenceLocation Where : {plInifile, plRegistry}) {
        TKivEdit* A = Edit(F, "Secret", Where);
        A->SetEditType(etPassword);
        A->SetText(u"hunter2");
        FillHistory(A);
        A->SavePersist();
        delete A;   // the window's end stores nothing either
    }
    TIniFile Ini(Utf8ToString((Temp / "edits.ini").string()));
    EXPECT_FALSE(Ini.ValueExists(u"Main", u"Secret"));
    EXPECT_FALSE(Ini.ValueExists(u"Main", u"LOOKUPCOUNT"));
    TKivRegIniFile Reg(u"Software\\Kiv\\Tests");
    EXPECT_EQ(Reg.ReadString(u"Main", u"Secret", u"@"), u"@");
}
