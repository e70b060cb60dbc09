// The image picker dropdown end to end through key and mouse messages: picking in the popup's grid
// by keys, clicks and the wheel's hot cell, Escape putting back the image of the opening, the
// value through ItemIndex and ImageIndex with its events, filling from an image list and a folder,
// and the selected image drawn in the edit.
#include "dropdowns/KivImagePickerDropDown.h"
#include "host/rtl/FileUtils.h"
#include "host/rtl/Strings.h"
#include "tests/dropdowns/DropDownTestUtil.h"
#include "tests/support/TempFolder.h"

using namespace DropDownTests;
using namespace TestSupport;

namespace {

// A 16 x 16 image list: image i is a solid square of Colours[i].
const TColor Colours[] = {TColor(0x0000FF), TColor(0x00FF00), TColor(0xFF0000), TColor(0x00FFFF),
                          TColor(0xFF00FF), TColor(0xFFFF00), TColor(0x800080), TColor(0x008080)};

class ImagePickerTest : public DropDownTest {
protected:
    void SetUp() override {
        DropDownTest::SetUp();
        List = std::make_unique<TCustomImageList>(16, 16);
        for (TColor C : Colours) {
            TBitmap B(16, 16);
            B.Canvas()->Brush()->SetColor(C);
            B.Canvas()->FillRect(TRect(0, 0, 16, 16));
            List->Add(&B, nullptr);
        }
    }
    void TearDown() override {
        DropDownTest::TearDown();
        List.reset();
    }
    TKivImagePickerDropDown* Make(TForm* F, int Columns) {
        auto* D = Place<TKivImagePickerDropDown>(F, 10, 10, 120);
        D->Images = List.get();
        D->Columns = Columns;
        D->AddImagesFromImageList();
        D->OnSelect = [this](TObject*) { ++Selects; };
        D->OnChange = [this](TObject*) { ++Changes; };
        D->OnDropUp = [this](TObject*, bool Cancelled) { DropUps.push_back(Cancelled); };
        return D;
    }
    void Focus(TKivImagePickerDropDown* D) {
        D->SetFocus();
        PumpUntilIdle();
    }
    std::unique_ptr<TCustomImageList> List;
    int Selects = 0;
    int Changes = 0;
    std::vector<bool> DropUps;
};

TEST_F(ImagePickerTest, ItemsFromTheImageListAndTheValueThroughBothIndexes) {
    TForm* F = ShownForm();
    auto* D = Make(F, 4);
    ASSERT_EQ(D->Items()->Count(), 8);
    EXPECT_EQ(D->Items()->Items(5)->ImageIndex(), 5);
    EXPECT_FALSE(D->EditorEnabled());
    D->SetImageIndex(3);
    EXPECT_EQ(D->ItemIndex(), 3);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Selects, 1);
    D->SetImageIndex(12);
    EXPECT_EQ(D->ItemIndex(), -1) << "no item has that image";
    EXPECT_EQ(Selects, 2);
    D->SetItemIndex(-3);
    EXPECT_EQ(D->ItemIndex(), -3) << "any value below the count is taken";
    EXPECT_EQ(D->ImageIndex(), -1);
    D->SetItemIndex(8);
    EXPECT_EQ(D->ItemIndex(), -3) << "the count and beyond: nothing";
}

TEST_F(ImagePickerTest, PopupKeysMoveByRowsAndItemsEnterAcceptsEscapeRestores) {
    TForm* F = ShownForm(420, 300);
    auto* D = Make(F, 4);
    D->SetItemIndex(1);
    Selects = 0;
    Focus(D);
    PressKey(VK_DOWN, Alt);
    ASSERT_TRUE(D->DroppedDown());
    EXPECT_EQ(D->Selector()->Columns(), 4);
    PressKey(VK_DOWN);
    EXPECT_EQ(D->ItemIndex(), 5) << "Down moves a whole row of four";
    PressKey(VK_DOWN);
    EXPECT_EQ(D->ItemIndex(), 5) << "from the last row: nothing";
    PressKey(VK_RIGHT);
    EXPECT_EQ(D->ItemIndex(), 6) << "Right moves one item";
    EXPECT_TRUE(D->DroppedDown());
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(D->DroppedDown());
    EXPECT_EQ(D->ItemIndex(), 1) << "the image of the opening comes back";
    ASSERT_EQ(DropUps.size(), 1u);
    EXPECT_TRUE(DropUps[0]);
    PressKey(VK_DOWN, Alt);
    PressKey(VK_END);
    EXPECT_EQ(D->ItemIndex(), 7);
    const int Before = Selects;
    PressKey(VK_RETURN);
    EXPECT_FALSE(D->DroppedDown());
    EXPECT_EQ(D->ItemIndex(), 7);
    EXPECT_EQ(Selects, Before + 1) << "Enter fires OnSelect";
    ASSERT_EQ(DropUps.size(), 2u);
    EXPECT_FALSE(DropUps[1]);
}

TEST_F(ImagePickerTest, WheelMovesTheHotCellAndEnterTakesIt) {
    TForm* F = ShownForm(420, 300);
    auto* D = Make(F, 4);
    Focus(D);
    Click(D->Handle(), POINT{20, 8});   // a click in the non-editable edit opens the popup
    ASSERT_TRUE(D->DroppedDown());
    Wheel(D->Selector()->Panel()->Handle(), POINT{5, 5}, -1);
    Wheel(D->Selector()->Panel()->Handle(), POINT{5, 5}, -1);
    EXPECT_EQ(D->Selector()->ItemHot(), 1);
    EXPECT_EQ(D->ItemIndex(), -1) << "the wheel over the popup only moves the hot cell";
    PressKey(VK_RETURN);
    EXPECT_FALSE(D->DroppedDown());
    EXPECT_EQ(D->ItemIndex(), 1);
    EXPECT_EQ(Selects, 1) << "the hot cell's selection fires it once, Enter not again";
}

TEST_F(ImagePickerTest, AClickOnAnImageChoosesItAndTheEditShowsIt) {
    TForm* F = ShownForm(420, 300);
    auto* D = Make(F, 4);
    Focus(D);
    Click(D->Button()->Handle(), POINT{5, 5});
    ASSERT_TRUE(D->DroppedDown());
    const TRect R = D->Selector()->Items()->Items(6)->ItemRect;
    Click(D->Selector()->Panel()->Handle(), POINT{R.Left + R.Width() / 2, R.Top + R.Height() / 2});
    EXPECT_FALSE(D->DroppedDown());
    EXPECT_EQ(D->ItemIndex(), 6);
    EXPECT_EQ(D->ImageIndex(), 6);
    D->Invalidate();
    D->Update();
    PumpUntilIdle();
    const TRect E = D->GetEditRect();
    EXPECT_EQ(VclTests::ShownColour(D, E.Left + E.Width() / 2, E.Top + E.Height() / 2), VclTests::Rgb(Colours[6]))
        << "the selected image centred in the edit";
    bool Drawn = false;
    D->OnDrawSelectedImage = [&](TObject*, TCanvas* C, TRect R2) {
        Drawn = true;
        C->Brush()->SetColor(TColor(0x123456));
        C->FillRect(R2);
    };
    D->SetItemIndex(-1);
    D->Update();
    PumpUntilIdle();
    EXPECT_TRUE(Drawn) << "the event draws even without a selection";
    EXPECT_EQ(VclTests::ShownColour(D, E.Left + 3, E.Top + 3), VclTests::Rgb(TColor(0x123456)));
}

TEST_F(ImagePickerTest, ClosedKeysMoveTheValue) {
    TForm* F = ShownForm();
    auto* D = Make(F, 4);
    Focus(D);
    PressKey(VK_DOWN);
    EXPECT_EQ(D->ItemIndex(), 0);
    PressKey(VK_DOWN);
    EXPECT_EQ(D->ItemIndex(), 1) << "closed: one item at a time";
    PressKey(VK_END);
    EXPECT_EQ(D->ItemIndex(), 7);
    PressKey(VK_HOME);
    EXPECT_EQ(D->ItemIndex(), 0);
}

TEST_F(ImagePickerTest, FolderFilesBecomeItemsFoldersAndBrokenFilesDoNot) {
    TForm* F = ShownForm();
    auto* D = Place<TKivImagePickerDropDown>(F, 10, 10);
    TTempFolder Dir;
    auto In = [&](const char* Name) { return Utf8ToString((Dir / Name).string()); };
    TBitmap B(8, 8);
    B.Canvas()->Brush()->SetColor(clRed);
    B.Canvas()->FillRect(TRect(0, 0, 8, 8));
    B.SaveToFile(In("a.bmp"));
    B.SaveToFile(In("c.bmp"));
    Dir.WriteFile("b.bmp", "not a bitmap");
    ASSERT_TRUE(ForceDirectories(In("folder.bmp")));
    const int Failed = D->AddImagesFromFolder(In("*.bmp"), true);
    ASSERT_EQ(D->Items()->Count(), 3) << "the folder that matches the mask is no item";
    EXPECT_EQ(Failed, 1);
    EXPECT_EQ(U8(D->Items()->Items(0)->Caption()), "a.bmp");
    EXPECT_EQ(D->Items()->Items(0)->Image()->Width(), 8);
    EXPECT_EQ(U8(D->Items()->Items(1)->Caption()), "b.bmp");
    EXPECT_EQ(D->Items()->Items(1)->Image()->Width(), 0) << "a broken file keeps an empty picture";
    EXPECT_EQ(D->AddImagesFromFolder(In("*.png"), false), 0);
    EXPECT_EQ(D->Items()->Count(), 3) << "a mask that finds nothing adds nothing";
}

}  // namespace
