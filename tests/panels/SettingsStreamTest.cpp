// The setting-object collection saved and loaded by its own members, through a stream and a file,
// and the names of its objects.
#include <gtest/gtest.h>
#include <fstream>
#include "host/rtl/Exceptions.h"
#include "panels/WendoCFCSettings.h"
#include "tests/support/TempFolder.h"

namespace {

using TFill = std::function<void(TWendoCFCSettingObjects&)>;

struct TRoundTrip {
    const char* Name;
    TFill Fill;
};

// What a collection holds, as text: each entry's name, class and settings summary.
std::string Describe(const TWendoCFCSettingObjects& L) {
    std::string S;
    for (int I = 0; I < L.Count(); ++I) {
        TPersistent* O = L.Items(I);
        const auto* W = dynamic_cast<TWendoObject*>(O);
        S += StringToUtf8(L.Names(I)) + ":" + StringToUtf8(O->ClassName()) + ":" +
             StringToUtf8(W ? W->GetSetStr() : String()) + ";";
        if (auto* F = dynamic_cast<TFont*>(O))
            S += StringToUtf8(F->Name()) + "/" + std::to_string(F->Height()) + "/" + std::to_string(F->Color()) + ";";
    }
    return S;
}

const std::vector<TRoundTrip>& Cases() {
    static const std::vector<TRoundTrip> C = {
        {"empty", [](TWendoCFCSettingObjects&) {}},
        {"one of each kind",
         [](TWendoCFCSettingObjects& L) {
             for (int K = cfcFont; K <= cfcStyle; ++K) L.Add(TWendoCFCSettingObjectKind(K));
         }},
        {"changed settings under given names",
         [](TWendoCFCSettingObjects& L) {
             auto* Bevel = static_cast<TWendoBevel*>(TWendoCFCSettingObjects::CreateCFCObject(cfcBevel));
             Bevel->SetWidthOuter(7);
             Bevel->SetBorderWidth(3);
             Bevel->SetStyleOuter(bvRaised);
             L.Add(Bevel, u"Frame");
             auto* Fx = static_cast<TWendoFxCaption*>(TWendoCFCSettingObjects::CreateCFCObject(cfcFontFX));
             Fx->SetAngle(270);
             Fx->SetStyle(tdShadow);
             L.Add(Fx, u"Turned \u00e9");
             auto* Font = new TFont;
             Font->SetName(u"Serif");
             Font->SetHeight(-17);
             Font->SetColor(TColor(0x123456));
             L.Add(Font, u"Body");
             auto* Style = static_cast<TWendoStyleObject*>(TWendoCFCSettingObjects::CreateCFCObject(cfcStyle));
             Style->SetStyleName(u"Office");
             L.Add(Style, String());
         }},
    };
    return C;
}

TEST(SettingsCollectionStream, RoundTripsThroughAStreamAndAFile) {
    TestSupport::TTempFolder Temp;
    for (const TRoundTrip& C : Cases()) {
        SCOPED_TRACE(C.Name);
        TWendoCFCSettingObjects Source(nullptr);
        C.Fill(Source);
        TMemoryStream M;
        Source.SaveToStream(M);
        M.SetPosition(0);
        TWendoCFCSettingObjects FromStream(nullptr);
        FromStream.LoadFromStream(M);
        EXPECT_EQ(Describe(FromStream), Describe(Source));
        EXPECT_EQ(M.Position(), M.Size()) << "the whole record is read";

        const std::string File = (Temp / (std::string(C.Name) + ".cfc")).string();
        Source.SaveToFile(Utf8ToString(File));
        TWendoCFCSettingObjects FromFile(nullptr);
        FromFile.LoadFromFile(Utf8ToString(File));
        EXPECT_EQ(Describe(FromFile), Describe(Source));
        // Loading adds to what is there.
        FromFile.LoadFromFile(Utf8ToString(File));
        EXPECT_EQ(FromFile.Count(), 2 * Source.Count());
    }
}

TEST(SettingsCollectionStream, ADamagedStreamIsRefusedAndChangesNothing) {
    TWendoCFCSettingObjects Source(nullptr);
    Cases()[2].Fill(Source);
    TMemoryStream M;
    Source.SaveToStream(M);
    const auto* Bytes = static_cast<const uint8_t*>(M.Memory());
    const std::vector<uint8_t> Good(Bytes, Bytes + M.Size());
    struct TDamage {
        const char* Name;
        std::function<std::vector<uint8_t>(std::vector<uint8_t>)> Apply;
        const char* Message;
    };
    const std::vector<TDamage> Damages = {
        {"cut short", [](std::vector<uint8_t> B) { B.resize(B.size() / 2); return B; }, "Stream read error"},
        {"another class", [](std::vector<uint8_t> B) { B[6] = 'X'; return B; }, "Invalid stream format"},
        {"no signature", [](std::vector<uint8_t> B) { B[0] = 'Z'; return B; }, "Invalid stream format"},
        {"a bad value type", [](std::vector<uint8_t> B) { B[B.size() - 3] = 0x7F; return B; }, "Invalid property value"},
    };
    for (const TDamage& D : Damages) {
        SCOPED_TRACE(D.Name);
        TWendoCFCSettingObjects Target(nullptr);
        Target.Add(cfcColor);
        const std::string Before = Describe(Target);
        const std::vector<uint8_t> Bad = D.Apply(Good);
        TMemoryStream In;
        In.WriteBuffer(Bad.data(), int64_t(Bad.size()));
        In.SetPosition(0);
        try {
            Target.LoadFromStream(In);
            ADD_FAILURE() << "the damaged stream was taken";
        } catch (const Exception& E) {
            EXPECT_EQ(StringToUtf8(E.Message()), D.Message);
        }
        EXPECT_EQ(Describe(Target), Before) << "nothing added";
    }
    TestSupport::TTempFolder Temp;
    TWendoCFCSettingObjects Target(nullptr);
    EXPECT_THROW(Target.LoadFromFile(Utf8ToString((Temp / "missing.cfc").string())), Exception);
    EXPECT_EQ(Target.Count(), 0);
}

TEST(SettingsCollectionStream, NameOfObjectNamesHeldObjectsAndRefusesOthers) {
    TWendoCFCSettingObjects L(nullptr);
    L.Add(cfcBevel);
    L.Add(cfcBevel);
    EXPECT_EQ(L.NameOfObject(L.Items(1)), u"TWendoBevel1");
    TWendoColorObject Stranger(nullptr);
    try {
        L.NameOfObject(&Stranger);
        ADD_FAILURE() << "an object not held has no name";
    } catch (const EListError& E) {
        EXPECT_EQ(StringToUtf8(E.Message()), "List index out of bounds (-1)");
    }
}

}  // namespace
