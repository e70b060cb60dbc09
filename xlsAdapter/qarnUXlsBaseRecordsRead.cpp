// Reading records from the "Workbook" stream, and reading data across CONTINUE pieces.
#include <algorithm>
#include <cstring>
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"

namespace {

[[noreturn]] void RaiseReadingRecord() { throw Exception(ErrReadingRecord); }
[[noreturn]] void RaiseRecordsInvalid() { throw Exception(ErrExcelRecordsInvalid); }

// The header of the next record, with the older FORMULA ids read as FORMULA.
void ReadNextHeader(TOle2File& DataStream, TRecordHeader& RecordHeader) {
    ReadRawRecordHeader(DataStream, RecordHeader);
    // Some writers give BIFF8 formula cells the FORMULA ids of BIFF3 and BIFF4; the layout is
    // BIFF8's, so they are read (and written back) as FORMULA records.
    if (RecordHeader.Id == recid::FormulaBiff3 || RecordHeader.Id == recid::FormulaBiff4) RecordHeader.Id = recid::Formula;
}

// Reads the record that follows aOwner and hands it over, when aOwner keeps such followers;
// otherwise the follower stays in the stream for the caller's next read.
void AttachFollowingRecord(TOle2File& DataStream, TBaseRecord* aOwner, TRecordHeader& RecordHeader) {
    auto* Host = dynamic_cast<TRecordFollowerHost*>(aOwner);
    if (!Host) return;
    Host->AttachFollower(ReadRecordById(DataStream, RecordHeader));
}

bool IsFormulaLike(Word Id) {
    return Id == recid::Formula || Id == recid::ShrFmla || Id == recid::Array || Id == recid::Table;
}

}  // namespace

TRecordData ReadRecordBody(TOle2File& DataStream, Word Id, Word Size) {
    if (Size > MaxRecordDataSize) throw Exception(ErrRecordIdInvalid, {int(Id)});
    if (Size == 0) return nullptr;
    TRecordData Data = TRecordData::Allocate(Size);
    DataStream.ReadMem(Data.get(), Size);
    return Data;
}

void ReadRawRecordHeader(TOle2File& DataStream, TRecordHeader& RecordHeader) {
    if (DataStream.NextEof(3)) {
        RecordHeader.Id = recid::Eof;
        RecordHeader.Size = 0;
        return;
    }
    uint8_t Head[4];
    DataStream.ReadMem(Head, 4);
    RecordHeader.Id = GetWord(Head, 0);
    RecordHeader.Size = GetWord(Head, 2);
}

std::unique_ptr<TBaseRecord> ReadRecordById(TOle2File& DataStream, TRecordHeader& RecordHeader) {
    const Word Id = RecordHeader.Id;
    const Word Size = RecordHeader.Size;
    TRecordData Data = ReadRecordBody(DataStream, Id, Size);
    if (Id == recid::FilePass) throw Exception(ErrFilePasswordProtected);
    std::unique_ptr<TBaseRecord> Result = RecordClassById(Id)(Id, Size, std::move(Data));

    ReadNextHeader(DataStream, RecordHeader);
    switch (RecordHeader.Id) {
        case recid::Continue:
            AppendContinueData(DataStream, Result.get(), RecordHeader);
            break;
        case recid::Table:
        case recid::Array:
            if (Result->Id != recid::Formula) RaiseRecordsInvalid();
            AttachFollowingRecord(DataStream, Result.get(), RecordHeader);
            break;
        case recid::HLinkToolTip:
            if (Result->Id != recid::HLink) RaiseRecordsInvalid();
            AttachFollowingRecord(DataStream, Result.get(), RecordHeader);
            break;
        case recid::String:
            if (!IsFormulaLike(Result->Id)) RaiseRecordsInvalid();
            break;
        default:
            break;
    }
    return Result;
}

void AppendContinueData(TOle2File& DataStream, TBaseRecord* aRecord, TRecordHeader& RecordHeader) {
    TBaseRecord* Last = aRecord;
    do {
        if (RecordHeader.Id != recid::Continue) throw EAssertionFailed(u"CONTINUE record expected");
        auto Piece = std::make_unique<TContinueRecord>(RecordHeader.Id, RecordHeader.Size,
                                                       ReadRecordBody(DataStream, RecordHeader.Id, RecordHeader.Size));
        TBaseRecord* Added = Piece.get();
        Last->AddContinue(std::move(Piece));
        Last = Added;
        ReadNextHeader(DataStream, RecordHeader);
    } while (RecordHeader.Id == recid::Continue);
}

void ReadRecordData(const TBaseRecord*& aRecord, int& aPos, int aSize, uint8_t* Dest) {
    if (aSize < 0) RaiseReadingRecord();
    for (;;) {
        if (!aRecord || aPos < 0 || aPos > aRecord->DataSize()) RaiseReadingRecord();
        if (aSize == 0) return;
        if (aPos == aRecord->DataSize()) {
            aRecord = aRecord->Continue.get();
            aPos = 0;
            continue;
        }
        const int Count = std::min(aSize, aRecord->DataSize() - aPos);
        if (Dest) {
            std::memcpy(Dest, aRecord->DataSpan(aPos, Count).data(), Count);
            Dest += Count;
        }
        aPos += Count;
        aSize -= Count;
    }
}

void ReadRecordChars(const TBaseRecord*& aRecord, int& aPos, AnsiString& ShortText, String& WideText,
                     uint8_t& ResultFlags, uint8_t& OptionFlags, int& CharsRead, int CharCount) {
    if (CharCount < 0 || CharsRead < 0 || CharsRead > CharCount) RaiseReadingRecord();
    const size_t Count = static_cast<size_t>(CharCount);
    // The result turns 16-bit: the characters read so far are widened one by one.
    auto Widen = [&] {
        WideText.resize(Count);
        for (int I = 0; I < CharsRead; ++I) WideText[I] = static_cast<uint8_t>(ShortText[I]);
        ResultFlags |= 0x01;
    };
    if (ResultFlags & 0x01) {
        if (WideText.size() != Count) WideText.resize(Count);
    } else if (ShortText.size() != Count) {
        ShortText.resize(Count);
    }

    for (;;) {
        if (!aRecord || aPos < 0 || aPos > aRecord->DataSize()) RaiseReadingRecord();
        if (CharsRead == CharCount) return;
        if (aPos == aRecord->DataSize()) {
            // A continuing piece starts with the width of the characters it carries.
            aRecord = aRecord->Continue.get();
            if (!aRecord || aRecord->DataSize() < 1) RaiseReadingRecord();
            OptionFlags = aRecord->ReadByte(0);
            aPos = 1;
            continue;
        }
        const bool WideChars = (OptionFlags & 0x01) != 0;
        if (WideChars && !(ResultFlags & 0x01)) Widen();
        const int CharSize = WideChars ? 2 : 1;
        const int Fit = std::min(CharCount - CharsRead, (aRecord->DataSize() - aPos) / CharSize);
        // Half a character at the end of a piece: the string is damaged.
        if (Fit == 0) RaiseReadingRecord();
        const uint8_t* Src = aRecord->DataSpan(aPos, Fit * CharSize).data();
        if (!(ResultFlags & 0x01)) {
            std::memcpy(ShortText.data() + CharsRead, Src, Fit);
        } else if (WideChars) {
            for (int I = 0; I < Fit; ++I) WideText[CharsRead + I] = static_cast<char16_t>(GetWord(Src, 2 * I));
        } else {
            for (int I = 0; I < Fit; ++I) WideText[CharsRead + I] = Src[I];
        }
        aPos += Fit * CharSize;
        CharsRead += Fit;
    }
}
