// Fuzzes the dropdowns' component records (published properties, the drop button's glyph among
// them): the bytes are read into a track bar and a memo dropdown. A refused record must leave the
// dropdown as it was; an accepted one must write back and read again.
#include <cstdint>
#include <vector>
#include "dropdowns/KivDropDownStream.h"
#include "dropdowns/KivTrackBarDropDown.h"
#include "tests/support/HostTest.h"

namespace {

std::vector<uint8_t> RecordOf(TKivCustomDropDown* D) {
    TMemoryStream S;
    WriteDropDownComponent(S, D);
    return S.Bytes();
}

template <class T>
void ReadInto(const std::vector<uint8_t>& Bytes) {
    // Made on first use and kept: a dropdown costs more to make than most inputs to read.
    static T* Target = new T(nullptr);
    static T* Copy = new T(nullptr);
    const std::vector<uint8_t> Before = RecordOf(Target);
    TBytesStream S(Bytes);
    try {
        ReadDropDownComponent(S, Target);
    } catch (const Exception&) {
        if (RecordOf(Target) != Before) __builtin_trap();
        return;
    }
    TBytesStream Again(RecordOf(Target));
    ReadDropDownComponent(Again, Copy);
    if (RecordOf(Copy) != Again.Bytes()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TestSupport::EnsureHostApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::vector<uint8_t> Bytes(Data, Data + Size);
    ReadInto<TKivTrackBarDropDown>(Bytes);
    ReadInto<TKivMemoDropDown>(Bytes);
    return 0;
}
