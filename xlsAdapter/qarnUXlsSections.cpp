// The common base of the globals and the sheets.
#include "xlsAdapter/qarnUXlsSections.h"
#include <cstring>
#include "xlsAdapter/qarnUXlsOtherRecords.h"

std::unique_ptr<TBOFRecord> TakeBOFRecord(std::unique_ptr<TBaseRecord> Record) {
    if (dynamic_cast<TBOFRecord*>(Record.get())) return std::unique_ptr<TBOFRecord>(static_cast<TBOFRecord*>(Record.release()));
    const Word Size = Record->DataSize();
    return std::make_unique<TBOFRecord>(Record->Id, Size, Record->ReleaseData());
}

TBaseSection::TBaseSection() = default;

TBaseSection::~TBaseSection() = default;

void TBaseSection::Clear() {
    FBOF.reset();
    FEOF.reset();
}

int64_t TBaseSection::TotalSize() {
    return (FBOF ? FBOF->TotalSize() : 0) + (FEOF ? FEOF->TotalSize() : 0);
}

int64_t TBaseSection::TotalRangeSize(int SheetIndex, const TXlsCellRange& CellRange) {
    (void)SheetIndex;
    (void)CellRange;
    return TotalSize();
}

void TBaseSection::CheckLoaded() const {
    if (!FBOF || !FEOF) throw Exception(ErrSectionNotLoaded);
}
