#include "platform/ui/gated_accessibility.h"

#include "platform/ui/command_gate.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>

namespace rz {

namespace {

// Qt's own interface of the button with every call passed on, the actions
// through the gate. Qt keeps both in its cache: Qt's under its own id, this
// one as the button's; this one takes Qt's with it when it goes.
class GatedButton : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit GatedButton(QAccessibleInterface *qt)
        : qt_(qt), qtId_(QAccessible::uniqueId(qt))
    {
    }
    ~GatedButton() override { QAccessible::deleteAccessibleInterface(qtId_); }

    bool isValid() const override { return qt_->isValid(); }
    QObject *object() const override { return qt_->object(); }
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
        // Moving the focus to the button is no command.
        if (name != setFocusAction()) {
            auto *button = qobject_cast<QAbstractButton *>(object());
            if (!button || !button->isEnabled()) return;
            if (!PassCommand(button, button->window())) return;
        }
        qt_->actionInterface()->doAction(name);
    }

private:
    QAccessibleInterface *qt_;
    QAccessible::Id qtId_;
};

bool &makingQtsOwn()
{
    static bool making = false;
    return making;
}

QAccessibleInterface *gatedFactory(const QString &, QObject *object)
{
    // A widget still being built answers as a plain QWidget: no button yet.
    if (makingQtsOwn() || !qobject_cast<QAbstractButton *>(object)) return nullptr;
    makingQtsOwn() = true;
    QAccessibleInterface *qt = QAccessible::queryAccessibleInterface(object);
    makingQtsOwn() = false;
    return qt ? new GatedButton(qt) : nullptr;
}

} // namespace

void InstallGatedAccessibility()
{
    QAccessible::installFactory(&gatedFactory);
}

} // namespace rz
