/*
 * Builds a column of two auto-repeating arrow buttons whose clicks raise up() and down(), leaving
 * the stepping to whoever listens. The arrows never take focus, and the edit given to setEdit
 * becomes the focus proxy, so focus meant for the spin button lands in that edit. After stepByKeys
 * the widget is a tab stop that shows a FocusMark while focused. Up and Down, pressed on it or in
 * the watched field, go through stepByKey, which commits a pending figure before stepping.
 */
#include "platform/controls/spin_button.h"

#include "platform/controls/pending_entry.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace rz {

namespace {
QToolButton *arrowButton(Qt::ArrowType arrow, const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // NoFocus keeps a click on an arrow from pulling focus out of the edit being typed in.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(name);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setFixedWidth(17);
    return button;
}
// The focus drawn over the arrows, which fill the spin button.
class FocusMark : public QWidget {
public:
    explicit FocusMark(QWidget *parent) : QWidget(parent)
    {
        // Mouse events pass through to the arrows beneath, and the mark stays hidden until the
        // spin button gets focus.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // A 2-pixel highlight frame, inset by one pixel so the pen stays inside the widget.
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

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
    // Each arrow's clicked signal, repeats included, is relayed as up() or down().
    connect(up_, &QToolButton::clicked, this, &SpinButton::up);
    connect(down_, &QToolButton::clicked, this, &SpinButton::down);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

bool SpinButton::event(QEvent *event)
{
    // A window may hold several spin buttons: each arrow is read with what
    // it steps ("Period up"), not as one more "Up".
    if (event->type() == QEvent::Polish || event->type() == QEvent::Show) {
        // Names are refreshed at polish and at each show, so a name set on the edit after
        // construction still reaches the arrows: with "Period" they read "Period up" and "Period
        // down".
        const QString what = edit() && !edit()->accessibleName().isEmpty() ? edit()->accessibleName() : accessibleName();
        up_->setAccessibleName(what.isEmpty() ? QStringLiteral("Up") : what + QStringLiteral(" up"));
        down_->setAccessibleName(what.isEmpty() ? QStringLiteral("Down") : what + QStringLiteral(" down"));
    }
    return QWidget::event(event);
}

void SpinButton::setEdit(QWidget *edit)
{
    // The edit is held only as the focus proxy, which edit() reads back; passing nullptr removes
    // it.
    setFocusProxy(edit);
}

void SpinButton::stepByKeys(QWidget *field)
{
    setFocusPolicy(Qt::StrongFocus);
    // The mark is made only once, however often this is called.
    if (!focusMark_) focusMark_ = new FocusMark(this);
    if (field) field->installEventFilter(this);
}

bool SpinButton::stepByKey(int key, QWidget *from)
{
    if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
    // A figure typed in the field is taken first, as by any command.
    if (auto *entry = dynamic_cast<PendingEntry *>(from); entry && entry->hasPendingEntry()) {
        const QPointer<QWidget> field(from);
        // A refused figure, or a field destroyed while its refusal was being told, still consumes
        // the key and steps nothing.
        if (!entry->commitPendingEntry() || !field) return true;
    }
    const QPointer<QWidget> keys(from);
    if (key == Qt::Key_Up) emit up();
    else emit down();
    // The step handler may move focus or destroy the field; the QPointer guards against that, and
    // focus returns only to a field that is still visible and enabled.
    if (keys && keys->isVisible() && keys->isEnabled() && !keys->hasFocus()) keys->setFocus(Qt::OtherFocusReason);
    return true;
}

bool SpinButton::eventFilter(QObject *watched, QEvent *event)
{
    // Acts only while the spin button is enabled and no modifier but the keypad's is held; any
    // other key reaches the field untouched.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && isEnabled()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
            && stepByKey(key->key(), static_cast<QWidget *>(watched)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SpinButton::keyPressEvent(QKeyEvent *event)
{
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && stepByKey(event->key(), this)) return;
    QWidget::keyPressEvent(event);
}

void SpinButton::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (!focusMark_) return;
    // The mark is sized to the current rect each time focus arrives, then raised above the arrows.
    focusMark_->setGeometry(rect());
    focusMark_->raise();
    focusMark_->show();
}

void SpinButton::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    if (focusMark_) focusMark_->hide();
}

} // namespace rz
