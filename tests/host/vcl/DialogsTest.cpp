// Open and save dialogs and message dialogs, answered by the scripted stand-ins: what they were
// asked and what they give back.
#include "host/rtl/FileUtils.h"
#include "host/vcl/Dialogs.h"
#include "tests/host/vcl/VclTestUtil.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/TempFolder.h"

using namespace VclTests;
using namespace TestSupport;

namespace {
class Dialogs : public VclTest {};

String Native(const std::filesystem::path& P) { return Utf8ToString(P.string()); }
}  // namespace

TEST_F(Dialogs, AnOpenDialogAsksWithItsSettingsAndReturnsTheChosenFile) {
    TTempFolder Folder;
    Folder.WriteFile("prices.txt", "1");
    TScriptedFileDialogs Files;
    TOpenDialog Open(nullptr);
    Open.SetTitle(u"Choose a catalogue");
    Open.SetFilter(u"Text files (*.txt)|*.txt;*.csv|All files|*.*");
    Open.SetFilterIndex(2);
    Open.SetInitialDir(Native(Folder.Path()));
    Open.SetDefaultExt(u"txt");
    Open.SetOptions(TOpenOptions{ofFileMustExist, ofPathMustExist, ofHideReadOnly});
    Files.Choose({u"prices"}, 0);   // typed without extension, inside the initial folder
    ASSERT_TRUE(Open.Execute());
    EXPECT_EQ(Open.FileName(), Native(Folder / "prices.txt"));
    EXPECT_EQ(Open.Files()->Count(), 1);
    EXPECT_EQ(Open.FilterIndex(), 1);
    EXPECT_FALSE(Open.Options().Contains(ofExtensionDifferent));
    ASSERT_EQ(Files.Asked().size(), 1u);
    const Platform::TFileDialogRequest& R = Files.Asked()[0];
    EXPECT_EQ(R.Kind, Platform::TFileDialogKind::Open);
    EXPECT_EQ(R.Title, u"Choose a catalogue");
    EXPECT_EQ(R.InitialDir, Native(Folder.Path()));
    ASSERT_EQ(R.Filters.size(), 2u);
    EXPECT_EQ(R.Filters[0].Name, u"Text files (*.txt)");
    EXPECT_EQ(R.Filters[0].Patterns, (std::vector<String>{u"*.txt", u"*.csv"}));
    EXPECT_EQ(R.Filters[1].Patterns, (std::vector<String>{u"*.*"}));
    EXPECT_EQ(R.FilterIndex, 1);
    EXPECT_TRUE(R.FileMustExist);
    EXPECT_TRUE(R.PathMustExist);
    EXPECT_FALSE(R.MultiSelect);
    EXPECT_EQ(R.DefaultExt, u"txt");
    // Cancelled: false, and the file name stays.
    Files.Cancel();
    EXPECT_FALSE(Open.Execute());
    EXPECT_EQ(Open.FileName(), Native(Folder / "prices.txt"));
}

TEST_F(Dialogs, AMissingFileIsRefusedUntilAnExistingOneIsChosen) {
    TTempFolder Folder;
    Folder.WriteFile("there.txt", "1");
    TScriptedFileDialogs Files;
    TScriptedDialogs Boxes;
    TOpenDialog Open(nullptr);
    Open.SetInitialDir(Native(Folder.Path()));
    Open.SetOptions(TOpenOptions{ofFileMustExist});
    Files.Choose({u"missing.txt"});
    Files.Choose({u"there.txt"});
    ASSERT_TRUE(Open.Execute());
    EXPECT_EQ(ExtractFileName(Open.FileName()), u"there.txt");
    EXPECT_EQ(Files.Asked().size(), 2u);
    ASSERT_EQ(Boxes.Asked().size(), 1u);
    EXPECT_EQ(Boxes.Asked()[0].Caption, u"Open");
    EXPECT_EQ(Boxes.Asked()[0].Text, u"missing.txt\nFile not found.\nCheck the file name and try again.");
    EXPECT_EQ(Boxes.Asked()[0].Icon, Platform::TDialogIcon::Warning);
    // Without an answer after a refusal the dialog is cancelled.
    Files.Choose({u"missing.txt"});
    EXPECT_FALSE(Open.Execute());
}

TEST_F(Dialogs, SeveralFilesWithMultiSelect) {
    TTempFolder Folder;
    TScriptedFileDialogs Files;
    TOpenDialog Open(nullptr);
    Open.SetInitialDir(Native(Folder.Path()));
    Files.Choose({u"a.txt", u"b.txt"});
    ASSERT_TRUE(Open.Execute());
    EXPECT_EQ(Open.Files()->Count(), 1);   // without ofAllowMultiSelect only the first counts
    Open.SetOptions(Open.Options() + TOpenOptions{ofAllowMultiSelect});
    Files.Choose({u"a.txt", u"b.txt"});
    ASSERT_TRUE(Open.Execute());
    ASSERT_EQ(Open.Files()->Count(), 2);
    EXPECT_EQ(Open.Files()->Strings(1), Native(Folder / "b.txt"));
    EXPECT_EQ(Open.FileName(), Native(Folder / "a.txt"));
    EXPECT_TRUE(Files.Asked().back().MultiSelect);
}

TEST_F(Dialogs, SavingOverAnExistingFileAsksFirst) {
    TTempFolder Folder;
    Folder.WriteFile("book.xls", "old");
    TScriptedFileDialogs Files;
    TScriptedDialogs Boxes;
    TSaveDialog Save(nullptr);
    Save.SetInitialDir(Native(Folder.Path()));
    Save.SetFilter(u"Workbooks|*.xls");
    Save.SetDefaultExt(u"xls");
    Save.SetOptions(TOpenOptions{ofOverwritePrompt});
    Files.Choose({u"book"});       // exists once the extension is added: asked, "No"
    Boxes.Answer(Platform::daNo);
    Files.Choose({u"book.xls"});   // asked again, "Yes"
    Boxes.Answer(Platform::daYes);
    ASSERT_TRUE(Save.Execute());
    EXPECT_EQ(Save.FileName(), Native(Folder / "book.xls"));
    EXPECT_EQ(Files.Asked().size(), 2u);
    EXPECT_EQ(Files.Asked()[0].Kind, Platform::TFileDialogKind::Save);
    EXPECT_TRUE(Files.Asked()[0].OverwritePrompt);
    ASSERT_EQ(Boxes.Asked().size(), 2u);
    EXPECT_EQ(Boxes.Asked()[0].Caption, u"Save As");
    EXPECT_EQ(Boxes.Asked()[0].Text, u"book.xls already exists.\nDo you want to replace it?");
    EXPECT_EQ(Boxes.Asked()[0].Buttons, (std::vector<int>{Platform::daYes, Platform::daNo}));
    EXPECT_EQ(Boxes.Asked()[0].DefaultButton, Platform::daNo);
    // A new name is not asked about; another extension is marked.
    Files.Choose({u"new.csv"});
    ASSERT_TRUE(Save.Execute());
    EXPECT_EQ(Boxes.Asked().size(), 2u);
    EXPECT_TRUE(Save.Options().Contains(ofExtensionDifferent));
}

TEST_F(Dialogs, OnCanCloseKeepsTheDialogOpen) {
    TTempFolder Folder;
    TScriptedFileDialogs Files;
    TSaveDialog Save(nullptr);
    Save.SetInitialDir(Native(Folder.Path()));
    std::vector<String> Seen;
    Save.OnCanClose = [&Seen, &Save](TObject*, bool& CanClose) {
        Seen.push_back(ExtractFileName(Save.FileName()));
        CanClose = Seen.size() > 1;
    };
    int Shown = 0, Closed = 0;
    Save.OnShow = [&Shown](TObject*) { ++Shown; };
    Save.OnClose = [&Closed](TObject*) { ++Closed; };
    Files.Choose({u"first.txt"});
    Files.Choose({u"second.txt"});
    ASSERT_TRUE(Save.Execute());
    EXPECT_EQ(Seen, (std::vector<String>{u"first.txt", u"second.txt"}));
    EXPECT_EQ(ExtractFileName(Save.FileName()), u"second.txt");
    EXPECT_EQ(Shown, 1);
    EXPECT_EQ(Closed, 1);
}

TEST_F(Dialogs, MessageDialogsShowTheirTypeButtonsAndDefault) {
    TScriptedDialogs Boxes;
    struct TCase {
        const char* Name;
        TMsgDlgType Type;
        TMsgDlgButtons Buttons;
        int Answer;
        const char16_t* Caption;
        Platform::TDialogIcon Icon;
        std::vector<int> ExpectedButtons;
        int Default;
    };
    const std::vector<TCase> Cases = {
        {"confirmation", mtConfirmation, mbYesNo, mrYes, u"Confirm", Platform::TDialogIcon::Question, {mrYes, mrNo}, mrYes},
        {"warning", mtWarning, mbOKCancel, mrCancel, u"Warning", Platform::TDialogIcon::Warning, {mrOk, mrCancel}, mrOk},
        {"error", mtError, TMsgDlgButtons{mbAbort, mbRetry, mbIgnore}, mrRetry, u"Error", Platform::TDialogIcon::Error,
         {mrAbort, mrRetry, mrIgnore}, mrAbort},
        {"information", mtInformation, TMsgDlgButtons{mbOK}, mrOk, u"Information", Platform::TDialogIcon::Information, {mrOk}, mrOk},
        {"buttons in their fixed order", mtConfirmation, TMsgDlgButtons{mbCancel, mbNoToAll, mbYes, mbNo, mbYesToAll},
         mrNoToAll, u"Confirm", Platform::TDialogIcon::Question, {mrYes, mrNo, mrCancel, mrNoToAll, mrYesToAll}, mrYes},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Boxes.Answer(C.Answer);
        EXPECT_EQ(MessageDlg(u"Import the catalogue?", C.Type, C.Buttons, 0), C.Answer);
        const Platform::TDialogRequest& R = Boxes.Asked().back();
        EXPECT_EQ(R.Caption, C.Caption);
        EXPECT_EQ(R.Text, u"Import the catalogue?");
        EXPECT_EQ(R.Icon, C.Icon);
        EXPECT_EQ(R.Buttons, C.ExpectedButtons);
        EXPECT_EQ(R.DefaultButton, C.Default);
    }
    // A default button of one's own.
    Boxes.Answer(mrNo);
    EXPECT_EQ(MessageDlg(u"Delete?", mtConfirmation, mbYesNoCancel, 0, mbNo), mrNo);
    EXPECT_EQ(Boxes.Asked().back().DefaultButton, mrNo);
    // Unanswered: the default button answers.
    EXPECT_EQ(MessageDlgPos(u"Go on?", mtConfirmation, mbYesNo, 0, 10, 10), mrYes);
    // ShowMessage: OK only, the application's title as caption, no icon.
    Application->SetTitle(u"Catalogue Import");
    ShowMessage(u"Done.");
    EXPECT_EQ(Boxes.Asked().back().Caption, u"Catalogue Import");
    EXPECT_EQ(Boxes.Asked().back().Text, u"Done.");
    EXPECT_EQ(Boxes.Asked().back().Buttons, std::vector<int>{mrOk});
    EXPECT_EQ(Boxes.Asked().back().Icon, Platform::TDialogIcon::None);
    Application->SetTitle(String());
}

TEST_F(Dialogs, MessageBoxesCarryTheirButtonsIconsAndDefaultButton) {
    TScriptedDialogs Boxes;
    Boxes.Answer(IDNO);
    EXPECT_EQ(Application->MessageBox(u"Replace the prices?", u"Import", MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON2), IDNO);
    const Platform::TDialogRequest& R = Boxes.Asked().back();
    EXPECT_EQ(R.Kind, u"MessageBox");
    EXPECT_EQ(R.Buttons, (std::vector<int>{IDYES, IDNO, IDCANCEL}));
    EXPECT_EQ(R.DefaultButton, IDNO);
    EXPECT_EQ(R.Icon, Platform::TDialogIcon::Warning);
    EXPECT_EQ(MessageBoxW(nullptr, u"Retry?", u"Import", MB_RETRYCANCEL | MB_ICONERROR), IDRETRY);   // the default answers
    EXPECT_EQ(Boxes.Asked().back().Icon, Platform::TDialogIcon::Error);
}
