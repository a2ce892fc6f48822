// Where the focus goes after each key or click, in the real frame: a refused
// figure keeps the user in its box whatever is clicked; a panel shown over the
// focused control takes the focus and gives it back when it goes; a window
// the user comes back to has the control last used.
#include "keys_frame_fixture.h"
#include "platform/controls/numeric_edit.h"
#include "support/real_message_boxes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <sstream>

namespace rz::testing {
namespace {

class FocusSeen : public KeysFrameTest {
protected:
    // Looks a child up by object name. A missing child records a non-fatal failure that names it,
    // the test goes on, and nullptr is handed back to the caller.
    template <class W = QWidget> static W *child(QWidget *window, const char *name)
    {
        auto *w = window->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Gives the object name of the focused widget for failure messages, or "<nothing>" when no
    // widget in the application has the focus.
    static QString focusName()
    {
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("<nothing>");
    }
    // A button pressed without the focus moving: its Alt key, or a screen
    // reader's press.
    static void press(QPushButton *button)
    {
        // click() emits the button's signals without a mouse event, so the focus is not moved onto
        // the button. settle() then lets the queued work the press starts run before the caller
        // checks the focus.
        ASSERT_NE(button, nullptr);
        button->click();
        PageTest::settle();
    }
};

// True when `panel` lies over part of `c`.
bool under(const QWidget *c, const QWidget *panel)
{
    // Both rectangles are mapped into the same top-level window's coordinates, so widgets under
    // different parents can be compared.
    const QWidget *top = c->window();
    const QRect a(c->mapTo(top, QPoint(0, 0)), c->size());
    const QRect b(panel->mapTo(top, QPoint(0, 0)), panel->size());
    const QRect common = a & b;
    // The overlap must exceed 2 pixels both ways, so a shared border is not counted. For example,
    // a field spanning x 0..99 and a panel starting at x 98 overlap by 2 pixels in width, and that
    // does not count as under.
    return common.width() > 2 && common.height() > 2;
}

// ---- a click into Loan Comparison with a refused rate ----

enum class ClickOn { TableCell, EmptyPartOfTheWindow };
// Used by the instantiation's name generator to turn each parameter into its test name.
std::ostream &operator<<(std::ostream &os, ClickOn c)
{
    return os << (c == ClickOn::TableCell ? "TableCell" : "EmptyPartOfTheWindow");
}

class ClickWithARefusedRate : public FocusSeen, public ::testing::WithParamInterface<ClickOn> {};

// The same refused rate is left by either kind of click. Each must raise exactly one message and
// keep the focus in the rate box.
TEST_P(ClickWithARefusedRate, OneMessageAndTheRateKeptInItsBox)
{
    ChildWindow *w = fromMenu("mnuLoanComp1", "frmLoanComp");
    ASSERT_NE(w, nullptr);
    auto *rate = child<NumericEdit>(w, "numIntRate");
    auto *grid = child<QTableWidget>(w, "grdPayments");
    rate->setFocus(Qt::TabFocusReason);
    // Typed into the box but not yet committed; the check on leaving it refuses it against the 50%
    // limit.
    QTest::keyClicks(rate, "60");
    // The message texts compared below are read from boxes, which is alive from here to the end of
    // the test.
    RealMessageBoxes boxes;
    // The click goes to the viewport because the cells are painted there. The point is the centre
    // of row 3, column 2. The other branch clicks 4 pixels in from the window's top-right corner.
    if (GetParam() == ClickOn::TableCell)
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(3, 2)).center());
    else
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 4, 4));
    // Ten rounds of waiting 40 ms and settling give deferred focus changes and messages time to
    // appear. A second message shown in this time would make the list at the next check longer
    // than one.
    for (int i = 0; i < 10; ++i) {
        QTest::qWait(40);
        PageTest::settle();
    }
    EXPECT_EQ(boxes.texts, QStringList{"The maximum interest rate allowed is 50%"});
    EXPECT_EQ(QApplication::focusWidget(), rate);
    EXPECT_EQ(rate->text(), "60");
    // The refused figure is never stored, so the global stays at zero.
    EXPECT_EQ(g.gLoanCompIntRate, 0.0f);
    // Corrected, it is taken.
    rate->selectAll();
    QTest::keyClicks(rate, "10.5");
    QTest::keyClick(rate, Qt::Key_Tab);
    EXPECT_EQ(g.gLoanCompIntRate, 10.5f);
    // The accepted value adds no message, so the count is still the single refusal.
    EXPECT_EQ(boxes.texts.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Clicks, ClickWithARefusedRate,
                         ::testing::Values(ClickOn::TableCell, ClickOn::EmptyPartOfTheWindow),
                         [](const ::testing::TestParamInfo<ClickOn> &info) {
                             std::ostringstream os;
                             os << info.param;
                             return os.str();
                         });

// ---- panels shown over the focused control ----

// The summary panel takes no input: shown by the program (start-up,
// Initialise) it comes to the front without the keyboard, and the keyboard
// is not handed to it when the window worked in closes.
TEST_F(FocusSeen, AfterInitialiseATypedLetterShowsInPersonalDetails)
{
    // Shows the summary panel the way the program does, not by user input.
    frame->placeAndShowSummary(); // as start-up leaves it
    frame->item("New")->trigger();
    PageTest::settle();
    ChildWindow *personal = windows().loadedWindow("frmPersDetails");
    ASSERT_NE(personal, nullptr);
    ASSERT_TRUE(windows().loadedWindow("frmAutoSummary")->frameWidget()->isVisible());
    // The active child must be Personal Details, not the summary panel shown just before.
    EXPECT_EQ(activeChild(), personal);
    // qobject_cast yields nullptr when the focus is on anything other than a line edit. The
    // assertion then reports the focused widget's name.
    auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(field, nullptr) << focusName().toStdString();
    ASSERT_TRUE(personal->isAncestorOf(field));
    QTest::keyClicks(field, "X");
    EXPECT_TRUE(field->text().contains('X')) << field->text().toStdString();
}

TEST_F(FocusSeen, ClosingTheLastWindowDoesNotHandTheKeyboardToTheSummaryPanel)
{
    frame->placeAndShowSummary();
    PageTest::settle();
    ChildWindow *panel = windows().loadedWindow("frmAutoSummary");
    ASSERT_NE(panel, nullptr);
    // The panel being shown must not make it the active child.
    EXPECT_NE(activeChild(), panel);
    ChildWindow *loans = fromMenu("mnuLoans1", "frmLoans");
    ASSERT_NE(loans, nullptr);
    // Ctrl+F4 is sent to whatever has the focus. The next assertion checks that it closed the
    // Loans window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    PageTest::settle();
    // One settle destroys the window; a second runs what its destruction queues, including where
    // the focus lands.
    PageTest::settle(); // the window destroyed, what follows it
    ASSERT_EQ(windows().loadedWindow("frmLoans"), nullptr);
    EXPECT_TRUE(panel->frameWidget()->isVisible());
    EXPECT_NE(activeChild(), panel);
    QWidget *focus = QApplication::focusWidget();
    // No focus at all passes. The test fails only when the focus sits inside the summary panel.
    EXPECT_FALSE(focus && panel->frameWidget()->isAncestorOf(focus)) << focusName().toStdString();
}

TEST_F(FocusSeen, EditDefaultTakesTheFocusIntoTheDefaultFrameAndSaveBringsItBack)
{
    ChildWindow *p = fromMenu("Page1", "frmPersDetails");
    ASSERT_NE(p, nullptr);
    // Tab 2 holds the Edit Default button.
    child<QTabWidget>(p, "SSIndexTab1")->setCurrentIndex(2);
    PageTest::settle();
    auto *edit = child<QPushButton>(p, "cmdEditDefault");
    PageTest::click(edit);
    EXPECT_EQ(focusName(), "txtDefPractNo");
    QTest::keyClicks(QApplication::focusWidget(), "9");
    // The typed digit must reach the global, so the focus was on the real input field.
    EXPECT_EQ(g.gDefPractNo, "9");
    PageTest::click(child<QPushButton>(p, "cmdSaveDefault"));
    // Save puts the focus back on the button that opened the frame, and that button is still
    // shown.
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_TRUE(edit->isVisible());
}

// A window with a panel its button shows over other controls.
struct PanelCase {
    const char *name;
    // A plain function pointer taking the base fixture. Each entry casts it to PanelOverTheFocus
    // to reach the helpers there; that is the fixture these cases run in.
    ChildWindow *(*open)(FocusSeen &t);
    const char *button;   // shows the panel without moving the focus (Alt key)
    const char *panel;
    const char *cancel;   // hides it
    const char *returned; // where the window's Cancel puts the focus; nullptr: the field used before
};
std::ostream &operator<<(std::ostream &os, const PanelCase &c) { return os << c.name; }

class PanelOverTheFocus : public FocusSeen, public ::testing::WithParamInterface<PanelCase> {
public:
    ChildWindow *open(const char *item, const char *name) { return fromMenu(item, name); }
    // Goes from Income Details through the tenth Itemise button to Capital Gains, and adds an
    // asset described as "Flat". It returns nullptr if either window does not load.
    ChildWindow *capitalGainsWithAnAsset()
    {
        ChildWindow *income = fromMenu("Page2", "frmIncome");
        if (!income) return nullptr;
        PageTest::click(income->findChild<QPushButton *>("cmdItemise10"));
        ChildWindow *gains = windows().loadedWindow("frmCGTCalcIncome");
        if (!gains) return nullptr;
        PageTest::click(gains->findChild<QPushButton *>("cmdAdd"));
        QTest::keyClicks(QApplication::focusWidget(), "Flat");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        PageTest::settle();
        return gains;
    }
};

TEST_P(PanelOverTheFocus, TakesTheFocusFromTheFieldsUnderItAndGivesItBack)
{
    const PanelCase c = GetParam();
    ChildWindow *w = c.open(*this);
    ASSERT_NE(w, nullptr);
    auto *show = child<QPushButton>(w, c.button);
    auto *panel = child(w, c.panel);
    auto *cancel = child<QPushButton>(panel, c.cancel);
    // Where the panel lies once shown.
    press(show);
    ASSERT_TRUE(panel->isVisible());
    press(cancel);
    QList<QWidget *> fields;
    for (auto *e : w->findChildren<QLineEdit *>())
        if (e->isVisible() && e->isEnabled() && (e->focusPolicy() & Qt::TabFocus) && under(e, panel)) fields << e;
    ASSERT_FALSE(fields.isEmpty()) << "no field under the panel";
    // For each field, the focus starts there and the panel is shown by a press that does not move
    // the focus. The focus must then be inside the panel, and after Cancel it must go back.
    for (QWidget *field : fields) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->setFocus(Qt::TabFocusReason);
        press(show);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(panel->isAncestorOf(focus)) << focus->objectName().toStdString();
        PageTest::click(cancel);
        EXPECT_FALSE(panel->isVisible());
        // A null returned means the field the focus came from; otherwise the fixed control named
        // in the case.
        EXPECT_EQ(focusName(), c.returned ? QString::fromLatin1(c.returned) : field->objectName());
    }
}

// Every frame except the assessment summary hands the focus back to the field used before.
INSTANTIATE_TEST_SUITE_P(
    PrintFrames, PanelOverTheFocus,
    ::testing::Values(
        PanelCase{"frmAnnual", [](FocusSeen &t) { return static_cast<PanelOverTheFocus &>(t).open("Annual", "frmAnnual"); },
                  "cmdPrint", "fraPrint", "cmdCancel", nullptr},
        PanelCase{"frmMonthly", [](FocusSeen &t) { return static_cast<PanelOverTheFocus &>(t).open("Monthly", "frmMonthly"); },
                  "cmdPrint", "fraPrint", "cmdCancel", nullptr},
        PanelCase{"frmFortNight",
                  [](FocusSeen &t) { return static_cast<PanelOverTheFocus &>(t).open("Fortnightly", "frmFortNight"); },
                  "cmdPrint", "fraPrint", "cmdCancel", nullptr},
        PanelCase{"frmWeekly", [](FocusSeen &t) { return static_cast<PanelOverTheFocus &>(t).open("Weekly", "frmWeekly"); },
                  "cmdPrint", "fraPrint", "cmdCancel", nullptr},
        PanelCase{"frmDaily", [](FocusSeen &t) { return static_cast<PanelOverTheFocus &>(t).open("Daily", "frmDaily"); },
                  "cmdPrint", "fraPrint", "cmdCancel", nullptr},
        PanelCase{"frmCGTCalcIncome",
                  [](FocusSeen &t) { return static_cast<PanelOverTheFocus &>(t).capitalGainsWithAnAsset(); }, "cmdPrint",
                  "Frame4", "cmdCancel", nullptr},
        // Its Cancel puts the focus on Print.
        PanelCase{"frmSSumm", [](FocusSeen &t) { return static_cast<PanelOverTheFocus &>(t).open("FullAsses", "frmSSumm"); },
                  "cmdPrint", "Frame5", "cmdCancel", "cmdPrint"}),
    [](const ::testing::TestParamInfo<PanelCase> &info) { return std::string(info.param.name); });

// Unlike PanelCase, this names the field in use and finds the Cancel in the window itself.
struct PrintFrameCase {
    const char *item;
    const char *window;
    const char *field;  // the control the user is in when Print is pressed
    const char *print;  // the button that shows the frame
    const char *cancel; // the frame's Cancel
};
std::ostream &operator<<(std::ostream &os, const PrintFrameCase &c) { return os << c.window; }

class PrintFrameCancelFocus : public FocusSeen, public ::testing::WithParamInterface<PrintFrameCase> {};

TEST_P(PrintFrameCancelFocus, GivesTheFocusBackToTheControlUsedBefore)
{
    const PrintFrameCase c = GetParam();
    ChildWindow *w = fromMenu(c.item, c.window);
    ASSERT_NE(w, nullptr);
    auto *field = child(w, c.field);
    field->setFocus(Qt::TabFocusReason);
    press(child<QPushButton>(w, c.print));
    auto *cancel = child<QPushButton>(w, c.cancel);
    // Cancel being visible is the sign that the print frame is up.
    ASSERT_TRUE(cancel->isVisible());
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // The focus must not be left on a control that is hidden under, or by, the frame.
    EXPECT_TRUE(focus->isVisible());
    PageTest::click(cancel);
    EXPECT_FALSE(cancel->isVisible());
    // The named field, not just any field, gets the focus back after Cancel.
    EXPECT_EQ(QApplication::focusWidget(), field) << focusName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Calculators, PrintFrameCancelFocus,
    ::testing::Values(PrintFrameCase{"mnuLoans1", "frmLoans", "numPeriod", "cmdPrint", "cmdPrintCancel"},
                      PrintFrameCase{"mnuLOCap1", "frmLOCap", "sidbEdit13", "cmdPrint", "cmdPrintCancel"},
                      PrintFrameCase{"UnitTrusts", "frmUnitTrusts", "numLumpsum", "cmdPrint", "cmdPrintCancel"}),
    [](const ::testing::TestParamInfo<PrintFrameCase> &info) { return std::string(info.param.window); });

// ---- back to the window the user comes back to ----

TEST_F(FocusSeen, ClosingAPageGivesTheFocusBackToTheControlLastUsedInTheWindowBelow)
{
    ChildWindow *loans = fromMenu("mnuLoans1", "frmLoans");
    ASSERT_NE(loans, nullptr);
    auto *period = child<QWidget>(loans, "numPeriod");
    // A real mouse click makes numPeriod the control last used in Loans before the other pages
    // open over it.
    QTest::mouseClick(period, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), period);

    // Personal Details' OK.
    ChildWindow *personal = fromMenu("Page1", "frmPersDetails");
    ASSERT_NE(personal, nullptr);
    // Each page below is opened over Loans and closed by its own way. After each one, the focus
    // must be back on numPeriod.
    PageTest::click(child<QPushButton>(personal, "cmdOk"));
    ASSERT_EQ(windows().loadedWindow("frmPersDetails"), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), period) << focusName().toStdString();

    // Enter in a field of Income Details presses its OK.
    ChildWindow *income = fromMenu("Page2", "frmIncome");
    ASSERT_NE(income, nullptr);
    auto *interest = child<QWidget>(income, "numInterestInc4201");
    interest->setFocus(Qt::TabFocusReason);
    // Return in a figure field presses the window's OK. The next assertion checks that the window
    // is gone.
    QTest::keyClick(interest, Qt::Key_Return);
    PageTest::settle();
    ASSERT_EQ(windows().loadedWindow("frmIncome"), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), period) << focusName().toStdString();

    // Header & Footer's OK, nothing typed.
    ChildWindow *lines = fromMenu("HeadFoot", "frmHeadFoot");
    ASSERT_NE(lines, nullptr);
    // Nothing is typed, so OK closes the page without any change to commit.
    PageTest::click(child<QPushButton>(lines, "cmdOk"));
    ASSERT_EQ(windows().loadedWindow("frmHeadFoot"), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), period) << focusName().toStdString();
}

struct ComingBack {
    const char *item;
    const char *window;
    const char *left;     // the field the user leaves with Ctrl+Tab
    const char *returned; // where the focus is on coming back
};
std::ostream &operator<<(std::ostream &os, const ComingBack &c) { return os << c.window; }

class CtrlTabAwayAndBack : public FocusSeen, public ::testing::WithParamInterface<ComingBack> {};

// Inflation is opened first, so there is another window for Ctrl+Tab to move to and then come back
// from.
TEST_P(CtrlTabAwayAndBack, ReturnsToTheFieldLeftUnlessTheWindowsActivationSaysOtherwise)
{
    const ComingBack c = GetParam();
    ASSERT_NE(fromMenu("mnuInflaPro1", "frmInflation"), nullptr);
    ChildWindow *w = fromMenu(c.item, c.window);
    ASSERT_NE(w, nullptr);
    QWidget *left = child(w, c.left);
    QTest::mouseClick(left, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), left);
    QTest::keyClick(left, Qt::Key_Tab, Qt::ControlModifier);
    PageTest::settle();
    // The first Ctrl+Tab must have taken the focus out of the window under test.
    ASSERT_FALSE(w->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    PageTest::settle();
    // Compared by name, so a mismatch shows in the failure which control has the focus.
    EXPECT_EQ(focusName(), QString::fromLatin1(c.returned));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, CtrlTabAwayAndBack,
    ::testing::Values(ComingBack{"Page1", "frmPersDetails", "txtFirst2Names", "txtFirst2Names"},
                      ComingBack{"Page3", "frmDeduct", "num4011Donations", "num4011Donations"},
                      ComingBack{"mnuLoans1", "frmLoans", "numIntRate", "numIntRate"},
                      // Its activation puts the focus on the amount invested.
                      ComingBack{"mnuNomEff1", "frmNomEffec", "numPeriod", "numAmount"}),
    [](const ::testing::TestParamInfo<ComingBack> &info) { return std::string(info.param.window); });

// Back in a window, the figure is as the user left it: one selected whole
// (Tab selects it) is replaced by what is typed next, so a digit is not
// refused for want of room after the decimals.
TEST_F(FocusSeen, AFigureLeftSelectedIsSelectedAgainOnComingBack)
{
    // Inflation gives Ctrl+Tab a second window, as in the previous test.
    ASSERT_NE(fromMenu("mnuInflaPro1", "frmInflation"), nullptr);
    ChildWindow *loans = fromMenu("mnuLoans1", "frmLoans");
    ASSERT_NE(loans, nullptr);
    auto *period = child<QLineEdit>(loans, "numPeriod");
    auto *rate = child<QLineEdit>(loans, "numIntRate");
    period->setFocus(Qt::TabFocusReason);
    QTest::keyClick(period, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), rate);
    // Tab into the rate selects its whole text. The rest of the test needs that selection to
    // survive leaving and coming back.
    ASSERT_EQ(rate->selectedText(), rate->text());
    QTest::keyClick(rate, Qt::Key_Tab, Qt::ControlModifier);
    PageTest::settle();
    ASSERT_FALSE(loans->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    PageTest::settle();
    ASSERT_EQ(QApplication::focusWidget(), rate) << focusName().toStdString();
    QTest::keyClicks(rate, "9");
    // Trimmed so any spaces around the figure do not matter. "9" alone shows the old figure was
    // replaced, not appended to.
    EXPECT_EQ(rate->text().trimmed(), "9");
}

TEST_F(FocusSeen, ItemiseOkGivesTheFocusBackToTheItemiseButtonUsed)
{
    ChildWindow *income = fromMenu("Page2", "frmIncome");
    ASSERT_NE(income, nullptr);
    auto *itemise = child<QPushButton>(income, "cmdItemise1");
    itemise->setFocus(Qt::TabFocusReason);
    // Space presses the focused button as the keyboard would, so the button used is the one
    // holding the focus.
    QTest::keyClick(itemise, Qt::Key_Space);
    PageTest::settle();
    ChildWindow *list = windows().loadedWindow("frmItemise");
    ASSERT_NE(list, nullptr);
    // Income Details is disabled while the itemise list is open and is enabled again once it
    // closes. The focus can only return to it after that.
    ASSERT_FALSE(income->isEnabled());
    PageTest::click(child<QPushButton>(list, "cmdOKItemise"));
    PageTest::settle();
    ASSERT_EQ(windows().loadedWindow("frmItemise"), nullptr);
    ASSERT_TRUE(income->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), itemise) << focusName().toStdString();
}

TEST_F(FocusSeen, CapitalGainsItemiseOkGivesTheFocusBackToTheItemiseButtonUsed)
{
    ChildWindow *income = fromMenu("Page2", "frmIncome");
    ASSERT_NE(income, nullptr);
    // This opens Capital Gains from Income Details and adds an asset, as capitalGainsWithAnAsset
    // does.
    PageTest::click(child<QPushButton>(income, "cmdItemise10"));
    ChildWindow *gains = windows().loadedWindow("frmCGTCalcIncome");
    ASSERT_NE(gains, nullptr);
    PageTest::click(child<QPushButton>(gains, "cmdAdd"));
    QTest::keyClicks(QApplication::focusWidget(), "Flat");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    PageTest::settle();
    auto *itemise = child<QPushButton>(gains, "cmdItemise0");
    // The asset's itemise button is asserted enabled once the asset exists, before it is used.
    ASSERT_TRUE(itemise->isEnabled());
    itemise->setFocus(Qt::TabFocusReason);
    QTest::keyClick(itemise, Qt::Key_Space);
    PageTest::settle();
    ChildWindow *list = windows().loadedWindow("frmItemise");
    ASSERT_NE(list, nullptr);
    PageTest::click(child<QPushButton>(list, "cmdOKItemise"));
    PageTest::settle();
    ASSERT_EQ(windows().loadedWindow("frmItemise"), nullptr);
    ASSERT_TRUE(gains->isEnabled());
    // The focus must return to the capital gains itemise button, not to the Income Details button
    // that opened the window.
    EXPECT_EQ(QApplication::focusWidget(), itemise) << focusName().toStdString();
}

} // namespace
} // namespace rz::testing
