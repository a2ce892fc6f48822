#include "platform/controls/numeric_edit.h"

#include "platform/controls/figure_name.h"
#include "platform/controls/whole_figure.h"

#include "platform/common/decimal_comma.h"
#include "platform/common/number_format.h"
#include "platform/common/number_rules.h"
#include "platform/dialogs/dialogs.h"

#include <QFocusEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QValidator>

#include <algorithm>
#include <utility>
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

// A text is let in as long as it holds only what a figure can hold, so that
// its comma, or a point with more digits after it than the figure's places,
// is read or refused with a message at commit, never dropped by the key.
class FigureCharacters : public QValidator {
public:
    FigureCharacters(QRegularExpression plain, QRegularExpression withComma, QObject *parent)
        : QValidator(parent)
        , plain_(std::move(plain))
        , withComma_(std::move(withComma))
    {
    }
    State validate(QString &input, int &) const override
    {
        const QRegularExpression &rule = input.contains(QLatin1Char(',')) ? withComma_ : plain_;
        return rule.match(input).hasMatch() ? Acceptable : Invalid;
    }

private:
    QRegularExpression plain_;
    QRegularExpression withComma_;
};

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
    // Characters that can make a figure; the full check (the places among
    // it) is at commit.
    const QString fraction = QStringLiteral("(\\.\\d*)?");
    const QString percent = percentMask() ? "%?" : "";
    const QString plain = QString("^\\s*-?[\\d ]*") + fraction + "\\s*" + percent + "\\s*$";
    const QString withComma = QString("^\\s*-?[\\d ,]*(\\.[\\d ,]*)?\\s*") + percent + "\\s*$";
    setValidator(new FigureCharacters(QRegularExpression(plain), QRegularExpression(withComma), this));
}

EntryEdit::Verdict NumericEdit::takeEntry(const QString &text)
{
    const DecimalReading read = ReadDecimals(text, decimals_);
    if (read.refused) return Verdict::Unreadable;
    QString body = read.text;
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

bool NumericEdit::showsTooLarge() const
{
    return largestShown_ > 0 && TooLargeToShow(value_, largestShown_);
}

void NumericEdit::showValue()
{
    // A figure rewritten while it is selected whole (a window refilling its
    // fields on activation) stays selected, so typing still replaces it.
    const bool wholeSelected = hasFocus() && !text().isEmpty() && selectedText() == text();
    spreadOverUnits(showsTooLarge());
    setText(hasFocus() ? unpadded() : padded());
    if (wholeSelected) selectAll();
}

void NumericEdit::spreadOverUnits(bool spread)
{
    if (spread == spread_) return;
    spread_ = spread;
    if (!spread) {
        setGeometry(narrow_);
        for (const QPointer<QWidget> &unit : std::as_const(units_))
            if (unit) unit->show();
        units_.clear();
        return;
    }
    narrow_ = geometry();
    QWidget *parent = parentWidget();
    if (!parent) return;
    constexpr int kGap = 4;
    int right = parent->contentsRect().right() - kGap;
    // What stands in the box's row after it, left to right: the unit labels
    // up to the first other control; a panel behind the box keeps it inside.
    QList<QWidget *> after;
    for (QWidget *s : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (s == this || s->isHidden() || s->isWindow()) continue;
        const QRect g = s->geometry();
        const int shared = std::min(g.bottom(), narrow_.bottom()) - std::max(g.top(), narrow_.top()) + 1;
        if (shared * 3 < narrow_.height()) continue;
        if (g.left() < narrow_.left() && g.right() > narrow_.right()) {
            right = std::min(right, g.right() - 2 * kGap);
        } else if (g.left() > narrow_.right()) {
            after.append(s);
        }
    }
    std::sort(after.begin(), after.end(), [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
    QList<QWidget *> units;
    for (QWidget *s : after) {
        const auto *label = qobject_cast<QLabel *>(s);
        if (!label || label->buddy() || WholeFigure::of(label)) {
            right = std::min(right, s->x() - kGap);
            break;
        }
        units.append(s);
    }
    // As wide as the message needs in the box's own font, as far as there is room.
    const int needed = LineEditWidthFor(*this, QString(kTooLargeText), wholeFigure_->ownFont());
    right = std::min(right, narrow_.left() + needed - 1);
    if (right <= narrow_.right()) return;
    for (QWidget *unit : units)
        if (unit->x() <= right) {
            unit->hide();
            units_.append(unit);
        }
    setGeometry(narrow_.left(), narrow_.top(), right - narrow_.left() + 1, narrow_.height());
}

QString NumericEdit::unpadded() const
{
    return showsTooLarge() ? QString(kTooLargeText) : FormatMask(value_, mask_);
}

QString NumericEdit::padded() const
{
    // Blanks before a centred figure would move it off the centre.
    if (showsTooLarge() || !(alignment() & Qt::AlignRight)) return unpadded();
    return FormatMaskPadded(value_, mask_);
}

void NumericEdit::focusOutEvent(QFocusEvent *event)
{
    // The window may close, and the edit with it, under the entry's message.
    const QPointer<NumericEdit> self(this);
    EntryEdit::focusOutEvent(event);
    if (self && !hasFocus() && !hasPendingEntry()) setText(padded());
}

void NumericEdit::focusInEvent(QFocusEvent *event)
{
    // The padding only keeps the figure at the mask's width; while typing it
    // would be in the way.
    if (!hasPendingEntry()) setText(unpadded());
    EntryEdit::focusInEvent(event);
}

void NumericEdit::showDefaultRefusal(Verdict verdict)
{
    if (verdict == Verdict::Unreadable)
        MsgBox(DecimalsRefusedMessage(FigureName(this), text(), decimals_), MsgButtons::Ok, MsgIcon::Exclamation);
    else if (verdict == Verdict::OutOfRange)
        MsgBox(rangeMessage(), MsgButtons::Ok, MsgIcon::Exclamation);
    else
        MsgBox("Please enter a number.", MsgButtons::Ok, MsgIcon::Exclamation);
}

} // namespace rz
