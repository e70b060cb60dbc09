#pragma once
// The id-to-class table of a record family, the one registration mechanism of the engine's
// record families (BIFF records, drawing records).
//
// One slot per key, read without a lock, since every record read looks its class up; changes are
// made under a lock. The family's own classes are set once (SetOwn) and come back when a
// registration is undone by registering none. The table is constant-initialised: its slots take
// memory only where a class is registered.
#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>

template <class TClass, size_t KeyCount>
class TRecordClassTable {
public:
    constexpr TRecordClassTable() = default;
    TRecordClassTable(const TRecordClassTable&) = delete;
    TRecordClassTable& operator=(const TRecordClassTable&) = delete;

    // The class registered for Key, or none.
    TClass Find(size_t Key) const { return Key < KeyCount ? FSlots[Key].load(std::memory_order_acquire) : nullptr; }

    // Registers aClass for Key (none restores the family's own class) and returns what was
    // registered before. Keys outside the table register nothing.
    TClass Register(size_t Key, TClass aClass) {
        if (Key >= KeyCount) return nullptr;
        std::lock_guard<std::mutex> Guard(FLock);
        const TClass Previous = FSlots[Key].load(std::memory_order_relaxed);
        FSlots[Key].store(aClass ? aClass : FOwn[Key], std::memory_order_release);
        return Previous;
    }

    // Makes aClass the family's own class for Key, and registers it.
    void SetOwn(size_t Key, TClass aClass) {
        if (Key >= KeyCount) return;
        std::lock_guard<std::mutex> Guard(FLock);
        FOwn[Key] = aClass;
        FSlots[Key].store(aClass, std::memory_order_release);
    }

private:
    std::mutex FLock;
    std::array<std::atomic<TClass>, KeyCount> FSlots{};
    std::array<TClass, KeyCount> FOwn{};
};
