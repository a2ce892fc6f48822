// Test entry for window tests: a QApplication on the offscreen platform, and
// the program's catalogue of windows installed as the program's entry does.
#include "app/window_catalogue.h"

#include "platform/ui/program_application.h"
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    rz::ProgramApplication app(argc, argv);
    rz::InstallWindowCatalogue();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
