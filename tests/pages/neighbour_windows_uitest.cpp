// The pages beside the windows they open: the Itemise buttons once an
// itemise editor and a capital-gains window are registered (the list chosen,
// the place, the page disabled), an open editor committed on activation, the
// help window, and where the frame opens a page.
#include "pages/itemise_link.h"
#include "pages/ui/deductions_window.h"
#include "pages/ui/income_window.h"

#include "pages/page_test_support.h"
#include "platform/controls/numeric_edit.h"
#include "platform/ui/twips.h"

#include <QPushButton>
#include <QTabWidget>

using namespace rz;
using namespace rz::testing;

namespace {

class StandInWindow : public ChildWindow {
public:
    StandInWindow() { resize(300, 200); }
};

class NeighbourWindowsTest : public PageTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PageTest::SetUp());
        registry.registerWindow<StandInWindow>(pages::kItemiseWindow);
        registry.registerWindow<StandInWindow>(pages::kCapitalGainsWindow);
    }
    void TearDown() override
    {
        pages::SetItemiseCommit({});
        g.gItemiseOpen = 0;
        PageTest::TearDown();
    }
};

TEST_F(NeighbourWindowsTest, IncomeButtonOpensTheEditorOnItsListBelowThePage)
{
    auto *page = activate<frmIncome>(pages::kIncomeWindow);
    page->moveTwips(600, 300);
    settle();
    ASSERT_TRUE(page->cmdItemise[4]->isEnabled());
    page->SSIndexTab1->setCurrentIndex(1);
    settle();
    click(page->cmdItemise[4]);
    EXPECT_EQ(g.gItemiseMode, "IncomeScreen");
    EXPECT_EQ(g.gItemiseIncomeNo.toInt(), 4);
    ChildWindow *editor = registry.loadedWindow(pages::kItemiseWindow);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), "Itemising of 4218 & 4216 - Foreign Interest/Dividends Income");
    EXPECT_EQ(editor->frameWidget()->pos(), TwipsPoint(page->leftTwips() + 280, page->topTwips() + 400));
    EXPECT_FALSE(page->isEnabled());
}

TEST_F(NeighbourWindowsTest, CapitalGainsButtonOpensTheCalculatorInstead)
{
    auto *page = activate<frmIncome>(pages::kIncomeWindow);
    page->SSIndexTab1->setCurrentIndex(2);
    settle();
    click(page->cmdItemise[10]);
    EXPECT_EQ(g.gItemiseIncomeNo.toInt(), 10);
    EXPECT_NE(registry.loadedWindow(pages::kCapitalGainsWindow), nullptr);
    EXPECT_EQ(registry.loadedWindow(pages::kItemiseWindow), nullptr);
    EXPECT_FALSE(page->isEnabled());
}

TEST_F(NeighbourWindowsTest, DeductionButtonsChooseDonationsOrOtherDeductions)
{
    auto *page = activate<frmDeduct>(pages::kDeductionsWindow);
    click(page->cmdItemiseOtherDed);
    EXPECT_EQ(g.gItemiseMode, "DeductionScreen");
    EXPECT_EQ(g.gItemiseDeductNo.toInt(), 12);
    EXPECT_EQ(registry.loadedWindow(pages::kItemiseWindow)->windowTitle(), "Itemising of 4016 - Other Deductions");
    EXPECT_FALSE(page->isEnabled());

    page->setEnabled(true);
    click(page->cmdItemiseDonations);
    EXPECT_EQ(g.gItemiseDeductNo.toInt(), 8);
    EXPECT_EQ(registry.loadedWindow(pages::kItemiseWindow)->windowTitle(), "Itemising of 4011 - Donations");
}

TEST_F(NeighbourWindowsTest, ActivationCommitsAnOpenEditorBeforeShowingTheFigures)
{
    pages::SetItemiseCommit([] {
        g.gDED3 = 4321;
        g.gDDON = 1;
        g.gItemiseOpen = 0;
    });
    g.gItemiseOpen = 1;
    auto *page = activate<frmDeduct>(pages::kDeductionsWindow);
    EXPECT_EQ(g.gItemiseOpen, 0);
    EXPECT_EQ(page->num4011Donations->value(), 4321);
    EXPECT_TRUE(page->num4011Donations->isReadOnly());
}

TEST_F(NeighbourWindowsTest, IncomeActivationCommitsBeforeTheMarksAndTheComputation)
{
    pages::SetItemiseCommit([] {
        g.gINC4A = 30000;
        g.gIInvIntInc = 1;
        g.gItemiseOpen = 0;
    });
    g.gItemiseOpen = 1;
    auto *page = activate<frmIncome>(pages::kIncomeWindow);
    EXPECT_TRUE(page->numInterestInc4201->isReadOnly());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(g.gTaxableLocInterest, 6200);
}

} // namespace

namespace {

TEST_F(NeighbourWindowsTest, PagesOpenAtTheTopLeftAndKeepTheirPlace)
{
    ChildWindow *page = registry.show(pages::kDeductionsWindow);
    settle();
    EXPECT_EQ(page->frameWidget()->pos(), QPoint(0, 0));
    page->moveTwips(1500, 750);
    registry.show(pages::kDeductionsWindow);
    settle();
    EXPECT_EQ(page->frameWidget()->pos(), TwipsPoint(1500, 750));
}

TEST_F(NeighbourWindowsTest, HelpShowsTheHelpWindowWhenThereIsOne)
{
    auto *page = activate<frmDeduct>(pages::kDeductionsWindow);
    click(page->cmdHelp); // no help window: nothing happens
    registry.registerWindow<StandInWindow>("frmHelpBrowser");
    click(page->cmdHelp);
    ChildWindow *help = registry.loadedWindow("frmHelpBrowser");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
}

} // namespace
