#pragma once
// The windows' side of the file commands: the intermediary setup window
// registered with the frame's registry, the hooks that let the core
// commands show windows, and the frame's close sequence.
namespace rz {

class MDIForm1;
class WindowRegistry;

// Plugs the file commands into the frame: its menu and toolbar commands,
// its close sequence and the hooks of FileCommandHooks that reach windows
// and the frame's panels. The program runs it once the frame exists.
void InstallFileCommands(MDIForm1 &frame);

// Registers frmVHIntermediarySetup.
void RegisterShellFileWindows(WindowRegistry &registry);

// Fills the window hooks of FileCommandHooks (showWindow,
// openImportWindow, showIntermediarySetup) from the registry; the other
// hooks are left as they are.
void InstallFileCommandWindowHooks(WindowRegistry &registry);

// The intermediary setup window, centred across the frame and a quarter
// down: Left = (frame width - width) / 2, Top = (frame height - height) / 4.
void ShowIntermediarySetup(WindowRegistry &registry);

// The frame's close: the schedule windows are committed while every child
// is open, the children close, then the frame's questions. True: close.
bool RunFrameCloseSequence(WindowRegistry &registry);

} // namespace rz
