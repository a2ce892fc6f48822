/*
 * A masked date edit built on EntryEdit that holds a day serial and shows it through showValue.
 * When an entry is finished, takeEntry reads the shown text and either stores a serial through
 * setValue or returns a refusal verdict. showDefaultRefusal then words that verdict when no
 * handler is connected.
 */
#include "platform/controls/date_edit.h"

#include "platform/common/number_rules.h"
#include "platform/controls/whole_figure.h"
#include "platform/dialogs/dialogs.h"

#include <QFocusEvent>
#include <QRegularExpression>

#include <cmath>

namespace rz {

DateEdit::DateEdit(QWidget *parent)
    : EntryEdit(parent)
    , min_(DateToSerial(QDate(100, 1, 1)))
    , max_(DateToSerial(QDate(9999, 12, 31)))
    , wholeFigure_(new WholeFigure(this))
{
    static_assert(kEmpty == kEmptyDateSerial);
    setInputMask("99/99/9999;_");
    // Wide enough for "00/00/0000" and the frame, whatever the font.
    setMinimumWidth(fontMetrics().horizontalAdvance("00/00/00000") + 12);
    showValue();
}

QSize DateEdit::sizeHint() const
{
    return wholeFigure_->steadySizeHint(EntryEdit::sizeHint());
}

QSize DateEdit::minimumSizeHint() const
{
    return wholeFigure_->steadyMinimumSizeHint(EntryEdit::minimumSizeHint());
}

bool DateEdit::isEmpty() const
{
    return value_ == kEmpty;
}

void DateEdit::setValue(double serial)
{
    // NaN and infinities become the empty value, so value_ stays finite and comparisons with it
    // behave.
    if (!std::isfinite(serial)) serial = kEmpty;
    // A value set from code drops any typed text first, so a later commit cannot take that text
    // over this value.
    clearPending();
    const bool changed = serial != value_;
    value_ = serial;
    showValue();
    if (changed) emit valueChanged(value_);
}

QDate DateEdit::date() const
{
    return isEmpty() ? QDate() : SerialToDate(value_);
}

void DateEdit::setDate(const QDate &date)
{
    setValue(date.isValid() ? DateToSerial(date) : kEmpty);
}

QString DateEdit::dateText() const
{
    return isEmpty() ? QString() : SerialToText(value_);
}

void DateEdit::setRange(double minSerial, double maxSerial)
{
    min_ = minSerial;
    max_ = maxSerial;
}

EntryEdit::Verdict DateEdit::takeEntry(const QString &)
{
    const QString shown = displayText();
    static const QRegularExpression anyDigit("\\d");
    // The mask shows its blanks as underscores, so text without a single digit is an emptied edit
    // and is accepted as empty.
    if (!shown.contains(anyDigit)) {
        setValue(kEmpty);
        return Verdict::Accepted;
    }
    static const QRegularExpression full("^(\\d\\d)/(\\d\\d)/(\\d\\d\\d\\d)$");
    const QRegularExpressionMatch m = full.match(shown);
    if (!m.hasMatch()) return Verdict::Invalid;
    // The captures are day, month and year; 31/02/2019, for example, gives an invalid QDate and is
    // refused as Invalid.
    const QDate typed(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!typed.isValid() || typed.year() < 100) return Verdict::Invalid;
    const double serial = DateToSerial(typed);
    // The range is checked only here, which is why a value set from code may lie outside it.
    if (serial < min_ || serial > max_) return Verdict::OutOfRange;
    setValue(serial);
    return Verdict::Accepted;
}

void DateEdit::showValue()
{
    setText(dateText());
}

void DateEdit::focusInEvent(QFocusEvent *event)
{
    EntryEdit::focusInEvent(event);
    // An empty edit puts the cursor on the mask's first blank, unless the focus handling already
    // selected text.
    if (!hasSelectedText() && !displayText().contains(QRegularExpression("\\d"))) setCursorPosition(0);
}

void DateEdit::showDefaultRefusal(Verdict verdict)
{
    if (verdict == Verdict::OutOfRange) {
        MsgBox("Only a date between " + SerialToText(min_) + " and " + SerialToText(max_) + " can be accepted!",
               MsgButtons::Ok, MsgIcon::Critical, "Incorrect Date");
    } else {
        MsgBox("The date entered is not valid. Please enter the date as dd/mm/yyyy.", MsgButtons::Ok,
               MsgIcon::Critical, "Invalid Date");
    }
}

} // namespace rz
