// Inflation, loan buster, loan comparison, daily balance, nominal to
// effective, offshore and real rate of return: each computation checked
// against figures worked by hand.
#include "calculators/calculator_spins.h"
#include "calculators/daily_balance.h"
#include "calculators/inflation.h"
#include "calculators/loan_buster.h"
#include "calculators/loan_comparison.h"
#include "calculators/nominal_effective.h"
#include "calculators/offshore.h"
#include "calculators/real_rate_of_return.h"
#include "engine/assessment_variables.h"
#include "engine/calculations.h"

#include <QDate>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace rz::calculators {
namespace {

class SavingsCalcsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g = AssessmentVariables();
        Calculations::ResetAssessment();
        LoanBuster() = LoanBusterState();
    }
};

// ---- Inflation -------------------------------------------------------------

struct InflationCase {
    double cost, years, rate, future, power;
};

class InflationTest : public SavingsCalcsTest, public ::testing::WithParamInterface<InflationCase> {};

TEST_P(InflationTest, FutureCostAndBuyingPower)
{
    const InflationCase c = GetParam();
    g.gInflaPresCost = c.cost;
    g.gInflaPeriod = c.years;
    g.gInflaRate = c.rate;
    EXPECT_TRUE(CalcInflation());
    EXPECT_NEAR(g.gInflaFutureCost, c.future, 0.005);
    EXPECT_NEAR(g.gInflaBuyingPower, c.power, 0.005);
}

// 1.05^10 = 1.6288946 → 1 628.89; 1000 / 1.6288946 = 613.91.
// 0.95^10 = 0.5987369 → 598.74; 1000 / 0.5987369 = 1 670.18.
// 1000 × 1.1 = 1 100; 1000 / 1.1 = 909.09. 0 years: both the cost.
INSTANTIATE_TEST_SUITE_P(HandWorked, InflationTest,
                         ::testing::Values(InflationCase{1000, 10, 5, 1628.89, 613.91},
                                           InflationCase{1000, 10, -5, 598.74, 1670.18},
                                           InflationCase{1000, 1, 10, 1100, 909.09},
                                           InflationCase{1000, 0, 10, 1000, 1000}));

TEST_F(SavingsCalcsTest, InflationAboveTheCeilingIsNotShownNorPrinted)
{
    // 1.4^40 = 700 037.69; × 100 000 = 70 003 768 xxx > 9 999 999 999;
    // buying power 100 000 / 700 037.69 = 0.1428 → 0.14.
    g.gInflaPresCost = 100000;
    g.gInflaPeriod = 40;
    g.gInflaRate = 40;
    EXPECT_FALSE(CalcInflation());
    EXPECT_GT(g.gInflaFutureCost, kInflationCeiling);
    EXPECT_NEAR(g.gInflaBuyingPower, 0.14, 0.005);
    EXPECT_FALSE(PrintInflation(QStringLiteral("/nonexistent/print.db")).has_value());
}

struct SpinCase {
    const char *name;
    int kind; // 0 inflation period, 1 inflation rate, 2 rate 0..40 step 0.25, 3 rate 0..50
    double from;
    bool up;
    bool changed;
    double to;
    bool beep;
};

class SpinTest : public ::testing::TestWithParam<SpinCase> {};

TEST_P(SpinTest, StepsWrapsAndBeeps)
{
    const SpinCase c = GetParam();
    SpinStep s;
    switch (c.kind) {
    case 0: s = StepInflationPeriod(c.from, c.up); break;
    case 1: s = StepInflationRate(c.from, c.up); break;
    case 2: s = StepPositiveRate(c.from, 0.25, 40, c.up); break;
    default: s = StepPositiveRate(c.from, 0.25, 50, c.up); break;
    }
    EXPECT_EQ(s.changed, c.changed);
    if (c.changed) {
        EXPECT_DOUBLE_EQ(s.value, c.to);
    }
    EXPECT_EQ(s.beep, c.beep);
}

INSTANTIATE_TEST_SUITE_P(
    Wraps, SpinTest,
    ::testing::Values(SpinCase{"PeriodOneDown", 0, 1, false, true, 40, true},
                      SpinCase{"PeriodFortyUp", 0, 40, true, true, 1, false},
                      SpinCase{"PeriodZeroUp", 0, 0, true, false, 0, false},
                      SpinCase{"PeriodZeroDown", 0, 0, false, false, 0, false},
                      SpinCase{"InflaThirtyUp", 1, 30, true, true, -5, false},
                      SpinCase{"InflaMinusFiveDown", 1, -5, false, true, 30, false},
                      SpinCase{"InflaOntoZeroBeeps", 1, -0.25, true, true, 0, true},
                      SpinCase{"InflaTypedThirtyFiveUp", 1, 35, true, true, -5, false},
                      SpinCase{"DayRateUpTo40", 2, 39.75, true, true, 40, false},
                      SpinCase{"DayRate40UpWraps", 2, 40, true, true, 0.25, false},
                      SpinCase{"DayRateQuarterDown", 2, 0.25, false, true, 40, true},
                      SpinCase{"DayRateTenthDownNeverNegative", 2, 0.10, false, true, 40, true},
                      SpinCase{"DayRateZeroNothing", 2, 0, true, false, 0, false},
                      SpinCase{"NomRateQuarterDown", 3, 0.25, false, true, 50, true},
                      SpinCase{"NomRate50Up", 3, 50, true, true, 0.25, false},
                      SpinCase{"NomRateTenthDown", 3, 0.10, false, true, 50, true}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Loan buster -----------------------------------------------------------

void bust(double principal, int months, float rate, double extra)
{
    g.gBustPrincipal = principal;
    g.gBustIntRate = rate;
    g.gBustExtraPayment = extra;
    LoanBuster().enteredPeriod = static_cast<std::int16_t>(months);
}

TEST_F(SavingsCalcsTest, BusterExtraFiveHundredOnAHundredThousand)
{
    // i = 0.01; 1.01^240 = 10.892554; R = 1000 / (1 − 1/10.892554) =
    // 1 101.0861; × 240 = 264 260.67, less 100 000 = 164 260.67.
    // With R + 500 = 1 601.0861 a month the present value passes 100 000
    // between 98 and 99 months (1601.09 × (1 − 1.01^−98) / 0.01 = 1601.09 ×
    // 62.286 = 99 725, short at 98), so 98 months, the repayment raised by
    // cents from 1 601.0861 to the first at which 98 months repay (exact:
    // 1 000 / 0.622862 = 1 605.503): 1 605.5061, shown 1 605.51.
    // 98 × 1 605.5061 = 157 339.60, less 100 000 = 57 339.60; saving
    // 264 260.67 − 157 339.60 = 106 921.07; extra 1 605.5061 − 1 101.0861 =
    // 504.42.
    bust(100000, 240, 12, 500);
    BBCalc();
    const LoanBusterState &s = LoanBuster();
    EXPECT_NEAR(s.monthlyRepayment, 1101.09, 0.005);
    EXPECT_NEAR(s.totalInterest, 164260.67, 0.005);
    EXPECT_NEAR(s.totalRepayments, 264260.67, 0.005);
    EXPECT_EQ(s.newTerm, 98);
    EXPECT_NEAR(s.newRepayment, 1605.51, 0.005);
    EXPECT_NEAR(s.newTotalInterest, 57339.60, 0.01);
    EXPECT_NEAR(s.newTotalRepayments, 157339.60, 0.01);
    EXPECT_NEAR(s.totalSaving, 106921.07, 0.01);
    EXPECT_NEAR(g.gBustExtraPayment, 504.42, 0.005);

    // A second run leaves the raised extra payment where it is.
    BBCalc();
    EXPECT_NEAR(g.gBustExtraPayment, 504.42, 0.005);
    EXPECT_EQ(LoanBuster().newTerm, 98);
}

TEST_F(SavingsCalcsTest, BusterWithoutExtraRepeatsTheLeftColumn)
{
    bust(100000, 240, 12, 0);
    BBCalc();
    const LoanBusterState &s = LoanBuster();
    EXPECT_EQ(s.newTerm, 240);
    EXPECT_DOUBLE_EQ(s.newRepayment, s.monthlyRepayment);
    EXPECT_DOUBLE_EQ(s.newTotalInterest, s.totalInterest);
    EXPECT_DOUBLE_EQ(s.totalSaving, 0);
    EXPECT_EQ(g.gBustExtraPayment, 0);
}

TEST_F(SavingsCalcsTest, BusterTenRepaymentLimitUsesTheUnroundedRepayment)
{
    // 10 × 1 101.0861 = 11 010.861: 11 010.86 is within, 11 010.87 not.
    bust(100000, 240, 12, 11010.86);
    EXPECT_FALSE(BBCalc().overLimit);
    EXPECT_LT(LoanBuster().newTerm, 240);

    bust(100000, 240, 12, 11010.87);
    EXPECT_TRUE(BBCalc().overLimit);
    const LoanBusterState &s = LoanBuster();
    EXPECT_EQ(s.newTerm, 240); // the right column repeats the left, never stale
    EXPECT_DOUBLE_EQ(s.newRepayment, s.monthlyRepayment);
    EXPECT_DOUBLE_EQ(s.totalSaving, 0);
    EXPECT_DOUBLE_EQ(g.gBustExtraPayment, 11010.87);
}

TEST_F(SavingsCalcsTest, BusterAgainFromItsOwnRaisedExtraGivesTheSameFigures)
{
    // 11 010.86 is within ten repayments (11 010.861). R + 11 010.86 =
    // 12 111.9461 a month: 8 months are worth 12 111.95 × 7.651678 = 92 676,
    // 9 months 12 111.95 × 8.566018 = 103 751, so 8 months, the repayment
    // raised by cents to the first at which 8 months repay 100 000 (exact:
    // 100 000 / 7.651678 = 13 069.0292): 13 069.0361. The extra payment
    // becomes 13 069.0361 − 1 101.0861 = 11 967.95, above ten repayments;
    // the saving 264 260.67 − 8 × 13 069.0361 = 159 708.38.
    bust(100000, 240, 12, 11010.86);
    const auto expectEightMonths = [](const char *when) {
        SCOPED_TRACE(when);
        const LoanBusterState &s = LoanBuster();
        EXPECT_EQ(s.newTerm, 8);
        EXPECT_NEAR(s.newRepayment, 13069.0361, 0.0001);
        EXPECT_NEAR(s.newTotalRepayments, 104552.29, 0.005);
        EXPECT_NEAR(s.newTotalInterest, 4552.29, 0.005);
        EXPECT_NEAR(s.totalSaving, 159708.38, 0.005);
        EXPECT_NEAR(g.gBustExtraPayment, 11967.95, 0.005);
    };
    EXPECT_FALSE(BBCalc().overLimit);
    expectEightMonths("first");
    EXPECT_FALSE(BBCalc().overLimit);
    expectEightMonths("again from the raised amount");
    g.gBustExtraPayment = 11967.95; // as the window shows it and stores it back
    EXPECT_FALSE(BBCalc().overLimit);
    expectEightMonths("again from the amount shown");

    // Typed anew, the raised amount is above ten repayments and is told so.
    g.gBustExtraPayment = 11967.96;
    EXPECT_TRUE(BBCalc().overLimit);
    EXPECT_EQ(LoanBuster().newTerm, 240);
    // So is any change of the loan: the next run starts from what is shown.
    bust(100000, 240, 12, 11010.86);
    BBCalc();
    g.gBustPrincipal = 100001;
    EXPECT_TRUE(BBCalc().overLimit);
}

TEST_F(SavingsCalcsTest, BusterOneMonthClearsTheLoan)
{
    // 5 000 over 3 months at 18 %: i = 0.015, R = 75 / (1 − 1 / 1.045678) = 1 716.91; with 4 000 more, one month's
    // 5 716.91 exceeds 5 000 × 1.015 = 5 075.00: 1 month at 5 075.00, the
    // extra payment 5 075 − 1 716.91.
    bust(5000, 3, 18, 4000);
    BBCalc();
    const LoanBusterState &s = LoanBuster();
    EXPECT_NEAR(s.monthlyRepayment, 1716.91, 0.005);
    EXPECT_EQ(s.newTerm, 1);
    EXPECT_NEAR(s.newRepayment, 5075.00, 0.000001);
    EXPECT_NEAR(g.gBustExtraPayment, 5075.00 - s.monthlyRepayment, 0.000001);
    EXPECT_DOUBLE_EQ(g.gBustPrincipal, 5000);
}

TEST_F(SavingsCalcsTest, BusterEnteredPeriodSurvivesTheReset)
{
    bust(100000, 240, 12, 500);
    Calculations::ResetAssessment();
    EXPECT_EQ(LoanBuster().enteredPeriod, 240);
    EXPECT_EQ(g.gBustPrincipal, 0);
    EXPECT_EQ(g.gBustExtraPayment, 0);
}

TEST_F(SavingsCalcsTest, BusterTermSearchIsQuick)
{
    // The slowest search: 600 months, a cent of extra payment.
    bust(99999999.99, 600, 0.001f, 0.01);
    const auto t0 = std::chrono::steady_clock::now();
    BBCalc();
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_LT(ms, 50);
}

// ---- Loan comparison -------------------------------------------------------

TEST_F(SavingsCalcsTest, ComparisonOfFiveHundredThousandAtTenAndAHalf)
{
    // i = 0.105 / 12 = 0.00875; e.g. 60 months: 1.00875^60 = 1.686997,
    // R = 4 375 / (1 − 1/1.686997) = 10 746.95; × 60 = 644 817.01.
    g.gLoanCompBondAmount = 500000;
    g.gLoanCompIntRate = 10.5f;
    CalcLoanComparison();
    const double expected[6][3] = {{10746.95, 144817.01, 644817.01},  {6746.75, 309609.98, 809609.98},
                                   {5526.99, 494859.03, 994859.03},   {4991.90, 698055.86, 1198055.86},
                                   {4720.91, 916272.56, 1416272.56},  {4573.70, 1146530.73, 1646530.73}};
    const char *labels[6] = {" 5 yrs.", " 10 yrs.", " 15 yrs.", " 20 yrs.", " 25 yrs.", " 30 yrs."};
    for (int k = 0; k < 6; ++k) {
        const LoanComparisonTerm &t = LoanComparison().terms[static_cast<std::size_t>(k)];
        EXPECT_EQ(t.months, 60 * (k + 1));
        EXPECT_EQ(t.label, QString::fromLatin1(labels[k]));
        EXPECT_NEAR(t.repayment, expected[k][0], 0.005) << k;
        EXPECT_NEAR(t.interest, expected[k][1], 0.01) << k;
        EXPECT_NEAR(t.total, expected[k][2], 0.01) << k;
    }
    EXPECT_EQ(ComparisonAmountText(1146530.73), QStringLiteral("1 146 530.73 "));
    EXPECT_EQ(ComparisonAmountText(0), QStringLiteral("0.00 "));
}

TEST_F(SavingsCalcsTest, ComparisonAtRateZeroIsNeverNegative)
{
    g.gLoanCompBondAmount = 500000;
    CalcLoanComparison();
    for (const LoanComparisonTerm &t : LoanComparison().terms) {
        EXPECT_EQ(t.repayment, 0);
        EXPECT_EQ(t.interest, 0);
    }
    EXPECT_FALSE(PrintLoanComparison(QStringLiteral("/nonexistent/print.db")).has_value());
}

// ---- Daily balance ---------------------------------------------------------

std::int32_t dayNumber(int y, int m, int d)
{
    return static_cast<std::int32_t>(QDate(1899, 12, 30).daysTo(QDate(y, m, d)));
}

struct DayBalCase {
    const char *name;
    double capital;
    double rate;
    std::int32_t start, end;
    int days;
    double interest;
};

class DayBalTest : public SavingsCalcsTest, public ::testing::WithParamInterface<DayBalCase> {};

TEST_P(DayBalTest, SimpleInterestOnA365DayYear)
{
    const DayBalCase c = GetParam();
    g.gDayBalCapital = static_cast<float>(c.capital);
    g.gDayBalIntRate = static_cast<float>(c.rate);
    g.gDayBalStartDate = c.start;
    g.gDayBalEndDate = c.end;
    CalcDailyBalance();
    EXPECT_EQ(DailyBalance().days, c.days);
    EXPECT_NEAR(DailyBalance().interest, c.interest, 0.005);
}

// 100 000 × 10 % = 10 000 a year: 365 days 10 000.00; 366 days 10 000 ×
// 366 / 365 = 10 027.397. 12 345 678.91 in single precision is 12 345 679:
// × 10 % × 365 / 365 = 1 234 567.9 (single: 1 234 567.875).
INSTANTIATE_TEST_SUITE_P(
    HandWorked, DayBalTest,
    ::testing::Values(DayBalCase{"Year", 100000, 10, dayNumber(2019, 3, 1), dayNumber(2020, 2, 29), 365, 10000.00},
                      DayBalCase{"LeapYear", 100000, 10, dayNumber(2019, 3, 1), dayNumber(2020, 3, 1), 366, 10027.40},
                      DayBalCase{"SameDay", 100000, 10, dayNumber(2019, 3, 1), dayNumber(2019, 3, 1), 0, 0},
                      DayBalCase{"Single", 12345678.91, 10, dayNumber(2019, 3, 1), dayNumber(2020, 2, 29), 365,
                                 1234567.875},
                      DayBalCase{"StartMissing", 100000, 10, kDayBalEmptyEdit, dayNumber(2020, 3, 1), 0, 0},
                      DayBalCase{"EndMissing", 100000, 10, dayNumber(2019, 3, 1), -36522, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SavingsCalcsTest, DayBalCapitalHeldInSinglePrecision)
{
    g.gDayBalCapital = static_cast<float>(12345678.91);
    EXPECT_EQ(static_cast<double>(g.gDayBalCapital), 12345679.0);
}

// ---- Nominal to effective --------------------------------------------------

struct NomCase {
    const char *name;
    double amount, months, rate;
    int periods;
    double interest, periodRate, fitted;
};

class NomTest : public SavingsCalcsTest, public ::testing::WithParamInterface<NomCase> {};

TEST_P(NomTest, InterestAndRateForThePeriod)
{
    const NomCase c = GetParam();
    g.gNomAmount = c.amount;
    g.gNomPeriod = c.months;
    g.gNomRate = c.rate;
    g.gNomCompoundPeriods = VariantInteger(static_cast<std::int16_t>(c.periods));
    ASSERT_TRUE(NomEffCalc());
    EXPECT_NEAR(g.gNomInterestEarned, c.interest, 0.00005);
    EXPECT_NEAR(NominalEffective().periodRate, c.periodRate, 0.00005);
    EXPECT_EQ(g.gNomPeriod, c.fitted);
}

// 1.01^12 = 1.126825 → 126.8250, 126.825 / 12 × 12 / 1000 × 100 = 12.6825.
// (1 + 0.12/365)^365 = 1.1274746; 1.03^4 = 1.1255088; 1.06^2 = 1.1236.
// 6 months semi-annual: 1.06^1 → 60, 60/6 × 12 / 10 = 12. 24 months:
// 1.06^4 = 1.2624770 → 262.4770, / 24 × 12 / 10 = 13.1238. 7 months
// 3-monthly does not fit: 12 months, so 125.5088.
INSTANTIATE_TEST_SUITE_P(
    HandWorked, NomTest,
    ::testing::Values(NomCase{"Monthly", 1000, 12, 12, 12, 126.8250, 12.6825, 12},
                      NomCase{"Daily", 1000, 12, 12, 365, 127.4746, 12.7475, 12},
                      NomCase{"ThreeMonthly", 1000, 12, 12, 4, 125.5088, 12.5509, 12},
                      NomCase{"SemiAnnual", 1000, 12, 12, 2, 123.6000, 12.3600, 12},
                      NomCase{"SixMonthsSemi", 1000, 6, 12, 2, 60.0000, 12.0000, 6},
                      NomCase{"TwoYearsSemi", 1000, 24, 12, 2, 262.4770, 13.1238, 24},
                      NomCase{"SevenFittedTo12", 1000, 7, 12, 4, 125.5088, 12.5509, 12}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SavingsCalcsTest, NominalStoppedByAZeroInputClearsBothResults)
{
    g.gNomAmount = 1000;
    g.gNomPeriod = 12;
    g.gNomRate = 12;
    ASSERT_TRUE(NomEffCalc());
    g.gNomRate = 0;
    EXPECT_FALSE(NomEffCalc());
    EXPECT_EQ(g.gNomInterestEarned, 0);
    EXPECT_EQ(NominalEffective().periodRate, 0);
    EXPECT_FALSE(PrintNominalEffective(QStringLiteral("/nonexistent/print.db")).has_value());
}

TEST_F(SavingsCalcsTest, PeriodFitting)
{
    EXPECT_EQ(FitNomPeriod(7, 4), 12);
    EXPECT_EQ(FitNomPeriod(6, 4), 6);
    EXPECT_EQ(FitNomPeriod(9, 2), 12);
    EXPECT_EQ(FitNomPeriod(7, 12), 7);
    EXPECT_EQ(FitNomPeriod(7, 365), 7);
}

// ---- Offshore --------------------------------------------------------------

struct OffCase {
    const char *name;
    int amount, years;
    double foreignRate, localRate;
    int foreignTax, localTax, change;
    double ofMat, lMat, ofReal, lReal;
};

class OffShoreTest : public SavingsCalcsTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(OffShoreTest, WholeRandResults)
{
    const OffCase c = GetParam();
    g.gOffInvAmount = c.amount;
    g.gOffPeriod = static_cast<std::int16_t>(c.years);
    g.gOffForeignRate = c.foreignRate;
    g.gOffLocalRate = c.localRate;
    g.gOffForeignTaxRate = static_cast<std::int16_t>(c.foreignTax);
    g.gOffLocalTaxRate = static_cast<std::int16_t>(c.localTax);
    g.gOffCurrencyChange = static_cast<std::int16_t>(c.change);
    const OffShoreResult r = CalcOffShore();
    EXPECT_EQ(r.offshoreMaturity, c.ofMat);
    EXPECT_EQ(r.localMaturity, c.lMat);
    EXPECT_EQ(r.offshoreReal, c.ofReal);
    EXPECT_EQ(r.localReal, c.lReal);
}

// 1.05^10 × 100 000 = 162 889.46 → 162 889; local 10 % × 60 % = 6 %:
// 1.06^10 × 100 000 = 179 084.77 → 179 084; real 162 889.46 × 0.95^10 =
// 97 527.6 → 97 527; with −5 %: × 1.05^10 = 265 329.7 → 265 329.
// 50 000 × 1.045^5 = 62 309.1; 9.25 × 0.7 = 6.475 %: × 1.06475^5 =
// 68 423.x; real 62 309.1 × 1.03^5 = 72 233.x. 1000 at 10 % less 25 %
// tax: 1 075 each.
INSTANTIATE_TEST_SUITE_P(
    HandWorked, OffShoreTest,
    ::testing::Values(OffCase{"Ten", 100000, 10, 5, 10, 0, 40, 5, 162889, 179084, 97527, 179084},
                      OffCase{"Stronger", 100000, 10, 5, 10, 0, 40, -5, 162889, 179084, 265329, 179084},
                      OffCase{"Five", 50000, 5, 4.5, 9.25, 0, 30, -3, 62309, 68423, 72233, 68423},
                      OffCase{"One", 1000, 1, 10, 10, 25, 25, 0, 1075, 1075, 1075, 1075},
                      OffCase{"NoYears", 1000, 0, 10, 10, 25, 25, 5, 1000, 1000, 1000, 1000}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Real rate of return ---------------------------------------------------

class RealRateTest : public SavingsCalcsTest {};

TEST_F(RealRateTest, LumpSumOverAYear)
{
    // 1000 × (1 + r/1200)^12 = 1120 → r = 11.3866 %; the first 0.001 step
    // at which the single-precision trial reaches it is 11.3872.
    g.gRrrNewSingleLump = 1000;
    g.gRrrNewPeriod = 12;
    g.gRrrNewMaturityValue = 1120;
    ASSERT_EQ(CalcRealRate(), RealRateOutcome::Found);
    EXPECT_NEAR(RealRate().trialRate, 11.3872, 0.00005);
    EXPECT_NEAR(RealRate().totalReturn, 120, 1e-9);
    EXPECT_EQ(RealRate().totInvMon, 0);
}

TEST_F(RealRateTest, EscalatingInvestment)
{
    // 12 × 100 + 12 × 110 = 2 520 invested; 3 000 − 2 520 = 480 return.
    g.gRrrRegMpay1 = 100;
    g.gRrrPayEsc1 = 10;
    g.gRrrNewPeriod = 24;
    g.gRrrNewMaturityValue = 3000;
    ASSERT_EQ(CalcRealRate(), RealRateOutcome::Found);
    EXPECT_NEAR(RealRate().totInvMon, 2520, 1e-9);
    EXPECT_NEAR(RealRate().totalReturn, 480, 1e-9);
    EXPECT_NEAR(RealRate().trialRate, 16.7926, 0.00005);
}

TEST_F(RealRateTest, LossSearchesFromBelow)
{
    // 10 000 into 9 000: the search starts at −999; −10.4898 (single steps).
    g.gRrrNewSingleLump = 10000;
    g.gRrrNewPeriod = 12;
    g.gRrrNewMaturityValue = 9000;
    ASSERT_EQ(CalcRealRate(), RealRateOutcome::Found);
    EXPECT_NEAR(RealRate().trialRate, -10.4898, 0.00005);
    EXPECT_NEAR(RealRate().totalReturn, -1000, 1e-9); // negative, with its sign
}

TEST_F(RealRateTest, ProceedsEqualToTheLumpSum)
{
    g.gRrrNewSingleLump = 1000;
    g.gRrrNewPeriod = 12;
    g.gRrrNewMaturityValue = 1000;
    ASSERT_EQ(CalcRealRate(), RealRateOutcome::Found);
    EXPECT_NEAR(RealRate().trialRate, 0.001, 0.00005);
}

TEST_F(RealRateTest, NothingInvestedGivesZeros)
{
    g.gRrrRegMinc1 = 500;
    g.gRrrNewPeriod = 12;
    g.gRrrNewMaturityValue = 1000;
    EXPECT_EQ(CalcRealRate(), RealRateOutcome::NothingToCompute);
    EXPECT_EQ(RealRate().trialRate, 0);
    EXPECT_EQ(RealRate().totInvMon, 0);
    EXPECT_EQ(RealRate().totMonIncDrawn, 0);
    EXPECT_EQ(RealRate().totalReturn, 0);
}

struct NoRateCase {
    const char *name;
    double lump, pay, inc, period, proceeds;
};

class RealRateNoRateTest : public SavingsCalcsTest, public ::testing::WithParamInterface<NoRateCase> {};

TEST_P(RealRateNoRateTest, AnswersAtOnce)
{
    const NoRateCase c = GetParam();
    g.gRrrNewSingleLump = c.lump;
    g.gRrrRegMpay1 = c.pay;
    g.gRrrRegMinc1 = c.inc;
    g.gRrrNewPeriod = static_cast<float>(c.period);
    g.gRrrNewMaturityValue = c.proceeds;
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(CalcRealRate(), RealRateOutcome::NoRate);
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_LT(ms, 500);
    EXPECT_EQ(RealRate().trialRate, 0);
    EXPECT_FALSE(PrintRealRate(QStringLiteral("/nonexistent/print.db")).has_value());
}

// A period of 0 keeps the lump sum as it is; incomes taking out all that
// is paid in leave nothing to grow.
INSTANTIATE_TEST_SUITE_P(Impossible, RealRateNoRateTest,
                         ::testing::Values(NoRateCase{"PeriodZero", 1000, 0, 0, 0, 2000},
                                           NoRateCase{"IncomesTakeAll", 0, 100, 100, 24, 1000}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::calculators
