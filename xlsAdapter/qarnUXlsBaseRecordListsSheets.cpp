// The BOUNDSHEET record list.
#include "xlsAdapter/qarnUXlsBaseRecordListsSheets.h"

namespace {

TBoundSheetRecord& Record(const TBoundSheetRecordList& L, int index) {
    TBoundSheetRecord* R = L.Items(index);
    if (!R) throw EListError(u"List index out of bounds (%d)", {index});
    return *R;
}

}  // namespace

String TBoundSheetRecordList::GetSheetName(int index) const { return Record(*this, index).SheetName(); }

void TBoundSheetRecordList::SetSheetName(int index, const String& Value) {
    TBoundSheetRecord& R = Record(*this, index);
    const int64_t Before = R.TotalSize();
    R.SetSheetName(Value);
    AdaptSize(static_cast<int>(R.TotalSize() - Before));
}

TXlsSheetVisible TBoundSheetRecordList::GetSheetVisible(int index) const {
    switch (Record(*this, index).OptionFlags() & 0x0003) {
        case 1: return sv_Hidden;
        case 2: return sv_VeryHidden;
        default: return sv_Visible;
    }
}

void TBoundSheetRecordList::SetSheetVisible(int index, TXlsSheetVisible Value) {
    TBoundSheetRecord& R = Record(*this, index);
    const Word Bits = Value == sv_Hidden ? 1 : (Value == sv_VeryHidden ? 2 : 0);
    R.SetOptionFlags(static_cast<Word>((R.OptionFlags() & ~0x0003) | Bits));
}
