// A control under another window of the program is covered: under a window
// shown, raised or made active after its own (until its own comes forward
// again), and, whatever comes forward, under a window its own owns, an open
// menu or list, or a window kept on top. A window beside it, hidden or
// minimised covers nothing.
#include "platform/ui/covered_controls.h"
#include "platform/ui/window_stacking.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace rz;

namespace {

class CoveringWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = std::make_unique<QWidget>();
        main->setGeometry(100, 100, 400, 300);
        auto *layout = new QVBoxLayout(main.get());
        field = new QLineEdit(main.get());
        list = new QComboBox(main.get());
        list->addItems({"Annual", "Monthly", "Quarterly", "Weekly", "Daily"});
        layout->addWidget(list);
        layout->addWidget(field);
        show(main.get());
    }
    void TearDown() override
    {
        other.reset();
        main.reset();
        QApplication::processEvents();
    }
    static void show(QWidget *w)
    {
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QApplication::processEvents();
    }
    // Another window, over the field or beside the main one.
    QWidget *another(QWidget *parent, Qt::WindowFlags flags, bool over)
    {
        other = std::make_unique<QWidget>(parent, flags);
        const QPoint at = over ? field->mapToGlobal(QPoint(0, 0)) : main->geometry().topRight() + QPoint(50, 0);
        other->setGeometry(QRect(at, QSize(200, 150)));
        return other.get();
    }

    std::unique_ptr<QWidget> main, other;
    QLineEdit *field = nullptr;
    QComboBox *list = nullptr;
};

TEST_F(CoveringWindows, AWindowShownOverTheFieldCoversItUntilTheFieldsWindowComesForward)
{
    QWidget *preview = another(nullptr, Qt::Window, true);
    show(preview);
    EXPECT_TRUE(CoveredByAnotherWindow(field));
    EXPECT_TRUE(CoveredByAnotherTopWindow(field));
    EXPECT_FALSE(CoveredByAWindowKeptAbove(field)) << "the main window can come forward";
    EXPECT_TRUE(BeyondAClick(field));

    BringWindowForward(main.get());
    QApplication::processEvents();
    EXPECT_FALSE(CoveredByAnotherWindow(field));
    EXPECT_TRUE(StandsAbove(main.get(), preview));

    // Made active again (a click on it under a desktop), it is on top again.
    preview->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(preview));
    EXPECT_TRUE(CoveredByAnotherWindow(field));
}

TEST_F(CoveringWindows, AWindowBesideHiddenOrMinimisedCoversNothing)
{
    QWidget *beside = another(nullptr, Qt::Window, false);
    show(beside);
    EXPECT_FALSE(CoveredByAnotherWindow(field));

    QWidget *over = another(nullptr, Qt::Window, true);
    show(over);
    ASSERT_TRUE(CoveredByAnotherWindow(field));
    over->showMinimized();
    QApplication::processEvents();
    EXPECT_FALSE(CoveredByAnotherWindow(field));
    over->showNormal();
    QApplication::processEvents();
    over->hide();
    EXPECT_FALSE(CoveredByAnotherWindow(field));
}

// A window the main one owns (the help window, a dialog) stays above it:
// bringing the main window forward does not uncover the field.
TEST_F(CoveringWindows, AnOwnedWindowStaysAbove)
{
    QWidget *help = another(main.get(), Qt::Dialog, true);
    show(help);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    EXPECT_TRUE(CoveredByAWindowKeptAbove(field));
    BringWindowForward(main.get());
    QApplication::processEvents();
    EXPECT_TRUE(CoveredByAWindowKeptAbove(field));
    EXPECT_TRUE(BeyondAClick(field));
}

// A list opened over the field covers it while open; its own items are not
// covered by the window under them.
TEST_F(CoveringWindows, AnOpenListCoversWhatLiesUnderIt)
{
    // The list opens over what follows the box.
    list->showPopup();
    QApplication::processEvents();
    QWidget *popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    const QRect place(field->mapToGlobal(QPoint(0, 0)), field->size());
    ASSERT_TRUE(popup->frameGeometry().intersects(place)) << "the list lies over the field";
    EXPECT_TRUE(CoveredByAWindowKeptAbove(field));
    EXPECT_FALSE(CoveredByAnotherWindow(list->view()));
    list->hidePopup();
    QApplication::processEvents();
    EXPECT_FALSE(CoveredByAWindowKeptAbove(field));
    EXPECT_FALSE(CoveredByAnotherWindow(field));
}

} // namespace
