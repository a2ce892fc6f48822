#pragma once
// An Alt chord that nothing owns does nothing. Qt tries a key with Alt held
// as a shortcut first (the buttons' and captions' underlined letters, the
// menu bar's titles); one that reaches a widget as a key press was claimed
// by none of them. Qt's text inputs then take Alt+letter (and Alt+digit) as
// typed text on X11, so a chord the user meant for a button that is not
// there changed the field: here it is dropped with a beep, as the original's
// text boxes did, in every window, frame and dialog (Qt's own file dialogs
// included).
//
// Alt+Shift with a letter that nothing owns acts as the Alt letter (a
// caption's, a button's or a menu title's underlined letter), and beeps only
// where that too is unowned.
//
// Only Alt alone or Alt+Shift counts: AltGr and Ctrl+Alt produce characters
// on some keyboard layouts and stay text. Keys without a character (Alt with
// an arrow, Alt+F4) go on as before. A chord with Super (Meta, Hyper: the
// desktop's own keys) is dropped the same way, whatever else is held: Qt's
// inputs type its letter too.
class QObject;

namespace rz {

// Watches the application's key presses from now on. Installed before any
// other application filter, so that it runs after all of them: the menu
// bar's Alt tracking still sees the chord's letter (and knows Alt was not
// pressed alone), and a walk of the bar still takes the letters it uses.
void InstallUnownedAltChordFilter(QObject *application);

} // namespace rz
