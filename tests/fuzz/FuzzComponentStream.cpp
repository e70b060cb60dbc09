// The component stream ("TPF0") from outside (form data, the grid's cell format on the clipboard,
// dropdown and grid streams): records are read one after the other with the reader's limits and
// checked against the property tables, until the bytes end or a record is refused with the
// runtime's exception. Each record also goes through the defined-property reader, as an object
// with one defined property of every form would read it, and through the component reader, which
// builds a component for each child record of a registered class. Memory and time must stay in
// proportion to the bytes.
#include <cstdint>
#include <vector>
#include "host/rtl/Classes.h"
#include "host/rtl/ComponentStream.h"
#include "host/rtl/ComponentStreamTables.h"
#include "host/rtl/Filer.h"

namespace {
class TDefinedProbe : public TPersistent {
protected:
    void DefineProperties(TFiler* Filer) override {
        Filer->DefineProperty(
            u"ColorList",
            [](TReader& R) {
                R.ReadListBegin();
                while (!R.EndOfList()) R.ReadInteger();
                R.ReadListEnd();
            },
            nullptr, false);
        Filer->DefineProperty(u"Internal", [](TReader& R) { R.ReadString(); }, nullptr, false);
        Filer->DefineProperty(u"CtlXP", [](TReader& R) { R.ReadBoolean(); }, nullptr, false);
        Filer->DefineProperty(u"Scale", [](TReader& R) { R.ReadFloat(); }, nullptr, false);
        Filer->DefineBinaryProperty(
            u"Data",
            [](TStream& S) {
                uint8_t B[64];
                while (S.Read(B, sizeof B) > 0) {
                }
            },
            nullptr, false);
    }
};
// A component whose children are the components it owns, as the library's item lists are.
class TFuzzBox : public TComponent {
public:
    using TComponent::TComponent;
    void GetChildren(const TGetChildProc& Proc, TComponent*) override {
        for (int I = 0; I < ComponentCount(); ++I) Proc(Components(I));
    }
    TComponent* GetChildOwner() override { return this; }

protected:
    void DefineProperties(TFiler* Filer) override {
        TComponent::DefineProperties(Filer);
        Filer->DefineProperty(u"Internal", [](TReader& R) { R.ReadString(); }, nullptr, false);
    }
};

void ReadTree(const TStreamRecord& Record) {
    static const bool Registered = [] {
        RegisterClass<TFuzzBox>();
        return true;
    }();
    (void)Registered;
    TFuzzBox Root(nullptr);
    TReader(Record).ReadComponent(&Root);
    // What was read writes and reads again.
    TMemoryStream M;
    TWriter(M).WriteComponent(&Root);
    M.SetPosition(0);
    TFuzzBox Again(nullptr);
    TReader(TComponentStreamReader(M).ReadRecord()).ReadComponent(&Again);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::vector<uint8_t> Bytes(Data, Data + Size);
    TBytesStream S(Bytes);
    TComponentStreamReader Reader(S);
    // Each check of a record on its own: one that refuses it does not keep the others from it.
    const auto Check = [](const auto& Step) {
        try {
            Step();
        } catch (const Exception&) {
        }
    };
    try {
        while (S.Position() < S.Size()) {
            const TStreamRecord Record = Reader.ReadRecord();
            Check([&] { CheckStreamRecord(Record); });
            Check([&] {
                TDefinedProbe Probe;
                TReader(Record).ReadProperties(&Probe);
            });
            Check([&] { ReadTree(Record); });
        }
    } catch (const Exception&) {
    }
    return 0;
}
