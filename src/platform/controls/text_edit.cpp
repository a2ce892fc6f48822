#include "platform/controls/text_edit.h"

#include "platform/controls/typed_length.h"

#include <QFocusEvent>
#include <QValidator>

namespace rz {

namespace {
bool focusMoved(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}
} // namespace

// Checks every change before the edit takes it. A change with no edit
// history is text written from code and stands whole; a user's edit keeps
// only what fits, and one that fits nothing is refused (the line edit undoes
// it without a change signal).
class TypedLengthLimit : public QValidator {
public:
    explicit TypedLengthLimit(TextEdit *edit)
        : QValidator(edit)
        , edit_(edit)
    {
    }

    State validate(QString &input, int &pos) const override
    {
        if (!edit_->isModified()) return Acceptable;
        const QString &before = edit_->shown_;
        const QString limited = LimitTypedText(before, input, edit_->maxLength_, pos);
        if (limited == input) return Acceptable;
        if (limited == before) return Invalid;
        input = limited;
        return Acceptable;
    }

private:
    TextEdit *edit_;
};

TextEdit::TextEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setValidator(new TypedLengthLimit(this));
    // textEdited comes just before textChanged for the user's edits only.
    connect(this, &QLineEdit::textEdited, this, [this] { userEdit_ = true; });
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        shown_ = text;
        // Text from code shows from its start, as the original boxes do,
        // also when it is wider than the box.
        if (!userEdit_) setCursorPosition(0);
        userEdit_ = false;
    });
}

TextEdit::TextEdit(int maxLength, QWidget *parent)
    : TextEdit(parent)
{
    maxLength_ = maxLength;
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
