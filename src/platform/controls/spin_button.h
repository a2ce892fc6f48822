#pragma once
// Spin button: two small arrow buttons, one above the other, that raise up()
// and down() and nothing else (held down, they repeat). The window steps its
// edit itself. Not a tab stop.
#include <QWidget>

class QToolButton;

namespace rz {

class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget *parent = nullptr);

    QToolButton *upButton() const { return up_; }
    QToolButton *downButton() const { return down_; }

signals:
    void up();
    void down();

private:
    QToolButton *up_;
    QToolButton *down_;
};

} // namespace rz
