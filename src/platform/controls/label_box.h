#pragma once
// Label box: a sunken, read-only box showing a value or a text, the way the
// windows show computed figures. setValue formats through the display mask
// ("# ### ##0.00" unless set otherwise), right-aligned.
#include <QLabel>

namespace rz {

class LabelBox : public QLabel {
    Q_OBJECT
public:
    explicit LabelBox(QWidget *parent = nullptr);

    void setDisplayMask(const QString &mask) { mask_ = mask; }
    QString displayMask() const { return mask_; }
    void setValue(double value);
    double value() const { return value_; }

private:
    QString mask_ = "# ### ##0.00";
    double value_ = 0.0;
};

} // namespace rz
