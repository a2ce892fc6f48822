/*
 * Keeps a set of radio buttons to a one-of rule of its own, so that all of them may be off, and
 * makes screen readers treat them as radio buttons and their holder as a group. addButton turns
 * Qt's auto-exclusion off and listens to each button's toggled signal. A button switched on runs
 * switchOn, which turns the others off and raises clicked. One event filter watches every button
 * and the container given to handFocusFrom: it keeps a single Tab stop through focus policies,
 * steps and switches on by arrow keys, and passes focus that reaches the group on to that stop.
 */
#include "platform/controls/option_group.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>

namespace rz {

namespace {

// Dynamic property marking a widget as a group's container; NameOptionGroup sets it and the
// factory reads it.
constexpr const char *kGroupProperty = "rzOptionGroup";

// A null pointer, left by a destroyed button through its QPointer, counts as unusable, as do
// disabled buttons and those for which isHidden() is true.
bool usable(const QRadioButton *button)
{
    return button && button->isEnabled() && !button->isHidden();
}

// -1 back, +1 on, 0 for a key that does not move within a group.
int arrowStep(const QKeyEvent *key)
{
    // The keypad flag is ignored so keypad arrows count too; any other modifier, such as Shift or
    // Ctrl, makes the key no step.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return 0;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left: return -1;
    case Qt::Key_Down:
    case Qt::Key_Right: return 1;
    default: return 0;
    }
}

// A single "&" is dropped, "&&" gives one "&", a trailing lone "&" is dropped, and white space
// runs collapse: "&Save && close" reads "Save & close".
QString spoken(const QString &caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) {
            out += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
            out += QLatin1Char('&');
            ++i;
        }
    }
    return out.simplified();
}

// A radio button outside Qt's own one-of groups: Qt would call it a check box.
class OptionAccessible : public QAccessibleWidget {
public:
    explicit OptionAccessible(QRadioButton *button)
        : QAccessibleWidget(button, QAccessible::RadioButton)
    {
    }

    QRadioButton *button() const { return static_cast<QRadioButton *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            // An accessible name set on the widget wins; otherwise the caption is read without its
            // access-key marks.
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? spoken(button()->text()) : name;
        }
        case QAccessible::Accelerator: {
            // Empty when the caption has no mnemonic; otherwise the key in the platform's own
            // notation.
            const QKeySequence key = QKeySequence::mnemonic(button()->text());
            return key.isEmpty() ? QString() : key.toString(QKeySequence::NativeText);
        }
        default: return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        // Reported as checkable whatever the base state says, with checked taken from the button,
        // so an off option reads as an unchecked radio button.
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }

    // "Toggle" as Qt's own radio buttons offer it, "Press" as a button's:
    // either chooses the option.
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // Both actions are put first only while the button is enabled; a disabled one offers just
        // the base actions.
        if (widget()->isEnabled())
            names = QStringList{QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()}
                    + names;
        return names;
    }

    void doAction(const QString &action) override
    {
        if (action == QAccessibleActionInterface::pressAction() || action == QAccessibleActionInterface::toggleAction()) {
            // click() rather than setChecked, so the button's own click path runs: an OptionButton
            // already on stays on, and switching on reaches the group through toggled.
            if (widget()->isEnabled()) button()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

class GroupAccessible : public QAccessibleWidget {
public:
    // Only the role differs from the base; the name is the container's accessible name, as
    // NameOptionGroup sets it.
    explicit GroupAccessible(QWidget *w)
        : QAccessibleWidget(w, QAccessible::Grouping)
    {
    }
};

QAccessibleInterface *optionFactory(const QString &className, QObject *object)
{
    // Answers only when asked under the object's own class name; a request made under any other
    // class name gets nothing here.
    if (!object || !object->isWidgetType() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    // By its kind, not by its state when first asked: a screen reader asks
    // as soon as a caption or name is set, before the group takes it.
    if (auto *option = qobject_cast<OptionButton *>(object)) return new OptionAccessible(option);
    if (auto *button = qobject_cast<QRadioButton *>(object))
        return button->autoExclusive() ? nullptr : new OptionAccessible(button);
    if (object->property(kGroupProperty).toBool()) return new GroupAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void InstallOptionAccessibility()
{
    // The function-local static runs the lambda once, so repeated calls install the factory a
    // single time.
    static const bool installed = [] {
        QAccessible::installFactory(optionFactory);
        return true;
    }();
    (void)installed;
}

void NameOptionGroup(QWidget *container, const QString &caption)
{
    InstallOptionAccessibility();
    container->setProperty(kGroupProperty, true);
    container->setAccessibleName(spoken(caption));
}

void OptionButton::nextCheckState()
{
    // A click on an option that is already on leaves it on, where the base would toggle a button
    // whose auto-exclusion is off.
    if (!isChecked()) setChecked(true);
}

OptionGroup::OptionGroup(QObject *parent)
    : QObject(parent)
{
}

void OptionGroup::addButton(QRadioButton *button, int id)
{
    InstallOptionAccessibility();
    button->setAutoExclusive(false);
    buttons_.append({id, button});
    // Only switching on matters: the offs caused by switchOn and setChecked(-1) arrive here as
    // false and do nothing, so there is no recursion.
    connect(button, &QAbstractButton::toggled, this, [this, id](bool on) {
        if (on) switchOn(id);
    });
    button->installEventFilter(this);
    updateTabStop();
}

QRadioButton *OptionGroup::button(int id) const
{
    for (const auto &entry : buttons_)
        if (entry.first == id) return entry.second;
    return nullptr;
}

int OptionGroup::checkedId() const
{
    for (const auto &entry : buttons_)
        if (entry.second && entry.second->isChecked()) return entry.first;
    return -1;
}

void OptionGroup::setChecked(int id)
{
    // Any negative id clears all. No button comes on, so switchOn and clicked never run, and the
    // Tab stop is reworked here instead.
    if (id < 0) {
        for (const auto &entry : buttons_)
            if (entry.second) entry.second->setChecked(false);
        updateTabStop();
        return;
    }
    // An unknown id does nothing, and a button already on raises no toggled, so clicked fires only
    // when this call switches one on.
    if (QRadioButton *b = button(id)) b->setChecked(true);
}

void OptionGroup::switchOn(int id)
{
    for (const auto &entry : buttons_)
        if (entry.first != id && entry.second) entry.second->setChecked(false);
    updateTabStop();
    emit clicked(id);
}

QRadioButton *OptionGroup::tabStop() const
{
    // A checked button wins only while usable. A disabled or hidden checked one is passed over for
    // the first usable button, and with none usable the result is nullptr.
    QRadioButton *first = nullptr;
    for (const auto &entry : buttons_) {
        if (!usable(entry.second)) continue;
        if (entry.second->isChecked()) return entry.second;
        if (!first) first = entry.second;
    }
    return first;
}

void OptionGroup::updateTabStop()
{
    QRadioButton *stop = tabStop();
    for (const auto &entry : buttons_) {
        if (!entry.second) continue;
        // ClickFocus keeps the other options off the Tab chain while leaving them focusable by
        // mouse and by code, as the arrow keys use.
        entry.second->setFocusPolicy(entry.second == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

QRadioButton *OptionGroup::neighbour(QRadioButton *from, int step) const
{
    qsizetype at = -1;
    for (qsizetype i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].second == from) at = i;
    if (at < 0) return nullptr;
    const qsizetype n = buttons_.size();
    // k stops at n - 1, so `from` itself is never returned; with no other usable option the result
    // is nullptr.
    for (qsizetype k = 1; k < n; ++k) {
        // The double modulo keeps a negative step in range: with 3 buttons, at 0 and step -1, (0 -
        // 1) % 3 is -1, and (-1 + 3) % 3 gives 2, the last button.
        QRadioButton *b = buttons_[((at + step * k) % n + n) % n].second;
        if (usable(b)) return b;
    }
    return nullptr;
}

void OptionGroup::handFocusFrom(QWidget *container)
{
    container_ = container;
    container->installEventFilter(this);
}

bool OptionGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == container_ && event->type() == QEvent::FocusIn) {
        // The stop gets the same reason, so Tab and Backtab treat it as reached directly;
        // returning false still lets the container handle its own focus-in.
        if (QRadioButton *stop = tabStop()) stop->setFocus(static_cast<QFocusEvent *>(event)->reason());
        return false;
    }
    auto *button = qobject_cast<QRadioButton *>(watched);
    if (!button) return false;
    switch (event->type()) {
    case QEvent::EnabledChange:
    case QEvent::ShowToParent:
    // Enabling, disabling, hiding or showing a button may change which one is the stop.
    case QEvent::HideToParent: updateTabStop(); break;
    case QEvent::FocusIn: {
        // A caption's access key names the group: it lands on the option
        // that is on, as Tab does.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        QRadioButton *stop = tabStop();
        // Focus that arrives for other reasons, such as a click or the arrows, stays where it
        // landed.
        if (reason == Qt::ShortcutFocusReason && stop && stop != button) stop->setFocus(reason);
        break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // The space bar goes on to the button, which switches itself on.
        const int step = arrowStep(static_cast<QKeyEvent *>(event));
        // Non-arrow keys, the space bar included, go on to the button unchanged.
        if (step == 0) break;
        if (event->type() == QEvent::KeyPress) {
            if (QRadioButton *next = neighbour(button, step)) {
                next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                // click() on an off option switches it on through toggled and switchOn, raising
                // clicked; an option already on is never clicked.
                if (!next->isChecked()) next->click();
            }
        }
        // Both press and release of an arrow are kept from the button, so Qt's own arrow handling
        // never moves focus as well; only the press steps.
        return true;
    }
    default: break;
    }
    return false;
}

} // namespace rz
