#include <gtest/gtest.h>

#include "host/vcl/data/SqlParams.h"

using Data::ParseSqlParameters;

TEST(SqlParamsTest, NamedParametersBecomeMarks) {
    struct Case {
        const char16_t* Sql;
        const char16_t* Text;
        std::vector<String> Names;
        std::vector<int> Slots;
    };
    const Case Cases[] = {
        {u"select familia from subfamilias where codigo=:codigo", u"select familia from subfamilias where codigo=?", {u"codigo"}, {0}},
        {u"values (0, :a,:b, :A)", u"values (0, ?,?, ?)", {u"a", u"b"}, {0, 1, 0}},
        {u"select ':x', \"c:y\", 'it''s :z' from t where k = :k", u"select ':x', \"c:y\", 'it''s :z' from t where k = ?", {u"k"}, {0}},
        {u"select v::int from t where d = :d::date", u"select v::int from t where d = ?::date", {u"d"}, {0}},
        {u"select 1 -- :c\nwhere a=:a /* :b */", u"select 1 -- :c\nwhere a=? /* :b */", {u"a"}, {0}},
        {u"select 'unclosed :x", u"select 'unclosed :x", {}, {}},
        {u"a := b; x : y; :p_1", u"a := b; x : y; ?", {u"p_1"}, {0}},
        {u"where n = :n\u00e3o", u"where n = ?", {u"n\u00e3o"}, {0}},
    };
    for (const Case& C : Cases) {
        const Data::TParsedSql P = ParseSqlParameters(C.Sql);
        EXPECT_EQ(P.Text, C.Text) << StringToUtf8(C.Sql);
        EXPECT_EQ(P.Names, C.Names) << StringToUtf8(C.Sql);
        EXPECT_EQ(P.Slots, C.Slots) << StringToUtf8(C.Sql);
    }
}
