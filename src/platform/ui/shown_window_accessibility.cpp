#include "platform/ui/shown_window_accessibility.h"

#include "platform/ui/passed_on_interface.h"
#include "platform/ui/qts_own_interface.h"
#include "platform/ui/reader_states.h"

#include <QAccessible>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace rz {

namespace {

// Qt's interface of a sub-window with every call passed on but the state.
class ShownSubWindow : public PassedOnToQt<QMdiSubWindow> {
public:
    using PassedOnToQt::PassedOnToQt;

    QAccessible::State state() const override
    {
        QAccessible::State state = qt_->state();
        const QMdiArea *area = object_ ? object_->mdiArea() : nullptr;
        if (area && area->viewport()) state.offscreen = OutOfSight(object_);
        // The window holding the focus is the active one; focused is only
        // what typing goes to (Qt calls both focused).
        if (state.focused && object_ && QApplication::focusWidget() != object_.data()) {
            state.focused = false;
            state.active = true;
        }
        return state;
    }
};

// A plain widget shown as a window of its own (a preview, the help
// window): Qt reads it as a filler, a part of something else; it is a
// window, named by its title. Decided on each call: the widget may have
// been a window only while it was being built.
class OwnWindow : public PassedOnToQt<QWidget> {
public:
    using PassedOnToQt::PassedOnToQt;

    QAccessible::Role role() const override
    {
        const QAccessible::Role role = qt_->role();
        return role == QAccessible::Client && isOwnWindow(object_) ? QAccessible::Window : role;
    }

    static bool isOwnWindow(const QWidget *widget) { return widget && widget->windowType() == Qt::Window; }
};

QAccessibleInterface *shownWindowFactory(const QString &className, QObject *object)
{
    if (MakingQtsOwnInterface()) return nullptr;
    if (auto *window = qobject_cast<QMdiSubWindow *>(object)) {
        QAccessibleInterface *qt = QtsOwnInterface([window] { return QAccessible::queryAccessibleInterface(window); });
        return qt ? new ShownSubWindow(qt, window) : nullptr;
    }
    // Asked by the class name QWidget only where no kind of widget of Qt's
    // (a dialog, a main window, a menu) answered for the object's own class.
    auto *widget = object && object->isWidgetType() ? static_cast<QWidget *>(object) : nullptr;
    if (className != QLatin1String("QWidget") || !OwnWindow::isOwnWindow(widget)) return nullptr;
    QAccessibleInterface *qt = QtsOwnInterface([widget] { return QAccessible::queryAccessibleInterface(widget); });
    return qt ? new OwnWindow(qt, widget) : nullptr;
}

} // namespace

void InstallShownWindowAccessibility()
{
    QAccessible::installFactory(&shownWindowFactory);
}

} // namespace rz
