/*
 * Runs the base behaviour of every program window: frame geometry in twips, unloading through the
 * registry, and the window's Enter, Escape and Tab keys. Panels registered with addPanel are
 * looked up through shownPanel, which decides where Escape and Tab act while a panel is up. For an
 * MDI child, position and size are read and set on the enclosing sub-window. Closes the registry
 * did not start are routed to its unloadWindow so the unload hooks still run.
 */
#include "platform/ui/child_window.h"

#include "platform/ui/focus_keeper.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_registry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>

#include <algorithm>

namespace rz {

ChildWindow::ChildWindow(QWidget *parent)
    : QWidget(parent)
{
}

ChildWindow::~ChildWindow() = default;

Qt::WindowFlags ChildWindow::mdiFrameFlags() const
{
    return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
}

void ChildWindow::setDefaultButton(QPushButton *button)
{
    // Only one button shows the default frame at a time.
    if (default_) default_->setDefault(false);
    default_ = button;
    if (button) button->setDefault(true);
}

void ChildWindow::addPanel(QWidget *panel, QPushButton *close)
{
    panels_.append({panel, close});
}

bool ChildWindow::isPanel(const QWidget *w) const
{
    // A null `w` never matches, even against a panel whose frame was deleted.
    return std::any_of(panels_.cbegin(), panels_.cend(), [w](const Panel &p) { return w && p.frame == w; });
}

QWidget *ChildWindow::shownPanel() const
{
    QWidget *focus = focusWidget();
    QWidget *first = nullptr;
    for (const Panel &p : panels_) {
        if (!p.frame || !p.frame->isVisibleTo(this)) continue;
        // A focused panel wins over an earlier shown one; otherwise the first visible panel in
        // addPanel order.
        if (focus && p.frame->isAncestorOf(focus)) return p.frame;
        if (!first) first = p.frame;
    }
    return first;
}

QMdiSubWindow *ChildWindow::subWindow() const
{
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

QWidget *ChildWindow::frameWidget()
{
    // Twips values for a child therefore include the sub-window's title bar and border.
    if (QMdiSubWindow *sub = subWindow()) return sub;
    return this;
}

void ChildWindow::moveTwips(int left, int top)
{
    frameWidget()->move(TwipsPoint(left, top));
}

int ChildWindow::leftTwips()
{
    return PixelsToTwips(frameWidget()->x());
}

int ChildWindow::topTwips()
{
    return PixelsToTwips(frameWidget()->y());
}

int ChildWindow::widthTwips()
{
    return PixelsToTwips(frameWidget()->width());
}

int ChildWindow::heightTwips()
{
    return PixelsToTwips(frameWidget()->height());
}

bool ChildWindow::unloadMe(UnloadMode mode)
{
    if (registry_) return registry_->unloadWindow(this, mode);
    // Without a registry there are no unload hooks; the close is reported as done.
    close();
    return true;
}

void ChildWindow::closeEvent(QCloseEvent *event)
{
    // A close the registry did not start (close box, window manager) goes
    // through the same unload routines as one it did.
    if (registry_ && !unloading_ && !registry_->unloadWindow(this, UnloadMode::CloseBox)) {
        // The unload was cancelled, so the window stays open.
        event->ignore();
        return;
    }
    event->accept();
}

void ChildWindow::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keypad Enter carries the keypad modifier, so it counts as plain.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && plain) {
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        // A disabled focused button falls back to the default button.
        QPushButton *target = focused && focused->isEnabled() ? focused : default_.data();
        if (target && target->isEnabled() && target->isVisible()) {
            target->click();
            event->accept();
            return;
        }
    }
    if (event->key() == Qt::Key_Escape && plain) {
        auto shown = [](const QPointer<QPushButton> &b) { return b && b->isEnabled() && b->isVisible(); };
        QPushButton *close = nullptr;
        // A panel that is up is the innermost thing open: the window's own
        // Cancel under it waits.
        if (QWidget *panel = shownPanel()) {
            // With a panel up, only that panel's close button is used; when it has none, Escape
            // passes on instead of reaching Cancel.
            for (const Panel &p : panels_)
                if (p.frame == panel && shown(p.close)) close = p.close;
        } else if (shown(cancel_)) {
            close = cancel_;
        }
        if (close) {
            close->click();
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

bool ChildWindow::focusNextPrevChild(bool next)
{
    // Nothing under a shown panel takes the focus while it is up.
    if (QWidget *panel = shownPanel()) {
        if (QWidget *stop = NextStopWithin(this, panel, QApplication::focusWidget(), next))
            stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        // True even when no stop is found, so Qt's own chain never moves focus out of the panel.
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void ChildWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Hides coming from the window system do not end a modal showing.
    if (!event->spontaneous()) emit dismissed();
}

} // namespace rz
