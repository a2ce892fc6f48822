#pragma once
// A grid as a screen reader meets it holds what the user sees: Qt's own
// interface of a table view also offers its hidden columns and rows (a key
// column's "999999"), and it calls the current cell focused even while
// another control has the focus. Each table view's interface is Qt's with
// those two mended: the table's rows and columns are the shown ones, a
// cell of a hidden column or row is not offered, and a cell is focused only
// while its view holds the focus. Qt's numbering of the children stays, so
// Qt's own focus events still name the right cell.
namespace rz {

// Puts the mended interface in front of every table view. Once, after the
// application object exists.
void InstallSeenTableAccessibility();

} // namespace rz
