// Opens a compound file from the fuzzer's bytes and reads its workbook stream; when that works,
// rewrites the file with the same workbook stream (once as it is, once without some storages)
// and checks that the result reads back with the workbook stream unchanged.
#include <cstdint>
#include <cstdlib>
#include <vector>
#include "xlsAdapter/qarnUOle2Impl.h"

namespace {

std::vector<uint8_t> ReadWorkbook(TOle2File& F) {
    F.SelectStream(u"Workbook");
    std::vector<uint8_t> Data(static_cast<size_t>(F.Length()));
    // record-sized pieces, as the record reader asks for them
    for (size_t Pos = 0; Pos < Data.size();) {
        const int64_t N = std::min<int64_t>(4 + static_cast<int64_t>(Pos % 300), static_cast<int64_t>(Data.size() - Pos));
        F.ReadMem(Data.data() + Pos, N);
        Pos += static_cast<size_t>(N);
    }
    if (!F.Eof()) std::abort();
    return Data;
}

// Rewrites the file with its workbook stream, removing the given storages; false when refused.
bool Rewrite(const uint8_t* Data, size_t Size, const std::vector<String>& Delete, TBytesStream& Out,
             std::vector<uint8_t>& Workbook) {
    TBytesStream In(std::vector<uint8_t>(Data, Data + Size));
    try {
        TOle2File F(&In);
        Workbook = ReadWorkbook(F);
        F.PrepareForWrite(&Out, u"Workbook", Delete);
        F.WriteMem(Workbook.data(), static_cast<int64_t>(Workbook.size()));
        F.Close();
    } catch (const Exception&) {
        return false;   // refused with the engine's message
    }
    return true;
}

// A file the engine wrote must read back: any failure here is a fault of the writer.
void CheckRewrite(TBytesStream& Out, const std::vector<uint8_t>& Workbook) {
    Out.SetPosition(0);
    TOle2File G(&Out);
    std::vector<uint8_t> Again = ReadWorkbook(G);
    if (Again.size() < Workbook.size()) std::abort();
    Again.resize(Workbook.size());
    if (Again != Workbook) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    std::vector<uint8_t> Workbook;
    TBytesStream Out;
    if (!Rewrite(Data, Size, {}, Out, Workbook)) return 0;
    CheckRewrite(Out, Workbook);
    TBytesStream Pruned;
    if (Rewrite(Data, Size, {u"Store", u"Small", u"_VBA_PROJECT_CUR", u"\u0005SummaryInformation"}, Pruned, Workbook))
        CheckRewrite(Pruned, Workbook);
    return 0;
}
