// The component-stream encoding of single records: exact bytes of each value form, the reader's
// parse of them, its refusal of damaged input, and the property tables' checks.
#include <gtest/gtest.h>
#include "host/rtl/ComponentStream.h"
#include "host/rtl/ComponentStreamTables.h"

namespace {
using Bytes = std::vector<uint8_t>;

Bytes Str(const char* S) { return Bytes(S, S + strlen(S)); }
Bytes Cat(std::initializer_list<Bytes> Parts) {
    Bytes R;
    for (const Bytes& P : Parts) R.insert(R.end(), P.begin(), P.end());
    return R;
}
Bytes Short(const char* S) { return Cat({{uint8_t(strlen(S))}, Str(S)}); }

Bytes Written(const std::function<void(TComponentStreamWriter&)>& Write) {
    TMemoryStream M;
    TComponentStreamWriter W(M);
    Write(W);
    return M.Bytes();
}

TStreamRecord ReadBack(const Bytes& B) {
    TBytesStream S(B);
    TComponentStreamReader R(S);
    return R.ReadRecord();
}
}  // namespace

TEST(ComponentStream, RecordFrameIsSignatureClassNameEmptyNameAndTwoEnds) {
    const Bytes B = Written([](TComponentStreamWriter& W) {
        W.BeginRecord(u"TGridPropIO");
        W.EndRecord();
    });
    EXPECT_EQ(B, Cat({Str("TPF0"), Short("TGridPropIO"), {0x00}, {0x00, 0x00}}));
}

TEST(ComponentStream, ValueBytesTable) {
    struct Case {
        const char* Name;
        std::function<void(TComponentStreamWriter&)> Write;
        Bytes Value;   // the bytes after the path "P"
    };
    const Case Cases[] = {
        {"int8", [](auto& W) { W.WriteInteger(u"P", 100); }, {0x02, 0x64}},
        {"int8 negative", [](auto& W) { W.WriteInteger(u"P", -128); }, {0x02, 0x80}},
        {"int16", [](auto& W) { W.WriteInteger(u"P", 200); }, {0x03, 0xC8, 0x00}},
        {"int32", [](auto& W) { W.WriteInteger(u"P", 40000); }, {0x04, 0x40, 0x9C, 0x00, 0x00}},
        {"colour number", [](auto& W) { W.WriteInteger(u"P", 0x2A3B4C); }, {0x04, 0x4C, 0x3B, 0x2A, 0x00}},
        {"short string", [](auto& W) { W.WriteString(u"P", u"abc"); }, {0x06, 0x03, 'a', 'b', 'c'}},
        {"wide string", [](auto& W) { W.WriteString(u"P", u"\u00e9"); }, {0x12, 0x01, 0x00, 0x00, 0x00, 0xE9, 0x00}},
        {"utf-8 string", [](auto& W) { W.WriteString(u"P", u"caf\u00e9"); },
         {0x14, 0x05, 0x00, 0x00, 0x00, 'c', 'a', 'f', 0xC3, 0xA9}},
        {"empty string", [](auto& W) { W.WriteString(u"P", u""); }, {0x12, 0x00, 0x00, 0x00, 0x00}},
        {"identifier", [](auto& W) { W.WriteIdent(u"P", u"clNone"); }, Cat({{0x07}, Short("clNone")})},
        {"false", [](auto& W) { W.WriteBoolean(u"P", false); }, {0x08}},
        {"true", [](auto& W) { W.WriteBoolean(u"P", true); }, {0x09}},
        {"extended 1", [](auto& W) { W.WriteFloat(u"P", 1.0); }, {0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
        {"extended -2.5", [](auto& W) { W.WriteFloat(u"P", -2.5); }, {0x05, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}},
        {"extended 0", [](auto& W) { W.WriteFloat(u"P", 0.0); }, {0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"set", [](auto& W) { W.WriteSet(u"P", {u"fsBold", u"fsUnderline"}); },
         Cat({{0x0B}, Short("fsBold"), Short("fsUnderline"), {0x00}})},
        {"empty set", [](auto& W) { W.WriteSet(u"P", {}); }, {0x0B, 0x00}},
        {"binary", [](auto& W) { W.WriteBinary(u"P", {1, 2}); }, {0x0A, 0x02, 0x00, 0x00, 0x00, 0x01, 0x02}},
        {"list", [](auto& W) { W.WriteStringList(u"P", {u"a", u""}); },
         {0x01, 0x06, 0x01, 'a', 0x12, 0x00, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const Bytes B = Written(C.Write);
        EXPECT_EQ(B, Cat({Short("P"), C.Value}));
        // The reader takes the same bytes back to the same value.
        const Bytes Rec = Cat({Str("TPF0"), Short("X"), {0}, Short("P"), C.Value, {0, 0}});
        const TStreamRecord R = ReadBack(Rec);
        ASSERT_EQ(R.Properties.size(), 1u);
        EXPECT_EQ(uint8_t(R.Properties[0].Value.Type), C.Value[0]);
    }
}

TEST(ComponentStream, LongStringFrom256Bytes) {
    const String S(300, u'a');
    const Bytes B = Written([&](auto& W) { W.WriteString(u"P", S); });
    ASSERT_EQ(B.size(), 2 + 5 + 300u);
    EXPECT_EQ(Bytes(B.begin() + 2, B.begin() + 7), (Bytes{0x0C, 0x2C, 0x01, 0x00, 0x00}));
    const Bytes Rec = Cat({Str("TPF0"), Short("X"), {0}, B, {0, 0}});
    EXPECT_EQ(ReadBack(Rec).Properties[0].Value.Text, S);
}

TEST(ComponentStream, ExtendedRoundTrip) {
    for (double V : {0.0, 1.0, -2.5, 3.14159, 1e300, -1e-300, 4.9e-324}) {
        uint8_t X[10];
        DoubleToExtended(V, X);
        EXPECT_EQ(ExtendedToDouble(X), V) << V;
    }
}

TEST(ComponentStream, DamagedRecordsAreRefused) {
    struct Case {
        const char* Name;
        Bytes Data;
        const char* Message;
    };
    const Bytes Good = Cat({Str("TPF0"), Short("X"), {0}, Short("P"), {0x06, 0x03, 'a', 'b', 'c'}, {0, 0}});
    const Case Cases[] = {
        {"no signature", Cat({Str("TPF1"), Short("X"), {0, 0, 0}}), "Invalid stream format"},
        {"cut in a string", Bytes(Good.begin(), Good.begin() + 12), "Stream read error"},
        {"cut before the ends", Bytes(Good.end() - 2, Good.end()), "Invalid stream format"},
        {"unknown value type", Cat({Str("TPF0"), Short("X"), {0}, Short("P"), {0x42}, {0, 0}}), "Invalid property value"},
        {"length past the end", Cat({Str("TPF0"), Short("X"), {0}, Short("P"), {0x0C, 0xFF, 0xFF, 0xFF, 0x7F}}),
         "Invalid property value"},
        {"list in a list", Cat({Str("TPF0"), Short("X"), {0}, Short("P"), {0x01, 0x01, 0x00, 0x00}, {0, 0}}),
         "Invalid property value"},
        {"a child cut short", Cat({Str("TPF0"), Short("X"), {0}, {0}, Str("TPF0")}), "Stream read error"},
        {"a child's position that is no number",
         Cat({Str("TPF0"), Short("X"), {0}, {0}, {0xF2, 0x08}, Short("Y"), {0}, {0, 0}, {0}}), "Invalid property value"},
        {"children without their end", Cat({Str("TPF0"), Short("X"), {0}, {0}, Short("Y"), {0}, {0, 0}}),
         "Stream read error"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        try {
            ReadBack(C.Data);
            ADD_FAILURE() << "accepted";
        } catch (const EStreamError& E) {
            EXPECT_EQ(StringToUtf8(E.Message()), C.Message);
        }
    }
}

TEST(ComponentStream, ChildRecordsNestInsideTheirParentsRecord) {
    const Bytes B = Written([](TComponentStreamWriter& W) {
        W.BeginRecord(u"TBox", u"Root");
        W.WriteInteger(u"V", 1);
        W.EndProperties();
        W.BeginChildRecord(u"TKid", u"A");
        W.EndRecord();
        W.BeginChildRecord(u"TBox", u"B");
        W.WriteBoolean(u"W", true);
        W.EndProperties();
        W.BeginChildRecord(u"TKid", u"");
        W.EndRecord();
        W.EndChildren();
        W.EndChildren();
    });
    EXPECT_EQ(B, Cat({Str("TPF0"), Short("TBox"), Short("Root"), Short("V"), {0x02, 1}, {0},   // root
                      Short("TKid"), Short("A"), {0, 0},                                       // leaf
                      Short("TBox"), Short("B"), Short("W"), {0x09}, {0},                      // inner
                      Short("TKid"), {0}, {0, 0},                                              // its leaf
                      {0}, {0}}));
    const TStreamRecord R = ReadBack(B);
    EXPECT_EQ(R.Name, u"Root");
    ASSERT_EQ(R.Children.size(), 2u);
    EXPECT_EQ(R.Children[0].ClassName, u"TKid");
    EXPECT_EQ(R.Children[0].Name, u"A");
    EXPECT_TRUE(R.Children[0].Children.empty());
    EXPECT_EQ(R.Children[1].Properties.at(0).Path, u"W");
    ASSERT_EQ(R.Children[1].Children.size(), 1u);
    EXPECT_EQ(R.Children[1].Children[0].ClassName, u"TKid");

    // A child may carry filer flags, its position among its siblings among them.
    const Bytes Flagged = Cat({Str("TPF0"), Short("TBox"), {0}, {0}, {0xF3, 0x02, 4}, Short("TKid"), Short("K"), {0, 0}, {0}});
    EXPECT_EQ(ReadBack(Flagged).Children.at(0).Name, u"K");
}

TEST(ComponentStream, NestingAndTheNumberOfRecordsAreBounded) {
    // Depth levels of single children, or Count leaves under the root.
    const auto Repeat = [](int Count, const Bytes& Piece, const Bytes& End) {
        Bytes B = Cat({Str("TPF0"), Short("X"), {0}, {0}});
        for (int I = 0; I < Count; ++I) B.insert(B.end(), Piece.begin(), Piece.end());
        return Cat({B, End});
    };
    const auto Deep = [&](int Depth) { return Repeat(Depth, Cat({Short("X"), {0}, {0}}), Bytes(size_t(Depth) + 1, 0)); };
    const auto Wide = [&](int Count) { return Repeat(Count, Cat({Short("X"), {0}, {0, 0}}), {0}); };
    EXPECT_NO_THROW(ReadBack(Deep(32)));
    EXPECT_EQ(ReadBack(Wide(4095)).Children.size(), 4095u);
    for (const Bytes& Hostile : {Deep(33), Wide(4096), Deep(100000)}) {
        try {
            ReadBack(Hostile);
            ADD_FAILURE() << "accepted";
        } catch (const EFilerError& E) {
            EXPECT_EQ(StringToUtf8(E.Message()), "Invalid stream format");
        }
    }
}

TEST(ComponentStream, ListItemsOfARecordAreBoundedAllListsTogether) {
    // Lists of one-byte items (false): a record may hold 65,536 of them in all, not one more.
    const auto Record = [](std::initializer_list<size_t> Lists) {
        Bytes B = Cat({Str("TPF0"), Short("X"), {0}});
        char Name[] = "A";
        for (size_t Items : Lists) {
            B = Cat({B, Short(Name), {0x01}, Bytes(Items, 0x08), {0x00}});
            ++Name[0];
        }
        return Cat({B, {0, 0}});
    };
    const TStreamRecord Full = ReadBack(Record({65536}));
    ASSERT_EQ(Full.Properties.size(), 1u);
    EXPECT_EQ(Full.Properties[0].Value.Items.size(), 65536u);
    EXPECT_EQ(ReadBack(Record({30000, 35536})).Properties.size(), 2u);
    for (const Bytes& Hostile : {Record({65537}), Record({40000, 40000}), Record({1, 65536})}) {
        try {
            ReadBack(Hostile);
            ADD_FAILURE() << "accepted";
        } catch (const EReadError& E) {
            EXPECT_EQ(StringToUtf8(E.Message()), "Invalid property value");
        }
    }
    // Every record starts with the whole allowance.
    const Bytes Two = Cat({Record({65536}), Record({65536})});
    TBytesStream S(Two);
    TComponentStreamReader Reader(S);
    EXPECT_EQ(Reader.ReadRecord().Properties[0].Value.Items.size(), 65536u);
    EXPECT_EQ(Reader.ReadRecord().Properties[0].Value.Items.size(), 65536u);
}

TEST(ComponentStreamTables, RecordsAreCheckedAgainstTheirClass) {
    auto Rec = [](const char* Class, const char* Path, Bytes Value) {
        return ReadBack(Cat({Str("TPF0"), Short(Class), {0}, Short(Path), Value, {0, 0}}));
    };
    EXPECT_NO_THROW(CheckStreamRecord(Rec("TGridCellIO", "Col", {0x02, 0x05})));
    EXPECT_NO_THROW(CheckStreamRecord(Rec("TGridCellPropIO", "CellProperties.BrushColor", Cat({{0x07}, Short("clRed")}))));
    try {
        CheckStreamRecord(Rec("TGridCellIO", "Colour", {0x02, 0x05}));
        ADD_FAILURE();
    } catch (const EFilerError& E) {
        EXPECT_EQ(E.Message(), u"Property Colour does not exist");
    }
    EXPECT_THROW(CheckStreamRecord(Rec("TGridCellIO", "Col", Cat({{0x06}, Short("5")}))), EReadError);
    EXPECT_THROW(CheckStreamRecord(Rec("TGridCellPropIO", "CellProperties.Alignment", Cat({{0x07}, Short("taWide")}))),
                 EReadError);
    EXPECT_THROW(CheckStreamRecord(Rec("TForm", "Left", {0x02, 0x05})), EFilerError);
    EXPECT_THROW(CheckStreamRecord(Rec("TGridCellIO", "Col", {0x02, 0x05}), u"TGridPropIO"), EFilerError);
}

TEST(ComponentStreamTables, ColourIdentifiers) {
    String Ident;
    ASSERT_TRUE(StreamColorToIdent(0x1FFFFFFF, Ident));
    EXPECT_EQ(Ident, u"clNone");
    ASSERT_TRUE(StreamColorToIdent(int32_t(0xFF000018), Ident));
    EXPECT_EQ(Ident, u"clInfoBk");
    EXPECT_FALSE(StreamColorToIdent(0x2A3B4C, Ident));
    int32_t C = 0;
    ASSERT_TRUE(StreamIdentToColor(u"clTeal", C));
    EXPECT_EQ(C, 0x808000);
    EXPECT_EQ(CellTypeNames().size(), 33u);
    EXPECT_EQ(EditorTypeNames().size(), 43u);
}
