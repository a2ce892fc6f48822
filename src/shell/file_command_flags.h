#pragma once
// Flags of the frame that the file commands test and set.
#include <cstdint>

namespace rz {

// 1: closing the frame ends the program at once, without the exit and save
// questions.
extern std::int16_t gExitNoPrompt;
// 1 while Restore runs: the new-assessment routine then shows no page.
extern std::int16_t gRestoreRunning;

} // namespace rz
