#pragma once
// Date edit: the value is a day serial (days from 30 December 1899); an empty
// edit holds -693959 and shows "__/__/____"; a date shows "dd/mm/yyyy". The
// entry is masked, so only the digits are typed.
//
// Typing and refusing follow EntryEdit: an emptied edit is accepted (the
// value becomes -693959); text that is no date (a part missing, 31/02/2019)
// raises invalidEntry; a date before minimum() or after maximum() raises
// outOfRange. A refused entry raises no value change. Without a handler the
// edit shows its own "Invalid Date" / "Incorrect Date" message and takes the
// focus back. Minimum and maximum can change at any time (windows narrow them
// when an edit gets the focus); a value written from code is shown as it is,
// in range or not, and raises valueChanged when it differs. A date wider
// than the edit is drawn whole in a smaller font (WholeFigure).
#include "platform/controls/entry_edit.h"

#include <QDate>

namespace rz {

class WholeFigure;

class DateEdit : public EntryEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    double value() const { return value_; }
    void setValue(double serial);
    bool isEmpty() const;
    void clear() { setValue(kEmpty); }

    // The date as a QDate (invalid when empty).
    QDate date() const;
    void setDate(const QDate &date);
    // "dd/mm/yyyy" as shown, or empty text for an empty edit.
    QString dateText() const;

    double minimum() const { return min_; }
    double maximum() const { return max_; }
    void setMinimum(double serial) { min_ = serial; }
    void setMaximum(double serial) { max_ = serial; }
    void setRange(double minSerial, double maxSerial);

    static constexpr double kEmpty = -693959;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueChanged(double serial);

protected:
    Verdict takeEntry(const QString &text) override;
    void showValue() override;
    void showDefaultRefusal(Verdict verdict) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    double value_ = kEmpty;
    double min_;
    double max_;
    WholeFigure *wholeFigure_;
};

} // namespace rz
