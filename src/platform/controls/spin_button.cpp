#include "platform/controls/spin_button.h"

#include <QEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace rz {

namespace {
QToolButton *arrowButton(Qt::ArrowType arrow, const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(name);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setFixedWidth(17);
    return button;
}
} // namespace

SpinButton::SpinButton(QWidget *parent)
    : QWidget(parent)
    , up_(arrowButton(Qt::UpArrow, "Up", this))
    , down_(arrowButton(Qt::DownArrow, "Down", this))
{
    setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, &SpinButton::up);
    connect(down_, &QToolButton::clicked, this, &SpinButton::down);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

bool SpinButton::event(QEvent *event)
{
    // A window may hold several spin buttons: each arrow is read with what
    // it steps ("Period up"), not as one more "Up".
    if (event->type() == QEvent::Polish || event->type() == QEvent::Show) {
        const QString what = edit() && !edit()->accessibleName().isEmpty() ? edit()->accessibleName() : accessibleName();
        up_->setAccessibleName(what.isEmpty() ? QStringLiteral("Up") : what + QStringLiteral(" up"));
        down_->setAccessibleName(what.isEmpty() ? QStringLiteral("Down") : what + QStringLiteral(" down"));
    }
    return QWidget::event(event);
}

void SpinButton::setEdit(QWidget *edit)
{
    setFocusProxy(edit);
}

} // namespace rz
