#pragma once
// Where every window of the program is made known to the registry, and the
// one registry the frame owns. Each subsystem keeps a Register...Windows
// function beside its windows and adds one call to RegisterAllWindows.
namespace rz {

class WindowRegistry;

void RegisterAllWindows(WindowRegistry &registry);

// The frame's registry (nullptr before the frame exists and in tests that
// build windows without a frame).
WindowRegistry *Windows();
void SetWindows(WindowRegistry *registry);

} // namespace rz
