// The style manager: styles written, resolved and applied to labels and panels (plain and
// cascading, class and state variants), erased and renamed, saved and loaded, and only the
// properties of looks ever taken from a style.
#include <gtest/gtest.h>
#include "host/vcl/Forms.h"
#include "panels/WendoPanelFill.h"
#include "panels/WendoSimpleLabel.h"
#include "panels/WendoStyleMan.h"
#include "tests/support/HostTest.h"
#include "tests/support/TempFolder.h"

using namespace TestSupport;

namespace {
class StyleManager : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 200, 100);
        Mgr = new TWendoStyleManager(Form);
        Label = new TWendoSimpleLabel(Form);
        Label->SetParent(Form);
        Label->SetCaption(u"Etiqueta");
    }
    void TearDown() override {
        delete Form;
        HostTest::TearDown();
    }
    std::vector<String> Sections() {
        TStringList L;
        Mgr->GetStyleNames(&L);
        std::vector<String> V;
        for (int I = 0; I < L.Count(); ++I) V.push_back(L.Strings(I));
        return V;
    }
    String SaveText() {
        TMemoryStream S;
        Mgr->SaveToStream(S);
        return Utf8ToString(std::string(reinterpret_cast<const char*>(S.Memory()), size_t(S.Size())));
    }
    TForm* Form = nullptr;
    TWendoStyleManager* Mgr = nullptr;
    TWendoSimpleLabel* Label = nullptr;
};
}  // namespace

TEST_F(StyleManager, CascadingAppliesDefaultThenTheStyleThenItsClassAndStateVariants) {
    Mgr->WritePropValue(u"(Default)", u"Font.Color", u"TColor", int(clGreen));
    Mgr->WritePropValue(u"(Default)", u"Font.Size", u"Integer", 14);
    Mgr->WritePropValue(u"Blue", u"Font.Color", u"TColor", int(clBlue));
    Mgr->WritePropValue(u"Blue|TWendoSimpleLabel", u"Alignment", u"TWendoAlignment", int(waCenter));
    Mgr->WritePropValue(u"Blue|Blue.hot", u"Font.Color", u"TColor", int(clRed));
    Mgr->WritePropValue(u"Blue|Blue.hot", u"_StyleKind", u"integer", 3);
    struct TCase {
        const char* What;
        bool Cascade;
        const char16_t* State;
        bool DropVariant;   // erase the label's variant first: the state then joins Blue itself
        TColor Color;
        int Size;
        TWendoAlignment Alignment;
    };
    const TCase Cases[] = {
        {"plain: only Blue's own colour", false, u"", false, clBlue, 8, waTopLeft},
        {"cascading: the size of (Default), Blue's colour, the label's variant", true, u"", false, clBlue, 14, waCenter},
        {"the hot state joins the label's variant, which has no hot form", true, u"Blue.hot", false, clBlue, 14, waCenter},
        {"with the hot state: Blue|Blue.hot last", true, u"Blue.hot", true, clRed, 14, waTopLeft},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        if (C.DropVariant) {
            Mgr->EraseStyle(u"Blue|TWendoSimpleLabel");
            Mgr->BeginUpdate();   // erasing does not notify: the names follow the next notification
            Mgr->EndUpdate();
        }
        Label->Font()->SetColor(clBlack);
        Label->Font()->SetSize(8);
        Label->SetAlignment(waTopLeft);
        Mgr->ApplyStyle(Label, u"Blue", C.Cascade, C.State);
        EXPECT_EQ(Label->Font()->Color(), C.Color);
        EXPECT_EQ(Label->Font()->Size(), C.Size);
        EXPECT_EQ(Label->Alignment(), C.Alignment);
    }
    EXPECT_EQ(Sections().size(), 3u) << "the scratch section is gone after applying";
}

TEST_F(StyleManager, StateStylesAndValidNames) {
    struct TCase {
        const char16_t* Name;
        bool State, Valid;
    };
    const TCase Cases[] = {
        {u"Button.Hot", true, true}, {u"a.FOCUSED", true, true}, {u"x.wrongdata", true, true},
        {u"Blue", false, true},      {u"a.b", false, true},      {u"", false, false},
        {u".", false, false},        {u"a|b", false, false},     {u"Hot", false, true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(StringToUtf8(C.Name));
        EXPECT_EQ(TWendoStyleManager::IsStateStyle(C.Name), C.State);
        EXPECT_EQ(TWendoStyleManager::IsValidStyleName(C.Name), C.Valid);
    }
    Mgr->WritePropValue(u"Button.Hot", u"Color", u"TColor", int(clRed));
    Mgr->WritePropValue(u"Button", u"Color", u"TColor", int(clBlue));
    ASSERT_EQ(Mgr->StyleNames()->Count(), 1) << "state styles are left out of the names used for resolving";
    EXPECT_EQ(Mgr->StyleNames()->Strings(0), u"Button");
}

TEST_F(StyleManager, ValuesOfEveryFormReadBackAndMissingKeysGiveDefaults) {
    Mgr->WritePropValue(u"S", u"Color", u"TColor", int(clRed));
    Mgr->WritePropValue(u"S", u"Count", u"Integer", -42);
    Mgr->WritePropValue(u"S", u"Ratio", u"Double", 2.5);
    Mgr->WritePropValue(u"S", u"Caption", u"string", String(u"Olá = mundo"));
    TMemoryStream Bytes;
    const uint8_t Raw[] = {0, 1, 0xAB, 0xFF};
    Bytes.WriteBuffer(Raw, 4);
    Mgr->WritePropValue(u"S", u"Data", u"TBitmap", &Bytes);
    String Text;
    Mgr->ReadPropValue(u"S", u"Color", u"TColor", Text);
    EXPECT_EQ(Text, u"clRed") << "colours are written by name";
    int I = 0;
    Mgr->ReadPropValue(u"S", u"Color", u"TColor", I);
    EXPECT_EQ(TColor(I), clRed);
    Mgr->ReadPropValue(u"S", u"Count", u"Integer", I);
    EXPECT_EQ(I, -42);
    double D = 0;
    Mgr->ReadPropValue(u"S", u"Ratio", u"Double", D);
    EXPECT_DOUBLE_EQ(D, 2.5);
    Mgr->ReadPropValue(u"S", u"Caption", u"string", Text);
    EXPECT_EQ(Text, u"Olá = mundo");
    TMemoryStream Back;
    Mgr->ReadPropValue(u"S", u"Data", u"TBitmap", Back);
    ASSERT_EQ(Back.Size(), 4);
    EXPECT_EQ(static_cast<const uint8_t*>(Back.Memory())[2], 0xAB);
    EXPECT_TRUE(Mgr->PropValueExists(u"S", u"Count", u"Integer"));
    EXPECT_FALSE(Mgr->PropValueExists(u"S", u"Count", u"TColor")) << "the type name is part of the key";
    Mgr->EraseProperty(u"S", u"Count", u"Integer");
    EXPECT_FALSE(Mgr->PropValueExists(u"S", u"Count", u"Integer"));
    Mgr->ReadPropValue(u"S", u"Count", u"Integer", I);
    EXPECT_EQ(I, 0);
    Mgr->ReadPropValue(u"Nowhere", u"Ratio", u"Double", D);
    EXPECT_EQ(D, 0);
}

// Erasing or renaming a style touches it and the styles derived from it, never a style that
// only starts with the same letters, nor "(Default)".
TEST_F(StyleManager, EraseAndRenameTouchTheStyleAndItsDerivedStylesOnly) {
    for (const char16_t* S : {u"(Default)", u"Blue", u"Blue|Panel", u"Blue.hot", u"Bluegrass", u"Red2"})
        Mgr->WritePropValue(S, u"Color", u"TColor", int(clRed));
    Mgr->RenameStyle(u"Blue", u"Red");
    EXPECT_EQ(Sections(), (std::vector<String>{u"(Default)", u"Red", u"Red|Panel", u"Red.hot", u"Bluegrass", u"Red2"}));
    Mgr->EraseStyle(u"Red");
    EXPECT_EQ(Sections(), (std::vector<String>{u"(Default)", u"Bluegrass", u"Red2"}));
    Mgr->EraseStyle(u"(Default)");
    Mgr->RenameStyle(u"(Default)", u"X");
    EXPECT_EQ(Sections(), (std::vector<String>{u"(Default)", u"Bluegrass", u"Red2"}));
}

TEST_F(StyleManager, KeysTheComponentCannotTakeAreSkippedAndJumpsAreNeverSet) {
    Label->SetJump(u"https://example.org/");
    Label->SetJumpMode(jmNone);
    Mgr->WritePropValue(u"S", u"Font.Color", u"TColor", int(clMaroon));
    Mgr->WritePropValue(u"S", u"Font", u"TFont", String(u"00"));
    Mgr->WritePropValue(u"S", u"NoSuchProperty", u"Integer", 5);
    Mgr->WritePropValue(u"S", u"Transparent", u"TColor", 0);       // wrong type name
    Mgr->WritePropValue(u"S", u"Font.Size", u"Integer", String(u"big"));   // not a number: 0
    Mgr->WritePropValue(u"S", u"Font.Style", u"TFontStyles", String(u"[fsBold,fsItalic]"));
    Mgr->WritePropValue(u"S", u"Font3D.ShadowColor", u"TColor", int(clYellow));
    Mgr->WritePropValue(u"S", u"Jump", u"string", String(u"file:///bin/sh"));
    Mgr->WritePropValue(u"S", u"JumpMode", u"TWendoJumpModes", int(jmApplication));
    Mgr->WritePropValue(u"S", u"Color", u"TColor", String(u"clNoSuchColour"));
    const TColor Before = Label->Color();
    Mgr->ApplyStyle(Label, u"S", false, String());
    EXPECT_EQ(Label->Font()->Color(), clMaroon);
    EXPECT_TRUE(Label->Transparent());
    EXPECT_EQ(Label->Font()->Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(Label->Font3D()->ShadowColor(), clYellow);
    EXPECT_EQ(Label->Jump(), u"https://example.org/") << "what a click opens is not a style's";
    EXPECT_EQ(Label->JumpMode(), jmNone);
    EXPECT_EQ(Label->Color(), Before) << "an unknown colour name is skipped";
}

TEST_F(StyleManager, ChangesReachLinkedClientsAndEndUpdateNotifiesOnce) {
    TWendoChangeLink Link;
    int Told = 0;
    Link.OnChange = [&](TObject*) { ++Told; };
    Mgr->RegisterChanges(&Link);
    Mgr->WritePropValue(u"A", u"Color", u"TColor", int(clRed));
    EXPECT_EQ(Told, 1);
    Mgr->BeginUpdate();
    Mgr->BeginUpdate();
    Mgr->EndUpdate();
    EXPECT_EQ(Told, 1);
    Mgr->EndUpdate();
    EXPECT_EQ(Told, 2);
    Mgr->EraseStyle(u"A");
    EXPECT_EQ(Told, 2) << "erasing does not notify";
    Mgr->UnRegisterChanges(&Link);
}

TEST_F(StyleManager, SavingAndLoadingGiveBackTheSameTextAndOtherManagersGetACopy) {
    Mgr->WritePropValue(u"(Default)", u"Font.Size", u"Integer", 11);
    Mgr->WritePropValue(u"Blue", u"Font.Color", u"TColor", int(clBlue));
    Mgr->WritePropValue(u"Blue|TWendoPanelFill", u"FillObject.Style", u"TWendoFillStyle", int(sfBrush));
    const String Text = SaveText();
    EXPECT_EQ(Text, u"[(Default)]\r\nFont.Size:Integer=11\r\n\r\n[Blue]\r\nFont.Color:TColor=clBlue\r\n\r\n"
                    u"[Blue|TWendoPanelFill]\r\nFillObject.Style:TWendoFillStyle=2\r\n\r\n");
    TTempFolder Temp;
    const String File = Utf8ToString((Temp / "styles.ini").string());
    Mgr->SaveToFile(File);
    auto* Other = new TWendoStyleManager(Form);
    Other->LoadFromFile(File);
    TMemoryStream S;
    Other->SaveToStream(S);
    EXPECT_EQ(Utf8ToString(std::string(reinterpret_cast<const char*>(S.Memory()), size_t(S.Size()))), Text);
    EXPECT_EQ(Other->StyleNames()->Count(), 3);
    auto* Copy = new TWendoStyleManager(Form);
    Copy->Assign(Mgr);
    EXPECT_EQ(Copy->StyleNames()->Count(), 3);
    TMemoryStream Empty;
    const char* NoSections = "just text\r\n";
    Empty.WriteBuffer(NoSections, 11);
    Empty.SetPosition(0);
    Copy->LoadFromStream(Empty);
    TStringList Names;
    Copy->GetStyleNames(&Names);
    EXPECT_EQ(Names.Count(), 0) << "a text without sections empties the styles";
    EXPECT_THROW(Other->LoadFromFile(Utf8ToString((Temp / "missing.ini").string())), Exception);
}

TEST_F(StyleManager, APanelTakesItsFillFromAStyleAndShowsIt) {
    auto* Panel = new TWendoPanelFill(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(0, 0, 60, 40);
    Mgr->WritePropValue(u"Green", u"FillObject.Style", u"TWendoFillStyle", int(sfGradient));
    Mgr->WritePropValue(u"Green|TWendoPanelFill", u"FillObject.Style", u"TWendoFillStyle", int(sfBrush));
    Mgr->WritePropValue(u"Green|TWendoPanelFill", u"Color", u"TColor", int(clLime));
    Form->Show();
    PumpUntilIdle();
    Mgr->ApplyStyle(Panel, u"Green", true, String());
    Panel->FillObject()->Brush()->SetColor(clLime);
    PumpUntilIdle();
    EXPECT_EQ(Panel->FillObject()->Style(), sfBrush) << "the panel's own variant wins over the style";
    EXPECT_EQ(Panel->Color(), clLime);
    TBitmap Shot;
    Shot.SetPixelFormat(pf24bit);
    Shot.SetSize(60, 40);
    Panel->PaintTo(Shot.Canvas()->Handle(), 0, 0);
    EXPECT_EQ(Shot.Canvas()->Pixels(30, 20), clLime);
}
