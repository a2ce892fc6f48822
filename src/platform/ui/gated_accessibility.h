#pragma once
// A screen reader presses a button, option or check box through its
// accessibility actions ("Press", "Toggle", as the AT-SPI bridge calls
// them), which click it without an event the command gate could see. Every
// such action passes the same gate as a click: the figure being typed is
// taken first, and a refused one keeps the button from acting.
namespace rz {

// Puts the gate in front of the buttons' accessibility actions. Once, after
// the application object exists.
void InstallGatedAccessibility();

} // namespace rz
