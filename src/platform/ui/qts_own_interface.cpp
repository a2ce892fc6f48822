/*
 * Keeps the one flag that QtsOwnInterface raises while Qt makes its own interface and the
 * factories read.
 */
#include "platform/ui/qts_own_interface.h"

namespace rz {

namespace {

bool &making()
{
    static bool flag = false;
    return flag;
}

} // namespace

bool MakingQtsOwnInterface()
{
    return making();
}

void detail::SetMakingQtsOwnInterface(bool on)
{
    // Callers put back the value they read before, so a nested ask leaves the flag as it found it.
    making() = on;
}

} // namespace rz
