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

QAccessibleInterface *shownWindowFactory(const QString &, QObject *object)
{
    auto *window = qobject_cast<QMdiSubWindow *>(object);
    if (MakingQtsOwnInterface() || !window) return nullptr;
    QAccessibleInterface *qt = QtsOwnInterface([window] { return QAccessible::queryAccessibleInterface(window); });
    return qt ? new ShownSubWindow(qt, window) : nullptr;
}

} // namespace

void InstallShownWindowAccessibility()
{
    QAccessible::installFactory(&shownWindowFactory);
}

} // namespace rz
