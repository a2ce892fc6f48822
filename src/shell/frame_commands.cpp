/*
 * Keeps one program-wide table of named commands, a change listener and the close hooks, each in a
 * function-local static made on first use. Installing an empty command removes its name.
 * Installing and clearing tell the listener, while setting the listener does not call it.
 */
#include "shell/frame_commands.h"

#include <QHash>

namespace rz {

namespace {
QHash<QString, FrameCommand> &commands()
{
    static QHash<QString, FrameCommand> table;
    return table;
}
std::function<void()> &listener()
{
    static std::function<void()> l;
    return l;
}
FrameCloseHooks &closeHooks()
{
    static FrameCloseHooks hooks;
    return hooks;
}
} // namespace

void InstallFrameCommand(const QString &name, FrameCommand command)
{
    if (command)
        commands().insert(name, std::move(command));
    else
        commands().remove(name);
    if (listener()) listener()();
}

FrameCommand FrameCommandFor(const QString &name)
{
    return commands().value(name);
}

bool IsFrameCommandInstalled(const QString &name)
{
    return commands().contains(name);
}

bool RunFrameCommand(const QString &name)
{
    // Runs a copy taken out of the table, so a command that reinstalls or removes its own name
    // does not destroy the function while it runs.
    const FrameCommand command = FrameCommandFor(name);
    if (!command) return false;
    command();
    return true;
}

void ClearFrameCommands()
{
    commands().clear();
    if (listener()) listener()();
}

void SetFrameCommandListener(std::function<void()> l)
{
    listener() = std::move(l);
}

void SetFrameCloseHooks(FrameCloseHooks hooks)
{
    closeHooks() = std::move(hooks);
}

const FrameCloseHooks &FrameCloseHooksInstalled()
{
    return closeHooks();
}

} // namespace rz
