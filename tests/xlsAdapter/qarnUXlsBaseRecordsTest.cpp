// Record framing: reading records with their CONTINUE pieces and followers, writing them back,
// copying, the id-to-class table and refusal of damaged streams.
#include <gtest/gtest.h>

#include <thread>

#include "tests/xlsAdapter/XlsRecordStreams.h"
#include "xlsAdapter/qarnUXlsBaseRecordLists.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"
#include "xlsAdapter/qarnUXlsClassTable.h"
#include "host/rtl/HeapMemory.h"

using namespace xlstest;

namespace {

// Registers a class for an id for the life of the object, then restores the table.
struct TScopedRegistration {
    Word Id;
    TBaseRecordClass Previous;
    TScopedRegistration(Word aId, TBaseRecordClass aClass) : Id(aId), Previous(RegisterRecordClass(aId, aClass)) {}
    ~TScopedRegistration() { RegisterRecordClass(Id, Previous); }
};

// A formula record that keeps the ARRAY or TABLE record after it; a hyperlink likewise keeps
// its tooltip.
class TTestFollowerRecord : public TBaseRecord, public TRecordFollowerHost {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override { return &CreateRecord<TTestFollowerRecord>; }
    void AttachFollower(std::unique_ptr<TBaseRecord> aFollower) override { Follower = std::move(aFollower); }
    std::unique_ptr<TBaseRecord> Follower;
};

// A record class too large to be carved.
class TLargeRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override { return &CreateRecord<TLargeRecord>; }
    uint8_t Extra[LargestCarvedPiece] = {};
};

// A class that forgets to give its own class reference.
class TForgetfulRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
};

TRecordData DataOf(const Bytes& B) {
    if (B.empty()) return nullptr;
    TRecordData D(new uint8_t[B.size()]);
    std::copy(B.begin(), B.end(), D.get());
    return D;
}

std::unique_ptr<TBaseRecord> MakeRecord(Word Id, const Bytes& B) {
    return std::make_unique<TBaseRecord>(Id, static_cast<Word>(B.size()), DataOf(B));
}

Bytes WriteRecords(const std::vector<std::unique_ptr<TBaseRecord>>& Records) {
    return WriteStream([&](TOle2File& F) {
        for (const auto& R : Records) R->SaveToStream(F);
    });
}

bool AllZero(const Bytes& B, size_t From) {
    for (size_t I = From; I < B.size(); ++I)
        if (B[I] != 0) return false;
    return true;
}

const Bytes Bof = Frame(0x0809, Filler(16));
const Bytes EofRec = Frame(0x000A, {});

}  // namespace

// ---------------------------------------------------------------------------------------------
// Framing and writing back
// ---------------------------------------------------------------------------------------------
TEST(RecordFraming, StreamOfRawRecordsIsWrittenBackByteForByte) {
    const Bytes Stream = Concat({Bof, Frame(0x0867, Filler(40, 3)), Frame(0x0200, Filler(14)), Frame(0x0001, {}),
                                 Frame(0x0092, Filler(8224)), Frame(0x003C, Filler(100)), EofRec});
    auto Wb = OpenStream(Stream);
    auto Records = FrameAll(*Wb.File);
    ASSERT_EQ(Records.size(), 6u);   // the CONTINUE hangs from the record before it
    EXPECT_EQ(Records[1]->Id, 0x0867);
    EXPECT_EQ(ClassOf(Records[1]), typeid(TBaseRecord));
    EXPECT_EQ(Records[3]->DataSize(), 0);

    int64_t Total = 0;
    for (const auto& R : Records) Total += R->TotalSize();
    EXPECT_EQ(Total, static_cast<int64_t>(Stream.size()));

    const Bytes Written = WriteRecords(Records);
    ASSERT_GE(Written.size(), Stream.size());
    EXPECT_EQ(Bytes(Written.begin(), Written.begin() + Stream.size()), Stream);
    EXPECT_TRUE(AllZero(Written, Stream.size()));   // short streams are padded by the compound file
}

TEST(RecordFraming, LargeStreamInOrdinarySectorsRoundTrips) {
    Bytes Stream = Bof;
    for (int I = 0; I < 40; ++I) Stream = Concat({Stream, Frame(0x0203, Filler(14, uint8_t(I)))});
    Stream = Concat({Stream, Frame(0x00EB, Filler(8224)), Frame(0x003C, Filler(8224, 9)), Frame(0x003C, Filler(77)), EofRec});
    ASSERT_GT(Stream.size(), 4096u);
    auto Wb = OpenStream(Stream);
    auto Records = FrameAll(*Wb.File);
    EXPECT_EQ(Records.size(), 43u);
    EXPECT_EQ(WriteRecords(Records), Stream);
}

TEST(RecordFraming, ContinueRecordsJoinIntoOneChainAndSplitBackExactly) {
    const Bytes Stream = Concat({Frame(0x00FC, Filler(30)), Frame(0x003C, Filler(5, 2)), Frame(0x003C, {}),
                                 Frame(0x003C, Filler(7, 4)), EofRec});
    auto Wb = OpenStream(Stream);
    auto Records = FrameAll(*Wb.File);
    ASSERT_EQ(Records.size(), 2u);
    const TBaseRecord& R = *Records[0];
    int Pieces = 0;
    for (const TContinueRecord* P = R.Continue.get(); P; P = P->Continue.get()) {
        EXPECT_EQ(P->Id, recid::Continue);
        ++Pieces;
    }
    EXPECT_EQ(Pieces, 3);
    EXPECT_EQ(R.TotalSize(), 4 * 4 + 30 + 5 + 0 + 7);
    EXPECT_EQ(R.TotalSizeNoHeaders(), 42);
    const Bytes Written = WriteRecords(Records);
    EXPECT_EQ(Bytes(Written.begin(), Written.begin() + Stream.size()), Stream);
}

TEST(RecordFraming, ContinueThatFollowsNoRecordIsARecordOfItsOwn) {
    const Bytes Stream = Concat({Frame(0x003C, Filler(3)), Frame(0x003C, Filler(2)), EofRec});
    auto Wb = OpenStream(Stream);
    auto Records = FrameAll(*Wb.File);
    ASSERT_EQ(Records.size(), 2u);
    EXPECT_EQ(ClassOf(Records[0]), typeid(TContinueRecord));
    ASSERT_TRUE(Records[0]->Continue);
    EXPECT_EQ(Records[0]->Continue->DataSize(), 2);
}

TEST(RecordFraming, FewerThanFourBytesLeftReadAsEof) {
    // The last record ends 2 bytes before the stream's end.
    const Bytes Stream = Concat({Bof, Frame(0x0867, Filler(6)), Bytes{0x55, 0x66}});
    auto Wb = OpenStream(Stream);
    uint8_t Head[4];
    Wb.File->ReadMem(Head, 4);
    TRecordHeader H{GetWord(Head, 0), GetWord(Head, 2)};
    auto First = ReadRecordById(*Wb.File, H);
    EXPECT_EQ(H.Id, 0x0867);
    auto Second = ReadRecordById(*Wb.File, H);
    EXPECT_EQ(Second->Id, 0x0867);
    EXPECT_EQ(H.Id, recid::Eof);
    EXPECT_EQ(H.Size, 0);
}

TEST(RecordFraming, DroppedRecordsAreReadAndNotWritten) {
    const Word Dropped[] = {0x0059, 0x005A, 0x00D7, 0x00ED, 0x00FF, 0x013D, 0x01C1, 0x020B, 0x1060};
    for (Word Id : Dropped) {
        const Bytes Stream = Concat({Bof, Frame(Id, Filler(12)), Frame(0x003C, Filler(4)), EofRec});
        auto Wb = OpenStream(Stream);
        auto Records = FrameAll(*Wb.File);
        ASSERT_EQ(Records.size(), 3u) << Id;
        EXPECT_EQ(ClassOf(Records[1]), typeid(TIgnoreRecord)) << Id;
        EXPECT_EQ(Records[1]->TotalSize(), 0) << Id;
        const Bytes Expected = Concat({Bof, EofRec});
        const Bytes Written = WriteRecords(Records);
        EXPECT_EQ(Bytes(Written.begin(), Written.begin() + Expected.size()), Expected) << Id;
        EXPECT_TRUE(AllZero(Written, Expected.size())) << Id;
    }
}

// ---------------------------------------------------------------------------------------------
// Records owned by the record before them
// ---------------------------------------------------------------------------------------------
TEST(RecordFraming, FormulaKeepsItsArrayRecordAndTheStringComesNext) {
    TScopedRegistration Formula(recid::Formula, &CreateRecord<TTestFollowerRecord>);
    const Bytes Stream = Concat({Frame(recid::Formula, Filler(26)), Frame(recid::Array, Filler(14)),
                                 Frame(recid::String, Bytes{2, 0, 0, 'h', 'i'}), EofRec});
    auto Wb = OpenStream(Stream);
    TRecordHeader Next;
    auto Records = ReadRecords(*Wb.File, 3, Next);
    EXPECT_EQ(Records[2]->Id, recid::Eof);
    EXPECT_TRUE(Wb.File->Eof());
    auto* F = dynamic_cast<TTestFollowerRecord*>(Records[0].get());
    ASSERT_NE(F, nullptr);
    ASSERT_TRUE(F->Follower);
    EXPECT_EQ(F->Follower->Id, recid::Array);
    auto* S = dynamic_cast<TStringRecord*>(Records[1].get());
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(S->Value(), u"hi");
    EXPECT_EQ(S->TotalSize(), 0);   // the formula writes its own STRING record
}

TEST(RecordFraming, RawFormulaLeavesItsFollowersInTheStream) {
    const Bytes Stream = Concat({Frame(recid::Formula, Filler(26)), Frame(recid::Table, Filler(16)),
                                 Frame(recid::HLink, Filler(30)), Frame(recid::HLinkToolTip, Filler(10)), EofRec});
    auto Wb = OpenStream(Stream);
    auto Records = FrameAll(*Wb.File);
    ASSERT_EQ(Records.size(), 5u);
    EXPECT_EQ(Records[1]->Id, recid::Table);
    EXPECT_EQ(Records[3]->Id, recid::HLinkToolTip);
    const Bytes Written = WriteRecords(Records);
    EXPECT_EQ(Bytes(Written.begin(), Written.begin() + Stream.size()), Stream);
}

TEST(RecordFraming, HyperlinkKeepsItsTooltip) {
    TScopedRegistration HLink(recid::HLink, &CreateRecord<TTestFollowerRecord>);
    const Bytes Stream = Concat({Frame(recid::HLink, Filler(30)), Frame(recid::HLinkToolTip, Filler(10)), EofRec});
    auto Wb = OpenStream(Stream);
    TRecordHeader Next;
    auto Records = ReadRecords(*Wb.File, 2, Next);
    EXPECT_EQ(Records[1]->Id, recid::Eof);
    EXPECT_TRUE(Wb.File->Eof());
    auto* H = dynamic_cast<TTestFollowerRecord*>(Records[0].get());
    ASSERT_NE(H, nullptr);
    ASSERT_TRUE(H->Follower);
    EXPECT_EQ(H->Follower->Id, recid::HLinkToolTip);
}

TEST(RecordFraming, MisplacedRecordsAreRefused) {
    struct TCase {
        Bytes Stream;
        std::string Message;
    };
    const std::string Invalid = "Error reading Excel records. File invalid";
    const TCase Cases[] = {
        {Concat({Bof, Frame(recid::Table, Filler(16)), EofRec}), Invalid},
        {Concat({Bof, Frame(recid::Array, Filler(14)), EofRec}), Invalid},
        {Concat({Frame(recid::HLink, Filler(8)), Frame(recid::Table, Filler(16)), EofRec}), Invalid},
        {Concat({Bof, Frame(recid::HLinkToolTip, Filler(10)), EofRec}), Invalid},
        {Concat({Bof, Frame(recid::String, Bytes{0, 0, 0}), EofRec}), Invalid},
        {Concat({Frame(recid::Formula, Filler(26)), Frame(recid::Array, Filler(14)), Frame(recid::Array, Filler(14))}), Invalid},
        {Concat({Bof, Frame(recid::FilePass, Filler(54)), EofRec}), "File is password protected"},
        // a record whose data runs past the end of the stream
        {Concat({Bof, Bytes{0x67, 0x08, 0x40, 0x00, 1, 2, 3}}), "End of stream reached with 61 bytes left to read"},
        {Concat({Bof, Frame(0x0867, Filler(10)), Bytes{0x3C, 0x00, 0x10, 0x00, 1}}),
         "End of stream reached with 15 bytes left to read"},
        // longer than any record of the format
        {Concat({Bof, Frame(0x0867, Filler(8225)), EofRec}), "Record with ID 0x867 is invalid"},
        {Concat({Bof, Frame(0x00FC, Filler(8224)), Frame(0x003C, Filler(8225)), EofRec}), "Record with ID 0x3C is invalid"},
    };
    for (const TCase& C : Cases) {
        auto Wb = OpenStream(C.Stream);
        EXPECT_EQ(MessageOf([&] { FrameAll(*Wb.File); }), C.Message);
    }
    // A formula keeps one ARRAY record; a second one after the kept one is misplaced as well.
    TScopedRegistration Formula(recid::Formula, &CreateRecord<TTestFollowerRecord>);
    auto Wb = OpenStream(Cases[5].Stream);
    EXPECT_EQ(MessageOf([&] { FrameAll(*Wb.File); }), Invalid);
}

TEST(RecordFraming, ShortRowColumnAndCellRecordsAreRefused) {
    TScopedRegistration Blank(0x0201, &CreateRecord<TCellRecord>);
    TScopedRegistration Row(0x0208, &CreateRecord<TBaseRowColRecord>);
    struct TCase {
        Word Id;
        size_t Size;
        std::string Message;
    };
    const TCase Cases[] = {
        {0x0201, 3, "Record with ID 0x201 is invalid"},
        {0x0201, 5, "Record with ID 0x201 is invalid"},   // the XF index would lie past the data
        {0x0201, 6, ""},
        {0x0208, 3, "Record with ID 0x208 is invalid"},
        {0x0208, 4, ""},
    };
    for (const TCase& C : Cases) {
        auto Wb = OpenStream(Concat({Frame(C.Id, Filler(C.Size)), EofRec}));
        EXPECT_EQ(MessageOf([&] { FrameAll(*Wb.File); }), C.Message) << C.Id << " " << C.Size;
    }
}

// ---------------------------------------------------------------------------------------------
// The id-to-class table
// ---------------------------------------------------------------------------------------------
TEST(RecordClassTable, UnregisteredIdsGivePlainRecordsAndRegistrationsCanBeUndone) {
    EXPECT_EQ(RecordClassById(0x0867), &CreateRecord<TBaseRecord>);
    EXPECT_EQ(RecordClassById(recid::Continue), &CreateRecord<TContinueRecord>);
    EXPECT_EQ(RecordClassById(recid::String), &CreateRecord<TStringRecord>);
    EXPECT_EQ(RecordClassById(0x00D7), &CreateRecord<TIgnoreRecord>);
    {
        TScopedRegistration R(0x0867, &CreateRecord<TTestFollowerRecord>);
        EXPECT_EQ(RecordClassById(0x0867), &CreateRecord<TTestFollowerRecord>);
        TScopedRegistration S(recid::String, &CreateRecord<TBaseRecord>);
        EXPECT_EQ(RecordClassById(recid::String), &CreateRecord<TBaseRecord>);
    }
    EXPECT_EQ(RecordClassById(0x0867), &CreateRecord<TBaseRecord>);
    EXPECT_EQ(RecordClassById(recid::String), &CreateRecord<TStringRecord>);
    // Removing a registration of an id of this unit brings its own class back.
    RegisterRecordClass(0x00D7, nullptr);
    EXPECT_EQ(RecordClassById(0x00D7), &CreateRecord<TIgnoreRecord>);
}

namespace {
int FirstClass() { return 1; }
int SecondClass() { return 2; }
int OwnClass() { return 3; }
}  // namespace

// The table behind both record families: registrations replace, registering none restores the
// family's own class (or none), and keys outside the table register nothing.
TEST(RecordClassTable, RegistrationsReplaceAndRestoreTheOwnClass) {
    using TClass = int (*)();
    static TRecordClassTable<TClass, 16> Table;
    Table.SetOwn(3, &OwnClass);
    struct TStep {
        size_t Key;
        TClass Registered;
        TClass ExpectedPrevious;
        TClass ExpectedNow;
    };
    const TStep Steps[] = {
        {2, &FirstClass, nullptr, &FirstClass},   {2, &SecondClass, &FirstClass, &SecondClass},
        {2, nullptr, &SecondClass, nullptr},      {3, &FirstClass, &OwnClass, &FirstClass},
        {3, nullptr, &FirstClass, &OwnClass},     {15, &FirstClass, nullptr, &FirstClass},
        {16, &FirstClass, nullptr, nullptr},      {100000, &SecondClass, nullptr, nullptr},
    };
    for (const TStep& S : Steps) {
        SCOPED_TRACE(S.Key);
        EXPECT_EQ(Table.Register(S.Key, S.Registered), S.ExpectedPrevious);
        EXPECT_EQ(Table.Find(S.Key), S.ExpectedNow);
    }
}

TEST(RecordClassTable, FilePassIsRefusedWhateverIsRegistered) {
    TScopedRegistration R(recid::FilePass, &CreateRecord<TBaseRecord>);
    auto Wb = OpenStream(Concat({Frame(recid::FilePass, Filler(6)), EofRec}));
    EXPECT_EQ(MessageOf([&] { FrameAll(*Wb.File); }), "File is password protected");
}

// ---------------------------------------------------------------------------------------------
// Copying and the small classes
// ---------------------------------------------------------------------------------------------
TEST(RecordCopy, CopyKeepsClassDataAndChain) {
    TRecordData D = DataOf(Filler(10));
    auto R = std::make_unique<TCellRecord>(0x0203, 10, std::move(D));
    R->AddContinue(std::make_unique<TContinueRecord>(recid::Continue, 3, DataOf(Filler(3, 5))));
    R->Continue->AddContinue(std::make_unique<TContinueRecord>(recid::Continue, 0, nullptr));
    auto Copy = TBaseRecord::CopyTo(R.get());
    ASSERT_TRUE(Copy);
    EXPECT_EQ(ClassOf(Copy), typeid(TCellRecord));
    EXPECT_NE(Copy->DataSpan().data(), R->DataSpan().data());
    EXPECT_EQ(Bytes(Copy->DataSpan().begin(), Copy->DataSpan().end()), Filler(10));
    ASSERT_TRUE(Copy->Continue && Copy->Continue->Continue);
    EXPECT_EQ(Copy->Continue->DataSize(), 3);
    EXPECT_EQ(Copy->TotalSize(), R->TotalSize());
    EXPECT_FALSE(TBaseRecord::CopyTo(nullptr));
}

// Data short enough to sit inside the record and data on the heap behave alike: bytes survive
// moves, resets and copies, and the source of a move is left empty.
TEST(RecordData, BytesSurviveMovesResetsAndCopiesAtEverySize) {
    const size_t Limit = TRecordData::InlineSize;
    for (size_t Size : {size_t(0), size_t(1), Limit - 1, Limit, Limit + 1, size_t(8224)}) {
        SCOPED_TRACE(Size);
        const Bytes Expected = Filler(Size, 7);
        TRecordData D = TRecordData::Zeroed(Size);
        EXPECT_EQ(static_cast<bool>(D), Size > 0);
        EXPECT_TRUE(AllZero(Bytes(D.get(), D.get() + Size), 0));
        if (Size > 0) std::copy(Expected.begin(), Expected.end(), D.get());

        TRecordData Moved(std::move(D));
        EXPECT_FALSE(D);
        EXPECT_EQ(Bytes(Moved.get(), Moved.get() + Size), Expected);

        auto R = std::make_unique<TBaseRecord>(0x0867, static_cast<Word>(Size), std::move(Moved));
        EXPECT_EQ(Bytes(R->DataSpan().begin(), R->DataSpan().end()), Expected);
        auto Copy = TBaseRecord::CopyTo(R.get());
        EXPECT_EQ(Bytes(Copy->DataSpan().begin(), Copy->DataSpan().end()), Expected);
        if (Size > 0) { EXPECT_NE(Copy->DataSpan().data(), R->DataSpan().data()); }

        TRecordData Other = TRecordData::Allocate(Limit + 5);
        Other = R->ReleaseData();   // frees Other's heap bytes
        EXPECT_EQ(R->DataSize(), 0);
        EXPECT_EQ(Bytes(Other.get(), Other.get() + Size), Expected);
        Other.reset(new uint8_t[3]{1, 2, 3});
        EXPECT_EQ(Bytes(Other.get(), Other.get() + 3), Bytes({1, 2, 3}));
        Other = nullptr;
        EXPECT_FALSE(Other);
    }
}

// Record blocks: records made on one thread and freed on another keep their bytes, and every block
// goes back once the records in it are freed and the thread that carved from it has ended.
TEST(RecordMemory, BlocksGoBackWhenTheirRecordsAreFreed) {
    const size_t HeldBefore = CarvedBytesHeld();
    std::vector<std::unique_ptr<TBaseRecord>> Records;
    std::thread Maker([&Records] {
        for (int I = 0; I < 20000; ++I) {
            const Word Size = static_cast<Word>(I % 40);   // inside and outside the record, 8-byte steps and not
            std::unique_ptr<TBaseRecord> R;
            if (I % 3 == 0) R = std::make_unique<TCellRecord>(0x0203, Word(Size + 6), TRecordData::Zeroed(Size + 6u));
            else R = std::make_unique<TBaseRecord>(0x0867, Size, TRecordData::Zeroed(Size));
            if (R->DataSize() > 0) R->WriteByte(0, static_cast<uint8_t>(I));
            Records.push_back(std::move(R));
        }
        // A record too large for the blocks comes from the heap and goes back there.
        Records.push_back(std::make_unique<TLargeRecord>(0x0867, 4, TRecordData::Zeroed(4)));
    });
    Maker.join();
    EXPECT_GE(CarvedBytesHeld(), HeldBefore);
    for (size_t I = 0; I < Records.size(); I += 2) Records[I].reset();   // every other one first
    for (size_t I = 1; I + 1 < Records.size(); I += 2)
        if (Records[I]->DataSize() > 0) { EXPECT_EQ(Records[I]->ReadByte(0), static_cast<uint8_t>(I)) << I; }
    Records.clear();
    EXPECT_EQ(CarvedBytesHeld(), HeldBefore);
}

// The cell value records keep their data inside the record: one allocation per cell read.
TEST(RecordData, CellValueRecordsFitInside) {
    for (Word Size : {6, 8, 10, 14, 16}) EXPECT_LE(size_t(Size), TRecordData::InlineSize) << Size;
    EXPECT_LE(sizeof(TBaseRecord), 32u);
}

TEST(RecordCopy, ClassWithoutItsOwnReferenceIsCaught) {
    TForgetfulRecord R(0x0867, 0, nullptr);
    EXPECT_THROW(R.DoCopyTo(), EAssertionFailed);
}

TEST(RecordCopy, SecondChainOnOneRecordIsRefused) {
    auto R = MakeRecord(0x0867, Filler(4));
    R->AddContinue(std::make_unique<TContinueRecord>(recid::Continue, 0, nullptr));
    EXPECT_EQ(MessageOf([&] { R->AddContinue(std::make_unique<TContinueRecord>(recid::Continue, 0, nullptr)); }),
              "Trying to add more than one CONTINUE record to the same record");
}

TEST(RecordCopy, SubListRecordWritesItsListAndCountsNothing) {
    TBaseRecordList List;
    List.Add(MakeRecord(0x0867, Filler(5)));
    List.Add(MakeRecord(0x0868, Filler(2)));
    auto Sub = TSubListRecord::CreateAndAssign(&List);
    EXPECT_EQ(Sub->Id, 0);
    EXPECT_EQ(Sub->TotalSize(), 0);
    EXPECT_EQ(Sub->SubList(), &List);
    const Bytes Written = WriteStream([&](TOle2File& F) { Sub->SaveToStream(F); });
    const Bytes Expected = Concat({Frame(0x0867, Filler(5)), Frame(0x0868, Filler(2))});
    EXPECT_EQ(Bytes(Written.begin(), Written.begin() + Expected.size()), Expected);
    auto Copy = Sub->DoCopyTo();
    EXPECT_EQ(static_cast<TSubListRecord*>(Copy.get())->SubList(), nullptr);
}

TEST(RecordCopy, LongChainsAreFreedWithoutDeepRecursion) {
    auto R = MakeRecord(0x0867, Filler(4));
    TBaseRecord* Last = R.get();
    for (int I = 0; I < 200000; ++I) {
        Last->AddContinue(std::make_unique<TContinueRecord>(recid::Continue, 0, nullptr));
        Last = Last->Continue.get();
    }
    EXPECT_EQ(R->TotalSize(), 8 + 200000 * 4);
    R.reset();
}

// A chain handed from record to record stays one chain: moved, taken, released, replaced and
// reset, on several threads at once.
TEST(RecordCopy, ChainsMoveBetweenRecordsOnAnyThread) {
    auto Work = [](int Seed) {
        for (int I = 0; I < 300; ++I) {
            auto A = MakeRecord(0x0867, Filler(2));
            auto B = MakeRecord(0x0868, Filler(3));
            EXPECT_FALSE(A->Continue);
            EXPECT_TRUE(A->Continue == nullptr);
            A->AddContinue(std::make_unique<TContinueRecord>(recid::Continue, 2, DataOf(Filler(2, Seed))));
            A->Continue->AddContinue(std::make_unique<TContinueRecord>(recid::Continue, 1, DataOf(Filler(1))));
            TContinueRecord* First = A->Continue.get();
            B->Continue = std::move(A->Continue);
            EXPECT_FALSE(A->Continue);
            ASSERT_EQ(B->Continue.get(), First);
            EXPECT_EQ(B->Continue->Continue->DataSize(), 1);
            B->Continue = std::move(B->Continue);   // onto itself: kept
            EXPECT_EQ(B->Continue.get(), First);
            EXPECT_EQ(B->TotalSize(), 7 + 6 + 5);
            std::unique_ptr<TBaseRecord> Taken = std::move(B->Continue);
            EXPECT_EQ(Taken.get(), First);
            EXPECT_EQ(Taken->Continue->DataSize(), 1);
            A->Continue.reset(static_cast<TContinueRecord*>(Taken.release()));
            std::unique_ptr<TContinueRecord> Released(A->Continue.release());
            EXPECT_EQ(Released.get(), First);
            EXPECT_FALSE(A->Continue);
            B->Continue = std::move(Released);
            B->Continue = std::make_unique<TContinueRecord>(recid::Continue, 0, nullptr);   // frees the first chain
            EXPECT_EQ(B->TotalSize(), 7 + 4);
            B->Continue = nullptr;
            EXPECT_EQ(B->TotalSize(), 7);
            if (::testing::Test::HasFailure()) return;
        }
    };
    std::vector<std::thread> Threads;
    for (int T = 0; T < 4; ++T) Threads.emplace_back(Work, T);
    for (std::thread& T : Threads) T.join();
}

// ---------------------------------------------------------------------------------------------
// Row and column records
// ---------------------------------------------------------------------------------------------
TEST(RowColRecords, InsertMovesRecordsOnTheChangedSheetOnly) {
    struct TCase {
        int Row, Col, RowPos, RowCount, ColPos, ColCount, InsSheet, FormulaSheet;
        int NewRow, NewCol;
        std::string Message;
    };
    const TCase Cases[] = {
        {10, 5, 3, 2, 0, 0, 0, 0, 12, 5, ""},
        {10, 5, 11, 2, 5, 1, 0, 0, 10, 6, ""},
        {10, 5, 3, -4, 6, 3, 1, 1, 6, 5, ""},
        {10, 5, 3, 2, 0, 1, 0, 1, 10, 5, ""},     // another sheet's record
        {10, 5, 3, 2, 0, 1, -1, -1, 10, 5, ""},   // no sheet changes
        {65534, 0, 65534, 3, 0, 0, 0, 0, 65534, 0, "Too many entries for this kind of record (65537 out of a maximum of 65535)"},
        {0, 250, 0, 0, 200, 6, 0, 0, 0, 250, "Too many entries for this kind of record (256 out of a maximum of 255)"},
        {2, 0, 1, -3, 0, 0, 0, 0, 2, 0, "Too many entries for this kind of record (-1 out of a maximum of 65535)"},
    };
    for (const TCase& C : Cases) {
        auto R = TCellRecord::CreateFromData(0x0201, 6, Word(C.Row), Word(C.Col), 15);
        TSheetInfo Info;
        Info.InsSheet = C.InsSheet;
        Info.FormulaSheet = C.FormulaSheet;
        EXPECT_EQ(MessageOf([&] { R->ArrangeInsertRowsAndCols(C.RowPos, C.RowCount, C.ColPos, C.ColCount, Info); }),
                  C.Message);
        EXPECT_EQ(R->Row(), C.NewRow);
        EXPECT_EQ(R->Column(), C.NewCol);
        EXPECT_EQ(R->XF(), 15);
    }
}

TEST(RowColRecords, CopyOffsetsWrapInSixteenBits) {
    auto R = TCellRecord::CreateFromData(0x0201, 6, 65535, 2, 0);
    R->ArrangeCopyRowsAndCols(2, -3);
    EXPECT_EQ(R->Row(), 1);
    EXPECT_EQ(R->Column(), 65535);
    EXPECT_EQ(R->FixTotalSize(true), 10);
}

TEST(RowColRecords, CellDefaultsWriteTheWholeRecord) {
    auto R = TCellRecord::CreateFromData(0x0201, 6, 1, 2, 3);
    EXPECT_TRUE(R->GetValue().IsEmpty());
    R->SetValue(Variant(5));
    EXPECT_TRUE(R->GetValue().IsEmpty());
    EXPECT_FALSE(R->CanJoinNext(R.get(), 255));
    EXPECT_EQ(R->TotalSizeFirst(), 10);
    EXPECT_EQ(R->TotalSizeMid(), 10);
    EXPECT_EQ(R->TotalSizeLast(), 10);
    const Bytes Written = WriteStream([&](TOle2File& F) {
        R->SaveFirstMul(F, 99);
        R->SaveMidMul(F);
        R->SaveLastMul(F);
    });
    const Bytes Expected = Frame(0x0201, Bytes{1, 0, 2, 0, 3, 0});
    EXPECT_EQ(Bytes(Written.begin(), Written.begin() + Expected.size()), Expected);
    EXPECT_TRUE(AllZero(Written, Expected.size()));
}

// ---------------------------------------------------------------------------------------------
// Reading data and characters across CONTINUE pieces
// ---------------------------------------------------------------------------------------------
namespace {
// A record of pieces with the given data.
std::unique_ptr<TBaseRecord> Chain(std::initializer_list<Bytes> Pieces) {
    auto It = Pieces.begin();
    auto R = MakeRecord(0x00FC, *It++);
    TBaseRecord* Last = R.get();
    for (; It != Pieces.end(); ++It) {
        Last->AddContinue(std::make_unique<TContinueRecord>(recid::Continue, static_cast<Word>(It->size()), DataOf(*It)));
        Last = Last->Continue.get();
    }
    return R;
}
}  // namespace

TEST(ReadAcrossPieces, DataIsReadAcrossPiecesWithoutSkippingBytes) {
    auto R = Chain({Bytes{1, 2, 3}, Bytes{}, Bytes{4, 5}, Bytes{6, 7, 8, 9}});
    const TBaseRecord* P = R.get();
    int Pos = 1;
    uint8_t Dest[6] = {};
    ReadRecordData(P, Pos, 6, Dest);
    EXPECT_EQ(Bytes(Dest, Dest + 6), (Bytes{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(P, R->Continue->Continue->Continue.get());
    EXPECT_EQ(Pos, 2);
    ReadRecordData(P, Pos, 2, nullptr);   // skipping
    EXPECT_EQ(Pos, 4);
    EXPECT_EQ(MessageOf([&] { ReadRecordData(P, Pos, 1, Dest); }), "Error reading record");

    const TBaseRecord* Q = R.get();
    int Beyond = 4;
    EXPECT_EQ(MessageOf([&] { ReadRecordData(Q, Beyond, 1, Dest); }), "Error reading record");
    Q = R.get();
    int Negative = -1;
    EXPECT_EQ(MessageOf([&] { ReadRecordData(Q, Negative, 1, Dest); }), "Error reading record");
}

TEST(ReadAcrossPieces, CharactersTurnWideWhenAWidePieceFollows) {
    // 10 8-bit characters in the record, 4 16-bit ones in a CONTINUE piece with flag byte 1.
    Bytes First = Bytes{'A', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 0xE9};
    Bytes Second = {1, 0x41, 0x04, 'x', 0, 0xAC, 0x20, 'z', 0};
    auto R = Chain({First, Second});
    const TBaseRecord* P = R.get();
    int Pos = 0;
    AnsiString Short;
    String Wide;
    uint8_t ResultFlags = 0, OptionFlags = 0;
    int CharsRead = 0;
    ReadRecordChars(P, Pos, Short, Wide, ResultFlags, OptionFlags, CharsRead, 14);
    EXPECT_EQ(ResultFlags & 1, 1);
    EXPECT_EQ(OptionFlags, 1);
    EXPECT_EQ(CharsRead, 14);
    EXPECT_EQ(Wide, u"Abcdefghi\u00E9\u0441x\u20ACz");
    EXPECT_EQ(Pos, 9);
}

TEST(ReadAcrossPieces, EightBitPiecesAfterAWideResultAreWidened) {
    auto R = Chain({Bytes{'a', 0, 'b', 0}, Bytes{0, 'c', 0xFF}, Bytes{0, 'd'}});
    const TBaseRecord* P = R.get();
    int Pos = 0;
    AnsiString Short;
    String Wide;
    uint8_t ResultFlags = 1, OptionFlags = 1;
    int CharsRead = 0;
    ReadRecordChars(P, Pos, Short, Wide, ResultFlags, OptionFlags, CharsRead, 5);
    EXPECT_EQ(Wide, u"abc\u00FFd");
    EXPECT_EQ(OptionFlags, 0);
}

TEST(ReadAcrossPieces, DamagedCharacterRunsAreRefused) {
    struct TCase {
        std::vector<Bytes> Pieces;
        uint8_t Flags;
        int Count;
    };
    const TCase Cases[] = {
        {{Bytes{'a', 'b'}}, 0, 3},                      // runs past the last piece
        {{Bytes{'a', 'b'}, Bytes{}}, 0, 3},              // a continuing piece without its flag byte
        {{Bytes{'a', 0, 'b'}}, 1, 2},                   // half a character at the end of a piece
        {{Bytes{'a'}, Bytes{1, 'b'}}, 0, 2},            // the same in a wide continuation
    };
    for (const TCase& C : Cases) {
        auto R = MakeRecord(0x00FC, C.Pieces[0]);
        if (C.Pieces.size() > 1)
            R->AddContinue(std::make_unique<TContinueRecord>(recid::Continue, static_cast<Word>(C.Pieces[1].size()),
                                                             DataOf(C.Pieces[1])));
        const TBaseRecord* P = R.get();
        int Pos = 0, CharsRead = 0;
        AnsiString Short;
        String Wide;
        uint8_t ResultFlags = C.Flags, OptionFlags = C.Flags;
        EXPECT_EQ(MessageOf([&] { ReadRecordChars(P, Pos, Short, Wide, ResultFlags, OptionFlags, CharsRead, C.Count); }),
                  "Error reading record");
    }
}

TEST(ReadAcrossPieces, StringRecordTextContinuesInPieces) {
    // 2-byte count 6, flags 0x08 (one run), run count; "abc" 8-bit, then "dé" wide and "f" 8-bit.
    auto R = std::make_unique<TStringRecord>(recid::String, 8, DataOf(Bytes{6, 0, 0x08, 1, 0, 'a', 'b', 'c'}));
    R->AddContinue(std::make_unique<TContinueRecord>(recid::Continue, 5, DataOf(Bytes{1, 'd', 0, 0xE9, 0})));
    R->Continue->AddContinue(std::make_unique<TContinueRecord>(recid::Continue, 6, DataOf(Bytes{0, 'f', 0, 0, 1, 0})));
    EXPECT_EQ(R->Value(), u"abcd\u00E9f");
    auto Short = std::make_unique<TStringRecord>(recid::String, 4, DataOf(Bytes{5, 0, 0, 'a'}));
    EXPECT_EQ(MessageOf([&] { (void)Short->Value(); }), "Error reading record");
    auto Empty = std::make_unique<TStringRecord>(recid::String, 0, nullptr);
    EXPECT_EQ(MessageOf([&] { (void)Empty->Value(); }), "Error reading record");
}
