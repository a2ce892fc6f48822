#include "platform/controls/yes_no_text_options.h"

#include <QHBoxLayout>

namespace rz {

namespace {
constexpr int kYes = 1;
constexpr int kNo = 2;
} // namespace

YesNoTextOptions::YesNoTextOptions(QWidget *parent)
    : QWidget(parent)
    , yes_(new OptionButton(QStringLiteral("Y"), this))
    , no_(new OptionButton(QStringLiteral("N"), this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(yes_);
    layout->addWidget(no_);
    layout->addStretch();
    group_.addButton(yes_, kYes);
    group_.addButton(no_, kNo);
    connect(&group_, &OptionGroup::clicked, this,
            [this](int id) { emit clicked(id == kYes ? QStringLiteral("Yes") : QStringLiteral("No")); });
    // A caption label naming the pair hands the focus to the option on (or
    // the first).
    group_.handFocusFrom(this);
}

QString YesNoTextOptions::text() const
{
    switch (group_.checkedId()) {
    case kYes: return QStringLiteral("Yes");
    case kNo: return QStringLiteral("No");
    default: return QString();
    }
}

void YesNoTextOptions::setText(const QString &answer)
{
    if (answer == QLatin1String("Yes")) group_.setChecked(kYes);
    else if (answer == QLatin1String("No")) group_.setChecked(kNo);
    else group_.setChecked(-1);
}

} // namespace rz
