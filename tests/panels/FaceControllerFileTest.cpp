// The face controller's files and the form's streamed "Settings": every kind of setting object
// and the states read back into another controller; byte checks of the record's frame; damaged
// and foreign streams refused without changing the controller.
#include <gtest/gtest.h>
#include <filesystem>
#include <random>
#include "host/rtl/Exceptions.h"
#include "panels/WendoCFCStream.h"
#include "panels/WendoFaceController.h"
#include "tests/support/HostTest.h"

using namespace TestSupport;

namespace {
class FaceControllerFile : public HostTest {};

std::vector<uint8_t> Bytes(TMemoryStream& M) {
    const auto* P = static_cast<const uint8_t*>(M.Memory());
    return std::vector<uint8_t>(P, P + M.Size());
}

// A controller with one object of each kind, non-default values, and two states.
void Fill(TWendoFaceController& FC) {
    auto* S = FC.Settings();
    auto* Font = static_cast<TFont*>(S->Items(FC.AddSettingObject(cfcFont)));
    Font->SetName(u"Tahoma");
    Font->SetHeight(-17);
    Font->SetColor(TColor(0x123456));
    Font->SetStyle(TFontStyles{fsBold, fsUnderline});
    static_cast<TWendo3DCaption*>(S->Items(FC.AddSettingObject(cfcFont3D)))->SetStyle(tdShadow);
    auto* Fx = static_cast<TWendoFxCaption*>(S->Items(FC.AddSettingObject(cfcFontFX)));
    Fx->SetAngle(45);
    Fx->SetShadowColor(TColor(0x00AA00));
    auto* Fill = static_cast<TWendoFillObject*>(S->Items(FC.AddSettingObject(cfcFillObject)));
    Fill->SetStyle(sfBitmap);
    Fill->SetTileMode(tmCenter);
    Fill->SetOptions(TWendoFillOptions{foQuickDraw});
    Fill->Gradient()->SetEndColor(TColor(0x0000FF));
    Fill->Bitmap()->SetPixelFormat(pf24bit);
    Fill->Bitmap()->SetSize(3, 2);
    Fill->Bitmap()->Canvas()->Brush()->SetColor(TColor(0x336699));
    Fill->Bitmap()->Canvas()->FillRect(TRect(0, 0, 3, 2));
    auto* Fx2 = static_cast<TWendoBitmapEffectObject*>(S->Items(FC.AddSettingObject(cfcBitmapEffect)));
    Fx2->SetGrayScale(true);
    Fx2->SetBrightness(-40);
    Fx2->AlphaBlend()->SetStrength(0.25f);
    Fx2->AlphaBlend()->FillObject()->SetStyle(sfBrush);
    auto* Bevel = static_cast<TWendoBevel*>(S->Items(FC.AddSettingObject(cfcBevel)));
    Bevel->SetStyleOuter(bvRaised);
    Bevel->SetWidthOuter(3);
    Bevel->SetBorderSides(TWendoFrameSides{fsTop});
    static_cast<TWendoColorObject*>(S->Items(FC.AddSettingObject(cfcColor)))->SetColor(TColor(0x0F0F0F));
    static_cast<TWendoCtlSettings*>(S->Items(FC.AddSettingObject(cfcCtlSettings)))->SetTransparent(true);
    static_cast<TWendoStyleObject*>(S->Items(FC.AddSettingObject(cfcStyle)))->SetStyleName(u"Hot");
    TWendoCFCStateObject* Hot = FC.States()->Add();
    Hot->setKind(WendoStateNames()[4].Kind);
    Hot->Add(S->Items(0), false);
    Hot->Add(S->Items(5), false);
    TWendoCFCStateObject* Normal = FC.States()->Add();
    Normal->setKind(WendoStateNames().back().Kind);
    Normal->Add(S->Items(6), false);
}
}  // namespace

TEST_F(FaceControllerFile, EveryKindOfSettingAndTheStatesComeBack) {
    TWendoFaceController A(nullptr);
    Fill(A);
    const auto Path = std::filesystem::temp_directory_path() / "leftovers-face.cfc";
    A.SaveToFile(Utf8ToString(Path.string()));
    TWendoFaceController B(nullptr);
    B.LoadFromFile(Utf8ToString(Path.string()));
    std::filesystem::remove(Path);

    auto* S = B.Settings();
    ASSERT_EQ(S->Count(), 9);
    for (int I = 0; I < 9; ++I) {
        SCOPED_TRACE(I);
        EXPECT_EQ(S->Names(I), A.Settings()->Names(I));
        EXPECT_EQ(S->Items(I)->ClassName(), A.Settings()->Items(I)->ClassName());
    }
    auto* Font = dynamic_cast<TFont*>(S->Items(0));
    ASSERT_NE(Font, nullptr);
    EXPECT_EQ(Font->Name(), u"Tahoma");
    EXPECT_EQ(Font->Height(), -17);
    EXPECT_EQ(Font->Color(), TColor(0x123456));
    EXPECT_EQ(Font->Style(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(static_cast<TWendo3DCaption*>(S->Items(1))->Style(), tdShadow);
    EXPECT_EQ(static_cast<TWendoFxCaption*>(S->Items(2))->Angle(), 45);
    EXPECT_EQ(static_cast<TWendoFxCaption*>(S->Items(2))->ShadowColor(), TColor(0x00AA00));
    auto* Fill = static_cast<TWendoFillObject*>(S->Items(3));
    EXPECT_EQ(Fill->Style(), sfBitmap);
    EXPECT_EQ(Fill->TileMode(), tmCenter);
    EXPECT_EQ(Fill->Options(), TWendoFillOptions{foQuickDraw});
    EXPECT_EQ(Fill->Gradient()->EndColor(), TColor(0x0000FF));
    ASSERT_EQ(Fill->Bitmap()->Width(), 3);
    ASSERT_EQ(Fill->Bitmap()->Height(), 2);
    EXPECT_EQ(Fill->Bitmap()->Canvas()->Pixels(2, 1), TColor(0x336699));
    auto* Fx = static_cast<TWendoBitmapEffectObject*>(S->Items(4));
    EXPECT_TRUE(Fx->GrayScale());
    EXPECT_FALSE(Fx->Invert());
    EXPECT_EQ(Fx->Brightness(), -40);
    EXPECT_FLOAT_EQ(Fx->AlphaBlend()->Strength(), 0.25f);
    EXPECT_EQ(Fx->AlphaBlend()->FillObject()->Style(), sfBrush);
    auto* Bevel = static_cast<TWendoBevel*>(S->Items(5));
    EXPECT_EQ(Bevel->StyleOuter(), bvRaised);
    EXPECT_EQ(Bevel->WidthOuter(), 3);
    EXPECT_EQ(Bevel->BorderSides(), TWendoFrameSides{fsTop});
    EXPECT_EQ(static_cast<TWendoColorObject*>(S->Items(6))->Color(), TColor(0x0F0F0F));
    EXPECT_TRUE(static_cast<TWendoCtlSettings*>(S->Items(7))->Transparent());
    EXPECT_EQ(static_cast<TWendoStyleObject*>(S->Items(8))->StyleName(), u"Hot");

    ASSERT_EQ(B.States()->Count(), 2);
    EXPECT_EQ(B.States()->Items(0)->getKind(), WendoStateNames()[4].Kind);
    ASSERT_EQ(B.States()->Items(0)->Settings()->Count(), 2);
    // The states are bound to the loaded objects, not to the first controller's.
    EXPECT_EQ(B.States()->Items(0)->Settings()->Objects(0), S->Items(0));
    EXPECT_EQ(B.States()->Items(0)->Settings()->Objects(1), S->Items(5));
    EXPECT_EQ(B.States()->Items(1)->Settings()->Objects(0), S->Items(6));

    // Loading again adds the objects (under their names) and replaces the states.
    TMemoryStream M;
    A.SaveToStream(M);
    M.SetPosition(0);
    B.LoadFromStream(M);
    EXPECT_EQ(S->Count(), 18);
    EXPECT_EQ(B.States()->Count(), 2);
}

TEST_F(FaceControllerFile, TheRecordFrameAndAnEmptyController) {
    TWendoFaceController Empty(nullptr);
    TMemoryStream M;
    Empty.SaveToStream(M);
    // "TPF0", the class name, an empty name, no properties (no "Settings" without objects), no
    // children; then an empty collection.
    std::vector<uint8_t> Want{'T', 'P', 'F', '0', 23};
    for (char C : std::string("TWendoCFCSettingObjects")) Want.push_back(uint8_t(C));
    Want.insert(Want.end(), {0, 0, 0, 0x0E, 0});
    EXPECT_EQ(Bytes(M), Want);

    TWendoFaceController One(nullptr);
    One.AddSettingObject(cfcColor);
    TMemoryStream N;
    One.WriteSettingsData(N);
    const auto B = Bytes(N);
    // ... "Settings", list, (list, "TWendoColorObject", "TWendoColorObject0", end), (list,
    // "Color" = clBtnFace as a 4-byte integer, end), end, end of properties, end of children.
    std::vector<uint8_t> Tail{8, 'S', 'e', 't', 't', 'i', 'n', 'g', 's', 1, 1, 6, 17};
    for (char C : std::string("TWendoColorObject")) Tail.push_back(uint8_t(C));
    Tail.push_back(6);
    Tail.push_back(18);
    for (char C : std::string("TWendoColorObject0")) Tail.push_back(uint8_t(C));
    Tail.insert(Tail.end(), {0, 1, 5, 'C', 'o', 'l', 'o', 'r', 4, 0x0F, 0, 0, 0xFF, 0, 0, 0, 0});
    ASSERT_GE(B.size(), Tail.size());
    EXPECT_EQ(std::vector<uint8_t>(B.end() - long(Tail.size()), B.end()), Tail);
    TWendoFaceController Copy(nullptr);
    N.SetPosition(0);
    Copy.ReadSettingsData(N);
    ASSERT_EQ(Copy.Settings()->Count(), 1);
    EXPECT_EQ(static_cast<TWendoColorObject*>(Copy.Settings()->Items(0))->Color(), clBtnFace);
}

TEST_F(FaceControllerFile, DamagedForeignAndTruncatedStreamsAreRefusedAndChangeNothing) {
    TWendoFaceController A(nullptr);
    Fill(A);
    TMemoryStream M;
    A.SaveToStream(M);
    const std::vector<uint8_t> Good = Bytes(M);

    TWendoFaceController B(nullptr);
    B.AddSettingObject(cfcBevel);
    B.States()->Add();
    // Every truncation of the file.
    for (size_t Cut = 0; Cut < Good.size(); Cut += 7) {
        SCOPED_TRACE(Cut);
        TBytesStream S(std::vector<uint8_t>(Good.begin(), Good.begin() + long(Cut)));
        EXPECT_THROW(B.LoadFromStream(S), Exception);
        EXPECT_EQ(B.Settings()->Count(), 1);
        EXPECT_EQ(B.States()->Count(), 1);
    }
    struct TCase {
        const char* Name;
        std::function<void(std::vector<uint8_t>&)> Damage;
    };
    const TCase Cases[] = {
        {"signature", [](std::vector<uint8_t>& D) { D[0] = 'X'; }},
        {"class", [](std::vector<uint8_t>& D) { D[6] = 'X'; }},
        {"huge string", [](std::vector<uint8_t>& D) {
             // the first class-name string made a long string of 2 GB
             const size_t At = 5 + 23 + 1 + 9 + 2;
             D[At] = 0x0C;
             D.insert(D.begin() + long(At) + 1, {0xFF, 0xFF, 0xFF, 0x7F});
         }},
        {"bad value type", [](std::vector<uint8_t>& D) { D[5 + 23 + 1 + 9 + 1] = 0x33; }},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        std::vector<uint8_t> D = Good;
        C.Damage(D);
        TBytesStream S(D);
        EXPECT_THROW(B.LoadFromStream(S), Exception);
        EXPECT_EQ(B.Settings()->Count(), 1);
    }
    // An unknown class's entry is skipped with its properties; the others still load.
    std::vector<uint8_t> D = Good;
    const std::string From = "TWendoColorObject";
    auto It = std::search(D.begin(), D.end(), From.begin(), From.end());
    ASSERT_NE(It, D.end());
    *(It + 1) = 'X';
    TBytesStream S(D);
    TWendoFaceController C(nullptr);
    C.LoadFromStream(S);
    EXPECT_EQ(C.Settings()->Count(), 8);
    EXPECT_EQ(C.Settings()->IndexOf(u"TWendoColorObject0"), -1);
}

TEST_F(FaceControllerFile, RandomlyDamagedFilesLoadWholeOrAreRefused) {
    TWendoFaceController A(nullptr);
    Fill(A);
    TMemoryStream M;
    A.SaveToStream(M);
    const std::vector<uint8_t> Good = Bytes(M);
    std::mt19937 Rng(29);
    int Refused = 0;
    for (int I = 0; I < 3000; ++I) {
        std::vector<uint8_t> D = Good;
        const int Changes = 1 + int(Rng() % 4);
        for (int K = 0; K < Changes; ++K) D[Rng() % D.size()] = uint8_t(Rng());
        TWendoFaceController B(nullptr);
        TBytesStream S(D);
        try {
            B.LoadFromStream(S);
        } catch (const Exception&) {
            ++Refused;
            EXPECT_EQ(B.Settings()->Count(), 0);
            EXPECT_EQ(B.States()->Count(), 0);
            continue;
        }
        // What loads saves again and loads back the same way.
        TMemoryStream Again;
        B.SaveToStream(Again);
        Again.SetPosition(0);
        TWendoFaceController C(nullptr);
        C.LoadFromStream(Again);
        EXPECT_EQ(C.Settings()->Count(), B.Settings()->Count());
        EXPECT_EQ(C.States()->Count(), B.States()->Count());
    }
    EXPECT_GT(Refused, 100);
}
