#pragma once
// Reading a stored record back into the assessment in memory.
#include <QString>

namespace rz::records {

inline constexpr const char *kLoadFailedTitle = "Assessment Not Loaded !";

// Loads record dclno: reads its main row, business entries, assets and
// continuation row while nothing in memory changes; then commits an open
// itemise or capital-gains window, replaces the Temp itemised rows by the
// record's in one transaction, resets the assessment and fills it from what
// was read, and recomputes it with the business schedule and the
// capital-gains totals. Afterwards gSelDCLNO, gDCLNO and gLoadedDCLNO are
// dclno, gAssessmentLoaded and gDataChanged 1, and the record's identity as
// read is remembered for the next save to check.
//
// A missing record, or a table that cannot be read, is told to the user and
// gives false with the assessment, its Temp rows and the windows as they
// were. Windows are the caller's: it closes the data windows and shows
// Personal Details after a successful load.
bool LoadSavedAssessment(double dclno);

} // namespace rz::records
