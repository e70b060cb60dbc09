// Frames every record of a workbook stream. The first byte chooses what the rest is: odd, a
// compound file whose "Workbook" stream is framed; even, the workbook stream itself, put into a
// compound file first. When framing works, the records' sizes must add up to the bytes they
// came from (less what the engine drops), they must write back byte for byte, and reading text
// and data across their CONTINUE pieces must stay inside them.
#include <cstdint>
#include <cstdlib>
#include <vector>
#include "tests/xlsAdapter/XlsRecordStreams.h"
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"

using namespace xlstest;

namespace {

// Keeps the ARRAY, TABLE or tooltip record that follows it.
class TFuzzFollowerRecord : public TBaseRecord, public TRecordFollowerHost {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override { return &CreateRecord<TFuzzFollowerRecord>; }
    void AttachFollower(std::unique_ptr<TBaseRecord> aFollower) override {
        if (Follower) std::abort();   // one follower per record
        Follower = std::move(aFollower);
    }
    int64_t TotalSize() const override { return TBaseRecord::TotalSize() + (Follower ? Follower->TotalSize() : 0); }
    void SaveToStream(TOle2File& Workbook) const override {
        TBaseRecord::SaveToStream(Workbook);
        if (Follower) Follower->SaveToStream(Workbook);
    }
    std::unique_ptr<TBaseRecord> Follower;
};

// Row, column and cell classes for the ids of such records, followers for formulas and links.
const bool Registered = [] {
    for (Word Id : {0x0201, 0x0203, 0x0204, 0x0205, 0x027E, 0x00FD}) RegisterRecordClass(Id, &CreateRecord<TCellRecord>);
    for (Word Id : {0x0208, 0x001C}) RegisterRecordClass(Id, &CreateRecord<TBaseRowColRecord>);
    RegisterRecordClass(recid::Formula, &CreateRecord<TFuzzFollowerRecord>);
    RegisterRecordClass(recid::HLink, &CreateRecord<TFuzzFollowerRecord>);
    return true;
}();

// The bytes a record came from, followers included.
int64_t SourceSize(const TBaseRecord& R) {
    int64_t Size = FrameSize(R);
    if (auto* F = dynamic_cast<const TFuzzFollowerRecord*>(&R); F && F->Follower) Size += SourceSize(*F->Follower);
    return Size;
}

// Frames the selected stream to its end, as FrameAll does, counting followers.
std::vector<std::unique_ptr<TBaseRecord>> Frame(TOle2File& File) {
    std::vector<std::unique_ptr<TBaseRecord>> Records;
    const int64_t Length = File.Length();
    if (Length < 4) return Records;
    uint8_t Head[4];
    File.ReadMem(Head, 4);
    TRecordHeader Header{GetWord(Head, 0), GetWord(Head, 2)};
    int64_t Consumed = 0;
    for (;;) {
        Records.push_back(ReadRecordById(File, Header));
        Consumed += SourceSize(*Records.back());
        if (Length - Consumed <= 3) break;
    }
    return Records;
}

// Reads text and data of a record across its pieces; failures must be the engine's.
void ReadAcross(const TBaseRecord& R) {
    try {
        if (auto* S = dynamic_cast<const TStringRecord*>(&R)) (void)S->Value();
    } catch (const Exception&) {
    }
    const TBaseRecord* Piece = &R;
    int Pos = 0;
    uint8_t Buffer[64];
    try {
        for (int Step = 0; Step < 1000; ++Step) ReadRecordData(Piece, Pos, 1 + (Step * 13) % 64, Buffer);
    } catch (const Exception&) {
    }
    if (R.DataSize() >= 3) {
        Piece = &R;
        Pos = 3;
        AnsiString Short;
        String Wide;
        uint8_t Flags = R.ReadByte(2) & 1, Option = R.ReadByte(2);
        int Read = 0;
        try {
            ReadRecordChars(Piece, Pos, Short, Wide, Flags, Option, Read, R.ReadWord(0));
        } catch (const Exception&) {
        }
    }
}

void FrameAndCheck(TOle2File& File) {
    File.SelectStream(u"Workbook");
    std::vector<uint8_t> Stream(static_cast<size_t>(File.Length()));
    if (!Stream.empty()) File.ReadMem(Stream.data(), static_cast<int64_t>(Stream.size()));
    File.SelectStream(u"Workbook");
    std::vector<std::unique_ptr<TBaseRecord>> Records;
    try {
        Records = Frame(File);
    } catch (const Exception&) {
        return;   // refused with the engine's message
    }
    int64_t Counted = 0;
    for (const auto& R : Records) {
        Counted += R->TotalSize();
        ReadAcross(*R);
    }
    const Bytes Written = WriteStream([&](TOle2File& F) {
        for (const auto& R : Records) R->SaveToStream(F);
    });
    if (static_cast<int64_t>(Written.size()) < Counted) std::abort();
    // Nothing is dropped when STRING records follow the kept formulas and no dropped id occurs,
    // so compare where every record writes what it read.
    bool Raw = true;
    for (const auto& R : Records)
        if (R->TotalSize() != SourceSize(*R)) Raw = false;
    // After the first header (read here as it stands), FORMULA records of the older ids are read,
    // and so written, as FORMULA.
    for (size_t P = Stream.size() >= 4 ? 4 + GetWord(Stream.data(), 2) : 0; Raw && P + 4 <= Stream.size();
         P += 4 + GetWord(Stream.data(), int64_t(P) + 2)) {
        const Word Id = GetWord(Stream.data(), int64_t(P));
        if (Id == recid::FormulaBiff3 || Id == recid::FormulaBiff4) SetWord(Stream.data(), int64_t(P), recid::Formula);
    }
    if (Raw && !std::equal(Written.begin(), Written.begin() + Counted, Stream.begin())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    (void)Registered;
    if (Size < 1) return 0;
    Bytes Input(Data + 1, Data + Size);
    if (Data[0] & 1) {
        TBytesStream In(Input);
        try {
            TOle2File File(&In);
            FrameAndCheck(File);
        } catch (const Exception&) {
        }
    } else {
        if (Input.size() > 1 << 20) return 0;
        TBytesStream In(BuildCompoundFile(Input));
        TOle2File File(&In);
        FrameAndCheck(File);
    }
    return 0;
}
