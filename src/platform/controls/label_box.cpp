#include "platform/controls/label_box.h"

#include "platform/common/number_format.h"

namespace rz {

LabelBox::LabelBox(QWidget *parent)
    : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setMargin(2);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void LabelBox::setValue(double value)
{
    value_ = value;
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(FormatMask(value, mask_));
}

} // namespace rz
