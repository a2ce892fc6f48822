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
class QAbstractButton;
class QKeyEvent;
class QObject;
class QShortcutEvent;
class QWidget;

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

// Every press of a button by a key acts at once: Qt's own shows the button
// down and clicks it a moment later (animateClick), after whatever the user
// does next and past any check made when the key came. A checkable button
// takes the focus on the way, as by Qt's own key.
void ClickNow(QAbstractButton *button);
// A button's own key (its underlined letter with Alt, or a key it was
// given), shared with no other control: the button, which passed the gate
// already, is clicked here at once. True when it was.
bool ClickByItsKey(QWidget *receiver, const QShortcutEvent *event);
// A letter typed into a message box that one of its buttons has underlined
// (Qt's box presses that button by the letter alone): the button, past the
// gate, is clicked at once. True when the key was taken so.
bool ClickMessageBoxButtonByLetter(QObject *receiver, const QKeyEvent *event);

} // namespace rz
