// Test entry for window tests: a QApplication on the offscreen platform, and
// the program's catalogue of windows installed as the program's entry does.
// The pane modules are found in the build's program folder, not beside the
// test program.
#include "app/window_catalogue.h"

#include "platform/ui/pane_modules.h"
#include "platform/ui/program_application.h"
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Offscreen unless a platform is asked for (a test of its own runs some
    // of them under a real X display).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    rz::ProgramApplication app(argc, argv);
    rz::InstallWindowCatalogue();
    rz::SetModuleFolder(REDOZOZAV_PROGRAM_DIR);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
