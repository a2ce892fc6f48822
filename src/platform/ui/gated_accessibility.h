#pragma once
// A screen reader presses a button, option, check box, tab or menu item
// through its accessibility actions ("Press", "Toggle", "ShowMenu", as the
// AT-SPI bridge calls them), which act without an event the command gate
// could see. Every such action passes the same gate as a click: while a
// message (or another modal window) is up, an action on anything outside it
// is refused, as a click there is; a button's or tab's press takes the
// figure being typed first, and a refused one keeps the control from acting.
// (A menu item's or toolbar button's command takes the figure where it
// starts.) Lists, spin boxes and sliders are held under a message likewise.
// Text set through the interface (EditableText, or the value written) is
// typed: the focus moves into the field as by a click, and the text goes in
// by the field's typing path, so the field takes, checks or refuses it when
// left or when a command runs; under a message it is refused.
namespace rz {

// Puts the gate in front of the controls' accessibility actions. Once,
// after the application object exists.
void InstallGatedAccessibility();

} // namespace rz
