#pragma once
// Every command finishes the entry being typed first, as the focus leaving
// it would: a button by mouse or by its Alt key, a menu item by mouse, by
// its key or by its shortcut, a toolbar button, an option or a tab chosen.
// Qt's mnemonics, shortcuts, toolbar buttons and menus act without moving
// the focus, so the edit would never hear of the command; the gate sees the
// event before anything else does. When the typed figure is refused (its
// message told), the command does not run.
class QEvent;
class QObject;

namespace rz {

// True when the event must be dropped: it starts a command and the entry
// being typed was refused. Called for every event before it is delivered.
bool HoldCommandEvent(QObject *receiver, QEvent *event);

} // namespace rz
