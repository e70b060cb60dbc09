// Fields take their types from the column types each back end reports, with the accessors of the
// class library.
#include <gtest/gtest.h>

#include "BackendFixture.h"

using namespace DataTest;

namespace {

class AdoFieldTypesTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) return;
        Exec(u"drop table if exists tipos");
        Exec(u"create table tipos (k integer, b boolean, n bigint, p numeric(10,2), q numeric(20,6))");
    }

    void Insert(int K, const Variant& B, const Variant& N, const Variant& P, const Variant& Q) {
        TADOQuery& I = NewQuery(u"insert into tipos values (:k, :b, :n, :p, :q)");
        I.Parameters()->ParamByName(u"k")->SetValue(K);
        I.Parameters()->ParamByName(u"b")->SetValue(B);
        I.Parameters()->ParamByName(u"n")->SetValue(N);
        I.Parameters()->ParamByName(u"p")->SetValue(P);
        I.Parameters()->ParamByName(u"q")->SetValue(Q);
        ASSERT_EQ(I.ExecSQL(), 1);
    }
};

TEST_P(AdoFieldTypesTest, BooleansLargeIntegersAndScaledNumbers) {
    Insert(1, true, 5000000000LL, Currency::FromScaled(12350), 2.0000004);        // 1.235
    Insert(2, false, -9007199254740993LL, Currency::FromScaled(-12350), -0.1234565);
    Insert(3, Null(), 7, 2.5, 1.5);
    TADOQuery& S = NewQuery(u"select b, n, p, q from tipos order by k");
    S.Open();
    ASSERT_EQ(S.RecordCount(), 3);
    TField* B = S.FieldByName(u"b");
    TField* N = S.FieldByName(u"n");
    TField* P = S.FieldByName(u"p");
    TField* Q = S.FieldByName(u"q");
    EXPECT_EQ(B->DataType(), ftBoolean);
    EXPECT_EQ(N->DataType(), ftLargeint);
    EXPECT_EQ(P->DataType(), ftBCD);
    EXPECT_EQ(P->Size(), 2);
    EXPECT_EQ(Q->DataType(), ftFloat);

    EXPECT_EQ(B->Value().VType(), varBoolean);
    EXPECT_TRUE(B->AsBoolean());
    EXPECT_EQ(N->AsLargeInt(), 5000000000LL);
    EXPECT_THROW(N->AsInteger(), EVariantError);   // never a wrapped value
    EXPECT_EQ(P->AsCurrency().Scaled(), 12400);    // 1.235 in a column of two decimals: 1.24
    EXPECT_DOUBLE_EQ(Q->AsFloat(), 2.0);

    S.Next();
    EXPECT_FALSE(B->AsBoolean());
    EXPECT_EQ(B->Value().VType(), varBoolean);
    EXPECT_EQ(N->AsLargeInt(), -9007199254740993LL);
    EXPECT_EQ(P->AsCurrency().Scaled(), -12400);   // half away from zero
    EXPECT_DOUBLE_EQ(Q->AsFloat(), -0.123457);

    S.Next();
    EXPECT_TRUE(B->IsNull());
    EXPECT_FALSE(B->AsBoolean());
    EXPECT_EQ(N->AsInteger(), 7);
    EXPECT_EQ(N->AsLargeInt(), 7);
    EXPECT_EQ(P->AsCurrency().Scaled(), 25000);
}

TEST_P(AdoFieldTypesTest, ParametersCompareWithBooleansAndLargeIntegers) {
    Insert(1, true, 5000000000LL, Currency(1), 1.0);
    Insert(2, false, 5000000001LL, Currency(1), 1.0);
    TADOQuery& S = NewQuery(u"select k from tipos where b = :b and n = :n");
    S.Parameters()->ParamByName(u"b")->SetValue(false);
    S.Parameters()->ParamByName(u"n")->SetValue(5000000001LL);
    S.Open();
    ASSERT_EQ(S.RecordCount(), 1);
    EXPECT_EQ(S.FieldByName(u"k")->AsInteger(), 2);
}

INSTANTIATE_TEST_SUITE_P(Providers, AdoFieldTypesTest, ::testing::Values(bkSqlite, bkPostgres), BackendName);

}  // namespace
