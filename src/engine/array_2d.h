#pragma once
// A two-dimensional array with inclusive upper bounds on both axes (0 .. upper1,
// 0 .. upper2), re-dimensioned as a whole. Used for per-asset flag tables.
#include <cstddef>
#include <vector>

namespace rz {

template <typename T>
class Array2D {
public:
    Array2D() = default;

    // New bounds, every element reset to T{}.
    void Redim(int upper1, int upper2)
    {
        rows_ = upper1 < 0 ? 0 : upper1 + 1;
        cols_ = upper2 < 0 ? 0 : upper2 + 1;
        data_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_), T{});
    }

    int UBound1() const { return rows_ - 1; }
    int UBound2() const { return cols_ - 1; }
    bool Contains(int i, int j) const { return i >= 0 && i < rows_ && j >= 0 && j < cols_; }

    T &operator()(int i, int j) { return data_.at(index(i, j)); }
    const T &operator()(int i, int j) const { return data_.at(index(i, j)); }

    const std::vector<T> &Elements() const { return data_; }
    bool operator==(const Array2D &) const = default;

private:
    std::size_t index(int i, int j) const
    {
        if (!Contains(i, j)) return data_.size(); // at() throws std::out_of_range
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(j);
    }

    int rows_ = 0;
    int cols_ = 0;
    std::vector<T> data_;
};

} // namespace rz
