#include "calculators/ui/amort_grid.h"

#include "platform/controls/whole_cell_delegate.h"
#include "platform/ui/child_window.h"
#include "platform/ui/focus_keeper.h"
#include "platform/ui/twips.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace rz::calculators {

AmortGrid::AmortGrid(QWidget *parent) : QFrame(parent)
{
    setObjectName("fraGrid");
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setStyleSheet("QFrame#fraGrid { background-color: #C0C0C0; }");
    grdPayments = new QTableWidget(this);
    grdPayments->setObjectName("grdPayments");
    grdPayments->setAccessibleName("Schedule");
    grdPayments->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPayments->setTabKeyNavigation(false); // the arrow keys move between cells, Tab leaves
    grdPayments->setItemDelegate(new WholeCellDelegate(grdPayments)); // figures never elided
    grdPayments->verticalHeader()->hide();
    grdPayments->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdPayments->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdPayments->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdPayments->setGeometry(TwipsRect(0, 0, kFrameWidth, kGridHeight));
    cmdGridClose = new QPushButton("&OK", this);
    cmdGridClose->setObjectName("cmdGridClose");
    cmdGridClose->setAccessibleName("OK: Schedule"); // not the window's own OK
    cmdGridClose->setGeometry(TwipsRect(kFrameWidth / 2 - 488, 3240, 975, 375));
    hide();
    if (ChildWindow *owner = OwningChildWindow(parent)) owner->addPanel(this, cmdGridClose);
}

void AmortGrid::showRows(const Layout &layout, const QList<QStringList> &rows)
{
    // Sizes as designed before the grid is filled.
    resize(TwipsSize(kFrameWidth, kFrameHeight));
    grdPayments->setGeometry(TwipsRect(0, 0, kFrameWidth, kGridHeight));
    cmdGridClose->move(cmdGridClose->x(), Twips(3240));

    const int columns = static_cast<int>(layout.headings.size());
    grdPayments->clear();
    grdPayments->setColumnCount(columns);
    grdPayments->setRowCount(static_cast<int>(rows.size()));
    grdPayments->setHorizontalHeaderLabels(layout.headings);
    const QFontMetrics metrics(grdPayments->font());
    const int rowPixels = std::max(Twips(kRowHeight), metrics.height() + 4);
    grdPayments->horizontalHeader()->setFixedHeight(rowPixels);
    grdPayments->verticalHeader()->setDefaultSectionSize(rowPixels);
    int widthTwips = 0;
    for (int c = 0; c < columns; ++c) {
        const int headingTwips = PixelsToTwips(metrics.horizontalAdvance(layout.headings[c]));
        const int w = static_cast<int>(std::lround(headingTwips * layout.widthFactors.value(c, 1.0)));
        grdPayments->setColumnWidth(c, Twips(w));
        widthTwips += w;
    }
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < columns; ++c) {
            auto *item = new QTableWidgetItem(rows[r].value(c));
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            grdPayments->setItem(r, c, item);
        }
    }
    grdPayments->setVerticalScrollBarPolicy(layout.scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    widthTwips += layout.scrollBar ? layout.widthExtraScroll : layout.widthExtraPlain;
    // Whatever the twips say, the columns (and the scroll bar) fit.
    int widthPixels = Twips(widthTwips);
    int needed = 2 * grdPayments->frameWidth();
    for (int c = 0; c < columns; ++c) needed += grdPayments->columnWidth(c);
    if (layout.scrollBar) needed += grdPayments->verticalScrollBar()->sizeHint().width();
    widthPixels = std::max(widthPixels, needed);
    // Never wider than the window it lies over: the columns give way evenly.
    if (QWidget *window = parentWidget(); window && widthPixels > window->width()) {
        const int spare = widthPixels - window->width();
        const int each = (spare + columns - 1) / std::max(1, columns);
        for (int c = 0; c < columns; ++c) grdPayments->setColumnWidth(c, grdPayments->columnWidth(c) - each);
        widthPixels = window->width();
    }

    int gridPixels = Twips(kGridHeight);
    int framePixels = Twips(kFrameHeight);
    if (!layout.scrollBar) {
        // A short table shrinks to its rows, but never so far that a row is cut.
        const int designed = Twips(static_cast<int>(rows.size()) * kRowHeight + layout.shortExtraTwips);
        const int fits = grdPayments->horizontalHeader()->height() + static_cast<int>(rows.size()) * rowPixels +
                         2 * grdPayments->frameWidth();
        gridPixels = std::max(designed, fits);
        framePixels = gridPixels + Twips(500);
    }
    grdPayments->setGeometry(0, 0, widthPixels, gridPixels);
    resize(widthPixels, framePixels);
    cmdGridClose->move(widthPixels / 2 - Twips(488), framePixels - Twips(480));

    if (QWidget *window = parentWidget()) move(std::max(0, (window->width() - width()) / 2), 0);
    show();
    raise();
}

void AmortGrid::setVisible(bool visible)
{
    if (!visible) {
        // The window as it was, before the focus goes back into it.
        for (const QPointer<QWidget> &w : std::as_const(waiting_))
            if (w) w->setEnabled(true);
        waiting_.clear();
        QFrame::setVisible(false);
        return;
    }
    QFrame::setVisible(true);
    if (!waiting_.isEmpty()) return;
    grdPayments->setFocus(Qt::OtherFocusReason);
    // Everything of the window beside the schedule and the branches that
    // hold it; what is disabled already stays as it is.
    for (QWidget *branch = this; branch->parentWidget() && !branch->isWindow(); branch = branch->parentWidget()) {
        if (qobject_cast<ChildWindow *>(branch)) break;
        for (QObject *o : branch->parentWidget()->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (!w || w == branch || w->isWindow() || !w->isEnabledTo(w->parentWidget())) continue;
            w->setEnabled(false);
            waiting_ << w;
        }
    }
}

} // namespace rz::calculators
