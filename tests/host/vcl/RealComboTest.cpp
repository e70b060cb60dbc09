// A combo box and a date picker on a real X server: xdotool drops the combo and picks with the
// mouse and the keys, types a date and picks days on the picker's calendar,
// and xclip reads what the program copied (text and HTML). The test binary runs itself as the
// program under test (RealComboProbe.Run, which does nothing unless started so).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include "host/rtl/DateFormat.h"
#include "host/vcl/ComCtrlsDateTime.h"
#include "host/vcl/ExtCtrls.h"
#include "host/vcl/Forms.h"
#include "host/vcl/StdCtrls.h"
#include "host/win/ClipboardFormats.h"
#include "host/win/WinClipboard.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

using namespace TestSupport;

namespace {
constexpr const char* ProbeVariable = "HOST_REAL_COMBO_REPORT";

FILE* Out = nullptr;
void Report(const std::string& Line) {
    std::fputs((Line + "\n").c_str(), Out);
    std::fflush(Out);
}

void Put(UINT Format, const std::string& Bytes) {
    HGLOBAL Mem = GlobalAlloc(GMEM_MOVEABLE, Bytes.size());
    std::memcpy(GlobalLock(Mem), Bytes.data(), Bytes.size());
    GlobalUnlock(Mem);
    SetClipboardData(Format, Mem);
}

std::string ReadAll(const std::filesystem::path& File) {
    std::ifstream In(File, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
}
}  // namespace

// The program under test: a form with a drop-down list. It reports
//   ready <combo x y> <button x y> <first item x y> <item height>   (screen coordinates)
//   dropdown / closeup / select <index> <text>
//   copied               (after "delta" is chosen, its text and HTML are on the clipboard)
//   picker <day field x y>                     the date picker's day field (screen coordinates)
//   date <yyyy-mm-dd>                          the picker's date changed
//   calendar <left top right bottom>           the picker's calendar dropped down (screen rectangle)
TEST(RealComboProbe, Run) {
    const char* ReportFile = std::getenv(ProbeVariable);
    if (!ReportFile) GTEST_SKIP() << "the program the real-combo test starts; it does nothing on its own";
    ASSERT_NE(Out = std::fopen(ReportFile, "w"), nullptr);
    Application->Initialize();
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Real combo");
    Form->SetBounds(100, 100, 320, 260);
    auto* Combo = new TComboBox(Form);
    Combo->SetStyle(csDropDownList);
    Combo->SetBounds(20, 20, 180, 21);
    Combo->SetParent(Form);
    for (const char16_t* S : {u"alpha", u"beta", u"gamma", u"delta"}) Combo->Items()->Add(S);
    Combo->OnDropDown = [](TObject*) { Report("dropdown"); };
    Combo->OnCloseUp = [](TObject*) { Report("closeup"); };
    Combo->OnSelect = [Combo](TObject*) {
        const String Text = Combo->Items()->Strings(Combo->ItemIndex());
        Report("select " + std::to_string(Combo->ItemIndex()) + " " + StringToUtf8(Text));
        if (Text != u"delta") return;
        if (!OpenClipboard(nullptr)) return;
        EmptyClipboard();
        const String Unicode = Text + u'\0';
        Put(CF_UNICODETEXT, std::string(reinterpret_cast<const char*>(Unicode.data()), Unicode.size() * 2));
        Put(RegisterClipboardFormatW(u"HTML Format"), ClipFormats::WrapHtml("<b>" + StringToUtf8(Text) + "</b>"));
        CloseClipboard();
        Report("copied");
    };
    auto* Picker = new TDateTimePicker(Form);
    Picker->SetBounds(20, 60, 180, 22);
    Picker->SetFormat(u"dd/MM/yyyy");
    Picker->SetDateTime(EncodeDate(2024, 3, 15));
    Picker->SetParent(Form);
    Picker->OnChange = [Picker](TObject*) {
        Word Y, M, D;
        DecodeDate(Picker->DateTime(), Y, M, D);
        char B[40];
        std::snprintf(B, sizeof B, "date %04d-%02d-%02d", Y, M, D);
        Report(B);
    };
    TTimer CalendarShown(nullptr);
    CalendarShown.SetEnabled(false);
    CalendarShown.SetInterval(300);
    CalendarShown.OnTimer = [&](TObject*) {
        CalendarShown.SetEnabled(false);
        RECT R{};
        if (HWND Cal = reinterpret_cast<HWND>(SendMessageW(Picker->Handle(), DTM_GETMONTHCAL, 0, 0))) GetWindowRect(Cal, &R);
        Report("calendar " + std::to_string(R.Left) + " " + std::to_string(R.Top) + " " + std::to_string(R.Right) + " " +
               std::to_string(R.Bottom));
    };
    Picker->OnDropDown = [&](TObject*) { CalendarShown.SetEnabled(true); };
    Form->Show();
    Combo->SetFocus();
    TTimer Ready(nullptr);
    Ready.SetInterval(500);
    Ready.OnTimer = [&](TObject*) {
        Ready.SetEnabled(false);
        const TPoint C = Combo->ClientToScreen(TPoint(60, Combo->Height() / 2));
        const TPoint B = Combo->ClientToScreen(TPoint(Combo->Width() - 8, Combo->Height() / 2));
        const TPoint Item = Combo->ClientToScreen(TPoint(40, Combo->Height() + 1));
        Report("ready " + std::to_string(C.X) + " " + std::to_string(C.Y) + " " + std::to_string(B.X) + " " +
               std::to_string(B.Y) + " " + std::to_string(Item.X) + " " + std::to_string(Item.Y) + " " +
               std::to_string(Combo->ItemHeight()));
        const TPoint Day = Picker->ClientToScreen(TPoint(8, Picker->ClientHeight() / 2));
        Report("picker " + std::to_string(Day.X) + " " + std::to_string(Day.Y));
    };
    TTimer Limit(nullptr);
    Limit.SetInterval(TestSupport::ProbeLifetimeMs);
    Limit.OnTimer = [](TObject*) { Application->Terminate(); };
    Application->Run();
    std::fclose(Out);
}

TEST(RealCombo, ComboAndDatePickerTakeRealInputAndTheClipboardReachesOtherPrograms) {
    const std::string Xvfb = FindProgram("Xvfb"), Xdotool = FindProgram("xdotool"), Xclip = FindProgram("xclip");
    if (Xvfb.empty() || Xdotool.empty() || Xclip.empty())
        GTEST_SKIP() << "Xvfb, xdotool or xclip is not installed (scripts/packages.txt lists them)";
    TTempFolder Temp;
    TXServer Server(Xvfb, Temp.Path());
    if (Server.Display().empty()) GTEST_SKIP() << "Xvfb did not start here";
    const std::string Display = Server.Display();
    const auto ReportFile = Temp / "probe.txt";
    char Self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", Self, sizeof Self - 1), 0);
    TProcess Probe({Self, "--gtest_filter=RealComboProbe.Run"},
                   {Display, "QT_QPA_PLATFORM=xcb", std::string(ProbeVariable) + "=" + ReportFile.string()});
    ASSERT_TRUE(Probe.Running());
    std::string Line;
    ASSERT_TRUE(WaitForLine(ReportFile, "ready ", Line)) << "the form did not come up";
    ASSERT_TRUE(WaitForWindow(Xdotool, Display, "^Real combo$")) << "the form was not shown on the screen";
    int Cx, Cy, Bx, By, Ix, Iy, ItemH;
    ASSERT_EQ(std::sscanf(Line.c_str(), "ready %d %d %d %d %d %d %d", &Cx, &Cy, &Bx, &By, &Ix, &Iy, &ItemH), 7) << Line;
    auto X = [&](const std::vector<std::string>& Args) {
        std::vector<std::string> All{Xdotool};
        All.insert(All.end(), Args.begin(), Args.end());
        return RunProgram(All, {Display});
    };
    // The mouse: the button drops the list, a click on its third item picks it.
    ASSERT_EQ(X({"mousemove", std::to_string(Bx), std::to_string(By), "click", "1"}), 0);
    ASSERT_TRUE(WaitForLine(ReportFile, "dropdown", Line));
    const int ThirdY = Iy + 1 + 2 * ItemH + ItemH / 2;
    ASSERT_EQ(X({"mousemove", std::to_string(Ix), std::to_string(ThirdY)}), 0);
    usleep(200000);
    ASSERT_EQ(X({"click", "1"}), 0);
    EXPECT_TRUE(WaitForLine(ReportFile, "select 2 gamma", Line));
    EXPECT_TRUE(WaitForLine(ReportFile, "closeup", Line));
    // The keys: Alt+Down drops it, Down moves to the next item, Return closes it.
    ASSERT_EQ(X({"key", "alt+Down"}), 0);
    ASSERT_TRUE(WaitUntil([&] { return CountLines(ReportFile, "dropdown") == 2; })) << "Alt+Down did not drop the list";
    ASSERT_EQ(X({"key", "Down"}), 0);
    EXPECT_TRUE(WaitForLine(ReportFile, "select 3 delta", Line));
    ASSERT_EQ(X({"key", "Return"}), 0);
    ASSERT_TRUE(WaitForLine(ReportFile, "copied", Line));
    // Another program reads the clipboard: the text, and the HTML without its header.
    auto Clip = [&](const std::string& Target, const std::string& Name) {
        const auto File = Temp / Name;
        const int Fd = ::open(File.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        TProcess P({Xclip, "-o", "-selection", "clipboard", "-t", Target}, {Display}, Fd);
        const int Status = P.Wait(StateTimeoutMs);
        ::close(Fd);
        return Status == 0 ? ReadAll(File) : std::string("(xclip failed)");
    };
    EXPECT_EQ(Clip("UTF8_STRING", "text.txt"), "delta");
    const std::string Html = Clip("text/html", "html.txt");
    EXPECT_NE(Html.find("<b>delta</b>"), std::string::npos) << Html;
    EXPECT_EQ(Html.find("StartFragment:"), std::string::npos) << Html;
    // The date picker: a day typed into its first field, then a day picked on its calendar with
    // the keys, then "today" picked on it with the mouse.
    ASSERT_TRUE(WaitForLine(ReportFile, "picker ", Line));
    int Px, Py;
    ASSERT_EQ(std::sscanf(Line.c_str(), "picker %d %d", &Px, &Py), 2) << Line;
    ASSERT_EQ(X({"mousemove", std::to_string(Px), std::to_string(Py), "click", "1"}), 0);
    usleep(200000);
    ASSERT_EQ(X({"type", "--delay", "50", "07"}), 0);
    EXPECT_TRUE(WaitForLine(ReportFile, "date 2024-03-07", Line));
    ASSERT_EQ(X({"key", "F4"}), 0);
    ASSERT_TRUE(WaitForLine(ReportFile, "calendar ", Line));
    ASSERT_EQ(X({"key", "Right"}), 0);
    ASSERT_EQ(X({"key", "Return"}), 0);
    EXPECT_TRUE(WaitForLine(ReportFile, "date 2024-03-08", Line));
    ASSERT_EQ(X({"key", "F4"}), 0);
    ASSERT_TRUE(WaitUntil([&] { return CountLines(ReportFile, "calendar ") == 2; })) << "F4 did not drop the calendar";
    const std::vector<std::string> Lines = ReadLines(ReportFile);
    int L = 0, T = 0, R = 0, B = 0;
    for (const std::string& Each : Lines) std::sscanf(Each.c_str(), "calendar %d %d %d %d", &L, &T, &R, &B);
    ASSERT_GT(B, T);
    // The "Today:" line along the calendar's bottom.
    ASSERT_EQ(X({"mousemove", std::to_string(L + 40), std::to_string(B - 12), "click", "1"}), 0);
    Word Y, M, D;
    DecodeDate(::Date(), Y, M, D);
    char Today[40];
    std::snprintf(Today, sizeof Today, "date %04d-%02d-%02d", Y, M, D);
    EXPECT_TRUE(WaitForLine(ReportFile, Today, Line)) << Today;
    Probe.Stop();
}
