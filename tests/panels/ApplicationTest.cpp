// The application object: previous-instance check, log file, pattern bitmap, timers, paths.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include "host/rtl/SysUtils.h"
#include "host/vcl/Forms.h"
#include "panels/WendoApplication.h"
#include "panels/WendoContainer.h"
#include "panels/WendoStartup.h"
#include "panels/WendoUtils.h"
#include "tests/support/HostTest.h"
#include "tests/support/TempFolder.h"

namespace {
class ApplicationTest : public TestSupport::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        const char* Old = std::getenv("XDG_RUNTIME_DIR");
        FOldRuntime = Old ? Old : "";
        FHadRuntime = Old != nullptr;
        chmod(Temp.Path().c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", Temp.Path().c_str(), 1);
    }
    void TearDown() override {
        if (FHadRuntime) setenv("XDG_RUNTIME_DIR", FOldRuntime.c_str(), 1);
        else unsetenv("XDG_RUNTIME_DIR");
        HostTest::TearDown();
    }
    std::vector<std::string> LogLines(const String& Name) {
        const auto Bytes = ReadFileBytes(Name);
        std::vector<std::string> Lines;
        std::string Cur;
        for (uint8_t B : Bytes) {
            if (B == '\n') { Lines.push_back(Cur); Cur.clear(); }
            else if (B != '\r') Cur += char(B);
        }
        return Lines;
    }
    TestSupport::TTempFolder Temp;
    std::string FOldRuntime;
    bool FHadRuntime = false;
};
}  // namespace

TEST_F(ApplicationTest, SecondInstanceOfTheSameNameIsFound) {
    TWendoApplication First(nullptr);
    First.CheckPrevInstance(u"/opt/tools/Import.exe");
    EXPECT_FALSE(First.IsPrevRunning());
    TWendoApplication Second(nullptr);
    Second.CheckPrevInstance(u"/elsewhere/IMPORT.EXE");
    EXPECT_TRUE(Second.IsPrevRunning());
    EXPECT_EQ(Second.PreviouseAppWin(), Application->Handle());
    TWendoApplication Other(nullptr);
    Other.CheckPrevInstance(u"/opt/tools/Export.exe");
    EXPECT_FALSE(Other.IsPrevRunning());
    EXPECT_EQ(WendoInstanceName(u"C:\\Tools\\import.exe"), u"IMPORT.EXE");
}

TEST_F(ApplicationTest, InstanceCheckTrustsNothingItReads) {
    // a runtime folder others can enter is not used at all
    chmod(Temp.Path().c_str(), 0755);
    TWendoApplication A(nullptr);
    A.CheckPrevInstance(u"/x/Shared.exe");
    TWendoApplication B(nullptr);
    B.CheckPrevInstance(u"/x/Shared.exe");
    EXPECT_FALSE(B.IsPrevRunning());
    chmod(Temp.Path().c_str(), 0700);
    // a planted link in place of the lock file is not followed
    symlink("/etc/passwd", (Temp / "wendo-instance-PLANTED.EXE.lock").c_str());
    TWendoApplication C(nullptr);
    C.CheckPrevInstance(u"/x/Planted.exe");
    EXPECT_FALSE(C.IsPrevRunning());
    EXPECT_EQ(C.PreviouseAppWin(), nullptr);
}

TEST_F(ApplicationTest, LogLinesHeaderAndSpecialEntries) {
    TWendoApplication A(nullptr);
    A.SetLogPrefix(ppFixed);
    const String Log = Utf8ToString((Temp / "APP.LOG").string());
    A.SetLogName(Utf8ToString((Temp / "APP").string()));
    EXPECT_EQ(A.LogName(), Log);
    A.Version = u"1.2";
    A.LogWrite(u"first");
    A.LogWrite(u"#Line");
    A.LogWrite(u"#CR");
    A.LogWrite(u"second");
    auto L = LogLines(Log);
    ASSERT_GE(L.size(), 10u);
    EXPECT_EQ(L[0], "");
    EXPECT_EQ(L[1].rfind("LogFile started: ", 0), 0u);
    EXPECT_EQ(L[4], "Version        : 1.2");
    EXPECT_EQ(L[5], std::string(80, '*'));
    EXPECT_EQ(L[7], "Entries:");
    EXPECT_EQ(L[8], "00001: first");
    EXPECT_EQ(L[9], std::string(80, '*'));
    EXPECT_EQ(L[10], "");
    EXPECT_EQ(L[11], "00002: second");
    // a new object clears the log on its first write (aoLogAlwaysClear)
    TWendoApplication B(nullptr);
    B.SetLogPrefix(ppFixed);
    B.SetLogName(Log);
    B.Options = {aoLogAlwaysClear, aoLogNr, aoLogTime};
    B.LogWrite(u"x");
    L = LogLines(Log);
    ASSERT_EQ(L.size(), 1u);
    EXPECT_EQ(L[0].rfind("00001:  [", 0), 0u);
    EXPECT_EQ(L[0].back(), 'x');
    EXPECT_NE(L[0].find("]x"), std::string::npos);
}

TEST_F(ApplicationTest, LogBackupsAndSizeLimit) {
    TWendoApplication A(nullptr);
    A.SetLogPrefix(ppFixed);
    const String Log = Utf8ToString((Temp / "APP.LOG").string());
    A.SetLogName(Log);
    A.Options = {aoLogNr};
    for (int I = 0; I < 5; ++I) Temp.WriteFile("APP.l" + std::to_string(I), "old");
    A.LogMaxsize = 120;
    A.LogMaxAction = laBackupLog;
    for (int I = 0; I < 12; ++I) A.LogWrite(u"entry number " + IntToStr(I));
    EXPECT_TRUE(FileExists(Utf8ToString((Temp / "APP.l5").string())));
    EXPECT_LT(WendoFileSize(Log), 400);   // the fresh log starts with its header
    // cancelled by the event: nothing written
    int Asked = 0;
    A.OnMaxLogSize = [&](TObject*, const String&, bool& Cancel) { ++Asked; Cancel = true; };
    for (int I = 0; I < 12; ++I) A.LogWrite(u"more text to grow the file");
    const int64_t Size = WendoFileSize(Log);
    A.LogWrite(u"dropped");
    EXPECT_EQ(WendoFileSize(Log), Size);
    EXPECT_GT(Asked, 0);
}

TEST_F(ApplicationTest, FailedBackupKeepsTheOldLog) {
    TWendoApplication A(nullptr);
    A.SetLogPrefix(ppFixed);
    const String Log = Utf8ToString((Temp / "APP.LOG").string());
    A.SetLogName(Log);
    A.Options = {aoLogNr};
    A.LogMaxsize = 101;
    A.LogMaxAction = laBackupLog;
    // a dangling link where the first backup would go: every rename fails
    symlink("/nonexistent/target", (Temp / "APP.l0").c_str());
    int64_t Last = 0;
    for (int I = 0; I < 6; ++I) {
        A.LogWrite(u"keep this line safe " + IntToStr(I));
        EXPECT_GT(WendoFileSize(Log), Last);   // appended to the old log, never started afresh
        Last = WendoFileSize(Log);
    }
    const auto Lines = LogLines(Log);
    EXPECT_EQ(Lines.front(), "00001: keep this line safe 0");
    EXPECT_EQ(Lines.back(), "00006: keep this line safe 5");
}

TEST_F(ApplicationTest, PatternStopwatchPathsAndShutdown) {
    TWendoApplication A(nullptr);
    TBitmap* B = A.GetBrushBitmap(clRed);
    EXPECT_EQ(B->Canvas()->Pixels(0, 0), clWhite);
    EXPECT_EQ(B->Canvas()->Pixels(1, 0), clRed);
    EXPECT_EQ(B->Canvas()->Pixels(0, 1), clRed);
    EXPECT_EQ(B->Canvas()->Pixels(1, 1), clWhite);
    EXPECT_EQ(A.GetBrushBitmap(clRed), B);
    EXPECT_EQ(A.PatternBitmap()->Canvas()->Pixels(1, 0), clBlack);
    EXPECT_EQ(A.STWStop(), 0);
    A.STWStart();
    EXPECT_GE(A.STWStopExt(), 0.0L);
    A.Company = u"Maker";
    A.Version = u" ";
    Application->SetTitle(u"Importer");
    EXPECT_EQ(A.GetDefaultRegPath(), u"Software\\Maker\\Importer\\");
    Application->SetTitle(u"");
    EXPECT_FALSE(A.QuitWindows(ecQuit));
    EXPECT_FALSE(A.QuitWindows(ecReboot));
    EXPECT_FALSE(A.QuitWindows(ecRestart));
    EXPECT_EQ(A.Timers()->MinInterval(), 50);
    EXPECT_TRUE(A.GetThemeModeSupported(ttmNone));
    EXPECT_FALSE(A.GetThemeModeSupported(ttmNative));
    EXPECT_EQ(A.CheckCustomWidth(), 0);
}

TEST_F(ApplicationTest, LibraryStartupCreatesTheGlobalObjects) {
    TWendoApplication* Before = WendoApplication;
    if (Before) GTEST_SKIP() << "the library is already started in this program";
    WendoLibraryStartup();
    EXPECT_NE(WendoApplication, nullptr);
    EXPECT_NE(WendoGlobalContainer, nullptr);
    EXPECT_TRUE(WendoSysInfo.WendoSIReady);
    EXPECT_TRUE(WendoSysInfo.WendoSIWinNT);
    EXPECT_EQ(WendoGlobalContainer->StringList()->Count(), 0);
    EXPECT_NE(GetClass(u"TWendoBevel"), nullptr);
    EXPECT_NE(GetClass(u"TWendoFxCaption"), nullptr);
    WendoLibraryShutdown();
    EXPECT_EQ(WendoApplication, nullptr);
    EXPECT_EQ(WendoGlobalContainer, nullptr);
}
