// A window closed for good lingers until the event loop deletes it: no key
// or click reaches it meanwhile, whether it was closed before the input came
// or by a screen reader's work that the input let go first.
#include "platform/ui/reader_call_work.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace {

struct Input {
    const char *name;
    bool closedByAReaderCall; // else closed before the input comes
    std::function<void(QPushButton *)> send;
};
std::ostream &operator<<(std::ostream &os, const Input &i) { return os << i.name; }

class ClosedWindowInput : public ::testing::TestWithParam<Input> {};

TEST_P(ClosedWindowInput, AButtonOfTheClosedWindowIsNotPressed)
{
    const Input &input = GetParam();
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto *button = new QPushButton("&Go", window);
    int pressed = 0;
    QObject::connect(button, &QPushButton::clicked, [&pressed] { ++pressed; });
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    button->setFocus();
    input.send(button);
    ASSERT_EQ(pressed, 1) << "the input does not press the button of an open window";

    const QPointer<QWidget> alive(window);
    if (input.closedByAReaderCall)
        rz::AfterTheReaderCall(window, [window] { window->close(); });
    else
        window->close();
    input.send(button);
    ASSERT_TRUE(alive) << "the window went at once: nothing lingered";
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(pressed, 1) << "the closed window's button was pressed";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
}

void click(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
void space(QPushButton *b) { QTest::keyClick(b, Qt::Key_Space); }

INSTANTIATE_TEST_SUITE_P(EveryWay, ClosedWindowInput,
                         ::testing::Values(Input{"ClickAfterTheClose", false, click},
                                           Input{"SpaceAfterTheClose", false, space},
                                           Input{"ClickWhoseReaderCallCloses", true, click},
                                           Input{"SpaceWhoseReaderCallCloses", true, space}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
