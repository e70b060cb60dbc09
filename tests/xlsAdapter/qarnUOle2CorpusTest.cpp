// Every workbook of the shared collection of real files either opens (and survives a rewrite with
// its workbook stream and summaries unchanged) or is refused with the engine's messages.
#include <gtest/gtest.h>
#include "tests/xlsAdapter/XlsWorkbookTestSupport.h"
#include <filesystem>
#include <fstream>
#include "xlsAdapter/qarnUOle2Impl.h"

namespace {

const char* const CorpusDir = xlsbooktest::CorpusFolder;

std::vector<uint8_t> LoadFile(const std::filesystem::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> ReadStream(TOle2File& F, const String& Name) {
    F.SelectStream(Name);
    std::vector<uint8_t> R(static_cast<size_t>(F.Length()));
    // in record-sized steps, as the record reader does
    for (size_t Pos = 0; Pos < R.size(); Pos += 517) F.ReadMem(R.data() + Pos, std::min<int64_t>(517, int64_t(R.size() - Pos)));
    return R;
}

TEST(Ole2Corpus, EveryFileOpensOrIsRefused) {
    SKIP_WITHOUT_CORPUS();
    const std::vector<String> Summaries = {u"\u0005SummaryInformation", u"\u0005DocumentSummaryInformation"};
    int Opened = 0, Refused = 0;
    for (const auto& Item : std::filesystem::recursive_directory_iterator(CorpusDir)) {
        if (!Item.is_regular_file()) continue;
        const std::string Name = Item.path().string();
        TBytesStream In(LoadFile(Item.path()));
        try {
            TOle2File F(&In);
            const std::vector<uint8_t> Workbook = ReadStream(F, u"Workbook");
            std::vector<std::vector<uint8_t>> Kept;
            for (const String& S : Summaries) Kept.push_back(F.FindDir(S) ? ReadStream(F, S) : std::vector<uint8_t>());

            TBytesStream Out;
            F.PrepareForWrite(&Out, u"Workbook", {});
            F.WriteMem(Workbook.data(), static_cast<int64_t>(Workbook.size()));
            F.Close();
            Out.SetPosition(0);
            TOle2File G(&Out);
            std::vector<uint8_t> Again = ReadStream(G, u"Workbook");
            Again.resize(Workbook.size());   // a stream below the cutoff comes back zero-padded
            EXPECT_EQ(Again, Workbook) << Name;
            for (size_t I = 0; I < Summaries.size(); ++I) {
                if (!Kept[I].empty()) {
                    EXPECT_EQ(ReadStream(G, Summaries[I]), Kept[I]) << Name;
                }
            }
            ++Opened;
        } catch (const Exception& E) {
            const String Msg = E.Message();
            EXPECT_TRUE(Msg == u"Error reading Excel records. File invalid" || Msg == u"The file \"\" is invalid")
                << Name << ": " << E.what();
            ++Refused;
        }
    }
    std::printf("compound files: %d opened, %d refused\n", Opened, Refused);
    EXPECT_EQ(Opened, 107);
}

}  // namespace
