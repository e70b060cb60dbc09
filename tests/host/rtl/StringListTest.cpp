#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>
#include "host/rtl/Classes.h"

namespace {

using Lines = std::vector<std::string>;

Lines Items(const TStrings& L) {
    Lines R;
    for (int I = 0; I < L.Count(); ++I) R.push_back(StringToUtf8(L.Strings(I)));
    return R;
}

void Fill(TStrings& L, const Lines& Values) {
    L.Clear();
    for (const std::string& S : Values) L.Add(U(S));
}

std::string ErrorOf(const std::function<void()>& F) {
    try {
        F();
    } catch (const Exception& E) {
        return std::string(E.ClassName()) + ": " + StringToUtf8(E.Message());
    }
    return "no error";
}

std::string TempName(const char* Stem) {
    return std::string(::testing::TempDir()) + Stem + "-" + std::to_string(::getpid());
}

std::vector<uint8_t> ReadBytes(const std::string& Name) {
    std::ifstream F(Name, std::ios::binary);
    return {std::istreambuf_iterator<char>(F), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& Name, const std::vector<uint8_t>& Bytes) {
    std::ofstream F(Name, std::ios::binary);
    F.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
}

class TTracked : public TObject {
public:
    explicit TTracked(int* Alive) : FAlive(Alive) { ++*FAlive; }
    ~TTracked() override { --*FAlive; }

private:
    int* FAlive;
};

}  // namespace

TEST(StringListTest, CommaTextSplitsAtCommasAndBlanks) {
    struct Case {
        const char* Text;
        Lines Expected;
    } Cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a b  c", {"a", "b", "c"}},
        {" a , b ", {"a", "b"}},
        {"\"a b\",c", {"a b", "c"}},
        {"\"a \"\"q\"\" b\"", {"a \"q\" b"}},
        {"a,,b", {"a", "", "b"}},
        {"a , , b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {",a", {"", "a"}},
        {",", {"", ""}},
        {"\"\"", {""}},
        {"x,\"\",y", {"x", "", "y"}},
        {"", {}},
        {"   ", {}},
        {"a, ", {"a"}},   // a blank after the last comma closes no item
        {"\"ab\"cd,e", {"ab", "cd", "e"}},
        {"\"unterminated", {"unterminated"}},
        {"a;b\tc", {"a;b", "c"}},
        {"\"x,y\" z", {"x,y", "z"}},
    };
    TStringList L;
    for (const Case& C : Cases) {
        L.SetCommaText(U(C.Text));
        EXPECT_EQ(Items(L), C.Expected) << "comma text: " << C.Text;
    }
}

TEST(StringListTest, CommaTextQuotesWhatWouldNotSurviveAndRoundTrips) {
    struct Case {
        Lines List;
        const char* Text;
    } Cases[] = {
        {{"a", "b", "c"}, "a,b,c"},
        {{"a b", "c"}, "\"a b\",c"},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{""}, "\"\""},
        {{}, ""},
        {{"a", "", "b"}, "a,,b"},
        {{"", "a"}, ",a"},
        {{"a", ""}, "a,"},
        {{"", ""}, ","},
        {{"a,b"}, "\"a,b\""},
        {{"tab\there"}, "\"tab\there\""},
        {{"é ü", "ß"}, "\"é ü\",ß"},
        {{"a;b"}, "a;b"},
    };
    TStringList L, Back;
    for (const Case& C : Cases) {
        Fill(L, C.List);
        EXPECT_EQ(StringToUtf8(L.CommaText()), C.Text);
        Back.SetCommaText(L.CommaText());
        EXPECT_EQ(Items(Back), C.List) << "round trip of " << C.Text;
    }
}

TEST(StringListTest, DelimitedTextWithOwnDelimiterQuoteAndStrictness) {
    struct Case {
        char16_t Delimiter, Quote;
        bool Strict;
        const char* Text;
        Lines Expected;
    } Cases[] = {
        {u';', u'"', false, "a b;c", {"a", "b", "c"}},
        {u';', u'"', true, "a b;c", {"a b", "c"}},
        {u';', u'"', true, " a ; b ", {" a ", " b "}},
        {u';', u'\'', true, "'x;y';z", {"x;y", "z"}},
        {u';', u'\'', true, "'x' y;z", {"x", " y", "z"}},
        {u'|', u'"', true, "a||b|", {"a", "", "b", ""}},
        {u'\t', u'"', true, "one two\tthree", {"one two", "three"}},
        {u',', u'"', true, "a,\"b,c\",d", {"a", "b,c", "d"}},
    };
    TStringList L;
    for (const Case& C : Cases) {
        L.SetDelimiter(C.Delimiter);
        L.SetQuoteChar(C.Quote);
        L.SetStrictDelimiter(C.Strict);
        L.SetDelimitedText(U(C.Text));
        EXPECT_EQ(Items(L), C.Expected) << "delimited text: " << C.Text;
        TStringList Back;
        Back.SetDelimiter(C.Delimiter);
        Back.SetQuoteChar(C.Quote);
        Back.SetStrictDelimiter(C.Strict);
        Back.SetDelimitedText(L.DelimitedText());
        EXPECT_EQ(Items(Back), C.Expected) << "round trip of " << C.Text;
    }
}

TEST(StringListTest, DelimitedTextOutputTable) {
    struct Case {
        char16_t Delimiter, Quote;
        bool Strict;
        Lines List;
        const char* Text;
    } Cases[] = {
        {u';', u'\'', true, {"a b", "c"}, "a b;c"},
        {u';', u'\'', false, {"a b", "c"}, "'a b';c"},
        {u';', u'\'', true, {"x;y"}, "'x;y'"},
        {u';', u'\'', true, {"it's"}, "'it''s'"},
        {u';', u'\'', true, {"say \"hi\""}, "say \"hi\""},
        {u'|', u'"', true, {""}, "\"\""},
    };
    TStringList L;
    for (const Case& C : Cases) {
        L.SetDelimiter(C.Delimiter);
        L.SetQuoteChar(C.Quote);
        L.SetStrictDelimiter(C.Strict);
        Fill(L, C.List);
        EXPECT_EQ(StringToUtf8(L.DelimitedText()), C.Text);
    }
    // CommaText borrows the comma rules and gives the list its own settings back.
    Fill(L, {"a b"});
    EXPECT_EQ(StringToUtf8(L.CommaText()), "\"a b\"");
    EXPECT_EQ(L.Delimiter(), u'|');
    EXPECT_TRUE(L.StrictDelimiter());
}

TEST(StringListTest, TextSplitsAtAnyLineBreakAndJoinsWithLineBreak) {
    struct Case {
        const char* Text;
        Lines Expected;
    } Cases[] = {
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\r\n", {""}},
        {"a\n\rb", {"a", "", "b"}},
        {"", {}},
        {"no break", {"no break"}},
    };
    TStringList L;
    for (const Case& C : Cases) {
        L.SetText(U(C.Text));
        EXPECT_EQ(Items(L), C.Expected) << "text: " << C.Text;
    }
    Fill(L, {"a", "", "b"});
    EXPECT_EQ(L.Text(), u"a\r\n\r\nb\r\n");
    L.SetLineBreak(u"|");
    EXPECT_EQ(L.Text(), u"a||b|");
    L.SetText(u"x|y\nz|");
    EXPECT_EQ(Items(L), (Lines{"x", "y\nz"}));
    L.Clear();
    EXPECT_EQ(L.Text(), u"");
}

TEST(StringListTest, SortedListsAndDuplicates) {
    struct Case {
        TDuplicates Dup;
        bool CaseSensitive;
        Lines Adds;
        Lines Expected;
    } Cases[] = {
        {dupIgnore, false, {"b", "A", "a", "c", "B"}, {"A", "b", "c"}},
        {dupAccept, false, {"b", "A", "a", "c", "B"}, {"a", "A", "B", "b", "c"}},
        {dupIgnore, true, {"b", "A", "a", "c", "B"}, {"A", "B", "a", "b", "c"}},
        {dupAccept, true, {"x", "x", "w"}, {"w", "x", "x"}},
        {dupIgnore, false, {"10", "9", "100", "1"}, {"1", "10", "100", "9"}},
    };
    for (const Case& C : Cases) {
        TStringList L;
        L.SetSorted(true);
        L.SetDuplicates(C.Dup);
        L.SetCaseSensitive(C.CaseSensitive);
        for (const std::string& S : C.Adds) L.Add(U(S));
        EXPECT_EQ(Items(L), C.Expected);
    }
}

TEST(StringListTest, DuplicateErrorAndIgnoreReturnTheIndexPresent) {
    TStringList L;
    L.SetSorted(true);
    L.Add(u"beta");
    L.Add(u"alpha");
    EXPECT_EQ(L.Add(u"BETA"), 1);   // dupIgnore: the index of the one present
    L.SetDuplicates(dupError);
    EXPECT_EQ(ErrorOf([&] { L.Add(u"Alpha"); }), "EStringListError: String list does not allow duplicates");
    EXPECT_EQ(L.Count(), 2);
    EXPECT_EQ(ErrorOf([&] { L.Insert(0, u"x"); }), "EStringListError: Operation not allowed on sorted list");
    EXPECT_EQ(ErrorOf([&] { L.SetStrings(0, u"x"); }), "EStringListError: Operation not allowed on sorted list");
}

TEST(StringListTest, FindIndexOfAndCaseSensitivity) {
    TStringList L;
    Fill(L, {"c", "b", "A"});
    L.SetSorted(true);
    EXPECT_EQ(Items(L), (Lines{"A", "b", "c"}));
    int Index = -1;
    EXPECT_TRUE(L.Find(u"B", Index));
    EXPECT_EQ(Index, 1);
    EXPECT_FALSE(L.Find(u"bb", Index));
    EXPECT_EQ(Index, 2);
    EXPECT_EQ(L.IndexOf(u"C"), 2);
    EXPECT_EQ(L.IndexOf(u"d"), -1);
    L.SetCaseSensitive(true);   // sorts again under the ordinal rule
    L.Add(u"B");
    EXPECT_EQ(Items(L), (Lines{"A", "B", "b", "c"}));
    EXPECT_EQ(L.IndexOf(u"C"), -1);

    TStringList U2;
    Fill(U2, {"x", "Y", "x"});
    EXPECT_EQ(U2.IndexOf(u"y"), 1);   // unsorted: linear, without case by default
    U2.SetCaseSensitive(true);
    EXPECT_EQ(U2.IndexOf(u"y"), -1);
}

TEST(StringListTest, SortAndCustomSort) {
    TStringList L;
    Fill(L, {"pear", "Apple", "banana", "apple"});
    L.Sort();
    EXPECT_EQ(Items(L), (Lines{"apple", "Apple", "banana", "pear"}));
    L.CustomSort([](TStringList* List, int A, int B) {
        return static_cast<int>(List->Strings(A).size()) - static_cast<int>(List->Strings(B).size());
    });
    EXPECT_EQ(L.Strings(0).size(), 4u);
    EXPECT_EQ(L.Strings(3), u"banana");
    TStringList Sorted;
    Sorted.SetSorted(true);
    Fill(Sorted, {"b", "a"});
    Sorted.CustomSort([](TStringList*, int A, int B) { return B - A; });   // a sorted list stays
    EXPECT_EQ(Items(Sorted), (Lines{"a", "b"}));
}

TEST(StringListTest, NamesValuesAndValueFromIndex) {
    TStringList L;
    Fill(L, {"a=1", "B=2", "noeq", "c=x=y", "=empty"});
    EXPECT_EQ(L.Names(0), u"a");
    EXPECT_EQ(L.Names(2), u"");
    EXPECT_EQ(L.Values(u"b"), u"2");
    EXPECT_EQ(L.Values(u"c"), u"x=y");
    EXPECT_EQ(L.Values(u"zz"), u"");
    EXPECT_EQ(L.ValueFromIndex(2), u"");
    EXPECT_EQ(L.ValueFromIndex(3), u"x=y");
    EXPECT_EQ(L.ValueFromIndex(4), u"empty");
    EXPECT_EQ(L.IndexOfName(u"C"), 3);
    EXPECT_EQ(L.IndexOfName(u"noeq"), -1);
    L.SetValues(u"A", u"9");
    EXPECT_EQ(L.Strings(0), u"A=9");
    L.SetValues(u"new", u"v");
    EXPECT_EQ(L.Strings(5), u"new=v");
    L.SetValues(u"b", u"");
    EXPECT_EQ(L.IndexOfName(u"b"), -1);
    L.SetValueFromIndex(0, u"10");
    EXPECT_EQ(L.Strings(0), u"A=10");
    L.SetValueFromIndex(-1, u"x");
    EXPECT_EQ(L.Strings(L.Count() - 1), u"=x");
    L.AddPair(u"k", u"v");
    EXPECT_EQ(L.Values(u"k"), u"v");

    L.SetNameValueSeparator(u':');
    Fill(L, {"host:example", "port:80"});
    EXPECT_EQ(L.Values(u"PORT"), u"80");
    EXPECT_EQ(L.Names(0), u"host");
}

TEST(StringListTest, ObjectsTravelWithTheirStrings) {
    int Alive = 0;
    TStringList L(true);   // owns its objects
    auto* A = new TTracked(&Alive);
    auto* B = new TTracked(&Alive);
    L.AddObject(u"a", A);
    L.AddObject(u"b", B);
    L.Add(u"c");
    L.Move(0, 2);
    EXPECT_EQ(Items(L), (Lines{"b", "c", "a"}));
    EXPECT_EQ(L.Objects(2), A);
    EXPECT_EQ(Alive, 2);   // moving deletes nothing
    L.Exchange(0, 2);
    EXPECT_EQ(L.Objects(0), A);
    EXPECT_EQ(L.IndexOfObject(B), 2);
    L.Delete(0);
    EXPECT_EQ(Alive, 1);
    L.Clear();
    EXPECT_EQ(Alive, 0);
    L.AddObject(u"z", new TTracked(&Alive));
    L.SetStrings(0, u"zz");   // the object stays
    EXPECT_NE(L.Objects(0), nullptr);
}

TEST(StringListTest, IndexErrors) {
    TStringList L;
    Fill(L, {"a"});
    struct Case {
        std::function<void()> Call;
        const char* Message;
    } Cases[] = {
        {[&] { L.Strings(1); }, "EStringListError: List index out of bounds (1)"},
        {[&] { L.Objects(-1); }, "EStringListError: List index out of bounds (-1)"},
        {[&] { L.Delete(5); }, "EStringListError: List index out of bounds (5)"},
        {[&] { L.Insert(2, u"x"); }, "EStringListError: List index out of bounds (2)"},
        {[&] { L.Exchange(0, 1); }, "EStringListError: List index out of bounds (1)"},
        {[&] { L.SetStrings(3, u"x"); }, "EStringListError: List index out of bounds (3)"},
        {[&] { L.Move(0, 4); }, "EStringListError: List index out of bounds (4)"},
    };
    for (const Case& C : Cases) EXPECT_EQ(ErrorOf(C.Call), C.Message);
    EXPECT_THROW(L.Strings(1), EListError);   // EStringListError is a list error
}

TEST(StringListTest, ChangeEventsAndUpdateBrackets) {
    TStringList L;
    int Changing = 0, Changed = 0;
    L.OnChanging = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &L);
        ++Changing;
    };
    L.OnChange = [&](TObject*) { ++Changed; };
    L.Add(u"a");
    EXPECT_EQ(Changing, 1);
    EXPECT_EQ(Changed, 1);
    L.BeginUpdate();
    L.BeginUpdate();
    L.Add(u"b");
    L.Add(u"c");
    L.EndUpdate();
    EXPECT_EQ(Changed, 1);
    L.EndUpdate();
    EXPECT_EQ(Changing, 2);
    EXPECT_EQ(Changed, 2);
    L.SetText(u"x\ny\nz");   // one change for the whole text
    EXPECT_EQ(Changed, 3);
    L.SetCommaText(u"p,q");
    EXPECT_EQ(Changed, 4);
    L.Clear();
    EXPECT_EQ(Changed, 5);
    L.Clear();   // nothing to clear: no event
    EXPECT_EQ(Changed, 5);
    L.SetSorted(true);
    L.Add(u"b");
    L.Add(u"B");   // ignored duplicate: no change
    EXPECT_EQ(Changed, 6);
}

TEST(StringListTest, AssignAndAddStrings) {
    TStringList Src, Dest;
    TObject Marker;
    Src.SetDelimiter(u';');
    Src.SetNameValueSeparator(u':');
    Src.AddObject(u"one", &Marker);
    Src.Add(u"two");
    Dest.Add(u"old");
    Dest.Assign(&Src);
    EXPECT_EQ(Items(Dest), (Lines{"one", "two"}));
    EXPECT_EQ(Dest.Objects(0), &Marker);
    EXPECT_EQ(Dest.Delimiter(), u';');
    EXPECT_EQ(Dest.NameValueSeparator(), u':');
    EXPECT_TRUE(Dest.Equals(&Src));
    Dest.AddStrings(&Src);
    EXPECT_EQ(Items(Dest), (Lines{"one", "two", "one", "two"}));
    EXPECT_FALSE(Dest.Equals(&Src));

    TStringList Sorted;
    Sorted.SetSorted(true);
    Sorted.Assign(&Src);   // the destination keeps its own order rule
    Sorted.AddStrings(&Src);
    EXPECT_EQ(Items(Sorted), (Lines{"one", "two"}));

    TComponent NotStrings(nullptr);
    EXPECT_EQ(ErrorOf([&] { Dest.Assign(&NotStrings); }), "EConvertError: Cannot assign a TComponent to a TStringList");
}

TEST(StringListTest, SaveToFileWritesUtf8WithoutMarkByDefault) {
    std::string Name = TempName("strings-default.txt");
    TStringList L;
    Fill(L, {"Größe", "€"});
    L.SaveToFile(U(Name));
    std::string Expected = "Größe\r\n€\r\n";
    EXPECT_EQ(ReadBytes(Name), std::vector<uint8_t>(Expected.begin(), Expected.end()));

    L.SaveToFile(U(Name), TEncoding::UTF8());
    std::vector<uint8_t> Bytes = ReadBytes(Name);
    ASSERT_GE(Bytes.size(), 3u);
    EXPECT_EQ(std::vector<uint8_t>(Bytes.begin(), Bytes.begin() + 3), (std::vector<uint8_t>{0xEF, 0xBB, 0xBF}));

    L.SaveToFile(U(Name), TEncoding::Unicode());
    Bytes = ReadBytes(Name);
    EXPECT_EQ(std::vector<uint8_t>(Bytes.begin(), Bytes.begin() + 4), (std::vector<uint8_t>{0xFF, 0xFE, 'G', 0}));
    TStringList Back;
    Back.LoadFromFile(U(Name));
    EXPECT_EQ(Items(Back), (Lines{"Größe", "€"}));
    EXPECT_EQ(Back.Encoding(), TEncoding::Unicode());
    std::remove(Name.c_str());
}

TEST(StringListTest, LoadFromFileRecognisesEncodings) {
    struct Case {
        const char* What;
        std::vector<uint8_t> Bytes;
        Lines Expected;
        const TEncoding* Kept;
    } Cases[] = {
        {"UTF-8 without mark", {'a', 0xC3, 0xA9, '\n', 'b'}, {"aé", "b"}, nullptr},
        {"UTF-8 with mark", {0xEF, 0xBB, 0xBF, 'x', '\r', '\n', 'y', '\r', '\n'}, {"x", "y"}, TEncoding::UTF8()},
        {"UTF-16 LE", {0xFF, 0xFE, 'h', 0, 'i', 0, '\n', 0, 0xAC, 0x20}, {"hi", "€"}, TEncoding::Unicode()},
        {"UTF-16 BE", {0xFE, 0xFF, 0, 'h', 0, 'i', 0, '\r', 0x20, 0xAC}, {"hi", "€"}, TEncoding::BigEndianUnicode()},
        {"Windows-1252", {'c', 'a', 'f', 0xE9, '\r', '\n', 0x80}, {"café", "€"}, TEncoding::ANSI()},
        {"empty", {}, {}, nullptr},
    };
    std::string Name = TempName("strings-load.txt");
    for (const Case& C : Cases) {
        WriteBytes(Name, C.Bytes);
        TStringList L;
        L.LoadFromFile(U(Name));
        EXPECT_EQ(Items(L), C.Expected) << C.What;
        EXPECT_EQ(L.Encoding(), C.Kept) << C.What;
    }
    // A list loaded from UTF-16 BE saves back in it, mark included.
    WriteBytes(Name, Cases[3].Bytes);
    TStringList L;
    L.LoadFromFile(U(Name));
    L.SaveToFile(U(Name));
    EXPECT_EQ(ReadBytes(Name), (std::vector<uint8_t>{0xFE, 0xFF, 0, 'h', 0, 'i', 0, '\r', 0, '\n', 0x20, 0xAC, 0, '\r', 0, '\n'}));
    std::remove(Name.c_str());

    EXPECT_EQ(ErrorOf([&] { L.LoadFromFile(U(Name)); }),
              "EFOpenError: Cannot open file \"" + Name + "\". No such file or directory");
}

TEST(StringListTest, StreamsReadTheRestAndWriteTheText) {
    TStringStream S(u"skip|one\ntwo");
    S.SetPosition(5);
    TStringList L;
    L.LoadFromStream(S);
    EXPECT_EQ(Items(L), (Lines{"one", "two"}));
    TMemoryStream M;
    L.SetWriteBOM(false);
    L.SaveToStream(M, TEncoding::UTF8());
    EXPECT_EQ(M.Size(), 10);   // no mark: "one\r\ntwo\r\n"
}
