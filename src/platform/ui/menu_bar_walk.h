#pragma once
// The menu bar's titles by keys, a title without a menu among them.
//
// A walk is what F10, a lone Alt or an opened menu starts; the mouse
// resting on a title (which Qt's bar also makes its active title) starts
// none, and keys in a window then do what they always do there.
//
// Qt's bar moves its highlight onto a title without a menu from an open
// menu (Left or Right), but with no menu open and the bar not holding the
// focus the next keys go to the control with the focus and the highlight
// stays where it is. While the walk stands on such a title:
//   - Left and Right (Shift+Tab and Tab) move on over every title and wrap,
//     opening the next title's menu as they do from a menu;
//   - Return, Enter, Space, Down and Up choose it, as a click does;
//   - a title's letter opens that title;
//   - Escape, a click elsewhere or any other key leave the bar (the other
//     key going on to where it was going: Ctrl+Tab and Ctrl+Shift+Tab to
//     the next and the previous window).
// With the bar holding the focus (a lone Alt, or Escape out of a menu) a key
// the bar does not use leaves it too and goes on to the control that had
// the focus. A shortcut ends every walk before it acts, and the title the
// walk stands on is drawn highlighted, the menu open or not.
class QMenuBar;
class QWidget;

namespace rz {

// A menu bar for `window` (its parent) whose titles walk as above.
QMenuBar *NewWalkedMenuBar(QWidget *window);

// A walk of `bar` by keys is under way (not the pointer resting on a title).
bool IsWalkingMenuBar(const QMenuBar *bar);

} // namespace rz
