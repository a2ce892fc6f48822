#pragma once
// The twenty itemised tables and their Temp twins, in the order the row
// store handles them, with the columns every copy carries ("In Use" never).
#include <span>

namespace rz::schema {

struct ItemisePair {
    const char *stored;
    const char *temp;
    std::span<const char *const> columns;
};

std::span<const ItemisePair> ItemisePairs();

} // namespace rz::schema
