// The itemise editor in the program's frame, end to end: Income Details ->
// Itemise 4201 -> two rows, one amount refused -> OK puts the total on the
// page, locked and ticked; Deductions & Claims -> 4011; and Save or New while
// a list is open store what was typed last.
#include "itemise/ui/itemise_window.h"

#include "capital_gains/ui/cgt_window.h"
#include "platform/controls/date_edit.h"
#include "platform/controls/text_edit.h"

#include "engine/redozozav_engine.h"
#include "itemise/capital_gains_link.h"
#include "itemise/itemise_model.h"
#include "itemise/ui/itemise_grid.h"
#include "itemise/ui/itemise_windows.h"
#include "pages/itemise_link.h"
#include "pages/page_test_support.h"
#include "pages/ui/deductions_window.h"
#include "pages/ui/income_window.h"
#include "pages/ui/personal_details_window.h"
#include "platform/controls/marks.h"
#include "platform/controls/numeric_edit.h"
#include "platform/db/database.h"
#include "records/record_hooks.h"
#include "pages/pages_in_frame_fixture.h"

#include "shell/ui/frm_auto_summary.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

namespace rz::testing {
namespace {

class ItemiseInFrameTest : public PagesInFrameTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PagesInFrameTest::SetUp());
        itemise::RegisterItemiseWindows(windows());
        frame->refreshAvailability();
    }
    void TearDown() override
    {
        if (frame) windows().unloadAll();
        PageTest::settle();
        records::SetRecordHooks({});
        pages::SetItemiseCommit({});
        PagesInFrameTest::TearDown();
    }
    template <class T>
    T *openFromMenu(const char *item, const char *window)
    {
        frame->item(QString::fromLatin1(item))->trigger();
        PageTest::settle();
        return windows().get<T>(QString::fromLatin1(window));
    }
    itemise::frmItemise *editor()
    {
        return qobject_cast<itemise::frmItemise *>(windows().loadedWindow(itemise::kItemiseWindowName));
    }
    static void type(const QString &text)
    {
        for (QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    static void tab()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        PageTest::settle();
    }
    // Clicks a row's header, as the user selects a whole row.
    static void clickRowHeader(itemise::frmItemise *list, int row)
    {
        QHeaderView *header = list->dbgItemise->verticalHeader();
        const QPoint at(header->width() / 2, header->sectionViewportPosition(row) + header->sectionSize(row) / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        PageTest::settle();
    }
    QVariant stored(const QString &sql)
    {
        db::Database d = db::Database::open(g.gMainDbPath);
        return d.scalar(sql);
    }
};

TEST_F(ItemiseInFrameTest, InterestListTotalsOntoTheLockedTickedField)
{
    auto *income = openFromMenu<frmIncome>("Page2", "frmIncome");
    ASSERT_NE(income, nullptr);
    ASSERT_TRUE(income->cmdItemise[1]->isEnabled());
    PageTest::click(income->cmdItemise[1]);
    itemise::frmItemise *list = editor();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), "Itemising of 4201 - Interest Earned");
    EXPECT_FALSE(income->isEnabled());

    type("ABSA savings");
    tab();
    type("12 000");
    tab();
    type("Capitec");
    tab();
    dialogs.answer(MsgAnswer::Ok);
    type("-300");
    tab();
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{"Only a value between R 0 and R 99 999 999 999 can be accepted!"});
    type("3 500");
    PageTest::click(list->cmdOKItemise);

    // 12 000 + 3 500 = 15 500.
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(income->isEnabled());
    EXPECT_EQ(income->numInterestInc4201->value(), 15500);
    EXPECT_TRUE(income->numInterestInc4201->isReadOnly());
    EXPECT_EQ(income->Image1[1]->mark(), Mark::Tick);
    EXPECT_EQ(g.gINC4A, 15500);
    EXPECT_EQ(g.gIInvIntInc, 1);
}

TEST_F(ItemiseInFrameTest, DonationsListOnDeductionsAndClaims)
{
    auto *deduct = openFromMenu<frmDeduct>("Page3", "frmDeduct");
    ASSERT_NE(deduct, nullptr);
    ASSERT_TRUE(deduct->cmdItemiseDonations->isEnabled());
    PageTest::click(deduct->cmdItemiseDonations);
    itemise::frmItemise *list = editor();
    ASSERT_NE(list, nullptr);
    type("SPCA");
    tab();
    type("1250.5"); // 1 250.50 goes to the even rand, 1 250
    PageTest::click(list->cmdOKItemise);
    EXPECT_EQ(g.gDED3, 1250);
    EXPECT_EQ(deduct->num4011Donations->value(), 1250);
    EXPECT_TRUE(deduct->num4011Donations->isReadOnly());
    EXPECT_EQ(deduct->markDonations->mark(), Mark::Tick);
}

TEST_F(ItemiseInFrameTest, SaveWhileAListIsOpenStoresWhatWasTypedLast)
{
    g.gSurname = "Naidoo";
    auto *income = openFromMenu<frmIncome>("Page2", "frmIncome");
    PageTest::click(income->cmdItemise[1]);
    type("FNB");
    tab();
    type("700"); // still in the cell
    frame->item("Save")->trigger();
    PageTest::settle();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(stored("SELECT Count(*) FROM Vadid2020").toInt(), 1);
    EXPECT_EQ(stored("SELECT INC4A FROM Vadid2020 WHERE DCLNO = 1"), 700.0);
    EXPECT_EQ(stored("SELECT Amount FROM InvestInterest WHERE DCLNO = 1 AND Source = 'FNB'"), 700.0);
}

TEST_F(ItemiseInFrameTest, NewWhileAListIsOpenAsksAndSavesTheList)
{
    g.gSurname = "Botha";
    auto *deduct = openFromMenu<frmDeduct>("Page3", "frmDeduct");
    PageTest::click(deduct->cmdItemiseOtherDed);
    type("Estate duty advice");
    tab();
    type("2400");
    g.gDataChanged = 1;
    dialogs.answer(MsgAnswer::Yes);
    frame->item("New")->trigger();
    PageTest::settle();
    EXPECT_EQ(dialogs.messageTitles(), QStringList{"NEW ?"});
    EXPECT_EQ(stored("SELECT ODAMT2A FROM Vadid2020 WHERE DCLNO = 1"), 2400.0);
    EXPECT_EQ(stored("SELECT Amount FROM OtherDed WHERE DCLNO = 1"), 2400.0);
    EXPECT_EQ(g.gItemiseOpen, 0);
}

TEST_F(ItemiseInFrameTest, ARowDeletedWhileBeingTypedIsNeitherWrittenNorCounted)
{
    auto *income = openFromMenu<frmIncome>("Page2", "frmIncome");
    PageTest::click(income->cmdItemise[1]);
    itemise::frmItemise *list = editor();
    ASSERT_NE(list, nullptr);
    type("Keep");
    tab();
    type("1000");
    tab();
    type("Mistake");
    tab();
    type("5000"); // still in the cell
    clickRowHeader(list, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    PageTest::settle();
    ASSERT_EQ(list->model()->storedRowCount(), 1);
    EXPECT_EQ(list->model()->data(list->model()->index(0, 1)).toString(), "Keep");
    EXPECT_EQ(stored("SELECT Count(*) FROM TempInvestInterest").toInt(), 1);
    PageTest::click(list->cmdOKItemise);

    EXPECT_EQ(g.gINC4A, 1000);
    EXPECT_EQ(PageTest::byCaption<NumericEdit>(income, "Local bank interest")->text().trimmed(), "1 000.00");
    EXPECT_EQ(stored("SELECT Count(*) FROM TempInvestInterest").toInt(), 1);

    // Opened again, only Keep is there.
    PageTest::click(income->cmdItemise[1]);
    list = editor();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->storedRowCount(), 1);
    EXPECT_EQ(list->model()->data(list->model()->index(0, 1)).toString(), "Keep");
}

// After OK the page is active again, and its activation works the
// assessment out with the new total: the status bar and the summary panel
// show it at once, without Calculate.
struct ReturnCase {
    const char *name;
    const char *page;      // "Page2" Income Details, "Page3" Deductions & Claims
    int button;            // the page's itemise button
    double localIncome;    // typed on the page before: gLocIncome
    const char *keys;      // typed into the list; "\t" is Tab
    const char *caption;   // the page field that shows the total
    const char *field;     // what it shows
    const char *totalIncome;
    const char *taxable;
    const char *due;
};

class ItemiseReturnTest : public ItemiseInFrameTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ItemiseReturnTest, TheCallingPageIsActiveAgainAndShowsTheNewFigures)
{
    const ReturnCase &c = GetParam();
    Calculations::ResetAssessment();
    g.gLocIncome = c.localIncome;
    frame->placeAndShowSummary();
    auto *panel = windows().get<frmAutoSummary>("frmAutoSummary");
    ASSERT_NE(panel, nullptr);
    const bool income = QLatin1String(c.page) == QLatin1String("Page2");
    ChildWindow *page = income ? static_cast<ChildWindow *>(openFromMenu<frmIncome>(c.page, "frmIncome"))
                               : openFromMenu<frmDeduct>(c.page, "frmDeduct");
    ASSERT_NE(page, nullptr);
    QPushButton *button = income ? qobject_cast<frmIncome *>(page)->cmdItemise[c.button]
                          : c.button == 8 ? qobject_cast<frmDeduct *>(page)->cmdItemiseDonations
                                          : qobject_cast<frmDeduct *>(page)->cmdItemiseOtherDed;
    if (income && c.button != 1 && c.button != 2) {
        qobject_cast<frmIncome *>(page)->SSIndexTab1->setCurrentIndex(1);
        PageTest::settle();
    }
    PageTest::click(button);
    itemise::frmItemise *list = editor();
    ASSERT_NE(list, nullptr);
    for (const QString &part : QString::fromLatin1(c.keys).split('\t')) {
        type(part);
        tab();
    }
    PageTest::click(list->cmdOKItemise);
    ASSERT_EQ(editor(), nullptr);

    EXPECT_EQ(windows().mdiArea()->activeSubWindow(), page->subWindow());
    EXPECT_EQ(PageTest::byCaption<NumericEdit>(page, c.caption)->text().trimmed(), c.field);
    EXPECT_EQ(panel->Label2(0)->text().trimmed(), c.totalIncome);
    EXPECT_EQ(panel->Label2(3)->text().trimmed(), c.taxable);
    EXPECT_EQ(panel->Label3(6)->text().trimmed(), c.due);
    EXPECT_EQ(frame->statusPanel(4)->text().trimmed(), c.due);
}

// Worked by hand (2019/20, no rebates for an estate, 18 % up to 195 850):
// - interest 1 500 + 2 600 + 30 000 = 34 100, less the R23 800 exemption:
//   total income 10 300, tax 18 % = 1 854;
// - local income 50 000 with tax paid 2 000: tax 9 000, due 7 000;
// - donations 20 000 on 100 000: allowed 10 % = 10 000, taxable 90 000,
//   tax 16 200;
// - other deductions 1 200 + 1 800 = 3 000 on 100 000: taxable 97 000,
//   tax 17 460.
INSTANTIATE_TEST_SUITE_P(
    Lists, ItemiseReturnTest,
    ::testing::Values(
        ReturnCase{"Interest4201", "Page2", 1, 0, "Bank A\t1500\tBank B\t2600\tBank C\t30000",
                   "Local bank interest", "34 100.00", "10 300.00", "10 300.00", "1 854.00"},
        ReturnCase{"LocalIncome", "Page2", 2, 0, "\tPension\t50000\t2000", "Local Income", "50 000.00",
                   "50 000.00", "50 000.00", "7 000.00"},
        ReturnCase{"Donations", "Page3", 8, 100000, "SPCA\t20000", "Donations", "20 000.00", "100 000.00",
                   "90 000.00", "16 200.00"},
        ReturnCase{"OtherDeductions", "Page3", 12, 100000, "Advice\t1200\tBooks\t1800", "Other deductions",
                   "3 000.00", "100 000.00", "97 000.00", "17 460.00"}),
    [](const ::testing::TestParamInfo<ReturnCase> &info) { return std::string(info.param.name); });

// The capital-gains calculator with one asset, its acquisition-cost list
// open over it and a row typed.
class CostListOverCalculatorTest : public ItemiseInFrameTest {
protected:
    static void typeDate(DateEdit *edit, const QString &digits)
    {
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, digits);
        tab();
    }
    frmCGTCalcIncome *calculator()
    {
        return qobject_cast<frmCGTCalcIncome *>(windows().loadedWindow(QStringLiteral("frmCGTCalcIncome")));
    }
    frmCGTCalcIncome *openCalculator()
    {
        income = openFromMenu<frmIncome>("Page2", "frmIncome");
        income->SSIndexTab1->setCurrentIndex(2);
        PageTest::settle();
        PageTest::click(income->cmdItemise[10]);
        return calculator();
    }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ItemiseInFrameTest::SetUp());
        Calculations::ResetAssessment();
        g.gSurname = "Pillay";
        frmCGTCalcIncome *w = openCalculator();
        ASSERT_NE(w, nullptr);
        PageTest::click(w->cmdAdd);
        PageTest::typeInto(w->txtDescription, "Holiday flat");
        PageTest::click(w->Option4[3]);
        typeDate(w->dtAquired, "01031990");
        typeDate(w->dtSale, "01062019");
        PageTest::typeInto(PageTest::byCaption(w, "Original purchase price"), "100000");
        PageTest::typeInto(PageTest::byCaption(w, "Selling price"), "1000000");
        PageTest::click(w->cmdItemise[0]);
        ASSERT_NE(editor(), nullptr);
        type("Transfer duty");
        tab();
        type("5000");
        tab();
    }
    // The calculator as the user finds it next: brought to the front, or
    // opened again from Income Details when it was closed.
    frmCGTCalcIncome *calculatorAgain()
    {
        if (frmCGTCalcIncome *w = calculator(); w && w->frameWidget()->isVisible()) {
            windows().mdiArea()->setActiveSubWindow(w->subWindow());
            PageTest::settle();
            return w;
        }
        return openCalculator();
    }
    frmIncome *income = nullptr;
};

// File > Save and Initialise (answered Cancel) commit the open list and
// close the calculator's entry windows or keep them; either way the
// calculator shows the asset with its new cost when the user comes to it,
// also when another window was active at the commit.
enum class LeaveBy { Save, InitialiseThenCancel, SaveFromPersonalDetails };

class CalculatorAfterCommitTest : public CostListOverCalculatorTest, public ::testing::WithParamInterface<LeaveBy> {};

TEST_P(CalculatorAfterCommitTest, ShowsTheAssetWithItsNewCost)
{
    if (GetParam() == LeaveBy::SaveFromPersonalDetails) {
        ASSERT_NE(openFromMenu<frmPersDetails>("Page1", "frmPersDetails"), nullptr);
        ASSERT_NE(editor(), nullptr);
    }
    if (GetParam() == LeaveBy::InitialiseThenCancel) {
        g.gDataChanged = 1;
        dialogs.answer(MsgAnswer::Cancel);
        frame->item("New")->trigger();
        EXPECT_EQ(dialogs.messageTitles(), QStringList{"NEW ?"});
    } else {
        frame->item("Save")->trigger();
    }
    PageTest::settle();
    ASSERT_EQ(editor(), nullptr);

    frmCGTCalcIncome *w = calculatorAgain();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Capital Gains Tax Calculator :  Asset number 1 of 1");
    EXPECT_EQ(w->txtDescription->text(), "Holiday flat");
    // Base cost 100 000 + 5 000; 105 000 + (1 000 000 - 105 000) x 12 / 30
    // = 463 000 deemed, gain 537 000.
    EXPECT_EQ(w->numAcquiCost->text().trimmed(), "5 000");
    EXPECT_EQ(w->numCapGain->text().trimmed(), "537 000");
}

INSTANTIATE_TEST_SUITE_P(Commands, CalculatorAfterCommitTest,
                         ::testing::Values(LeaveBy::Save, LeaveBy::InitialiseThenCancel,
                                           LeaveBy::SaveFromPersonalDetails),
                         [](const ::testing::TestParamInfo<LeaveBy> &info) {
                             switch (info.param) {
                             case LeaveBy::Save: return std::string("Save");
                             case LeaveBy::InitialiseThenCancel: return std::string("InitialiseThenCancel");
                             case LeaveBy::SaveFromPersonalDetails: return std::string("SaveFromPersonalDetails");
                             }
                             return std::string();
                         });

// Income Details stays disabled behind the calculator it opened: when
// Personal Details closes and the focus moves on to the page's frame (as the
// focus chain takes it on a display), the calculator stays the active window
// in front.
TEST_F(ItemiseInFrameTest, ClosingPersonalDetailsLeavesTheCalculatorInFront)
{
    Calculations::ResetAssessment();
    auto *income = openFromMenu<frmIncome>("Page2", "frmIncome");
    income->SSIndexTab1->setCurrentIndex(2);
    PageTest::settle();
    PageTest::click(income->cmdItemise[10]);
    ChildWindow *calculator = windows().loadedWindow(QStringLiteral("frmCGTCalcIncome"));
    ASSERT_NE(calculator, nullptr);
    ASSERT_FALSE(income->isEnabled());

    auto *personal = openFromMenu<frmPersDetails>("Page1", "frmPersDetails");
    ASSERT_NE(personal, nullptr);
    PageTest::typeInto(PageTest::byCaption(personal, "Surname"), "Smith", false);
    PageTest::click(personal->cmdOk);
    ASSERT_EQ(windows().loadedWindow(QStringLiteral("frmPersDetails")), nullptr);
    income->subWindow()->setFocus(Qt::TabFocusReason);
    PageTest::settle();

    QMdiArea *area = windows().mdiArea();
    EXPECT_EQ(area->activeSubWindow(), calculator->subWindow());
    const QList<QMdiSubWindow *> stack = area->subWindowList(QMdiArea::StackingOrder);
    EXPECT_GT(stack.indexOf(calculator->subWindow()), stack.indexOf(income->subWindow()));
    EXPECT_FALSE(income->isEnabled());
}

} // namespace
} // namespace rz::testing
