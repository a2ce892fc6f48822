#pragma once
// The main database's tables, columns and indexes written as data, so that
// one routine builds a new file and completes an older one from the same list.
#include <span>

namespace rz::schema {

// Column type codes, numbered as the database routines take them.
inline constexpr int kBoolean = 1;
inline constexpr int kInteger = 3;
inline constexpr int kDouble = 7;
inline constexpr int kDateTime = 8;
inline constexpr int kText = 10;
inline constexpr int kMemo = 12;

// Column flags: a default value with the column required, or a drop.
inline constexpr int kPlain = 0;
inline constexpr int kDefaultZero = 11;
inline constexpr int kDefault3902 = 13;
inline constexpr int kDefault4216 = 17;
inline constexpr int kDefault4222 = 20;
inline constexpr int kDefault192 = 21;
inline constexpr int kDefault4228 = 22;
inline constexpr int kDefault4113 = 23;
inline constexpr int kDrop = 44;

// One AddField call: the column to add (or, with kDrop, to remove).
struct FieldSpec {
    const char *name;
    int type;
    int size;
    int flag;
};

// One CreateIndex call; fields are comma-separated without spaces.
struct IndexSpec {
    const char *name;
    const char *fields;
    bool primary = false;
    bool unique = false;
};

// One CreateTable call with the field and index calls that follow it.
// The leading "In Use" column comes from CreateTable itself; it appears in
// fields only for the tables whose build asks for it again.
struct TableSpec {
    const char *name;
    std::span<const FieldSpec> fields;
    std::span<const IndexSpec> indexes;
};

// The 47 tables MAKENEWDB builds, in its order.
std::span<const TableSpec> MainTables();
// The REIT pair MAKENEWDB_EXTENDED adds after them.
std::span<const TableSpec> MainExtendedTables();
// The settings database's UnitTrusts table.
const TableSpec &UnitTrustsTable();

} // namespace rz::schema
