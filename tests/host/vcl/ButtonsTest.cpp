// Buttons, check boxes, radio buttons, labels and speed buttons: clicks by mouse and keys, the
// default and cancel buttons of a modal form, groups, accelerators and what is drawn.
#include "host/vcl/Buttons.h"
#include "host/vcl/ExtCtrls.h"
#include "tests/host/vcl/StdCtrlsTestUtil.h"
#include "tests/host/vcl/ThemeTestUtil.h"

using namespace VclTests;
using namespace TestSupport;
using namespace StdCtrlsTests;

namespace {

class Buttons : public VclTest {};

// A form with an edit, an OK button (Default, mrOk) and a Cancel button (Cancel, mrCancel).
struct TDialog {
    TForm* Form;
    TEdit* Edit;
    ::TButton* Ok;
    ::TButton* Cancel;
};

TDialog MakeDialog(VclTest* Test, TForm* Form) {
    (void)Test;
    TDialog D{Form, nullptr, nullptr, nullptr};
    D.Edit = Place<TEdit>(Form, 10, 10, 150, 21);
    D.Ok = Place<::TButton>(Form, 10, 50, 75, 25, u"OK");
    D.Ok->SetDefault(true);
    D.Ok->SetModalResult(mrOk);
    D.Cancel = Place<::TButton>(Form, 95, 50, 75, 25, u"Cancel");
    D.Cancel->SetCancel(true);
    D.Cancel->SetModalResult(mrCancel);
    return D;
}

}  // namespace

TEST_F(Buttons, ReturnAndEscapeCloseAModalFormThroughTheDefaultAndCancelButtons) {
    struct TCase {
        const char* Name;
        WORD Key;
        bool FocusCancel;
        TModalResult Expected;
    };
    const TCase Cases[] = {
        {"return clicks the default button", VK_RETURN, false, mrOk},
        {"escape clicks the cancel button", VK_ESCAPE, false, mrCancel},
        {"return clicks the focused button instead", VK_RETURN, true, mrCancel},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TForm* Form = MakeForm(200, 100);
        TDialog D = MakeDialog(this, Form);
        int OkClicks = 0;
        D.Ok->OnClick = [&OkClicks](TObject*) { ++OkClicks; };
        // Once the modal loop runs, the key arrives.
        TTimer Later(nullptr);
        Later.SetInterval(10);
        Later.OnTimer = [&](TObject*) {
            Later.SetEnabled(false);
            if (C.FocusCancel) D.Cancel->SetFocus();
            else D.Edit->SetFocus();
            KeyDown(C.Key, 0, String(), false);
            KeyUp(C.Key, 0, false);
        };
        EXPECT_EQ(Form->ShowModal(), C.Expected);
        EXPECT_FALSE(Form->Visible());
        EXPECT_EQ(OkClicks, C.Expected == mrOk ? 1 : 0);
        EXPECT_EQ(D.Edit->Text(), u"");   // the key never reached the edit
    }
}

TEST_F(Buttons, AButtonClickedWithTheMouseOrSpaceClicksOnceAndTakesTheFocus) {
    TForm* Form = MakeForm(200, 100);
    TDialog D = MakeDialog(this, Form);
    int Clicks = 0;
    D.Cancel->OnClick = [&Clicks](TObject*) { ++Clicks; };
    Form->Show();
    D.Edit->SetFocus();
    PumpUntilIdle();
    EXPECT_TRUE(GetWindowLongPtrW(D.Ok->Handle(), GWL_STYLE) & BS_DEFPUSHBUTTON);
    // Pressed and dragged off: no click.
    MouseDown(D.Cancel->Handle(), POINT{10, 10});
    EXPECT_TRUE(D.Cancel->Focused());
    EXPECT_TRUE(SendMessageW(D.Cancel->Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED);
    MouseMove(D.Cancel->Handle(), POINT{-20, 10});
    EXPECT_FALSE(SendMessageW(D.Cancel->Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED);
    MouseUp(D.Cancel->Handle(), POINT{-20, 10});
    EXPECT_EQ(Clicks, 0);
    // With the focus on another button the default button looks ordinary.
    EXPECT_FALSE(GetWindowLongPtrW(D.Ok->Handle(), GWL_STYLE) & BS_DEFPUSHBUTTON);
    EXPECT_TRUE(GetWindowLongPtrW(D.Cancel->Handle(), GWL_STYLE) & BS_DEFPUSHBUTTON);
    Click(D.Cancel->Handle(), POINT{10, 10});
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Form->ModalResult(), mrCancel);
    PressKey(VK_SPACE);
    EXPECT_EQ(Clicks, 2);
    SendMessageW(D.Cancel->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(Clicks, 3);
    D.Cancel->SetEnabled(false);
    SendMessageW(D.Cancel->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(Clicks, 3);
    // The focus back on the edit: the default button is the default again.
    D.Edit->SetFocus();
    EXPECT_TRUE(GetWindowLongPtrW(D.Ok->Handle(), GWL_STYLE) & BS_DEFPUSHBUTTON);
    EXPECT_EQ(SendMessageW(D.Ok->Handle(), WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

TEST_F(Buttons, CheckBoxesCycleThroughTheirStates) {
    TForm* Form = MakeForm(200, 100);
    auto* Box = Place<TCheckBox>(Form, 10, 10, 120, 17, u"Keep");
    int Clicks = 0;
    Box->OnClick = [&Clicks](TObject*) { ++Clicks; };
    Form->Show();
    PumpUntilIdle();
    struct TStep {
        const char* How;
        TCheckBoxState Expected;
    };
    const TStep Steps[] = {{"click", cbChecked}, {"space", cbUnchecked}, {"allow grayed", cbGrayed},
                           {"click", cbChecked}, {"click", cbUnchecked}};
    for (const TStep& S : Steps) {
        SCOPED_TRACE(S.How);
        if (std::string(S.How) == "allow grayed") {
            Box->SetAllowGrayed(true);
            Click(Box->Handle(), POINT{5, 8});
        } else if (std::string(S.How) == "space") {
            PressKey(VK_SPACE);
        } else {
            Click(Box->Handle(), POINT{5, 8});
        }
        EXPECT_EQ(Box->State(), S.Expected);
        EXPECT_EQ(SendMessageW(Box->Handle(), BM_GETCHECK, 0, 0), LRESULT(S.Expected));
    }
    EXPECT_EQ(Clicks, 5);
    // Setting the state by program clicks too; the same state does not.
    Box->SetChecked(true);
    Box->SetChecked(true);
    EXPECT_EQ(Clicks, 6);
    EXPECT_TRUE(Box->Checked());
    // BM_SETCHECK sets the look without a click.
    SendMessageW(Box->Handle(), BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_EQ(Box->State(), cbUnchecked);
    EXPECT_EQ(Clicks, 6);
    EXPECT_EQ(GetWindowLongPtrW(Box->Handle(), GWL_STYLE) & BS_TYPEMASK, LRESULT(BS_3STATE));
}

TEST_F(Buttons, RadioButtonsBesideEachOtherFormAGroup) {
    TForm* Form = MakeForm(300, 200);
    auto* A = Place<TRadioButton>(Form, 10, 10, 100, 17, u"A");
    auto* B = Place<TRadioButton>(Form, 10, 30, 100, 17, u"B");
    auto* C = Place<TRadioButton>(Form, 10, 50, 100, 17, u"C");
    auto* Group = Place<TProbe>(Form, 150, 10, 140, 100);   // another parent: another group
    Group->SetControlStyle(Group->ControlStyle() + TControlStyle{csAcceptsControls});
    auto* X = Place<TRadioButton>(Group, 5, 5, 100, 17, u"X");
    std::vector<std::string> Clicked;
    for (auto [R, Name] : {std::pair{A, "A"}, std::pair{B, "B"}, std::pair{C, "C"}, std::pair{X, "X"}})
        R->OnClick = [&Clicked, Name = Name](TObject*) { Clicked.push_back(Name); };
    Form->Show();
    PumpUntilIdle();
    X->SetChecked(true);
    Click(B->Handle(), POINT{5, 8});
    EXPECT_TRUE(B->Checked());
    EXPECT_FALSE(A->Checked());
    EXPECT_TRUE(X->Checked());
    A->SetChecked(true);
    EXPECT_FALSE(B->Checked());
    EXPECT_TRUE(A->TabStop());
    EXPECT_FALSE(B->TabStop());
    // Arrow keys move through the group and check where they land.
    A->SetFocus();
    PressKey(VK_DOWN);
    EXPECT_TRUE(B->Focused());
    EXPECT_TRUE(B->Checked());
    EXPECT_FALSE(A->Checked());
    PressKey(VK_DOWN);
    EXPECT_TRUE(C->Checked());
    // A, first in the tab order, took the focus when the form showed, which checks a radio button.
    EXPECT_EQ(Clicked, (std::vector<std::string>{"A", "X", "B", "A", "B", "C"}));
    EXPECT_EQ(SendMessageW(C->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(C->Handle(), WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_RADIOBUTTON);
}

TEST_F(Buttons, LabelAcceleratorsFocusTheirControl) {
    TAcceleratorForm F(MakeForm(300, 150));
    auto* Name = F.Name;
    auto* NameEdit = F.NameEdit;
    auto* City = F.City;
    auto* CityEdit = F.CityEdit;
    auto* Ok = F.Go;
    const int& GoClicks = F.GoClicks;
    F.Form->Show();
    Ok->SetFocus();
    PumpUntilIdle();
    TypeText(u"t");   // a button wants no characters: the form looks for an accelerator
    EXPECT_TRUE(CityEdit->Focused());
    TypeText(u"n");   // an edit wants characters: typed
    EXPECT_EQ(CityEdit->Text(), u"n");
    Ok->SetFocus();
    TypeText(u"N");
    EXPECT_TRUE(NameEdit->Focused());
    Ok->SetFocus();
    TypeText(u"g");
    EXPECT_EQ(GoClicks, 1);
    // Without ShowAccelChar, "&" is shown and no accelerator works.
    Name->SetShowAccelChar(false);
    Ok->SetFocus();
    TypeText(u"n");
    EXPECT_TRUE(Ok->Focused());
    EXPECT_TRUE(IsAccel(u'n', u"&Name"));
    EXPECT_FALSE(IsAccel(u'n', u"&&Name"));
    EXPECT_TRUE(IsAccel(u'T', u"Ci&ty"));
    // The control going away takes the label's reference with it.
    delete CityEdit;
    EXPECT_EQ(City->FocusControl(), nullptr);
}

TEST_F(Buttons, LabelsSizeThemselvesAndDrawTransparentOrOpaque) {
    TForm* Form = MakeForm(300, 150);
    Form->SetColor(clYellow);
    auto* L = Place<TLabel>(Form, 10, 10, 10, 10, u"Measured text");
    const HWND F = Form->Handle();
    HDC Dc = GetDC(F);
    HGDIOBJ Old = SelectObject(Dc, L->Font()->Handle());
    RECT R(0, 0, 0, 0);
    DrawText(Dc, u"Measured text", -1, &R, DT_CALCRECT | DT_EXPANDTABS);
    SelectObject(Dc, Old);
    ReleaseDC(F, Dc);
    EXPECT_EQ(L->Width(), R.Right);
    EXPECT_EQ(L->Height(), R.Bottom);
    // Right-justified labels keep their right edge.
    L->SetAlignment(taRightJustify);
    const int Right = L->Left() + L->Width();
    L->SetCaption(u"Short");
    EXPECT_EQ(L->Left() + L->Width(), Right);
    // Word wrap keeps the width and grows downwards.
    auto* W = Place<TLabel>(Form, 10, 60, 10, 10, u"one two three four five");
    W->SetAutoSize(false);
    W->SetBounds(10, 60, 60, 17);
    W->SetWordWrap(true);
    W->SetAutoSize(true);
    EXPECT_EQ(W->Width(), 60);
    EXPECT_GT(W->Height(), 2 * R.Bottom - 1);
    // Opaque labels fill with their colour (the parent's); transparent ones leave the background.
    auto* Opaque = Place<TLabel>(Form, 200, 10, 10, 10, u"  ");
    auto* Clear = Place<TLabel>(Form, 200, 40, 10, 10, u"  ");
    Opaque->SetColor(clAqua);
    Clear->SetColor(clAqua);
    Clear->SetTransparent(true);
    Form->Show();
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(Opaque, 2, 2), 0x00FFFFu);   // aqua as 0x00RRGGBB
    EXPECT_EQ(ShownColour(Clear, 2, 2), 0xFFFF00u);    // yellow
}

// ---- speed buttons

TEST_F(Buttons, SpeedButtonsInAGroupKeepOneDown) {
    TForm* Form = MakeForm(300, 100);
    std::vector<TSpeedButton*> B;
    std::vector<int> Clicks(4, 0);
    for (int I = 0; I < 4; ++I) {
        B.push_back(Place<TSpeedButton>(Form, 10 + I * 30, 10, 25, 25));
        B[size_t(I)]->OnClick = [&Clicks, I](TObject*) { ++Clicks[size_t(I)]; };
        if (I < 3) B[size_t(I)]->SetGroupIndex(1);
    }
    Form->Show();
    PumpUntilIdle();
    const HWND F = Form->Handle();
    auto ClickOn = [F](TSpeedButton* S) { Click(F, POINT{S->Left() + 5, S->Top() + 5}); };
    ClickOn(B[0]);
    EXPECT_TRUE(B[0]->Down());
    ClickOn(B[1]);
    EXPECT_FALSE(B[0]->Down());
    EXPECT_TRUE(B[1]->Down());
    ClickOn(B[1]);   // the one down stays down
    EXPECT_TRUE(B[1]->Down());
    B[2]->SetAllowAllUp(true);   // for the whole group
    EXPECT_TRUE(B[0]->AllowAllUp());
    ClickOn(B[1]);
    EXPECT_FALSE(B[1]->Down());
    // Pressed and dragged off: no click.
    MouseDown(F, POINT{B[2]->Left() + 5, 15});
    MouseMove(F, POINT{B[2]->Left() + 5, 60});
    MouseUp(F, POINT{B[2]->Left() + 5, 60});
    EXPECT_FALSE(B[2]->Down());
    // A button without a group never stays down.
    ClickOn(B[3]);
    B[3]->SetDown(true);
    EXPECT_FALSE(B[3]->Down());
    EXPECT_EQ(Clicks, (std::vector<int>{1, 3, 0, 1}));
    // Down by program tells the group too.
    B[0]->SetDown(true);
    B[2]->SetDown(true);
    EXPECT_FALSE(B[0]->Down());
}

TEST_F(Buttons, SpeedButtonsDrawTheirGlyphAndFlatEdge) {
    TClassicLook Classic;   // the classic edges' colours
    TForm* Form = MakeForm(300, 100);
    Form->SetColor(clYellow);
    auto* S = Place<TSpeedButton>(Form, 10, 10, 40, 30);
    auto* Other = Place<TSpeedButton>(Form, 100, 10, 40, 30);
    // Two images of 8x8: red (up) and blue (disabled); green is transparent (bottom-left pixel).
    TBitmap Glyph(16, 8);
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 16; ++X) Glyph.Canvas()->SetPixels(X, Y, X < 8 ? clRed : clBlue);
    for (int X = 0; X < 16; ++X) Glyph.Canvas()->SetPixels(X, 7, clLime);
    Glyph.Canvas()->SetPixels(0, 7, clLime);
    S->SetGlyph(&Glyph);
    EXPECT_EQ(S->NumGlyphs(), 2);
    S->SetFlat(true);
    S->SetMargin(4);
    Form->Show();
    PumpUntilIdle();
    // Flat, left layout, margin 4 inside the 1-pixel edge; centred vertically.
    const int GX = 1 + 4, GY = (30 - 2 - 8 + 1) / 2 + 1;
    EXPECT_EQ(ShownColour(S, GX, GY), 0xFF0000u);
    EXPECT_EQ(ShownColour(S, GX + 7, GY + 6), 0xFF0000u);
    EXPECT_EQ(ShownColour(S, GX + 3, GY + 7), 0xFFFF00u);   // the transparent row shows the parent
    EXPECT_EQ(ShownColour(S, 0, 0), 0xFFFF00u);             // flat: no edge without the pointer
    MouseMove(Form->Handle(), POINT{S->Left() + 20, S->Top() + 20});
    EXPECT_NE(ShownColour(S, 0, 0), 0xFFFF00u);             // the edge shows under the pointer
    MouseMove(Form->Handle(), POINT{Other->Left() + 5, Other->Top() + 5});
    EXPECT_EQ(ShownColour(S, 0, 0), 0xFFFF00u);
    S->SetEnabled(false);
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(S, GX, GY), 0x0000FFu);           // the disabled image
    // Raised: the frame control's edge, and the glyph inside it.
    Other->SetGlyph(&Glyph);
    Other->SetNumGlyphs(1);
    Other->SetLayout(blGlyphRight);
    Other->SetMargin(3);
    PumpUntilIdle();
    EXPECT_NE(ShownColour(Other, 0, 0), 0xFFFF00u);
    EXPECT_EQ(ShownColour(Other, 40 - 2 - 3 - 1, GY), 0x0000FFu);   // the single 16-wide image ends 3 from the edge
}

TEST_F(Buttons, SpeedButtonGlyphsWithAlphaBlendOverTheFace) {
    TClassicLook Classic;
    TForm* Form = MakeForm(200, 100);
    Form->SetColor(clYellow);
    auto* S = Place<TSpeedButton>(Form, 10, 10, 40, 30);
    S->SetFlat(true);
    S->SetMargin(4);
    // 8x8, premultiplied: a clear left column, half-covering red in the middle, opaque blue on the right.
    TBitmap Glyph(8, 8);
    Glyph.SetPixelFormat(pf32bit);
    for (int Y = 0; Y < 8; ++Y) {
        auto* Row = static_cast<uint32_t*>(Glyph.ScanLine(Y));
        for (int X = 0; X < 8; ++X) Row[X] = X == 0 ? 0u : X < 4 ? 0x80800000u : 0xFF0000FFu;
    }
    Glyph.SetAlphaFormat(afPremultiplied);
    S->SetGlyph(&Glyph);
    Form->Show();
    PumpUntilIdle();
    const int GX = 1 + 4, GY = (30 - 2 - 8 + 1) / 2 + 1;
    EXPECT_EQ(ShownColour(S, GX, GY), 0xFFFF00u);       // clear: the face shows, no square
    EXPECT_EQ(ShownColour(S, GX + 6, GY + 3), 0x0000FFu);
    const uint32_t Half = ShownColour(S, GX + 2, GY + 3);   // red half over yellow
    EXPECT_NEAR(int(Half >> 16), 0xFF, 2);
    EXPECT_NEAR(int((Half >> 8) & 0xFF), 0x7F, 2);
    EXPECT_NEAR(int(Half & 0xFF), 0, 2);
    // Disabled: the opaque part engraved in the shadow colour, the clear column left alone.
    S->SetEnabled(false);
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(S, GX + 6, GY + 3), uint32_t(ColorToRGB(clBtnShadow)));
    EXPECT_EQ(ShownColour(S, GX, GY), 0xFFFF00u);
}

TEST_F(Buttons, CaptionsFollowLayoutMarginAndSpacing) {
    TForm* Form = MakeForm(300, 120);
    Form->SetColor(clWhite);
    auto* S = Place<TSpeedButton>(Form, 10, 10, 80, 30, u"Go");
    TBitmap Glyph(8, 8);
    Glyph.Canvas()->Brush()->SetColor(clRed);
    Glyph.Canvas()->FillRect(TRect(0, 0, 8, 8));
    Glyph.Canvas()->SetPixels(0, 7, clLime);   // the transparent colour, one pixel of it
    S->SetGlyph(&Glyph);
    S->SetFlat(true);
    S->SetMargin(2);
    S->SetSpacing(6);
    auto* Top = Place<TLabel>(Form, 120, 10, 40, 60, u"x");
    Top->SetAutoSize(false);
    Top->SetBounds(120, 10, 40, 60);
    auto* Bottom = Place<TLabel>(Form, 170, 10, 40, 60, u"x");
    Bottom->SetAutoSize(false);
    Bottom->SetBounds(170, 10, 40, 60);
    Bottom->SetLayout(tlBottom);
    Form->Show();
    PumpUntilIdle();
    const HWND F = Form->Handle();
    auto Ink = [F](TControl* C, const TRect& R) {
        return HasInk(F, TRect(C->Left() + R.Left, C->Top() + R.Top, C->Left() + R.Right, C->Top() + R.Bottom));
    };
    // Edge 1, margin 2, glyph 8, spacing 6: the caption starts at 17.
    EXPECT_EQ(ShownColour(S, 3, 15), 0xFF0000u);
    EXPECT_FALSE(Ink(S, TRect(11, 2, 17, 28)));
    EXPECT_TRUE(Ink(S, TRect(17, 2, 40, 28)));
    // Top and bottom layouts put the text at either end of the label.
    EXPECT_TRUE(Ink(Top, TRect(0, 0, 40, 20)));
    EXPECT_FALSE(Ink(Top, TRect(0, 40, 40, 60)));
    EXPECT_FALSE(Ink(Bottom, TRect(0, 0, 40, 20)));
    EXPECT_TRUE(Ink(Bottom, TRect(0, 40, 40, 60)));
    // A disabled label draws its text engraved: no black ink any more.
    Top->SetEnabled(false);
    PumpUntilIdle();
    EXPECT_FALSE(Ink(Top, TRect(0, 0, 40, 20)));
}
