#pragma once
// Our own versions of the functions the programs took from the closed
// utility library RARE32.DLL: a file test, the Windows version, bits of byte
// strings, a number as binary digits, and the keyed sort of a table.

#include "platform/vb_table.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <bit>
#include <limits>
#include <concepts>
#include <cstdint>
#include <functional>
#include <vector>

namespace vb {

// Not 0 when a file of this name exists (folders do not count), 0 when not.
// The name is found in any case (see file_case.h); mapping a stored path's
// separators to this system is the caller's business.
int32_t Exist(const QString& path);

// The Windows version number as the library reported it. The programs only
// print it and compare it with 498 (help needs at least that); there is no
// Windows underneath, so a fixed 501 keeps every feature that asks on.
int32_t WinVer();

// Bit n of a byte string, counted from 0 = the most significant bit of the
// first byte: 1 or 0. A bit beyond the string raises error 9, so a contact
// number from the serial port can never reach outside a feedback image.
int16_t GetBit(const QByteArray& bytes, long long n);
// Sets bit n (same numbering) to 1 when value is not 0, to 0 when it is.
void SetBit(QByteArray& bytes, long long n, long long value);

// A 16-bit value as 16 digits "0"/"1", most significant first. Negative
// values show their two's complement; only the low 16 bits count.
QString Num2Bin(long long value);

// ---- Keyed sort -----------------------------------------------------------
// The library sorted the entries 1..count of an array by a table of keys,
// each naming a field of the entry, its type and its order; the caller first
// described the array and the key table with fnAV. Here the array is a table
// and a key is a typed field (a member pointer, so the field's type is the
// key's type) with its order.

enum class SortOrder { Ascending, Descending };
inline constexpr SortOrder Ascending = SortOrder::Ascending;
inline constexpr SortOrder Descending = SortOrder::Descending;

template <class T>
struct SortKey {
    std::function<long long(const T&)> field;
    SortOrder order = Ascending;
};

// One key: an integer field of the entry (16- or 32-bit, ...) and its order.
template <class T, std::integral F>
SortKey<T> sortKey(F T::*field, SortOrder order = Ascending)
{
    return {[field](const T& entry) { return static_cast<long long>(entry.*field); }, order};
}

// One key: a floating-point field (the library's coordinate type). The value
// is mapped to an integer of the same order, so -1.5 < 0 < 0.25 < 40.
template <class T, std::floating_point F>
SortKey<T> sortKey(F T::*field, SortOrder order = Ascending)
{
    return {[field](const T& entry) {
                const double v = static_cast<double>(entry.*field);
                const auto bits = std::bit_cast<long long>(v == 0.0 ? 0.0 : v);
                return bits < 0 ? std::numeric_limits<long long>::min() - bits - 1 : bits;
            },
            order};
}

// The description of an array that KeySort works on.
template <class T>
struct ArrayDescription {
    Table<T>* table;
};

template <class T>
ArrayDescription<T> fnAV(Table<T>& table)
{
    return {&table};
}

// Puts the entries 1..count in the order of the keys, the first key ruling.
// Entries whose keys are all equal keep their order (the sort is stable).
// Entry 0 and the entries after count do not move; a count below 2 leaves the
// table as it is; a count beyond the table raises error 9.
template <class T>
void KeySort(ArrayDescription<T> array, long long count, const std::vector<SortKey<T>>& keys)
{
    Table<T>& table = *array.table;
    if (count < 2)
        return;
    if (count > table.ubound())
        raise(errSubscript);
    // Each key is read once per entry, and a descending key is stored
    // inverted (~v keeps the order reversed without overflow), so entries
    // compare by a plain run of integers and only indices move while sorting.
    const std::size_t n = static_cast<std::size_t>(count);
    const std::size_t k = keys.size();
    std::vector<long long> keyValues(n * k);
    for (std::size_t i = 0; i < n; ++i) {
        const T& entry = table[static_cast<long long>(i) + 1];
        for (std::size_t j = 0; j < k; ++j) {
            const long long v = keys[j].field(entry);
            keyValues[i * k + j] = keys[j].order == Ascending ? v : ~v;
        }
    }
    const auto less = [&](std::uint32_t a, std::uint32_t b) {
        return std::lexicographical_compare(keyValues.begin() + a * k, keyValues.begin() + (a + 1) * k,
                                            keyValues.begin() + b * k, keyValues.begin() + (b + 1) * k);
    };
    std::vector<std::uint32_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = static_cast<std::uint32_t>(i);
    // A table saved before is mostly in order already: nothing moves then.
    if (std::is_sorted(order.begin(), order.end(), less))
        return;
    std::stable_sort(order.begin(), order.end(), less);
    std::vector<T> entries;
    entries.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        entries.push_back(std::move(table[static_cast<long long>(order[i]) + 1]));
    for (std::size_t i = 0; i < n; ++i)
        table[static_cast<long long>(i) + 1] = std::move(entries[i]);
}

} // namespace vb
