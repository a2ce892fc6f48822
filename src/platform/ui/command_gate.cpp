#include "platform/ui/command_gate.h"

#include "platform/controls/pending_entry.h"
#include "platform/ui/access_keys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QTabBar>

namespace rz {

namespace {

// Part of the input itself, or a control working on it (spin arrows hand
// their focus to the edit they step): no command of its own.
bool insideEntry(PendingEntry *entry, const QWidget *w)
{
    const QWidget *entryWidget = PendingEntryWidget(entry);
    if (!entryWidget) return false;
    for (; w; w = w->parentWidget()) {
        if (w == entryWidget || w->focusProxy() == entryWidget) return true;
        if (w->isWindow()) break;
    }
    return false;
}

// Takes the entry being typed in the window of `target` before the target
// acts. False when it was refused.
bool commitBefore(QWidget *target)
{
    return PassCommand(target, target->window());
}

// A control of a child window other than the one typed in.
bool inAnotherChild(QWidget *control, PendingEntry *entry)
{
    QMdiSubWindow *sub = subWindowOf(control);
    return sub && sub != subWindowOf(PendingEntryWidget(entry));
}

// A click into another child window (a field, its title bar, anything in
// it) makes that window the active one: the entry is finished first, as a
// command would finish it, so that a refusal keeps the user where the
// figure was typed instead of the two windows taking the activation from
// each other.
bool clickActivatesOtherChild(QWidget *target)
{
    QMdiSubWindow *sub = subWindowOf(target);
    if (!sub) return false;
    PendingEntry *entry = PendingEntryIn(target->window());
    QWidget *entryWidget = PendingEntryWidget(entry);
    return entryWidget && subWindowOf(entryWidget) != sub;
}

// The keys that move to another child window: Ctrl+Tab and Ctrl+Shift+Tab
// (the area's own), Ctrl+F6 and Ctrl+Shift+F6.
bool movesToAnotherChild(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (!(mods & Qt::ControlModifier) || (mods & (Qt::AltModifier | Qt::MetaModifier))) return false;
    return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_F6;
}

// Widgets whose click is a command of its own (and that do not take the
// focus on the way, or take it only after acting).
bool clickIsCommand(const QWidget *w)
{
    if (!w->isEnabled()) return false;
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QTabBar *>(w);
}

void closeMenus(QWidget *window)
{
    // A menu bar closes its own menu and leaves its keyboard mode.
    if (window)
        for (QMenuBar *bar : window->findChildren<QMenuBar *>())
            if (bar->activeAction()) bar->setActiveAction(nullptr);
    while (QWidget *popup = QApplication::activePopupWidget()) {
        popup->close();
        if (QApplication::activePopupWidget() == popup) break;
    }
}

// The item of an open menu that a key would choose, as the menu itself
// chooses it: the highlighted item for Enter and Space, the one item whose
// underlined letter was typed.
QAction *menuItemForKey(QMenu *menu, const QKeyEvent *key)
{
    const int k = key->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Select || k == Qt::Key_Space)
        return menu->activeAction();
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return nullptr;
    const QString typed = key->text();
    if (typed.size() != 1 || !typed.at(0).isLetterOrNumber()) return nullptr;
    QAction *found = nullptr;
    for (QAction *a : menu->actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
        if (mnemonic.isEmpty()) continue;
        const QString letter = mnemonic.toString().right(1);
        if (letter.compare(typed, Qt::CaseInsensitive) != 0) continue;
        if (found) return nullptr; // several: the key only moves the highlight
        found = a;
    }
    return found;
}

// The window a menu was opened over.
QWidget *windowUnder(QWidget *menu)
{
    QWidget *owner = menu;
    while (owner && owner->window()->windowType() == Qt::Popup) owner = owner->window()->parentWidget();
    return owner ? owner->window() : QApplication::activeWindow();
}

// The window whose menu, toolbar or shortcut an action belongs to.
QWidget *windowOf(QAction *action)
{
    for (QObject *o : action->associatedObjects())
        if (o->isWidgetType()) return windowUnder(static_cast<QWidget *>(o));
    return QApplication::activeWindow();
}

// A menu item about to be chosen: the menus close first, as they do for a
// chosen item, so that a refusal is told over the window and not under the
// open menu; the item runs only after the entry was taken.
bool holdMenuItem(QMenu *menu, QAction *action)
{
    if (!action || action->isSeparator() || action->menu() || !action->isEnabled()) return false;
    QWidget *window = windowUnder(menu);
    PendingEntry *entry = PendingEntryIn(window);
    // The edit's own context menu (cut, copy, paste) works on the typing;
    // Help leaves the typing as it is.
    if (!entry || insideEntry(entry, menu->parentWidget()) || FigureUseOf(action) == FigureUse::Keep) return false;
    closeMenus(window);
    // The item may go with its menu while the figure's message is up.
    const QPointer<QAction> item(action);
    if (PassCommand(action, window) && item) item->activate(QAction::Trigger);
    return true;
}

// Help is pressed without the focus leaving the field typed in, so the
// typing stays as it was: a click gives the focus to the button or, when it
// takes none, to a window around it. The button is pressed and clicked here
// instead, with the focus left alone.
QPointer<QAbstractButton> &keepingPress()
{
    static QPointer<QAbstractButton> button;
    return button;
}

// A button of another child window goes there: the typing is taken on the
// way, whatever the button does in its own window.
FigureUse useFor(QObject *command, PendingEntry *entry)
{
    const bool elsewhere = command->isWidgetType() && inAnotherChild(static_cast<QWidget *>(command), entry);
    return elsewhere ? FigureUse::Take : FigureUseOf(command);
}

bool pressKeepingTheTyping(QWidget *w)
{
    auto *button = qobject_cast<QAbstractButton *>(w);
    if (!button || FigureUseOf(button) != FigureUse::Keep) return false;
    PendingEntry *entry = PendingEntryIn(button->window());
    if (!entry || useFor(button, entry) != FigureUse::Keep) return false;
    keepingPress() = button;
    button->setDown(true);
    return true;
}

bool releaseKeepingTheTyping(QObject *receiver, const QMouseEvent *release)
{
    QAbstractButton *button = keepingPress();
    if (!button || receiver != button) return false;
    keepingPress() = nullptr;
    button->setDown(false);
    if (button->rect().contains(release->position().toPoint())) button->click();
    return true;
}

} // namespace

bool PassCommand(QObject *command, QWidget *window)
{
    PendingEntry *entry = PendingEntryIn(window);
    if (!entry) return true;
    if (command->isWidgetType() && insideEntry(entry, static_cast<QWidget *>(command))) return true;
    if (useFor(command, entry) == FigureUse::Keep) return true;
    return CommitPendingEntry(window);
}

namespace {

bool holdShortcut(QObject *receiver, QShortcutEvent *event)
{
    // An underlined letter shared by several: decided in one order.
    if (HoldAccessKey(receiver, event)) return true;
    // An Alt key of a button or a tab, or the shortcut of a menu item or
    // toolbar button. A menu title's Alt key only opens its menu.
    if (auto *action = qobject_cast<QAction *>(receiver)) {
        if (action->menu() || !action->isEnabled()) return false;
        return !PassCommand(action, windowOf(action));
    }
    if (!receiver->isWidgetType()) return false;
    const QPointer<QWidget> w = static_cast<QWidget *>(receiver);
    if (!clickIsCommand(w)) return false;
    if (!commitBefore(w)) return true;
    // Qt's own delivery would click the button a moment later.
    return w && ClickByItsKey(w, event);
}

bool holdCommandEvent(QObject *receiver, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (!receiver->isWidgetType() || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton) return false;
        auto *w = static_cast<QWidget *>(receiver);
        if (clickIsCommand(w)) return pressKeepingTheTyping(w) || !commitBefore(w);
        if (clickActivatesOtherChild(w)) return !CommitPendingEntry(w->window());
        return false;
    }
    case QEvent::MouseButtonRelease: {
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton) return false;
        if (releaseKeepingTheTyping(receiver, static_cast<QMouseEvent *>(event))) return true;
        auto *menu = qobject_cast<QMenu *>(receiver);
        if (!menu) return false;
        return holdMenuItem(menu, menu->actionAt(static_cast<QMouseEvent *>(event)->position().toPoint()));
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (HoldAccessKeyPress(receiver, key) || ClickMessageBoxButtonByLetter(receiver, key)) return true;
        if (auto *menu = qobject_cast<QMenu *>(receiver)) return holdMenuItem(menu, menuItemForKey(menu, key));
        if (!receiver->isWidgetType() || !movesToAnotherChild(key)) return false;
        auto *w = static_cast<QWidget *>(receiver);
        if (!subWindowOf(w)) return false;
        return !CommitPendingEntry(w->window());
    }
    case QEvent::Shortcut: {
        auto *shortcut = static_cast<QShortcutEvent *>(event);
        const bool held = holdShortcut(receiver, shortcut);
        if (held) ShowHeldShortcutToMenuBars(shortcut);
        return held;
    }
    default:
        return false;
    }
}

} // namespace

bool HoldCommandEvent(QObject *receiver, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::Shortcut:
        break;
    default:
        return false; // the events that start no command pass untouched
    }
    // Gone while the figure's message was up (its window closed): the
    // event has nobody left to reach.
    const QPointer<QObject> alive(receiver);
    return holdCommandEvent(receiver, event) || !alive;
}

bool BlockedByAMessage(const QWidget *control)
{
    const QWidget *modal = QApplication::activeModalWidget();
    return modal && control->window() != modal && !modal->isAncestorOf(control);
}

QMdiSubWindow *subWindowOf(QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) return sub;
        if (w->isWindow()) break;
    }
    return nullptr;
}

} // namespace rz
