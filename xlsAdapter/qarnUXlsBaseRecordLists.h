#pragma once
// Record lists: owning lists of records that write their records in order and know their total
// byte size without walking them.
//
// TBaseRecordList keeps the sum of its records' TotalSize in FTotalSize, updated on every
// insertion, removal and replacement; a record whose size changes while it is in a list must be
// reported with AdaptSize. The per-row lists (TRecordListCore) count their size when asked. Typed lists (TTypedRecordList<T, Base>) accept only records of class T
// and hand them out as T; the record units derive their lists from it:
//
//     class TXFRecordList : public TTypedRecordList<TXFRecord> {};
#include <algorithm>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnUVeskMessages.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"
#include "xlsAdapter/qarnUXlsOwnedArray.h"

class TOle2File;

// An object list that owns its elements: an element is freed when it is deleted, replaced or
// the list is cleared. Elements may be empty.
template <class T>
class TBaseList {
public:
    TBaseList() = default;
    virtual ~TBaseList() = default;
    TBaseList(const TBaseList&) = delete;
    TBaseList& operator=(const TBaseList&) = delete;

    int Count() const { return static_cast<int>(FList.size()); }
    // Makes room for aCount elements in all.
    void Reserve(int aCount) { FList.reserve(static_cast<size_t>(std::max(aCount, 0))); }
    T* Items(int Index) const {
        CheckIndex(Index, Count());
        return FList[Index].get();
    }

    void Delete(int Index) {
        CheckIndex(Index, Count());
        std::unique_ptr<T> Old = std::move(FList[Index]);
        FList.erase(FList.begin() + Index);
        if (Old) Notify(Old.get(), lnDeleted);
    }
    void Clear() {
        TOwnedArray<T> Old = std::move(FList);
        FList.clear();
        for (auto& Item : Old)
            if (Item) Notify(Item.get(), lnDeleted);
    }

protected:
    enum TListNotification : uint8_t { lnAdded, lnDeleted };
    // Called after an element enters the list and before a removed one is freed.
    virtual void Notify(T* Item, TListNotification Action) {
        (void)Item;
        (void)Action;
    }

    int DoAdd(std::unique_ptr<T> Item) {
        FList.push_back(std::move(Item));
        if (FList.back()) Notify(FList.back().get(), lnAdded);
        return Count() - 1;
    }
    void DoInsert(int Index, std::unique_ptr<T> Item) {
        CheckIndex(Index, Count() + 1);
        T* Added = Item.get();
        FList.insert(FList.begin() + Index, std::move(Item));
        if (Added) Notify(Added, lnAdded);
    }
    void DoSetItems(int Index, std::unique_ptr<T> Item) {
        CheckIndex(Index, Count());
        std::unique_ptr<T> Old = std::move(FList[Index]);
        FList[Index] = std::move(Item);
        if (Old) Notify(Old.get(), lnDeleted);
        if (FList[Index]) Notify(FList[Index].get(), lnAdded);
    }

    static void CheckIndex(int Index, int Limit) {
        if (Index < 0 || Index >= Limit) throw EListError(u"List index out of bounds (%d)", {Index});
    }

    TOwnedArray<T> FList;
};

// ---------------------------------------------------------------------------------------------
// TRecordListCore, TBaseRecordList
// ---------------------------------------------------------------------------------------------
// A record list that keeps no sum: its size is counted over its records when asked. The lists a
// sheet holds one of per row derive from it.
class TRecordListCore : public TBaseList<TBaseRecord> {
public:
    int Add(std::unique_ptr<TBaseRecord> aRecord) { return DoAdd(Checked(std::move(aRecord))); }
    void Insert(int Index, std::unique_ptr<TBaseRecord> aRecord) { DoInsert(Index, Checked(std::move(aRecord))); }
    void SetItems(int Index, std::unique_ptr<TBaseRecord> aRecord) { DoSetItems(Index, Checked(std::move(aRecord))); }

    // Appends a copy of every record of aList (none when aList is none), in order.
    void CopyFrom(const TRecordListCore* aList);

    int64_t TotalSize() const { return GetTotalSize(); }
    virtual int64_t GetTotalSize() const;
    // Writes every record in list order; empty elements are skipped.
    virtual void SaveToStream(TOle2File& DataStream) const;

protected:
    // Whether a record may enter this list (typed lists accept their own class only).
    virtual bool Accepts(const TBaseRecord& aRecord) const {
        (void)aRecord;
        return true;
    }

private:
    std::unique_ptr<TBaseRecord> Checked(std::unique_ptr<TBaseRecord> aRecord) const;
};

// A record list that keeps the sum of its records' sizes.
class TBaseRecordList : public TRecordListCore {
public:
    // Adds Delta to the cached size, for a record whose size changed while in the list.
    void AdaptSize(int Delta) { FTotalSize += Delta; }
    int64_t GetTotalSize() const override { return FTotalSize; }

protected:
    void Notify(TBaseRecord* Item, TListNotification Action) override;

    int64_t FTotalSize = 0;
};

// A record list whose elements are records of class T (or empty); Base is the list it extends.
template <class T, class Base = TBaseRecordList>
class TTypedRecordList : public Base {
public:
    int Add(std::unique_ptr<T> aRecord) { return Base::Add(std::move(aRecord)); }
    void Insert(int Index, std::unique_ptr<T> aRecord) { Base::Insert(Index, std::move(aRecord)); }
    void SetItems(int Index, std::unique_ptr<T> aRecord) { Base::SetItems(Index, std::move(aRecord)); }
    T* Items(int Index) const { return static_cast<T*>(Base::Items(Index)); }

protected:
    bool Accepts(const TBaseRecord& aRecord) const override { return dynamic_cast<const T*>(&aRecord) != nullptr; }
};

// ---------------------------------------------------------------------------------------------
// Records at a row and column, searchable by column
// ---------------------------------------------------------------------------------------------
class TBaseRowColRecordList : public TTypedRecordList<TBaseRowColRecord, TRecordListCore> {
    using Inherited = TTypedRecordList<TBaseRowColRecord, TRecordListCore>;

public:
    // Adding clears Sorted; inserting at a searched position keeps it.
    int Add(std::unique_ptr<TBaseRowColRecord> aRecord) {
        FList.SetTag(false);
        return Inherited::Add(std::move(aRecord));
    }

    // Kept in the element array's flag: a sheet holds one list per row.
    bool Sorted() const { return FList.Tag(); }
    // Sorts by column (when not sorted), then searches column aItem: true with the position of a
    // record in that column, else false with the position where one would be inserted.
    bool Find(int aItem, int& Index) { return Find(aItem, Index, aItem); }
    // The same, looking first at Guess and the position after it (where a reader walking the
    // columns in order finds the next one): O(1) when either is where the search would end.
    bool Find(int aItem, int& Index, int Guess);
    // Sorts by column (a stable sort) and sets Sorted.
    void Sort();

    void ArrangeCopyRowsAndCols(int RowOffset, int ColOffset);
    void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount, const TSheetInfo& SheetInfo);

    // Writes, in list order, every record inside CellRange.
    virtual void SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) const;
    // The sum of FixTotalSize of the records inside CellRange.
    virtual int64_t TotalRangeSize(const TXlsCellRange& CellRange, bool NeedsRecalc) const;};

// The cell records of one row. Runs of cells that can be joined are written as one multiple-cell
// record, so the size depends on neighbours and is computed on demand.
class TCellRecordList : public TTypedRecordList<TCellRecord, TBaseRowColRecordList> {
public:
    // A sheet holds one list per row: the lists share the records' blocks.
    static void* operator new(std::size_t Size) { return TakeCarvedMemory(Size); }
    static void operator delete(void* P, std::size_t Size) noexcept { FreeCarvedMemory(P, Size); }
    // Makes room for aCount cells in all; an empty list takes exactly that room from the blocks.
    void Reserve(int aCount) { FList.ReserveCarved(static_cast<size_t>(std::max(aCount, 0))); }

    // Every cell of the row, runs joined.
    void SaveToStream(TOle2File& DataStream) const override;
    void SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) const override;
    int64_t TotalRangeSize(const TXlsCellRange& CellRange, bool NeedsRecalc) const override;
    int64_t FixTotalSize(bool NeedsRecalc) const;
    int64_t GetTotalSize() const override;

protected:
    // Every record read into a row passes here: the cheap test of the record's kind.
    bool Accepts(const TBaseRecord& aRecord) const override {
        return const_cast<TBaseRecord&>(aRecord).AsCell() != nullptr;
    }

private:
    // The joining walk over CellRange: writes when DataStream is given, else returns the size.
    int64_t JoinWalk(TOle2File* DataStream, const TXlsCellRange& CellRange, bool NeedsRecalc) const;
};
