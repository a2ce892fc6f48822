/*
 * Start-up and frame flags shared program-wide: zero or empty until start-up reads or sets them.
 */
#include "shell/shell_variables.h"

namespace rz {

std::int16_t gExitNoPrompt = 0;
std::int16_t gRestoreRunning = 0;
std::int16_t gDisclaimerAccepted = 0;
std::int16_t gStoredVerNum = 0;
std::optional<bool> gViewAbout;

} // namespace rz
