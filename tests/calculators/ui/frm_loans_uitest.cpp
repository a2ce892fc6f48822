// The loans window in the real frame: opened from Financial Tools, typed
// into, solved in each mode, its finance charges, grids, graph and printouts.
#include "calculators/loan_calc.h"
#include "calculators/ui/amort_grid.h"
#include "calculators/ui/calculator_fixture.h"
#include "calculators/ui/frm_graph.h"
#include "calculators/ui/frm_loans.h"
#include "platform/controls/whole_cell_delegate.h"
#include "platform/report/report_printer.h"
#include "platform/windows/window_hooks.h"
#include "printing/print_target.h"
#include "shell/file_commands.h"
#include "support/drawn_text.h"
#include "support/print_fixture.h"
#include "support/module_folder.h"
#include "support/sqlite_rows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>

namespace rz::calculators {
namespace {

class LoansWindow : public testing::CalculatorTest {
protected:
    // Opens the loans window through the fixture; each test checks the result with ASSERT_TRUE.
    frmLoans *openLoans() { return open<frmLoans>("mnuLoans1", "frmLoans"); }
    // Principal, period, rate and repayment typed as a user would.
    void enter(frmLoans *w, const char *principal, const char *period, const char *rate, const char *repayment)
    {
        // A nullptr leaves that field untouched, so the field being solved can be skipped. The
        // fields are typed in the fixed order principal, period, rate, repayment.
        const QList<std::pair<NumericEdit *, const char *>> edits{
            {w->numPrinAmount, principal}, {w->numPeriod, period}, {w->numIntRate, rate}, {w->numMonRePay, repayment}};
        for (auto [edit, text] : edits)
            if (text) type(edit, text);
    }
    // A field being solved is read-only and takes no focus. This is how the tests tell which field
    // the mode solves.
    static bool isResult(NumericEdit *e) { return e->isReadOnly() && e->focusPolicy() == Qt::NoFocus; }
    // 12 000 over 30 months at 12%, solved and graphed: the graph window.
    frmGraph *graphTheExampleLoan(frmLoans *w)
    {
        enter(w, "12000", "30", "12", nullptr);
        w->cmdCalculate->click();
        w->cmdLoanGraph->click();
        QApplication::processEvents();
        // Null when no graph window is loaded or the loaded window is not a frmGraph.
        return qobject_cast<frmGraph *>(windows().loadedWindow("frmGraph"));
    }
};

TEST_F(LoansWindow, OpensFromTheMenuWithEveryFieldNamedByItsCaption)
{
    // The menu item must be enabled before the window is opened through it.
    EXPECT_TRUE(frame->item("mnuLoans1")->isEnabled());
    frmLoans *w = openLoans();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Loans");
    EXPECT_EQ(w->Label12->text(), "Monthly repayment");
    // The default mode, option 0, solves the monthly repayment, and the Label12 caption names the
    // solved figure.
    EXPECT_TRUE(w->optLoanCalc[0]->isChecked());
    EXPECT_TRUE(isResult(w->numMonRePay));
    EXPECT_FALSE(isResult(w->numPrinAmount));
    EXPECT_FALSE(w->numAns1->isVisible());
    QHash<QString, QWidget *> byCaption;
    for (QLabel *label : w->findChildren<QLabel *>())
        if (label->buddy()) byCaption[label->text()] = label->buddy();
    EXPECT_EQ(byCaption.value("Principal amount"), w->numPrinAmount);
    EXPECT_EQ(byCaption.value("Period"), w->numPeriod);
    EXPECT_EQ(byCaption.value("Interest rate"), w->numIntRate);
    EXPECT_EQ(byCaption.value("Monthly repayment"), w->numMonRePay);
    EXPECT_EQ(byCaption.value("Total Interest"), w->numAns1);
    EXPECT_EQ(byCaption.value("Total Repayments"), w->numAns2);
    EXPECT_EQ(w->numPrinAmount->accessibleName(), "Principal amount");
    // Every push button and radio button must carry an accessible name.
    for (QPushButton *b : w->findChildren<QPushButton *>()) EXPECT_FALSE(b->accessibleName().isEmpty());
    for (QRadioButton *o : w->findChildren<QRadioButton *>()) EXPECT_FALSE(o->accessibleName().isEmpty());
    w->grab().save(out("frmLoans.png"));
}

TEST_F(LoansWindow, SolvesTheRepaymentAndShowsTheFinanceChargesAgainAfterReopening)
{
    frmLoans *w = openLoans();
    ASSERT_TRUE(w);
    enter(w, "100000", "240", "10", nullptr);
    EXPECT_EQ(g.gLoanPrincipal, 100000);
    EXPECT_EQ(w->numMonRePay->value(), 0); // nothing is solved before Calculate
    w->cmdCalculate->click();
    // 833.3333 / (1 − 1.0083333^−240) = 965.0216
    EXPECT_EQ(w->numMonRePay->text().trimmed(), "965.02");
    EXPECT_NEAR(g.gLoanMonthlyRepayment, 965.0216, 0.0001);

    // The finance charge button records "DOWN" and shows the totals: the interest is 231 605.19 −
    // 100 000 = 131 605.19.
    w->cmdFinCharge->click();
    EXPECT_EQ(g.gLoanFinChargeState, "DOWN");
    EXPECT_TRUE(w->numAns1->isVisible());
    EXPECT_EQ(w->numAns1->text().trimmed(), "131 605.19");
    EXPECT_EQ(w->numAns2->text().trimmed(), "231 605.19");
    w->grab().save(out("frmLoans-fincharges.png"));

    // OK unloads the window, but the "DOWN" state and the figures survive, so a reopening shows
    // the charges again. A second click hides them and records "UP".
    w->cmdOk->click();
    QApplication::processEvents();
    EXPECT_FALSE(windows().isLoaded("frmLoans"));
    w = openLoans();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->numAns1->isVisible());
    EXPECT_EQ(w->numPrinAmount->text().trimmed(), "100 000.00");
    EXPECT_EQ(w->numAns2->text().trimmed(), "231 605.19");
    w->cmdFinCharge->click();
    EXPECT_FALSE(w->numAns1->isVisible());
    EXPECT_EQ(g.gLoanFinChargeState, "UP");
}

TEST_F(LoansWindow, SwitchingTheModeChangesNoFigureUntilCalculate)
{
    frmLoans *w = openLoans();
    ASSERT_TRUE(w);
    // Option 3 solves the interest rate, so the repayment becomes an input and the rate a result.
    w->optLoanCalc[3]->click();
    enter(w, "100000", "240", nullptr, "965.02");
    EXPECT_EQ(g.gLoanCalcMode, "Interest rate");
    EXPECT_EQ(w->Label12->text(), "Interest rate");
    EXPECT_TRUE(isResult(w->numIntRate));
    EXPECT_FALSE(isResult(w->numMonRePay));
    EXPECT_EQ(w->numIntRate->value(), 0);
    w->cmdCalculate->click();
    // At 10.00 % the repayment is 965.0216, above 965.02: 9.99.
    EXPECT_EQ(w->numIntRate->text().trimmed(), "9.990");
    // Text1 carries the error over the rate and is hidden while the solved rate is plausible.
    EXPECT_FALSE(w->Text1->isVisible());

    // 20 000 a month for 12 months: 203.31 % and the error over the rate.
    type(w->numPeriod, "12");
    type(w->numMonRePay, "20000");
    w->cmdCalculate->click();
    EXPECT_EQ(w->numIntRate->text().trimmed(), "203.310");
    EXPECT_TRUE(w->Text1->isVisible());
    EXPECT_EQ(w->Text1->text(), "   Error");
    w->grab().save(out("frmLoans-rate-error.png"));
    // 9 000 a month over 12 months gives a rate without the error, so Text1 is hidden again.
    type(w->numMonRePay, "9000");
    w->cmdCalculate->click();
    EXPECT_FALSE(w->Text1->isVisible());
}

TEST_F(LoansWindow, AfterARateErrorTheRateFieldClickedTakesTheTyping)
{
    frmLoans *w = openLoans();
    ASSERT_TRUE(w);
    QTest::mouseClick(w->optLoanCalc[3], Qt::LeftButton);
    enter(w, "100000", "12", nullptr, "20000");
    w->cmdCalculate->click();
    ASSERT_TRUE(w->Text1->isVisible()); // 203.31 %: "   Error" over the rate

    // "Repayment period": the error goes with the solved rate.
    QTest::mouseClick(w->optLoanCalc[2], Qt::LeftButton);
    EXPECT_FALSE(w->Text1->isVisible());
    EXPECT_TRUE(w->numPrinAmount->hasFocus());

    // A click where the rate field is, routed by the program's own window as
    // a real click is, then 10 and Tab.
    QWidget *top = w->window();
    // The click is sent to the top-level window at the rate field's centre, mapped into that
    // window's coordinates, so Qt's own routing must deliver the focus.
    const QPoint at = w->numIntRate->mapTo(top, w->numIntRate->rect().center());
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    ASSERT_TRUE(w->numIntRate->hasFocus());
    // Select all, then type and Tab, replaces the shown rate. Only the rate changes, and the
    // principal keeps 100 000.
    w->numIntRate->selectAll();
    QTest::keyClicks(w->numIntRate, "10");
    QTest::keyClick(w->numIntRate, Qt::Key_Tab);
    EXPECT_EQ(g.gLoanIntRate, 10);
    EXPECT_EQ(w->numIntRate->text().trimmed(), "10.000");
    EXPECT_EQ(g.gLoanPrincipal, 100000);
    EXPECT_EQ(w->numPrinAmount->text().trimmed(), "100 000.00");

    // Calculate solves the period from what was typed: 100 000 at 10 % with
    // 20 000 a month. At 1/120 a month 5 months are worth 20 000 × 4.87739
    // = 97 547.81, 6 months 20 000 × 5.82882 = 116 576.34: 5 months, the
    // repayment raised by cents from 19 999.99 to the first that repays
    // 100 000 in 5 (100 000 / 4.87739 = 20 502.766): 20 502.77.
    w->cmdCalculate->click();
    EXPECT_EQ(w->numPeriod->value(), 5);
    EXPECT_EQ(w->numMonRePay->text().trimmed(), "20 502.77");
}

TEST_F(LoansWindow, ThePeriodModeFindsTheMonthsAndKeepsAnImpossibleRepayment)
{
    frmLoans *w = openLoans();
    ASSERT_TRUE(w);
    // The period mode makes the months a result, with the focus moving to the principal.
    w->optLoanCalc[2]->click();
    EXPECT_TRUE(isResult(w->numPeriod));
    EXPECT_TRUE(w->numPrinAmount->hasFocus());
    enter(w, "100000", nullptr, "10", "1000");
    w->cmdCalculate->click();
    EXPECT_EQ(w->numPeriod->value(), 215);
    // As in the rate case, the repayment is raised to the figure that fits the whole months found:
    // 215 months at 1 001.52 instead of the 1 000 typed.
    EXPECT_EQ(w->numMonRePay->text().trimmed(), "1 001.52");

    // Below the month's interest: no period, and the repayment stays as typed
    // however often it is calculated.
    type(w->numMonRePay, "500");
    // 100 000 at 10 % accrues 833.33 a month, so 500 never repays. Calculating three times proves
    // the typed 500 is never overwritten and no period is found.
    for (int n = 0; n < 3; ++n) w->cmdCalculate->click();
    EXPECT_EQ(w->numPeriod->value(), 0);
    EXPECT_EQ(w->numMonRePay->text().trimmed(), "500.00");
    EXPECT_EQ(g.gLoanMonthlyRepayment, 500);
}

TEST_F(LoansWindow, RangeMessagesKeepTheFocusInTheEdit)
{
    frmLoans *w = openLoans();
    ASSERT_TRUE(w);
    dialogs.answer(MsgAnswer::Ok);
    // 601 is one over the 600-month limit. A critical message appears, the focus stays in the
    // edit, and gLoanPeriod stays 0.
    type(w->numPeriod, "601");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, "The maximum period  allowed is 600 months");
    EXPECT_EQ(dialogs.messages[0].title, "Incorrect Period!");
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(w->numPeriod->hasFocus());
    EXPECT_EQ(g.gLoanPeriod, 0);
    QTest::keyClick(w->numPeriod, Qt::Key_Escape);

    dialogs.answer(MsgAnswer::Ok);
    type(w->numIntRate, "51");
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].text, "The maximum interest rate allowed is 50%");
    EXPECT_EQ(dialogs.messages[1].title, "Incorrect Interest Rate!");
    EXPECT_TRUE(w->numIntRate->hasFocus());
    QTest::keyClick(w->numIntRate, Qt::Key_Escape);
}

TEST_F(LoansWindow, LeavingAnEditShowsItsFigureInItsFormat)
{
    frmLoans *w = openLoans();
    ASSERT_TRUE(w);
    // Leaving an edit reformats it: rates to three decimals, amounts to two with a space between
    // thousands. A space typed within "1 234.5" is accepted.
    type(w->numIntRate, "7.5");
    EXPECT_EQ(w->numIntRate->text().trimmed(), "7.500");
    type(w->numPrinAmount, "1 234.5");
    EXPECT_EQ(w->numPrinAmount->text().trimmed(), "1 234.50");
    type(w->numPrinAmount, "0");
    EXPECT_EQ(w->numPrinAmount->text().trimmed(), "0.00");
    // A typed non-number is refused by the edit, which keeps its value.
    type(w->numIntRate, "abc");
    EXPECT_EQ(w->numIntRate->text().trimmed(), "7.500");
    EXPECT_EQ(g.gLoanIntRate, 7.5);
}

TEST_F(LoansWindow, PrintsStraightToThePrinter)
{
    frmLoans *w = openLoans();
    ASSERT_TRUE(w);
    enter(w, "12000", "600", "12", nullptr);
    const QString pdf = dir.filePath("printed.pdf");
    // The printer output is redirected to a PDF for this print and cleared afterwards. Check1 asks
    // for the schedule, Option1[1] makes it monthly, and cmdPD prints directly.
    report::SetPrinterRedirect(pdf);
    w->cmdPrint->click();
    w->Check1->click();
    w->Option1[1]->click();
    w->fraPrint->cmdPD->click();
    report::SetPrinterRedirect(QString());
    EXPECT_FALSE(w->fraPrint->isVisible());
    EXPECT_EQ(MainReportControl()->destination(), ReportControl::kToPrinter);
    EXPECT_TRUE(MainReportControl()->reportFileName().endsWith("/LonrepaA.rpt"));
    // A monthly schedule over 600 months writes 600 rows to Amort.
    EXPECT_EQ(Rows(printDb(), "SELECT * FROM Amort").size(), 600);
    const QString text = test::PdfText(pdf);
    EXPECT_TRUE(text.contains("Month")) << text.toStdString();
    EXPECT_TRUE(text.contains("600")) << text.toStdString();
    EXPECT_GT(test::PdfPageCount(pdf), 5);
    // After a direct print the busy state must be cleared.
    EXPECT_FALSE(IsBusy());
}

TEST_F(LoansWindow, TheMonthlyAndAnnualGridsShowTheSchedule)
{
    frmLoans *w = openLoans();
    ASSERT_TRUE(w);
    enter(w, "12000", "24", "12", nullptr);
    w->cmdCalculate->click();
    w->cmdMonAmort->click();
    QTableWidget *grid = w->fraGrid->grdPayments;
    EXPECT_TRUE(w->fraGrid->isVisible());
    ASSERT_EQ(grid->rowCount(), 24);
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Capital payment ");
    EXPECT_EQ(grid->item(0, 0)->text(), "1");
    // Month 1: 1 % of 12 000 is 120.00 interest. The repayment 564.88 less that interest is 444.88
    // capital, leaving 12 000 − 444.88 = 11 555.12.
    EXPECT_EQ(grid->item(0, 1)->text(), "444.88");
    EXPECT_EQ(grid->item(0, 2)->text(), "120.00");
    EXPECT_EQ(grid->item(0, 3)->text(), "11 555.12");
    w->fraGrid->cmdGridClose->click();
    EXPECT_FALSE(w->fraGrid->isVisible());
    EXPECT_TRUE(w->cmdOk->hasFocus());

    w->cmdAnnAmort->click();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), " Year ");
    // Year 1 repays 5 642.21 of capital, leaving 6 357.79. Year 2 repays exactly that, so the
    // balance shows ".00".
    EXPECT_EQ(grid->item(0, 1)->text(), "5 642.21");
    EXPECT_EQ(grid->item(0, 2)->text(), "1 136.37");
    EXPECT_EQ(grid->item(0, 3)->text(), "6 357.79");
    EXPECT_EQ(grid->item(1, 1)->text(), "6 357.79");
    EXPECT_EQ(grid->item(1, 2)->text(), "420.79");
    EXPECT_EQ(grid->item(1, 3)->text(), ".00");
    // A short table shows every row: none is cut.
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_GE(grid->viewport()->height(), grid->rowViewportPosition(1) + grid->rowHeight(1));
    w->grab().save(out("frmLoans-annual-grid.png"));
    w->fraGrid->cmdGridClose->click();

    // A year or less: the annual grid refuses, the monthly grid works.
    type(w->numPeriod, "12");
    w->cmdCalculate->click();
    w->cmdAnnAmort->click();
    EXPECT_FALSE(w->fraGrid->isVisible());
    EXPECT_TRUE(w->numPrinAmount->hasFocus());
}

TEST_F(LoansWindow, TheLargestLoanAtTheHighestRateIsShownWholeInBothGrids)
{
    frmLoans *w = openLoans();
    ASSERT_TRUE(w);
    enter(w, "99999999.99", "600", "50", nullptr);
    w->cmdCalculate->click();
    QTableWidget *grid = w->fraGrid->grdPayments;
    // The whole-cell check depends on the grid using WholeCellDelegate.
    auto *delegate = qobject_cast<WholeCellDelegate *>(grid->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    for (QPushButton *show : {w->cmdMonAmort, w->cmdAnnAmort}) {
        show->click();
        QApplication::processEvents();
        ASSERT_TRUE(w->fraGrid->isVisible());
        // The rows in sight.
        for (int r = 0; r < grid->rowCount(); ++r) {
            // Only rows drawn in full are checked. The loop stops at the first row that reaches
            // past the viewport.
            if (grid->rowViewportPosition(r) + grid->rowHeight(r) > grid->viewport()->height()) break;
            for (int c = 0; c < grid->columnCount(); ++c) {
                EXPECT_TRUE(rz::testing::CellDrawnWhole(grid, grid->model()->index(r, c)));
            }
        }
        w->fraGrid->cmdGridClose->click();
    }
}

TEST_F(LoansWindow, SixHundredMonthsScrollAndShowQuickly)
{
    frmLoans *w = openLoans();
    ASSERT_TRUE(w);
    enter(w, "100000", "600", "12", nullptr);
    w->cmdCalculate->click();
    // Filling and showing the 600-row grid must take under a second.
    QElapsedTimer timer;
    timer.start();
    w->cmdMonAmort->click();
    QApplication::processEvents();
    EXPECT_LT(timer.elapsed(), 1000);
    QTableWidget *grid = w->fraGrid->grdPayments;
    ASSERT_EQ(grid->rowCount(), 600);
    EXPECT_EQ(grid->item(599, 0)->text(), "600");
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    w->grab().save(out("frmLoans-monthly-grid.png"));
    // The window waits under its schedule: closed first.
    w->fraGrid->cmdGridClose->click();
    w->cmdAnnAmort->click();
    // 600 months are grouped into 50 years, still too many to show without the scroll bar.
    EXPECT_EQ(grid->rowCount(), 50);
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(LoansWindow, TheAnnualGraphPlotsEveryYear)
{
    frmLoans *w = openLoans();
    ASSERT_TRUE(w);
    auto *graph = graphTheExampleLoan(w);
    ASSERT_TRUE(graph);
    EXPECT_TRUE(graph->isVisible());
    EXPECT_EQ(graph->windowTitle(), "Graph");
    // 30 months are two whole years and six months, which gives 3 points.
    EXPECT_EQ(graph->pointCount(), 3); // two whole years and a partial third
    EXPECT_EQ(graph->legends(), QStringList({"Capital Payments", "Interest Payments", "Balance"}));
    EXPECT_EQ(graph->illustration(), "Illustration of Loan Repayment");
    EXPECT_EQ(graph->valueAxisTitle(), "CAPITAL, INTEREST, INCOME");
    EXPECT_EQ(graph->timeAxisTitle(), "REPAYMENT PERIOD (years)");
    // The third year repays the last 2 694.77 of capital with 95.10 interest, leaving a balance of
    // 0.
    EXPECT_NEAR(graph->series(0)[2], 2694.77, 0.005);
    EXPECT_NEAR(graph->series(1)[2], 95.10, 0.005);
    EXPECT_EQ(graph->series(2)[2], 0);
    EXPECT_EQ(graph->leftTwips(), 0);
    EXPECT_EQ(graph->topTwips(), 0);
    graph->grab().save(out("frmGraph-loan.png"));

    // A second graph replaces the first window.
    QPointer<frmGraph> first = graph;
    type(w->numPeriod, "600");
    w->cmdCalculate->click();
    w->cmdLoanGraph->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    graph = qobject_cast<frmGraph *>(windows().loadedWindow("frmGraph"));
    ASSERT_TRUE(graph);
    // Graphing 600 months gives 50 yearly points in the new window.
    EXPECT_EQ(graph->pointCount(), 50);
}

TEST_F(LoansWindow, WithoutItsChartModuleTheGraphSaysWhyOnceAndStillCloses)
{
    // The program runs from a folder without the chart module. The answer is queued because the
    // graph reports the missing module once in a message.
    rz::testing::ModuleFolderOfItsOwn emptyFolder;
    dialogs.answer(MsgAnswer::Ok);
    frmLoans *w = openLoans();
    ASSERT_TRUE(w);
    auto *graph = graphTheExampleLoan(w);
    ASSERT_TRUE(graph);
    EXPECT_TRUE(graph->isVisible());
    // Without the module no chart pane exists, but the ChartFX1 placeholder keeps its name and the
    // accessible name "Graph".
    EXPECT_EQ(graph->chart(), nullptr);
    const QString why =
        "The graph could not be drawn: redozozav_line_chart_pane.so is missing from the program's folder.";
    EXPECT_EQ(dialogs.messageTexts(), QStringList{why});
    EXPECT_EQ(graph->ChartFX1->objectName(), "ChartFX1");
    EXPECT_EQ(graph->ChartFX1->accessibleName(), "Graph");
    // What would have been plotted is kept all the same.
    EXPECT_EQ(graph->pointCount(), 3);

    // Back to the loans and to the graph again: no second message.
    w->activateWindow();
    graph->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.messages.size(), 1);

    // Closing the graph's sub-window unloads it, so no frmGraph remains loaded.
    graph->subWindow()->close();
    QApplication::processEvents();
    EXPECT_EQ(windows().loadedWindow("frmGraph"), nullptr);
}

TEST_F(LoansWindow, PrintOptionsFollowTheBoxAndTheOptions)
{
    frmLoans *w = openLoans();
    ASSERT_TRUE(w);
    w->cmdPrint->click();
    EXPECT_TRUE(w->fraPrint->isVisible());
    // The schedule box starts unchecked with its options disabled. Checking it sets PrintWithAmort
    // to 1 and selects the annual option, so AmortPrintPeriod is 2; the monthly option makes it 1.
    EXPECT_FALSE(w->Check1->isChecked());
    EXPECT_FALSE(w->Option1[0]->isEnabled());
    w->Check1->click();
    EXPECT_EQ(w->PrintWithAmort, 1);
    EXPECT_TRUE(w->Option1[0]->isChecked());
    EXPECT_EQ(w->AmortPrintPeriod, 2);
    w->Option1[1]->click();
    EXPECT_EQ(w->AmortPrintPeriod, 1);
    // Unchecking sets PrintWithAmort to 0 and disables the options. Checking again goes back to
    // annual whatever was picked before.
    w->Check1->click();
    EXPECT_EQ(w->PrintWithAmort, 0);
    EXPECT_FALSE(w->Option1[1]->isEnabled());
    w->Check1->click();
    EXPECT_TRUE(w->Option1[0]->isChecked());
    EXPECT_EQ(w->AmortPrintPeriod, 2);
    w->grab().save(out("frmLoans-print.png"));
    w->fraPrint->cmdPrintCancel->click();
    EXPECT_FALSE(w->fraPrint->isVisible());
}

TEST_F(LoansWindow, WithoutAllFourFiguresNothingPrints)
{
    frmLoans *w = openLoans();
    ASSERT_TRUE(w);
    // Without a period, the preview button leaves the print frame open and makes no preview.
    enter(w, "100000", nullptr, "10", nullptr);
    w->cmdPrint->click();
    w->fraPrint->cmdVR->click();
    EXPECT_TRUE(w->fraPrint->isVisible());
    EXPECT_TRUE(MainReportControl()->openPreviews().isEmpty());
}

// One printout: the mode, whether a schedule is added, annual or monthly, and the expected
// template, preview title and Amort row count.
struct PrintCase {
    int mode;
    bool schedule;
    int period; // 2 annual, 1 monthly
    const char *templateName;
    const char *title;
    int amortRows;
};

class LoansPrintouts : public LoansWindow, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(LoansPrintouts, PreviewEachReport)
{
    const PrintCase &c = GetParam();
    frmLoans *w = openLoans();
    ASSERT_TRUE(w);
    w->optLoanCalc[c.mode]->click();
    // 12 000 over 30 months at 12 %: 120 / (1 − 1.01^−30) = 464.98 a month.
    const char *figures[4][4] = {{"12000", "30", "12", nullptr},
                                 {nullptr, "30", "12", "464.98"},
                                 {"12000", nullptr, "12", "464.98"},
                                 {"12000", "30", nullptr, "464.98"}};
    enter(w, figures[c.mode][0], figures[c.mode][1], figures[c.mode][2], figures[c.mode][3]);
    w->cmdPrint->click();
    if (c.schedule) {
        w->Check1->click();
        // Option1[1] is the monthly schedule and Option1[0] the annual one.
        w->Option1[c.period == 1 ? 1 : 0]->click();
    }
    w->fraPrint->cmdVR->click();
    EXPECT_FALSE(w->fraPrint->isVisible()) << dialogs.messageTexts().join("|").toStdString();
    ReportControl *control = MainReportControl();
    ASSERT_EQ(control->openPreviews().size(), 1);
    EXPECT_TRUE(control->reportFileName().endsWith(QString("/") + c.templateName));
    EXPECT_EQ(control->windowTitle(), QString(c.title) + QString(kPreviewTitleTail));
    // The Loans row's heading repeats the window's Label12 caption, and Num2 holds the 30-month
    // period.
    const auto loans = Rows(printDb(), "SELECT Heading, Num2 FROM Loans");
    EXPECT_EQ(loans.value(0).value(0).toString(), w->Label12->text());
    EXPECT_EQ(loans.value(0).value(1).toDouble(), 30);
    if (c.schedule) {
        EXPECT_EQ(Rows(printDb(), "SELECT * FROM Amort").size(), c.amortRows);
    }
    report::ReportPreview *preview = control->openPreviews().last();
    // The PDF is named after the template, with "-monthly" added for a monthly schedule, so
    // LonPrAmA.rpt becomes LonPrAmA-monthly.pdf.
    const QString pdf = out(QString(c.templateName).replace(".rpt", c.period == 1 ? "-monthly.pdf" : ".pdf"));
    dialogs.chooseFile(pdf);
    ASSERT_TRUE(preview->exportPdf());
    const QString text = test::PdfText(pdf);
    EXPECT_TRUE(text.contains(w->Label12->text())) << text.toStdString();
    EXPECT_TRUE(text.contains("464.98")) << text.toStdString();
    if (c.schedule) {
        EXPECT_TRUE(text.contains(c.period == 1 ? "Month" : "Year")) << text.toStdString();
    }
}

// Each of the four modes without and with a schedule. A 30-month loan gives 3 annual or 30 monthly
// Amort rows.
INSTANTIATE_TEST_SUITE_P(
    EightReports, LoansPrintouts,
    ::testing::Values(PrintCase{0, false, 2, "Lonrepa.rpt", "Loans", 0},
                      PrintCase{0, true, 2, "LonrepaA.rpt", "Annual repayment of Loan with Amortisation", 3},
                      PrintCase{1, false, 2, "LonPrAm.rpt", "Loans", 0},
                      PrintCase{1, true, 1, "LonPrAmA.rpt", "Principal calculation of Loan with Monthly Amortisation", 30},
                      PrintCase{2, false, 2, "LonRPer.rpt", "Loans", 0},
                      PrintCase{2, true, 2, "LonRPerA.rpt",
                                "Repayment period calculation of Loan with Annual Amortisation", 3},
                      PrintCase{3, false, 2, "LonInRt.rpt", "Loans", 0},
                      PrintCase{3, true, 2, "LonInRtA.rpt", "Interest rate calculation of Loan with Annual Amortisation",
                                3}));

TEST_F(LoansWindow, AFailedPrintoutLeavesTheFrameOpenAndShowsNothing)
{
    frmLoans *w = openLoans();
    ASSERT_TRUE(w);
    enter(w, "12000", "24", "12", nullptr);
    // With the report template removed, the preview fails with "Printout Not Made" and the print
    // frame stays open.
    QFile::remove(dir.filePath("Lonrepa.rpt"));
    w->cmdPrint->click();
    dialogs.answer(MsgAnswer::Ok);
    w->fraPrint->cmdVR->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, "Printout Not Made");
    EXPECT_TRUE(w->fraPrint->isVisible());
    EXPECT_TRUE(MainReportControl()->openPreviews().isEmpty());

    // A schedule table that cannot be filled stops the printout too.
    {
        // A separate named connection drops the Amort table. It is closed at the end of the block
        // before removeDatabase, as Qt expects for a connection no longer in use.
        QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", "drop");
        c.setDatabaseName(printDb());
        ASSERT_TRUE(c.open());
        QSqlQuery(c).exec("DROP TABLE Amort");
    }
    QSqlDatabase::removeDatabase("drop");
    // Checking the schedule makes the printout need Amort, so the missing table stops it with a
    // message naming Amort.
    w->Check1->click();
    dialogs.answer(MsgAnswer::Ok);
    w->fraPrint->cmdVR->click();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].title, "Printout Not Made");
    EXPECT_TRUE(dialogs.messages[1].text.contains("Amort"));
    EXPECT_TRUE(MainReportControl()->openPreviews().isEmpty());
    EXPECT_FALSE(IsBusy());
}

TEST_F(LoansWindow, ComingBackFromAnotherWindowRefillsAndRecalculates)
{
    frmLoans *w = openLoans();
    ASSERT_TRUE(w);
    w->optLoanCalc[1]->click();
    enter(w, nullptr, "240", "10", "965.02");
    w->cmdCalculate->click();
    // In the principal mode, 965.02 a month over 240 months at 10 % is worth 99 999.83, just under
    // 100 000 because the repayment was rounded.
    EXPECT_EQ(w->numPrinAmount->text().trimmed(), "99 999.83");
    ASSERT_TRUE(open<ChildWindow>("mnuLOCap1", "frmLOCap"));
    // Another calculator sharing the repayment changes it meanwhile.
    g.gLoanMonthlyRepayment = 1930.04;
    // Triggering the menu item returns to the still-open window, which rereads the shared
    // repayment and solves the principal anew.
    frame->item("mnuLoans1")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(w->numMonRePay->text().trimmed(), "1 930.04");
    // 1 930.04 × 103.62461 = 199 999.66
    EXPECT_EQ(w->numPrinAmount->text().trimmed(), "199 999.66");
    EXPECT_TRUE(isResult(w->numPrinAmount));
}

TEST_F(LoansWindow, NewBringsTheWindowBackToItsDefaults)
{
    frmLoans *w = openLoans();
    ASSERT_TRUE(w);
    w->optLoanCalc[1]->click();
    enter(w, nullptr, "240", "10", "965.02");
    // The finance charges are shown before New, so the checks below prove NEWUNLOAD hides them
    // along with the mode, caption and figures.
    w->cmdFinCharge->click();
    NEWUNLOAD();
    QApplication::processEvents();
    EXPECT_FALSE(windows().isLoaded("frmLoans"));
    w = openLoans();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Label12->text(), "Monthly repayment");
    EXPECT_TRUE(w->optLoanCalc[0]->isChecked());
    EXPECT_EQ(w->numPeriod->value(), 0);
    EXPECT_EQ(w->numMonRePay->value(), 0);
    EXPECT_FALSE(w->numAns1->isVisible());
}

} // namespace
} // namespace rz::calculators
