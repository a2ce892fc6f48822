#pragma once
// Messages shown as real message boxes, as the program shows them: each box
// takes the activation and the focus from the window and gives them back
// when it closes, which is where a refused figure can start telling its
// message again. Each box is answered with Enter once it is up, as a user
// does. Every message is recorded; past the limit no box is shown any more,
// so a message that keeps coming ends in a failed count instead of a test
// that never ends.
#include "platform/dialogs/dialogs.h"
#include "platform/ui/widget_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

class RealMessageBoxes : public rz::DialogSeam {
public:
    explicit RealMessageBoxes(int limit = 4) : limit_(limit), previous_(rz::CurrentDialogSeam())
    {
        rz::SetDialogSeam(this);
    }
    ~RealMessageBoxes() override { rz::SetDialogSeam(previous_); }

    rz::MsgAnswer message(const rz::MessageRequest &request) override
    {
        texts << request.text;
        if (texts.size() > limit_) return rz::DefaultAnswer(request);
        QTimer::singleShot(20, [] { pressEnterOnBox(); });
        return widgets_.message(request);
    }
    rz::FileDialogResult fileDialog(const rz::FileDialogRequest &) override { return {}; }
    rz::PrinterDialogResult printerDialog(const rz::PrinterDialogRequest &) override { return {}; }

    // Enter on the box once it is up and active; a box that never becomes
    // active is closed after five seconds so nothing hangs.
    static void pressEnterOnBox(int tries = 0)
    {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box || (QApplication::activeWindow() != box && tries < 500)) {
            QTimer::singleShot(10, [tries] { pressEnterOnBox(tries + 1); });
            return;
        }
        if (QApplication::activeWindow() != box) {
            box->reject();
            return;
        }
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    }

    QStringList texts;

private:
    int limit_;
    rz::DialogSeam *previous_;
    rz::WidgetDialogs widgets_; // installs itself; the constructor's body takes over again
};

// Real message boxes; while the first is up, `whileUp` runs once (a press,
// text set by a screen reader, the window closed), before the box is
// answered. ranWhileUp tells whether a box was still up when it ran.
class BoxesWithSomethingUnder : public RealMessageBoxes {
public:
    std::function<void()> whileUp;
    bool ranWhileUp = false;

    rz::MsgAnswer message(const rz::MessageRequest &request) override
    {
        if (whileUp)
            QTimer::singleShot(5, [this, run = std::exchange(whileUp, {})] {
                ranWhileUp = QApplication::activeModalWidget() != nullptr;
                run();
            });
        return RealMessageBoxes::message(request);
    }
};
