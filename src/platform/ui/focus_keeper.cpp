#include "platform/ui/focus_keeper.h"

#include "platform/ui/child_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStackedWidget>
#include <QTabBar>

#include <algorithm>

namespace rz {

namespace {

bool isTabBar(const QWidget *c)
{
    while (c->focusProxy()) c = c->focusProxy();
    return qobject_cast<const QTabBar *>(c) != nullptr;
}

// Shown within the window: hidden ancestors (a panel being hidden right
// now included) count, the window's own state does not.
bool shownIn(const QWidget *c, const ChildWindow *w)
{
    return c && w->isAncestorOf(c) && c->isVisibleTo(w) && c->isEnabled();
}

bool isStop(const QWidget *c, const ChildWindow *w)
{
    return shownIn(c, w) && (c->focusPolicy() & Qt::TabFocus) && !c->focusProxy();
}

bool holdsStop(const QWidget *panel, const ChildWindow *w)
{
    const QList<QWidget *> inside = panel->findChildren<QWidget *>();
    return std::any_of(inside.cbegin(), inside.cend(), [w](const QWidget *c) { return isStop(c, w); });
}

// A panel drawn over what lies under it: it paints its background or holds
// controls of its own.
bool isPanel(const QWidget *s, const ChildWindow *w)
{
    if (s->isWindow() || !s->isVisibleTo(w) || s->testAttribute(Qt::WA_TransparentForMouseEvents)) return false;
    return s->autoFillBackground() || holdsStop(s, w);
}

// True when a panel later in the stacking order lies over `c`, even in part:
// a control half hidden cannot be read or typed into with sense.
bool covered(const QWidget *c, const ChildWindow *w)
{
    const QRect area(c->mapTo(w, QPoint(0, 0)), c->size());
    auto over = [&area](const QRect &panel) {
        const QRect common = panel & area;
        return common.width() > 2 && common.height() > 2;
    };
    for (const QWidget *branch = c; branch && branch != w; branch = branch->parentWidget()) {
        const QWidget *parent = branch->parentWidget();
        if (!parent || branch->isWindow()) break;
        const QObjectList &siblings = parent->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget *>(branch)) + 1; i < siblings.size(); ++i) {
            if (!siblings[i]->isWidgetType()) continue;
            const auto *s = static_cast<const QWidget *>(siblings[i]);
            if (isPanel(s, w) && over(QRect(s->mapTo(w, QPoint(0, 0)), s->size()))) return true;
        }
    }
    return false;
}

bool takesKeys(const QWidget *c, const ChildWindow *w)
{
    return c && c != w && shownIn(c, w) && !isTabBar(c) && !covered(c, w);
}

// The first stop in the window's focus chain that lies within `within`.
QWidget *firstStop(ChildWindow *w, const QWidget *within)
{
    for (QWidget *next = w->nextInFocusChain(); next && next != w; next = next->nextInFocusChain())
        if (within->isAncestorOf(next) && isStop(next, w) && takesKeys(next, w)) return next;
    return nullptr;
}

// Editors of a grid come and go with the cell edited; the view looks after
// their focus.
bool insideItemView(const QWidget *c)
{
    for (const QWidget *p = c->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(p)) return true;
    return false;
}

// A part of a panel the window names: shown (its children before it) or
// hidden, the panel as a whole decides where the focus goes.
bool insideNamedPanel(const QWidget *c, const ChildWindow *w)
{
    for (const QWidget *p = c->parentWidget(); p && p != w; p = p->parentWidget())
        if (w->isPanel(p)) return true;
    return false;
}

// How far the window must move, no further than needed, for `c` to be
// seen with the window at `at` in the frame's window area.
QPoint shiftToShow(const QWidget *c, const QMdiSubWindow *sub, const QPoint &at)
{
    const QWidget *area = sub->parentWidget();
    const QRect r(c->mapTo(sub, QPoint(0, 0)) + at, c->size());
    const QRect room = area->rect();
    auto shift = [](int lo, int hi, int roomLo, int roomHi) {
        if (hi > roomHi) return std::max(roomHi - hi, roomLo - lo); // the control's start stays in view
        if (lo < roomLo) return roomLo - lo;
        return 0;
    };
    return {shift(r.left(), r.right(), room.left(), room.right()),
            shift(r.top(), r.bottom(), room.top(), room.bottom())};
}

QMdiSubWindow *movableSubWindow(ChildWindow *w)
{
    QMdiSubWindow *sub = w->subWindow();
    if (!sub || !sub->parentWidget() || sub->isMaximized() || sub->isMinimized()) return nullptr;
    return sub;
}

} // namespace

void FocusKeeper::bringIntoView(QWidget *c, ChildWindow *w)
{
    QMdiSubWindow *sub = movableSubWindow(w);
    if (!sub) return;
    const QPoint by = shiftToShow(c, sub, sub->pos());
    if (by.isNull()) return;
    // Where it stood before the first such move: it goes back there once
    // the area has room.
    const QPoint home = moved_.contains(sub) ? moved_.value(sub).home : sub->pos();
    placeFrom(sub, home, sub->pos() + by);
}

void FocusKeeper::placeFrom(QMdiSubWindow *sub, const QPoint &home, const QPoint &at)
{
    if (at == home) {
        moved_.remove(sub);
    } else {
        if (!moved_.contains(sub)) connect(sub, &QObject::destroyed, this, [this, sub] { moved_.remove(sub); });
        moved_.insert(sub, {home, at});
    }
    if (sub->pos() != at) sub->move(at);
}

void FocusKeeper::areaResized(QWidget *area)
{
    // placeFrom changes the list: go through a copy.
    const QHash<QObject *, Moved> moved = moved_;
    for (auto it = moved.cbegin(); it != moved.cend(); ++it) {
        auto *sub = static_cast<QMdiSubWindow *>(it.key());
        const QPoint home = it.value().home;
        if (!moved_.contains(sub) || sub->parentWidget() != area) continue;
        auto *w = qobject_cast<ChildWindow *>(sub->widget());
        QWidget *focus = w ? w->focusWidget() : nullptr;
        if (!w || !movableSubWindow(w)) continue;
        // Back home, or as near it as the focus still lets it be.
        const QPoint by = focus && shownIn(focus, w) ? shiftToShow(focus, sub, home) : QPoint();
        placeFrom(sub, home, home + by);
    }
}

void FocusKeeper::subWindowMoved(QMdiSubWindow *sub)
{
    // Moved by the user or by the program: its own place from now on.
    const auto it = moved_.constFind(sub);
    if (it != moved_.cend() && sub->pos() != it.value().placed) moved_.remove(sub);
}

ChildWindow *OwningChildWindow(QObject *object)
{
    for (QObject *o = object; o; o = o->parent()) {
        if (auto *window = qobject_cast<ChildWindow *>(o)) return window;
        if (o->isWidgetType() && static_cast<QWidget *>(o)->isWindow()) break;
    }
    return nullptr;
}

void FocusFirstVisibleStop(ChildWindow *w)
{
    if (takesKeys(w->focusWidget(), w)) return;
    if (QWidget *stop = firstStop(w, w)) stop->setFocus(Qt::TabFocusReason);
}

QWidget *NextStopWithin(ChildWindow *w, QWidget *panel, QWidget *from, bool forward)
{
    QWidget *start = from && panel->isAncestorOf(from) ? from : panel;
    auto step = [forward](QWidget *c) { return forward ? c->nextInFocusChain() : c->previousInFocusChain(); };
    // The chain is a ring through the whole top-level window.
    for (QWidget *c = step(start); c && c != start; c = step(c))
        if (panel->isAncestorOf(c) && isStop(c, w) && takesKeys(c, w)) return c;
    return nullptr;
}

void FocusKeeper::comeBack(ChildWindow *w)
{
    // A control the user chose on the way in (a click into the window, a
    // Tab) keeps the focus; one the area restored on its own gives way.
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus == lastFocusIn_ && takesKeys(focus, w)
        && (lastReason_ == Qt::MouseFocusReason || lastReason_ == Qt::TabFocusReason
            || lastReason_ == Qt::BacktabFocusReason || lastReason_ == Qt::ShortcutFocusReason))
        return;
    QWidget *last = lastUsed_.value(w);
    if (last && last != w && shownIn(last, w) && !covered(last, w)) {
        // Lent focus returning: no entry starts, nothing is selected anew.
        if (focus != last) last->setFocus(Qt::ActiveWindowFocusReason);
        return;
    }
    if (!takesKeys(focus, w))
        if (QWidget *stop = firstStop(w, w)) stop->setFocus(Qt::TabFocusReason);
}

void FocusKeeper::panelShown(QWidget *panel, ChildWindow *w)
{
    QWidget *focus = w->focusWidget();
    const bool named = w->isPanel(panel);
    if ((!focus && !named) || focus == panel || (focus && panel->isAncestorOf(focus)) || !holdsStop(panel, w))
        return;
    if (!openers_.contains(panel))
        connect(panel, &QObject::destroyed, this, [this, panel] { openers_.remove(panel); });
    openers_.insert(panel, focus);
    if (!named && !covered(focus, w)) return;
    if (QWidget *stop = firstStop(w, panel)) stop->setFocus(Qt::OtherFocusReason);
    else FocusFirstVisibleStop(w);
}

void FocusKeeper::panelHidden(QWidget *panel, ChildWindow *w)
{
    const QPointer<QWidget> opener = openers_.value(panel);
    QWidget *focus = w->focusWidget();
    if (!focus || (focus != panel && !panel->isAncestorOf(focus))) return;
    if (opener && opener != panel && !panel->isAncestorOf(opener) && takesKeys(opener, w))
        opener->setFocus(Qt::OtherFocusReason);
    else if (QWidget *stop = firstStop(w, w))
        stop->setFocus(Qt::TabFocusReason);
}

void FocusKeeper::see(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!moved_.isEmpty() && watched->isWidgetType()) {
        if (type == QEvent::Move)
            if (auto *sub = qobject_cast<QMdiSubWindow *>(watched)) subWindowMoved(sub);
        if (type == QEvent::Resize && qobject_cast<QMdiArea *>(static_cast<QWidget *>(watched)->parentWidget()))
            areaResized(static_cast<QWidget *>(watched));
    }
    if (!watched->isWidgetType()
        || (type != QEvent::FocusIn && type != QEvent::Show && type != QEvent::ZOrderChange && type != QEvent::Hide))
        return;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->isWindow()) return;
    ChildWindow *w = OwningChildWindow(widget);
    if (!w || w == widget) return;
    switch (type) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason) break;
        lastFocusIn_ = widget;
        lastReason_ = reason;
        if (!lastUsed_.contains(w)) connect(w, &QObject::destroyed, this, [this, w] { lastUsed_.remove(w); });
        lastUsed_.insert(w, widget);
        bringIntoView(widget, w);
        break;
    }
    case QEvent::Show:
    case QEvent::ZOrderChange:
        if (w->isVisible() && widget->isVisible() && !insideItemView(widget) && !insideNamedPanel(widget, w))
            panelShown(widget, w);
        break;
    case QEvent::Hide:
        // A page of an index-tab control hands the focus on itself.
        if (!event->spontaneous() && w->isVisible() && !w->isUnloading() && !insideItemView(widget)
            && !insideNamedPanel(widget, w) && !qobject_cast<QStackedWidget *>(widget->parentWidget()))
            panelHidden(widget, w);
        break;
    default:
        break;
    }
}

} // namespace rz
