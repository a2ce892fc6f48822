#pragma once
// The four tables of a stored assessment as data: for each column, in the
// order the writers fill it, where its value lives in memory (a variable, or
// an element of an item array), how a save writes it and how a load reads
// it back. The row writers and readers (record_rows.h) walk these maps, so
// every column is spelled once.
#include "engine/assessment_variables.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <variant>
#include <vector>

namespace rz::records {

using AV = AssessmentVariables;

// A variable of the assessment, or an element of one of its item arrays
// (element k of a vector; element (0, k) of a flag table).
using Target = std::variant<std::monostate, QString AV::*, std::int16_t AV::*, double AV::*, QVariant AV::*,
                            std::vector<QString> AV::*, std::vector<double> AV::*,
                            std::vector<std::int16_t> AV::*, std::vector<QVariant> AV::*,
                            Array2D<std::int16_t> AV::*>;

enum class SaveRule {
    Unchanged,        // the value as it is
    PersonalDate,     // -693959 (an emptied date edit) goes in as -36522
    CarryOverCapGain, // the value when below 0, else 0
    Zero,             // always 0
    EmptyValue,       // always an empty value (Null)
    InsertOnly,       // the value on insert; an update leaves the stored one
    InsertOnlyZero,   // 0 on insert; an update leaves the stored one
    RecordNumber,     // the record's number, on insert only
    ItemNumber,       // the item's number, 1 .. count
};

enum class LoadRule {
    Text,      // as text; Null gives nullText
    Integer,   // as a 16-bit integer; Null gives nullNumber
    Number,    // as a Double; Null gives nullNumber
    AsStored,  // the stored value unconverted, Null kept
    NotLoaded, // the load leaves the variable alone
    LocalAsset // a 16-bit integer where 0 means 1 (local); Null leaves the cleared 0
};

struct ColumnRule {
    const char *column;
    Target variable;
    SaveRule save = SaveRule::Unchanged;
    LoadRule load = LoadRule::NotLoaded;
    double nullNumber = 0;       // what a Null loads as (Integer, Number)
    const char *nullText = "";   // what a Null loads as (Text)
    bool nullKeeps = false;      // a Null leaves the variable as it is
    bool perRecord = false;      // item tables: the same on every row, read from the first
};

using ColumnMap = std::vector<ColumnRule>;

// `Vadid2020`: the main row.
const ColumnMap &MainRowColumns();
// `PropRentDetails`: one row per business-schedule entry.
const ColumnMap &LBTRowColumns();
// `CGTDetails`: one row per capital-gains asset.
const ColumnMap &AssetRowColumns();
// `Vadid2020Cont`: the continuation row.
const ColumnMap &ContinuationRowColumns();

// The column of an item table that repeats the item count.
inline constexpr const char *kLBTCountColumn = "MaxNum";
inline constexpr const char *kAssetCountColumn = "CGTMaxNum";
inline constexpr const char *kAssetNumberColumn = "CGTAssetNum";

} // namespace rz::records
