/*
 * Tests the normal-tax table. A parameterised run over amounts at and just past each bracket edge
 * checks the rate, threshold, base, tax on excess and the unrounded total, and that the total is
 * copied to two other outputs. A second test shows a later call replaces every output of an
 * earlier one.
 */
#include "engine_test_support.h"

#include <ostream>

using rz::g;

namespace {

// One table row: the taxable income put in, then the expected bracket rate in percent, its
// threshold, its base and the unrounded total tax.
struct BracketCase {
    double amount;
    int rate;
    double threshold;
    double base;
    double tax;
};
// Only the amount is printed, so each failing instance is labelled by its income.
std::ostream &operator<<(std::ostream &os, const BracketCase &c) { return os << c.amount; }

class TaxTableTest : public EngineTestP<BracketCase> {};

TEST_P(TaxTableTest, GivesTheBracketAndTheUnroundedTax)
{
    const BracketCase c = GetParam();
    g.gTaxableIncome = c.amount;
    Calculations::ComputeNormalTax();
    EXPECT_EQ(g.gTaxBracketRate, c.rate);
    EXPECT_EQ(g.gMarginalRate, c.rate);
    EXPECT_EQ(g.gTaxBracketThreshold, c.threshold);
    EXPECT_EQ(g.gTaxBracketBase, c.base);
    // Tax on excess is the total less the base, e.g. 195851 gives 35253.26 - 35253 = 0.26. The
    // 1e-7 tolerance absorbs floating error in the fractional cents.
    EXPECT_NEAR(g.gTaxOnExcess, c.tax - c.base, 1e-7);
    EXPECT_NEAR(g.gNormalTax, c.tax, 1e-7);
    EXPECT_EQ(g.gTaxBeforeRebates, g.gNormalTax);
    EXPECT_EQ(g.gTaxOnTaxableIncome, g.gNormalTax);
    EXPECT_EQ(g.gTaxableIncome, c.amount); // the input is only read
}

// Tax = base + (amount - threshold) x rate / 100, worked by hand.
INSTANTIATE_TEST_SUITE_P(BracketEdges, TaxTableTest, ::testing::Values(
    BracketCase{0, 18, 0, 0, 0},
    BracketCase{100000, 18, 0, 0, 18000},                          // 100000 x 0.18
    BracketCase{195850, 18, 0, 0, 35253},                          // 195850 x 0.18
    BracketCase{195850.01, 26, 195850, 35253, 35253.0026},         // + 0.01 x 0.26
    BracketCase{195851, 26, 195850, 35253, 35253.26},              // + 1 x 0.26
    BracketCase{305850, 26, 195850, 35253, 63853},                 // + 110000 x 0.26 = 28600
    BracketCase{305851, 31, 305850, 63853, 63853.31},              // + 1 x 0.31
    BracketCase{423300, 31, 305850, 63853, 100262.5},              // + 117450 x 0.31 = 36409.5; 0.50 below 100263
    BracketCase{423300.01, 36, 423300, 100263, 100263.0036},       // + 0.01 x 0.36
    BracketCase{555600, 36, 423300, 100263, 147891},               // + 132300 x 0.36 = 47628
    BracketCase{555601, 39, 555600, 147891, 147891.39},            // + 1 x 0.39
    BracketCase{708310, 39, 555600, 147891, 207447.9},             // + 152710 x 0.39 = 59556.9; 0.10 below 207448
    BracketCase{708310.01, 41, 708310, 207448, 207448.0041},       // + 0.01 x 0.41
    BracketCase{1500000, 41, 708310, 207448, 532040.9},            // + 791690 x 0.41 = 324592.9; 0.10 below 532041
    BracketCase{1500000.01, 45, 1500000, 532041, 532041.0045},     // + 0.01 x 0.45
    BracketCase{2000000, 45, 1500000, 532041, 757041},             // + 500000 x 0.45 = 225000
    BracketCase{-1000, 18, 0, 0, -180}));                          // negative: 18 % of it

TEST_F(EngineTest, TaxTableOverwritesEveryOutputOfAnEarlierCall)
{
    g.gTaxableIncome = 2000000;
    Calculations::ComputeNormalTax();
    // After a top-bracket call, 1000 must bring threshold and base back to 0 and give 1000 x 0.18
    // = 180.
    g.gTaxableIncome = 1000;
    Calculations::ComputeNormalTax();
    EXPECT_EQ(g.gTaxBracketRate, 18);
    EXPECT_EQ(g.gTaxBracketThreshold, 0);
    EXPECT_EQ(g.gTaxBracketBase, 0);
    EXPECT_DOUBLE_EQ(g.gTaxOnExcess, 180);
    EXPECT_DOUBLE_EQ(g.gTaxOnTaxableIncome, 180);
}

} // namespace
