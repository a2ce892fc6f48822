#include "platform/ui/covered_controls.h"

#include "platform/ui/child_window.h"
#include "platform/ui/command_gate.h"
#include "platform/ui/focus_keeper.h"
#include "platform/ui/window_stacking.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace rz {

namespace {

// Two areas share more than a border's width.
bool overlap(const QRect &a, const QRect &b)
{
    const QRect common = a & b;
    return common.width() > 2 && common.height() > 2;
}

QRect rectIn(const QWidget *w, const QWidget *ancestor)
{
    return {w->mapTo(ancestor, QPoint(0, 0)), w->size()};
}

// The child of `ancestor` on the way down to `w` (w itself when a child).
const QWidget *branchUnder(const QWidget *ancestor, const QWidget *w)
{
    while (w && w->parentWidget() != ancestor) w = w->parentWidget();
    return w;
}

// `over` is drawn after `under`: at the first parent they share, the
// branch holding `over` comes later among its children (raise() moves a
// widget to the end).
bool stackedAbove(const QWidget *over, const QWidget *under)
{
    for (const QWidget *shared = over->parentWidget(); shared; shared = shared->parentWidget()) {
        if (!shared->isAncestorOf(under)) continue;
        const QObjectList &children = shared->children();
        return children.indexOf(const_cast<QWidget *>(branchUnder(shared, over)))
               > children.indexOf(const_cast<QWidget *>(branchUnder(shared, under)));
    }
    return false;
}

// A window drawn over others where the pointer finds it: not a tool tip
// nor one the pointer passes through.
bool takesClicks(const QWidget *window)
{
    return window->windowType() != Qt::ToolTip && !window->testAttribute(Qt::WA_TransparentForMouseEvents)
           && !window->windowFlags().testFlag(Qt::WindowTransparentForInput);
}

// Another shown window of the program for which `above` holds lies over the
// control. A window under a message stands above nothing.
bool underAnotherWindow(const QWidget *control, bool (*above)(const QWidget *, const QWidget *))
{
    if (!control) return false;
    const QWidget *own = control->window();
    if (own->windowType() == Qt::Popup) return false;
    const QWidget *modal = QApplication::activeModalWidget();
    const QRect place(control->mapToGlobal(QPoint(0, 0)), control->size());
    for (const QWidget *other : ShownWindows()) {
        if (other == own || other->isMinimized() || !takesClicks(other)) continue;
        if (modal && other != modal && StandsAbove(modal, other)) continue;
        if (above(other, own) && overlap(other->frameGeometry(), place)) return true;
    }
    return false;
}

bool coveredByAnotherChildWindow(const QWidget *control)
{
    QMdiSubWindow *own = control ? subWindowOf(const_cast<QWidget *>(control)) : nullptr;
    QMdiArea *area = own ? own->mdiArea() : nullptr;
    if (!area) return false;
    const QList<QMdiSubWindow *> bottomUp = area->subWindowList(QMdiArea::StackingOrder);
    const qsizetype at = bottomUp.indexOf(own);
    if (at < 0) return false;
    const QRect place(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
    for (qsizetype i = at + 1; i < bottomUp.size(); ++i) {
        const QMdiSubWindow *front = bottomUp[i];
        if (front->isVisible() && !front->isMinimized() && overlap(front->geometry(), place)) return true;
    }
    return false;
}

} // namespace

bool CoveredByAFrame(const QWidget *control)
{
    ChildWindow *window = control ? OwningChildWindow(const_cast<QWidget *>(control)) : nullptr;
    if (!window || window == control) return false;
    const QRect area = rectIn(control, window);
    for (const QWidget *frame : window->findChildren<QWidget *>()) {
        if (!window->isPanel(frame) || !frame->isVisibleTo(window)) continue;
        if (frame == control || frame->isAncestorOf(control) || control->isAncestorOf(frame)) continue;
        if (stackedAbove(frame, control) && overlap(rectIn(frame, window), area)) return true;
    }
    return false;
}

bool CoveredByAnotherWindow(const QWidget *control)
{
    return coveredByAnotherChildWindow(control) || CoveredByAnotherTopWindow(control);
}

bool CoveredByAnotherTopWindow(const QWidget *control)
{
    return underAnotherWindow(control, &StandsAbove);
}

bool CoveredByAWindowKeptAbove(const QWidget *control)
{
    return underAnotherWindow(control, &KeptAbove);
}

bool BeyondAClick(const QWidget *control)
{
    return !control || !control->isVisible() || !control->isEnabled() || BlockedByAMessage(control)
           || CoveredByAFrame(control) || CoveredByAnotherWindow(control);
}

} // namespace rz
