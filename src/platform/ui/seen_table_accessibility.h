#pragma once
// A grid or list as a screen reader meets it holds what the user sees: Qt's
// own interface of a table view also offers its hidden columns and rows (a
// key column's "999999"), it calls the current cell focused even while
// another control has the focus (a closed drop-down list's chosen item),
// it places a cell by its rectangle alone, so that the cells of a hidden
// view (a closed frame's list, a grid on another tab) read as shown, and
// it offers no way to type into a cell. Each table or list view's interface
// is Qt's with those mended: the table's rows and columns are the shown
// ones, a cell of a hidden column or row is not offered, a cell is focused
// only while its view holds the focus and shown only while its view is, and
// a cell the user may edit takes text as typed. Qt's numbering of the
// children stays, so Qt's own focus events still name the right cell.
namespace rz {

// Puts the mended interface in front of every table view. Once, after the
// application object exists.
void InstallSeenTableAccessibility();

} // namespace rz
