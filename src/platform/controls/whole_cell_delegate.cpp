#include "platform/controls/whole_cell_delegate.h"

#include "platform/controls/whole_figure.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <vector>

namespace rz {

namespace {

// The margin the style keeps each side of a cell's text.
int textMargin(const QWidget *widget)
{
    const QStyle *style = widget ? widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

int textRoom(const QStyleOptionViewItem &option)
{
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget);
    return text.width() - 2 * textMargin(option.widget);
}

double textWidth(const QString &text, const QFont &font)
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

QString withoutPadding(const QString &text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' ')) ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' ')) --last;
    return text.mid(first, last - first);
}

} // namespace

QStyleOptionViewItem WholeCellDelegate::drawnOption(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem drawn = option;
    initStyleOption(&drawn, index);
    drawn.textElideMode = Qt::ElideNone;
    if (drawn.features & QStyleOptionViewItem::HasDisplay) {
        const int room = textRoom(drawn);
        // Blanks that pad a cell's text are no part of it: when they do not
        // fit they are left out, and never make the text itself smaller.
        if (textWidth(drawn.text, drawn.font) > room) drawn.text = withoutPadding(drawn.text);
        drawn.font = FontToFit(drawn.font, [&](const QFont &font) {
            return textWidth(drawn.text, font) <= room;
        });
        drawn.fontMetrics = QFontMetrics(drawn.font);
    }
    return drawn;
}

void WholeCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QStyleOptionViewItem drawn = drawnOption(option, index);
    const QStyle *style = drawn.widget ? drawn.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &drawn, painter, drawn.widget);
}

int WidestCell(const QTableView *view, int column)
{
    const QAbstractItemModel *model = view->model();
    if (!model) return 0;
    QAbstractItemDelegate *delegate = view->itemDelegateForColumn(column);
    if (!delegate) delegate = view->itemDelegate();
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.font = view->font();
    option.widget = view;
    int widest = 0;
    for (int r = 0; r < model->rowCount(); ++r)
        if (!view->isRowHidden(r))
            widest = std::max(widest, delegate->sizeHint(option, model->index(r, column)).width());
    // A pixel each side for the grid line and the rounding of the text.
    return widest + 2;
}

void FitColumnsToCells(QTableView *view, const QList<int> &designWidths)
{
    QAbstractItemModel *model = view->model();
    const int columns = model ? model->columnCount() : 0;
    for (int c = 0; c < columns && c < designWidths.size(); ++c)
        if (designWidths[c] > 0 && !view->isColumnHidden(c)) view->setColumnWidth(c, designWidths[c]);
    if (!model) return;

    // What each column needs for its widest cell, and for its heading whole
    // where the heading is shown.
    const QHeaderView *header = view->horizontalHeader();
    std::vector<int> need(static_cast<std::size_t>(std::max(columns, 0)), 0);
    for (int c = 0; c < columns; ++c)
        if (!view->isColumnHidden(c))
            need[std::size_t(c)] = std::max(WidestCell(view, c), header->isHidden() ? 0 : header->sectionSizeHint(c));
    // The room the grid has beyond its last column is spare first.
    int free = view->viewport()->width();
    for (int c = 0; c < columns; ++c)
        if (!view->isColumnHidden(c)) free -= view->columnWidth(c);
    for (int c = 0; c < columns; ++c) {
        if (view->isColumnHidden(c)) continue;
        int short_ = need[std::size_t(c)] - view->columnWidth(c);
        if (short_ <= 0) continue;
        if (free > 0) {
            const int take = std::min(free, short_);
            view->setColumnWidth(c, view->columnWidth(c) + take);
            free -= take;
            short_ -= take;
        }
        // Taken from the columns with the most room to spare first.
        while (short_ > 0) {
            int donor = -1;
            int spare = 0;
            for (int d = 0; d < columns; ++d) {
                if (d == c || view->isColumnHidden(d)) continue;
                const int keep = std::max({need[std::size_t(d)], view->horizontalHeader()->sectionSizeHint(d),
                                           view->horizontalHeader()->minimumSectionSize()});
                const int s = view->columnWidth(d) - keep;
                if (s > spare) {
                    spare = s;
                    donor = d;
                }
            }
            if (donor < 0) break;
            const int take = std::min(spare, short_);
            view->setColumnWidth(donor, view->columnWidth(donor) - take);
            view->setColumnWidth(c, view->columnWidth(c) + take);
            short_ -= take;
        }
    }
}

} // namespace rz
