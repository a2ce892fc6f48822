#pragma once
// How a screen reader numbers a grid's or list's children, beside how Qt
// does. Qt numbers them with a row of headings first and each row's heading
// first, over every row and column of the model, hidden or not, while its
// row and column counts count the shown ones only. The reader's numbering
// agrees with the shown rows and columns: the shown cells row by row, then
// the shown columns' headings, then the shown rows' headings.
#include <QAbstractItemModel>
#include <QHeaderView>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <optional>
#include <utility>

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
    // Where a row or column of the model stands among the shown ones (-1
    // where it is not shown).
    int rowOf(int modelRow) const { return at(rowAt_, modelRow); }
    int columnOf(int modelColumn) const { return at(columnAt_, modelColumn); }

private:
    static int at(const QList<int> &places, int i) { return i >= 0 && i < places.size() ? places[i] : -1; }

    QList<int> rows_, columns_;
    QList<int> rowAt_, columnAt_; // by the model's row or column: its place in rows_ or columns_
    bool columnHeadings_ = false, rowHeadings_ = false;
};

// The reader's numbering of one view, kept from call to call so that a call
// costs the same on a long list as on a short one. It is made anew when the
// model says its rows or columns changed (inserted, removed, moved, reset,
// laid out anew) or a heading bar says a row or column was hidden, shown or
// moved; and when what no signal tells differs from when it was made: the
// model, its root or a heading bar set anew, a heading bar hidden, the
// counts of rows, columns or hidden ones.
class KeptShown {
public:
    explicit KeptShown(const QAbstractItemView *view);
    KeptShown(const KeptShown &) = delete;
    KeptShown &operator=(const KeptShown &) = delete;

    const Shown &now() const;
    // Whether the view's model or root was set anew since last asked (its
    // cells then stand for other places).
    bool takeNewModelOrRoot() const { return std::exchange(newModelOrRoot_, false); }

private:
    // What tells the numbering apart when no signal came.
    struct Sight {
        const QAbstractItemModel *model = nullptr;
        QModelIndex root;
        const QHeaderView *top = nullptr, *side = nullptr;
        bool topHidden = false, sideHidden = false;
        int topHiddenCount = 0, sideHiddenCount = 0;
        int rows = 0, columns = 0, listColumn = 0;
        bool operator==(const Sight &) const = default;
    };
    Sight sightNow() const;
    void watch(const Sight &sight) const;

    QPointer<const QAbstractItemView> view_;
    QObject listener_; // the context of the signals heard; they go with it
    mutable QList<QMetaObject::Connection> heard_;
    mutable QPointer<const QAbstractItemModel> watchedModel_;
    mutable QPointer<const QHeaderView> watchedTop_, watchedSide_;
    mutable std::optional<Shown> shown_;
    mutable Sight sight_;
    mutable bool stale_ = true;
    mutable bool newModelOrRoot_ = false;
};

} // namespace rz::seen_table
