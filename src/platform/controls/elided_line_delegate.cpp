/*
 * Makes one list's lines as wide as its viewport and gives a tool tip only to a line whose text
 * does not fit. elided rebuilds the style option the list would draw the item with, then compares
 * the text's width with the style's text rectangle.
 */
#include "platform/controls/elided_line_delegate.h"

#include <QApplication>
#include <QHelpEvent>
#include <QListView>
#include <QStyle>
#include <QToolTip>

namespace rz {

ElidedLineDelegate::ElidedLineDelegate(QListView *list)
    : QStyledItemDelegate(list)
    , list_(list)
{
    list->setItemDelegate(this);
    list->setTextElideMode(Qt::ElideRight);
    list->setWordWrap(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lines as wide as the list follow it when it is resized.
    list->setResizeMode(QListView::Adjust);
}

QSize ElidedLineDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The width follows the viewport, so with the Adjust resize mode the lines are laid out again
    // on each resize and none is wider than the list.
    size.setWidth(list_->viewport()->width());
    return size;
}

bool ElidedLineDelegate::elided(const QModelIndex &index) const
{
    QStyleOptionViewItem option;
    option.initFrom(list_->viewport());
    option.font = list_->font();
    option.widget = list_;
    initStyleOption(&option, index);
    option.rect = list_->visualRect(index);
    // The rectangle stretches from the item's left edge to the viewport's right edge, the same
    // width sizeHint gives.
    option.rect.setWidth(list_->viewport()->width() - option.rect.left());
    const QStyle *style = list_->style();
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &option, list_);
    // The style keeps a margin each side of the text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1;
    // True only when the text is wider than its rectangle less the margin on both sides.
    return option.fontMetrics.horizontalAdvance(option.text) > text.width() - 2 * margin;
}

bool ElidedLineDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    if (event && event->type() == QEvent::ToolTip && index.isValid() && elided(index)) {
        QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view->viewport(),
                           view->visualRect(index));
        return true;
    }
    // Other help events, and lines that fit, get the default handling.
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace rz
