#include "platform/controls/entry_edit.h"

#include "platform/dialogs/dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPointer>

namespace rz {

namespace {
// Focus taken by a message box, a menu (the menu bar opened by its keys
// included) or another program is lent, not moved.
bool focusMoved(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
           && reason != Qt::MenuBarFocusReason;
}
} // namespace

EntryEdit::EntryEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] { pending_ = true; });
}

bool EntryEdit::commit()
{
    // While the entry is being checked (its message may be up), nothing
    // else may go on as though it had been taken.
    if (committing_) return false;
    if (!pending_) return true;
    committing_ = true;
    // The window may close, and the edit with it, while a message is up.
    const QPointer<EntryEdit> self(this);
    const int messagesBefore = MessagesAsked();
    const Verdict verdict = takeEntry(text());
    if (!self) return false;
    if (verdict == Verdict::Accepted) {
        pending_ = false;
        showValue();
        committing_ = false;
        if (MessagesAsked() == messagesBefore) return true;
        // Taken with a message (a count set back to its limit, an emptied
        // date put back): the user reads the corrected figure where it
        // stands, and the command or move that asked waits, as for a refusal.
        if (isVisible() && isEnabled()) setFocus(Qt::OtherFocusReason);
        return false;
    }
    const bool raised = verdict != Verdict::Unreadable && raiseRefusal(verdict);
    if (!raised) showDefaultRefusal(verdict);
    if (!self) return false;
    if (!raised && isVisible() && isEnabled()) setFocus(Qt::OtherFocusReason);
    committing_ = false;
    if (!holdsFocus() && pending_) {
        pending_ = false;
        showValue();
    }
    return false;
}

bool EntryEdit::holdsFocus() const
{
    if (hasFocus()) return true;
    // The focus given back while the window is not active yet (a message box
    // has just closed) arrives as soon as the window is active again.
    const QWidget *top = window();
    return !top->isActiveWindow() && top->focusWidget() == this && isVisible();
}

void EntryEdit::commitQuietly()
{
    if (!pending_ || committing_) return;
    committing_ = true;
    takeEntry(text());
    pending_ = false;
    showValue();
    committing_ = false;
}

void EntryEdit::dropPendingEntry()
{
    if (!pending_ || committing_) return;
    pending_ = false;
    showValue();
}

bool EntryEdit::CommitFocusedEntry()
{
    return CommitPendingEntry();
}

void EntryEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Put in the edit by the program (a window opening, a mode chosen), the
    // edit takes the next typing in place of its figure, as Tab does. A
    // refused entry given back keeps its text for correcting.
    if (event->reason() == Qt::OtherFocusReason && !pending_) {
        if (inputMask().isEmpty()) selectAll();
        else setCursorPosition(0);
    } else if (event->reason() == Qt::ActiveWindowFocusReason && !pending_ && leftSelected_) {
        selectAll();
    }
    if (focusMoved(event->reason())) emit gotFocus();
}

void EntryEdit::focusOutEvent(QFocusEvent *event)
{
    leftSelected_ = !text().isEmpty() && selectedText() == text();
    QLineEdit::focusOutEvent(event);
    if (!focusMoved(event->reason()) || committing_) return;
    if (!isVisible()) {
        // Hidden with its window: no message about a window that is gone.
        commitQuietly();
        return;
    }
    // A refused entry whose handler gave the focus back has not been left,
    // even while the focus waits for the window to be active again: leaving
    // it would tidy the typed text away. The window may have closed, and
    // the edit with it, while the message was up.
    const QPointer<EntryEdit> self(this);
    const bool taken = commit();
    if (self && !hasFocus() && (taken || !holdsFocus())) emit lostFocus();
}

void EntryEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A refusal has been told; the key ends there, whether or not the
        // focus is back yet.
        if (!commit()) {
            event->accept();
            return;
        }
    } else if (key == Qt::Key_Escape && pending_) {
        dropPendingEntry();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool EntryEdit::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress && !hasFocus()) {
        // Keys reach the edit while its window is not active (a message box
        // has just gone and nothing has activated the window again). Moving
        // on with Tab then tells the edit nothing, so the entry ends here.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            const QPointer<EntryEdit> self(this);
            if (!commit() && (!self || holdsFocus())) {
                event->accept();
                return true;
            }
        }
    } else if (event->type() == QEvent::WindowActivate && pending_ && !committing_ && isVisible()
               && window()->focusWidget() != this) {
        // The focus moved on while the window was not active (a click on
        // another field right after a message): the entry ended then, unheard.
        const bool handled = QLineEdit::event(event);
        commit();
        return handled;
    }
    return QLineEdit::event(event);
}

bool EntryEdit::raiseRefusal(Verdict verdict)
{
    if (verdict == Verdict::OutOfRange) {
        if (!isSignalConnected(QMetaMethod::fromSignal(&EntryEdit::outOfRange))) return false;
        emit outOfRange();
        return true;
    }
    if (!isSignalConnected(QMetaMethod::fromSignal(&EntryEdit::invalidEntry))) return false;
    emit invalidEntry();
    return true;
}

} // namespace rz
