// Column information: COLINFO records split into one entry per column and joined again on save.
#include "xlsAdapter/qarnUXlsColInfo.h"

#include <algorithm>
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsSortedSearch.h"

namespace {

constexpr int ColInfoDataSize = 12;
constexpr int ColInfoMinSize = 10;     // columns, width, format and options
constexpr int LastWrittenColumn = 256;  // the file format's "to the end of the row"
constexpr Word HiddenBit = 0x0001;

const TRecordClassRegistration Registrations[] = {{{recid::ColInfo}, &CreateRecord<TColInfoRecord>}};

void CheckColumn(int Col) {
    if (Col < 0 || Col > 255) throw Exception(ErrInvalidColumn, {Col});
}

}  // namespace

void RegisterColInfoRecordClasses() { RegisterRecordClasses(Registrations); }

// ---------------------------------------------------------------------------------------------
// TColInfoRecord
// ---------------------------------------------------------------------------------------------
TColInfoRecord::TColInfoRecord(Word aId, Word aDataSize, TRecordData aData)
    : TBaseRecord(aId, aDataSize, std::move(aData)) {
    if (DataSize() < ColInfoMinSize) throw Exception(ErrRecordIdInvalid, {int(Id)});
}

TBaseRecordClass TColInfoRecord::ClassType() const { return &CreateRecord<TColInfoRecord>; }

TColInfoDat TColInfoRecord::D() const {
    const uint8_t* P = DataSpan(0, ColInfoMinSize).data();
    TColInfoDat R;
    R.FirstColumn = GetWord(P, 0);
    R.LastColumn = GetWord(P, 2);
    R.Width = GetWord(P, 4);
    R.XF = GetWord(P, 6);
    R.Options = GetWord(P, 8);
    R.Reserved = DataSize() >= ColInfoDataSize ? ReadWord(10) : 0;
    return R;
}

// ---------------------------------------------------------------------------------------------
// TColInfoList: the list
// ---------------------------------------------------------------------------------------------
int TColInfoList::Add(std::unique_ptr<TColInfo> aEntry) {
    FSorted = false;
    return DoAdd(std::move(aEntry));
}

void TColInfoList::Insert(int Index, std::unique_ptr<TColInfo> aEntry) { DoInsert(Index, std::move(aEntry)); }

void TColInfoList::Sort() {
    std::stable_sort(FList.begin(), FList.end(),
                     [](const std::unique_ptr<TColInfo>& A, const std::unique_ptr<TColInfo>& B) {
                         return A->Column < B->Column;
                     });
    FSorted = true;
}

bool TColInfoList::Find(int Column, int& Index) const {
    // Sorting changes the order only, not what the list holds.
    if (!FSorted) const_cast<TColInfoList*>(this)->Sort();
    return FindSortedKey(FList, [](const std::unique_ptr<TColInfo>& C) { return C->Column; }, Column, Index);
}

void TColInfoList::AddRecord(std::unique_ptr<TColInfoRecord> Record) {
    const TColInfoDat R = Record->D();
    Record.reset();
    const int Last = std::min<int>(R.LastColumn, LastWrittenColumn);
    for (int Col = R.FirstColumn; Col <= Last; ++Col) {
        // Records come in column order: appending keeps the list sorted.
        if (FSorted && (Count() == 0 || FList.back()->Column < Col)) {
            DoAdd(std::make_unique<TColInfo>(static_cast<Word>(Col), R.Width, R.XF, R.Options));
            continue;
        }
        int Index = 0;
        if (!Find(Col, Index))
            Insert(Index, std::make_unique<TColInfo>(static_cast<Word>(Col), R.Width, R.XF, R.Options));
    }
}

void TColInfoList::CopyFrom(const TColInfoList& List) {
    if (&List == this) return;
    Clear();
    for (int I = 0; I < List.Count(); ++I) {
        const TColInfo* E = List.Items(I);
        DoAdd(std::make_unique<TColInfo>(E->Column, E->Width, E->XF, E->Options));
    }
    FSorted = List.FSorted;
}

// ---------------------------------------------------------------------------------------------
// Saving: runs of equal adjacent columns
// ---------------------------------------------------------------------------------------------
template <class F>
void TColInfoList::ForEachRun(int First, int Last, F&& Emit) const {
    int I = First;
    while (I <= Last) {
        const TColInfo* Start = FList[I].get();
        if (Start->Column > 255) return;
        int J = I;
        while (J < Last && FList[J + 1]->IsEqual(*Start) && FList[J + 1]->Column == FList[J]->Column + 1) ++J;
        Emit(I, J);
        I = J + 1;
    }
}

bool TColInfoList::EntriesInRange(int Left, int Right, int& First, int& Last) const {
    Find(Left, First);
    int After = 0;
    if (Right < Left) return false;
    Find(Right + 1, After);   // the first entry right of the range
    Last = After - 1;
    return First <= Last;
}

void TColInfoList::WriteRuns(TOle2File& DataStream, int First, int Last) const {
    if (Count() == 0) return;
    if (!FSorted) const_cast<TColInfoList*>(this)->Sort();
    ForEachRun(First, Last, [&](int A, int B) {
        const TColInfo* E = FList[A].get();
        uint8_t D[ColInfoDataSize];
        SetWord(D, 0, E->Column);
        SetWord(D, 2, std::min<int>(FList[B]->Column, LastWrittenColumn));
        SetWord(D, 4, E->Width);
        SetWord(D, 6, E->XF);
        SetWord(D, 8, E->Options);
        SetWord(D, 10, 0);
        DataStream.WriteHeader(recid::ColInfo, ColInfoDataSize);
        DataStream.WriteMem(D, ColInfoDataSize);
    });
}

int64_t TColInfoList::RunsSize(int First, int Last) const {
    if (Count() == 0) return 0;
    if (!FSorted) const_cast<TColInfoList*>(this)->Sort();
    int64_t Size = 0;
    ForEachRun(First, Last, [&](int, int) { Size += 4 + ColInfoDataSize; });
    return Size;
}

void TColInfoList::SaveToStream(TOle2File& DataStream) const { WriteRuns(DataStream, 0, Count() - 1); }

void TColInfoList::SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) const {
    int First = 0, Last = 0;
    if (EntriesInRange(CellRange.Left, CellRange.Right, First, Last)) WriteRuns(DataStream, First, Last);
}

int64_t TColInfoList::TotalSize() const { return RunsSize(0, Count() - 1); }

int64_t TColInfoList::TotalRangeSize(const TXlsCellRange& CellRange) const {
    int First = 0, Last = 0;
    return EntriesInRange(CellRange.Left, CellRange.Right, First, Last) ? RunsSize(First, Last) : 0;
}

int TColInfoList::MaxOutlineLevel() const {
    int Level = 0;
    for (const auto& E : FList) Level = std::max(Level, E->GetColOutlineLevel());
    return Level;
}

// ---------------------------------------------------------------------------------------------
// Inserting, deleting and copying columns
// ---------------------------------------------------------------------------------------------
void TColInfoList::ArrangeInsertCols(int DestCol, int ColCount, const TSheetInfo& SheetInfo) {
    if (SheetInfo.FormulaSheet != SheetInfo.InsSheet) return;
    Sort();
    for (int I = Count() - 1; I >= 0 && FList[I]->Column >= DestCol; --I) {
        const int NewCol = FList[I]->Column + ColCount;
        // A column pushed off the sheet is gone; it must not wrap around to the left edge.
        if (NewCol > LastWrittenColumn || NewCol < 0) Delete(I);
        else FList[I]->Column = static_cast<Word>(NewCol);
    }
}

void TColInfoList::DeleteCols(int aCol, int aCount, const TSheetInfo& SheetInfo) {
    if (SheetInfo.FormulaSheet != SheetInfo.InsSheet || aCount <= 0) return;
    Sort();
    for (int I = Count() - 1; I >= 0 && FList[I]->Column >= aCol; --I) {
        if (FList[I]->Column < aCol + aCount) Delete(I);
        else FList[I]->Column = static_cast<Word>(FList[I]->Column - aCount);
    }
}

void TColInfoList::CopyCols(int FirstCol, int LastCol, const TSheetInfo& SheetInfo, int ColCount, int DestCol) {
    (void)SheetInfo;
    const int Width = LastCol - FirstCol + 1;
    for (int K = 0; K < ColCount; ++K) {
        int I = 0;
        Sort();
        while (I < Count()) {
            const TColInfo* E = FList[I].get();
            if (E->Column < FirstCol) {
                ++I;
                continue;
            }
            if (E->Column > LastCol) break;
            const int Target = DestCol + E->Column - FirstCol + Width * K;
            if (Target < 0 || Target > LastWrittenColumn || Target == E->Column) {
                ++I;
                continue;
            }
            auto Copy = std::make_unique<TColInfo>(static_cast<Word>(Target), E->Width, E->XF, E->Options);
            int Index = 0;
            if (Find(Target, Index)) {
                DoSetItems(Index, std::move(Copy));
            } else {
                Insert(Index, std::move(Copy));
                if (Index <= I) ++I;   // the walk must not visit an entry twice
            }
            ++I;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The worksheet's column operations
// ---------------------------------------------------------------------------------------------
TColInfo* TColInfoList::Entry(int Col, int& Index) const {
    CheckColumn(Col);
    return Find(Col, Index) ? FList[Index].get() : nullptr;
}

TColInfo& TColInfoList::EnsureEntry(int Col, int Width) {
    int Index = 0;
    if (TColInfo* E = Entry(Col, Index)) return *E;
    Insert(Index, std::make_unique<TColInfo>(static_cast<Word>(Col), static_cast<Word>(Width), DefaultColumnXF, 0));
    return *FList[Index];
}

int TColInfoList::GetColWidth(int Col, int DefColWidth, bool HiddenIsZero) const {
    int Index = 0;
    const TColInfo* E = Entry(Col, Index);
    if (!E) return DefColWidth;
    if (HiddenIsZero && (E->Options & HiddenBit)) return 0;
    return E->Width;
}

void TColInfoList::SetColWidth(int Col, int Value) {
    TColInfo& E = EnsureEntry(Col, Value);
    E.Width = static_cast<Word>(Value);
}

bool TColInfoList::GetColHidden(int Col) const {
    int Index = 0;
    const TColInfo* E = Entry(Col, Index);
    return E && (E->Options & HiddenBit);
}

void TColInfoList::SetColHidden(int Col, bool Value, int DefColWidth) {
    int Index = 0;
    TColInfo* E = Entry(Col, Index);
    if (!E) {
        if (Value)
            Insert(Index, std::make_unique<TColInfo>(static_cast<Word>(Col), static_cast<Word>(DefColWidth),
                                                     DefaultColumnXF, HiddenBit));
        return;
    }
    if (Value) {
        E->Options |= HiddenBit;
    } else {
        if (E->Width == 0) E->Width = static_cast<Word>(DefColWidth);
        E->Options &= static_cast<Word>(~HiddenBit);
    }
}

int TColInfoList::GetColFormat(int Col) const {
    int Index = 0;
    const TColInfo* E = Entry(Col, Index);
    return E ? E->XF : -1;
}

void TColInfoList::SetColFormat(int Col, int Value, int DefColWidth) {
    int Index = 0;
    if (TColInfo* E = Entry(Col, Index)) E->XF = static_cast<Word>(Value);
    else Insert(Index, std::make_unique<TColInfo>(static_cast<Word>(Col), static_cast<Word>(DefColWidth),
                                                  static_cast<Word>(Value), 0));
}

int TColInfoList::GetColOutlineLevel(int Col) const {
    int Index = 0;
    const TColInfo* E = Entry(Col, Index);
    return E ? E->GetColOutlineLevel() : 0;
}

void TColInfoList::SetColOulineLevel(int Col, int Value, int DefColWidth) {
    EnsureEntry(Col, DefColWidth).SetColOutlineLevel(Value);
}
