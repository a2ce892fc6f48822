#pragma once
// Qt's own interface of an object with every call passed on to it: the
// base of the program's interfaces that tell a reader one thing otherwise
// (a state, say) and leave the rest to Qt.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>

namespace rz {

template <typename Object> class PassedOnToQt : public QAccessibleInterface {
public:
    PassedOnToQt(QAccessibleInterface *qt, Object *object)
        : qt_(qt), qtId_(QAccessible::uniqueId(qt)), object_(object), watched_(object)
    {
    }
    ~PassedOnToQt() override { QAccessible::deleteAccessibleInterface(qtId_); }

    bool isValid() const override
    {
        return watched_ && QAccessible::accessibleInterface(qtId_) == qt_ && qt_->isValid();
    }
    QObject *object() const override { return watched_.data(); }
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
    void *interface_cast(QAccessible::InterfaceType type) override { return qt_->interface_cast(type); }

protected:
    QAccessibleInterface *qt_;
    QAccessible::Id qtId_;
    QPointer<Object> object_;

private:
    // Qt asks for the object while it is being destroyed, when it is an
    // Object no longer: read it as the QObject it still is.
    QPointer<QObject> watched_;
};

} // namespace rz
