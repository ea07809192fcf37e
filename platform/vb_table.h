#pragma once
// Tables as the original declares them: lower bound 0 in every dimension,
// inclusive upper bounds, one to three dimensions, resized afresh (redim) or
// keeping the overlap of every dimension (redimPreserve). Every access is
// checked: an index outside the bounds raises run-time error 9, so numbers
// from files or the serial port can never reach past a table.

#include "platform/vb_error.h"

#include <array>
#include <cstddef>
#include <vector>

namespace vb {

template <class T, int Dims = 1>
class Table {
    static_assert(Dims >= 1 && Dims <= 3, "tables have one to three dimensions");

public:
    // A table that was never sized has no elements (every upper bound -1).
    Table() { upper_.fill(-1); }

    template <class... U>
    explicit Table(U... upper) { upper_.fill(-1); redim(upper...); }

    // Sizes afresh: every element gets the empty value of T.
    template <class... U>
    void redim(U... upper)
    {
        static_assert(sizeof...(U) == Dims, "redim needs one bound per dimension");
        std::array<int, Dims> ub{static_cast<int>(upper)...};
        checkBounds(ub);
        upper_ = ub;
        data_.assign(count(upper_), T{});
    }

    // Sizes keeping every element whose indexes lie in both the old and the
    // new ranges; new elements are empty.
    template <class... U>
    void redimPreserve(U... upper)
    {
        static_assert(sizeof...(U) == Dims, "redimPreserve needs one bound per dimension");
        std::array<int, Dims> ub{static_cast<int>(upper)...};
        checkBounds(ub);
        std::vector<T> fresh(count(ub), T{});
        std::array<int, Dims> keep;
        for (int d = 0; d < Dims; ++d)
            keep[d] = std::min(upper_[d], ub[d]);
        bool any = true;
        for (int d = 0; d < Dims; ++d)
            any = any && keep[d] >= 0;
        if (any) {
            std::array<int, Dims> idx{};
            for (;;) {
                fresh[offset(ub, idx)] = std::move(data_[offset(upper_, idx)]);
                int d = 0;
                while (d < Dims && ++idx[d] > keep[d]) {
                    idx[d] = 0;
                    ++d;
                }
                if (d == Dims)
                    break;
            }
        }
        upper_ = ub;
        data_ = std::move(fresh);
    }

    // Empties the table (the original's Erase of a dynamic array).
    void erase()
    {
        upper_.fill(-1);
        data_.clear();
    }

    template <class... I>
    T& operator()(I... index)
    {
        static_assert(sizeof...(I) == Dims, "one index per dimension");
        return data_[checkedOffset({static_cast<long long>(index)...})];
    }

    template <class... I>
    const T& operator()(I... index) const
    {
        static_assert(sizeof...(I) == Dims, "one index per dimension");
        return data_[checkedOffset({static_cast<long long>(index)...})];
    }

    // One-dimensional tables also read like arrays.
    T& operator[](long long i) requires(Dims == 1) { return (*this)(i); }
    const T& operator[](long long i) const requires(Dims == 1) { return (*this)(i); }

    // UBound(table, dimension) with dimension counted from 1 as the original does.
    int ubound(int dimension = 1) const
    {
        if (dimension < 1 || dimension > Dims)
            raise(errSubscript);
        return upper_[dimension - 1];
    }
    bool contains(long long i0) const requires(Dims == 1) { return i0 >= 0 && i0 <= upper_[0]; }
    bool isSized() const { return !data_.empty(); }
    std::size_t size() const { return data_.size(); }

    // Sets every element to one value (resets of whole tables).
    void fill(const T& value) { std::fill(data_.begin(), data_.end(), value); }

    bool operator==(const Table&) const = default;

    // Exchanges two tables without moving their elements (found by ADL).
    friend void swap(Table& a, Table& b) noexcept
    {
        a.upper_.swap(b.upper_);
        a.data_.swap(b.data_);
    }

private:
    static void checkBounds(const std::array<int, Dims>& ub)
    {
        for (int b : ub)
            if (b < -1)
                raise(errSubscript);
    }
    static std::size_t count(const std::array<int, Dims>& ub)
    {
        std::size_t n = 1;
        for (int b : ub)
            n *= static_cast<std::size_t>(b + 1);
        return n;
    }
    // First index varies fastest, as in the original's memory order.
    static std::size_t offset(const std::array<int, Dims>& ub, const std::array<int, Dims>& idx)
    {
        std::size_t off = 0;
        for (int d = Dims - 1; d >= 0; --d)
            off = off * static_cast<std::size_t>(ub[d] + 1) + static_cast<std::size_t>(idx[d]);
        return off;
    }
    std::size_t checkedOffset(const std::array<long long, Dims>& index) const
    {
        std::array<int, Dims> idx;
        for (int d = 0; d < Dims; ++d) {
            if (index[d] < 0 || index[d] > upper_[d])
                raise(errSubscript);
            idx[d] = static_cast<int>(index[d]);
        }
        return offset(upper_, idx);
    }

    std::array<int, Dims> upper_;
    std::vector<T> data_;
};

} // namespace vb
