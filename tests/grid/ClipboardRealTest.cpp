// The grid's clipboard on a real X server (Xvfb): another program (xclip) reads the cells the
// grid copied, as text and as HTML, and the grid pastes text xclip put there. The test binary
// runs itself as the program under test (GridClipboardProbe.Run, which does nothing unless
// started so) and steers it through files in its folder.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include "grid/core/KivGrid.h"
#include "host/vcl/ExtCtrls.h"
#include "host/vcl/Forms.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

using namespace TestSupport;

namespace {
constexpr const char* ProbeVariable = "GRID_CLIPBOARD_REPORT";

std::string ReadAll(const std::filesystem::path& File) {
    std::ifstream In(File, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
}

FILE* Out = nullptr;
void Report(const std::string& Line) {
    std::fputs((Line + "\n").c_str(), Out);
    std::fflush(Out);
}
}  // namespace

// The program under test: a form with a grid. It copies the top-left 2 x 2 cells ("copied"),
// then, when the file "html" appears, the grid as HTML ("html"), then, when "paste" appears,
// pastes the clipboard at (0, 3) and reports "pasted <cell texts>".
TEST(GridClipboardProbe, Run) {
    const char* ReportFile = std::getenv(ProbeVariable);
    if (!ReportFile) GTEST_SKIP() << "the program the real clipboard test starts; it does nothing on its own";
    ASSERT_NE(Out = std::fopen(ReportFile, "w"), nullptr);
    const std::filesystem::path Folder = std::filesystem::path(ReportFile).parent_path();
    Application->Initialize();
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetBounds(50, 50, 400, 300);
    auto* G = new TKivStringGrid(Form);
    G->SetParent(Form);
    G->SetBounds(0, 0, 380, 260);
    G->SetFixedRows(0);
    G->SetFixedCols(0);
    G->SetColCount(3);
    G->SetRowCount(6);
    G->SetOptions(G->Options() + TGridOptions{goEditing});
    G->SetCells(0, 0, u"alpha");
    G->SetCells(1, 0, u"\u00FCber \u6F22\u5B57");
    G->SetCells(0, 1, u"two\r\nlines");
    G->SetCells(1, 1, u"<tag> & \"q\"");
    Form->Show();
    int Step = 0;
    TTimer Tick(nullptr);
    Tick.SetInterval(100);
    Tick.OnTimer = [&](TObject*) {
        if (Step == 0) {
            G->SetSelection(TGridRect{0, 0, 1, 1});
            G->CopySelectionToClipboard();
            Report("copied");
            Step = 1;
        } else if (Step == 1 && std::filesystem::exists(Folder / "html")) {
            G->CopyToClipBoardAsHTML();
            Report("html");
            Step = 2;
        } else if (Step == 2 && std::filesystem::exists(Folder / "paste")) {
            G->SetSelection(TGridRect{0, 3, 0, 3});
            G->PasteSelectionFromClipboard();
            Report("pasted " + StringToUtf8(G->Cells(0, 3)) + "|" + StringToUtf8(G->Cells(1, 3)) + "|" +
                   StringToUtf8(G->Cells(0, 4)));
            Step = 3;
            Application->Terminate();
        }
    };
    TTimer Limit(nullptr);
    Limit.SetInterval(TestSupport::ProbeLifetimeMs);
    Limit.OnTimer = [](TObject*) { Application->Terminate(); };
    Application->Run();
    std::fclose(Out);
}

TEST(GridClipboardReal, OtherProgramsReadAndWriteTheGridsClipboard) {
    const std::string Xvfb = FindProgram("Xvfb"), Xclip = FindProgram("xclip");
    if (Xvfb.empty() || Xclip.empty()) GTEST_SKIP() << "Xvfb or xclip is not installed (scripts/packages.txt lists them)";
    TTempFolder Temp;
    TXServer Server(Xvfb, Temp.Path());
    if (Server.Display().empty()) GTEST_SKIP() << "Xvfb did not start here";
    const std::string Display = Server.Display();
    const auto ReportFile = Temp / "probe.txt";
    char Self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", Self, sizeof Self - 1), 0);
    TProcess Probe({Self, "--gtest_filter=GridClipboardProbe.Run"},
                   {Display, "QT_QPA_PLATFORM=xcb", std::string(ProbeVariable) + "=" + ReportFile.string()});
    ASSERT_TRUE(Probe.Running());
    auto Clip = [&](const std::string& Target, const std::string& Name) {
        const auto File = Temp / Name;
        const int Fd = ::open(File.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        TProcess P({Xclip, "-o", "-selection", "clipboard", "-t", Target}, {Display}, Fd);
        const int Status = P.Wait(StateTimeoutMs);
        ::close(Fd);
        return Status == 0 ? ReadAll(File) : std::string("(xclip failed)");
    };
    std::string Line;
    ASSERT_TRUE(WaitForLine(ReportFile, "copied", Line)) << "the grid did not copy";
    EXPECT_EQ(Clip("UTF8_STRING", "text.txt"),
              "alpha\t\xC3\xBC" "ber \xE6\xBC\xA2\xE5\xAD\x97\r\n\"two\nlines\"\t<tag> & \"q\"\r\n");
    std::ofstream(Temp / "html") << "go";
    ASSERT_TRUE(WaitForLine(ReportFile, "html", Line));
    const std::string Html = Clip("text/html", "html.txt");
    EXPECT_NE(Html.find("\xC3\xBC" "ber \xE6\xBC\xA2\xE5\xAD\x97</td>"), std::string::npos) << Html;
    EXPECT_NE(Html.find("&lt;tag&gt; &amp; &quot;q&quot;</td>"), std::string::npos) << Html;
    EXPECT_EQ(Html.find("StartFragment:"), std::string::npos) << Html;
    // xclip owns the clipboard now; the grid pastes what it offers.
    const auto Input = Temp / "in.txt";
    const std::string Offered = "from\txclip \xE2\x9C\x93\r\nsecond\r\n";
    std::ofstream(Input, std::ios::binary) << Offered;
    // xclip serves the selection from a process of its own, which ends with the X server. That
    // process takes the clipboard some time after the command returned (long, on a busy machine):
    // the grid is told to paste once the clipboard offers xclip's text.
    ASSERT_EQ(RunProgram({"/bin/sh", "-c", Xclip + " -i -selection clipboard '" + Input.string() + "'"}, {Display}), 0);
    ASSERT_TRUE(WaitUntil([&] { return Clip("UTF8_STRING", "offered.txt") == Offered; }))
        << "xclip did not take the clipboard";
    std::ofstream(Temp / "paste") << "go";
    ASSERT_TRUE(WaitForLine(ReportFile, "pasted ", Line));
    EXPECT_EQ(Line, "pasted from|xclip \xE2\x9C\x93|second");
    Probe.Wait(StateTimeoutMs);
}
