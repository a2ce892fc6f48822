#include "platform/controls/yes_no_options.h"

#include <QHBoxLayout>

namespace rz {

YesNoOptions::YesNoOptions(QWidget *parent)
    : QWidget(parent)
    , yes_(new OptionButton("&Yes", this))
    , no_(new OptionButton("&No", this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(yes_);
    layout->addWidget(no_);
    layout->addStretch();
    group_.addButton(yes_, 1);
    group_.addButton(no_, 2);
    connect(&group_, &OptionGroup::clicked, this, &YesNoOptions::clicked);
    // A caption label naming the pair hands the focus to the option on (or
    // the first); screen readers meet the pair as a group named by that
    // caption.
    group_.handFocusFrom(this);
    NameOptionGroup(this, QString());
}

int YesNoOptions::value() const
{
    return qMax(0, group_.checkedId());
}

void YesNoOptions::setValue(int answer)
{
    group_.setChecked(answer == 1 || answer == 2 ? answer : -1);
}

} // namespace rz
