// The component stream ("TPF0") from outside (form data, the grid's cell format on the clipboard,
// dropdown and grid streams): records are read one after the other with the reader's limits and
// checked against the property tables, until the bytes end or a record is refused with the
// runtime's exception. Each record also goes through the defined-property reader, as an object
// with one defined property of every form would read it. Memory and time must stay in
// proportion to the bytes.
#include <cstdint>
#include <vector>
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
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::vector<uint8_t> Bytes(Data, Data + Size);
    TBytesStream S(Bytes);
    TComponentStreamReader Reader(S);
    try {
        while (S.Position() < S.Size()) {
            const TStreamRecord Record = Reader.ReadRecord();
            CheckStreamRecord(Record);
            TDefinedProbe Probe;
            TReader(Record).ReadProperties(&Probe);
        }
    } catch (const Exception&) {
    }
    return 0;
}
