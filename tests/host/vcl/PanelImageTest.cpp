// Panels (bevels, border, frame, caption, the room aligned children get) and images (where the
// picture goes for every combination of Stretch, Proportional and Center; AutoSize; transparency;
// drawing on the image's canvas).
#include "host/vcl/ExtCtrlsImage.h"
#include "host/vcl/ExtCtrlsPanel.h"
#include "tests/host/vcl/VclTestUtil.h"

using namespace VclTests;
using namespace TestSupport;

namespace {
class PanelImage : public VclTest {
protected:
    TForm* Form = nullptr;
    void SetUp() override {
        VclTest::SetUp();
        Form = MakeForm(400, 300);
        Form->Show();
    }
    TPanel* MakePanel() {
        auto* P = new TPanel(Form);
        P->SetBounds(10, 10, 100, 50);
        P->SetColor(clYellow);
        P->SetParent(Form);
        PumpUntilIdle();
        return P;
    }
    // A 40 x 20 bitmap: red, with a blue 10 x 10 square in its top left corner.
    void Fill(TPicture* Picture, int W = 40, int H = 20) {
        TBitmap B;
        B.SetSize(W, H);
        B.Canvas()->Brush()->SetColor(clRed);
        B.Canvas()->FillRect(TRect(0, 0, W, H));
        B.Canvas()->Brush()->SetColor(clBlue);
        B.Canvas()->FillRect(TRect(0, 0, 10, 10));
        Picture->SetGraphic(&B);
    }
};
}  // namespace

TEST_F(PanelImage, PanelBevelsBorderAndFrame) {
    TPanel* P = MakePanel();
    EXPECT_EQ(P->BevelOuter(), bvRaised);
    EXPECT_EQ(P->BevelInner(), bvNone);
    EXPECT_EQ(P->Alignment(), taCenter);
    EXPECT_TRUE(P->ParentBackground());
    // A raised bevel: light top and left, dark bottom and right (the top right corner is dark).
    EXPECT_EQ(ShownColour(P, 0, 0), Rgb(clBtnHighlight));
    EXPECT_EQ(ShownColour(P, 50, 0), Rgb(clBtnHighlight));
    EXPECT_EQ(ShownColour(P, 0, 25), Rgb(clBtnHighlight));
    EXPECT_EQ(ShownColour(P, 99, 0), Rgb(clBtnShadow));
    EXPECT_EQ(ShownColour(P, 99, 25), Rgb(clBtnShadow));
    EXPECT_EQ(ShownColour(P, 0, 49), Rgb(clBtnShadow));
    EXPECT_EQ(ShownColour(P, 50, 49), Rgb(clBtnShadow));
    EXPECT_EQ(ShownColour(P, 1, 1), Rgb(clYellow));
    // Outer raised, a border of two, inner lowered, each bevel two wide: across row 25.
    P->SetBevelWidth(2);
    P->SetBorderWidth(2);
    P->SetBevelInner(bvLowered);
    PumpUntilIdle();
    const TColor H = clBtnHighlight, S = clBtnShadow, Y = clYellow;
    const std::pair<int, TColor> Row[] = {{0, H}, {1, H}, {2, Y}, {3, Y}, {4, S}, {5, S}, {6, Y},
                                          {93, Y}, {94, H}, {95, H}, {96, Y}, {97, Y}, {98, S}, {99, S}};
    for (const auto& [X, C] : Row) EXPECT_EQ(ShownColour(P, X, 25), Rgb(C)) << X;
    // A frame: the client area shrinks by the sunken edge.
    P->SetBorderStyle(bsSingle);
    PumpUntilIdle();
    EXPECT_EQ(P->ClientRect(), TRect(0, 0, 96, 46));
    P->SetParentBackground(false);
    EXPECT_FALSE(P->ParentBackground());
    EXPECT_FALSE(P->ControlStyle().Contains(csParentBackground));
}

TEST_F(PanelImage, PanelCaptionFollowsAlignment) {
    TPanel* P = MakePanel();
    P->SetBevelOuter(bvNone);
    P->SetCaption(u"MMMM");
    auto InkIn = [&](int From, int To) {
        for (int X = From; X < To; ++X)
            for (int Y = 15; Y < 35; ++Y)
                if (ShownColour(P, X, Y) == Rgb(clWindowText)) return true;
        return false;
    };
    struct TCase {
        TAlignment Alignment;
        bool Left, Middle, Right;
    };
    for (const TCase& C : {TCase{taLeftJustify, true, false, false}, TCase{taCenter, false, true, false},
                           TCase{taRightJustify, false, false, true}}) {
        P->SetAlignment(C.Alignment);
        PumpUntilIdle();
        EXPECT_EQ(InkIn(0, 20), C.Left) << int(C.Alignment);
        EXPECT_EQ(InkIn(45, 55), C.Middle) << int(C.Alignment);
        EXPECT_EQ(InkIn(80, 100), C.Right) << int(C.Alignment);
    }
    EXPECT_FALSE(InkIn(0, 100) && ShownColour(P, 50, 2) == Rgb(clWindowText));   // one line, centred vertically
}

TEST_F(PanelImage, ImageGeometryForStretchProportionalAndCenter) {
    auto* I = new TImage(Form);
    EXPECT_EQ(I->Width(), 105);
    I->SetBounds(10, 10, 100, 100);
    I->SetParent(Form);
    struct TCase {
        int W, H;
        bool Stretch, Proportional, Center;
        TRect Dest;
    };
    const TCase Cases[] = {
        {40, 20, false, false, false, TRect(0, 0, 40, 20)},
        {40, 20, false, false, true, TRect(30, 40, 70, 60)},
        {40, 20, true, false, false, TRect(0, 0, 100, 100)},
        {40, 20, true, true, false, TRect(0, 0, 100, 50)},
        {40, 20, true, true, true, TRect(0, 25, 100, 75)},
        {40, 20, false, true, false, TRect(0, 0, 40, 20)},       // proportional alone never enlarges
        {400, 100, false, true, false, TRect(0, 0, 100, 25)},    // but shrinks
        {400, 100, false, false, false, TRect(0, 0, 400, 100)},
        {20, 40, true, true, false, TRect(0, 0, 50, 100)},
        {30, 90, false, true, true, TRect(35, 5, 65, 95)},   // fits: only centred
        {30, 150, false, true, true, TRect(40, 0, 60, 100)},
        {30, 30, true, true, false, TRect(0, 0, 100, 100)},
    };
    for (const TCase& C : Cases) {
        Fill(I->Picture(), C.W, C.H);
        I->SetStretch(C.Stretch);
        I->SetProportional(C.Proportional);
        I->SetCenter(C.Center);
        EXPECT_EQ(I->DestRect(), C.Dest) << C.W << "x" << C.H << " stretch " << C.Stretch << " proportional "
                                         << C.Proportional << " center " << C.Center;
    }
    // What is shown: the picture stretched to 100 x 100 puts the blue square over 25 x 50.
    Fill(I->Picture());
    I->SetProportional(false);
    I->SetCenter(false);
    I->SetStretch(true);
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(I, 10, 10), Rgb(clBlue));
    EXPECT_EQ(ShownColour(I, 10, 60), Rgb(clRed));
    EXPECT_EQ(ShownColour(I, 30, 10), Rgb(clRed));
    EXPECT_EQ(ShownColour(I, 99, 99), Rgb(clRed));
    // Natural size: the rest of the control shows the form.
    I->SetStretch(false);
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(I, 5, 5), Rgb(clBlue));
    EXPECT_EQ(ShownColour(I, 35, 15), Rgb(clRed));
    EXPECT_EQ(ShownColour(I, 60, 60), Rgb(clBtnFace));
    EXPECT_FALSE(I->ControlStyle().Contains(csOpaque));
    // Transparent: the colour of the bottom left pixel lets the form through.
    I->SetTransparent(true);
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(I, 35, 15), Rgb(clBtnFace));
    EXPECT_EQ(ShownColour(I, 5, 5), Rgb(clBlue));
    // AutoSize takes the picture's size.
    I->SetAutoSize(true);
    EXPECT_EQ(I->Width(), 40);
    EXPECT_EQ(I->Height(), 20);
    Fill(I->Picture(), 64, 32);
    EXPECT_EQ(I->Width(), 64);
}

TEST_F(PanelImage, ImageCanvasDrawsOnItsBitmap) {
    auto* I = new TImage(Form);
    I->SetBounds(10, 10, 60, 30);
    I->SetParent(Form);
    EXPECT_EQ(I->Picture()->Graphic(), nullptr);
    TCanvas* C = I->Canvas();   // an empty picture becomes a bitmap of the control's size
    ASSERT_NE(dynamic_cast<TBitmap*>(I->Picture()->Graphic()), nullptr);
    EXPECT_EQ(I->Picture()->Width(), 60);
    EXPECT_EQ(I->Picture()->Height(), 30);
    C->Brush()->SetColor(clLime);
    C->FillRect(TRect(0, 0, 60, 30));
    C->Brush()->SetColor(clNavy);
    C->FillRect(TRect(20, 10, 30, 20));
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(I, 25, 15), Rgb(clNavy));
    EXPECT_EQ(ShownColour(I, 5, 5), Rgb(clLime));
    EXPECT_TRUE(I->ControlStyle().Contains(csOpaque));
    // Only a bitmap has a canvas to draw on.
    TIcon Icon;
    I->Picture()->SetIcon(&Icon);
    try {
        I->Canvas();
        ADD_FAILURE() << "no error";
    } catch (EInvalidOperation& E) {
        EXPECT_EQ(E.Message(), u"Can only modify an image if it contains a bitmap");
    }
}

TEST_F(PanelImage, AlignedChildrenStayInsideBorderAndBevels) {
    TPanel* P = MakePanel();
    P->SetBevelWidth(2);
    P->SetBorderWidth(3);
    P->SetBevelInner(bvLowered);   // outer raised + border + inner lowered: 2 + 3 + 2 on each side
    auto* Top = new TPanel(Form);
    Top->SetHeight(10);
    Top->SetParent(P);
    Top->SetAlign(alTop);
    auto* Rest = new TPanel(Form);
    Rest->SetParent(P);
    Rest->SetAlign(alClient);
    PumpUntilIdle();
    EXPECT_EQ(Top->BoundsRect(), TRect(7, 7, 93, 17));
    EXPECT_EQ(Rest->BoundsRect(), TRect(7, 17, 93, 43));
}
