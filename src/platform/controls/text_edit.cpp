#include "platform/controls/text_edit.h"

#include <QFocusEvent>

namespace rz {

namespace {
bool focusMoved(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}
} // namespace

TextEdit::TextEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

TextEdit::TextEdit(int maxLength, QWidget *parent)
    : QLineEdit(parent)
{
    setMaxLength(maxLength);
}

void TextEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (focusMoved(event->reason())) emit gotFocus();
}

void TextEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (focusMoved(event->reason())) emit lostFocus();
}

} // namespace rz
