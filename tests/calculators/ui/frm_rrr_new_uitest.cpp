// The real rate of return window in the real frame: the examples, the
// impossible search told at once, the printout computed fresh.
#include "calculators/real_rate_of_return.h"
#include "calculators/ui/calculator_fixture.h"
#include "calculators/ui/frm_rrr_new.h"
#include "platform/controls/text_edit.h"
#include "shell/file_commands.h"
#include "support/sqlite_rows.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

namespace rz::calculators {
namespace {

class RealRateWindow : public testing::CalculatorTest {
protected:
    frmRRRNEW *openRRR() { return open<frmRRRNEW>("mnuRRR", "frmRRRNEW"); }
};

TEST_F(RealRateWindow, FindsTheRateOfTheExamples)
{
    frmRRRNEW *w = openRRR();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Real Rate of Return");
    QHash<QString, QWidget *> byCaption;
    for (QLabel *label : w->findChildren<QLabel *>())
        if (label->buddy()) byCaption[label->text()] = label->buddy();
    EXPECT_EQ(byCaption.value("Initial lump sum invested"), w->numSingLump);
    EXPECT_EQ(byCaption.value("Proceeds (maturity value)"), w->numMatValue);
    EXPECT_EQ(byCaption.value("Real rate of return (nominal rate)"), w->numRRR);
    EXPECT_EQ(w->numRRR->text().trimmed(), "0.000");
    EXPECT_EQ(w->numTotPremPaid->text().trimmed(), "0.00");

    // 100 a month rising 10 % after a year, 24 months, into 3 000:
    // 12 × 100 + 12 × 110 = 2 520 invested, 480 return, 16.7926 %.
    QTest::keyClicks(w->txtRegMpay[0], "Unit trust");
    type(w->numRegMpay[0], "100");
    type(w->numPayEsc[0], "10");
    type(w->numPeriod, "24");
    type(w->numMatValue, "3000");
    EXPECT_EQ(g.gRrrRegMpayDet1, "Unit trust");
    w->cmdCalculate->click();
    EXPECT_EQ(w->numTotInvMon->text().trimmed(), "2 520.00");
    EXPECT_EQ(w->numTotPremPaid->text().trimmed(), "480.00");
    EXPECT_EQ(w->numRRR->text().trimmed(), "16.793");
    w->grab().save(out("frmRRRNEW.png"));

    // 10 000 into 9 000 over a year: −10.4898, a total return of −1 000.
    type(w->numRegMpay[0], "0");
    type(w->numSingLump, "10000");
    type(w->numPeriod, "12");
    type(w->numMatValue, "9000");
    w->cmdCalculate->click();
    EXPECT_EQ(w->numRRR->text().trimmed(), "-10.490");
    EXPECT_EQ(w->numTotPremPaid->value(), -1000);
}

TEST_F(RealRateWindow, TheLargestProceedsComeBackAsTypedAndTheRangeIsNamedExactly)
{
    frmRRRNEW *w = openRRR();
    ASSERT_TRUE(w);
    type(w->numMatValue, "999999999999.99");
    EXPECT_EQ(w->numMatValue->text().trimmed(), "999 999 999 999.99");
    EXPECT_EQ(g.gRrrNewMaturityValue, 999999999999.99);
    dialogs.answer(MsgAnswer::Ok);
    type(w->numMatValue, "1000000000000");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, "Only a value between 0 and 999 999 999 999.99 can be accepted!");
}

TEST_F(RealRateWindow, AnImpossibleSearchIsToldAtOnce)
{
    frmRRRNEW *w = openRRR();
    ASSERT_TRUE(w);
    type(w->numSingLump, "1000");
    type(w->numPeriod, "0");
    type(w->numMatValue, "2000");
    dialogs.answer(MsgAnswer::Ok);
    QElapsedTimer timer;
    timer.start();
    w->cmdCalculate->click();
    EXPECT_LT(timer.elapsed(), 1000);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, RealRateNoRateMessage());
    EXPECT_EQ(w->numRRR->text().trimmed(), "");
    dialogs.answer(MsgAnswer::Ok);
    w->cmdPrint->click();
    EXPECT_FALSE(w->fraPrint->isVisible());
    EXPECT_TRUE(w->cmdOk->hasFocus());
}

TEST_F(RealRateWindow, PrintsFreshAndNewClearsIt)
{
    frmRRRNEW *w = openRRR();
    ASSERT_TRUE(w);
    w->cmdPrint->click(); // nothing invested: only the focus moves
    EXPECT_FALSE(w->fraPrint->isVisible());
    type(w->numSingLump, "1000");
    type(w->numPeriod, "12");
    type(w->numMatValue, "1120"); // not calculated: Print finds 11.387
    w->cmdPrint->click();
    ASSERT_TRUE(w->fraPrint->isVisible());
    EXPECT_EQ(w->numRRR->text().trimmed(), "11.387");
    w->fraPrint->cmdVR->click();
    ReportControl *control = MainReportControl();
    ASSERT_EQ(control->openPreviews().size(), 1);
    EXPECT_TRUE(control->reportFileName().endsWith("/rrr.rpt"));
    EXPECT_EQ(control->windowTitle(), "Real Rate of Return");
    const auto row = Rows(printDb(), "SELECT SingPremLump, RRR, MatVal, TotPremPaid1 FROM RRR").value(0);
    EXPECT_EQ(row.value(0).toDouble(), 1000);
    EXPECT_NEAR(row.value(1).toDouble(), 11.387, 1e-9);
    EXPECT_EQ(row.value(2).toDouble(), 1120);
    EXPECT_NEAR(row.value(3).toDouble(), 120, 1e-9);
    dialogs.chooseFile(out("rrr.pdf"));
    ASSERT_TRUE(control->openPreviews().last()->exportPdf());
    control->openPreviews().last()->close();

    w->cmdOk->click();
    QApplication::processEvents();
    w = openRRR();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->numSingLump->value(), 1000);
    EXPECT_EQ(w->numRRR->text().trimmed(), "11.387");
    NEWUNLOAD();
    QApplication::processEvents();
    EXPECT_FALSE(windows().isLoaded("frmRRRNEW"));
    w = openRRR();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->numSingLump->value(), 0);
    EXPECT_EQ(w->txtRegMpay[0]->text(), "");
}

} // namespace
} // namespace rz::calculators
