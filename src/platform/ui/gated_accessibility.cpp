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
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>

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
//
// Text set through the interface (a screen reader's or voice tool's
// EditableText) is typed: the focus moves into the field first, as a click
// would, so the field left takes its figure; the text then goes in as
// typing does (the field's own check of each character and its length
// limit), and the field takes it when left or when a command runs. Under
// a message it is refused, as a press is.
class Gated : public QAccessibleInterface,
              public QAccessibleActionInterface,
              public QAccessibleEditableTextInterface {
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
    QString text(QAccessible::Text t) const override
    {
        // A list box is named by what the program calls it, not by the item
        // it shows (Qt names it by its value here).
        if (t == QAccessible::Name && control_ && object_ == control_.data() && !control_->accessibleName().isEmpty())
            return control_->accessibleName();
        return qt_->text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value && isTextField()) {
            if (auto *line = qobject_cast<QLineEdit *>(control_.data())) {
                replaceText(0, int(line->text().size()), text);
                return;
            }
            if (!mayType()) return;
        }
        qt_->setText(t, text);
    }
    QRect rect() const override { return qt_->rect(); }
    QAccessible::Role role() const override { return qt_->role(); }
    QAccessible::State state() const override
    {
        QAccessible::State state = qt_->state();
        // A tab is the focused object only while its bar holds the focus.
        if (state.focused && !object_ && control_ && !control_->hasFocus()) state.focused = false;
        // Qt calls every text field editable, a result shown read-only too.
        if (isReadOnlyField()) state.editable = false;
        return state;
    }
    QColor foregroundColor() const override { return qt_->foregroundColor(); }
    QColor backgroundColor() const override { return qt_->backgroundColor(); }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return qt_->actionInterface() ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
        if (type == QAccessible::EditableTextInterface)
            return qt_->editableTextInterface() && !isReadOnlyField()
                       ? static_cast<QAccessibleEditableTextInterface *>(this)
                       : nullptr;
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

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (!mayType()) return;
        if (auto *line = qobject_cast<QLineEdit *>(control_.data())) {
            // Selected and typed over: the line edit's own typing path, with
            // its character check, its limit and its edit signal.
            const int size = int(line->text().size());
            const int start = qBound(0, startOffset, size);
            const int end = qBound(start, endOffset, size);
            line->setSelection(start, end - start);
            line->insert(text);
            return;
        }
        // A box of several lines types through its cursor already.
        QAccessibleInterface *qt = QAccessible::accessibleInterface(qtId_);
        if (qt && qt->isValid() && qt->editableTextInterface())
            qt->editableTextInterface()->replaceText(startOffset, endOffset, text);
    }

private:
    bool isReadOnlyField() const
    {
        if (auto *line = qobject_cast<QLineEdit *>(control_.data())) return line->isReadOnly();
        if (auto *box = qobject_cast<QPlainTextEdit *>(control_.data())) return box->isReadOnly();
        if (auto *box = qobject_cast<QTextEdit *>(control_.data())) return box->isReadOnly();
        return false;
    }
    bool isTextField() const
    {
        return qobject_cast<QLineEdit *>(control_.data()) || qobject_cast<QPlainTextEdit *>(control_.data())
               || qobject_cast<QTextEdit *>(control_.data());
    }

    // Whether text may go into the field now, as typing could: the field is
    // there, usable and not under a message, and holds the focus (given to
    // it here, as by a click; a figure refused in the field left keeps it).
    bool mayType()
    {
        const QPointer<QWidget> control = control_;
        if (!control || !control->isEnabled() || blockedByAMessage(control)) return false;
        if (auto *line = qobject_cast<QLineEdit *>(control.data()); line && line->isReadOnly()) return false;
        if (auto *box = qobject_cast<QPlainTextEdit *>(control.data()); box && box->isReadOnly()) return false;
        if (auto *box = qobject_cast<QTextEdit *>(control.data()); box && box->isReadOnly()) return false;
        if (!holdsFocus(control)) control->setFocus(Qt::MouseFocusReason);
        return control && holdsFocus(control) && !QApplication::activeModalWidget();
    }

    // The focus the window gives back when active again counts: the reader
    // is another program.
    static bool holdsFocus(QWidget *control)
    {
        QWidget *target = control;
        while (target->focusProxy()) target = target->focusProxy();
        return control->window()->focusWidget() == target;
    }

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
           || qobject_cast<const QAbstractSlider *>(object) || qobject_cast<const QLineEdit *>(object)
           || qobject_cast<const QPlainTextEdit *>(object) || qobject_cast<const QTextEdit *>(object);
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
