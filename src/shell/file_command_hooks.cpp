#include "shell/file_command_hooks.h"

#include "engine/itemised_row_store.h"

namespace rz {

FileCommandHooks &InstalledFileCommandHooks()
{
    static FileCommandHooks hooks;
    return hooks;
}

void RunClearTempItemise()
{
    if (InstalledFileCommandHooks().clearTempItemise)
        InstalledFileCommandHooks().clearTempItemise();
    else
        Calculations::ClearTempItemise();
}

void SetFileCommandHooks(FileCommandHooks hooks)
{
    InstalledFileCommandHooks() = std::move(hooks);
}

} // namespace rz
