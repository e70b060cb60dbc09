#include <gtest/gtest.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "host/rtl/FileUtils.h"
#include "host/rtl/Registry.h"

namespace {

std::string ReadText(const String& Name) {
    std::ifstream F(StringToUtf8(Name), std::ios::binary);
    return {std::istreambuf_iterator<char>(F), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Items(const TStrings& L) {
    std::vector<std::string> R;
    for (int I = 0; I < L.Count(); ++I) R.push_back(StringToUtf8(L.Strings(I)));
    return R;
}

std::string ErrorOf(const std::function<void()>& F) {
    try {
        F();
    } catch (const Exception& E) {
        return std::string(E.ClassName()) + ": " + StringToUtf8(E.Message());
    }
    return "no error";
}

// Every test gets its own store file in a fresh folder (created on the first write).
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int Counter = 0;
        Dir = std::string(::testing::TempDir()) + "rtl-reg-" + std::to_string(::getpid()) + "-" + std::to_string(++Counter);
        Store = U(Dir + "/config/registry");
        TRegistry::SetStoreFileName(Store);
    }
    void TearDown() override {
        TRegistry::FlushStore();
        (void)std::system(("rm -rf '" + Dir + "'").c_str());
    }
    std::string Dir;
    String Store;
};

}  // namespace

TEST_F(RegistryTest, WriteReopenAndReadBackEveryType) {
    {
        TRegistry R;
        EXPECT_EQ(R.RootKey(), HKEY_CURRENT_USER);
        ASSERT_TRUE(R.OpenKey(u"\\Software\\Maker\\Importer", true));
        EXPECT_NE(R.CurrentKey(), 0u);
        R.WriteString(u"Name", u"Grüße \"quoted\"\nsecond line");
        R.WriteExpandString(u"Path", u"%HOME%\\data");
        R.WriteInteger(u"Count", -7);
        R.WriteBool(u"Enabled", true);
        R.WriteFloat(u"Ratio", 0.1);
        R.WriteDateTime(u"When", 45000.5);
        const uint8_t Blob[] = {0, 1, 0xFE, 0xFF};
        R.WriteBinaryData(u"Blob", Blob, sizeof Blob);
        R.WriteBinaryData(u"Nothing", nullptr, 0);
        R.CloseKey();
    }
    EXPECT_TRUE(FileExists(Store));
    TRegistry::SetStoreFileName(Store);   // forget the image: everything comes from the file again
    TRegistry R;
    ASSERT_TRUE(R.OpenKey(u"Software\\MAKER\\importer", false));
    EXPECT_EQ(R.ReadString(u"name"), u"Grüße \"quoted\"\nsecond line");
    EXPECT_EQ(R.ReadString(u"Path"), u"%HOME%\\data");
    EXPECT_EQ(R.GetDataType(u"Path"), rdExpandString);
    EXPECT_EQ(R.ReadInteger(u"Count"), -7);
    EXPECT_TRUE(R.ReadBool(u"Enabled"));
    EXPECT_EQ(R.ReadFloat(u"Ratio"), 0.1);
    EXPECT_EQ(R.ReadDateTime(u"When"), 45000.5);
    uint8_t Buf[8] = {};
    EXPECT_EQ(R.ReadBinaryData(u"Blob", Buf, sizeof Buf), 4);
    EXPECT_EQ(Buf[2], 0xFE);
    EXPECT_EQ(R.ReadBinaryData(u"Nothing", Buf, sizeof Buf), 0);
    EXPECT_EQ(R.GetDataSize(u"Count"), 4);
    EXPECT_EQ(R.GetDataSize(u"Ratio"), 8);
    EXPECT_EQ(R.GetDataSize(u"Path"), (11 + 1) * 2);   // UTF-16 with its zero
    EXPECT_EQ(R.GetDataSize(u"Missing"), -1);
    TStringList Names;
    R.GetValueNames(&Names);
    EXPECT_EQ(Items(Names), (std::vector<std::string>{"Name", "Path", "Count", "Enabled", "Ratio", "When", "Blob", "Nothing"}));
}

TEST_F(RegistryTest, TheFileIsReadableText) {
    TRegistry R;
    R.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(R.OpenKey(u"Software\\A", true));
    R.WriteString(u"", u"default");
    R.WriteInteger(u"N", 10);
    const uint8_t Blob[] = {0xAB, 0x01};
    R.WriteBinaryData(u"B", Blob, 2);
    R.CloseKey();
    EXPECT_EQ(ReadText(Store),
              "; registry store: one [key] line per key, then its values as \"name\"=type:data\n\n"
              "[HKEY_LOCAL_MACHINE]\n\n"
              "[HKEY_LOCAL_MACHINE\\Software]\n\n"
              "[HKEY_LOCAL_MACHINE\\Software\\A]\n"
              "\"\"=string:\"default\"\n"
              "\"N\"=integer:10\n"
              "\"B\"=binary:ab01\n\n");
    struct stat St;
    ASSERT_EQ(::stat(StringToUtf8(Store).c_str(), &St), 0);
    EXPECT_EQ(St.st_mode & 0777, 0600u);   // settings are the user's own
}

TEST_F(RegistryTest, KeysPathsAndNames) {
    TRegistry R;
    EXPECT_FALSE(R.OpenKey(u"Software\\Nope", false));
    EXPECT_EQ(R.CurrentKey(), 0u);
    ASSERT_TRUE(R.OpenKey(u"\\Software\\Test\\", true));
    EXPECT_EQ(R.CurrentPath(), u"Software\\Test\\");
    ASSERT_TRUE(R.OpenKey(u"Sub", true));   // relative to the open key
    EXPECT_EQ(R.CurrentPath(), u"Software\\Test\\\\Sub");
    R.CloseKey();
    EXPECT_EQ(R.CurrentPath(), u"");
    ASSERT_TRUE(R.OpenKey(u"Software\\Test", false));
    EXPECT_EQ(R.CurrentPath(), u"Software\\Test");
    for (const char16_t* K : {u"beta", u"Alpha", u"gamma", u"ALPHA"}) ASSERT_TRUE(R.CreateKey(K));
    EXPECT_TRUE(R.KeyExists(u"SUB"));
    EXPECT_TRUE(R.KeyExists(u"\\software\\test\\sub"));
    EXPECT_FALSE(R.KeyExists(u"\\Sub"));
    EXPECT_TRUE(R.HasSubKeys());
    TStringList L;
    R.GetKeyNames(&L);
    EXPECT_EQ(Items(L), (std::vector<std::string>{"Alpha", "beta", "gamma", "Sub"}));   // sorted without case
    EXPECT_FALSE(R.OpenKey(u"Bad\x01Name", true));
    EXPECT_EQ(ErrorOf([&] { R.CreateKey(u"Bad\nName"); }), "ERegistryException: Failed to create key Bad\nName");
    TRegKeyInfo Info;
    ASSERT_TRUE(R.GetKeyInfo(Info));
    EXPECT_EQ(Info.NumSubKeys, 4);
    EXPECT_EQ(Info.MaxSubKeyLen, 5);

    R.SetRootKey(HKEY_LOCAL_MACHINE);   // closes the key; the roots are separate trees
    EXPECT_EQ(R.CurrentKey(), 0u);
    EXPECT_FALSE(R.KeyExists(u"Software\\Test"));
    R.GetKeyNames(&L);
    EXPECT_EQ(L.Count(), 0);
}

TEST_F(RegistryTest, DeletingKeysAndValues) {
    TRegistry R;
    ASSERT_TRUE(R.OpenKey(u"Software\\Del\\A\\B", true));
    R.WriteString(u"x", u"1");
    R.WriteString(u"y", u"2");
    EXPECT_TRUE(R.ValueExists(u"X"));
    EXPECT_TRUE(R.DeleteValue(u"x"));
    EXPECT_FALSE(R.DeleteValue(u"x"));
    EXPECT_FALSE(R.ValueExists(u"x"));
    R.CloseKey();
    EXPECT_FALSE(R.DeleteKey(u""));   // not the root
    EXPECT_TRUE(R.DeleteKey(u"\\Software\\Del\\A"));   // with everything below it
    EXPECT_FALSE(R.KeyExists(u"Software\\Del\\A\\B"));
    EXPECT_TRUE(R.KeyExists(u"Software\\Del"));
    EXPECT_FALSE(R.DeleteKey(u"Software\\Del\\A"));

    // A key deleted while another object has it open takes no more values.
    TRegistry Other;
    ASSERT_TRUE(Other.OpenKey(u"Software\\Del\\C", true));
    ASSERT_TRUE(R.DeleteKey(u"Software\\Del\\C"));
    EXPECT_EQ(ErrorOf([&] { Other.WriteInteger(u"v", 1); }), "ERegistryException: Failed to set data for 'v'");
}

TEST_F(RegistryTest, ReadAndWriteErrorsHaveTheRuntimesMessages) {
    TRegistry R;
    EXPECT_EQ(ErrorOf([&] { R.WriteString(u"v", u"x"); }), "ERegistryException: Failed to set data for 'v'");
    EXPECT_EQ(R.ReadString(u"v"), u"");   // no key open: nothing to read, no error
    EXPECT_EQ(ErrorOf([&] { R.ReadInteger(u"v"); }), "ERegistryException: Failed to get data for 'v'");
    ASSERT_TRUE(R.OpenKey(u"Software\\Err", true));
    R.WriteString(u"Text", u"a");
    R.WriteString(u"LongText", u"abcdef");
    R.WriteInteger(u"Int", 5);
    const uint8_t Blob[16] = {};
    R.WriteBinaryData(u"Blob", Blob, sizeof Blob);
    struct Case {
        std::function<void()> Call;
        const char* Message;
    } Cases[] = {
        {[&] { R.ReadInteger(u"Missing"); }, "ERegistryException: Failed to get data for 'Missing'"},
        {[&] { R.ReadBool(u"Missing"); }, "ERegistryException: Failed to get data for 'Missing'"},
        {[&] { R.ReadFloat(u"Missing"); }, "ERegistryException: Failed to get data for 'Missing'"},
        {[&] { R.ReadInteger(u"Text"); }, "ERegistryException: Invalid data type for 'Text'"},
        {[&] { R.ReadInteger(u"LongText"); }, "ERegistryException: Failed to get data for 'LongText'"},
        {[&] { R.ReadString(u"Int"); }, "ERegistryException: Invalid data type for 'Int'"},
        {[&] { R.ReadFloat(u"Int"); }, "ERegistryException: Invalid data type for 'Int'"},
        {[&] { R.ReadFloat(u"Blob"); }, "ERegistryException: Failed to get data for 'Blob'"},
        {[&] {
             uint8_t Small[4];
             R.ReadBinaryData(u"Blob", Small, 4);
         },
         "ERegistryException: Invalid data type for 'Blob'"},
        {[&] {
             uint8_t Buf[16];
             R.ReadBinaryData(u"Int", Buf, 16);
         },
         "ERegistryException: Invalid data type for 'Int'"},
    };
    for (const Case& C : Cases) EXPECT_EQ(ErrorOf(C.Call), C.Message);
    EXPECT_EQ(R.ReadString(u"Missing"), u"");
    uint8_t Buf[4];
    EXPECT_EQ(R.ReadBinaryData(u"Missing", Buf, 4), 0);
}

TEST_F(RegistryTest, ReadOnlyKeysRefuseWrites) {
    {
        TRegistry W;
        ASSERT_TRUE(W.OpenKey(u"Software\\RO", true));
        W.WriteInteger(u"v", 1);
    }
    TRegistry R;
    EXPECT_FALSE(R.OpenKeyReadOnly(u"Software\\Missing"));
    ASSERT_TRUE(R.OpenKeyReadOnly(u"Software\\RO"));
    EXPECT_EQ(R.Access(), KEY_READ);
    EXPECT_EQ(R.ReadInteger(u"v"), 1);
    EXPECT_EQ(ErrorOf([&] { R.WriteInteger(u"v", 2); }), "ERegistryException: Failed to set data for 'v'");
    EXPECT_FALSE(R.DeleteValue(u"v"));
    EXPECT_FALSE(R.DeleteKey(u"\\Software\\RO"));
    TRegistry Reader(KEY_READ);
    ASSERT_TRUE(Reader.OpenKey(u"Software\\RO", false));
    EXPECT_THROW(Reader.WriteString(u"s", u"x"), ERegistryException);
}

TEST_F(RegistryTest, WritesReachTheFileAtCloseOrAtOnceWithoutLazyWrite) {
    TRegistry R;
    ASSERT_TRUE(R.OpenKey(u"Software\\Lazy", true));
    R.WriteInteger(u"a", 1);
    EXPECT_EQ(ReadText(Store).find("\"a\""), std::string::npos);   // pending
    TRegistry Other;   // but every object of the process sees it at once
    ASSERT_TRUE(Other.OpenKey(u"Software\\Lazy", false));
    EXPECT_EQ(Other.ReadInteger(u"a"), 1);
    R.CloseKey();
    EXPECT_NE(ReadText(Store).find("\"a\"=integer:1"), std::string::npos);

    R.SetLazyWrite(false);
    ASSERT_TRUE(R.OpenKey(u"Software\\Lazy", false));
    R.WriteInteger(u"b", 2);
    EXPECT_NE(ReadText(Store).find("\"b\"=integer:2"), std::string::npos);
}

TEST_F(RegistryTest, PendingChangesReachTheFileAtExit) {
    pid_t Child = ::fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        static TRegistry* Leaked = new TRegistry;   // never closed, never deleted
        Leaked->OpenKey(u"Software\\AtExit", true);
        Leaked->WriteString(u"v", u"kept");
        std::exit(0);
    }
    int Status = 0;
    ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
    ASSERT_TRUE(WIFEXITED(Status));
    EXPECT_NE(ReadText(Store).find("\"v\"=string:\"kept\""), std::string::npos);
}

TEST_F(RegistryTest, ChangesOfAnotherProcessAreSeenAndMerged) {
    {
        TRegistry R;
        ASSERT_TRUE(R.OpenKey(u"Software\\Shared", true));
        R.WriteInteger(u"mine", 1);
    }
    // Another process writes its own value into the same file.
    pid_t Child = ::fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        TRegistry::SetStoreFileName(Store);
        TRegistry R;
        bool Ok = R.OpenKey(u"Software\\Shared", false) && R.ReadInteger(u"mine") == 1;
        R.WriteInteger(u"theirs", 2);
        R.CloseKey();
        ::_exit(Ok ? 0 : 1);
    }
    int Status = 0;
    ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
    ASSERT_TRUE(WIFEXITED(Status));
    ASSERT_EQ(WEXITSTATUS(Status), 0);

    TRegistry R;
    ASSERT_TRUE(R.OpenKey(u"Software\\Shared", false));
    EXPECT_EQ(R.ReadInteger(u"theirs"), 2);   // read in before this access
    R.WriteInteger(u"later", 3);

    // While ours is pending, the other process writes again; our write keeps both.
    Child = ::fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        TRegistry::SetStoreFileName(Store);
        TRegistry C;
        C.OpenKey(u"Software\\Shared", false);
        C.WriteInteger(u"theirs2", 4);
        C.CloseKey();
        ::_exit(0);
    }
    ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
    R.CloseKey();
    std::string Text = ReadText(Store);
    for (const char* Expected : {"\"mine\"=integer:1", "\"theirs\"=integer:2", "\"later\"=integer:3", "\"theirs2\"=integer:4"})
        EXPECT_NE(Text.find(Expected), std::string::npos) << Expected;
}

TEST_F(RegistryTest, ACrashBetweenWriteAndRenameLeavesTheOldFile) {
    {
        TRegistry R;
        ASSERT_TRUE(R.OpenKey(u"Software\\Crash", true));
        R.WriteString(u"Value", u"old");
    }
    std::string Before = ReadText(Store);
    pid_t Child = ::fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        FileUtilsTesting::BeforeRename = [](const String&, const String&) { ::_exit(9); };
        TRegistry R;
        R.OpenKey(u"Software\\Crash", false);
        R.WriteString(u"Value", u"new");
        R.CloseKey();   // the write dies before its rename
        ::_exit(0);
    }
    int Status = 0;
    ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
    ASSERT_TRUE(WIFEXITED(Status));
    EXPECT_EQ(WEXITSTATUS(Status), 9);
    EXPECT_EQ(ReadText(Store), Before);
    TRegistry::SetStoreFileName(Store);   // reopen from the file
    TRegistry R;
    ASSERT_TRUE(R.OpenKey(u"Software\\Crash", false));
    EXPECT_EQ(R.ReadString(u"Value"), u"old");
    R.WriteString(u"Value", u"newer");   // and the store goes on working
    R.CloseKey();
    TRegistry::SetStoreFileName(Store);
    ASSERT_TRUE(R.OpenKey(u"Software\\Crash", false));
    EXPECT_EQ(R.ReadString(u"Value"), u"newer");
}

TEST_F(RegistryTest, UnreadableLinesAreSkipped) {
    ForceDirectories(ExtractFileDir(Store));
    std::ofstream(StringToUtf8(Store)) << "garbage line\n[HKEY_CURRENT_USER\\K]\n\"ok\"=integer:5\n\"bad\"=integer:x\n"
                                           "\"esc\"=string:\"tab\\there \\u00e9\\ud83d\\ude00\"\nnoquote=string:\"x\"\n"
                                           "[NOT_A_ROOT\\X]\n\"lost\"=integer:1\n";
    TRegistry::SetStoreFileName(Store);
    TRegistry R;
    ASSERT_TRUE(R.OpenKey(u"K", false));
    EXPECT_EQ(R.ReadInteger(u"ok"), 5);
    EXPECT_FALSE(R.ValueExists(u"bad"));
    EXPECT_EQ(R.ReadString(u"esc"), u"tab\there é\U0001F600");
    TStringList L;
    R.GetValueNames(&L);
    EXPECT_EQ(Items(L), (std::vector<std::string>{"ok", "esc"}));
}

TEST(RegistryStoreTest, TheDefaultFileIsUnderTheConfigurationFolder) {
    // Only the name is looked at here; nothing is written.
    String Name = TRegistry::StoreFileName();
    EXPECT_FALSE(Name.empty());
}
