/*
 * Checks what the assessment computation hands to its display hooks. DisplayTest installs two
 * hooks in SetUp: one appends every AssessmentDisplay it receives to shown and copies the
 * carried-forward loss at that moment, and one records whether the marginal rate is to be shown.
 * Each test sets inputs on the shared state g, runs CalculateAssessment or ResetAssessment, and
 * reads the last recorded display. Together the tests fix the captions, the estate name format,
 * the worked example's amounts, when the loss is written relative to the display, and that
 * throwing hooks do not abort the computation.
 */
#include "engine_test_support.h"
#include "engine/worked_example.h"

#include <optional>
#include <stdexcept>
#include <vector>

using rz::g;

namespace {

class DisplayTest : public EngineTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so these hooks sit on top of the state it prepares; a test
        // can still install its own hooks afterwards, as AFailingWindowDoesNotStopTheComputation
        // does.
        EngineTest::SetUp();
        rz::SetAssessmentDisplayHooks({
            [this](const rz::AssessmentDisplay &d) {
                shown.push_back(d);
                // Copying gAssLossCFInc inside the hook captures its value at display time, which
                // ExcessDeductionsReachTheLossAfterTheDisplay compares with the final value.
                lossWhenShown = g.gAssLossCFInc;
            },
            [this](bool showMarginalRate) { marginalRateShown = showMarginalRate; },
        });
    }
    // back() needs at least one recorded display, so tests run a computation or assert the size
    // before calling it.
    const rz::AssessmentDisplay &last() const { return shown.back(); }

    std::vector<rz::AssessmentDisplay> shown;
    // Stays empty until the second hook fires, so comparing it with true also checks that the hook
    // was called.
    std::optional<bool> marginalRateShown;
    double lossWhenShown = 0;
};


TEST_F(DisplayTest, EmptyAssessmentHidesTheStatusPanelsAndShowsTheDesignCaption)
{
    Calculations::CalculateAssessment();
    // With no inputs at all, one computation produces exactly one display call.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(last().showEstateName);
    EXPECT_FALSE(last().showAmountDue);
    // The empty assessment still gets the refund wording and a zero amount due, while both status
    // panels stay hidden.
    EXPECT_EQ(last().dueCaption, QStringLiteral("Due to you(allowable)"));
    EXPECT_EQ(last().taxesPaidCaption, QStringLiteral("Taxes paid"));
    EXPECT_EQ(last().marginalRate, 18);
    EXPECT_EQ(last().amountDue, 0);
    EXPECT_EQ(marginalRateShown, true);
}

TEST_F(DisplayTest, WorkedExample)
{
    SetWorkedExampleInputs();
    Calculations::CalculateAssessment();
    const auto &d = last();
    EXPECT_TRUE(d.showEstateName);
    EXPECT_EQ(d.estateName, QStringLiteral("J Smith "));
    EXPECT_TRUE(d.showAmountDue);
    EXPECT_EQ(d.statusDueCaption, QStringLiteral("Due by you  R:"));
    // Trace: the 20000 claimed is cut to 12020, one tenth of the 120200 income; taxable income is
    // 120200 - 12020 = 108180; tax at 18 is 108180 x 0.18 = 19472.40; less 10300 paid leaves
    // 9172.40, which the status bar repeats.
    EXPECT_NEAR(d.statusAmountDue, 9172.40, 1e-9);
    EXPECT_EQ(d.totalIncomeForTax, 120200);
    EXPECT_EQ(d.deductionsClaimed, 20000);
    EXPECT_EQ(d.deductionsAllowed, 12020);
    EXPECT_EQ(d.taxableIncome, 108180);
    EXPECT_NEAR(d.normalTax, 19472.40, 1e-9);
    EXPECT_NEAR(d.taxDue, 19472.40, 1e-9);
    EXPECT_NEAR(d.totalTaxDue, 19472.40, 1e-9);
    EXPECT_EQ(d.taxesPaid, 10300);
    EXPECT_NEAR(d.amountDue, 9172.40, 1e-9);
    EXPECT_EQ(d.dueCaption, QStringLiteral("Due by you"));
    EXPECT_EQ(d.taxesPaidCaption, QStringLiteral("Tax paid")); // 300 below the limit of 720
    EXPECT_EQ(d.marginalRate, 18);
    EXPECT_EQ(marginalRateShown, true);
}

TEST_F(DisplayTest, RefundCaptionsAndNameWithoutInitials)
{
    g.gSurname = QStringLiteral("  Smith ");
    g.gLocIncome = 10000; // tax 1800
    g.gLocTaxPaid = 3034.5; // refund 1234.50
    Calculations::CalculateAssessment();
    // The estate name expected here is a space, the trimmed surname and a trailing space, so "
    // Smith " becomes " Smith "; compare "J Smith " in WorkedExample.
    EXPECT_EQ(last().estateName, QStringLiteral(" Smith "));
    EXPECT_TRUE(last().showAmountDue);
    // A refund switches both captions to the refund wording, and the status caption has " R:"
    // appended.
    EXPECT_EQ(last().statusDueCaption, QStringLiteral("Due to you(allowable) R:"));
    EXPECT_NEAR(last().statusAmountDue, 1234.5, 1e-9);
    EXPECT_EQ(last().dueCaption, QStringLiteral("Due to you(allowable)"));
}

TEST_F(DisplayTest, CreditsAboveTheLimitNameS6quat)
{
    SetWorkedExampleInputs();
    g.gTP6D = 1000; // 1000 above the limit of 720
    Calculations::CalculateAssessment();
    EXPECT_EQ(last().taxesPaidCaption, QStringLiteral("Tax paid (incl. s6quat)"));

    g.gTP6D = 0; // nothing claimed, limit still 720
    Calculations::CalculateAssessment();
    EXPECT_EQ(last().taxesPaidCaption, QStringLiteral("Tax paid"));

    g.gINC4B = 0; // no foreign income and no credits: 0 = 0, the design caption
    Calculations::CalculateAssessment();
    EXPECT_EQ(last().taxesPaidCaption, QStringLiteral("Taxes paid"));
}

TEST_F(DisplayTest, TaxableCapitalGainHidesTheMarginalRate)
{
    g.gTACapGain = 10000;
    Calculations::CalculateAssessment();
    EXPECT_EQ(marginalRateShown, false);
    // The second run shows the flag is worked out again on each computation rather than kept from
    // the first.
    g.gTACapGain = 0;
    Calculations::CalculateAssessment();
    EXPECT_EQ(marginalRateShown, true);
}

TEST_F(DisplayTest, ExcessDeductionsReachTheLossAfterTheDisplay)
{
    g.gLocIncome = 50000;
    g.gODAMT2A = 80000;
    Calculations::CalculateAssessment();
    // 80000 of deductions against 50000 income gives -30000, yet the hook saw 0, so the
    // carried-forward loss is written only after the display is produced.
    EXPECT_EQ(lossWhenShown, 0);
    EXPECT_EQ(g.gAssLossCFInc, -30000);
}

TEST_F(DisplayTest, AFailingWindowDoesNotStopTheComputation)
{
    // Both hooks throw, and the computation must still finish; the loss value checked afterwards
    // proves it got past the display.
    rz::SetAssessmentDisplayHooks({[](const rz::AssessmentDisplay &) { throw std::runtime_error("no window"); },
                                   [](bool) { throw std::runtime_error("no window"); }});
    g.gLocIncome = 50000;
    g.gODAMT2A = 80000;
    EXPECT_NO_THROW(Calculations::CalculateAssessment());
    EXPECT_EQ(g.gAssLossCFInc, -30000);
}

TEST_F(DisplayTest, ResetShowsTheEmptyAssessmentOnce)
{
    SetWorkedExampleInputs();
    Calculations::CalculateAssessment();
    // Clearing the record isolates the displays caused by the reset alone, which must be exactly
    // one, of the empty assessment.
    shown.clear();
    Calculations::ResetAssessment();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(last().showEstateName);
    EXPECT_FALSE(last().showAmountDue);
    EXPECT_EQ(last().taxableIncome, 0);
}

} // namespace
