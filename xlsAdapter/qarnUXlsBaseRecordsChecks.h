#pragma once
// Helpers over the checked data access of TBaseRecord: the bytes left in a CONTINUE chain and
// records made from bytes.
#include <cstdint>
#include <cstring>
#include <vector>
#include "xlsAdapter/qarnUXlsBaseRecords.h"

// The data bytes of a record chain from position aPos of the piece aRecord to the end of the
// chain: what a reader may still ask for before it runs past the last piece.
inline int64_t ChainBytesFrom(const TBaseRecord* aRecord, int aPos) {
    if (!aRecord) return 0;
    int64_t Result = int64_t(aRecord->DataSize()) - aPos;
    for (const TBaseRecord* P = aRecord->Continue.get(); P; P = P->Continue.get()) Result += P->DataSize();
    return Result < 0 ? 0 : Result;
}
// Whether the chain still holds Needed bytes from that position. Walks only as far as it must, so
// that reading many small items from a long chain stays linear.
inline bool ChainHoldsBytes(const TBaseRecord* aRecord, int aPos, int64_t Needed) {
    if (Needed <= 0) return true;
    if (!aRecord) return false;
    int64_t Held = int64_t(aRecord->DataSize()) - aPos;
    for (const TBaseRecord* P = aRecord->Continue.get(); Held < Needed && P; P = P->Continue.get()) Held += P->DataSize();
    return Held >= Needed;
}

// A data buffer of Size bytes (none for 0), zeroed.
inline TRecordData NewRecordData(size_t Size) {
    return TRecordData::Zeroed(Size);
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
