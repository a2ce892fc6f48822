#include "platform/ui/gated_accessibility.h"

#include "platform/controls/option_group.h"
#include "platform/ui/command_gate.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QTabBar>

namespace rz {

namespace {

// A message box (or another modal window) is up and the control is not in
// it: a click could not reach the control, and neither does a press.
bool blockedByAMessage(const QWidget *control)
{
    const QWidget *modal = QApplication::activeModalWidget();
    return modal && control->window() != modal && !modal->isAncestorOf(control);
}

// Qt's own interface of a control with every call passed on, the actions
// through the gate. Qt keeps both in its cache: Qt's under its own id, this
// one as the control's; this one takes Qt's with it when it goes. The tabs
// of a tab bar (interfaces without an object of their own) are wrapped the
// same way, their press gated as a click on the bar. Qt's cache may delete
// Qt's interface first when the program ends: nothing here then reaches it.
class Gated : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    Gated(QAccessibleInterface *qt, QWidget *control, bool ownsQt)
        : qt_(qt), qtId_(QAccessible::uniqueId(qt)), object_(qt->object()), control_(control), ownsQt_(ownsQt)
    {
    }
    ~Gated() override
    {
        for (const QAccessible::Id tab : std::as_const(tabs_)) QAccessible::deleteAccessibleInterface(tab);
        if (ownsQt_) QAccessible::deleteAccessibleInterface(qtId_);
    }

    bool isValid() const override { return QAccessible::accessibleInterface(qtId_) == qt_ && qt_->isValid(); }
    QObject *object() const override { return object_; }
    QWindow *window() const override { return qt_->window(); }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return qt_->relations(match);
    }
    QAccessibleInterface *focusChild() const override { return tab(qt_->focusChild()); }
    QAccessibleInterface *childAt(int x, int y) const override { return tab(qt_->childAt(x, y)); }
    QAccessibleInterface *parent() const override { return qt_->parent(); }
    QAccessibleInterface *child(int index) const override { return tab(qt_->child(index)); }
    int childCount() const override { return qt_->childCount(); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Qt's bar knows its tabs by their parent, which is this one now.
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child) return i;
        return -1;
    }
    QString text(QAccessible::Text t) const override { return qt_->text(t); }
    void setText(QAccessible::Text t, const QString &text) override { qt_->setText(t, text); }
    QRect rect() const override { return qt_->rect(); }
    QAccessible::Role role() const override { return qt_->role(); }
    QAccessible::State state() const override { return qt_->state(); }
    QColor foregroundColor() const override { return qt_->foregroundColor(); }
    QColor backgroundColor() const override { return qt_->backgroundColor(); }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return qt_->actionInterface() ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
        return qt_->interface_cast(type);
    }

    QStringList actionNames() const override { return qt_->actionInterface()->actionNames(); }
    QString localizedActionName(const QString &name) const override
    {
        return qt_->actionInterface()->localizedActionName(name);
    }
    QString localizedActionDescription(const QString &name) const override
    {
        return qt_->actionInterface()->localizedActionDescription(name);
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        return qt_->actionInterface()->keyBindingsForAction(name);
    }
    void doAction(const QString &name) override
    {
        // The gate's message may close the window and take the control, Qt's
        // interface and this one with it: only copies are read after it.
        const QPointer<QWidget> control = control_;
        const QAccessible::Id qtId = qtId_;
        // Moving the focus to the control is no command.
        if (name != setFocusAction()) {
            if (!control || !control->isEnabled() || blockedByAMessage(control)) return;
            if (!PassCommand(control, control->window())) return;
            if (!control) return;
        }
        QAccessibleInterface *qt = QAccessible::accessibleInterface(qtId);
        if (qt && qt->isValid() && qt->actionInterface()) qt->actionInterface()->doAction(name);
    }

private:
    // A tab of the bar, wrapped once and kept while the bar's interface is.
    QAccessibleInterface *tab(QAccessibleInterface *qtChild) const
    {
        if (!qtChild || qtChild->object() || !qobject_cast<QTabBar *>(control_)) return qtChild;
        QAccessible::Id &id = tabs_[qtChild];
        if (QAccessibleInterface *wrapped = id ? QAccessible::accessibleInterface(id) : nullptr) return wrapped;
        id = QAccessible::registerAccessibleInterface(new Gated(qtChild, control_, false));
        return QAccessible::accessibleInterface(id);
    }

    QAccessibleInterface *qt_;
    QAccessible::Id qtId_;
    QObject *object_;
    QPointer<QWidget> control_;
    bool ownsQt_;
    mutable QHash<QAccessibleInterface *, QAccessible::Id> tabs_;
};

bool &makingQtsOwn()
{
    static bool making = false;
    return making;
}

QAccessibleInterface *gatedFactory(const QString &, QObject *object)
{
    // A widget still being built answers as a plain QWidget: no button yet.
    if (makingQtsOwn() || !(qobject_cast<QAbstractButton *>(object) || qobject_cast<QTabBar *>(object)))
        return nullptr;
    makingQtsOwn() = true;
    QAccessibleInterface *qt = QAccessible::queryAccessibleInterface(object);
    makingQtsOwn() = false;
    return qt ? new Gated(qt, static_cast<QWidget *>(object), true) : nullptr;
}

} // namespace

void InstallGatedAccessibility()
{
    // Factories are asked last-installed first: the options' own interface
    // goes in before the gate, so the gate wraps it instead of being passed by.
    InstallOptionAccessibility();
    QAccessible::installFactory(&gatedFactory);
}

} // namespace rz
