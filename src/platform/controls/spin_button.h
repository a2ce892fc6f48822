#pragma once
// Spin button: two small arrow buttons, one above the other, that raise up()
// and down() and nothing else (held down, they repeat). The window steps its
// edit itself. Not a tab stop.
//
// setEdit() names the edit the buttons step: focus meant for the spin button
// goes to that edit instead, so a click on the arrows never takes the focus
// out of it (which would finish the entry being typed there before the
// handler reads its text).
//
// stepByKeys() makes the spin button work by keys as well: one tab stop for
// both arrows (a frame shows its focus), Up and Down on it, and Up and Down
// in the field it steps (the figure typed there taken first, and not stepped
// when refused). The focus stays where the key was pressed, wherever the
// window's step handler puts it.
#include <QWidget>

class QToolButton;

namespace rz {

class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget *parent = nullptr);

    // The edit the buttons step (nullptr for none); it is not owned.
    void setEdit(QWidget *edit);
    QWidget *edit() const { return focusProxy(); }

    void stepByKeys(QWidget *field);

    QToolButton *upButton() const { return up_; }
    QToolButton *downButton() const { return down_; }

signals:
    void up();
    void down();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Steps for the key pressed in `from`; false for a key that is no step.
    bool stepByKey(int key, QWidget *from);

    QToolButton *up_;
    QToolButton *down_;
    QWidget *focusMark_ = nullptr;
};

} // namespace rz
