// The record classes of column information, formulas, names, external references, conditional
// formats and hyperlinks are in the id-to-class table as soon as their units are linked into a
// program, as they are into this test program. The record framing tests read these ids as plain
// records (a FORMULA or HLINK record that keeps no follower, filler data, whole streams written back
// byte for byte), so while those tests run the ids go back to plain records, and the classes come
// back after each of them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>
#include "xlsAdapter/qarnUXlsBaseRecords.h"

namespace {

constexpr Word UnitIds[] = {
    0x007D,                                  // COLINFO
    0x0006, 0x0221, 0x0236, 0x04BC, 0x0018,  // FORMULA, ARRAY, TABLE, SHRFMLA, NAME
    0x0017, 0x0023, 0x0223, 0x01AE,          // EXTERNSHEET, EXTERNNAME, SUPBOOK
    0x01B0, 0x01B1,                          // CONDFMT, CF
    0x01B8, 0x0800,                          // HLINK, HLINKTOOLTIP
};

bool ReadsPlainRecords(const ::testing::TestInfo& Info) {
    const std::string Suite = Info.test_suite_name();
    return Suite == "RecordFraming" || Suite == "RecordFramingCorpus";
}

class TPlainFramingRecords : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& Info) override {
        if (!ReadsPlainRecords(Info)) return;
        for (Word Id : UnitIds) Saved.emplace_back(Id, RegisterRecordClass(Id, nullptr));
    }
    void OnTestEnd(const ::testing::TestInfo& Info) override {
        (void)Info;
        for (auto It = Saved.rbegin(); It != Saved.rend(); ++It) RegisterRecordClass(It->first, It->second);
        Saved.clear();
    }

private:
    std::vector<std::pair<Word, TBaseRecordClass>> Saved;
};

struct TInstall {
    TInstall() { ::testing::UnitTest::GetInstance()->listeners().Append(new TPlainFramingRecords); }
};
const TInstall Install;

}  // namespace
