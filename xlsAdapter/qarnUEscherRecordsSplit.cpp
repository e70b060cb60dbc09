// Writing a drawing record tree over BIFF records: the first walk finds where BIFF record headers
// go (the break list) and the size; the second writes the tree with a header at each break.
#include <algorithm>
#include "xlsAdapter/qarnUBreakList.h"
#include "xlsAdapter/qarnUEscherRecords.h"
#include "xlsAdapter/qarnUOle2Impl.h"

namespace {

[[noreturn]] void RaiseLogicalError() { throw Exception(ErrLogicalError); }

// Writes the BIFF header that is due at the stream's position.
void WriteBreakIfNeeded(TOle2File& DataStream, TBreakList& BreakList) {
    const int64_t Pos = DataStream.Position();
    const int64_t Break = BreakList.AcumSize();
    if (Pos > Break) RaiseLogicalError();
    if (Pos == Break) {
        DataStream.WriteHeader(static_cast<Word>(BreakList.CurrentId()), static_cast<Word>(BreakList.CurrentSize()));
        BreakList.IncCurrent();
    }
}

// Writes Count bytes, with a BIFF header wherever a break falls among them.
void WriteSplit(TOle2File& DataStream, TBreakList& BreakList, const uint8_t* Bytes, int64_t Count) {
    while (Count > 0) {
        WriteBreakIfNeeded(DataStream, BreakList);
        const int64_t Fit = BreakList.AcumSize() - DataStream.Position();
        if (Fit <= 0) RaiseLogicalError();
        const int64_t N = std::min(Fit, Count);
        DataStream.WriteMem(Bytes, N);
        Bytes += N;
        Count -= N;
    }
}

}  // namespace

void AccountEscherBytes(int64_t Count, int& NextPos, int64_t& RealSize, TBreakList* BreakList) {
    if (NextPos > MaxRecordDataSize) RaiseLogicalError();
    int64_t Pos = int64_t(NextPos) + Count;
    RealSize += Count;
    while (Pos > MaxRecordDataSize) {
        Pos -= MaxRecordDataSize;
        RealSize += 4;
        if (BreakList) BreakList->Add(recid::Continue, MaxRecordDataSize);
    }
    NextPos = static_cast<int>(Pos);
}

// ---------------------------------------------------------------------------------------------
// First walk
// ---------------------------------------------------------------------------------------------
void TEscherRecord::SplitHeader(int& NextPos, int64_t& RealSize, int& NextDwg, TBreakList* BreakList) const {
    if (NextDwg > 0) {
        if (BreakList) BreakList->Add(NextDwg, NextPos);
        RealSize += 4;
        NextPos = 0;
        NextDwg = -1;
    }
    AccountEscherBytes(8, NextPos, RealSize, BreakList);
}

void TEscherRecord::SplitRecords(int& NextPos, int64_t& RealSize, int& NextDwg, TBreakList* BreakList) const {
    SplitHeader(NextPos, RealSize, NextDwg, BreakList);
}

void TEscherDataRecord::SplitRecords(int& NextPos, int64_t& RealSize, int& NextDwg, TBreakList* BreakList) const {
    SplitHeader(NextPos, RealSize, NextDwg, BreakList);
    AccountEscherBytes(TotalDataSize, NextPos, RealSize, BreakList);
}

void TEscherContainerRecord::SplitRecords(int& NextPos, int64_t& RealSize, int& NextDwg,
                                          TBreakList* BreakList) const {
    SplitHeader(NextPos, RealSize, NextDwg, BreakList);
    for (int I = 0; I < FContainedRecords->Count(); ++I)
        FContainedRecords->Items(I)->SplitRecords(NextPos, RealSize, NextDwg, BreakList);
}

void TEscherClientDataRecord::SplitRecords(int& NextPos, int64_t& RealSize, int& NextDwg,
                                           TBreakList* BreakList) const {
    TEscherDataRecord::SplitRecords(NextPos, RealSize, NextDwg, BreakList);
    if (FClientData) RealSize += FClientData->TotalSize();
    NextDwg = recid::MsoDrawing;
}

// ---------------------------------------------------------------------------------------------
// Second walk
// ---------------------------------------------------------------------------------------------
void TEscherRecord::SaveHeaderToStream(TOle2File& DataStream, TBreakList& BreakList) const {
    if (!Loaded()) throw Exception(ErrEscherNotLoaded);
    uint8_t Header[8];
    SetWord(Header, 0, Pre);
    SetWord(Header, 2, Id);
    SetCardinal(Header, 4, static_cast<uint32_t>(TotalSizeNoSplit() - 8));
    WriteSplit(DataStream, BreakList, Header, 8);
}

void TEscherRecord::SaveToStream(TOle2File& DataStream, TBreakList& BreakList) {
    SaveHeaderToStream(DataStream, BreakList);
}

void TEscherDataRecord::WriteBody(TOle2File& DataStream, TBreakList& BreakList, int64_t Offset, int64_t Count) const {
    if (Offset < 0 || Count < 0 || Offset + Count > static_cast<int64_t>(Data.size())) RaiseLogicalError();
    WriteSplit(DataStream, BreakList, Data.data() + Offset, Count);
}

void TEscherDataRecord::SaveToStream(TOle2File& DataStream, TBreakList& BreakList) {
    SaveHeaderToStream(DataStream, BreakList);
    WriteBody(DataStream, BreakList, 0, TotalDataSize);
}

void TEscherContainerRecord::SaveToStream(TOle2File& DataStream, TBreakList& BreakList) {
    SaveHeaderToStream(DataStream, BreakList);
    FContainedRecords->SaveToStream(DataStream, BreakList);
}

void TEscherRecordList::SaveToStream(TOle2File& DataStream, TBreakList& BreakList) const {
    for (const auto& R : FItems)
        if (R) R->SaveToStream(DataStream, BreakList);
}

void TEscherClientDataRecord::SaveToStream(TOle2File& DataStream, TBreakList& BreakList) {
    TEscherDataRecord::SaveToStream(DataStream, BreakList);
    if (!FClientData) return;
    const int64_t Before = DataStream.Position();
    FClientData->SaveToStream(DataStream);
    BreakList.AddToZeroPos(DataStream.Position() - Before);
}

// ---------------------------------------------------------------------------------------------
// Whole trees
// ---------------------------------------------------------------------------------------------
int64_t EscherTreeTotalSize(const TEscherRecord& Root, Word CarrierId) {
    int NextPos = 0;
    int64_t RealSize = 0;
    int NextDwg = CarrierId;
    Root.SplitRecords(NextPos, RealSize, NextDwg, nullptr);
    return RealSize;
}

void SaveEscherTree(TEscherRecord& Root, TOle2File& DataStream, Word CarrierId) {
    const int64_t Start = DataStream.Position();
    TBreakList BreakList(Start);
    int NextPos = 0;
    int64_t RealSize = 0;
    int NextDwg = CarrierId;
    Root.SplitRecords(NextPos, RealSize, NextDwg, &BreakList);
    BreakList.Add(0, NextPos);
    Root.SaveToStream(DataStream, BreakList);
    if (DataStream.Position() - Start != RealSize) RaiseLogicalError();
}
