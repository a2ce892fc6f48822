/*
 * Translates between Qt's numbering of a table's or list's accessible children and a numbering
 * over the shown rows and columns only. QtsNumbering turns Qt's child numbers into places of the
 * model and heading places back into numbers. Shown collects the shown rows and columns once, then
 * maps places to the reader's numbers and back. KeptShown keeps one Shown per view and builds it
 * again when a model or heading signal marks it stale, or when the view's sight differs from the
 * one recorded. Callers take a current numbering from KeptShown::now().
 */
#include "platform/ui/seen_table_numbering.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QListView>
#include <QTableView>

namespace rz::seen_table {

namespace {

// A list view can hide rows too; any other view is taken to hide none.
bool isRowHidden(const QAbstractItemView *view, int row)
{
    if (auto *table = qobject_cast<const QTableView *>(view)) return table->isRowHidden(row);
    if (auto *list = qobject_cast<const QListView *>(view)) return list->isRowHidden(row);
    return false;
}
// Only a table hides columns.
bool isColumnHidden(const QAbstractItemView *view, int column)
{
    auto *table = qobject_cast<const QTableView *>(view);
    return table && table->isColumnHidden(column);
}

} // namespace

QtsNumbering::QtsNumbering(const QAbstractItemView *view)
{
    if (auto *table = qobject_cast<const QTableView *>(view)) {
        list_ = false;
        // A heading slot is counted whenever the bar exists, hidden or not: Qt's numbering gives
        // the heading bar a row of its own and each row a leading heading.
        top_ = table->horizontalHeader() ? 1 : 0;
        side_ = table->verticalHeader() ? 1 : 0;
        // With 3 model columns and a row heading bar, perRow_ is 4.
        perRow_ = (table->model() ? table->model()->columnCount(table->rootIndex()) : 0) + side_;
    } else if (auto *list = qobject_cast<const QListView *>(view)) {
        listColumn_ = list->modelColumn();
    }
}

Place QtsNumbering::placeOf(int number) const
{
    // With no model and no row heading bar, perRow_ is 0; answering Nothing here keeps the
    // division below from running.
    if (number < 0 || perRow_ <= 0) return {};
    // A list's number is its model row, in the one model column the list shows.
    if (list_) return {Place::Cell, number, listColumn_};
    // With top_ 1, side_ 1 and perRow_ 4: number 9 gives row 1, column 0 (a cell); 2 gives the
    // heading of column 1; 4 gives the heading of row 0; 0 is the corner.
    const int row = number / perRow_ - top_, column = number % perRow_ - side_;
    if (row < 0 && column < 0) return {};
    if (row < 0) return {Place::ColumnHeading, -1, column};
    if (column < 0) return {Place::RowHeading, row, -1};
    return {Place::Cell, row, column};
}

int QtsNumbering::numberOf(const Place &p) const
{
    // Inverse of placeOf for headings only: the heading of column 1 is 1 + 1 = 2, the heading of
    // row 0 is (0 + 1) * 4 = 4. A cell or a missing bar answers -1.
    if (p.kind == Place::ColumnHeading && top_) return p.column + side_;
    if (p.kind == Place::RowHeading && side_) return (p.row + top_) * perRow_;
    return -1;
}

Shown::Shown(const QAbstractItemView *view)
{
    // With no view or no model, both lists stay empty, so count() is 0 and every placeOf() answers
    // Nothing.
    const QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model) return;
    for (int r = 0, n = model->rowCount(view->rootIndex()); r < n; ++r)
        if (!isRowHidden(view, r)) rows_ << r;
    if (auto *list = qobject_cast<const QListView *>(view)) {
        // A list's one column counts only if the model has it.
        if (list->modelColumn() < model->columnCount(view->rootIndex())) columns_ << list->modelColumn();
    } else {
        for (int c = 0, n = model->columnCount(view->rootIndex()); c < n; ++c)
            if (!isColumnHidden(view, c)) columns_ << c;
    }
    // Told apart by the headings set hidden, not by what shows now: the
    // numbering stays while the view is hidden.
    if (auto *table = qobject_cast<const QTableView *>(view)) {
        columnHeadings_ = table->horizontalHeader() && !table->horizontalHeader()->isHidden();
        // (Qt's bridge places a row's heading by the column count.)
        rowHeadings_ = table->verticalHeader() && !table->verticalHeader()->isHidden() && !columns_.isEmpty();
    }
    // (Both in the model's order.)
    auto placesOf = [](const QList<int> &shown) {
        // Built from rows_ {0, 2, 5}, the result is {0, -1, 1, -1, -1, 2}. A model row past the
        // last shown one falls outside, and at() answers -1 for it.
        QList<int> places(shown.isEmpty() ? 0 : shown.last() + 1, -1);
        for (int i = 0; i < shown.size(); ++i) places[shown[i]] = i;
        return places;
    };
    rowAt_ = placesOf(rows_);
    columnAt_ = placesOf(columns_);
}

int Shown::count() const
{
    // The cells come first, then one heading per shown column, then one per shown row, each
    // counted only while its headings are on.
    return cells() + (columnHeadings_ ? int(columns_.size()) : 0) + (rowHeadings_ ? int(rows_.size()) : 0);
}

Place Shown::placeOf(int index) const
{
    if (index < 0) return {};
    // This is only reached when cells() is above 0, so columns_ is not empty here. With columns_
    // {1, 3}, index 3 is rows_[1] and column 3.
    if (index < cells()) return {Place::Cell, rows_[index / columns_.size()], columns_[index % columns_.size()]};
    index -= cells();
    if (columnHeadings_) {
        if (index < columns_.size()) return {Place::ColumnHeading, -1, columns_[index]};
        index -= int(columns_.size());
    }
    // A number past every heading answers Nothing.
    if (rowHeadings_ && index < rows_.size()) return {Place::RowHeading, rows_[index], -1};
    return {};
}

int Shown::indexOf(const Place &p) const
{
    // A hidden or out-of-range row or column maps to -1, so every place it belongs to answers -1.
    const int row = rowOf(p.row), column = columnOf(p.column);
    switch (p.kind) {
    case Place::Cell: return row >= 0 && column >= 0 ? row * int(columns_.size()) + column : -1;
    case Place::ColumnHeading: return columnHeadings_ && column >= 0 ? cells() + column : -1;
    case Place::RowHeading:
        // Row headings follow the column headings whenever those are counted.
        return rowHeadings_ && row >= 0 ? cells() + (columnHeadings_ ? int(columns_.size()) : 0) + row : -1;
    case Place::Nothing: break;
    }
    return -1;
}

KeptShown::KeptShown(const QAbstractItemView *view) : view_(view) {}

const Shown &KeptShown::now() const
{
    const Sight sight = sightNow();
    // The numbering is built anew when a signal marked it stale, when none exists yet, or when the
    // sight differs from the one it was built for.
    if (stale_ || !shown_ || !(sight == sight_)) {
        // Connections are made again only when the model or a heading bar is a different object,
        // not on every rebuild.
        if (watchedModel_ != sight.model || watchedTop_ != sight.top || watchedSide_ != sight.side) watch(sight);
        // The first build does not count as a change of model or root.
        if (shown_ && (sight.model != sight_.model || sight.root != sight_.root)) newModelOrRoot_ = true;
        // If the view is gone, view_ gives null and the numbering is empty.
        shown_.emplace(view_.data());
        sight_ = sight;
        stale_ = false;
    }
    return *shown_;
}

KeptShown::Sight KeptShown::sightNow() const
{
    Sight s;
    const QAbstractItemView *view = view_.data();
    s.model = view ? view->model() : nullptr;
    // With no view or no model, every other field keeps its default.
    if (!s.model) return s;
    s.root = view->rootIndex();
    s.rows = s.model->rowCount(s.root);
    s.columns = s.model->columnCount(s.root);
    if (auto *table = qobject_cast<const QTableView *>(view)) {
        s.top = table->horizontalHeader();
        s.side = table->verticalHeader();
    }
    if (s.top) {
        s.topHidden = s.top->isHidden();
        s.topHiddenCount = s.top->hiddenSectionCount();
    }
    if (s.side) {
        s.sideHidden = s.side->isHidden();
        s.sideHiddenCount = s.side->hiddenSectionCount();
    }
    if (auto *list = qobject_cast<const QListView *>(view)) s.listColumn = list->modelColumn();
    return s;
}

// Listens to the model and heading bars of `sight` (and no longer to those
// listened to before).
void KeptShown::watch(const Sight &sight) const
{
    // Old connections are dropped first, so signals from a former model or bar no longer mark the
    // numbering stale.
    for (const QMetaObject::Connection &c : std::as_const(heard_)) QObject::disconnect(c);
    heard_.clear();
    watchedModel_ = sight.model;
    watchedTop_ = sight.top;
    watchedSide_ = sight.side;
    // Every connection has listener_, a member, as its context, so the connections end when this
    // object ends. The const_cast is needed because watch() is const.
    auto *context = const_cast<QObject *>(&listener_);
    // A signal only marks the numbering stale; the next now() builds it again.
    auto mark = [this] { stale_ = true; };
    if (const QAbstractItemModel *model = sight.model) {
        heard_ << QObject::connect(model, &QAbstractItemModel::rowsInserted, context, mark)
               << QObject::connect(model, &QAbstractItemModel::rowsRemoved, context, mark)
               << QObject::connect(model, &QAbstractItemModel::rowsMoved, context, mark)
               << QObject::connect(model, &QAbstractItemModel::columnsInserted, context, mark)
               << QObject::connect(model, &QAbstractItemModel::columnsRemoved, context, mark)
               << QObject::connect(model, &QAbstractItemModel::columnsMoved, context, mark)
               << QObject::connect(model, &QAbstractItemModel::modelReset, context, mark)
               << QObject::connect(model, &QAbstractItemModel::layoutChanged, context, mark);
    }
    for (const QHeaderView *bar : {sight.top, sight.side}) {
        if (!bar) continue;
        // A row or column hidden or shown is resized to or from nothing.
        heard_ << QObject::connect(bar, &QHeaderView::sectionResized, context, mark)
               << QObject::connect(bar, &QHeaderView::sectionMoved, context, mark)
               << QObject::connect(bar, &QHeaderView::sectionCountChanged, context, mark);
    }
}

} // namespace rz::seen_table
