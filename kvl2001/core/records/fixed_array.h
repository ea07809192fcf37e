#pragma once
// A small fixed array inside a record with the bounds the record declares
// (SpezLok(1..5), AuslKont(1..4), Kontakte(1..5)). Indexing is checked like
// every table: an index outside the bounds raises run-time error 9, so a value
// from a file can never reach past the array.

#include "platform/vb_error.h"

#include <array>

namespace kvl {

template <class T, int Lo, int Hi>
struct FixedArray {
    static_assert(Lo <= Hi, "a fixed array has at least one element");
    static constexpr int lower = Lo;
    static constexpr int upper = Hi;

    std::array<T, Hi - Lo + 1> items{};

    T& operator()(long long i)
    {
        if (i < Lo || i > Hi)
            vb::raise(vb::errSubscript);
        return items[static_cast<std::size_t>(i - Lo)];
    }
    const T& operator()(long long i) const
    {
        if (i < Lo || i > Hi)
            vb::raise(vb::errSubscript);
        return items[static_cast<std::size_t>(i - Lo)];
    }
    void fill(const T& value) { items.fill(value); }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    bool operator==(const FixedArray&) const = default;
};

} // namespace kvl
