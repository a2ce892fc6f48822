#pragma once
// The two record imports: a record of last year's assessments file, or a
// deceased person's record of the sister product's file, becomes a new,
// unsaved assessment. The columns each import carries, and how, stand as
// data (ImportMap); the copy into the assessment is one routine for both.
//
// Order: the record is read whole first (nothing changes when that fails);
// then an open itemise or capital-gains window is committed, the Temp
// itemise tables are emptied and the record's cost rows (and the sister's
// trust rows) written under 999999 in one transaction; then the assessment
// is reset and filled, recomputed, the data windows unloaded, and the state
// of an imported, unsaved assessment set. What could not be read is named
// in one message after the import.
#include "engine/assessment_variables.h"
#include "import/import_source.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <variant>
#include <vector>

namespace rz::import {

using AV = AssessmentVariables;

// How a column is taken into its variable.
enum class Take {
    Text,         // text; Null gives empty text
    Number,       // a Double; Null keeps the reset value
    NumberOrZero, // a Double; Null gives 0
    Negated,      // a Double times -1; Null keeps the reset value
    Int16,        // a 16-bit integer; Null keeps the reset value
    Date,         // a date serial as stored; Null gives no value
};

using VarTarget = std::variant<QString AV::*, double AV::*, std::int16_t AV::*, QVariant AV::*>;

struct MapRow {
    const char *column;
    VarTarget target;
    Take take;
};
using ImportMap = std::vector<MapRow>;

// The main-row and continuation maps of each import, in reading order.
const ImportMap &MainRowMap(SourceKind kind);
const ImportMap &ContinuationMap(SourceKind kind);

// The most assets an assessment holds (the calculator's limit).
inline constexpr int kMaxImportedAssets = 500;

// The windows whose CLEARLOAD runs the import.
QString CarrierWindow(SourceKind kind);

struct ImportResult {
    bool done = false;
    QStringList notes; // what could not be read, already shown to the user
};

// Reads record dclno of the source and, when it could be read, makes it
// the assessment in memory. A record gone from the source, or a table that
// cannot be read, is told to the user and changes nothing. A record with
// more unsold assets than an assessment holds is imported with the first
// ones only when the user says Yes to the question asked before anything
// changes; No changes nothing.
ImportResult ImportRecord(ImportSource &source, double dclno);

// The second half alone, for a record already read.
ImportResult ApplyStagedRecord(SourceKind kind, const StagedRecord &staged);

} // namespace rz::import
