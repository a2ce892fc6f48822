#pragma once
// Numeric edit: a Double value shown through a display mask ("# ### ##0.00",
// "## ### ### ##0.00", "#0.000%"; blanks group the digits, "." is the decimal
// point, leading blanks pad the figure to the mask's width), right-aligned.
//
// Typing and refusing follow EntryEdit. Typed text may hold digits, blanks,
// one "." with at most decimals() places, a leading "-", and "%" for a
// percent mask; an empty entry is 0. A comma, and a point with more digits
// after it than decimals(), is let in by every way of typing (keys, paste, a
// screen reader's text) and read at commit: a comma as the decimal point
// where it can be nothing else; otherwise either is refused with the same
// message naming the figure and its places, whatever handles the edit's
// other refusals (see decimal_comma.h). With a percent mask the figure typed
// is in percent (12.5 is the value 0.125), as it is shown.
//
// valueChanged fires on every change of the value, typed or written from
// code (setValue, setValueText); a write of the value already held raises
// nothing. outOfRange and invalidEntry fire for typed entries only; a value
// written from code outside minimum and maximum is shown as it is.
// Without a handler, the edit's own out-of-range message reads
// "Only a value between R 0 and R 99 999 999 can be accepted!" (the unit
// prefix is settable, setUnitPrefix("") for plain numbers).
//
// A figure wider than the edit is drawn whole in a smaller font (WholeFigure);
// a result beyond its largest shown figure says "Amount too large to display".
#include "platform/controls/entry_edit.h"

#include <QList>
#include <QPointer>
#include <QRect>

namespace rz {

class WholeFigure;

class NumericEdit : public EntryEdit {
    Q_OBJECT
public:
    explicit NumericEdit(QWidget *parent = nullptr);

    double value() const { return value_; }
    void setValue(double value);
    // The value as plain text ("1234.5"): what the original's text read gave.
    QString valueText() const;
    // Sets the value from a text read by the leading-number rule ("1 000.50").
    void setValueText(const QString &text);

    int decimals() const { return decimals_; }
    // Also resets the mask to "# ### ### ##0" with that many places.
    void setDecimals(int decimals);
    QString displayMask() const { return mask_; }
    void setDisplayMask(const QString &mask);

    double minimum() const { return min_; }
    double maximum() const { return max_; }
    void setMinimum(double min) { min_ = min; }
    void setMaximum(double max) { max_ = max; }
    void setRange(double min, double max);
    // The values the edit shows, typed or written from code (a result may
    // reach beyond what can be typed, a capped cell stays within less): what
    // its room is laid out for. Its range unless set.
    void setShownRange(double low, double high);
    double shownMinimum() const { return shownSet_ ? shownMin_ : min_; }
    double shownMaximum() const { return shownSet_ ? shownMax_ : max_; }
    // A result whose value lies beyond `largest` either way shows "Amount
    // too large to display" in place of its figure and keeps its value; 0
    // shows every figure. The message takes the room of the unit labels
    // after the box too (hidden meanwhile), as far as the next control.
    void setLargestShown(double largest) { largestShown_ = largest; showValue(); }
    double largestShown() const { return largestShown_; }
    bool showsTooLarge() const;

    QString unitPrefix() const { return unitPrefix_; }
    void setUnitPrefix(const QString &prefix) { unitPrefix_ = prefix; }

    // The message the edit shows for its range when nothing handles it.
    QString rangeMessage() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueChanged(double value);

protected:
    Verdict takeEntry(const QString &text) override;
    void showValue() override;
    void showDefaultRefusal(Verdict verdict) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // Hook for the long edit: rounds a typed value before it is checked.
    virtual double typedValue(double parsed) const { return parsed; }

private:
    void updateValidator();
    bool percentMask() const;
    // The figure as shown outside typing: padded to the mask's width.
    QString padded() const;
    // The figure as shown while typing, or the too-large message.
    QString unpadded() const;
    // Widens the box over its units while it shows the message, and back.
    void spreadOverUnits(bool spread);

    double value_ = 0.0;
    int decimals_ = 2;
    QString mask_;
    double min_ = -1e15;
    double max_ = 1e15;
    QString unitPrefix_ = "R ";
    double largestShown_ = 0.0;
    bool spread_ = false;
    QRect narrow_;
    QList<QPointer<QWidget>> units_;
    bool shownSet_ = false;
    double shownMin_ = 0.0;
    double shownMax_ = 0.0;
    WholeFigure *wholeFigure_;
};

// "Only a value between R 0 and R 99 999 999 can be accepted!"; a negative
// bound reads "-R 999 999 999".
QString RangeMessage(double min, double max, const QString &unitPrefix, int decimals = 0);

} // namespace rz
