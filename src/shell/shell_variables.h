#pragma once
// State of the frame, start-up and information windows that other parts of
// the program read: whether closing the frame asks its questions, whether a
// restore is running, the disclaimer's acceptance and the show-About choice.
#include <cstdint>
#include <optional>

namespace rz {

// 1: unloading the frame ends the program at once, without the exit and
// save questions (set when start-up refuses to go on and by the
// disclaimer's Cancel).
extern std::int16_t gExitNoPrompt;
// 1 while Restore runs: the new-assessment routine then shows no page.
extern std::int16_t gRestoreRunning;
// -1 accepted, 0 not: read from the options row, set by the disclaimer.
extern std::int16_t gDisclaimerAccepted;
// The version number stored with the last acceptance, as a 16-bit integer.
extern std::int16_t gStoredVerNum;
// True shows the About window at start-up; no value until the setting has
// been read or chosen.
extern std::optional<bool> gViewAbout;

} // namespace rz
