// A whole assessment by keyboard alone, in the real frame: Tab runs through
// every stop of each tab of the entry pages and on to the window's buttons
// and its tab bar, never round a loop; and a table of windows and keys with
// the control that has the focus after each key (an option group is one
// stop, the arrows move within it, typing there changes nothing; Enter on
// Personal Details' OK closes the page).
#include "capital_gains/ui/cgt_window.h"
#include "pages/page_test_support.h"
#include "pages/pages_in_frame_fixture.h"
#include "pages/ui/income_window.h"
#include "platform/controls/memo_edit.h"
#include "platform/controls/text_edit.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <ostream>
#include <vector>

namespace rz::testing {
namespace {

// Fixture for the keyboard tests: SetUp makes the frame the active window so that
// QApplication::focusWidget reports real focus, fromMenu opens a window through its menu action,
// and onTab and capitalGains build on fromMenu to reach a given tab or the capital-gains window in
// a known state.
class KeyboardWalk : public PagesInFrameTest {
protected:
    void SetUp() override
    {
        // Stops here if the base setup failed, before the frame is used.
        ASSERT_NO_FATAL_FAILURE(PagesInFrameTest::SetUp());
        frame->activateWindow();
        // Widgets only take keyboard focus in an active window, so every focus check in the tests
        // depends on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
    void TearDown() override
    {
        // Unloads windows only when a frame was made; settle then lets pending events and
        // deletions run before the base fixture tears down.
        if (frame) windows().unloadAll();
        PageTest::settle();
        PagesInFrameTest::TearDown();
    }

public:
    ChildWindow *fromMenu(const char *item, const char *name)
    {
        // Triggering the action runs the menu's handler; the settle lets the window it opens
        // appear before the lookup, which returns nullptr if no window of that name is loaded.
        frame->item(QString::fromLatin1(item))->trigger();
        PageTest::settle();
        return windows().loadedWindow(QString::fromLatin1(name));
    }
    ChildWindow *loaded(const char *name) { return windows().loadedWindow(QString::fromLatin1(name)); }

    // A page on one of its tabs (and the business tab on one of its own).
    ChildWindow *onTab(const char *item, const char *name, int tab, int innerTab = -1)
    {
        ChildWindow *w = fromMenu(item, name);
        if (!w) return nullptr;
        // Selects the page's outer tab, named SSIndexTab1, before any keys are pressed.
        w->findChild<QTabWidget *>(QStringLiteral("SSIndexTab1"))->setCurrentIndex(tab);
        PageTest::settle();
        if (innerTab >= 0) {
            // The inner tab is only used with frmIncome; qobject_cast gives nullptr for any other
            // window.
            auto *income = qobject_cast<frmIncome *>(w);
            // An entry with a description: its fields are open to the keys.
            PageTest::click(income->cmdAdd);
            QTest::keyClicks(income->txtDescription, "Shop");
            // Switches the inner LBTIndexTab only after the description is typed, so the fields on
            // that tab are open to the keys.
            income->LBTIndexTab->setCurrentIndex(innerTab);
            PageTest::settle();
        }
        return w;
    }
    // The capital-gains window from Income Details, with one asset described.
    frmCGTCalcIncome *capitalGains()
    {
        // Opens tab 2 of Income, whose itemise button at index 10 opens the capital-gains window
        // looked up next.
        auto *income = qobject_cast<frmIncome *>(onTab("Page2", "frmIncome", 2));
        PageTest::click(income->cmdItemise[10]);
        auto *w = qobject_cast<frmCGTCalcIncome *>(loaded("frmCGTCalcIncome"));
        PageTest::click(w->cmdAdd);
        QTest::keyClicks(w->txtDescription, "Shares");
        return w;
    }
};

QString nameOf(const QWidget *w)
{
    return w ? w->objectName() : QStringLiteral("<none>");
}

// The bit test accepts any policy that includes TabFocus, such as StrongFocus or WheelFocus;
// ClickFocus or NoFocus alone fails it.
bool isTabStop(const QWidget *w)
{
    // A widget that hands its focus on (a tab widget to its bar) is met
    // through the one it hands it to.
    return w->isVisible() && w->isEnabled() && !w->focusProxy()
           && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// ---- Tab through each tab ----

struct TabCase {
    const char *label;
    const char *item;
    const char *window;
    int tab;
    int innerTab = -1;      // the business tab's own tabs
    // Written into both ring-fence globals before the window opens; 1 and 2 are the two answers,
    // and 0 leaves both questions unanswered.
    int ringFenceAnswer = 0; // Income's two ring-fence questions, both asked
};
// Lets gtest print a case by its label instead of its raw bytes.
std::ostream &operator<<(std::ostream &os, const TabCase &c) { return os << c.label; }

class TabThroughATab : public KeyboardWalk, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabThroughATab, ReachesEveryStopThenTheButtonsAndTheTabBar)
{
    const TabCase c = GetParam();
    g.gRoyal4213 = 100;
    // Both ring-fence answers are set before onTab opens the window, so it opens with them.
    g.gRolatyRingFenceYesNo = g.gFarmRingFenceYesNo = static_cast<std::int16_t>(c.ringFenceAnswer);
    ChildWindow *w = onTab(c.item, c.window, c.tab, c.innerTab);
    ASSERT_NE(w, nullptr);
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("SSIndexTab1"));
    QTabBar *bar = tabs->tabBar();
    // The walk starts on the tab bar and ends when Tab brings the focus back to it.
    bar->setFocus(Qt::BacktabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), bar);

    QList<QWidget *> met;
    // The 200 cap stops the walk if Tab never returns to the bar; the repeat check below catches a
    // cycle earlier.
    for (int k = 0; k < 200; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        if (now == bar) break;
        // Any widget met twice before the bar means Tab cycles through a subset of the controls
        // and never reaches the rest.
        ASSERT_FALSE(met.contains(now)) << "Tab goes round a loop back to " << nameOf(now).toStdString() << " after "
                                        << met.size() << " stops";
        met << now;
    }
    EXPECT_EQ(QApplication::focusWidget(), bar) << "the tab bar is never reached again";
    // Only direct children are checked, and a disabled button is not expected, since Tab skips it.
    for (const char *button : {"cmdOk", "cmdCalculate", "cmdHelp"}) {
        auto *b = w->findChild<QPushButton *>(QString::fromLatin1(button), Qt::FindDirectChildrenOnly);
        ASSERT_NE(b, nullptr) << button;
        if (b->isEnabled()) {
            EXPECT_TRUE(met.contains(b)) << button << " never reached";
        }
    }
    // Every tab stop below the current page must have been met; controls on the other tabs are
    // hidden and fail isTabStop.
    for (QWidget *stop : tabs->currentWidget()->findChildren<QWidget *>()) {
        if (isTabStop(stop)) {
            EXPECT_TRUE(met.contains(stop)) << nameOf(stop).toStdString() << " never reached";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EntryPages, TabThroughATab,
    ::testing::Values(TabCase{"PersonalDetails", "Page1", "frmPersDetails", 0},
                      TabCase{"Executor", "Page1", "frmPersDetails", 1},
                      TabCase{"Banking", "Page1", "frmPersDetails", 2},
                      TabCase{"Income", "Page2", "frmIncome", 0}, TabCase{"Foreign", "Page2", "frmIncome", 1},
                      TabCase{"CapitalGainOther", "Page2", "frmIncome", 2},
                      TabCase{"CapitalGainOtherRingFencedYes", "Page2", "frmIncome", 2, -1, 1},
                      TabCase{"CapitalGainOtherRingFencedNo", "Page2", "frmIncome", 2, -1, 2},
                      TabCase{"BusinessIncome", "Page2", "frmIncome", 3, 0},
                      TabCase{"BusinessAdjustments", "Page2", "frmIncome", 3, 1},
                      TabCase{"BusinessContinued", "Page2", "frmIncome", 3, 2},
                      TabCase{"Deductions", "Page3", "frmDeduct", 0}),
    [](const ::testing::TestParamInfo<TabCase> &info) { return std::string(info.param.label); });

// ---- windows x keys: the control with the focus after each key ----

struct Key {
    // A key of 0 with text set means the text is typed instead of a key being pressed.
    int key = 0;                                    // a key pressed, or
    const char *text = nullptr;                     // text typed
    // A null focus ends the case and expects the window to be closed.
    const char *focus = nullptr;                    // the control then focused; nullptr: the window is gone
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
Key press(int key, const char *focus, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return Key{key, nullptr, focus, modifiers};
}
Key type(const char *text, const char *focus)
{
    return Key{0, text, focus};
}

struct KeyCase {
    const char *label;
    std::function<ChildWindow *(KeyboardWalk &)> open;
    const char *start; // the control the keys start in
    std::vector<Key> keys;
    std::function<void(KeyboardWalk &)> after; // what the keys left behind
};
std::ostream &operator<<(std::ostream &os, const KeyCase &c) { return os << c.label; }

class KeysInAWindow : public KeyboardWalk, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeysInAWindow, FocusFollowsEachKey)
{
    const KeyCase &c = GetParam();
    // The QPointer becomes null if the keys delete the window, so the later checks never touch a
    // freed window.
    QPointer<ChildWindow> w = c.open(*this);
    ASSERT_NE(w, nullptr);
    auto *start = w->findChild<QWidget *>(QString::fromLatin1(c.start));
    ASSERT_NE(start, nullptr) << c.start;
    start->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), start);
    int n = 0;
    for (const Key &k : c.keys) {
        ++n;
        // Each key goes to whichever widget has the focus at that moment, as it would for a user.
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "key " << n;
        if (k.text) {
            QTest::keyClicks(target, QString::fromLatin1(k.text));
        } else {
            QTest::keyClick(target, static_cast<Qt::Key>(k.key), k.modifiers);
        }
        PageTest::settle();
        if (!k.focus) {
            // The window may have been deleted or only hidden; either one passes, and the keys
            // after this one are not sent.
            EXPECT_TRUE(!w || !w->isVisible()) << "key " << n << ": the window is still open";
            break;
        }
        // Without this, a window closed too early would make the next focus check misleading.
        ASSERT_TRUE(w) << "key " << n << ": the window is gone";
        EXPECT_EQ(nameOf(QApplication::focusWidget()), QString::fromLatin1(k.focus)) << "key " << n;
    }
    // Runs after the last key, or after the key that closed the window, to check the globals the
    // keys changed.
    if (c.after) c.after(*this);
}

ChildWindow *banking(KeyboardWalk &t, const char *accountType)
{
    // The account type is set before the page opens, so the option group starts with that choice;
    // an empty string leaves none chosen.
    g.gTypeAcc = QString::fromLatin1(accountType);
    return t.onTab("Page1", "frmPersDetails", 2);
}

// Each case lists a label, how to open the window, the starting control, the keys, and a final
// check. In AccountTypeIsOneStop, Savings puts Tab on optBankAccType1. Down moves the choice from
// 1 to 2, and a second Down wraps it to 0. Up then goes back to 2, and typed text does not move
// it.
const KeyCase kKeyCases[] = {
    {"AccountTypeIsOneStop", [](KeyboardWalk &t) { return banking(t, "Savings"); }, "Text18",
     {press(Qt::Key_Tab, "optBankAccType1"), press(Qt::Key_Tab, "Text19"),
      press(Qt::Key_Backtab, "optBankAccType1", Qt::ShiftModifier), press(Qt::Key_Down, "optBankAccType2"),
      press(Qt::Key_Down, "optBankAccType0"), press(Qt::Key_Up, "optBankAccType2"),
      type("Jo Ndlovu", "optBankAccType2"),
      press(Qt::Key_Tab, "Text19"), type("Jo Ndlovu", "Text19")},
     [](KeyboardWalk &) {
         // optBankAccType2, where the arrows left the choice, gives "Transmission"; the name was
         // typed only into Text19.
         EXPECT_EQ(g.gTypeAcc, "Transmission");
         EXPECT_EQ(g.gAccHolderName, "Jo Ndlovu");
     }},
    {"AccountTypeWithNoneChosen", [](KeyboardWalk &t) { return banking(t, ""); }, "Text18",
     {press(Qt::Key_Tab, "optBankAccType0"), type(" a ", "optBankAccType0"), press(Qt::Key_Tab, "Text19"),
      press(Qt::Key_Backtab, "optBankAccType0", Qt::ShiftModifier), press(Qt::Key_Right, "optBankAccType1"),
      press(Qt::Key_Left, "optBankAccType0")},
     [](KeyboardWalk &) { EXPECT_EQ(g.gTypeAcc, "Current"); }},
    {"PersonalDetailsSecondEnterPressesOk",
     [](KeyboardWalk &t) { return t.fromMenu("Page1", "frmPersDetails"); }, "txtLastName",
     {type("Mokoena", "txtLastName"), press(Qt::Key_Return, "cmdOk"), press(Qt::Key_Return, nullptr)},
     [](KeyboardWalk &t) {
         // The second Enter pressed OK, which stored the surname and unloaded the page.
         EXPECT_EQ(g.gSurname, "Mokoena");
         EXPECT_EQ(t.loaded("frmPersDetails"), nullptr);
     }},
    {"PersonalDetailsEnterOnCalculate",
     [](KeyboardWalk &t) { return t.fromMenu("Page1", "frmPersDetails"); }, "cmdCalculate",
     {press(Qt::Key_Return, "cmdCalculate")},
     [](KeyboardWalk &t) { EXPECT_NE(t.loaded("frmPersDetails"), nullptr); }},
    {"FarmRingFenceIsOneStop",
     [](KeyboardWalk &t) {
         // The case starts with Yes (1) chosen; Right moves the choice to No, which the final
         // check expects as 2.
         g.gFarmRingFenceYesNo = 1;
         return t.onTab("Page2", "frmIncome", 2);
     },
     "numFarmProfitLoss",
     {press(Qt::Key_Tab, "optFarmRingFenceYes"), type("n ", "optFarmRingFenceYes"), press(Qt::Key_Tab, "cmdInfo9"),
      press(Qt::Key_Backtab, "optFarmRingFenceYes", Qt::ShiftModifier), press(Qt::Key_Right, "optFarmRingFenceNo"),
      press(Qt::Key_Backtab, "numFarmProfitLoss", Qt::ShiftModifier), press(Qt::Key_Tab, "optFarmRingFenceNo")},
     [](KeyboardWalk &) { EXPECT_EQ(g.gFarmRingFenceYesNo, 2); }},
    {"AssetTypeIsOneStop", [](KeyboardWalk &t) -> ChildWindow * { return t.capitalGains(); }, "txtDescription",
     {press(Qt::Key_Tab, "Option4_0"), press(Qt::Key_Right, "Option4_1"), press(Qt::Key_Right, "Option4_2"),
      press(Qt::Key_Left, "Option4_1"), type("x ", "Option4_1"), press(Qt::Key_Tab, "numPerShare"),
      press(Qt::Key_Backtab, "Option4_1", Qt::ShiftModifier)},
     [](KeyboardWalk &) { EXPECT_EQ(g.gCGTAsset[1], "PR"); }},
    {"LocalOrForeignIsOneStop", [](KeyboardWalk &t) -> ChildWindow * { return t.capitalGains(); }, "optLocForeign_0",
     {press(Qt::Key_Down, "optLocForeign_1"), type("l ", "optLocForeign_1"), press(Qt::Key_Tab, "cmdInfo0"),
      press(Qt::Key_Backtab, "optLocForeign_1", Qt::ShiftModifier)},
     [](KeyboardWalk &) { EXPECT_EQ(g.gCGTLocForeign[1], 2); }},
    {"LoanCalculateModeIsOneStop", [](KeyboardWalk &t) { return t.fromMenu("mnuLoans1", "frmLoans"); },
     "cmdMonAmort",
     {press(Qt::Key_Tab, "optLoanCalc_0"), type("p ", "optLoanCalc_0"), press(Qt::Key_Tab, "numPrinAmount"),
      // Choosing a mode moves the focus to its first input; the solved
      // principal is no stop.
      press(Qt::Key_Backtab, "optLoanCalc_0", Qt::ShiftModifier), press(Qt::Key_Down, "numPeriod"),
      press(Qt::Key_Backtab, "optLoanCalc_1", Qt::ShiftModifier), press(Qt::Key_Tab, "numPeriod")},
     [](KeyboardWalk &) { EXPECT_EQ(g.gLoanCalcMode, "Principal amount"); }},
};

// Each test is named by its case label.
INSTANTIATE_TEST_SUITE_P(Table, KeysInAWindow, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.label); });

} // namespace
} // namespace rz::testing
