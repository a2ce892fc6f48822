// The savings calculators' printouts: each computes afresh from the inputs
// and writes its one row, read back here from the print database.
#include "calculators/daily_balance.h"
#include "calculators/inflation.h"
#include "calculators/loan_buster.h"
#include "calculators/loan_comparison.h"
#include "calculators/nominal_effective.h"
#include "calculators/offshore.h"
#include "calculators/real_rate_of_return.h"
#include "engine/assessment_variables.h"
#include "engine/calculations.h"
#include "support/print_fixture.h"
#include "support/sqlite_rows.h"

#include <QDate>

#include <gtest/gtest.h>

namespace rz::calculators {
namespace {

class SavingsPrintoutsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g = AssessmentVariables();
        Calculations::ResetAssessment();
        LoanBuster() = LoanBusterState();
    }
    QVariantList row(const char *sql) const
    {
        const auto rows = Rows(folder.printDb(), sql);
        return rows.size() == 1 ? rows[0] : QVariantList();
    }
    test::PrintFolder folder;
};

TEST_F(SavingsPrintoutsTest, InflationComputesBeforeItWrites)
{
    g.gInflaPresCost = 1000;
    g.gInflaPeriod = 10;
    g.gInflaRate = 5; // never calculated: Print computes 1 628.89 / 613.91
    const auto p = PrintInflation(folder.printDb());
    ASSERT_TRUE(p && p->ok());
    EXPECT_EQ(p->templateLiteral, "\\Inflatin.rpt");
    const QVariantList r = row("SELECT PresCost, Period, InflaRate, Ans1, ANS2 FROM Inflation");
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(r[0].toDouble(), 1000);
    EXPECT_NEAR(r[3].toDouble(), 1628.89, 0.005);
    EXPECT_NEAR(r[4].toDouble(), 613.91, 0.005);
}

TEST_F(SavingsPrintoutsTest, BusterRowAndTitle)
{
    g.gBustPrincipal = 100000;
    g.gBustIntRate = 12;
    g.gBustExtraPayment = 500;
    LoanBuster().enteredPeriod = 240;
    const auto p = PrintLoanBuster(folder.printDb());
    ASSERT_TRUE(p && p->ok());
    EXPECT_EQ(p->title, "Bond Buster");
    const QVariantList r = row("SELECT PAmt, Period, IntRate, MonRep, XtraPay, Xper, XMonRep, XTotSavings FROM BondBust");
    ASSERT_EQ(r.size(), 8);
    EXPECT_EQ(r[1].toInt(), 240);
    EXPECT_NEAR(r[3].toDouble(), 1101.09, 0.005);
    EXPECT_NEAR(r[4].toDouble(), 504.42, 0.005);
    EXPECT_EQ(r[5].toInt(), 98);
    EXPECT_NEAR(r[7].toDouble(), 106921.07, 0.01);
    g.gBustPrincipal = 0;
    EXPECT_FALSE(PrintLoanBuster(folder.printDb()).has_value());
}

TEST_F(SavingsPrintoutsTest, BusterPrintsWhatItsComputationShowed)
{
    // The extra payment of 11 010.86 is raised to 11 967.95 by the
    // computation (worked in savings_calcs_test): the printout's own run
    // starts again from 11 010.86, not from the raised amount.
    g.gBustPrincipal = 100000;
    g.gBustIntRate = 12;
    g.gBustExtraPayment = 11010.86;
    LoanBuster().enteredPeriod = 240;
    BBCalc();
    const auto p = PrintLoanBuster(folder.printDb());
    ASSERT_TRUE(p && p->ok());
    const QVariantList r = row("SELECT Period, XtraPay, Xper, XMonRep, XTotRep, XTotSavings FROM BondBust");
    ASSERT_EQ(r.size(), 6);
    EXPECT_EQ(r[0].toInt(), 240);
    EXPECT_NEAR(r[1].toDouble(), 11967.95, 0.005);
    EXPECT_EQ(r[2].toInt(), 8);
    EXPECT_NEAR(r[3].toDouble(), 13069.04, 0.005);
    EXPECT_NEAR(r[4].toDouble(), 104552.29, 0.005);
    EXPECT_NEAR(r[5].toDouble(), 159708.38, 0.005);
}

TEST_F(SavingsPrintoutsTest, ComparisonRow)
{
    g.gLoanCompBondAmount = 500000;
    g.gLoanCompIntRate = 10.5f;
    const auto p = PrintLoanComparison(folder.printDb());
    ASSERT_TRUE(p && p->ok());
    EXPECT_EQ(p->title, "Bond Analysis");
    const QVariantList r = row("SELECT MonRep1, Total1, MonRep6, IntPaid6 FROM BondComp");
    ASSERT_EQ(r.size(), 4);
    EXPECT_NEAR(r[0].toDouble(), 10746.95, 0.005);
    EXPECT_NEAR(r[1].toDouble(), 644817.01, 0.01);
    EXPECT_NEAR(r[2].toDouble(), 4573.70, 0.005);
    EXPECT_NEAR(r[3].toDouble(), 1146530.73, 0.01);
}

TEST_F(SavingsPrintoutsTest, DailyBalanceRowWithItsTitle)
{
    g.gDayBalCapital = 100000;
    g.gDayBalIntRate = 10;
    g.gDayBalStartDate = static_cast<std::int32_t>(QDate(1899, 12, 30).daysTo(QDate(2019, 3, 1)));
    g.gDayBalEndDate = static_cast<std::int32_t>(QDate(1899, 12, 30).daysTo(QDate(2020, 3, 1)));
    const auto p = PrintDailyBalance(folder.printDb());
    ASSERT_TRUE(p && p->ok());
    EXPECT_TRUE(p->title.startsWith("Daily Balance - To export"));
    const QVariantList r = row("SELECT CapAmount, StartDate, EndDate, ANS1, ANS2 FROM DailyBal");
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(r[1].toInt(), 43525);
    EXPECT_NEAR(r[3].toDouble(), 10027.40, 0.005);
    EXPECT_EQ(r[4].toInt(), 366);
    g.gDayBalEndDate = g.gDayBalStartDate;
    EXPECT_FALSE(PrintDailyBalance(folder.printDb()).has_value());
}

TEST_F(SavingsPrintoutsTest, NominalRowWithTheCompoundingText)
{
    g.gNomAmount = 1000;
    g.gNomPeriod = 7;
    g.gNomRate = 12;
    g.gNomCompoundPeriods = VariantInteger(4);
    const auto p = PrintNominalEffective(folder.printDb());
    ASSERT_TRUE(p && p->ok());
    EXPECT_EQ(p->title, "Nominal/Effective");
    const QVariantList r = row("SELECT Period, EffRate, IntEarned, ActualIntText3 FROM NomEffect");
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[0].toDouble(), 12); // fitted
    EXPECT_NEAR(r[1].toDouble(), 12.5509, 0.00005);
    EXPECT_NEAR(r[2].toDouble(), 125.5088, 0.00005);
    EXPECT_EQ(r[3].toString(), "3-monthly.");
}

TEST_F(SavingsPrintoutsTest, OffShoreRow)
{
    g.gOffInvAmount = 100000;
    g.gOffPeriod = 10;
    g.gOffForeignRate = 5;
    g.gOffLocalRate = 10;
    g.gOffLocalTaxRate = 40;
    g.gOffCurrencyChange = 5;
    const auto p = PrintOffShore(folder.printDb());
    ASSERT_TRUE(p && p->ok());
    const QVariantList r = row("SELECT InvAmount, OSMatVal, LMatVal, OSRealMatVal, LRealMatVal FROM OffShore");
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(r[1].toDouble(), 162889);
    EXPECT_EQ(r[2].toDouble(), 179084);
    EXPECT_EQ(r[3].toDouble(), 97527);
    EXPECT_EQ(r[4].toDouble(), 179084);
}

TEST_F(SavingsPrintoutsTest, RealRateRowOfThirtySevenColumns)
{
    g.gRrrRegMpay1 = 100;
    g.gRrrPayEsc1 = 10;
    g.gRrrRegMpayDet1 = "Unit trust";
    g.gRrrNewPeriod = 24;
    g.gRrrNewMaturityValue = 3000;
    const auto p = PrintRealRate(folder.printDb());
    ASSERT_TRUE(p && p->ok());
    EXPECT_EQ(p->title, "Real Rate of Return");
    EXPECT_EQ(RrrRow().size(), 37);
    const QVariantList r = row("SELECT RRR, TotPremPaid, RegMpayDet1, TotInvMon, TotPremPaid1 FROM RRR");
    ASSERT_EQ(r.size(), 5);
    EXPECT_NEAR(r[0].toDouble(), 16.793, 1e-9);
    EXPECT_NEAR(r[1].toDouble(), 2520, 1e-9);
    EXPECT_EQ(r[2].toString(), "Unit trust");
    EXPECT_NEAR(r[3].toDouble(), 2520, 1e-9);
    EXPECT_NEAR(r[4].toDouble(), 480, 1e-9);
}

} // namespace
} // namespace rz::calculators
