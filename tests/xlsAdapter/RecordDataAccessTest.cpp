// Checked access to a record's data: reads and writes inside the data work, those that would run
// past it are refused with the record's id and touch nothing; records of many classes cut short
// at every length are refused the same way, whether at reading or when a field is asked for.
#include <gtest/gtest.h>

#include <functional>
#include "tests/xlsAdapter/RecordClassTestKit.h"
#include "xlsAdapter/qarnUXlsBaseRecordsSettings.h"
#include "xlsAdapter/qarnUXlsCellRecords.h"
#include "xlsAdapter/qarnUXlsOtherRecords.h"
#include "xlsAdapter/qarnUXlsXF.h"

using namespace xlstest;

namespace {

std::unique_ptr<TBaseRecord> RecordOf(Word Id, const Bytes& B) {
    TRecordData D = TRecordData::Allocate(B.size());
    if (!B.empty()) std::memcpy(D.get(), B.data(), B.size());
    return std::make_unique<TBaseRecord>(Id, static_cast<Word>(B.size()), std::move(D));
}

Bytes DataOf(const TBaseRecord& R) { return Bytes(R.DataSpan().begin(), R.DataSpan().end()); }

}  // namespace

// Every accessor at the last position that fits, one past it, far past it and before the start.
TEST(RecordDataAccess, FieldsInsideTheDataWorkAndFieldsPastItAreRefusedUntouched) {
    struct Case {
        const char* Name;
        int Width;
        std::function<void(TBaseRecord&, int)> Use;
    };
    const Case Cases[] = {
        {"read byte", 1, [](TBaseRecord& R, int P) { (void)R.ReadByte(P); }},
        {"read word", 2, [](TBaseRecord& R, int P) { (void)R.ReadWord(P); }},
        {"read cardinal", 4, [](TBaseRecord& R, int P) { (void)R.ReadCardinal(P); }},
        {"read double", 8, [](TBaseRecord& R, int P) { (void)R.ReadDouble(P); }},
        {"span of 3", 3, [](TBaseRecord& R, int P) { (void)R.DataSpan(P, 3); }},
        {"write byte", 1, [](TBaseRecord& R, int P) { R.WriteByte(P, 0xEE); }},
        {"write word", 2, [](TBaseRecord& R, int P) { R.WriteWord(P, 0xEEEE); }},
        {"write cardinal", 4, [](TBaseRecord& R, int P) { R.WriteCardinal(P, 0xEEEEEEEE); }},
        {"write double", 8, [](TBaseRecord& R, int P) { R.WriteDouble(P, -1.5); }},
        {"mutable span of 3", 3, [](TBaseRecord& R, int P) { R.MutableDataSpan(P, 3)[0] = 0xEE; }},
    };
    const std::string Refusal = Msg(ErrRecordIdInvalid, {0x123});
    // Inline and heap data alike.
    for (const size_t Size : {size_t(9), size_t(40)}) {
        for (const Case& C : Cases) {
            SCOPED_TRACE(std::string(C.Name) + " in " + std::to_string(Size) + " bytes");
            const Bytes Original = Filler(Size, 3);
            auto R = RecordOf(0x123, Original);
            const int Last = int(Size) - C.Width;
            EXPECT_EQ(MessageOf([&] { C.Use(*R, 0); }), "");
            EXPECT_EQ(MessageOf([&] { C.Use(*R, Last); }), "");
            for (const int Past : {Last + 1, int(Size), 0x7FFFFFFF, -1, -C.Width, int(0x80000000u)}) {
                auto Fresh = RecordOf(0x123, Original);
                EXPECT_EQ(MessageOf([&] { C.Use(*Fresh, Past); }), Refusal) << "at " << Past;
                EXPECT_EQ(DataOf(*Fresh), Original) << "at " << Past;
            }
        }
    }
}

TEST(RecordDataAccess, ValuesAreLittleEndianAndWritesReadBack) {
    auto R = RecordOf(1, Bytes{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09});
    EXPECT_EQ(R->ReadByte(8), 0x09);
    EXPECT_EQ(R->ReadWord(1), 0x0302);
    EXPECT_EQ(R->ReadCardinal(5), 0x09080706u);
    R->WriteDouble(1, -2.75);
    EXPECT_EQ(R->ReadDouble(1), -2.75);
    EXPECT_EQ(R->ReadWord(7), 0xC006);   // the sign and exponent bytes of -2.75, low byte first
    R->WriteCardinal(0, 0xA1B2C3D4);
    EXPECT_EQ(DataOf(*R)[0], 0xD4);
    EXPECT_EQ(DataOf(*R)[3], 0xA1);
    EXPECT_EQ(R->DataSpan(2, 2).size(), 2u);
    EXPECT_TRUE(R->HoldsData(9, 0));
    EXPECT_FALSE(R->HoldsData(8, 2));
    EXPECT_FALSE(R->HoldsData(-1, 1));
}

// Data built in memory: replacing keeps nothing of the old data or chain; data longer than one
// record is refused with the caller's message and leaves the record as it was; released data
// leaves an empty record.
TEST(RecordDataAccess, ReplacingAndReleasingData) {
    auto R = RecordOf(7, Filler(30, 1));
    R->AddContinue(std::make_unique<TContinueRecord>(recid::Continue, 0, nullptr));
    const Bytes Short = {1, 2, 3};
    R->ReplaceData(Short, u"too long");
    EXPECT_EQ(DataOf(*R), Short);
    EXPECT_EQ(R->Continue, nullptr);
    const Bytes Long(MaxRecordDataSize + 1, 4);
    EXPECT_EQ(MessageOf([&] { R->ReplaceData(Long, u"too long"); }), "too long");
    EXPECT_EQ(DataOf(*R), Short);
    const Bytes Full(MaxRecordDataSize, 5);
    R->ReplaceData(Full, u"too long");
    EXPECT_EQ(R->DataSize(), MaxRecordDataSize);
    TRecordData Taken = R->ReleaseData();
    EXPECT_EQ(Taken[0], 5);
    EXPECT_EQ(R->DataSize(), 0);
    EXPECT_EQ(MessageOf([&] { (void)R->ReadByte(0); }), Msg(ErrRecordIdInvalid, {7}));
}

// Records of many classes, cut to every length short of their sound data: each is refused with
// "Record with ID 0x%x is invalid" when it is read or when its field is asked for (a text that
// runs past the data with "Error reading record"), never read past its end. The sound record
// gives its field.
TEST(RecordDataAccess, TruncatedRecordsOfEveryKindAreRefusedCleanly) {
    struct Case {
        const char* Name;
        Word Id;
        Bytes Sound;
        std::function<void(TBaseRecord&)> Field;
        bool HoldsText = false;   // a short text is refused as a text
        size_t FirstCut = 0;      // shorter data is sound (an empty header is an empty text)
    };
    auto Value = [](TBaseRecord& R) { (void)dynamic_cast<TCellRecord&>(R).GetValue(); };
    const Case Cases[] = {
        {"NUMBER", 0x0203, Concat({Words({1, 2, 15}), Filler(8)}), Value},
        {"RK", 0x027E, Concat({Words({1, 2, 15}), Words({0, 0x3FF0})}), Value},
        {"BOOLERR", 0x0205, Concat({Words({1, 2, 15}), {1, 0}}), Value},
        {"LABEL", 0x0204, Concat({Words({1, 2, 15}), Words({3}), {0, 'a', 'b', 'c'}}), Value, true},
        {"ROW", 0x0208, Words({7, 1, 5, 300, 0, 0, 0x01C0, 0x0010}), [](TBaseRecord& R) { (void)dynamic_cast<TRowRecord&>(R).XF(); }},
        {"DIMENSIONS", 0x0200, Words({0, 0, 9, 0, 0, 4, 0}), [](TBaseRecord& R) { (void)dynamic_cast<TDimensionsRecord&>(R).Dim(); }},
        {"BOUNDSHEET", 0x0085, Concat({Words({0x10, 0, 0}), {5, 0, 'S', 'h', 'e', 'e', 't'}}),
         [](TBaseRecord& R) { (void)dynamic_cast<TBoundSheetRecord&>(R).SheetName(); }, true},
        {"WINDOW2", 0x023E, Words({0x06B6, 0, 0, 64, 0, 0, 100}),
         [](TBaseRecord& R) { (void)dynamic_cast<TWindow2Record&>(R).SheetZoom(); }},
        {"SCL", 0x00A0, Words({3, 4}), [](TBaseRecord& R) { (void)dynamic_cast<TSCLRecord&>(R).Zoom(); }},
        {"MARGIN", 0x0026, Filler(8), [](TBaseRecord& R) { (void)dynamic_cast<TMarginRecord&>(R).Value(); }},
        {"SETUP", 0x00A1, Concat({Words({9, 85, 1, 2, 3, 0x44, 600, 300}), Filler(16)}),
         [](TBaseRecord& R) { (void)dynamic_cast<TSetupRecord&>(R).FooterMargin(); }},
        {"HEADER", 0x0014, Concat({Words({2}), {0, '&', 'C'}}),
         [](TBaseRecord& R) { (void)dynamic_cast<TPageHeaderFooterRecord&>(R).Text(); }, true, 1},
        {"FORMAT", 0x041E, Concat({Words({164}), Words({5}), {0, '0', '.', '0', '0', '0'}}),
         [](TBaseRecord& R) { (void)dynamic_cast<TFormatRecord&>(R).Value(); }, true},
        {"XF", 0x00E0, Concat({Words({5, 164, 1, 0x2D22, 0xFC02, 0x2001, 0x4891}), Words({0x188A, 0x0400}), Words({0x129B})}),
         [](TBaseRecord& R) {
             TFontRecordList Fonts;
             TFormatRecordList Formats;
             (void)dynamic_cast<TXFRecord&>(R).VeskFormat(Fonts, Formats);
         }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const std::string Refusal = Msg(ErrRecordIdInvalid, {int(C.Id)});
        {
            auto Sound = ReadFrames(Frame(C.Id, C.Sound));
            ASSERT_EQ(Sound.size(), 1u);
            EXPECT_EQ(MessageOf([&] { C.Field(*Sound[0]); }), "");
        }
        for (size_t Cut = C.FirstCut; Cut < C.Sound.size(); ++Cut) {
            const Bytes Short(C.Sound.begin(), C.Sound.begin() + Cut);
            const std::string Message = MessageOf([&] {
                auto Records = ReadFrames(Frame(C.Id, Short));
                C.Field(*Records.at(0));
            });
            if (C.HoldsText && Message == Msg(ErrReadingRecord)) continue;
            EXPECT_EQ(Message, Refusal) << "cut to " << Cut << " bytes";
        }
    }
}
