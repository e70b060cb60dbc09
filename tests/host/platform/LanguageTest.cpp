// The desktop's own dialogs speak the desktop's language on a real X server: with LANG=pt_PT.UTF-8
// the import's confirmation has the buttons "Sim" and "Não" and the Open dialog Portuguese labels;
// with LANG=C they are English. Real clicks answer them; the screenshots are kept (screenshots/
// beside the test program).
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

using namespace TestSupport;

#ifdef LANGUAGE_PROBE
namespace {

struct TShown {
    std::string Kind, Text;   // Text without its "&" marks
    int X = 0, Y = 0, W = 0, H = 0;
};

std::vector<TShown> ShownIn(const std::filesystem::path& Report, const std::string& Step) {
    std::vector<TShown> Shown;
    for (const std::string& L : ReadLines(Report)) {
        if (L.rfind(Step + " ", 0) != 0) continue;
        TShown S;
        char Kind[16] = {0};
        int Used = 0;
        if (std::sscanf(L.c_str() + Step.size() + 1, "%15s %d %d %d %d %n", Kind, &S.X, &S.Y, &S.W, &S.H, &Used) < 5)
            continue;
        S.Kind = Kind;
        S.Text = L.substr(Step.size() + 1 + size_t(Used));
        S.Text.erase(std::remove(S.Text.begin(), S.Text.end(), '&'), S.Text.end());
        Shown.push_back(S);
    }
    return Shown;
}

std::vector<std::string> TextsOf(const std::vector<TShown>& Shown, const std::string& Kind) {
    std::vector<std::string> Texts;
    for (const TShown& S : Shown)
        if (S.Kind == Kind) Texts.push_back(S.Text);
    return Texts;
}

bool Has(const std::vector<std::string>& Texts, const std::string& Text) {
    return std::find(Texts.begin(), Texts.end(), Text) != Texts.end();
}

struct TExpected {
    const char* Name;   // of the screenshots
    const char* Lang;
    const char *Yes, *No, *OpenTitle, *LookIn, *FileName, *FilesOfType, *Open, *Cancel;
};

void Screenshot(const std::string& Xwd, const std::string& Display, const std::string& Name) {
    const auto Shot = ScreenshotFolder() / (Name + ".xwd");
    ASSERT_EQ(RunProgram({"/bin/sh", "-c", "exec \"$0\" -root -silent -out \"$1\"", Xwd, Shot.string()}, {Display}), 0);
    const std::string Convert = FindProgram("convert");
    if (!Convert.empty()) {   // a PNG beside the dump for people to look at
        auto Png = Shot;
        Png.replace_extension(".png");
        RunProgram({Convert, "xwd:" + Shot.string(), Png.string()}, {});
    }
}

void Click(const std::string& Xdotool, const std::string& Display, const std::vector<TShown>& Shown,
           const std::string& Button) {
    for (const TShown& S : Shown)
        if (S.Kind == "button" && S.Text == Button) {
            ASSERT_EQ(RunProgram({Xdotool, "mousemove", std::to_string(S.X + S.W / 2), std::to_string(S.Y + S.H / 2),
                                  "click", "1"},
                                 {Display}),
                      0);
            return;
        }
    FAIL() << "no button \"" << Button << "\" to click";
}

void CheckDialogsIn(const TExpected& E) {
    const std::string Xvfb = FindProgram("Xvfb"), Xdotool = FindProgram("xdotool"), Xwd = FindProgram("xwd");
    if (Xvfb.empty() || Xdotool.empty() || Xwd.empty())
        GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed (scripts/packages.txt lists them): the real-window test cannot run";
    TTempFolder Temp;
    TXServer Server(Xvfb, Temp.Path());
    if (Server.Display().empty()) GTEST_SKIP() << "Xvfb did not start here: the real-window test cannot run";
    const std::string Display = Server.Display();
    const auto Files = Temp / "files";
    std::filesystem::create_directories(Files);
    std::ofstream(Files / "catalogo.xls") << "not really a workbook";
    const auto Report = Temp / "probe.txt";
    // Only LANG speaks: the variables that would override it are emptied.
    TProcess Probe({LANGUAGE_PROBE, Report.string(), Files.string()},
                   {Display, "QT_QPA_PLATFORM=xcb", std::string("LANG=") + E.Lang, "LC_ALL=", "LC_MESSAGES=", "LANGUAGE="});
    ASSERT_TRUE(Probe.Running());
    std::string Line;

    ASSERT_TRUE(WaitForLine(Report, "confirm shown", Line)) << "the confirmation did not come up";
    ASSERT_TRUE(WaitForWindow(Xdotool, Display, "^Confirma")) << "the confirmation was not shown on the screen";
    const std::vector<TShown> Confirm = ShownIn(Report, "confirm");
    EXPECT_EQ(TextsOf(Confirm, "button"), (std::vector<std::string>{E.Yes, E.No}));
    EXPECT_EQ(TextsOf(Confirm, "title"), std::vector<std::string>{"Confirmação"});   // the program's own caption
    Screenshot(Xwd, Display, std::string("language-") + E.Name + "-confirm");
    Click(Xdotool, Display, Confirm, E.No);
    ASSERT_TRUE(WaitForLine(Report, "answer ", Line));
    EXPECT_EQ(Line, "answer 7");   // IDNO

    ASSERT_TRUE(WaitForLine(Report, "open shown", Line)) << "the Open dialog did not come up";
    ASSERT_TRUE(WaitForWindow(Xdotool, Display, std::string("^") + E.OpenTitle + "$")) << "the Open dialog was not shown";
    const std::vector<TShown> Open = ShownIn(Report, "open");
    EXPECT_EQ(TextsOf(Open, "title"), std::vector<std::string>{E.OpenTitle});
    const std::vector<std::string> Labels = TextsOf(Open, "label"), Buttons = TextsOf(Open, "button");
    for (const char* L : {E.LookIn, E.FileName, E.FilesOfType}) EXPECT_TRUE(Has(Labels, L)) << "no label " << L;
    for (const char* B : {E.Open, E.Cancel}) EXPECT_TRUE(Has(Buttons, B)) << "no button " << B;
    Screenshot(Xwd, Display, std::string("language-") + E.Name + "-open");
    Click(Xdotool, Display, Open, E.Cancel);
    ASSERT_TRUE(WaitForLine(Report, "opened ", Line));
    EXPECT_EQ(Line, "opened 0");
    EXPECT_EQ(Probe.Wait(StateTimeoutMs), 0);
}

TEST(DesktopLanguage, APortugueseDesktopGetsPortugueseButtonsAndFileDialogs) {
    CheckDialogsIn({"pt", "pt_PT.UTF-8", "Sim", "Não", "Abrir", "Procurar em:", "Nome do ficheiro:", "Ficheiros do tipo:",
                    "Abrir", "Cancelar"});
}

TEST(DesktopLanguage, AnEnglishOrUnnamedDesktopGetsEnglishOnes) {
    CheckDialogsIn({"c", "C", "Yes", "No", "Open", "Look in:", "File name:", "Files of type:", "Open", "Cancel"});
}

}  // namespace
#endif
