// A figure refused while it is still being typed traps nobody: whatever way
// the user tries to move on - to another window, by a key that ends the
// typing, by a menu opened from the keyboard - the message comes once, in
// a real message box that takes the focus and gives it back, and the user
// is back in the field with the typing kept.
#include "calculators/ui/frm_inflation.h"
#include "calculators/ui/frm_loans.h"
#include "engine/assessment_variables.h"
#include "pages/ui/income_window.h"
#include "pages/page_test_support.h"
#include "platform/controls/numeric_edit.h"
#include "shell/ui/frame_fixture.h"
#include "support/real_message_boxes.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

namespace rz::testing {
namespace {

constexpr const char *kLoansPeriodMessage = "The maximum period  allowed is 600 months";

class RefusedFigure : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        inflation = open<calculators::frmInflation>("mnuInflaPro1", "frmInflation");
        loans = open<calculators::frmLoans>("mnuLoans1", "frmLoans");
        ASSERT_NE(inflation, nullptr);
        ASSERT_NE(loans, nullptr);
        ASSERT_EQ(activeChild(), loans);
    }
    void TearDown() override
    {
        windows().unloadAll();
        PageTest::settle();
        FrameTest::TearDown();
    }

    template <class T> T *open(const char *item, const char *name)
    {
        frame->item(QString::fromLatin1(item))->trigger();
        PageTest::settle();
        return windows().get<T>(QString::fromLatin1(name));
    }
    QWidget *activeChild()
    {
        QMdiSubWindow *sub = windows().mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    // Types without leaving the field.
    static void typeOnly(NumericEdit *field, const QString &text)
    {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, text);
        ASSERT_TRUE(field->hasPendingEntry());
    }
    // Lets every box come and go, and a second one come if one would.
    static void settleBoxes()
    {
        for (int i = 0; i < 10; ++i) {
            QTest::qWait(40);
            PageTest::settle();
        }
    }

    calculators::frmInflation *inflation = nullptr;
    calculators::frmLoans *loans = nullptr;
};

// ---- moving to another window with a refused figure pending ----

enum class Move { CtrlTab, CtrlShiftTab, CtrlF6, WindowMenu, ClickIntoOther, ClickOtherTitle, Toolbar };

struct MoveCase {
    Move move;
    const char *name;
};
std::ostream &operator<<(std::ostream &os, const MoveCase &c) { return os << c.name; }

class MovingAway : public RefusedFigure, public ::testing::WithParamInterface<MoveCase> {
protected:
    void moveAway(Move move)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        switch (move) {
        case Move::CtrlTab:
            QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
            break;
        case Move::CtrlShiftTab:
            QTest::keyClick(focus, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case Move::CtrlF6:
            QTest::keyClick(focus, Qt::Key_F6, Qt::ControlModifier);
            break;
        case Move::WindowMenu: {
            QMenu *menu = frame->menu("Window");
            QMenuBar *bar = frame->menuBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
            PageTest::settle();
            QAction *item = nullptr;
            for (QAction *a : menu->actions())
                if (a->text().endsWith("Inflation")) item = a;
            ASSERT_NE(item, nullptr);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            break;
        }
        case Move::ClickIntoOther:
            QTest::mouseClick(inflation->numPresCost, Qt::LeftButton);
            break;
        case Move::ClickOtherTitle:
            QTest::mouseClick(inflation->subWindow(), Qt::LeftButton, {}, QPoint(inflation->subWindow()->width() / 2, 8));
            break;
        case Move::Toolbar:
            QTest::mouseClick(frame->findChild<QToolBar *>("Toolbar2")->widgetForAction(frame->toolbarButton("income")),
                              Qt::LeftButton);
            break;
        }
        settleBoxes();
    }
};

TEST_P(MovingAway, OneMessageAndTheUserIsBackInTheField)
{
    typeOnly(loans->numPeriod, "700");
    RealMessageBoxes boxes;
    moveAway(GetParam().move);
    EXPECT_EQ(boxes.texts, QStringList{kLoansPeriodMessage}) << "a second message is a loop";
    EXPECT_EQ(activeChild(), loans);
    EXPECT_EQ(QApplication::focusWidget(), loans->numPeriod);
    EXPECT_EQ(loans->numPeriod->text(), "700");
    EXPECT_EQ(windows().loadedWindow("frmIncome"), nullptr) << "the toolbar's command did not run";

    // Corrected, the same way goes on: the figure is taken on the way.
    boxes.texts.clear();
    typeOnly(loans->numPeriod, "300");
    moveAway(GetParam().move);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
    EXPECT_DOUBLE_EQ(g.gLoanPeriod, 300);
    EXPECT_FALSE(loans->numPeriod->hasPendingEntry());
}

INSTANTIATE_TEST_SUITE_P(EveryWay, MovingAway,
                         ::testing::Values(MoveCase{Move::CtrlTab, "CtrlTab"},
                                           MoveCase{Move::CtrlShiftTab, "CtrlShiftTab"},
                                           MoveCase{Move::CtrlF6, "CtrlF6"},
                                           MoveCase{Move::WindowMenu, "WindowMenu"},
                                           MoveCase{Move::ClickIntoOther, "ClickIntoOtherWindow"},
                                           MoveCase{Move::ClickOtherTitle, "ClickOtherWindowsTitle"},
                                           MoveCase{Move::Toolbar, "ToolbarButton"}),
                         [](const ::testing::TestParamInfo<MoveCase> &info) { return std::string(info.param.name); });

// ---- one message whatever key or click ends the typing ----

enum class Ending { Tab, Return, KeypadEnter, ClickAway, Command };

struct EndingCase {
    Ending ending;
    const char *name;
};
std::ostream &operator<<(std::ostream &os, const EndingCase &c) { return os << c.name; }

// The refused figures: the field, what is typed, the message.
struct Refusal {
    const char *name;
    const char *typed;
    const char *message;
};
const Refusal kRefusals[] = {
    {"Loans period", "700", kLoansPeriodMessage},
    {"Inflation period", "50", "The maximum period allowed 40 years"},
    {"Inflation rate", "-9", "The range of the Inflation Rate is between -5% and 40%"},
};

class EndingTheTyping : public RefusedFigure, public ::testing::WithParamInterface<EndingCase> {
protected:
    NumericEdit *field(const Refusal &r)
    {
        const QString name = QString::fromLatin1(r.name);
        if (name == "Loans period") return loans->numPeriod;
        windows().show("frmInflation");
        PageTest::settle();
        return name == "Inflation period" ? inflation->numPeriod : inflation->numInflaRate;
    }
    void end(Ending ending, NumericEdit *edit)
    {
        QWidget *window = edit->parentWidget();
        while (window && !qobject_cast<ChildWindow *>(window)) window = window->parentWidget();
        switch (ending) {
        case Ending::Tab:
            QTest::keyClick(edit, Qt::Key_Tab);
            break;
        case Ending::Return:
            QTest::keyClick(edit, Qt::Key_Return);
            break;
        case Ending::KeypadEnter:
            QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case Ending::ClickAway: {
            // The first other input of the same window.
            NumericEdit *other = nullptr;
            for (NumericEdit *e : window->findChildren<NumericEdit *>())
                if (e != edit && e->isVisible() && !e->isReadOnly()) other = other ? other : e;
            ASSERT_NE(other, nullptr);
            QTest::mouseClick(other, Qt::LeftButton);
            break;
        }
        case Ending::Command:
            QTest::keyClick(edit, Qt::Key_C, Qt::AltModifier); // Calculate
            break;
        }
        settleBoxes();
    }
};

TEST_P(EndingTheTyping, OneRefusalOneMessage)
{
    for (const Refusal &r : kRefusals) {
        SCOPED_TRACE(r.name);
        NumericEdit *edit = field(r);
        typeOnly(edit, QString::fromLatin1(r.typed));
        RealMessageBoxes boxes;
        end(GetParam().ending, edit);
        EXPECT_EQ(boxes.texts, QStringList{QString::fromLatin1(r.message)}) << "a second message box";
        EXPECT_EQ(QApplication::focusWidget(), edit);
        EXPECT_EQ(edit->text(), QString::fromLatin1(r.typed));
        // Corrected with the next key, so the next field starts clean.
        edit->selectAll();
        QTest::keyClicks(edit, "1");
        QTest::keyClick(edit, Qt::Key_Tab);
        PageTest::settle();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEnding, EndingTheTyping,
                         ::testing::Values(EndingCase{Ending::Tab, "Tab"}, EndingCase{Ending::Return, "Return"},
                                           EndingCase{Ending::KeypadEnter, "KeypadEnter"},
                                           EndingCase{Ending::ClickAway, "ClickAnotherField"},
                                           EndingCase{Ending::Command, "CommandByAltKey"}),
                         [](const ::testing::TestParamInfo<EndingCase> &info) { return std::string(info.param.name); });

// ---- menus open from the keyboard; only a command takes the figure ----

struct MenuKey {
    const char *name;
    Qt::Key key;       // with Alt; Qt::Key_unknown for Alt alone
    const char *menu;  // the menu that opens, "" for the menu bar's keyboard mode
};
std::ostream &operator<<(std::ostream &os, const MenuKey &c) { return os << c.name; }

class MenusByKeyboard : public RefusedFigure, public ::testing::WithParamInterface<MenuKey> {};

TEST_P(MenusByKeyboard, OpenWithoutTakingTheFigure)
{
    const MenuKey c = GetParam();
    typeOnly(loans->numPeriod, "700");
    RealMessageBoxes boxes;
    if (c.key == Qt::Key_unknown) {
        QTest::keyPress(loans->numPeriod, Qt::Key_Alt);
        QTest::keyRelease(loans->numPeriod, Qt::Key_Alt, Qt::AltModifier);
    } else {
        QTest::keyClick(loans->numPeriod, c.key, Qt::AltModifier);
    }
    settleBoxes();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
    if (*c.menu) {
        EXPECT_EQ(QApplication::activePopupWidget(), frame->menu(QString::fromLatin1(c.menu)));
    } else {
        EXPECT_NE(frame->menuBar()->activeAction(), nullptr) << "the menu bar is ready for its keys";
    }
    // Leaving the menu with Escape: back in the field, the typing as it was.
    for (int i = 0; i < 2 && (QApplication::activePopupWidget() || frame->menuBar()->activeAction()); ++i) {
        QWidget *target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : frame->menuBar();
        QTest::keyClick(target, Qt::Key_Escape);
        PageTest::settle();
    }
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(loans->numPeriod->text(), "700");
    EXPECT_TRUE(loans->numPeriod->hasPendingEntry());
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryMenu, MenusByKeyboard,
                         ::testing::Values(MenuKey{"AltAlone", Qt::Key_unknown, ""},
                                           MenuKey{"AltF", Qt::Key_F, "FileMnu"},
                                           MenuKey{"AltH", Qt::Key_H, "help"},
                                           MenuKey{"AltW", Qt::Key_W, "Window"}),
                         [](const ::testing::TestParamInfo<MenuKey> &info) { return std::string(info.param.name); });

// Choosing a command from a menu opened by its keys takes the figure: the
// refusal told once, the command not run.
TEST_F(RefusedFigure, ACommandChosenFromAMenuOpenedByKeysTakesTheFigure)
{
    typeOnly(loans->numPeriod, "700");
    RealMessageBoxes boxes;
    QTest::keyClick(loans->numPeriod, Qt::Key_W, Qt::AltModifier);
    PageTest::settle();
    ASSERT_EQ(QApplication::activePopupWidget(), frame->menu("Window"));
    QTest::keyClick(frame->menu("Window"), Qt::Key_V); // View Toolbar
    settleBoxes();
    EXPECT_EQ(boxes.texts, QStringList{kLoansPeriodMessage});
    EXPECT_TRUE(frame->findChild<QToolBar *>("Toolbar2")->isVisible()) << "the command did not run";
    EXPECT_EQ(QApplication::focusWidget(), loans->numPeriod);
    EXPECT_EQ(loans->numPeriod->text(), "700");
}

// ---- Help, Cancel and Escape ----

// F1, the Help menu: the help window opens, nothing is said, the typing is
// kept for the user to go on.
TEST_F(RefusedFigure, HelpLeavesTheTypingAsItWas)
{
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "F1" : "Help menu");
        windows().show("frmLoans");
        PageTest::settle();
        typeOnly(loans->numPeriod, "700");
        RealMessageBoxes boxes;
        if (byKey) {
            QTest::keyClick(loans->numPeriod, Qt::Key_F1);
        } else {
            QMenuBar *bar = frame->menuBar();
            QMenu *help = frame->menu("help");
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(help->menuAction()).center());
            PageTest::settle();
            QTest::mouseClick(help, Qt::LeftButton, {}, help->actionGeometry(frame->item("Contents")).center());
        }
        settleBoxes();
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
        ChildWindow *helpWindow = windows().loadedWindow("frmHelpBrowser");
        ASSERT_NE(helpWindow, nullptr);
        EXPECT_TRUE(helpWindow->isVisible());
        EXPECT_EQ(loans->numPeriod->text(), "700");
        EXPECT_TRUE(loans->numPeriod->hasPendingEntry());
        windows().unload("frmHelpBrowser");
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        PageTest::settle();
        EXPECT_TRUE(boxes.texts.isEmpty()) << "coming back says nothing either";
        EXPECT_EQ(loans->numPeriod->text(), "700");
        loans->numPeriod->setValue(0);
        loans->numPeriod->dropPendingEntry();
    }
}

// A window's Help button likewise: clicked, it leaves the focus and the
// typing where they were.
TEST_F(RefusedFigure, AWindowsHelpButtonLeavesTheTypingAsItWas)
{
    frame->item("Page2")->trigger();
    PageTest::settle();
    auto *page = windows().get<frmIncome>("frmIncome");
    ASSERT_NE(page, nullptr);
    page->SSIndexTab1->setCurrentIndex(0);
    PageTest::settle();
    typeOnly(page->numInterestInc4201, "-5");
    RealMessageBoxes boxes;
    QTest::mouseClick(page->cmdHelp, Qt::LeftButton);
    settleBoxes();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
    ChildWindow *helpWindow = windows().loadedWindow("frmHelpBrowser");
    ASSERT_NE(helpWindow, nullptr);
    EXPECT_TRUE(helpWindow->isVisible());
    EXPECT_EQ(page->numInterestInc4201->text(), "-5");
    EXPECT_TRUE(page->numInterestInc4201->hasPendingEntry());
    EXPECT_EQ(page->focusWidget(), page->numInterestInc4201);
}

// The print frame's Cancel and Escape leave without the figure, silently.
TEST_F(RefusedFigure, CancelAndEscapeLeaveWithoutTheFigure)
{
    loans->numPeriod->setValue(240);
    loans->fraPrint->showAt(3000, 600, 2655, 1695);
    PageTest::settle();
    typeOnly(loans->numPeriod, "700");
    RealMessageBoxes boxes;
    QTest::mouseClick(loans->fraPrint->cmdPrintCancel, Qt::LeftButton);
    settleBoxes();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
    EXPECT_FALSE(loans->fraPrint->isVisible());
    EXPECT_FALSE(loans->numPeriod->hasPendingEntry());
    EXPECT_DOUBLE_EQ(loans->numPeriod->value(), 240);

    typeOnly(loans->numPeriod, "700");
    QTest::keyClick(loans->numPeriod, Qt::Key_Escape);
    settleBoxes();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
    EXPECT_FALSE(loans->numPeriod->hasPendingEntry());
    EXPECT_EQ(loans->numPeriod->text().trimmed(), "240");
}

// The window's close box and Exit take the figure: one message, the
// window and the program stay.
TEST_F(RefusedFigure, CloseBoxAndExitTellTheRefusalOnce)
{
    typeOnly(loans->numPeriod, "700");
    RealMessageBoxes boxes;
    loans->subWindow()->close();
    settleBoxes();
    EXPECT_EQ(boxes.texts, QStringList{kLoansPeriodMessage});
    EXPECT_EQ(windows().loadedWindow("frmLoans"), loans);

    boxes.texts.clear();
    frame->item("Exit")->trigger();
    settleBoxes();
    EXPECT_EQ(boxes.texts, QStringList{kLoansPeriodMessage});
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(loans->numPeriod->text(), "700");
}

// ---- a screen reader's press ----

QAccessibleActionInterface *actionsOf(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->actionInterface() : nullptr;
}

TEST_F(RefusedFigure, AScreenReadersPressPassesTheGate)
{
    typeOnly(loans->numPeriod, "800");
    RealMessageBoxes boxes;
    QAccessibleActionInterface *ok = actionsOf(loans->cmdOk);
    ASSERT_NE(ok, nullptr);
    ok->doAction(QAccessibleActionInterface::pressAction());
    settleBoxes();
    EXPECT_EQ(boxes.texts, QStringList{kLoansPeriodMessage});
    EXPECT_EQ(windows().loadedWindow("frmLoans"), loans) << "OK did not close the window";
    EXPECT_EQ(loans->numPeriod->text(), "800");

    // An option toggled: refused likewise, the mode kept.
    boxes.texts.clear();
    const QString mode = g.gLoanCalcMode;
    QAccessibleActionInterface *option = actionsOf(loans->optLoanCalc[2]);
    ASSERT_NE(option, nullptr);
    option->doAction(QAccessibleActionInterface::toggleAction());
    settleBoxes();
    EXPECT_EQ(boxes.texts, QStringList{kLoansPeriodMessage});
    EXPECT_EQ(g.gLoanCalcMode, mode);

    // Accepted, the press goes on with the figure taken: OK closes Loans.
    boxes.texts.clear();
    typeOnly(loans->numPeriod, "360");
    ok = actionsOf(loans->cmdOk);
    ok->doAction(QAccessibleActionInterface::pressAction());
    settleBoxes();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
    EXPECT_DOUBLE_EQ(g.gLoanPeriod, 360);
    EXPECT_EQ(windows().loadedWindow("frmLoans"), nullptr);
}

// A tab chosen by a screen reader waits for the figure like a click on it.
TEST_F(RefusedFigure, AScreenReadersTabPassesTheGate)
{
    frame->item("Page2")->trigger();
    PageTest::settle();
    auto *page = windows().get<frmIncome>("frmIncome");
    ASSERT_NE(page, nullptr);
    page->SSIndexTab1->setCurrentIndex(0);
    typeOnly(page->numInterestInc4201, "-5");
    RealMessageBoxes boxes;
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(page->SSIndexTab1->tabBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_GE(bar->childCount(), 2);
    QAccessibleInterface *second = bar->child(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(bar->indexOfChild(second), 1);
    EXPECT_EQ(second->parent(), bar);
    ASSERT_NE(second->actionInterface(), nullptr);
    second->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settleBoxes();
    EXPECT_EQ(boxes.texts.size(), 1) << boxes.texts.join("|").toStdString();
    EXPECT_EQ(page->SSIndexTab1->currentIndex(), 0);
    EXPECT_EQ(page->numInterestInc4201->text(), "-5");

    boxes.texts.clear();
    typeOnly(page->numInterestInc4201, "250");
    bar->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settleBoxes();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
    EXPECT_EQ(page->SSIndexTab1->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(g.gINC4A, 250);
}

// The interface stands in for Qt's own: same name, role and actions.
TEST_F(RefusedFigure, AButtonIsAnnouncedAsBefore)
{
    QAccessibleInterface *ok = QAccessible::queryAccessibleInterface(loans->cmdOk);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(QAccessible::Name), "OK");
    EXPECT_EQ(ok->role(), QAccessible::Button);
    EXPECT_TRUE(ok->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(loans->cmdOk), ok) << "one interface per button";
    QAccessibleInterface *option = QAccessible::queryAccessibleInterface(loans->optLoanCalc[2]);
    EXPECT_EQ(option->text(QAccessible::Name), loans->optLoanCalc[2]->accessibleName());
    EXPECT_TRUE(option->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    QAccessibleInterface *group = option->parent();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->object(), loans->optLoanCalc[2]->parentWidget());
    EXPECT_GE(group->indexOfChild(option), 0);
}

} // namespace
} // namespace rz::testing
