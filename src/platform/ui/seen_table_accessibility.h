#pragma once
// A grid or list as a screen reader meets it holds what the user sees: Qt's
// own interface of a table view also offers its hidden columns and rows (a
// key column's "999999"), it calls the current cell focused even while
// another control has the focus (a closed drop-down list's chosen item),
// it places a cell by its rectangle alone, so that the cells of a hidden
// view (a closed frame's list, a grid on another tab) read as shown, it
// offers no way to type into a cell, it writes a reader's text straight
// into the model of a grid the user cannot type into, and its actions on a
// cell pass no check. Each table or list view's interface is Qt's with those
// mended: the table's rows and columns are the shown ones, a cell of a
// hidden column or row is not offered, a cell is focused only while its
// view holds the focus and shown only while its view is, a cell the user
// may edit takes text as typed (and no other cell takes any), and a cell's
// action is refused where a click could not reach it.
//
// Qt numbers a table's children counting its headings and hidden columns,
// while its row and column counts do not: a reader's call by number could
// reach a cell that is not there. Here the children are numbered by the
// shown rows and columns, row by row (the column headings, then the row
// headings, after the cells), so that a child's number, its row and column
// and the table's counts agree; a place outside the table answers with a
// stand-in cell that is nowhere, never with nothing. Qt's own events name a
// cell by Qt's numbering: they reach the reader naming the cell itself.
namespace rz {

// Puts the mended interface in front of every table view, and the renaming
// of Qt's events in front of the reader's bridge (or of the event handler
// installed before). Once, after the application object exists; again only
// to put the renaming in front of a handler installed since.
void InstallSeenTableAccessibility();

} // namespace rz
