/*
 * Checks the small routines that derive totals feeding the assessment: net foreign business
 * income, learnership allowances, and the schedule totals that come from routines installed
 * through SetScheduleTotalHooks. Each test writes fields of the shared state g, calls one routine
 * and reads the derived fields.
 */
#include "engine_test_support.h"

using rz::g;

namespace {

TEST_F(EngineTest, NetForeignBusinessIncomeIsProfitsLessLosses)
{
    g.gProfBuss4222 = 1000;
    g.gProfFarm0192 = 200;
    g.gProfOther4228 = 30;
    g.gProfCFC4230 = 4;
    g.gLossBuss4223 = 500;
    g.gLossFarm0193 = 50;
    g.gLossOther4229 = 5;
    rz::UpdateNetForeignBusIncome();
    EXPECT_EQ(g.gNetForeignBusIncome, 679); // 1234 - 555
}

TEST_F(EngineTest, LearnershipAllowancesPerLearnership)
{
    g.gLearnReg4498 = 2;
    g.gLearnComp4499 = 1;
    rz::UpdateLearnershipAllowances();
    EXPECT_EQ(g.gLearnRegAllowance, 40000); // 2 x 20000
    EXPECT_EQ(g.gLearnCompAllowance, 30000); // 1 x 30000
}

TEST_F(EngineTest, BusinessScheduleTotalFeedsTheComputation)
{
    g.gPropLBTCalcedTotal3698 = 500;
    rz::RecalculateBusinessScheduleTotal(); // no schedule installed: the total stands
    EXPECT_EQ(g.gGrossIncome, 500);

    // The first installed routine rewrites the schedule total before the routine copies it into
    // gross income and total income for tax.
    rz::SetScheduleTotalHooks({[] { g.gPropLBTCalcedTotal3698 = 7000; }, {}});
    rz::RecalculateBusinessScheduleTotal();
    EXPECT_EQ(g.gGrossIncome, 7000);
    EXPECT_EQ(g.gTotalIncomeForTax, 7000);
    // Installing an empty set removes the routines again, so later tests run with none installed.
    rz::SetScheduleTotalHooks({});
}

TEST_F(EngineTest, CapitalGainsTotalsRunTheInstalledRoutine)
{
    rz::RecalculateCapitalGainsTotals(); // nothing installed: nothing changes
    EXPECT_EQ(g.gTACapGain, 0);
    // Only the second member, the capital gains routine, is given here; the first is left empty.
    rz::SetScheduleTotalHooks({{}, [] { g.gTACapGain = 1234; }});
    rz::RecalculateCapitalGainsTotals();
    EXPECT_EQ(g.gTACapGain, 1234);
    rz::SetScheduleTotalHooks({});
}

} // namespace
