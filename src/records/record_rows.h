#pragma once
// Moving one stored assessment's rows between the assessment variables and
// the four record tables, by walking the column maps (record_columns.h).
//
// The writers run on the caller's open database, inside its transaction;
// every value goes in converted to its column's type, and one that does not
// fit (a text longer than its column, a number outside a 16-bit column) is
// thrown as a DbError, like any database failure.
//
// The readers take rows already fetched (the staging of a load) and never
// fail: a Null or a value that cannot be converted leaves the variable as
// the reset gave it (an item's element as the re-dimensioning cleared it),
// except where the maps give a Null a value of its own.
#include "engine/assessment_variables.h"

#include <QList>
#include <QSqlRecord>

#include <optional>

namespace rz::db { class Database; }

namespace rz::records {

enum class WriteMode {
    Insert, // a new row: every column, the record number among them
    Update, // the stored row: the insert-only columns keep their values
};

// The main row of `record`: a new row (Insert), or the record's first row
// rewritten in place (Update; 3021 when the record has no main row).
void WriteMainRow(db::Database &db, WriteMode mode, double record, const AssessmentVariables &v);
// One row per business entry 1 .. gPropMaxNum, in entry order.
void WriteLBTRows(db::Database &db, double record, const AssessmentVariables &v);
// One row per capital-gains asset 1 .. gCGTMaxNum, in asset order.
void WriteAssetRows(db::Database &db, double record, const AssessmentVariables &v);
// The one continuation row.
void WriteContinuationRow(db::Database &db, double record, const AssessmentVariables &v);

// Reads the main row into v (gDCLNO among it) and marks the assessment
// period as set, so the computation keeps the stored one.
void ReadMainRow(const QSqlRecord &row, AssessmentVariables &v);
// The record's entries, in order; none leaves the count and the arrays as
// they are. The count is the first row's: entries beyond the rows there are
// come back empty (numbers 0, texts empty).
void ReadLBTRows(const QList<QSqlRecord> &rows, AssessmentVariables &v);
// The record's assets, in asset order; none leaves them as they are.
void ReadAssetRows(const QList<QSqlRecord> &rows, AssessmentVariables &v);
// The continuation row when the record has one (its four repeated amounts
// replace the main row's), then the net foreign business income.
void ReadContinuationRow(const std::optional<QSqlRecord> &row, AssessmentVariables &v);

// ---- fetching a record's rows (the staging of a load) ----
// The first main row of `record`, if any.
std::optional<QSqlRecord> FetchMainRow(db::Database &db, double record);
// The record's own rows of an item table, in the order given, at most as
// many as the first row's count column says (and at most `limit`).
QList<QSqlRecord> FetchItemRows(db::Database &db, const QString &table, const QString &countColumn,
                                const QString &orderBy, double record, int limit);
std::optional<QSqlRecord> FetchContinuationRow(db::Database &db, double record);

// The most assets a record holds: the itemised-cost flag tables end there.
inline constexpr int kMaxAssets = 500;
// The most business entries: their count is a 16-bit integer.
inline constexpr int kHighestItemCount = 32767;

} // namespace rz::records
