#pragma once
// What a screen reader is told of a control, kept to what the screen and
// the keys show. Qt's own interfaces read otherwise in places:
//   - a menu bar's title reads focused, and is announced so, as soon as
//     the pointer rests on it (Qt's bar makes a hovered title its active
//     one); an item of a closed menu may go on reading focused;
//   - a child window wholly behind others, and what is in it, reads shown;
//   - a scroll bar has no name, and no page tab reads selected;
//   - a list's row chosen through the reader's table calls is selected
//     without the checks a click passes;
//   - an item of a menu that is hidden or cannot be used reads as usable.
// A title reads focused only during a walk of the menu bar by keys, or
// while its menu is open with no item of it chosen; a menu's item only
// while its menu is the innermost one open. The reader is told of the
// focus again when a menu closes, so that it follows the keys.
#include <QAccessible>
#include <QString>

class QAbstractItemView;
class QAction;
class QMenuBar;
class QWidget;

namespace rz {

// Qt's state of `object` mended as above. `object` is a control, or a
// menu item (a QAction) shown by `owner`; a page tab has no object and its
// bar as `owner`.
QAccessible::State ReaderState(QAccessible::State qtState, const QObject *object, const QWidget *owner,
                               QAccessible::Role role);

// A menu item shown by `owner` (a menu or the menu bar) could be chosen by
// a click or its keys: it is shown and usable, and so is every menu item
// above it that opens the menu it stands in.
bool MenuItemWithinReach(const QAction *item, const QWidget *owner);

// A name for a control Qt leaves unnamed (a scroll bar: its owner's caption
// and its direction); empty for any other control.
QString ReaderName(const QWidget *control);

// Nothing of the control's child window can be seen: it lies wholly
// outside the frame's work area, or wholly behind other child windows.
bool OutOfSight(const QWidget *control);

// A part of a grid Qt offers among its cells that is not drawn: a header
// cell of a hidden header, or the corner button beside one.
bool PartOfAHiddenHeader(const QAbstractItemView *view, QAccessible::Role role);

// A row of a list or grid selected (or unselected) by a reader as a click
// would: refused (false) where a click could not reach the view now, or
// where it would choose no row; a list's current row moves with it.
bool SelectRowAsAClick(QAbstractItemView *view, int row, bool select);

// A title of `bar` just made its active one (the keys, a click or the
// pointer): the bar's hovered signal, and the reader told of the focus
// only where the title reads focused.
void TitleMadeActive(QMenuBar *bar, QAction *title);

// Puts the mended interface in front of labels and has a closing menu tell
// the reader where the focus is. Once, after the application object exists.
void InstallReaderStates();

} // namespace rz
