#pragma once
// Test helpers for record classes: reading hand-built records through the framing (so the
// id-to-class table picks the class), writing records back, and catching engine messages.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "tests/xlsAdapter/XlsRecordStreams.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"

namespace xlstest {


// Reads the records of a stream of frames through the framing.
inline std::vector<std::unique_ptr<TBaseRecord>> ReadFrames(const Bytes& Frames) {
    TOpenWorkbook W = OpenStream(Frames);
    return FrameAll(*W.File);
}

// Reads one record (with its CONTINUE pieces) and checks that it has class T.
template <class T>
std::unique_ptr<T> ReadAs(const Bytes& Frames) {
    std::vector<std::unique_ptr<TBaseRecord>> Records = ReadFrames(Frames);
    if (Records.size() != 1) throw std::runtime_error("expected one record");
    T* Typed = dynamic_cast<T*>(Records[0].get());
    if (!Typed) throw std::runtime_error(std::string("record has class ") + ClassOf(Records[0]).name());
    Records[0].release();
    return std::unique_ptr<T>(Typed);
}

// The bytes Save writes into a "Workbook" stream (the compound file's padding removed).
inline Bytes Written(const std::function<void(TOle2File&)>& Save, size_t Size) {
    return WithoutPadding(WriteStream(Save), Size);
}

// The bytes a record writes; they must be as many as its TotalSize.
inline Bytes SavedBytes(const TBaseRecord& R) {
    const Bytes B = WriteStream([&](TOle2File& F) { R.SaveToStream(F); });
    return WithoutPadding(B, static_cast<size_t>(R.TotalSize()));
}

inline Bytes Words(std::initializer_list<uint32_t> Values) {
    Bytes B;
    for (uint32_t V : Values) PutWord(B, V);
    return B;
}

}  // namespace xlstest
