#pragma once
// Test helpers for the record units of column information, formulas, names, external references,
// conditional formats and hyperlinks: reading hand-built records through the framing (so the
// id-to-class table picks the class), the bytes records and lists write, and engine messages.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>
#include "tests/xlsAdapter/XlsRecordStreams.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"

namespace xlsunits {

using xlstest::Bytes;
using xlstest::Concat;
using xlstest::Frame;
using xlstest::MessageOf;
using xlstest::Msg;
using xlstest::PutCardinal;
using xlstest::PutWord;

// A test that registers the record classes of a unit (Register, for the ids Ids) and restores
// the id-to-class table afterwards: the table is the whole program's, and other tests read these
// ids as plain records.
template <void (*Register)(), Word... Ids>
class TWithRecordClasses : public ::testing::Test {
protected:
    void SetUp() override {
        (Previous.emplace_back(Ids, RegisterRecordClass(Ids, nullptr)), ...);
        Register();
    }
    void TearDown() override {
        for (auto It = Previous.rbegin(); It != Previous.rend(); ++It) RegisterRecordClass(It->first, It->second);
        Previous.clear();
    }

private:
    std::vector<std::pair<Word, TBaseRecordClass>> Previous;
};


inline Bytes Words(std::initializer_list<uint32_t> Values) {
    Bytes B;
    for (uint32_t V : Values) PutWord(B, V);
    return B;
}

// UTF-16 code units, little-endian, without count or terminator.
inline Bytes Utf16(const String& Text) {
    Bytes B;
    for (char16_t C : Text) PutWord(B, C);
    return B;
}

// The records the framing makes of a stream of frames: every frame but CONTINUE pieces and the
// followers a record takes in (ARRAY and TABLE records, tooltips).
inline int RecordCount(const Bytes& Frames) {
    int Count = 0;
    for (size_t Pos = 0; Pos + 4 <= Frames.size(); Pos += 4 + GetWord(Frames.data(), Pos + 2)) {
        const Word Id = GetWord(Frames.data(), Pos);
        if (Id != recid::Continue && Id != recid::Array && Id != recid::Table && Id != recid::HLinkToolTip) ++Count;
    }
    return Count;
}

// Every record of a stream of frames, read through the framing.
inline std::vector<std::unique_ptr<TBaseRecord>> ReadFrames(const Bytes& Frames) {
    xlstest::TOpenWorkbook W = xlstest::OpenStream(Frames);
    TRecordHeader Header;
    return xlstest::ReadRecords(*W.File, RecordCount(Frames), Header);
}

// The first record of a stream of frames, which must have class T.
template <class T>
std::unique_ptr<T> ReadAs(const Bytes& Frames) {
    std::vector<std::unique_ptr<TBaseRecord>> Records = ReadFrames(Frames);
    if (Records.empty()) throw std::runtime_error("no record");
    T* Typed = dynamic_cast<T*>(Records[0].get());
    if (!Typed) throw std::runtime_error(std::string("record has class ") + xlstest::ClassOf(Records[0]).name());
    Records[0].release();
    return std::unique_ptr<T>(Typed);
}

// The bytes Save writes, which must be Size bytes (the compound file's padding removed).
inline Bytes Written(const std::function<void(TOle2File&)>& Save, int64_t Size) {
    return xlstest::WithoutPadding(xlstest::WriteStream(Save), static_cast<size_t>(Size));
}

// The bytes a record writes; exactly TotalSize of them.
inline Bytes SavedBytes(const TBaseRecord& R) {
    return Written([&](TOle2File& F) { R.SaveToStream(F); }, R.TotalSize());
}

// True when every byte after the first Size bytes Save writes is padding: the writer wrote no
// more than it counted.
inline bool WritesExactly(const std::function<void(TOle2File&)>& Save, int64_t Size) {
    const Bytes All = xlstest::WriteStream(Save);
    if (All.size() < static_cast<size_t>(Size)) return false;
    for (size_t I = static_cast<size_t>(Size); I < All.size(); ++I)
        if (All[I] != 0) return false;
    return true;
}

}  // namespace xlsunits
