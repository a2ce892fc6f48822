#pragma once
// What lies under something else cannot be clicked, so nothing else may
// reach it either: a control under a frame shown over part of its window (a
// print frame, a warning with its question), a control of a child window
// that another child window in front of it covers, and a control under
// another window of the program (the preview, the help window, a dialog, an
// open menu or list). Covered even in part counts: a control half hidden
// cannot be read or used with sense.
class QWidget;

namespace rz {

// A frame its window names as such (ChildWindow::addPanel) is up, stacked
// above `control` and lying over it. The frame's own controls are not under
// it.
bool CoveredByAFrame(const QWidget *control);

// Another child window of the frame stands in front of the control's own
// and lies over the control, or another window of the program stands above
// the control's window and lies over the control: bringing the control's
// window forward uncovers it, unless a window kept above covers it too.
bool CoveredByAnotherWindow(const QWidget *control);

// Another window of the program stands above the control's window and lies
// over the control.
bool CoveredByAnotherTopWindow(const QWidget *control);

// A window that stays above the control's own however that is brought
// forward lies over the control: an open menu, list or other popup, a
// window the control's window owns, a window kept on top. (A menu's own
// items are reached as its shortcuts reach them, open or not.)
bool CoveredByAWindowKeptAbove(const QWidget *control);

// A click could not reach the control now: it is not showing or not
// usable, or a message, a frame or another window is over it.
bool BeyondAClick(const QWidget *control);

} // namespace rz
