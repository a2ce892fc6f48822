#include "platform/controls/numeric_edit.h"

#include "platform/controls/whole_figure.h"

#include "platform/common/number_format.h"
#include "platform/common/number_rules.h"
#include "platform/dialogs/dialogs.h"

#include <QFocusEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <cmath>

namespace rz {

namespace {

QString boundText(double bound, const QString &prefix, int decimals)
{
    const bool whole = std::fabs(bound - std::round(bound)) < 1e-9;
    const QString mask = whole || decimals <= 0 ? QString("# ### ### ### ##0")
                                                : "# ### ### ### ##0." + QString(decimals, '0');
    const QString digits = FormatMask(std::fabs(bound), mask);
    return (bound < 0 ? "-" : "") + prefix + digits;
}

} // namespace

QString RangeMessage(double min, double max, const QString &unitPrefix, int decimals)
{
    return "Only a value between " + boundText(min, unitPrefix, decimals) + " and "
           + boundText(max, unitPrefix, decimals) + " can be accepted!";
}

NumericEdit::NumericEdit(QWidget *parent)
    : EntryEdit(parent)
    , wholeFigure_(new WholeFigure(this))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setDecimals(2);
}

void NumericEdit::setValue(double value)
{
    // A result that overflowed is kept and shown as the overflow text, never
    // as 0, which would read as a real figure.
    clearPending();
    const bool changed = !(value == value_ || (std::isnan(value) && std::isnan(value_)));
    value_ = value;
    showValue();
    if (changed) emit valueChanged(value_);
}

QString NumericEdit::valueText() const
{
    return QString::number(value_, 'g', 15);
}

void NumericEdit::setValueText(const QString &text)
{
    setValue(Val(text));
}

void NumericEdit::setDecimals(int decimals)
{
    decimals_ = qBound(0, decimals, 10);
    mask_ = decimals_ > 0 ? "# ### ### ##0." + QString(decimals_, '0') : QString("# ### ### ##0");
    updateValidator();
    showValue();
}

void NumericEdit::setDisplayMask(const QString &mask)
{
    mask_ = mask;
    const qsizetype point = mask.indexOf('.');
    decimals_ = point < 0 ? 0 : static_cast<int>(mask.mid(point + 1).count('0') + mask.mid(point + 1).count('#'));
    updateValidator();
    showValue();
}

void NumericEdit::setRange(double min, double max)
{
    min_ = min;
    max_ = max;
}

void NumericEdit::setShownRange(double low, double high)
{
    shownSet_ = true;
    shownMin_ = low;
    shownMax_ = high;
}

QSize NumericEdit::sizeHint() const
{
    return wholeFigure_->steadySizeHint(EntryEdit::sizeHint());
}

QSize NumericEdit::minimumSizeHint() const
{
    return wholeFigure_->steadyMinimumSizeHint(EntryEdit::minimumSizeHint());
}

QString NumericEdit::rangeMessage() const
{
    return RangeMessage(min_, max_, unitPrefix_, decimals_);
}

bool NumericEdit::percentMask() const
{
    return mask_.trimmed().endsWith('%');
}

void NumericEdit::updateValidator()
{
    // Characters that can make a figure; the full check is at commit.
    const int places = decimals_;
    const QString fraction = places > 0 ? QString("(\\.\\d{0,%1})?").arg(places) : QString("\\.?");
    const QString pattern = QString("^\\s*-?[\\d ]*") + fraction + "\\s*" + (percentMask() ? "%?" : "") + "\\s*$";
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
}

EntryEdit::Verdict NumericEdit::takeEntry(const QString &text)
{
    QString body = text;
    body.remove(' ');
    if (percentMask() && body.endsWith('%')) body.chop(1);
    static const QRegularExpression number("^-?(\\d+\\.?\\d*|\\.\\d+)$");
    double parsed = 0.0;
    if (!body.isEmpty()) {
        if (!number.match(body).hasMatch()) return Verdict::Invalid;
        parsed = body.toDouble();
    }
    if (percentMask()) parsed /= 100.0;
    parsed = typedValue(parsed);
    if (parsed < min_ || parsed > max_) return Verdict::OutOfRange;
    setValue(parsed);
    return Verdict::Accepted;
}

void NumericEdit::showValue()
{
    // A figure rewritten while it is selected whole (a window refilling its
    // fields on activation) stays selected, so typing still replaces it.
    const bool wholeSelected = hasFocus() && !text().isEmpty() && selectedText() == text();
    setText(hasFocus() ? FormatMask(value_, mask_) : padded());
    if (wholeSelected) selectAll();
}

QString NumericEdit::padded() const
{
    // Blanks before a centred figure would move it off the centre.
    return alignment() & Qt::AlignRight ? FormatMaskPadded(value_, mask_) : FormatMask(value_, mask_);
}

void NumericEdit::focusOutEvent(QFocusEvent *event)
{
    EntryEdit::focusOutEvent(event);
    if (!hasFocus() && !hasPendingEntry()) setText(padded());
}

void NumericEdit::focusInEvent(QFocusEvent *event)
{
    // The padding only keeps the figure at the mask's width; while typing it
    // would be in the way.
    if (!hasPendingEntry()) setText(FormatMask(value_, mask_));
    EntryEdit::focusInEvent(event);
}

void NumericEdit::showDefaultRefusal(Verdict verdict)
{
    if (verdict == Verdict::OutOfRange)
        MsgBox(rangeMessage(), MsgButtons::Ok, MsgIcon::Exclamation);
    else
        MsgBox("Please enter a number.", MsgButtons::Ok, MsgIcon::Exclamation);
}

} // namespace rz
