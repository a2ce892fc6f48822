// The inflation window in the real frame: typed and calculated, the ceiling,
// the spin buttons with their wraps and beeps, the range messages and the
// printout computed fresh.
#include "calculators/ui/calculator_fixture.h"
#include "calculators/ui/frm_inflation.h"
#include "platform/controls/spin_button.h"
#include "printing/print_target.h"
#include "shell/file_commands.h"
#include "support/drawn_text.h"
#include "support/print_fixture.h"
#include "support/sqlite_rows.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace rz::calculators {
namespace {

class InflationWindow : public testing::CalculatorTest {
protected:
    // Every test opens the window through this helper and checks the result with ASSERT_TRUE, so a
    // null window stops the test before any widget is touched.
    frmInflation *openInflation() { return open<frmInflation>("mnuInflaPro1", "frmInflation"); }
};

TEST_F(InflationWindow, ComputesAndShowsTheCeiling)
{
    frmInflation *w = openInflation();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Inflation");
    // Maps each label's caption to its buddy, so the checks below prove that each caption names
    // the right edit. Labels without a buddy are skipped, and a repeated caption keeps the last
    // buddy found.
    QHash<QString, QWidget *> byCaption;
    for (QLabel *label : w->findChildren<QLabel *>())
        if (label->buddy()) byCaption[label->text()] = label->buddy();
    EXPECT_EQ(byCaption.value("Present cost"), w->numPresCost);
    EXPECT_EQ(byCaption.value("Period"), w->numPeriod);
    EXPECT_EQ(byCaption.value("Inflation rate"), w->numInflaRate);
    EXPECT_EQ(byCaption.value("Future value/cost"), w->numAns1);
    EXPECT_EQ(byCaption.value("Buying power"), w->numAns2);

    // 1000 × 1.05^10 = 1 628.89; 1000 / 1.05^10 = 613.91.
    type(w->numPresCost, "1000");
    type(w->numPeriod, "10");
    type(w->numInflaRate, "5");
    // The edit's value keeps the cents, while its text rounds to whole units with a space between
    // thousands: 1628.89 is shown as "1 629".
    w->cmdCalculate->click();
    EXPECT_NEAR(w->numAns1->value(), 1628.89, 0.005);
    EXPECT_NEAR(w->numAns2->value(), 613.91, 0.005);
    EXPECT_EQ(w->numAns1->text().trimmed(), "1 629");
    w->grab().save(out("frmInflation.png"));

    // 100 000 × 1.4^40 = 70 003 768 xxx: over the ceiling; 0.14 buying power.
    type(w->numPresCost, "100000");
    type(w->numPeriod, "40");
    type(w->numInflaRate, "40");
    w->cmdCalculate->click();
    // Above the ceiling the future cost edit is hidden and Label2 shows in its place. The buying
    // power is still computed: 100 000 / 1.4^40 ≈ 0.14.
    EXPECT_TRUE(w->Label2->isVisible());
    EXPECT_FALSE(w->numAns1->isVisible());
    EXPECT_NEAR(g.gInflaBuyingPower, 0.14, 0.005);
    // With the future cost over the ceiling, Print opens no print frame and only moves the focus
    // to OK.
    w->cmdPrint->click();
    EXPECT_FALSE(w->fraPrint->isVisible());
    EXPECT_TRUE(w->cmdOk->hasFocus());
}

TEST_F(InflationWindow, SpinsWrapAndBeep)
{
    frmInflation *w = openInflation();
    ASSERT_TRUE(w);
    // At period 0 the down button neither wraps nor beeps.
    w->spPeriod->downButton()->click(); // at 0 nothing changes
    EXPECT_EQ(g.gInflaPeriod, 0);
    EXPECT_EQ(dialogs.beeps, 0);
    type(w->numPeriod, "1");
    // From 1 the down button wraps to the top of the range, 40, and beeps. Up from 40 then wraps
    // back to 1 and leaves the focus on OK.
    w->spPeriod->downButton()->click();
    EXPECT_EQ(g.gInflaPeriod, 40);
    EXPECT_EQ(w->numPeriod->value(), 40);
    EXPECT_EQ(dialogs.beeps, 1);
    w->spPeriod->upButton()->click();
    EXPECT_EQ(g.gInflaPeriod, 1);
    EXPECT_TRUE(w->cmdOk->hasFocus());

    // The rate spins wrap too: up from 30 lands on -5 and down from -5 returns to 30. Up from
    // -0.25 stops at 0. Across all the clicks two beeps are counted, one of them the period's wrap
    // above.
    type(w->numInflaRate, "30");
    w->spInflation->upButton()->click();
    EXPECT_EQ(g.gInflaRate, -5);
    w->spInflation->downButton()->click();
    EXPECT_EQ(g.gInflaRate, 30);
    type(w->numInflaRate, "-0.25");
    w->spInflation->upButton()->click();
    EXPECT_EQ(g.gInflaRate, 0);
    EXPECT_EQ(dialogs.beeps, 2);
}

TEST_F(InflationWindow, RangeMessages)
{
    frmInflation *w = openInflation();
    ASSERT_TRUE(w);
    // The answer is queued before typing, because leaving the edit with 41 raises the range
    // message at once.
    dialogs.answer(MsgAnswer::Ok);
    type(w->numInflaRate, "41");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, "The range of the Inflation Rate is between -5% and 40%");
    EXPECT_EQ(dialogs.messages[0].title, "Incorrect Inflation Rate!");
    EXPECT_TRUE(w->numInflaRate->hasFocus());
    // Escape leaves the refused value behind, so the period of 41 never reaches gInflaPeriod,
    // which stays 0.
    QTest::keyClick(w->numInflaRate, Qt::Key_Escape);
    dialogs.answer(MsgAnswer::Ok);
    type(w->numPeriod, "41");
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].text, "The maximum period allowed 40 years");
    EXPECT_EQ(dialogs.messages[1].title, "Incorrect Period!");
    QTest::keyClick(w->numPeriod, Qt::Key_Escape);
    EXPECT_EQ(g.gInflaPeriod, 0);
}

TEST_F(InflationWindow, PrintsFreshFiguresAndNewResets)
{
    frmInflation *w = openInflation();
    ASSERT_TRUE(w);
    type(w->numPresCost, "1000");
    type(w->numPeriod, "1");
    // Print works from the typed figures without a prior Calculate: 1000 × 1.1 = 1100 and 1000 /
    // 1.1 = 909.09.
    type(w->numInflaRate, "10"); // not calculated: Print computes 1 100 / 909.09
    w->cmdPrint->click();
    EXPECT_TRUE(w->fraPrint->isVisible());
    EXPECT_NEAR(w->numAns2->value(), 909.09, 0.005);
    w->fraPrint->cmdVR->click();
    ReportControl *control = MainReportControl();
    ASSERT_EQ(control->openPreviews().size(), 1);
    EXPECT_TRUE(control->reportFileName().endsWith("/Inflatin.rpt"));
    EXPECT_EQ(control->windowTitle(), QString("Inflation") + QString(kPreviewTitleTail));
    // The figures sent to the report land in the Inflation table of the print database, one row
    // per printout.
    const auto row = Rows(printDb(), "SELECT PresCost, Period, InflaRate, Ans1, ANS2 FROM Inflation").value(0);
    EXPECT_EQ(row.value(0).toDouble(), 1000);
    EXPECT_NEAR(row.value(3).toDouble(), 1100, 1e-9);
    EXPECT_NEAR(row.value(4).toDouble(), 909.09, 0.005);
    dialogs.chooseFile(out("Inflatin.pdf"));
    ASSERT_TRUE(control->openPreviews().last()->exportPdf());
    control->openPreviews().last()->close();

    // OK closes the window but keeps its figures for the next opening. NEWUNLOAD unloads the
    // window, and the next opening starts from zero.
    w->cmdOk->click();
    QApplication::processEvents();
    w = openInflation();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->numPresCost->value(), 1000);
    EXPECT_NEAR(w->numAns2->value(), 909.09, 0.005);
    NEWUNLOAD();
    QApplication::processEvents();
    EXPECT_FALSE(windows().isLoaded("frmInflation"));
    w = openInflation();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->numPresCost->value(), 0);
    EXPECT_EQ(w->numAns1->value(), 0);
}

// The buying power has no ceiling: it shows whole however large the inputs
// allow it to be, on screen and on paper; only the future cost above
// 9 999 999 999 says "Amount too large to display" (and is not printed).
struct BuyingPowerCase {
    // Case name, reused as the test name and as the screenshot and PDF file names.
    const char *name;
    const char *presentCost, *period, *rate;
    const char *futureCost; // as shown; nullptr: too large, nothing printed
    const char *buyingPower;
};
// Makes gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const BuyingPowerCase &c, std::ostream *os) { *os << c.name; }

class BuyingPower : public InflationWindow, public ::testing::WithParamInterface<BuyingPowerCase> {};

// Worked by hand: P × 0.95^40 and P / 0.95^40, 0.95^40 = 0.1285121565649…
const BuyingPowerCase kBuyingPowers[] = {
    // 200 000 000 000 / 0.95^40 = 1 556 273 004 403.92; the future cost
    // 25 702 431 313 is over the ceiling.
    {"BeyondTheFutureCostsCeiling", "200000000000", "40", "-5", nullptr, "1 556 273 004 404"},
    // The largest the inputs allow: 999 999 999 999 / 0.95^40 = 7 781 365 022 011.80.
    {"LargestTheInputsAllow", "999999999999", "40", "-5", nullptr, "7 781 365 022 012"},
    // 77 000 000 000 × 0.95^40 = 9 895 436 055.51, within the ceiling, so
    // printed; 77 000 000 000 / 0.95^40 = 599 165 106 695.51.
    {"LargestPrinted", "77000000000", "40", "-5", "9 895 436 056", "599 165 106 696"},
};

TEST_P(BuyingPower, ShowsWholeOnScreenAndPaper)
{
    const BuyingPowerCase &c = GetParam();
    frmInflation *w = openInflation();
    ASSERT_TRUE(w);
    type(w->numPresCost, c.presentCost);
    type(w->numPeriod, c.period);
    type(w->numInflaRate, c.rate);
    w->cmdCalculate->click();
    QApplication::processEvents();
    w->grab().save(out(QString(c.name) + ".png"));
    EXPECT_EQ(w->numAns2->text().trimmed(), c.buyingPower);
    EXPECT_TRUE(w->numAns2->isVisible());
    EXPECT_TRUE(rz::testing::DrawnWhole(w->numAns2));
    // Label2 shows exactly when the future cost is too large, which is the case that has no
    // futureCost text.
    EXPECT_EQ(w->Label2->isVisible(), c.futureCost == nullptr);
    if (c.futureCost) {
        EXPECT_EQ(w->numAns1->text().trimmed(), c.futureCost);
        EXPECT_TRUE(rz::testing::DrawnWhole(w->numAns1));
    }

    w->cmdPrint->click();
    // Print opens the print frame only when the future cost fits under the ceiling. In the other
    // cases the test ends here, with nothing printed.
    ASSERT_EQ(w->fraPrint->isVisible(), c.futureCost != nullptr);
    if (!c.futureCost) return;
    w->fraPrint->cmdVR->click();
    ReportControl *control = MainReportControl();
    ASSERT_EQ(control->openPreviews().size(), 1);
    dialogs.chooseFile(out(QString(c.name) + ".pdf"));
    ASSERT_TRUE(control->openPreviews().last()->exportPdf());
    // Both figures must appear whole in the text taken back out of the exported PDF, not just on
    // screen.
    const QString printed = rz::test::PdfText(out(QString(c.name) + ".pdf"));
    EXPECT_TRUE(printed.contains(c.buyingPower)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(c.futureCost)) << printed.toStdString();
}

// The name generator turns each case's name into its test name, so results read as the case names.
INSTANTIATE_TEST_SUITE_P(UpToTheLargest, BuyingPower, ::testing::ValuesIn(kBuyingPowers),
                         [](const ::testing::TestParamInfo<BuyingPowerCase> &info) { return info.param.name; });

} // namespace
} // namespace rz::calculators
