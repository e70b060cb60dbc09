#pragma once
// The element array of the record lists: owning pointers with their count and capacity in 16
// bytes. A sheet holds one list per row, so the array is kept small: the capacity shares its word
// with two flags, one telling where the memory came from and one free for the owner's use (it stays
// with the array object when the elements move to another).
//
// The memory comes from the heap, growing like a vector's; ReserveCarved sizes an empty array
// exactly from carved memory (host/rtl/HeapMemory.h), without the heap's header and slack.
// A carved array that has to grow moves to the heap.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include "host/rtl/HeapMemory.h"

template <class T>
class TOwnedArray {
public:
    using value_type = std::unique_ptr<T>;
    using iterator = value_type*;
    using const_iterator = const value_type*;

    TOwnedArray() noexcept : FCapacity(0), FCarved(0), FTag(0) {}
    TOwnedArray(const TOwnedArray&) = delete;
    TOwnedArray& operator=(const TOwnedArray&) = delete;
    TOwnedArray(TOwnedArray&& Other) noexcept : TOwnedArray() { TakeFrom(Other); }
    TOwnedArray& operator=(TOwnedArray&& Other) noexcept {
        if (this != &Other) {
            Release();
            TakeFrom(Other);
        }
        return *this;
    }
    ~TOwnedArray() { Release(); }

    std::size_t size() const noexcept { return FCount; }
    bool empty() const noexcept { return FCount == 0; }
    std::size_t capacity() const noexcept { return FCapacity; }
    value_type& operator[](std::size_t I) noexcept { return FData[I]; }
    const value_type& operator[](std::size_t I) const noexcept { return FData[I]; }
    iterator begin() noexcept { return FData; }
    iterator end() noexcept { return FData + FCount; }
    const_iterator begin() const noexcept { return FData; }
    const_iterator end() const noexcept { return FData + FCount; }
    value_type& back() noexcept { return FData[FCount - 1]; }
    const value_type& back() const noexcept { return FData[FCount - 1]; }

    void reserve(std::size_t aCapacity) {
        if (aCapacity > FCapacity) MoveTo(aCapacity, false);
    }
    // Sizes an empty array for exactly aCapacity elements from the record blocks; an array that
    // holds elements or memory already reserves as usual.
    void ReserveCarved(std::size_t aCapacity) {
        if (FCapacity == 0 && aCapacity > 0) MoveTo(aCapacity, true);
        else reserve(aCapacity);
    }

    void push_back(value_type&& Item) {
        if (FCount == FCapacity) MoveTo(Grown(), false);
        new (FData + FCount) value_type(std::move(Item));
        ++FCount;
    }
    iterator insert(const_iterator Pos, value_type&& Item) {
        const std::size_t At = static_cast<std::size_t>(Pos - FData);
        value_type Held = std::move(Item);   // Item may live in this array
        if (FCount == FCapacity) MoveTo(Grown(), false);
        new (FData + FCount) value_type();
        for (std::size_t I = FCount; I > At; --I) FData[I] = std::move(FData[I - 1]);
        FData[At] = std::move(Held);
        ++FCount;
        return FData + At;
    }
    iterator erase(const_iterator Pos) {
        const std::size_t At = static_cast<std::size_t>(Pos - FData);
        for (std::size_t I = At + 1; I < FCount; ++I) FData[I - 1] = std::move(FData[I]);
        pop_back();
        return FData + At;
    }
    void pop_back() noexcept {
        --FCount;
        FData[FCount].~value_type();
    }
    // Frees the elements in order; the memory stays.
    void clear() noexcept {
        for (std::size_t I = 0; I < FCount; ++I) FData[I].~value_type();
        FCount = 0;
    }

    // The owner's flag.
    bool Tag() const noexcept { return FTag; }
    void SetTag(bool Value) noexcept { FTag = Value; }

private:
    static constexpr std::size_t MaxCapacity = (std::size_t(1) << 30) - 1;

    std::size_t Grown() const {
        if (FCapacity >= MaxCapacity) throw std::bad_alloc();
        return FCapacity == 0 ? 1 : std::min(std::size_t(FCapacity) * 2, MaxCapacity);
    }
    void MoveTo(std::size_t aCapacity, bool Carved) {
        if (aCapacity > MaxCapacity) throw std::bad_alloc();
        const std::size_t Bytes = aCapacity * sizeof(value_type);
        auto* New = static_cast<value_type*>(Carved ? TakeCarvedMemory(Bytes) : ::operator new(Bytes));
        for (std::size_t I = 0; I < FCount; ++I) {
            new (New + I) value_type(std::move(FData[I]));
            FData[I].~value_type();
        }
        FreeMemory();
        FData = New;
        FCapacity = static_cast<uint32_t>(aCapacity);
        FCarved = Carved;
    }
    void FreeMemory() noexcept {
        if (!FData) return;
        if (FCarved) FreeCarvedMemory(FData, std::size_t(FCapacity) * sizeof(value_type));
        else ::operator delete(FData);
        FData = nullptr;
        FCapacity = 0;
        FCarved = 0;
    }
    void Release() noexcept {
        clear();
        FreeMemory();
    }
    void TakeFrom(TOwnedArray& Other) noexcept {
        FData = std::exchange(Other.FData, nullptr);
        FCount = std::exchange(Other.FCount, 0);
        FCapacity = Other.FCapacity;
        FCarved = Other.FCarved;
        Other.FCapacity = 0;
        Other.FCarved = 0;
    }

    value_type* FData = nullptr;
    uint32_t FCount = 0;
    uint32_t FCapacity : 30;
    uint32_t FCarved : 1;
    uint32_t FTag : 1;
};
