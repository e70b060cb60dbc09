#pragma once
// The runtime's basic types: UTF-16 strings, integer widths, sets and the UTF-8 edges.
#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

using String = std::u16string;
using WideString = std::u16string;
using UnicodeString = std::u16string;
using WideChar = char16_t;
using Char = char16_t;
using AnsiString = std::string;   // bytes, used only where a file format stores 8-bit text
using Byte = uint8_t;
using ShortInt = int8_t;
using Word = uint16_t;
using SmallInt = int16_t;
using LongWord = uint32_t;
using Cardinal = uint32_t;
using Integer = int32_t;
using LongInt = int32_t;
using Int64 = int64_t;
using UInt64 = uint64_t;
using NativeInt = intptr_t;
using NativeUInt = uintptr_t;
using Single = float;
using Double = double;
using Extended = long double;

// UTF-8 <-> UTF-16 at the edges (file names, the platform, test output). Invalid UTF-8 bytes
// become U+FFFD; unpaired surrogates become U+FFFD in UTF-8.
String Utf8ToString(std::string_view Text);
std::string StringToUtf8(const String& Text);
// Shorthand for tests and literals written in UTF-8.
inline String U(std::string_view Text) { return Utf8ToString(Text); }

// A set of enumeration values, as the runtime's `set of` types (at most 256 members).
template <typename E>
class Set {
    static_assert(std::is_enum_v<E>, "Set needs an enumeration");
    static constexpr size_t Bits = 256;
    static size_t Ix(E V) { return static_cast<size_t>(static_cast<std::underlying_type_t<E>>(V)); }
    std::bitset<Bits> FBits;

public:
    Set() = default;
    Set(std::initializer_list<E> Items) { for (E V : Items) FBits.set(Ix(V)); }

    Set& Include(E V) { FBits.set(Ix(V)); return *this; }
    Set& Exclude(E V) { FBits.reset(Ix(V)); return *this; }
    bool Contains(E V) const { return FBits.test(Ix(V)); }
    bool Empty() const { return FBits.none(); }
    size_t Count() const { return FBits.count(); }
    void Clear() { FBits.reset(); }

    Set& operator<<(E V) { return Include(V); }
    Set& operator>>(E V) { return Exclude(V); }
    Set operator+(const Set& O) const { Set R; R.FBits = FBits | O.FBits; return R; }
    Set operator*(const Set& O) const { Set R; R.FBits = FBits & O.FBits; return R; }
    Set operator-(const Set& O) const { Set R; R.FBits = FBits & ~O.FBits; return R; }
    Set& operator+=(const Set& O) { FBits |= O.FBits; return *this; }
    Set& operator*=(const Set& O) { FBits &= O.FBits; return *this; }
    Set& operator-=(const Set& O) { FBits &= ~O.FBits; return *this; }
    bool operator==(const Set& O) const { return FBits == O.FBits; }
    bool operator!=(const Set& O) const { return FBits != O.FBits; }
    // true when every member of this set is in O (the runtime's `<=`)
    bool operator<=(const Set& O) const { return (FBits & ~O.FBits).none(); }

    // The low 64 members as bits, the layout streams store small sets in.
    uint64_t ToBits() const {
        uint64_t R = 0;
        for (size_t I = 0; I < 64; ++I) if (FBits.test(I)) R |= uint64_t(1) << I;
        return R;
    }
    static Set FromBits(uint64_t Bits) {
        Set R;
        for (size_t I = 0; I < 64; ++I) if (Bits & (uint64_t(1) << I)) R.FBits.set(I);
        return R;
    }
};
