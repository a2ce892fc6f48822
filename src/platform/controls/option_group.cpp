#include "platform/controls/option_group.h"

namespace rz {

void OptionButton::nextCheckState()
{
    if (!isChecked()) setChecked(true);
}

OptionGroup::OptionGroup(QObject *parent)
    : QObject(parent)
{
}

void OptionGroup::addButton(QRadioButton *button, int id)
{
    button->setAutoExclusive(false);
    buttons_.append({id, button});
    connect(button, &QAbstractButton::toggled, this, [this, id](bool on) {
        if (on) switchOn(id);
    });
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
    if (id < 0) {
        for (const auto &entry : buttons_)
            if (entry.second) entry.second->setChecked(false);
        return;
    }
    if (QRadioButton *b = button(id)) b->setChecked(true);
}

void OptionGroup::switchOn(int id)
{
    for (const auto &entry : buttons_)
        if (entry.first != id && entry.second) entry.second->setChecked(false);
    emit clicked(id);
}

} // namespace rz
