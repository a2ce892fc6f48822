#pragma once
// What lies under something else cannot be clicked, so nothing else may
// reach it either: a control under a frame shown over part of its window (a
// print frame, a warning with its question), and a control of a child
// window that another child window in front of it covers. Covered even in
// part counts: a control half hidden cannot be read or used with sense.
class QWidget;

namespace rz {

// A frame its window names as such (ChildWindow::addPanel) is up, stacked
// above `control` and lying over it. The frame's own controls are not under
// it.
bool CoveredByAFrame(const QWidget *control);

// Another child window of the frame stands in front of the control's own
// and lies over the control.
bool CoveredByAnotherWindow(const QWidget *control);

// A click could not reach the control now: it is not showing or not
// usable, or a message, a frame or another window is over it.
bool BeyondAClick(const QWidget *control);

} // namespace rz
