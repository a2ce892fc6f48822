#pragma once
// A screen reader's focus request or text for a control whose window is not
// in front reaches the control as a click would: its child window comes
// forward (the figure typed in another child window taken first, whose
// refusal keeps the user there), and its window comes in front of the
// program's other windows.
#include <functional>

class QWidget;

namespace rz {

// Brings the control's child window and window forward. False when the
// figure left was refused, or `stillReachable` says no on the way (a
// message may have closed the window).
bool BringForward(QWidget *control, const std::function<bool()> &stillReachable);

// Typing goes into `field` now: it holds its window's focus, its child
// window is the current one and no other window of the program lies over
// it. (The focus the window gives back when active again counts: the
// reader is another program.)
bool TypingGoesTo(const QWidget *field);

} // namespace rz
