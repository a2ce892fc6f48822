#pragma once
// How a screen reader numbers a grid's or list's children, beside how Qt
// does. Qt numbers them with a row of headings first and each row's heading
// first, over every row and column of the model, hidden or not, while its
// row and column counts count the shown ones only. The reader's numbering
// agrees with the shown rows and columns: the shown cells row by row, then
// the shown columns' headings, then the shown rows' headings.
#include <QList>

class QAbstractItemView;

namespace rz::seen_table {

// A child of a view in the model's terms: a cell, a column's heading, a
// row's heading (or the corner, or nothing).
struct Place {
    enum Kind { Nothing, Cell, ColumnHeading, RowHeading } kind = Nothing;
    int row = -1;    // of the model (a row's heading: its row)
    int column = -1; // of the model (a column's heading: its column)
};

// Qt's numbering of a grid's children (a list's children are its rows).
class QtsNumbering {
public:
    explicit QtsNumbering(const QAbstractItemView *view);
    Place placeOf(int number) const;
    // A heading's number (a cell is found by its row and column).
    int numberOf(const Place &p) const;

private:
    int top_ = 0, side_ = 0, perRow_ = 1;
    bool list_ = true;
    int listColumn_ = 0;
};

// The reader's numbering, over the rows and columns shown now.
class Shown {
public:
    explicit Shown(const QAbstractItemView *view);
    const QList<int> &rows() const { return rows_; }       // of the model, in order
    const QList<int> &columns() const { return columns_; } // of the model, in order
    int cells() const { return int(rows_.size() * columns_.size()); }
    int count() const;
    // What stands at a number (Nothing outside), and the number of a place
    // (-1 where it is not shown).
    Place placeOf(int index) const;
    int indexOf(const Place &p) const;

private:
    QList<int> rows_, columns_;
    bool columnHeadings_ = false, rowHeadings_ = false;
};

} // namespace rz::seen_table
