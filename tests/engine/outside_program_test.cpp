// An outside program needs only the one engine header: set inputs, compute,
// read results.
#include "engine/redozozav_engine.h"

#include <gtest/gtest.h>

TEST(OutsideProgram, ComputesFromTheOneHeader)
{
    Calculations::ResetAssessment();
    rz::g.gLocIncome = 300000;
    rz::g.gLocTaxPaid = 60000;
    Calculations::CalculateAssessment();
    // 35253 + (300000 - 195850) x 0.26 = 35253 + 27079 = 62332; 62332 - 60000 payable
    EXPECT_DOUBLE_EQ(rz::g.gTaxDue, 62332);
    EXPECT_DOUBLE_EQ(rz::g.gAmountDue, 2332);
    EXPECT_EQ(rz::g.gMarginalRate, 26);
    Calculations::ResetAssessment();
}

TEST(OutsideProgram, BeforeTheFirstResetEverythingIsTheZeroOfItsType)
{
    const rz::AssessmentVariables fresh;
    EXPECT_EQ(fresh.gRolatyRingFenceYesNo, 0);
    EXPECT_EQ(fresh.gLoadedDCLNO, 0);
    EXPECT_FALSE(fresh.gDateOfDeath.isValid()); // Empty, not 0
    EXPECT_FALSE(fresh.gNomCompoundPeriods.isValid());
    EXPECT_TRUE(fresh.gLoanCalcMode.isEmpty());
    EXPECT_TRUE(fresh.gPropRentIncome.empty());
    EXPECT_EQ(fresh.gCGTAsset.size(), 1u); // the scratch asset
    EXPECT_EQ(fresh.gCGTCapGainCalc.size(), 1u);
    EXPECT_TRUE(fresh.gCGTItemiseAcqCost.Elements().empty());
}
