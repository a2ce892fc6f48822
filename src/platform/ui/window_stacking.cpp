#include "platform/ui/window_stacking.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace rz {

namespace {

// Every window seen shown, raised or made active, the last one on top.
QList<QPointer<QWidget>> &order()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

void putOnTop(QWidget *window)
{
    QList<QPointer<QWidget>> &windows = order();
    windows.removeIf([window](const QPointer<QWidget> &w) { return !w || w == window; });
    windows.append(window);
}

class StackingWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::ZOrderChange: // raise() (nothing lowers a window)
        case QEvent::WindowActivate:
            break;
        default:
            return false;
        }
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
            putOnTop(static_cast<QWidget *>(watched));
        return false;
    }
};

bool isPopup(const QWidget *w) { return w->windowType() == Qt::Popup; }

bool keptOnTop(const QWidget *w) { return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

// `window` belongs to `owner`: the window system keeps it above its owner.
bool ownedBy(const QWidget *window, const QWidget *owner)
{
    for (const QWidget *w = window->parentWidget(); w; w = w->parentWidget())
        if (w->window() == owner) return true;
    return false;
}

} // namespace

void InstallWindowStacking()
{
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new StackingWatch(app));
}

QList<QWidget *> ShownWindows()
{
    QList<QWidget *> shown;
    for (const QPointer<QWidget> &w : std::as_const(order()))
        if (w && w->isVisible()) shown << w.data();
    return shown;
}

bool KeptAbove(const QWidget *over, const QWidget *under)
{
    if (!over || !under || over == under) return false;
    return (isPopup(over) && !isPopup(under)) || (keptOnTop(over) && !keptOnTop(under)) || ownedBy(over, under);
}

bool StandsAbove(const QWidget *over, const QWidget *under)
{
    if (!over || !under || over == under) return false;
    if (KeptAbove(over, under)) return true;
    if (KeptAbove(under, over)) return false;
    // A window never seen shown counts as the lowest.
    qsizetype overAt = -1, underAt = -1;
    const QList<QPointer<QWidget>> &windows = order();
    for (qsizetype i = 0; i < windows.size(); ++i) {
        if (windows[i] == over) overAt = i;
        if (windows[i] == under) underAt = i;
    }
    return overAt > underAt;
}

void BringWindowForward(QWidget *window)
{
    window->raise();
    window->activateWindow();
    putOnTop(window);
}

} // namespace rz
