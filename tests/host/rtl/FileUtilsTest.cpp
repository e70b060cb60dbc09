#include <gtest/gtest.h>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "host/rtl/Exceptions.h"
#include "host/rtl/FileUtils.h"
#include "host/rtl/UnitRegistry.h"

namespace {

// A fresh folder under the test temporary folder, removed with its contents afterwards.
class TTempFolder {
public:
    TTempFolder() {
        static int Counter = 0;
        Path = std::string(::testing::TempDir()) + "rtl-files-" + std::to_string(::getpid()) + "-" + std::to_string(++Counter);
        ::mkdir(Path.c_str(), 0777);
    }
    ~TTempFolder() { (void)std::system(("rm -rf '" + Path + "'").c_str()); }
    std::string operator/(const std::string& Name) const { return Path + "/" + Name; }
    std::string Path;
};

void WriteText(const std::string& Name, const std::string& Text) { std::ofstream(Name, std::ios::binary) << Text; }

std::string ReadText(const std::string& Name) {
    std::ifstream F(Name, std::ios::binary);
    return {std::istreambuf_iterator<char>(F), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Entries(const std::string& Dir) {
    std::vector<std::string> R;
    if (DIR* D = ::opendir(Dir.c_str())) {
        while (dirent* E = ::readdir(D))
            if (std::string(E->d_name) != "." && std::string(E->d_name) != "..") R.push_back(E->d_name);
        ::closedir(D);
    }
    std::sort(R.begin(), R.end());
    return R;
}

}  // namespace

TEST(FileUtilsTest, NamePartsTable) {
    struct Case {
        const char16_t* Name;
        const char16_t *Path, *Dir, *File, *Ext;
    } Cases[] = {
        {u"/a/b/c.txt", u"/a/b/", u"/a/b", u"c.txt", u".txt"},
        {u"c.txt", u"", u"", u"c.txt", u".txt"},
        {u"/c.txt", u"/", u"/", u"c.txt", u".txt"},
        {u"C:\\dir\\x.XLS", u"C:\\dir\\", u"C:\\dir", u"x.XLS", u".XLS"},
        {u"mixed/dir\\f", u"mixed/dir\\", u"mixed/dir", u"f", u""},
        {u"/a/b/", u"/a/b/", u"/a/b", u"", u""},
        {u"a//b", u"a//", u"a//", u"b", u""},
        {u"a.tar.gz", u"", u"", u"a.tar.gz", u".gz"},
        {u"/x.y/z", u"/x.y/", u"/x.y", u"z", u""},
        {u".bashrc", u"", u"", u".bashrc", u".bashrc"},
        {u"a.", u"", u"", u"a.", u"."},
        {u"", u"", u"", u"", u""},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(StringToUtf8(C.Name));
        EXPECT_EQ(ExtractFilePath(C.Name), C.Path);
        EXPECT_EQ(ExtractFileDir(C.Name), C.Dir);
        EXPECT_EQ(ExtractFileName(C.Name), C.File);
        EXPECT_EQ(ExtractFileExt(C.Name), C.Ext);
    }
}

TEST(FileUtilsTest, ChangeExtAndTrailingDelimiters) {
    struct Case {
        const char16_t *Name, *Ext, *Expected;
    } Cases[] = {
        {u"a.txt", u".ini", u"a.ini"},
        {u"a", u".ini", u"a.ini"},
        {u"/x.y/z", u".e", u"/x.y/z.e"},
        {u"a.b.c", u"", u"a.b"},
        {u"dir\\prog.exe", u".INI", u"dir\\prog.INI"},
    };
    for (const Case& C : Cases) EXPECT_EQ(ChangeFileExt(C.Name, C.Ext), C.Expected);

    EXPECT_EQ(IncludeTrailingPathDelimiter(u"a"), u"a/");
    EXPECT_EQ(IncludeTrailingPathDelimiter(u"a/"), u"a/");
    EXPECT_EQ(IncludeTrailingPathDelimiter(u"a\\"), u"a\\");
    EXPECT_EQ(IncludeTrailingPathDelimiter(u""), u"/");
    EXPECT_EQ(ExcludeTrailingPathDelimiter(u"a/"), u"a");
    EXPECT_EQ(ExcludeTrailingPathDelimiter(u"a\\"), u"a");
    EXPECT_EQ(ExcludeTrailingPathDelimiter(u"/"), u"/");
    EXPECT_EQ(ExcludeTrailingPathDelimiter(u"a"), u"a");
    EXPECT_TRUE(IsPathDelimiter(u"a/b", 2));
    EXPECT_FALSE(IsPathDelimiter(u"a/b", 4));
}

TEST(FileUtilsTest, ExpandFileNameResolvesDotsAgainstTheCurrentFolder) {
    EXPECT_EQ(ExpandFileName(u"/a/./b/../c"), u"/a/c");
    EXPECT_EQ(ExpandFileName(u"/a//b/"), u"/a/b/");
    EXPECT_EQ(ExpandFileName(u"/../x"), u"/x");
    EXPECT_EQ(ExpandFileName(u"/"), u"/");
    EXPECT_EQ(ExpandFileName(u""), u"");
    String Cwd = GetCurrentDir();
    EXPECT_EQ(ExpandFileName(u"x/y"), Cwd + u"/x/y");
    EXPECT_EQ(ExpandFileName(u"./x/../y"), Cwd + u"/y");
}

TEST(FileUtilsTest, ExistenceCreationDeletionAndRenaming) {
    TTempFolder T;
    String Deep = U(T / "one/two/three");
    EXPECT_FALSE(DirectoryExists(Deep));
    EXPECT_TRUE(ForceDirectories(Deep + u"/"));
    EXPECT_TRUE(DirectoryExists(Deep));
    EXPECT_TRUE(ForceDirectories(Deep));   // already there
    EXPECT_FALSE(FileExists(Deep));        // a folder is no file
    EXPECT_THROW(ForceDirectories(u""), EInOutError);

    WriteText(T / "a.txt", "A");
    WriteText(T / "b.txt", "B");
    EXPECT_TRUE(FileExists(U(T / "a.txt")));
    EXPECT_FALSE(RenameFile(U(T / "a.txt"), U(T / "b.txt")));   // the target exists
    EXPECT_EQ(ReadText(T / "b.txt"), "B");
    EXPECT_TRUE(RenameFile(U(T / "a.txt"), U(T / "c.txt")));
    EXPECT_FALSE(FileExists(U(T / "a.txt")));
    EXPECT_EQ(ReadText(T / "c.txt"), "A");
    EXPECT_TRUE(DeleteFile(U(T / "c.txt")));
    EXPECT_FALSE(DeleteFile(U(T / "c.txt")));
    EXPECT_FALSE(DeleteFile(Deep));
    EXPECT_TRUE(RemoveDir(Deep));
    EXPECT_FALSE(DirectoryExists(Deep));
}

TEST(FileUtilsTest, CurrentFolderProgramAndTemporaryFolder) {
    TTempFolder T;
    String Old = GetCurrentDir();
    ASSERT_TRUE(SetCurrentDir(U(T.Path)));
    char Buf[4096];
    ASSERT_NE(::getcwd(Buf, sizeof Buf), nullptr);
    EXPECT_EQ(GetCurrentDir(), U(Buf));
    EXPECT_FALSE(SetCurrentDir(U(T / "missing")));
    ASSERT_TRUE(SetCurrentDir(Old));

    String Exe = ParamStr(0);
    EXPECT_EQ(Exe[0], u'/');
    EXPECT_TRUE(FileExists(Exe));
    EXPECT_EQ(ExtractFileName(Exe), u"rtl_tests");
    EXPECT_GE(ParamCount(), 0);
    EXPECT_EQ(ParamStr(ParamCount() + 1), u"");
    EXPECT_EQ(ParamStr(-1), u"");
    EXPECT_EQ(GetTempPath().back(), u'/');
    EXPECT_TRUE(DirectoryExists(GetTempPath()));
}

TEST(FileUtilsTest, ConfigHomeFollowsTheEnvironment) {
    const char* Saved = std::getenv("XDG_CONFIG_HOME");
    std::string Keep = Saved ? Saved : "";
    ::setenv("XDG_CONFIG_HOME", "/some/where/", 1);
    EXPECT_EQ(GetConfigHome(), u"/some/where");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);   // not absolute: ignored
    EXPECT_EQ(ExtractFileName(GetConfigHome()), u".config");
    if (Saved) ::setenv("XDG_CONFIG_HOME", Keep.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
}

TEST(FileUtilsTest, FindFileIgnoringCase) {
    TTempFolder T;
    ::mkdir((T / "Data").c_str(), 0777);
    ::mkdir((T / "Data/Sub").c_str(), 0777);
    WriteText(T / "Data/Sub/Prices.XLS", "x");
    WriteText(T / "Data/Sub/prices.xls", "y");   // two spellings: the sorted first wins
    String Found = FindFileIgnoringCase(U(T / "data/SUB/PRICES.xls"));
    EXPECT_EQ(Found, U(T / "Data/Sub/Prices.XLS"));
    EXPECT_EQ(FindFileIgnoringCase(U(T / "Data/Sub/prices.xls")), U(T / "Data/Sub/prices.xls"));   // exact wins
    EXPECT_EQ(FindFileIgnoringCase(U(T.Path) + u"\\DATA\\sub\\prices.XLS"), U(T / "Data/Sub/Prices.XLS"));
    EXPECT_EQ(FindFileIgnoringCase(U(T / "data/missing.xls")), u"");
    EXPECT_EQ(FindFileIgnoringCase(u""), u"");

    String Old = GetCurrentDir();
    ASSERT_TRUE(SetCurrentDir(U(T.Path)));
    EXPECT_EQ(FindFileIgnoringCase(u"DATA/sub"), u"Data/Sub");
    EXPECT_EQ(FindFileIgnoringCase(u"./data\\Sub/../SUB"), u"./Data/Sub/../Sub");
    SetCurrentDir(Old);
}

TEST(FileUtilsTest, WriteFileAtomicallyReplacesAndKeepsTheMode) {
    TTempFolder T;
    String Name = U(T / "store.txt");
    WriteFileAtomically(Name, {'o', 'n', 'e'}, 0600);
    EXPECT_EQ(ReadText(T / "store.txt"), "one");
    struct stat St;
    ASSERT_EQ(::stat((T / "store.txt").c_str(), &St), 0);
    EXPECT_EQ(St.st_mode & 0777, 0600u);
    ::chmod((T / "store.txt").c_str(), 0640);
    WriteFileAtomically(Name, {'t', 'w', 'o'});
    ASSERT_EQ(::stat((T / "store.txt").c_str(), &St), 0);
    EXPECT_EQ(St.st_mode & 0777, 0640u);
    EXPECT_EQ(ReadFileBytes(Name), (std::vector<uint8_t>{'t', 'w', 'o'}));
    EXPECT_EQ(Entries(T.Path), (std::vector<std::string>{"store.txt"}));   // no temporary file left

    try {
        WriteFileAtomically(U(T / "no/such/folder/x"), {'x'});
        FAIL();
    } catch (const EFCreateError& E) {
        EXPECT_EQ(E.Message(), u"Cannot create file \"" + U(T / "no/such/folder/x") + u"\". No such file or directory");
    }
}

TEST(FileUtilsTest, ACrashBeforeTheRenameLeavesTheOldFile) {
    TTempFolder T;
    String Name = U(T / "store.txt");
    WriteFileAtomically(Name, {'o', 'l', 'd'});
    pid_t Child = ::fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        // The child dies the hard way after the new contents are on disk and before the rename.
        FileUtilsTesting::BeforeRename = [](const String&, const String&) { ::_exit(7); };
        WriteFileAtomically(Name, {'n', 'e', 'w'});
        ::_exit(0);
    }
    int Status = 0;
    ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
    ASSERT_TRUE(WIFEXITED(Status));
    EXPECT_EQ(WEXITSTATUS(Status), 7);
    EXPECT_EQ(ReadText(T / "store.txt"), "old");
    std::vector<std::string> Left = Entries(T.Path);
    ASSERT_EQ(Left.size(), 2u);   // the old file and the abandoned temporary one
    EXPECT_EQ(ReadText(T / Left[1]), "new");
}

TEST(UnitRegistryTest, InitializationsInOrderFinalizationsReversedOnce) {
    UnitRegistryTesting::Reset();
    std::vector<std::string> Log;
    auto Unit = [&](const char* Name, int Order) {
        RegisterUnit(Name, Order, [&Log, Name] { Log.push_back(std::string("init ") + Name); },
                     [&Log, Name] { Log.push_back(std::string("fini ") + Name); });
    };
    Unit("Grid", 800);
    Unit("SysUtils", 100);
    Unit("Controls", 400);
    Unit("Classes", 100);   // same order: by name
    EXPECT_THROW(Unit("Grid", 1), EInvalidOperation);
    RunUnitInitializations();
    RunUnitInitializations();   // nothing more
    EXPECT_TRUE(UnitInitialized("Controls"));
    Unit("Late", 50);           // registered after start-up: started at once
    RunUnitFinalizations();
    RunUnitFinalizations();     // nothing more
    EXPECT_FALSE(UnitInitialized("Controls"));
    EXPECT_EQ(Log, (std::vector<std::string>{"init Classes", "init SysUtils", "init Controls", "init Grid", "init Late",
                                             "fini Late", "fini Grid", "fini Controls", "fini SysUtils", "fini Classes"}));
    UnitRegistryTesting::Reset();
}

TEST(UnitRegistryTest, AFailedInitializationStopsTheRunAndFinalizationsStillRun) {
    UnitRegistryTesting::Reset();
    std::vector<std::string> Log;
    RegisterUnit("A", 1, [&] { Log.push_back("init A"); }, [&] { Log.push_back("fini A"); });
    RegisterUnit("B", 2, [] { throw EConvertError(u"bad"); }, [&] { Log.push_back("fini B"); });
    RegisterUnit("C", 3, [&] { Log.push_back("init C"); }, [&] { throw EConvertError(u"fini C failed"); });
    EXPECT_THROW(RunUnitInitializations(), EConvertError);
    RunUnitFinalizations();
    EXPECT_EQ(Log, (std::vector<std::string>{"init A", "fini A"}));

    UnitRegistryTesting::Reset();
    Log.clear();
    RegisterUnit("A", 1, nullptr, [&] { Log.push_back("fini A"); });
    RegisterUnit("C", 3, nullptr, [&] { throw EConvertError(u"fini C failed"); });
    RunUnitInitializations();
    EXPECT_THROW(RunUnitFinalizations(), EConvertError);   // raised after the others ran
    EXPECT_EQ(Log, (std::vector<std::string>{"fini A"}));
    UnitRegistryTesting::Reset();
}
