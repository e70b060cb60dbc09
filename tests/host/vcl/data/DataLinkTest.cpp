#include <gtest/gtest.h>

#include <filesystem>
#include "DataTestSupport.h"
#include "host/vcl/data/DataError.h"
#include "host/vcl/data/DataLink.h"

using namespace DataTest;

namespace {

const String Secret = u"Top$ecret-42";
const String Connection = u"Provider=MSDASQL;Password=" + Secret + u";User ID=caixa;Extended Properties=\"DSN=loja\"";

// The message of what Fn throws as EOleException; fails the test when it throws nothing.
template <typename Fn>
String FailureOf(Fn&& F) {
    try {
        F();
    } catch (const EOleException& E) {
        return E.Message();
    }
    ADD_FAILURE() << "no EOleException";
    return String();
}

}  // namespace

TEST(DataLinkTest, ReadsEveryEncoding) {
    TTempFolder Dir;
    const String Unicode = Connection + u";Initial Catalog=Caf\u00e9 \u20ac";
    for (TTextEncoding E : {teUtf16LeBom, teUtf8Bom, teUtf8}) {
        WriteDataLink(Dir.File(u"link.udl"), Unicode, E);
        EXPECT_EQ(Data::ReadDataLinkFile(Dir.File(u"link.udl")), Unicode) << "encoding " << E;
    }
}

TEST(DataLinkTest, DecodesBigEndianAndUnmarkedUtf16) {
    EXPECT_EQ(Data::DecodeDataLinkBytes(std::string("\xFE\xFF\x00[\x00o", 6)), u"[o");
    EXPECT_EQ(Data::DecodeDataLinkBytes(std::string("[\x00o\x00", 4)), u"[o");
    EXPECT_EQ(Data::DecodeDataLinkBytes("plain"), u"plain");
}

TEST(DataLinkTest, FindsFileWhateverItsLetterCase) {
    TTempFolder Dir;
    std::filesystem::create_directory(StringToUtf8(Dir.File(u"Sub")));
    WriteDataLink(Dir.File(u"Sub/Brelmo.udl"), Connection);
    EXPECT_EQ(Data::FindDataFile(Dir.File(u"Sub/Brelmo.udl")), Dir.File(u"Sub/Brelmo.udl"));
    EXPECT_EQ(Data::FindDataFile(Dir.File(u"sub/BRELMO.UDL")), Dir.File(u"Sub/Brelmo.udl"));
    EXPECT_EQ(Data::FindDataFile(Dir.File(u"Sub/Other.udl")), u"");
    EXPECT_EQ(Data::ReadDataLinkFile(Dir.File(u"SUB/brelmo.Udl")), Connection);
}

TEST(DataLinkTest, FailuresNameTheFileAndNeverTheConnectionString) {
    TTempFolder Dir;
    WriteBytes(Dir.File(u"nosection.udl"), "; Everything after this line is an OLE DB initstring\r\n" + StringToUtf8(Connection));
    WriteBytes(Dir.File(u"empty.udl"), "[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n\r\n");
    WriteBytes(Dir.File(u"blank.udl"), "");
    // A valid data link with a connection string just past the limit.
    WriteBytes(Dir.File(u"large.udl"), "[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n" +
                                           StringToUtf8(Connection) + ";Data Source=" +
                                           std::string(size_t(Data::MaxDataLinkBytes), 'x') + "\r\n");
    struct Case { String File; String Expected; };
    const Case Cases[] = {
        {Dir.File(u"missing.udl"), u"The data link file \"" + Dir.File(u"missing.udl") + u"\" cannot be found."},
        {Dir.File(u"nosection.udl"), u"The data link file \"" + Dir.File(u"nosection.udl") + u"\" is not valid: it does not start with an [oledb] section."},
        {Dir.File(u"empty.udl"), u"The data link file \"" + Dir.File(u"empty.udl") + u"\" is not valid: it holds no connection string."},
        {Dir.File(u"blank.udl"), u"The data link file \"" + Dir.File(u"blank.udl") + u"\" is not valid: it does not start with an [oledb] section."},
        {Dir.File(u"large.udl"), u"The data link file \"" + Dir.File(u"large.udl") + u"\" is not valid: it is larger than 65536 bytes."},
    };
    for (const Case& C : Cases) {
        const String Message = FailureOf([&] { Data::ReadDataLinkFile(C.File); });
        EXPECT_EQ(Message, C.Expected);
        EXPECT_EQ(Message.find(Secret), String::npos);
    }
}

TEST(DataLinkTest, ResolvesFileNameRelativeToCurrentFolderAndMergesKeys) {
    TTempFolder Dir;
    WriteDataLink(Dir.File(u"Brelmo.udl"), u"Provider=SQLite;Data Source=catalogue.db;Mode=x");
    const auto Old = std::filesystem::current_path();
    std::filesystem::current_path(StringToUtf8(Dir.Path()));
    Data::TResolvedConnection R;
    EXPECT_NO_THROW(R = Data::ResolveConnectionString(u"FILE NAME=.\\brelmo.UDL;Mode=y"));
    std::filesystem::current_path(Old);
    EXPECT_EQ(R.Params.Value(u"Provider"), u"SQLite");
    EXPECT_EQ(R.Params.Value(u"Data Source"), u"catalogue.db");
    EXPECT_EQ(R.Params.Value(u"Mode"), u"y");
    EXPECT_FALSE(R.Params.Has(u"File Name"));
    EXPECT_EQ(R.DataLinkFile, Dir.File(u"Brelmo.udl"));
    EXPECT_EQ(R.BaseFolder, Dir.Path());
    EXPECT_EQ(Data::LocalPath(u"db\\catalogue.db", R.BaseFolder), Dir.File(u"db/catalogue.db"));
    EXPECT_EQ(Data::LocalPath(u"/abs/x.db", R.BaseFolder), u"/abs/x.db");
}

TEST(DataLinkTest, PlainConnectionStringHasNoBaseFolder) {
    const Data::TResolvedConnection R = Data::ResolveConnectionString(u"Provider=SQLite;Data Source=x.db");
    EXPECT_EQ(R.BaseFolder, u"");
    EXPECT_EQ(R.DataLinkFile, u"");
    EXPECT_EQ(R.Params.Value(u"data source"), u"x.db");
}
