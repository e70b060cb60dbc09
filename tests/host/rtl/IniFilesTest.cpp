#include <gtest/gtest.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include "host/rtl/DateTime.h"
#include "host/rtl/FormatSettings.h"
#include "host/rtl/IniFiles.h"

namespace {

class TTempFolder {
public:
    TTempFolder() {
        static int Counter = 0;
        Path = std::string(::testing::TempDir()) + "rtl-ini-" + std::to_string(::getpid()) + "-" + std::to_string(++Counter);
        ::mkdir(Path.c_str(), 0777);
    }
    ~TTempFolder() { (void)std::system(("rm -rf '" + Path + "'").c_str()); }
    String operator/(const std::string& Name) const { return U(Path + "/" + Name); }
    std::string Path;
};

void WriteText(const String& Name, const std::string& Text) {
    std::ofstream(StringToUtf8(Name), std::ios::binary) << Text;
}

std::string ReadText(const String& Name) {
    std::ifstream F(StringToUtf8(Name), std::ios::binary);
    return {std::istreambuf_iterator<char>(F), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Items(const TStrings& L) {
    std::vector<std::string> R;
    for (int I = 0; I < L.Count(); ++I) R.push_back(StringToUtf8(L.Strings(I)));
    return R;
}

// Restores the process-wide locale record after a test that changes it.
struct TSettingsGuard {
    TFormatSettings Saved = FormatSettings;
    ~TSettingsGuard() { FormatSettings = Saved; }
};

const char* Sample =
    "; settings of the importer\r\n"
    "top=ignored before any section\r\n"
    "[Main]\r\n"
    "Name = Catalogue \r\n"
    "  Count=42\r\n"
    "Hex=0x1F\r\n"
    "Dollar=$10\r\n"
    "Quoted=\"  padded  \"\r\n"
    "Single='x'\r\n"
    "Half=\"open\r\n"
    "Empty=\r\n"
    "Flag=1\r\n"
    "Bad=12abc\r\n"
    "noequals\r\n"
    "name=second (the first one wins)\r\n"
    "; a comment = not a key\r\n"
    "\r\n"
    "[ Other ]\r\n"
    "Path=C:\\data\\x.xls\r\n"
    "[main]\r\n"
    "Late=hidden behind the first Main\r\n";

}  // namespace

TEST(IniFilesTest, ReadsFollowThePlatformRules) {
    TTempFolder T;
    WriteText(T / "a.ini", Sample);
    struct Case {
        const char16_t *Section, *Ident, *Default, *IniFile, *MemIniFile;
    } Cases[] = {
        {u"Main", u"Name", u"-", u"Catalogue", u"Catalogue"},
        {u"MAIN", u"name", u"-", u"Catalogue", u"Catalogue"},
        {u"Main", u"Count", u"-", u"42", u"42"},
        {u"Main", u"Quoted", u"-", u"  padded  ", u"\"  padded  \""},
        {u"Main", u"Single", u"-", u"x", u"'x'"},
        {u"Main", u"Half", u"-", u"\"open", u"\"open"},
        {u"Main", u"Empty", u"-", u"", u""},
        {u"Main", u"noequals", u"-", u"-", u"-"},
        {u"Main", u"; a comment", u"-", u"-", u"-"},
        {u"Main", u"Late", u"-", u"-", u"-"},
        {u"Main", u"top", u"-", u"-", u"-"},
        {u"Other", u"Path", u"-", u"C:\\data\\x.xls", u"C:\\data\\x.xls"},
        {u"other", u" path ", u"-", u"C:\\data\\x.xls", u"C:\\data\\x.xls"},
        {u"Missing", u"Name", u"dflt", u"dflt", u"dflt"},
    };
    TIniFile Ini(T / "a.ini");
    TMemIniFile Mem(T / "a.ini");
    for (const Case& C : Cases) {
        SCOPED_TRACE(StringToUtf8(String(C.Section) + u"/" + C.Ident));
        EXPECT_EQ(Ini.ReadString(C.Section, C.Ident, C.Default), C.IniFile);
        EXPECT_EQ(Mem.ReadString(C.Section, C.Ident, C.Default), C.MemIniFile);
    }
}

TEST(IniFilesTest, TypedReads) {
    TTempFolder T;
    WriteText(T / "a.ini", Sample);
    TIniFile Ini(T / "a.ini");
    EXPECT_EQ(Ini.ReadInteger(u"Main", u"Count", -1), 42);
    EXPECT_EQ(Ini.ReadInteger(u"Main", u"Hex", -1), 31);
    EXPECT_EQ(Ini.ReadInteger(u"Main", u"Dollar", -1), 16);
    EXPECT_EQ(Ini.ReadInteger(u"Main", u"Bad", -1), -1);
    EXPECT_EQ(Ini.ReadInteger(u"Main", u"Missing", 7), 7);
    EXPECT_TRUE(Ini.ReadBool(u"Main", u"Flag", false));
    EXPECT_TRUE(Ini.ReadBool(u"Main", u"Count", false));
    EXPECT_FALSE(Ini.ReadBool(u"Main", u"Empty", false));
    EXPECT_TRUE(Ini.ReadBool(u"Main", u"Bad", true));   // unreadable: the default
    EXPECT_EQ(Ini.ReadFloat(u"Main", u"Name", 1.5), 1.5);
}

TEST(IniFilesTest, SectionsKeysAndValues) {
    TTempFolder T;
    WriteText(T / "a.ini", Sample);
    TIniFile Ini(T / "a.ini");
    TMemIniFile Mem(T / "a.ini");
    for (TCustomIniFile* F : {static_cast<TCustomIniFile*>(&Ini), static_cast<TCustomIniFile*>(&Mem)}) {
        TStringList L;
        L.Add(u"left over");
        F->ReadSections(&L);
        EXPECT_EQ(Items(L), (std::vector<std::string>{"Main", "Other"}));
        F->ReadSection(u"main", &L);
        EXPECT_EQ(Items(L), (std::vector<std::string>{"Name", "Count", "Hex", "Dollar", "Quoted", "Single", "Half",
                                                      "Empty", "Flag", "Bad"}));
        F->ReadSectionValues(u"Other", &L);
        EXPECT_EQ(Items(L), (std::vector<std::string>{"Path=C:\\data\\x.xls"}));
        F->ReadSection(u"Nowhere", &L);
        EXPECT_EQ(L.Count(), 0);
        EXPECT_TRUE(F->SectionExists(u"OTHER"));
        EXPECT_FALSE(F->SectionExists(u"Nowhere"));
        EXPECT_TRUE(F->ValueExists(u"Main", u"empty"));
        EXPECT_FALSE(F->ValueExists(u"Main", u"noequals"));
    }
    WriteText(T / "b.ini", "[Empty]\n; nothing here\n");
    TIniFile B(T / "b.ini");
    EXPECT_FALSE(B.SectionExists(u"Empty"));   // a section without keys does not count
}

TEST(IniFilesTest, WritingANewFileGivesPlainUtf8Lines) {
    TTempFolder T;
    {
        TIniFile Ini(T / "new.ini");
        Ini.WriteString(u"Main", u"Name", u"Grüße");
        Ini.WriteInteger(u"Main", u"Count", -3);
        Ini.WriteBool(u"Flags", u"On", true);
        Ini.WriteBool(u"Flags", u"Off", false);
        Ini.WriteString(u"Main", u"Count", u"4");   // replaced in place
    }
    EXPECT_EQ(ReadText(T / "new.ini"), "[Main]\nName=Grüße\nCount=4\n\n[Flags]\nOn=1\nOff=0\n");
    TMemIniFile Back(T / "new.ini");   // reopen and read back
    EXPECT_EQ(Back.ReadString(u"main", u"NAME", u""), u"Grüße");
    EXPECT_EQ(Back.ReadInteger(u"Main", u"Count", 0), 4);
    EXPECT_TRUE(Back.ReadBool(u"Flags", u"On", false));
    EXPECT_FALSE(Back.ReadBool(u"Flags", u"Off", true));
}

TEST(IniFilesTest, WritingKeepsCommentsLayoutAndLineBreaks) {
    TTempFolder T;
    WriteText(T / "a.ini",
              "; header comment\r\n[Main]\r\nName=Old ; inline text stays part of the value\r\n; about Count\r\n"
              "Count=1\r\n\r\n; before Other\r\n[Other]\r\nX=1\r\n");
    TIniFile Ini(T / "a.ini");
    Ini.WriteString(u"MAIN", u"count", u"2");
    Ini.WriteString(u"Main", u"Added", u"yes");
    Ini.WriteString(u"Other", u"Y", u"2");
    EXPECT_EQ(ReadText(T / "a.ini"),
              "; header comment\r\n[Main]\r\nName=Old ; inline text stays part of the value\r\n; about Count\r\n"
              "Count=2\r\nAdded=yes\r\n\r\n; before Other\r\n[Other]\r\nX=1\r\nY=2\r\n");
    Ini.DeleteKey(u"main", u"NAME");
    Ini.EraseSection(u"other");
    EXPECT_EQ(ReadText(T / "a.ini"),
              "; header comment\r\n[Main]\r\n; about Count\r\nCount=2\r\nAdded=yes\r\n\r\n; before Other\r\n");
}

TEST(IniFilesTest, LineBreaksInWrittenTextCannotForgeLines) {
    TTempFolder T;
    TIniFile Ini(T / "a.ini");
    Ini.WriteString(u"Main", u"Note", u"one\r\n[Evil]\nKey=1");
    EXPECT_EQ(Ini.ReadString(u"Main", u"Note", u""), u"one  [Evil] Key=1");
    TStringList L;
    Ini.ReadSections(&L);
    EXPECT_EQ(Items(L), (std::vector<std::string>{"Main"}));
}

TEST(IniFilesTest, TwoObjectsOnOneFileSeeEachOthersWrites) {
    TTempFolder T;
    TIniFile A(T / "shared.ini"), B(T / "shared.ini");
    A.WriteString(u"S", u"K", u"from A");
    EXPECT_EQ(B.ReadString(u"S", u"K", u""), u"from A");
    B.WriteString(u"S", u"K", u"from B");
    EXPECT_EQ(A.ReadString(u"S", u"K", u""), u"from B");
}

TEST(IniFilesTest, MemIniFileWritesOnlyOnUpdateFile) {
    TTempFolder T;
    WriteText(T / "m.ini", "[A]\nx=1\n");
    TMemIniFile Mem(T / "m.ini");
    Mem.WriteString(u"A", u"y", u"2");
    Mem.WriteString(u"B", u"z", u"3");
    EXPECT_EQ(ReadText(T / "m.ini"), "[A]\nx=1\n");
    Mem.UpdateFile();
    EXPECT_EQ(ReadText(T / "m.ini"), "[A]\nx=1\ny=2\n\n[B]\nz=3\n");

    TStringList L;
    Mem.GetStrings(&L);
    EXPECT_EQ(Items(L), (std::vector<std::string>{"[A]", "x=1", "y=2", "", "[B]", "z=3"}));
    L.SetText(u"[C]\nk=v\n");
    Mem.SetStrings(&L);
    EXPECT_EQ(Mem.ReadString(u"C", u"k", u""), u"v");
    EXPECT_EQ(Mem.ReadString(u"A", u"x", u"gone"), u"gone");
    Mem.Rename(T / "other.ini", false);
    Mem.UpdateFile();
    EXPECT_EQ(ReadText(T / "other.ini"), "[C]\nk=v\n");
    Mem.Rename(T / "m.ini", true);
    EXPECT_EQ(Mem.ReadString(u"B", u"z", u""), u"3");
    Mem.Clear();
    EXPECT_FALSE(Mem.SectionExists(u"B"));
}

TEST(IniFilesTest, Utf16FilesStayUtf16) {
    TTempFolder T;
    std::string Bytes = "\xFF\xFE";
    for (char C : std::string("[S]\r\nk=v\r\n")) Bytes += std::string(1, C) + '\0';
    WriteText(T / "w.ini", Bytes);
    TIniFile Ini(T / "w.ini");
    EXPECT_EQ(Ini.ReadString(u"S", u"k", u""), u"v");
    Ini.WriteString(u"S", u"n", u"€");
    std::string Expected = "\xFF\xFE";
    for (char C : std::string("[S]\r\nk=v\r\nn=")) Expected += std::string(1, C) + '\0';
    Expected += std::string("\xAC\x20\r\0\n\0", 6);
    EXPECT_EQ(ReadText(T / "w.ini"), Expected);
}

TEST(IniFilesTest, FloatsAndDatesFollowTheCurrentLocale) {
    TSettingsGuard Guard;
    TTempFolder T;
    FormatSettings = TFormatSettings::EnglishUS();
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u'.';
    FormatSettings.DateSeparator = u'.';
    FormatSettings.ShortDateFormat = u"dd.MM.yyyy";
    TMemIniFile Ini(T / "f.ini");
    Ini.WriteFloat(u"N", u"Pi", 3.25);
    EXPECT_EQ(Ini.ReadString(u"N", u"Pi", u""), u"3,25");
    EXPECT_EQ(Ini.ReadFloat(u"N", u"Pi", 0), 3.25);
    Ini.WriteString(u"N", u"Junk", u"3.2.5");
    EXPECT_EQ(Ini.ReadFloat(u"N", u"Junk", -1), -1);
    TDateTime D = EncodeDate(2024, 3, 5);
    Ini.WriteDate(u"D", u"Day", D);
    EXPECT_EQ(Ini.ReadString(u"D", u"Day", u""), u"05.03.2024");
    EXPECT_EQ(Ini.ReadDate(u"D", u"Day", 0), D);
    TDateTime DT = D + EncodeTime(13, 45, 10, 0);
    Ini.WriteDateTime(u"D", u"When", DT);
    EXPECT_NEAR(Ini.ReadDateTime(u"D", u"When", 0), DT, 1e-8);
    Ini.WriteTime(u"D", u"At", EncodeTime(7, 5, 0, 0));
    EXPECT_NEAR(Ini.ReadTime(u"D", u"At", 0), EncodeTime(7, 5, 0, 0), 1e-8);
    EXPECT_EQ(Ini.ReadDate(u"D", u"Missing", 12.0), 12.0);
    Ini.WriteString(u"D", u"Garbage", u"not a date");
    EXPECT_EQ(Ini.ReadDate(u"D", u"Garbage", 12.0), 12.0);
}

TEST(IniFilesTest, AWriteThatFailsRaisesIniFileException) {
    TTempFolder T;
    TIniFile Ini(T / "missing-folder/x.ini");
    EXPECT_EQ(Ini.ReadString(u"S", u"K", u"d"), u"d");   // reading a missing file is no error
    try {
        Ini.WriteString(u"S", u"K", u"V");
        FAIL();
    } catch (const EIniFileException& E) {
        EXPECT_EQ(E.Message(), u"Unable to write to " + (T / "missing-folder/x.ini"));
    }
    TMemIniFile Mem(T / "missing-folder/y.ini");
    Mem.WriteString(u"S", u"K", u"V");
    EXPECT_THROW(Mem.UpdateFile(), EFCreateError);
}

TEST(IniFilesTest, ManySectionsAndKeysAreListedOnceEachInFileOrder) {
    // 20,000 section headers, each name twice in other letter case, with a key twice inside.
    TTempFolder T;
    std::string Text;
    for (int I = 0; I < 10000; ++I) Text += "[Sect" + std::to_string(I) + "]\nKey=1\n[SECT" + std::to_string(I) + "]\nkey=2\n";
    Text += "[\xC3\x84rger]\n\xC3\xA4=1\n\xC3\x84=2\n[\xC3\xA4RGER]\n";
    WriteText(T / "many.ini", Text);
    TMemIniFile Ini(T / "many.ini");
    TStringList L;
    Ini.ReadSections(&L);
    ASSERT_EQ(L.Count(), 10001);
    EXPECT_EQ(L.Strings(0), u"Sect0");
    EXPECT_EQ(L.Strings(9999), u"Sect9999");
    EXPECT_EQ(L.Strings(10000), u"\u00C4rger");
    Ini.ReadSection(u"sect5", &L);
    EXPECT_EQ(Items(L), (std::vector<std::string>{"Key"}));
    Ini.ReadSection(u"\u00E4rger", &L);
    EXPECT_EQ(Items(L), (std::vector<std::string>{"\xC3\xA4"}));
}
