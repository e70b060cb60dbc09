#pragma once
// Chart substreams: chart sheets, and the charts embedded in a worksheet's drawing objects.
//
// The engine does not interpret a chart beyond what keeps it valid: TVeskChart keeps every record
// of the substream in file order (nested BEGIN/END blocks included), keeps the formulas that link
// the chart's series and texts to cells (AI records) in step when rows, columns or sheets change,
// and writes everything back.
//
// Using TVeskChart on its own (a chart embedded in a drawing object, say):
//
//     // RecordHeader holds the header of the chart's BOF; Globals and SST may be null
//     std::unique_ptr<TVeskChart> Chart = TVeskChart::LoadEmbedded(DataStream, RecordHeader, Globals, SST);
//         // reads the BOF and the records after it up to and including the chart's EOF;
//         // RecordHeader then holds the header after the EOF. A CONTINUE record hanging after
//         // the EOF is detached into Chart->RemainingData: the chart never writes it, the
//         // embedding object does (it continues the drawing's data).
//     Chart->TotalSize();                                           // exact bytes SaveToStream writes
//     Chart->SaveToStream(DataStream);                              // BOF, records, code name, EOF
//     std::unique_ptr<TSheet> Copy = TSheet::CopyTo(Chart.get());   // a TVeskChart, RemainingData empty
//     Chart->CheckRowsAndCols(RowPos, RowCount, ColPos, ColCount, SheetInfo);
//         // fails as the next call would, before anything changes
//     Chart->ArrangeInsertRowsAndCols(RowPos, RowCount, ColPos, ColCount, SheetInfo);
//         // references into sheet SheetInfo.InsSheet follow inserted (positive counts) or
//         // deleted (negative counts) rows and columns
//     Chart->ArrangeCopySheet(SheetInfo);                           // after sheet copies
//     Chart->ArrangeCopyRowsAndCols(RowOffset, ColOffset);          // the embedding object copied
//     Chart->ArrangeNameIndexes(Map);                               // defined names removed
//
// A formula token the reference walker cannot handle fails the arrange operations with "Error in
// Chart formula. Token Id: 0x%2x" and leaves that formula as it was.
//
// Written back are all records as read, with two exceptions: the records the reader drops
// everywhere (among them the chart font bases, FBI) are gone, and the CONTINUE after the EOF is
// the embedding object's. DIMENSIONS stays in place (the cached series data needs it) and is also
// noted in OriginalDimensions; the code name is written where it was read (a new one before the
// EOF). Every BEGIN must have its END before the EOF, else the substream is refused with "Error
// reading Excel records. File invalid", as is a BOF inside it.
#include <cstdint>
#include <memory>
#include <vector>
#include "xlsAdapter/qarnUXlsBaseRecordLists.h"
#include "xlsAdapter/qarnUXlsSheet.h"

// Registers the chart record classes with the record reader (done once by the workbook).
void RegisterChartRecordClasses();

// Base of the chart records the reader makes specially.
class TChartRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override { return &CreateRecord<TChartRecord>; }
};

// BEGIN (0x1033) and END (0x1034): open and close a nested block of chart records.
class TBeginRecord : public TChartRecord {
public:
    using TChartRecord::TChartRecord;
    TBaseRecordClass ClassType() const override { return &CreateRecord<TBeginRecord>; }
};

class TEndRecord : public TChartRecord {
public:
    using TChartRecord::TChartRecord;
    TBaseRecordClass ClassType() const override { return &CreateRecord<TEndRecord>; }
};

// AI (0x1051): the link of a series or text to its source. Data: flags (u16 at 0), ..., the
// formula's size in bytes (u16 at 6), the formula tokens from 8.
class TChartAIRecord : public TChartRecord {
public:
    // "Record with ID 0x%x is invalid" when the data cannot hold the 8 fixed bytes and the
    // formula size they declare.
    TChartAIRecord(Word aId, Word aDataSize, TRecordData aData);
    TBaseRecordClass ClassType() const override { return &CreateRecord<TChartAIRecord>; }

    Word Flags;
    Word FLen;

    // The formula's relative references move as for a formula copied RowOffset rows and
    // ColOffset columns away.
    void ArrangeCopyRowsAndCols(int RowOffset, int ColOffset);
    // References follow rows and columns inserted (positive) or deleted (negative) on the sheet
    // SheetInfo.InsSheet.
    void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount, const TSheetInfo& SheetInfo);
    // Fails as ArrangeInsertRowsAndCols would with the same arguments; changes nothing.
    void CheckInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                const TSheetInfo& SheetInfo) const;
    // References follow a sheet copy.
    void ArrangeCopySheet(const TSheetInfo& SheetInfo);
    // Defined names were removed from the workbook: the formula's name tokens follow Map.
    void ArrangeNameIndexes(const TNameIndexMap& Map);

private:
    // Runs Walk over the tokens in Buffer (the record's data or a copy of it); a token the walker
    // cannot handle is reported as a chart formula error and Buffer stays as it was.
    template <class TWalk>
    void Arrange(uint8_t* Buffer, TWalk Walk) const;
    // The data up to the end of the formula, checked.
    uint8_t* FormulaBytes();
    void InsertWalk(uint8_t* Buffer, int aRowPos, int aRowCount, int aColPos, int aColCount,
                    const TSheetInfo& SheetInfo) const;
};

// The AI records of one chart record list (not owned).
class TChartAIRecordCache {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TChartAIRecord* Items(int Index) const;
    void Add(TChartAIRecord* aRecord) { FItems.push_back(aRecord); }
    void Remove(const TChartAIRecord* aRecord);

    void ArrangeCopyRowsAndCols(int RowOffset, int ColOffset);
    void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount, const TSheetInfo& SheetInfo);
    void ArrangeCopySheet(const TSheetInfo& SheetInfo);
    void ArrangeNameIndexes(const TNameIndexMap& Map);
    void CheckInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                const TSheetInfo& SheetInfo) const;

private:
    std::vector<TChartAIRecord*> FItems;
};

// The records of a chart; its AI cache follows every record added to or taken from the list.
class TChartRecordList : public TBaseRecordList {
public:
    TChartRecordList();
    ~TChartRecordList() override;

    TChartAIRecordCache& AICache() const { return *FAICache; }

    void ArrangeCopyRowsAndCols(int RowOffset, int ColOffset) {
        FAICache->ArrangeCopyRowsAndCols(RowOffset, ColOffset);
    }
    void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount, const TSheetInfo& SheetInfo) {
        FAICache->ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
    }
    void ArrangeCopySheet(const TSheetInfo& SheetInfo) { FAICache->ArrangeCopySheet(SheetInfo); }

protected:
    void Notify(TBaseRecord* Item, TListNotification Action) override;

private:
    std::unique_ptr<TChartAIRecordCache> FAICache;
};

// A chart substream (a chart sheet or a chart embedded in a drawing object).
class TVeskChart : public TSheet {
public:
    explicit TVeskChart(TWorkbookGlobals* aWorkbookGlobals);
    ~TVeskChart() override;
    // Reads the chart whose BOF header the caller holds in RecordHeader (a chart embedded in a
    // drawing object, after its OBJ record): BOF to EOF, RecordHeader left after the EOF. A BOF of
    // another substream kind is refused ("Error reading Excel records. File invalid").
    static std::unique_ptr<TVeskChart> LoadEmbedded(TOle2File& DataStream, TRecordHeader& RecordHeader,
                                                    TWorkbookGlobals* aWorkbookGlobals, TSST* SST);

    // The CONTINUE record that followed the chart's EOF (none without one); the chart never
    // writes it.
    std::unique_ptr<TBaseRecord> RemainingData;

    void Clear() override;
    int64_t TotalSize() override;
    int64_t TotalRangeSize(int SheetIndex, const TXlsCellRange& CellRange) override;
    void LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, std::unique_ptr<TBOFRecord> First,
                        TSST* SST) override;
    void SaveToStream(TOle2File& DataStream) override;
    void SaveRangeToStream(TOle2File& DataStream, int SheetIndex, const TXlsCellRange& CellRange) override;
    void FixCachePointers() override;
    void ArrangeInsertRowsAndCols(int InsRowPos, int InsRowCount, int InsColPos, int InsColCount,
                                  const TSheetInfo& SheetInfo) override;
    void ArrangeCopySheet(const TSheetInfo& SheetInfo) override;
    // Fails as ArrangeInsertRowsAndCols would ("Error in Chart formula. Token Id: 0x%2x") before
    // anything changes; changes nothing.
    void CheckRowsAndCols(int InsRowPos, int InsRowCount, int InsColPos, int InsColCount,
                          const TSheetInfo& SheetInfo) const override;
    // The drawing object that embeds the chart was copied RowOffset rows and ColOffset columns away.
    void ArrangeCopyRowsAndCols(int RowOffset, int ColOffset);
    // Defined names were removed from the workbook: the name tokens of the series and text
    // formulas follow Map ("Error in Chart formula. Token Id: 0x%2x" for a token the walker cannot
    // handle; the identity map changes nothing and so checks them first).
    void ArrangeNameIndexes(const TNameIndexMap& Map);

    // Appends an SCL record with zoom 100 at the end of the records, unless there is one (the
    // sheet's zoom setter calls it).
    void AddZoomRecord() override;

    TChartRecordList& ChartRecords() { return FChartRecords; }
    const TChartRecordList& ChartRecords() const { return FChartRecords; }

protected:
    std::unique_ptr<TSheet> DoCopyTo() const override;

private:
    // Reads the records after the BOF up to and including the EOF.
    void LoadRecords(TOle2File& DataStream, TRecordHeader& RecordHeader, TSST* SST);

    TChartRecordList FChartRecords;
    int FCodeNamePos = -1;   // the record the code name was read before; -1: before the EOF
};
