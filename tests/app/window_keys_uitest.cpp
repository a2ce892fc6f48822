// The keys a new user reaches for in the real frame: typed digits land in
// the first field of a window just opened, F1 opens the help from every
// window, Escape closes the file windows, the graph and the preview and
// hides a print frame, Ctrl+F4 closes the active child window, one Alt
// letter does one thing, and closing a window goes back to the one the
// user came from.
#include "capital_gains/ui/cgt_layout.h"
#include "keys_frame_fixture.h"
#include "pages/ui/page_layout.h"
#include "paye/ui/paye_window.h"
#include "platform/controls/memo_edit.h"
#include "platform/controls/numeric_edit.h"
#include "platform/report/report_preview.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

#include <functional>
#include <utility>

namespace rz::testing {
namespace {

using WindowKeys = KeysFrameTest;

// ---- the first field of each calculator window ----

struct FirstStop {
    // The menu item that fromMenu triggers to open the window; item, window and field together
    // make one row of the table in the instantiation below.
    const char *item;
    const char *window;
    const char *field; // object name of the first visible stop of its tab order
};
// Prints only the window name, so a failing parameter is reported as, say, frmLoans in gtest's
// output rather than as the struct's raw bytes.
std::ostream &operator<<(std::ostream &os, const FirstStop &c) { return os << c.window; }

class OpeningAWindow : public WindowKeys, public ::testing::WithParamInterface<FirstStop> {};

// Opens the window through its menu item and checks that the keyboard lands on the named first
// stop, inside that window and visible; a line edit is also typed in and left.
TEST_P(OpeningAWindow, TheFocusIsOnItsFirstVisibleStop)
{
    const FirstStop c = GetParam();
    ChildWindow *w = fromMenu(c.item, c.window);
    ASSERT_NE(w, nullptr);
    // Read right after fromMenu returns, so this is where the window itself put the focus while
    // opening, before any key was pressed.
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->objectName(), QString::fromLatin1(c.field));
    EXPECT_TRUE(focus->isVisible());
    EXPECT_TRUE(w->isAncestorOf(focus));
    // Only a line edit is typed into; a first stop of any other kind is checked for focus alone.
    if (auto *edit = qobject_cast<QLineEdit *>(focus)) {
        // The typing takes the place of the figure shown, and is taken.
        const qsizetype told = dialogs.messages.size(); // a window's own word on opening
        // The trimmed text must read exactly "12": if the typing were added to the shown figure
        // instead of replacing it, the text would hold more than the two digits.
        QTest::keyClicks(edit, "12");
        EXPECT_EQ(edit->text().trimmed(), "12");
        // Tab moves the focus on, so whatever the field does when it is left runs before the value
        // and the messages are read.
        QTest::keyClick(edit, Qt::Key_Tab);
        PageTest::settle();
        // For a NumericEdit the typed text must also become its value: "12" read back as 12.
        if (auto *figure = qobject_cast<NumericEdit *>(edit)) {
            EXPECT_DOUBLE_EQ(figure->value(), 12);
        }
        // Compared with the count taken before typing, so a message the window gave while opening
        // is not held against the typing.
        EXPECT_EQ(dialogs.messages.size(), told) << dialogs.messageTexts().join("|").toStdString();
    }
}

// Each case is named by its window, which gtest needs to be unique and made of letters, digits and
// underscores; every window name here meets both.
INSTANTIATE_TEST_SUITE_P(CalculatorsPayeAndUnitTrusts, OpeningAWindow,
                         ::testing::Values(FirstStop{"mnuInflaPro1", "frmInflation", "numPresCost"},
                                           FirstStop{"mnuLoans1", "frmLoans", "numPrinAmount"},
                                           FirstStop{"mnuLoanBuster1", "frmLoanBuster", "numPrinAmount"},
                                           FirstStop{"mnuLoanComp1", "frmLoanComp", "numBAmt"},
                                           FirstStop{"mnuLOCap1", "frmLOCap", "sidbEdit13"},
                                           FirstStop{"mnuOffShore1", "frmOffShore", "numInvAmount"},
                                           FirstStop{"mnuDailyBal1", "frmDayBal", "numCapAmount"},
                                           FirstStop{"mnuNomEff1", "frmNomEffec", "numAmount"},
                                           FirstStop{"mnuRRR", "frmRRRNEW", "numSingLump"},
                                           FirstStop{"UnitTrusts", "frmUnitTrusts", "numLumpsum"},
                                           FirstStop{"Annual", "frmAnnual", "silgEdit1"},
                                           FirstStop{"Monthly", "frmMonthly", "silgEdit9"},
                                           FirstStop{"Fortnightly", "frmFortNight", "silgEdit14"},
                                           FirstStop{"Weekly", "frmWeekly", "silgEdit14"},
                                           FirstStop{"Daily", "frmDaily", "silgEdit23"}),
                         [](const ::testing::TestParamInfo<FirstStop> &info) { return std::string(info.param.window); });

// ---- F1 ----

TEST_F(WindowKeys, F1OpensTheHelpFromTheFrameAndEveryChildWindow)
{
    // The empty first entry stands for the frame with no child window opened by this test; the
    // other entries are menu items whose windows stay loaded from round to round.
    QStringList from{""};
    for (const char *item : {"Page1", "Page2", "Page3", "mnuLoans1", "mnuInflaPro1", "Monthly", "UnitTrusts"})
        from << QString::fromLatin1(item);
    for (const QString &item : from) {
        SCOPED_TRACE(item.isEmpty() ? std::string("frame") : item.toStdString());
        // The empty entry triggers nothing, so the first F1 is pressed with only the frame in
        // front.
        if (!item.isEmpty()) frame->item(item)->trigger();
        PageTest::settle();
        // Cleared each round, so only a message raised by this round's F1 can fail the emptiness
        // check.
        dialogs.messages.clear();
        // With nothing focused the key goes to the frame itself, so F1 is still pressed somewhere
        // that can handle it.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : frame.get();
        QTest::keyClick(target, Qt::Key_F1);
        PageTest::settle();
        ChildWindow *help = windows().loadedWindow("frmHelpBrowser");
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messageTexts().join("|").toStdString();
        // Unloading the help window makes the next round's loadedWindow check depend on that
        // round's F1 and not on a window left from before.
        windows().unload("frmHelpBrowser");
        // The help window may have taken the activation; the frame is made active again and waited
        // for, so the next round's keys reach the frame and its children.
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
}

// ---- Escape ----

TEST_F(WindowKeys, EscapeClosesTheFileWindows)
{
    // Each file window is shown through the registry rather than its menu item; the next window is
    // shown only after Escape has unloaded the one before.
    for (const char *name : {"frmBrowse", "frmRetrieve", "frmSaveFileAs", "frmDelete"}) {
        SCOPED_TRACE(name);
        windows().show(QString::fromLatin1(name));
        PageTest::settle();
        // The window must be the active child before Escape, so the key reaches it and not some
        // other child.
        ASSERT_EQ(activeChild(), windows().loadedWindow(QString::fromLatin1(name)));
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Escape);
        PageTest::settle();
        // A null from loadedWindow means the window was unloaded, not only hidden.
        EXPECT_EQ(windows().loadedWindow(QString::fromLatin1(name)), nullptr);
    }
}

TEST_F(WindowKeys, EscapeClosesThePreview)
{
    // The preview is built over an empty PageModel and lives on the stack, so it is destroyed at
    // the end of the test whatever Escape did.
    report::ReportPreview preview(report::PageModel{}, "Preview");
    preview.show();
    preview.activateWindow();
    // Waiting for activation makes the focus widget read next belong to the preview, not to the
    // frame.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &preview;
    QTest::keyClick(focus, Qt::Key_Escape);
    PageTest::settle();
    // Only hidden is checked; the object itself goes when the test's scope ends.
    EXPECT_FALSE(preview.isVisible());
}

// Escape and Ctrl+W close the help window, as its close box does, and
// nothing else: a preview open beside it stays.
TEST_F(WindowKeys, EscapeAndCtrlWCloseTheHelpWindowOnly)
{
    // Shown but never activated: this preview is the bystander that must survive both keys.
    report::ReportPreview preview(report::PageModel{}, "Preview");
    preview.show();
    // Escape alone, then Ctrl+W; each round opens the help afresh with F1 from the frame, since
    // the round before closed it.
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : frame.get(), Qt::Key_F1);
        PageTest::settle();
        ChildWindow *help = windows().loadedWindow("frmHelpBrowser");
        ASSERT_NE(help, nullptr);
        // The help window is made active and waited for, so the key pressed below goes to it and
        // not to the frame or the preview.
        help->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(help));
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : help;
        // keyClick takes the key and its modifiers apart, so the combination is split here; for
        // Escape the modifiers are none.
        QTest::keyClick(focus, key.key(), key.keyboardModifiers());
        PageTest::settle();
        EXPECT_EQ(windows().loadedWindow("frmHelpBrowser"), nullptr);
        EXPECT_TRUE(preview.isVisible());
        // The frame too must still be shown: the key closes the help window and nothing more.
        EXPECT_TRUE(frame->isVisible());
    }
}

// The source codes are reference text: Enter on a row chooses nothing and
// leaves Income Details open (its OK is not pressed); Tab leaves the list.
TEST_F(WindowKeys, EnterInTheSourceCodeListLeavesIncomeDetailsOpen)
{
    // The cast yields null if the window opened for Page2 is not a frmIncome, which the assertion
    // below then reports.
    auto *income = qobject_cast<frmIncome *>(fromMenu("Page2", "frmIncome"));
    ASSERT_NE(income, nullptr);
    // Tab 3 of SSIndexTab1 is made current before Add, so the new entry is added on that tab.
    income->SSIndexTab1->setCurrentIndex(3);
    PageTest::settle();
    // Add, then a description typed, gives the one entry the look-up button belongs to.
    PageTest::click(income->cmdAdd);
    PageTest::typeInto(income->txtDescription, "Farm");
    // The page of LBTIndexTab holding the look-up button is made current, so the button is shown
    // and can be clicked.
    for (int page = 0; page < income->LBTIndexTab->count(); ++page)
        if (income->LBTIndexTab->widget(page)->isAncestorOf(income->cmdLBTSourceCodeLookUp))
            income->LBTIndexTab->setCurrentIndex(page);
    PageTest::settle();
    PageTest::click(income->cmdLBTSourceCodeLookUp);
    ASSERT_TRUE(income->fraLBTLookUp->isVisible());
    // Opening the look-up puts the keyboard in its list; the Enter presses below go there.
    ASSERT_EQ(QApplication::focusWidget(), income->LBTList1);
    // Two Down presses move the current row, so a row change made by Enter would show against the
    // row kept here.
    QTest::keyClick(income->LBTList1, Qt::Key_Down);
    QTest::keyClick(income->LBTList1, Qt::Key_Down);
    const int row = income->LBTList1->currentRow();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "Enter");
        // The keypad Enter carries KeypadModifier, as a real keypad key does; Return goes without
        // it.
        QTest::keyClick(QApplication::focusWidget(), key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        PageTest::settle();
        // An assertion, so if Enter unloaded Income Details the loop stops before touching the
        // window again.
        ASSERT_EQ(windows().loadedWindow("frmIncome"), income);
        EXPECT_TRUE(income->isVisible());
        EXPECT_EQ(activeChild(), income);
        EXPECT_TRUE(income->fraLBTLookUp->isVisible());
        EXPECT_EQ(income->LBTList1->currentRow(), row);
        EXPECT_EQ(QApplication::focusWidget(), income->LBTList1);
    }
    // Tab from the list must reach the look-up's close button, so the keyboard can leave the list.
    QTest::keyClick(income->LBTList1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), income->cmdLBTCloseLookUp);
}

// Escape hides the Assessment window's print frame, as its Cancel does;
// the window stays, the focus on Print.
TEST_F(WindowKeys, EscapeHidesTheAssessmentWindowsPrintFrame)
{
    // The print frame and its Print button are found by object name; a missing one fails the
    // assertions before any click.
    ChildWindow *w = fromMenu("FullAsses", "frmSSumm");
    ASSERT_NE(w, nullptr);
    auto *print = w->findChild<QPushButton *>("cmdPrint");
    auto *printFrame = w->findChild<QWidget *>("Frame5");
    ASSERT_NE(print, nullptr);
    ASSERT_NE(printFrame, nullptr);
    // Clicking Print shows Frame5; it must be visible before Escape for the test to mean anything.
    PageTest::click(print);
    ASSERT_TRUE(printFrame->isVisible());
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_Escape);
    PageTest::settle();
    EXPECT_FALSE(printFrame->isVisible());
    EXPECT_EQ(windows().loadedWindow("frmSSumm"), w);
    // The focus comes back to Print, the button that opened the frame, rather than being lost with
    // the hidden frame.
    EXPECT_EQ(QApplication::focusWidget(), print);
}

// Escape hides a panel shown over a window (an information text, the
// source-code look-up, a print frame), as its own button does: the window
// stays, the panel goes, nothing is asked.
class EscapeOnAPanel;
// A window and the panel shown over it; both null is the value returned when any step of a case's
// setup fails.
struct ShownPanel {
    ChildWindow *window = nullptr;
    QWidget *panel = nullptr;
};
// One row of the table: its name names the test, and show does the case's setup with the fixture's
// helpers; the fixture is only declared above so this std::function can name it.
struct PanelCase {
    const char *name;
    std::function<ShownPanel(EscapeOnAPanel &)> show;
};
std::ostream &operator<<(std::ostream &os, const PanelCase &c) { return os << c.name; }

// The using declarations make the fixture's helpers public, so the lambdas of the instantiation,
// written outside the class, can call them.
class EscapeOnAPanel : public WindowKeys, public ::testing::WithParamInterface<PanelCase> {
public:
    using KeysFrameTest::capitalGains;
    using KeysFrameTest::fromMenu;
    using KeysFrameTest::income;
    using KeysFrameTest::open;
    // The business tab with one entry, on the page that holds `control`.
    frmIncome *businessPageWith(QPushButton *frmIncome::*control)
    {
        // Null when the Income window does not come up; the add, the typing and the page choice
        // are then skipped.
        frmIncome *p = income(3);
        if (!p) return nullptr;
        PageTest::click(p->cmdAdd);
        PageTest::typeInto(p->txtDescription, "Farm");
        // control is a member pointer, applied to this window to find the button; the page of
        // LBTIndexTab that holds it is made current so it can be clicked.
        for (int page = 0; page < p->LBTIndexTab->count(); ++page)
            if (p->LBTIndexTab->widget(page)->isAncestorOf(p->*control)) p->LBTIndexTab->setCurrentIndex(page);
        PageTest::settle();
        return p;
    }
    // Any null argument gives an empty ShownPanel, so a missing button or panel fails the test's
    // window assertion instead of being clicked.
    static ShownPanel pressed(ChildWindow *w, QPushButton *button, QWidget *panel)
    {
        if (!w || !button || !panel) return {};
        // Only clicks; whether the panel really came up is checked by the test, not here.
        PageTest::click(button);
        return {w, panel};
    }
};

TEST_P(EscapeOnAPanel, HidesThePanelAndLeavesTheWindow)
{
    // The case's setup runs here, inside the test, so its windows are opened in this test's own
    // frame.
    const ShownPanel shown = GetParam().show(*this);
    ASSERT_NE(shown.window, nullptr);
    ASSERT_TRUE(shown.panel->isVisible());
    // Taken before Escape, since the window is looked up by this name afterwards.
    const QString name = shown.window->windowName();
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_Escape);
    PageTest::settle();
    // The same pointer back from the registry shows the window stayed loaded, not closed and
    // opened anew.
    ASSERT_EQ(windows().loadedWindow(name), shown.window);
    EXPECT_FALSE(shown.panel->isVisible());
    EXPECT_TRUE(shown.window->isVisible());
    EXPECT_EQ(activeChild(), shown.window);
    // Messages are not cleared first, so any message from opening the window or showing the panel
    // fails this as well.
    EXPECT_EQ(dialogs.messages.size(), 0) << dialogs.messageTexts().join("|").toStdString();
    // The keyboard stays in the window, never where typing is lost.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(shown.window->isAncestorOf(QApplication::focusWidget()));
    // The focus must not stay inside the panel Escape just hid.
    EXPECT_FALSE(shown.panel->isAncestorOf(QApplication::focusWidget()));
}

INSTANTIATE_TEST_SUITE_P(
    Panels, EscapeOnAPanel,
    ::testing::Values(
        PanelCase{"IncomeInformation",
                  [](EscapeOnAPanel &t) {
                      // QList::value gives a null pointer for an index out of range, so a missing
                      // info button reaches pressed as null rather than as a bad index.
                      frmIncome *w = t.income(0);
                      return w ? EscapeOnAPanel::pressed(w, w->cmdInfo.value(0), w->fraInfo) : ShownPanel{};
                  }},
        PanelCase{"SourceCodeLookUp",
                  [](EscapeOnAPanel &t) {
                      // The same tab and entry setup as the look-up test above, here reached
                      // through the fixture's helper.
                      frmIncome *w = t.businessPageWith(&frmIncome::cmdLBTSourceCodeLookUp);
                      return w ? EscapeOnAPanel::pressed(w, w->cmdLBTSourceCodeLookUp, w->fraLBTLookUp) : ShownPanel{};
                  }},
        PanelCase{"BusinessPrintFrame",
                  [](EscapeOnAPanel &t) {
                      // Only the control differs from the look-up case: the helper picks the page
                      // holding Print.
                      frmIncome *w = t.businessPageWith(&frmIncome::cmdLBTPrint);
                      return w ? EscapeOnAPanel::pressed(w, w->cmdLBTPrint, w->fraLBTPrint) : ShownPanel{};
                  }},
        PanelCase{"CapitalGainsInformation",
                  [](EscapeOnAPanel &t) {
                      frmCGTCalcIncome *w = t.capitalGains();
                      return w ? EscapeOnAPanel::pressed(w, w->cmdInfo.value(0), w->fraInfo) : ShownPanel{};
                  }},
        PanelCase{"CapitalGainsValuation",
                  [](EscapeOnAPanel &t) {
                      frmCGTCalcIncome *w = t.capitalGains();
                      // The button at index 4 of cmdInfo shows the second information frame,
                      // fraInfo_Two, not fraInfo.
                      return w ? EscapeOnAPanel::pressed(w, w->cmdInfo.value(4), w->fraInfo_Two) : ShownPanel{};
                  }},
        PanelCase{"CapitalGainsPrintFrame",
                  [](EscapeOnAPanel &t) {
                      frmCGTCalcIncome *w = t.capitalGains();
                      return w ? EscapeOnAPanel::pressed(w, w->cmdPrint, w->Frame4) : ShownPanel{};
                  }},
        // The frames whose only way out saves what they show: Escape takes
        // that way.
        PanelCase{"UnitTrustsDefaultRates",
                  [](EscapeOnAPanel &t) {
                      // Buttons and panels of this window are found by object name; a null one is
                      // caught by pressed.
                      ChildWindow *w = t.fromMenu("UnitTrusts", "frmUnitTrusts");
                      return w ? EscapeOnAPanel::pressed(w, w->findChild<QPushButton *>("cmdDefault"),
                                                         w->findChild<QWidget *>("fraDefaults"))
                               : ShownPanel{};
                  }},
        PanelCase{"UnitTrustsIncomeDefaultRates",
                  [](EscapeOnAPanel &t) {
                      ChildWindow *w = t.fromMenu("UnitTrusts", "frmUnitTrusts");
                      if (!w) return ShownPanel{};
                      // The second tab of SSIndexTab1 holds the income default-rates button, so it
                      // is made current before the click.
                      w->findChild<QTabWidget *>("SSIndexTab1")->setCurrentIndex(1);
                      PageTest::settle();
                      return EscapeOnAPanel::pressed(w, w->findChild<QPushButton *>("cmdDefaultRatesIncSh"),
                                                     w->findChild<QWidget *>("fraDefaultRatesIncSh"));
                  }},
        PanelCase{"SalaryTaxInformation",
                  [](EscapeOnAPanel &t) {
                      // open with a type gives the window as PayeWindow, so its own members can be
                      // named.
                      auto *w = t.open<paye::PayeWindow>("Monthly", "frmMonthly");
                      return w ? EscapeOnAPanel::pressed(w, w->cmdInfo, w->fraInfo_One) : ShownPanel{};
                  }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WindowKeys, EscapeClosesTheGraph)
{
    ChildWindow *loans = fromMenu("mnuLoans1", "frmLoans");
    ASSERT_NE(loans, nullptr);
    // The loan's amount, period and rate are typed first, so Calculate has figures and the graph
    // can be drawn from them.
    for (auto [name, text] : {std::pair{"numPrinAmount", "12000"}, std::pair{"numPeriod", "30"},
                              std::pair{"numIntRate", "12"}}) {
        QWidget *field = loans->findChild<QLineEdit *>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        PageTest::typeInto(field, QString::fromLatin1(text));
    }
    PageTest::click(loans->findChild<QPushButton *>("cmdCalculate"));
    PageTest::click(loans->findChild<QPushButton *>("cmdLoanGraph"));
    ChildWindow *graph = windows().loadedWindow("frmGraph");
    ASSERT_NE(graph, nullptr);
    // The graph must be the active child, so Escape reaches it.
    ASSERT_EQ(activeChild(), graph);
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : graph;
    QTest::keyClick(focus, Qt::Key_Escape);
    PageTest::settle();
    EXPECT_EQ(windows().loadedWindow("frmGraph"), nullptr);
    // Closing the graph makes the loans window, from which it was opened, the active child again.
    EXPECT_EQ(activeChild(), loans);
}

// ---- Ctrl+F4 closes the active child window, as its close box does ----

struct ClosingWindow {
    // The menu item that opens the window and the window's registered name.
    const char *item;
    const char *window;
};
std::ostream &operator<<(std::ostream &os, const ClosingWindow &c) { return os << c.window; }

class CtrlF4 : public WindowKeys, public ::testing::WithParamInterface<ClosingWindow> {};

TEST_P(CtrlF4, ClosesTheActiveChildWindow)
{
    const ClosingWindow c = GetParam();
    // Opened first and so left behind the target: the one child that must survive Ctrl+F4.
    ChildWindow *other = fromMenu("mnuInflaPro1", "frmInflation");
    // Opened last, so it is the active child the key should close.
    ChildWindow *w = fromMenu(c.item, c.window);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(activeChild(), w);
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : w;
    QTest::keyClick(focus, Qt::Key_F4, Qt::ControlModifier);
    PageTest::settle();
    EXPECT_EQ(windows().loadedWindow(QString::fromLatin1(c.window)), nullptr);
    // The window opened first must still be loaded, so the key did not close every child.
    EXPECT_EQ(windows().loadedWindow("frmInflation"), other) << "only the active one";
}

// Cases named by window name, which gtest needs to be unique; each window appears once here.
INSTANTIATE_TEST_SUITE_P(EveryKind, CtrlF4,
                         ::testing::Values(ClosingWindow{"Page1", "frmPersDetails"}, ClosingWindow{"Page2", "frmIncome"},
                                           ClosingWindow{"mnuLoans1", "frmLoans"}, ClosingWindow{"Monthly", "frmMonthly"},
                                           ClosingWindow{"UnitTrusts", "frmUnitTrusts"},
                                           ClosingWindow{"FullAsses", "frmSSumm"}, ClosingWindow{"HeadFoot", "frmHeadFoot"},
                                           ClosingWindow{"BROWSE", "frmBrowse"}),
                         [](const ::testing::TestParamInfo<ClosingWindow> &info) { return std::string(info.param.window); });

// ---- one Alt letter, one action ----

// Alt+E opens Edit/Input every time (EMP 10 Check shares the letter); a
// further Alt+E with the menu open moves on to EMP 10 Check.
TEST_F(WindowKeys, AltEOpensEditInputEveryTimeAndAFurtherPressMovesOn)
{
    ChildWindow *loans = fromMenu("mnuLoans1", "frmLoans");
    ASSERT_NE(loans, nullptr);
    // Three rounds show the first Alt+E opens Edit/Input every time, not only the first time.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_E, Qt::AltModifier);
        PageTest::settle();
        ASSERT_EQ(QApplication::activePopupWidget(), frame->menu("EditMnu"));
        // The second Alt+E goes to the open popup, which must move on to the EMP 10 Check menu
        // sharing the letter.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_E, Qt::AltModifier);
        PageTest::settle();
        EXPECT_EQ(QApplication::activePopupWidget(), frame->menu("IrpCheck"));
        escapeFromTheMenus();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        // After leaving the menus the keyboard must be back inside the loans window.
        EXPECT_TRUE(loans->isAncestorOf(QApplication::focusWidget()));
    }
    // "Alt+E, P" opens Personal Details, every time.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        PageTest::settle();
        ASSERT_EQ(QApplication::activePopupWidget(), frame->menu("EditMnu"));
        // A plain P with Edit/Input open chooses Personal Details.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_P);
        PageTest::settle();
        EXPECT_EQ(activeChild(), windows().loadedWindow("frmPersDetails"));
        // Personal Details is unloaded and loans shown again, so the next round starts from the
        // same place as the first.
        windows().unload("frmPersDetails");
        PageTest::settle();
        windows().show("frmLoans");
        PageTest::settle();
    }
}

// A child window's own button with the letter is pressed, not the frame's
// menu with the same letter.
TEST_F(WindowKeys, AltLetterOfAChildWindowsButtonPressesItBeforeTheMenu)
{
    // The Assessment window: Alt+R is "P&revious Page." (the Report menu
    // shares the letter), each press flipping the page.
    ChildWindow *assessment = fromMenu("FullAsses", "frmSSumm");
    ASSERT_NE(assessment, nullptr);
    // Label10 shows the page count of the Assessment window; the test reads it to see each flip.
    auto *pageLabel = assessment->findChild<QLabel *>("Label10");
    ASSERT_NE(pageLabel, nullptr);
    EXPECT_EQ(pageLabel->text(), "Page 1 of 2");
    // Each Alt+R flips the page: from 1 of 2 to 2 of 2, then back to 1 of 2.
    for (const char *expected : {"Page 2 of 2", "Page 1 of 2"}) {
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : assessment;
        QTest::keyClick(focus, Qt::Key_R, Qt::AltModifier);
        QTest::qWait(200); // the button is shown pressed for a moment
        PageTest::settle();
        // No popup may be open: the button took the letter, not the Report menu.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(pageLabel->text(), expected);
    }
    windows().unload("frmSSumm");
    PageTest::settle();

    // The business tab: Alt+F is "&Forward" (the File menu shares it).
    auto *income = qobject_cast<frmIncome *>(fromMenu("Page2", "frmIncome"));
    ASSERT_NE(income, nullptr);
    income->SSIndexTab1->setCurrentIndex(3);
    PageTest::settle();
    // Two entries, One and Two, are added on tab 3 of SSIndexTab1, so Back and Forward have
    // entries to move between.
    for (const char *d : {"One", "Two"}) {
        PageTest::click(income->cmdAdd);
        PageTest::typeInto(income->txtDescription, d);
    }
    // After Back the index must read 1, so that Forward's effect can be seen as a change to 2.
    PageTest::click(income->cmdBack);
    ASSERT_EQ(g.gLBTIndex, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
    QTest::qWait(200);
    PageTest::settle();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(g.gLBTIndex, 2) << "Forward was pressed";
    // The frame's menu stays reachable by Alt alone.
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
    PageTest::settle();
    EXPECT_NE(frame->menuBar()->activeAction(), nullptr);
    // Escape on the menu bar leaves it, so the F10 below starts from no active menu.
    QTest::keyClick(frame->menuBar(), Qt::Key_Escape);
    PageTest::settle();
    // And by F10, which opens the File menu.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    PageTest::settle();
    EXPECT_EQ(QApplication::activePopupWidget(), frame->menu("FileMnu"));
    escapeFromTheMenus();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// ---- back where the user came from ----

TEST_F(WindowKeys, CancelInBrowseGoesBackToTheWindowTheUserCameFrom)
{
    // Loans is opened first, so it is the window Browse must hand the activation back to.
    ChildWindow *loans = fromMenu("mnuLoans1", "frmLoans");
    ASSERT_NE(loans, nullptr);
    ASSERT_EQ(activeChild(), loans);
    frame->item("BROWSE")->trigger();
    PageTest::settle();
    ChildWindow *browse = windows().loadedWindow("frmBrowse");
    ASSERT_NE(browse, nullptr);
    ASSERT_EQ(activeChild(), browse);
    // Cancel unloads Browse; the active child and the focus must then be back in loans.
    PageTest::click(browse->findChild<QPushButton *>("cmdCancel"));
    EXPECT_EQ(windows().loadedWindow("frmBrowse"), nullptr);
    EXPECT_EQ(activeChild(), loans);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(loans->isAncestorOf(QApplication::focusWidget()));
}

} // namespace
} // namespace rz::testing
