// The loan buster window in the real frame: both columns of the example,
// the ten-repayment limit, the printout and the entered period kept.
#include "calculators/loan_buster.h"
#include "calculators/ui/calculator_fixture.h"
#include "calculators/ui/frm_loan_buster.h"
#include "shell/file_commands.h"
#include "support/print_fixture.h"
#include "support/sqlite_rows.h"

#include <QLabel>
#include <QPushButton>

namespace rz::calculators {
namespace {

class LoanBusterWindow : public testing::CalculatorTest {
protected:
    void SetUp() override
    {
        // If the base setup fails fatally the test stops before the buster state is touched.
        ASSERT_NO_FATAL_FAILURE(CalculatorTest::SetUp());
        // Resets the shared buster state so a figure left by an earlier test cannot carry into
        // this one.
        LoanBuster() = LoanBusterState();
    }
    frmLoanBuster *openBuster() { return open<frmLoanBuster>("mnuLoanBuster1", "frmLoanBuster"); }
    // The example used throughout: 100 000 over 240 months at 12 % with 500 extra a month.
    void typeExample(frmLoanBuster *w)
    {
        type(w->numPrinAmount, "100000");
        type(w->numPeriod, "240");
        type(w->numIntRate, "12");
        type(w->numXtraPay, "500");
    }
};

TEST_F(LoanBusterWindow, BothColumnsOfTheExample)
{
    frmLoanBuster *w = openBuster();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Loan Buster");
    QHash<QString, QWidget *> byCaption;
    for (QLabel *label : w->findChildren<QLabel *>())
        if (label->buddy()) byCaption[label->text()] = label->buddy();
    EXPECT_EQ(byCaption.value("Principal amount"), w->numPrinAmount);
    EXPECT_EQ(byCaption.value("Extra voluntary payments"), w->numXtraPay);
    // The saving sits in the last slot of the numAns1 array: slots 0 and 1 form the left column,
    // slots 4 to 7 the right.
    EXPECT_EQ(byCaption.value("Total saving"), w->numAns1[7]);

    typeExample(w);
    w->cmdCalculate->click();
    // R = 1 000 / (1 − 1.01^−240) = 1 101.0861; with 500 more: 98 months at
    // 1 605.5061 (worked in the core test).
    EXPECT_EQ(w->numMonRePay->text().trimmed(), "1 101.09");
    // Left column: total interest 164 260.67, and total paid 264 260.67, which is the principal
    // plus that interest.
    EXPECT_EQ(w->numAns1[0]->text().trimmed(), "164 260.67");
    EXPECT_EQ(w->numAns1[1]->text().trimmed(), "264 260.67");
    EXPECT_EQ(w->numAns2->value(), 98);
    EXPECT_EQ(w->numAns1[4]->text().trimmed(), "1 605.51");
    EXPECT_EQ(w->numAns1[5]->text().trimmed(), "57 339.60");
    EXPECT_EQ(w->numAns1[6]->text().trimmed(), "157 339.60");
    // The saving is the difference of the two totals: 264 260.67 − 157 339.60 = 106 921.07. The
    // extra payment is raised to 1 605.51 − 1 101.09 = 504.42.
    EXPECT_EQ(w->numAns1[7]->text().trimmed(), "106 921.07");
    EXPECT_EQ(w->numXtraPay->text().trimmed(), "504.42");
    w->grab().save(out("frmLoanBuster.png"));

    // Above ten repayments: told, and the right column repeats the left.
    dialogs.answer(MsgAnswer::Ok);
    // Ten repayments are 10 × 1 101.0861 = 11 010.861, so 11 010.87 is over the limit. The period
    // stays 240 and the saving 0.
    type(w->numXtraPay, "11010.87");
    w->cmdCalculate->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, BusterOverLimitMessage());
    EXPECT_EQ(w->numAns2->value(), 240);
    EXPECT_EQ(w->numAns1[7]->value(), 0);
}

TEST_F(LoanBusterWindow, PrintsFreshAndKeepsThePeriodThroughNew)
{
    frmLoanBuster *w = openBuster();
    ASSERT_TRUE(w);
    // With no principal, Print opens nothing and only moves the focus to OK.
    w->cmdPrint->click(); // no principal: only the focus moves
    EXPECT_FALSE(w->fraPrint->isVisible());
    EXPECT_TRUE(w->cmdOk->hasFocus());

    typeExample(w); // not calculated: Print computes
    w->cmdPrint->click();
    EXPECT_TRUE(w->fraPrint->isVisible());
    w->fraPrint->cmdVR->click();
    ReportControl *control = MainReportControl();
    ASSERT_EQ(control->openPreviews().size(), 1);
    EXPECT_TRUE(control->reportFileName().endsWith("/LoanBust.rpt"));
    EXPECT_EQ(control->windowTitle(), "Bond Buster");
    // The BondBust row carries the freshly computed figures: the new period of 98 months and the
    // raised extra payment of 504.42.
    const auto row = Rows(printDb(), "SELECT Period, XtraPay, Xper, XTotSavings FROM BondBust").value(0);
    EXPECT_EQ(row.value(0).toInt(), 240);
    EXPECT_NEAR(row.value(1).toDouble(), 504.42, 0.005);
    EXPECT_EQ(row.value(2).toInt(), 98);
    EXPECT_NEAR(row.value(3).toDouble(), 106921.07, 0.01);
    dialogs.chooseFile(out("LoanBust.pdf"));
    ASSERT_TRUE(control->openPreviews().last()->exportPdf());
    control->openPreviews().last()->close();

    // NEWUNLOAD clears the principal and the extra payment but leaves the period at 240. Another
    // calculator is opened in between before the buster is reopened.
    NEWUNLOAD();
    QApplication::processEvents();
    open<QWidget>("mnuLOCap1", "frmLOCap");
    w = openBuster();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->numPeriod->value(), 240); // the entered period survives New
    EXPECT_EQ(w->numPrinAmount->value(), 0);
    EXPECT_EQ(w->numXtraPay->value(), 0);
}

TEST_F(LoanBusterWindow, PrintCarriesWhatTheScreenShowsAtTheLimit)
{
    frmLoanBuster *w = openBuster();
    ASSERT_TRUE(w);
    type(w->numPrinAmount, "100000");
    type(w->numPeriod, "240");
    type(w->numIntRate, "12");
    // 11 010.86 is just under the ten-repayment limit of 11 010.861, so no message is expected.
    type(w->numXtraPay, "11010.86");
    w->cmdCalculate->click();
    // Within ten repayments (11 010.861): 8 months at 13 069.04, the extra
    // payment raised to 11 967.95, saving 159 708.38 (worked in the core
    // test).
    const auto expectShown = [w](const char *when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(w->numAns2->text().trimmed(), "8");
        EXPECT_EQ(w->numAns1[4]->text().trimmed(), "13 069.04");
        EXPECT_EQ(w->numAns1[6]->text().trimmed(), "104 552.29");
        // The saving is 264 260.67 − 104 552.29 = 159 708.38. The extra payment shown is 13 069.04
        // − 1 101.09 = 11 967.95.
        EXPECT_EQ(w->numAns1[7]->text().trimmed(), "159 708.38");
        EXPECT_EQ(w->numXtraPay->text().trimmed(), "11 967.95");
    };
    expectShown("calculated");

    w->cmdPrint->click();
    expectShown("after Print");
    ASSERT_TRUE(w->fraPrint->isVisible());
    w->fraPrint->cmdVR->click();
    const auto row = Rows(printDb(), "SELECT Xper, XMonRep, XTotSavings, XtraPay FROM BondBust").value(0);
    EXPECT_EQ(row.value(0).toInt(), 8);
    EXPECT_NEAR(row.value(1).toDouble(), 13069.04, 0.005);
    EXPECT_NEAR(row.value(2).toDouble(), 159708.38, 0.005);
    EXPECT_NEAR(row.value(3).toDouble(), 11967.95, 0.005);
    ReportControl *control = MainReportControl();
    ASSERT_EQ(control->openPreviews().size(), 1);
    const QString pdf = out("LoanBust-limit.pdf");
    dialogs.chooseFile(pdf);
    ASSERT_TRUE(control->openPreviews().last()->exportPdf());
    const QString text = test::PdfText(pdf).simplified();
    EXPECT_TRUE(text.contains("New period : 8 months")) << text.toStdString();
    EXPECT_TRUE(text.contains("New monthly repayment : 13 069.04 R")) << text.toStdString();
    EXPECT_TRUE(text.contains("Total saving : 159 708.38 R")) << text.toStdString();

    // A second Calculate on what the screen shows keeps the same figures.
    w->cmdCalculate->click();
    expectShown("calculated again");
    EXPECT_EQ(dialogs.messages.size(), 0);
}

} // namespace
} // namespace rz::calculators
