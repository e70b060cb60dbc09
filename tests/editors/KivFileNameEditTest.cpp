// The edit with a button and the file-name edit: the button and F4 open the dialog once, OK and
// Cancel, the dialog's settings, validity, and the editor switch.
#include <set>
#include "editors/KebXPVS.h"
#include "editors/KivFileNameEdit.h"
#include "tests/editors/EditorsTestUtil.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/TempFolder.h"

using namespace EditorsTests;
using namespace TestSupport;

namespace {

class KivFileNameEditTest : public EditorsTest {
protected:
    TKivFileNameEdit* MakeEdit() {
        TForm* F = ShownForm();
        auto* E = Place<TKivFileNameEdit>(F, 10, 10, 240);
        E->SetFilter(u"Workbooks|*.xls|All files|*.*");
        E->OnDialogExit = [this, E](TObject* Sender, bool Ok) {
            Exits.push_back(Ok);
            EXPECT_EQ(Sender, E);
            ModifiedAtExit = E->Modified();
        };
        E->SetFocus();
        PumpUntilIdle();
        return E;
    }
    // The centre of the edit's button, in the edit's client coordinates.
    static POINT ButtonCentre(TKivEditBtn* E) {
        TEditButton* B = E->Button();
        return {B->Left() + B->Width() / 2, B->Top() + B->Height() / 2};
    }
    std::vector<bool> Exits;
    bool ModifiedAtExit = true;
    TScriptedFileDialogs Dialogs;
    TTempFolder Temp;
};

}  // namespace

TEST_F(KivFileNameEditTest, TheButtonOpensTheDialogAndOkTakesTheChosenFile) {
    TKivFileNameEdit* E = MakeEdit();
    const String Chosen = Utf8ToString(Temp.WriteFile("catalogue.xls", "x").string());
    Dialogs.Choose({Chosen}, 1);
    Click(E->Handle(), ButtonCentre(E));
    ASSERT_EQ(Dialogs.Asked().size(), 1u);
    EXPECT_EQ(Dialogs.Asked()[0].Kind, Platform::TFileDialogKind::Open);
    EXPECT_EQ(Dialogs.Asked()[0].Filters.size(), 2u);
    EXPECT_EQ(Exits, std::vector<bool>{true});
    EXPECT_FALSE(ModifiedAtExit);   // raised before the edit counts as modified
    EXPECT_TRUE(E->Modified());
    EXPECT_EQ(E->FileName(), Chosen);
    EXPECT_EQ(E->FilterIndex(), 2);
}

TEST_F(KivFileNameEditTest, CancelLeavesEverythingAsItWas) {
    TKivFileNameEdit* E = MakeEdit();
    E->SetFileName(u"/no/such/file.xls");
    E->SetFilterIndex(1);
    Dialogs.Cancel();
    E->ClickButton();
    EXPECT_EQ(Dialogs.Asked().size(), 1u);
    EXPECT_EQ(Exits, std::vector<bool>{false});
    EXPECT_EQ(U8(E->FileName()), "/no/such/file.xls");
    EXPECT_EQ(E->FilterIndex(), 1);
    EXPECT_FALSE(E->Modified());
}

TEST_F(KivFileNameEditTest, F4OpensTheDialogOnceWithOrWithoutCtrl) {
    TKivFileNameEdit* E = MakeEdit();
    int Clicks = 0;
    E->OnClickBtn = [&](TObject*) { ++Clicks; };
    PressKey(VK_F4);
    EXPECT_EQ(Dialogs.Asked().size(), 1u);
    EXPECT_EQ(Clicks, 1);
    // Ctrl+F4: the press does nothing, the release opens it.
    KeyDown(VK_CONTROL);
    KeyDown(VK_F4, Ctrl);
    EXPECT_EQ(Dialogs.Asked().size(), 1u);
    KeyUp(VK_F4, Ctrl);
    KeyUp(VK_CONTROL);
    EXPECT_EQ(Dialogs.Asked().size(), 2u);
    EXPECT_EQ(Exits, (std::vector<bool>{false, false}));
}

TEST_F(KivFileNameEditTest, TheClickHandlerSetsTheDialogThatOpens) {
    TKivFileNameEdit* E = MakeEdit();
    E->SetFileName(Utf8ToString(Temp.Path().string()) + u"/");
    E->OnClickBtn = [&](TObject*) {
        E->SetFilter(u"Text|*.txt");
        E->SetInitialDir(u"/tmp");
    };
    E->SetDialogTitle(u"Pick a workbook");
    E->SetDefaultExt(u"xls");
    E->ClickButton();
    ASSERT_EQ(Dialogs.Asked().size(), 1u);
    const Platform::TFileDialogRequest& R = Dialogs.Asked()[0];
    EXPECT_EQ(R.Filters.size(), 1u);
    EXPECT_EQ(U8(R.InitialDir), "/tmp");
    EXPECT_EQ(U8(R.Title), "Pick a workbook");
    EXPECT_EQ(U8(R.DefaultExt), "xls");
    EXPECT_EQ(U8(R.FileName), Temp.Path().string());   // the trailing delimiter is dropped
}

TEST_F(KivFileNameEditTest, SaveKindOpensTheSaveDialog) {
    TKivFileNameEdit* E = MakeEdit();
    E->SetDialogKind(fdSave);
    E->ClickButton();
    ASSERT_EQ(Dialogs.Asked().size(), 1u);
    EXPECT_EQ(Dialogs.Asked()[0].Kind, Platform::TFileDialogKind::Save);
}

TEST_F(KivFileNameEditTest, OnlyAnExistingFileOrNothingIsValid) {
    TKivFileNameEdit* E = MakeEdit();
    E->SetShowError(true);
    const String Existing = Utf8ToString(Temp.WriteFile("a.xls", "x").string());
    E->SetFileName(Existing);
    EXPECT_FALSE(E->IsError());
    E->SetFileName(Existing + u".missing");
    EXPECT_TRUE(E->IsError());
    E->SetFileName(u"");
    EXPECT_FALSE(E->IsError());
    E->OnValueValidate = [](TObject*, const String&, bool& Ok) { Ok = true; };
    E->SetFileName(u"/no/such/file");
    EXPECT_FALSE(E->IsError());
}

TEST_F(KivFileNameEditTest, AnExistingFileIsNeverOpenedAsALink) {
    TKivFileNameEdit* E = MakeEdit();
    const String Existing = Utf8ToString(Temp.WriteFile("run.sh", "#!/bin/sh\n").string());
    E->SetShowURL(true);
    E->SetFileName(Existing);
    EXPECT_TRUE(E->IsURLLook());
    bool Asked = false;
    E->OnURLClick = [&](TObject*, const String&, bool&) { Asked = true; };
    Click(E->Handle(), {20, 10});
    EXPECT_TRUE(Asked);
    EXPECT_FALSE(TKivEdit::IsOpenableLink(Existing));
    EXPECT_FALSE(TKivEdit::IsOpenableLink(u"file://" + Existing));
}

TEST(KivEditLinks, OnlyWebAndMailAddressesGoToTheOpener) {
    const std::vector<std::pair<const char16_t*, bool>> Cases = {
        {u"http://example.org", true}, {u"HTTPS://example.org/a?b=c", true}, {u"mailto:a@example.org", true},
        {u"file:///etc/passwd", false}, {u"javascript:alert(1)", false}, {u"/usr/bin/xterm", false},
        {u"smb://server/share", false}, {u"http://example.org/a b", false}, {u"", false}};
    for (const auto& [Link, Ok] : Cases) EXPECT_EQ(TKivEdit::IsOpenableLink(Link), Ok) << U8(Link);
}

TEST_F(KivFileNameEditTest, WithTheEditorOffOnlyCopyReturnEscapeAndF4Work) {
    TKivFileNameEdit* E = MakeEdit();
    E->SetFileName(u"abc");
    E->SetEditorEnabled(false);
    PressKey(VK_END);
    TypeText(u"xyz");
    PressKey(VK_HOME);
    PressKey(VK_DELETE);
    PressKey(VK_BACK);
    EXPECT_EQ(U8(E->FileName()), "abc");
    PressKey(VK_F4);
    EXPECT_EQ(Dialogs.Asked().size(), 1u);
}

TEST_F(KivFileNameEditTest, TheButtonSitsAtTheRightEdgeAndTheTextStopsBeforeIt) {
    TKivFileNameEdit* E = MakeEdit();
    EXPECT_EQ(E->ButtonWidth(), 18);
    TEditButton* B = E->Button();
    EXPECT_EQ(B->Left() + B->Width(), E->ClientWidth());
    EXPECT_EQ(B->Height(), E->ClientHeight());
    RECT R;
    SendMessageW(E->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
    EXPECT_LE(R.Right, B->Left());
    E->SetButtonWidth(30);
    EXPECT_EQ(E->Button()->Width(), 30);
    EXPECT_EQ(B->Left() + B->Width(), E->ClientWidth());
    // A read-only edit's button is disabled and does not answer.
    E->SetReadOnly(true);
    EXPECT_FALSE(B->Enabled());
}

TEST_F(KivFileNameEditTest, TheButtonShowsTheDesktopsFolderIconSmoothAndWithoutASquare) {
    TKivFileNameEdit* E = MakeEdit();
    TBitmap* G = E->Glyph();
    ASSERT_FALSE(G->Empty());
    EXPECT_EQ(G->Width(), 16);   // the desktop's small icon size on a 96 dpi screen
    EXPECT_EQ(G->Height(), 16);
    EXPECT_EQ(G->PixelFormat(), pf32bit);
    EXPECT_NE(G->AlphaFormat(), afIgnored);
    // The button as shown, with and without the icon: the pixels the icon changes.
    TEditButton* B = E->Button();
    auto Shown = [&] {
        PumpUntilIdle();
        std::vector<uint32_t> P;
        for (int Y = 0; Y < B->Height(); ++Y)
            for (int X = 0; X < B->Width(); ++X) P.push_back(VclTests::ShownColour(B, X, Y));
        return P;
    };
    const std::vector<uint32_t> WithIcon = Shown();
    TBitmap Keep;
    Keep.Assign(G);
    E->SetGlyph(nullptr);
    B->Button()->Invalidate();
    const std::vector<uint32_t> Plain = Shown();
    E->SetGlyph(&Keep);
    std::set<uint32_t> Colours;
    TRect Ink(B->Width(), B->Height(), -1, -1);
    for (int Y = 0; Y < B->Height(); ++Y)
        for (int X = 0; X < B->Width(); ++X) {
            const size_t I = size_t(Y) * size_t(B->Width()) + size_t(X);
            if (WithIcon[I] == Plain[I]) continue;
            Colours.insert(WithIcon[I]);
            Ink.Left = std::min(Ink.Left, X), Ink.Top = std::min(Ink.Top, Y);
            Ink.Right = std::max(Ink.Right, X + 1), Ink.Bottom = std::max(Ink.Bottom, Y + 1);
        }
    ASSERT_GT(Ink.Right, Ink.Left) << "the icon did not show";
    // Smooth: shades along its edges and gradients, not the 16 colours of a dithered bitmap.
    EXPECT_GT(Colours.size(), 16u);
    // Its own shape over the button's face: the corners of the box it covers keep the face.
    for (TPoint Corner : {TPoint(Ink.Left, Ink.Top), TPoint(Ink.Right - 1, Ink.Top), TPoint(Ink.Left, Ink.Bottom - 1),
                          TPoint(Ink.Right - 1, Ink.Bottom - 1)}) {
        const size_t I = size_t(Corner.Y) * size_t(B->Width()) + size_t(Corner.X);
        EXPECT_EQ(WithIcon[I], Plain[I]) << "an opaque square at " << Corner.X << "," << Corner.Y;
    }
}

namespace {
// Records the themed parts the button asks for, in place of the visual-styles service.
struct TThemeRecorder {
    TThemeRecorder() : Saved(kebxpvs::ThemeAPI()) {
        auto& A = kebxpvs::ThemeAPI();
        A.Loaded = true;
        A.IsThemeActive = [] { return TRUE; };
        A.OpenThemeData = [this](HWND, LPCWSTR Class) {
            Classes.push_back(StringToUtf8(Class));
            return reinterpret_cast<kebxpvs::HTHEME>(uintptr_t(1));
        };
        A.DrawThemeBackground = [this](kebxpvs::HTHEME, HDC, int Part, int State, const RECT*, const RECT*) {
            Parts.emplace_back(Part, State);
            return 0;
        };
        A.CloseThemeData = [this](kebxpvs::HTHEME) {
            ++Closed;
            return 0;
        };
    }
    ~TThemeRecorder() { kebxpvs::ThemeAPI() = Saved; }
    kebxpvs::TThemeAPI Saved;
    std::vector<std::string> Classes;
    std::vector<std::pair<int, int>> Parts;
    int Closed = 0;
};
}  // namespace

TEST_F(KivFileNameEditTest, ButtonLooksFollowColoursThemeAndStyle) {
    TThemeRecorder Theme;
    TKivFileNameEdit* E = MakeEdit();
    E->Button()->Button()->Invalidate();
    PumpUntilIdle();
    ASSERT_FALSE(Theme.Parts.empty());
    EXPECT_EQ(Theme.Classes.back(), "button");
    EXPECT_EQ(Theme.Parts.back(), std::make_pair(1, 1));
    EXPECT_EQ(Theme.Closed, int(Theme.Classes.size()));
    // Read-only: the disabled state.
    E->SetReadOnly(true);
    PumpUntilIdle();
    EXPECT_EQ(Theme.Parts.back(), std::make_pair(1, 4));
    // The drop-down style asks for the combo box's button.
    E->SetReadOnly(false);
    E->SetButtonStyle(bsDropDown);
    PumpUntilIdle();
    EXPECT_EQ(Theme.Classes.back(), "combobox");
    // A button colour wins over the theme: the button shows it.
    const size_t Before = Theme.Parts.size();
    E->SetButtonStyle(bsButton);
    E->SetButtonColors(TColor(0x0000C0FF));
    PumpUntilIdle();
    EXPECT_EQ(Theme.Parts.size(), Before);
    TEditButton* B = E->Button();
    EXPECT_EQ(VclTests::ShownColour(B, B->Width() - 2, 2), VclTests::Rgb(TColor(0x0000C0FF)));
}

TEST_F(KivFileNameEditTest, TheEditWithAButtonCarriesItsOwnVersionAndItsBaseKeepsTheTypedEdits) {
    TForm* F = ShownForm();
    auto* Typed = Place<TKivEdit>(F, 10, 10);
    auto* WithButton = Place<TKivEditBtn>(F, 10, 40);
    EXPECT_EQ(U8(Typed->Version()), "2.9.5.0");
    EXPECT_EQ(U8(WithButton->Version()), "1.3.4.0");
    EXPECT_EQ(U8(static_cast<TKivEdit*>(WithButton)->Version()), "1.3.4.0");
}
