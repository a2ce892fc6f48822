#include "platform/ui/gated_accessibility.h"

#include "platform/controls/option_group.h"
#include "platform/ui/command_gate.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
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

// What an action does besides what a click would reach: a command takes
// the figure being typed first; a menu item's command takes it where the
// command starts, and a menu opened takes nothing.
enum class Acts { Command, Plainly };

// Qt's own interface of a control with every call passed on, the actions
// through the gate. Qt keeps both in its cache: Qt's under its own id, this
// one as the control's; this one takes Qt's with it when it goes. The tabs
// of a tab bar (interfaces without an object of their own) are wrapped the
// same way, their press gated as a click on the bar; a menu item as a click
// on its menu. Qt's cache may delete Qt's interface first when the program
// ends: nothing here then reaches it.
class Gated : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    Gated(QAccessibleInterface *qt, QWidget *control, bool ownsQt, Acts acts)
        : qt_(qt), qtId_(QAccessible::uniqueId(qt)), object_(qt->object()), control_(control), ownsQt_(ownsQt),
          acts_(acts)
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
            if (acts_ == Acts::Command && (!PassCommand(control, control->window()) || !control)) return;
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
        id = QAccessible::registerAccessibleInterface(new Gated(qtChild, control_, false, acts_));
        return QAccessible::accessibleInterface(id);
    }

    QAccessibleInterface *qt_;
    QAccessible::Id qtId_;
    QObject *object_;
    QPointer<QWidget> control_;
    bool ownsQt_;
    Acts acts_;
    mutable QHash<QAccessibleInterface *, QAccessible::Id> tabs_;
};

bool &makingQtsOwn()
{
    static bool making = false;
    return making;
}

// Qt's own interface of `object`, made while this factory stands aside.
template <typename Make> QAccessibleInterface *qtsOwn(Make make)
{
    makingQtsOwn() = true;
    QAccessibleInterface *qt = make();
    makingQtsOwn() = false;
    return qt;
}

// A menu item: Qt makes its interface as a child of the menu or menu bar
// that shows it (asking this factory first).
QAccessibleInterface *gatedMenuItem(QAction *action)
{
    for (QObject *o : action->associatedObjects()) {
        auto *owner = qobject_cast<QWidget *>(o);
        if (!owner || !(qobject_cast<QMenu *>(owner) || qobject_cast<QMenuBar *>(owner))) continue;
        const int index = owner->actions().indexOf(action);
        QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(owner);
        if (index < 0 || !menu) continue;
        QAccessibleInterface *qt = qtsOwn([&] { return menu->child(index); });
        return qt && qt->object() == action ? new Gated(qt, owner, true, Acts::Plainly) : nullptr;
    }
    return nullptr;
}

// Controls whose actions change something other than the focus, though
// they start no command: a list opened, a value stepped.
bool actsPlainly(const QObject *object)
{
    return qobject_cast<const QComboBox *>(object) || qobject_cast<const QAbstractSpinBox *>(object)
           || qobject_cast<const QAbstractSlider *>(object);
}

QAccessibleInterface *gatedFactory(const QString &, QObject *object)
{
    if (makingQtsOwn()) return nullptr;
    if (auto *action = qobject_cast<QAction *>(object)) return gatedMenuItem(action);
    // A widget still being built answers as a plain QWidget: no button yet.
    const bool command = qobject_cast<QAbstractButton *>(object) || qobject_cast<QTabBar *>(object);
    if (!command && !actsPlainly(object)) return nullptr;
    QAccessibleInterface *qt = qtsOwn([&] { return QAccessible::queryAccessibleInterface(object); });
    return qt ? new Gated(qt, static_cast<QWidget *>(object), true, command ? Acts::Command : Acts::Plainly) : nullptr;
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
