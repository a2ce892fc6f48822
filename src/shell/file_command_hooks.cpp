#include "shell/file_command_hooks.h"

namespace rz {

FileCommandHooks &InstalledFileCommandHooks()
{
    static FileCommandHooks hooks;
    return hooks;
}

void SetFileCommandHooks(FileCommandHooks hooks)
{
    InstalledFileCommandHooks() = std::move(hooks);
}

} // namespace rz
