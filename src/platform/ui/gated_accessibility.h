#pragma once
// A screen reader presses a button, option, check box or tab through its
// accessibility actions ("Press", "Toggle", as the AT-SPI bridge calls
// them), which act without an event the command gate could see. Every such
// action passes the same gate as a click: the figure being typed is taken
// first, and a refused one keeps the control from acting. (Menu items and
// toolbar buttons are gated where their commands start.)
namespace rz {

// Puts the gate in front of the buttons' accessibility actions. Once, after
// the application object exists.
void InstallGatedAccessibility();

} // namespace rz
