#pragma once
// A small shown window for control tests: the control under test and a
// second field to move the focus to, so leaving the control can be typed.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

class FocusHost : public QWidget {
public:
    FocusHost()
    {
        layout_ = new QVBoxLayout(this);
        other = new QLineEdit(this);
        other->setObjectName("other");
    }

    // Adds the control above the other field, shows the window and waits
    // until it is active, so focus changes happen as on a desktop.
    template <class W> W *place(W *control)
    {
        layout_->insertWidget(layout_->count() - 1, control);
        layout_->addWidget(other);
        show();
        activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(this);
        return control;
    }

    QLineEdit *other = nullptr;

private:
    QVBoxLayout *layout_ = nullptr;
};
