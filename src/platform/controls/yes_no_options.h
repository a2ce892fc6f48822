#pragma once
// A "&Yes" / "&No" option pair that may have neither chosen. The value is the
// original's answer code: 0 nothing chosen, 1 yes, 2 no. clicked(1 or 2) is
// raised when an option is switched on, typed or set with setValue (see
// OptionGroup); setValue(0) clears both and raises nothing.
#include "platform/controls/option_group.h"

#include <QWidget>

namespace rz {

class YesNoOptions : public QWidget {
    Q_OBJECT
public:
    explicit YesNoOptions(QWidget *parent = nullptr);

    int value() const;
    void setValue(int answer);

    QRadioButton *yesButton() const { return yes_; }
    QRadioButton *noButton() const { return no_; }

signals:
    void clicked(int answer);

private:
    OptionButton *yes_;
    OptionButton *no_;
    OptionGroup group_;
};

} // namespace rz
