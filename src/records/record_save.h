#pragma once
// Storing the assessment in memory: as a new record (SAVESUB) or over its
// own record (UpdateSavedAssessment). Each writes the main row, the business
// entries, the assets, the continuation row and the itemised rows in one
// transaction, so a record is either stored whole or not touched at all.
//
// An update writes over its record, and Save As takes the working rows filed
// under the old number, only while that record is still the one loaded or
// last saved (record_identity.h); otherwise the save fails (3197) with
// nothing written. Each save remembers who the record it wrote now is.
//
// Both return false after the no-surname message (nothing written, nothing
// changed) and true when the record was written. Any other failure (the
// database, a text longer than its column, the record-number limit) is
// thrown as rz::db::DbError after everything was rolled back: the database,
// the Temp itemised rows and every variable are then as they were.
#include <functional>

namespace rz::records {

inline constexpr const char *kNoSurnameText = "To save a file a surname is required !";
inline constexpr const char *kNoSurnameTitle = "No Surname !";

// Record numbers are 16-bit: the highest a new record can get.
inline constexpr int kHighestRecordNumber = 32767;

// After a save started by New (gNewAfterSave = 1) the save ends with
// newUnload, the frame's new-assessment routine.
bool SAVESUB(const std::function<void()> &newUnload = {});
bool UpdateSavedAssessment(const std::function<void()> &newUnload = {});

// For tests: called inside the save's transaction after each step ("main
// row", "entries", "assets", "continuation row", "itemised rows"); a throw
// there fails the save at that point.
void SetSaveStepProbe(std::function<void(const char *step)> probe);

} // namespace rz::records
