#pragma once
class QApplication;

namespace rz {
// Runs the program from start-up to exit; returns the process exit code.
int RunProgram(QApplication &app);
}
