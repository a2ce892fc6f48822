#pragma once
// Reads from a box's pixels whether it draws its text whole: the ink drawn
// inside the box is as wide as the text's ink drawn alone in the same font,
// and it does not run into the edge where the box clips it. A figure cut at
// the front ("99 999 998.00" for -999 999 998.00) or elided ("1 000 055 …")
// draws less ink than its whole text.
#include <QFont>
#include <QModelIndex>
#include <QString>
#include <gtest/gtest.h>

class QAbstractItemView;
class QLabel;
class QLineEdit;
class QWidget;

namespace rz::testing {

::testing::AssertionResult DrawnWhole(QLineEdit *edit);
::testing::AssertionResult DrawnWhole(QLabel *label);
// A grid cell, drawn in `font` (the font its delegate chose for it).
::testing::AssertionResult DrawnWhole(QAbstractItemView *view, const QModelIndex &index, const QFont &font);
// The font a grid's WholeCellDelegate draws a cell in (the view's own font
// when the delegate is another), and the cell checked as drawn in it.
QFont CellDrawnFont(QAbstractItemView *view, const QModelIndex &index);
::testing::AssertionResult CellDrawnWhole(QAbstractItemView *view, const QModelIndex &index);

// Every numeric, long and date edit and every label box of a window, each
// filled with the largest and then the most negative value it shows (a
// numeric edit's shown range)
// (without running the window's handlers) and checked as drawn. The values
// are put back afterwards.
::testing::AssertionResult EveryFigureDrawnWhole(QWidget *window);

// Each column of figures the window lays out together (FigureColumn), shown
// now: each box in turn given the widest text it can be given while the
// others keep theirs, and checked as drawn whole and readable, with every
// box of the column drawn at one size. The texts are put back afterwards.
::testing::AssertionResult ColumnsDrawnWholeAtOneSize(QWidget *window);

} // namespace rz::testing
