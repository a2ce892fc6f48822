#include "shell/file_command_hooks.h"

#include "engine/itemised_row_store.h"

namespace rz {

FileCommandHooks &InstalledFileCommandHooks()
{
    static FileCommandHooks hooks;
    return hooks;
}

int RunClearTempItemise()
{
    if (!InstalledFileCommandHooks().clearTempItemise) return Calculations::ClearTempItemise();
    InstalledFileCommandHooks().clearTempItemise();
    return 0;
}

void SetFileCommandHooks(FileCommandHooks hooks)
{
    InstalledFileCommandHooks() = std::move(hooks);
}

} // namespace rz
