#pragma once
// Spin button: two small arrow buttons, one above the other, that raise up()
// and down() and nothing else (held down, they repeat). The window steps its
// edit itself. Not a tab stop.
//
// setEdit() names the edit the buttons step: focus meant for the spin button
// goes to that edit instead, so a click on the arrows never takes the focus
// out of it (which would finish the entry being typed there before the
// handler reads its text).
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

    QToolButton *upButton() const { return up_; }
    QToolButton *downButton() const { return down_; }

signals:
    void up();
    void down();

protected:
    bool event(QEvent *event) override;

private:
    QToolButton *up_;
    QToolButton *down_;
};

} // namespace rz
