#include "printing/print_target.h"

#include "shell/program_folder.h"

std::int16_t gPrintDirect = 0;
QString gPrintDbPath;

namespace rz {

QString PrintDbPath()
{
    return gPrintDbPath.isEmpty() ? BesideProgram(kPrintDbFileName) : gPrintDbPath;
}

} // namespace rz
