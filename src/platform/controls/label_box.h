#pragma once
// Label box: a sunken, read-only box showing a value or a text, the way the
// windows show computed figures. setValue formats through the display mask
// ("# ### ##0.00" unless set otherwise), right-aligned. A value or text
// wider than the box is drawn whole in a smaller font (WholeFigure).
#include <QLabel>

namespace rz {

class WholeFigure;

class LabelBox : public QLabel {
    Q_OBJECT
public:
    explicit LabelBox(QWidget *parent = nullptr);

    void setDisplayMask(const QString &mask) { mask_ = mask; }
    QString displayMask() const { return mask_; }
    void setValue(double value);
    double value() const { return value_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QString mask_ = "# ### ##0.00";
    double value_ = 0.0;
    WholeFigure *wholeFigure_;
};

} // namespace rz
