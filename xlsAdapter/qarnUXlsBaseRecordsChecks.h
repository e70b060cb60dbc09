#pragma once
// Bounds-checked access to the data of a record.
//
// Record data comes from files of unknown origin: every field a record class reads or writes is
// first checked against the record's DataSize, and a record too short for the field is refused
// with "Record with ID 0x%x is invalid" instead of being read past its end.
#include <cstdint>
#include <cstring>
#include <vector>
#include "xlsAdapter/qarnUXlsBaseRecords.h"

// "Record with ID 0x%x is invalid" for the record id.
[[noreturn]] inline void RaiseInvalidRecord(Word aId) { throw Exception(ErrRecordIdInvalid, {int(aId)}); }

// Refuses a record that holds fewer than Needed data bytes.
inline void CheckDataSize(const TBaseRecord& R, int64_t Needed) {
    if (Needed < 0 || R.DataSize < Needed) RaiseInvalidRecord(R.Id);
}

inline uint8_t RecByte(const TBaseRecord& R, int Pos) {
    CheckDataSize(R, int64_t(Pos) + 1);
    return R.Data[Pos];
}
inline Word RecWord(const TBaseRecord& R, int Pos) {
    CheckDataSize(R, int64_t(Pos) + 2);
    return GetWord(R.Data.get(), Pos);
}
inline uint32_t RecCardinal(const TBaseRecord& R, int Pos) {
    CheckDataSize(R, int64_t(Pos) + 4);
    return GetCardinal(R.Data.get(), Pos);
}
inline double RecDouble(const TBaseRecord& R, int Pos) {
    CheckDataSize(R, int64_t(Pos) + 8);
    double V;
    uint64_t Bits = uint64_t(GetCardinal(R.Data.get(), Pos)) | (uint64_t(GetCardinal(R.Data.get(), Pos + 4)) << 32);
    std::memcpy(&V, &Bits, sizeof V);
    return V;
}

inline void SetRecByte(TBaseRecord& R, int Pos, uint8_t Value) {
    CheckDataSize(R, int64_t(Pos) + 1);
    R.Data[Pos] = Value;
}
inline void SetRecWord(TBaseRecord& R, int Pos, uint32_t Value) {
    CheckDataSize(R, int64_t(Pos) + 2);
    SetWord(R.Data.get(), Pos, Value);
}
inline void SetRecCardinal(TBaseRecord& R, int Pos, uint32_t Value) {
    CheckDataSize(R, int64_t(Pos) + 4);
    SetCardinal(R.Data.get(), Pos, Value);
}
inline void SetRecDouble(TBaseRecord& R, int Pos, double Value) {
    CheckDataSize(R, int64_t(Pos) + 8);
    uint64_t Bits;
    std::memcpy(&Bits, &Value, sizeof Bits);
    SetCardinal(R.Data.get(), Pos, static_cast<uint32_t>(Bits));
    SetCardinal(R.Data.get(), Pos + 4, static_cast<uint32_t>(Bits >> 32));
}

// The data bytes of a record chain from position aPos of the piece aRecord to the end of the
// chain: what a reader may still ask for before it runs past the last piece.
inline int64_t ChainBytesFrom(const TBaseRecord* aRecord, int aPos) {
    if (!aRecord) return 0;
    int64_t Result = int64_t(aRecord->DataSize) - aPos;
    for (const TBaseRecord* P = aRecord->Continue.get(); P; P = P->Continue.get()) Result += P->DataSize;
    return Result < 0 ? 0 : Result;
}
// Whether the chain still holds Needed bytes from that position. Walks only as far as it must, so
// that reading many small items from a long chain stays linear.
inline bool ChainHoldsBytes(const TBaseRecord* aRecord, int aPos, int64_t Needed) {
    if (Needed <= 0) return true;
    if (!aRecord) return false;
    int64_t Held = int64_t(aRecord->DataSize) - aPos;
    for (const TBaseRecord* P = aRecord->Continue.get(); Held < Needed && P; P = P->Continue.get()) Held += P->DataSize;
    return Held >= Needed;
}

// A data buffer of Size bytes (none for 0), zeroed.
inline TRecordData NewRecordData(size_t Size) {
    return TRecordData::Zeroed(Size);
}

// Replaces the data of a record (and drops its CONTINUE pieces). Data longer than one record
// may carry is refused with Message.
inline void ReplaceRecordData(TBaseRecord& R, const std::vector<uint8_t>& Bytes, const char16_t* Message) {
    if (Bytes.size() > size_t(MaxRecordDataSize)) throw Exception(Message);
    TRecordData D = NewRecordData(Bytes.size());
    if (!Bytes.empty()) std::memcpy(D.get(), Bytes.data(), Bytes.size());
    R.Continue.reset();
    R.Data = std::move(D);
    R.DataSize = static_cast<Word>(Bytes.size());
}

// A new record of class T with a copy of the given bytes as data.
template <class T>
std::unique_ptr<T> NewRecordFromBytes(Word aId, const std::vector<uint8_t>& Bytes) {
    TRecordData D = NewRecordData(Bytes.size());
    if (!Bytes.empty()) std::memcpy(D.get(), Bytes.data(), Bytes.size());
    return std::make_unique<T>(aId, static_cast<Word>(Bytes.size()), std::move(D));
}

// The out-of-line class reference of a record class: it anchors the class's vtable in the file
// that also registers the class for its ids.
#define QARN_RECORD_CLASS_TYPE(T) \
    TBaseRecordClass T::ClassType() const { return &CreateRecord<T>; }
