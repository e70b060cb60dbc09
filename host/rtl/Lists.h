#pragma once
// TList, the list of untyped pointers, and TObjectList, the list that owns its objects.
// Index errors raise EListError "List index out of bounds (%d)" with the offending index.
#include <functional>
#include <vector>
#include "host/rtl/ClassesBase.h"

enum TListNotification : uint8_t { lnAdded, lnExtracted, lnDeleted };

// Compare(Item1, Item2): < 0, 0 or > 0.
using TListSortCompare = std::function<int(void* Item1, void* Item2)>;

class TList : public TObject {
public:
    TList() = default;
    ~TList() override;

    // Appends Item; returns its index.
    int Add(void* Item);
    // Inserts before Index (0..Count).
    void Insert(int Index, void* Item);
    void Delete(int Index);
    // Deletes the first occurrence of Item; returns its former index or -1.
    int Remove(void* Item);
    // Takes the first occurrence of Item out without the deletion notice; Item or nullptr.
    void* Extract(void* Item);
    int IndexOf(void* Item) const;
    void Exchange(int Index1, int Index2);
    // Moves the item at CurIndex to NewIndex, without notifications.
    void Move(int CurIndex, int NewIndex);
    // Deletes every nullptr item.
    void Pack();
    void Clear();
    // The runtime's quicksort: equal items may change order.
    void Sort(const TListSortCompare& Compare);

    int Count() const { return FCount; }
    // Grows with nullptr items or deletes items from the end.
    void SetCount(int NewCount);
    int Capacity() const { return static_cast<int>(FList.size()); }
    // EListError "List capacity out of bounds (%d)" below Count.
    void SetCapacity(int NewCapacity);
    void* Items(int Index) const;
    void SetItems(int Index, void* Item);
    void* First() const { return Items(0); }
    void* Last() const { return Items(FCount - 1); }
    // Grows the capacity when the list is full; returns the list.
    TList* Expand();
    void** List() { return FList.data(); }

protected:
    // Told of each non-nil item that enters the list, leaves it by Extract, or is deleted.
    virtual void Notify(void* Ptr, TListNotification Action) { (void)Ptr; (void)Action; }
    virtual void Grow();
    [[noreturn]] static void Error(const char16_t* Msg, int Data);

private:
    std::vector<void*> FList;   // size() is the capacity
    int FCount = 0;
};

// A list of objects that deletes an object when it is deleted from the list (OwnsObjects, the
// default), but not when it is extracted.
class TObjectList : public TList {
public:
    explicit TObjectList(bool AOwnsObjects = true) : FOwnsObjects(AOwnsObjects) {}
    ~TObjectList() override;

    int Add(TObject* AObject) { return TList::Add(AObject); }
    void Insert(int Index, TObject* AObject) { TList::Insert(Index, AObject); }
    int Remove(TObject* AObject) { return TList::Remove(AObject); }
    TObject* Extract(TObject* Item) { return static_cast<TObject*>(TList::Extract(Item)); }
    int IndexOf(TObject* AObject) const { return TList::IndexOf(AObject); }
    TObject* Items(int Index) const { return static_cast<TObject*>(TList::Items(Index)); }
    void SetItems(int Index, TObject* AObject) { TList::SetItems(Index, AObject); }
    TObject* First() const { return static_cast<TObject*>(TList::First()); }
    TObject* Last() const { return static_cast<TObject*>(TList::Last()); }
    // Index of the first object from AStartAt of class AClass (exactly, or a descendant), or -1.
    int FindInstanceOf(TClass AClass, bool AExact = true, int AStartAt = 0) const;

    bool OwnsObjects() const { return FOwnsObjects; }
    void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }

protected:
    void Notify(void* Ptr, TListNotification Action) override;

private:
    bool FOwnsObjects;
};

// Typed views: the same lists, with the item type spelled out.
template <class T>
class TListOf : public TList {
public:
    int Add(T* Item) { return TList::Add(Item); }
    void Insert(int Index, T* Item) { TList::Insert(Index, Item); }
    int Remove(T* Item) { return TList::Remove(Item); }
    T* Extract(T* Item) { return static_cast<T*>(TList::Extract(Item)); }
    int IndexOf(T* Item) const { return TList::IndexOf(Item); }
    T* Items(int Index) const { return static_cast<T*>(TList::Items(Index)); }
    void SetItems(int Index, T* Item) { TList::SetItems(Index, Item); }
    T* First() const { return static_cast<T*>(TList::First()); }
    T* Last() const { return static_cast<T*>(TList::Last()); }
};

template <class T>
class TObjectListOf : public TObjectList {
public:
    explicit TObjectListOf(bool AOwnsObjects = true) : TObjectList(AOwnsObjects) {}
    int Add(T* Item) { return TObjectList::Add(Item); }
    void Insert(int Index, T* Item) { TObjectList::Insert(Index, Item); }
    int Remove(T* Item) { return TObjectList::Remove(Item); }
    T* Extract(T* Item) { return static_cast<T*>(TObjectList::Extract(Item)); }
    int IndexOf(T* Item) const { return TObjectList::IndexOf(Item); }
    T* Items(int Index) const { return static_cast<T*>(TObjectList::Items(Index)); }
    void SetItems(int Index, T* Item) { TObjectList::SetItems(Index, Item); }
    T* First() const { return static_cast<T*>(TObjectList::First()); }
    T* Last() const { return static_cast<T*>(TObjectList::Last()); }
};
