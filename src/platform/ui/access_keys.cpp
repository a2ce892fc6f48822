#include "platform/ui/access_keys.h"

#include "platform/ui/child_window.h"
#include "platform/ui/command_gate.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QShortcutEvent>
#include <QTabBar>

namespace rz {

namespace {

// Alt with one letter or digit: an underlined letter's key.
bool isAccessKey(const QKeySequence &key)
{
    if (key.count() != 1) return false;
    const QKeyCombination combination = key[0];
    if (combination.keyboardModifiers() != Qt::AltModifier) return false;
    const int k = combination.key();
    return (k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9);
}

bool hasAccessKey(const QString &caption, const QKeySequence &key)
{
    return QKeySequence::mnemonic(caption) == key;
}

QList<QAction *> titlesWith(QMenuBar *bar, const QKeySequence &key)
{
    QList<QAction *> titles;
    for (QAction *a : bar->actions())
        if (a->isVisible() && a->isEnabled() && !a->isSeparator() && hasAccessKey(a->text(), key)) titles << a;
    return titles;
}

QMenuBar *menuBarOf(QWidget *window)
{
    return window ? window->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The controls of `within` with the letter: its buttons, and the captions
// that lead to an input. Shown and usable only.
QList<QWidget *> controlsWith(QWidget *within, const QKeySequence &key)
{
    QList<QWidget *> found;
    for (QWidget *w : within->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled()) continue;
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (hasAccessKey(button->text(), key)) found << button;
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            QWidget *buddy = label->buddy();
            if (buddy && buddy->isVisible() && buddy->isEnabled() && hasAccessKey(label->text(), key)) found << label;
        }
    }
    return found;
}

// A tab of `within` has the letter.
bool tabWith(QWidget *within, const QKeySequence &key)
{
    for (QTabBar *bar : within->findChildren<QTabBar *>()) {
        if (!bar->isVisible() || !bar->isEnabled()) continue;
        for (int i = 0; i < bar->count(); ++i)
            if (bar->isTabEnabled(i) && hasAccessKey(bar->tabText(i), key)) return true;
    }
    return false;
}

// The next of `candidates` after the one with the focus (or its input),
// else the first.
QWidget *nextOf(const QList<QWidget *> &candidates)
{
    QWidget *focus = QApplication::focusWidget();
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const auto *label = qobject_cast<QLabel *>(candidates[i]);
        if (candidates[i] == focus || (label && label->buddy() == focus))
            return candidates[(i + 1) % candidates.size()];
    }
    return candidates.first();
}

void act(QWidget *control)
{
    if (auto *label = qobject_cast<QLabel *>(control)) {
        label->buddy()->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    QPointer<QAbstractButton> button = qobject_cast<QAbstractButton *>(control);
    // The figure being typed first; its message may close the window.
    if (!PassCommand(button, button->window()) || !button || !button->isEnabled()) return;
    ClickNow(button);
}

void open(QMenuBar *bar, QAction *title)
{
    bar->setActiveAction(title);
    // The menu opens with its first item ready for Enter, as by Qt's own key.
    if (QMenu *menu = title->menu())
        for (QAction *item : menu->actions())
            if (item->isVisible() && item->isEnabled() && !item->isSeparator()) {
                menu->setActiveAction(item);
                break;
            }
}

// The menu-bar title whose menu was open when Alt was pressed, until the
// next key.
QPointer<QAction> &titleOpenAtAlt()
{
    static QPointer<QAction> title;
    return title;
}

// The panel up over the window that has the keyboard: the one holding the
// focus, else the first shown.
QWidget *shownPanel(ChildWindow *window)
{
    QWidget *focus = QApplication::focusWidget();
    QWidget *first = nullptr;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!window->isPanel(w) || !w->isVisibleTo(window)) continue;
        if (focus && w->isAncestorOf(focus)) return w;
        if (!first) first = w;
    }
    return first;
}

// The window that has the keyboard (the focus in it), when a panel is up
// over it.
ChildWindow *windowUnderAPanel()
{
    for (QObject *o = QApplication::focusWidget(); o; o = o->parent()) {
        if (auto *window = qobject_cast<ChildWindow *>(o)) return shownPanel(window) ? window : nullptr;
        if (static_cast<QWidget *>(o)->isWindow()) break;
    }
    return nullptr;
}

} // namespace

void ClickNow(QAbstractButton *button)
{
    const QPointer<QAbstractButton> alive(button);
    // The focus as Qt's own key gives it (the reason a caption's letter
    // gives would send it on to the option that is on).
    if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus)) button->setFocus(Qt::OtherFocusReason);
    if (alive && alive->isEnabled()) alive->click();
}

bool ClickByItsKey(QWidget *receiver, const QShortcutEvent *event)
{
    auto *button = qobject_cast<QAbstractButton *>(receiver);
    if (!button || event->isAmbiguous() || button->shortcut() != event->key()) return false;
    ClickNow(button);
    return true;
}

bool ClickMessageBoxButtonByLetter(QObject *receiver, const QKeyEvent *event)
{
    if (!receiver->isWidgetType()) return false;
    auto *w = static_cast<QWidget *>(receiver);
    auto *box = qobject_cast<QMessageBox *>(w->window());
    // The box takes the letters its buttons pass on to it.
    if (!box || (w != box && !qobject_cast<QAbstractButton *>(w))) return false;
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return false;
    for (QAbstractButton *button : box->buttons()) {
        const QKeySequence key = button->shortcut();
        if (key.isEmpty() || key[0].key() != event->key() || !button->isVisible() || !button->isEnabled()) continue;
        const QPointer<QAbstractButton> alive(button);
        if (PassCommand(button, box) && alive) ClickNow(alive);
        return true;
    }
    return false;
}

bool HoldAccessKeyPress(QObject *receiver, QKeyEvent *event)
{
    auto *menu = qobject_cast<QMenu *>(receiver);
    QMenuBar *bar = menu && menu->parentWidget() ? menuBarOf(menu->parentWidget()->window()) : nullptr;
    const bool barsMenu = bar && bar->activeAction() == menu->menuAction();
    if (event->key() == Qt::Key_Alt) {
        // Alt closes the open menu on its way to the next letter.
        if (barsMenu) titleOpenAtAlt() = bar->activeAction();
        return false;
    }
    titleOpenAtAlt() = nullptr;
    const QKeySequence key(event->keyCombination());
    if (!barsMenu || !isAccessKey(key)) return false;
    for (QAction *item : menu->actions())
        if (item->isVisible() && hasAccessKey(item->text(), key)) return false; // the menu's own
    const QList<QAction *> titles = titlesWith(bar, key);
    if (titles.isEmpty()) return false;
    open(bar, titles[(titles.indexOf(bar->activeAction()) + 1) % titles.size()]);
    return true;
}

void ShowHeldShortcutToMenuBars(QShortcutEvent *event)
{
    // The event goes once more through the application's filters, the menu
    // bars' among them, to a receiver of its own that does nothing with it:
    // the first receiver may be gone by now (its command's message can close
    // its window), and nothing else may act on the shortcut a second time.
    static QPointer<QObject> nobody;
    if (!nobody) nobody = new QObject(QCoreApplication::instance());
    QCoreApplication::sendEvent(nobody, event);
}

bool HoldAccessKey(QObject *receiver, QShortcutEvent *event)
{
    if (!receiver || !receiver->isWidgetType() || !isAccessKey(event->key())) return false;
    auto *target = static_cast<QWidget *>(receiver);
    // Qt looks for the letter in the whole window, the controls a panel
    // covers among them (a tab too): while the panel is up they take none.
    ChildWindow *covered = windowUnderAPanel();
    if (!covered && !qobject_cast<QMenuBar *>(target) && !qobject_cast<QAbstractButton *>(target)
        && !qobject_cast<QLabel *>(target))
        return false;
    const QKeySequence key = event->key();
    QMenuBar *bar = menuBarOf(target->window());
    const QList<QAction *> titles = bar ? titlesWith(bar, key) : QList<QAction *>{};

    // A menu of the bar is open (or was, until the Alt of this key closed
    // it): on to the next title with the letter.
    QAction *shown = titleOpenAtAlt();
    if (QApplication::activePopupWidget()) shown = bar ? bar->activeAction() : nullptr;
    titleOpenAtAlt() = nullptr;
    if (bar && shown && titles.contains(shown)) {
        open(bar, titles[(titles.indexOf(shown) + 1) % titles.size()]);
        return true;
    }
    if (covered) {
        if (QWidget *panel = shownPanel(covered)) {
            const QList<QWidget *> controls = controlsWith(panel, key);
            if (!controls.isEmpty()) {
                act(nextOf(controls));
                return true;
            }
        }
        // A letter of the window under the panel does nothing; one the
        // window lacks still opens the frame's menu.
        if (covered->isAncestorOf(target) || !controlsWith(covered, key).isEmpty() || tabWith(covered, key))
            return true;
        if (!qobject_cast<QMenuBar *>(target) && !qobject_cast<QAbstractButton *>(target)
            && !qobject_cast<QLabel *>(target))
            return false;
    }
    // The child window that has the keyboard (the focus in it), as Qt
    // decides which child window's keys are live.
    if (QMdiSubWindow *child = subWindowOf(QApplication::focusWidget())) {
        const QList<QWidget *> controls = controlsWith(child, key);
        if (!controls.isEmpty()) {
            act(nextOf(controls));
            return true;
        }
    }
    if (titles.isEmpty()) return false;
    open(bar, titles.first());
    return true;
}

} // namespace rz
