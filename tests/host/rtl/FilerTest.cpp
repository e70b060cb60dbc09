// Defined properties in component-stream records: exact bytes of what a writer stores, the round
// trip through the bounded reader, properties that are not stored, and refusal of wrong values.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include "host/rtl/Classes.h"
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

namespace {
std::vector<String> LoadedNames;

// A component holding the components it owns as its children, with one defined property.
class TFilerBox : public TComponent {
public:
    using TComponent::TComponent;
    int32_t Value = 0;
    bool Fail = false;   // reading "Value" raises, as a damaged value would
    void GetChildren(const TGetChildProc& Proc, TComponent*) override {
        for (int I = 0; I < ComponentCount(); ++I) Proc(Components(I));
    }
    TComponent* GetChildOwner() override { return this; }

protected:
    void DefineProperties(TFiler* Filer) override {
        TComponent::DefineProperties(Filer);
        Filer->DefineProperty(
            u"Value",
            [this](TReader& R) {
                Value = R.ReadInteger();
                if (Value < 0) throw EReadError(u"Invalid property value");
            },
            [this](TWriter& W) { W.WriteInteger(Value); }, Value != 0);
    }
    void Loaded() override {
        TComponent::Loaded();
        LoadedNames.push_back(Name());
    }
};

class TFilerNotAComponent : public TPersistent {};

TFilerBox* Box(TComponent* Owner, const char16_t* Name, int32_t Value) {
    auto* B = new TFilerBox(Owner);
    B->SetName(Name);
    B->Value = Value;
    return B;
}

Bytes StoreTree(TComponent* Root) {
    TMemoryStream M;
    TWriter(M).WriteComponent(Root);
    return M.Bytes();
}
}  // namespace

TEST(Filer, AComponentTreeIsWrittenInsideItsRootsRecordAndReadBack) {
    RegisterClass<TFilerBox>();
    TFilerBox Root(nullptr);
    Root.SetName(u"Root");
    Box(&Root, u"A", 1);
    TFilerBox* B = Box(&Root, u"B", 2);
    Box(B, u"C", 3)->SetDesignInfo(int32_t((40u << 16) | 24u));
    const Bytes Stored = StoreTree(&Root);
    const TStreamRecord R = Parse(Stored);
    ASSERT_EQ(R.Children.size(), 2u);
    EXPECT_EQ(R.Children[1].Children.at(0).Name, u"C");

    TFilerBox Back(nullptr);
    LoadedNames.clear();
    TReader(R).ReadComponent(&Back);
    ASSERT_EQ(Back.ComponentCount(), 2);
    auto* BackB = dynamic_cast<TFilerBox*>(Back.Components(1));
    ASSERT_NE(BackB, nullptr);
    EXPECT_EQ(BackB->Name(), u"B");
    EXPECT_EQ(BackB->Value, 2);
    ASSERT_EQ(BackB->ComponentCount(), 1);   // owned by its parent, as its GetChildOwner says
    EXPECT_EQ(BackB->Components(0)->DesignInfo(), int32_t((40u << 16) | 24u));
    EXPECT_EQ(LoadedNames, (std::vector<String>{u"", u"A", u"B", u"C"}));   // reading order, the root first
    for (TComponent* C : {static_cast<TComponent*>(&Back), Back.Components(0), BackB->Components(0)})
        EXPECT_TRUE((C->ComponentState() * TComponentState{csLoading, csReading}).Empty());
    EXPECT_EQ(StoreTree(BackB), StoreTree(B));
}

TEST(Filer, ADamagedChildIsDroppedAndTheErrorPassedOn) {
    RegisterClass<TFilerBox, TFilerNotAComponent>();
    // A root with the children A and B, B holding C; B's class and value as the case damages them.
    const auto Write = [](TFilerBox& Root, const String& SecondClass, int32_t SecondValue) {
        TMemoryStream M;
        TComponentStreamWriter W(M);
        W.BeginRecord(u"TFilerBox");
        W.EndProperties();
        W.BeginChildRecord(u"TFilerBox", u"A");
        W.WriteInteger(u"Value", 1);
        W.EndRecord();
        W.BeginChildRecord(SecondClass, u"B");
        W.WriteInteger(u"Value", SecondValue);
        W.EndProperties();
        W.BeginChildRecord(u"TFilerBox", u"C");
        W.EndRecord();
        W.EndChildren();
        W.EndChildren();
        M.SetPosition(0);
        TReader(TComponentStreamReader(M).ReadRecord()).ReadComponent(&Root);
    };
    struct TDamage {
        const char* Name;
        const char16_t* Class;
        int32_t Value;
        const char* Message;
    };
    const TDamage Cases[] = {
        {"unknown class", u"TNoSuchBox", 2, "Class TNoSuchBox not found"},
        {"not a component", u"TFilerNotAComponent", 2, "Invalid stream format"},
        {"damaged value", u"TFilerBox", -1, "Invalid property value"},
    };
    for (const TDamage& C : Cases) {
        SCOPED_TRACE(C.Name);
        TFilerBox Root(nullptr);
        LoadedNames.clear();
        try {
            Write(Root, C.Class, C.Value);
            ADD_FAILURE() << "accepted";
        } catch (const EStreamError& E) {
            EXPECT_EQ(StringToUtf8(E.Message()), C.Message);
        }
        // The child read before stays, loaded; the damaged one and its children are gone.
        ASSERT_EQ(Root.ComponentCount(), 1);
        EXPECT_EQ(Root.Components(0)->Name(), u"A");
        EXPECT_EQ(LoadedNames, (std::vector<String>{u"", u"A"}));
        EXPECT_FALSE(Root.ComponentState().Contains(csLoading));
    }
}

TEST(Filer, AComponentsDesignPositionIsStoredAsLeftAndTop) {
    // Each half is a signed 16-bit value, stored only when not zero.
    struct TCase {
        int32_t Info;
        std::vector<String> Stored;
    };
    const TCase Cases[] = {
        {0, {}},
        {int32_t((16u << 16) | 8u), {u"Left", u"Top"}},
        {int32_t(0x0000FFF6u), {u"Left"}},   // left -10
        {int32_t(0xFF380000u), {u"Top"}},    // top -200
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Info);
        TFilerBox Source(nullptr);
        Source.SetDesignInfo(C.Info);
        const TStreamRecord R = Parse(StoreTree(&Source));
        std::vector<String> Paths;
        for (const TStreamProperty& P : R.Properties) Paths.push_back(P.Path);
        EXPECT_EQ(Paths, C.Stored);
        TFilerBox Back(nullptr);
        Back.SetDesignInfo(0x12345678);
        TReader(R).ReadProperties(&Back);
        // what is not stored stays as it was
        const uint32_t Expected = (C.Stored.empty() ? 0x12345678u : uint32_t(C.Info)) |
                                  (C.Stored.size() == 1 && C.Stored[0] == u"Left" ? 0x12340000u : 0) |
                                  (C.Stored.size() == 1 && C.Stored[0] == u"Top" ? 0x5678u : 0);
        EXPECT_EQ(uint32_t(Back.DesignInfo()), Expected);
    }
    // a left that is no number is refused
    TStreamRecord Bad;
    Bad.Properties.push_back({u"Left", {}});
    Bad.Properties[0].Value.Type = TStreamValueType::vaTrue;
    TFilerBox Back(nullptr);
    EXPECT_THROW(TReader(Bad).ReadProperties(&Back), EReadError);
}
