#pragma once
// The item delegate of a one-column list whose lines may be longer than the
// list is wide: each line is as wide as the list, a line too long for it ends
// in an ellipsis, and resting the pointer on such a line shows the whole
// line as its tool tip. The list scrolls only up and down.
#include <QStyledItemDelegate>

class QListView;

namespace rz {

class ElidedLineDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Becomes the delegate of `list` and turns its sideways scrolling off.
    explicit ElidedLineDelegate(QListView *list);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // Whether the line of `index` is drawn shortened in the list as it is now.
    bool elided(const QModelIndex &index) const;

private:
    QListView *list_;
};

} // namespace rz
