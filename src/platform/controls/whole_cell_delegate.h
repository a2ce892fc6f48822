#pragma once
// Grid cells drawn whole: the item delegate of a grid that shows figures.
// A cell's text is never elided ("1 000 055 …") nor cut at a side; a text
// wider than its cell is drawn in a font scaled down until it fits. Widening
// the column (FitColumnsToCells) keeps the scaling for what has no room.
#include <QStyledItemDelegate>

class QTableView;

namespace rz {

class WholeCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The style option a cell is drawn with: its text whole, its font the one
    // that fits.
    QStyleOptionViewItem drawnOption(const QStyleOptionViewItem &option, const QModelIndex &index) const;
};

// The width the widest shown cell of a column asks for, margins included.
int WidestCell(const QTableView *view, int column);

// Sets the grid's columns to their designed widths (pixels; a column not
// named keeps its width) and then widens each column whose widest cell or
// shown heading does not fit into the room the other columns leave spare beside their own
// widest cells (and first into the grid's room beyond its last column), so
// the columns never need more than the grid's width. Hidden columns are left
// alone.
void FitColumnsToCells(QTableView *view, const QList<int> &designWidths);

} // namespace rz
