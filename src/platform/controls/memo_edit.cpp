#include "platform/controls/memo_edit.h"

#include "platform/controls/typed_length.h"

#include <QTextCursor>

#include <algorithm>

namespace rz {

MemoEdit::MemoEdit(int maxLength, QWidget *parent)
    : QPlainTextEdit(parent)
    , maxLength_(maxLength)
{
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    connect(this, &QPlainTextEdit::textChanged, this, &MemoEdit::onContentsChanged);
}

void MemoEdit::setText(const QString &text)
{
    if (text == toPlainText()) return;
    fromCode_ = true;
    setPlainText(text);
    fromCode_ = false;
}

void MemoEdit::onContentsChanged()
{
    if (cutting_) return;
    QString now = toPlainText();
    if (!fromCode_) {
        int position = textCursor().position();
        const QString limited = LimitTypedText(last_, now, maxLength_, position);
        if (limited != now) {
            // Keep what fits; the caret stays after the typing kept.
            cutting_ = true;
            setPlainText(limited);
            QTextCursor cursor = textCursor();
            cursor.setPosition(std::min<int>(position, static_cast<int>(limited.size())));
            setTextCursor(cursor);
            cutting_ = false;
            now = limited;
        }
    }
    if (now == last_) return;
    last_ = now;
    emit textChanged(now);
}

} // namespace rz
