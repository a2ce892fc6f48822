#include "platform/ui/menu_bar_walk.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>

namespace rz {

namespace {

class MenuBarWalk : public QObject {
public:
    explicit MenuBarWalk(QMenuBar *bar) : QObject(bar), bar_(bar) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress) return false;
        QAction *title = bar_->activeAction();
        if (!title || title->menu() || QApplication::activePopupWidget() || !watched->isWidgetType()) return false;
        auto *receiver = static_cast<QWidget *>(watched);
        if (receiver->window() != bar_->window()) return false;
        if (type == QEvent::MouseButtonPress) {
            if (receiver != bar_) leave();
            return false;
        }
        return key(static_cast<QKeyEvent *>(event), title, receiver == bar_);
    }

private:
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
        case Qt::Key_Down:
        case Qt::Key_Up:
            // The bar takes these without acting on a title without a menu.
            if (!plain) break;
            choose(title);
            return true;
        default:
            break;
        }
        // The bar holding the focus moves, chooses and leaves by itself.
        if (atBar) return false;
        const bool back = key == Qt::Key_Backtab || (key == Qt::Key_Tab && mods == Qt::ShiftModifier);
        if ((key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Tab || back)
            && (plain || back)) {
            if (QAction *next = nextTitle(title, key == Qt::Key_Left || back ? -1 : 1)) bar_->setActiveAction(next);
            return true;
        }
        if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
            choose(title);
            return true;
        }
        leave();
        return key == Qt::Key_Escape;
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
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(bar_, &escape);
    }

    void choose(QAction *title)
    {
        const QPointer<QAction> chosen = title;
        leave();
        if (chosen && chosen->isEnabled()) chosen->trigger();
    }

    QMenuBar *bar_;
};

} // namespace

void WalkEveryMenuBarTitle(QMenuBar *bar)
{
    new MenuBarWalk(bar);
}

} // namespace rz
