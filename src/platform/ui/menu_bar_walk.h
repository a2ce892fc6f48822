#pragma once
// The menu bar's titles by keys, a title without a menu among them. Qt's bar
// moves its highlight onto such a title from an open menu (Left or Right),
// but with no menu open and the bar not holding the focus (F10, an Alt
// letter) the next keys go to the control with the focus and the highlight
// stays where it is. While a title without a menu is highlighted:
//   - Left and Right (Shift+Tab and Tab) move on over every title and wrap,
//     opening the next title's menu as they do from a menu;
//   - Return, Enter, Space, Down and Up choose it, as a click does;
//   - Escape, a click elsewhere or any other key leave the bar (the other
//     key going on to where it was going).
class QMenuBar;

namespace rz {

// Watches the program's keys for `bar` as long as the bar lives.
void WalkEveryMenuBarTitle(QMenuBar *bar);

} // namespace rz
