#include "platform/ui/reader_states.h"

#include "platform/ui/command_gate.h"
#include "platform/ui/menu_bar_walk.h"
#include "platform/ui/passed_on_interface.h"
#include "platform/ui/qts_own_interface.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegion>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTimer>

namespace rz {

namespace {

// The menu open innermost now, if a menu is.
QMenu *innermostMenu()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// A title is where the keys are during a walk of the bar, or while its
// menu is open with none of the menu's items chosen yet.
bool titleReadsFocused(const QMenuBar *bar, const QAction *title)
{
    if (!bar || !title || bar->activeAction() != title) return false;
    if (QMenu *open = innermostMenu()) return open == title->menu() && !open->activeAction();
    return IsWalkingMenuBar(bar);
}

// An item is where the keys are while its menu is the innermost one open.
bool itemReadsFocused(const QMenu *menu, const QAction *item)
{
    return menu->isVisible() && menu == innermostMenu() && menu->activeAction() == item;
}

// The item, or a menu item above it that opens the menu it stands in, lacks
// `has` (shown, usable). An item's own menu is reached by the items that
// open it, in whichever menu or bar shows them.
bool hiddenOrUnusable(const QAction *item, const QWidget *owner, bool (QAction::*has)() const, int depth = 0)
{
    if (!item || !(item->*has)()) return true;
    auto *menu = qobject_cast<const QMenu *>(owner);
    if (!menu || depth > 16) return false;
    const QAction *opening = menu->menuAction();
    bool placed = false;
    for (QObject *above : opening->associatedObjects()) {
        auto *shownBy = qobject_cast<const QWidget *>(above);
        if (!qobject_cast<const QMenu *>(shownBy) && !qobject_cast<const QMenuBar *>(shownBy)) continue;
        placed = true;
        if (!hiddenOrUnusable(opening, shownBy, has, depth + 1)) return false;
    }
    // A menu no item opens (a button's) is as its own item is.
    return placed;
}

void tellFocus(QObject *object, int child = -1)
{
    if (!object) return;
    QAccessibleEvent focus(object, QAccessible::Focus);
    if (child >= 0) focus.setChild(child);
    QAccessible::updateAccessibility(&focus);
}

// Once a menu has closed: the reader is told where the keys are now (the
// item of the menu still open, the title of a walk, or the control with
// the focus), for no focus event of Qt's says so.
class MenuClosing : public QObject {
public:
    explicit MenuClosing(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && qobject_cast<QMenu *>(watched) && !told_) {
            told_ = true;
            QTimer::singleShot(0, this, [this] {
                told_ = false;
                tellWhereTheFocusIs();
            });
        }
        return false;
    }

private:
    static void tellWhereTheFocusIs()
    {
        if (QMenu *open = innermostMenu()) {
            if (QAction *item = open->activeAction()) tellFocus(open, int(open->actions().indexOf(item)));
            return;
        }
        QWidget *focus = QApplication::focusWidget();
        if (auto *bar = qobject_cast<QMenuBar *>(focus); bar && titleReadsFocused(bar, bar->activeAction())) {
            tellFocus(bar, int(bar->actions().indexOf(bar->activeAction())));
            return;
        }
        tellFocus(focus);
    }

    bool told_ = false;
};

// Qt's interface of a label with every call passed on but the state: a
// label of a child window out of sight is not shown.
class SightedLabel : public PassedOnToQt<QLabel> {
public:
    using PassedOnToQt::PassedOnToQt;

    QAccessible::State state() const override
    {
        QAccessible::State state = qt_->state();
        if (object_ && OutOfSight(object_)) state.offscreen = true;
        return state;
    }
};

QAccessibleInterface *labelFactory(const QString &, QObject *object)
{
    auto *label = qobject_cast<QLabel *>(object);
    if (MakingQtsOwnInterface() || !label) return nullptr;
    QAccessibleInterface *qt = QtsOwnInterface([label] { return QAccessible::queryAccessibleInterface(label); });
    return qt ? new SightedLabel(qt, label) : nullptr;
}

// What a scroll bar scrolls is named by its caption (the view's own name,
// or the caption it is the buddy of), else by the nearest named control
// above it, else by its window's title.
QString ownerCaption(const QScrollBar *bar)
{
    QWidget *owner = bar->parentWidget();
    for (QWidget *w = owner; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (qobject_cast<QAbstractScrollArea *>(w)) {
            owner = w;
            break;
        }
    if (qobject_cast<QMdiArea *>(owner)) return QStringLiteral("Work area");
    // A grid's headers scroll by bars of their own, never shown.
    if (auto *header = qobject_cast<QHeaderView *>(owner); header && header->parentWidget()) {
        const QString headers = header->orientation() == Qt::Horizontal ? QStringLiteral("column headers")
                                                                          : QStringLiteral("row headers");
        for (QWidget *w = header->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
            if (auto *view = qobject_cast<QAbstractScrollArea *>(w)) {
                QAccessibleInterface *i = QAccessible::queryAccessibleInterface(view);
                const QString name = i ? i->text(QAccessible::Name).trimmed() : QString();
                return name.isEmpty() ? headers : name + QLatin1Char(' ') + headers;
            }
    }
    for (QWidget *w = owner; w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<QMdiSubWindow *>(w)) return w->windowTitle();
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
        const QString name = i ? i->text(QAccessible::Name).trimmed() : QString();
        if (!name.isEmpty()) return name;
    }
    QMdiSubWindow *sub = subWindowOf(const_cast<QScrollBar *>(bar));
    return sub ? sub->windowTitle() : bar->window()->windowTitle();
}

} // namespace

bool MenuItemWithinReach(const QAction *item, const QWidget *owner)
{
    return !hiddenOrUnusable(item, owner, &QAction::isVisible) && !hiddenOrUnusable(item, owner, &QAction::isEnabled);
}

QAccessible::State ReaderState(QAccessible::State state, const QObject *object, const QWidget *owner,
                               QAccessible::Role role)
{
    if (auto *item = qobject_cast<const QAction *>(object)) {
        if (auto *bar = qobject_cast<const QMenuBar *>(owner)) state.focused = titleReadsFocused(bar, item);
        if (auto *menu = qobject_cast<const QMenu *>(owner)) state.focused = itemReadsFocused(menu, item);
        // An item of a hidden or unusable menu is as that menu is.
        if (hiddenOrUnusable(item, owner, &QAction::isVisible)) state.invisible = true;
        if (hiddenOrUnusable(item, owner, &QAction::isEnabled)) {
            state.disabled = true;
            state.focused = false;
        }
        return state;
    }
    if (!object && role == QAccessible::PageTab && qobject_cast<const QTabBar *>(owner)) {
        // Qt reads the bar's current tab as its focused one, whatever holds
        // the focus: that tab is the selected one.
        state.selectable = true;
        state.selected = state.focused;
    }
    if (owner && OutOfSight(owner)) state.offscreen = true;
    return state;
}

QString ReaderName(const QWidget *control)
{
    auto *bar = qobject_cast<const QScrollBar *>(control);
    if (!bar) return {};
    const QString way = bar->orientation() == Qt::Vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal");
    const QString owner = ownerCaption(bar).trimmed();
    return owner.isEmpty() ? QStringLiteral("%1 scroll bar").arg(way) : QStringLiteral("%1 %2 scroll bar").arg(owner, way);
}

bool OutOfSight(const QWidget *control)
{
    QMdiSubWindow *sub = control ? subWindowOf(const_cast<QWidget *>(control)) : nullptr;
    const QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    if (!area || !area->viewport() || !sub->isVisible()) return false;
    QRegion seen = QRegion(sub->geometry()) & QRegion(area->viewport()->rect());
    const QList<QMdiSubWindow *> stack = area->subWindowList(QMdiArea::StackingOrder); // the top one last
    for (qsizetype i = stack.indexOf(sub) + 1; i > 0 && i < stack.size() && !seen.isEmpty(); ++i)
        if (stack[i]->isVisible()) seen -= QRegion(stack[i]->geometry());
    return seen.isEmpty();
}

bool PartOfAHiddenHeader(const QAbstractItemView *view, QAccessible::Role role)
{
    auto *table = qobject_cast<const QTableView *>(view);
    if (!table || role == QAccessible::Cell) return false;
    const bool rowsHidden = table->verticalHeader()->isHidden(), columnsHidden = table->horizontalHeader()->isHidden();
    if (role == QAccessible::RowHeader) return rowsHidden;
    if (role == QAccessible::ColumnHeader) return columnsHidden;
    return rowsHidden || columnsHidden; // the corner button between the two
}

bool SelectRowAsAClick(QAbstractItemView *view, int row, bool select)
{
    if (!view || !view->isVisible() || !view->isEnabled() || BlockedByAMessage(view) || OutOfSight(view)) return false;
    // A cell being typed in is left by the keys or a click, which take its figure.
    const QWidget *focus = QApplication::focusWidget();
    if (focus && focus != view && view->isAncestorOf(focus)) return false;
    QItemSelectionModel *selection = view->selectionModel();
    const QAbstractItemModel *model = view->model();
    if (!selection || !model) return false;
    const QModelIndex at = model->index(row, 0, view->rootIndex());
    if (!at.isValid() || !(at.flags() & Qt::ItemIsEnabled) || !(at.flags() & Qt::ItemIsSelectable)) return false;
    const QAbstractItemView::SelectionMode mode = view->selectionMode();
    if (mode == QAbstractItemView::NoSelection || view->selectionBehavior() == QAbstractItemView::SelectColumns)
        return false;
    // One cell at a time: a row of several is not one choice.
    if (mode == QAbstractItemView::SingleSelection && view->selectionBehavior() == QAbstractItemView::SelectItems
        && model->columnCount(view->rootIndex()) > 1)
        return false;
    if (!select) {
        selection->select(at, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return !selection->isRowSelected(row, view->rootIndex());
    }
    const QItemSelectionModel::SelectionFlags how =
        (mode == QAbstractItemView::SingleSelection ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select)
        | QItemSelectionModel::Rows;
    // A list's click makes the row its current one too; a grid's current
    // cell is left where it is (moving it would take the cell's figure).
    if (qobject_cast<QListView *>(view))
        selection->setCurrentIndex(at, how);
    else
        selection->select(at, how);
    return selection->isRowSelected(row, view->rootIndex());
}

void TitleMadeActive(QMenuBar *bar, QAction *title)
{
    emit bar->hovered(title);
    // Told once the step that made it active is done (a lone Alt gives the
    // bar the focus after its first title is made active).
    QTimer::singleShot(0, bar, [bar = QPointer<QMenuBar>(bar), title = QPointer<QAction>(title)] {
        if (bar && title && titleReadsFocused(bar, title)) tellFocus(bar, int(bar->actions().indexOf(title)));
    });
}

void InstallReaderStates()
{
    static const bool installed = [] {
        QAccessible::installFactory(&labelFactory);
        new MenuClosing(qApp);
        return true;
    }();
    (void)installed;
}

} // namespace rz
