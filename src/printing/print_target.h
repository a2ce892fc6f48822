#pragma once
// Where printouts go and which database they are filled in.
#include <QString>
#include <cstdint>

// 1 sends the next report straight to the printer, 0 shows it in a preview
// window. 0 at start-up; only the two target buttons of a print panel set it,
// and nothing resets it.
extern std::int16_t gPrintDirect;

// Full path of the print database; start-up sets it beside the program.
extern QString gPrintDbPath;

namespace rz {

inline constexpr const char *kPrintDbFileName = "CRYSPRIN.mdb";
// What every preview title ends with: the export button is the suitcase.
inline constexpr const char *kPreviewTitleTail =
    " - To export printout click on the suitcase button or goto program Help";

// gPrintDbPath, or the file beside the program while start-up has not set it.
QString PrintDbPath();

} // namespace rz
