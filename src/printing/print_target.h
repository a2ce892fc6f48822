#pragma once
// Where printouts go and which database they are filled in.
#include <QString>
#include <cstdint>

// The print target (rz::g.gPrintDirect: 1 straight to the printer, 0 a
// preview) and the print database's path (rz::g.gPrintDbPath) are assessment
// variables; only the two target buttons of a print panel set the first.

namespace rz {

inline constexpr const char *kPrintDbFileName = "CRYSPRIN.mdb";
// What every preview title ends with: the export button is the suitcase.
inline constexpr const char *kPreviewTitleTail =
    " - To export printout click on the suitcase button or goto program Help";

// rz::g.gPrintDbPath, or the file beside the program while start-up has not set it.
QString PrintDbPath();

} // namespace rz
