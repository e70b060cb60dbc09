// The statements the catalogue import's batches send: one row's insert repeated with its
// parameters numbered per row, within the limits a database server sets a statement.
#include <gtest/gtest.h>
#include "app/CatalogueInserts.h"
#include "host/vcl/data/SqlParams.h"

using namespace CatalogueImport;

TEST(CatalogueInserts, ABatchRepeatsTheRowWithItsParametersNumbered) {
    struct TCase {
        const char16_t* Row;
        int Rows;
        const char16_t* Statement;
    };
    const TCase Cases[] = {
        {u"(0, :a, :b)", 1, u"insert into t(x, a, b) values (0, :a, :b)"},
        {u"(0, :a, :b)", 3, u"insert into t(x, a, b) values (0, :a_0, :b_0), (0, :a_1, :b_1), (0, :a_2, :b_2)"},
        {u"(:a, ':b', :a::int)", 2, u"insert into t(x, a, b) values (:a_0, ':b', :a_0::int), (:a_1, ':b', :a_1::int)"},
    };
    for (const TCase& C : Cases) {
        const String Sql = BatchStatement({u"insert into t(x, a, b) values ", C.Row}, C.Rows);
        EXPECT_EQ(StringToUtf8(Sql), StringToUtf8(C.Statement));
        const Data::TParsedSql Parsed = Data::ParseSqlParameters(Sql);
        EXPECT_EQ(Parsed.Names.size(), Data::ParseSqlParameters(C.Row).Names.size() * size_t(C.Rows));
    }
}

TEST(CatalogueInserts, AStatementStaysUnderAThousandRowsAnd2100Parameters) {
    struct TCase {
        const char16_t* Row;
        int Rows;
    };
    const TCase Cases[] = {
        {u"(:a,0)", 1000},
        {u"(0, :a, :b, 0)", 1000},
        {u"(:a, :b, :c)", 699},
        {u"(:a, :b, :c, :d, :e, :f, :g, :h, :i, :j, :k, :l, :m, :n, :o, :p, :q, :r, :s)", 110},
        {u"(0, 1)", 1000},
    };
    for (const TCase& C : Cases) {
        const TRowInsert Insert{u"insert into t values ", C.Row};
        EXPECT_EQ(RowsPerStatement(Insert), C.Rows) << StringToUtf8(C.Row);
        EXPECT_LT(Data::ParseSqlParameters(BatchStatement(Insert, C.Rows)).Names.size(), 2100u);
    }
}
