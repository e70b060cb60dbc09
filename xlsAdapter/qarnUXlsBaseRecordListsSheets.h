#pragma once
// The BOUNDSHEET records of the workbook globals, in sheet order: names and visibility by sheet
// index, with the list's cached size kept right when a rename changes a record's size.
#include "xlsAdapter/qarnUVeskMessages.h"
#include "xlsAdapter/qarnUXlsBaseRecordLists.h"
#include "xlsAdapter/qarnUXlsOtherRecords.h"

class TBoundSheetRecordList : public TTypedRecordList<TBoundSheetRecord> {
public:
    String GetSheetName(int index) const;
    void SetSheetName(int index, const String& Value);
    // Bits 0 and 1 of the option flags: 1 hidden, 2 very hidden, anything else visible.
    TXlsSheetVisible GetSheetVisible(int index) const;
    // Sets those two bits, keeping the others.
    void SetSheetVisible(int index, TXlsSheetVisible Value);
};
