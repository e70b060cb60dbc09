// The component stream ("TPF0") from outside (form data, the grid's cell format on the clipboard,
// dropdown and grid streams): records are read one after the other with the reader's limits and
// checked against the property tables, until the bytes end or a record is refused with the
// runtime's exception. Memory and time must stay in proportion to the bytes.
#include <cstdint>
#include <vector>
#include "host/rtl/ComponentStream.h"
#include "host/rtl/ComponentStreamTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::vector<uint8_t> Bytes(Data, Data + Size);
    TBytesStream S(Bytes);
    TComponentStreamReader Reader(S);
    try {
        while (S.Position() < S.Size()) {
            const TStreamRecord Record = Reader.ReadRecord();
            CheckStreamRecord(Record);
        }
    } catch (const Exception&) {
    }
    return 0;
}
