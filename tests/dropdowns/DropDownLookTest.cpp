// Colour styles, the drop button, the popup's header and footer and their buttons, on screen.
#include "dropdowns/KivHeaderFooter.h"
#include "tests/dropdowns/DropDownTestUtil.h"
#include "host/win/UxTheme.h"
#include "tests/host/vcl/ThemeTestUtil.h"

using namespace DropDownTests;
using namespace TestSupport;
using VclTests::Rgb;
using VclTests::ShownColour;

namespace {

int Distance(uint32_t A, uint32_t B) {
    int D = 0;
    for (int Shift = 0; Shift < 24; Shift += 8) D = std::max(D, std::abs(int((A >> Shift) & 0xFF) - int((B >> Shift) & 0xFF)));
    return D;
}

TEST(DropDownRoutines, GradientBandsBlendAndScale) {
    TBitmap B;
    B.SetWidth(12);
    B.SetHeight(4);
    B.Canvas()->Brush()->SetColor(0x00FF00);
    B.Canvas()->FillRect(TRect(0, 0, 12, 4));
    DrawGradient(B.Canvas(), 0x000000, 0xFFFFFF, 2, TRect(0, 0, 10, 4), true);
    EXPECT_EQ(B.Canvas()->Pixels(0, 1), TColor(0x000000));
    EXPECT_EQ(B.Canvas()->Pixels(3, 1), TColor(0x000000));
    EXPECT_EQ(B.Canvas()->Pixels(5, 1), TColor(0x808080));
    EXPECT_EQ(B.Canvas()->Pixels(9, 1), TColor(0x00FF00)) << "the last column stays unpainted";
    EXPECT_EQ(BlendColor(0x0000FF, 0xFF0000, 25), TColor(0xBF0040));
    EXPECT_EQ(ScaleColor(0xF5F0E1, -10, -10, 0), TColor(0xF5D8CA));
    EXPECT_EQ(GetTextSize(B.Canvas(), u""), TSize(0, 0));
    EXPECT_EQ(U8(EllipsisText(B.Canvas(), u"ab", 500, true)), "ab");
    EXPECT_EQ(GetNumberKind(u"-"), 0);
    EXPECT_EQ(GetNumberKind(u"1,234.5"), 1);
    EXPECT_EQ(GetNumberKind(u"1F"), 5);
    EXPECT_EQ(GetNumberKind(u""), 2);
}

TEST_F(DropDownTest, ANewDropdownHasTheLunaLookAndCustomChangesOnlyTheStyle) {
    TForm* F = ShownForm();
    auto* D = Place<TKivCustomDropDown>(F, 10, 10);
    EXPECT_EQ(D->DropDownColor, TColor(0xF3E5DA));
    EXPECT_EQ(D->DropDownColorTo, TColor(0xF0DED0));
    EXPECT_EQ(D->DropDownHeader()->Color, TColor(0xFFEFE3));
    EXPECT_EQ(D->DropDownHeader()->ColorTo, TColor(0xFFD2AF));
    EXPECT_EQ(D->DropDownHeader()->Font()->Color(), TColor(0x723708));
    EXPECT_EQ(D->ButtonAppearance()->Color(), TColor(0xFFEFE3));
    EXPECT_EQ(D->ButtonAppearance()->ColorTo(), TColor(0xFFDDC4));
    EXPECT_EQ(D->SelectionColor, TColor(0xD7FFFD));
    D->SetComponentStyle(tsCustom);
    EXPECT_EQ(D->GetComponentStyle(), tsCustom);
    EXPECT_EQ(D->DropDownHeader()->Color, TColor(0xFFEFE3));
    D->SetComponentStyle(tsWindowsVista);
    EXPECT_EQ(D->ButtonAppearance()->BorderColorChecked(), TColor(0xEDF9AB)) << "kept to the colour bits";
    EXPECT_EQ(D->DropDownFooter()->Color, TColor(0xFFFAF0));
    D->SetSelectionColorStyle(scWindows7);
    EXPECT_EQ(D->SelectionColorTo, TColor(0xFCDBC1));
}

TEST_F(DropDownTest, HeaderAndFooterShowTheirStyleColoursAndBorderLinesInEveryStyle) {
    TForm* F = ShownForm();
    auto* D = Place<TProbeDropDown>(F, 10, 10);
    for (int S = 0; S <= int(tsOffice2010Black); ++S) {
        if (S == int(tsCustom)) continue;
        SCOPED_TRACE(S);
        D->SetComponentStyle(TQarnStyle(S));
        D->ShowDropDown();
        PumpUntilIdle();
        TKivHeader* H = D->DropDownForm()->Header();
        TKivFooter* Ft = D->DropDownForm()->Footer();
        ASSERT_TRUE(H && Ft);
        const THeaderAppearance* A = D->DropDownHeader();
        const int Mid = H->Width() / 3;
        EXPECT_LE(Distance(ShownColour(H, Mid, 2), Rgb(A->Color)), 16);
        EXPECT_LE(Distance(ShownColour(H, Mid, H->Height() - 4), Rgb(A->ColorTo)), 16);
        if (A->BorderColor != clNone) {
            EXPECT_EQ(ShownColour(H, Mid, H->Height() - 1), Rgb(A->BorderColor));
        }
        const THeaderAppearance* FA = D->DropDownFooter();
        if (FA->BorderColor != clNone) {
            EXPECT_EQ(ShownColour(Ft, Mid, 0), Rgb(FA->BorderColor));
        }
        EXPECT_LE(Distance(ShownColour(Ft, Mid, 3), Rgb(FA->Color)), 24);
        // The popup's own fill shows around the hosted control's edge only through the border.
        if (D->DropDownBorderColor != clNone) {
            EXPECT_EQ(ShownColour(D->DropDownForm(), 0, D->DropDownForm()->Height() / 2), Rgb(D->DropDownBorderColor));
        }
        D->HideDropDown(false);
    }
}

TEST_F(DropDownTest, DropButtonDrawsTheArrowAndFollowsColourTonesWhenHotAndPressed) {
    VclTests::TClassicLook Classic;   // the classic face and arrow before the tones
    TForm* F = ShownForm();
    auto* D = Place<TProbeDropDown>(F, 10, 10);
    PumpUntilIdle();
    TDropDownEditButton* B = D->Button();
    EXPECT_EQ(ShownColour(B, 8, 8), 0x000000u) << "the arrow";
    EXPECT_EQ(ShownColour(B, 4, 13), Rgb(clBtnFace));
    TColorTones T;
    T.Background = {0x112233, 0x445566, 0xFFFFFF};
    T.Hover = {0x00CCFF, clNone, 0x000080};
    T.Selected = {0x0080FF, clNone, 0x800000};
    D->SetColorTones(T);
    PumpUntilIdle();
    EXPECT_EQ(D->BorderColor(), TColor(0x445566));
    EXPECT_EQ(ShownColour(B, 4, 13), Rgb(0x112233));
    EXPECT_EQ(ShownColour(B, 8, 8), 0xFFFFFFu);
    MouseMove(B->Handle(), POINT{4, 13});
    EXPECT_EQ(ShownColour(B, 4, 13), Rgb(0x00CCFF));
    EXPECT_EQ(ShownColour(B, 8, 8), Rgb(0x000080));
    MouseDown(B->Handle(), POINT{4, 13});
    EXPECT_EQ(ShownColour(B, 4, 13), Rgb(0x0080FF));
    MouseUp(B->Handle(), POINT{4, 13});
    EXPECT_TRUE(D->DroppedDown());
}

// The drop button in the themed look: the visual style's combo-box button, one pixel in from the
// left, in the normal, hot, pressed and disabled states, pixel for pixel as the style draws it.
TEST_F(DropDownTest, ThemedDropButtonIsTheVisualStylesComboButtonInEachState) {
    VclTests::TThemedLook Themed;
    TForm* F = ShownForm();
    auto* D = Place<TProbeDropDown>(F, 10, 10);
    PumpUntilIdle();
    TDropDownEditButton* B = D->Button();
    auto Expect = [&](int State, const char* What) {
        SCOPED_TRACE(What);
        ASSERT_EQ(B->Button()->ThemeState(), State);
        TBitmap Ref;
        Ref.SetWidth(B->Width());
        Ref.SetHeight(B->Height());
        HTHEME Theme = OpenThemeData(B->Handle(), u"combobox");
        ASSERT_NE(Theme, nullptr);
        RECT R{1, 0, B->Width(), B->Height()};
        ASSERT_EQ(DrawThemeBackground(Theme, Ref.Canvas()->Handle(), 1, State, &R, nullptr), HRESULT(0));
        CloseThemeData(Theme);
        int Checked = 0, NotFace = 0;
        for (int Y = 2; Y < B->Height() - 2; Y += 2)
            for (int X = 3; X < B->Width() - 2; X += 2) {
                const uint32_t Want = Rgb(TColor(Ref.Canvas()->Pixels(X, Y)));
                ASSERT_EQ(ShownColour(B, X, Y), Want) << X << "," << Y;
                ++Checked;
                if (Want != Rgb(clBtnFace)) ++NotFace;
            }
        EXPECT_GT(Checked, 40);
        EXPECT_GT(NotFace, 0) << "the style draws a picture of its own, not the classic face";
    };
    Expect(1, "normal");
    MouseMove(B->Handle(), POINT{4, 8});
    Expect(2, "hot");
    MouseDown(B->Handle(), POINT{4, 8});
    Expect(3, "pressed");
    MouseUp(B->Handle(), POINT{4, 8});
    D->HideDropDown(true);
    D->SetReadOnly(true);
    B->Invalidate();
    PumpUntilIdle();
    Expect(4, "read-only: drawn disabled");
    D->SetReadOnly(false);
    {
        VclTests::TClassicLook Classic;
        B->Invalidate();
        PumpUntilIdle();
        EXPECT_EQ(ShownColour(B, 8, 8), 0x000000u) << "the classic arrow once themes are off";
        EXPECT_EQ(ShownColour(B, 4, 13), Rgb(clBtnFace));
    }
}

TEST_F(DropDownTest, HeaderButtonsStandFromTheRightAndFireTheirEventsFooterButtonsCloseByModalResult) {
    TForm* F = ShownForm();
    auto* D = Place<TProbeDropDown>(F, 10, 10, 260);
    D->SetDropDownWidth(260);
    auto* B0 = D->DropDownHeader()->Buttons()->Add();
    B0->SetCaption(u"One");
    auto* B1 = D->DropDownHeader()->Buttons()->Add();
    B1->SetCaption(u"Two");
    B1->SetHeight(40);
    auto* Cancel = D->DropDownFooter()->Buttons()->Add();
    Cancel->SetCaption(u"Cancel");
    Cancel->ModalResult = mrCancel;
    auto* Retry = D->DropDownFooter()->Buttons()->Add();
    Retry->SetCaption(u"Retry");
    Retry->ModalResult = mrRetry;
    std::vector<std::string> Events;
    D->OnDropDownHeaderButtonClick = [&](TObject*, int I) { Events.push_back("header " + std::to_string(I)); };
    D->OnDropDownFooterButtonClick = [&](TObject*, int I) { Events.push_back("footer " + std::to_string(I)); };
    D->OnDropUp = [&](TObject*, bool C) { Events.push_back(C ? "cancelled" : "accepted"); };
    D->SetText(u"before");
    D->ShowDropDown();
    PumpUntilIdle();
    TKivHeader* H = D->DropDownForm()->Header();
    ASSERT_EQ(H->ButtonCount(), 2);
    const TRect Area = H->ButtonArea();
    EXPECT_EQ(H->ButtonAt(0)->Left() + H->ButtonAt(0)->Width(), Area.Right) << "the first stands rightmost";
    EXPECT_EQ(H->ButtonAt(1)->Left() + H->ButtonAt(1)->Width(), H->ButtonAt(0)->Left());
    EXPECT_EQ(H->ButtonAt(1)->Height(), Area.Height()) << "a taller item is cut to the button area";
    EXPECT_EQ(Area.Height(), 17);
    Click(H->ButtonAt(1)->Handle(), POINT{3, 3});
    EXPECT_TRUE(D->DroppedDown());
    TKivFooter* Ft = D->DropDownForm()->Footer();
    D->SetRawText(u"changed");
    Click(Ft->ButtonAt(1)->Handle(), POINT{3, 3});
    EXPECT_TRUE(D->DroppedDown()) << "a retry button only reports";
    Click(Ft->ButtonAt(0)->Handle(), POINT{3, 3});
    EXPECT_FALSE(D->DroppedDown());
    EXPECT_EQ(U8(D->GetText()), "before");
    EXPECT_EQ(Events, (std::vector<std::string>{"header 1", "footer 1", "cancelled", "footer 0"}));
}

TEST(DbgList, AccessPastTheEndNamesTheAccessAndAssignCopiesInOrder) {
    int A = 1, B = 2, C = 3;
    TDbgList L;
    L.Add(&A);
    L.Add(&B);
    EXPECT_EQ(L.GetItemsEx(1), &B);
    L.SetItemsEx(1, &C);
    EXPECT_EQ(L.GetItemsEx(1), &C);
    const auto Message = [](auto&& Access) {
        try {
            Access();
        } catch (const Exception& E) {
            return StringToUtf8(E.Message());
        }
        return std::string("no error");
    };
    EXPECT_EQ(Message([&] { L.GetItemsEx(2); }), "Index out of bounds in list read access");
    EXPECT_EQ(Message([&] { L.SetItemsEx(2, &A); }), "Index out of bounds in list write access");
    TList Other;
    Other.Add(&C);
    Other.Add(&A);
    Other.Add(&B);
    L.AssignList(&Other);
    ASSERT_EQ(L.Count(), 3);
    EXPECT_EQ(L.GetItemsEx(0), &C);
    EXPECT_EQ(L.GetItemsEx(2), &B);
}

TEST_F(DropDownTest, UpdatingTheButtonsTakesTheItemsTextsImagesAndStates) {
    TForm* F = ShownForm();
    auto* D = Place<TProbeDropDown>(F, 10, 10, 260);
    D->SetDropDownWidth(260);
    D->DropDownHeader()->Buttons()->Add()->SetCaption(u"One");
    D->DropDownHeader()->Buttons()->Add()->SetCaption(u"Two");
    D->ShowDropDown();
    PumpUntilIdle();
    // The strip's own (protected) update, reached through its member pointer.
    struct TOpenStrip : TKivHeader {
        using TKivStrip::UpdateButtons;
    };
    const auto UpdateButtons = &TOpenStrip::UpdateButtons;
    TKivHeader* H = D->DropDownForm()->Header();
    ASSERT_EQ(H->ButtonCount(), 2);
    D->DropDownHeader()->Buttons()->Items(1)->ImageIndex = 4;
    TKivButton* Second = H->ButtonAt(1);
    Second->SetCaption(u"stale");
    Second->Appearance = nullptr;
    Second->Images = nullptr;
    Second->SetEnabled(false);
    Second->SetBounds(0, 0, Second->Width(), Second->Height());
    (H->*UpdateButtons)();
    EXPECT_EQ(U8(Second->Caption()), "Two");
    EXPECT_EQ(Second->ImageIndex, 4);
    EXPECT_TRUE(Second->Enabled());
    EXPECT_EQ(Second->Appearance, D->ButtonAppearance());
    EXPECT_EQ(Second->Images, H->Images);
    EXPECT_EQ(H->ButtonAt(1)->Left() + H->ButtonAt(1)->Width(), H->ButtonAt(0)->Left()) << "arranged again";
    D->HideDropDown(true);
}

TEST_F(DropDownTest, AStripWithItsOwnBackgroundEventPaintsNothingElseAndTheGripReactsInItsCornerOnly) {
    TForm* F = ShownForm();
    auto* D = Place<TProbeDropDown>(F, 10, 10);
    int Draws = 0;
    D->OnDrawHeader = [&](TObject* Sender, TCanvas* C, TRect R) {
        ++Draws;
        EXPECT_NE(dynamic_cast<TKivHeader*>(Sender), nullptr) << "the strip is the sender";
        C->Brush()->SetColor(0x00FF00);
        C->FillRect(R);
    };
    D->ShowDropDown();
    PumpUntilIdle();
    TKivHeader* H = D->DropDownForm()->Header();
    EXPECT_GT(Draws, 0);
    EXPECT_EQ(ShownColour(H, 2, H->Height() - 1), 0x00FF00u) << "no border line over it";
    TKivFooter* Ft = D->DropDownForm()->Footer();
    EXPECT_TRUE(Ft->InGrip(Ft->Width() - 11, Ft->Height() - 14));
    EXPECT_FALSE(Ft->InGrip(Ft->Width() - 12, Ft->Height() - 14));
    EXPECT_FALSE(Ft->InGrip(Ft->Width() - 11, Ft->Height() - 15));
    D->DropDownSizeable = false;
    D->HideDropDown(false);
    D->ShowDropDown();
    EXPECT_FALSE(Ft->InGrip(Ft->Width() - 2, Ft->Height() - 2));
}

TEST_F(DropDownTest, DraggingTheFooterGripSizesThePopupAndTheNextOpeningKeepsTheSize) {
    TForm* F = ShownForm();
    auto* D = Place<TProbeDropDown>(F, 10, 10);
    D->ShowDropDown();
    PumpUntilIdle();
    TKivFooter* Ft = D->DropDownForm()->Footer();
    const int W = D->DropDownForm()->Width(), H = D->DropDownForm()->Height();
    const POINT Grip{Ft->Width() - 4, Ft->Height() - 4};
    MouseDown(Ft->Handle(), Grip);
    MouseMove(Ft->Handle(), POINT{Grip.X + 30, Grip.Y + 20});
    MouseUp(Ft->Handle(), POINT{Grip.X + 30, Grip.Y + 20});
    EXPECT_EQ(D->DropDownForm()->Width(), W + 30);
    EXPECT_EQ(D->DropDownForm()->Height(), H + 20);
    EXPECT_TRUE(D->DroppedDown());
    D->HideDropDown(false);
    D->ShowDropDown();
    EXPECT_EQ(D->DropDownForm()->Width(), W + 30);
    EXPECT_EQ(D->DropDownForm()->Height(), H + 20);
}

TEST(DropDownAppearance, OnlyVisibleAndButtonWidthsReportChangesAndOtherKindsAreIgnored) {
    THeaderAppearance H(nullptr);
    TFooterAppearance Fo(nullptr);
    int Changes = 0, ButtonChanges = 0;
    H.OnChange = [&](TObject*) { ++Changes; };
    H.OnButtonsChanged = [&](TObject*) { ++ButtonChanges; };
    H.SetVisible(true);
    EXPECT_EQ(Changes, 0);
    H.SetVisible(false);
    EXPECT_EQ(Changes, 1);
    auto* B = H.Buttons()->Add();
    B->SetHeight(30);
    EXPECT_EQ(ButtonChanges, 0);
    B->SetWidth(30);
    EXPECT_EQ(ButtonChanges, 1);
    Fo.Color = 0x123456;
    H.Assign(&Fo);
    EXPECT_NE(H.Color, TColor(0x123456));
}
}  // namespace
