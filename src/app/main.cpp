// Start-up entry and composition root: installs the catalogue of every
// window, then hands over to the shell.
#include "app/window_catalogue.h"
#include "shell/ui/startup.h"

#include "platform/ui/startup_warm_up.h"
#include "platform/ui/program_application.h"

int main(int argc, char **argv)
{
    // The fonts are read beside the making of the application object and of
    // the frame's menus.
    rz::StartupWarmUp fonts;
    rz::ProgramApplication app(argc, argv);
    fonts.applicationMade();
    rz::InstallWindowCatalogue();
    return rz::RunProgram(app);
}
