#pragma once
// Helpers of the view and print settings tests: workbooks made from the engine's new workbook
// with records of its worksheet left out or changed, with a chart sheet before the worksheet,
// and the records of a saved workbook's substreams.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include "XlsRecordStreams.h"
#include "XlsWorkbookTestSupport.h"

namespace viewtest {

using xlsbooktest::TRawRecord;
using TGroups = std::vector<std::vector<TRawRecord>>;

// The records of each substream of a workbook, without the stream's padding.
inline TGroups Substreams(const std::vector<uint8_t>& CompoundFile) {
    TGroups Groups = xlsbooktest::WorkbookRecords(CompoundFile);
    for (auto& G : Groups) G.erase(std::remove_if(G.begin(), G.end(), [](const TRawRecord& R) { return R.Id == 0; }), G.end());
    return Groups;
}

// The ids of a substream's records, in stream order.
inline std::vector<uint16_t> Ids(const std::vector<TRawRecord>& Group) {
    std::vector<uint16_t> Result;
    for (const TRawRecord& R : Group) Result.push_back(R.Id);
    return Result;
}

// The data of the first record with the id (empty when there is none), and whether there is one.
inline std::vector<uint8_t> DataOf(const std::vector<TRawRecord>& Group, uint16_t Id) {
    for (const TRawRecord& R : Group)
        if (R.Id == Id) return R.Bytes;
    return {};
}
inline bool Has(const std::vector<TRawRecord>& Group, uint16_t Id) {
    return std::any_of(Group.begin(), Group.end(), [Id](const TRawRecord& R) { return R.Id == Id; });
}
inline int IndexOfId(const std::vector<TRawRecord>& Group, uint16_t Id) {
    for (size_t I = 0; I < Group.size(); ++I)
        if (Group[I].Id == Id) return static_cast<int>(I);
    return -1;
}
inline int WordAt(const std::vector<uint8_t>& B, size_t Pos) { return B[Pos] | (B[Pos + 1] << 8); }

// A compound file whose "Workbook" stream holds the substreams' records in order.
inline std::vector<uint8_t> BuildBook(const TGroups& Groups) {
    xlstest::Bytes Stream;
    for (const auto& G : Groups)
        for (const TRawRecord& R : G) {
            const xlstest::Bytes F = xlstest::Frame(R.Id, R.Bytes);
            Stream.insert(Stream.end(), F.begin(), F.end());
        }
    return xlstest::BuildCompoundFile(Stream);
}

// The substreams of the engine's new workbook with SheetCount worksheets.
inline TGroups NewBookRecords(int SheetCount) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(SheetCount);
    return Substreams(xlsbooktest::SaveBytes(Xls));
}

// The new one-sheet workbook with its worksheet's records changed by Edit.
inline std::vector<uint8_t> NewBookWith(const std::function<void(std::vector<TRawRecord>&)>& Edit) {
    TGroups Groups = NewBookRecords(1);
    Edit(Groups[1]);
    return BuildBook(Groups);
}

// Removes every record with the id.
inline void Drop(std::vector<TRawRecord>& Group, uint16_t Id) {
    Group.erase(std::remove_if(Group.begin(), Group.end(), [Id](const TRawRecord& R) { return R.Id == Id; }), Group.end());
}

inline std::vector<uint8_t> DoubleBytes(double V) {
    std::vector<uint8_t> B(8);
    std::memcpy(B.data(), &V, 8);
    return B;
}

// A chart sheet "Chart1" before the worksheet of the new one-sheet workbook. The chart has a left
// margin of 0.25 inches, a SETUP record with scale 50, zoom 3/4 and a window record with options
// 0x06A0; the worksheet's REFMODE record says R1C1 when WorkSheetR1C1.
inline std::vector<uint8_t> ChartFirstBook(bool WorkSheetR1C1) {
    TGroups Groups = NewBookRecords(1);
    std::vector<TRawRecord>& Globals = Groups[0];
    const int Bound = IndexOfId(Globals, 0x0085);
    std::vector<uint8_t> Sheet{0, 0, 0, 0, 0x00, 0x02, 6, 0};
    for (char C : std::string("Chart1")) Sheet.push_back(static_cast<uint8_t>(C));
    Globals.insert(Globals.begin() + Bound, TRawRecord{0x0085, Sheet});

    std::vector<uint8_t> Setup(34, 0);
    Setup[0] = 9;
    Setup[2] = 50;
    Setup[6] = Setup[8] = 1;
    Setup[12] = Setup[14] = 0x58;
    Setup[13] = Setup[15] = 0x02;
    Setup[32] = 1;
    const std::vector<TRawRecord> Chart{
        {0x0809, {0x00, 0x06, 0x20, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0x0014, {}},
        {0x0015, {}},
        {0x0083, {0, 0}},
        {0x0084, {0, 0}},
        {0x0026, DoubleBytes(0.25)},
        {0x00A1, Setup},
        {0x00A0, {3, 0, 4, 0}},
        {0x023E, {0xA0, 0x06, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0x000A, {}},
    };
    for (TRawRecord& R : Groups[1])
        if (R.Id == 0x000F) R.Bytes = {static_cast<uint8_t>(WorkSheetR1C1 ? 0 : 1), 0};
    Groups.insert(Groups.begin() + 1, Chart);
    return BuildBook(Groups);
}

inline std::string Num(double V) {
    char B[32];
    std::snprintf(B, sizeof B, "%.6g", V);
    return B;
}

}  // namespace viewtest
