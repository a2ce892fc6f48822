#pragma once
// The application object's program folder: databases, templates and the help
// document live beside the executable, so the folder can be copied anywhere
// and run there. Every layer asks here, none asks the shell.
#include <QString>

namespace rz {

// The folder that holds the executable (or the one set for tests).
QString ProgramFolder();
void SetProgramFolder(const QString &folder);

// A path of a file beside the program.
QString BesideProgram(const QString &fileName);

// True when a file can be created in the folder; otherwise why not (a full
// disk told as one) and what to do.
bool CanWriteProgramFolder(QString *why = nullptr);

} // namespace rz
