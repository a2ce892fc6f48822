#pragma once
// What core code may ask of the windows without linking any widget: whether a
// window is open, to unload it (running its own close behaviour), and the
// busy pointer. The user interface installs the real answers at start-up;
// without it no window is open and the busy state is only remembered.
#include <QString>

namespace rz {

class WindowHooks {
public:
    virtual ~WindowHooks() = default;
    virtual bool isLoaded(const QString &windowName) const = 0;
    // Runs the window's unload routine and destroys it; nothing when not loaded.
    virtual void unload(const QString &windowName) = 0;
    virtual void setBusy(bool busy) = 0;
    // Lets pending window events run once (the original's DoEvents).
    virtual void processEvents() {}
};

void SetWindowHooks(WindowHooks *hooks); // nullptr: no windows
bool IsWindowLoaded(const QString &windowName);
void UnloadWindow(const QString &windowName);

// The hourglass does not stack: the last call wins, whatever came before.
void SetBusy(bool busy);
bool IsBusy();
void ProcessEvents();

} // namespace rz
