#pragma once
// The common base of the workbook stream's substreams: the globals and every sheet. A section
// holds the BOF and EOF records that frame its substream, knows its exact size in bytes before it
// is written, and reads and writes its records.
#include <cstdint>
#include <memory>
#include "xlsAdapter/qarnUVeskMessages.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"

class TOle2File;
class TBOFRecord;
class TEOFRecord;
class TSST;

// The BOF record that starts a substream as a TBOFRecord, whatever class the reader made it;
// fails like TBOFRecord for a BIFF version other than 8.
std::unique_ptr<TBOFRecord> TakeBOFRecord(std::unique_ptr<TBaseRecord> Record);

class TBaseSection {
public:
    TBaseSection();
    virtual ~TBaseSection();
    TBaseSection(const TBaseSection&) = delete;
    TBaseSection& operator=(const TBaseSection&) = delete;

    // Frees the BOF and EOF records; descendants empty their records too.
    virtual void Clear();
    // The bytes SaveToStream writes (BOF and EOF here; descendants add their records).
    virtual int64_t TotalSize();
    // The bytes SaveRangeToStream writes.
    virtual int64_t TotalRangeSize(int SheetIndex, const TXlsCellRange& CellRange);
    // Reads the substream whose BOF (First) the caller has just read; RecordHeader holds the
    // header after it and, on return, the header after the section's EOF. SST is the globals'
    // shared string table.
    virtual void LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, std::unique_ptr<TBOFRecord> First,
                                TSST* SST) = 0;
    virtual void SaveToStream(TOle2File& DataStream) = 0;
    virtual void SaveRangeToStream(TOle2File& DataStream, int SheetIndex, const TXlsCellRange& CellRange) = 0;

    TBOFRecord* BOF() const { return FBOF.get(); }

protected:
    // "A section of the workbook is not loaded" unless both BOF and EOF are there.
    void CheckLoaded() const;

    std::unique_ptr<TBOFRecord> FBOF;
    std::unique_ptr<TEOFRecord> FEOF;
};
