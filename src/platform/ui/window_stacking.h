#pragma once
// Which of the program's own windows stands above which on the screen. Qt
// knows the order of a window's children, not of the windows themselves:
// the one last shown, raised or made active stands on top (nothing of the
// program lowers a window, and a desktop raises the window it makes
// active). A window another owns (a dialog, the help window), an open menu
// or list, and a window kept on top stay above whatever is brought forward.
#include <QList>

class QWidget;

namespace rz {

// Follows the windows shown, raised and made active from now on. Once,
// before any window is shown.
void InstallWindowStacking();

// The program's windows that are shown now, the bottom one first.
QList<QWidget *> ShownWindows();

// `over` stands above `under` now (both windows).
bool StandsAbove(const QWidget *over, const QWidget *under);

// `over` stays above `under` however `under` is brought forward.
bool KeptAbove(const QWidget *over, const QWidget *under);

// Raises `window` above the program's other windows and makes it active.
void BringWindowForward(QWidget *window);

} // namespace rz
