#include "platform/ui/reader_events.h"

#include "platform/ui/child_window.h"
#include "platform/ui/events_to_the_bridge.h"

#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace rz {

namespace {

QAccessible::UpdateHandler nextHandler = nullptr;

void toTheBridge(QAccessibleEvent *event)
{
    if (nextHandler) {
        nextHandler(event);
        return;
    }
    SendToTheReadersBridge(event);
}

QWidget *widgetOf(const QAccessibleEvent *event)
{
    QObject *object = event->object();
    return object && object->isWidgetType() ? static_cast<QWidget *>(object) : nullptr;
}

bool closing(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget())
        if (const auto *window = qobject_cast<const ChildWindow *>(widget)) return window->isUnloading();
    return false;
}

bool showing(const QWidget *widget) { return widget->isVisible() && !closing(widget); }

// What tells the reader where things are, whatever shows.
bool toldAlways(QAccessibleEvent *event)
{
    switch (event->type()) {
    case QAccessible::Focus:
    case QAccessible::ObjectShow:
    case QAccessible::ObjectHide:
    case QAccessible::ObjectCreated:
    case QAccessible::ObjectDestroyed:
    case QAccessible::ObjectReorder:
    case QAccessible::ParentChanged:
    case QAccessible::DialogStart:
    case QAccessible::DialogEnd:
    case QAccessible::PopupMenuStart:
    case QAccessible::PopupMenuEnd:
    case QAccessible::MenuStart:
    case QAccessible::MenuEnd:
    case QAccessible::Alert: return true;
    case QAccessible::StateChanged: return static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().active;
    default: return false;
    }
}

bool aboutTheText(QAccessible::Event type)
{
    switch (type) {
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::ValueChanged: return true;
    default: return false;
    }
}

bool aboutThePlace(QAccessible::Event type)
{
    return type == QAccessible::TextCaretMoved || type == QAccessible::TextSelectionChanged;
}

// ---- a window being shown ----

// Qt tells a window shown only once its show is over: its controls are told
// shown first, and whatever the window does while it is shown (it is made
// the active one, takes the focus, fills its fields) would reach the reader
// before the window itself, and be read out of any window. From the moment
// a window is visible until its own show is told, what happens inside it is
// held as for an object not showing.
bool windowLike(const QWidget *widget)
{
    return widget->isWindow() || qobject_cast<const QMdiSubWindow *>(widget)
           || qobject_cast<const ChildWindow *>(widget);
}

// Windows met, and whether each has had its show event since it was last
// hidden: one visible without it is showing its controls.
QHash<const QWidget *, bool> &windowsShown()
{
    static QHash<const QWidget *, bool> shown;
    return shown;
}

// Windows that have had their show event, their own show not told yet.
QList<QPointer<QWidget>> &inTheirShow()
{
    static QList<QPointer<QWidget>> widgets;
    return widgets;
}

bool insideAShow(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (!windowLike(w)) continue;
        if (w->isVisible() && !windowsShown().value(w)) return true;
        if (inTheirShow().contains(w)) return true;
        if (w->isWindow()) break;
    }
    return false;
}

// ---- a field taking the focus ----

// The field whose focus Qt is about to tell: it has taken the focus, and Qt
// tells the reader once its focus-in handling (and the application's focus
// change signal) is over.
QPointer<QWidget> arriving;

// Watches, before any window or field handles them, the two arrivals Qt
// tells the reader late: a window's show and a field's focus.
class ArrivalWatch : public QObject {
public:
    explicit ArrivalWatch(QObject *parent) : QObject(parent)
    {
        // Those already shown when the filter comes.
        for (QWidget *widget : QApplication::allWidgets())
            if (widget->isVisible() && windowLike(widget)) windowShownOrHidden(widget, true, false);
    }

private:
    void windowShownOrHidden(QWidget *window, bool shown, bool toBeTold = true)
    {
        if (!windowsShown().contains(window))
            connect(window, &QObject::destroyed, this, [window] { windowsShown().remove(window); });
        windowsShown().insert(window, shown);
        if (!shown) {
            inTheirShow().removeAll(window);
            return;
        }
        if (!toBeTold) return;
        inTheirShow().append(window);
        // Over by then: a window whose show is never told (a tool tip) holds
        // nothing back for longer.
        QTimer::singleShot(0, this, [window = QPointer<QWidget>(window)] {
            inTheirShow().removeAll(window);
            inTheirShow().removeAll(nullptr);
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && watched->isWidgetType()
            && windowLike(static_cast<QWidget *>(watched)))
            windowShownOrHidden(static_cast<QWidget *>(watched), event->type() == QEvent::Show);
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            arriving = static_cast<QWidget *>(watched);
            // Told by then, or never told (a focus Qt does not tell).
            QTimer::singleShot(0, this, [] { arriving = nullptr; });
        }
        return false;
    }
};

bool withArrivingFocus(const QWidget *widget)
{
    return arriving && (widget == arriving || arriving->isAncestorOf(widget));
}

// ---- what an object not showing missed ----

struct Missed {
    QPointer<QObject> object;
    bool name = false;
    bool description = false;
    QAccessible::State states;
};

QHash<const QObject *, Missed> &missed()
{
    static QHash<const QObject *, Missed> kept;
    return kept;
}

// Only what a reader keeps of an object it has met: its name, description
// and states. An object never shown yet is met afresh when it shows.
void remember(QWidget *widget, QAccessibleEvent *event)
{
    if (event->child() >= 0 || !widget->testAttribute(Qt::WA_WState_Created)) return;
    const QAccessible::Event type = event->type();
    if (type != QAccessible::NameChanged && type != QAccessible::DescriptionChanged
        && type != QAccessible::StateChanged)
        return;
    Missed &m = missed()[widget];
    if (!m.object) m = Missed{widget, false, false, QAccessible::State()};
    if (type == QAccessible::NameChanged) m.name = true;
    if (type == QAccessible::DescriptionChanged) m.description = true;
    if (type == QAccessible::StateChanged) {
        const QAccessible::State changed = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
        m.states.disabled = m.states.disabled || changed.disabled;
        m.states.checked = m.states.checked || changed.checked;
        m.states.checkStateMixed = m.states.checkStateMixed || changed.checkStateMixed;
        m.states.readOnly = m.states.readOnly || changed.readOnly;
        m.states.editable = m.states.editable || changed.editable;
        m.states.selected = m.states.selected || changed.selected;
        m.states.expanded = m.states.expanded || changed.expanded;
        m.states.collapsed = m.states.collapsed || changed.collapsed;
    }
}

void tellOne(QObject *object, QAccessible::Event type)
{
    QAccessibleEvent event(object, type);
    toTheBridge(&event);
}

void tellStates(QObject *object, const QAccessible::State &states)
{
    // The bridge tells one kind of change an event.
    auto tell = [object](auto set) {
        QAccessible::State one;
        set(one);
        QAccessibleStateChangeEvent event(object, one);
        toTheBridge(&event);
    };
    if (states.checked || states.checkStateMixed) tell([](QAccessible::State &s) { s.checked = true; });
    if (states.disabled) tell([](QAccessible::State &s) { s.disabled = true; });
    QAccessible::State rest = states;
    rest.checked = rest.checkStateMixed = rest.disabled = false;
    if (rest != QAccessible::State()) {
        QAccessibleStateChangeEvent event(object, rest);
        toTheBridge(&event);
    }
}

void tellMissed(const Missed &m)
{
    if (!m.object) return;
    if (m.name) tellOne(m.object, QAccessible::NameChanged);
    if (m.description) tellOne(m.object, QAccessible::DescriptionChanged);
    if (m.states != QAccessible::State()) tellStates(m.object, m.states);
}

// Shown again: told once what it missed while hidden, and what its
// showing controls missed while it was being shown.
void tellMissedOnShow(QWidget *widget)
{
    const bool wasInItsShow = inTheirShow().removeAll(widget) > 0;
    QList<Missed> toTell;
    if (const auto it = missed().find(widget); it != missed().end()) {
        toTell << it.value();
        missed().erase(it);
    }
    if (wasInItsShow && !insideAShow(widget)) {
        for (auto it = missed().begin(); it != missed().end();) {
            QObject *object = it.value().object;
            auto *inside = object && object->isWidgetType() ? static_cast<QWidget *>(object) : nullptr;
            if (!object || (inside && widget->isAncestorOf(inside) && showing(inside))) {
                if (object) toTell << it.value();
                it = missed().erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const Missed &m : std::as_const(toTell)) tellMissed(m);
}

void filterForTheReader(QAccessibleEvent *event)
{
    const QAccessible::Event type = event->type();
    // The table has taken its model's change already, and the bridge tells
    // a reader nothing of it.
    if (type == QAccessible::TableModelChanged) return;
    QWidget *widget = widgetOf(event);
    if (!widget) {
        toTheBridge(event);
        return;
    }
    if (type == QAccessible::ObjectDestroyed) missed().remove(widget);
    if (toldAlways(event)) {
        if (type == QAccessible::Focus && withArrivingFocus(widget)) arriving = nullptr;
        toTheBridge(event);
        if (type == QAccessible::ObjectShow) tellMissedOnShow(widget);
        return;
    }
    if (!showing(widget) || insideAShow(widget)) {
        remember(widget, event);
        return;
    }
    if (aboutTheText(type) && withArrivingFocus(widget)) return;
    if (aboutThePlace(type) && !widget->hasFocus()) return;
    toTheBridge(event);
}

} // namespace

void InstallReaderEventFilter()
{
    static ArrivalWatch *arrival = nullptr;
    if (!arrival && qApp) {
        arrival = new ArrivalWatch(qApp);
        qApp->installEventFilter(arrival);
    }
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(&filterForTheReader);
    if (before != &filterForTheReader) nextHandler = before;
}

} // namespace rz
