#pragma once
class QApplication;

namespace rz {

class BackgroundStartupRoad;
class MDIForm1;

// Runs the program from start-up to exit; returns the process exit code.
int RunProgram(QApplication &app);

// The start-up road on a frame that exists but is not shown yet: titles,
// the maximised frame painted, the databases, the reset, the summary panel,
// the header and footer lines, the disclaimer and the About window. False
// when start-up ended the program (the frame has been closed). The
// database steps run beside the frame's painting: given a road already
// started (before the frame was built), else started here.
bool RunStartup(MDIForm1 &frame, BackgroundStartupRoad *started = nullptr);

// Set in the environment, the program quits as soon as start-up has
// finished (for timing start-up).
inline constexpr const char *kQuitWhenReadyVariable = "REDOZOZAV_QUIT_WHEN_READY";

} // namespace rz
