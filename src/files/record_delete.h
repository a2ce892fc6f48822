#pragma once
// Deleting a saved assessment for good: its Vadid2020 row and every row
// carrying its number in the continuation, business-schedule and
// capital-gains tables and in the twenty itemised tables, in one
// transaction with the number bound. The Temp twins, which hold the open
// assessment's working rows, keep their rows.
#include "platform/db/database.h"
#include "records/record_identity.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace rz::files {

inline constexpr const char *kDeleteQuestion = "ARE YOU SURE YOU WANT TO DELETE THIS FILE !";
inline constexpr const char *kDeleteQuestionTitle = "Confirm Delete !";
inline constexpr const char *kDeleteFailedText = "The assessment could not be deleted.";
inline constexpr const char *kDeleteFailedTitle = "Delete Failed !";

// Vadid2020Cont, PropRentDetails, CGTDetails.
const QStringList &RecordChildTables();
// The twenty stored itemised tables, in the order the row store keeps them.
const QStringList &ItemisedTables();

// Deletes record n's rows of the twenty itemised tables, on the caller's
// database and inside its transaction.
void DeleteItemisedRows(db::Database &db, double n);

// Deletes record n whole in one transaction on the given database. When n
// is the open assessment's own record (gDCLNO), that assessment stays open
// as a new, unsaved one: its Temp rows are re-keyed 999999 in the same
// transaction, then gDCLNO 0, gAssessmentLoaded, gAssessmentSaved and
// gSaveAsNew 0, gDataChanged 1 and gLoadedDCLNO 999999, so the next Save
// inserts it with its itemised rows. Deleting another record changes
// nothing in memory.
//
// `listed` is who record n was when the user picked it: a record that now
// names someone else (the database replaced or changed outside the program)
// is not deleted (3197).
//
// A failure (among them a record that is no longer there, 3021) is thrown
// as a DbError after everything was rolled back; memory is then unchanged.
void DeleteSavedAssessment(db::Database &db, double n, const records::RecordIdentity &listed);

// For tests: called inside the transaction after each table's rows went,
// with the table's name; a throw there fails the delete at that point.
void SetDeleteStepProbe(std::function<void(const QString &table)> probe);

} // namespace rz::files
