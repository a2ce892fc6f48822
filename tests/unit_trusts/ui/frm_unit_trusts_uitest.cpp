// The unit-trust window in the real frame: both tabs typed into and
// calculated, the default rates saved and read back, the schedules, graphs
// and printouts.
#include "calculators/ui/amort_grid.h"
#include "calculators/ui/calculator_fixture.h"
#include "calculators/ui/frm_graph.h"
#include "engine/schema/make_new_db.h"
#include "platform/common/number_format.h"
#include "platform/controls/whole_cell_delegate.h"
#include "printing/print_target.h"
#include "support/drawn_text.h"
#include "support/print_fixture.h"
#include "support/sqlite_rows.h"
#include "unit_trusts/ui/frm_unit_trusts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

namespace rz::unit_trusts {
namespace {

class UnitTrustsWindowBase : public calculators::testing::CalculatorTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CalculatorTest::SetUp());
        for (const char *name : {"UT.rpt", "UTA.rpt", "IncFromshares.rpt"})
            ASSERT_TRUE(QFile::copy(QDir(REDOZOZAV_PROGRAM_DIR).filePath(name), dir.filePath(name))) << name;
        g.gSettingsDbPath = dir.filePath("SETTINGS.Mdb");
        ASSERT_EQ(MAKESETUPUT(g.gSettingsDbPath), 0);
    }
    frmUnitTrusts *openUT()
    {
        auto *w = open<frmUnitTrusts>("UnitTrusts", "frmUnitTrusts");
        if (w) w->grab(); // lay the tabs out as on screen
        return w;
    }
    void incomeTab(frmUnitTrusts *w)
    {
        w->SSIndexTab1->setCurrentIndex(1);
        QApplication::processEvents();
    }
    // Annual 1 200 and monthly 100 for 13 months at 12 %, 10 % escalation;
    // fees 5 % up front, 1 % management, 2 % distribution, 0.6 % trail.
    void thirteenMonths(frmUnitTrusts *w)
    {
        w->cmdDefault->click();
        type(w->numUTComm, "5");
        type(w->numUTDiv, "2");
        type(w->numUTAMFee, "1");
        type(w->numUTAComPortVal, "0.6");
        w->cmdOKDefault->click();
        type(w->numAnnPay, "1200");
        type(w->numMonPay, "100");
        type(w->numTerm, "13");
        type(w->numIntRate, "12");
        type(w->numPremEsc, "10");
        w->cmdCalculate->click();
    }
    void incomeExample(frmUnitTrusts *w)
    {
        incomeTab(w);
        type(w->numInvestAmount, "100000");
        type(w->numGrowthRate, "10");
        type(w->numInitPercRequire, "5000");
        w->cmdCalculateIncSh->click();
    }
};

using UnitTrustsWindow = UnitTrustsWindowBase;

TEST_F(UnitTrustsWindow, EveryInputIsTheBuddyOfItsCaption)
{
    EXPECT_TRUE(frame->item("UnitTrusts")->isEnabled());
    frmUnitTrusts *w = openUT();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Unit Trusts");
    EXPECT_EQ(w->SSIndexTab1->tabText(0), "Unit Trust Investment");
    EXPECT_EQ(w->SSIndexTab1->tabText(1), "Income from shares/units capital");
    QHash<QString, QWidget *> byCaption;
    for (QLabel *label : w->findChildren<QLabel *>())
        if (label->buddy()) byCaption[label->text()] = label->buddy();
    const std::pair<const char *, NumericEdit *> expected[] = {
        {"Single investment", w->numLumpsum},
        {"Regular annual investment ", w->numAnnPay},
        {"Regular monthly investment", w->numMonPay},
        {"Term of investment", w->numTerm},
        {"Growth rate", w->numIntRate},
        {"Investment escalation", w->numPremEsc},
        {"Total investment made", w->numAns1},
        {"EMV - capital growth only", w->numAns2},
        {"EMV - with distributions reinvested", w->numAns3},
        {"Investment amount", w->numInvestAmount},
        {"Growth on investment capital (effective rate)", w->numGrowthRate},
        {"Initial monthly income required", w->numInitPercRequire},
        {"Escalate monthly income at", w->numAnnIncEsca},
        {"Effective tax rate on profit from disposals", w->numEffTaxRate},
        {"Up-front fees", w->numUTComm},
        {"Initial fees", w->numInitCom},
        {"Initial admin fees", w->numInitAdminFee},
    };
    for (const auto &[caption, edit] : expected) {
        EXPECT_EQ(byCaption.value(caption), edit) << caption;
        EXPECT_EQ(edit->accessibleName(), QString(caption).simplified()) << caption;
    }
    EXPECT_EQ(w->numEMVReDivs->accessibleName(), "EMV - with distributions reinvested");
    w->grab().save(out("frmUnitTrusts.png"));
    w->cmdDefault->click();
    EXPECT_TRUE(w->fraDefaults->isVisible());
    w->grab().save(out("frmUnitTrusts-defaults.png"));
    w->cmdOKDefault->click();
    EXPECT_FALSE(w->fraDefaults->isVisible());
    incomeTab(w);
    w->cmdHelpTaxRates->click();
    EXPECT_TRUE(w->fraHelpTax->isVisible());
    w->grab().save(out("frmUnitTrusts-helptax.png"));
    w->cmdOKHelpTax->click();
    w->cmdDefaultRatesIncSh->click();
    w->grab().save(out("frmUnitTrusts-defaults-income.png"));
    w->cmdOKDefaultIncSh->click();
    for (QPushButton *b : w->findChildren<QPushButton *>()) EXPECT_FALSE(b->accessibleName().isEmpty()) << b->objectName().toStdString();
}

TEST_F(UnitTrustsWindow, TwelveMonthsAtTwelvePercentShows1127)
{
    frmUnitTrusts *w = openUT();
    ASSERT_TRUE(w);
    type(w->numLumpsum, "1000");
    type(w->numTerm, "12");
    type(w->numIntRate, "12");
    EXPECT_EQ(w->numAns3->value(), 0); // typing computes nothing
    w->cmdCalculate->click();
    // 1 000 × 1.01^12 = 1 126.83, shown whole.
    EXPECT_NEAR(w->numAns2->value(), 1126.825, 0.005);
    EXPECT_EQ(w->numAns3->text().trimmed(), "1 127");
    EXPECT_EQ(w->numAns1->value(), 1000);
    EXPECT_NEAR(w->LastEMVReinvested, 1126.825, 0.005);
    // Escalation is cleared without regular investments.
    type(w->numPremEsc, "7");
    w->cmdCalculate->click();
    EXPECT_EQ(w->numPremEsc->value(), 0);
    EXPECT_EQ(g.gUTInvestEscalation, 0);
    // The second tab mirrors the reinvested value.
    EXPECT_FALSE(w->numEMVReDivs->isHidden());
    EXPECT_NEAR(w->numEMVReDivs->value(), 1126.825, 0.005);
    // A growth of 0: all 0, the grid only moves the focus.
    type(w->numIntRate, "0");
    w->cmdCalculate->click();
    EXPECT_EQ(w->numAns3->value(), 0);
    EXPECT_TRUE(w->numEMVReDivs->isHidden());
    w->cmdAmort->click();
    EXPECT_FALSE(w->fraGrid->isVisible());
    EXPECT_TRUE(w->numLumpsum->hasFocus());
}

TEST_F(UnitTrustsWindow, AProjectionThatOverflowsShowsSoNeverZero)
{
    frmUnitTrusts *w = openUT();
    ASSERT_TRUE(w);
    type(w->numLumpsum, "1000");
    type(w->numTerm, "480");
    type(w->numIntRate, "999999999999");
    w->cmdCalculate->click();
    // 1 000 grown by 833 333 333 times a month runs past the largest double.
    EXPECT_EQ(w->numAns1->text().trimmed(), "1 000");
    EXPECT_EQ(w->numAns2->text().trimmed(), kOverflowText);
    EXPECT_EQ(w->numAns3->text().trimmed(), kOverflowText);
}

TEST_F(UnitTrustsWindow, ThirteenMonthsScheduleGraphAndPrintout)
{
    frmUnitTrusts *w = openUT();
    ASSERT_TRUE(w);
    thirteenMonths(w);
    EXPECT_NEAR(g.gUTEMVCapGrowth, 3859.67, 0.005);
    EXPECT_NEAR(g.gUTEMVReinvested, 3909.43, 0.005);
    EXPECT_EQ(w->numAns1->value(), 3830);
    // The rates were saved with OK.
    auto rates = Rows(g.gSettingsDbPath, "SELECT UTCOM, UTDiv, UTAMFee, UTAComPortVal FROM UnitTrusts");
    ASSERT_EQ(rates.size(), 1);
    EXPECT_EQ(rates[0][3].toDouble(), 0.6);

    w->cmdAmort->click();
    ASSERT_TRUE(w->fraGrid->isVisible());
    QTableWidget *grid = w->fraGrid->grdPayments;
    EXPECT_EQ(grid->rowCount(), 13);
    EXPECT_EQ(grid->item(12, 0)->text().trimmed(), "13");
    EXPECT_EQ(grid->item(12, 3)->text().trimmed(), "3 909.43");
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    w->grab().save(out("frmUnitTrusts-schedule.png"));
    w->fraGrid->cmdGridClose->click();
    EXPECT_FALSE(w->fraGrid->isVisible());

    w->cmdGraph->click();
    QApplication::processEvents();
    auto *graph = qobject_cast<calculators::frmGraph *>(windows().loadedWindow("frmGraph"));
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->pointCount(), 13);
    EXPECT_EQ(g.gAmortPointCount, 13);
    EXPECT_EQ(graph->timeAxisTitle(), "TERM OF INVESTMENT (months)");
    EXPECT_EQ(graph->illustration(), "Illustration of a Unit Trust/Mutual Fund type");
    // The yearly trail of the graph: 3 908.02 at index 12.
    EXPECT_NEAR(graph->series(2)[12], 3908.02, 0.005);
    EXPECT_NEAR(graph->series(0)[0], 1300, 1e-9);
    graph->grab().save(out("frmGraph-unittrust.png"));
    // The window's projection is untouched by the graph.
    EXPECT_NEAR(g.gUTEMVReinvested, 3909.43, 0.005);
    EXPECT_NEAR(w->LastEMVReinvested, 3909.43, 0.005);

    w->activateWindow();
    w->cmdPrint->click();
    ASSERT_TRUE(w->fraPrint->isVisible());
    w->chkIncComms->click();
    w->chkIncAmort->click();
    EXPECT_EQ(w->PrintWithAmort, 1);
    w->fraPrint->cmdVR->click();
    EXPECT_FALSE(w->fraPrint->isVisible());
    ReportControl *control = MainReportControl();
    ASSERT_EQ(control->openPreviews().size(), 1);
    EXPECT_TRUE(control->reportFileName().endsWith("/UTA.rpt"));
    EXPECT_EQ(control->windowTitle(),
              QString("Unit Trust/Mutual Fund type Including Amortisation") + QString(kPreviewTitleTail));
    EXPECT_EQ(Rows(printDb(), "SELECT * FROM AmortUnit").size(), 13);
    dialogs.chooseFile(out("UTA.pdf"));
    ASSERT_TRUE(control->openPreviews().last()->exportPdf());
    const QString text = test::PdfText(out("UTA.pdf"));
    EXPECT_TRUE(text.contains("3 909.43")) << text.toStdString();
    EXPECT_TRUE(text.contains("A fee amount, equal to 5 % of investment made, is payable.")) << text.toStdString();
}

TEST_F(UnitTrustsWindow, RatesAreReadWhenTheWindowOpens)
{
    ASSERT_TRUE(::Rows(g.gSettingsDbPath, "SELECT * FROM UnitTrusts").isEmpty());
    {
        frmUnitTrusts *w = openUT();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->numInitCom->value(), 0);
        incomeTab(w);
        w->cmdDefaultRatesIncSh->click();
        ASSERT_TRUE(w->fraDefaultRatesIncSh->isVisible());
        type(w->numInitCom, "3");
        type(w->numTrailComm, "0.5");
        w->cmdOKDefaultIncSh->click();
        EXPECT_FALSE(w->fraDefaultRatesIncSh->isVisible());
        w->cmdOKIncSh->click();
    }
    g.gIncShInitCom = 0;
    g.gIncShTrailComm = 0;
    frmUnitTrusts *w = openUT();
    ASSERT_TRUE(w);
    EXPECT_EQ(g.gIncShInitCom, 3);
    EXPECT_EQ(w->numInitCom->value(), 3);
    EXPECT_EQ(w->numTrailComm->value(), 0.5);
}

TEST_F(UnitTrustsWindow, GrowthRateEntryAboveRangeBecomesZero)
{
    frmUnitTrusts *w = openUT();
    ASSERT_TRUE(w);
    incomeTab(w);
    type(w->numGrowthRate, "10");
    EXPECT_NEAR(w->IncShNominalRate, 9.57, 1e-9);
    type(w->numGrowthRate, "99.5");
    EXPECT_EQ(w->numGrowthRate->value(), 0);
    EXPECT_EQ(g.gIncShGrowthRate, 0);
    EXPECT_EQ(w->IncShNominalRate, 0);
}

TEST_F(UnitTrustsWindow, IncomeTabSentenceTableScheduleGraphAndPrintout)
{
    frmUnitTrusts *w = openUT();
    ASSERT_TRUE(w);
    incomeExample(w);
    EXPECT_EQ(w->IncShMonth(), 21);
    EXPECT_TRUE(w->Label1_6->isVisible());
    EXPECT_EQ(w->Label1_6->text(), "Invested capital will provide income for more than 1 years.");
    // Row 1: year 1 with 12 × 5 000 drawn; row 2 not reached.
    EXPECT_EQ(w->grdPaymentsIncSh->item(0, 0)->text(), "     1    ");
    EXPECT_EQ(w->grdPaymentsIncSh->item(0, 1)->text().trimmed(), "60 000");
    EXPECT_EQ(w->grdPaymentsIncSh->item(1, 0)->text(), "     0    ");
    w->grab().save(out("frmUnitTrusts-income.png"));

    w->cmdAmortIncSh->click();
    ASSERT_TRUE(w->fraGridIncSh->isVisible());
    EXPECT_EQ(w->fraGridIncSh->grdPayments->rowCount(), 21);
    EXPECT_EQ(w->fraGridIncSh->grdPayments->item(20, 2)->text().trimmed(), "0");
    w->grab().save(out("frmUnitTrusts-income-schedule.png"));
    w->fraGridIncSh->cmdGridClose->click();
    EXPECT_FALSE(w->fraGridIncSh->isVisible());

    w->cmdGraphIncSh->click();
    QApplication::processEvents();
    auto *graph = qobject_cast<calculators::frmGraph *>(windows().loadedWindow("frmGraph"));
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->windowTitle(), "Income from shares/units capital");
    EXPECT_EQ(g.gAmortGraphYears, 1);
    graph->grab().save(out("frmGraph-income.png"));

    w->activateWindow();
    w->cmdPrintIncSh->click();
    ASSERT_TRUE(w->fraPrintIncSh->isVisible());
    EXPECT_EQ(Rows(printDb(), "SELECT AnnMonIncShare FROM IncFromShares").value(0).value(0).toString(),
              "Invested capital will provide income for more than 1 years.");
    w->fraPrintIncSh->cmdVR->click();
    EXPECT_FALSE(w->fraPrintIncSh->isVisible());
    ReportControl *control = MainReportControl();
    ASSERT_EQ(control->openPreviews().size(), 1);
    EXPECT_TRUE(control->reportFileName().endsWith("/IncFromshares.rpt"));
    EXPECT_EQ(control->windowTitle(), "Income From Shares");
    dialogs.chooseFile(out("IncFromshares.pdf"));
    ASSERT_TRUE(control->openPreviews().last()->exportPdf());
    const QString text = test::PdfText(out("IncFromshares.pdf"));
    EXPECT_TRUE(text.contains("Invested capital will provide income for more than 1 years.")) << text.toStdString();
    EXPECT_TRUE(text.contains("60 000")) << text.toStdString();
}

TEST_F(UnitTrustsWindow, TheLargestInvestmentShowsEveryIncomeRowWhole)
{
    frmUnitTrusts *w = openUT();
    ASSERT_TRUE(w);
    incomeTab(w);
    type(w->numInvestAmount, "2147483647");
    type(w->numGrowthRate, "20");
    type(w->numInitPercRequire, "1000");
    w->cmdCalculateIncSh->click();
    QApplication::processEvents();
    QTableWidget *grid = w->grdPaymentsIncSh;
    // After 20 years at 20 % the capital runs to tens of thousands of millions.
    const QString capital = grid->item(6, 2)->text();
    EXPECT_GT(QString(capital).remove(' ').toDouble(), 1e10) << capital.toStdString();
    auto *delegate = qobject_cast<WholeCellDelegate *>(grid->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_TRUE(rz::testing::CellDrawnWhole(grid, grid->model()->index(r, c)));
        }
}

TEST_F(UnitTrustsWindow, IncomePrintWithoutAmountDoesNothing)
{
    frmUnitTrusts *w = openUT();
    ASSERT_TRUE(w);
    incomeTab(w);
    w->cmdPrintIncSh->click();
    EXPECT_FALSE(w->fraPrintIncSh->isVisible());
}

TEST_F(UnitTrustsWindow, InputsShownAfterANewAssessment)
{
    frmUnitTrusts *w = openUT();
    ASSERT_TRUE(w);
    type(w->numLumpsum, "1000");
    incomeTab(w);
    type(w->numInvestAmount, "100000");
    Calculations::ResetAssessment();
    // Another window comes to the front, then this one again.
    frame->item("mnuLOCap1")->trigger();
    QApplication::processEvents();
    frame->item("UnitTrusts")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(windows().loadedWindow("frmUnitTrusts"), w);
    EXPECT_EQ(w->numLumpsum->value(), 0);
    EXPECT_EQ(w->numInvestAmount->value(), 0);
}

// The options below the tabs show the income frequency the calculation
// uses: "monthly" after a reset, the one chosen after a click, the one in
// use when the window is opened or comes back after a new assessment.
TEST_F(UnitTrustsWindow, TheFrequencyOptionsShowTheFrequencyInUse)
{
    Calculations::ResetAssessment();
    ASSERT_EQ(g.gIncShPayFrequency, "monthly");
    frmUnitTrusts *w = openUT();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->optMonthly->isChecked());
    EXPECT_FALSE(w->optAnnually->isChecked());
    w->grab().save(out("frmUnitTrusts-frequency.png"));

    QTest::mouseClick(w->optAnnually, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(g.gIncShPayFrequency, "annually");
    EXPECT_TRUE(w->optAnnually->isChecked());
    EXPECT_FALSE(w->optMonthly->isChecked());

    // Opened afresh with annually in use.
    windows().unload("frmUnitTrusts");
    QApplication::processEvents();
    w = openUT();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->optAnnually->isChecked());
    EXPECT_FALSE(w->optMonthly->isChecked());

    // A new assessment with the window open: back to monthly when it
    // comes to the front again.
    Calculations::ResetAssessment();
    frame->item("mnuLOCap1")->trigger();
    QApplication::processEvents();
    frame->item("UnitTrusts")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(windows().loadedWindow("frmUnitTrusts"), w);
    EXPECT_TRUE(w->optMonthly->isChecked());
    EXPECT_FALSE(w->optAnnually->isChecked());
    EXPECT_EQ(g.gIncShPayFrequency, "monthly");
}

} // namespace
} // namespace rz::unit_trusts

namespace rz::unit_trusts {
namespace {

class UnitTrustGrids : public UnitTrustsWindowBase, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(UnitTrustGrids, ScrollBarFromElevenMonths)
{
    frmUnitTrusts *w = openUT();
    ASSERT_TRUE(w);
    type(w->numLumpsum, "1000");
    type(w->numTerm, QString::number(GetParam().first));
    type(w->numIntRate, "12");
    w->cmdAmort->click();
    ASSERT_TRUE(w->fraGrid->isVisible());
    QTableWidget *grid = w->fraGrid->grdPayments;
    EXPECT_EQ(grid->rowCount(), GetParam().first);
    EXPECT_EQ(grid->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, GetParam().second);
    EXPECT_EQ(g.gAmortPointCount, GetParam().first);
}
INSTANTIATE_TEST_SUITE_P(UnitTrusts, UnitTrustGrids,
                         ::testing::Values(std::pair{10, false}, std::pair{11, true}, std::pair{12, true}));

TEST_F(UnitTrustsWindowBase, IncomeScheduleOfEightMonthsIsShrunk)
{
    frmUnitTrusts *w = openUT();
    ASSERT_TRUE(w);
    incomeTab(w);
    // No growth, no fees: 8 500 − 1 000 m runs out in month 8.
    type(w->numInvestAmount, "8500");
    type(w->numInitPercRequire, "1000");
    w->cmdAmortIncSh->click();
    ASSERT_TRUE(w->fraGridIncSh->isVisible());
    QTableWidget *grid = w->fraGridIncSh->grdPayments;
    EXPECT_EQ(w->IncShMonth(), 8);
    EXPECT_EQ(grid->rowCount(), 8); // the months 1 to 8 under the heading row
    EXPECT_EQ(grid->item(7, 2)->text().trimmed(), "0");
    EXPECT_EQ(grid->item(6, 2)->text().trimmed(), "1 500");
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

} // namespace
} // namespace rz::unit_trusts

namespace rz::unit_trusts {
namespace {

TEST_F(UnitTrustsWindowBase, PlainPrintoutWithoutTheSchedule)
{
    frmUnitTrusts *w = openUT();
    ASSERT_TRUE(w);
    type(w->numLumpsum, "1000");
    type(w->numTerm, "12");
    type(w->numIntRate, "12");
    // Printed without Calculate: the printout reruns the projection.
    w->cmdPrint->click();
    w->fraPrint->cmdVR->click();
    ReportControl *control = MainReportControl();
    ASSERT_EQ(control->openPreviews().size(), 1);
    EXPECT_TRUE(control->reportFileName().endsWith("/UT.rpt"));
    EXPECT_EQ(control->windowTitle(), QString("Unit Trust/Mutual Fund type") + QString(kPreviewTitleTail));
    EXPECT_EQ(w->numAns3->text().trimmed(), "1 127");
    dialogs.chooseFile(out("UT.pdf"));
    ASSERT_TRUE(control->openPreviews().last()->exportPdf());
    const QString text = test::PdfText(out("UT.pdf"));
    EXPECT_TRUE(text.contains("1 127")) << text.toStdString();
    EXPECT_FALSE(text.contains("fees are payable")) << text.toStdString();
}

TEST_F(UnitTrustsWindowBase, RatesThatCannotBeReadOrSavedAreTold)
{
    g.gSettingsDbPath = dir.filePath("missing/SETTINGS.Mdb");
    dialogs.answer(MsgAnswer::Ok);
    frmUnitTrusts *w = openUT();
    ASSERT_TRUE(w);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("The default rates could not be read"));
    w->cmdDefault->click();
    type(w->numUTComm, "2");
    dialogs.answer(MsgAnswer::Ok);
    w->cmdOKDefault->click();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].text.startsWith("The default rates could not be saved"));
    // In force for this run.
    EXPECT_EQ(g.gUTUpFrontFee, 2);
}

} // namespace
} // namespace rz::unit_trusts
