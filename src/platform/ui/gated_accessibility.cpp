#include "platform/ui/gated_accessibility.h"

#include "platform/controls/option_group.h"
#include "platform/ui/bring_forward.h"
#include "platform/ui/command_gate.h"
#include "platform/ui/covered_controls.h"
#include "platform/ui/qts_own_interface.h"
#include "platform/ui/reader_states.h"
#include "platform/ui/reader_call_work.h"
#include "platform/ui/window_stacking.h"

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
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>

#include <climits>

namespace rz {

namespace {

// Whether a screen reader's call may act on `control` now, as a click
// could: the control is there, usable, showing (not on a hidden tab page or
// in a closed frame), not under a message, not under a frame shown over its
// window and not under a window kept above its own (an open menu or list).
// A menu's items are reached with the menu closed, as its shortcut reaches
// them. A control of a window that another window covers is reached only by
// what brings its window forward first (the focus, or text typed into it).
bool reachable(const QWidget *control)
{
    if (!control || !control->isEnabled() || BlockedByAMessage(control)) return false;
    if (qobject_cast<const QMenu *>(control)) return true;
    return control->isVisible() && !CoveredByAFrame(control) && !CoveredByAWindowKeptAbove(control);
}

// The action leaves the control's window where it is, as a click could
// only on what can be seen: a control another window covers takes none.
bool reachableInPlace(const QWidget *control)
{
    return reachable(control) && !CoveredByAnotherWindow(control);
}

// A menu item of a window another window covers (the preview, say) acts
// once its window has come forward, as the user brings the window forward
// to reach its menus: so does the focus.
bool reachableFor(const QWidget *control, const QObject *object, const QString &action)
{
    if (action == QAccessibleActionInterface::setFocusAction() || qobject_cast<const QAction *>(object))
        return reachable(control);
    return reachableInPlace(control);
}

// The window whose menu bar or menus show the item: a menu is a window of
// its own, and belongs to the window it was made for.
QWidget *windowOfMenus(QWidget *control)
{
    if (!qobject_cast<QMenu *>(control)) return control ? control->window() : nullptr;
    QWidget *owner = control->parentWidget();
    return owner ? owner->window() : nullptr;
}

// Brings the window of a menu item forward when another window of the
// program stands over it, so that what the item's command opens in it (a
// child window) is seen and not left behind the other window. (A window
// kept above it stays above, as it does for the user.)
void bringMenusWindowForward(QWidget *control)
{
    QWidget *window = windowOfMenus(control);
    if (window && window->isVisible() && !window->isMinimized() && CoveredByAnotherTopWindow(window))
        BringWindowForward(window);
}

// The control's child window lies wholly outside its frame's work area (the
// frame made small): nothing of it is on the screen, though Qt reads the
// control as shown.
bool outsideTheWorkArea(const QWidget *control)
{
    QMdiSubWindow *sub = subWindowOf(const_cast<QWidget *>(control));
    const QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    return area && area->viewport() && !area->viewport()->rect().intersects(sub->geometry());
}

// Brings the field's child window and window forward and gives the field
// the focus, as a click into it would: the figure typed in another child
// window is taken first (its refusal keeps the user there), and the
// window's own activation, which places the focus, comes before the field
// takes it.
bool focusForTyping(QWidget *field, Qt::FocusReason reason = Qt::MouseFocusReason)
{
    const QPointer<QWidget> control = field;
    if (!BringForward(field, [&] { return control && reachable(control); })) return false;
    if (!TypingGoesTo(control)) control->setFocus(reason);
    // The field left may have refused its figure (told, and kept the focus).
    return control && reachable(control) && TypingGoesTo(control);
}

// Whether text may go into the field at all, as typing could.
bool mayType(const QWidget *control)
{
    if (!reachable(control)) return false;
    if (auto *line = qobject_cast<const QLineEdit *>(control); line && line->isReadOnly()) return false;
    if (auto *box = qobject_cast<const QPlainTextEdit *>(control); box && box->isReadOnly()) return false;
    if (auto *box = qobject_cast<const QTextEdit *>(control); box && box->isReadOnly()) return false;
    return true;
}

// A value is written only where a drag of the control could reach it now.
bool maySetValue(const QWidget *control)
{
    return reachableInPlace(control);
}

// A check box or option chosen by a reader: clicked, so that the window's
// handler runs (Qt's own "Toggle" only flips the state).
bool isChoice(const QWidget *control)
{
    const auto *button = qobject_cast<const QAbstractButton *>(control);
    return button && button->isCheckable();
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
              public QAccessibleEditableTextInterface,
              public QAccessibleValueInterface {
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
        const QString text = qt_->text(t);
        if (t == QAccessible::Name && text.isEmpty() && control_ && object_ == control_.data())
            return ReaderName(control_);
        return text;
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value && isTextField()) {
            replaceText(0, INT_MAX, text);
            return;
        }
        qt_->setText(t, text);
    }
    QRect rect() const override { return qt_->rect(); }
    QAccessible::Role role() const override { return qt_->role(); }
    QAccessible::State state() const override
    {
        QAccessible::State state = ReaderState(qt_->state(), object_, control_, qt_->role());
        // A tab is the focused object only while its bar holds the focus.
        if (state.focused && !object_ && control_ && !control_->hasFocus()) state.focused = false;
        // Qt calls every text field editable, a result shown read-only too.
        if (isReadOnlyField()) state.editable = false;
        if (control_ && outsideTheWorkArea(control_)) state.offscreen = true;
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
        if (type == QAccessible::ValueInterface)
            return qt_->valueInterface() ? static_cast<QAccessibleValueInterface *>(this) : nullptr;
        return qt_->interface_cast(type);
    }

    // Nothing is offered on what a click could not reach now (not showing,
    // not usable, under a message or a frame): the reader's press or focus
    // request is then answered "no". Under another window only the focus is
    // offered (it brings the window forward). A check box or option is
    // pressed as well as toggled, either as a click.
    QStringList actionNames() const override
    {
        if (!reachable(control_) || !itemWithinReach(object_, control_)) return {};
        QStringList names = qt_->actionInterface()->actionNames();
        if (isChoice(control_) && object_ == control_.data() && !names.contains(pressAction()))
            names.prepend(pressAction());
        names.removeIf([this](const QString &n) { return !reachableFor(control_, object_, n); });
        return names;
    }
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
    // Answered at once: the press (the figure taken first, the command, any
    // message either brings) follows from the event loop, as a click's
    // does, so the reader waits for none of it. Refused here, and left
    // undone, on what a click could not reach.
    void doAction(const QString &name) override
    {
        if (!reachableFor(control_, object_, name) || !itemWithinReach(object_, control_)) return;
        if (name != setFocusAction() && !qt_->actionInterface()->actionNames().contains(name)
            && !(isChoice(control_) && name == pressAction()))
            return;
        const bool whole = object_ == control_.data();
        AfterTheReaderCall(control_.data(), [control = control_, qtId = qtId_, acts = acts_, choice = isChoice(control_) && whole, whole, name] {
            act(control, qtId, acts, choice, whole, name);
        });
    }

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    // Typed at once into the field that holds the focus; into another, once
    // the focus has moved there (the field left may tell a refusal), after
    // the call is answered. Refused, and nothing typed, where typing could
    // not go: a field not showing, read-only, not usable or under a message.
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (!mayType(control_)) return;
        // The whole text replaced stays the whole text, however the field
        // shows its figure once it has the focus.
        if (startOffset <= 0 && endOffset >= characterCount()) endOffset = INT_MAX;
        // (After the work of calls answered before it, which may move the
        // focus or close the window.)
        if (TypingGoesTo(control_) && !ReaderCallWorkWaiting()) {
            type(control_, qtId_, startOffset, endOffset, text);
            return;
        }
        AfterTheReaderCall(control_.data(), [control = control_, qtId = qtId_, startOffset, endOffset, text] {
            if (control && mayType(control) && focusForTyping(control)) type(control, qtId, startOffset, endOffset, text);
        });
    }

    // A value (a scroll bar's place) is read as it stands; written only
    // where a drag of the control could reach it now.
    QVariant currentValue() const override { return qt_->valueInterface()->currentValue(); }
    void setCurrentValue(const QVariant &value) override
    {
        if (maySetValue(control_)) qt_->valueInterface()->setCurrentValue(value);
    }
    QVariant maximumValue() const override { return qt_->valueInterface()->maximumValue(); }
    QVariant minimumValue() const override { return qt_->valueInterface()->minimumValue(); }
    QVariant minimumStepSize() const override { return qt_->valueInterface()->minimumStepSize(); }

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

    int characterCount() const
    {
        if (auto *line = qobject_cast<QLineEdit *>(control_.data())) return int(line->text().size());
        return qt_->textInterface() ? qt_->textInterface()->characterCount() : 0;
    }

    // `whole`: the interface is the control's own, not one of its parts
    // (a tab of a bar, an item of a menu).
    static void act(const QPointer<QWidget> &control, QAccessible::Id qtId, Acts acts, bool choice, bool whole,
                    const QString &name)
    {
        // A message or frame come up meanwhile holds it, as it would a click.
        QAccessibleInterface *own = QAccessible::accessibleInterface(qtId);
        const QObject *object = whole ? control.data() : own && own->isValid() ? own->object() : nullptr;
        if (!reachableFor(control, object, name)) return;
        // So does its menu item's being hidden or made unusable meanwhile.
        if (!whole && (!own || !own->isValid() || !itemWithinReach(object, control))) return;
        // A menu item's window comes forward first; its activation may have
        // changed what can be reached.
        if (!whole && qobject_cast<const QAction *>(object)) {
            bringMenusWindowForward(control);
            own = QAccessible::accessibleInterface(qtId);
            if (!control || !reachable(control) || !own || !own->isValid() || !itemWithinReach(own->object(), control))
                return;
        }
        // Moving the focus to the control is no command (the field left
        // takes its figure as the focus leaves it). Its window comes
        // forward first, and its activation places the focus before the
        // control takes it.
        if (name == setFocusAction() && whole) {
            focusForTyping(control, Qt::OtherFocusReason);
            return;
        }
        // The message of a refused figure may close the window, and take
        // the control and its interfaces with it.
        if (name != setFocusAction() && acts == Acts::Command
            && (!PassCommand(control, control->window()) || !control))
            return;
        // Clicked now: Qt's own press clicks a button a moment later, past
        // this check and after whatever the user does next.
        if (choice || (name == pressAction() && clicksWhenPressed(control))) {
            if (control->isEnabled()) static_cast<QAbstractButton *>(control.data())->click();
            return;
        }
        QAccessibleInterface *qt = QAccessible::accessibleInterface(qtId);
        if (qt && qt->isValid() && qt->actionInterface()) qt->actionInterface()->doAction(name);
    }

    // Anything but a menu item is as its control is; a menu item hidden or
    // unusable, itself or by a menu above it, offers nothing (Qt's offers
    // its press, answered yes, and does nothing or acts unseen).
    static bool itemWithinReach(const QObject *object, const QWidget *owner)
    {
        auto *item = qobject_cast<const QAction *>(object);
        return !item || MenuItemWithinReach(item, owner);
    }

    // A button that clicks when pressed (a push button with a menu opens it).
    static bool clicksWhenPressed(const QWidget *control)
    {
        const auto *push = qobject_cast<const QPushButton *>(control);
        return qobject_cast<const QAbstractButton *>(control) && !(push && push->menu());
    }

    // The text goes in by the field's typing path: a line edit's selection
    // typed over (its character check, its limit, its edit signal); a box of
    // several lines types through its cursor already.
    static void type(QWidget *control, QAccessible::Id qtId, int startOffset, int endOffset, const QString &text)
    {
        if (auto *line = qobject_cast<QLineEdit *>(control)) {
            const int size = int(line->text().size());
            const int start = qBound(0, startOffset, size);
            const int end = qBound(start, endOffset, size);
            line->setSelection(start, end - start);
            line->insert(text);
            return;
        }
        QAccessibleInterface *qt = QAccessible::accessibleInterface(qtId);
        if (!qt || !qt->isValid() || !qt->editableTextInterface() || !qt->textInterface()) return;
        const int size = qt->textInterface()->characterCount();
        const int start = qBound(0, startOffset, size);
        qt->editableTextInterface()->replaceText(start, qBound(start, endOffset, size), text);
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
        QAccessibleInterface *qt = QtsOwnInterface([&] { return menu->child(index); });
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
    if (MakingQtsOwnInterface()) return nullptr;
    if (auto *action = qobject_cast<QAction *>(object)) return gatedMenuItem(action);
    // A widget still being built answers as a plain QWidget: no button yet.
    const bool command = qobject_cast<QAbstractButton *>(object) || qobject_cast<QTabBar *>(object);
    if (!command && !actsPlainly(object)) return nullptr;
    QAccessibleInterface *qt = QtsOwnInterface([&] { return QAccessible::queryAccessibleInterface(object); });
    return qt ? new Gated(qt, static_cast<QWidget *>(object), true, command ? Acts::Command : Acts::Plainly) : nullptr;
}

} // namespace

bool ReaderTextSetTaken(QAccessibleInterface *object)
{
    if (!object || !object->isValid() || !object->editableTextInterface()) return false;
    auto *control = qobject_cast<QWidget *>(object->object());
    return control ? mayType(control) : true;
}

bool ReaderValueSetTaken(QAccessibleInterface *object)
{
    if (!object || !object->isValid() || !object->valueInterface()) return false;
    auto *control = qobject_cast<QWidget *>(object->object());
    return control ? maySetValue(control) : true;
}

void InstallGatedAccessibility()
{
    // Factories are asked last-installed first: the options' own interface
    // goes in before the gate, so the gate wraps it instead of being passed by.
    InstallOptionAccessibility();
    QAccessible::installFactory(&gatedFactory);
}

} // namespace rz
