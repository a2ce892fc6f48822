#pragma once
// Option buttons that may all be off. Qt's exclusive groups cannot return to
// "none chosen" once one button is on; the original's options could, so the
// group keeps the one-of rule itself.
//
// clicked(id) is raised when a button is switched on, by the user or from code:
// setChecked(id) on a button that is off runs the click handler, as setting an
// option's value did in the original. Switching on the button that is already
// on, and setChecked(-1) (nothing chosen), raise nothing.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRadioButton>

namespace rz {

// A radio button that a click switches on but never off.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

protected:
    void nextCheckState() override;
};

class OptionGroup : public QObject {
    Q_OBJECT
public:
    explicit OptionGroup(QObject *parent = nullptr);

    // Ids are the original's indexes; a button keeps the id it is added with.
    void addButton(QRadioButton *button, int id);
    QRadioButton *button(int id) const;
    int checkedId() const; // -1 when none is on
    void setChecked(int id);

signals:
    void clicked(int id);

private:
    void switchOn(int id);

    QList<QPair<int, QPointer<QRadioButton>>> buttons_;
};

} // namespace rz
