#include "platform/ui/menu_bar_walk.h"

#include "platform/ui/reader_states.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionMenuItem>

namespace rz {

namespace {

class MenuBarWalk : public QObject {
public:
    explicit MenuBarWalk(QMenuBar *bar) : QObject(bar), bar_(bar) { qApp->installEventFilter(this); }

    // A walk, not the mouse resting on a title: F10 or a title's letter
    // opened a menu, or the bar holds the focus (a lone Alt).
    bool walking() const { return bar_->activeAction() && (walked_ || bar_->hasFocus()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && passedOnFromAMenu_
            && keyAfterAChordPassedOn(watched, static_cast<QKeyEvent *>(event)))
            return true;
        // The walk ends once the bar has no title highlighted (a title the
        // mouse highlights afterwards is no walk), found on the user's own
        // input only: inside a step of the walk (a menu closing as the next
        // title takes over) the bar is without a title for a moment.
        if (walked_ && event->spontaneous() && isInput(type) && !bar_->activeAction()) walked_ = false;
        if (type == QEvent::Show) {
            if (auto *menu = qobject_cast<QMenu *>(watched); menu && bar_->actions().contains(menu->menuAction()))
                walked_ = true;
            return false;
        }
        if (type == QEvent::FocusIn && watched != bar_ && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == bar_->window())
            focusBefore_ = static_cast<QWidget *>(watched);
        if (!walking()) {
            // Alt about to ready the bar: its walk starts on the first title,
            // not on one the mouse rests on. (Not by a key: the bar takes any
            // key between Alt's press and release for Alt not alone.)
            if (type == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Alt
                && bar_->activeAction() && !QApplication::activePopupWidget()) {
                QEvent pointerGone(QEvent::Leave);
                QCoreApplication::sendEvent(bar_, &pointerGone);
            }
            return false;
        }
        if (QApplication::activePopupWidget()) {
            // An open menu walks by itself, but has no use for the keys that
            // move to another window: they close it and end the walk.
            if (type == QEvent::KeyPress && qobject_cast<QMenu *>(watched)
                && movesToAnotherWindow(static_cast<QKeyEvent *>(event))) {
                closeMenus();
                leave();
                passedOnFromAMenu_ = passOn(static_cast<QKeyEvent *>(event));
                return true;
            }
            return false;
        }
        switch (type) {
        case QEvent::Shortcut:
            // A shortcut is a command of its own: the walk ends before it
            // acts, the focus back where it was.
            if (watched != bar_) leave();
            return false;
        case QEvent::MouseButtonPress:
            if (watched != bar_) leave();
            return false;
        case QEvent::WindowDeactivate:
            if (watched == bar_->window()) leave();
            return false;
        case QEvent::KeyPress: {
            if (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != bar_->window()) return false;
            return key(static_cast<QKeyEvent *>(event), bar_->activeAction(), watched == bar_);
        }
        default:
            return false;
        }
    }

private:
    static bool isInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::HoverMove:
        case QEvent::Enter:
            return true;
        default:
            return false;
        }
    }

    // True when the key was taken here.
    bool key(QKeyEvent *event, QAction *title, bool atBar)
    {
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        const bool plain = mods == Qt::NoModifier;
        int key = event->key();
        if (bar_->isRightToLeft() && (key == Qt::Key_Left || key == Qt::Key_Right))
            key = key == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left;
        switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
            return false; // the bar follows Alt itself
        default:
            break;
        }
        // Shift+Tab comes as Backtab, with Shift or (on some platforms)
        // without; with Ctrl too it moves to another window, no walk key.
        const bool back = (key == Qt::Key_Backtab || key == Qt::Key_Tab)
                          && (mods == Qt::ShiftModifier || (key == Qt::Key_Backtab && plain));
        const bool move = (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Tab || back) && (plain || back);
        const bool choice = plain
                            && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space
                                || key == Qt::Key_Down || key == Qt::Key_Up);
        QAction *lettered = titleWithLetter(event);
        if (atBar) {
            // The bar takes Down and Up without acting on a title without a
            // menu; the rest of its keys it walks by itself.
            if (!title->menu() && plain && (key == Qt::Key_Down || key == Qt::Key_Up)) {
                choose(title);
                return true;
            }
            if (move || choice || key == Qt::Key_Escape || lettered) return false;
            // Not a key of the walk: the walk ends and the key goes on to
            // the control that had the focus.
            leave();
            passOn(event);
            return true;
        }
        if (move) {
            if (QAction *next = nextTitle(title, key == Qt::Key_Left || back ? -1 : 1)) bar_->setActiveAction(next);
            return true;
        }
        if (choice) {
            choose(title);
            return true;
        }
        if (lettered) {
            choose(lettered);
            return true;
        }
        leave();
        return key == Qt::Key_Escape;
    }

    // Ctrl+Tab and Ctrl+Shift+Tab, the window area's keys for the next
    // and the previous window.
    static bool movesToAnotherWindow(const QKeyEvent *event)
    {
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        return (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
               && (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier));
    }

    // The bar's menus closed, the submenus first.
    static void closeMenus()
    {
        while (QWidget *popup = QApplication::activePopupWidget()) {
            if (!qobject_cast<QMenu *>(popup)) break;
            popup->close();
            if (QApplication::activePopupWidget() == popup) break;
        }
    }

    static void resend(QWidget *to, const QKeyEvent *event)
    {
        QKeyEvent again(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                        event->nativeVirtualKey(), event->nativeModifiers(), event->text(), event->isAutoRepeat(),
                        event->count());
        QCoreApplication::sendEvent(to, &again);
    }

    // A key the walk has no use for, on to the control with the focus, once
    // the walk has left it there. The control it went to, if any.
    QWidget *passOn(const QKeyEvent *event)
    {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus == bar_) return nullptr;
        resend(focus, event);
        return focus;
    }

    // The window system goes on sending the keys of a chord passed on from
    // a menu to the menu, closed by then, until Ctrl comes up: they go where
    // the chord went (a further Tab to the window area, and Ctrl's release,
    // which it waits for to bring up the window chosen). True when the key
    // was sent on.
    bool keyAfterAChordPassedOn(QObject *watched, const QKeyEvent *event)
    {
        const bool ctrl = event->key() == Qt::Key_Control && event->type() == QEvent::KeyRelease;
        auto *menu = qobject_cast<QMenu *>(watched);
        if (!menu || menu->isVisible()) {
            // Ctrl came up where the keys go now (its window's own event
            // comes first and is no widget's).
            if (ctrl && watched->isWidgetType()) passedOnFromAMenu_ = nullptr;
            return false;
        }
        const QPointer<QWidget> to = passedOnFromAMenu_;
        if (ctrl) passedOnFromAMenu_ = nullptr;
        if (to) resend(to, event);
        return true;
    }

    // The title whose underlined letter the key is (alone or with Alt), as
    // the bar holding the focus reads the letters.
    QAction *titleWithLetter(const QKeyEvent *event) const
    {
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        if ((mods != Qt::NoModifier && mods != Qt::AltModifier) || event->key() > 0xff) return nullptr;
        const QKeySequence letter(QKeyCombination(Qt::AltModifier, Qt::Key(event->key())));
        for (QAction *a : bar_->actions())
            if (a->isVisible() && a->isEnabled() && !a->isSeparator() && QKeySequence::mnemonic(a->text()) == letter)
                return a;
        return nullptr;
    }

    // The next title shown in `step`'s direction, round past the ends, as
    // the bar's own arrows choose it.
    QAction *nextTitle(QAction *from, int step) const
    {
        const QList<QAction *> titles = bar_->actions();
        const bool disabledToo = bar_->style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, bar_);
        const qsizetype n = titles.size();
        const qsizetype at = titles.indexOf(from);
        for (qsizetype i = 1; i < n; ++i) {
            QAction *a = titles[((at + step * i) % n + n) % n];
            if (a->isVisible() && !a->isSeparator() && (disabledToo || a->isEnabled())) return a;
        }
        return nullptr;
    }

    // Leaves the bar as its own Escape does: no title highlighted, no menu
    // waiting to open at the pointer, the focus where it was.
    void leave()
    {
        walked_ = false;
        const bool held = bar_->window()->focusWidget() == bar_;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(bar_, &escape);
        // The bar gives the focus back only while its window is active.
        if (held && bar_->window()->focusWidget() == bar_ && focusBefore_) focusBefore_->setFocus(Qt::MenuBarFocusReason);
    }

    // A title chosen: its menu opens, or it does what a click does.
    void choose(QAction *title)
    {
        if (title->menu()) {
            bar_->setActiveAction(title);
            return;
        }
        const QPointer<QAction> chosen = title;
        leave();
        if (chosen && chosen->isEnabled()) chosen->trigger();
    }

    QMenuBar *bar_;
    bool walked_ = false;
    QPointer<QWidget> focusBefore_;
    QPointer<QWidget> passedOnFromAMenu_;
};

// Qt's styles draw a title highlighted only while its menu is open (or the
// mouse is on it, in some): the title a walk stands on with no menu open
// was not drawn at all. The bar holds the focus only for a walk.
class WalkedMenuBar : public QMenuBar {
public:
    explicit WalkedMenuBar(QWidget *window) : QMenuBar(window), walk_(new MenuBarWalk(this)) {}
    // The walk stops watching before the bar is taken apart: the events
    // of its taking apart (hidden, focus gone) reach no half-gone bar.
    ~WalkedMenuBar() override
    {
        delete walk_;
        walk_ = nullptr;
    }

    bool walking() const { return walk_ && walk_->walking(); }

protected:
    // Qt's bar tells a screen reader of the focus on every title made
    // active, the one the pointer merely rests on too: the reader is told
    // only where the title reads focused.
    void actionEvent(QActionEvent *event) override
    {
        QMenuBar::actionEvent(event);
        if (event->type() != QEvent::ActionAdded) return;
        QAction *title = event->action();
        disconnect(title, SIGNAL(hovered()), this, SLOT(_q_actionHovered()));
        connect(title, &QAction::hovered, this, [this, title] { TitleMadeActive(this, title); });
    }

    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override
    {
        QMenuBar::initStyleOption(option, action);
        if ((option->state & QStyle::State_Selected) && hasFocus()) option->state |= QStyle::State_Sunken;
    }

private:
    MenuBarWalk *walk_;
};

} // namespace

QMenuBar *NewWalkedMenuBar(QWidget *window)
{
    return new WalkedMenuBar(window);
}

bool IsWalkingMenuBar(const QMenuBar *bar)
{
    auto *walked = dynamic_cast<const WalkedMenuBar *>(bar);
    return walked && walked->walking();
}

} // namespace rz
