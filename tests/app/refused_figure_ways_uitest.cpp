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
#include "paye/ui/paye_window.h"
#include "platform/controls/date_edit.h"
#include "platform/controls/numeric_edit.h"
#include "shell/ui/frame_fixture.h"
#include "support/real_message_boxes.h"
#include "unit_trusts/ui/frm_unit_trusts.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <functional>
#include <tuple>

namespace rz::testing {
namespace {

constexpr const char *kLoansPeriodMessage = "The maximum period  allowed is 600 months";

class RefusedFigure : public FrameTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrameTest::SetUp());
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
        if (frame) windows().unloadAll();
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

// A control's actions, as a screen reader reaches them.
QAccessibleActionInterface *actionsOf(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->actionInterface() : nullptr;
}

// ---- moving to another window with a figure refused or taken with a message ----

// A figure left behind: refused (kept as typed, to be corrected), or taken
// with a message (a count set back to its limit, an emptied date put back:
// the corrected figure shown). Either way the move the user tried waits.
struct Figure {
    const char *name;
    const char *item;    // the menu item that opens its window
    const char *window;
    std::function<EntryEdit *(ChildWindow *)> field;
    const char *typed;   // "" empties the field
    const char *message;
    const char *shown;   // the field's text after the message
    const char *correction; // typed before trying again ("" when the figure was taken)
};
std::ostream &operator<<(std::ostream &os, const Figure &f) { return os << f.name; }

const char *const kCapMessage = "Only a maximum of 24 are allowed i.e. Principal member & first beneficiary!";

const Figure kFigures[] = {
    {"LoansPeriodRefused", "mnuLoans1", "frmLoans",
     [](ChildWindow *w) -> EntryEdit * { return qobject_cast<calculators::frmLoans *>(w)->numPeriod; }, "700",
     kLoansPeriodMessage, "700", "300"},
    {"AnnualCountAtItsLimit", "Annual", "frmAnnual",
     [](ChildWindow *w) -> EntryEdit * { return qobject_cast<paye::PayeWindow *>(w)->numAnnCalcBens[3]; }, "30",
     kCapMessage, "24", ""},
    {"AnnualStartDateEmptied", "Annual", "frmAnnual",
     [](ChildWindow *w) -> EntryEdit * { return qobject_cast<paye::PayeWindow *>(w)->startDate; }, "",
     "The date entered is not correct please enter a date between 01/03/2019 and 29/02/2020", "01/03/2019", ""},
    {"MonthlyEndDateEmptied", "Monthly", "frmMonthly",
     [](ChildWindow *w) -> EntryEdit * { return qobject_cast<paye::PayeWindow *>(w)->endDate; }, "",
     "The date entered is not correct please enter a date between 01/03/2019 and 29/02/2020", "31/03/2019", ""},
};

enum class Move { CtrlTab, CtrlShiftTab, CtrlF6, WindowMenu, ClickIntoOther, ClickOtherTitle, Toolbar };

struct MoveCase {
    Move move;
    const char *name;
};
std::ostream &operator<<(std::ostream &os, const MoveCase &c) { return os << c.name; }

const MoveCase kMoves[] = {
    {Move::CtrlTab, "CtrlTab"},
    {Move::CtrlShiftTab, "CtrlShiftTab"},
    {Move::CtrlF6, "CtrlF6"},
    {Move::WindowMenu, "WindowMenu"},
    {Move::ClickIntoOther, "ClickIntoOtherWindow"},
    {Move::ClickOtherTitle, "ClickOtherWindowsTitle"},
    {Move::Toolbar, "ToolbarButton"},
};

class MovingAway : public RefusedFigure, public ::testing::WithParamInterface<std::tuple<Figure, MoveCase>> {
protected:
    // Types (or empties) without leaving the field.
    static void typeOrEmpty(EntryEdit *field, const QString &text)
    {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, text);
        ASSERT_TRUE(field->hasPendingEntry());
    }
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
    const auto &[figure, move] = GetParam();
    ChildWindow *window = open<ChildWindow>(figure.item, figure.window);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(activeChild(), window);
    EntryEdit *field = figure.field(window);
    typeOrEmpty(field, QString::fromLatin1(figure.typed));
    RealMessageBoxes boxes;
    moveAway(move.move);
    EXPECT_EQ(boxes.texts, QStringList{QString::fromLatin1(figure.message)}) << "a second message is a loop";
    EXPECT_EQ(activeChild(), window);
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(field->text(), QString::fromLatin1(figure.shown));
    EXPECT_EQ(windows().loadedWindow("frmIncome"), nullptr) << "the toolbar's command did not run";
    // No window switch was left half done: letting go of Ctrl moves nowhere.
    QTest::keyRelease(field, Qt::Key_Control);
    settleBoxes();
    EXPECT_EQ(activeChild(), window);
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(boxes.texts.size(), 1);

    // Corrected (or already taken as shown), the same way goes on.
    boxes.texts.clear();
    if (*figure.correction) typeOrEmpty(field, QString::fromLatin1(figure.correction));
    moveAway(move.move);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
    EXPECT_FALSE(field->hasPendingEntry());
    if (move.move == Move::Toolbar) {
        EXPECT_NE(windows().loadedWindow("frmIncome"), nullptr);
    } else {
        EXPECT_NE(activeChild(), window);
    }
    if (*figure.correction) {
        EXPECT_EQ(field->text().trimmed(), QString::fromLatin1(figure.correction));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWay, MovingAway, ::testing::Combine(::testing::ValuesIn(kFigures), ::testing::ValuesIn(kMoves)),
                         [](const ::testing::TestParamInfo<std::tuple<Figure, MoveCase>> &info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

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

// In Inflation, whose own buttons have none of the menus' letters (a
// window's own button takes its letter first). Twice: the second time
// after the menu bar has been opened and left, and the field clicked again.
TEST_P(MenusByKeyboard, OpenWithoutTakingTheFigure)
{
    const MenuKey c = GetParam();
    windows().show("frmInflation");
    PageTest::settle();
    NumericEdit *field = inflation->numPeriod;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (round > 0) QTest::mouseClick(field, Qt::LeftButton);
        typeOnly(field, "50");
        RealMessageBoxes boxes;
        if (c.key == Qt::Key_unknown) {
            QTest::keyPress(field, Qt::Key_Alt);
            QTest::keyRelease(field, Qt::Key_Alt, Qt::AltModifier);
        } else {
            QTest::keyClick(field, c.key, Qt::AltModifier);
        }
        settleBoxes();
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
        if (*c.menu) {
            EXPECT_EQ(QApplication::activePopupWidget(), frame->menu(QString::fromLatin1(c.menu)));
        } else {
            EXPECT_NE(frame->menuBar()->activeAction(), nullptr) << "the menu bar is ready for its keys";
        }
        // Leaving the menu with Escape: back in the field, the typing as it was.
        escapeFromTheMenus();
        settleBoxes();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(field->text(), "50");
        EXPECT_TRUE(field->hasPendingEntry());
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
    }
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

// Escape leaves without the figure, silently; a second Escape hides the
// print frame, as its Cancel does.
TEST_F(RefusedFigure, EscapeLeavesWithoutTheFigureAndThenHidesThePrintFrame)
{
    loans->numPeriod->setValue(240);
    loans->fraPrint->showAt(3000, 600, 2655, 1695);
    PageTest::settle();
    typeOnly(loans->numPeriod, "700");
    RealMessageBoxes boxes;
    QTest::keyClick(loans->numPeriod, Qt::Key_Escape);
    settleBoxes();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
    EXPECT_FALSE(loans->numPeriod->hasPendingEntry());
    EXPECT_EQ(loans->numPeriod->text().trimmed(), "240");
    EXPECT_TRUE(loans->fraPrint->isVisible());

    QTest::keyClick(loans->numPeriod, Qt::Key_Escape);
    settleBoxes();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
    EXPECT_FALSE(loans->fraPrint->isVisible());
    EXPECT_EQ(windows().loadedWindow("frmLoans"), loans);
    EXPECT_DOUBLE_EQ(loans->numPeriod->value(), 240);
}

// The video lectures open beside the typing, as Help does, from the menu
// bar, the Help menu and the toolbar alike.
TEST_F(RefusedFigure, VideoLecturesLeaveTheTypingAsItWasFromEveryRoad)
{
    int opened = 0;
    MDIForm1::SetUrlOpener([&opened](const QUrl &) { ++opened; });
    QMenuBar *bar = frame->menuBar();
    const std::function<void()> roads[] = {
        [&] { QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(frame->item("VideoLectures")).center()); },
        [&] {
            QMenu *help = frame->menu("help");
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(help->menuAction()).center());
            PageTest::settle();
            QTest::mouseClick(help, Qt::LeftButton, {}, help->actionGeometry(frame->item("VideoLectures1")).center());
        },
        [&] {
            QTest::mouseClick(
                frame->findChild<QToolBar *>("Toolbar2")->widgetForAction(frame->toolbarButton("Video Lectures")),
                Qt::LeftButton);
        },
    };
    int road = 0;
    for (const auto &choose : roads) {
        SCOPED_TRACE(road++);
        typeOnly(loans->numPeriod, "700");
        RealMessageBoxes boxes;
        const int before = opened;
        choose();
        settleBoxes();
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
        EXPECT_EQ(opened, before + 1) << "the lectures opened";
        EXPECT_EQ(loans->numPeriod->text(), "700");
        EXPECT_TRUE(loans->numPeriod->hasPendingEntry());
        loans->numPeriod->dropPendingEntry();
    }
}

// Ctrl+F4 closes the window as its close box does: a refused figure is
// told once and the window stays; a valid one is taken and the window goes.
TEST_F(RefusedFigure, CtrlF4TellsTheRefusalOnceThenCloses)
{
    typeOnly(loans->numPeriod, "700");
    RealMessageBoxes boxes;
    QTest::keyClick(loans->numPeriod, Qt::Key_F4, Qt::ControlModifier);
    settleBoxes();
    EXPECT_EQ(boxes.texts, QStringList{kLoansPeriodMessage});
    EXPECT_EQ(windows().loadedWindow("frmLoans"), loans);
    EXPECT_EQ(QApplication::focusWidget(), loans->numPeriod);
    EXPECT_EQ(loans->numPeriod->text(), "700");

    boxes.texts.clear();
    typeOnly(loans->numPeriod, "360");
    QTest::keyClick(loans->numPeriod, Qt::Key_F4, Qt::ControlModifier);
    settleBoxes();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
    EXPECT_DOUBLE_EQ(g.gLoanPeriod, 360);
    EXPECT_EQ(windows().loadedWindow("frmLoans"), nullptr);
    EXPECT_EQ(windows().loadedWindow("frmInflation"), inflation);
}

// A screen reader's press on a window under its own message does nothing:
// the window does not close beneath the message, and the program goes on
// once the message is answered.
TEST_F(RefusedFigure, AWindowDoesNotCloseUnderItsOwnMessage)
{
    auto *trusts = open<unit_trusts::frmUnitTrusts>("UnitTrusts", "frmUnitTrusts");
    ASSERT_NE(trusts, nullptr);
    QPointer<QWidget> window = trusts;
    typeOnly(trusts->numTerm, "600");
    RealMessageBoxes boxes;
    bool pressedUnderTheMessage = false;
    QTimer::singleShot(5, [&] {
        pressedUnderTheMessage = QApplication::activeModalWidget() != nullptr;
        if (QAccessibleActionInterface *ok = actionsOf(trusts->cmdOk))
            ok->doAction(QAccessibleActionInterface::pressAction());
    });
    QTest::keyClick(trusts->numTerm, Qt::Key_Tab);
    settleBoxes();
    EXPECT_TRUE(pressedUnderTheMessage);
    ASSERT_FALSE(window.isNull()) << "the window closed under its message";
    EXPECT_EQ(windows().loadedWindow("frmUnitTrusts"), trusts);
    EXPECT_EQ(boxes.texts.size(), 1) << boxes.texts.join("|").toStdString();
    EXPECT_EQ(QApplication::focusWidget(), trusts->numTerm);

    // Answered and corrected, the same press closes it.
    typeOnly(trusts->numTerm, "120");
    actionsOf(trusts->cmdOk)->doAction(QAccessibleActionInterface::pressAction());
    settleBoxes();
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(window.isNull());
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
