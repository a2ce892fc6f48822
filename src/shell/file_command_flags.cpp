#include "shell/file_command_flags.h"

namespace rz {

std::int16_t gExitNoPrompt = 0;
std::int16_t gRestoreRunning = 0;

} // namespace rz
