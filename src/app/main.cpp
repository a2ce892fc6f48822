// Start-up entry: hands over to the shell.
#include "shell/ui/startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return rz::RunProgram(app);
}
