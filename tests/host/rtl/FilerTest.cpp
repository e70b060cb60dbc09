// Defined properties in component-stream records: exact bytes of what a writer stores, the round
// trip through the bounded reader, properties that are not stored, and refusal of wrong values.
#include <gtest/gtest.h>
#include <algorithm>
#include "host/rtl/Filer.h"

namespace {
using Bytes = std::vector<uint8_t>;

// An object with one defined property of each form, as a class of the library would declare them.
class TProbe : public TPersistent {
public:
    std::vector<int32_t> Stops;
    String Ref;
    bool Legacy = false;
    double Scale = 0;
    Bytes Blob;

protected:
    void DefineProperties(TFiler* Filer) override {
        Filer->DefineProperty(
            u"Stops",
            [this](TReader& R) {
                Stops.clear();
                R.ReadListBegin();
                while (!R.EndOfList()) Stops.push_back(R.ReadInteger());
                R.ReadListEnd();
            },
            [this](TWriter& W) {
                W.WriteListBegin();
                for (int32_t S : Stops) W.WriteInteger(S);
                W.WriteListEnd();
            },
            !Stops.empty());
        Filer->DefineProperty(
            u"Ref", [this](TReader& R) { Ref = R.ReadString(); }, [this](TWriter& W) { W.WriteString(Ref); },
            !Ref.empty());
        Filer->DefineProperty(u"Legacy", [this](TReader& R) { Legacy = R.ReadBoolean(); }, nullptr, false);
        Filer->DefineProperty(
            u"Scale", [this](TReader& R) { Scale = R.ReadFloat(); }, [this](TWriter& W) { W.WriteFloat(Scale); },
            Scale != 0);
        Filer->DefineBinaryProperty(
            u"Blob", [this](TStream& S) { Blob = static_cast<TMemoryStream&>(S).Bytes(); },
            [this](TStream& S) { S.WriteBuffer(Blob.data(), int64_t(Blob.size())); }, !Blob.empty());
    }
};

Bytes Store(TProbe& P) {
    TMemoryStream M;
    TComponentStreamWriter W(M);
    W.BeginRecord(u"TProbe");
    TWriter(M).WriteProperties(&P);
    W.EndRecord();
    return M.Bytes();
}

TStreamRecord Parse(const Bytes& B) {
    TBytesStream S(B);
    return TComponentStreamReader(S).ReadRecord();
}

void Load(const Bytes& B, TProbe& P) { TReader(Parse(B)).ReadProperties(&P); }

Bytes Frame(const Bytes& Properties) {
    static const Bytes Head{'T', 'P', 'F', '0', 6, 'T', 'P', 'r', 'o', 'b', 'e', 0};
    Bytes B(Head.size() + Properties.size() + 2, 0);
    std::copy(Properties.begin(), Properties.end(), std::copy(Head.begin(), Head.end(), B.begin()));
    return B;
}
}  // namespace

TEST(Filer, DefinedPropertiesAreStoredAsRecordValues) {
    TProbe P;
    P.Stops = {1, 300};
    P.Ref = u"WENIML30";
    P.Blob = {0xAA, 0xBB};
    const Bytes B = Store(P);
    const Bytes Want = Frame({5, 'S', 't', 'o', 'p', 's', 0x01, 0x02, 1, 0x03, 0x2C, 0x01, 0x00,   // list of ints
                              3, 'R', 'e', 'f', 0x06, 8, 'W', 'E', 'N', 'I', 'M', 'L', '3', '0',    // short string
                              4, 'B', 'l', 'o', 'b', 0x0A, 2, 0, 0, 0, 0xAA, 0xBB});                // binary
    EXPECT_EQ(B, Want);
}

TEST(Filer, AStoredObjectReadsBackAndAbsentPropertiesStayAsTheyAre) {
    TProbe P;
    P.Stops = {-5, 70000, 0};
    P.Ref = u"Ünïcode";
    P.Scale = 1.25;
    P.Blob = Bytes(1000, 7);
    const Bytes B = Store(P);

    TProbe Back;
    Back.Legacy = true;
    Load(B, Back);
    EXPECT_EQ(Back.Stops, P.Stops);
    EXPECT_EQ(Back.Ref, P.Ref);
    EXPECT_EQ(Back.Scale, 1.25);
    EXPECT_EQ(Back.Blob, P.Blob);
    EXPECT_TRUE(Back.Legacy);   // not in the record: unchanged

    // Nothing to store: the record holds no properties at all.
    TProbe Empty;
    EXPECT_EQ(Store(Empty), Frame({}));
    // A read-only property is read when an older record holds it.
    TProbe Old;
    Load(Frame({6, 'L', 'e', 'g', 'a', 'c', 'y', 0x09}), Old);
    EXPECT_TRUE(Old.Legacy);
}

TEST(Filer, AValueOfAnotherFormIsRefusedAsAnInvalidPropertyValue) {
    struct TCase {
        const char* Name;
        Bytes Properties;
    };
    const TCase Cases[] = {
        {"string for a list", {5, 'S', 't', 'o', 'p', 's', 0x06, 1, 'x'}},
        {"string inside the list", {5, 'S', 't', 'o', 'p', 's', 0x01, 0x06, 1, 'x', 0x00}},
        {"integer for a string", {3, 'R', 'e', 'f', 0x02, 5}},
        {"integer for a Boolean", {6, 'L', 'e', 'g', 'a', 'c', 'y', 0x02, 1}},
        {"string for binary data", {4, 'B', 'l', 'o', 'b', 0x06, 1, 'x'}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TProbe P;
        try {
            Load(Frame(C.Properties), P);
            ADD_FAILURE();
        } catch (const EReadError& E) {
            EXPECT_EQ(E.Message(), u"Invalid property value");
        }
    }
}

TEST(Filer, AProcMustWriteExactlyOneValueAndReadNoMoreThanItsValue) {
    class TTwo : public TPersistent {
    protected:
        void DefineProperties(TFiler* Filer) override {
            Filer->DefineProperty(
                u"Two",
                [](TReader& R) {
                    R.ReadInteger();
                    R.ReadInteger();
                },
                [](TWriter& W) {
                    W.WriteInteger(1);
                    W.WriteInteger(2);
                },
                true);
        }
    } Two;
    TMemoryStream M;
    EXPECT_THROW(TWriter(M).WriteProperties(&Two), EWriteError);
    EXPECT_EQ(M.Size(), 0);
    EXPECT_THROW(TReader(Parse(Frame({3, 'T', 'w', 'o', 0x02, 1}))).ReadProperties(&Two), EReadError);
}
