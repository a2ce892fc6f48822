#include "platform/controls/label_box.h"

#include "platform/common/number_format.h"
#include "platform/controls/whole_figure.h"

namespace rz {

LabelBox::LabelBox(QWidget *parent)
    : QLabel(parent)
    , wholeFigure_(new WholeFigure(this))
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setMargin(2);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

QSize LabelBox::sizeHint() const
{
    return wholeFigure_->steadySizeHint(QLabel::sizeHint());
}

QSize LabelBox::minimumSizeHint() const
{
    return wholeFigure_->steadyMinimumSizeHint(QLabel::minimumSizeHint());
}

void LabelBox::setValue(double value)
{
    value_ = value;
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(FormatMask(value, mask_));
}

} // namespace rz
