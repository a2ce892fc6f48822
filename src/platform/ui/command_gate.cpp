#include "platform/ui/command_gate.h"

#include "platform/controls/pending_entry.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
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
    PendingEntry *entry = PendingEntryIn(target->window());
    if (!entry || insideEntry(entry, target)) return true;
    return CommitPendingEntry(target->window());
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
    // The edit's own context menu (cut, copy, paste) works on the typing.
    if (!entry || insideEntry(entry, menu->parentWidget())) return false;
    closeMenus(window);
    if (CommitPendingEntry(window)) action->activate(QAction::Trigger);
    return true;
}

} // namespace

bool HoldCommandEvent(QObject *receiver, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (!receiver->isWidgetType()) return false;
        auto *w = static_cast<QWidget *>(receiver);
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton || !clickIsCommand(w)) return false;
        return !commitBefore(w);
    }
    case QEvent::MouseButtonRelease: {
        auto *menu = qobject_cast<QMenu *>(receiver);
        if (!menu || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton) return false;
        return holdMenuItem(menu, menu->actionAt(static_cast<QMouseEvent *>(event)->position().toPoint()));
    }
    case QEvent::KeyPress: {
        auto *menu = qobject_cast<QMenu *>(receiver);
        if (!menu) return false;
        return holdMenuItem(menu, menuItemForKey(menu, static_cast<QKeyEvent *>(event)));
    }
    case QEvent::Shortcut: {
        // An Alt key of a button or a tab, or the shortcut of a menu item or
        // toolbar button. A menu title's Alt key only opens its menu.
        if (auto *action = qobject_cast<QAction *>(receiver)) {
            if (action->menu() || !action->isEnabled()) return false;
            return !CommitPendingEntry(windowOf(action));
        }
        if (!receiver->isWidgetType()) return false;
        auto *w = static_cast<QWidget *>(receiver);
        if (!clickIsCommand(w)) return false;
        return !commitBefore(w);
    }
    default:
        return false;
    }
}

} // namespace rz
