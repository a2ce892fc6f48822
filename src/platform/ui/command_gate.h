#pragma once
// Every command finishes the entry being typed first, as the focus leaving
// it would: a button by mouse or by its Alt key, a menu item by mouse, by
// its key or by its shortcut, a toolbar button, an option or a tab chosen.
// Qt's mnemonics, shortcuts, toolbar buttons and menus act without moving
// the focus, so the edit would never hear of the command; the gate sees the
// event before anything else does. When the typed figure is refused (its
// message told), the command does not run.
//
// Help takes nothing and leaves the typing as it is (see FigureUse).
class QEvent;
class QMdiSubWindow;
class QObject;
class QWidget;

namespace rz {

// Lets a command run: takes the entry being typed in `window` first (or
// drops it, or leaves it, as the command's FigureUse says). False when the
// figure was refused (its message told): the command must not run. For a
// command that comes by none of the events below (a screen reader's
// press).
bool PassCommand(QObject *command, QWidget *window);

// True when the event must be dropped: it starts a command and the entry
// being typed was refused, or its receiver went while the refusal's message
// was up. Called for every event before it is delivered.
bool HoldCommandEvent(QObject *receiver, QEvent *event);

// The child window `w` stands in, or nullptr (a menu, the frame, a dialog).
QMdiSubWindow *subWindowOf(QWidget *w);

// A message box (or another modal window) is up and `control` is not in it:
// a click could not reach the control, and neither may anything else.
bool BlockedByAMessage(const QWidget *control);

} // namespace rz
