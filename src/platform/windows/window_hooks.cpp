#include "platform/windows/window_hooks.h"

namespace rz {

namespace {
WindowHooks *&hooks()
{
    static WindowHooks *installed = nullptr;
    return installed;
}
bool &busyFlag()
{
    static bool busy = false;
    return busy;
}
} // namespace

void SetWindowHooks(WindowHooks *h)
{
    hooks() = h;
}

bool IsWindowLoaded(const QString &windowName)
{
    return hooks() && hooks()->isLoaded(windowName);
}

void UnloadWindow(const QString &windowName)
{
    if (hooks()) hooks()->unload(windowName);
}

void SetBusy(bool busy)
{
    busyFlag() = busy;
    if (hooks()) hooks()->setBusy(busy);
}

bool IsBusy()
{
    return busyFlag();
}

void ProcessEvents()
{
    if (hooks()) hooks()->processEvents();
}

} // namespace rz
