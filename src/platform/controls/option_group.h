#pragma once
// Option buttons that may all be off. Qt's exclusive groups cannot return to
// "none chosen" once one button is on; the original's options could, so the
// group keeps the one-of rule itself.
//
// clicked(id) is raised when a button is switched on, by the user or from code:
// setChecked(id) on a button that is off runs the click handler, as setting an
// option's value did in the original. Switching on the button that is already
// on, and setChecked(-1) (nothing chosen), raise nothing.
//
// By keys a group is one Tab stop, the option that is on (the first usable
// one while none is): the arrow keys move within the group and switch on the
// option they reach, and the space bar switches on the option that has the
// focus, as desktop option groups do; letters change nothing, so text typed
// into the wrong place never picks an option.
//
// Screen readers meet each OptionButton as a radio button named by its own
// caption (Qt would announce a button that keeps the one-of rule itself as a
// check box, and a screen reader may ask before the button joins its group),
// and the widget holding a group's buttons as a group named by the group's
// caption (NameOptionGroup).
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
    // The option Tab stops at: the one on, else the first usable one.
    QRadioButton *tabStop() const;
    // A caption naming `container` (the widget holding the buttons) hands it
    // the focus; the group passes it on to its stop. (A focus proxy would
    // not do: Qt's Tab goes back into the proxy whenever the container lies
    // after its buttons in the focus chain, and the user is caught in a loop.)
    void handFocusFrom(QWidget *container);

signals:
    void clicked(int id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void switchOn(int id);
    // Gives Tab focus to the group's stop only.
    void updateTabStop();
    // The usable option `step` places on from `from`, round the group.
    QRadioButton *neighbour(QRadioButton *from, int step) const;

    QList<QPair<int, QPointer<QRadioButton>>> buttons_;
    QPointer<QWidget> container_;
};

// Makes `container`, the widget that holds a group's option buttons, a group
// for screen readers, named by the group's caption (an "&" marking the
// access key is dropped, "&&" reads as "&").
void NameOptionGroup(QWidget *container, const QString &caption);

// Makes option buttons that keep the one-of rule themselves known to screen
// readers as radio buttons. OptionGroup does this on its first use.
void InstallOptionAccessibility();

} // namespace rz
