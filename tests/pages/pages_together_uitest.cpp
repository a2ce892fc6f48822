// The three pages used together: the worked example typed into them, its
// result read the way the status bar and the summary panel show it; a new
// assessment; coming back to a page.
#include "pages/ui/deductions_window.h"
#include "pages/ui/income_window.h"
#include "pages/ui/personal_details_window.h"

#include "pages/page_test_support.h"
#include "platform/common/number_format.h"
#include "platform/controls/numeric_edit.h"
#include "platform/controls/text_edit.h"

#include <QPushButton>
#include <QTabWidget>

using namespace rz;
using namespace rz::testing;

namespace {

class PagesTogetherTest : public PageTest {};

TEST_F(PagesTogetherTest, TypedIntoThePagesGivesTheFiguresWorkedByHand)
{
    auto *personal = open<frmPersDetails>(pages::kPersonalDetailsWindow);
    typeInto(byCaption(personal, "Surname"), "Smith");
    typeInto(byCaption(personal, "Initials"), "J");
    click(personal->cmdOk);

    auto *income = open<frmIncome>(pages::kIncomeWindow);
    typeInto(byCaption(income, "Local Income"), "100000");
    typeInto(byCaption(income, "Taxes paid on Local Income"), "10000");
    typeInto(byCaption(income, "Local bank interest"), "40000");
    income->SSIndexTab1->setCurrentIndex(1);
    settle();
    typeInto(byName(income, "Foreign dividends"), "9000");
    typeInto(byName(income, "Foreign tax credit: Foreign dividends"), "300");
    click(income->cmdCalculate);

    auto *deductions = open<frmDeduct>(pages::kDeductionsWindow);
    typeInto(byCaption(deductions, "Donations"), "20000");
    shown.clear();
    click(deductions->cmdCalculate);
    ASSERT_EQ(shown.size(), 1u);

    // By hand: foreign dividends 9000 x 20/45 = 4000; gross income
    // 100000 + 40000 + 4000 = 144000, less exempt interest 23800 = 120200;
    // donations allowed 10 % = 12020; taxable 108180; tax 18 % = 19472.40;
    // s6quat limit 4000 / 108180 x 19472.40 = 720, so the 300 credit stands;
    // taxes paid 10300; payable 9172.40.
    const AssessmentDisplay &d = last();
    EXPECT_EQ(d.totalIncomeForTax, 120200);
    EXPECT_EQ(d.deductionsClaimed, 20000);
    EXPECT_EQ(d.deductionsAllowed, 12020);
    EXPECT_EQ(d.taxableIncome, 108180);
    EXPECT_NEAR(d.normalTax, 19472.40, 1e-6);
    EXPECT_NEAR(d.taxDue, 19472.40, 1e-6);
    EXPECT_NEAR(d.totalTaxDue, 19472.40, 1e-6);
    EXPECT_NEAR(d.taxesPaid, 10300, 1e-6);
    EXPECT_NEAR(d.amountDue, 9172.40, 1e-6);
    EXPECT_EQ(d.marginalRate, 18);

    // As the status bar and the panel write them.
    EXPECT_TRUE(d.showEstateName);
    EXPECT_EQ(d.estateName, "J Smith ");
    EXPECT_TRUE(d.showAmountDue);
    EXPECT_EQ(d.statusDueCaption, "Due by you  R:");
    EXPECT_EQ(FormatMask(d.statusAmountDue, "# ### ##0.00"), "9 172.40");
    EXPECT_EQ(d.dueCaption, "Due by you");
    EXPECT_EQ(d.taxesPaidCaption, "Tax paid");
    EXPECT_EQ(FormatMask(d.totalIncomeForTax, "## ### ### ##0.00").trimmed(), "120 200.00");
    EXPECT_EQ(FormatMask(d.deductionsAllowed, "## ### ### ##0.00").trimmed(), "12 020.00");
    EXPECT_EQ(FormatMask(d.taxableIncome, "## ### ### ##0.00").trimmed(), "108 180.00");
    EXPECT_EQ(FormatMask(d.normalTax, "## ### ### ##0.00").trimmed(), "19 472.40");
    EXPECT_EQ(FormatMask(d.taxesPaid, "## ### ### ##0.00").trimmed(), "10 300.00");
    EXPECT_EQ(FormatMask(d.amountDue, "## ### ### ##0.00").trimmed(), "9 172.40");
    EXPECT_EQ(FormatMask(d.marginalRate / 100, "#0.000%"), "18.000%");

    // Closing the pages computes again with the same result.
    click(deductions->cmdOk);
    EXPECT_NEAR(last().amountDue, 9172.40, 1e-6);
    EXPECT_EQ(g.gDataChanged, 1);
}

} // namespace

namespace {

TEST_F(PagesTogetherTest, NewAssessmentClosesThePagesAndNextShowingIsEmpty)
{
    auto *personal = open<frmPersDetails>(pages::kPersonalDetailsWindow);
    typeInto(personal->txtLastName, "Smith");
    auto *income = open<frmIncome>(pages::kIncomeWindow);
    typeInto(income->numLocIncome, "100000");
    open<frmDeduct>(pages::kDeductionsWindow);

    Calculations::ResetAssessment();
    settle();
    EXPECT_FALSE(IsWindowLoaded(pages::kPersonalDetailsWindow));
    EXPECT_FALSE(IsWindowLoaded(pages::kIncomeWindow));
    EXPECT_FALSE(IsWindowLoaded(pages::kDeductionsWindow));
    EXPECT_EQ(g.gSurname, "");
    EXPECT_EQ(g.gLocIncome, 0);

    personal = open<frmPersDetails>(pages::kPersonalDetailsWindow);
    EXPECT_EQ(personal->txtLastName->text(), "");
    income = open<frmIncome>(pages::kIncomeWindow);
    EXPECT_EQ(income->numLocIncome->value(), 0);
}

TEST_F(PagesTogetherTest, ComingBackToAPageShowsWhatChangedMeanwhile)
{
    auto *income = open<frmIncome>(pages::kIncomeWindow);
    open<frmDeduct>(pages::kDeductionsWindow);
    g.gINC4A = 31000; // as a load or the itemise editor would leave it
    registry.show(pages::kIncomeWindow);
    settle();
    EXPECT_EQ(income->numInterestInc4201->value(), 31000);
    EXPECT_EQ(last().totalIncomeForTax, 31000 - 23800);
}

} // namespace
