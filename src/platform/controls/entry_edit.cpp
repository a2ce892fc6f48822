#include "platform/controls/entry_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>

namespace rz {

namespace {
// Focus taken by a message box, a menu or another program is lent, not moved.
bool focusMoved(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}
} // namespace

EntryEdit::EntryEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] { pending_ = true; });
}

bool EntryEdit::commit()
{
    if (!pending_ || committing_) return true;
    committing_ = true;
    const Verdict verdict = takeEntry(text());
    if (verdict == Verdict::Accepted) {
        pending_ = false;
        showValue();
        committing_ = false;
        return true;
    }
    if (!raiseRefusal(verdict)) {
        showDefaultRefusal(verdict);
        if (isVisible() && isEnabled()) setFocus(Qt::OtherFocusReason);
    }
    committing_ = false;
    if (!hasFocus() && pending_) {
        pending_ = false;
        showValue();
    }
    return false;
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

bool EntryEdit::CommitFocusedEntry()
{
    auto *edit = qobject_cast<EntryEdit *>(QApplication::focusWidget());
    return edit ? edit->commit() : true;
}

void EntryEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (focusMoved(event->reason())) emit gotFocus();
}

void EntryEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!focusMoved(event->reason()) || committing_) return;
    if (!isVisible()) {
        // Hidden with its window: no message about a window that is gone.
        commitQuietly();
        return;
    }
    commit();
    if (!hasFocus()) emit lostFocus();
}

void EntryEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!commit() && hasFocus()) {
            event->accept();
            return;
        }
    } else if (key == Qt::Key_Escape && pending_) {
        pending_ = false;
        showValue();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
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
