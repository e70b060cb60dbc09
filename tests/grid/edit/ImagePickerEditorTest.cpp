// The image picker over a cell with the grid's image list: the popup shows the list's images,
// the chosen image's index is written back (the cell's image, or the index as the text of a
// data-image cell) with one undo step, and Escape writes nothing.
#include <memory>
#include "grid/edit/KivGridDropDownEditors.h"
#include "host/vcl/ImgList.h"
#include "tests/grid/edit/EditTestUtil.h"
#include "tests/host/vcl/VclTestUtil.h"

using namespace EditTests;
using namespace TestSupport;

namespace {

// Image i of the list is a solid square of Colours[i].
const TColor Colours[] = {TColor(0x0000FF), TColor(0x00FF00), TColor(0xFF0000), TColor(0x00FFFF),
                          TColor(0xFF00FF), TColor(0xFFFF00)};
constexpr int ImageCount = int(std::size(Colours));

class ImagePickerEditor : public EditFixture {
protected:
    std::unique_ptr<TCustomImageList> List;
    void SetUp() override {
        EditFixture::SetUp();
        Kind = edImagePickerDropDown;
        List = std::make_unique<TCustomImageList>(16, 16);
        for (TColor C : Colours) {
            TBitmap B(16, 16);
            B.Canvas()->Brush()->SetColor(C);
            B.Canvas()->FillRect(TRect(0, 0, 16, 16));
            List->Add(&B, nullptr);
        }
        Grid->SetGridImages(List.get());
        Grid->AddImageIdx(2, 3, 1, haLeft, vaTop);
        Grid->SetCells(2, 4, u"4");
        Grid->AddDataImage(2, 4, 4, haLeft, vaTop);
    }
    void TearDown() override {
        EditFixture::TearDown();
        List.reset();
    }
    TGridImageDropDown* Picker() { return Grid->ImagePickerDropDown(); }
    int ImageOf(int c, int r) {
        int I = -2;
        Grid->GetImageIdx(c, r, I);
        return I;
    }
    uint32_t EditColour() {
        TGridImageDropDown* P = Picker();
        P->Invalidate();
        P->Update();
        PumpUntilIdle();
        const TRect E = P->GetEditRect();
        return VclTests::ShownColour(P, E.Left + E.Width() / 2, E.Top + E.Height() / 2);
    }
    // Opens the popup with Alt+Down and checks that every image of the list is shown in it.
    void DropAndCheckImages() {
        Key(VK_DOWN, Alt);
        PumpUntilIdle();
        TGridImageDropDown* P = Picker();
        ASSERT_TRUE(P->DroppedDown());
        ASSERT_EQ(P->Selector()->Items()->Count(), ImageCount);
        for (int I = 0; I < ImageCount; ++I) {
            const TRect R = P->Selector()->Items()->Items(I)->ItemRect;
            ASSERT_GT(R.Width(), 0) << I;
            EXPECT_EQ(VclTests::ShownColour(P->Selector()->Panel(), R.Left + R.Width() / 2, R.Top + R.Height() / 2),
                      VclTests::Rgb(Colours[I]))
                << "image " << I << " in the popup";
        }
    }
};

}  // namespace

TEST_F(ImagePickerEditor, OpensOnTheCellsImageAndWritesTheChosenOne) {
    Go(2, 3);
    Key(VK_F2);
    PumpUntilIdle();
    ASSERT_TRUE(Grid->EditMode);
    ASSERT_EQ(FocusControl(), Picker());
    EXPECT_EQ(Picker()->Items()->Count(), ImageCount) << "one item per image of the grid's list";
    EXPECT_EQ(Picker()->ImageIndex(), 1);
    EXPECT_EQ(EditColour(), VclTests::Rgb(Colours[1])) << "the cell's image shown in the editor";
    DropAndCheckImages();
    // Right moves to the next image; Return takes it and ends the edit.
    Key(VK_RIGHT);
    EXPECT_EQ(Picker()->ImageIndex(), 2);
    Key(VK_RETURN);
    PumpUntilIdle();
    EXPECT_FALSE(Grid->EditMode) << Joined();
    EXPECT_EQ(ImageOf(2, 3), 2);
    EXPECT_EQ(Text(2, 3), "2,3") << "the text of an image-list cell stays";
    EXPECT_EQ(std::count(Events.begin(), Events.end(), "editingdone"), 1) << Joined();
    EXPECT_EQ(FocusControl(), Grid);
}

TEST_F(ImagePickerEditor, EscapeWritesNothing) {
    Go(2, 3);
    Key(VK_F2);
    PumpUntilIdle();
    ASSERT_TRUE(Grid->EditMode);
    DropAndCheckImages();
    Key(VK_END);
    EXPECT_EQ(Picker()->ImageIndex(), ImageCount - 1);
    // The first Escape closes the popup on the image of the opening, the second ends the edit.
    Key(VK_ESCAPE);
    PumpUntilIdle();
    EXPECT_FALSE(Picker()->DroppedDown());
    EXPECT_EQ(Picker()->ImageIndex(), 1);
    ASSERT_TRUE(Grid->EditMode);
    Key(VK_ESCAPE);
    PumpUntilIdle();
    EXPECT_FALSE(Grid->EditMode);
    EXPECT_EQ(FocusControl(), Grid);
    EXPECT_EQ(ImageOf(2, 3), 1);
    EXPECT_EQ(Text(2, 3), "2,3");
    EXPECT_EQ(Undo->Count(), 0);
    for (const auto& E : Events) EXPECT_NE(E.rfind("changed", 0), 0u) << Joined();
}

TEST_F(ImagePickerEditor, ADataImageCellGetsTheIndexAsText) {
    int Selected = -1;
    Grid->OnImageSelected = [&](TObject*, int C, int R, int& I) {
        Events.push_back("imageselected " + std::to_string(C) + "," + std::to_string(R) + " " + std::to_string(I));
        Selected = I;
    };
    Go(2, 4);
    Key(VK_F2);
    PumpUntilIdle();
    ASSERT_TRUE(Grid->EditMode);
    EXPECT_EQ(Picker()->ImageIndex(), 4) << "opened on the index the cell's text holds";
    EXPECT_EQ(EditColour(), VclTests::Rgb(Colours[4]));
    DropAndCheckImages();
    // A click on an image takes it.
    const TRect R = Picker()->Selector()->Items()->Items(0)->ItemRect;
    TestSupport::Click(Picker()->Selector()->Panel()->Handle(), POINT{R.Left + R.Width() / 2, R.Top + R.Height() / 2});
    PumpUntilIdle();
    EXPECT_FALSE(Picker()->DroppedDown());
    EXPECT_EQ(Picker()->ImageIndex(), 0);
    Key(VK_RETURN);
    PumpUntilIdle();
    EXPECT_FALSE(Grid->EditMode) << Joined();
    EXPECT_EQ(Selected, 0) << Joined();
    EXPECT_EQ(Text(2, 4), "0");
    EXPECT_EQ(Undo->Count(), 1);
    // OnImageSelected may change the index that is written.
    Grid->OnImageSelected = [](TObject*, int, int, int& I) { I = 3; };
    Key(VK_F2);
    Key(VK_RETURN);
    PumpUntilIdle();
    EXPECT_EQ(Text(2, 4), "3");
}
