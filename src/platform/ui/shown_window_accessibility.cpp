#include "platform/ui/shown_window_accessibility.h"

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
class ShownSubWindow : public QAccessibleInterface {
public:
    ShownSubWindow(QAccessibleInterface *qt, QMdiSubWindow *window)
        : qt_(qt), qtId_(QAccessible::uniqueId(qt)), window_(window)
    {
    }
    ~ShownSubWindow() override { QAccessible::deleteAccessibleInterface(qtId_); }

    bool isValid() const override
    {
        return window_ && QAccessible::accessibleInterface(qtId_) == qt_ && qt_->isValid();
    }
    QObject *object() const override { return window_.data(); }
    QWindow *window() const override { return qt_->window(); }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return qt_->relations(match);
    }
    QAccessibleInterface *focusChild() const override { return qt_->focusChild(); }
    QAccessibleInterface *childAt(int x, int y) const override { return qt_->childAt(x, y); }
    QAccessibleInterface *parent() const override { return qt_->parent(); }
    QAccessibleInterface *child(int index) const override { return qt_->child(index); }
    int childCount() const override { return qt_->childCount(); }
    int indexOfChild(const QAccessibleInterface *child) const override { return qt_->indexOfChild(child); }
    QString text(QAccessible::Text t) const override { return qt_->text(t); }
    void setText(QAccessible::Text t, const QString &text) override { qt_->setText(t, text); }
    QRect rect() const override { return qt_->rect(); }
    QAccessible::Role role() const override { return qt_->role(); }
    QAccessible::State state() const override
    {
        QAccessible::State state = qt_->state();
        const QMdiArea *area = window_ ? window_->mdiArea() : nullptr;
        if (area && area->viewport()) state.offscreen = OutOfSight(window_);
        // The window holding the focus is the active one; focused is only
        // what typing goes to (Qt calls both focused).
        if (state.focused && window_ && QApplication::focusWidget() != window_.data()) {
            state.focused = false;
            state.active = true;
        }
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override { return qt_->interface_cast(type); }

private:
    QAccessibleInterface *qt_;
    QAccessible::Id qtId_;
    QPointer<QMdiSubWindow> window_;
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
