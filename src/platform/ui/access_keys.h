#pragma once
// One Alt letter, one action. The buttons of the child windows and the
// titles of the frame's menu bar all register their underlined letters with
// the frame, so a letter that two of them share is "ambiguous" to Qt, which
// then only moves the focus or takes turns between them. Here the letter is
// decided in a fixed order instead:
//   - a menu of the bar is open: the next title with that letter opens;
//   - a panel is up over the child window (ChildWindow::addPanel): its own
//     button or input with the letter, as below; a letter only the window
//     under it has does nothing;
//   - the active child window has a button (or a caption's input) with that
//     letter: the button is pressed (the figure being typed taken first),
//     the input gets the focus; a further press moves on to the next one;
//   - otherwise the first title of the menu bar with that letter opens.
// The frame's menus stay reachable by Alt alone or F10.
class QKeyEvent;
class QObject;
class QShortcutEvent;

namespace rz {

// True when the Alt key was handled here and Qt's own delivery must be
// dropped. Called for every shortcut event before it is delivered.
bool HoldAccessKey(QObject *receiver, QShortcutEvent *event);
// The same for a key pressed while a menu of the bar is open: a letter
// none of its items has moves on to the next title with it. Called for
// every key press before it is delivered.
bool HoldAccessKeyPress(QObject *receiver, QKeyEvent *event);
// Qt's menu bar follows Alt through the application's event filters and
// takes Alt's release for Alt pressed alone unless a key came between. A
// shortcut held before delivery never reaches those filters, and when the
// keys come in one burst (Alt released before the letter, as remote
// desktops and input tools send them) the bar became active after the
// letter's own action. Called for every shortcut held.
void ShowHeldShortcutToMenuBars(QShortcutEvent *event);

} // namespace rz
